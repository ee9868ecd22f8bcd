#include "3dlib/C3dMath.h"
#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseSpriteMoverPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 21:
            // A spark that hangs above the launch point for 20 frames, then flies
            // off sideways, with a trail of eight after-images.
            UseShowcaseStandInSprite(prim);
            prim.m_relPos = C3dVector{0.0f, -5.0f, 0.0f};
            prim.m_moveStartFrame = 20;
            prim.m_speed = 1.0f;
            prim.m_matrix.MakeRotateY(DegToRad(-90));
            prim.m_trailCount = 8;
            return true;
        case 22:
            // A flat image standing on the player's feet, reaching up and to the
            // right, through the common textures in turn (the blue band on frame 30).
            prim.m_width = 40.0f;
            prim.m_height = 40.0f;
            return true;
        case 40:
            // A flake falling from 35 above the player, swaying, with a trail
            // of five after-images.
            UseShowcaseStandInSprite(prim);
            prim.m_layer[0].size = 1.0f;
            prim.m_layer[0].point[2] = prim.m_pos + C3dVector{0.0f, -35.0f, 0.0f};
            prim.m_trailCount = 5;
            return true;
        case 46:
            // A sprite held still at a world point 10 beside and 10 above the player.
            UseShowcaseStandInSprite(prim);
            prim.m_layer[0].point[2] = prim.m_pos + C3dVector{10.0f, -10.0f, 0.0f};
            prim.m_trailCount = 1;
            return true;
        case 51:
            // A sprite held on the player.
            UseShowcaseStandInSprite(prim);
            prim.m_layer[0].bytes[4] = 1;
            prim.m_trailCount = 1;
            return true;
        default:
            return false;
    }
}
