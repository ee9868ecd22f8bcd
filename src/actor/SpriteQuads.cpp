/*
 * Turns sprite clips into textured screen quads, submits them to the renderer and adds the glow,
 * tint, copy and motion effects of render objects. A clip's placed edges are shaped by hop and
 * squash, then given depth, rotation and colour, and the finished quad becomes a four-vertex
 * strip. Most effects are extra copies of that quad, recoloured and moved a little in depth. The
 * animation state lives in the object: some functions only read its step counters, while the bob,
 * ring and outline functions also advance their own, so an additional call makes those run faster.
 */
#include "actor/SpriteQuads.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "3dlib/C3dGround15.h"
#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CSpritePageCache.h"
#include "3dlib/LayerDrawing.h"
#include "actor/CRenderObject.h"
#include "platform/RenderStates.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CSprRes.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kBobStateHigh = 6;
// Heights are counted in effect units and approached one unit per beat of BobOffset, a beat being
// 15 calls: floating up from 0 to 20 takes about 300 calls.
constexpr uint8_t kBobFloatHeight = 20;
constexpr uint8_t kBobHighHeight = 100;

// Moves by one at most and stops on the target, so the byte can't wrap at 0 or 255.
uint8_t StepToward(uint8_t value, uint8_t target) {
    if (value < target) return static_cast<uint8_t>(value + 1);
    if (value > target) return static_cast<uint8_t>(value - 1);
    return value;
}

// States 0 and 1, and the red tint, float at the low height.
bool FloatsLow(const CRenderObject& object) {
    return object.m_state == 0 || object.m_state == 1 ||
           (object.m_drawFlags & CRenderObject::kDrawRedTint) != 0;
}

// Images drawn with a palette whose first value is this marker stop a little
// short of their right texture edge.
constexpr uint32_t kTrimmedPaletteMarker = 55163;
// Measured in texture coordinates: a right edge of 1.0 becomes 0.998.
constexpr float kTrimmedRightEdge = 0.002f;

// The top byte of rgb must be clear, or its bits would mix into the alpha.
uint32_t SpriteQuadWithAlpha(uint8_t alpha, uint32_t rgb) { return static_cast<uint32_t>(alpha) << 24 | rgb; }

void SetSpriteVertex(TLVERTEX& vertex, float x, float y, float u, float v, float rhw, uint32_t color) {
    vertex.x = x + 0.5f;
    vertex.y = y + 0.5f;
    // Depth is derived from rhw, so shifting a quad's rhw is enough to move it before or behind
    // another.
    vertex.z = CalcProjectedZ(rhw);
    vertex.rhw = rhw;
    vertex.diffuse = color;
    vertex.specular = 0xFF000000;
    vertex.tu = u;
    vertex.tv = v;
}

// The four corners of a quad turned by `degrees` (not 0) about the pivot,
// in strip order. Out of line: few quads turn.
void TurnedQuadCorners(const ScreenQuad& quad, int32_t degrees, float cx, float cy, float xs[4], float ys[4]) {
    const float left[4] = {quad.left, quad.right, quad.left, quad.right};
    const float top[4] = {quad.top, quad.top, quad.bottom, quad.bottom};
    // With cx and cy at 0 the pivot is the quad's centre; otherwise it moves by half of each.
    // Sides 100 and 140 give 120, and a cx of 20 moves that to 130.
    const float pivotX = (quad.left + quad.right + cx) * 0.5f;
    const float pivotY = (quad.top + quad.bottom + cy) * 0.5f;
    const float cosine = CosDeg(degrees);
    const float sine = SinDeg(degrees);
    for (int32_t i = 0; i < 4; ++i) {
        const float dx = left[i] - pivotX;
        const float dy = top[i] - pivotY;
        // Screen y grows downward, so a positive angle turns the quad clockwise.
        xs[i] = pivotX + dx * cosine - dy * sine;
        ys[i] = pivotY + dx * sine + dy * cosine;
    }
}

// The four corners in strip order (top-left, top-right, bottom-left,
// bottom-right), turned by the quad's whole-degree rotation about the pivot.
// Inline: the unturned corners of most quads are the quad's own sides, kept
// in registers.
[[gnu::always_inline]] inline void QuadCorners(const ScreenQuad& quad, float cx, float cy, float xs[4],
                                               float ys[4]) {
    // The fraction is dropped, so a turn of less than one degree counts as none.
    const auto degrees = static_cast<int32_t>(quad.rotation);
    if (degrees != 0) {
        TurnedQuadCorners(quad, degrees, cx, cy, xs, ys);
        return;
    }
    xs[0] = quad.left;
    xs[1] = quad.right;
    xs[2] = quad.left;
    xs[3] = quad.right;
    ys[0] = quad.top;
    ys[1] = quad.top;
    ys[2] = quad.bottom;
    ys[3] = quad.bottom;
}

