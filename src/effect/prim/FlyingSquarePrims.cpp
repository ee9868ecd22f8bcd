/*
 * Animates and draws five kinds of effect quads whose whole state sits in the layers of a
 * CEffectPrim. For each kind, a step advances the frame count, motion and alpha of the layers with
 * state 1, and a drawing turns the same fields into four corners and a look that go out through
 * AddFlyingQuad. A layer field changes meaning with the kind: values[1] is a half diagonal for
 * squares, a half width for streaks and a travelled distance for ground stripes. The steps return
 * true and leave state alone, so a faded layer goes on counting and is merely skipped by the
 * drawing. RegisterFlyingSquarePrims ties each step to its drawing by id.
 */
#include "effect/prim/FlyingSquarePrims.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "3dlib/C3dMath.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/OrbWispRayPrims.h"
#include "effect/prim/PrimKindTable.h"

namespace {

using primangles::WholeDegrees;
using primangles::Wrap360;

constexpr int32_t kFlyingSquaresPrimId = 43;
constexpr int32_t kStreaksPrimId = 44;
constexpr int32_t kPanelsPrimId = 48;
constexpr int32_t kSlashLinesPrimId = 55;
constexpr int32_t kFlowStripesPrimId = 56;

// AddQuad's blend kinds.
constexpr int16_t kFlyingBlendAdditive = 0;
constexpr int16_t kFlyingBlendAlpha = 1;

// The plane of the flowing stripes, just above the primitive's position.
constexpr float kFlowStripeHeight = -6.0f;

// The streak length factor whose fade-in is gentler with the minimal effects on.
constexpr uint8_t kStreakLightLength = 24;

// How one layer's quad is coloured and blended.
struct FlyingQuadLook {
    int32_t red;
    int32_t green;
    int32_t blue;
    int16_t blendKind;
    // Passed unchanged to AddQuad. It is 1 for square codes 6 and 7, streak code 2 and stripe
    // codes 30 to 32, and 0 for the other looks.
    uint8_t depthMode;
};

// The ground direction (cos a, 0, sin a) of a whole degree, brought into 0..359 first.
C3dVector FlyingGroundDir(int32_t degrees) {
    // Callers pass sums such as heading - 90 and heading + 180, which leave the range: 30 - 90 =
    // -60 becomes 300.
    const int32_t angle = Wrap360(degrees);
    return C3dVector{CosDeg(angle), 0.0f, SinDeg(angle)};
}

C3dVector FlyingScaled(const C3dVector& v, float factor) {
    return C3dVector{v.x * factor, v.y * factor, v.z * factor};
}

C3dVector FlyingSum(const C3dVector& a, const C3dVector& b) {
    return C3dVector{a.x + b.x, a.y + b.y, a.z + b.z};
}

// Alpha 0 is how a finished or not yet visible layer stays off the screen, because no step here
// clears its state.
bool IsFlyingLayerDrawn(const PrimLayer& layer) { return layer.state == 1 && layer.alpha > 0; }

// Stops at 0, so a step larger than what is left cannot make alpha negative: 5 less 7 gives 0.
int16_t FlyingFadedAlpha(int16_t alpha, int32_t step) {
    return static_cast<int16_t>(std::max(alpha - step, 0));
}

// The corners must run round the edge of the quad, not across it. The caller starts faceCount at 0
// and passes the same variable for each layer of one drawing. With absolute true the corners
// already contain the position; with false they are offsets from the primitive.
void AddFlyingQuad(CEffectPrim& prim, int32_t& faceCount, const PrimLayer& layer,
                   const std::array<C3dVector, 4>& corners, const C3dMatrix& view, bool absolute,
                   const FlyingQuadLook& look) {
    prim.AddQuad(faceCount, layer.alpha, corners[0], corners[1], corners[2], corners[3], view, look.blendKind,
                 0, absolute, look.red, look.green, look.blue, 0.0f, 1.0f, 0.0f, 1.0f, look.depthMode);
}

// Without an owner the primitive keeps the position it last had.
void FlyingFollowOwner(CEffectPrim& prim) {
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
}

// ---- Id 43 ----

std::optional<FlyingQuadLook> FlyingSquareLook(uint8_t colorCode) {
    // An unknown code gives no look, and DrawFlyingSquares then skips the layer although it is
    // still stepped. Code 2 means more than a colour: it also selects the camera-facing corners
    // and another turning speed, so it can't be renumbered here alone. Code 6 has the same colour
    // as 2 but none of that behaviour.
    switch (colorCode) {
        case 0:
            return FlyingQuadLook{100, 150, 255, kFlyingBlendAdditive, 0};
        case 1:
            return FlyingQuadLook{250, 250, 155, kFlyingBlendAdditive, 0};
        case 2:
            return FlyingQuadLook{250, 100, 100, kFlyingBlendAdditive, 0};
        case 3:
            return FlyingQuadLook{50, 50, 255, kFlyingBlendAdditive, 0};
        case 4:
            return FlyingQuadLook{255, 50, 50, kFlyingBlendAdditive, 0};
        case 5:
            return FlyingQuadLook{50, 255, 50, kFlyingBlendAdditive, 0};
        case 6:
            return FlyingQuadLook{250, 100, 100, kFlyingBlendAdditive, 1};
        case 7:
            return FlyingQuadLook{5, 5, 255, kFlyingBlendAdditive, 1};
        default:
            return std::nullopt;
    }
}

// The four corners of a flying square around its centre: an upright diamond
// turned about the vertical axis, or (colour 2) a square facing the camera.
std::array<C3dVector, 4> FlyingSquareCorners(const CEffectPrim& prim, const PrimLayer& layer) {
    // This is the distance from centre to corner, so a side is about 1.41 times as long.
    const float halfDiagonal = layer.values[1];
    const int32_t turn = WholeDegrees(layer.values[2]);
    const bool facesCamera = layer.bytes[0] == 2;
    std::array<C3dVector, 4> corners{};
    int32_t angle = layer.angle;
    for (C3dVector& corner : corners) {
        if (facesCamera) {
            corner = C3dVector{halfDiagonal * CosDeg(angle), 0.0f, halfDiagonal * SinDeg(angle)};
        } else {
            // The diamond is built in an upright plane, then its horizontal part is split over x
            // and z by the turn. With angle 0 and turn 0 the corners are (h, 0), (0, h), (-h, 0)
            // and (0, -h) in x and y.
            corner = C3dVector{halfDiagonal * CosDeg(angle) * CosDeg(turn), halfDiagonal * SinDeg(angle),
                               halfDiagonal * CosDeg(angle) * SinDeg(turn)};
        }
        // The corners stand 90 degrees apart: a layer angle of 300 gives 300, 30, 120 and 210.
        angle += 90;
        if (angle >= 360) angle -= 360;
    }
    if (facesCamera) {
        // The view angles come from layers 0 and 1 whichever layer is being drawn; those two hold
        // the pair for the whole primitive. The rotation must happen while the corners are still
        // centred on zero, before the caller adds the flight position.
        RotateCorners(corners[0], corners[1], corners[2], corners[3], prim.m_layer[0].viewAngle,
                      prim.m_layer[1].viewAngle);
    }
    return corners;
}

// ---- Id 44 ----

FlyingQuadLook FlyingStreakLook(uint8_t colorCode) {
    // Unlike the squares, a streak with an unlisted code is still drawn, with the alpha-blended
    // default look.
    switch (colorCode) {
        case 0:
            return {225, 225, 80, kFlyingBlendAdditive, 0};
        case 1:
            return {255, 255, 255, kFlyingBlendAdditive, 0};
        case 2:
            return {65, 184, 240, kFlyingBlendAdditive, 1};
        default:
            return {200, 200, 255, kFlyingBlendAlpha, 0};
    }
}

// ---- Id 48 ----

FlyingQuadLook FlyingPanelLook(float mode) {
    // The mode is a whole number kept in a float, so exact comparison works. Any other value gives
    // white, additive. Mode 1 also makes the panel pulse twice as fast in StepPanels.
    if (mode == 1.0f) return {255, 155, 155, kFlyingBlendAlpha, 0};
    if (mode == 2.0f) return {155, 255, 155, kFlyingBlendAlpha, 0};
    if (mode == 3.0f) return {255, 255, 100, kFlyingBlendAdditive, 0};
    if (mode == 4.0f) return {255, 150, 150, kFlyingBlendAdditive, 0};
    return {255, 255, 255, kFlyingBlendAdditive, 0};
}

// ---- Id 56 ----

std::optional<FlyingQuadLook> FlyingStripeLook(uint8_t colorCode) {
    // The tens pick the tint and the units 0 to 2 deepen it. Codes in the gaps, such as 3 to 9,
    // are not drawn. StepFlowStripes treats 10 and above as the fast kind, so a new code's number
    // also decides its motion.
    switch (colorCode) {
        case 0:
            return FlyingQuadLook{225, 225, 255, kFlyingBlendAlpha, 0};
        case 1:
            return FlyingQuadLook{205, 205, 255, kFlyingBlendAlpha, 0};
        case 2:
            return FlyingQuadLook{185, 185, 255, kFlyingBlendAlpha, 0};
        case 10:
            return FlyingQuadLook{255, 255, 225, kFlyingBlendAlpha, 0};
        case 11:
            return FlyingQuadLook{255, 255, 205, kFlyingBlendAlpha, 0};
        case 12:
            return FlyingQuadLook{255, 255, 185, kFlyingBlendAlpha, 0};
        case 20:
            return FlyingQuadLook{225, 255, 225, kFlyingBlendAlpha, 0};
        case 21:
            return FlyingQuadLook{205, 255, 205, kFlyingBlendAlpha, 0};
        case 22:
            return FlyingQuadLook{185, 255, 185, kFlyingBlendAlpha, 0};
        case 30:
            return FlyingQuadLook{105, 105, 255, kFlyingBlendAdditive, 1};
        case 31:
            return FlyingQuadLook{65, 65, 255, kFlyingBlendAdditive, 1};
        case 32:
            return FlyingQuadLook{25, 25, 255, kFlyingBlendAdditive, 1};
        default:
            return std::nullopt;
    }
}

// The point at distance `along` on the stripe's heading, measured from the
// stripe's origin `originOffset` behind the primitive.
C3dVector FlyingStripePoint(float along, float originOffset, int32_t heading) {
    // Both branches give the same signed distance, along - originOffset, on the heading. With an
    // offset of 100, along 40 lies 60 behind the primitive and along 140 lies 40 ahead.
    if (along < 100.0f) return FlyingScaled(FlyingGroundDir(heading + 180), originOffset - along);
    return FlyingScaled(FlyingGroundDir(heading), along - originOffset);
}

}  // namespace

