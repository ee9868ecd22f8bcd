#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "actor/CRenderObject.h"
#include "actor/FuncRenderBodyLayer.h"
#include "actor/SpriteObjectDrawing.h"
#include "actor/SpriteQuads.h"
#include "app/CClientState.h"
#include "data/CChampionMonsterMgr.h"
#include "platform/Clock.h"
#include "platform/LocalTime.h"
#include "platform/Services.h"
#include "resource/C3dAttr.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

using sprite_drawing::ChoosePalette;
using sprite_drawing::EmptyBounds;
using sprite_drawing::PlaceAt;
using sprite_drawing::Project;
using sprite_drawing::ProjectOn;
using sprite_drawing::Projection;
using sprite_drawing::ToDrawParam;

namespace {

// The job whose sprite carries no shadow and is pulled a little behind.
constexpr int32_t kBackdropSpriteJob = 565;
constexpr float kBackdropDepthPull = 0.0000003f;
constexpr float kRenderObjectShadowDepthGap = 0.00001f;

// The draw flags under which a clip is not drawn as it is placed: its quad
// is lifted, squashed, turned or recoloured, blended additively, or drawn
// with copies and overlays.
constexpr uint32_t kClipShapingDrawFlags = CRenderObject::kDrawHop | CRenderObject::kDrawSquash |
                                           CRenderObject::kDrawSpin | CRenderObject::kDrawAdditive |
                                           CRenderObject::kDrawClipEffects | CRenderObject::kDrawOverlays;

// The event-costume monsters, by the local day of the month modulo 3.
constexpr std::array<int32_t, 3> kEventCostumeJobs = {1312, 1389, 1272};

// The mercenary jobs, their three weapon ranges and the jobs with three
// extra accessories.
constexpr int32_t kFirstMercenaryJob = 6017;
constexpr int32_t kLastMercenaryJob = 6046;
constexpr int32_t kFirstSpearMercenary = 6027;
constexpr int32_t kFirstSwordMercenary = 6037;
constexpr int32_t kMercenaryLayers = 8;
constexpr int32_t kMercenaryBodyLayer = 0;
constexpr int32_t kMercenaryHeadLayer = 1;
constexpr int32_t kMercenaryGlowLayer = 3;
constexpr int32_t kFirstAccessoryLayer = 4;
constexpr int32_t kStandActionCount = 8;
constexpr float kAccessoryDepthBase = 0.0001f;
constexpr float kAccessoryDepthStep = 0.00004f;

// The accessory of layer 4 of each mercenary job from 6017 on.
constexpr std::array<const char*, 30> kMercenaryAccessories = {
    "여\\여_털모자",        "여\\여_골든헤드기어", "여\\여_대형금방울",   "여\\여_엘리스모자",
    "여\\여_가부키가면",    "여\\여_여왕의투구",   "여\\여_지르타스가면", "여\\여_실버티아라",
    "여\\여_고양이모자",    "여\\여_예쁜리본",     "남\\남_간호모",       "남\\남_검은눈가리개",
    "남\\남_고블린가면4호", "남\\남_양모자",       "남\\남_귀찮은너구리", "남\\남_돈잃은자의마음",
    "남\\남_마리오넷모자",  "남\\남_라이온마스크", "남\\남_클로스헬멧",   "남\\남_로드카호의뿔",
    "남\\남_반창고",        "남\\남_분노입",       "남\\남_코끼리모자",   "남\\남_야구모자",
    "남\\남_장례건",        "남\\남_부용",         "남\\남_타이거마스크", "남\\남_초승달투구",
    "남\\남_엔젤링모자",    "남\\남_태양신의모자",
};

// Layers 5 to 7 of the three mercenaries that wear them.
struct ExtraAccessories {
    int32_t job;
    std::array<const char*, 3> names;
};
constexpr std::array<ExtraAccessories, 3> kMercenaryExtraAccessories = {{
    {6026, {"여\\여_꽃잎", "여\\여_요정의귀", "여\\여_미스틱로즈"}},
    {6036, {"남\\남_토스트", "남\\남_요정의귀", "남\\남_타키우스눈가리개"}},
    {6046, {"남\\남_태양신의모자", "남\\남_요정의귀", "남\\남_사이클롭스아이"}},
}};

uint32_t RenderObjectClipArgb(const CSprClip& clip) {
    return static_cast<uint32_t>(clip.colour[3]) << 24 | static_cast<uint32_t>(clip.colour[0]) << 16 |
           static_cast<uint32_t>(clip.colour[1]) << 8 | clip.colour[2];
}

// Submits the quad, turned upside down about (cx, cy) when `upsideDown` (the
// timed view effect runs).
void SubmitQuad(const CRenderObject& object, const ScreenQuad& quad, const uint32_t* palette, uint32_t kind,
                bool upsideDown, float cx, float cy) {
    if (upsideDown) {
        DrawSpriteImageQuadMirrored(object, quad, palette, kind, cx, cy);
    } else {
        DrawSpriteImageQuad(object, quad, palette, kind, 0.0f, 0.0f);
    }
}

// The resource cache. GetInstance always answers the same cache; asked once
// here and inlined, the draws that read its unload count every frame make no
// call for it.
[[gnu::always_inline]] inline CResourceCache& ResourceCache() {
    static CResourceCache& cache = CResourceCache::GetInstance();
    return cache;
}

// The resource of `name`, or null without its file: a missing layer or
// shadow is drawn as nothing, every frame, without a load error.
template <typename T>
T* FindResource(const std::string& name) {
    CResourceCache& cache = CResourceCache::GetInstance();
    if (!cache.IsExistStr(name)) return nullptr;
    return dynamic_cast<T*>(cache.GetResStr(name));
}

// The costume monster of the day of the month, or an empty name when the
// local time cannot be had or the job has no name.
std::string EventCostumeName() {
    const std::optional<platform::LocalDateTime> now =
        platform::BreakDownLocalTime(platform::GetClock().UnixTime());
    if (!now) return {};
    const int32_t job = kEventCostumeJobs[static_cast<size_t>(now->day % 3)];
    return GetClientState().GetJobName(job, -1);
}

// The file names (without extension) of a mercenary layer, empty when the
// job has no such layer.
std::string MercenaryLayerName(int32_t job, int32_t layer) {
    const bool archer = job < kFirstSpearMercenary;
    const bool spear = !archer && job < kFirstSwordMercenary;
    switch (layer) {
        case 1: {
            char buffer[64];
            const int32_t head = job % 23 + 1;
            if (archer) {
                std::snprintf(buffer, sizeof(buffer), "인간족\\머리통\\여\\%d_여", head);
            } else {
                std::snprintf(buffer, sizeof(buffer), "인간족\\머리통\\남\\%d_남", head);
            }
            return buffer;
        }
        case 2:
            if (archer) return "인간족\\용병\\활용병_활";
            return spear ? "인간족\\용병\\창용병_창" : "인간족\\용병\\검용병_검";
        case 3:
            if (archer) return {};
            return spear ? "인간족\\용병\\창용병_창_검광" : "인간족\\용병\\검용병_검_검광";
        case 4:
            return std::string("악세사리\\") +
                   kMercenaryAccessories[static_cast<size_t>(job - kFirstMercenaryJob)];
        default:
            for (const ExtraAccessories& extra : kMercenaryExtraAccessories) {
                if (extra.job == job) {
                    return std::string("악세사리\\") + extra.names[static_cast<size_t>(layer - 5)];
                }
            }
            return {};
    }
}

// The screen quad of a motion's clip `index`; false when the clip shows no
// image of the sprite or lies off the screen.
bool BuildMotionClipQuad(const CRenderObject& object, ClipPlacement& placement, const CSprRes& spr,
                         const CSprClip& clip, int32_t index, ScreenQuad& quad) {
    if (clip.spriteIndex == -1) return false;
    const CSprImage* image = spr.GetImage(clip.spriteType, clip.spriteIndex);
    if (image == nullptr) return false;
    placement.layer = index;
    ClipRect intRect;
    return BuildClipQuad(object, placement, clip, *image, quad, intRect);
}

// A clip of a motion that lands on the screen, with its image and edges.
struct ClipOnScreen {
    const CSprClip* clip = nullptr;
    const CSprImage* image = nullptr;
    ClipEdges edges;
};

// The first clip before `end` that shows an image of the sprite on the
// screen, with `next` moved past it; a null clip, with `next` at `end`, when
// no clip left does. Inlined and calling nothing out of line, so that the
// clips of a sprite off the screen are only placed and tested, their values
// kept in registers.
[[gnu::always_inline]] inline ClipOnScreen NextClipOnScreen(const CRenderObject& object, const CSprRes& spr,
                                                           const ClipPlacement& placement, const ClipScreen& screen,
                                                           const CSprClip*& next, const CSprClip* end) {
    while (next != end) {
        const CSprClip& clip = *next++;
        if (clip.spriteIndex == -1) continue;
        const CSprImage* image = spr.GetImage(clip.spriteType, clip.spriteIndex);
        if (image == nullptr) continue;
        const ClipEdges edges =
            PlaceClipEdges(placement, object.m_zoom, clip, image->DrawnWidth(), image->DrawnHeight());
        if (LiesOffScreen(edges, screen)) continue;
        return {&clip, image, edges};
    }
    return {};
}

// Draws the clips of the object's current motion that land on the screen
// and registers the pick rectangle they cover; false, with nothing drawn or
// registered, when none does.
bool DrawMotionClips(CRenderObject& object, const CActRes& act, const CSprRes& spr,
                     const Projection& projection, float scale) {
    const CMotion& motion = act.GetMotion(object.m_curAction, object.m_curFrame);
    ClipPlacement placement = PlaceAt(object, projection, scale);
    const ClipScreen screen = RendererClipScreen();
    const CSprClip* const first = motion.clips.data();
    const CSprClip* next = first;
    const CSprClip* const end = first + motion.clips.size();
    ClipOnScreen drawn = NextClipOnScreen(object, spr, placement, screen, next, end);
    if (drawn.clip == nullptr) return false;

    // What the drawn clips share, found once the first of them is known.
    const uint32_t flags = object.m_drawFlags;
    std::array<float, 4> bounds = EmptyBounds();
    // Only the clip effects use the effect unit.
    const float unit = (flags & CRenderObject::kDrawClipEffects) != 0 ? EffectUnit(CameraDistance()) : 0.0f;
    // ChoosePalette's answer for an object without a palette number, without the call.
    const uint32_t* palette = object.m_paletteNo != 0 ? ChoosePalette(object, spr) : spr.GetPalette().data();
    const bool upsideDown = IsTimedViewEffectKind2();
    if ((flags & kClipShapingDrawFlags) == 0 && !upsideDown && object.m_spriteJob != kBackdropSpriteJob) {
        // Every clip as it is placed, each in one call.
        float* pickBounds = object.m_pickable != 0 ? bounds.data() : nullptr;
        do {
            placement.layer = static_cast<int32_t>(drawn.clip - first);
            DrawPlainClip(object, placement, *drawn.clip, *drawn.image, drawn.edges, palette, pickBounds);
            drawn = NextClipOnScreen(object, spr, placement, screen, next, end);
        } while (drawn.clip != nullptr);
        object.ReportPickRect(ToDrawParam(bounds, projection.rhw), projection.screenX, projection.screenY);
        return true;
    }
    do {
        const CSprClip& clip = *drawn.clip;
        placement.layer = static_cast<int32_t>(drawn.clip - first);
        ScreenQuad quad;
        ClipRect intRect;
        FinishClipQuad(object, placement, clip, *drawn.image, drawn.edges, quad, intRect);
        if (object.m_pickable != 0) UnionDrawRect(bounds.data(), quad);
        uint32_t kind = ClipBlendKind((flags & CRenderObject::kDrawAdditive) != 0, clip.colour[3]);
        if ((flags & CRenderObject::kDrawClipEffects) != 0)
            DrawClipEffects(object, quad, clip.angle, RenderObjectClipArgb(clip), palette, unit, kind);
        if (object.m_spriteJob == kBackdropSpriteJob) {
            quad.rhwBottom -= kBackdropDepthPull;
            quad.rhwTop -= kBackdropDepthPull;
        }
        SubmitQuad(object, quad, palette, kind, upsideDown, projection.screenX, projection.screenY);
        if ((flags & CRenderObject::kDrawOverlays) != 0) DrawFlashAndTints(object, quad, palette);
        drawn = NextClipOnScreen(object, spr, placement, screen, next, end);
    } while (drawn.clip != nullptr);
    object.ReportPickRect(ToDrawParam(bounds, projection.rhw), projection.screenX, projection.screenY);
    return true;
}

}  // namespace

