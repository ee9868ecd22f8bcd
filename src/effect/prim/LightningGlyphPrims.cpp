/*
 * Builds camera-facing quads from angles on a circle and animates them one frame at a time. A step
 * function refreshes the camera angles and the position, then advances layer 0's counters, pulse
 * angle and point[0]. The matching drawing function rebuilds the corners from those fields for
 * layers that are active and not fully transparent: points on a circle in the x-z plane, rotated
 * to the camera, moved to point[0] and handed to AddQuad. Both kinds keep their pulse angle in
 * values[8], and the view angles of layers 0 and 1 serve the whole primitive.
 */
#include "effect/prim/LightningGlyphPrims.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"

namespace {

constexpr int32_t kGlyphFullCircle = 360;
// values[8]: the pulse angle; values[10]: the glyph's shape kind.
constexpr size_t kGlyphPulseAngle = 8;
constexpr size_t kGlyphShapeKind = 10;
// Layer 0's bytes[1]: the lightning square's glow mode.
constexpr size_t kLightningGlowByte = 1;
constexpr uint8_t kLightningBlueGlow = 1;
constexpr uint8_t kLightningAdditiveSquare = 2;
// The lightning square's centre bobs around this height above the owner.
constexpr float kLightningHeight = 6.0f;
constexpr float kLightningBob = 3.0f;
// How far each glow copy is shifted sideways.
constexpr float kLightningGlowShift = 0.2f;
// bytes[2]: the glyph's colour mode; bytes[4]: its fade-in switch.
constexpr size_t kGlyphColourByte = 2;
constexpr size_t kGlyphFadeByte = 4;
constexpr uint8_t kGlyphFastFade = 31;
constexpr int32_t kGlyphFadeFrames = 30;
constexpr int32_t kGlyphSlowFadeLimit = 60;

constexpr int16_t kGlyphBlendAdditive = 0;
constexpr int16_t kGlyphBlendAlpha = 1;

using GlyphCorners = std::array<C3dVector, 4>;

void GlyphFollowOwner(CEffectPrim& prim) {
    // Without an owner the primitive stays at its last position.
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
}

// Takes off at most one circle, which is enough because the step adds 1 to an angle already below
// 360: 359 + 1 becomes 0. A negative angle passes through unchanged.
int16_t GlyphWrapDown(int32_t angle) {
    return static_cast<int16_t>(angle >= kGlyphFullCircle ? angle - kGlyphFullCircle : angle);
}

// Keeps the fraction: 357.5 + 5 gives 362.5, which wraps to 2.5.
float GlyphWrapDown(float angle) {
    return angle >= static_cast<float>(kGlyphFullCircle) ? angle - static_cast<float>(kGlyphFullCircle)
                                                         : angle;
}

// Any whole degree brought into 0..359.
int32_t GlyphPositiveAngle(int32_t angle) {
    // The remainder keeps the sign of its left operand, so one % is not enough for negative
    // angles: -30 % 360 is -30, adding 360 gives 330, and the second % brings inputs that were
    // already positive back below 360.
    return ((angle % kGlyphFullCircle) + kGlyphFullCircle) % kGlyphFullCircle;
}

C3dVector GlyphCircleCorner(int32_t angle, float radius) {
    return {CosDeg(angle) * radius, 0.0f, SinDeg(angle) * radius};
}

// Turns the corners to the camera and places them around `centre`.
void GlyphFaceCamera(const CEffectPrim& prim, GlyphCorners& corners, const C3dVector& centre) {
    // The rotation works on corners around the origin, so the centre must be added afterwards;
    // adding it first would swing the quad around the origin. The two angles come from layers 0
    // and 1 whichever layer is being drawn.
    RotateCorners(corners[0], corners[1], corners[2], corners[3], prim.m_layer[0].viewAngle,
                  prim.m_layer[1].viewAngle);
    for (C3dVector& corner : corners) corner += centre;
}

// A quad with the corners in the order (1, 0, 3, 2) or (0, 1, 2, 3), the
// whole texture, absolute corners and depth mode 0.
void AddGlyphQuad(CEffectPrim& prim, int32_t& faceCount, const GlyphCorners& c, bool mirrored, int16_t alpha,
                  const C3dMatrix& view, int16_t blendKind, uint8_t texture, int32_t red, int32_t green,
                  int32_t blue) {
    // Swapping the corners within each pair while the texture range stays the same flips the image
    // and reverses the winding.
    if (mirrored) {
        prim.AddQuad(faceCount, alpha, c[1], c[0], c[3], c[2], view, blendKind, texture, true, red, green,
                     blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    } else {
        prim.AddQuad(faceCount, alpha, c[0], c[1], c[2], c[3], view, blendKind, texture, true, red, green,
                     blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
}

// The lightning square's corners: three random steps of 85 to 100 degrees
// from `spin`, drawn in this order.
GlyphCorners LightningCorners(const PrimLayer& layer, float radius) {
    GlyphCorners corners{};
    // A local copy, so the layer's spin stays the fixed starting angle for the next frame's random
    // square.
    int32_t angle = layer.spin;
    corners[0] = GlyphCircleCorner(angle, radius);
    for (size_t i = 1; i < corners.size(); ++i) {
        // The three steps add up to 255 to 300 degrees, which leaves 60 to 105 for the gap back to
        // the first corner. The corners therefore go round the circle once, in order, and the
        // quad's sides never cross.
        angle += RandomBelow(16) + 85;
        if (angle >= kGlyphFullCircle) angle %= kGlyphFullCircle;
        corners[i] = GlyphCircleCorner(angle, radius);
    }
    return corners;
}

void DrawLightningLayer(CEffectPrim& prim, PrimLayer& layer, int32_t& faceCount, const C3dMatrix& view,
                        uint8_t glowMode) {
    float pulse = layer.values[kGlyphPulseAngle];
    // The step wraps this angle for layer 0 only, so a value out of range in another layer is
    // reset here and written back, which is why the layer is not const.
    if (pulse >= static_cast<float>(kGlyphFullCircle) || pulse < 0.0f) {
        pulse = 0.0f;
        layer.values[kGlyphPulseAngle] = 0.0f;
    }
    // With fvalue 20 the radius is 21 at pulse 90 and 19 at pulse 270.
    const float radius = layer.fvalue + layer.fvalue * 0.05f * SinDeg(TruncateScriptValue(pulse));
    // The corners are random, so they are made once per layer and reused for the glow; a second
    // call would give copies that do not match the square.
    GlyphCorners corners = LightningCorners(layer, radius);
    GlyphFaceCamera(prim, corners, layer.point[0]);
    const int16_t squareBlend = glowMode == kLightningAdditiveSquare ? kGlyphBlendAdditive : kGlyphBlendAlpha;
    AddGlyphQuad(prim, faceCount, corners, true, layer.alpha, view, squareBlend, layer.bytes[0], 255, 255,
                 255);

    const bool blue = glowMode == kLightningBlueGlow;
    const int32_t redGreen = blue ? 5 : 255;
    // Integer division: alpha 101 gives a glow of 50, and alpha 1 gives 0.
    const auto glowAlpha = static_cast<int16_t>(layer.alpha / 2);
    const std::array<C3dVector, 4> shifts{
        C3dVector{kLightningGlowShift, 0.0f, 0.0f}, C3dVector{-kLightningGlowShift, 0.0f, 0.0f},
        C3dVector{0.0f, 0.0f, kLightningGlowShift}, C3dVector{0.0f, 0.0f, -kLightningGlowShift}};
    for (const C3dVector& shift : shifts) {
        // Starts from the unshifted corners each time so that the shifts do not add up. The
        // corners are already turned to the camera, so the shifts run along the world x and z
        // axes.
        GlyphCorners shifted = corners;
        for (C3dVector& corner : shifted) corner += shift;
        AddGlyphQuad(prim, faceCount, shifted, true, glowAlpha, view, kGlyphBlendAdditive, layer.bytes[0],
                     redGreen, redGreen, 255);
    }
}

// The steps between the glyph's corner angles for each shape kind.
std::array<int32_t, 3> GlyphCornerSteps(float shapeKind) {
    // Steps of 60, 120, 60 or 130, 50, 130 put corners 0 and 2, and 1 and 3, half a circle apart.
    // Their diagonals are diameters, which is what makes the shape a rectangle. An unknown kind
    // gets zero steps, so its four corners coincide and the quad has no area.
    if (shapeKind == 0.0f) return {-90, -90, -90};
    if (shapeKind == 1.0f) return {-60, -120, -60};
    if (shapeKind == 2.0f) return {-130, -50, -130};
    return {0, 0, 0};
}

// The glyph's corners of radius `radius`, shifted so that the largest z
// lies on the centre, turned to the camera and placed at point[0].
GlyphCorners GlyphShape(const CEffectPrim& prim, const PrimLayer& layer, float radius) {
    const std::array<int32_t, 3> steps = GlyphCornerSteps(layer.values[kGlyphShapeKind]);
    GlyphCorners corners{};
    int32_t angle = GlyphPositiveAngle(layer.spin);
    corners[0] = GlyphCircleCorner(angle, radius);
    for (size_t i = 1; i < corners.size(); ++i) {
        angle = GlyphPositiveAngle(angle + steps[i - 1]);
        corners[i] = GlyphCircleCorner(angle, radius);
    }
    float largestZ = corners[0].z;
    for (const C3dVector& corner : corners) largestZ = std::max(largestZ, corner.z);
    // Done before the turn to the camera, while the shape still lies in the x-z plane. A square of
    // radius 10 at spin 45 has z values of about 7.07 and -7.07, which become 0 and -14.14, so the
    // centre lies on its edge. The pulsing shape is shifted by its own largest z and so grows away
    // from that same edge.
    for (C3dVector& corner : corners) corner.z -= largestZ;
    GlyphFaceCamera(prim, corners, layer.point[0]);
    return corners;
}

// Draws one shape of the glyph (the plain one first, then the pulsing one)
// in the colour mode.
void DrawGlyphShape(CEffectPrim& prim, const PrimLayer& layer, int32_t& faceCount, const C3dMatrix& view,
                    const GlyphCorners& corners, bool pulsing) {
    const uint8_t texture = layer.bytes[0];
    // Called twice per layer, so modes 0 and 3 give two quads, mode 20 four and mode 21 only the
    // plain one. Modes not listed draw nothing.
    switch (layer.bytes[kGlyphColourByte]) {
        case 0:
        case 3:
            AddGlyphQuad(prim, faceCount, corners, false, layer.alpha, view, kGlyphBlendAlpha, texture, 255,
                         255, 255);
            break;
        case 19:
            if (pulsing) {
                AddGlyphQuad(prim, faceCount, corners, true, layer.alpha, view, kGlyphBlendAdditive, texture,
                             105, 255, 105);
            } else {
                AddGlyphQuad(prim, faceCount, corners, true, layer.alpha, view, kGlyphBlendAdditive, texture,
                             205, 255, 205);
            }
            break;
        case 20:
            AddGlyphQuad(prim, faceCount, corners, true, layer.alpha, view, kGlyphBlendAdditive, texture, 255,
                         5, 5);
            AddGlyphQuad(prim, faceCount, corners, true, layer.alpha, view, kGlyphBlendAdditive, texture, 255,
                         155, 155);
            break;
        case 21:
            if (!pulsing) {
                AddGlyphQuad(prim, faceCount, corners, true, layer.alpha, view, kGlyphBlendAlpha, texture,
                             225, 255, 225);
            }
            break;
        default:
            break;
    }
}

}  // namespace

bool StepLightningSquare(CEffectPrim& prim) {
    // The camera angles and the position are brought up to date before the state test, because the
    // other layers are drawn with them even when layer 0 is inactive.
    prim.StepCameraAngles();
    GlyphFollowOwner(prim);
    PrimLayer& layer = prim.m_layer[0];
    if (layer.state != 1) return true;
    layer.frame += 1;
    // 5 degrees a frame makes one pulse last 72 frames; the bob below, at 1 degree, takes 360.
    layer.values[kGlyphPulseAngle] = GlyphWrapDown(layer.values[kGlyphPulseAngle] + 5.0f);
    layer.angle = GlyphWrapDown(layer.angle + 1);
    // Smaller y is higher. With the owner at y 10 the base is 4, and the centre moves between 1
    // and 7.
    const float base = prim.m_pos.y - kLightningHeight;
    layer.point[2].y = base;
    layer.point[0] = C3dVector{prim.m_pos.x, base + kLightningBob * SinDeg(layer.angle), prim.m_pos.z};
    return true;
}

void DrawLightningSquare(CEffectPrim& prim, const C3dMatrix& view) {
    // Read once from layer 0, even if that layer is not drawn itself.
    const uint8_t glowMode = prim.m_layer[0].bytes[kLightningGlowByte];
    int32_t faceCount = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha <= 0) continue;
        DrawLightningLayer(prim, layer, faceCount, view, glowMode);
    }
}

bool StepStandingGlyph(CEffectPrim& prim) {
    prim.StepCameraAngles();
    GlyphFollowOwner(prim);
    PrimLayer& layer = prim.m_layer[0];
    if (layer.state != 1) return true;
    layer.frame += 1;
    int32_t alpha = layer.alpha;
    // The frame was already advanced, so a layer starting at frame 0 is raised on frames 1 to 29.
    // From alpha 0 the fast fade reaches 232, while the slow one stops at 60 after 20 frames. A
    // slow layer that starts above 60 is left as it is.
    if (layer.frame < kGlyphFadeFrames) {
        if (layer.bytes[kGlyphFadeByte] == kGlyphFastFade) {
            alpha += 8;
        } else if (alpha < kGlyphSlowFadeLimit) {
            alpha = std::min(alpha + 3, kGlyphSlowFadeLimit);
        }
    }
    // Clamped as a 32-bit value before narrowing: a fast fade that starts at 100 would otherwise
    // pass 255.
    layer.alpha = static_cast<int16_t>(std::clamp(alpha, 0, 255));
    layer.values[kGlyphPulseAngle] = GlyphWrapDown(layer.values[kGlyphPulseAngle] + 1.0f);
    // Only x and z follow the owner; the height is read from point[2].y, which this step does not
    // change.
    layer.point[0] = C3dVector{prim.m_pos.x, layer.point[2].y, prim.m_pos.z};
    return true;
}

void DrawStandingGlyph(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha <= 0) continue;
        const float pulse = SinDeg(TruncateScriptValue(layer.values[kGlyphPulseAngle]));
        const GlyphCorners plain = GlyphShape(prim, layer, layer.fvalue);
        DrawGlyphShape(prim, layer, faceCount, view, plain, false);
        // Built again from the larger or smaller radius instead of scaling the plain corners, so
        // that its standing edge is worked out afresh.
        const GlyphCorners pulsing = GlyphShape(prim, layer, layer.fvalue + layer.fvalue * 0.05f * pulse);
        DrawGlyphShape(prim, layer, faceCount, view, pulsing, true);
    }
}

void RegisterLightningGlyphPrims(PrimKindTable& table) {
    table.SetStep(156, StepLightningSquare);
    table.SetStep(160, StepStandingGlyph);
    table.SetDrawing(156, DrawLightningSquare);
    table.SetDrawing(160, DrawStandingGlyph);
}
