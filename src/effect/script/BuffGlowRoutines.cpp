/*
 * Builds on-screen skill effects out of primitives. Each CMorEffect routine expects to be called
 * repeatedly while m_stateCnt advances: sounds and main shapes hang on exact counts such as 0,
 * while recurring particles pass a modulo or upper-limit test. A launched primitive is parked in
 * m_lastPrim, checked for null, then filled in field by field, with lifetimes set before the fades
 * and accelerations derived from them. Routines share m_lastPrim, which holds only the latest
 * launch, and the three spark bursts share LaunchBuffSparks.
 */
#include <cstdint>

#include "actor/CAbleToMakeEffect.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/GlowBlastSteps.h"
#include "effect/script/RoutineKit.h"

namespace {

constexpr int32_t kBuffSparkCount = 20;
constexpr int32_t kBlitzFeatherCount = 10;
// A multiple of 3, so the first strike falls on this very count; 37 would pass the range test but
// wait until 39 for the modulo test in BlitzBeat.
constexpr int32_t kBlitzFirstStrikeFrame = 36;
constexpr int32_t kEndureSpeedLineFrames = 50;

// One strike counter for every running effect of this routine: starting a
// new one restarts the strikes of all.
int32_t g_blitzBeatStrikes = 0;

// The integer sum becomes a float before the division, which keeps the tenths: a draw of 7 with
// plus 10 gives 17 / 10.0f = 1.7.
float RandomTenths(int32_t below, int32_t plus) {
    return static_cast<float>(RandomBelow(below) + plus) / 10.0f;
}

// The part of a spark that differs per routine.
enum class BuffSparkKind { kBash, kFlasher, kAdrenalineRush };

// Twenty sparks (primitive 3) flying out around the owner's screen point.
void LaunchBuffSparks(CMorEffect& effect, BuffSparkKind kind) {
    const int32_t life = kind == BuffSparkKind::kBash ? 40 : kind == BuffSparkKind::kFlasher ? 70 : 80;
    for (int32_t spark = 0; spark < kBuffSparkCount; ++spark) {
        CEffectPrim* prim = effect.LaunchPrim(3, 0.0f, 0.0f, 0.0f);
        effect.m_lastPrim = prim;
        // A failed launch gives up on the remaining sparks too, and leaves m_lastPrim null for the
        // caller.
        if (prim == nullptr) return;
        prim->m_lifeTime = life;
        prim->m_relPos.y = -40.0f;
        prim->m_yaw = static_cast<float>(RandomBelow(360));
        prim->m_yawSpeed = RandomTenths(60, 10);
        // Needs m_yawSpeed already drawn. The negative divisor turns the acceleration against the
        // spin, and 1.5 lets it take away only two thirds: speed 3.0 over 40 frames gives 0.075 /
        // -1.5 = -0.05, a loss of 2.0 that leaves 1.0 at the end.
        prim->m_yawAccel = glowblast::PerLife(prim->m_yawSpeed, life) / -1.5f;
        prim->m_segAngle = RandomTenths(25, 5);
        prim->AddTexture("EFFECT\\alpha_center.tga");
        // This kind starts at height 0 and climbs by 50/13 (about 3.8) or more, with its change
        // values keyed to frame 40, half of its 80 frame life. The continue skips the alpha and
        // fade settings below, so those stay as the launch left them.
        if (kind == BuffSparkKind::kAdrenalineRush) {
            prim->m_height = 0.0f;
            prim->m_heightSpeed = static_cast<float>(RandomBelow(20) + 50) / 13.0f;
            prim->m_changeFrame = 40;
            prim->m_chgSpeed = RandomTenths(10, 15);
            prim->m_chgSpeedAccel = 0.0f;
            prim->m_chgHeightSpeed = 0.0f;
            continue;
        }
        prim->m_height = static_cast<float>(20 + RandomBelow(40));
        prim->m_heightSpeed = kind == BuffSparkKind::kBash ? RandomTenths(30, 20) : RandomTenths(30, 50);
        prim->m_alphaMax = 200.0f;
        glowblast::FadeFromZero(*prim, 10.0f);
        // Integer division rounds the final third down: a life of 40 fades from frame 27, a life
        // of 70 from frame 47.
        prim->m_fadeOutFrame = life - life / 3;
    }
}

}  // namespace

