#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseWalledAreaPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 90: {
            // A blue fence of 24 x 24 round the player, its walls grown to
            // half their height of 12 by frame 30, with two green stretches
            // of twice that height running round it on opposite sides.
            for (size_t i = 0; i < prim.m_layer.size(); ++i) {
                PrimLayer& layer = prim.m_layer[i];
                layer.values[0] = 12.0f;  // half size along x
                layer.values[1] = 12.0f;  // half size along z
                layer.values[4] = 0.0f;   // kind: green, sinks at its late fixed frames
                layer.viewAngle = 1000;   // fade frame
                layer.size = 24.0f;       // wall height
            }
            prim.m_layer[0].values[4] = 10.0f;  // kind: blue walls
            prim.m_layer[0].size = 12.0f;
            prim.m_layer[1].state = 0;
            prim.m_layer[2].values[3] = 12.0f;  // stretch length
            prim.m_layer[2].fvalue = 0.0f;
            prim.m_layer[3].values[3] = 12.0f;
            prim.m_layer[3].fvalue = 48.0f;  // half a lap (8 x 12) further on
            return true;
        }
        case 64: {
            // A white additive box of 30 x 20 turned by 30 degrees round the
            // player, its walls rising and breathing with the layer's spin.
            PrimLayer& layer = prim.m_layer[0];
            layer.values[0] = 15.0f;  // half size along x
            layer.values[1] = 10.0f;  // half size along z
            layer.values[3] = 0.0f;   // look: white, additive
            layer.angle = 30;
            layer.size = 25.0f;      // wall height
            layer.viewAngle = 1000;  // fade frame
            for (size_t i = 1; i < prim.m_layer.size(); ++i) prim.m_layer[i].state = 0;
            return true;
        }
        default:
            return false;
    }
}