// The body of MakeSpriteQuadPrim, inlined into DrawSpriteImageQuad: every
// sprite quad goes through it, and inlined the corners and texture
// coordinates stay in registers instead of being handed through memory.
[[gnu::always_inline]] inline RPRIM_QUAD* FillSpriteQuadPrim(const float xs[4], const float ys[4],
                                                             const float uv[4], float rhwTop, float rhwBottom,
                                                             uint32_t color, CTexture* texture, bool additive) {
    RPRIM_QUAD* prim = g_renderer->AllocQuadPrim();
    // uv holds left, top, right, bottom. The upper two vertices share one rhw and the lower two
    // another, which lets an upright quad lean in depth.
    SetSpriteVertex(prim->quad[0], xs[0], ys[0], uv[0], uv[1], rhwTop, color);
    SetSpriteVertex(prim->quad[1], xs[1], ys[1], uv[2], uv[1], rhwTop, color);
    SetSpriteVertex(prim->quad[2], xs[2], ys[2], uv[0], uv[3], rhwBottom, color);
    SetSpriteVertex(prim->quad[3], xs[3], ys[3], uv[2], uv[3], rhwBottom, color);
    // The pointer leads into the prim itself, so a prim copied elsewhere would still point at the
    // vertices of the first one.
    prim->vertices = prim->quad;
    prim->vertexCount = 4;
    prim->indices = nullptr;
    prim->indexCount = 0;
    prim->texture = texture;
    prim->primType = platform::PrimitiveType::TriangleStrip;
    prim->firstPass = g_renderer->GetTwoPassAlpha() != 0 ? 0 : 1;
    prim->srcBlend = platform::Blend::SrcAlpha;
    // Additive quads add their colour to what is behind them, the others cover it by their alpha.
    prim->destBlend = additive ? platform::Blend::One : platform::Blend::InvSrcAlpha;
    prim->renderMode = 0;
    return prim;
}

}  // namespace

ScreenQuad GrownQuad(const ScreenQuad& quad, float amount) {
    ScreenQuad grown = quad;
    grown.top -= amount;
    grown.bottom += amount;
    // A mirrored quad has its left side to the right of its right side, and growing it then means
    // moving each side the other way: left 140 and right 100 grown by 3 become 143 and 97.
    const float outward = quad.left <= quad.right ? amount : -amount;
    grown.left -= outward;
    grown.right += outward;
    return grown;
}

namespace {

void DrawCopy(const CRenderObject& owner, ScreenQuad copy, float rhwShift, uint32_t color,
              const uint32_t* palette, uint32_t kind) {
    // A larger rhw is nearer to the viewer, so a positive shift puts the copy in front of the quad
    // and a negative one behind it.
    copy.rhwTop += rhwShift;
    copy.rhwBottom += rhwShift;
    copy.color = color;
    DrawSpriteImageQuad(owner, copy, palette, kind, 0.0f, 0.0f);
}

constexpr uint32_t kWhiteGlowRgb = 0xFFFFFF;
constexpr uint32_t kBlueGlow = 0x3737FF;
constexpr uint32_t kGreenGlow = 0x059B05;
// The top byte is the alpha: 0x96 is 150 of 255 here, and 0x64 in the next colour is 100.
constexpr uint32_t kRingedClipColor = 0x96FFFFFF;
constexpr uint32_t kBlueGlowClipColor = 0x643737FF;
// Copies are moved in depth by their growth times the step, plus the gap. Copies of different
// sizes thus get different depths, and even one that has not grown is kept apart from the quad.
constexpr float kCopyDepthStep = 0.000005f;
constexpr float kCopyDepthGap = 0.00001f;

// Draws ten copies, grown by 3, 6 and so on up to 30 units, each nearer than the last. HaloAlpha
// makes the outer ones fainter, which gives the soft edge.
void DrawHalo(const CRenderObject& owner, const ScreenQuad& quad, const uint32_t* palette, float unit) {
    for (int32_t k = 1; k <= 10; ++k) {
        const float amount = static_cast<float>(3 * k) * unit;
        DrawCopy(owner, GrownQuad(quad, amount), amount * kCopyDepthStep + kCopyDepthGap,
                 SpriteQuadWithAlpha(HaloAlpha(owner.m_effectStep, k), kWhiteGlowRgb), palette, kSpriteBlendAdditive);
    }
}

void DrawGlow(const CRenderObject& owner, const ScreenQuad& quad, const uint32_t* palette, float unit) {
    // Blue wins when both glow flags are set.
    const uint32_t rgb = (owner.m_drawFlags & CRenderObject::kDrawBlueGlow) != 0 ? kBlueGlow : kGreenGlow;
    for (int32_t k = 1; k <= 2; ++k) {
        const float amount = static_cast<float>(k) * unit;
        DrawCopy(owner, GrownQuad(quad, amount), amount * kCopyDepthStep + kCopyDepthGap,
                 SpriteQuadWithAlpha(owner.m_glowAlpha, rgb), palette, kSpriteBlendAdditive);
    }
}

}  // namespace

