#include "effect/prim/WobblingRingPrims.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"

namespace {

constexpr int32_t kWobbleFullCircle = 360;
// A ring has 20 segments (21 points); the point index never passes 20.
constexpr int32_t kWobbleRingSegments = 20;
// Wall point j stands at this many degrees times j of the height profile.
constexpr int32_t kWobbleProfileStep = 9;
// How far the wall heights wobble around the base height.
constexpr float kWobbleAmplitude = 0.3f;
constexpr float kWobbleBloomAmplitude = 0.15f;
// A blooming ring restarts at this tilt; the tilt never falls below the lowest one.
constexpr int16_t kWobbleBloomRestartTilt = 74;
constexpr int16_t kWobbleBloomLowestTilt = 10;
constexpr float kWobbleBloomGrowth = 0.07f;
constexpr float kWobbleRestingGrowth = 0.04f;
// Exact base heights that also ask for the ring of 144 to be lifted by 2 or 1 units.
constexpr float kWobbleLiftTwoMarker = 6.001f;
constexpr float kWobbleLiftOneMarker = 24.001f;
// 158 and 173 draw their rings this far below m_pos (y grows downward).
constexpr float kWobbleDroppedRingHeight = 5.0f;
// 146 moves its inner points by this share of the drift, its outer points by all of it.
constexpr float kWobbleDriftInnerShare = 0.75f;
// 149: the colour kind that draws only the coloured pass, with a slower texture.
constexpr int16_t kWobbleTwoPassSinglePassKind = 10;
constexpr int32_t kWobbleTwoPassSlowTextureFrames = 3;

// The shares of the base height of the 21 wall points of a pulsing ring (146):
// low at both ends of the arc, full in the middle.
constexpr std::array<float, 21> kWobblePulsingWallShares{0.4f, 0.5f, 0.6f, 0.70000005f, 0.8f, 0.9f, 1.0f,
                                                         1.0f, 1.0f, 1.0f, 1.0f,        1.0f, 1.0f, 1.0f,
                                                         1.0f, 0.9f, 0.8f, 0.70000005f, 0.6f, 0.5f, 0.4f};

// A whole degree brought into 0..359.
int32_t WobbleWrap(int32_t angle) {
    return ((angle % kWobbleFullCircle) + kWobbleFullCircle) % kWobbleFullCircle;
}

bool WobbleMinimalEffects() { return GetClientState().m_minEffect == 1; }

void WobbleFollowOwner(CEffectPrim& prim) {
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
}

// alpha += amount, at most `most` (an alpha already above is brought down to it).
void RaiseWobbleAlpha(PrimLayer& layer, int32_t amount, int32_t most) {
    layer.alpha = static_cast<int16_t>(std::min(layer.alpha + amount, most));
}

// alpha -= amount, not below 0.
void FadeWobbleAlpha(PrimLayer& layer, int32_t amount) {
    layer.alpha = static_cast<int16_t>(std::max(layer.alpha - amount, 0));
}

// The wobble phase of layer k: (frame + 90k) for layers 0 and 1,
// 2 (frame + 45k) for layers 2 and 3, in degrees below 360.
int32_t WobblePhase(size_t layerIndex, int32_t frame) {
    const auto k = static_cast<int32_t>(layerIndex);
    if (layerIndex < 2) return (frame + 90 * k) % kWobbleFullCircle;
    return ((frame + 45 * k) * 2) % kWobbleFullCircle;
}

// h_j = b + b sin(9j) amplitude sin(phase): the wall swings up and down
// around its base height b, most in the middle of the arc.
void SetWobbleHeights(PrimLayer& layer, size_t layerIndex, float amplitude) {
    const float wave = SinDeg(WobblePhase(layerIndex, layer.frame));
    const float base = layer.size;
    for (size_t j = 0; j < layer.values.size(); ++j) {
        const float profile = SinDeg(static_cast<int32_t>(j) * kWobbleProfileStep);
        layer.values[j] = base + base * profile * amplitude * wave;
    }
}

// The step of one active layer, after its frame was counted.
using WobbleLayerStep = void (*)(CEffectPrim&, PrimLayer&);

// Counts the frame of every active layer, runs `step` on it (only from its
// first positive frame when `fromFirstFrame` is set) and sets its wall heights.
void StepWobbleLayers(CEffectPrim& prim, WobbleLayerStep step, bool fromFirstFrame, float amplitude) {
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.state != 1) continue;
        layer.frame += 1;
        if (!fromFirstFrame || layer.frame > 0) step(prim, layer);
        SetWobbleHeights(layer, k, amplitude);
    }
}

