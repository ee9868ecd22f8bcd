#include "3dlib/C3dMath.h"
#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

bool ShowcaseBillboardPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 15:
            // A blue ring square turned toward the camera and standing on the
            // player's feet (faces the camera, stands on its point).
            prim.m_flags = 0x40 | 0x80;
            prim.m_width = 4.0f;
            prim.m_height = 4.0f;
            return true;
        case 16:
            // Two crossed planes, 24 long and 6 wide, through an axis turned 45 degrees
            // about the vertical, a little above the ground: an arrow-like streak.
            prim.m_relPos = C3dVector{0.0f, -5.0f, 0.0f};
            prim.m_width = 12.0f;
            prim.m_height = 3.0f;
            prim.m_matrix.MakeRotateY(DegToRad(45));
            return true;
        default:
            return false;
    }
}
