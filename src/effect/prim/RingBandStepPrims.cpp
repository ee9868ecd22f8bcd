#include "effect/prim/RingBandStepPrims.h"

#include <algorithm>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"

namespace {

constexpr int32_t kBandStepFullCircle = 360;
// Segment j of a height profile stands at this many degrees times j.
constexpr int32_t kBandStepProfileStep = 9;
// The frames over which a wall rises to its full height.
constexpr int32_t kBandStepRiseFrames = 90;

void BandStepFollowOwner(CEffectPrim& prim) {
    if (prim.m_owner != nullptr) prim.m_pos = prim.m_owner->m_pos;
}

// sin(9j) of segment j: 0 at both ends of the arc, 1 in its middle.
float BandStepProfile(size_t segment) { return SinDeg(static_cast<int32_t>(segment) * kBandStepProfileStep); }

// An angle less 360 when it is 360 or more.
int16_t BandStepWrapDown(int32_t angle) {
    return static_cast<int16_t>(angle >= kBandStepFullCircle ? angle - kBandStepFullCircle : angle);
}

void BandStepRaiseAlpha(PrimLayer& layer, int32_t amount, int32_t most) {
    layer.alpha = static_cast<int16_t>(std::min(layer.alpha + amount, most));
}

void BandStepFadeAlpha(PrimLayer& layer, int32_t amount) {
    layer.alpha = static_cast<int16_t>(std::max(layer.alpha - amount, 0));
}

// How a rising wall treats its unsettled segments once it has risen.
enum class BandStepAfterRise { HoldFull, KeepHeight };

// The rising wall of 108 and 113: every segment whose flag is 0 follows
// H sin(9j) sin(frame) up to frame 90; afterwards 108 sets it to its full
// height and 113 keeps it. A segment that would pass its full height is
// held there and settled (flag 1); a negative height becomes 0.
void RiseBandStepWall(PrimLayer& layer, BandStepAfterRise afterRise) {
    for (size_t j = 0; j < layer.values.size(); ++j) {
        if (layer.bytes[j] != 0) continue;
        const float full = layer.size * BandStepProfile(j);
        float height = layer.values[j];
        if (layer.frame <= kBandStepRiseFrames) {
            height = full * SinDeg(layer.frame);
        } else if (afterRise == BandStepAfterRise::HoldFull) {
            height = full;
        }
        if (height > full) {
            height = full;
            layer.bytes[j] = 1;
        }
        layer.values[j] = std::max(height, 0.0f);
    }
}

// The layers that step: those with state 1.
template <typename LayerStep>
void ForEachActiveBand(CEffectPrim& prim, LayerStep step) {
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        if (prim.m_layer[k].state == 1) step(prim.m_layer[k], k);
    }
}

// 139's restart values: the gentle variant (viewAngle 22) restarts flatter
// and fades in more slowly.
constexpr int16_t kBandStepWaveGentleMarker = 22;
constexpr float kBandStepWaveRestartRadius = 3.37f;
constexpr float kBandStepWaveFadeRadius = 4.0f;
constexpr int16_t kBandStepWaveLowestTilt = 10;
// 139 restarts its ripple only until this many frames before its end.
constexpr int32_t kBandStepWaveLastRestartMargin = 30;

// 139's colour preset at r = frame modulo 100: blue, red, green, yellow
// from r = 0, 25, 50 and 75.
void BandStepCycleWaveColour(CEffectPrim& prim, int32_t frame) {
    switch (frame % 100) {
        case 0:
            prim.m_scale = 4.0f;
            break;
        case 25:
            prim.m_scale = 6.0f;
            break;
        case 50:
            prim.m_scale = 7.0f;
            break;
        case 75:
            prim.m_scale = 8.0f;
            break;
        default:
            break;
    }
}

// The phase of layer k: (frame + 90k) for layers 0 and 1, 2 (frame + 45k)
// for layers 2 and 3, below 360.
int32_t BandStepWavePhase(size_t layerIndex, int32_t frame) {
    const auto k = static_cast<int32_t>(layerIndex);
    if (layerIndex < 2) return (frame + 90 * k) % kBandStepFullCircle;
    return (2 * (frame + 45 * k)) % kBandStepFullCircle;
}

}  // namespace

