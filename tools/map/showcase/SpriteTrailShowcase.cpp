#include "3dlib/C3dMath.h"
#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseSpriteTrailPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 5:
            // A spark that hangs above the player for 20 frames, then flies off
            // sideways and up, with a trail of eight after-images.
            UseShowcaseStandInSprite(prim);
            prim.m_relPos = C3dVector{0.0f, -5.0f, 0.0f};
            prim.m_moveStartFrame = 20;
            prim.m_speed = 1.0f;
            prim.m_matrix.MakeRotateY(DegToRad(90));
            prim.m_matrix.AppendRotateX(DegToRad(-30));
            prim.m_trailCount = 8;
            return true;
        case 6:
            // A coin thrown up and sideways from the player that falls back and
            // bounces, its arc traced by ten after-images.
            UseShowcaseStandInSprite(prim);
            prim.m_riseSpeed = -3.0f;
            prim.m_riseAccel = 0.3f;
            prim.m_speed = 0.3f;
            prim.m_matrix.MakeRotateY(DegToRad(90));
            prim.m_trailCount = 10;
            return true;
        case 7:
            // A light circling the player 5 above the ground, radius 10, its
            // arc traced by ten after-images.
            UseShowcaseStandInSprite(prim);
            prim.m_relPos = C3dVector{0.0f, -5.0f, 0.0f};
            prim.m_radius = 10.0f;
            prim.m_yawSpeed = 8.0f;
            prim.m_trailCount = 10;
            return true;
        case 8:
            // A particle that leaves the player along a widening spiral radius
            // while it flies, traced by ten after-images.
            UseShowcaseStandInSprite(prim);
            prim.m_relPos = C3dVector{0.0f, -5.0f, 0.0f};
            prim.m_axis = C3dVector{0.0f, 1.0f, 0.0f};
            prim.m_roll = 45.0f;
            prim.m_pitchSpeed = 0.3f;
            prim.m_speed = 0.3f;
            prim.m_matrix.MakeRotateX(DegToRad(90));
            prim.m_trailCount = 10;
            return true;
        default:
            return false;
    }
}
