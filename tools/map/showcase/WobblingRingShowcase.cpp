#include <cstddef>
#include <cstdint>

#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// Layer k: a closed ring of `radius` starting at 90 k degrees, its wall of
// base height `height` at the tilt (90 upright, 0 flat outward), at `alpha`.
void SetShowcaseRing(PrimLayer& layer, size_t k, float radius, int16_t tilt, float height, int16_t alpha) {
    layer.spin = 360;
    layer.angle = static_cast<int16_t>(90 * k);
    layer.fvalue = radius;
    layer.word = tilt;
    layer.size = height;
    layer.alpha = alpha;
}

// One plain texture for the walls (the common ones are mostly small glows,
// of which a wall segment would show only a thin slice).
void SetShowcaseRingTexture(CEffectPrim& prim) {
    prim.m_texture.clear();
    prim.AddTexture("effect\\ring_white.tga");
}

}  // namespace

bool ShowcaseWobblingRingPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 149: {
            // Four nested upright rings, each a white wall under a coloured one
            // (red, green, magenta, cyan), wobbling and turning.
            SetShowcaseRingTexture(prim);
            const int16_t kinds[4] = {3, 4, 7, 8};
            for (size_t k = 0; k < prim.m_layer.size(); ++k) {
                SetShowcaseRing(prim.m_layer[k], k, 6.0f + 4.0f * static_cast<float>(k), 90, 6.0f, 0);
                prim.m_layer[k].viewAngle = kinds[k];
            }
            return true;
        }
        case 173:
            // Four nested upright pale blue rings turning slowly, their walls
            // wobbling; the rings stand 5 units low, so the walls are tall.
            SetShowcaseRingTexture(prim);
            prim.m_scale = 11.0f;
            for (size_t k = 0; k < prim.m_layer.size(); ++k)
                SetShowcaseRing(prim.m_layer[k], k, 6.0f + 4.0f * static_cast<float>(k), 90, 14.0f, 0);
            return true;
        case 158:
        case 144:
            // Four small rings blooming out of the ground at staggered radii,
            // leaning outward as they widen and fade (pale blue).
            SetShowcaseRingTexture(prim);
            prim.m_scale = 26.0f;
            for (size_t k = 0; k < prim.m_layer.size(); ++k) {
                const float start = prim.m_primId == 158 ? 2.87f : 3.37f;
                SetShowcaseRing(prim.m_layer[k], k, start + 0.15f * static_cast<float>(k), 74, 8.0f, 0);
            }
            return true;
        case 169:
            // Four nested rings (drawn as ten-segment ripples) widening from their
            // rest radii and fading one unit out, green.
            SetShowcaseRingTexture(prim);
            prim.m_scale = 7.0f;
            for (size_t k = 0; k < prim.m_layer.size(); ++k) {
                const float rest = 4.0f + 3.0f * static_cast<float>(k);
                SetShowcaseRing(prim.m_layer[k], k, rest, 74, 6.0f, 0);
                prim.m_layer[k].point[1].x = rest;
            }
            return true;
        case 146: {
            // Four nested leaning rings pulsing up together and drifting off to
            // one side, each in its own colour (blue, red, green, violet).
            SetShowcaseRingTexture(prim);
            const float entries[4] = {4.0f, 6.0f, 7.0f, 28.0f};
            for (size_t k = 0; k < prim.m_layer.size(); ++k) {
                SetShowcaseRing(prim.m_layer[k], k, 6.0f + 4.0f * static_cast<float>(k), 80, 8.0f, 0);
                prim.m_layer[k].angle = 0;
                prim.m_layer[k].point[3].x = entries[k];
            }
            return true;
        }
        default:
            return false;
    }
}