// Draws four copies that drift right, left, down and up from the quad while they fade. With a unit
// of 1, a height of 100 and step 10, each is 50 pixels away and has alpha 100.
void DrawAfterImages(const CRenderObject& owner, const ScreenQuad& quad, const uint32_t* palette,
                     float unit) {
    const float shift = unit * static_cast<float>(owner.m_effectStep) * (quad.bottom - quad.top) * 0.05f;
    // Reaches 0 at step 30; the lower bound keeps later steps from wrapping round to a bright
    // value.
    const auto alpha = static_cast<uint8_t>(std::max(150 - 5 * owner.m_effectStep, 0));
    const float shifts[4][2] = {{shift, 0.0f}, {-shift, 0.0f}, {0.0f, shift}, {0.0f, -shift}};
    for (const auto& [dx, dy] : shifts) {
        ScreenQuad copy = quad;
        copy.left += dx;
        copy.right += dx;
        copy.top += dy;
        copy.bottom += dy;
        DrawCopy(owner, copy, 0.1f, SpriteQuadWithAlpha(alpha, kWhiteGlowRgb), palette, kSpriteBlendAfterImage);
    }
}

void DrawRings(CRenderObject& owner, const ScreenQuad& quad, const uint32_t* palette, float unit,
               uint32_t blendKind) {
    // The phase runs from 0 to 199 and advances before the early return below, so the rings keep
    // their pace through clips that are drawn additively and show none.
    owner.m_ringPhase = owner.m_ringPhase >= 199 ? 0 : static_cast<uint8_t>(owner.m_ringPhase + 1);
    if (blendKind == kSpriteBlendAdditive) return;
    // Offsets 5 apart spread four rings evenly over a growth range of 20, so one fades out at the
    // rim while another starts at the quad.
    for (const int32_t offset : {5, 10, 15, 20}) {
        const float growth = RingGrowth(owner.m_ringPhase, offset);
        const float amount = growth * unit;
        // Growth stays from 0 to below 20, so alpha falls from 100 to 0 without going negative. At
        // phase 100 the offset 15 gives a growth of 5 and an alpha of 75.
        const auto alpha = static_cast<uint8_t>(100.0f - 5.0f * growth);
        DrawCopy(owner, GrownQuad(quad, amount), -amount * kCopyDepthStep - kCopyDepthGap,
                 SpriteQuadWithAlpha(alpha, kWhiteGlowRgb), palette, kSpriteBlendAdditive);
    }
}

// Each side gets its own random shift of -10 to 10 units, so the quad changes in size as well as
// in place.
void JitterQuad(ScreenQuad& quad, float unit) {
    for (float* edge : {&quad.top, &quad.left, &quad.bottom, &quad.right}) {
        const int32_t r = std::max(std::rand() % 21, 0);
        *edge += unit * static_cast<float>(r - 10);
    }
}