void CRenderObject::UpdateScreenPos(const C3dMatrix& viewMatrix) {
    const Projection projection = Project(m_pos, viewMatrix);
    SetScreenPos(projection.screenX, projection.screenY);
}

// Inline: every sprite drawn asks it. The point is that of the kept
// projection, and the screen the one it was made for.
[[gnu::always_inline]] inline bool CRenderObject::ClipsSurelyOffScreen(const CActRes& act, const CSprRes& spr,
                                                                       float screenX, float screenY, float scale) {
    const auto reachMeasured = [&](uint64_t unloads) {
        return &act == m_reachAct && &spr == m_reachSpr && m_curAction == m_reachAction &&
               unloads == m_reachUnloadCount;
    };
    const float size = scale * m_zoom;
    KeptProjection& kept = m_keptProjection;
    // The same point on the same screen, the same size and reach: the same
    // answer. A moving object has a new projection, and none kept, every draw.
    if (kept.offScreenKept && std::memcmp(&kept.offScreenSize, &size, sizeof(size)) == 0 &&
        reachMeasured(ResourceCache().GetUnloadCount())) {
        return kept.offScreen;
    }
    const ClipScreen screen = RendererClipScreen();
    // A point on the screen almost always has a clip there too: not worth the test.
    if (screenX >= 0.0f && screenX < screen.width && screenY >= 0.0f && screenY < screen.height) return false;
    const uint64_t unloads = ResourceCache().GetUnloadCount();
    if (!reachMeasured(unloads)) {
        m_clipReach = MeasureClipReach(act, m_curAction, spr);
        m_reachAct = &act;
        m_reachSpr = &spr;
        m_reachAction = m_curAction;
        m_reachUnloadCount = unloads;
    }
    kept.offScreen = ReachLiesOffScreen(m_clipReach, screenX, screenY, size, screen);
    kept.offScreenSize = size;
    kept.offScreenKept = true;
    return kept.offScreen;
}

