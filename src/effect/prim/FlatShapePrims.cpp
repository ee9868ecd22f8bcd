/*
 * Animates and draws the flat primitives with ids 75, 78, 81, 86, 92 and 98. Registration gives
 * each id a step and a drawing, which meet in the layers: the step advances frame, alpha, angles
 * and sizes, and the drawing reads them and builds quads without changing them. What a field such
 * as fvalue, word, spin or values holds depends on the kind, so a step and its drawing must be
 * changed together. Heights are negative upward, hence the minus signs on lifts and blade tops.
 * The quads go through one helper, which hands on a face counter shared within a drawing.
 */
#include "effect/prim/FlatShapePrims.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"

namespace {

constexpr int16_t kFlatShapeAdditive = 0;
constexpr int16_t kFlatShapeAlphaBlend = 1;

// Degrees brought into 0..359.
int32_t FlatShapeWrap(int32_t degrees) { return ((degrees % 360) + 360) % 360; }

// Narrows without clamping. The signed result lets a step notice that a fade has passed 0, as in 3
// - 5 = -2, and then reset the alpha or end the layer.
int16_t FlatShapeAlpha(int32_t alpha) { return static_cast<int16_t>(alpha); }

// Raises `value` by `step` but not above `cap`; a value already at or above the cap is left alone.
int16_t FlatShapeRaiseTo(int16_t value, int32_t step, int32_t cap) {
    if (value >= cap) return value;
    // With a cap of 250, 248 raised by 5 gives 250 and not 253.
    return static_cast<int16_t>(std::min(value + step, cap));
}

// A colour component a script keeps as a float, truncated to its low 8 bits.
int32_t FlatShapeColorByte(float value) { return TruncateScriptValue(value) & 0xFF; }

// A primitive without an owner stays where it is. Rays and blades are built relative to m_pos, so
// copying the owner's position each frame carries them along.
void FlatShapeFollowOwner(CEffectPrim& prim) {
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
}

// The corners are handed on in the given order, so a caller has to list them around the outline; a
// crosswise order would fold the quad. The texture coordinates span 0 to 1 both ways.
void AddFlatShapeQuad(CEffectPrim& prim, int32_t& faceCount, int16_t alpha,
                      const std::array<C3dVector, 4>& corner, const C3dMatrix& view, int16_t blendKind,
                      uint8_t textureIndex, bool absolute, int32_t red, int32_t green, int32_t blue,
                      uint8_t depthMode = 0) {
    prim.AddQuad(faceCount, alpha, corner[0], corner[1], corner[2], corner[3], view, blendKind, textureIndex,
                 absolute, red, green, blue, 0.0f, 1.0f, 0.0f, 1.0f, depthMode);
}

// ---- Sliding squares (86, 92) ----

// Layer frames below this fade the square in and speed it up by 2 per cent; later frames fade it out
// and speed it up by 4 per cent.
constexpr int32_t kSlidingSquareFadeInFrames = 10;
// bytes[1]: 1 narrows the spread and animates four textures; 2 draws the square green.
constexpr uint8_t kSlidingSquareNarrowMode = 1;
constexpr uint8_t kSlidingSquareGreenMode = 2;
constexpr int32_t kSlidingSquareFramesPerTexture = 6;
constexpr int32_t kSlidingSquareTextures = 4;

// The heading from m_pos toward the target point m_offset (x, z), with a random spread.
void AimSlidingSquare(const CEffectPrim& prim, PrimLayer& layer) {
    const int32_t heading = AngleFromVector(prim.m_offset.x - prim.m_pos.x, prim.m_offset.z - prim.m_pos.z);
    // The narrow mode strays by -5 to 5 degrees, the others by -15 to 15.
    const int32_t spread =
        layer.bytes[1] == kSlidingSquareNarrowMode ? RandomBelow(11) - 5 : RandomBelow(31) - 15;
    // The sum can leave the circle on either side: heading 2 with spread -5 is -3, stored as 357.
    layer.angle = static_cast<int16_t>(FlatShapeWrap(heading + spread));
}

// Shared by ids 86 and 92, which differ only in `aimed`: without it the heading already in
// layer.angle is kept. A layer that starts with alpha 0 gains 10 on nine frames, peaks at 90, then
// loses 5 a frame and is switched off on the 19th fading frame.
bool StepSlidingSquareLayers(CEffectPrim& prim, bool aimed) {
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const int32_t oldFrame = layer.frame;
        layer.frame += 1;
        // A negative starting frame works as a delay: a layer set to -5 stays put for five steps
        // and launches on the sixth. This lets the squares of one primitive leave one after
        // another.
        if (layer.frame <= 0) continue;
        float& speed = layer.values[1];
        // The test uses the frame before the increment, so aiming happens exactly once, on the
        // launch frame. That frame also moves the square, but leaves alpha and speed as they were.
        if (oldFrame == 0) {
            if (aimed) AimSlidingSquare(prim, layer);
        } else if (oldFrame < kSlidingSquareFadeInFrames) {
            layer.alpha = FlatShapeAlpha(layer.alpha + 10);
            speed *= 1.02f;
        } else {
            layer.alpha = FlatShapeAlpha(layer.alpha - 5);
            speed *= 1.04f;
            // Testing for below 0 instead of 0 gives one more frame at alpha 0, which the drawing
            // skips, before the layer ends.
            if (layer.alpha < 0) {
                layer.alpha = 0;
                layer.state = 0;
            }
        }
        layer.point[0].x += CosDeg(layer.angle) * speed;
        layer.point[0].z += SinDeg(layer.angle) * speed;
    }
    return true;
}

