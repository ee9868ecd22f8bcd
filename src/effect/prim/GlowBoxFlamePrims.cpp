/*
 * Steps and draws three shapes built from quads: a glowing box, a pulsing upright plane and an
 * animated flame. Registration pairs a step with a drawing under each id, and the two share state
 * through the prim's layers: the step moves counters, angles, alpha and sizes, and the drawing
 * turns them into corners for AddQuad. The plane's side length is worked out in its step alone, so
 * that step has to run before its drawing has a size to use. Heights are negative upwards
 * throughout, so a top edge has a smaller y than its bottom edge.
 */
#include "effect/prim/GlowBoxFlamePrims.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"

namespace {

constexpr int32_t kGlowBoxId = 114;
constexpr int32_t kCrossPlaneId = 132;
constexpr int32_t kFlameId = 142;

constexpr int16_t kGlowBoxAdditive = 0;
constexpr int16_t kGlowBoxAlphaBlend = 1;

// Takes off one full turn at most, so the input must lie below 720, and negative values pass
// through unchanged. The callers add at most 270 to an angle already kept in 0..359: 359 + 270 =
// 629 gives 269.
int16_t GlowBoxWrapAngle(int32_t degrees) {
    return static_cast<int16_t>(degrees >= 360 ? degrees - 360 : degrees);
}

// Copied again on each step so that the shape moves along with its owner; without an owner the
// last position stays.
void GlowBoxFollowOwner(CEffectPrim& prim) {
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
}

// A quad of the whole texture with corners relative to the position.
void AddGlowBoxQuad(CEffectPrim& prim, int32_t& faceCount, const C3dMatrix& view, const C3dVector& a,
                    const C3dVector& b, const C3dVector& c, const C3dVector& d, int16_t alpha,
                    int16_t blendKind, uint8_t texture, int32_t red, int32_t green, int32_t blue,
                    uint8_t depthMode) {
    prim.AddQuad(faceCount, alpha, a, b, c, d, view, blendKind, texture, false, red, green, blue, 0.0f, 1.0f,
                 0.0f, 1.0f, depthMode);
}

// ---- 114: glow box ----

constexpr int16_t kGlowBoxAlphaCap = 140;
constexpr float kGlowBoxBobHeight = 2.0f;

// The blue of each face: bottom, the four sides, top.
constexpr int32_t kGlowBoxBottomBlue = 250;
constexpr std::array<int32_t, 4> kGlowBoxSideBlue = {220, 190, 130, 160};
constexpr int32_t kGlowBoxTopBlue = 250;

// The half-diagonal of the box's square: between 0.8 and 1.0 of the box
// height, breathing with the phase `word`.
double GlowBoxHalfDiagonal(const PrimLayer& layer) {
    const double height = layer.fvalue;
    return 0.1 * height * (static_cast<double>(SinDeg(layer.word)) + 1.0) + 0.8 * height;
}

// The distance is measured from the axis to a corner, not to a face, so corners 90 degrees apart
// form a square whose edge is about 1.41 times `halfDiagonal`.
C3dVector GlowBoxCorner(int32_t angle, double halfDiagonal, float y) {
    return C3dVector{static_cast<float>(CosDeg(angle) * halfDiagonal), y,
                     static_cast<float>(SinDeg(angle) * halfDiagonal)};
}

// ---- 132: cross plane ----

constexpr float kCrossPlaneGrowth = 1.02f;
constexpr float kCrossPlaneFullSize = 20.0f;
// Growing by 1.02 a step, a plane restarted at 10 first passes 20 on its 36th step, and its fade
// begins on that same step.
constexpr float kCrossPlaneStartSize = 10.0f;
// The two alphas apply to restarted pulses; the first pulse fades from whatever alpha the layer
// came with. At 3 a step, 100 is used up after 34 fading steps and 200 after 67.
constexpr int16_t kCrossPlaneFamilyAlpha = 100;
constexpr int16_t kCrossPlaneEndlessAlpha = 200;
// Colour families from this one on end at their first fade-out after
// kCrossPlaneLastFrame; lower ones pulse for ever.
constexpr float kCrossPlaneFirstFamily = 2.0f;
constexpr int32_t kCrossPlaneLastFrame = 300;
constexpr uint8_t kCrossPlaneInFront = 1;

// The grey level of the plane by its shade 0..3.
constexpr std::array<int32_t, 4> kCrossPlaneShades = {105, 5, 55, 155};

struct CrossPlaneLook {
    int32_t red;
    int32_t green;
    int32_t blue;
    uint8_t depthMode;
};

// The colour of colour family `family` with the grey level `shade` (index
// `shadeIndex` of kCrossPlaneShades).
CrossPlaneLook CrossPlaneLookOf(float family, int32_t shade, size_t shadeIndex) {
    constexpr int32_t kFull = 255;
    if (family == 2.0f) return {shade, kFull, shade, kCrossPlaneInFront};
    if (family == 3.0f) return {shade, shade, kFull, kCrossPlaneInFront};
    if (family == 4.0f) return {kFull, kFull, shade, kCrossPlaneInFront};
    if (family == 5.0f) return {kFull, shade, shade, kCrossPlaneInFront};
    if (family == 6.0f) return {kFull, shade, kFull, kCrossPlaneInFront};
    if (family == 7.0f) return {shade, kFull, kFull, kCrossPlaneInFront};
    if (family == 8.0f) {
        if (shadeIndex == 3) return {kFull, kFull, kFull, kCrossPlaneInFront};
        return {shade, shade, shade, kCrossPlaneInFront};
    }
    return {shade, shade, kFull, 0};
}

// Leaves `frame` and `spin` running: the frame count must span all pulses for the end after
// kCrossPlaneLastFrame to be reached, and the size wobble carries on from its current phase.
void StartCrossPlanePulse(PrimLayer& layer, int16_t alpha) {
    layer.size = kCrossPlaneStartSize;
    layer.angle = static_cast<int16_t>(RandomBelow(360));
    layer.alpha = alpha;
}

// ---- 142: flame ----

constexpr int32_t kFlameFrames = 30;
constexpr int32_t kFlameGlowFrames = 27;
constexpr int32_t kFlameUpperFirst = 30;
constexpr int32_t kFlameGlowFirst = 60;
constexpr int32_t kFlameTopFirst = 87;

// `frame` must not be negative, since the remainder would then be negative too and pick a texture
// before `first`. With first 60 and 27 frames, frame 30 gives 60 + 3 = 63.
uint8_t FlameTexture(int32_t first, int32_t frame, int32_t frames) {
    return static_cast<uint8_t>(first + frame % frames);
}

}  // namespace