// Inline: every sprite drawn asks it.
[[gnu::always_inline]] inline const CRenderObject::KeptProjection& CRenderObject::ProjectPos(
    const CRenderer& renderer, const C3dMatrix& viewMatrix) {
    const CView* view = LiveView();
    const uint64_t viewMatrixNumber =
        view != nullptr && &view->GetViewMatrix() == &viewMatrix ? view->GetViewMatrixNumber() : 0;
    KeptProjection& kept = m_keptProjection;
    const bool samePos = std::memcmp(&kept.pos, &m_pos, sizeof(m_pos)) == 0;
    if (viewMatrixNumber != 0 && samePos && kept.viewMatrixNumber == viewMatrixNumber &&
        kept.renderer == &renderer && kept.screenWidth == renderer.GetWidth() &&
        kept.screenHeight == renderer.GetHeight()) {
        return kept;
    }
    kept.viewMatrixNumber = viewMatrixNumber;
    kept.renderer = &renderer;
    kept.pos = m_pos;
    kept.screenWidth = renderer.GetWidth();
    kept.screenHeight = renderer.GetHeight();
    kept.projection = ProjectOn(renderer, m_pos, viewMatrix);
    kept.scale = renderer.ScaleToScreen(kept.projection.rhw);
    kept.offScreenKept = false;
    return kept;
}