bool StepFlyingSquares(CEffectPrim& prim) {
    prim.StepCameraAngles();
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        const int32_t counter = layer.frame;
        const bool spinning = layer.bytes[0] == 2;
        // A frame count set below zero acts as a start delay: the square stays at its launch point
        // until the count passes 0.
        if (counter > 0) layer.fvalue += layer.values[0];
        if (counter >= 1 && counter <= 10) {
            // From alpha 0, code 0 climbs to 150 and the other codes to 250. The fade of 7 a frame
            // begins at frame 26 and reaches 0 at frame 47 or 61.
            layer.alpha = static_cast<int16_t>(layer.alpha + (layer.bytes[0] != 0 ? 25 : 15));
        } else if (counter > 25) {
            layer.alpha = FlyingFadedAlpha(layer.alpha, 7);
        }
        if (spinning) layer.angle = static_cast<int16_t>(layer.angle + 3);
        if (layer.angle >= 360) layer.angle = static_cast<int16_t>(layer.angle - 360);
        // values[2] turns the upright diamonds about the vertical axis; the camera-facing kind
        // ignores it and shows its spin through angle instead.
        layer.values[2] += spinning ? 3.0f : 5.0f;
        if (layer.values[2] >= 360.0f) layer.values[2] -= 360.0f;
    }
    return true;
}

