/*
 * Plays the heal, poison and hit effects as routines called frame by frame, with m_stateCnt
 * deciding what happens when. The local launchers create one prim each, record it in m_lastPrim
 * and set its path and fade, while the member functions choose frames, sounds and sizes. The
 * poison routines add bubbles at a steady interval, the heals follow the owner and add rising
 * lights to a column, and HitRing does all its work on frame 0. The minimal-effect option thins
 * out Detoxication, HealSmall and HitRing.
 */
#include "actor/CAbleToMakeEffect.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/SpriteScriptSupport.h"

namespace {

constexpr int32_t kHealSpritePrim = 5;
constexpr int32_t kHealRisingSparkPrim = 6;
constexpr int32_t kHealCirclingPrim = 7;
constexpr int32_t kHealConePrim = 13;

constexpr const char* kHealConeTexture = "effect\\alpha_down.tga";
constexpr const char* kHealSound = "_heal_effect.wav";
constexpr const char* kEnchantPoisonSound = "effect\\assasin_enchantpoison.wav";

bool HealMinimalEffects() { return GetClientState().m_minEffect != 0; }

// A random value (below `span`, plus `base`) over `divisor`.
float HealRandomRatio(int32_t span, int32_t base, float divisor) {
    // A span of 30, a base of 30 and a divisor of 100 give 0.30 to 0.59. A negative divisor turns
    // the range negative, which the rising sparks use for their upward speed.
    return static_cast<float>(RandomBelow(span) + base) / divisor;
}

// How a poison particle draws its speed and size.
struct HealPoisonLook {
    int32_t speedSpan;
    int32_t speedBase;
    int32_t scaleSpan;
    int32_t scaleBase;
    float scaleDivisor;
    const char* sprite;
};

// A poison bubble: starts a few units out at a random heading, drifts on
// its upward-turned frame while slowing, fades in and fades out.
CEffectPrim* LaunchHealPoisonParticle(CMorEffect& effect, const HealPoisonLook& look) {
    CEffectPrim* prim = effect.LaunchPrim(kHealSpritePrim, 0.0f, 0.0f, 0.0f);
    effect.m_lastPrim = prim;
    if (prim == nullptr) return nullptr;
    prim->m_lifeTime = 40;
    const auto life = static_cast<float>(prim->m_lifeTime);
    // This heading serves the start position alone. The matrix is overwritten once m_relPos has
    // been computed, so the two steps cannot trade places.
    prim->m_matrix.MakeRotateY(DegToRad(RandomBelow(360)));
    const float reach = static_cast<float>(2 + RandomBelow(6));
    prim->m_relPos = prim->m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, reach});
    prim->m_matrix.MakeRotateX(DegToRad(90));
    prim->m_speed = HealRandomRatio(look.speedSpan, look.speedBase, 100.0f);
    // Takes away half the speed over the lifetime: 0.40 over 40 frames loses 0.005 per frame and
    // ends at 0.20.
    prim->m_speedAccel = -0.5f * prim->m_speed / life;
    prim->m_scale = HealRandomRatio(look.scaleSpan, look.scaleBase, look.scaleDivisor);
    prim->m_rollSpeed = 3.0f;
    prim->m_alpha = 0.0f;
    prim->m_alphaSpeed = prim->m_alphaMax / 10.0f;
    // The last fifth of the life is the fade: it starts at frame 32 of 40.
    prim->m_fadeOutFrame = prim->m_lifeTime - prim->m_lifeTime / 5;
    spritescript::SetSprite(*prim, look.sprite);
    prim->FillTrail();
    return prim;
}

constexpr HealPoisonLook kHealPoisonLookCommon{30, 30, 50, 40, 100.0f, "particle3"};

// A light that circles the owner at radius 3 while it rises and slows.
void LaunchHealRisingParticle(CMorEffect& effect, int32_t life, const char* sprite) {
    CEffectPrim* prim = effect.LaunchPrim(kHealCirclingPrim, 0.0f, 0.0f, 0.0f);
    effect.m_lastPrim = prim;
    if (prim == nullptr) return;
    prim->m_radius = 3.0f;
    prim->m_lifeTime = life;
    prim->m_yaw = spritescript::RandomF(360);
    prim->m_riseSpeed = -1.2f;
    // Dividing by -1.5 gives the opposite sign to the rise and removes two thirds of it over the
    // lifetime. At a life of 30 the speed goes from -1.2 to -0.4. The life must not be zero.
    prim->m_riseAccel = prim->m_riseSpeed / static_cast<float>(life) / -1.5f;
    spritescript::SetYawFrame(*prim);
    // Needs the frame built from m_yaw just before, which puts the light on the circle at its
    // random angle.
    prim->m_relPos = prim->m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, prim->m_radius});
    prim->m_scale = 0.55f;
    prim->m_fadeOutFrame = life - life / 3;
    spritescript::SetSprite(*prim, sprite);
    prim->FillTrail();
}

