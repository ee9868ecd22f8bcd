/*
 * Launches sprite primitives for scripted effects and picks what to do in a call from m_stateCnt,
 * the effect's frame counter. A launch takes one path: LaunchPrim, the result kept in m_lastPrim
 * even when it is null, a null check, then motion, colour and sprite, and FillTrail as the last
 * step. Streaks share LaunchSpriteStreak; the other routines set up their primitive inline.
 * Aspersio and Coins also step the effect's clip and return false once their last frame is
 * reached. Values derived from m_lifeTime, m_yaw or m_matrix depend on those fields being set
 * earlier in the same block.
 */
#include <bit>

#include "actor/CAbleToMakeEffect.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/SpriteScriptSupport.h"

namespace {

constexpr int32_t kSpriteMoverPrim = 5;
constexpr int32_t kBouncingCoinPrim = 6;
constexpr int32_t kCirclingLightPrim = 7;
constexpr int32_t kSpiralPrim = 8;

constexpr int32_t kStreakLife = 60;
// Both ends are multiples of 5, so Aspersio's every-fifth-frame test hits them too: 65, 70, ...
// 135 gives 15 launches.
constexpr int32_t kAspersioFirstFrame = 65;
constexpr int32_t kAspersioLastFrame = 135;
constexpr int32_t kAspersioSoundFrame = 70;
constexpr int32_t kFloatingLightsPeriod = 130;
constexpr int32_t kCoinsLaunchFrame = 20;
constexpr int32_t kCoinsEndFrame = 100;
constexpr int32_t kCoinCount = 5;
// The same bit is set in m_flags by ChristmasSprite and in m_renderFlags by DarkBreath; these are
// separate fields.
constexpr uint32_t kPrimFlagNoDepthTest = 0x200;

// The life from which a linear fade-out over its last third starts.
int32_t SpriteFadeOutFrame(int32_t life) { return life - life / 3; }

void SetSpriteAuxFloat(CMorEffect& effect, size_t index, float value) {
    // The slot is an integer, so the bit pattern is kept instead of a converted number;
    // AuxValueAsFloat can then read back exactly 1.0 after 1.0f was stored.
    effect.m_auxValue[index] = std::bit_cast<int32_t>(value);
}

// A streak toward the effect's target point (the x and z of m_param): it
// flies there in its lifetime, rising and dipping on the way.
void LaunchSpriteStreak(CMorEffect& effect, int32_t index, int32_t red, int32_t green, int32_t blue) {
    CEffectPrim* prim = effect.LaunchPrim(kSpiralPrim, 0.0f, 0.0f, 0.0f);
    effect.m_lastPrim = prim;
    if (prim == nullptr) return;
    prim->m_lifeTime = kStreakLife;
    prim->m_relPos = C3dVector{0.0f, -10.0f, 0.0f};
    // The distance is stored first because the speed below is derived from it: a radius of 30 over
    // 60 frames gives a speed of 1.0.
    prim->m_radius = prim->GetDistanceTo(effect.m_param.x, effect.m_param.z);
    prim->SetDirFromPos(effect.m_param.x, effect.m_param.z);
    prim->m_yaw = -prim->m_rotation;
    const auto life = static_cast<float>(prim->m_lifeTime);
    prim->m_speed = 2.0f * prim->m_radius / life;
    prim->m_riseSpeed = 2.0f;
    // Over the lifetime this acceleration adds up to minus twice the start speed, so 2.0 ends near
    // -2.0 and the rise and the dip cancel out. The pitch pair below does the same with the
    // opposite sign.
    prim->m_riseAccel = -2.0f * prim->m_riseSpeed / life;
    prim->m_pitchSpeed = -2.0f;
    prim->m_pitchAccel = -2.0f * prim->m_pitchSpeed / life;
    // The index spreads the streaks by roll: 0, 1 and 2 give -90, 0 and 90 degrees.
    prim->m_roll = static_cast<float>(-90 + 90 * index);
    spritescript::SetYawFrame(*prim);
    // The forward axis turned by the yaw frame. SetYawFrame must have run after m_yaw was set, or
    // the streak would drift along a stale heading.
    prim->m_drift = prim->m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, 1.0f});
    prim->m_axis = prim->m_drift;
    prim->m_red = red;
    prim->m_green = green;
    prim->m_blue = blue;
    prim->m_scale = 1.7f;
    spritescript::SetSprite(*prim, "particle1");
    prim->m_trailCount = 7;
    prim->FillTrail();
}

}  // namespace

