/*
 * Animates and draws five effects built from flat quads: a tiled dome, a pair of wings, crossed
 * wedges, a scrolling column and a stack of squares. A step function advances the counters,
 * alphas, angles and sizes kept in the primitive's layers, and the matching drawing turns those
 * fields into corner offsets and hands them to AddQuad. The layer fields are the only link between
 * the two, and the same field means something different for each effect, so a step and its drawing
 * must change together. Each step here returns true, so none of them ends its primitive. Each
 * drawing counts its faces from 0.
 */
#include "effect/prim/ShieldWingPrims.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// The two blend kinds are passed straight through to AddQuad, as is the depth mode below them, so
// their values must match what that method expects.
constexpr int16_t kShieldWingAdditive = 0;
constexpr int16_t kShieldWingAlphaBlend = 1;
constexpr uint8_t kShieldWingInFront = 1;

// Degrees brought into 0..359.
int32_t ShieldWingWrap(int32_t degrees) { return ((degrees % 360) + 360) % 360; }

// Only narrows the type and does not clamp. Callers that lower an alpha apply max(..., 0) first,
// because a negative value would otherwise be stored in the layer.
int16_t ShieldWingAlpha(int32_t alpha) { return static_cast<int16_t>(alpha); }

// Without an owner the position stays where it was last set, so the effect stands still instead of
// jumping to the origin.
void ShieldWingFollowOwner(CEffectPrim& prim) {
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
}

// Channels run from 0 to 255 and are kept as int32_t because they are handed to AddQuad as
// separate integers.
struct ShieldWingColor {
    int32_t red;
    int32_t green;
    int32_t blue;
};

// A relative quad over the whole texture.
void AddShieldWingQuad(CEffectPrim& prim, int32_t& faceCount, int16_t alpha,
                       const std::array<C3dVector, 4>& corner, const C3dMatrix& view, int16_t blendKind,
                       uint8_t textureIndex, const ShieldWingColor& color, uint8_t depthMode = 0) {
    // The four floats are the texture range, with the v pair first and the u pair second; the
    // scrolling column calls AddQuad itself because it has to cut the v pair.
    prim.AddQuad(faceCount, alpha, corner[0], corner[1], corner[2], corner[3], view, blendKind, textureIndex,
                 false, color.red, color.green, color.blue, 0.0f, 1.0f, 0.0f, 1.0f, depthMode);
}

// ---- Dome shield (61) ----

// bytes[0]: the colour kind; kind 1 also makes the shield spin, kind 5 draws the outer shell additive.
constexpr uint8_t kShieldSpinningKind = 1;
constexpr uint8_t kShieldBlueKind = 5;
// With a start alpha of 0 the steps of 20 reach the ceiling of 100 on frame 5, well inside this
// window. The fade after frame 26 takes 6 per frame, so 100 is gone after 17 frames.
constexpr int32_t kShieldFadeInFrames = 10;
constexpr int32_t kShieldFadeOutAfter = 26;

// The rotation of the object the owner effect plays on (0 without one).
float DomeShieldOwnerRotation(const CEffectPrim& prim) {
    // Both the owner effect and the object it plays on may be missing, so each pointer is tested
    // before it is used.
    const CAbleToMakeEffect* subject = prim.m_owner != nullptr ? prim.m_owner->GetOwner() : nullptr;
    return subject != nullptr ? subject->m_rotation : 0.0f;
}

// The colour of a shell (0 inner, 1 middle, 2 outer) for a colour kind.
ShieldWingColor DomeShieldColor(uint8_t colorKind, size_t shell) {
    // Only the default branch looks at the shell, which must then be 0 to 2. The spinning kind 1
    // has no case of its own and so gets the three greens.
    switch (colorKind) {
        case 3:
            return {255, 100, 0};
        case 2:
            return {255, 155, 0};
        case 4:
            return {255, 150, 255};
        case 5:
            return {100, 100, 255};
        default: {
            constexpr std::array<ShieldWingColor, 3> kShellGreens{
                {{205, 255, 205}, {155, 255, 155}, {225, 255, 225}}};
            return kShellGreens[shell];
        }
    }
}

