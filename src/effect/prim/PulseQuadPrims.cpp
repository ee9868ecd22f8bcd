/*
 * Animates and draws flat quads whose corners lie on a circle around the layer's point. The two
 * steps change layer 0 only: its alpha, its height and, for id 82, also its spin, radius and pulse
 * phase in values[8]. DrawPulseQuads then reads these fields from each visible layer, builds the
 * four corners once and adds them again for each colour pass of the layer's mode.
 */
#include "effect/prim/PulseQuadPrims.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"

namespace {

constexpr int32_t kPulseQuadId = 82;
constexpr int32_t kFixedPulseQuadId = 95;
// Kinds with steps of their own that draw with DrawPulseQuads.
constexpr int32_t kPulseQuadDrawnIdA = 128;
constexpr int32_t kPulseQuadDrawnIdB = 140;

constexpr int16_t kPulseQuadAdditive = 0;
constexpr int16_t kPulseQuadAlphaBlend = 1;
constexpr uint8_t kPulseQuadScreenDepth = 3;
constexpr int32_t kPulseQuadMaxPasses = 6;

// The second remainder brings negative angles into 0..359: -90 gives -90, then 270, and stays 270.
int32_t PulseQuadWrapDegrees(int32_t degrees) { return ((degrees % 360) + 360) % 360; }

// Raises `value` by `step`, but never above `cap` (a value already at or
// above the cap is left alone).
int32_t PulseQuadRaiseTo(int32_t value, int32_t step, int32_t cap) {
    // Without this return the min would pull a brighter value down to the cap, such as 250 to 220.
    if (value >= cap) return value;
    return std::min(value + step, cap);
}

// Layer 0's alpha of id 82 for the variant v at layer frame c (c < 300).
int32_t PulseQuadVariantAlpha(int32_t variant, int32_t c, int32_t alpha) {
    // Variants 1 and 3, starting at alpha 0 and frame 0, reach 220 on frame 22, hold it to frame
    // 199 and are back at 0 on frame 243.
    switch (variant) {
        case 1:
        case 3:
            if (c < 200) return PulseQuadRaiseTo(alpha, 10, 220);
            return std::max(alpha - 5, 0);
        case 22:
            return PulseQuadRaiseTo(alpha, 10, 220);
        case 0:
            return alpha + 1;
        case 20:
            return PulseQuadRaiseTo(alpha, 5, 200);
        case 16:
        case 17:
        case 18:
            return 100;
        case 10:
        case 11:
        case 12:
            return 150;
        case 14:
            return 50;
        default:
            return variant >= 10 ? 250 : alpha;  // 2, 4..9 and negative variants keep it
    }
}

// Layer 0's spin of id 82 on an even layer frame.
int16_t PulseQuadVariantSpin(int32_t variant, int16_t spin) {
    // One correction is enough because the spin moves by a single degree: 359 + 1 becomes 0, and 0
    // - 1 becomes 359. Variant 18 does not turn; it only lifts a negative spin by one turn.
    int32_t turned = spin;
    switch (variant) {
        case 11:
        case 12:
        case 16:
        case 17:
            turned -= 1;
            if (turned < 0) turned += 360;
            break;
        case 10:
        case 13:
        case 14:
        case 15:
        case 19:
            turned += 1;
            if (turned >= 360) turned -= 360;
            break;
        case 18:
            if (turned < 0) turned += 360;
            break;
        default:
            break;
    }
    return static_cast<int16_t>(turned);
}

struct PulseQuadPass {
    int16_t blendKind = kPulseQuadAlphaBlend;
    uint8_t red = 255;
    uint8_t green = 255;
    uint8_t blue = 255;
    uint8_t depthMode = 0;
};

// Only the first `count` entries are meant to be drawn; the rest hold the white default.
struct PulseQuadPasses {
    int32_t count = 0;
    std::array<PulseQuadPass, kPulseQuadMaxPasses> pass{};
};

// The additive chain of modes 2, 4, 5, 10, 12 and 15: each mode adds its
// own colour and every colour after it.
constexpr std::array<PulseQuadPass, kPulseQuadMaxPasses> kPulseQuadChain = {{
    {kPulseQuadAdditive, 130, 130, 250, 0},
    {kPulseQuadAdditive, 255, 255, 255, 0},
    {kPulseQuadAdditive, 125, 255, 125, 0},
    {kPulseQuadAdditive, 150, 150, 150, 0},
    {kPulseQuadAdditive, 50, 50, 50, 0},
    {kPulseQuadAdditive, 51, 153, 153, 0},
}};

// `first` must not be negative. Starting at 4 copies entries 4 and 5, so mode 12 draws two quads,
// while mode 2 draws all six.
PulseQuadPasses PulseQuadChainFrom(int32_t first) {
    PulseQuadPasses passes;
    for (int32_t i = first; i < kPulseQuadMaxPasses; ++i)
        passes.pass[static_cast<size_t>(passes.count++)] = kPulseQuadChain[static_cast<size_t>(i)];
    return passes;
}

PulseQuadPasses PulseQuadPair(PulseQuadPass first, PulseQuadPass second) {
    PulseQuadPasses passes;
    passes.count = 2;
    passes.pass[0] = first;
    passes.pass[1] = second;
    return passes;
}

PulseQuadPasses PulseQuadSingle(PulseQuadPass only) {
    PulseQuadPasses passes;
    passes.count = 1;
    passes.pass[0] = only;
    return passes;
}

// The quads a colour mode adds, in order.
PulseQuadPasses PulseQuadPassesOfMode(int32_t mode) {
    switch (mode) {
        case 0:
        case 3:
            return PulseQuadSingle({kPulseQuadAlphaBlend, 255, 255, 255, 0});
        case 2:
            return PulseQuadChainFrom(0);
        case 4:
            return PulseQuadChainFrom(1);
        case 5:
            return PulseQuadChainFrom(2);
        case 10:
            return PulseQuadChainFrom(3);
        case 12:
            return PulseQuadChainFrom(4);
        case 15:
            return PulseQuadChainFrom(5);
        case 16:
            return PulseQuadSingle({kPulseQuadAlphaBlend, 255, 255, 255, kPulseQuadScreenDepth});
        case 17:
            return PulseQuadSingle({kPulseQuadAdditive, 255, 255, 255, 0});
        case 18:
            return PulseQuadPair({kPulseQuadAdditive, 5, 5, 255, 0}, {kPulseQuadAdditive, 155, 155, 255, 0});
        case 19:
            return PulseQuadPair({kPulseQuadAdditive, 5, 255, 5, 0}, {kPulseQuadAdditive, 155, 255, 155, 0});
        case 20:
            return PulseQuadPair({kPulseQuadAdditive, 255, 5, 5, 0}, {kPulseQuadAdditive, 255, 155, 155, 0});
        case 32:
            return PulseQuadSingle({kPulseQuadAdditive, 255, 5, 5, 0});
        default:
            // A mode without a case gets a count of 0, so its layer adds no quad.
            return {};
    }
}

// The three angle steps between the corners of a shape kind (0 square, 1
// and 2 rectangles; any other kind puts all corners on one point).
std::array<int32_t, 3> PulseQuadCornerSteps(float shapeKind) {
    // The steps are taken around a circle, and the gap left over closes the outline: 60, 120, 60
    // leaves 120, so opposite sides match. With spin 0 the square's corners stand at 0, 270, 180
    // and 90 degrees.
    if (shapeKind == 0.0f) return {90, 90, 90};
    if (shapeKind == 1.0f) return {60, 120, 60};
    if (shapeKind == 2.0f) return {130, 50, 130};
    return {0, 0, 0};
}

void DrawPulseQuadLayer(CEffectPrim& prim, const PrimLayer& layer, const C3dMatrix& view,
                        int32_t& faceCount) {
    // With fvalue 10 the radius swings between 9.5 and 10.5 as the phase in values[8] goes round.
    const float radius = layer.fvalue + layer.fvalue * 0.05f * SinDeg(TruncateScriptValue(layer.values[8]));
    const std::array<int32_t, 3> steps = PulseQuadCornerSteps(layer.values[10]);
    std::array<int32_t, 4> angles{layer.spin, 0, 0, 0};
    for (size_t k = 1; k < angles.size(); ++k) angles[k] = PulseQuadWrapDegrees(angles[k - 1] - steps[k - 1]);

    const int32_t mode = layer.bytes[2];
    // Added before the rotation, so the shift lies in the quad's own plane and turns with it.
    C3dVector shift;
    if (mode == 3) shift = C3dVector{3.1f, 0.0f, 6.0f};
    if (mode >= 17 && mode <= 31) shift = C3dVector{0.0f, 0.0f, 6.0f};
    std::array<C3dVector, 4> corner{};
    for (size_t k = 0; k < corner.size(); ++k)
        corner[k] = C3dVector{radius * CosDeg(angles[k]), 0.0f, radius * SinDeg(angles[k])} + shift;
    // The angles come from layers 0 and 1 of the primitive, whichever layer is being drawn.
    RotateCorners(corner[0], corner[1], corner[2], corner[3], prim.m_layer[0].viewAngle,
                  prim.m_layer[1].viewAngle);
    // The position must be added after the rotation, or it would be turned about the origin too.
    for (C3dVector& point : corner) point += layer.point[0];

    // Every mode but 0 and 3 passes the corners mirrored.
    const bool mirrored = mode != 0 && mode != 3;
    // Swapping the corners in pairs keeps the outline but flips the texture, since the texture
    // range passed below stays the same.
    const C3dVector& a = mirrored ? corner[1] : corner[0];
    const C3dVector& b = mirrored ? corner[0] : corner[1];
    const C3dVector& c = mirrored ? corner[3] : corner[2];
    const C3dVector& d = mirrored ? corner[2] : corner[3];
    const PulseQuadPasses passes = PulseQuadPassesOfMode(mode);
    for (int32_t i = 0; i < passes.count; ++i) {
        const PulseQuadPass& pass = passes.pass[static_cast<size_t>(i)];
        prim.AddQuad(faceCount, layer.alpha, a, b, c, d, view, pass.blendKind, layer.bytes[0], true, pass.red,
                     pass.green, pass.blue, 0.0f, 1.0f, 0.0f, 1.0f, pass.depthMode);
    }
}

}  // namespace

