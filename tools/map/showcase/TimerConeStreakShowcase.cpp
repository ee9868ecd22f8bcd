#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// The streak falls 5 units a frame: started this high, it is just above the
// player's head after the 30 frames the picture is usually taken at.
constexpr float kShowcaseStreakStartHeight = 175.0f;

}  // namespace

bool ShowcaseTimerConeStreakPrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 20:
            // A one-pixel translucent white line 10 units long falling past the player.
            prim.m_pos.y -= kShowcaseStreakStartHeight;
            return true;
        default:
            // Id 17 only counts out its lifetime and id 18 moves a cone that is
            // never drawn: neither has a picture.
            return false;
    }
}