void CMorEffect::Bash() {
    // Leaves before the sound as well, so in this mode the effect is silent as well as unseen.
    if (glowblast::MinimalEffects()) return;
    // Runs on every call, ahead of the count test, so the screen point keeps being refreshed after
    // the primitives are launched.
    routinekit::ProjectOwnerToScreen(*this);
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\EF_Bash.wav");
    m_lastPrim = LaunchPrim(4, 0.0f, 0.0f, 0.0f);
    if (CEffectPrim* prim = m_lastPrim) {
        prim->m_lifeTime = 40;
        prim->m_flags |= 1;
        prim->m_relPos.y = -40.0f;
        prim->m_radius = 100.0f;
        prim->m_alphaMax = 170.0f;
        glowblast::FadeFromZero(*prim, 6.0f);
        prim->m_fadeOutFrame = 30;
        prim->AddTexture("effect\\alpha_down.tga");
    }
    // Comes after the main primitive is filled in, because the burst overwrites m_lastPrim.
    LaunchBuffSparks(*this, BuffSparkKind::kBash);
}

void CMorEffect::Flasher() {
    if (m_stateCnt == 0) PlayScriptSound("effect\\hunter_flasher.wav");
    routinekit::ProjectOwnerToScreen(*this);
    if (m_stateCnt != 0) return;
    m_lastPrim = LaunchPrim(15, 0.0f, 0.0f, 0.0f);
    if (CEffectPrim* prim = m_lastPrim) {
        prim->m_lifeTime = 70;
        // A plain assignment, unlike the |= used on m_flags elsewhere here: exactly bits 0 and 6
        // (1 + 64) end up set, whatever the launch put there.
        prim->m_flags = 65;
        prim->m_renderFlags |= 2;
        prim->m_relPos.y = -10.0f;
        prim->m_width = 20.0f;
        prim->m_height = 20.0f;
        prim->m_alphaMax = 200.0f;
        glowblast::FadeFromZero(*prim, 6.0f);
        // At frame 40 the flash drops to 120 (limit 200), at frame 100 to 0 (limit 80).
        prim->m_useAlphaKeys = 1;
        prim->m_keyFrame = {40.0f, 100.0f};
        prim->m_keyValueA = {120.0f, 0.0f};
        prim->m_keyValueB = {200.0f, 80.0f};
        prim->m_fadeOutFrame = prim->m_lifeTime - 10;
        prim->AddTexture("effect\\thunder_center.bmp");
    }
    LaunchBuffSparks(*this, BuffSparkKind::kFlasher);
}

void CMorEffect::AdrenalineRush() {
    routinekit::ProjectOwnerToScreen(*this);
    if (m_stateCnt == 0) {
        SetDuration(300);
        PlayScriptSound("effect\\black_adrenalinerush_a.wav");
    }
    // Must stay above the return below, which ends every call whose count is not 0.
    if (m_stateCnt == 30) PlayScriptSound("effect\\black_adrenalinerush_b.wav");
    if (m_stateCnt != 0) return;
    LaunchBuffSparks(*this, BuffSparkKind::kAdrenalineRush);
    // Four primitives a quarter turn apart. The yaw goes into both m_yaw and the matrix, so the
    // two have to be changed together.
    for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        m_lastPrim = LaunchPrim(7, 0.0f, 0.0f, 0.0f);
        CEffectPrim* prim = m_lastPrim;
        if (prim == nullptr) return;
        prim->m_yaw = yaw;
        prim->m_lifeTime = 100;
        prim->m_radius = 7.0f;
        prim->m_riseSpeed = -0.1f;
        // Has the same sign as m_riseSpeed, so the motion gathers pace instead of settling.
        prim->m_riseAccel = -0.002f;
        prim->m_yawAccel = 0.2f;
        prim->m_yawSpeed = 0.3f;
        prim->m_scale = 1.2f;
        prim->m_matrix = glowblast::YawMatrix(yaw);
        prim->m_fadeOutFrame = 90;
        glowblast::SetEffectSprite(*prim, "particle1");
    }
}

