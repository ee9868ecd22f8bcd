// The geometry of a character's layers: screen quads, their depths and
// nudges, the ground shadow and the renderer primitive of a quad.

#include <algorithm>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "actor/CCharacterRender.h"
#include "actor/SpriteObjectDrawing.h"
#include "actor/SpriteQuads.h"
#include "app/CClientState.h"
#include "platform/RenderStates.h"
#include "resource/C3dAttr.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// The renderer's reference sprite scale before it knows the screen height.
constexpr float kDefaultReferenceScale = 1.34f;
constexpr float kScaleDepthFactor = 0.000036f;
// Added to both reciprocal depths of the shadow. A larger reciprocal depth is nearer, so the
// shadow comes out slightly in front of ground at the same distance.
constexpr float kShadowDepthGap = 0.00001f;
constexpr uint32_t kShadowFlags = RPF_SORTED | RPF_PREALPHA;
constexpr uint32_t kAdditiveFlags = 5;

// Camera distances below which layers count as near.
constexpr float kNearDistance = 320.0f;
constexpr float kVeryNearDistance = 32.0f;
// The top headgear that the head is drawn just behind.
constexpr int32_t kHeadBehindTopHeadgear = 1095;

// Used as a divisor in BuildLayerQuad, so a screen scale that is still zero or negative must not
// get through; the default takes its place.
float ReferenceScale() { return ScreenSpriteScale > 0.0f ? ScreenSpriteScale : kDefaultReferenceScale; }

// Packs the clip's colour, held as red, green, blue, alpha, into one word with alpha on top: 10,
// 20, 30, FF in hex becomes FF102030.
uint32_t ClipArgb(const CSprClip& clip) {
    return static_cast<uint32_t>(clip.colour[3]) << 24 | static_cast<uint32_t>(clip.colour[0]) << 16 |
           static_cast<uint32_t>(clip.colour[1]) << 8 | clip.colour[2];
}

// Writes base plus nudge instead of adding to what the quad holds, so a second call with the same
// base values replaces the first nudge and does not pile up.
void Nudge(CharLayerQuad& quad, float lower, float upper, float lowerNudge, float upperNudge) {
    quad.rhwBottom = lower + lowerNudge;
    quad.rhwTop = upper + upperNudge;
}

}  // namespace

// Sizes come from the clip's zoom times `scale`, and depths from how far each edge lies from the
// feet line `sy`. On false the edges may already be written while depths, colour and image are
// not, so the quad must not be used then.
bool CCharacterRender::BuildLayerQuad(int32_t n, float scale, const CSprClip& clip, const CSprImage& image,
                                      float sx, float sy, float viewZ, int32_t ox, int32_t oy,
                                      CharLayerQuad& quad) const {
    if (g_renderer == nullptr) return false;
    const double scaleX = static_cast<double>(clip.zoomX) * scale;
    const double scaleY = static_cast<double>(clip.zoomY) * scale;
    // The offset joins the clip position before scaling, so it grows with the sprite. With clip x
    // -10, ox 4, zoom 1, scale 2 and sx 100, the near edge is -6 * 2 + 100 = 88.
    const double left = static_cast<double>(clip.x) + ox;
    const double top = static_cast<double>(clip.y) + oy;
    const double width = static_cast<double>(image.DrawnWidth());
    const double height = static_cast<double>(image.DrawnHeight());
    quad.top = static_cast<float>(top * scaleY + sy);
    quad.bottom = static_cast<float>((top + height) * scaleY + sy + 1.0);
    const auto nearEdge = static_cast<float>(left * scaleX + sx);
    const auto farEdge = static_cast<float>((left + width) * scaleX + sx);
    const bool mirrored = (clip.flags & 1u) != 0;
    // Swapping the edges is what mirrors the image, since the texture still runs from `left` to
    // `right`. With near edge 88 and far edge 128, a plain clip gives 88 to 129 and a mirrored one
    // 128 to 89.
    quad.left = mirrored ? farEdge : nearEdge;
    quad.right = mirrored ? nearEdge + 1.0f : farEdge + 1.0f;

    // Puts the edges back in screen order for the test below, which would misjudge a mirrored quad
    // whose `left` is the larger value.
    const float leftEdge = mirrored ? quad.right : quad.left;
    const float rightEdge = mirrored ? quad.left : quad.right;
    if (quad.top >= static_cast<float>(g_renderer->GetHeight()) || quad.bottom <= 0.0f ||
        leftEdge >= static_cast<float>(g_renderer->GetWidth()) || rightEdge <= 0.0f) {
        return false;
    }

    // Quad 0 gets three depth steps, quad 1 four and so on, which separates layers that share the
    // same feet depth. The second term grows with the sprite's scale relative to the reference.
    const float k =
        static_cast<float>(n + 3) * kSpriteLayerDepthStep + scale / ReferenceScale() * kScaleDepthFactor;
    // An edge level with the feet gets exactly 1 / viewZ + k; other edges shift in depth by their
    // pixel distance from `sy`, so the sprite is treated as standing, not as a flat card at one
    // depth.
    quad.rhwBottom = 1.0f / ((quad.bottom - sy) * kStandingDepthSlope + viewZ) + k;
    quad.rhwTop = 1.0f / ((quad.top - sy) * kStandingDepthSlope + viewZ) + k;
    quad.color = ClipArgb(clip);
    quad.rotation = static_cast<float>(clip.angle);
    quad.image = &image;
    return true;
}