// ---- Tumbling squares (78) ----

// A square whose centre comes this close above the primitive's ground level has landed.
constexpr float kTumbleLandingHeight = -10.0f;
// Compared with layer.spin, which counts landings for this kind and is not an angle here.
constexpr int16_t kTumbleLandings = 3;
constexpr int32_t kTumbleFadeInFrames = 60;

// Starts a landed square again at a random spot 110 to 159 units up.
void RestartTumblingSquare(PrimLayer& layer) {
    const int32_t x = RandomBelow(101) - 50;
    const int32_t z = RandomBelow(101) - 50;
    const int32_t lift = RandomBelow(50);
    layer.point[0] = C3dVector{static_cast<float>(x), static_cast<float>(-110 - lift), static_cast<float>(z)};
    // Setting the frame back to 0 opens the fade-in window again; without it the restarted square
    // would stay at alpha 0.
    layer.frame = 0;
}

// ---- Diamond (98) ----

constexpr int32_t kDiamondGrowFrames = 50;
constexpr int32_t kDiamondFlashFrames = 5;

// ---- Crossed rays (81) ----

constexpr float kRayGrowLength = 10.0f;
constexpr int32_t kRayFadeFrame = 500;

// ---- Blades (75) ----

constexpr uint8_t kBladeSlowVariant = 1;
constexpr float kBladeFadeDistance = 10.0f;

// Outer and inner heights of blade p as parts of the blade height, and its alpha divisor.
struct BladeShape {
    float outer;
    float inner;
    int32_t alphaDivisor;
};
// The middle blade is the tall, fully bright one; its two neighbours are lower and have a third of
// its alpha, which softens the edges.
constexpr std::array<BladeShape, 3> kBladeShapes{{{0.4f, 0.1f, 3}, {1.0f, 0.2f, 1}, {0.4f, 0.1f, 3}}};

}  // namespace

bool StepAimedSlidingSquares(CEffectPrim& prim) { return StepSlidingSquareLayers(prim, true); }

bool StepSlidingSquares(CEffectPrim& prim) { return StepSlidingSquareLayers(prim, false); }