bool ProcessPulseQuad(CEffectPrim& prim) {
    prim.StepCameraAngles();
    // Without an owner the primitive stays at its last position.
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
    PrimLayer& layer = prim.m_layer[0];
    if (layer.state != 1) return true;

    const int32_t c = layer.frame + 1;
    layer.frame = c;
    // The byte is read as signed: 255 means variant -1.
    const int32_t variant = static_cast<int8_t>(layer.bytes[4]);
    int32_t alpha = layer.alpha;
    if (c < 300) alpha = PulseQuadVariantAlpha(variant, c, alpha);
    // From alpha 0, variant 2 gains 8 on frames 41 to 61, reaching 168, and is back at 0 on frame
    // 82. The radius grows only while alpha is above 0.
    if (variant == 2 && c > 40) {
        alpha += c < 62 ? 8 : -8;
        if (alpha > 0) layer.fvalue += 0.7f;
    }
    // Variants below 10, negative ones included, lose 1 alpha per frame from frame 301. Those from
    // 10 up have no fade here and may turn on even frames, so a full turn takes 720 frames.
    if (variant >= 0 && variant <= 9) {
        if (c >= 301 && alpha > 0) alpha -= 1;
    } else if (variant >= 10 && c % 2 == 0) {
        layer.spin = PulseQuadVariantSpin(variant, layer.spin);
    } else if (variant < 0 && c >= 301 && alpha > 0) {
        alpha -= 1;
    }
    // Catches what the branches above leave open, such as variant 0 counting past 255 or variant 2
    // falling below 0.
    layer.alpha = static_cast<int16_t>(std::clamp(alpha, 0, 255));
    // Two degrees a frame make one pulse last 180 frames; variants from 30 up keep their phase.
    if (variant < 30) {
        layer.values[8] += 2.0f;
        if (layer.values[8] >= 360.0f) layer.values[8] -= 360.0f;
    }
    // Only x and z follow the position; the height is held in point[2].y, so an owner moving up or
    // down does not carry the quad along.
    layer.point[0] = C3dVector{prim.m_pos.x, layer.point[2].y, prim.m_pos.z};
    return true;
}