void CRenderObject::DrawSprite(const C3dMatrix& viewMatrix, bool eventCostumeAllowed) {
    if (g_renderer == nullptr) return;
    CActRes* act = m_actRes;
    CSprRes* spr = m_sprRes;
    if (eventCostumeAllowed && GetClientState().m_eventCostumeOn != 0) {
        const std::string name = EventCostumeName();
        if (!name.empty()) {
            act = FindResource<CActRes>("몬스터\\" + name + ".act");
            spr = FindResource<CSprRes>("몬스터\\" + name + ".spr");
        }
    }

    const KeptProjection& kept = ProjectPos(*g_renderer, viewMatrix);
    const Projection projection = kept.projection;
    float scale = kept.scale;
    const CChampionMonsterMgr* champions = CChampionMonsterMgr::GetInstance();
    if (champions != nullptr && champions->HasEntry(m_spriteJob)) scale *= champions->GetScale(m_spriteJob);
    m_screenScale = ScreenSpriteScale > 0.0f ? scale / ScreenSpriteScale : 0.0f;
    if ((m_drawFlags & kDrawPulses) != 0) ApplyPulseScale(*this, scale);

    const bool drewClip =
        act != nullptr && spr != nullptr && projection.onScreen &&
        !ClipsSurelyOffScreen(*act, *spr, projection.screenX, projection.screenY, scale) &&
        DrawMotionClips(*this, *act, *spr, projection, scale);
    if (!drewClip) SetScreenPos(projection.screenX, projection.screenY);
    m_drawnFlag = 1;
}

