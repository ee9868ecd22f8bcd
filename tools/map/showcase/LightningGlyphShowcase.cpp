#include <cstddef>

#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// Only layer 0 is placed by the steps: the others stay off.
void KeepOnlyLightningGlyphShowcaseLayerZero(CEffectPrim& prim) {
    for (size_t k = 1; k < prim.m_layer.size(); ++k) prim.m_layer[k].state = 0;
}

}  // namespace

bool ShowcaseLightningGlyphPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 156: {
            // A flickering square of radius 6 with the whole ring strip on it
            // (its corners jump 85 to 100 degrees apart every frame), bobbing 6
            // above the player, with a blue glow around it.
            KeepOnlyLightningGlyphShowcaseLayerZero(prim);
            PrimLayer& layer = prim.m_layer[0];
            layer.spin = 45;
            layer.fvalue = 6.0f;
            layer.bytes[0] = 0;
            layer.bytes[1] = 1;
            return true;
        }
        case 160: {
            // A red glyph square of radius 10 standing on its lower edge at the
            // player's feet, facing the camera, drawn twice (the second pulsing).
            KeepOnlyLightningGlyphShowcaseLayerZero(prim);
            PrimLayer& layer = prim.m_layer[0];
            layer.spin = 45;
            layer.fvalue = 10.0f;
            layer.values[10] = 0.0f;
            layer.bytes[0] = 1;
            layer.bytes[2] = 20;
            layer.bytes[4] = 31;
            layer.point[2].y = prim.m_pos.y;
            return true;
        }
        default:
            return false;
    }
}