bool ProcessFixedPulseQuad(CEffectPrim& prim) {
    prim.StepCameraAngles();
    PrimLayer& layer = prim.m_layer[0];
    if (layer.state != 1) return true;
    layer.frame += 1;
    if (layer.values[8] >= 360.0f) layer.values[8] -= 360.0f;
    // From alpha 0 and frame 0 it reaches 255 on frame 26, holds to frame 30, then loses 3 a frame
    // and is at 0 on frame 115.
    if (layer.frame <= 30)
        layer.alpha = static_cast<int16_t>(PulseQuadRaiseTo(layer.alpha, 10, 255));
    else
        layer.alpha = static_cast<int16_t>(std::max(layer.alpha - 3, 0));
    layer.point[0].y = layer.point[2].y;
    return true;
}

void DrawPulseQuads(CEffectPrim& prim, const C3dMatrix& view) {
    // Runs on through all layers and their passes, so it must not restart for each layer.
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha < 1) continue;
        DrawPulseQuadLayer(prim, layer, view, faceCount);
    }
}

void RegisterPulseQuadPrims(PrimKindTable& table) {
    table.SetStep(kPulseQuadId, ProcessPulseQuad);
    table.SetStep(kFixedPulseQuadId, ProcessFixedPulseQuad);
    for (int32_t id : {kPulseQuadId, kFixedPulseQuadId, kPulseQuadDrawnIdA, kPulseQuadDrawnIdB})
        table.SetDrawing(id, DrawPulseQuads);
}