void TurnWobbleLayer(CEffectPrim& prim, PrimLayer& layer) {
    layer.angle = static_cast<int16_t>(WobbleWrap(layer.angle + 3));
    if (layer.frame < 30) RaiseWobbleAlpha(layer, 3, 100);
    if (layer.frame > prim.m_lifeTime - 46) FadeWobbleAlpha(layer, 2);
}

void TurnWobbleLayerSlowly(CEffectPrim& prim, PrimLayer& layer) {
    layer.angle = static_cast<int16_t>(WobbleWrap(layer.angle + 1));
    if (layer.frame < 30) RaiseWobbleAlpha(layer, 5, WobbleMinimalEffects() ? 80 : 150);
    if (layer.frame > prim.m_lifeTime - 46) FadeWobbleAlpha(layer, 4);
}

// The bloom of 158 and 144: the ring widens and its tilt falls while it
// brightens by 10 a frame; once its radius passes `limit` it fades by 3 a
// frame, and when faded out it may start again at `restartRadius`.
void BloomWobbleLayer(PrimLayer& layer, float limit, float restartRadius, bool restarting) {
    const float grown = layer.fvalue + kWobbleBloomGrowth;
    layer.fvalue = grown;
    layer.word = static_cast<int16_t>(layer.word - 1);
    int32_t shown = layer.alpha;
    if (layer.word < kWobbleBloomLowestTilt) {
        layer.word = kWobbleBloomLowestTilt;
        shown = 0;
    }
    if (grown < limit) {
        layer.alpha = static_cast<int16_t>(shown + 10);
        return;
    }
    layer.alpha = static_cast<int16_t>(shown - 3);
    if (layer.alpha > 0) return;
    layer.alpha = 0;
    if (!restarting) return;
    layer.fvalue = restartRadius;
    layer.word = kWobbleBloomRestartTilt;
}

void BloomWobbleLayerAlways(CEffectPrim& /*prim*/, PrimLayer& layer) {
    BloomWobbleLayer(layer, 3.5f, 2.87f, true);
}

void BloomWobbleLayerUntilLate(CEffectPrim& prim, PrimLayer& layer) {
    BloomWobbleLayer(layer, 4.0f, 3.37f, layer.frame < prim.m_lifeTime - 30);
}

// 169: the ring widens from its rest radius point[1].x by 0.04 a frame while
// it brightens; one unit out it fades, and then it starts again at rest.
void BloomRestingWobbleLayer(CEffectPrim& /*prim*/, PrimLayer& layer) {
    layer.fvalue += kWobbleRestingGrowth;
    layer.word = static_cast<int16_t>(layer.word - 1);
    if (layer.word < kWobbleBloomLowestTilt) {
        layer.word = kWobbleBloomLowestTilt;
        layer.alpha = 0;
    }
    const float restRadius = layer.point[1].x;
    if (layer.fvalue < restRadius + 1.0f) {
        RaiseWobbleAlpha(layer, 10, 200);
        return;
    }
    layer.alpha = static_cast<int16_t>(layer.alpha - 2);
    if (layer.alpha > 0) return;
    layer.alpha = 0;
    layer.fvalue = restRadius;
    layer.word = kWobbleBloomRestartTilt;
}

// 146, one layer from its first positive frame: drift, pulse, heights.
void PulseDriftingWobbleLayer(PrimLayer& layer) {
    const int32_t drift = WobbleWrap(layer.angle - 15);
    layer.point[1].x += CosDeg(drift);
    layer.point[1].z += SinDeg(drift);
    if (layer.angle > 359) layer.angle = static_cast<int16_t>(layer.angle - kWobbleFullCircle);

    if (layer.frame < 10) {
        RaiseWobbleAlpha(layer, 25, WobbleMinimalEffects() ? 125 : 250);
    } else {
        layer.alpha = static_cast<int16_t>(layer.alpha - 10);
        if (layer.alpha < 0) {
            // One pulse is over: the next one is flatter and smaller.
            layer.word = static_cast<int16_t>(layer.word - 20);
            layer.alpha = 0;
            layer.frame = 0;
            layer.fvalue -= 0.4f;
            if (layer.word < 41) {
                layer.state = 0;
                layer.word = 40;
            }
        }
    }

    // The wall rises over the first 15 frames of a pulse.
    const bool rising = layer.frame < 16;
    const float rise = SinDeg(6 * layer.frame);
    for (size_t j = 0; j < layer.values.size(); ++j) {
        float height = layer.size * kWobblePulsingWallShares[j];
        if (rising) height *= rise;
        layer.values[j] = std::max(height, 0.0f);
    }
}