void CMorEffect::Endure() {
    routinekit::ProjectOwnerToScreen(*this);
    if (m_stateCnt == 0) {
        PlayScriptSound("effect\\EF_Endure.wav");
        m_lastPrim = LaunchPrim(0, 0.0f, 0.0f, 0.0f);
        if (CEffectPrim* halo = m_lastPrim) {
            // The life is the effect's own duration, and the shrink period and fade-out below both
            // derive from it.
            const int32_t life = m_duration;
            halo->m_lifeTime = life;
            halo->m_flags |= 2;
            halo->m_relPos.y = -20.0f;
            halo->m_width = 150.0f;
            halo->m_height = 150.0f;
            halo->m_widthSpeed = -5.0f;
            halo->m_heightSpeed = -5.0f;
            // The shrinking slows to a stop over m_period frames; a period of
            // 0 (an effect of 35 frames) keeps the speed instead of dividing by it.
            halo->m_period = life - 35;
            // The speed is negated so that the acceleration opposes the shrinking. With a life of
            // 65 the period is 30 and the acceleration 5 / 30, about 0.17; the halo loses roughly
            // 5 * 30 / 2 = 75 of its 150 before it stops shrinking.
            halo->m_widthAccel = glowblast::PerLife(-halo->m_widthSpeed, halo->m_period);
            halo->m_heightAccel = glowblast::PerLife(-halo->m_heightSpeed, halo->m_period);
            glowblast::FadeFromZero(*halo, 20.0f);
            halo->m_fadeOutFrame = life - life / 3;
            halo->AddTexture("effect\\endure.tga");
            glowblast::ClearLayer0(*halo);
        }
    }
    // Counts 0 to 49 launch one line per call; with a life of 40 the last of them can still be
    // showing well after count 50.
    if (m_stateCnt >= kEndureSpeedLineFrames) return;
    m_lastPrim = LaunchPrim(0, 0.0f, 0.0f, 0.0f);
    CEffectPrim* line = m_lastPrim;
    if (line == nullptr) return;
    // One draw serves yaw, roll and position, which ties each line's tilt to its place on the
    // circle. Separate draws would break that link.
    const int32_t angle = RandomBelow(360);
    line->m_lifeTime = 40;
    line->m_yaw = static_cast<float>(angle);
    line->m_roll = static_cast<float>(angle);
    line->m_speed = -4.0f;
    // Cancels the speed exactly at the end of the 40 frame life: -4.0 + 40 * 0.1 = 0. Changing the
    // life or the speed alone loses this.
    line->m_speedAccel = 0.1f;
    line->m_width = static_cast<float>(RandomBelow(100) + 60) / 100.0f;
    line->m_height = static_cast<float>(30 + RandomBelow(20));
    glowblast::FadeFromZero(*line, 20.0f);
    line->m_fadeOutFrame = line->m_lifeTime - line->m_lifeTime / 3;
    // A point on a circle of radius r around 20 pixels above the owner's screen point.
    const float radius = static_cast<float>(100 + RandomBelow(40));
    // Angle 0 lies straight above the centre and 90 to its right: with a radius of 120 they give
    // (0, -140) and (120, -20).
    line->m_relPos.x = SinDeg(angle) * radius;
    line->m_relPos.y = -CosDeg(angle) * radius - 20.0f;
    line->AddTexture("effect\\alpha_down.tga");
    glowblast::ClearLayer0(*line);
}

