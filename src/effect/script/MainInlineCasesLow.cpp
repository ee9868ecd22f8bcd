#include <bit>
#include <cstdint>

#include "actor/CAbleToMakeEffect.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/GlowBlastSteps.h"
#include "effect/script/RoutineKit.h"
#include "world/LiveGameModeLink.h"
#include "resource/C3dAttr.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

// The scripts that the main effect table writes out case by case for the
// effect ids below 300. Each case runs one frame at m_stateCnt.

namespace {

constexpr int32_t kInlineCylinderPrim = 4;
constexpr int32_t kInlineSpritePrim = 5;
constexpr int32_t kInlineRingPrim = 12;
constexpr int32_t kInlineConePrim = 13;
constexpr int32_t kInlineQuadPrim = 15;

// The clip step of the main table: the clip drawn 80 units above the owner.
constexpr float kInlineClipHeight = -80.0f;

// A launch at the effect, kept in m_lastPrim; null when nothing could be launched.
CEffectPrim* LaunchInlinePrim(CMorEffect& effect, int32_t primId) {
    effect.m_lastPrim = effect.LaunchPrim(primId, 0.0f, 0.0f, 0.0f);
    return effect.m_lastPrim;
}

bool StepInlineClip(CMorEffect& effect) { return effect.PlayClip(0.0f, kInlineClipHeight, 0.0f); }

// Fading over the last part of the lifetime: the last half for 2, fifth for 5, tenth for 10.
void FadeInlinePrimOver(CEffectPrim& prim, int32_t part) {
    prim.m_fadeOutFrame = prim.m_lifeTime - prim.m_lifeTime / part;
}

// One auxiliary value of the effect read as the float that message 46 gave.
float InlineAuxFloat(const CMorEffect& effect, size_t index) {
    return std::bit_cast<float>(effect.m_auxValue[index]);
}
void SetInlineAuxFloat(CMorEffect& effect, size_t index, float value) {
    effect.m_auxValue[index] = std::bit_cast<int32_t>(value);
}

// The ground height under (x, z) in the current world, or `fallback` without ground.
float InlineGroundHeightOr(float x, float z, float fallback) {
    const CWorld* world = LiveWorld();
    const C3dAttr* ground = world != nullptr ? world->GetAttr() : nullptr;
    return ground != nullptr ? ground->GetHeight(x, z) : fallback;
}

// A strong shake of the game view (value 1: 200 ms).
void InlineShakeViewHard() { SendLiveGameModeMsg(GameModeMsgIds::kMsgCameraShake, 1, 0, 0, 0); }

// Effect 34: a blue ring rising from the feet.
void InlineTeleportRing(CMorEffect& effect) {
    if (effect.m_stateCnt != 0) return;
    effect.PlayScriptSound("effect\\EF_Teleportation.wav");
    CEffectPrim* prim = LaunchInlinePrim(effect, kInlineConePrim);
    if (prim == nullptr) return;
    prim->m_lifeTime = 60;
    prim->m_flags |= 1;
    prim->m_topRadius = 4.0f;
    prim->m_baseRadius = 4.0f;
    prim->m_heightSpeed = 5.0f;
    prim->m_heightAccel = 0.25f;
    prim->m_yawSpeed = 2.0f;
    prim->m_fadeOutFrame = 0;
    prim->AddTexture("effect\\ring_blue.tga");
}

// Effect 35: a standing blue ring opening every 14 frames, with its sound.
void InlinePortalRing(CMorEffect& effect) {
    if (effect.m_stateCnt % 14 != 0) return;
    effect.PlayScriptSound("effect\\EF_ReadyPortal.wav");
    CEffectPrim* prim = LaunchInlinePrim(effect, kInlineRingPrim);
    if (prim == nullptr) return;
    prim->m_lifeTime = 30;
    prim->m_relPos.y = -1.0f;
    prim->m_baseRadius = 8.0f;
    prim->m_pitch = 90.0f;
    prim->m_matrix = glowblast::PitchMatrix(90.0f);
    prim->m_radiusSpeed = 1.0f;
    prim->m_radiusAccel = glowblast::PerLife(prim->m_radiusSpeed, prim->m_lifeTime) * -0.5f;
    FadeInlinePrimOver(*prim, 2);
    prim->FillTrail();
    prim->AddTexture("effect\\ring_blue.tga");
}

// Effect 47: a torch sprite over the owner, sized by the auxiliary values.
void InlineTorch(CMorEffect& effect) {
    effect.RefreshFromOwner();
    if (effect.m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchInlinePrim(effect, kInlineSpritePrim);
    // Written as "not above" and "not at least" so that a value that is no
    // number also becomes 1.0 and the scale and delay stay usable.
    if (!(InlineAuxFloat(effect, 0) > 0.0f)) SetInlineAuxFloat(effect, 0, 1.0f);
    if (!(InlineAuxFloat(effect, 1) >= 1.0f)) SetInlineAuxFloat(effect, 1, 1.0f);
    if (prim == nullptr) return;
    prim->m_flags |= 0x200;
    prim->m_lifeTime = effect.m_duration;
    prim->m_relPos.y = -10.0f;
    prim->m_scale = InlineAuxFloat(effect, 0);
    prim->m_animDelay = TruncateScriptValue(InlineAuxFloat(effect, 1));
    glowblast::SetEffectSprite(*prim, "torch_01");
}

// Effect 53: the poison hit sprite, once.
void InlinePoisonHit(CMorEffect& effect) {
    if (effect.m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchInlinePrim(effect, kInlineSpritePrim);
    if (prim == nullptr) return;
    prim->m_lifeTime = effect.m_duration;
    prim->m_scale = 1.5f;
    prim->m_animDelay = 2;
    prim->m_flags |= 0x200;
    prim->m_animLoop = 0;
    glowblast::SetEffectSprite(*prim, "PoisonHit");
}

// Effect 116: the splash of a water ball, three textures in turn.
void InlineWaterBallSplash(CMorEffect& effect) {
    if (effect.m_stateCnt != 0) return;
    effect.PlayScriptSound("effect\\wizard_waterball_chulung.wav");
    CEffectPrim* prim = LaunchInlinePrim(effect, kInlineQuadPrim);
    if (prim == nullptr) return;
    prim->m_lifeTime = effect.m_duration;
    prim->m_flags = 0x40;
    prim->m_flags |= 0x100;
    prim->m_renderFlags |= 2;
    prim->m_animLoop = 1;
    prim->m_width = 3.5f;
    prim->m_height = 3.5f;
    prim->m_velocity.y = -glowblast::PerLife(25.0f, prim->m_lifeTime);
    prim->m_relPos.y = -5.0f;
    prim->m_animDelay = 5;
    prim->AddTexture("effect\\water_out_a.bmp");
    prim->AddTexture("effect\\water_out_b.bmp");
    prim->AddTexture("effect\\water_out_c.bmp");
}

// Effect 121: a widening ring at the owner; the owner's screen point is kept every frame.
void InlineStoneCurse(CMorEffect& effect) {
    routinekit::ProjectOwnerToScreen(effect);
    if (effect.m_stateCnt != 0) return;
    effect.PlayScriptSound("effect\\EF_StoneCurse.wav");
    CEffectPrim* prim = LaunchInlinePrim(effect, kInlineCylinderPrim);
    if (prim == nullptr) return;
    prim->m_lifeTime = effect.m_duration;
    prim->m_fadeOutFrame = 0;
    prim->m_relPos.y = -20.0f;
    prim->m_segAngle = 10.0f;
    prim->m_baseRadius = 10.0f;
    prim->m_radiusSpeed = 7.0f;
    prim->m_radiusAccel = glowblast::PerLife(prim->m_radiusSpeed, prim->m_lifeTime + 40) * -2.0f;
    prim->AddTexture("effect\\alpha_center.tga");
}

// Effect 140: a shrinking yellow ring every 25 frames; the first one stands
// for the whole effect.
void InlineYellowRings(CMorEffect& effect) {
    if (effect.m_stateCnt % 25 != 0) return;
    CEffectPrim* prim = LaunchInlinePrim(effect, kInlineConePrim);
    if (prim == nullptr) return;
    prim->m_lifeTime = 60;
    prim->m_yawSpeed = 1.5f;
    prim->m_yawAccel = 0.03f;
    prim->m_topRadius = 10.5f;
    prim->m_baseRadiusSpeed = -0.12f;
    prim->m_baseRadiusAccel = 0.003f;
    prim->m_topRadiusSpeed = -0.12f;
    prim->m_topRadiusAccel = 0.003f;
    prim->m_baseRadius = 7.5f;
    prim->m_height = 7.5f;
    prim->m_alpha = 240.0f;
    FadeInlinePrimOver(*prim, 2);
    if (effect.m_stateCnt == 0) {
        prim->m_lifeTime = effect.m_duration;
        prim->m_baseRadiusSpeed = 0.0f;
        prim->m_baseRadiusAccel = 0.0f;
        prim->m_topRadiusSpeed = 0.0f;
        prim->m_topRadiusAccel = 0.0f;
        prim->m_yawSpeed = 1.5f;
        prim->m_topRadius = 11.0f;
        prim->m_baseRadius = 7.5f;
        FadeInlinePrimOver(*prim, 10);
    }
    prim->AddTexture("effect\\ring_yellow.tga");
}

// The frame at which the lock-on markers start over, before their marker's
// lifetime of 9999 frames runs out.
constexpr int32_t kInlineLockOnWrapFrame = 9998;

// Effects 159 and 160: a turning marker on the ground under the owner
// (159: coloured by the level; 160: the party marker).
void InlineLockOnMarker(CMorEffect& effect) {
    effect.RefreshFromOwner();
    if (effect.m_stateCnt == kInlineLockOnWrapFrame) effect.m_stateCnt = 0;
    if (effect.m_stateCnt == 0) {
        CEffectPrim* prim = LaunchInlinePrim(effect, kInlineQuadPrim);
        if (prim != nullptr) {
            prim->m_lifeTime = 9999;
            prim->m_yaw = 0.0f;
            prim->m_roll = 90.0f;
            prim->m_width = 4.0f;
            prim->m_height = 4.0f;
            if (effect.m_effectId == 159) {
                prim->m_yawSpeed = 4.5f;
                const int32_t fade = 250 - 25 * effect.m_level;
                prim->m_red = effect.m_level == 11 ? 0 : 250;
                prim->m_green = effect.m_level == 11 ? 250 : fade;
                prim->m_blue = effect.m_level == 11 ? 0 : fade;
                prim->AddTexture("effect\\LockOn128.tga");
            } else {
                prim->m_red = 50;
                prim->m_green = 50;
                prim->m_blue = 253;
                prim->AddTexture("effect\\party.tga");
            }
        }
    }
    effect.m_pos.y = InlineGroundHeightOr(effect.m_pos.x, effect.m_pos.z, effect.m_pos.y + 2.0f) - 2.0f;
}

// Effect 171: a rising particle sprite every fifth frame.
void InlineRisingParticles(CMorEffect& effect) {
    if (effect.m_stateCnt % 5 != 0) return;
    CEffectPrim* prim = LaunchInlinePrim(effect, kInlineSpritePrim);
    if (prim == nullptr) return;
    prim->m_lifeTime = 10;
    prim->m_matrix = glowblast::PitchMatrix(90.0f);
    prim->m_speed = static_cast<float>(RandomBelow(20) + 20) / 80.0f;
    prim->m_speedAccel = glowblast::PerLife(prim->m_speed, prim->m_lifeTime) * -0.5f;
    prim->m_scale = 0.8f;
    prim->m_rollSpeed = 3.0f;
    prim->m_alpha = 70.0f;
    prim->m_alphaSpeed = prim->m_alphaMax / 10.0f;
    FadeInlinePrimOver(*prim, 5);
    glowblast::SetEffectSprite(*prim, "particle3");
}

// Effect 183: a large hit flare, three hard shakes, then its clip.
bool InlineExplosion(CMorEffect& effect) {
    const int32_t frame = effect.m_stateCnt;
    if (frame == 0) effect.HitEffect2(1);
    if (frame == 3 || frame == 7 || frame == 9) InlineShakeViewHard();
    return StepInlineClip(effect);
}

// Effect 185: the clip played at the target point m_param; the owner stands
// there only while the clip step runs.
bool InlineTargetPointClip(CMorEffect& effect) {
    CAbleToMakeEffect* owner = effect.m_owner;
    if (owner == nullptr) return StepInlineClip(effect);
    effect.m_param2 = owner->m_pos;
    owner->m_pos = effect.m_param;
    const bool playing = StepInlineClip(effect);
    owner->m_pos = effect.m_param2;
    return playing;
}

// Effects 218 and 219: at `cueFrame` the concentration sound and a rising
// band; the clip decides the end.
bool InlineConcentrationStart(CMorEffect& effect, int32_t cueFrame, float heightSpeed, int32_t lifeFrames) {
    effect.RefreshFromOwner();
    if (effect.m_stateCnt == cueFrame) {
        effect.PlayListenerSound("effect\\ac_concentration.wav");
        effect.LaunchRisingBand(heightSpeed, lifeFrames);
    }
    return StepInlineClip(effect);
}

// Effect 227: the bash sound at once, the intimidation sound later, and
// twenty white shards.
void InlineIntimidate(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\EF_Bash.wav");
    }
    if (effect.m_stateCnt == 35) effect.PlayScriptSound("effect\\rog_intimidate.wav");
    for (int32_t i = 0; i < 20; ++i) effect.LightShards(0);
}

// Effect 253: the draining sound at once and the healing column every frame.
void InlineDrain(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSoundAt("effect\\흡기.wav", -80.0f);
    }
    effect.HealColumn("effect\\ring_blue.tga", 2);
}

// Effect 274: the steal sound at once and a shower of coins.
void InlineStealCoin(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\rog_steal coin.wav");
    }
    for (int32_t i = 0; i < 30; ++i) effect.CoinScatter("effect\\coin_a.bmp");
}

