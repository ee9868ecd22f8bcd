#include <array>
#include <cstddef>
#include <utility>

#include "effect/prim/CEffectPrim.h"
#include "effect/prim/ParticleClusterPrims.h"
#include "map/PrimShowcase.h"

namespace {

// Only layer 0 drawn.
void ShowcaseSingleLayer(CEffectPrim& prim) {
    for (size_t i = 1; i < prim.m_layer.size(); ++i) prim.m_layer[i].state = 0;
}

// Four sparks hopping out from the player's feet, one along each quarter heading.
void ShowcaseHopSparks(CEffectPrim& prim) {
    for (size_t i = 0; i < prim.m_layer.size(); ++i) {
        PrimLayer& layer = prim.m_layer[i];
        layer.word = static_cast<int16_t>(90 * i + 30);
        layer.size = 0.4f;
        layer.fvalue = 4.0f;
        layer.alpha = 150;
    }
}

// Four sparks rising side by side at growing speeds, white, blue, grey and blue.
void ShowcaseDriftSparks(CEffectPrim& prim) {
    constexpr std::array<uint8_t, 4> kColors{0, 2, 3, 2};
    for (size_t i = 0; i < prim.m_layer.size(); ++i) {
        PrimLayer& layer = prim.m_layer[i];
        layer.bytes[0] = kColors[i];
        layer.alpha = 0;
        layer.size = 0.3f + 0.2f * static_cast<float>(i);
        layer.fvalue = 4.0f;
        layer.values[1] = 300.0f;
        layer.values[3] = 300.0f;
        layer.point[2] = C3dVector{7.0f * static_cast<float>(i) - 10.0f, 0.0f, 0.0f};
    }
}

}  // namespace

bool ShowcaseSparkScreenGlowPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 71:
            // A dark square of four quadrants, side 60, inside a 100-unit dark frame, facing the camera.
            ShowcaseSingleLayer(prim);
            prim.m_layer[0].fvalue = 30.0f;
            prim.m_layer[0].bytes[0] = 1;
            return true;
        case 72:
            // A faint white screen of ten by six tiles of 25 (30 apart) fading in, facing the camera.
            ShowcaseSingleLayer(prim);
            std::swap(prim.m_texture[0], prim.m_texture[2]);
            prim.m_layer[0].alpha = 0;
            prim.m_layer[0].fvalue = 25.0f;
            return true;
        case 94:
            // Four white sparks hopping out from the feet on half-sine arcs along headings 30, 120, 210, 300.
            std::swap(prim.m_texture[0], prim.m_texture[2]);
            ShowcaseHopSparks(prim);
            return true;
        case 96:
            // Four sparks rising from the ground side by side, fading in, white, blue, grey and blue.
            std::swap(prim.m_texture[0], prim.m_texture[2]);
            ShowcaseDriftSparks(prim);
            return true;
        case 99:
            // Glow squares around the feet, each drawn in three growing passes: blue, grey and red layers
            // stacked in height (the glow fades in with the frame count: needs about 100 frames).
            SetShowcaseStaggeredParticles(prim, 3.0f);
            for (size_t i = 0; i < prim.m_layer.size(); ++i)
                prim.m_layer[i].bytes[4] = static_cast<uint8_t>(i % 3);
            return true;
        default:
            return false;
    }
}
