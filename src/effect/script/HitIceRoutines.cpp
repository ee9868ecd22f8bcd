/*
 * Launches the primitives of hit flashes, ice arrows, an ice wall and agility buffs. The routines
 * are written to be called once per frame and use m_stateCnt to decide what to launch, most of
 * them only at frame 0. Small helpers launch a primitive and fill in its start values, speeds and
 * fade frame; after that frame nothing here touches the primitive again. What changes between
 * calls is kept in the effect itself, such as its level, duration and hit flag.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "actor/CameraAngles.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/GlowBlastSteps.h"
#include "effect/script/RoutineKit.h"

namespace {

constexpr int32_t kHitIceFlarePrim = 0;
constexpr int32_t kHitIceSparkPrim = 5;
constexpr int32_t kHitIceRisingSparkPrim = 6;
constexpr int32_t kHitIceShardPrim = 9;
constexpr int32_t kHitIceHitRingPrim = 12;
constexpr int32_t kHitIceGroundRingPrim = 13;
constexpr int32_t kHitIceStreakPrim = 16;

// The first ice arrow leaves at frame 12 and the next ones follow 10 frames apart.
constexpr int32_t kIceArrowFirstFrame = 12;
constexpr int32_t kIceArrowSpacing = 10;
constexpr int32_t kImpositioSoundFrame = 60;
// The ice wall stays until its owner takes it away.
constexpr int32_t kIceWallDuration = 9999;

// A random number below `span`, plus `base`, as a float.
float HitIceRandom(int32_t span, int32_t base) { return static_cast<float>(RandomBelow(span) + base); }

// Launches primitive `primId` at the effect and keeps it as the last primitive.
CEffectPrim* LaunchHitIcePrim(CMorEffect& effect, int32_t primId) {
    // A failed launch leaves m_lastPrim null as well, so callers test the result before they set
    // anything on it.
    effect.m_lastPrim = effect.LaunchPrim(primId, 0.0f, 0.0f, 0.0f);
    return effect.m_lastPrim;
}

// The frame at which a primitive of `life` frames starts fading, `part` of
// its life before the end (2: at half, 3: at the third).
int32_t HitIceFadeFrame(int32_t life, int32_t part) { return life - life / part; }

// A ring lying on the ground around the owner, turned to the facing `yaw`,
// that widens as it slows down.
CEffectPrim* LaunchHitIceGroundRing(CMorEffect& effect, int32_t yaw, int32_t life) {
    CEffectPrim* ring = LaunchHitIcePrim(effect, kHitIceGroundRingPrim);
    if (ring == nullptr) return nullptr;
    ring->m_lifeTime = life;
    ring->m_yaw = static_cast<float>(yaw);
    ring->m_pitch = -90.0f;
    // Built from the pitch and yaw just stored, so both must be set first. A later change of
    // either would not reach the matrix.
    ring->m_matrix = glowblast::PitchYawMatrix(ring->m_pitch, ring->m_yaw);
    ring->m_relPos = C3dVector{0.0f, -10.0f, 0.0f};
    ring->m_speed = 0.7f;
    ring->m_speedAccel = -0.5f * glowblast::PerLife(ring->m_speed, life);
    return ring;
}

// A spark of `primId` flying out at `yaw` and a random pitch, with a speed
// of (random below `speedSpan`, plus `speedBase`) / 100 that runs down over
// its life.
CEffectPrim* LaunchHitIceSpark(CMorEffect& effect, int32_t primId, int32_t yaw, int32_t speedSpan,
                               int32_t speedBase) {
    CEffectPrim* spark = LaunchHitIcePrim(effect, primId);
    if (spark == nullptr) return nullptr;
    spark->m_yaw = static_cast<float>(yaw);
    // From -50 to 49 degrees.
    spark->m_pitch = HitIceRandom(100, -50);
    spark->m_matrix = glowblast::YawMatrix(spark->m_yaw);
    // The pitch is appended to a matrix that already holds the yaw. The two rotations do not
    // commute, so swapping them would send the spark another way.
    spark->m_matrix.AppendRotateX(DegToRad(TruncateScriptValue(spark->m_pitch)));
    const float reach = HitIceRandom(4, 4);
    // The spark starts 4 to 7 units out along its own heading instead of at the centre. m_drift
    // keeps that offset alone, while m_relPos also has the lift of 10.
    spark->m_drift = spark->m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, reach});
    spark->m_relPos = spark->m_drift + C3dVector{0.0f, -10.0f, 0.0f};
    // A life of 6 to 29 frames. It must be set before the speed and its slowdown, which is worked
    // out from it.
    spark->m_lifeTime = RandomBelow(24) + 6;
    spark->m_speed = HitIceRandom(speedSpan, speedBase) / 100.0f;
    spark->m_speedAccel = -0.5f * glowblast::PerLife(spark->m_speed, spark->m_lifeTime);
    spark->m_scale = HitIceRandom(100, 60) / 100.0f;
    // Fading is set to begin at once, not near the end as for the rings.
    spark->m_fadeOutFrame = 0;
    spark->m_trailCount = 3;
    glowblast::SetEffectSprite(*spark, "particle1");
    return spark;
}

// A spark that also shrinks away over its life.
void LaunchHitIceShrinkingSpark(CMorEffect& effect, int32_t yaw, int32_t speedSpan, int32_t speedBase) {
    CEffectPrim* spark = LaunchHitIceSpark(effect, kHitIceSparkPrim, yaw, speedSpan, speedBase);
    if (spark != nullptr) spark->m_scaleSpeed = -glowblast::PerLife(spark->m_scale, spark->m_lifeTime);
}

// A yaw within 40 degrees of `center`.
int32_t HitIceYawAround(int32_t center) { return RandomBelow(80) + center - 40; }

// One flare of the flare star, pointing at `degrees` around the owner's
// screen point; `blueTint` for the large flare.
void LaunchHitIceStarFlare(CMorEffect& effect, int32_t degrees, bool blueTint, const char* texture) {
    CEffectPrim* flare = LaunchHitIcePrim(effect, kHitIceFlarePrim);
    if (flare == nullptr) return;
    flare->m_flags = 1;
    flare->m_lifeTime = RandomBelow(20) + 10;
    const int32_t life = flare->m_lifeTime;
    // Up to 15 degrees before the given direction and 14 past it: for 90 the flare points between
    // 75 and 104. Yaw and roll share the one value so that they agree.
    const float angle = HitIceRandom(30, degrees - 15);
    flare->m_yaw = angle;
    flare->m_roll = angle;
    flare->m_speed = HitIceRandom(45, 5) / 10.0f;
    flare->m_speedAccel = -0.5f * glowblast::PerLife(flare->m_speed, life);
    flare->m_width = HitIceRandom(15, 5);
    flare->m_height = HitIceRandom(20, 20);
    // The width of 5 to 19 shrinks over the life while the height keeps growing, so the flare
    // thins into a needle.
    flare->m_widthSpeed = -glowblast::PerLife(flare->m_width, life);
    flare->m_heightSpeed = 1.5f;
    flare->m_heightAccel = 0.25f;
    const float spread = HitIceRandom(5, 0);
    // Zero degrees points up the screen, where y is negative: at 0 the offset is (0, -spread -
    // 20), at 90 it is (spread, -20). The spread is 0 to 4.
    flare->m_relPos.x = SinDeg(degrees) * spread;
    flare->m_relPos.y = -(CosDeg(degrees) * spread) - 20.0f;
    if (blueTint) {
        // The tint comes from lowering red and green; blue keeps the value it was launched with.
        flare->m_red = 120;
        flare->m_green = 120;
    }
    flare->m_alpha = 0.0f;
    // An eighth of the maximum per step, so the flare is at full strength after eight steps.
    flare->m_alphaSpeed = flare->m_alphaMax * 0.125f;
    glowblast::ClearLayer0(*flare);
    flare->AddTexture(texture);
}

// The size of the two crossed flares of a hit.
struct HitIceCrossLook {
    const char* sound;
    // A size is a random number below the span, plus the base: a span of 5 and a base of 20 give
    // 20 to 24.
    int32_t widthSpan;
    int32_t widthBase;
    int32_t heightSpan;
    int32_t heightBase;
    float heightSpeed;
};

constexpr HitIceCrossLook kHitIceCross5{"effect\\EF_hit5.wav", 5, 20, 10, 30, 2.5f};
constexpr HitIceCrossLook kHitIceCross6{"effect\\EF_hit6.wav", 5, 10, 5, 15, 1.7f};

// Two flares crossed at right angles at a random roll, turning and fading.
void ShowHitIceCross(CMorEffect& effect, const HitIceCrossLook& look) {
    // Done on every call, ahead of the frame test, so the screen point is also refreshed on the
    // frames that launch nothing.
    routinekit::ProjectOwnerToScreen(effect);
    if (effect.m_stateCnt != 0) return;
    effect.PlayScriptSound(look.sound);
    // Rolled once for both flares, which keeps them at right angles: 30 gives 30 and 120.
    const int32_t roll = RandomBelow(360);
    for (const int32_t turn : {0, 90}) {
        CEffectPrim* flare = LaunchHitIcePrim(effect, kHitIceFlarePrim);
        if (flare == nullptr) continue;
        flare->m_roll = static_cast<float>(roll + turn);
        flare->m_lifeTime = 17;
        flare->m_relPos.y = -20.0f;
        flare->m_rollSpeed = -5.0f;
        // The roll speed is negative and so is the divisor, so the acceleration is positive and
        // brakes the turn.
        flare->m_rollAccel = glowblast::PerLife(flare->m_rollSpeed, flare->m_lifeTime) / -1.5f;
        // In whole numbers 17 / 2 is 8, so the fade starts at frame 9.
        flare->m_fadeOutFrame = HitIceFadeFrame(flare->m_lifeTime, 2);
        flare->AddTexture("effect\\lens2.tga");
        glowblast::ClearLayer0(*flare);
        // Rolled anew for each flare, so the two arms of the cross can differ in size.
        flare->m_width = HitIceRandom(look.widthSpan, look.widthBase);
        flare->m_height = HitIceRandom(look.heightSpan, look.heightBase);
        flare->m_widthSpeed = -glowblast::PerLife(flare->m_width, flare->m_lifeTime);
        flare->m_heightSpeed = look.heightSpeed;
        flare->m_heightAccel = 0.5f;
    }
}

// Ten times the level, kept within the 32-bit range.
int32_t HitIceTenfold(int32_t level) {
    // Widened before the multiplication, which could overflow in 32 bits. A level of 300000000
    // would give 3000000000 and is held at 2147483647.
    const int64_t tenfold = static_cast<int64_t>(level) * 10;
    if (tenfold > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (tenfold < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(tenfold);
}

// An ice arrow diving from above and beside the owner toward a point near it.
void LaunchIceArrowShot(CMorEffect& effect) {
    CEffectPrim* arrow = LaunchHitIcePrim(effect, kHitIceStreakPrim);
    if (arrow == nullptr) return;
    arrow->m_lifeTime = 70;
    arrow->m_flags = 20;
    // The start is 25 to 34 units off in x and 15 to 24 in z, always on the same side; the aim
    // point below lies between -2 and 1 on both axes.
    const float startX = HitIceRandom(10, 25);
    const float startZ = HitIceRandom(10, 15);
    arrow->m_relPos = C3dVector{startX, -60.0f, startZ};
    const float aimZ = HitIceRandom(4, -2);
    const float aimX = HitIceRandom(4, -2);
    const float heading = AngleBetween(startX, startZ, aimX, aimZ);
    arrow->m_yaw = -heading;
    // The effect keeps the angles of its latest arrow; the next shot overwrites them.
    effect.m_dirAngle = -heading;
    // Measured to the owner's middle, not to the aim point: a start at 30 and 16 is 34 units away.
    // With the height of 60 this gives the dive angle.
    const float groundDistance = std::sqrt(startX * startX + startZ * startZ);
    const float elevation = AngleBetween(-std::fabs(arrow->m_relPos.y), groundDistance, 0.0f, 0.0f);
    arrow->m_pitch = elevation;
    effect.m_pitchAngle = elevation;
    arrow->m_matrix = glowblast::PitchYawMatrix(elevation, -heading);
    arrow->m_speed = -2.75f;
    arrow->m_width = 11.5f;
    arrow->m_height = 3.8f;
    arrow->m_fadeOutFrame = arrow->m_lifeTime - 20;
    arrow->AddTexture("effect\\icearrow.tga");
    glowblast::ClearLayer0(*arrow);
}

// The ring that marks where an ice arrow struck.
void LaunchIceArrowHitRing(CMorEffect& effect) {
    CEffectPrim* ring = LaunchHitIcePrim(effect, kHitIceHitRingPrim);
    if (ring == nullptr) return;
    ring->m_lifeTime = 30;
    ring->m_pitch = 90.0f;
    ring->m_radiusSpeed = 1.2f;
    // About -0.034 per step. After the 30 frames of its life the speed is still about 0.17, so the
    // ring slows but does not start to shrink.
    ring->m_radiusAccel = ring->m_radiusSpeed / static_cast<float>(ring->m_lifeTime + 40) * -2.0f;
    ring->m_baseRadius = 10.0f;
    glowblast::FadeFromZero(*ring, 10.0f);
    ring->m_fadeOutFrame = ring->m_lifeTime - 10;
    ring->FillTrail();
    ring->AddTexture("effect\\ring_blue.tga");
}

// One shard of the ice wall, standing `across` units off the wall's middle line.
void LaunchIceWallShard(CMorEffect& effect, int32_t across) {
    CEffectPrim* shard = LaunchHitIcePrim(effect, kHitIceShardPrim);
    if (shard == nullptr) return;
    shard->m_lifeTime = effect.m_duration;
    shard->m_flags |= 1;
    const int32_t bend = RandomBelow(360);
    // `across` is only the greatest distance, since the random bend scales it: 2 with a bend of 60
    // gives z = -1, and 0 stays at 0. The shard starts at y = 30, below the ground, because
    // negative y is up.
    shard->m_relPos = C3dVector{0.0f, 30.0f, -(static_cast<float>(across) * CosDeg(bend))};
    shard->m_scale = 2.5f;
    shard->m_height = HitIceRandom(100, 300) / 10.0f;
    shard->m_yaw = HitIceRandom(360, 0);
    // Between 87 and 92 degrees, so the shards lean slightly and differently.
    shard->m_pitch = HitIceRandom(6, 87);
    shard->m_period = 20;
    shard->m_alpha = 200.0f;
    shard->m_matrix = glowblast::PitchYawMatrix(shard->m_pitch, shard->m_yaw);
    // Copies the rotation part only, and must come after m_matrix is built. The other elements of
    // m_matrix2 are left as they are.
    for (int32_t row = 0; row < 3; ++row) {
        for (int32_t column = 0; column < 3; ++column)
            shard->m_matrix2.m[row][column] = shard->m_matrix.m[row][column];
    }
    shard->m_speed = 3.0f;
    // A brake of 0.15 per step uses up the speed of 3 in 20 steps, the same number as m_period.
    // The way covered is about 30 units, as much as the start offset in y.
    shard->m_speedAccel = shard->m_speed / 40.0f * -2.0f;
    shard->m_fadeOutFrame = shard->m_lifeTime - 10;
    shard->AddTexture("effect\\ice.tga");
}

// The word and rising streaks of an agility buff.
struct HitIceAgilityLook {
    const char* sound;
    const char* wordTexture;
    // Written to the first texture layer of both the word and the streaks.
    uint8_t layerState;
};

constexpr HitIceAgilityLook kHitIceIncAgility{"effect\\EF_IncAgility.wav", "effect\\agi_up.bmp", 99};
constexpr HitIceAgilityLook kHitIceIncAgiDex{"effect\\EF_IncAgiDex.wav", "effect\\dex_agi_up.bmp", 0};

// The word that rises over the owner for the whole effect.
void LaunchHitIceAgilityWord(CMorEffect& effect, const HitIceAgilityLook& look) {
    CEffectPrim* word = LaunchHitIcePrim(effect, kHitIceFlarePrim);
    if (word == nullptr) return;
    word->m_lifeTime = effect.m_duration;
    word->m_yaw = 0.0f;
    word->m_speed = 1.5f;
    word->m_speedAccel = glowblast::PerLife(word->m_speed, word->m_lifeTime) * -1.2f;
    word->m_width = 40.0f;
    word->m_height = 20.0f;
    word->m_alphaMax = 200.0f;
    glowblast::FadeFromZero(*word, 15.0f);
    // The duration must be above 15 frames; at 15 the fade frame would already be 0.
    word->m_fadeOutFrame = word->m_lifeTime - 15;
    word->AddTexture(look.wordTexture);
    // Set after the texture is added, so the state from the look is the one that stays.
    word->m_layer[0].state = look.layerState;
}

// A thin streak rising from a random point near the owner's feet.
void LaunchHitIceAgilityStreak(CMorEffect& effect, const HitIceAgilityLook& look) {
    CEffectPrim* streak = LaunchHitIcePrim(effect, kHitIceStreakPrim);
    if (streak == nullptr) return;
    streak->m_lifeTime = 50;
    const C3dMatrix turn = glowblast::YawMatrix(HitIceRandom(360, 0));
    // A spot 2 to 8 units away in a random direction, level with the effect.
    streak->m_relPos = turn.TransformPoint(C3dVector{0.0f, 0.0f, HitIceRandom(7, 2)});
    streak->m_matrix = glowblast::PitchMatrix(90.0f);
    streak->m_speed = HitIceRandom(50, 20) / 100.0f;
    streak->m_width = HitIceRandom(60, 30) / 10.0f;
    // The small height makes the streak thin; the width varies from 3.0 to 8.9.
    streak->m_height = 0.18f;
    streak->m_alphaMax = 200.0f;
    glowblast::FadeFromZero(*streak, 20.0f);
    streak->m_fadeOutFrame = streak->m_lifeTime - 20;
    streak->AddTexture("effect\\ac_center2.tga");
    streak->m_layer[0].state = look.layerState;
}

void ShowHitIceAgility(CMorEffect& effect, const HitIceAgilityLook& look) {
    routinekit::ProjectOwnerToScreen(effect);
    glowblast::FollowOwner(effect);
    if (effect.m_stateCnt == 0) {
        effect.PlayScriptSound(look.sound);
        LaunchHitIceAgilityWord(effect, look);
    }
    // Every second frame, starting with frame 0 alongside the word. Each streak lives 50 frames,
    // so about 25 are in the air at once.
    if (effect.m_stateCnt % 2 == 0) LaunchHitIceAgilityStreak(effect, look);
}

}  // namespace

// Shows a star of eight flares, 45 degrees apart, with the two lens textures taking turns. Any
// nonzero `largeFlare` switches on the tint and changes nothing else, sizes included.
void CMorEffect::HitEffect2(int32_t largeFlare) {
    routinekit::ProjectOwnerToScreen(*this);
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\EF_hit2.wav");
    for (int32_t flare = 0; flare < 8; ++flare) {
        const char* texture = flare % 2 == 0 ? "effect\\lens1.tga" : "effect\\lens2.tga";
        LaunchHitIceStarFlare(*this, flare * 45, largeFlare != 0, texture);
    }
}

// Launches two ground rings and eight sparks at frame 0, all turned to the facing read once at the
// start.
void CMorEffect::HitEffect3() {
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\EF_hit3.wav");
    const int32_t facing = GroundFacingAngle();
    struct RingShape {
        float topRadius;
        float baseRadius;
        float heightSpeed;
    };
    // The first ring has equal radii and stands as a tube; the second opens from 1.5 to 4.0 like a
    // funnel and grows in height at half the speed.
    for (const RingShape& shape : {RingShape{1.5f, 1.5f, 0.5f}, RingShape{4.0f, 1.5f, 0.25f}}) {
        CEffectPrim* ring = LaunchHitIceGroundRing(*this, facing, 15);
        // A ring that fails to launch is skipped, and the other ring and the sparks still appear.
        if (ring == nullptr) continue;
        // 15 - 15 / 3: the fade starts at frame 10.
        ring->m_fadeOutFrame = HitIceFadeFrame(ring->m_lifeTime, 3);
        ring->AddTexture("effect\\lens2.tga");
        ring->m_topRadius = shape.topRadius;
        ring->m_baseRadius = shape.baseRadius;
        ring->m_heightSpeed = shape.heightSpeed;
        ring->m_heightAccel = 0.2f;
    }
    for (int32_t spark = 0; spark < 8; ++spark) {
        // Yaws run from 40 degrees before the facing to 39 past it, speeds from 0.80 to 1.99.
        LaunchHitIceShrinkingSpark(*this, HitIceYawAround(facing), 120, 80);
    }
}

// A lighter relative of HitEffect3: a single funnel ring and five sparks, with speeds of 0.60 to
// 1.49.
void CMorEffect::HitEffect4() {
    routinekit::ProjectOwnerToScreen(*this);
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\EF_hit4.wav");
    const int32_t facing = GroundFacingAngle();
    CEffectPrim* ring = LaunchHitIceGroundRing(*this, facing, 15);
    if (ring != nullptr) {
        ring->m_topRadius = 4.0f;
        ring->m_baseRadius = 0.5f;
        ring->m_heightSpeed = 0.25f;
        ring->m_heightAccel = 0.15f;
        ring->m_fadeOutFrame = HitIceFadeFrame(ring->m_lifeTime, 3);
        ring->AddTexture("effect\\lens2.tga");
    }
    for (int32_t spark = 0; spark < 5; ++spark) {
        LaunchHitIceShrinkingSpark(*this, HitIceYawAround(facing), 90, 60);
    }
}

void CMorEffect::HitEffect5() { ShowHitIceCross(*this, kHitIceCross5); }

void CMorEffect::HitEffect6() { ShowHitIceCross(*this, kHitIceCross6); }

// Launches a short-lived ring with two dark sparks thrown forward and two thrown back, the latter
// rising on their own vertical speed.
void CMorEffect::BlueRingSparks() {
    if (m_stateCnt != 0) return;
    const int32_t facing = GroundFacingAngle();
    CEffectPrim* ring = LaunchHitIceGroundRing(*this, facing, 10);
    if (ring != nullptr) {
        ring->m_topRadius = 10.0f;
        ring->m_baseRadius = 5.0f;
        ring->m_height = 3.5f;
        ring->m_fadeOutFrame = HitIceFadeFrame(ring->m_lifeTime, 2);
        ring->AddTexture("effect\\ring_blue.tga");
    }
    for (int32_t pair = 0; pair < 2; ++pair) {
        CEffectPrim* spark = LaunchHitIceSpark(*this, kHitIceSparkPrim, HitIceYawAround(facing), 90, 60);
        if (spark == nullptr) continue;
        spark->m_red = 20;
        spark->m_green = 20;
        spark->m_blue = 20;
    }
    for (int32_t pair = 0; pair < 2; ++pair) {
        // The opposite side of the facing: 140 to 219 degrees on from it, centred on 180.
        const int32_t yaw = RandomBelow(80) + facing + 140;
        CEffectPrim* spark = LaunchHitIceSpark(*this, kHitIceRisingSparkPrim, yaw, 90, 60);
        if (spark == nullptr) continue;
        spark->m_red = 20;
        spark->m_green = 20;
        spark->m_blue = 20;
        // Replaces the pitched matrix with one that has the yaw alone, leaving the vertical motion
        // to m_riseSpeed. The start position was already worked out with the pitch and keeps it.
        spark->m_matrix = glowblast::YawMatrix(spark->m_yaw);
        spark->m_riseSpeed = HitIceRandom(90, 30) / -100.0f;
        // The rise speed is negative, which is upward, so this comes out positive and pulls the
        // spark back. With -0.6 and a life of 20 it is 0.06 per step: the rise is spent after 10
        // steps, half the life, and the spark then falls.
        spark->m_riseAccel = -(glowblast::PerLife(spark->m_riseSpeed, spark->m_lifeTime) * 2.0f);
    }
}

// Fires one arrow per level at a steady spacing, and draws a ring whenever the hit flag is found
// set.
void CMorEffect::IceArrow() {
    glowblast::FollowOwner(*this);
    if (m_stateCnt == kIceArrowFirstFrame) {
        const std::string wave = "effect\\EF_IceArrow" + std::to_string(RandomBelow(3) + 1) + ".wav";
        PlayScriptSound(wave.c_str());
        // Turns the level from a number of arrows into a span of frames. This must happen exactly
        // once, and before the test below: level 3 becomes 30, which lets arrows go at frames 12,
        // 22 and 32. Running frame 12 again would multiply the level a second time.
        m_level = HitIceTenfold(m_level);
    }
    const int32_t sinceFirst = m_stateCnt - kIceArrowFirstFrame;
    // With a level of zero or less the last condition fails from the start and no arrow is
    // launched.
    if (sinceFirst >= 0 && sinceFirst % kIceArrowSpacing == 0 && sinceFirst < m_level) {
        LaunchIceArrowShot(*this);
    }
    if (m_hitFlag != 0) {
        // Cleared as it is used, so one raising of the flag gives one ring and not a ring on every
        // later frame.
        m_hitFlag = 0;
        LaunchIceArrowHitRing(*this);
    }
}

void CMorEffect::IceWallShard() {
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\wizard_icewall.wav");
    // Must come before the launches, because each shard copies its lifetime from the duration and
    // sets its fade 10 frames before that, at 9989.
    m_duration = kIceWallDuration;
    for (const int32_t across : {-2, 0, 2}) LaunchIceWallShard(*this, across);
}

void CMorEffect::IncAgility() { ShowHitIceAgility(*this, kHitIceIncAgility); }

void CMorEffect::IncAgiDex() { ShowHitIceAgility(*this, kHitIceIncAgiDex); }

bool CMorEffect::Impositio() {
    if (m_stateCnt == kImpositioSoundFrame) PlayScriptSound("effect\\priest_impositio.wav");
    // The clip is played on every frame, 80 units above the effect, and its answer is passed on as
    // the routine's result.
    return PlayClip(0.0f, -80.0f, 0.0f);
}
