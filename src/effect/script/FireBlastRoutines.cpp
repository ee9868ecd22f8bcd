/*
 * Launches the primitives for fire, ice and blast effects, each routine choosing its moment by
 * comparing m_stateCnt with fixed frames. A launch stores its result in m_lastPrim before the null
 * check, so a failed launch leaves null there and the settings are skipped. After launch the
 * routine fills in life, motion, fades and textures, and the primitive carries on by itself. The
 * fire arrow also keeps state in the effect between calls: the bolt writes m_dirAngle and
 * m_pitchAngle, the sparks read them, and m_level is rescaled once. DoubleBlast alone returns a
 * result, false once its time is over.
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

// The frame on which FireArrow plays its sound and scales m_level, as well as the frame of the
// first bolt; the three belong together.
constexpr int32_t kFireArrowFirstFrame = 12;
constexpr int32_t kFireArrowBoltSpacing = 10;
// Inclusive, so frames 0 to 14 launch fifteen quads, one per frame.
constexpr int32_t kNapalmBeatLastFrame = 14;
constexpr int32_t kIceBurstShards = 9;
// Inclusive: frame 299 still returns true and frame 300 is the first to return false.
constexpr int32_t kDoubleBlastLastFrame = 299;
// The six frames of a fire arrow bolt, in their order.
constexpr const char* kFireArrowBoltTextures[] = {"effect\\불화살1.tga", "effect\\불화살2.tga",
                                                  "effect\\불화살3.tga", "effect\\불화살4.tga",
                                                  "effect\\불화살5.tga", "effect\\불화살6.tga"};
// An alpha or alpha limit that the launch leaves at the primitive's default.
constexpr float kDefaultAlpha = -1.0f;

// The look of one fireball of a volley.
struct FireBallShot {
    // Degrees added to the heading toward m_param, so the ball flies beside the target line; the
    // volleys use -5, 0 and 5.
    float turn;
    float scale;
    int32_t red;
    int32_t green;
    int32_t blue;
    float alpha;  // kDefaultAlpha keeps the primitive's own
};

// A fireball (primitive 5) flying from the owner to the target point m_param in m_lifeTime frames.
void LaunchFireBallShot(CMorEffect& effect, const FireBallShot& shot) {
    effect.m_lastPrim = effect.LaunchPrim(5, 0.0f, 0.0f, 0.0f);
    CEffectPrim* prim = effect.m_lastPrim;
    if (prim == nullptr) return;
    prim->m_lifeTime = 20;
    prim->m_flags |= 0x120;
    prim->m_relPos = C3dVector{0.0f, -15.0f, 0.0f};
    prim->SetDirFromPos(effect.m_param.x, effect.m_param.z);
    // The turn can carry the heading past either end of the circle, and one correction is enough
    // for turns this small. A heading of 2 with a turn of -5 gives -3, then 357; the yaw becomes
    // -357 and the mirrored rotation 180 - 357 = -177, then 183.
    float rotation = prim->m_rotation + shot.turn;
    if (rotation < 0.0f) rotation += 360.0f;
    if (rotation >= 360.0f) rotation -= 360.0f;
    prim->m_yaw = -rotation;
    rotation = 180.0f - rotation;
    if (rotation < 0.0f) rotation += 360.0f;
    prim->m_rotation = rotation;
    // The distance is spread over the life, so m_lifeTime must be set first and must not be zero.
    // A target 100 away with a life of 20 gives -5 per frame; the minus sign belongs to the
    // direction set up above.
    prim->m_speed =
        -prim->GetDistanceTo(effect.m_param.x, effect.m_param.z) / static_cast<float>(prim->m_lifeTime);
    prim->m_matrix = glowblast::YawMatrix(prim->m_yaw);
    prim->m_scale = shot.scale;
    prim->m_red = shot.red;
    prim->m_green = shot.green;
    prim->m_blue = shot.blue;
    // The exact float comparison works because callers pass the same constant, and -1 lies outside
    // the alphas used here.
    if (shot.alpha != kDefaultAlpha) prim->m_alpha = shot.alpha;
    prim->m_animDelay = 1;
    glowblast::SetEffectSprite(*prim, "fireball");
}

// The ring (primitive 12) of a blast.
void LaunchBlastRing(CMorEffect& effect, int32_t life, float baseRadius, float alphaMax) {
    effect.m_lastPrim = effect.LaunchPrim(12, 0.0f, 0.0f, 0.0f);
    CEffectPrim* ring = effect.m_lastPrim;
    if (ring == nullptr) return;
    ring->m_lifeTime = life;
    ring->m_renderFlags |= 0x200;
    ring->m_pitch = 90.0f;
    ring->m_radiusSpeed = 1.75f;
    // The acceleration has the opposite sign to the speed, so the ring spreads fast at first and
    // then slows.
    ring->m_radiusAccel = glowblast::PerLife(-0.5f * ring->m_radiusSpeed, life);
    ring->m_baseRadius = baseRadius;
    if (alphaMax != kDefaultAlpha) ring->m_alphaMax = alphaMax;
    glowblast::FadeFromZero(*ring, 15.0f);
    // Counted back from the end: a life of 20 starts the fade-out at frame 5, a life of 30 at
    // frame 15.
    ring->m_fadeOutFrame = life - 15;
    ring->FillTrail();
    ring->AddTexture("effect\\ring_yellow.tga");
}

// The explosion quad (primitive 14) of a blast, growing by `growth` per frame at first.
void LaunchBlastExplosion(CMorEffect& effect, int32_t life, float growth, float alphaMax, float fadeIn) {
    effect.m_lastPrim = effect.LaunchPrim(14, 0.0f, 0.0f, 0.0f);
    CEffectPrim* quad = effect.m_lastPrim;
    if (quad == nullptr) return;
    quad->m_lifeTime = life;
    quad->m_radiusSpeed = growth;
    quad->m_radiusAccel = glowblast::PerLife(-0.5f * growth, life);
    quad->m_yawSpeed = 3.0f;
    if (alphaMax != kDefaultAlpha) quad->m_alphaMax = alphaMax;
    glowblast::FadeFromZero(*quad, fadeIn);
    quad->m_fadeOutFrame = life - 15;
    quad->AddTexture("effect\\대폭발.tga");
}

// Level times ten, kept within the 32-bit range.
int32_t TenTimesLevel(int32_t level) {
    // The product is formed in 64 bits because a signed 32-bit overflow is undefined. A level of
    // 300000000 gives 3000000000, which is cut to 2147483647.
    const int64_t product = static_cast<int64_t>(level) * 10;
    if (product < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (product > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(product);
}

// Starts a bolt above and to one side of the effect and aims it at a slightly scattered point near
// the centre. Its yaw and pitch are also stored in the effect, where LaunchFireArrowSpark picks
// them up until the next bolt replaces them.
void LaunchFireArrowBolt(CMorEffect& effect) {
    effect.m_lastPrim = effect.LaunchPrim(16, 0.0f, 0.0f, 0.0f);
    CEffectPrim* bolt = effect.m_lastPrim;
    if (bolt == nullptr) return;
    bolt->m_lifeTime = 70;
    // A plain assignment that replaces the flags set at launch, unlike the fireball, which adds
    // bits to them.
    bolt->m_flags = 20;
    const float startX = static_cast<float>(25 + RandomBelow(10));
    const float startZ = static_cast<float>(15 + RandomBelow(10));
    bolt->m_relPos = C3dVector{startX, -60.0f, startZ};
    // Each aim coordinate is a whole number from -2 to 1, so bolts do not all land on one point.
    const float aimX = static_cast<float>(RandomBelow(4) - 2);
    const float aimZ = static_cast<float>(RandomBelow(4) - 2);
    const float heading = AngleBetween(startX, startZ, aimX, aimZ);
    bolt->m_yaw = -heading;
    effect.m_dirAngle = -heading;
    // The bolt dives toward the effect: the angle whose tangent is 60 over its ground distance.
    const float groundDistance = std::sqrt(startX * startX + startZ * startZ);
    // The ground distance runs to the centre, not to the scattered aim point, so the scatter
    // changes the yaw but not the pitch. A start at 30, 20 gives a distance of about 36.
    const float pitch = AngleBetween(-std::fabs(bolt->m_relPos.y), groundDistance, 0.0f, 0.0f);
    bolt->m_pitch = pitch;
    effect.m_pitchAngle = pitch;
    bolt->m_matrix = glowblast::PitchYawMatrix(bolt->m_pitch, bolt->m_yaw);
    bolt->m_speed = -2.75f;
    bolt->m_width = 14.0f;
    bolt->m_height = 3.5f;
    bolt->m_fadeOutFrame = bolt->m_lifeTime - 20;
    for (const char* texture : kFireArrowBoltTextures) bolt->AddTexture(texture);
    bolt->m_animDelay = 1;
    glowblast::ClearLayer0(*bolt);
}

// Throws one short-lived spark from m_param, roughly along the latest bolt: yaw within -20 to +19
// degrees of it and pitch within -10 to +9.
void LaunchFireArrowSpark(CMorEffect& effect) {
    effect.m_lastPrim = effect.LaunchPrim(5, 0.0f, 0.0f, 0.0f);
    CEffectPrim* spark = effect.m_lastPrim;
    if (spark == nullptr) return;
    spark->m_lifeTime = 6 + RandomBelow(24);
    spark->m_yaw = effect.m_dirAngle - 20.0f + static_cast<float>(RandomBelow(40));
    spark->m_pitch = effect.m_pitchAngle - 10.0f + static_cast<float>(RandomBelow(20));
    spark->m_matrix = glowblast::PitchYawMatrix(spark->m_pitch, spark->m_yaw);
    spark->m_relPos = effect.m_param;
    spark->m_speed = static_cast<float>(RandomBelow(90) + 60) / 100.0f;
    // Dividing by a negative number makes this a brake, and 1.5 keeps it weaker than a full stop
    // over the life.
    spark->m_speedAccel = glowblast::PerLife(spark->m_speed, spark->m_lifeTime) / -1.5f;
    spark->m_scale = static_cast<float>(RandomBelow(30) + 20) / 100.0f;
    // Takes the whole starting scale away over the life, so the spark shrinks while it fades from
    // frame 0.
    spark->m_scaleSpeed = glowblast::PerLife(-spark->m_scale, spark->m_lifeTime);
    spark->m_fadeOutFrame = 0;
    glowblast::SetEffectSprite(*spark, "particle4");
}

void LaunchFireArrowHitRing(CMorEffect& effect) {
    effect.m_lastPrim = effect.LaunchPrim(12, 0.0f, 0.0f, 0.0f);
    CEffectPrim* ring = effect.m_lastPrim;
    if (ring == nullptr) return;
    ring->m_lifeTime = 30;
    ring->m_pitch = 90.0f;
    ring->m_radiusSpeed = 1.2f;
    // The added 40 keeps the ring from shrinking again: -2.4 / 70 is about -0.034 per frame, which
    // over 30 frames takes roughly 1.03 off the speed of 1.2.
    ring->m_radiusAccel = -2.0f * ring->m_radiusSpeed / static_cast<float>(ring->m_lifeTime + 40);
    ring->m_baseRadius = 10.0f;
    glowblast::FadeFromZero(*ring, 10.0f);
    ring->m_fadeOutFrame = ring->m_lifeTime - 10;
    ring->FillTrail();
    ring->AddTexture("effect\\ring_yellow.tga");
}

}  // namespace

// Fires one bolt per level, ten frames apart, with sparks every fourth frame. Level 3 becomes 30
// on frame 12, so bolts start on frames 12, 22 and 32; a level of zero or less fires none.
void CMorEffect::FireArrow() {
    glowblast::FollowOwner(*this);
    if (m_stateCnt == kFireArrowFirstFrame) {
        const std::string wave = "effect\\EF_FireArrow" + std::to_string(1 + RandomBelow(3)) + ".wav";
        PlayScriptSound(wave.c_str());
        // Must happen exactly once and before the bolt test below. A second pass would multiply
        // the level again, and without it level 3 would allow the first bolt alone.
        m_level = TenTimesLevel(m_level);
    }
    const int32_t sinceFirst = m_stateCnt - kFireArrowFirstFrame;
    if (sinceFirst >= 0 && sinceFirst % kFireArrowBoltSpacing == 0 && sinceFirst < m_level) {
        LaunchFireArrowBolt(*this);
    }
    // Comes after the bolt launch, so on a shared frame such as 12 the spark already follows the
    // new bolt's direction. Frame 0 is excluded because it would also pass the remainder test.
    if (m_stateCnt > 0 && m_stateCnt % 4 == 0) LaunchFireArrowSpark(*this);
    if (m_hitFlag != 0) {
        // Cleared before the launch, so one raised flag gives one ring at most.
        m_hitFlag = 0;
        LaunchFireArrowHitRing(*this);
    }
}

void CMorEffect::FireBall() {
    switch (m_stateCnt) {
        case 20:
            PlayScriptSound("effect\\EF_FireBall.wav");
            LaunchFireBallShot(*this, {0.0f, 1.3f, 255, 255, 255, kDefaultAlpha});
            break;
        case 24:
        case 28:
        case 32:
            PlayScriptSound("effect\\EF_FireBall.wav");
            // 180, 130 and 80: each later ball fainter.
            LaunchFireBallShot(
                *this, {0.0f, 1.3f, 246, 199, 76, static_cast<float>(180 - 50 * (m_stateCnt - 24) / 4)});
            break;
        default:
            break;
    }
}

void CMorEffect::FireBallTriple() {
    const int32_t frame = m_stateCnt;
    // Three volleys of four balls, each fading from 200 to 80.
    if (frame >= 0 && frame <= 3) {
        LaunchFireBallShot(*this, {0.0f, 1.0f, 155, 155, 255, static_cast<float>(200 - 40 * frame)});
    } else if (frame >= 6 && frame <= 9) {
        // The constants shift each volley back to the same start: 440 - 40 x 6 and 680 - 40 x 12
        // are both 200.
        LaunchFireBallShot(*this, {-5.0f, 1.0f, 155, 255, 155, static_cast<float>(440 - 40 * frame)});
    } else if (frame >= 12 && frame <= 15) {
        LaunchFireBallShot(*this, {5.0f, 1.0f, 255, 155, 155, static_cast<float>(680 - 40 * frame)});
    }
    // One sound serves all three volleys, and it falls in the gap between the first and the
    // second.
    if (frame == 5) glowblast::PlayEffectCueAt("effect\\EF_FireBall.wav", 0.0f, 0.0f, 0.0f);
}

void CMorEffect::NapalmBeat() {
    // Runs on every call, including those after the last launch frame.
    routinekit::ProjectOwnerToScreen(*this);
    if (m_stateCnt < 0 || m_stateCnt > kNapalmBeatLastFrame) return;
    if (m_stateCnt == 0) PlayScriptSound("effect\\EF_NapalmBeat.wav");
    m_lastPrim = LaunchPrim(0, 0.0f, 0.0f, 0.0f);
    CEffectPrim* blast = m_lastPrim;
    if (blast == nullptr) return;
    blast->m_lifeTime = 30;
    const int32_t angle = RandomBelow(360);
    const float radius = static_cast<float>(10 + RandomBelow(50));
    blast->m_relPos.x = SinDeg(angle) * radius;
    // Together with the x offset this scatters the quads 10 to 59 units around a point at y -20.
    blast->m_relPos.y = -CosDeg(angle) * radius - 20.0f;
    const float size = static_cast<float>(20 + RandomBelow(40));
    blast->m_width = size;
    blast->m_height = size;
    glowblast::FadeFromZero(*blast, 10.0f);
    blast->m_fadeOutFrame = blast->m_lifeTime - blast->m_lifeTime / 3;
    blast->m_animLoop = 0;
    blast->m_animDelay = 2;
    for (int32_t frame = 1; frame <= 8; ++frame) {
        blast->AddTexture(("effect\\폭발" + std::to_string(frame) + ".TGA").c_str());
    }
    glowblast::ClearLayer0(*blast);
}

void CMorEffect::FireRing() {
    routinekit::ProjectOwnerToScreen(*this);
    // The roll is drawn on every call, whether a ring starts or not.
    const int32_t roll = RandomBelow(360);
    if (m_stateCnt != 0) return;
    m_lastPrim = LaunchPrim(0, 0.0f, 0.0f, 0.0f);
    CEffectPrim* ring = m_lastPrim;
    if (ring == nullptr) return;
    ring->m_lifeTime = 30;
    ring->m_relPos.y = -20.0f;
    ring->m_width = 10.0f;
    ring->m_height = 10.0f;
    ring->m_widthSpeed = 5.7f;
    ring->m_heightSpeed = 5.7f;
    ring->m_roll = static_cast<float>(roll);
    ring->m_rollSpeed = -18.0f;
    // The negative divisor turns the acceleration against the roll speed, so the spin slows.
    ring->m_rollAccel = glowblast::PerLife(ring->m_rollSpeed, ring->m_lifeTime) / -2.5f;
    ring->m_fadeOutFrame = ring->m_lifeTime - ring->m_lifeTime / 2;
    ring->AddTexture("effect\\FireRing.tga");
    glowblast::ClearLayer0(*ring);
}

// On frame 0 throws nine shards 40 degrees apart, a full circle, and on frames 0 and 7 adds a puff
// of smoke. The owner's projection runs on every call, after the shards and before the smoke.
void CMorEffect::IceBurst() {
    if (m_stateCnt == 0) {
        for (int32_t shard = 0; shard < kIceBurstShards; ++shard) {
            m_lastPrim = LaunchPrim(2, 0.0f, 0.0f, 0.0f);
            CEffectPrim* prim = m_lastPrim;
            // Leaves the shard loop only; the projection and the smoke below still run.
            if (prim == nullptr) break;
            const int32_t baseAngle = 40 * shard;
            prim->m_lifeTime = 15;
            // The spread is lopsided, from 15 below the base angle to 44 above it: shard 2 has
            // base 80 and gets 65 to 124.
            prim->m_yaw = static_cast<float>(baseAngle - 15 + RandomBelow(60));
            prim->m_roll = prim->m_yaw;
            // Shards 0, 3 and 6 are the long, fast ones; the two between them are short and slow.
            if (shard % 3 == 0) {
                prim->m_height = static_cast<float>(100 + RandomBelow(10));
                prim->m_width = 10.0f;
                // The division is on integers, so it adds a whole number from 0 to 4 and the speed
                // is 12.8, 13.8 and so on up to 16.8.
                prim->m_speed = static_cast<float>(RandomBelow(45) / 10) + 12.8f;
            } else {
                prim->m_height = static_cast<float>(45 + RandomBelow(5));
                prim->m_width = 4.0f;
                prim->m_speed = static_cast<float>(RandomBelow(45) / 10) + 4.8f;
            }
            prim->m_speedAccel = glowblast::PerLife(-prim->m_speed, prim->m_lifeTime) / 1.5f;
            const float radius = static_cast<float>(RandomBelow(5));
            prim->m_relPos.x = SinDeg(baseAngle) * radius;
            prim->m_relPos.y = -CosDeg(baseAngle) * radius - 20.0f;
            // Built after the yaw is set, since the matrix is computed from the angles at this
            // moment; the pitch is the one the launch left.
            prim->m_matrix = glowblast::PitchYawMatrix(prim->m_pitch, prim->m_yaw);
            prim->m_matrix2 = prim->m_matrix;
            prim->m_period = 20;
            prim->m_alpha = 200.0f;
            prim->m_fadeOutFrame = prim->m_lifeTime - 10;
            prim->AddTexture("effect\\ice.tga");
        }
    }
    routinekit::ProjectOwnerToScreen(*this);
    if (m_stateCnt != 0 && m_stateCnt != 7) return;
    m_lastPrim = LaunchPrim(0, 0.0f, 0.0f, 0.0f);
    CEffectPrim* smoke = m_lastPrim;
    if (smoke == nullptr) return;
    smoke->m_lifeTime = 25;
    smoke->m_speed = 0.85f;
    smoke->m_yaw = static_cast<float>(RandomBelow(40) - 20);
    smoke->m_width = 1.0f;
    smoke->m_height = 1.0f;
    smoke->m_widthSpeed = 6.0f;
    smoke->m_heightSpeed = 6.0f;
    smoke->m_changeFrame = 10;
    smoke->m_chgWidthSpeed = 0.5f;
    smoke->m_chgHeightSpeed = 0.5f;
    // Integer division: 25 - 8 puts the start of the fade at frame 17.
    smoke->m_fadeOutFrame = smoke->m_lifeTime - smoke->m_lifeTime / 3;
    smoke->AddTexture("effect\\smoke.tga");
    glowblast::ClearLayer0(*smoke);
}

// Sets off the same ring and explosion on frames 7 and 20, then keeps returning true until frame
// 299 has passed. The clip is stepped on each call before that end, blast or not.
bool CMorEffect::DoubleBlast() {
    if (m_stateCnt == 7 || m_stateCnt == 20) {
        PlayScriptSound("effect\\EF_MagnumBreak.wav");
        LaunchBlastRing(*this, 20, 5.0f, 180.0f);
        LaunchBlastExplosion(*this, 20, 1.35f, 240.0f, 7.0f);
    }
    if (m_stateCnt > kDoubleBlastLastFrame) return false;
    // The effect's ".str" clip steps along; its result is not used.
    StepClipRaised();
    return true;
}

// Starts everything on frame 0. The first ring and the explosion last m_duration, with fades
// starting 15 frames before its end, while the second ring has a fixed life of 30. That second
// ring is launched last, so m_lastPrim refers to it afterwards.
void CMorEffect::MagnumBreak() {
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\EF_MagnumBreak.wav");
    LaunchBlastRing(*this, m_duration, 12.0f, kDefaultAlpha);
    LaunchBlastExplosion(*this, m_duration, 1.15f, kDefaultAlpha, 15.0f);
    LaunchBlastRing(*this, 30, 12.0f, kDefaultAlpha);
}