namespace {

struct GroundLight {
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
};

// The ground whose light falls on a ground-lit object; null when the object
// is lit white: it is not ground-lit, or there is no world, or its ground
// has no light colours. Inline: every drawn clip asks it, and most find no
// such ground.
[[gnu::always_inline]] inline C3dGround* LightingGround(const CRenderObject& object) {
    if (object.m_groundLit != 1) return nullptr;
    const CWorld* world = LiveWorld();
    if (world == nullptr) return nullptr;
    C3dGround* ground = world->GetGround();
    if (ground == nullptr || !ground->HasLightColors()) return nullptr;
    return ground;
}

// The light of `ground`, which has light colours, under the object.
GroundLight CellLightUnder(const CRenderObject& object, C3dGround& ground) {
    GroundLight light;
    int32_t cellX = 0;
    int32_t cellY = 0;
    GetLiveScene()->WorldToCell(object.m_pos.x, object.m_pos.z, cellX, cellY);
    ground.GetCellColor(cellX, cellY, light.red, light.green, light.blue);
    return light;
}

// Exact comparison is right here: an unlit object keeps the defaults of exactly 1, and a light
// that is only almost white must take the float path.
bool IsWhite(const GroundLight& light) { return light.red == 1.0f && light.green == 1.0f && light.blue == 1.0f; }

// Inline: every drawn clip asks it, most of them under a white light.
[[gnu::always_inline]] inline uint32_t ClipColor(const CRenderObject& object, const CSprClip& clip) {
    // A fixed colour replaces the whole result, alpha included, and neither the clip's colour nor
    // the ground light is applied to it.
    if (object.m_useFixedColor != 0 && object.m_fixedColor != CRenderObject::kNoFixedColor) {
        return object.m_fixedColor;
    }
    // Multiplied before the division, so little precision is lost: 128 and 128 give 16384 / 255 =
    // 64. Two bytes can't give more than 255.
    const uint32_t alpha = static_cast<uint32_t>(clip.colour[3]) * object.GetAlpha() / 255;
    // The light of the ground under a ground-lit object; white without a
    // ground with light colours.
    GroundLight light;
    C3dGround* ground = LightingGround(object);
    if (ground != nullptr) light = CellLightUnder(object, *ground);
    if (IsWhite(light)) {
        // Under a white light a channel is the float product below with a
        // light of 1, which is the whole-number quotient: a byte product is
        // exact in a float, and a quotient by 255 that is not whole lies at
        // least 1/255 from every whole number, far more than the float
        // division can round it by.
        const auto whiteChannel = [](uint8_t clipValue, uint8_t ownValue) {
            return static_cast<uint32_t>(clipValue) * ownValue / 255;
        };
        return alpha << 24 | whiteChannel(clip.colour[0], object.GetRed()) << 16 |
               whiteChannel(clip.colour[1], object.GetGreen()) << 8 | whiteChannel(clip.colour[2], object.GetBlue());
    }
    const auto channel = [](uint8_t clipValue, uint8_t ownValue, float lightValue) {
        return static_cast<uint32_t>(static_cast<float>(clipValue) * static_cast<float>(ownValue) *
                                     lightValue / 255.0f);
    };
    return alpha << 24 | channel(clip.colour[0], object.GetRed(), light.red) << 16 |
           channel(clip.colour[1], object.GetGreen(), light.green) << 8 |
           channel(clip.colour[2], object.GetBlue(), light.blue);
}

// Inline: every drawn clip is given its depths by it.
[[gnu::always_inline]] inline void SetClipDepth(const CRenderObject& object, const ClipPlacement& placement,
                                                ScreenQuad& quad) {
    const float step = kSpriteLayerDepthStep;
    if (object.m_screenLayer != 0) {
        // Objects on a screen layer ignore their view depth and lie flat, ordered by layer and
        // bias alone. Layer 20 with no bias comes out at 0.1, and each layer above it is one step
        // nearer.
        const float rhw = static_cast<float>(placement.layer) * step + 0.1f - 20.0f * step +
                          static_cast<float>(object.m_depthBias) * step;
        quad.rhwBottom = rhw;
        quad.rhwTop = rhw;
        return;
    }
    // Added to both rhw values, so it orders clips that share a view depth without changing the
    // lean. A higher second layer or depth bias brings the clip nearer.
    const float bias = static_cast<float>(object.m_depthBias + placement.layer2 + 3) * step +
                       object.m_screenScale * 0.000036f;
    // Lying objects lean back from the viewer, standing ones toward it.
    const float slope = object.m_lyingDepth != 0 ? -kLyingDepthSlope
                        : placement.nearSlope    ? kNearDepthSlope
                                                 : kStandingDepthSlope;
    // The lean is measured from the object's own screen y, where it is 0 and the depth is exactly
    // viewZ. With a positive slope, points above that line get a smaller depth and so a larger
    // rhw, which is nearer.
    quad.rhwBottom = 1.0f / (placement.viewZ + (quad.bottom - placement.screenY) * slope) + bias;
    quad.rhwTop = 1.0f / (placement.viewZ + (quad.top - placement.screenY) * slope) + bias;
}

}  // namespace

// Converts effect sizes to pixels for the camera distance: 1 at 400, 2 at 200. A distance of 0 or
// less gives 0, so effects lose their size instead of dividing by zero.
float EffectUnit(float distance) { return distance > 0.0f ? 400.0f / distance : 0.0f; }

float CameraDistance() {
    constexpr float kStartDistance = 300.0f;
    const CView* view = LiveView();
    // Without a view the start distance stands in, which EffectUnit turns into about 1.33.
    return view != nullptr ? view->GetDistance() : kStartDistance;
}

// The rectangle is left, top, right, bottom and must start inverted or hold earlier clips. Left
// and right are compared both ways because a mirrored quad swaps them. The quad's rotation is not
// taken into account.
void UnionDrawRect(float rect[4], const ScreenQuad& quad) {
    rect[0] = std::min({rect[0], quad.left, quad.right});
    rect[1] = std::min(rect[1], quad.top);
    rect[2] = std::max({rect[2], quad.left, quad.right});
    rect[3] = std::max(rect[3], quad.bottom);
}

// Both pulses start at the full value and ease along half a cosine wave over 45 counts. The
// shrinking one ends at half (at 22 the factor is about 0.76), the growing one at one and a half,
// and both hold there. With both flags set the factors multiply.
void ApplyPulseScale(const CRenderObject& object, float& value) {
    if ((object.m_drawFlags & CRenderObject::kDrawShrinkPulse) != 0) {
        const int32_t pulse = object.m_shrinkPulse;
        value *= pulse > 44 ? 0.5f : (CosDeg(4 * pulse) + 1.0f) * 0.25f + 0.5f;
    }
    if ((object.m_drawFlags & CRenderObject::kDrawGrowPulse) != 0) {
        const int32_t pulse = object.m_growPulse;
        value *= pulse > 44 ? 1.5f : 1.5f - (CosDeg(4 * pulse) + 1.0f) * 0.25f;
    }
}

