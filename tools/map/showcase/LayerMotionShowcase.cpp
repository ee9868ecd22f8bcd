#include <array>
#include <cstddef>
#include <cstdint>

#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// Texture indices of the common look.
constexpr uint8_t kLayerMotionRingBlue = 0;
constexpr uint8_t kLayerMotionWhiteLight = 2;

// Camera-facing white additive squares (the colour scheme of layer 0).
constexpr uint8_t kLayerMotionAdditiveWhite = 7;

// A full upright ring band of `radius` in every layer, starting a quarter turn further on per layer.
void SetLayerMotionRings(CEffectPrim& prim, const std::array<float, 4>& radius, int16_t tilt) {
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& ring = prim.m_layer[k];
        ring.spin = 360;
        ring.angle = static_cast<int16_t>(90 * k);
        ring.fvalue = radius[k];
        ring.word = tilt;
        ring.bytes.fill(0);
        ring.values.fill(0.0f);
    }
}

// Id 59: four sparks shot out from above the player at random headings,
// rising; each layer flashes the blue ring texture just before its end.
void ShowcaseShotSparks(CEffectPrim& prim) {
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& spark = prim.m_layer[k];
        spark.alpha = 0;
        spark.frame = -static_cast<int32_t>(3 * k);  // staggered starts
        spark.fvalue = 3.0f;
        spark.values[1] = 0.3f;  // speed
        spark.values[2] = 0.2f;  // rise
        spark.bytes[0] = kLayerMotionWhiteLight;
        spark.bytes[1] = 1;  // flash
        spark.point[0] = prim.m_pos + C3dVector{0.0f, -8.0f, 0.0f};
    }
    prim.m_layer[0].bytes[2] = kLayerMotionAdditiveWhite;
}

// Id 80: bubbles, white motes starting below the player's feet and rising
// while they drift, four points per layer at different heights.
void ShowcaseBubbles(CEffectPrim& prim) {
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.bytes.fill(0);  // white motes, wide start area
        layer.fvalue = 2.0f;
        layer.size = 0.1f;
        for (size_t pair = 0; pair < 8; ++pair) {
            layer.values[2 * pair] = static_cast<float>(40 * pair + 10 * k);
            layer.values[2 * pair + 1] = 300.0f;
        }
        for (size_t j = 0; j < layer.point.size(); ++j) {
            const auto x = static_cast<float>(6 * j) - 9.0f;
            const auto z = static_cast<float>(5 * k) - 8.0f;
            const auto height = -0.5f - 0.3f * static_cast<float>(4 * k + j);
            layer.point[j] = C3dVector{x, height, z};
        }
    }
}

// Id 60: four rings growing around the player: the inner one ripples, the
// next two rise on a quarter sine, the outer one rises and falls back.
void ShowcaseGrowingRings(CEffectPrim& prim) {
    prim.m_scale = 4.0f;  // blue preset
    SetLayerMotionRings(prim, {8.0f, 11.0f, 14.0f, 17.0f}, 90);
    constexpr std::array<uint8_t, 4> kKinds{0, 1, 3, 2};
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& ring = prim.m_layer[k];
        ring.alpha = 0;
        ring.size = 12.0f;
        ring.viewAngle = -1;  // never fades
        ring.bytes.fill(kKinds[k]);
    }
}

// Id 63: three flat rings pulsing outward from the player one after the
// other (layer 3 is the clock, mode 2).
void ShowcasePulseRings(CEffectPrim& prim) {
    prim.m_scale = 4.0f;
    SetLayerMotionRings(prim, {0.0f, 2.5f, 5.0f, 0.0f}, 30);
    for (size_t k = 0; k < 3; ++k) {
        prim.m_layer[k].alpha = 0;
        prim.m_layer[k].size = 6.0f;
        prim.m_layer[k].frame = -static_cast<int32_t>(5 * k);
    }
    prim.m_layer[3].state = 0;
    prim.m_layer[3].viewAngle = 2;
}

// Id 65: four rings shrinking onto the player while they tilt up, at
// different stages of their shrink.
void ShowcaseShrinkingRings(CEffectPrim& prim) {
    prim.m_scale = 1.0f;
    SetLayerMotionRings(prim, {11.0f, 8.5f, 6.0f, 3.5f}, 0);
    for (PrimLayer& ring : prim.m_layer) ring.alpha = 60;
}

}  // namespace

bool ShowcaseLayerMotionPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 59:
            ShowcaseShotSparks(prim);
            return true;
        case 67:
            // A large white flat square on the ground under the player, fading slowly.
            prim.m_layer[0].fvalue = 20.0f;
            prim.m_layer[0].bytes[0] = kLayerMotionRingBlue;
            for (size_t k = 1; k < prim.m_layer.size(); ++k) prim.m_layer[k].state = 0;
            return true;
        case 88:
            // Four blue flat squares flaring up and growing around the player,
            // turned against each other, at different ages.
            prim.m_scale = 113.0f;
            for (size_t k = 0; k < prim.m_layer.size(); ++k) {
                PrimLayer& square = prim.m_layer[k];
                square.alpha = 0;
                square.fvalue = 2.0f;
                square.angle = static_cast<int16_t>(22 * k);
                square.frame = -static_cast<int32_t>(4 * k);
            }
            return true;
        case 80:
            ShowcaseBubbles(prim);
            return true;
        case 60:
            ShowcaseGrowingRings(prim);
            return true;
        case 63:
            ShowcasePulseRings(prim);
            return true;
        case 65:
            ShowcaseShrinkingRings(prim);
            return true;
        default:
            return false;
    }
}
