// The world map's screen quads, drawn under its surface: the page picture,
// the route guide's marks, the party's faces, the dungeon markers, the
// hovered map's preview, and the map-move service and air routes.

#include <algorithm>
#include <cmath>
#include <memory>

#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "3dlib/RenderPrim.h"
#include "3dlib/ScreenRects.h"
#include "data/CWorldViewData.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "ui/windows/chat/UIMvMapWnd.h"
#include "ui/windows/navigation/CNaviMgr.h"

namespace {

constexpr const char* kWvRouteLine = "유저인터페이스\\worldview_interface\\wv_Airf2.bmp";
constexpr const char* kWvRouteEnd = "유저인터페이스\\worldview_interface\\wv_End.bmp";
constexpr const char* kWvTargetFrame = "유저인터페이스\\worldview_interface\\wv_Select.bmp";
constexpr const char* kWvOwnFace = "유저인터페이스\\worldview_interface\\wv_face1.bmp";
constexpr const char* kWvOtherFace = "유저인터페이스\\worldview_interface\\wv_face.bmp";
constexpr const char* kWvDungeonIcon = "유저인터페이스\\worldview_interface\\wv_dunPos.bmp";
constexpr const char* kWvDungeonFrame = "유저인터페이스\\worldview_interface\\wv_dunSelect.bmp";
constexpr const char* kWvServiceSprite = "npc\\4_f_ruvez6.spr";
constexpr const char* kWvServiceAction = "npc\\4_f_ruvez6.act";

constexpr uint32_t kWvOpaqueWhite = 0xFFFFFFFF;
// The top byte is the opacity: 0x99 is 153 of 255, or 60 percent, and 0xCC is 80 percent.
constexpr uint32_t kWvRouteLineColour = 0x99FFFFFF;
constexpr uint32_t kWvRouteEndColour = 0xCCFFFFFF;
constexpr uint32_t kWvTargetColour = 0xEEFFFFFF;
constexpr uint32_t kWvFaceColour = 0xEEFFFFFF;
constexpr uint32_t kWvPreviewBack = 0x88000000;
constexpr uint32_t kWvTooltipBack = 0x66000000;
constexpr uint32_t kWvOpaque = 0xFF000000;
constexpr int32_t kWvRouteLineHalfWidth = 5;
constexpr int32_t kWvDungeonLineHalfWidth = 1;

// The first dash of a trail is this pale; each further one this much more opaque.
constexpr uint32_t kWvFirstDashColour = 0x33FFFFFF;
// Added to the whole colour, it changes the alpha byte alone, because its lower three bytes are
// zero.
constexpr uint32_t kWvDashAlphaStep = 0x33000000;
// Dashes that start further than this many pixels behind the tip are left out, so a long flight
// drags a trail of limited length.
constexpr float kWvTrailReach = 100.0f;

// The service NPC's action cycles once in this many milliseconds.
constexpr uint32_t kWvSpriteCycleMs = 4000;
constexpr int32_t kWvSpriteTopLimit = 23;
constexpr float kWvSpriteDepth = 0.8f;
constexpr float kWvSpriteRhw = 1.0f;

// Kept as the drawing code has always used them: marginally below 2 pi and pi / 2.
constexpr float kWvFullTurn = 6.283184f;
constexpr float kWvQuarterTurn = 1.570796f;

CTexture* WvTexture(const char* name) { return CTextureCache::GetInstance().GetTexture(name, false, false); }

WorldMapPoint operator+(WorldMapPoint a, WorldMapPoint b) { return {a.x + b.x, a.y + b.y}; }
WorldMapPoint operator-(WorldMapPoint a, WorldMapPoint b) { return {a.x - b.x, a.y - b.y}; }
WorldMapPoint operator*(float k, WorldMapPoint a) { return {k * a.x, k * a.y}; }

float WvDistance(WorldMapPoint a, WorldMapPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The comparisons are strict, so a point on the edge is already outside. WvStepOut therefore stops
// on the edge or less than one step beyond it, and an empty rectangle contains no point.
bool WvInside(const WorldViewRect& r, WorldMapPoint p) {
    return static_cast<float>(r.left) < p.x && p.x < static_cast<float>(r.right) && static_cast<float>(r.top) < p.y &&
           p.y < static_cast<float>(r.bottom);
}

// The unit direction from start to end and the side direction across it.
struct WvHeading {
    WorldMapPoint along;
    WorldMapPoint side;
};

// The length must be above zero, as it is the divisor; DrawArrow and DrawFlightTrail return before
// the call otherwise. The side is the direction turned a quarter clockwise on the screen, where y
// grows downward: heading right (1, 0) gives about (0, 1), heading up (0, -1) about (1, 0).
WvHeading WvHeadingOf(WorldMapPoint start, WorldMapPoint end, float length) {
    const WorldMapPoint u{(end.x - start.x) / length, (end.y - start.y) / length};
    // Rounding can push u.x slightly past 1, for which acos would return NaN and spoil every
    // corner computed from it.
    float angle = std::acos(std::clamp(u.x, -1.0f, 1.0f));
    // acos covers just the half turn from 0 to pi, so directions with a negative y are mirrored
    // into the other half.
    if (u.y < 0.0f) angle = kWvFullTurn - angle;
    angle += kWvQuarterTurn;
    WorldMapPoint n{std::cos(angle), std::sin(angle)};
    const float size = std::hypot(n.x, n.y);
    n = {n.x / size, n.y / size};
    return {u, n};
}

// A textured quad of four screen corners in strip order.
void DrawWvTexturedQuad(WorldMapPoint p0, WorldMapPoint p1, WorldMapPoint p2, WorldMapPoint p3, CTexture* texture,
                      uint32_t colour) {
    RenderQuad(p0.x, p0.y, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, texture, colour);
}

void WvRectTexture(const WorldViewRect& r, const char* name, uint32_t colour) {
    RenderTexturedRect(r.left, r.top, r.right - r.left, r.bottom - r.top, colour, WvTexture(name));
}

// The rectangle one pixel inside `r`.
void WvFillInner(const WorldViewRect& r, uint32_t colour) {
    RenderFillRect(r.left + 1, r.top + 1, r.right - r.left - 2, r.bottom - r.top - 2, colour);
}

// Walks `p` by `step` while it lies inside `r`; a rectangle is finite, so the walk ends.
WorldMapPoint WvStepOut(WorldMapPoint p, WorldMapPoint step, const WorldViewRect& r) {
    while (WvInside(r, p)) p = p + step;
    return p;
}

}  // namespace

// Runs each frame and draws the page picture first, then the marks that lie on it. The hovered
// map's preview and the tooltip's back use boxes that the surface drawing stored. The last part
// advances the map-move service and the air routes by the time since the previous frame.
void UIMvMapWnd::DrawWorldView() {
    CWorldViewData& worldView = CWorldViewData::GetInstance();
    const WorldViewStyle& style = worldView.GetStyle();
    const int32_t page = worldView.GetCurrentWorldIndex();
    worldView.DrawCurrentWorld(0, kPageTop, m_width, m_height - kPageTop);

    for (int32_t i = 0; i < worldView.GetTargetMarkCount(); ++i) {
        int32_t styleIndex = 0;
        // The call also sets styleIndex, which then selects both the fill colour and the icon. A
        // null result means there is nothing to draw for this index.
        const WorldViewRect* rect = worldView.GetTargetMarkRect(styleIndex, i, true);
        if (rect == nullptr) continue;
        WvFillInner(*rect, style.searchColours[static_cast<size_t>(styleIndex)]);
        const WorldViewRect inner{rect->left + 1, rect->top + 1, rect->right - 1, rect->bottom - 1};
        WvRectTexture(inner, worldView.GetSearchIconName(static_cast<size_t>(styleIndex)).c_str(), kWvOpaqueWhite);
    }

    const int32_t routeCount = worldView.GetRouteMarkCount();
    CNaviMgr* navi = CNaviMgr::GetInstance();
    const NAVI_MAP_RECORD* playerMap = navi != nullptr ? navi->GetPlayerMapRecord() : nullptr;
    // Mark names carry the extension while the record's name does not, so it is added for the
    // comparison below. Without a navigation manager or a record the name stays empty and no end
    // icon appears.
    const std::string playerMapName = playerMap != nullptr ? std::string(playerMap->GetName()) + ".rsw" : std::string();
    for (int32_t i = 0; i < routeCount; ++i) {
        const WorldViewMark* mark = worldView.GetRouteMark(i, true);
        if (mark == nullptr) continue;
        WvFillInner(mark->rect, style.runColour);
        // A line needs two neighbouring marks that both exist. If mark 2 is missing, neither 1 to
        // 2 nor 2 to 3 is drawn, and the gap is not bridged.
        const WorldViewMark* previous = i > 0 ? worldView.GetRouteMark(i - 1, true) : nullptr;
        if (previous != nullptr) {
            const WorldMapPoint from = RectCentre(previous->rect);
            const WorldMapPoint to = RectCentre(mark->rect);
            RenderThickLine(from.x, from.y, to.x, to.y, kWvRouteLineHalfWidth, WvTexture(kWvRouteLine), kWvRouteLineColour);
        }
        // The end icon belongs to the last mark and appears when that mark is the map the player
        // is on.
        if (i == routeCount - 1 && !playerMapName.empty() && mark->mapName == playerMapName) {
            CTexture* end = WvTexture(kWvRouteEnd);
            const WorldMapPoint centre =
                RectCentre({mark->rect.left + 1, mark->rect.top + 1, mark->rect.right - 1, mark->rect.bottom - 1});
            const auto w = static_cast<int32_t>(end->GetUsedWidth());
            const auto h = static_cast<int32_t>(end->GetUsedHeight());
            RenderTexturedRect(static_cast<int32_t>(centre.x) - w, static_cast<int32_t>(centre.y) - h, w, h,
                               kWvRouteEndColour, end);
        }
    }

    const WorldViewMark& target = worldView.GetSelectedMap();
    // The selected map is kept across page changes, so its page must match before its rectangle
    // means anything here.
    if (!target.mapName.empty() && target.worldIndex == page) WvRectTexture(target.rect, kWvTargetFrame, kWvTargetColour);

    // Faces grow with the size class: class 0 gives a half size of 8 and a square of 16 pixels,
    // class 2 gives 12 and 24.
    const int32_t faceHalf = worldView.GetSizeClass() * 2 + 8;
    const std::string here = CurrentMapName();
    for (const WORLD_MAP_MARK& mark : m_partyMarks) {
        if (mark.pageIndex != page) continue;
        const WorldMapPoint centre = RectCentre(mark.mapRect);
        RenderTexturedRect(static_cast<int32_t>(centre.x - static_cast<float>(faceHalf)),
                           static_cast<int32_t>(centre.y - static_cast<float>(faceHalf)), 2 * faceHalf, 2 * faceHalf,
                           kWvFaceColour, WvTexture(mark.mapName == here ? kWvOwnFace : kWvOtherFace));
    }

    if (const WorldViewWorld* current = CurrentPage()) {
        CTexture* white = CTextureCache::GetInstance().GetDefaultTexture();
        for (const std::unique_ptr<WorldViewField>& group : current->GetFields()) {
            if (group->id >= kFirstFieldGroupKey) continue;
            const WorldViewRect& frame = group->maps.empty() ? group->rect : group->maps.front()->rect;
            // Equal rectangles identify the hovered dungeon, so its frame, icon and line are all
            // highlighted together.
            const bool selected = m_hoveredMap && m_hoveredMap->mapRect == frame;
            const uint32_t tint = selected ? kWvOpaqueWhite : style.dungeonWhite;
            // With maps, the frame sits on the first map and a line leads to the icon at the
            // group's own rectangle. Without maps both would be the same place, so the frame alone
            // is drawn.
            if (!group->maps.empty()) {
                const WorldMapPoint from = RectCentre(frame);
                const WorldMapPoint to = RectCentre(group->rect) + WorldMapPoint{0.0f, 1.0f};
                // The highlight colour is forced to full opacity, while the normal colour keeps
                // the alpha of the style. The icon follows the line and covers its end.
                RenderThickLine(from.x, from.y, to.x, to.y, kWvDungeonLineHalfWidth, white,
                                selected ? (style.dungeonSelectColour | kWvOpaque) : style.dungeonColour);
                WvRectTexture(group->rect, kWvDungeonIcon, tint);
            }
            WvRectTexture(frame, kWvDungeonFrame, tint);
        }
    }

    // The preview box comes from DrawHoverPreview, so it is empty until the surface has been drawn
    // once with a hovered map.
    if (m_hoveredMap && m_previewBox) {
        const WorldViewRect& r = m_hoveredMap->mapRect;
        RenderFillRect(r.left, r.top, r.right - r.left, r.bottom - r.top, style.selectBoxColour);
        // A map without a preview picture still gets its highlight, but no dark square.
        if (m_previewTexture != nullptr) {
            RenderFillRect(m_previewBox->left, m_previewBox->top, kPreviewSize, kPreviewSize, kWvPreviewBack);
            RenderTexturedRect(m_previewBox->left, m_previewBox->top, kPreviewSize, kPreviewSize, kWvOpaqueWhite,
                               m_previewTexture);
        }
    }
    if (m_tooltipBox) {
        const WorldViewRect& t = *m_tooltipBox;
        RenderFillRect(t.left, t.top, t.right - t.left, t.bottom - t.top, kWvTooltipBack);
    }

    const uint32_t now = platform::GetClock().TimeGetTime();
    // Starting from the current time makes the first step zero instead of the whole running time
    // of the clock.
    if (m_firstFrame) {
        m_lastFrameTime = now;
        m_firstFrame = false;
    }
    // Unsigned subtraction gives the right step even when the millisecond counter wraps: from
    // 0xFFFFFFF0 to 0x10 is 32 ms, or 0.032 seconds.
    const float dt = static_cast<float>(now - m_lastFrameTime) / 1000.0f;
    m_lastFrameTime = now;
    // The update comes before the drawing, so the picture shows the state of this frame.
    m_serviceInfo.Update(*this, dt);
    m_serviceInfo.Draw(*this);
    for (CFlyingShipRouteInfo& route : m_airRoutes) UpdateFlyingShipRoute(*this, route, dt);
}

void UIMvMapWnd::DrawArrow(WorldMapPoint start, WorldMapPoint end, const WorldViewRect& source,
                           const WorldViewRect& target, float bodyWidth, const char* bodyTexture, float headSize,
                           const char* headTexture, float progress, uint32_t colour) {
    const float length = WvDistance(start, end);
    // Start and end on the same spot give no direction and would divide by zero in WvHeadingOf.
    if (length <= 0.0f) return;
    const WvHeading heading = WvHeadingOf(start, end, length);
    const WorldMapPoint u = heading.along;
    const WorldMapPoint back = -1.0f * u;
    const WorldMapPoint s = WvStepOut(start, u, source);
    const WorldMapPoint e = WvStepOut(end, back, target);
    const WorldMapPoint offset = bodyWidth * heading.side;
    // The second long side is walked out separately, because on a slanted line it leaves the
    // rectangle at a different point than the first.
    const WorldMapPoint s2 = WvStepOut(start + offset, u, source);
    const WorldMapPoint tip = s + progress * (e - s);
    // A finished arrow ends at the target's edge on both sides, so its last corner is walked back
    // from the target; a growing one is cut straight across.
    const WorldMapPoint fourth = progress == 1.0f ? WvStepOut(end + offset, back, target) : tip + offset;
    DrawWvTexturedQuad(s, s2, tip, fourth, WvTexture(bodyTexture), colour);
    if (progress >= 1.0f) return;
    // The head starts in the middle of the body's width and one body width behind the tip, so the
    // two overlap without a gap.
    const WorldMapPoint base = tip + 0.5f * offset - bodyWidth * u;
    const WorldMapPoint half = (headSize / 2.0f) * heading.side;
    // The first three corners lie on one line, so the strip's first triangle has no area and the
    // second one, from both sides to the front point, forms the head.
    DrawWvTexturedQuad(base, base - half, base + half, base + headSize * u, WvTexture(headTexture), colour);
}

// Walks dash by dash from the start until the next dash would reach the distance travelled, then
// puts the airship at that dash. The airship thus advances in steps of one and a half dash
// lengths: with dashes of 10, it moves 15 pixels at a time.
void UIMvMapWnd::DrawFlightTrail(WorldMapPoint start, WorldMapPoint end, float dashLength, float dashWidth,
                                 const char* dashTexture, float planeSize, const char* planeTexture, float fraction,
                                 uint32_t planeColour, float sideOffset) {
    const float length = WvDistance(start, end);
    // A dash length of zero would never move the walk forward, and the loop below might not end.
    if (length <= 0.0f || dashLength <= 0.0f) return;
    const WvHeading heading = WvHeadingOf(start, end, length);
    const WorldMapPoint u = heading.along;
    const WorldMapPoint n = heading.side;
    const float travelled = length * fraction;
    const WorldMapPoint tip = start + travelled * u;
    CTexture* dash = WvTexture(dashTexture);
    // The trail is shifted against the side direction and then widened along it, so an offset of
    // half the dash width centres it on the line.
    WorldMapPoint dashStart = start - sideOffset * n;
    WorldMapPoint dashEnd = dashStart + dashLength * u;
    uint32_t colour = kWvFirstDashColour;
    while (WvDistance(start, dashEnd) < travelled) {
        if (WvDistance(dashStart, tip) <= kWvTrailReach) {
            DrawWvTexturedQuad(dashStart, dashStart + dashWidth * n, dashEnd, dashEnd + dashWidth * n, dash, colour);
            // The alpha runs 0x33, 0x66, 0x99, 0xCC, 0xFF and then stays there. Another plain
            // addition would overflow the byte and make the dash nearly transparent again. The
            // colour advances for drawn dashes only, so the palest is the first one within reach.
            colour = (colour >> 24) + (kWvDashAlphaStep >> 24) >= 0xFF ? (colour | kWvOpaque) : colour + kWvDashAlphaStep;
        }
        // The gap is half a dash: with a length of 10, dashes start at 0, 15, 30 and so on.
        dashStart = dashEnd + (dashLength / 2.0f) * u;
        dashEnd = dashStart + dashLength * u;
    }
    // On arrival the trail remains and the airship is no longer drawn.
    if (fraction >= 1.0f) return;
    const float k = planeSize;
    // The centre of the airship's rear edge. The picture reaches `planeSize` to either side and
    // twice that forward, so a size of 12 covers 24 by 24 pixels.
    const WorldMapPoint c = dashEnd + (dashWidth / 2.0f) * n - dashWidth * u;
    DrawWvTexturedQuad(c + k * n + (2.0f * k) * u, c - k * n + (2.0f * k) * u, c + k * n, c - k * n,
                     WvTexture(planeTexture), planeColour);
}

// Draws the current frame of the NPC with its feet at (x, y) and its width centred there, and
// records the covered rectangle. Every early return leaves the earlier m_serviceSpriteRect as it
// is.
void UIMvMapWnd::DrawRuvezSprite(int32_t x, int32_t y) {
    if (g_renderer == nullptr) return;
    CResourceCache& cache = CResourceCache::GetInstance();
    // A client folder without the service NPC's pictures shows no sprite, quietly.
    if (!cache.IsExist(kWvServiceSprite) || !cache.IsExist(kWvServiceAction)) return;
    const auto* sprite = dynamic_cast<const CSprRes*>(cache.GetRes(kWvServiceSprite));
    const auto* action = dynamic_cast<const CActRes*>(cache.GetRes(kWvServiceAction));
    if (sprite == nullptr || action == nullptr) return;
    // The count divides the cycle time below, so an action without frames must stop here.
    const int32_t motions = action->GetMotionCount(0);
    if (motions <= 0) return;
    // Size class 0 gives half size, class 1 gives 0.7 and class 2 gives 0.9.
    const float scale = static_cast<float>(CWorldViewData::GetInstance().GetSizeClass()) * 0.2f + 0.5f;
    const uint32_t phase = platform::GetClock().TimeGetTime() % kWvSpriteCycleMs;
    // Integer division can leave a rest at the end of the cycle. With 7 frames each lasts 571 ms,
    // and phase 3999 would give frame 7, so it is held at 6.
    const int32_t shown = std::min(static_cast<int32_t>(phase / (kWvSpriteCycleMs / static_cast<uint32_t>(motions))),
                                   motions - 1);

    // The first frame's height decides the shift for all frames; taking the current frame's height
    // would make the feet jump during the animation.
    const CSprClip& firstClip = action->GetMotion(0, 0).GetClip(0);
    const CSprImage* firstImage = sprite->GetImage(firstClip.spriteType, firstClip.spriteIndex);
    const CSprClip& clip = action->GetMotion(0, shown).GetClip(0);
    const CSprImage* image = sprite->GetImage(clip.spriteType, clip.spriteIndex);
    if (firstImage == nullptr || image == nullptr) return;
    // Keeps the sprite below the top rows. With y 60, a height of 100 and scale 0.5, the lift is
    // 60 - 73 = -13, so the feet move down to 73 and the head starts at row 23. At y 100 the lift
    // is 27 and nothing moves.
    const auto lift = static_cast<int32_t>(static_cast<float>(y) - (static_cast<float>(firstImage->height) * scale + kWvSpriteTopLimit));
    const int32_t shift = lift < 1 ? lift : 0;

    float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    CTexture* texture = nullptr;
    // Indexed images need the palette to become a texture, so the renderer's sprite cache is asked
    // first and filled on a miss. Other images bring their own texture.
    if (clip.spriteType == CSprRes::kIndexedList) {
        const uint32_t* palette = sprite->GetPalette().data();
        texture = g_renderer->FindCachedSprite(image, palette, uv);
        if (texture == nullptr) texture = g_renderer->CacheSpriteImage(image, palette, uv);
    } else {
        texture = image->texture;
        if (texture != nullptr && texture->GetWidth() > 0 && texture->GetHeight() > 0) {
            // The image may fill just part of its texture: 40 pixels in a texture 64 wide end at u
            // 0.625.
            uv[2] = static_cast<float>(image->width) / static_cast<float>(texture->GetWidth());
            uv[3] = static_cast<float>(image->height) / static_cast<float>(texture->GetHeight());
        }
    }
    if (texture == nullptr) return;

    const auto halfWidth = static_cast<int32_t>(static_cast<float>(image->width) * scale / 2.0f);
    const WorldViewRect quad{x - halfWidth, y - static_cast<int32_t>(static_cast<float>(image->height) * scale) - shift,
                             x + halfWidth, y - shift};
    RPRIM_QUAD* prim = g_renderer->AllocQuadPrim();
    if (prim == nullptr) return;
    prim->texture = texture;
    // The corners run top left, top right, bottom left, bottom right, and the texture coordinates
    // below follow the same order.
    const float xs[4] = {static_cast<float>(quad.left), static_cast<float>(quad.right), static_cast<float>(quad.left),
                         static_cast<float>(quad.right)};
    const float ys[4] = {static_cast<float>(quad.top), static_cast<float>(quad.top), static_cast<float>(quad.bottom),
                         static_cast<float>(quad.bottom)};
    const float us[4] = {uv[0], uv[2], uv[0], uv[2]};
    const float vs[4] = {uv[1], uv[1], uv[3], uv[3]};
    for (int i = 0; i < 4; ++i) {
        TLVERTEX& vertex = prim->quad[i];
        vertex.x = xs[i];
        vertex.y = ys[i];
        vertex.z = kWvSpriteDepth;
        vertex.rhw = kWvSpriteRhw;
        vertex.diffuse = kWvOpaqueWhite;
        vertex.tu = us[i];
        vertex.tv = vs[i];
    }
    g_renderer->AddPrim(prim, RPF_SORTED | RPF_NOZ);
    // OnDraw clears this rectangle to the colour key so that the sprite shows through the surface.
    m_serviceSpriteRect = quad;
}