// Where a ring's inner circle lies and how its points are moved.
struct WobbleRingPlace {
    float innerRadius;
    float innerHeight;
    C3dVector innerShift;  // subtracted from every inner point
    C3dVector outerShift;  // subtracted from every outer point
};

// One wall segment: the previous and the current point on the ring and above it.
struct WobbleSegment {
    int32_t index;
    C3dVector previousInner;
    C3dVector inner;
    C3dVector outer;
    C3dVector previousOuter;
};

// Calls `addSegment` with every segment of the layer's ring: points every
// spin / 20 degrees from `angle` over the arc `spin` (a full circle closes
// on its first point). An arc below 20 degrees has no whole step and draws
// nothing, as does a negative arc.
template <typename AddSegment>
void ForEachWobbleSegment(const PrimLayer& layer, const WobbleRingPlace& place, AddSegment addSegment) {
    const int32_t arc = layer.spin;
    if (arc < 0) return;
    const int32_t step = arc / kWobbleRingSegments;
    if (step <= 0) return;
    const float tiltCos = CosDeg(layer.word);
    const float tiltSin = SinDeg(layer.word);
    C3dVector previousInner;
    C3dVector previousOuter;
    for (int32_t offset = 0, point = 0; offset <= arc;
         offset += step, point = std::min(point + 1, kWobbleRingSegments)) {
        int32_t angle = (layer.angle + offset) % kWobbleFullCircle;
        if (arc == kWobbleFullCircle && point == kWobbleRingSegments) angle = layer.angle;
        const float cosA = CosDeg(angle);
        const float sinA = SinDeg(angle);
        const float height = layer.values[static_cast<size_t>(point)];
        const float reach = place.innerRadius + height * tiltCos;
        const C3dVector inner =
            C3dVector{place.innerRadius * cosA, place.innerHeight, place.innerRadius * sinA} -
            place.innerShift;
        const C3dVector outer =
            C3dVector{reach * cosA, place.innerHeight - height * tiltSin, reach * sinA} - place.outerShift;
        if (point > 0) addSegment(WobbleSegment{point - 1, previousInner, inner, outer, previousOuter});
        previousInner = inner;
        previousOuter = outer;
    }
}

// The texture of a ring: frame `frame` of the texture list.
uint8_t WobbleTextureIndex(int32_t frame, int32_t textureCount) {
    return static_cast<uint8_t>(frame % std::max(textureCount, 1));
}

void AddWobbleSegment(CEffectPrim& prim, int32_t& faces, const WobbleSegment& segment, int16_t firstAlpha,
                      int16_t secondAlpha, const C3dMatrix& view, uint8_t textureIndex) {
    prim.AddPresetQuad(faces, segment.index, firstAlpha, secondAlpha, segment.previousInner, segment.inner,
                       segment.outer, segment.previousOuter, view, textureIndex);
}

// The rings of one look: inner circle at `innerHeight`, colour m_scale, both alphas the layer's.
void DrawWobbleRingsAt(CEffectPrim& prim, const C3dMatrix& view, bool fromFirstFrame,
                       float (*innerHeight)(const PrimLayer&)) {
    int32_t faces = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || (fromFirstFrame && layer.frame <= 0)) continue;
        const WobbleRingPlace place{layer.fvalue, innerHeight(layer), {}, {}};
        const uint8_t texture = WobbleTextureIndex(layer.frame, prim.m_numTexture);
        ForEachWobbleSegment(layer, place, [&](const WobbleSegment& segment) {
            AddWobbleSegment(prim, faces, segment, layer.alpha, layer.alpha, view, texture);
        });
    }
}

float WobbleDroppedHeight(const PrimLayer& /*layer*/) { return kWobbleDroppedRingHeight; }

float WobbleLiftedHeight(const PrimLayer& layer) {
    if (layer.size == kWobbleLiftTwoMarker) return -2.0f;
    if (layer.size == kWobbleLiftOneMarker) return -1.0f;
    return 0.0f;
}

// 149's colour kinds: the colour preset of the coloured pass and the factor of its first alpha.
struct WobbleTwoPassColorKind {
    bool known;
    float preset;
    int32_t alphaFactor;
};

WobbleTwoPassColorKind WobbleTwoPassColorKindOf(int16_t kind) {
    if (kind <= 2) return {true, 17.0f, 3};
    switch (kind) {
        case 3:
            return {true, 18.0f, 3};
        case 4:
            return {true, 19.0f, 2};
        case 5:
            return {true, 20.0f, 2};
        case 6:
            return {true, 5.0f, 2};
        case 7:
            return {true, 21.0f, 2};
        case 8:
            return {true, 22.0f, 2};
        case 9:
            return {true, 30.0f, WobbleMinimalEffects() ? 1 : 2};
        case 10:
            return {true, 6.0f, 3};
        default:
            // An unknown kind keeps the preset already in m_scale at the layer's alpha.
            return {false, 0.0f, 1};
    }
}

}  // namespace

