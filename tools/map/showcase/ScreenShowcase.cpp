#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "world/CView.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"
#include "mode/CGameMode.h"

namespace {

// The screen kinds work in pixels around their owner's screen point, which
// nothing in the map tool keeps: project the owner once (the camera of the
// picture stands still).
void PlaceScreenShowcaseOwner(CEffectPrim& prim) {
    const CView* view = g_liveGameMode != nullptr ? g_liveGameMode->m_view : nullptr;
    if (prim.m_owner == nullptr || view == nullptr || g_renderer == nullptr) return;
    float x = 0.0f;
    float y = 0.0f;
    float rhw = 0.0f;
    if (g_renderer->ProjectPoint(prim.m_owner->m_pos, view->GetViewMatrix(), x, y, rhw))
        prim.m_owner->m_screenPos = C3dVector{x, y, 0.0f};
}

// One texture in place of the common four.
void UseScreenShowcaseTexture(CEffectPrim& prim, const char* name) {
    prim.m_texture.clear();
    prim.AddTexture(name);
}

}  // namespace

bool ShowcaseScreenPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 0:
            // A blue banded square, 40 pixels on a side, standing on a point 30
            // pixels above the player's feet and turned 20 degrees.
            PlaceScreenShowcaseOwner(prim);
            UseScreenShowcaseTexture(prim, "effect\\ring_blue.tga");
            prim.m_flags = 0x1;
            prim.m_relPos = C3dVector{0.0f, -30.0f, 0.0f};
            prim.m_width = 20.0f;
            prim.m_height = 20.0f;
            prim.m_roll = 20.0f;
            return true;
        case 1:
            // A yellow banded square, 32 pixels on a side, on a circle of 50
            // pixels about a point above the player, a quarter turn on (right of
            // it) after 30 frames.
            PlaceScreenShowcaseOwner(prim);
            UseScreenShowcaseTexture(prim, "effect\\ring_yellow.tga");
            prim.m_relPos = C3dVector{0.0f, -30.0f, 0.0f};
            prim.m_radius = 50.0f;
            prim.m_yawSpeed = 3.0f;
            prim.m_width = 16.0f;
            prim.m_height = 16.0f;
            return true;
        case 2:
            // A tall skewed diamond (40 by 100 pixels) over the player, white at
            // its lower tip, tilted 30 degrees.
            PlaceScreenShowcaseOwner(prim);
            UseScreenShowcaseTexture(prim, "effect\\alpha_down.tga");
            prim.m_relPos = C3dVector{0.0f, -40.0f, 0.0f};
            prim.m_width = 40.0f;
            prim.m_height = 100.0f;
            prim.m_roll = 30.0f;
            return true;
        case 3:
            // A narrow light wedge, 100 pixels long, from the player's screen
            // point, turning from up-right toward straight up.
            PlaceScreenShowcaseOwner(prim);
            UseScreenShowcaseTexture(prim, "effect\\ring_white.tga");
            prim.m_yaw = 60.0f;
            prim.m_yawSpeed = 1.0f;
            prim.m_segAngle = 10.0f;
            prim.m_height = 100.0f;
            return true;
        case 19:
            // A light fan that opens and grows from the player's screen point:
            // after 30 frames 80 degrees wide and 60 pixels long, pointing up.
            PlaceScreenShowcaseOwner(prim);
            UseScreenShowcaseTexture(prim, "effect\\ring_yellow.tga");
            prim.m_yaw = 90.0f;
            prim.m_segAngle = 10.0f;
            prim.m_widthSpeed = 1.0f;
            prim.m_height = 0.0f;
            prim.m_heightSpeed = 2.0f;
            return true;
        case 4:
            // A blue ring band of 36 segments round the player, growing out from
            // a disc: after 30 frames 80 pixels across the outside, 16 thick.
            PlaceScreenShowcaseOwner(prim);
            UseScreenShowcaseTexture(prim, "effect\\ring_blue.tga");
            prim.m_relPos = C3dVector{0.0f, -30.0f, 0.0f};
            prim.m_radius = 20.0f;
            prim.m_radiusSpeed = 2.0f;
            prim.m_baseRadius = 16.0f;
            prim.m_segAngle = 10.0f;
            return true;
        default:
            return false;
    }
}