void CMorEffect::DecAgility() {
    routinekit::ProjectOwnerToScreen(*this);
    glowblast::FollowOwner(*this);
    if (m_stateCnt == 0) {
        PlayScriptSound("effect\\EF_DecAgility.wav");
        m_lastPrim = LaunchPrim(0, 0.0f, 0.0f, 0.0f);
        if (CEffectPrim* sign = m_lastPrim) {
            const int32_t life = m_duration;
            sign->m_lifeTime = life;
            sign->m_relPos.y -= 80.0f;
            sign->m_yaw = 180.0f;
            sign->m_speed = 1.0f;
            // The -1.0 mirrors m_speed, so the sign comes to rest just as its life runs out; the
            // two must be changed together.
            sign->m_speedAccel = glowblast::PerLife(-1.0f, life);
            sign->m_width = 40.0f;
            sign->m_height = 10.0f;
            sign->m_alphaMax = 200.0f;
            glowblast::FadeFromZero(*sign, 15.0f);
            sign->m_fadeOutFrame = life - 15;
            sign->AddTexture("effect\\slow.bmp");
            glowblast::ClearLayer0(*sign);
        }
    }
    // Even counts only, 0 included, so the first call launches both the sign and a spark.
    if (m_stateCnt % 2 != 0) return;
    m_lastPrim = LaunchPrim(16, 0.0f, 0.0f, 0.0f);
    CEffectPrim* spark = m_lastPrim;
    if (spark == nullptr) return;
    spark->m_lifeTime = 50;
    // The matrix does two jobs in turn. This random yaw swings a point 2 or more units out around
    // the owner to give m_relPos; the pitch matrix then replaces it for the spark's own
    // orientation. Swapping the steps would spoil the placement.
    spark->m_matrix = glowblast::YawMatrix(static_cast<float>(RandomBelow(360)));
    const float distance = static_cast<float>(2 + RandomBelow(7));
    spark->m_relPos = spark->m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, distance});
    spark->m_relPos.y -= 20.0f;
    spark->m_matrix = glowblast::PitchMatrix(-90.0f);
    // No m_speed is set here, so the spark gathers speed from whatever value the launch gave it.
    spark->m_speedAccel = 0.015f;
    spark->m_width = RandomTenths(60, 30);
    spark->m_height = 0.18f;
    spark->m_alphaMax = 200.0f;
    glowblast::FadeFromZero(*spark, 20.0f);
    spark->m_fadeOutFrame = spark->m_lifeTime - 20;
    spark->AddTexture("effect\\ac_center2.tga");
    glowblast::ClearLayer0(*spark);
}

void CMorEffect::RisingLights() {
    if (m_stateCnt == 0) {
        const int32_t life = m_duration;
        m_lastPrim = LaunchPrim(12, 0.0f, 0.0f, 0.0f);
        if (CEffectPrim* ring = m_lastPrim) {
            ring->m_lifeTime = life;
            ring->m_segAngle = 22.5f;
            ring->m_scale = 7.0f;
            ring->m_pitch = 90.0f;
            ring->m_matrix = glowblast::PitchMatrix(90.0f);
            ring->m_alpha = 128.0f;
            ring->m_fadeOutFrame = life - life / 3;
            ring->FillTrail();
            ring->AddTexture("effect\\ring_yellow.tga");
        }
        m_lastPrim = LaunchPrim(13, 0.0f, 0.0f, 0.0f);
        if (CEffectPrim* column = m_lastPrim) {
            column->m_lifeTime = life;
            column->m_topRadius = 6.0f;
            column->m_baseRadius = 6.0f;
            column->m_heightSpeed = 2.0f;
            // Slows the growth to a third of its starting speed by the end of life: for 100
            // frames, 0.02 / -1.5 is about -0.013, taking 2.0 down to about 0.67.
            column->m_heightAccel = glowblast::PerLife(column->m_heightSpeed, life) / -1.5f;
            column->m_maxHeight = 50.0f;
            column->m_alpha = 128.0f;
            column->m_fadeOutFrame = life - life / 3;
            column->AddTexture("effect\\alpha_down.tga");
        }
    }
    // The reduced mode thins the lights to a third rather than dropping the effect. As each lives
    // 50 frames, about ten overlap at a period of 5 and three or four at 15.
    const int32_t period = glowblast::MinimalEffects() ? 15 : 5;
    if (m_stateCnt % period != 0) return;
    m_lastPrim = LaunchPrim(16, 0.0f, 0.0f, 0.0f);
    CEffectPrim* light = m_lastPrim;
    if (light == nullptr) return;
    light->m_lifeTime = 50;
    light->m_matrix = glowblast::YawMatrix(static_cast<float>(RandomBelow(360)));
    const float distance = static_cast<float>(2 + RandomBelow(5));
    light->m_relPos = light->m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, distance});
    light->m_matrix = glowblast::PitchMatrix(90.0f);
    light->m_speed = 2.0f;
    light->m_width = 7.0f;
    light->m_height = 0.25f;
    light->AddTexture("effect\\alpha_down.tga");
    glowblast::ClearLayer0(*light);
}

