// Rings, bands and auras around the caster: rising bands, blue and yellow
// ring pulses, orbiting particles, the stone-curse circle and the glowing
// aura of standing quads with its tint on the owner.

#include <cstdint>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "actor/CAbleToMakeEffect.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/RoutineKit.h"
#include "world/LiveGameModeLink.h"
#include "world/CView.h"

namespace {

constexpr const char* kRingAuraRingBlue = "effect\\ring_blue.tga";
constexpr const char* kRingAuraRingYellow = "effect\\ring_yellow.tga";
constexpr const char* kRingAuraGlow = "effect\\ac_center2.tga";
constexpr const char* kRingAuraConcentration = "effect\\ac_concentration.wav";

// Owner messages: tint the owner with (red, green, blue), and end the tint.
constexpr int32_t kRingAuraMsgTint = 127;
constexpr int32_t kRingAuraMsgTintEnd = 128;
// The aura ends here, after its last quads have faded.
constexpr int32_t kRingAuraEndFrame = 151;

// A primitive of `primId` at the effect, kept as the effect's last one, with
// `textureName` as its one texture (none when null).
CEffectPrim* LaunchRingAuraPrim(CMorEffect& effect, int32_t primId, const char* textureName) {
    CEffectPrim* prim = routinekit::LaunchAtEffect(effect, primId);
    if (prim != nullptr && textureName != nullptr) prim->AddTexture(textureName);
    return prim;
}

void SendRingAuraOwnerMsg(CMorEffect& effect, int32_t message, intptr_t red, intptr_t green, intptr_t blue) {
    if (effect.m_owner != nullptr) effect.m_owner->SendMsg(&effect, message, red, green, blue, 0);
}

// One standing glow quad of the aura at a random spot 2 to 8 units from
// the owner, fading in over 20 frames and out over its last 20.
void LaunchAuraQuad(CMorEffect& effect, int32_t red, int32_t green, int32_t blue) {
    CEffectPrim* prim = LaunchRingAuraPrim(effect, 16, kRingAuraGlow);
    if (prim == nullptr) return;
    prim->m_lifeTime = 40;
    prim->m_matrix.MakeRotateY(DegToRad(RandomBelow(360)));
    const float distance = static_cast<float>(routinekit::RandomInRange(2, 8));
    prim->m_relPos = prim->m_matrix.TransformNormal(C3dVector{0.0f, 0.0f, 1.0f}) * distance;
    prim->m_matrix.MakeRotateX(DegToRad(90));
    prim->m_speed = static_cast<float>(routinekit::RandomInRange(20, 69)) / 60.0f;
    prim->m_width = static_cast<float>(routinekit::RandomInRange(30, 89)) / 10.0f;
    prim->m_height = 0.2f;
    prim->m_red = red;
    prim->m_green = green;
    prim->m_blue = blue;
    prim->m_alpha = 0.0f;
    prim->m_alphaMax = 180.0f;
    prim->m_alphaSpeed = 180.0f / 20.0f;
    prim->m_fadeOutFrame = prim->m_lifeTime - 20;
    prim->m_layer[0].state = 0;
}

// The glowing aura: the owner tinted, a rising band, a short view shake and
// quads rising around the owner on every fourth frame from 16 to 108, with
// the clip; false from frame 151 on, when the tint ends.
struct AuraLook {
    int32_t tintRed;
    int32_t tintGreen;
    int32_t tintBlue;
    int32_t quadRed;
    int32_t quadGreen;
    int32_t quadBlue;
    bool concentrationSound;
};

bool RunAura(CMorEffect& effect, const AuraLook& look) {
    effect.RefreshFromOwner();
    const int32_t frame = effect.m_stateCnt;
    if (frame == 0) {
        SendRingAuraOwnerMsg(effect, kRingAuraMsgTint, look.tintRed, look.tintGreen, look.tintBlue);
        effect.LaunchRisingBand(1.0f, 50);
    }
    if (frame == 18) {
        SendLiveGameModeMsg(GameModeMsgIds::kMsgCameraShake, 1, 0, 0, 0);
        if (look.concentrationSound) effect.PlayListenerSound(kRingAuraConcentration);
    }
    if (frame > 12 && frame < 110 && frame % 4 == 0)
        LaunchAuraQuad(effect, look.quadRed, look.quadGreen, look.quadBlue);
    effect.PlayClip(0.0f, -80.0f, 0.0f);
    if (frame < kRingAuraEndFrame) return true;
    SendRingAuraOwnerMsg(effect, kRingAuraMsgTintEnd, 0, 0, 0);
    return false;
}

constexpr AuraLook kCenterBurstLook{250, 250, 200, 240, 240, 120, false};
constexpr AuraLook kConcentrationLook{250, 120, 120, 240, 0, 0, true};

// A blue band of primitive 13 turning about the owner for the whole effect.
void LaunchBlueBand(CMorEffect& effect, float radius, float yawSpeed, float height) {
    CEffectPrim* prim = LaunchRingAuraPrim(effect, 13, kRingAuraRingBlue);
    if (prim == nullptr) return;
    prim->m_lifeTime = effect.m_duration;
    prim->m_segAngle = 36.0f;
    prim->m_alpha = 0.0f;
    prim->m_alphaMax = 128.0f;
    prim->m_alphaSpeed = 128.0f / 6.0f;
    prim->m_fadeOutFrame = prim->m_lifeTime - 6;
    prim->m_topRadius = radius;
    prim->m_baseRadius = radius;
    prim->m_yawSpeed = yawSpeed;
    prim->m_height = height;
}

}  // namespace