// A fading column of light around the owner.
CEffectPrim* LaunchHealCone(CMorEffect& effect, int32_t life) {
    // Sets just the lifetime and texture. The caller gives radii, height and alpha, and must check
    // for null.
    CEffectPrim* prim = effect.LaunchPrim(kHealConePrim, 0.0f, 0.0f, 0.0f);
    effect.m_lastPrim = prim;
    if (prim == nullptr) return nullptr;
    prim->m_lifeTime = life;
    prim->AddTexture(kHealConeTexture);
    return prim;
}

// One column of the large heal: radii, height and brightness per ring.
struct HealRingSize {
    float radius;
    float height;
    float alphaMax;
};
constexpr HealRingSize kHealRings[] = {{2.5f, 15.0f, 16.0f}, {3.5f, 25.0f, 32.0f}, {4.5f, 35.0f, 64.0f}};

// A spark of the hit spray; `rising` sparks bounce up as coins do.
void LaunchHealHitSpark(CMorEffect& effect, int32_t baseYaw, bool rising) {
    CEffectPrim* prim = effect.LaunchPrim(rising ? kHealRisingSparkPrim : kHealSpritePrim, 0.0f, 0.0f, 0.0f);
    effect.m_lastPrim = prim;
    if (prim == nullptr) return;
    // The two kinds leave on opposite sides, each within an 80-degree fan. With a baseYaw of 90,
    // plain sparks get 50 to 129 and rising ones 230 to 309.
    const int32_t firstYaw = rising ? baseYaw + 140 : baseYaw - 40;
    prim->m_yaw = static_cast<float>(firstYaw + RandomBelow(80));
    prim->m_pitch = static_cast<float>(RandomBelow(100) - 50);
    prim->m_matrix.MakeRotateY(spritescript::Radians(prim->m_yaw));
    prim->m_matrix.AppendRotateX(spritescript::Radians(prim->m_pitch));
    const float reach = static_cast<float>(4 + RandomBelow(4));
    prim->m_drift = prim->m_matrix.TransformPoint(C3dVector{0.0f, 0.0f, reach});
    // Copied before the shift by 10, so m_drift keeps the pure direction and distance while the
    // start point alone is moved.
    prim->m_relPos = prim->m_drift;
    prim->m_relPos.y -= 10.0f;
    // At least 6 frames, so the divisions by life below are never by zero.
    prim->m_lifeTime = 6 + RandomBelow(24);
    const auto life = static_cast<float>(prim->m_lifeTime);
    prim->m_speed = HealRandomRatio(90, 60, 100.0f);
    prim->m_speedAccel = -0.5f * prim->m_speed / life;
    prim->m_scale = HealRandomRatio(100, 60, 100.0f);
    prim->m_fadeOutFrame = 0;
    spritescript::SetSprite(*prim, "particle1");
    prim->m_trailCount = 3;
    if (rising) {
        spritescript::SetYawFrame(*prim);
        prim->m_riseSpeed = HealRandomRatio(90, 30, -100.0f);
        // The rise stops at half the lifetime and then turns into a fall of equal speed. With -0.6
        // and a life of 20 the change is 0.06 per frame, which reaches zero at frame 10.
        prim->m_riseAccel = -2.0f * prim->m_riseSpeed / life;
    }
    // Comes last, after the trail count and the start values are in place.
    prim->FillTrail();
}

}  // namespace

void CMorEffect::Detoxication() {
    // The minimal option leaves a third of the bubbles. Frame 0 passes with either period, so the
    // sound below is still reached.
    const int32_t period = HealMinimalEffects() ? 15 : 5;
    if (m_stateCnt % period != 0) return;
    if (m_stateCnt == 0) PlayScriptSound("effect\\EF_Detoxication.wav");
    LaunchHealPoisonParticle(*this, {30, 30, 50, 40, 100.0f, "particle2"});
}

void CMorEffect::EnchantPoison() {
    // The gaps between the sounds grow: 5, 6, 7, 8 and then 14 frames. The bubbles keep their own
    // rhythm of one every third frame.
    switch (m_stateCnt) {
        case 0:
        case 5:
        case 11:
        case 18:
        case 26:
        case 40:
            PlayScriptSound(kEnchantPoisonSound);
            break;
        default:
            break;
    }
    if (m_stateCnt % 3 == 0) LaunchHealPoisonParticle(*this, {50, 30, 20, 20, 100.0f, "particle3"});
}

