/*
 * Advances the counters, levels, sizes and alphas of two effect kinds by one frame per call, and
 * draws nothing itself. RegisterLayerAnimatorPrims hands both steps to the kind table, which ties
 * them to their ids. Each layer keeps its own age in frame, and that age decides whether it grows,
 * falls or fades. Both steps return true whatever their layers do.
 */
#include "effect/prim/LayerAnimatorPrims.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"

namespace {

// values[1..10]: the ten levels of a layer of id 147; level i rises to 70 + 20 i.
constexpr size_t kRisingLevelCount = 10;
constexpr size_t kRisingFirstLevel = 1;
constexpr size_t kRisingLastLevel = kRisingFirstLevel + kRisingLevelCount - 1;
constexpr int32_t kRisingGrowFrames = 20;
constexpr int32_t kRisingShrinkFrames = 50;
// Layer kinds (bytes[4]) whose size grows again once the layer is older than this.
constexpr int32_t kRisingRegrowAfter = 90;
constexpr size_t kRisingKindByte = 4;

bool RisingLevelsRegrow(const PrimLayer& layer) {
    return layer.bytes[kRisingKindByte] == 6 || layer.bytes[kRisingKindByte] == 7;
}

// Frames before the end of life at which the pulsing layers of id 161 start to fade.
constexpr int32_t kPulsingFadeFrames = 25;

}  // namespace

bool StepRisingLevels(CEffectPrim& prim) {
    prim.StepCameraAngles();
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.state != 1) continue;
        layer.frame += 1;
        // A layer whose frame starts below zero waits here, so layers can start one after another.
        if (layer.frame <= 0) continue;
        if (layer.frame < kRisingGrowFrames) {
            // Frames 1 to 19 add up to 190, so a level that starts at 0 reaches its cap only if
            // that is 190 or less.
            for (size_t i = 0; i < kRisingLevelCount; ++i) {
                float& level = layer.values[kRisingFirstLevel + i];
                const auto cap = static_cast<float>(70 + 20 * static_cast<int32_t>(i));
                if (level < cap) level = std::min(level + 10.0f, cap);
            }
        } else {
            // The last level is left out on purpose: it holds its height until the regrow branch
            // lowers it.
            for (size_t i = kRisingFirstLevel; i < kRisingLastLevel; ++i)
                layer.values[i] = std::max(layer.values[i] - 4.0f, 0.0f);
            if (RisingLevelsRegrow(layer) && layer.frame > kRisingRegrowAfter) {
                float& last = layer.values[kRisingLastLevel];
                last -= 5.0f;
                // The size grows by 1 per cent a frame only while the last level is still falling,
                // so that level also times the regrowth.
                if (last > 0.0f) {
                    layer.fvalue *= 1.01f;
                } else if (last < 0.0f) {
                    last = 0.0f;
                }
            }
        }
        // Frames 1 to 49 take about 9.8 off the size in total.
        if (layer.frame < kRisingShrinkFrames) layer.fvalue -= 0.2f;
    }
    return true;
}

bool StepPulsingFade(CEffectPrim& prim) {
    for (size_t k = 0; k < 2; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        int32_t pulse = layer.word + 3;
        if (pulse > 359) pulse -= 360;
        layer.word = static_cast<int16_t>(pulse);
        layer.frame += 1;
        // With a lifetime of 100 the fade starts at frame 76.
        if (layer.frame > prim.m_lifeTime - kPulsingFadeFrames)
            layer.alpha = static_cast<int16_t>(std::max(layer.alpha - 8, 0));
    }
    return true;
}

void RegisterLayerAnimatorPrims(PrimKindTable& table) {
    table.SetStep(147, StepRisingLevels);
    table.SetStep(161, StepPulsingFade);
}