void CMorEffect::Aqua() {
    // Copied on each call, ahead of the frame check, so the effect keeps following its owner after
    // the launch. The owner must be set.
    m_pos = m_owner->m_pos;
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\EF_Aqua.wav");
    CEffectPrim* prim = LaunchPrim(kSpriteMoverPrim, 0.0f, 0.0f, 0.0f);
    m_lastPrim = prim;
    if (prim == nullptr) return;
    prim->m_lifeTime = m_duration;
    prim->m_relPos.y = -20.0f;
    prim->m_animDelay = 2;
    prim->m_animLoop = 0;
    spritescript::SetSprite(*prim, "성수뜨기");
    prim->FillTrail();
}

bool CMorEffect::Aspersio() {
    if (m_stateCnt == kAspersioSoundFrame) PlayScriptSound("effect\\priest_aspersio.wav");
    if (m_stateCnt >= kAspersioFirstFrame && m_stateCnt <= kAspersioLastFrame && m_stateCnt % 5 == 0) {
        // Set on launch frames, even if the launch then fails. Until frame 65 the duration the
        // effect came with applies, and reaching it ends the routine early.
        m_duration = 400;
        CEffectPrim* prim = LaunchPrim(kCirclingLightPrim, 0.0f, 0.0f, 0.0f);
        m_lastPrim = prim;
        if (prim != nullptr) {
            prim->m_lifeTime = 40;
            prim->m_radius = 1.5f;
            prim->m_riseSpeed = 0.19f;
            prim->m_riseAccel = 0.01f;
            prim->m_yaw = spritescript::RandomF(360);
            prim->m_scale = 1.2f;
            spritescript::SetYawFrame(*prim);
            // Turning about Y leaves the height of -30 alone and puts the light 1.5 out at its
            // random yaw, which matches m_radius.
            prim->m_relPos = prim->m_matrix.TransformPoint(C3dVector{0.0f, -30.0f, 1.5f});
            prim->m_fadeOutFrame = 30;
            spritescript::SetSprite(*prim, "particle1");
            prim->FillTrail();
        }
    }
    // Tests for equality, and returns before the clip is stepped on that final frame.
    if (m_stateCnt == m_duration) return false;
    // The effect's ".str" clip steps along; its result is not used.
    StepClipRaised();
    return true;
}

void CMorEffect::ChristmasSprite() {
    m_pos = m_owner->m_pos;
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchPrim(kSpriteMoverPrim, 0.0f, 0.0f, 0.0f);
    m_lastPrim = prim;
    if (prim == nullptr) return;
    prim->m_flags |= kPrimFlagNoDepthTest;
    prim->m_lifeTime = 125;
    prim->m_relPos.y = -10.0f;
    // Written as "not above" and "not at least" so that a value that is no
    // number also becomes 1.0 and the animation delay stays usable.
    if (!(AuxValueAsFloat(0) > 0.0f)) SetSpriteAuxFloat(*this, 0, 1.0f);
    if (!(AuxValueAsFloat(1) >= 1.0f)) SetSpriteAuxFloat(*this, 1, 1.0f);
    prim->m_animDelay = TruncateScriptValue(AuxValueAsFloat(1));
    spritescript::SetSprite(*prim, "크리스마스");
    const int32_t look = RandomBelow(10);
    // Looks 1, 4 and 7 shrink the sprite to 0.01. Halving the look gives the action, so 6 and 7
    // both play action 3, at full and at tiny size.
    prim->m_scale = look % 3 == 1 ? 0.01f : 1.0f;
    prim->SetAction(look / 2, 1, 1);
    prim->FillTrail();
}