// Rows of tiles: elevation and tile half-size.
struct DomeShieldRow {
    // Degrees above or below the horizontal. Because y grows downward, 315 (that is, -45) is the
    // upper row and 45 the lower one.
    int32_t elevation;
    float halfSize;
};
// Three rows, five columns and three shells make 45 quads for each active layer; adding a row or a
// column multiplies the faces used.
constexpr std::array<DomeShieldRow, 3> kDomeShieldRows{{{315, 2.0f}, {0, 3.0f}, {45, 2.0f}}};
// The drawing subtracts 90 from these, so they cover the half circle from -90 to +90 degrees
// around the layer's angle, and column 90 lies exactly on it.
constexpr std::array<int32_t, 5> kDomeShieldColumns{0, 45, 90, 135, 180};

// ---- Wings (76) ----

constexpr size_t kWingQuads = 10;
// Quads below this index flap with the layer's spin; the quads from it on pulse with its word.
constexpr size_t kWingLowerQuads = 5;

// The rotation of the world's player (0 without one).
float WingPlayerRotation() {
    // The wings turn with the world's player, not with the object the owner effect plays on as the
    // dome does.
    const CWorld* world = LiveWorld();
    const CPlayer* player = world != nullptr ? world->GetPlayer() : nullptr;
    return player != nullptr ? player->m_rotation : 0.0f;
}

// The alpha of wing quad j: the layer's alpha at the outer quads 4 and 9, 0.7 of it once more for
// every step inward (truncated after each step).
int16_t WingQuadAlpha(int16_t alpha, size_t quad) {
    // Quads 0 to 4 and 5 to 9 form two groups that fade separately. With alpha 255, quad 2 takes
    // two steps to reach quad 4: 255 becomes 178, then 124. Quad 7 gets the same value from quad
    // 9.
    const size_t outer = quad < kWingLowerQuads ? kWingLowerQuads - 1 : kWingQuads - 1;
    int32_t faded = alpha;
    for (size_t step = quad; step < outer; ++step)
        faded = static_cast<int32_t>(static_cast<float>(faded) * 0.7f);
    return ShieldWingAlpha(faded);
}

// ---- Wedge fans (89) ----

// The fan kind values[4] of a layer: 2 to 6, or 0 for any other value.
int32_t WedgeFanKind(float value) {
    // The comparison is exact, so 3.0 gives kind 3 while 3.5 gives 0. Kind 0 then falls into the
    // default branches of both the step and the look.
    for (int32_t kind = 2; kind <= 6; ++kind) {
        if (value == static_cast<float>(kind)) return kind;
    }
    return 0;
}

// One wedge of a fan, opening halfSpread degrees to either side of the layer's direction, so a
// halfSpread of 5 covers 10 degrees.
struct WedgeFanTriangle {
    int32_t halfSpread;
    ShieldWingColor color;
    int16_t blendKind;
    uint8_t depthMode;
};

// Both wedges share the apex, length, direction and alpha of the layer; they differ in spread, and
// may differ in colour and blending. The narrow one is submitted first.
struct WedgeFanLook {
    WedgeFanTriangle narrow;
    WedgeFanTriangle wide;
};

// Kind 6 is the only one that asks for the in-front depth mode. The default branch also serves
// kind 0, meaning any value that was not recognised.
WedgeFanLook WedgeFanLookOf(int32_t kind) {
    switch (kind) {
        case 2:
            return {{1, {0, 0, 250}, kShieldWingAdditive, 0}, {2, {250, 250, 0}, kShieldWingAdditive, 0}};
        case 3:
            return {{2, {250, 250, 250}, kShieldWingAdditive, 0},
                    {5, {250, 250, 250}, kShieldWingAlphaBlend, 0}};
        case 4:
            return {{2, {0, 0, 250}, kShieldWingAdditive, 0}, {5, {250, 250, 0}, kShieldWingAlphaBlend, 0}};
        case 5:
            return {{2, {50, 50, 50}, kShieldWingAdditive, 0},
                    {5, {250, 250, 250}, kShieldWingAlphaBlend, 0}};
        case 6:
            return {{2, {0, 0, 255}, kShieldWingAdditive, kShieldWingInFront},
                    {5, {50, 50, 255}, kShieldWingAdditive, kShieldWingInFront}};
        default:
            return {{2, {0, 250, 250}, kShieldWingAdditive, 0}, {5, {250, 0, 0}, kShieldWingAdditive, 0}};
    }
}

// ---- Scrolling column (79) ----

