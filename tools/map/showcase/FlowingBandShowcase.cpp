#include <cstddef>
#include <cstdint>

#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// Only the first `count` layers drawn.
void ShowcaseFlowingBandLayers(CEffectPrim& prim, size_t count) {
    for (size_t k = count; k < prim.m_layer.size(); ++k) prim.m_layer[k].state = 0;
}

// The textures of a script of the kind instead of the common ones.
void SetFlowingBandShowcaseTexture(CEffectPrim& prim, const char* name) {
    prim.m_texture.clear();
    prim.AddTexture(name);
}

// A band on the base line through the player at `heading`, scrolling slowly, just above the ground.
void SetShowcaseBand(PrimLayer& layer, int16_t heading, bool deep) {
    layer.word = heading;
    layer.fvalue = 12.0f;
    layer.values[0] = -1.0f;
    layer.values[2] = 0.02f;
    layer.values[3] = deep ? 1.0f : 0.0f;
}

// A flat square of size `size` turned by `turn`, `height` above the ground.
void SetShowcaseSquare(PrimLayer& layer, int16_t turn, float size, float height) {
    layer.angle = turn;
    layer.word = 90;
    layer.fvalue = size;
    layer.values[0] = height;
}

}  // namespace

bool ShowcaseFlowingBandPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 166:
            // Two bands on one base line, a pale one fanning out to one side and
            // a deep blue one to the other, each bent twice by 20 degrees.
            ShowcaseFlowingBandLayers(prim, 2);
            SetFlowingBandShowcaseTexture(prim, "effect\\ring_white.tga");
            SetShowcaseBand(prim.m_layer[0], 0, false);
            SetShowcaseBand(prim.m_layer[1], 180, true);
            return true;
        case 143:
            // A large spinning, pulsing square (additive) under a small still one (alpha blended).
            ShowcaseFlowingBandLayers(prim, 2);
            SetFlowingBandShowcaseTexture(prim, "effect\\ring_white.tga");
            SetShowcaseSquare(prim.m_layer[0], 0, 16.0f, -1.0f);
            SetShowcaseSquare(prim.m_layer[1], 45, 8.0f, -2.0f);
            prim.m_layer[1].values[2] = 1.0f;
            return true;
        case 148:
            // One square cross-fading from texture 1 to texture 0 over 128 frames.
            ShowcaseFlowingBandLayers(prim, 1);
            SetShowcaseSquare(prim.m_layer[0], 20, 16.0f, -1.0f);
            return true;
        default:
            return false;
    }
}
