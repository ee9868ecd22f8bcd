#include <cstdint>

#include "world/CWorld.h"
#include "actor/CPc.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"
#include "mode/CGameMode.h"

namespace {

// The homing squares' target: an actor of its own 20 units from the player
// (the sample map has no other actor to fly at).
constexpr uint32_t kShowcaseHomingTargetAid = 7721;

bool PlaceShowcaseHomingTarget(CEffectPrim& prim) {
    CWorld* world = g_liveGameMode != nullptr ? g_liveGameMode->m_world : nullptr;
    if (world == nullptr || prim.m_owner == nullptr) return false;
    if (world->GetActor(kShowcaseHomingTargetAid) == nullptr) {
        auto* target = new CPc();
        target->m_id = kShowcaseHomingTargetAid;
        target->m_pos = prim.m_owner->m_pos + C3dVector{20.0f, 0.0f, 0.0f};
        world->AddActor(target);
    }
    prim.m_offset.y = static_cast<float>(kShowcaseHomingTargetAid);
    return true;
}

// The square (layer 0) starts at the player, 4 units above the ground, with
// `speed`; layers 1 to 3 are its after-images, all of half-diagonal 3 in
// colour kind `colour`.
void SetShowcaseHomingSquares(CEffectPrim& prim, float speed, int16_t alpha, uint8_t colour) {
    prim.m_texture.clear();
    prim.AddTexture("effect\\whitelight.tga");
    for (PrimLayer& layer : prim.m_layer) {
        layer.alpha = 0;
        layer.frame = 0;
        layer.fvalue = 3.0f;
        layer.bytes.fill(0);
        layer.bytes[3] = colour;
        layer.point[0] = prim.m_pos + C3dVector{0.0f, -4.0f, 0.0f};
    }
    prim.m_layer[0].alpha = alpha;
    prim.m_layer[0].values[1] = speed;
}

}  // namespace

bool ShowcaseHomingSquarePrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 119:
            // A bright blue flat square flying from the player toward a point
            // 60 units aside and a little back, speeding up; on frame 30 it
            // has gone about 13 units, faded to 150 and trails three fainter
            // after-images.
            SetShowcaseHomingSquares(prim, 0.3f, 25, 0);
            prim.m_offset = prim.m_pos + C3dVector{60.0f, 0.0f, 20.0f};
            return true;
        case 126:
            // A faint green square standing upright and rolling like a wheel
            // toward a point 60 units aside; its count starts 18 frames late
            // so that frame 30 shows it at alpha 54 with its after-images.
            SetShowcaseHomingSquares(prim, 0.3f, 6, 0);
            prim.m_layer[0].frame = -18;
            prim.m_offset = prim.m_pos + C3dVector{60.0f, 0.0f, 20.0f};
            return true;
        case 122:
            // A green flat square launched sideways from the player, curving
            // toward an actor 20 units away, three after-images behind it.
            if (!PlaceShowcaseHomingTarget(prim)) return false;
            SetShowcaseHomingSquares(prim, 0.4f, 0, 1);
            return true;
        case 125:
            // A white square launched 25 to 45 degrees off the line to an
            // actor 20 units away; its count starts 12 frames late, so that
            // frame 30 shows it bright (alpha 120), homing or just done.
            if (!PlaceShowcaseHomingTarget(prim)) return false;
            SetShowcaseHomingSquares(prim, 0.4f, 0, 2);
            prim.m_layer[0].frame = -12;
            return true;
        default:
            return false;  // 120 draws nothing: it only launches effects on the player
    }
}
