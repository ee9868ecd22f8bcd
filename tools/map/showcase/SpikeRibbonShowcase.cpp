#include "3dlib/C3dMath.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// A spike standing on the player, its point turned from the local z axis to straight up.
void ShowcaseStandingSpike(CEffectPrim& prim) {
    prim.m_matrix2.MakeRotateX(DegToRad(90));
    prim.m_scale = 5.0f;
    prim.m_height = 30.0f;
    prim.m_speed = 0.0f;
}

}  // namespace

bool ShowcaseSpikeRibbonPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 9:
        case 117:
            // A four-sided pyramid 10 wide and 30 tall rising from the player's feet.
            ShowcaseStandingSpike(prim);
            return true;
        case 10:
        case 11:
            // A ribbon winding up around the player: 30 after-images, a turn every 18 frames.
            prim.m_radius = 12.0f;
            prim.m_yawSpeed = 20.0f;
            prim.m_heightSpeed = -1.0f;
            prim.m_scale = 3.0f;
            prim.m_trailCount = 30;
            return true;
        default:
            return false;
    }
}