void CMorEffect::Blessing() {
    glowblast::FollowOwner(*this);
    if (m_stateCnt == 0) {
        PlayScriptSound("effect\\EF_Blessing.wav");
        m_lastPrim = LaunchPrim(12, 0.0f, 0.0f, 0.0f);
        if (CEffectPrim* glow = m_lastPrim) {
            const int32_t life = m_duration;
            glow->m_lifeTime = life;
            glow->m_flags |= 1;
            glow->m_renderFlags |= 0x200;
            glow->m_radius = 10.0f;
            glow->m_pitch = 90.0f;
            glow->m_red = 32;
            glow->m_green = 176;
            glow->m_blue = 232;
            glow->m_alphaMax = 100.0f;
            glowblast::FadeFromZero(*glow, 30.0f);
            glow->m_fadeOutFrame = life - 30;
            glow->FillTrail();
            glow->AddTexture("effect\\alpha_down.tga");
        }
    }
    // Launches four copies of the sprite, at counts 0, 3, 6 and 9, with alphas 200, 182, 164 and
    // 146, so that later copies look like a fading echo of the first.
    if (m_stateCnt <= 9 && m_stateCnt % 3 == 0) {
        m_lastPrim = LaunchPrim(5, 0.0f, 0.0f, 0.0f);
        if (CEffectPrim* sprite = m_lastPrim) {
            sprite->m_lifeTime = m_duration;
            sprite->m_animDelay = 2;
            sprite->m_alpha = static_cast<float>(200 - 6 * m_stateCnt);
            sprite->m_relPos = C3dVector{0.0f, -25.0f, 0.0f};
            // The name is a non-ASCII literal, so saving the source in another encoding can change
            // the bytes used for the lookup.
            glowblast::SetEffectSprite(*sprite, "축복");
        }
    }
    if (m_stateCnt % 4 != 0) return;
    m_lastPrim = LaunchPrim(5, 0.0f, 0.0f, 0.0f);
    CEffectPrim* light = m_lastPrim;
    if (light == nullptr) return;
    light->m_lifeTime = 80;
    light->m_flags |= 0x80;
    light->m_matrix = glowblast::YawMatrix(static_cast<float>(RandomBelow(360)));
    const float distance = static_cast<float>(2 + RandomBelow(7));
    light->m_relPos = light->m_matrix.TransformPoint(C3dVector{0.0f, -25.0f, distance});
    light->m_matrix = glowblast::PitchMatrix(-90.0f);
    light->m_speed = static_cast<float>(RandomBelow(20) + 20) / 100.0f;
    // Takes away half the speed drawn just above over the 80 frames: 0.30 gets -0.15 / 80 and ends
    // at 0.15.
    light->m_speedAccel = glowblast::PerLife(-0.5f * light->m_speed, light->m_lifeTime);
    light->m_alpha = 0.0f;
    light->m_scale = 0.5f;
    light->m_fadeOutFrame = light->m_lifeTime - light->m_lifeTime / 5;
    // m_alphaMax is not set in this routine, so the launch's own limit applies; the light climbs
    // from 0 to it in ten steps.
    light->m_alphaSpeed = light->m_alphaMax / 10.0f;
    glowblast::SetEffectSprite(*light, "particle6");
}