// One full turn in 36 steps that starts and ends slowly: step 0 gives 0 degrees, step 18 gives
// 180, and step 36 reaches 360, which is brought back to 0.
float SpinAngle(int32_t step) {
    if (step > 36) return 0.0f;
    float angle = 180.0f - CosDeg(5 * step) * 180.0f;
    if (angle >= 360.0f) angle -= 360.0f;
    return angle;
}

void SpinOffset(const CRenderObject& object, int32_t mode, float& x, float& y, float& outX, float& outY) {
    // An object that does not spin leaves all four values untouched, so outX and outY must already
    // hold something usable.
    if ((object.m_drawFlags & CRenderObject::kDrawSpin) == 0 || mode <= 0) return;
    const float radius = mode == 1 ? 40.0f : 10.0f;
    const auto angle = static_cast<int32_t>(SpinAngle(object.m_effectStep));
    x += SinDeg(angle) * radius;
    // The path is a circle that begins at the given point, with its centre one radius further down
    // the screen. At 180 degrees in mode 1, x is unchanged and y has grown by 80.
    y += -(CosDeg(angle) * radius - radius);
    outX = x;
    outY = y;
}

// Advances the bob and returns the lift in whole pixels. The angle gains 2 degrees a call, so a
// full swing takes 180 calls.
uint16_t BobOffset(CRenderObject& object, float unit) {
    object.m_bobAngle = static_cast<int16_t>((object.m_bobAngle + 2) % 360);
    const bool onBeat = object.m_bobAngle % 30 == 0;
    // Tested before the high state, so a red-tinted object floats low even in state 6.
    if (FloatsLow(object)) {
        if (onBeat) object.m_bobHeight = StepToward(object.m_bobHeight, kBobFloatHeight);
    } else if (object.m_state == kBobStateHigh) {
        if (onBeat) object.m_bobHeight = StepToward(object.m_bobHeight, kBobHighHeight);
    } else if (object.m_bobHeight > 0) {
        // Coming down doesn't wait for the beat: one unit goes on each call, 15 times as fast as
        // rising.
        --object.m_bobHeight;
    }
    // The swing adds up to 4 units either way, so an object floating at 20 moves between 16 and
    // 24.
    const auto height = static_cast<int16_t>(SinDeg(object.m_bobAngle) * 4.0f + object.m_bobHeight);
    const float offset = unit * static_cast<float>(height);
    // Near the ground the downward swing can go below 0, which the unsigned result can't hold; the
    // cap below guards the upper end in the same way.
    if (offset < 0.0f) return 0;
    return static_cast<uint16_t>(std::min(offset, 65535.0f));
}

// The lift is a fraction of the quad's height: it rises along a sine to 0.3 at step 18, holds
// through step 20, then drops to 0.2, 0.1 and 0 at steps 21 to 23. At step 6 it is 0.15, or 15
// pixels for a height of 100.
float HopLift(int32_t step) {
    if (step <= 18) return SinDeg(5 * step) * 0.3f;
    if (step <= 20) return 0.3f;
    if (step <= 23) return static_cast<float>(23 - step) * 0.1f;
    return 0.0f;
}

// The factor is the part of the height that remains: 1.0, 0.8, 0.6 and 0.4 for steps 0 to 3, then
// a tremble between 0.35 and 0.4 through step 33, then full height at once.
float SquashFactor(int32_t step, int32_t randomValue) {
    if (step <= 3) return static_cast<float>(100 - 20 * step) * 0.01f;
    if (step <= 33) {
        const int32_t r = std::max(randomValue % 6, 0);
        return 0.4f - static_cast<float>(r) * 0.01f;
    }
    return 1.0f;
}

std::optional<uint8_t> FlashAlpha(int32_t step) {
    constexpr uint8_t kFadingAlpha[3] = {175, 95, 15};
    if (step < 0 || step > 11) return std::nullopt;
    if (step <= 5) return static_cast<uint8_t>(50 * step);
    if (step <= 8) return uint8_t{255};
    // Only steps 9 to 11 get here, which are the indices 0 to 2.
    return kFadingAlpha[step - 9];
}

// Rises by 15 a level to 150, holds 160 for levels 11 to 20, then falls from 150 at level 21 to 5
// at level 50. Outside 0 to 50 there is no tint at all.
std::optional<uint8_t> TintAlpha(int32_t level) {
    if (level < 0 || level > 50) return std::nullopt;
    if (level <= 10) return static_cast<uint8_t>(15 * level);
    if (level <= 20) return uint8_t{160};
    return static_cast<uint8_t>(255 - 5 * level);
}

// Outer copies light up later and go out sooner: copy 1 shows from step 56 and is gone at 235,
// copy 10 shows from 101 and is gone at 145. The lower bound keeps the dark steps at 0 instead of
// wrapping.
uint8_t HaloAlpha(int32_t step, int32_t k) {
    const int32_t alpha = step <= 130 ? step - (5 * k + 50) : 245 - 10 * k - step;
    return static_cast<uint8_t>(std::clamp(alpha, 0, 200));
}

