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

// Layer 0 of the stacked rings: kind 6 (white additive squares, each with a blue copy), size
// `size`, the blue ring texture, levels starting at 0.
void StackedRingsShowcaseLayer(CEffectPrim& prim, float size) {
    ShieldWingShowcaseLayers(prim, 1);
    PrimLayer& layer = prim.m_layer[0];
    layer.bytes[4] = 6;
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
            // 4 units out, reaching 15 units, the lower five flapping.
            for (PrimLayer& layer : prim.m_layer) {
                layer.fvalue = 4.0f;
                layer.size = 15.0f;
            }
            return true;
        }
        case 89: {
            // A flash of four fans from a point 20 up: blue and yellow (kind 2), white
            // (kind 3), blue and yellow alpha-blended (kind 4), cyan and red (other kind);
            // best seen on frame 10.
            constexpr std::array<float, 4> kFanKinds{2.0f, 3.0f, 4.0f, 0.0f};
            for (size_t k = 0; k < prim.m_layer.size(); ++k) {
                PrimLayer& layer = prim.m_layer[k];
                layer.alpha = 0;
                layer.fvalue = 5.0f;
                layer.values[0] = -20.0f;
                layer.values[4] = kFanKinds[k];
                layer.angle = static_cast<int16_t>(45 * k);
                layer.word = 90;
            }
            return true;
        }
        case 79: {
            // Two columns of light 50 high crossing over the player: a blue one scrolling
            // upward and a white one turned by 90 degrees, each cycling three textures.
            ShieldWingShowcaseLayers(prim, 2);
            for (size_t k = 0; k < 2; ++k) {
                PrimLayer& layer = prim.m_layer[k];
                layer.size = 30.0f;
                layer.fvalue = 16.0f;
                layer.bytes[0] = static_cast<uint8_t>(k);
                layer.bytes[1] = k == 0 ? 1 : 0;
                for (size_t i = 0; i < 6; ++i) layer.values[i] = 10.0f * static_cast<float>(i);
            }
            return true;
        }
        case 68:
            // Ten camera-facing squares of growing size over the player, white and
            // additive with blue copies, their alphas rising to their caps then falling.
            StackedRingsShowcaseLayer(prim, 3.0f);
            return true;
        default:
            return false;
    }
}