// Variant 0 has two sounds and a bubble every 5 frames. Other variants are silent, with a smaller
// bubble every 9 frames.
void CMorEffect::PoisonAttack(uint8_t variant) {
    if (variant == 0) {
        if (m_stateCnt == 0) {
            PlayScriptSound(kEnchantPoisonSound);
            PlayScriptSound("effect\\EF_PoisonAttack.wav");
        }
        if (m_stateCnt % 5 == 0) LaunchHealPoisonParticle(*this, kHealPoisonLookCommon);
        return;
    }
    if (m_stateCnt % 9 != 0) return;
    // A copy, since the common look is a shared constant. The divisor 170 brings the scale from
    // 0.40–0.89 down to about 0.24–0.52.
    HealPoisonLook look = kHealPoisonLookCommon;
    look.scaleDivisor = 170.0f;
    CEffectPrim* prim = LaunchHealPoisonParticle(*this, look);
    if (prim != nullptr && m_effectId == 772) prim->m_renderFlags = 513;
}

void CMorEffect::HealSmall() {
    // Read without a null test, so the effect must have an owner on every frame. Heal has the same
    // precondition.
    m_pos = m_owner->m_pos;
    if (m_stateCnt == 0) {
        m_duration = 100;
        CEffectPrim* prim = LaunchHealCone(*this, 100);
        if (prim != nullptr) {
            prim->m_topRadius = 4.5f;
            prim->m_baseRadius = 4.5f;
            prim->m_height = 35.0f;
            prim->m_alpha = 0.0f;
            prim->m_alphaMax = 90.0f;
            prim->m_alphaSpeed = prim->m_alphaMax / 30.0f;
            prim->m_fadeOutFrame = 80;
        }
        PlayScriptSound(kHealSound);
    }
    // Placed after the frame-0 block, so the minimal form keeps the column and the sound and drops
    // the lights.
    if (HealMinimalEffects()) return;
    if (m_stateCnt % 9 == 0) LaunchHealRisingParticle(*this, 50, "particle1");
}

void CMorEffect::Heal() {
    m_pos = m_owner->m_pos;
    if (m_stateCnt == 0) {
        m_duration = 100;
        for (const HealRingSize& ring : kHealRings) {
            CEffectPrim* prim = LaunchHealCone(*this, m_duration);
            // A column that fails to launch is skipped and the remaining ones are still tried.
            if (prim == nullptr) continue;
            prim->m_yawSpeed = 5.0f;
            prim->m_red = 32;
            prim->m_green = 176;
            prim->m_blue = 232;
            prim->m_topRadius = ring.radius;
            prim->m_baseRadius = ring.radius;
            prim->m_height = ring.height;
            prim->m_alphaMax = ring.alphaMax;
            prim->m_alpha = 0.0f;
            // Depends on m_alphaMax being set above. All three columns reach their different
            // maxima together after 30 frames.
            prim->m_alphaSpeed = prim->m_alphaMax / 30.0f;
            prim->m_fadeOutFrame = prim->m_lifeTime - 20;
        }
        PlayScriptSound(kHealSound);
    }
    // With a life of 30 frames and a launch every second frame, about 15 lights are in the air at
    // once.
    if (m_stateCnt % 2 == 0) LaunchHealRisingParticle(*this, 30, "particle2");
}

void CMorEffect::HitRing() {
    if (m_stateCnt != 0) return;
    int32_t baseYaw = TruncateScriptValue(180.0f - m_owner->m_rotation);
    // Brings the angle back to a positive one: a rotation of 270 gives -90 and then 270.
    if (baseYaw < 0) baseYaw += 360;
    CEffectPrim* ring = LaunchPrim(kHealConePrim, 0.0f, 0.0f, 0.0f);
    m_lastPrim = ring;
    if (ring != nullptr) {
        ring->m_lifeTime = 10;
        ring->m_yaw = static_cast<float>(baseYaw);
        ring->m_pitch = -90.0f;
        // Built from the same -90 and baseYaw as the fields above; change both places together.
        ring->m_matrix.MakeRotateX(DegToRad(-90));
        ring->m_matrix.AppendRotateY(DegToRad(baseYaw));
        ring->m_relPos = C3dVector{0.0f, -10.0f, 0.0f};
        ring->m_speed = 0.7f;
        ring->m_speedAccel = -0.5f * ring->m_speed / static_cast<float>(ring->m_lifeTime);
        ring->m_topRadius = 10.0f;
        ring->m_baseRadius = 5.0f;
        ring->m_height = 3.5f;
        ring->m_fadeOutFrame = 5;
        ring->AddTexture("effect\\ring_blue.tga");
    }
    // The ring is shown in either form; the minimal option leaves out the four sparks.
    if (HealMinimalEffects()) return;
    LaunchHealHitSpark(*this, baseYaw, false);
    LaunchHealHitSpark(*this, baseYaw, false);
    LaunchHealHitSpark(*this, baseYaw, true);
    LaunchHealHitSpark(*this, baseYaw, true);
}