void CMorEffect::FloatingLights() {
    // With a duration of 200 this lets frames 0 and 130 through. A light lives 300 frames, so the
    // second starts while the first is still running.
    if (m_stateCnt % kFloatingLightsPeriod != 0) return;
    m_duration = 200;
    CEffectPrim* prim = LaunchPrim(kCirclingLightPrim, 0.0f, 0.0f, 0.0f);
    m_lastPrim = prim;
    if (prim == nullptr) return;
    prim->m_lifeTime = 300;
    prim->m_radius = 0.1f;
    prim->m_radiusSpeed = 0.2f;
    prim->m_riseSpeed = 0.1f;
    prim->m_riseAccel = 0.005f;
    prim->m_yaw = 2.0f;
    prim->m_yawSpeed = 15.0f;
    // Over 300 frames this takes 3 off the turning speed of 15, so the light slows but does not
    // reverse.
    prim->m_yawAccel = -0.01f;
    prim->m_scale = 1.2f;
    spritescript::SetYawFrame(*prim);
    prim->m_relPos = prim->m_matrix.TransformPoint(C3dVector{0.0f, -30.0f, 0.1f});
    spritescript::SetSprite(*prim, "particle1");
    prim->FillTrail();
}

void CMorEffect::DarkBreath() {
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchPrim(kSpriteMoverPrim, 0.0f, 0.0f, 0.0f);
    m_lastPrim = prim;
    if (prim == nullptr) return;
    prim->m_lifeTime = 65;
    prim->m_renderFlags |= static_cast<int32_t>(kPrimFlagNoDepthTest);
    prim->m_relPos.y -= 20.0f;
    prim->m_scale = 0.8f;
    prim->m_animDelay = 1;
    // With green and blue at zero just the red part of the sprite's colour is left.
    prim->m_green = 0;
    prim->m_blue = 0;
    prim->m_fadeOutFrame = 60;
    spritescript::SetSprite(*prim, "DarkBreath");
    prim->FillTrail();
}

void CMorEffect::ChimneySmoke() {
    m_pos = m_owner->m_pos;
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchPrim(kSpriteMoverPrim, m_param.x, m_param.y, m_param.z);
    m_lastPrim = prim;
    if (prim == nullptr) return;
    prim->m_lifeTime = m_duration;
    prim->m_rollSpeed = 0.75f;
    const int32_t tilt = 75 + RandomBelow(30);
    const int32_t heading = RandomBelow(360);
    // The tilt of 75 to 104 degrees comes first and the heading is appended, so the tilted
    // direction is swung around the vertical axis. Swapping the two gives other directions.
    prim->m_matrix.MakeRotateX(DegToRad(tilt));
    prim->m_matrix.AppendRotateY(DegToRad(heading));
    prim->m_relPos.y = -9.0f;
    prim->m_speed = static_cast<float>(RandomBelow(3) + 3) / 10.0f;
    prim->m_scale = 1.5f;
    prim->m_fadeOutFrame = SpriteFadeOutFrame(prim->m_lifeTime);
    spritescript::SetSprite(*prim, "굴뚝연기");
    prim->FillTrail();
}

void CMorEffect::RedStreaks(int32_t count) {
    if (m_stateCnt != 0) return;
    // The loop index becomes the roll, so a count of 3 fans out like BlueStreaks; zero or a
    // negative count launches nothing.
    for (int32_t i = 0; i < count; ++i) LaunchSpriteStreak(*this, i, 250, 100, 100);
}

void CMorEffect::BlueStreaks() {
    if (m_stateCnt != 0) return;
    for (int32_t i = 0; i < 3; ++i) LaunchSpriteStreak(*this, i, 100, 100, 250);
}

