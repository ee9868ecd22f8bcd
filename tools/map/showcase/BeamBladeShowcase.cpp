#include <cstddef>
#include <cstdint>
#include <utility>

#include "3dlib/C3dMath.h"
#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// Layer k points its shape along 90 k degrees, so that the four layers
// spread to all four sides of the player.
int16_t BeamShowcaseDirection(size_t layer) { return static_cast<int16_t>(90 * layer); }

// The soft white glow texture first: the beams and blades draw texture 0.
void UseBeamShowcaseGlowTexture(CEffectPrim& prim) { std::swap(prim.m_texture[0], prim.m_texture[2]); }

}  // namespace

bool ShowcaseBeamBladePrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 154:
            // Four pairs of blades around the player, 6 above the ground, each blade 20 long with a
            // side of 8; red in layers 0 and 2, blue in layers 1 and 3.
            UseBeamShowcaseGlowTexture(prim);
            for (size_t k = 0; k < prim.m_layer.size(); ++k) {
                PrimLayer& layer = prim.m_layer[k];
                layer.alpha = 0;
                layer.word = BeamShowcaseDirection(k);
                layer.values[0] = 20.0f;
                layer.size = 8.0f;
                layer.bytes[0] = k % 2 == 0 ? 1 : 0;
            }
            return true;
        case 162:
            // Four thin blue wedges 30 long from 10 above the player, tilted up by 20 degrees.
            UseBeamShowcaseGlowTexture(prim);
            for (size_t k = 0; k < prim.m_layer.size(); ++k) {
                PrimLayer& layer = prim.m_layer[k];
                layer.word = BeamShowcaseDirection(k);
                layer.angle = -20;
                layer.fvalue = 30.0f;
                layer.values[0] = -10.0f;
            }
            return true;
        case 163:
            // Four tapered beams 40 long from 10 above the player, cycling through the four textures.
            for (size_t k = 0; k < prim.m_layer.size(); ++k) {
                PrimLayer& layer = prim.m_layer[k];
                layer.word = BeamShowcaseDirection(k);
                layer.fvalue = 40.0f;
                layer.values[0] = -10.0f;
            }
            return true;
        case 164:
            // Four chains of rectangles 12 apart creeping in toward the player, 5 above the ground.
            UseBeamShowcaseGlowTexture(prim);
            prim.m_numTexture = 1;
            for (size_t k = 0; k < prim.m_layer.size(); ++k) {
                PrimLayer& layer = prim.m_layer[k];
                layer.word = BeamShowcaseDirection(k);
                layer.size = 12.0f;
                layer.fvalue = 6.0f;
                layer.values[0] = -5.0f;
            }
            return true;
        case 165:
            // Two chains of rectangles 10 apart along four paths that bend away from the player.
            UseBeamShowcaseGlowTexture(prim);
            prim.m_numTexture = 1;
            for (size_t k = 0; k < prim.m_layer.size(); ++k) {
                PrimLayer& layer = prim.m_layer[k];
                layer.word = BeamShowcaseDirection(k);
                layer.size = 10.0f;
                layer.fvalue = 3.0f;
                layer.values[10] = 8.0f;
                layer.values[0] = -5.0f;
            }
            return true;
        case 159:
            // Four needles 40 out on the four sides flying in toward the player, 10 above the
            // ground, each in its own colours (core and halo).
            UseBeamShowcaseGlowTexture(prim);
            for (size_t k = 0; k < prim.m_layer.size(); ++k) {
                PrimLayer& layer = prim.m_layer[k];
                const int16_t direction = BeamShowcaseDirection(k);
                layer.alpha = 100;
                layer.word = direction;
                layer.fvalue = 8.0f;
                layer.values[0] = -10.0f;
                layer.values[1] = 1.0f;
                layer.bytes[2] = static_cast<uint8_t>(k);
                layer.point[0] = C3dVector{40.0f * CosDeg(direction), 0.0f, 40.0f * SinDeg(direction)};
            }
            return true;
        default:
            return false;
    }
}