float RingGrowth(int32_t phase, int32_t offset) {
    float growth = static_cast<float>(phase) * 0.1f + static_cast<float>(offset);
    // One subtraction is enough, since a phase up to 199 and an offset up to 20 keep the sum below
    // 40.
    if (growth >= 20.0f) growth -= 20.0f;
    return growth;
}

// Only builds the prim and needs a renderer; adding it to a draw list is left to the caller.
RPRIM_QUAD* MakeSpriteQuadPrim(const float xs[4], const float ys[4], const float uv[4], float rhwTop,
                               float rhwBottom, uint32_t color, CTexture* texture, bool additive) {
    return FillSpriteQuadPrim(xs, ys, uv, rhwTop, rhwBottom, color, texture, additive);
}

namespace {

// DrawSpriteImageQuad once its renderer and the quad's image are known to be
// there. Inlined into the two drawings that submit a quad.
[[gnu::always_inline]] inline void SubmitSpriteImageQuad(const CRenderObject& owner, const ScreenQuad& quad,
                                                         const uint32_t* palette, uint32_t kind, float cx,
                                                         float cy) {
    float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    // The image's own hint answers most finds without a look-up.
    CTexture* texture = CSpritePageCache::FindHinted(*quad.image, palette, uv);
    if (texture == nullptr) texture = FindSpriteImageTexture(*quad.image, palette, uv);
    // An image without a texture is skipped silently.
    if (texture == nullptr) return;
    // Has to follow the look-ups, since both are handed uv to fill in.
    if (palette != nullptr && palette[0] == kTrimmedPaletteMarker) uv[2] -= kTrimmedRightEdge;

    float xs[4];
    float ys[4];
    QuadCorners(quad, cx, cy, xs, ys);
    RPRIM_QUAD* prim = FillSpriteQuadPrim(xs, ys, uv, quad.rhwTop, quad.rhwBottom, quad.color, texture,
                                          kind == kSpriteBlendAdditive);
    // The blend kind and the owner's render flags are joined as bits into one set.
    g_renderer->AddPrim(prim, kind | static_cast<uint32_t>(owner.m_renderFlags));
}

}  // namespace

void DrawSpriteImageQuad(const CRenderObject& owner, const ScreenQuad& quad, const uint32_t* palette,
                         uint32_t kind, float cx, float cy) {
    // The shared body below uses both pointers without asking again, so this test has to stay in
    // front of it.
    if (g_renderer == nullptr || quad.image == nullptr) return;
    SubmitSpriteImageQuad(owner, quad, palette, kind, cx, cy);
}

// Turns the quad half round about the point (cx, cy), replacing any rotation it had. The arguments
// cancel the quad's own centre out of the pivot sum: for sides 100 and 140 and cx 200, 400 - 240 =
// 160 is passed, the pivot is (240 + 160) / 2 = 200, and the quad lands between 260 and 300.
void DrawSpriteImageQuadMirrored(const CRenderObject& owner, const ScreenQuad& quad, const uint32_t* palette,
                                 uint32_t kind, float cx, float cy) {
    ScreenQuad turned = quad;
    turned.rotation = 180.0f;
    DrawSpriteImageQuad(owner, turned, palette, kind, 2.0f * cx - quad.right - quad.left,
                        2.0f * cy - quad.bottom - quad.top);
}

void DrawTint(const CRenderObject& owner, const ScreenQuad& quad, uint8_t red, uint8_t green, uint8_t blue,
              const uint32_t* palette) {
    const std::optional<uint8_t> alpha = TintAlpha(owner.m_tintLevel);
    if (!alpha) return;
    ScreenQuad tint = quad;
    tint.color =
        SpriteQuadWithAlpha(*alpha, static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue);
    // Submitted twice because the blend is additive: the second pass adds the same colour again
    // and doubles the tint's strength.
    DrawSpriteImageQuad(owner, tint, palette, kSpriteBlendAdditive, 0.0f, 0.0f);
    DrawSpriteImageQuad(owner, tint, palette, kSpriteBlendAdditive, 0.0f, 0.0f);
}

// Draws over the quad at its own depth, flash first and then the tints; both tints are drawn when
// both flags are set.
void DrawFlashAndTints(const CRenderObject& owner, const ScreenQuad& quad, const uint32_t* palette) {
    if ((owner.m_drawFlags & CRenderObject::kDrawWhiteFlash) != 0) {
        const std::optional<uint8_t> alpha = FlashAlpha(owner.m_effectStep);
        if (alpha) {
            ScreenQuad flash = quad;
            flash.color = SpriteQuadWithAlpha(*alpha, 0xFFFFFF);
            DrawSpriteImageQuad(owner, flash, palette, kSpriteBlendAdditive, 0.0f, 0.0f);
        }
    }
    if ((owner.m_drawFlags & CRenderObject::kDrawBlueTint) != 0) DrawTint(owner, quad, 5, 5, 255, palette);
    if ((owner.m_drawFlags & CRenderObject::kDrawRedTint) != 0) DrawTint(owner, quad, 255, 5, 5, palette);
}