constexpr size_t kColumnQuads = 5;
// The distance travelled in one period. The scroll divided by it gives the fraction by which the
// end quads are cut, so both uses must keep the same number.
constexpr float kColumnScrollRange = 40.0f;
constexpr uint8_t kColumnBlueReversed = 1;
constexpr uint8_t kColumnPinkReversed = 10;

// ---- Stacked rings (68, 147) ----

constexpr size_t kStackedSquares = 10;
// values[1 + i]: the alpha a_i; square m is drawn with a_(9 - m).
constexpr size_t kStackedFirstAlpha = 1;
// Index into the layer's bytes; the step and the drawing both read the kind from here, and byte 0
// holds the texture index.
constexpr size_t kStackedKindByte = 4;

// Returns a reference so that the steps can change the alpha in place. Index i must be 0 to 9,
// which reaches values[10]; values[0] is left out because the drawing uses it as the sideways
// shift.
float& StackedLevel(PrimLayer& layer, size_t i) { return layer.values[kStackedFirstAlpha + i]; }

// Raises `level` by `step` but not above `cap`; a level already at or above the cap is left alone.
void StackedRaiseTo(float& level, float step, float cap) {
    // Without the test, min would pull a level that starts above the cap down to it in a single
    // frame.
    if (level < cap) level = std::min(level + step, cap);
}

// Lowers `level` by 5; while it stays above 0 the size grows by `factor`, below 0 it becomes 0.
void StackedFadeOuter(float& level, float& size, float factor) {
    // A level of 8 drops to 3 and the size grows; the next call gives -2, which is stored as 0,
    // and the size stays. Once the level is 0 further calls leave both unchanged, so the growth
    // stops with the fade.
    level -= 5.0f;
    if (level > 0.0f) {
        size *= factor;
    } else if (level < 0.0f) {
        level = 0.0f;
    }
}

// The caps run from 33 for level 0 to 240 for level 9. Levels starting at 0 gain up to 247 over
// frames 1 to 19, so each of them reaches its cap before the fading starts at frame 20.
void StepStackedRingsTwo(PrimLayer& layer, int32_t frame) {
    if (frame < 20) {
        for (size_t i = 0; i < kStackedSquares; ++i)
            StackedRaiseTo(StackedLevel(layer, i), 13.0f,
                           static_cast<float>(33 + 23 * static_cast<int32_t>(i)));
        return;
    }
    // The drawing gives level 9 - m to square m, so these eight levels belong to the larger
    // squares. The two smallest keep their alpha until frame 100 has passed.
    for (size_t i = 0; i < 8; ++i) StackedLevel(layer, i) = std::max(StackedLevel(layer, i) - 2.0f, 0.0f);
    if (frame > 100) {
        // Both calls share one size, so it grows twice per frame while both levels are above 0,
        // and once per frame after level 8 has run out first.
        StackedFadeOuter(StackedLevel(layer, 8), layer.fvalue, 1.005f);
        StackedFadeOuter(StackedLevel(layer, 9), layer.fvalue, 1.005f);
    }
}

// Serves every kind except 2. The caps run from 70 to 250, but 19 raises of 13 give only 247, so
// level 9 starting at 0 stops just short of its cap.
void StepStackedRingsOther(PrimLayer& layer, int32_t frame, uint8_t kind) {
    if (frame < 20) {
        for (size_t i = 0; i < kStackedSquares; ++i)
            StackedRaiseTo(StackedLevel(layer, i), 13.0f,
                           static_cast<float>(70 + 20 * static_cast<int32_t>(i)));
    } else {
        for (size_t i = 0; i < 9; ++i) StackedLevel(layer, i) = std::max(StackedLevel(layer, i) - 5.0f, 0.0f);
        // Level 9 belongs to the smallest square and outlasts the rest: kind 4 starts to fade it
        // after frame 25, the other kinds hold it until frame 140 has passed.
        if (frame > (kind == 4 ? 25 : 140)) StackedFadeOuter(StackedLevel(layer, 9), layer.fvalue, 1.01f);
    }
    // Over frames 1 to 49 this takes about 4.9 off the base size, drawing the whole stack
    // together. Kind 4 keeps its size until its last fade enlarges it.
    if (frame < 50 && kind != 4) layer.fvalue -= 0.1f;
}

struct StackedLook {
    int16_t blendKind;
    ShieldWingColor color;
};