void CMorEffect::LaunchRisingBand(float heightSpeed, int32_t lifeFrames) {
    CEffectPrim* prim = LaunchRingAuraPrim(*this, 13, "effect\\alpha_down.tga");
    if (prim == nullptr) return;
    prim->m_lifeTime = lifeFrames;
    prim->m_topRadius = 4.5f;
    prim->m_baseRadius = 4.5f;
    prim->m_height = 10.0f;
    prim->m_heightSpeed = heightSpeed;
    prim->m_heightAccel = 0.01f;
    prim->m_alpha = 0.0f;
    prim->m_alphaMax = 90.0f;
    prim->m_alphaSpeed = 90.0f / 20.0f;
    prim->m_fadeOutFrame = lifeFrames - 10;
}

bool CMorEffect::ShowCenterBurst() { return RunAura(*this, kCenterBurstLook); }

bool CMorEffect::ShowConcentration() { return RunAura(*this, kConcentrationLook); }

void CMorEffect::ShowBlueRingPulse() {
    RefreshFromOwner();
    if (m_stateCnt == 0) {
        LaunchBlueBand(*this, 3.5f, 4.0f, 40.0f);
        LaunchBlueBand(*this, 4.0f, 5.0f, 50.0f);
    }
    if (m_stateCnt % 14 != 0) return;
    CEffectPrim* prim = LaunchRingAuraPrim(*this, 12, kRingAuraRingBlue);
    if (prim == nullptr) return;
    prim->m_lifeTime = 30;
    prim->m_relPos.y = -1.0f;
    prim->m_baseRadius = 8.0f;
    prim->m_pitch = 90.0f;
    prim->m_matrix.MakeRotateX(DegToRad(90));
    prim->m_radiusSpeed = 1.0f;
    prim->m_radiusAccel = -(1.0f / 30.0f) / 2.0f;
    prim->m_fadeOutFrame = 30 - 15;
    prim->FillTrail();
}

void CMorEffect::ShowYellowRingSparks() {
    RefreshFromOwner();
    if (m_stateCnt % 20 != 0 || m_stateCnt >= 20 * m_spanUnit) return;
    CEffectPrim* prim = LaunchRingAuraPrim(*this, 13, kRingAuraRingYellow);
    if (prim == nullptr) return;
    prim->m_lifeTime = 15;
    const float facing = m_owner != nullptr ? m_owner->m_rotation : 0.0f;
    int32_t yaw = TruncateScriptValue(180.0f - facing);
    if (yaw < 0) yaw += 360;
    prim->m_yaw = static_cast<float>(yaw);
    prim->m_pitch = -90.0f;
    prim->m_matrix.MakeRotateX(DegToRad(-90));
    prim->m_matrix.AppendRotateY(DegToRad(yaw));
    prim->m_relPos = C3dVector{0.0f, -10.0f, 0.0f};
    prim->m_speed = 0.7f;
    prim->m_speedAccel = -(0.7f / 15.0f) / 2.0f;
    const auto frame = static_cast<float>(m_stateCnt);
    prim->m_topRadius = frame * 0.1f + 11.0f;
    prim->m_baseRadius = frame * 0.1f + 6.0f;
    prim->m_height = 2.5f;
    prim->m_fadeOutFrame = 15 - 7;
}

void CMorEffect::ShowRemoveTrap() {
    RefreshFromOwner();
    if (m_stateCnt == 0) PlayScriptSound("effect\\hunter_removetrap.wav");
    if (m_stateCnt != 0 && m_stateCnt != 7) return;
    for (int32_t i = 0; i < 12; ++i) {
        RandomBelow(360);  // drawn and not used
        CEffectPrim* prim = routinekit::LaunchAtEffect(*this, 7);
        if (prim == nullptr) continue;
        prim->m_lifeTime = 50;
        prim->m_radiusSpeed = 0.2f;
        prim->m_riseSpeed = -2.0f;
        prim->m_riseAccel = static_cast<float>(RandomBelow(10)) / 1000.0f + 0.08f;
        const int32_t yaw = RandomBelow(360);
        prim->m_yaw = static_cast<float>(yaw);
        prim->m_matrix.MakeRotateY(DegToRad(yaw));
        prim->m_scale = 0.8f;
        prim->m_relPos = C3dVector{};
        prim->m_fadeOutFrame = 35;
        prim->SetSprRes("이팩트\\particle1.spr");
        prim->SetActRes("이팩트\\particle1.act");
        prim->FillTrail();
    }
}

void CMorEffect::ShowOverThrust() {
    RefreshFromOwner();
    if (m_stateCnt == 0) PlayScriptSound("effect\\black_overthrust.wav");
    routinekit::ProjectOwnerToScreen(*this);
    if (m_stateCnt != 0) return;
    m_duration = 9999;
    PlayScriptSound("effect\\EF_StoneCurse.wav");
    CEffectPrim* prim = LaunchRingAuraPrim(*this, 4, "effect\\alpha_center.tga");
    if (prim == nullptr) return;
    prim->m_lifeTime = 40;
    prim->m_relPos.y = -20.0f;
    prim->m_segAngle = 10.0f;
    prim->m_baseRadius = 10.0f;
    prim->m_radiusSpeed = 7.0f;
    prim->m_radiusAccel = 7.0f / (40.0f + 40.0f) * -2.0f;
    prim->m_fadeOutFrame = 0;
}
