#include <cstddef>
#include <cstdint>

#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseCameraGlowPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 145: {
            // A violet orb with a pale core circling the player's chest, with four
            // blue light planes of different shades standing around it.
            PrimLayer& orb = prim.m_layer[0];
            orb.alpha = 150;
            orb.fvalue = 8.0f;
            orb.values[7] = -15.0f;
            for (size_t k = 0; k < prim.m_layer.size(); ++k) {
                PrimLayer& plane = prim.m_layer[k];
                plane.size = 3.0f;
                plane.word = 200;
                plane.angle = static_cast<int16_t>(45 * k);
            }
            return true;
        }
        case 171:
            // A grey glow rising to full alpha over 64 frames, larger with its
            // alpha, under a white core of fixed size, at the player's chest.
            for (size_t k = 1; k < prim.m_layer.size(); ++k) prim.m_layer[k].state = 0;
            prim.m_layer[0].alpha = 0;
            prim.m_layer[0].fvalue = 8.0f;
            prim.m_layer[0].values[7] = -15.0f;
            return true;
        case 172:
            // A flash filling the view around the player, orange: the colour's
            // blue byte gives the red and its red byte the blue.
            for (size_t k = 1; k < prim.m_layer.size(); ++k) prim.m_layer[k].state = 0;
            prim.m_texture.clear();
            prim.AddTexture("effect\\ring_white.tga");
            prim.m_layer[0].alpha = 120;
            prim.m_color = 0xFF2080FFu;
            return true;
        default:
            return false;
    }
}