// Serves both sliding kinds. fvalue is the distance from centre to corner, so the side length is
// about 1.41 times fvalue.
void DrawFlatSquare(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha <= 0) continue;
        int32_t red = 200;
        int32_t green = 200;
        int32_t blue = 255;
        int32_t texture = 0;
        if (layer.bytes[1] == kSlidingSquareNarrowMode) {
            red = 205;
            green = 205;
            // Frames 1 to 5 show texture 0, frames 6 to 11 texture 1, and frame 24 starts over at
            // 0. A delayed layer keeps texture 0, because a negative quotient would turn into a
            // large index in the uint8_t cast.
            if (layer.frame > 0)
                texture = layer.frame / kSlidingSquareFramesPerTexture % kSlidingSquareTextures;
        } else if (layer.bytes[1] == kSlidingSquareGreenMode) {
            red = 0;
            green = 255;
            blue = 0;
        }
        const C3dVector& centre = layer.point[0];
        std::array<C3dVector, 4> corner{};
        for (size_t i = 0; i < corner.size(); ++i) {
            // The extra 45 degrees put the corners on the diagonals, so two sides of the square
            // run parallel to its heading.
            const int32_t angle = FlatShapeWrap(layer.angle + 45 + 90 * static_cast<int32_t>(i));
            corner[i] = C3dVector{centre.x + CosDeg(angle) * layer.fvalue, centre.y,
                                  centre.z + SinDeg(angle) * layer.fvalue};
        }
        AddFlatShapeQuad(prim, faceCount, layer.alpha, corner, view, kFlatShapeAlphaBlend,
                         static_cast<uint8_t>(texture), true, red, green, blue);
    }
}

// The square drops by fvalue a frame and turns 2 degrees, a full tumble in 180 frames. Near the
// ground it keeps sinking while it fades by 10 a frame, and only when alpha has passed 0 does the
// landing count.
bool StepTumblingSquares(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        layer.word = static_cast<int16_t>(FlatShapeWrap(layer.word + 2));
        layer.point[0].y += layer.fvalue;
        if (layer.point[0].y > kTumbleLandingHeight) {
            layer.alpha = FlatShapeAlpha(layer.alpha - 10);
            if (layer.alpha < 0) {
                layer.alpha = 0;
                layer.spin = static_cast<int16_t>(layer.spin + 1);
                // With spin starting at 0, the first two landings restart the square. The third
                // makes spin 3, so it stays down with its alpha at 0.
                if (layer.spin < kTumbleLandings) RestartTumblingSquare(layer);
            }
        }
        // Runs after the restart, so a square put back at frame 0 already gains its first 5 in the
        // same step. From alpha 0 the cap of 250 is reached after 50 raises, inside the window.
        if (layer.frame < kTumbleFadeInFrames) layer.alpha = FlatShapeRaiseTo(layer.alpha, 5, 250);
    }
    return true;
}

void DrawTumblingSquares(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const float size = layer.size;
        const int32_t turn = FlatShapeWrap(layer.angle);
        const float tumbleCos = CosDeg(layer.word);
        const float tumbleSin = SinDeg(layer.word);
        const C3dVector& centre = layer.point[0];
        std::array<C3dVector, 4> corner{};
        for (size_t i = 0; i < corner.size(); ++i) {
            const int32_t angle = FlatShapeWrap(turn + 90 * static_cast<int32_t>(i));
            // `across` is the part of the corner at right angles to the x axis. Splitting it
            // between y and z by the tumble angle spins the square about that axis: it stands
            // upright at word 0 and lies flat at 90.
            const float across = SinDeg(angle) * size;
            corner[i] = C3dVector{centre.x + CosDeg(angle) * size, centre.y + across * tumbleCos,
                                  centre.z + across * tumbleSin};
        }
        AddFlatShapeQuad(prim, faceCount, layer.alpha, corner, view, kFlatShapeAdditive, 0, false,
                         FlatShapeColorByte(layer.values[0]), FlatShapeColorByte(layer.values[1]),
                         FlatShapeColorByte(layer.values[2]));
    }
}