// The default branch covers kinds 1, 2, 4 and 5 as well as any unknown value. The second, larger
// squares of kinds 5 to 7 do not use this look; the drawing picks their colour.
StackedLook StackedLookOf(uint8_t kind) {
    switch (kind) {
        case 0:
            return {kShieldWingAlphaBlend, {0, 0, 0}};
        case 3:
            return {kShieldWingAlphaBlend, {10, 10, 10}};
        case 6:
        case 7:
            return {kShieldWingAdditive, {255, 255, 255}};
        default:
            return {kShieldWingAlphaBlend, {255, 255, 255}};
    }
}

// The corners of one square: offsets at `angles`, `size` from the centre, scaled, moved by `shift`
// along x, turned toward the camera and lifted.
std::array<C3dVector, 4> StackedSquareCorners(const CEffectPrim& prim, const std::array<int32_t, 4>& angles,
                                              float size, float scale, float shift, float lift) {
    // The square is laid out flat in x and z first: a corner at 45 degrees with size 10 and scale
    // 1 starts at about (7.07, 0, 7.07) before the shift.
    std::array<C3dVector, 4> corner{};
    for (size_t i = 0; i < corner.size(); ++i) {
        corner[i] =
            C3dVector{CosDeg(angles[i]) * size * scale + shift, 0.0f, SinDeg(angles[i]) * size * scale};
    }
    // The two angles come from layers 0 and 1 whichever layer is being drawn, so the whole stack
    // turns as one. Shifting before this call makes the shift follow the turned x axis.
    RotateCorners(corner[0], corner[1], corner[2], corner[3], prim.m_layer[0].viewAngle,
                  prim.m_layer[1].viewAngle);
    // Done after the turn so that the lift stays vertical; y grows downward, so subtracting raises
    // the square.
    for (C3dVector& point : corner) point.y -= lift;
    return corner;
}

}  // namespace

// On the step that finds the frame counter still at 0, even the spinning kind takes its angle from
// the owner, which gives the spin a starting direction. The other kinds read the rotation again on
// every step and so keep turning with the object.
bool StepDomeShield(CEffectPrim& prim) {
    ShieldWingFollowOwner(prim);
    const float rotation = DomeShieldOwnerRotation(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const int32_t oldFrame = layer.frame;
        layer.frame += 1;
        int32_t angle = oldFrame >= 1 && layer.bytes[0] == kShieldSpinningKind
                            ? layer.angle + 10
                            : TruncateScriptValue(rotation + 270.0f);
        // One subtraction is enough for rotations from 0 to 359: a rotation of 100 gives 370,
        // stored as 10.
        if (angle >= 360) angle -= 360;
        layer.angle = static_cast<int16_t>(angle);
        if (layer.frame < kShieldFadeInFrames && layer.alpha < 100)
            layer.alpha = ShieldWingAlpha(layer.alpha + 20);
        // values[0] is added to the outer shell's radius by the drawing, so that shell swells away
        // from the other two while the dome fades.
        if (layer.frame > kShieldFadeOutAfter) {
            layer.values[0] += 0.1f;
            if (layer.alpha > 0) layer.alpha = ShieldWingAlpha(std::max(layer.alpha - 6, 0));
        }
    }
    return true;
}

