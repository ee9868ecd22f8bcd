#include <array>
#include <cstddef>
#include <cstdint>

#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// Only the first `count` layers take part.
void ShieldWingShowcaseLayers(CEffectPrim& prim, size_t count) {
    for (size_t k = count; k < prim.m_layer.size(); ++k) prim.m_layer[k].state = 0;
}

// Layer 0 of the stacked rings: its kind, size `size`, the blue ring texture, levels starting at 0.
void StackedRingsShowcaseLayer(CEffectPrim& prim, uint8_t kind, float size) {
    ShieldWingShowcaseLayers(prim, 1);
    PrimLayer& layer = prim.m_layer[0];
    layer.bytes[4] = kind;
    layer.bytes[0] = 0;
    layer.fvalue = size;
    for (size_t i = 0; i <= 10; ++i) layer.values[i] = 0.0f;
}

}  // namespace

bool ShowcaseShieldWingPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 61: {
            // A green dome shield of radius 12 in front of the player: fifteen tiles in
            // three shells, the outer one alpha-blended and starting to spread.
            ShieldWingShowcaseLayers(prim, 1);
            PrimLayer& layer = prim.m_layer[0];
            layer.alpha = 150;
            layer.size = 12.0f;
            layer.bytes[0] = 0;
            return true;
        }
        case 76: {
            // A pair of blue wings beside the player: ten quads each from a base edge
            // 4 units out, reaching 15 units, the lower five flapping; best seen from
            // further away (--distance 250).
            for (PrimLayer& layer : prim.m_layer) {
                layer.fvalue = 4.0f;
                layer.size = 15.0f;
            }
            return true;
        }
        case 89: {
            // A flash of four fans from a point 3 up, seen on frame 10: blue and yellow (kind 2)
            // away from the camera, white (kind 3) toward it, blue and yellow alpha-blended
            // (kind 4) to the right and cyan and red (any other kind) to the left.
            constexpr std::array<float, 4> kFanKinds{2.0f, 3.0f, 4.0f, 0.0f};
            constexpr std::array<int16_t, 4> kFanDirections{90, 270, 0, 180};
            for (size_t k = 0; k < prim.m_layer.size(); ++k) {
                PrimLayer& layer = prim.m_layer[k];
                layer.alpha = 0;
                layer.fvalue = 8.0f;
                layer.values[0] = -3.0f;
                layer.values[4] = kFanKinds[k];
                layer.angle = 0;
                layer.word = kFanDirections[k];
            }
            return true;
        }
        case 79: {
            // Two columns of light 60 high over the player, each cycling three textures: a blue
            // one scrolling upward and a pink one turned by 90 degrees, standing 20 units to the right.
            ShieldWingShowcaseLayers(prim, 2);
            for (size_t k = 0; k < 2; ++k) {
                PrimLayer& layer = prim.m_layer[k];
                layer.size = 30.0f;
                layer.fvalue = 16.0f;
                layer.bytes[0] = static_cast<uint8_t>(k);
                layer.bytes[1] = k == 0 ? 1 : 10;
                for (size_t i = 0; i < 6; ++i) layer.values[i] = 12.0f * static_cast<float>(i);
            }
            prim.m_layer[1].point[0].z = 20.0f;  // turned: the plane stands 20 to the right
            return true;
        }
        case 68:
            // Ten camera-facing blue rings of growing size 30 units over the player (kind 1:
            // white, alpha-blended), their alphas rising to their caps then falling; best seen
            // from further away (--distance 300).
            StackedRingsShowcaseLayer(prim, 1, 8.0f);
            return true;
        default:
            return false;
    }
}