// Layers other than the head get their base depths back unchanged, so the call is harmless for the
// body.
void CCharacterRender::ApplyHeadDepthBias(int32_t layer, CharLayerQuad& quad, float lower,
                                          float upper) const {
    float nudge = 0.0f;
    if (layer == LAYER_HEAD) {
        const float distance = CameraDistance();
        // Tested before the distance, so this headgear overrides the usual forward nudge: the head
        // moves back instead, by more when the camera is closer than 32.
        if (m_headgearTop == kHeadBehindTopHeadgear) {
            nudge = distance < kVeryNearDistance ? -0.000008f : -0.0000005f;
        } else if (distance < kNearDistance) {
            nudge = 0.000025f;
        }
    }
    Nudge(quad, lower, upper, nudge, nudge);
}

void CCharacterRender::ApplyHeadgearDepthBias(int32_t layer, CharLayerQuad& quad, float lower,
                                              float upper) const {
    // When near, all three nudges exceed the head's usual 0.000025, rising from HEADGEAR1 through
    // HEADGEAR3 to HEADGEAR2. From 320 on, only the upper edge of HEADGEAR2 is still moved.
    const bool near = CameraDistance() < kNearDistance;
    switch (layer) {
        case LAYER_HEADGEAR1:
            Nudge(quad, lower, upper, near ? 0.000027f : 0.0f, near ? 0.000027f : 0.0f);
            return;
        case LAYER_HEADGEAR2:
            Nudge(quad, lower, upper, near ? 0.00004f : 0.0f, near ? 0.0001f : 0.000045f);
            return;
        case LAYER_HEADGEAR3:
            Nudge(quad, lower, upper, near ? 0.00003f : 0.0f, near ? 0.00003f : 0.0f);
            return;
        default:
            Nudge(quad, lower, upper, 0.0f, 0.0f);
            return;
    }
}