// Every tile is a small square touching a sphere, repeated for three nested shells. The shells of
// one tile share its edge vectors and differ only in centre, blending, texture and colour.
void DrawDomeShield(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const float radius = layer.size;
        const uint8_t colorKind = layer.bytes[0];
        // Shells: sphere radius, how far the centre is raised, blend kind and texture.
        const std::array<float, 3> shellRadius{radius, radius + 0.2f, radius + 0.4f + layer.values[0]};
        // The inner shell is raised by 2 more than the others. With radius 10, its tiles at
        // elevation 0 lie at y -12 and those of the other shells at y -10.
        const std::array<float, 3> shellRaise{radius + 2.0f, radius, radius};
        const bool outerAdditive = colorKind == kShieldBlueKind;
        const std::array<int16_t, 3> shellBlend{kShieldWingAdditive, kShieldWingAdditive,
                                                outerAdditive ? kShieldWingAdditive : kShieldWingAlphaBlend};
        const std::array<uint8_t, 3> shellTexture{0, 0, static_cast<uint8_t>(outerAdditive ? 0 : 1)};
        for (const DomeShieldRow& row : kDomeShieldRows) {
            const float w = row.halfSize;
            layer.fvalue = w;
            // Turning the elevation by 90 degrees gives the direction along the sphere's surface.
            // It is used for e2 below and keeps the tile at right angles to the line from the
            // centre.
            const int32_t tilt = ShieldWingWrap(row.elevation + 90);
            for (const int32_t column : kDomeShieldColumns) {
                const int32_t azimuth = ShieldWingWrap(layer.angle - 90 + column);
                const int32_t across = ShieldWingWrap(azimuth - 90);
                // e1 is the horizontal tangent and e2 the one running up the sphere. Both have the
                // tile's half-size as length, so the sums and differences of the two give the four
                // corners.
                const C3dVector e1{CosDeg(across) * w, 0.0f, SinDeg(across) * w};
                const C3dVector e2{-SinDeg(across) * CosDeg(tilt) * w, SinDeg(tilt) * w,
                                   CosDeg(across) * CosDeg(tilt) * w};
                for (size_t shell = 0; shell < shellRadius.size(); ++shell) {
                    const float sphere = shellRadius[shell];
                    const float flat = CosDeg(row.elevation) * sphere;
                    const C3dVector centre{CosDeg(azimuth) * flat,
                                           SinDeg(row.elevation) * sphere - shellRaise[shell],
                                           SinDeg(azimuth) * flat};
                    AddShieldWingQuad(
                        prim, faceCount, layer.alpha,
                        {centre + e1 + e2, centre - e1 + e2, centre - e1 - e2, centre + e1 - e2}, view,
                        shellBlend[shell], shellTexture[shell], DomeShieldColor(colorKind, shell));
                }
            }
        }
    }
}

// The camera angles must be stepped first, because the height below reads layer 1's viewAngle; in
// the other order it would lag a frame behind the camera.
bool StepWings(CEffectPrim& prim) {
    // The wing height follows layer 1's viewAngle: 450 less the camera pitch, as for the other
    // camera-facing kinds.
    prim.StepCameraAngles();
    ShieldWingFollowOwner(prim);
    const float rotation = WingPlayerRotation();
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.state != 1) continue;
        layer.frame += 1;
        // The phase of the wing motion in degrees, advancing by 1 per frame, so one full beat
        // lasts 360 frames.
        int32_t pulse = layer.word + 1;
        if (pulse >= 360) pulse -= 360;
        layer.word = static_cast<int16_t>(pulse);
        // A viewAngle of 115 gives -9, and 215 gives about -26. Negative y is up, so a larger
        // angle lifts the wings.
        layer.values[0] = -9.0f - static_cast<float>(prim.m_layer[1].viewAngle - 115) * 0.17f;
        // The sine swings between -1 and 1, which keeps the flap angle within 0 to 40 degrees.
        layer.spin = static_cast<int16_t>(TruncateScriptValue(SinDeg(layer.word) * 20.0f + 20.0f));
        // Even layers point 135 degrees from the player's rotation and odd layers 45, placing the
        // two wings 90 degrees apart.
        const float turn = k % 2 == 0 ? 135.0f : 45.0f;
        layer.angle = static_cast<int16_t>(TruncateScriptValue(rotation + turn));
    }
    return true;
}

