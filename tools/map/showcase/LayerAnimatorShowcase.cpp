#include <cstddef>

#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseLayerAnimatorPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 147: {
            // Drawn as stacked rings: ten camera-facing white squares with blue copies over
            // the player, shrinking from size 12 while their levels rise and fall; best seen
            // from further away (--distance 300).
            for (size_t k = 1; k < prim.m_layer.size(); ++k) prim.m_layer[k].state = 0;
            PrimLayer& layer = prim.m_layer[0];
            layer.bytes[4] = 6;
            layer.bytes[0] = 0;
            layer.fvalue = 12.0f;
            for (size_t i = 0; i <= 10; ++i) layer.values[i] = 0.0f;
            return true;
        }
        case 161:
            // Drawn as flat squares: two white squares on the ground under the player
            // (sizes 16 and 10), breathing with their turning pulse angle.
            for (size_t k = 2; k < prim.m_layer.size(); ++k) prim.m_layer[k].state = 0;
            prim.m_layer[0].fvalue = 16.0f;
            prim.m_layer[0].values[0] = -2.0f;
            prim.m_layer[1].fvalue = 10.0f;
            prim.m_layer[1].values[0] = -2.5f;
            prim.m_layer[1].word = 180;
            return true;
        default:
            return false;
    }
}
