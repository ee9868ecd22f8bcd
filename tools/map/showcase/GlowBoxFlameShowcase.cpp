#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

void ShowGlowBoxLayerZeroOnly(CEffectPrim& prim) {
    for (size_t i = 1; i < prim.m_layer.size(); ++i) prim.m_layer[i].state = 0;
}

// The 117 textures of the flame: both flame halves (0 to 59), the front
// glow (60 to 86) and the top plate (87 to 116), from the common textures.
void UseFlameTextures(CEffectPrim& prim) {
    prim.m_texture.clear();
    prim.m_numTexture = 0;
    for (int32_t i = 0; i < 60; ++i) prim.AddTexture("effect\\cloud1.tga");
    for (int32_t i = 60; i < 87; ++i) prim.AddTexture("effect\\whitelight.tga");
    for (int32_t i = 87; i < 117; ++i) prim.AddTexture("effect\\pok1.tga");
}

}  // namespace

bool ShowcaseGlowBoxFlamePrims(CEffectPrim& prim) {
    PrimLayer& layer = prim.m_layer[0];
    switch (prim.m_primId) {
        case 114:
            // A box 20 high standing on the ground over the player, turning
            // and breathing, its faces shaded in blues with a pale tint.
            ShowGlowBoxLayerZeroOnly(prim);
            layer.fvalue = 20.0f;    // box height
            layer.values[0] = 0.0f;  // bottom on the ground
            layer.bytes[0] = 100;    // red and green of every face
            return true;
        case 132:
            // Two crossing upright squares growing over the player, centred
            // 12 high: a pale blue one (family 3) and a pale red one (family
            // 5) at right angles, both drawn in front of everything.
            ShowGlowBoxLayerZeroOnly(prim);
            prim.m_layer[1] = layer;
            for (size_t i = 0; i < 2; ++i) {
                PrimLayer& plane = prim.m_layer[i];
                plane.state = 1;
                plane.size = 10.0f;       // growth value
                plane.values[3] = 3.0f;   // shade 155
                plane.values[4] = 12.0f;  // height of the centre
            }
            prim.m_layer[0].values[5] = 3.0f;  // colour family: blue
            prim.m_layer[1].values[5] = 5.0f;  // colour family: red
            prim.m_layer[0].angle = 45;
            prim.m_layer[1].angle = 135;
            return true;
        case 142:
            // A flame 20 wide and 40 high over the player with its glow in
            // front and its top plate.
            ShowGlowBoxLayerZeroOnly(prim);
            UseFlameTextures(prim);
            layer.fvalue = 20.0f;  // flame size
            return true;
        default:
            return false;
    }
}