void DrawFlyingSquares(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!IsFlyingLayerDrawn(layer)) continue;
        const std::optional<FlyingQuadLook> look = FlyingSquareLook(layer.bytes[0]);
        if (!look) continue;
        const float distance = layer.fvalue;
        // A unit vector: spin is the elevation and word the heading. Negative y is up here, so a
        // spin of 270 flies straight up.
        const C3dVector flight{CosDeg(layer.spin) * CosDeg(layer.word), SinDeg(layer.spin),
                               CosDeg(layer.spin) * SinDeg(layer.word)};
        const C3dVector centre = FlyingSum(layer.point[0], FlyingScaled(flight, distance));
        std::array<C3dVector, 4> corners = FlyingSquareCorners(prim, layer);
        for (C3dVector& corner : corners) corner = FlyingSum(corner, centre);
        // The corners include the launch point, hence absolute is true; the other drawings in this
        // group pass false.
        AddFlyingQuad(prim, faceCount, layer, corners, view, true, *look);
    }
}

bool StepStreaks(CEffectPrim& prim) {
    const bool lightEffects = GetClientState().m_minEffect == 1;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        const int32_t counter = layer.frame;
        if (counter > 0) layer.fvalue += layer.values[0];
        if (counter >= 11 && counter <= 20) {
            // The gentler rise needs both the setting and length factor 24. From alpha 0 the peak
            // is 80 instead of 150, gone at frame 36 instead of 50.
            const int32_t rise = layer.bytes[1] == kStreakLightLength && lightEffects ? 8 : 15;
            layer.alpha = static_cast<int16_t>(layer.alpha + rise);
        } else {
            // Also runs before frame 11, where it holds alpha at 0. Motion starts at frame 1, so
            // the streak is already eleven steps out when it first shows.
            layer.alpha = FlyingFadedAlpha(layer.alpha, 5);
        }
    }
    return true;
}