void DrawOutline(CRenderObject& owner, const ScreenQuad& quad, uint32_t clipColor, const uint32_t* palette,
                 float unit) {
    owner.m_outlinePhase = owner.m_outlinePhase >= 180 ? 0 : static_cast<uint8_t>(owner.m_outlinePhase + 1);
    // The phase stays within 0 to 180, where the sine is not negative, so the outline swells from
    // 5 units to 6.5 and back.
    const float amount = (SinDeg(owner.m_outlinePhase) * 1.5f + 5.0f) * unit;
    DrawCopy(owner, GrownQuad(quad, amount), -0.00005f, clipColor, palette, kSpriteBlendAdditive);
}

// Draws the copies around a clip and prepares the clip's own quad, which the caller still has to
// draw with the quad and blend kind left here. The copies come first, because the later steps
// change the sides, rotation and colour that they are made from.
void DrawClipEffects(CRenderObject& owner, ScreenQuad& quad, int32_t clipAngle, uint32_t clipColor,
                     const uint32_t* palette, float unit, uint32_t& blendKind) {
    const uint32_t flags = owner.m_drawFlags;
    const uint32_t clipKind =
        ClipBlendKind((flags & CRenderObject::kDrawAdditive) != 0, static_cast<uint8_t>(clipColor >> 24));
    // The default kind does not overwrite the caller's choice; another kind does, and DrawRings
    // below then sees it.
    if (clipKind != kSpriteBlendDefault) blendKind = clipKind;
    if ((flags & CRenderObject::kDrawClipEffects) == 0) return;
    if ((flags & CRenderObject::kDrawOutline) != 0) DrawOutline(owner, quad, clipColor, palette, unit);
    if ((flags & CRenderObject::kDrawHalo) != 0) DrawHalo(owner, quad, palette, unit);
    if ((flags & (CRenderObject::kDrawBlueGlow | CRenderObject::kDrawGreenGlow)) != 0) {
        DrawGlow(owner, quad, palette, unit);
    }
    if ((flags & CRenderObject::kDrawAfterImages) != 0) DrawAfterImages(owner, quad, palette, unit);
    if ((flags & CRenderObject::kDrawRings) != 0) {
        DrawRings(owner, quad, palette, unit, blendKind);
        quad.color = kRingedClipColor;
    }
    // Done after the copies, so the glow stays in place while the clip itself shakes.
    if ((flags & CRenderObject::kDrawJitter) != 0) JitterQuad(quad, unit);
    if ((flags & CRenderObject::kDrawRotated) != 0) {
        int32_t turn = static_cast<int16_t>(clipAngle + owner.m_rotationOffset + 60);
        // Brings a sum just past a full turn back into range: a clip angle of 320 with no offset
        // gives 380, then 20.
        if (turn >= 360) turn -= 360;
        quad.rotation = static_cast<float>(turn);
    }
    // Comes last, so the blue glow's colour wins over the one set for the rings.
    if ((flags & CRenderObject::kDrawBlueGlow) != 0) quad.color = kBlueGlowClipColor;
}

ClipScreen RendererClipScreen() {
    return {static_cast<float>(g_renderer->GetWidth()), static_cast<float>(g_renderer->GetHeight())};
}

namespace {

// Grows the box [low, high] by the span from a to b, in either order.
void GrowSpan(float a, float b, float& low, float& high) {
    low = std::min(low, std::min(a, b));
    high = std::max(high, std::max(a, b));
}

}  // namespace

// Measures the box around every drawable clip in all motions of the action, relative to the
// object's origin and before its own zoom or any rotation.
ClipReach MeasureClipReach(const CActRes& act, int32_t action, const CSprRes& spr) {
    ClipReach reach;
    // Starting from an inverted infinite box lets the first clip set all four sides.
    reach.left = reach.top = INFINITY;
    reach.right = reach.bottom = -INFINITY;
    bool anyClip = false;
    for (const CMotion& motion : act.GetAction(action)) {
        for (const CSprClip& clip : motion.clips) {
            if (clip.spriteIndex == -1) continue;
            const CSprImage* image = spr.GetImage(clip.spriteType, clip.spriteIndex);
            if (image == nullptr) continue;
            const auto x = static_cast<float>(clip.x);
            const auto y = static_cast<float>(clip.y);
            // A negative zoom puts far to the left of near, which is why GrowSpan takes its ends
            // in either order.
            const float near = x * clip.zoomX;
            const float far = (x + static_cast<float>(image->DrawnWidth())) * clip.zoomX;
            const float top = y * clip.zoomY;
            const float bottom = (y + static_cast<float>(image->DrawnHeight())) * clip.zoomY;
            // One value that is not finite discards the whole measurement, since a box around the
            // remaining clips would be too small.
            if (!std::isfinite(near) || !std::isfinite(far) || !std::isfinite(top) || !std::isfinite(bottom))
                return {};
            GrowSpan(near, far, reach.left, reach.right);
            GrowSpan(top, bottom, reach.top, reach.bottom);
            anyClip = true;
        }
    }
    // Without a clip the sides are still infinite and must not reach the span.
    if (!anyClip) return {};
    // The farthest any side lies from the origin: -30, 20, -80 and 5 give 80.
    reach.span = std::max(std::max(std::fabs(reach.left), std::fabs(reach.right)),
                          std::max(std::fabs(reach.top), std::fabs(reach.bottom)));
    reach.usable = true;
    return reach;
}