// Only layers 0 and 1 are drawn, one wing each. The ten quads of a wing share the base edge e1 to
// e2 and rise from it at different angles, like the leaves of an open book.
void DrawWings(CEffectPrim& prim, const C3dMatrix& view) {
    constexpr ShieldWingColor kWingEdgeColor{205, 205, 255};
    constexpr ShieldWingColor kWingInnerColor{105, 105, 255};
    int32_t faceCount = 0;
    for (size_t k = 0; k < 2; ++k) {
        const PrimLayer& layer = prim.m_layer[k];
        if (layer.state != 1) continue;
        const int32_t a = layer.angle;
        const float reach = layer.fvalue;
        const float height = layer.values[0];
        const int32_t left = ShieldWingWrap(a - 65);
        const int32_t right = ShieldWingWrap(a + 65);
        const C3dVector e1{CosDeg(left) * reach, height, SinDeg(left) * reach};
        const C3dVector e2{CosDeg(right) * reach, height, SinDeg(right) * reach};
        for (size_t j = 0; j < kWingQuads; ++j) {
            const bool lower = j < kWingLowerQuads;
            const auto step = static_cast<int32_t>(3 * j);
            // The lower quads keep a fixed length, while the upper ones breathe between size and
            // size + 1 as the phase runs.
            const float length = lower ? layer.size : layer.size + 0.5f + 0.5f * SinDeg(layer.word);
            // Quads 0 to 4 stand at the flap angle plus 0 to 12 degrees, quads 5 to 9 at a fixed
            // 45 to 57 degrees.
            const int32_t lift = lower ? layer.spin + step : step + 30;
            const float flat = length * CosDeg(lift);
            const C3dVector d{CosDeg(a) * flat, -length * SinDeg(lift), SinDeg(a) * flat};
            const bool edge = j == kWingLowerQuads - 1 || j == kWingQuads - 1;
            // The second wing swaps the ends of the base edge, which mirrors its texture against
            // the first.
            const std::array<C3dVector, 4> corner = k == 0 ? std::array<C3dVector, 4>{e1, e2, e2 + d, e1 + d}
                                                           : std::array<C3dVector, 4>{e2, e1, e1 + d, e2 + d};
            AddShieldWingQuad(prim, faceCount, WingQuadAlpha(layer.alpha, j), corner, view,
                              edge ? kShieldWingAlphaBlend : kShieldWingAdditive, 0,
                              edge ? kWingEdgeColor : kWingInnerColor);
        }
    }
}

// Layers with a negative frame count wait until it rises above 0, which staggers their start.
// Kinds 2, 3 and 6 lengthen by a fixed amount; the rest grow by a factor, so their length must
// start above 0.
bool StepWedgeFans(CEffectPrim& prim) {
    ShieldWingFollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        const int32_t frame = layer.frame;
        if (frame <= 0) continue;
        const int32_t kind = WedgeFanKind(layer.values[4]);
        if (kind == 2 || kind == 6 || kind == 3) {
            const int32_t fadeIn = kind == 3 ? 6 : 10;
            const int32_t fadeOut = kind == 3 ? 1 : 3;
            // Ten raises add 100 for kinds 2 and 6 and 60 for kind 3. Frame 11 holds, then the
            // alpha falls by 3 or 1 per frame, so from a start of 0 the fade lasts 34 or 60
            // frames.
            if (frame <= 10) layer.alpha = ShieldWingAlpha(layer.alpha + fadeIn);
            if (frame >= 12) layer.alpha = ShieldWingAlpha(std::max(layer.alpha - fadeOut, 0));
            layer.fvalue += 3.0f;
        } else {
            // The remaining kinds are brighter and shorter: 200 after ten frames, a hold on frames
            // 11 and 12, then gone in 14 more.
            if (frame <= 10) layer.alpha = ShieldWingAlpha(layer.alpha + 20);
            if (frame >= 13) layer.alpha = ShieldWingAlpha(std::max(layer.alpha - 15, 0));
            layer.fvalue *= 1.15f;
        }
    }
    return true;
}

void DrawWedgeFans(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha <= 0) continue;
        const float length = layer.fvalue;
        const float height = layer.values[0];
        const float tiltCos = CosDeg(layer.angle);
        const float tiltSin = SinDeg(layer.angle);
        // A point on a circle whose plane is tilted about the z axis by the layer's angle: the
        // cosine part is split between x and y, while the sine part stays on z.
        const auto fanPoint = [&](int32_t degrees) {
            const float flat = CosDeg(degrees) * length;
            return C3dVector{tiltCos * flat, tiltSin * flat + height, SinDeg(degrees) * length};
        };
        const C3dVector centre{0.0f, height, 0.0f};
        const WedgeFanLook look = WedgeFanLookOf(WedgeFanKind(layer.values[4]));
        for (const WedgeFanTriangle& triangle : {look.narrow, look.wide}) {
            // The last two corners are both the centre, so the quad collapses into a triangle with
            // its apex there. A direction of 90 with a half spread of 5 puts the far corners at 85
            // and 95 degrees.
            AddShieldWingQuad(prim, faceCount, layer.alpha,
                              {fanPoint(layer.word - triangle.halfSpread),
                               fanPoint(layer.word + triangle.halfSpread), centre, centre},
                              view, triangle.blendKind, 0, triangle.color, triangle.depthMode);
        }
    }
}

// Only the frame counter moves; the drawing works out the whole picture from it. Any state other
// than 0 counts as active here and in the drawing, unlike the other effects, which require 1.
bool StepScrollColumn(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 0) layer.frame += 1;
    }
    return true;
}

