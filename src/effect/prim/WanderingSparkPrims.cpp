#include "effect/prim/WanderingSparkPrims.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"

namespace {

constexpr int32_t kWanderSparkPrimId = 111;
constexpr int32_t kBurstSparkPrimId = 115;
constexpr int32_t kWispSquarePrimId = 130;

// The wandering angles chase their targets up by 3 and down by 2 degrees a frame.
constexpr float kSparkAngleStepUp = 3.0f;
constexpr float kSparkAngleStepDown = 2.0f;
// AddQuad's additive blend kind.
constexpr int16_t kSparkBlendAdditive = 0;

// Points of the layer records: spark or wisp A, B, C and (wisps only) D.
constexpr size_t kSparkPointA = 2;
constexpr size_t kSparkPointB = 0;
constexpr size_t kSparkPointC = 3;
constexpr size_t kSparkPointD = 1;

struct SparkColor {
    int32_t red;
    int32_t green;
    int32_t blue;
};

// The sine of a float angle truncated to whole degrees.
float SparkSine(float degrees) { return SinDeg(TruncateScriptValue(degrees)); }
float SparkCosine(float degrees) { return CosDeg(TruncateScriptValue(degrees)); }

// The angle of every (current, target) pair among the first `pairs` pairs of values.
void StepSparkAngles(PrimLayer& layer, size_t pairs) {
    for (size_t pair = 0; pair < pairs; ++pair)
        WanderAngle(layer.values[2 * pair], layer.values[2 * pair + 1], kSparkAngleStepUp,
                    kSparkAngleStepDown);
}

// Every kind of this family faces the camera and stands where its owner stands.
void FollowSparkOwner(CEffectPrim& prim) {
    prim.StepCameraAngles();
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
}

// ---- Id 111 ----

// Bright for nine frames, held to frame 30, then down by 3 a frame to 0.
void StepWanderSparkAlpha(PrimLayer& layer) {
    for (size_t index = 12; index <= 14; ++index) {
        float& alpha = layer.values[index];
        if (layer.frame < 10) {
            alpha += 20.0f;
        } else if (layer.frame > 30) {
            alpha = std::max(alpha - 3.0f, 0.0f);
        }
    }
}

// A spark drifts sideways only while it is above the ground plane (y < 0).
void MoveWanderSparks(PrimLayer& layer) {
    const float step = layer.size;
    C3dVector& sparkA = layer.point[kSparkPointA];
    if (sparkA.y < 0.0f) {
        sparkA.x += SparkSine(layer.values[0]) * step;
        sparkA.z += SparkSine(layer.values[2]) * step;
    }
    sparkA.y -= step;  // rises

    C3dVector& sparkB = layer.point[kSparkPointB];
    if (sparkB.y < 0.0f) {
        sparkB.x -= SparkSine(layer.values[4]) * step;
        sparkB.z -= SparkSine(layer.values[6]) * step;
    }
    sparkB.y += step;  // sinks

    C3dVector& sparkC = layer.point[kSparkPointC];
    if (sparkC.y < 0.0f) {
        sparkC.x += SparkSine(layer.values[8]) * step * 1.2f;
        sparkC.z -= SparkSine(layer.values[10]) * step * 1.2f;
    }
}

// ---- Id 115 ----

// One step of `step` units along the heading `yaw` tilted up by `pitch`.
void ShootBurstSpark(C3dVector& spark, float yaw, float pitch, float step) {
    spark.y -= SparkSine(pitch) * step;
    const float level = SparkCosine(pitch) * step;
    spark.x += SparkSine(yaw) * level;
    spark.z += SparkCosine(yaw) * level;
}

// ---- Drawing of 111 and 115 ----

// The colour of spark 0 (A), 1 (B) or 2 (C) by the layer's colour kind; none
// for a kind outside 0..4.
std::optional<SparkColor> SparkTripleColor(float colorKind, size_t spark) {
    if (colorKind == 0.0f) return SparkColor{80, 80, 255};
    if (colorKind == 1.0f) return SparkColor{255, 200, 200};
    if (colorKind == 2.0f) return SparkColor{255, 160, 160};
    if (colorKind == 3.0f) return SparkColor{255, 120, 120};
    if (colorKind == 4.0f) {
        constexpr std::array<SparkColor, 3> kBlueShades{{{40, 40, 255}, {10, 10, 255}, {70, 70, 255}}};
        return kBlueShades[spark];
    }
    return std::nullopt;
}

// A quad's alpha from a float alpha: truncated, 0 when negative.
int16_t SparkQuadAlpha(float alpha) { return static_cast<int16_t>(std::max(TruncateScriptValue(alpha), 0)); }

// The camera-facing square `square` placed at `at`, additive, with the whole texture 0.
void AddSparkSquare(CEffectPrim& prim, int32_t& faceCount, const std::array<C3dVector, 4>& square,
                    const C3dVector& at, int16_t alpha, const SparkColor& color, const C3dMatrix& view) {
    prim.AddQuad(faceCount, alpha, square[0] + at, square[1] + at, square[2] + at, square[3] + at, view,
                 kSparkBlendAdditive, 0, false, color.red, color.green, color.blue, 0.0f, 1.0f, 0.0f, 1.0f,
                 0);
}

// ---- Id 130 ----

// One wisp of a layer: its point, its glow byte, its flicker counter byte
// and which of the two stray tests it takes.
struct WispSlot {
    size_t point;
    size_t glow;
    size_t counter;
    bool strayAtThirty;
};

constexpr std::array<WispSlot, 4> kWispSlots{{
    {kSparkPointA, 11, 7, true},
    {kSparkPointB, 12, 8, true},
    {kSparkPointC, 13, 9, false},
    {kSparkPointD, 14, 10, false},
}};

constexpr int32_t kWispGlowMax = 120;
// The single rising wisp of mode 1 starts over after this many frames.
constexpr int32_t kRisingWispFrames = 3000;

// The glow is a signed byte.
int32_t WispGlow(const PrimLayer& layer, const WispSlot& wisp) {
    return static_cast<int8_t>(layer.bytes[wisp.glow]);
}
void SetWispGlow(PrimLayer& layer, const WispSlot& wisp, int32_t glow) {
    layer.bytes[wisp.glow] = static_cast<uint8_t>(static_cast<int8_t>(glow));
}

void BrightenWisp(PrimLayer& layer, const WispSlot& wisp) {
    const int32_t glow = WispGlow(layer, wisp);
    if (glow < kWispGlowMax) SetWispGlow(layer, wisp, glow + 1);
}

// Wisps A and B stray once the whole part of |x| or |z| reaches 30; C and
// D once the whole part of |x| passes 30, or that of |z| does while the
// whole part of |x| is below 30 (a whole part of exactly 30 in x keeps C
// and D in, whatever z is). Comparing the floats keeps far-off points exact.
bool WispHasStrayed(const PrimLayer& layer, const WispSlot& wisp, bool risingMode) {
    const C3dVector& point = layer.point[wisp.point];
    const float x = std::fabs(point.x);
    const float z = std::fabs(point.z);
    if (wisp.strayAtThirty)
        return (risingMode && layer.frame > kRisingWispFrames) || x >= 30.0f || z >= 30.0f;
    return x >= 31.0f || (x < 30.0f && z >= 31.0f);
}

// A strayed wisp fades by 2 a frame; at a glow of 1 or less it starts again
// near the owner (mode 1: at the owner, with the layer's frame count reset).
void FadeStrayWisp(PrimLayer& layer, const WispSlot& wisp, bool risingMode) {
    const int32_t glow = WispGlow(layer, wisp) - 2;
    SetWispGlow(layer, wisp, glow);
    if (glow > 1) return;
    C3dVector& point = layer.point[wisp.point];
    if (risingMode) {
        layer.frame = 0;
        point = C3dVector{};
        return;
    }
    point.x = static_cast<float>(RandomBelow(31) - 15);
    point.z = static_cast<float>(RandomBelow(31) - 15);
}

// Now and then (1 in 20 draws in mode 1, else 1 in 125) a bright wisp
// starts a flicker: 90 frames dimming by 6, then brightening by 4 up to
// counter 120, when the counter rests again.
void FlickerWisp(PrimLayer& layer, const WispSlot& wisp, bool risingMode) {
    const int32_t draw = RandomBelow(risingMode ? 20 : 125);
    uint8_t& counter = layer.bytes[wisp.counter];
    if (draw == 0 && WispGlow(layer, wisp) > 100 && counter == 0) counter = 1;
    if (counter < 1) return;
    counter = static_cast<uint8_t>(counter + 1);
    if (counter <= 90) {
        SetWispGlow(layer, wisp, std::max(WispGlow(layer, wisp) - 6, 0));
    } else if (counter < kWispGlowMax) {
        SetWispGlow(layer, wisp, std::min(WispGlow(layer, wisp) + 4, kWispGlowMax));
    } else {
        counter = 0;
    }
}

void StrayOrFlickerWisp(PrimLayer& layer, const WispSlot& wisp, bool risingMode) {
    if (WispHasStrayed(layer, wisp, risingMode)) {
        FadeStrayWisp(layer, wisp, risingMode);
    } else {
        FlickerWisp(layer, wisp, risingMode);
    }
}

// Moves the wisps of one active layer; false when the layer is in mode 1,
// whose single wisp stops the step for the layers after it.
bool MoveWispLayer(PrimLayer& layer) {
    const bool risingMode = layer.bytes[0] == 1;
    BrightenWisp(layer, kWispSlots[0]);
    float drift = 0.03f;
    if (!risingMode) {
        for (size_t wisp = 1; wisp < kWispSlots.size(); ++wisp) BrightenWisp(layer, kWispSlots[wisp]);
        drift = 0.05f;
    }
    StepSparkAngles(layer, 8);

    C3dVector& wispA = layer.point[kSparkPointA];
    if (risingMode) {
        wispA.y += SparkSine(layer.values[0]) * drift;
    } else {
        wispA.x += SparkSine(layer.values[0]) * drift;
        wispA.z += SparkSine(layer.values[2]) * drift;
    }
    StrayOrFlickerWisp(layer, kWispSlots[0], risingMode);
    if (risingMode) return false;

    C3dVector& wispB = layer.point[kSparkPointB];
    wispB.x -= SparkSine(layer.values[4]) * drift;
    wispB.z -= SparkSine(layer.values[6]) * drift;
    StrayOrFlickerWisp(layer, kWispSlots[1], false);

    C3dVector& wispC = layer.point[kSparkPointC];
    wispC.x += SparkSine(layer.values[8]) * drift;
    wispC.z -= SparkSine(layer.values[10]) * drift;
    StrayOrFlickerWisp(layer, kWispSlots[2], false);

    C3dVector& wispD = layer.point[kSparkPointD];
    wispD.x -= SparkSine(layer.values[12]) * drift;
    wispD.z += SparkSine(layer.values[14]) * drift;
    StrayOrFlickerWisp(layer, kWispSlots[3], false);
    return true;
}

SparkColor WispColor(uint8_t colorKind) {
    switch (colorKind) {
        case 7:
            return {250, 70, 100};
        case 8:
            return {250, 250, 10};
        case 10:
            return {250, 250, 250};
        default:
            return {70, 120, 100};
    }
}

}  // namespace