bool StepWaveRing(CEffectPrim& prim) {
    BandStepFollowOwner(prim);
    ForEachActiveBand(prim, [](PrimLayer& layer, size_t) {
        layer.frame += 1;
        layer.fvalue += 0.1f;
        if (layer.fvalue >= 13.0f) {
            layer.fvalue = 3.0f;
            layer.alpha = 0;
            if (layer.frame > 50) layer.state = 0;
        }
        float rise = layer.fvalue - 3.0f;
        if (rise > 5.0f) {
            rise = 10.0f - rise;
            if (layer.alpha > 0) layer.alpha = static_cast<int16_t>(layer.alpha - 2);
        } else {
            layer.alpha = static_cast<int16_t>(layer.alpha + 2);
        }
        layer.size = 2.0f * rise;
        layer.word = static_cast<int16_t>(TruncateScriptValue(90.0f - (layer.fvalue - 3.0f) * 5.0f));
        const float height = std::max(layer.size, 0.0f);
        for (size_t j = 0; j < layer.values.size(); ++j) {
            if (layer.bytes[j] == 0) layer.values[j] = height;
        }
    });
    return true;
}

bool StepBreathingWall(CEffectPrim& prim) {
    BandStepFollowOwner(prim);
    ForEachActiveBand(prim, [](PrimLayer& layer, size_t) {
        layer.frame += 1;
        layer.angle = BandStepWrapDown(layer.angle);
        layer.size = layer.point[1].y + 2.5f * SinDeg(4 * (layer.frame % kBandStepRiseFrames));
        layer.word = BandStepWrapDown(layer.word);
        if (layer.word < 0) layer.word = static_cast<int16_t>(layer.word + kBandStepFullCircle);
        if (layer.frame >= 111) BandStepFadeAlpha(layer, 1);
        if (layer.frame < 20) BandStepRaiseAlpha(layer, 5, 180);
        RiseBandStepWall(layer, BandStepAfterRise::HoldFull);
    });
    return true;
}

bool StepClosingWall(CEffectPrim& prim) {
    BandStepFollowOwner(prim);
    ForEachActiveBand(prim, [](PrimLayer& layer, size_t) {
        layer.frame += 1;
        layer.angle = BandStepWrapDown(layer.angle + 4);
        if (layer.frame <= 30) BandStepRaiseAlpha(layer, 8, 160);
        layer.fvalue -= 0.2f;
        RiseBandStepWall(layer, BandStepAfterRise::KeepHeight);
    });
    return true;
}

bool StepSwirlProfiles(CEffectPrim& prim) {
    BandStepFollowOwner(prim);
    ForEachActiveBand(prim, [](PrimLayer& layer, size_t k) {
        const bool outer = k == 3;
        layer.frame += 1;
        const int32_t turn = outer ? 2 + RandomBelow(2) : 4 + RandomBelow(3);
        layer.angle = BandStepWrapDown(layer.angle + turn);
        if (layer.frame >= 40) {
            BandStepFadeAlpha(layer, 15);
        } else if (layer.frame < 20) {
            BandStepRaiseAlpha(layer, 5, 80);
        }
        layer.size *= outer ? 1.025f : 1.005f;
        if (layer.frame <= kBandStepRiseFrames) {
            const float ease = SinDeg(layer.frame);
            for (size_t j = 0; j < layer.values.size(); ++j) {
                layer.values[j] = std::max(layer.size * BandStepProfile(j) * ease, 0.0f);
            }
        }
    });
    return true;
}

bool StepWaveProfiles(CEffectPrim& prim) {
    BandStepFollowOwner(prim);
    ForEachActiveBand(prim, [&prim](PrimLayer& layer, size_t k) {
        layer.frame += 1;
        BandStepCycleWaveColour(prim, layer.frame);
        if (layer.frame <= 0) return;
        const bool gentle = layer.viewAngle == kBandStepWaveGentleMarker;
        layer.fvalue += 0.07f;
        layer.word = static_cast<int16_t>(layer.word - 1);
        if (layer.word < kBandStepWaveLowestTilt) {
            layer.word = kBandStepWaveLowestTilt;
            layer.alpha = 0;
        }
        if (layer.fvalue >= kBandStepWaveFadeRadius) {
            layer.alpha = static_cast<int16_t>(layer.alpha - 3);
            if (layer.alpha <= 0) {
                layer.alpha = 0;
                if (layer.frame < prim.m_lifeTime - kBandStepWaveLastRestartMargin) {
                    layer.fvalue = kBandStepWaveRestartRadius;
                    layer.word = gentle ? 64 : 74;
                }
            }
        } else {
            layer.alpha = static_cast<int16_t>(layer.alpha + (gentle ? 5 : 10));
        }
        const float wave = SinDeg(BandStepWavePhase(k, layer.frame));
        for (size_t j = 0; j < layer.values.size(); ++j) {
            layer.values[j] = layer.size + layer.size * BandStepProfile(j) * 0.3f * wave;
        }
    });
    return true;
}

void RegisterRingBandStepPrims(PrimKindTable& table) {
    table.SetStep(107, StepWaveRing);
    table.SetStep(108, StepBreathingWall);
    table.SetStep(113, StepClosingWall);
    table.SetStep(118, StepSwirlProfiles);
    table.SetStep(139, StepWaveProfiles);
}