// Starting from alpha 0, five frames of 50 flash it to 250, and 84 frames of 3 fade it out again.
// fvalue grows on frames 1 to 49, by 4.9 in total. The state stays 1, and the drawing skips the
// layer once alpha is 0.
bool StepDiamond(CEffectPrim& prim) {
    PrimLayer& layer = prim.m_layer[0];
    if (layer.state != 1) return true;
    layer.frame += 1;
    const int32_t frame = layer.frame;
    if (frame < kDiamondGrowFrames) layer.fvalue += 0.1f;
    if (frame <= kDiamondFlashFrames) {
        layer.alpha = FlatShapeAlpha(layer.alpha + 50);
    } else {
        layer.alpha = FlatShapeAlpha(std::max(layer.alpha - 3, 0));
    }
    return true;
}

void DrawDiamond(CEffectPrim& prim, const C3dMatrix& view) {
    constexpr std::array<int32_t, 4> kDiamondCornerAngles{90, 180, 270, 0};
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha <= 0) continue;
        const float radius = layer.fvalue;
        const float planeCos = CosDeg(layer.word);
        const float planeSin = SinDeg(layer.word);
        std::array<C3dVector, 4> corner{};
        for (size_t i = 0; i < corner.size(); ++i) {
            // Corners at 90 and 270 degrees have no sideways part and become the bottom and top
            // points; those at 180 and 0 lie sideways in the upright plane whose heading is word.
            const float along = CosDeg(kDiamondCornerAngles[i]) * radius;
            corner[i] = layer.point[0] + C3dVector{planeCos * along, SinDeg(kDiamondCornerAngles[i]) * radius,
                                                   planeSin * along};
        }
        AddFlatShapeQuad(prim, faceCount, layer.alpha, corner, view, kFlatShapeAdditive, 0, true, 60, 60,
                         255);
    }
}

bool StepCrossedRays(CEffectPrim& prim) {
    FlatShapeFollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        // Any state but 0 runs here, unlike the other kinds, which want exactly 1; the drawing
        // uses the same test.
        if (layer.state == 0) continue;
        layer.frame += 1;
        // Growth is by factor, so a length of 0 would stay 0. From 8 it takes 12 frames to pass 10
        // and ends near 10.15.
        if (layer.fvalue < kRayGrowLength) layer.fvalue *= 1.02f;
        if (layer.frame > kRayFadeFrame && layer.alpha > 0) layer.alpha = FlatShapeAlpha(layer.alpha - 1);
        // The fraction is dropped every frame: spin 10 with size 2.7 becomes 12, then 14. One
        // subtraction is enough to wrap while size lies between 0 and 360, as in 359 + 3 = 362,
        // stored as 2.
        int32_t spin = TruncateScriptValue(static_cast<float>(layer.spin) + layer.size);
        if (spin >= 360) spin -= 360;
        layer.spin = static_cast<int16_t>(spin);
    }
    return true;
}

void DrawCrossedRays(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state == 0 || layer.alpha <= 0) continue;
        // The pulse runs from 0 to twice fvalue: with fvalue 10 the ray is 20 long at spin 90 and
        // shrinks to nothing at 270.
        const float length = layer.fvalue + layer.fvalue * SinDeg(layer.spin);
        const float baseY = -layer.values[3];
        const float reach = CosDeg(layer.word) * length;
        const C3dVector tip{CosDeg(layer.angle) * reach, SinDeg(layer.word) * length + baseY,
                            SinDeg(layer.angle) * reach};
        const int32_t red = FlatShapeColorByte(layer.values[0]);
        const int32_t green = FlatShapeColorByte(layer.values[1]);
        const int32_t blue = FlatShapeColorByte(layer.values[2]);
        // Passing the tip twice collapses the quad into a triangle with a base one unit wide. This
        // one has its base along x and the next along z, so the ray keeps some width when one of
        // them is seen edge-on.
        AddFlatShapeQuad(prim, faceCount, layer.alpha,
                         {C3dVector{0.5f, baseY, 0.0f}, tip, tip, C3dVector{-0.5f, baseY, 0.0f}}, view,
                         kFlatShapeAdditive, 0, false, red, green, blue);
        AddFlatShapeQuad(prim, faceCount, layer.alpha,
                         {C3dVector{0.0f, baseY, 0.5f}, tip, tip, C3dVector{0.0f, baseY, -0.5f}}, view,
                         kFlatShapeAdditive, 0, false, red, green, blue);
    }
}

