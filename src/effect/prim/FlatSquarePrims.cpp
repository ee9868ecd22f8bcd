/*
 * Turns and pulses horizontal squares for ids 26, 28 and 39 and draws them for three more ids. The
 * steps first copy the owner's position, then change only the angle, the pulse angle and, in one
 * mode, the base size of a layer. The drawing works out the corners anew each frame from those
 * fields and stores them in the layer's points. Two selectors are kept apart: m_scale picks the
 * look and the source of the turn for the whole primitive, while values[4] picks the motion of a
 * layer.
 */
#include "effect/prim/FlatSquarePrims.h"

#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"

namespace {

constexpr int32_t kFlatSquareFullCircle = 360;
// values[4]: the mode value of a layer.
constexpr size_t kFlatSquareModeValue = 4;
// Layers not turned by their own angle stand at this many degrees times k.
constexpr int32_t kFlatSquareFixedTurn = 23;

// Colour, blend kind (0 additive, 1 alpha blended), depth mode and number
// of draws of a square for one colour preset.
struct FlatSquareLook {
    // Order matters, since the presets fill this struct by position: red, green, blue, blendKind,
    // depthMode, draws.
    int32_t red;
    int32_t green;
    int32_t blue;
    int16_t blendKind;
    uint8_t depthMode;
    int32_t draws;
};

// Presets are whole numbers, which a float holds exactly, so comparing with == works. A value that
// matches no entry gets a single additive white square.
FlatSquareLook FlatSquareLookOf(float preset) {
    if (preset == 101.0f) return {255, 0, 0, 0, 0, 2};
    if (preset == 102.0f) return {255, 255, 0, 0, 0, 1};
    if (preset == 111.0f) return {55, 55, 255, 0, 0, 1};
    if (preset == 112.0f) return {105, 225, 105, 0, 0, 1};
    if (preset == 100.0f) return {255, 255, 255, 0, 0, 2};
    if (preset == 0.0f || preset == 110.0f) return {255, 255, 255, 1, 0, 1};
    if (preset == 113.0f) return {5, 5, 255, 0, 1, 1};
    if (preset == 114.0f) return {155, 5, 5, 0, 1, 1};
    if (preset == 15.0f) return {35, 255, 35, 0, 0, 1};
    if (preset == 17.0f) return {105, 105, 255, 0, 0, 1};
    if (preset == 18.0f) return {35, 35, 255, 0, 0, 1};
    return {255, 255, 255, 0, 0, 1};
}

// Whether the preset turns a layer by its own angle (else by 23 k).
bool FlatSquareUsesLayerAngle(float preset, const PrimLayer& layer) {
    // Preset 113 uses the layer's angle through the >= 110 test, while 101 uses the fixed turn, so
    // its layer 3 stands at 69 degrees. Preset 4 depends on the layer: only mode value 4 makes it
    // follow its own angle.
    if (preset == 100.0f || preset >= 110.0f || preset == 10.0f || preset == 0.0f) return true;
    return preset == 4.0f && layer.values[kFlatSquareModeValue] == 4.0f;
}

// The corners reach up to 270 degrees past the turn, so the angle is reduced first: 350 + 270 =
// 620 becomes 260.
C3dVector FlatSquareCorner(double size, int32_t angle, float height) {
    const int32_t reduced = angle % kFlatSquareFullCircle;
    return {static_cast<float>(size * CosDeg(reduced)), height, static_cast<float>(size * SinDeg(reduced))};
}

// The remainder keeps the sign of the angle, so the result lies in 0 to 359 only for angles that
// are not negative.
int16_t FlatSquareWrap(int32_t angle) { return static_cast<int16_t>(angle % kFlatSquareFullCircle); }

void FlatSquareFollowOwner(CEffectPrim& prim) {
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
}

// Mode values of id 39's layers.
constexpr float kSquareModeFastTurn = 4.0f;
// One degree a frame, so a full breath takes 360 frames; modes 11 and 12 take 120.
constexpr float kSquareModeSlowBreath = 2.0f;
constexpr float kSquareModeResize = 10.0f;
constexpr float kSquareModeBreathA = 11.0f;
constexpr float kSquareModeBreathB = 12.0f;
// values[4] of layer 0 that turns id 26's square the other way.
constexpr float kSquareModeReverseTurn = 14.0f;

}  // namespace

