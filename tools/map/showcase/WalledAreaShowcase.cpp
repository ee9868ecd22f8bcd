#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseWalledAreaPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 90: {
            // A green fence of 40 x 40 round the player, its walls grown to
            // half height by frame 30, with two bright stretches running
            // round it on opposite sides.
            for (size_t i = 0; i < prim.m_layer.size(); ++i) {
                PrimLayer& layer = prim.m_layer[i];
                layer.values[0] = 20.0f;  // half size along x
                layer.values[1] = 20.0f;  // half size along z
                layer.values[4] = 0.0f;   // kind: sinks at its late fixed frames
                layer.viewAngle = 1000;   // fade frame
                layer.size = 20.0f;       // wall height
            }
            prim.m_layer[1].state = 0;
            prim.m_layer[2].values[3] = 15.0f;  // stretch length
            prim.m_layer[2].fvalue = 0.0f;
            prim.m_layer[3].values[3] = 15.0f;
            prim.m_layer[3].fvalue = 80.0f;  // half a lap further on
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
