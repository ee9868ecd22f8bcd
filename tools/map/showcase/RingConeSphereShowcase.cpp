#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseRingConeSpherePrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 12:
            // A flat ring lying just above the ground round the player: outer radius 25, band 8 wide.
            prim.m_relPos.y = -3.0f;
            prim.m_pitch = 90.0f;
            prim.m_radius = 25.0f;
            prim.m_baseRadius = 8.0f;
            prim.m_segAngle = 15.0f;
            prim.m_trailCount = 1;
            return true;
        case 13:
            // A funnel on the player, turning: base radius 8 on the ground, top radius 20 at 35 up.
            prim.m_baseRadius = 8.0f;
            prim.m_topRadius = 20.0f;
            prim.m_height = 35.0f;
            prim.m_maxHeight = 35.0f;
            prim.m_segAngle = 20.0f;
            prim.m_yawSpeed = 2.0f;
            return true;
        case 14:
            // A turning globe of radius 15 floating 20 above the player.
            prim.m_relPos.y = -20.0f;
            prim.m_radius = 15.0f;
            prim.m_segAngle = 20.0f;
            prim.m_yawSpeed = 2.0f;
            return true;
        default:
            return false;
    }
}