void CRenderObject::LookUpShadow() {
    // The count is read first: an unload during the look-up makes the next
    // draw look up again.
    m_shadowUnloadCount = ResourceCache().GetUnloadCount();
    m_shadowLookedUp = true;
    const CActRes* act = FindResource<CActRes>("shadow.act");
    m_shadowClip = act != nullptr ? &act->GetMotion(0, 0).GetClip(0) : nullptr;
    m_shadowSpr = FindResource<CSprRes>("shadow.spr");
}

void CRenderObject::DrawShadow(const C3dMatrix& viewMatrix, float scale) {
    if (m_spriteJob == kBackdropSpriteJob || m_hasShadow == 0 || m_shadowFactor == 0.0f || scale == 0.0f)
        return;
    if (g_renderer == nullptr) return;
    if (!m_shadowLookedUp || m_shadowUnloadCount != ResourceCache().GetUnloadCount()) LookUpShadow();
    if (m_shadowClip == nullptr || m_shadowSpr == nullptr) return;
    const CSprClip& clip = *m_shadowClip;
    if (clip.spriteIndex == -1) return;
    const CSprImage* image = m_shadowSpr->GetImage(clip.spriteType, clip.spriteIndex);
    if (image == nullptr) return;

    C3dVector ground = m_pos;
    const CWorld* world = LiveWorld();
    if (world != nullptr && world->GetAttr() != nullptr)
        ground.y = world->GetAttr()->GetHeight(m_pos.x, m_pos.z);
    const Projection projection = Project(ground, viewMatrix);
    if (!projection.onScreen) return;
    const float size = g_renderer->ScaleToScreen(projection.rhw) * scale * m_shadowFactor;

    const float verticalScale = clip.zoomY * size;
    const float horizontalScale = clip.zoomX * size;
    const auto xShift = static_cast<float>(m_xShift);
    ScreenQuad quad;
    quad.top = static_cast<float>(clip.y) * verticalScale + projection.screenY;
    quad.bottom =
        static_cast<float>(clip.y + image->DrawnHeight()) * verticalScale + projection.screenY + 1.0f;
    quad.left = static_cast<float>(clip.x) * horizontalScale + projection.screenX + xShift;
    quad.right = static_cast<float>(clip.x + image->DrawnWidth()) * horizontalScale + projection.screenX +
                 1.0f + xShift;
    if (quad.top >= static_cast<float>(g_renderer->GetHeight()) || quad.bottom <= 0.0f ||
        quad.left >= static_cast<float>(g_renderer->GetWidth()) || quad.right <= 0.0f) {
        return;
    }
    const auto edgeRhw = [&](float edge) {
        return 1.0f / (projection.viewZ - (edge - projection.screenY) * kLyingDepthSlope) + kRenderObjectShadowDepthGap;
    };
    quad.rhwTop = edgeRhw(quad.top);
    quad.rhwBottom = edgeRhw(quad.bottom);
    quad.color = RenderObjectClipArgb(clip);
    quad.rotation = static_cast<float>(clip.angle);
    quad.image = image;
    SubmitQuad(*this, quad, m_shadowSpr->GetPalette().data(), kSpriteBlendDefault, IsTimedViewEffectKind2(),
               projection.screenX, projection.screenY);
}

