#include <cstddef>
#include <cstdint>
#include <utility>

#include "3dlib/C3dMath.h"
#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// The soft white glow texture first: the particles draw texture 0.
void UseParticleShowcaseGlowTexture(CEffectPrim& prim) { std::swap(prim.m_texture[0], prim.m_texture[2]); }

// Two flyers per layer leaving 10 above the player, flyer 0 toward 90 k
// degrees and flyer 1 toward 90 k + 45, at half a unit a frame.
void ShowcaseFlyers(CEffectPrim& prim, uint8_t colourMode) {
    for (size_t k = 0; k < prim.m_layer.size(); ++k) {
        PrimLayer& layer = prim.m_layer[k];
        const auto base = static_cast<float>(90 * k);
        layer.size = 0.5f;
        layer.fvalue = 2.0f;
        layer.bytes[0] = colourMode;
        layer.values[0] = base;
        layer.values[1] = base;
        layer.values[2] = base;
        layer.values[3] = 180.0f;
        layer.values[4] = 180.0f;
        layer.values[5] = base + 45.0f;
        layer.values[6] = base + 45.0f;
        layer.values[7] = base + 45.0f;
        layer.values[8] = 180.0f;
        layer.values[9] = 180.0f;
        layer.point[2] = C3dVector{0.0f, -10.0f, 0.0f};
        layer.point[0] = C3dVector{0.0f, -10.0f, 0.0f};
    }
}

}  // namespace

bool ShowcaseBillboardParticlePrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 150:
            // Sixteen pale sparkles rising around the player, faint near the ground and fading out
            // higher up, each drifting a little.
            UseParticleShowcaseGlowTexture(prim);
            for (size_t k = 0; k < prim.m_layer.size(); ++k) {
                PrimLayer& layer = prim.m_layer[k];
                const auto spread = static_cast<float>(k) * 4.0f - 6.0f;
                layer.word = 10;
                layer.size = 0.05f;
                layer.fvalue = 3.0f;
                layer.spin = static_cast<int16_t>(45 * k);
                layer.bytes[10] = 60;
                layer.bytes[11] = 80;
                layer.bytes[12] = 99;
                for (size_t pair = 0; pair < 8; ++pair) layer.values[2 * pair + 1] = 300.0f;
                layer.point[2] = C3dVector{spread, -1.5f, 4.0f};
                layer.point[0] = C3dVector{-4.0f, -3.0f, spread};
                layer.point[3] = C3dVector{4.0f, -2.0f, -spread};
                layer.point[1] = C3dVector{-spread, -1.0f, -4.0f};
            }
            return true;
        case 155:
            // Eight white-and-red sparks flying out from above the player in four directions.
            UseParticleShowcaseGlowTexture(prim);
            ShowcaseFlyers(prim, 1);
            return true;
        case 170:
            // Eight white-and-blue sparks flying out from above the player, free to turn anywhere.
            UseParticleShowcaseGlowTexture(prim);
            ShowcaseFlyers(prim, 0);
            return true;
        case 157:
            // Four balls falling from 20 above onto a circle of radius 10 around the player, in
            // white, pink and red, each with a red rim.
            UseParticleShowcaseGlowTexture(prim);
            for (size_t k = 0; k < prim.m_layer.size(); ++k) {
                PrimLayer& layer = prim.m_layer[k];
                layer.alpha = 0;
                layer.size = 0.5f;
                layer.fvalue = 3.0f;
                layer.spin = static_cast<int16_t>(90 * k);
                layer.values[0] = 10.0f;
                layer.bytes[0] = static_cast<uint8_t>(k % 3);
                layer.point[0].y = -20.0f;
            }
            return true;
        default:
            return false;
    }
}