bool ProcessWanderSparks(CEffectPrim& prim) {
    FollowSparkOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        StepSparkAngles(layer, 6);
        StepWanderSparkAlpha(layer);
        MoveWanderSparks(layer);
    }
    return true;
}

bool ProcessBurstSparks(CEffectPrim& prim) {
    FollowSparkOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        const float step = layer.size;
        ShootBurstSpark(layer.point[kSparkPointA], layer.values[0], layer.values[2], step);
        ShootBurstSpark(layer.point[kSparkPointB], layer.values[4], layer.values[6], step);
        ShootBurstSpark(layer.point[kSparkPointC], layer.values[8], layer.values[10], step);
        if (layer.frame > 25) {
            layer.size *= 0.9f;
            for (size_t index = 12; index <= 14; ++index)
                layer.values[index] = std::max(layer.values[index] - 6.0f, 0.0f);
        }
    }
    return true;
}

void DrawSparkTriples(CEffectPrim& prim, const C3dMatrix& view) {
    constexpr std::array<size_t, 3> kSparkPoints{kSparkPointA, kSparkPointB, kSparkPointC};
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const std::array<C3dVector, 4> square = CameraFacingSquare(prim, layer.fvalue);
        for (size_t spark = 0; spark < kSparkPoints.size(); ++spark) {
            const C3dVector& at = layer.point[kSparkPoints[spark]];
            // Only a square whose first corner is at or above the ground plane.
            if (square[0].y + at.y > 0.0f) continue;
            const std::optional<SparkColor> color = SparkTripleColor(layer.values[15], spark);
            if (!color) continue;
            AddSparkSquare(prim, faceCount, square, at, SparkQuadAlpha(layer.values[12 + spark]), *color,
                           view);
        }
    }
}