bool ProcessGlowBox(CEffectPrim& prim) {
    GlowBoxFollowOwner(prim);
    PrimLayer& layer = prim.m_layer[0];
    // The cap is tested before adding, so an even alpha stops at 140 and an odd one at 141.
    if (layer.alpha < kGlowBoxAlphaCap) layer.alpha = static_cast<int16_t>(layer.alpha + 2);
    // `word` drives the breathing, while `angle` drives both the turn and the bob. Both move one
    // degree a step, so each cycle takes 360 steps.
    layer.word = GlowBoxWrapAngle(layer.word + 1);
    layer.angle = GlowBoxWrapAngle(layer.angle + 1);
    return true;
}

void DrawGlowBox(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const double halfDiagonal = GlowBoxHalfDiagonal(layer);
        // Since y grows downwards, the box hangs 2 units below its base height at angle 90 and
        // rises 2 above it at 270.
        const float y = layer.values[0] + kGlowBoxBobHeight * SinDeg(layer.angle);
        const float topY = y - layer.fvalue;
        std::array<C3dVector, 4> bottom{};
        std::array<C3dVector, 4> top{};
        for (int32_t i = 0; i < 4; ++i) {
            const int32_t angle = GlowBoxWrapAngle(layer.angle + 90 * i);
            bottom[static_cast<size_t>(i)] = GlowBoxCorner(angle, halfDiagonal, y);
            top[static_cast<size_t>(i)] = GlowBoxCorner(angle, halfDiagonal, topY);
        }
        layer.point[2] = bottom[0];
        layer.point[0] = bottom[1];
        layer.point[1] = bottom[2];
        layer.point[3] = bottom[3];

        const int32_t tint = layer.bytes[0];
        const auto addFace = [&](const C3dVector& a, const C3dVector& b, const C3dVector& c,
                                 const C3dVector& d, int32_t blue) {
            AddGlowBoxQuad(prim, faceCount, view, a, b, c, d, layer.alpha, kGlowBoxAdditive, 0, tint, tint,
                           blue, 0);
        };
        addFace(bottom[0], bottom[1], bottom[2], bottom[3], kGlowBoxBottomBlue);
        for (size_t side = 0; side < 4; ++side) {
            // The wrap makes the fourth side join corner 3 back to corner 0 and closes the box.
            const size_t next = (side + 1) % 4;
            addFace(bottom[side], bottom[next], top[next], top[side], kGlowBoxSideBlue[side]);
        }
        addFace(top[0], top[1], top[2], top[3], kGlowBoxTopBlue);
    }
}