void DrawScrollColumn(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state == 0 || layer.alpha <= 0) continue;
        // 1. The scroll s (0..40) and the phase of the texture cycle.
        const int32_t period = TruncateScriptValue(layer.size);
        float scroll = kColumnScrollRange;
        int64_t phaseStep = 0;
        size_t quads = 1;
        if (period != 0) {
            // Three periods make a full cycle, one per texture. With period 20 and frame 50 the
            // phase is 50, the phase step 2 and the scroll 20. The 64-bit type keeps three times a
            // long period from overflowing.
            const int64_t phase = static_cast<int64_t>(layer.frame) % (3 * static_cast<int64_t>(period));
            phaseStep = phase / period;
            scroll = static_cast<float>(static_cast<int64_t>(layer.frame) % period) * kColumnScrollRange /
                     static_cast<float>(period);
            quads = kColumnQuads;
        }
        const bool reversed = layer.bytes[1] == kColumnBlueReversed || layer.bytes[1] == kColumnPinkReversed;
        // Runs the scroll from 40 down to 0, so the column moves the other way.
        if (reversed) scroll = kColumnScrollRange - scroll;
        const float fraction = scroll / kColumnScrollRange;
        // Read as signed, so a byte of 128 or more turns negative and fails the test for more than
        // 10 below, leaving the edges unscaled.
        const auto divisor = static_cast<int8_t>(layer.bytes[2]);
        const float halfWidth = layer.fvalue / 2.0f;
        const float depth = layer.point[0].z;
        ShieldWingColor color{255, 255, 255};
        int16_t blendKind = kShieldWingAlphaBlend;
        if (layer.bytes[1] == kColumnBlueReversed) {
            color = {55, 55, 255};
            blendKind = kShieldWingAdditive;
        } else if (layer.bytes[1] == kColumnPinkReversed) {
            color = {255, 55, 255};
            blendKind = kShieldWingAdditive;
        }
        // Quad j reaches from values[j] to values[j + 1], so five quads need six values in order
        // and neighbours share an edge without a gap.
        for (size_t j = 0; j < quads; ++j) {
            // 2. The edges of quad j.
            float lowEdge = scroll - layer.values[j];
            float highEdge = scroll - layer.values[j + 1];
            // A divisor of 20 halves both edges; 10 or less leaves them at full scale.
            if (divisor > 10) {
                lowEdge = lowEdge * 10.0f / static_cast<float>(divisor);
                highEdge = highEdge * 10.0f / static_cast<float>(divisor);
            }
            // 3. The first quad grows in from its low edge, the last one shrinks toward it.
            float vHigh = 1.0f;
            float vLow = 0.0f;
            // At fraction 0.25 the first quad loses the quarter at its low edge, and the last
            // keeps only the quarter there. The v range is cut by the same fraction, so the image
            // is cropped, not squeezed.
            if (j == 0) {
                lowEdge += (highEdge - lowEdge) * fraction;
                vLow = fraction;
            } else if (j == kColumnQuads - 1) {
                highEdge += (lowEdge - highEdge) * (1.0f - fraction);
                vHigh = fraction;
            }
            std::array<C3dVector, 4> corner{
                C3dVector{-halfWidth, highEdge, depth}, C3dVector{halfWidth, highEdge, depth},
                C3dVector{halfWidth, lowEdge, depth}, C3dVector{-halfWidth, lowEdge, depth}};
            // Swapping x and z turns the column by a quarter, so its width runs along z and its
            // depth along x.
            if (layer.bytes[0] == 1) {
                for (C3dVector& point : corner) std::swap(point.x, point.z);
            }
            // 4. The texture of the cycle.
            int64_t texture = static_cast<int64_t>(j % 3);
            // Moves the textures on by one quad each time the scroll starts over. Both terms are 0
            // to 2, so one correction by 3 is enough: quad 4 at phase step 2 gives 3, hence 0, or
            // -1, hence 2, when reversed.
            if (reversed) {
                texture -= phaseStep;
                if (texture < 0) texture += 3;
            } else {
                texture += phaseStep;
                if (texture > 2) texture -= 3;
            }
            prim.AddQuad(faceCount, layer.alpha, corner[0], corner[1], corner[2], corner[3], view, blendKind,
                         static_cast<uint8_t>(texture), false, color.red, color.green, color.blue, vLow,
                         vHigh, 0.0f, 1.0f, 0);
        }
    }
}