// Returns false without touching quad or intRect when there is no renderer or the placed edges
// miss the screen. That test is made before hop and squash move the sides.
bool BuildClipQuad(const CRenderObject& object, const ClipPlacement& placement, const CSprClip& clip,
                   const CSprImage& image, ScreenQuad& quad, ClipRect& intRect) {
    if (g_renderer == nullptr) return false;
    const ClipEdges edges =
        PlaceClipEdges(placement, object.m_zoom, clip, image.DrawnWidth(), image.DrawnHeight());
    if (LiesOffScreen(edges, RendererClipScreen())) return false;
    FinishClipQuad(object, placement, clip, image, edges, quad, intRect);
    return true;
}

void FinishClipQuad(const CRenderObject& object, const ClipPlacement& placement, const CSprClip& clip,
                    const CSprImage& image, const ClipEdges& edges, ScreenQuad& quad, ClipRect& intRect) {
    // Shaping has to come before the depths, which are worked out from the quad's top and bottom.
    ShapeClipQuad(object, placement, image, edges, quad);
    SetClipDepth(object, placement, quad);
    quad.rotation = static_cast<float>(clip.angle + object.m_rotationOffset);
    // The horizontal sides are the placed edges without the shift, while top and bottom already
    // include hop and squash.
    intRect = {static_cast<int32_t>(edges.x0), static_cast<int32_t>(quad.top), static_cast<int32_t>(edges.x1),
               static_cast<int32_t>(quad.bottom)};
    quad.color = ClipColor(object, clip);
    // A spinning object drops the clip's own angle and the rotation offset, so this must follow
    // the assignment above.
    if ((object.m_drawFlags & CRenderObject::kDrawSpin) != 0) quad.rotation = SpinAngle(object.m_effectStep);
}

// Needs a renderer, as it submits the quad without testing for one.
void DrawPlainClip(const CRenderObject& object, const ClipPlacement& placement, const CSprClip& clip,
                   const CSprImage& image, const ClipEdges& edges, const uint32_t* palette, float pickBounds[4]) {
    // FinishClipQuad without a hop, a squash or a spin: the placed edges
    // shifted, the depths, the clip's own turn and the colour. The colour,
    // which depends on nothing else here, comes first: the ground light it
    // may ask for is a call, and no side is held across it.
    ScreenQuad quad;
    quad.color = ClipColor(object, clip);
    quad.top = edges.top;
    quad.left = edges.x0 + placement.xShift;
    quad.bottom = edges.bottom;
    quad.right = edges.x1 + placement.xShift;
    quad.image = &image;
    SetClipDepth(object, placement, quad);
    quad.rotation = static_cast<float>(clip.angle + object.m_rotationOffset);
    // The pick rectangle is optional, and it grows even when the image turns out to have no
    // texture.
    if (pickBounds != nullptr) UnionDrawRect(pickBounds, quad);
    SubmitSpriteImageQuad(object, quad, palette, ClipBlendKind(false, clip.colour[3]), 0.0f, 0.0f);
}

void ShapeClipQuad(const CRenderObject& object, const ClipPlacement& placement, const CSprImage& image,
                   const ClipEdges& edges, ScreenQuad& quad) {
    float top = edges.top;
    float bottom = edges.bottom;
    const int32_t step = object.m_effectStep;
    if ((object.m_drawFlags & CRenderObject::kDrawHop) != 0) {
        // Both sides move up by the same amount, so a hop keeps the height.
        const float lift = (bottom - top) * HopLift(step);
        top -= lift;
        bottom -= lift;
    }
    if ((object.m_drawFlags & CRenderObject::kDrawSquash) != 0) {
        // A random number is drawn only for the steps that use one.
        const float factor = step > 3 && step <= 33 ? SquashFactor(step, std::rand()) : SquashFactor(step, 0);
        // Only the top moves, so the sprite is pressed down onto its lower edge: at a height of
        // 100 and a factor of 0.4 the top sinks by 60. It works on the sides the hop has already
        // lifted.
        top += (bottom - top) * (1.0f - factor);
    }
    quad.top = top;
    quad.left = edges.x0 + placement.xShift;
    quad.bottom = bottom;
    quad.right = edges.x1 + placement.xShift;
    quad.image = &image;
}
