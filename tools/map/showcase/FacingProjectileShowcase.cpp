#include <cstdint>

#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// Texture index of the common look: a small round light.
constexpr uint8_t kFacingProjectilePok = 1;

// The projectile in layer 0 starts at `start` (from the owner; negative y
// is up) at full alpha; layers 1 to 3 wait, empty, for its after-images.
void SetFacingProjectileShowcaseShooter(CEffectPrim& prim, const C3dVector& start, float size) {
    for (PrimLayer& layer : prim.m_layer) {
        layer.state = 1;
        layer.alpha = 0;
        layer.fvalue = 0.0f;
        layer.bytes[0] = kFacingProjectilePok;
    }
    PrimLayer& shooter = prim.m_layer[0];
    shooter.alpha = 250;
    shooter.fvalue = size;
    shooter.point[0] = prim.m_pos + start;
}

// Id 42: a bolt flies 8 units to the right of the player, then turns back
// home by 5 degrees a frame; at frame 30 it is a quarter of the way round,
// trailed by three fading after-images 3, 6 and 9 frames behind.
void ShowcaseReturningBolt(CEffectPrim& prim) {
    prim.m_offset = prim.m_pos + C3dVector{100.0f, 0.0f, 0.0f};
    SetFacingProjectileShowcaseShooter(prim, {0.0f, -6.0f, 0.0f}, 5.0f);
    PrimLayer& bolt = prim.m_layer[0];
    bolt.size = 8.0f;        // distance to fly out
    bolt.values[1] = 0.6f;   // speed
    bolt.values[2] = -0.1f;  // rises while flying out
    bolt.bytes[1] = 0;       // flying out
    bolt.bytes[2] = 0;       // white, normal blend
}

// Id 45: four yellow sparks burst from the player toward a point to his
// right, spread within 30 degrees either way, rising and fading.
void ShowcaseBurstSparks(CEffectPrim& prim) {
    prim.m_offset = prim.m_pos + C3dVector{100.0f, 0.0f, 0.0f};
    for (PrimLayer& spark : prim.m_layer) {
        spark.state = 1;
        spark.alpha = 60;
        spark.fvalue = 4.0f;
        spark.bytes[0] = kFacingProjectilePok;
        spark.point[0] = prim.m_pos + C3dVector{0.0f, -5.0f, 0.0f};
        spark.values[1] = 0.4f;   // speed
        spark.values[2] = -0.1f;  // rises
    }
    prim.m_layer[0].bytes[2] = 10;  // pale yellow, additive
}

// Id 53: a shot lobbed from the player's left toward a point on his right
// with a flight time of 40 frames; at frame 30 it is coming down its
// 10-unit half-sine arc, trailed by after-images 2, 4 and 6 frames behind.
void ShowcaseLobbedShot(CEffectPrim& prim) {
    prim.m_offset = prim.m_pos + C3dVector{100.0f, 0.0f, 0.0f};
    SetFacingProjectileShowcaseShooter(prim, {-15.0f, -3.0f, 0.0f}, 5.0f);
    PrimLayer& shot = prim.m_layer[0];
    shot.point[2] = shot.point[0];  // the arc's baseline
    shot.values[1] = 0.75f;         // speed
    shot.values[2] = 0.0f;          // level baseline
    shot.bytes[1] = 40;             // flight time in frames
    shot.bytes[2] = 0;              // white, normal blend; arc height 10
}

}  // namespace

bool ShowcaseFacingProjectilePrims(CEffectPrim& prim) {
    switch (prim.m_primId) {
        case 42:
            ShowcaseReturningBolt(prim);
            return true;
        case 45:
            ShowcaseBurstSparks(prim);
            return true;
        case 53:
            ShowcaseLobbedShot(prim);
            return true;
        default:
            return false;
    }
}