// The camera angles are refreshed even when no layer is active, since the drawing turns each
// square by the viewAngle of layers 0 and 1. A layer whose frame count is still 0 or less keeps
// its levels and size.
bool ProcessStackedRings(CEffectPrim& prim) {
    prim.StepCameraAngles();
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        if (layer.frame <= 0) continue;
        const uint8_t kind = layer.bytes[kStackedKindByte];
        if (kind == 2) {
            StepStackedRingsTwo(layer, layer.frame);
        } else {
            StepStackedRingsOther(layer, layer.frame, kind);
        }
    }
    return true;
}

void DrawStackedRings(CEffectPrim& prim, const C3dMatrix& view) {
    constexpr std::array<int32_t, 4> kSquareAngles{45, 135, 225, 315};
    // These angles give a rectangle that is longer along x than along z before it is turned.
    constexpr std::array<int32_t, 4> kNarrowSquareAngles{35, 145, 215, 325};
    int32_t faceCount = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const uint8_t kind = layer.bytes[kStackedKindByte];
        const bool closeSquares = kind == 2 || kind == 4 || kind == 5;
        const bool narrow = kind == 6 || kind == 7;
        const bool high = kind == 2 || kind == 4 || narrow;
        const bool doubled = kind == 5 || narrow;
        const std::array<int32_t, 4>& angles = narrow ? kNarrowSquareAngles : kSquareAngles;
        const float lift = high ? 40.0f : 30.0f;
        const StackedLook look = StackedLookOf(kind);
        const ShieldWingColor secondColor =
            kind == 7 ? ShieldWingColor{255, 5, 5} : ShieldWingColor{5, 5, 255};
        for (size_t m = 0; m < kStackedSquares; ++m) {
            // Square 0 is the smallest and takes level 9, the one with the highest cap. Truncation
            // turns a level of 0.9 into 0, so such a square is skipped.
            const auto alpha =
                static_cast<int16_t>(TruncateScriptValue(StackedLevel(layer, kStackedSquares - 1 - m)));
            if (alpha <= 0) continue;
            const auto step = static_cast<float>(m);
            // With a base size of 10, square 3 is 13 from centre to corner when the squares lie
            // close and 19 otherwise.
            const float size = layer.fvalue + (closeSquares ? step : 3.0f * step);
            const std::array<C3dVector, 4> corner =
                StackedSquareCorners(prim, angles, size, 1.0f, layer.values[0], lift);
            // Adds a half-strength copy beneath the smallest square of kind 3, making the middle
            // of the stack denser.
            if (kind == 3 && m == 0) {
                AddShieldWingQuad(prim, faceCount, ShieldWingAlpha(alpha / 2), corner, view, look.blendKind,
                                  layer.bytes[0], look.color);
            }
            AddShieldWingQuad(prim, faceCount, alpha, corner, view, look.blendKind, layer.bytes[0],
                              look.color);
            // The second square is a tenth larger and is always additive, which leaves a coloured
            // rim around the first: red for kind 7, blue for kinds 5 and 6.
            if (doubled) {
                const std::array<C3dVector, 4> outer =
                    StackedSquareCorners(prim, angles, size, 1.1f, layer.values[0], lift);
                AddShieldWingQuad(prim, faceCount, alpha, outer, view, kShieldWingAdditive, layer.bytes[0],
                                  secondColor);
            }
        }
    }
}

// Id 147 gets only a drawing here. Whatever steps it has to keep the same layout: alphas in
// values[1] to values[10], the shift in values[0], the base size in fvalue, the texture in
// bytes[0] and the kind in bytes[4].
void RegisterShieldWingPrims(PrimKindTable& table) {
    table.SetStep(61, StepDomeShield);
    table.SetDrawing(61, DrawDomeShield);
    table.SetStep(76, StepWings);
    table.SetDrawing(76, DrawWings);
    table.SetStep(89, StepWedgeFans);
    table.SetDrawing(89, DrawWedgeFans);
    table.SetStep(79, StepScrollColumn);
    table.SetDrawing(79, DrawScrollColumn);
    table.SetStep(68, ProcessStackedRings);
    // The stacked rings drawing also draws the layer animator 147.
    table.SetDrawing(68, DrawStackedRings);
    table.SetDrawing(147, DrawStackedRings);
}
