#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "effect/prim/CEffectPrim.h"
#include "effect/prim/ParticleClusterPrims.h"
#include "map/PrimShowcase.h"

namespace {

// Each layer's particles a little higher than the layer before (y grows downward).
float ClusterShowcaseHeight(size_t layer, size_t particle) {
    return -3.0f - 6.0f * static_cast<float>(layer) - 1.5f * static_cast<float>(particle);
}

// Sparkles circle at four orbit angles a quarter apart, each layer turned a little further.
void ShowcaseOrbitSparkles(CEffectPrim& prim) {
    for (size_t i = 0; i < prim.m_layer.size(); ++i) {
        PrimLayer& layer = prim.m_layer[i];
        layer.fvalue = 3.0f;
        layer.values[1] = 300.0f;  // wobble angles wander toward far targets
        layer.values[3] = 300.0f;
        for (size_t j = 0; j < kClusterParticlePoints.size(); ++j) {
            layer.values[4 + j] = static_cast<float>(22 * i + 90 * j);
            layer.point[kClusterParticlePoints[j]].y = ClusterShowcaseHeight(i, j);
        }
    }
}

// One layer of each look: white and blue rising motes, white falling motes, pink drifting motes.
void ShowcaseMotes(CEffectPrim& prim) {
    constexpr std::array<uint8_t, 4> kKinds{0, 1, 14, 15};
    for (size_t i = 0; i < prim.m_layer.size(); ++i) {
        PrimLayer& layer = prim.m_layer[i];
        layer.bytes[0] = kKinds[i];
        layer.bytes[5] = 7;  // the drifting layer is pink
        layer.fvalue = 2.0f;
        layer.size = 0.3f;
        for (size_t pair = 0; pair < 8; ++pair) layer.values[2 * pair + 1] = 300.0f;
        for (size_t j = 0; j < kClusterParticlePoints.size(); ++j) {
            const float spread = static_cast<float>(j) * 6.0f - 9.0f;
            C3dVector& point = layer.point[kClusterParticlePoints[j]];
            point = C3dVector{spread, -8.0f - 7.0f * static_cast<float>(j), spread * 0.5f};
        }
    }
}

}  // namespace

bool ShowcaseParticleClusterPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 27:
            // Sixteen white glints on a ring of radius 20 around the player, stacked in four heights;
            // the glint texture stands first.
            std::swap(prim.m_texture[0], prim.m_texture[2]);
            ShowcaseOrbitSparkles(prim);
            return true;
        case 29:
            // Small motes around the player: white and blue ones rising, white ones falling, pink drifting.
            std::swap(prim.m_texture[0], prim.m_texture[2]);
            ShowcaseMotes(prim);
            return true;
        case 35:
            // A blue aura: sparks blinking in and out on a small circle at four heights above the feet.
            SetShowcaseStaggeredParticles(prim, 2.5f);
            return true;
        default:
            return false;
    }
}