// Effect 275: the back stab sound at frame 20 and a burst of thunder flashes.
void InlineBackStab(CMorEffect& effect) {
    if (effect.m_stateCnt == 20) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\rog_back stap.wav");
    }
    for (int32_t i = 0; i < 20; ++i) effect.ThunderSparks();
}

}  // namespace

bool CMorEffect::RunInlineCaseLow() {
    switch (m_effectId) {
        case 34:
            InlineTeleportRing(*this);
            return true;
        case 35:
            InlinePortalRing(*this);
            return true;
        case 47:
            InlineTorch(*this);
            return true;
        case 53:
            InlinePoisonHit(*this);
            return true;
        case 116:
            InlineWaterBallSplash(*this);
            return true;
        case 121:
            InlineStoneCurse(*this);
            return true;
        case 136:
            StepInlineClip(*this);
            return true;
        case 140:
            InlineYellowRings(*this);
            return true;
        case 145:
            // The clip repeats for as long as the effect lasts.
            if (!StepInlineClip(*this)) RestartStrClip();
            return true;
        case 159:
        case 160:
            InlineLockOnMarker(*this);
            return true;
        case 171:
            InlineRisingParticles(*this);
            return true;
        case 183:
            return InlineExplosion(*this);
        case 185:
            return InlineTargetPointClip(*this);
        case 218:
            return InlineConcentrationStart(*this, 0, 2.0f, 50);
        case 219:
            return InlineConcentrationStart(*this, 30, 1.9f, 30);
        case 226:
            GroundCross(0, 0);
            GroundRing(0);
            return true;
        case 227:
            InlineIntimidate(*this);
            return true;
        case 244:
            StepInlineClip(*this);
            SageRodSound();
            return true;
        case 248:
            QuadRingTall("effect\\ring_yellow.tga", 0);
            return StepInlineClip(*this);
        case 251:
            // The devotion line is drawn lower than other clips.
            return PlayClip(0.0f, -20.0f, 0.0f);
        case 253:
            InlineDrain(*this);
            return true;
        case 262:
            for (int32_t i = 0; i < 20; ++i) LensFlash("effect\\alpha_center.tga", 0);
            return true;
        case 264:
            for (int32_t i = 0; i < 5; ++i) ThunderSparks();
            return true;
        case 266:
            for (int32_t i = 0; i < 24; ++i) LensFlash("effect\\lens1.tga", 1);
            return true;
        case 274:
            InlineStealCoin(*this);
            return true;
        case 275:
            InlineBackStab(*this);
            return true;
        case 276:
            for (int32_t i = 0; i < 20; ++i) LensBurst("effect\\lens2.tga", 2);
            return true;
        default:
            return true;
    }
}