bool ProcessCrossPlane(CEffectPrim& prim) {
    GlowBoxFollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        // A negative starting frame acts as a delay: from -10, ten steps only count up to 0 and
        // the eleventh is the first to animate.
        if (layer.frame <= 0) continue;
        layer.spin = GlowBoxWrapAngle(layer.spin + 1);
        layer.size *= kCrossPlaneGrowth;
        if (layer.size > kCrossPlaneFullSize) {
            layer.alpha = static_cast<int16_t>(layer.alpha - 3);
            // The size keeps growing during the fade, so a pulse restarted at alpha 100 lasts 69
            // steps and reaches about 39 before it starts over.
            if (layer.alpha <= 0) {
                if (layer.values[5] < kCrossPlaneFirstFamily) {
                    StartCrossPlanePulse(layer, kCrossPlaneEndlessAlpha);
                } else if (layer.frame > kCrossPlaneLastFrame) {
                    layer.alpha = 0;
                    layer.state = 0;
                } else {
                    StartCrossPlanePulse(layer, kCrossPlaneFamilyAlpha);
                }
            }
        }
        // Swings between 0.8 and 1.0 of the size, so a size of 20 gives a side of 16 to 20. It is
        // worked out after a possible restart, so the drawing never sees the old pulse's size with
        // the new alpha.
        const float side = 0.1f * SinDeg(layer.spin) * layer.size + 0.9f * layer.size;
        layer.values[2] = std::max(side, 0.0f);
    }
    return true;
}

void DrawCrossPlane(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha <= 0 || layer.frame <= 0) continue;
        const float side = layer.values[2];
        const float half = side * 0.5f;
        const int32_t a = layer.angle;
        // The opposite direction puts the two bottom corners `half` to either side of the axis,
        // which makes the plane exactly `side` wide.
        const int32_t b = GlowBoxWrapAngle(a + 180);
        // `values[4]` lifts the middle of the plane above the position, so growth spreads evenly
        // up and down. With a side of 20 and a lift of 15 the bottom is at -5 and the top at -25.
        const float bottomY = half - layer.values[4];
        const C3dVector bottomA{half * CosDeg(a), bottomY, half * SinDeg(a)};
        const C3dVector bottomB{half * CosDeg(b), bottomY, half * SinDeg(b)};
        const C3dVector topA{bottomA.x, bottomY - side, bottomA.z};
        const C3dVector topB{bottomB.x, bottomY - side, bottomB.z};
        layer.point[2] = bottomA;
        layer.point[0] = bottomB;
        // A shade outside 0..3 has no colour: such a plane is not drawn.
        const float shade = layer.values[3];
        // Written as a negated range test so that NaN is rejected as well; the conversion to an
        // index below needs a value in range.
        if (!(shade >= 0.0f && shade < static_cast<float>(kCrossPlaneShades.size()))) continue;
        const auto shadeIndex = static_cast<size_t>(shade);
        // Drops fractional shades: 1.5 would become index 1, which no longer equals 1.5.
        if (static_cast<float>(shadeIndex) != shade) continue;
        const CrossPlaneLook look =
            CrossPlaneLookOf(layer.values[5], kCrossPlaneShades[shadeIndex], shadeIndex);
        if (side > 0.0f)
            AddGlowBoxQuad(prim, faceCount, view, bottomA, bottomB, topB, topA, layer.alpha, kGlowBoxAdditive,
                           0, look.red, look.green, look.blue, look.depthMode);
    }
}