bool CMorEffect::Coins() {
    // A non-zero m_minEffect drops the coins, while the clip and the end frame below work as
    // before.
    if (m_stateCnt == kCoinsLaunchFrame && GetClientState().m_minEffect == 0) {
        for (int32_t coin = 0; coin < kCoinCount; ++coin) {
            CEffectPrim* prim = LaunchPrim(kBouncingCoinPrim, 0.0f, 0.0f, 0.0f);
            m_lastPrim = prim;
            // One failed launch skips that coin and the rest are still tried.
            if (prim == nullptr) continue;
            // Lives are 40 to 69 frames, so coins launched on frame 20 are over by frame 89, ahead
            // of kCoinsEndFrame.
            prim->m_lifeTime = 40 + RandomBelow(30);
            const auto life = static_cast<float>(prim->m_lifeTime);
            prim->m_yaw = static_cast<float>(30 * RandomBelow(12));
            spritescript::SetYawFrame(*prim);
            const float reach = static_cast<float>(2 + RandomBelow(2));
            prim->m_relPos = prim->m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, reach});
            prim->m_relPos.y -= 10.0f;
            prim->m_speed = static_cast<float>(RandomBelow(50) + 50) / 100.0f;
            // Across its life a coin loses 1/3.5, about 29 percent, of its start speed, so it
            // slows without turning back.
            prim->m_speedAccel = prim->m_speed / life / -3.5f;
            prim->m_riseSpeed = static_cast<float>(RandomBelow(100) + 50) / -25.0f;
            // The start speed is negative, which is upward. This pull cancels it after a quarter
            // of the life: -2.0 over 40 frames gives 0.2 a frame, zero after 10.
            prim->m_riseAccel = -4.0f * prim->m_riseSpeed / life;
            prim->m_scale = 2.0f;
            prim->m_fadeOutFrame = SpriteFadeOutFrame(prim->m_lifeTime);
            prim->m_soundDone = 1;
            prim->m_animDelay = 1;
            spritescript::SetSprite(*prim, "동전");
            prim->m_trailCount = 2;
            prim->FillTrail();
        }
    }
    // The effect's ".str" clip steps along; its result is not used.
    StepClipRaised();
    return m_stateCnt < kCoinsEndFrame;
}

void CMorEffect::FadingMote() {
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchPrim(kSpriteMoverPrim, 0.0f, 0.0f, 0.0f);
    m_lastPrim = prim;
    if (prim == nullptr) return;
    prim->m_flags |= 4u | CEffectPrim::kFlagAlphaPingPong;
    prim->m_lifeTime = 140;
    m_duration = 140;
    prim->m_speed = static_cast<float>(RandomBelow(35) + 15) / 100.0f;
    prim->m_yaw = spritescript::RandomF(360);
    prim->m_pitch = spritescript::RandomF(360);
    // Yaw first, then pitch appended, the reverse of ChimneySmoke. The matrix must be complete
    // before it places the mote 2 to 14 units out.
    prim->m_matrix.MakeRotateY(spritescript::Radians(prim->m_yaw));
    prim->m_matrix.AppendRotateX(spritescript::Radians(prim->m_pitch));
    const float reach = static_cast<float>(2 + RandomBelow(13));
    prim->m_relPos = prim->m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, reach});
    prim->m_relPos.y -= 10.0f;
    prim->m_period = 5 + RandomBelow(25);
    prim->m_scale = static_cast<float>(RandomBelow(70) + 30) / 100.0f;
    prim->m_alpha = 0.0f;
    prim->m_alphaMax = 80.0f;
    prim->m_alphaSpeed = prim->m_alphaMax / 1.5f;
    prim->m_useAlphaKeys = 1;
    prim->m_keyIndex = 0;
    // The three key arrays run in parallel: frame 40 goes with 120 and 200, frame 100 with 0 and
    // 80. Both keys lie inside the life of 140.
    prim->m_keyFrame = {40.0f, 100.0f};
    prim->m_keyValueA = {120.0f, 0.0f};
    prim->m_keyValueB = {200.0f, 80.0f};
    spritescript::SetSprite(*prim, "particle1");
    prim->FillTrail();
}
