#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// Id 112: one magic circle painted over the 7 x 7 ground cells around the
// player, turning and breathing, with its fainter copy on top (the texture
// "effect\magic_target.tga" is named by the kind itself).
void ShowcaseGroundCircle(CEffectPrim& prim) {
    for (PrimLayer& layer : prim.m_layer) layer.state = 0;
    PrimLayer& circle = prim.m_layer[0];
    circle.state = 1;
    circle.angle = 0;
    circle.size = 1.0f;
}

}  // namespace

bool ShowcaseMagicCirclePrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 112:
            ShowcaseGroundCircle(prim);
            return true;
        default:
            return false;
    }
}