void DrawFlatSquares(CEffectPrim& prim, const C3dMatrix& view) {
    const FlatSquareLook look = FlatSquareLookOf(prim.m_scale);
    int32_t faceCount = 0;
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.state != 1) continue;
        const int32_t turn = FlatSquareUsesLayerAngle(prim.m_scale, layer)
                                 ? layer.angle
                                 : kFlatSquareFixedTurn * static_cast<int32_t>(k);
        const float baseSize = layer.fvalue;
        // The size breathes between 0.8 and 1.0 of the base size.
        const float swing = (SinDeg(layer.word) + 1.0f) * (0.1f * baseSize);
        // With a base size of 10 the corner distance is 9 at word 0, 10 at 90 and 8 at 270.
        const double size = static_cast<double>(swing) + 0.8 * static_cast<double>(baseSize);
        const float height = layer.values[0];
        // Slots 2, 0, 1, 3 hold successive quarter turns, and AddQuad below gets them in that same
        // order so that the outline does not cross itself.
        layer.point[2] = FlatSquareCorner(size, turn, height);
        layer.point[0] = FlatSquareCorner(size, turn + 90, height);
        layer.point[1] = FlatSquareCorner(size, turn + 180, height);
        layer.point[3] = FlatSquareCorner(size, turn + 270, height);
        // Presets with two draws add the same additive square twice, which makes it brighter
        // without raising its alpha.
        for (int32_t draw = 0; draw < look.draws; ++draw) {
            prim.AddQuad(faceCount, layer.alpha, layer.point[2], layer.point[0], layer.point[1],
                         layer.point[3], view, look.blendKind, 0, false, look.red, look.green, look.blue,
                         0.0f, 1.0f, 0.0f, 1.0f, look.depthMode);
        }
    }
}

// Turns by one degree a frame, a full circle in 360 frames. The owner is followed before the state
// test, so the position keeps up even while layer 0 is off.
bool StepTurningSquare(CEffectPrim& prim) {
    FlatSquareFollowOwner(prim);
    PrimLayer& layer = prim.m_layer[0];
    if (layer.state != 1) return true;
    if (layer.values[kFlatSquareModeValue] == kSquareModeReverseTurn) {
        layer.angle = static_cast<int16_t>(layer.angle - 1);
        // Keeps the angle in 0 to 359: stepping back from 0 gives -1, stored as 359.
        if (layer.angle < 0) layer.angle = static_cast<int16_t>(layer.angle + kFlatSquareFullCircle);
    } else {
        layer.angle = static_cast<int16_t>(layer.angle + 1);
        if (layer.angle >= kFlatSquareFullCircle)
            layer.angle = static_cast<int16_t>(layer.angle - kFlatSquareFullCircle);
    }
    return true;
}

bool StepBreathingSquares(CEffectPrim& prim) {
    FlatSquareFollowOwner(prim);
    for (size_t k = 0; k < 2; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        // Moves on whatever the state is, since only the drawing looks at the state here. Three
        // degrees a frame make one breath last 120 frames.
        layer.word = FlatSquareWrap(layer.word + 3);
    }
    return true;
}

bool StepModeSquares(CEffectPrim& prim) {
    FlatSquareFollowOwner(prim);
    for (size_t k = 0; k < 2; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.state != 1) continue;
        const float mode = layer.values[kFlatSquareModeValue];
        // Mode 4 makes a full turn in 60 frames and modes 10 to 12 in 120. With other values the
        // angle stays as set.
        if (mode == kSquareModeFastTurn) {
            layer.angle = static_cast<int16_t>(layer.angle + 6);
        } else if (mode == kSquareModeResize || mode == kSquareModeBreathA || mode == kSquareModeBreathB) {
            layer.angle = static_cast<int16_t>(layer.angle + 3);
        }
        // Has to come before the resize below, which compares the angle with 180: 357 + 3 must
        // count as 0 and shrink the square, not as 360 and grow it.
        layer.angle = FlatSquareWrap(layer.angle);
        if (mode == kSquareModeSlowBreath) {
            layer.word = static_cast<int16_t>(layer.word + 1);
        } else if (mode == kSquareModeResize) {
            // The turn doubles as the clock for the size: at angle 90 the square loses 0.3 a
            // frame, at 270 it gains 0.3.
            layer.fvalue += layer.angle <= 180 ? -0.3f : 0.3f;
        } else if (mode == kSquareModeBreathA || mode == kSquareModeBreathB) {
            layer.word = static_cast<int16_t>(layer.word + 3);
        }
        layer.word = FlatSquareWrap(layer.word);
    }
    return true;
}

void RegisterFlatSquarePrims(PrimKindTable& table) {
    table.SetStep(26, StepTurningSquare);
    table.SetStep(28, StepBreathingSquares);
    table.SetStep(39, StepModeSquares);
    // The flat square drawing is shared with kinds of other families.
    constexpr std::array<int32_t, 6> kFlatSquareIds{26, 28, 39, 67, 88, 161};
    // Ids 67, 88 and 161 get only their drawing here, so a change to DrawFlatSquares or to its
    // presets reaches them as well.
    for (const int32_t primId : kFlatSquareIds) table.SetDrawing(primId, DrawFlatSquares);
}