// values[0] is the distance of the inner end and fvalue the blade's length, so the outer end gains
// 2 units a frame in the slow variant and 3 otherwise. From zero distance and alpha, the slow
// variant rises to 25, starts fading on frame 11 and ends on frame 23.
bool StepBlades(CEffectPrim& prim) {
    FlatShapeFollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        layer.values[0] += 1.0f;
        if (layer.values[0] > kBladeFadeDistance) {
            layer.alpha = FlatShapeAlpha(layer.alpha - 2);
            if (layer.alpha < 0) {
                layer.alpha = 0;
                layer.state = 0;
            }
        }
        if (layer.bytes[0] == kBladeSlowVariant) {
            layer.fvalue += 1.0f;
            if (layer.size < 2.0f) layer.size += 0.2f;
            if (layer.frame <= 5) layer.alpha = FlatShapeAlpha(layer.alpha + 5);
        } else {
            layer.fvalue += 2.0f;
            if (layer.size < 4.0f) layer.size += 0.4f;
            if (layer.frame <= 7) layer.alpha = FlatShapeAlpha(layer.alpha + 5);
        }
    }
    return true;
}

void DrawBlades(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.alpha <= 0) continue;
        const float inner = layer.values[0];
        const float outer = layer.values[0] + layer.fvalue;
        const float height = layer.size;
        for (size_t p = 0; p < kBladeShapes.size(); ++p) {
            const BladeShape& shape = kBladeShapes[p];
            // The three blades stand one degree apart around the layer's heading; wrapping turns
            // the -1 of heading 0 into 359.
            const int32_t angle = FlatShapeWrap(layer.angle - 1 + static_cast<int32_t>(p));
            const float cosine = CosDeg(angle);
            const float sine = SinDeg(angle);
            const C3dVector innerEnd{inner * cosine, 0.0f, inner * sine};
            const C3dVector outerEnd{outer * cosine, 0.0f, outer * sine};
            const C3dVector outerTop{outerEnd.x, -height * shape.outer, outerEnd.z};
            const C3dVector innerTop{innerEnd.x, -height * shape.inner, innerEnd.z};
            // Integer division keeps the side blades faint: alpha 25 gives them 8.
            AddFlatShapeQuad(prim, faceCount, FlatShapeAlpha(layer.alpha / shape.alphaDivisor),
                             {innerEnd, outerEnd, outerTop, innerTop}, view, kFlatShapeAdditive, 0, false,
                             255, 255, 255);
        }
    }
}

// Ids 86 and 92 share a drawing but not a step; the other kinds have one of each.
void RegisterFlatShapePrims(PrimKindTable& table) {
    table.SetStep(86, StepAimedSlidingSquares);
    table.SetStep(92, StepSlidingSquares);
    table.SetDrawing(86, DrawFlatSquare);
    table.SetDrawing(92, DrawFlatSquare);
    table.SetStep(78, StepTumblingSquares);
    table.SetDrawing(78, DrawTumblingSquares);
    table.SetStep(98, StepDiamond);
    table.SetDrawing(98, DrawDiamond);
    table.SetStep(81, StepCrossedRays);
    table.SetDrawing(81, DrawCrossedRays);
    table.SetStep(75, StepBlades);
    table.SetDrawing(75, DrawBlades);
}