bool ProcessFlameFrames(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 0) layer.frame += 1;
    }
    return true;
}

void DrawFlame(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        // A layer that has not started yet (negative frame) has no texture frame.
        if (layer.state != 1 || layer.alpha <= 0 || layer.frame < 0) continue;
        const float size = layer.fvalue;
        const int32_t a = layer.angle;
        const C3dVector across{CosDeg(a), 0.0f, SinDeg(a)};
        // `across` turned by 90 degrees: the top plate reaches out along it, and the glow is
        // shifted the opposite way.
        const C3dVector forward{-SinDeg(a), 0.0f, CosDeg(a)};
        const int32_t f = layer.frame;
        const auto at = [](const C3dVector& point, float y) { return C3dVector{point.x, y, point.z}; };
        const C3dVector right = across * (0.5f * size);
        const C3dVector left = across * (-0.5f * size);
        const auto addFlameQuad = [&](const C3dVector& pa, const C3dVector& pb, const C3dVector& pc,
                                      const C3dVector& pd, uint8_t texture) {
            AddGlowBoxQuad(prim, faceCount, view, pa, pb, pc, pd, layer.alpha, kGlowBoxAlphaBlend, texture,
                           255, 255, 255, 0);
        };
        const float top = -2.0f * size;
        const float middle = -size;
        // The level plate starts at the upper edge of the flame and extends one `size` along
        // `forward`.
        addFlameQuad(at(right, top), at(left, top), at(left + forward * size, top),
                     at(right + forward * size, top), FlameTexture(kFlameTopFirst, f, kFlameFrames));
        addFlameQuad(at(right, 0.0f), at(left, 0.0f), at(left, middle), at(right, middle),
                     FlameTexture(0, f, kFlameFrames));
        addFlameQuad(at(right, middle), at(left, middle), at(left, top), at(right, top),
                     FlameTexture(kFlameUpperFirst, f, kFlameFrames));
        // The shift is one whole unit whatever the flame's size, which keeps the glow out of the
        // plane of the lower flame. It is slightly narrower than the flame, 0.94 of `size`.
        const C3dVector glowRight = across * (0.47f * size) - forward;
        const C3dVector glowLeft = across * (-0.47f * size) - forward;
        const float glowTop = -0.6f * size;
        // The glow loops over 27 frames against the flame's 30, so the two drift apart and line up
        // again only every 270 frames.
        addFlameQuad(at(glowRight, 0.0f), at(glowLeft, 0.0f), at(glowLeft, glowTop), at(glowRight, glowTop),
                     FlameTexture(kFlameGlowFirst, f, kFlameGlowFrames));
    }
}

void RegisterGlowBoxFlamePrims(PrimKindTable& table) {
    table.SetStep(kGlowBoxId, ProcessGlowBox);
    table.SetDrawing(kGlowBoxId, DrawGlowBox);
    table.SetStep(kCrossPlaneId, ProcessCrossPlane);
    table.SetDrawing(kCrossPlaneId, DrawCrossPlane);
    table.SetStep(kFlameId, ProcessFlameFrames);
    table.SetDrawing(kFlameId, DrawFlame);
}