bool StepTurningWobbleRings(CEffectPrim& prim) {
    StepWobbleLayers(prim, TurnWobbleLayer, true, kWobbleAmplitude);
    return true;
}

bool StepSlowWobbleRings(CEffectPrim& prim) {
    StepWobbleLayers(prim, TurnWobbleLayerSlowly, true, kWobbleAmplitude);
    return true;
}

bool StepBloomingWobbleRings(CEffectPrim& prim) {
    StepWobbleLayers(prim, BloomWobbleLayerAlways, true, kWobbleBloomAmplitude);
    return true;
}

bool StepLateBloomingWobbleRings(CEffectPrim& prim) {
    StepWobbleLayers(prim, BloomWobbleLayerUntilLate, true, kWobbleAmplitude);
    return true;
}

bool StepRestingWobbleRings(CEffectPrim& prim) {
    WobbleFollowOwner(prim);
    StepWobbleLayers(prim, BloomRestingWobbleLayer, false, kWobbleAmplitude);
    return true;
}

bool StepDriftingWobbleRings(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        if (layer.frame > 0) PulseDriftingWobbleLayer(layer);
    }
    return true;
}

void DrawTwoPassWobbleRings(CEffectPrim& prim, const C3dMatrix& view) {
    int32_t faces = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        const int16_t kind = layer.viewAngle;
        const WobbleTwoPassColorKind color = WobbleTwoPassColorKindOf(kind);
        const bool plainPass = kind != kWobbleTwoPassSinglePassKind;
        const int32_t textureFrame = plainPass ? layer.frame : layer.frame / kWobbleTwoPassSlowTextureFrames;
        const uint8_t texture = WobbleTextureIndex(textureFrame, prim.m_numTexture);
        const auto colorAlpha = std::min<int16_t>(
            255, static_cast<int16_t>(color.alphaFactor * static_cast<int32_t>(layer.alpha)));
        const WobbleRingPlace place{layer.fvalue + SinDeg(layer.angle), 0.0f, {}, {}};
        ForEachWobbleSegment(layer, place, [&](const WobbleSegment& segment) {
            if (plainPass) {
                prim.m_scale = 0.0f;
                AddWobbleSegment(prim, faces, segment, layer.alpha, layer.alpha, view, texture);
            }
            if (color.known) prim.m_scale = color.preset;
            AddWobbleSegment(prim, faces, segment, colorAlpha, layer.alpha, view, texture);
        });
    }
}

void DrawDroppedWobbleRings(CEffectPrim& prim, const C3dMatrix& view) {
    DrawWobbleRingsAt(prim, view, true, WobbleDroppedHeight);
}

void DrawLiftedWobbleRings(CEffectPrim& prim, const C3dMatrix& view) {
    DrawWobbleRingsAt(prim, view, false, WobbleLiftedHeight);
}

void DrawDriftingWobbleRings(CEffectPrim& prim, const C3dMatrix& view) {
    const C3dVector drift{prim.m_layer[0].point[1].x, 0.0f, prim.m_layer[0].point[1].z};
    const C3dVector innerDrift = drift * kWobbleDriftInnerShare;
    int32_t faces = 0;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1 || layer.frame <= 0) continue;
        const WobbleRingPlace place{layer.fvalue, 0.0f, innerDrift, drift};
        const uint8_t texture = WobbleTextureIndex(layer.frame, prim.m_numTexture);
        ForEachWobbleSegment(layer, place, [&](const WobbleSegment& segment) {
            prim.m_scale = layer.point[3].x;
            AddWobbleSegment(prim, faces, segment, layer.alpha, layer.alpha, view, texture);
        });
    }
}

void RegisterWobblingRingPrims(PrimKindTable& table) {
    table.SetStep(149, StepTurningWobbleRings);
    table.SetDrawing(149, DrawTwoPassWobbleRings);
    table.SetStep(173, StepSlowWobbleRings);
    table.SetDrawing(173, DrawDroppedWobbleRings);
    table.SetStep(158, StepBloomingWobbleRings);
    table.SetDrawing(158, DrawDroppedWobbleRings);
    table.SetStep(144, StepLateBloomingWobbleRings);
    table.SetDrawing(144, DrawLiftedWobbleRings);
    // 169 is drawn by the ten-segment ring band drawing of primitive 36.
    table.SetStep(169, StepRestingWobbleRings);
    table.SetStep(146, StepDriftingWobbleRings);
    table.SetDrawing(146, DrawDriftingWobbleRings);
}
