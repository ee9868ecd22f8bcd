#include "effect/prim/FacingProjectilePrims.h"

#include <algorithm>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "effect/EffectLookups.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/FacingLayerPrims.h"
#include "effect/prim/PrimKindTable.h"

namespace {

// The flight phases of the returning bolt.
constexpr uint8_t kBoltFlyingOut = 0;
constexpr uint8_t kBoltTurningHome = 1;
constexpr uint8_t kBoltFading = 2;
// The bolt's colour scheme that fades in, sheds every frame and does not turn home.
constexpr uint8_t kBoltFastScheme = 1;
// Within this many degrees of the owner's direction the turning bolt stops turning.
constexpr int32_t kBoltHomeTolerance = 4;

// The lobbed shot stops moving once this share of its flight time has passed.
constexpr float kShotOverrun = 1.05f;

// The heading (whole degrees) of the way from `from` to `to` in x and z.
int16_t ProjectileHeading(const C3dVector& from, const C3dVector& to) {
    return AngleFromVector(to.x - from.x, to.z - from.z);
}

// The projectile in layer 0 leaves after-images: layer 2 into layer 3 from
// its fourth frame, layer 1 into layer 2 from its third and itself into
// layer 1 from its second, each copy dimmer.
void ShedProjectileCopies(CEffectPrim& prim, int32_t counter) {
    if (counter > 3) CopyFacingLayer(prim.m_layer[2], prim.m_layer[3], 0.0f, 25);
    if (counter > 2) CopyFacingLayer(prim.m_layer[1], prim.m_layer[2], 0.0f, 25);
    if (counter > 1) CopyFacingLayer(prim.m_layer[0], prim.m_layer[1], 0.0f, 150);
}

// One frame along the layer's heading at its speed, in x and z.
void MoveAlongHeading(PrimLayer& layer) {
    layer.point[0].x += CosDeg(layer.angle) * layer.values[1];
    layer.point[0].z += SinDeg(layer.angle) * layer.values[1];
}

int16_t ReduceHeading(int32_t degrees) { return static_cast<int16_t>(WrapFacingDegrees(degrees)); }

// The end of the flight out: the fast bolt triples its speed, swerves by up
// to 44 degrees either way and fades; the others turn home.
void EndBoltFlightOut(PrimLayer& bolt, bool fast) {
    if (!fast) {
        bolt.bytes[1] = kBoltTurningHome;
        return;
    }
    bolt.bytes[1] = kBoltFading;
    bolt.values[1] *= 3.0f;
    const int32_t swerve = EffectRandom() % 45;
    // Seen from above (y grows downward), the increasing heading turns left.
    const bool toLeft = EffectRandom() % 2 != 0;
    bolt.angle = ReduceHeading(toLeft ? bolt.angle + swerve : bolt.angle - swerve);
}

}  // namespace

bool StepReturningBolt(CEffectPrim& prim) {
    BeginFacingStep(prim);
    PrimLayer& bolt = prim.m_layer[0];
    if (bolt.state != 1) return true;
    bolt.frame += 1;
    const int32_t counter = bolt.frame;
    const bool fast = bolt.bytes[2] == kBoltFastScheme;
    if (fast) {
        if (counter <= 10) bolt.alpha = static_cast<int16_t>(bolt.alpha + 25);
        bolt.alpha = std::min<int16_t>(bolt.alpha, 255);
    }
    if (fast || counter % 3 == 0) ShedProjectileCopies(prim, counter);
    bolt.spin = static_cast<int16_t>(bolt.spin - 15);
    if (bolt.spin < 0) bolt.spin = static_cast<int16_t>(bolt.spin + 360);
    if (counter == 1) bolt.angle = ProjectileHeading(bolt.point[0], prim.m_offset);

    switch (bolt.bytes[1]) {
        case kBoltFlyingOut:
            if (static_cast<float>(counter) * bolt.values[1] > bolt.size) EndBoltFlightOut(bolt, fast);
            bolt.point[0].y += bolt.values[2];
            break;
        case kBoltTurningHome: {
            // Always turns the same way round, even when the other way is shorter.
            const int16_t home = ProjectileHeading(bolt.point[0], prim.m_pos);
            if (home - kBoltHomeTolerance <= bolt.angle && bolt.angle <= home + kBoltHomeTolerance)
                bolt.bytes[1] = kBoltFading;
            else
                bolt.angle = ReduceHeading(bolt.angle + 5);
            break;
        }
        case kBoltFading:
            bolt.alpha = static_cast<int16_t>(std::max(bolt.alpha - 12, 0));
            bolt.point[0].y -= bolt.values[2];
            break;
        default:
            break;
    }
    MoveAlongHeading(bolt);
    return true;
}

bool StepBurstSparks(CEffectPrim& prim) {
    BeginFacingStep(prim);
    for (PrimLayer& spark : prim.m_layer) {
        if (spark.state != 1) continue;
        const int32_t age = spark.frame;
        spark.frame += 1;
        spark.spin = static_cast<int16_t>(spark.spin - 5);
        if (spark.spin < 0) spark.spin = static_cast<int16_t>(spark.spin + 360);
        if (age == 0) {
            // Toward the target point, within 30 degrees either way.
            const int16_t heading = ProjectileHeading(prim.m_pos, prim.m_offset);
            spark.angle = ReduceHeading(heading + EffectRandom() % 60 - 30);
        } else if (age >= 1 && age <= 9) {
            spark.alpha = static_cast<int16_t>(spark.alpha + 15);
        } else if (age > 9) {
            spark.alpha = static_cast<int16_t>(spark.alpha - 3);
            if (spark.alpha < 0) {
                spark.alpha = 0;
                spark.state = 0;
            }
        }
        spark.point[0].y += spark.values[2];
        MoveAlongHeading(spark);
    }
    return true;
}

bool StepLobbedShot(CEffectPrim& prim) {
    BeginFacingStep(prim);
    PrimLayer& shot = prim.m_layer[0];
    if (shot.state != 1) return true;
    shot.frame += 1;
    const int32_t counter = shot.frame;
    if (counter % 2 != 0) ShedProjectileCopies(prim, counter);
    shot.spin = static_cast<int16_t>(WrapFacingDegrees(shot.spin + (shot.bytes[2] == 15 ? 45 : 10)));
    if (counter == 1) shot.angle = ProjectileHeading(shot.point[0], prim.m_offset);

    // A flight time of 0 never lands: the shot counts as over at once (only fades).
    const auto flightTime = static_cast<int8_t>(shot.bytes[1]);
    const float progress =
        flightTime != 0 ? static_cast<float>(counter) / static_cast<float>(flightTime) : 0.0f;
    if (flightTime == 0 || progress > kShotOverrun) {
        shot.alpha = static_cast<int16_t>(std::max(shot.alpha - 20, 0));
        return true;
    }
    C3dVector& baseline = shot.point[2];
    baseline.y += shot.values[2];
    const float arcHeight = shot.bytes[2] == 0 ? 10.0f : shot.bytes[2] == 15 ? 1.0f : 30.0f;
    const int32_t arcAngle = TruncateScriptValue(std::min(progress, 1.0f) * 180.0f);
    shot.point[0].y = baseline.y - SinDeg(arcAngle) * arcHeight;
    MoveAlongHeading(shot);
    return true;
}

void RegisterFacingProjectilePrims(PrimKindTable& table) {
    table.SetStep(42, StepReturningBolt);
    table.SetStep(45, StepBurstSparks);
    table.SetStep(53, StepLobbedShot);
}