void CRenderObject::DrawMercenarySprite(const C3dMatrix& viewMatrix, int32_t job) {
    if (g_renderer == nullptr || job < kFirstMercenaryJob || job > kLastMercenaryJob) return;
    const Projection projection = Project(m_pos, viewMatrix);
    const float scale = g_renderer->ScaleToScreen(projection.rhw);
    m_screenScale = ScreenSpriteScale > 0.0f ? scale / ScreenSpriteScale : 0.0f;

    ClipPlacement placement = PlaceAt(*this, projection, scale);
    const float unit = EffectUnit(CameraDistance());

    const CMotion* bodyMotion = nullptr;
    const CMotion* headMotion = nullptr;
    float headShiftX = 0.0f;
    float headShiftY = 0.0f;
    const int32_t layerCount = MercenaryLayerName(job, 5).empty() ? 5 : kMercenaryLayers;
    for (int32_t layer = 0; layer < layerCount; ++layer) {
        CActRes* act = m_actRes;
        CSprRes* spr = m_sprRes;
        if (layer != kMercenaryBodyLayer) {
            const std::string name = MercenaryLayerName(job, layer);
            if (name.empty()) continue;
            act = FindResource<CActRes>(name + ".act");
            spr = FindResource<CSprRes>(name + ".spr");
        }
        std::array<float, 4> bounds = EmptyBounds();
        bool drewClip = false;
        if (act != nullptr && spr != nullptr && projection.onScreen) {
            const bool followsFrame =
                layer == 2 || layer == kMercenaryGlowLayer || m_curAction >= kStandActionCount;
            const CMotion& motion = act->GetMotion(m_curAction, followsFrame ? m_curFrame : 0);
            placement.extraX = 0.0f;
            placement.extraY = 0.0f;
            if (layer == kMercenaryBodyLayer) bodyMotion = &motion;
            if (layer == kMercenaryHeadLayer) {
                headMotion = &motion;
                if (bodyMotion != nullptr && bodyMotion->FirstAttachPointMatches(motion)) {
                    headShiftX = static_cast<float>(bodyMotion->attachPoints.front().x -
                                                    motion.attachPoints.front().x);
                    headShiftY = static_cast<float>(bodyMotion->attachPoints.front().y -
                                                    motion.attachPoints.front().y);
                }
                placement.extraX = headShiftX;
                placement.extraY = headShiftY;
            }
            const bool accessory = layer >= kFirstAccessoryLayer;
            if (accessory) {
                placement.extraX = headShiftX;
                placement.extraY = headShiftY;
                if (headMotion != nullptr && headMotion->FirstAttachPointMatches(motion)) {
                    placement.extraX += static_cast<float>(headMotion->attachPoints.front().x -
                                                           motion.attachPoints.front().x);
                    placement.extraY += static_cast<float>(headMotion->attachPoints.front().y -
                                                           motion.attachPoints.front().y);
                }
            }
            for (int32_t index = 0; index < static_cast<int32_t>(motion.clips.size()); ++index) {
                const CSprClip& clip = motion.clips[static_cast<size_t>(index)];
                ScreenQuad quad;
                if (!BuildMotionClipQuad(*this, placement, *spr, clip, index, quad)) continue;
                drewClip = true;
                uint32_t kind = clip.colour[3] < 255 ? kSpriteBlendTranslucent : kSpriteBlendDefault;
                if (accessory) {
                    kind = kSpriteBlendTranslucent;
                    const float forward =
                        static_cast<float>(layer - kFirstAccessoryLayer) * kAccessoryDepthStep +
                        kAccessoryDepthBase;
                    quad.rhwBottom += forward;
                    quad.rhwTop += forward;
                }
                if (m_pickable != 0) UnionDrawRect(bounds.data(), quad);
                const uint32_t* palette = ChoosePalette(*this, *spr);
                if (layer <= kMercenaryHeadLayer && (m_drawFlags & kDrawOutline) != 0) {
                    DrawOutline(*this, quad, RenderObjectClipArgb(clip), palette, unit);
                }
                DrawSpriteImageQuad(*this, quad, palette, kind, 0.0f, 0.0f);
            }
        }
        if (drewClip) {
            ReportPickRect(ToDrawParam(bounds, projection.rhw), projection.screenX, projection.screenY);
        } else {
            SetScreenPos(projection.screenX, projection.screenY);
        }
    }
    m_drawnFlag = 1;
}