void CMorEffect::BlitzBeat() {
    if (m_stateCnt == 5) PlayScriptSound("effect\\hunter_blitzbeat_1st.wav");
    if (m_stateCnt == 30) PlayScriptSound("effect\\hunter_blitzbeat.wav");
    glowblast::FollowOwner(*this);
    // Without an owner the feathers and strikes face rotation 0.
    const float ownerRotation = m_owner != nullptr ? m_owner->m_rotation : 0.0f;
    if (m_stateCnt == 0) {
        g_blitzBeatStrikes = 0;
        for (int32_t feather = 0; feather < kBlitzFeatherCount; ++feather) {
            m_lastPrim = LaunchPrim(16, 0.0f, 0.0f, 0.0f);
            CEffectPrim* prim = m_lastPrim;
            if (prim == nullptr) break;
            prim->m_lifeTime = 20;
            prim->m_renderFlags |= 0x200;
            prim->m_yaw = ownerRotation;
            prim->m_matrix = glowblast::YawMatrix(prim->m_yaw);
            prim->m_velocity = prim->m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, 15.0f});
            // Moves the feather one full step of 15 units along the owner's facing before it is
            // first shown.
            prim->m_offset = prim->m_offset + prim->m_velocity;
            const int32_t angle = RandomBelow(360);
            // Places the feather on a level circle of radius 3.5, at a fixed y of -7.
            prim->m_relPos = C3dVector{SinDeg(angle) * 3.5f, -7.0f, -CosDeg(angle) * 3.5f};
            prim->m_speed = -1.2f;
            prim->m_speedAccel = -0.1f;
            prim->m_width = RandomTenths(40, 20);
            prim->m_widthSpeed = 0.1f;
            prim->m_widthAccel = -0.01f;
            prim->m_height = 0.2f;
            prim->m_alpha = 0.0f;
            prim->m_alphaMax = 250.0f;
            // Reaches the limit of 250 in two steps, a quick fade-in that suits a life of only 20
            // frames.
            prim->m_alphaSpeed = 125.0f;
            prim->m_changeFrame = 10;
            prim->m_chgSpeed = -0.3f;
            prim->m_chgSpeedAccel = 0.001f;
            prim->m_fadeOutFrame = prim->m_lifeTime - 2;
            prim->AddTexture("effect\\ac_center2.tga");
            glowblast::ClearLayer0(*prim);
        }
    }
    // Strikes fall on every third count until the shared counter reaches m_level: at level 5, with
    // one effect running, on 36, 39, 42, 45 and 48. A level of 0 gives none.
    if (m_stateCnt < kBlitzFirstStrikeFrame || m_stateCnt % 3 != 0 || g_blitzBeatStrikes >= m_level) return;
    m_lastPrim = LaunchPrim(13, 0.0f, 0.0f, 0.0f);
    if (CEffectPrim* strike = m_lastPrim) {
        strike->m_lifeTime = 12;
        strike->m_yaw = static_cast<float>(TruncateScriptValue(ownerRotation));
        strike->m_pitch = -90.0f;
        strike->m_matrix = glowblast::PitchYawMatrix(strike->m_pitch, strike->m_yaw);
        strike->m_velocity = strike->m_matrix.TransformPoint(C3dVector{0.0f, -2.0f, 1.0f});
        strike->m_offset = strike->m_offset + strike->m_velocity;
        // Integer division makes the scatter coarse and uneven. For x, sums 1 to 4 give 0, 5 to 9
        // give 1 and 10 gives 2; for y, sums 1 to 20 halve to 0 to 10 and end up between -12 and
        // -2.
        strike->m_relPos.x = static_cast<float>((RandomBelow(10) + 1) / 5);
        strike->m_relPos.y = static_cast<float>((RandomBelow(20) + 1) / 2 - 12);
        strike->m_relPos.z = 0.0f;
        strike->m_speed = 0.4f;
        strike->m_speedAccel = glowblast::PerLife(-0.5f * strike->m_speed, strike->m_lifeTime);
        strike->m_topRadius = 1.5f;
        strike->m_baseRadius = 0.5f;
        strike->m_height = 3.5f;
        strike->m_fadeOutFrame = strike->m_lifeTime - strike->m_lifeTime / 2;
        strike->AddTexture("effect\\magic_green.tga");
    }
    // Counts the attempt, not the result: a launch that returned null still uses up one of the
    // strikes.
    g_blitzBeatStrikes += 1;
}