void DrawStreaks(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!IsFlyingLayerDrawn(layer)) continue;
        const float distance = layer.fvalue;
        const float halfWidth = layer.values[1];
        // The length factor is a signed byte that multiplies the half width: 24 with a half width
        // of 2 gives a half length of 48.
        const float halfLength = static_cast<float>(static_cast<int8_t>(layer.bytes[1])) * halfWidth;
        const float turnCos = CosDeg(layer.spin);
        const float turnSin = SinDeg(layer.spin);
        const float headingCos = CosDeg(layer.word);
        const float headingSin = SinDeg(layer.word);
        // A point of the streak's plane, turned by spin and stood up in the plane of the heading.
        const auto place = [&](float x, float y) {
            // The distance is part of x, so the turn by spin swings the whole flight path and the
            // streak always lies along its direction of travel.
            const float turnedX = x * turnCos - y * turnSin;
            const float turnedY = x * turnSin + y * turnCos;
            return C3dVector{turnedX * headingCos, turnedY, turnedX * headingSin};
        };
        const std::array<C3dVector, 4> corners{
            place(distance + halfLength, -halfWidth), place(distance + halfLength, halfWidth),
            place(distance - halfLength, halfWidth), place(distance - halfLength, -halfWidth)};
        AddFlyingQuad(prim, faceCount, layer, corners, view, false, FlyingStreakLook(layer.bytes[0]));
    }
}

bool StepPanels(CEffectPrim& prim) {
    FlyingFollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        // spin serves as the phase of the pulse, not as a rotation. A full pulse takes 90 frames
        // in mode 1 and 180 otherwise.
        layer.spin = static_cast<int16_t>(layer.spin + (layer.values[0] == 1.0f ? 4 : 2));
        if (layer.spin >= 360) layer.spin = static_cast<int16_t>(layer.spin - 360);
        // The height swings between 10 and 30. Alpha is not touched by this step, so the panels do
        // not fade through it.
        layer.size = 10.0f * SinDeg(layer.spin) + 20.0f;
    }
    return true;
}

void DrawPanels(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!IsFlyingLayerDrawn(layer)) continue;
        const C3dVector& first = layer.point[0];
        const C3dVector& second = layer.point[2];
        // The heights of both points are ignored: the panel stands on the primitive's level and
        // rises by size, up being negative y.
        const std::array<C3dVector, 4> corners{
            C3dVector{first.x, 0.0f, first.z}, C3dVector{second.x, 0.0f, second.z},
            C3dVector{second.x, -layer.size, second.z}, C3dVector{first.x, -layer.size, first.z}};
        AddFlyingQuad(prim, faceCount, layer, corners, view, false, FlyingPanelLook(layer.values[0]));
    }
}

bool StepSlashLines(CEffectPrim& prim) {
    FlyingFollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        if (layer.frame <= 20) {
            // From frame 0 and alpha 0 this reaches 80 at frame 20, holds until frame 50, then
            // falls by 2 a frame to 0 at frame 90.
            layer.alpha = static_cast<int16_t>(layer.alpha + 4);
        } else if (layer.frame > 50) {
            layer.alpha = FlyingFadedAlpha(layer.alpha, 2);
        }
    }
    return true;
}