bool ProcessWisps(CEffectPrim& prim) {
    FollowSparkOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        layer.frame += 1;  // counted even while the layer is off
        if (layer.state != 1) continue;
        if (!MoveWispLayer(layer)) break;
    }
    return true;
}

void DrawWispSquares(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faceCount = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const std::array<C3dVector, 4> square = CameraFacingSquare(prim, layer.fvalue);
        const SparkColor color = WispColor(layer.bytes[5]);
        for (const WispSlot& wisp : kWispSlots) {
            const auto alpha = static_cast<int16_t>(2 * std::max(WispGlow(layer, wisp), 0));
            AddSparkSquare(prim, faceCount, square, layer.point[wisp.point], alpha, color, view);
        }
    }
}

void RegisterWanderingSparkPrims(PrimKindTable& table) {
    table.SetStep(kWanderSparkPrimId, ProcessWanderSparks);
    table.SetDrawing(kWanderSparkPrimId, DrawSparkTriples);
    table.SetStep(kBurstSparkPrimId, ProcessBurstSparks);
    table.SetDrawing(kBurstSparkPrimId, DrawSparkTriples);
    table.SetStep(kWispSquarePrimId, ProcessWisps);
    table.SetDrawing(kWispSquarePrimId, DrawWispSquares);
}
