#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// Only layer 0 draws: the other layers of the common look have no size.
void PulseQuadShowcaseLayer0Only(CEffectPrim& prim) {
    for (size_t i = 1; i < prim.m_layer.size(); ++i) prim.m_layer[i].state = 0;
}

}  // namespace

bool ShowcasePulseQuadPrims(CEffectPrim& prim) {
    PrimLayer& layer = prim.m_layer[0];
    switch (prim.m_primId) {
        case 82:
            // A square of the blue ring facing the camera at chest height over
            // the player, fading in (variant 1), pulsing by 5% around 12.
            PulseQuadShowcaseLayer0Only(prim);
            layer.alpha = 0;
            layer.bytes[0] = 0;  // texture ring_blue
            layer.bytes[2] = 0;  // one alpha-blended white quad
            layer.bytes[4] = 1;  // variant: +10 per frame up to 220
            layer.fvalue = 12.0f;
            layer.values[10] = 0.0f;  // square outline
            layer.point[2].y = prim.m_pos.y - 12.0f;
            return true;
        case 95:
            // A camera-facing rectangle of the blue ring fixed beside the
            // player, in two additive blue passes, fading in over 30 frames.
            PulseQuadShowcaseLayer0Only(prim);
            layer.alpha = 0;
            layer.bytes[0] = 0;  // texture ring_blue
            layer.bytes[2] = 18;
            layer.fvalue = 12.0f;
            layer.values[10] = 1.0f;  // rectangle outline
            layer.point[0] = C3dVector{prim.m_pos.x + 15.0f, 0.0f, prim.m_pos.z};
            layer.point[2].y = prim.m_pos.y - 12.0f;
            return true;
        default:
            return false;
    }
}