void DrawSlashLines(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    const FlyingQuadLook white{255, 255, 255, kFlyingBlendAlpha, 0};
    for (const PrimLayer& layer : prim.m_layer) {
        if (!IsFlyingLayerDrawn(layer)) continue;
        const int32_t heading = layer.word;
        const float halfLength = layer.fvalue;
        const float halfWidth = layer.size;
        const float sideways = layer.values[0];
        const C3dVector ahead = FlyingScaled(FlyingGroundDir(heading), halfLength);
        const C3dVector behind = FlyingScaled(FlyingGroundDir(heading + 180), halfLength);
        // Both edges lie on the heading - 90 side: sideways 30 with a half width of 5 puts them 35
        // and 25 from the centre line.
        const C3dVector outerSide = FlyingScaled(FlyingGroundDir(heading - 90), sideways + halfWidth);
        const C3dVector innerSide = FlyingSum(FlyingScaled(FlyingGroundDir(heading - 90), sideways),
                                              FlyingScaled(FlyingGroundDir(heading + 90), halfWidth));
        const C3dVector p1 = FlyingSum(ahead, outerSide);
        const C3dVector p2 = FlyingSum(behind, outerSide);
        const C3dVector p3 = FlyingSum(ahead, innerSide);
        const C3dVector p4 = FlyingSum(behind, innerSide);
        // Goes round the strip: ahead inner, behind inner, behind outer, ahead outer. The stripes
        // of id 56 use the same order.
        AddFlyingQuad(prim, faceCount, layer, {p3, p4, p2, p1}, view, false, white);
    }
}

bool StepFlowStripes(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const int32_t before = layer.frame;
        layer.frame += 1;
        const bool fast = layer.bytes[0] >= 10;
        // Tested on the count before the increment, so a layer starting at frame 0 gets ten rises,
        // to 120 or, when fast, 200. The fade from frame 21 then ends at frame 50 or 120.
        if (before < 10) layer.alpha = static_cast<int16_t>(layer.alpha + (fast ? 20 : 12));
        // Fast stripes accelerate: values[3] is the speed, raised before it is applied.
        if (fast) layer.values[3] += 0.05f;
        layer.values[1] += layer.values[3];
        // Subtracting keeps the overshoot, so 198 plus 5 continues at 3. One subtraction is enough
        // only while the speed stays below 200.
        if (layer.values[1] >= 200.0f) layer.values[1] -= 200.0f;
        if (layer.frame > 20) layer.alpha = FlyingFadedAlpha(layer.alpha, fast ? 2 : 4);
    }
    return true;
}

void DrawFlowStripes(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (!IsFlyingLayerDrawn(layer)) continue;
        const std::optional<FlyingQuadLook> look = FlyingStripeLook(layer.bytes[0]);
        if (!look) continue;
        const int32_t heading = layer.word;
        const float sideways = layer.values[0];
        const float halfWidth = layer.size;
        const float along = layer.values[1];
        const float originOffset = layer.fvalue;
        const float length = layer.values[2];
        const C3dVector nearEnd = FlyingStripePoint(along, originOffset, heading);
        // The far end is not wrapped; the stripe may reach past 200 and jumps back as a whole when
        // its near end wraps.
        const C3dVector farEnd = FlyingStripePoint(along + length, originOffset, heading);
        const C3dVector innerEdge = FlyingSum(FlyingScaled(FlyingGroundDir(heading - 90), sideways),
                                              FlyingScaled(FlyingGroundDir(heading + 90), halfWidth));
        const C3dVector outerEdge = FlyingScaled(FlyingGroundDir(heading - 90), sideways + halfWidth);
        std::array<C3dVector, 4> corners{FlyingSum(farEnd, innerEdge), FlyingSum(nearEnd, innerEdge),
                                         FlyingSum(nearEnd, outerEdge), FlyingSum(farEnd, outerEdge)};
        // The sums above are flat with y 0, so setting the height last loses nothing.
        for (C3dVector& corner : corners) corner.y = kFlowStripeHeight;
        AddFlyingQuad(prim, faceCount, layer, corners, view, false, *look);
    }
}

void RegisterFlyingSquarePrims(PrimKindTable& table) {
    // Step and drawing must be entered under the same id, since each drawing reads layer fields in
    // the meaning its own step gives them.
    table.SetStep(kFlyingSquaresPrimId, StepFlyingSquares);
    table.SetDrawing(kFlyingSquaresPrimId, DrawFlyingSquares);
    table.SetStep(kStreaksPrimId, StepStreaks);
    table.SetDrawing(kStreaksPrimId, DrawStreaks);
    table.SetStep(kPanelsPrimId, StepPanels);
    table.SetDrawing(kPanelsPrimId, DrawPanels);
    table.SetStep(kSlashLinesPrimId, StepSlashLines);
    table.SetDrawing(kSlashLinesPrimId, DrawSlashLines);
    table.SetStep(kFlowStripesPrimId, StepFlowStripes);
    table.SetDrawing(kFlowStripesPrimId, DrawFlowStripes);
}
