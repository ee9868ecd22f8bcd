#include "world/CWorld.h"
#include "actor/CPc.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"
#include "mode/CGameMode.h"

namespace {

// The beam's target: an actor of its own standing 45 units from the player
// (the sample map has no other actor to aim at).
constexpr uint32_t kShowcaseBeamTargetAid = 7720;

bool ShowcaseBeamTarget(const CEffectPrim& prim) {
    CWorld* world = g_liveGameMode != nullptr ? g_liveGameMode->m_world : nullptr;
    if (world == nullptr || prim.m_owner == nullptr) return false;
    if (world->GetActor(kShowcaseBeamTargetAid) == nullptr) {
        auto* target = new CPc();
        target->m_id = kShowcaseBeamTargetAid;
        target->m_pos = prim.m_owner->m_pos + C3dVector{40.0f, 0.0f, -20.0f};
        world->AddActor(target);
    }
    return true;
}

}  // namespace

bool ShowcaseBeamBoxWallPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 37:
            // One box of glass walls round the player, 40 by 30, half risen and
            // fading after its first 9 brightening frames; the floor glows additive.
            for (PrimLayer& layer : prim.m_layer) layer.state = 0;
            prim.m_layer[0].state = 1;
            prim.m_layer[0].alpha = 0;
            prim.m_layer[0].angle = 30;
            prim.m_layer[0].size = 40.0f;
            prim.m_layer[0].values[0] = 20.0f;
            prim.m_layer[0].values[1] = 15.0f;
            return true;
        case 38:
            // A yellow core in a blue sheath running from above the player to
            // above an actor 45 units to the side.
            if (!ShowcaseBeamTarget(prim)) return false;
            for (PrimLayer& layer : prim.m_layer) layer.state = 0;
            prim.m_layer[0].state = 1;
            prim.m_layer[0].alpha = 100;
            prim.m_layer[0].size = 2.0f;
            prim.m_layer[0].values[0] = static_cast<float>(kShowcaseBeamTargetAid);
            prim.m_layer[0].values[4] = 1.0f;
            return true;
        default:
            return false;
    }
}