RPRIM* CCharacterRender::MakeShadow(const C3dMatrix& viewMatrix, float factor) const {
    if (factor == 0.0f || g_renderer == nullptr || LiveWorld() == nullptr) return nullptr;
    C3dVector ground = m_pos;
    // Without ground data the shadow stays at the character's own height.
    if (const C3dAttr* attr = LiveWorld()->GetAttr(); attr != nullptr) {
        ground.y = attr->GetHeight(m_pos.x, m_pos.z);
    }
    const float viewZ = viewMatrix.TransformPoint(ground).z;
    float sx = 0.0f;
    float sy = 0.0f;
    float rhw = 0.0f;
    bool projected = false;
    // Both sizes zero means drawing in the world. Otherwise the adjustments shift the centre
    // values: a 200 by 200 viewport with the default adjustments passes 200 and 280.
    if (m_viewportWidth == 0 && m_viewportHeight == 0) {
        projected = g_renderer->ProjectPoint(ground, viewMatrix, sx, sy, rhw);
    } else {
        projected = g_renderer->ProjectPointCentred(
            ground, viewMatrix, sx, sy, rhw,
            static_cast<int32_t>(static_cast<float>(m_viewportWidth) + m_viewportAdjustX),
            static_cast<int32_t>(static_cast<float>(m_viewportHeight) + m_viewportAdjustY));
    }
    if (!projected) return nullptr;
    const float s = g_renderer->ScaleToScreen(rhw);

    CResourceCache& cache = CResourceCache::GetInstance();
    const auto* spr = dynamic_cast<CSprRes*>(cache.GetRes("shadow.spr"));
    const auto* act = dynamic_cast<CActRes*>(cache.GetRes("shadow.act"));
    if (spr == nullptr || act == nullptr) return nullptr;
    const CSprClip& clip = act->GetMotion(0, 0).GetClip(0);
    if (clip.spriteIndex == -1) return nullptr;
    const CSprImage* image = spr->GetImage(clip.spriteType, 0);
    if (image == nullptr) return nullptr;

    // The size multiplies the clip's offset as well as its extent, so the shadow grows around the
    // feet and not away from them: a clip from -25 to 25 at doubled scale spans -50 to 50, plus
    // the extra pixel.
    const float size = GetClientState().GetNpcLocationRadius(m_job, m_mounted != 0) * factor;
    const float scaleX = s * clip.zoomX * size;
    const float scaleY = s * clip.zoomY * size;
    CharLayerQuad quad;
    const auto clipX = static_cast<float>(clip.x);
    const auto clipY = static_cast<float>(clip.y);
    quad.top = clipY * scaleY + sy;
    quad.bottom = (clipY + static_cast<float>(image->DrawnHeight())) * scaleY + sy + 1.0f;
    quad.left = clipX * scaleX + sx;
    quad.right = (clipX + static_cast<float>(image->DrawnWidth())) * scaleX + sx + 1.0f;
    if (quad.top >= static_cast<float>(g_renderer->GetHeight()) || quad.bottom <= 0.0f ||
        quad.left >= static_cast<float>(g_renderer->GetWidth()) || quad.right <= 0.0f) {
        return nullptr;
    }
    // The shadow lies on the ground: its far edge is the upper one.
    quad.rhwBottom = 1.0f / (viewZ - (quad.bottom - sy) * kLyingDepthSlope) + kShadowDepthGap;
    quad.rhwTop = 1.0f / (viewZ - (quad.top - sy) * kLyingDepthSlope) + kShadowDepthGap;
    quad.color = ClipArgb(clip);
    quad.rotation = static_cast<float>(clip.angle);
    quad.image = image;
    return BuildRenderItem(quad, spr->GetPalette().data(), kShadowFlags);
}

// The flags are not stored in the primitive, so the caller has to keep them for the render list.
RPRIM* CCharacterRender::BuildRenderItem(const CharLayerQuad& quad, const uint32_t* palette,
                                         uint32_t flags) const {
    if (g_renderer == nullptr || quad.image == nullptr) return nullptr;
    float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    CTexture* texture = FindSpriteImageTexture(*quad.image, palette, uv);
    if (texture == nullptr) return nullptr;

    // Corner order is top left, top right, bottom left, bottom right, matching the depths passed
    // later; a mirrored quad simply starts at its larger x.
    float xs[4] = {quad.left, quad.right, quad.left, quad.right};
    float ys[4] = {quad.top, quad.top, quad.bottom, quad.bottom};
    // Rotation works in whole degrees: 90.7 turns by 90, and 0.5 or a negative angle leaves the
    // corners alone.
    const auto degrees = static_cast<int32_t>(quad.rotation);
    if (quad.rotation > 0.0f && degrees != 0) {
        const float centreX = (quad.left + quad.right) * 0.5f;
        const float centreY = (quad.top + quad.bottom) * 0.5f;
        const float cosine = CosDeg(degrees);
        const float sine = SinDeg(degrees);
        for (int32_t i = 0; i < 4; ++i) {
            // Both offsets are taken before either coordinate is overwritten. At 90 degrees an
            // offset of (-10, -20) becomes (20, -10), a clockwise turn on a screen whose y runs
            // down.
            const float dx = xs[i] - centreX;
            const float dy = ys[i] - centreY;
            xs[i] = centreX + dx * cosine - dy * sine;
            ys[i] = centreY + dx * sine + dy * cosine;
        }
    }
    // Edge depths are those of the unrotated quad. Additive drawing needs the flags to equal the
    // constant exactly; a value with further bits set does not count.
    RPRIM_QUAD* prim = MakeSpriteQuadPrim(xs, ys, uv, quad.rhwTop, quad.rhwBottom, quad.color, texture,
                                          flags == kAdditiveFlags);
    return prim;
}
