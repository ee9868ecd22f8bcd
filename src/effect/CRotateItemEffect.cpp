/*
 * Moves a lead picture around a circle and lets the copies behind it derive their place and
 * opacity from it. Process puts each particle at the effect's position and, from the start frame
 * on, passes them to TurnParticle in list order. That order matters: each call leaves its angle
 * and alpha in m_trailAngle and m_trailAlpha for the next particle. Init fills the list by rising
 * index, so the lead comes first.
 */
#include "effect/CRotateItemEffect.h"

#include <bit>

#include "3dlib/C3dMath.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kRotateItemRenderFlags = 5;
constexpr const char* kRotateItemTexture = "유저인터페이스\\item\\쿠나이_독.bmp";
constexpr float kRotateItemScale = 2.5f;
constexpr float kRotateItemSpeed = 0.4f;
constexpr float kRotateItemStartAngle = 360.0f;
constexpr int32_t kRotateItemRadiusSlot = 3;
constexpr float kRotateItemRadius = 13.0f;
// Degrees per unit of speed per frame.
constexpr float kRotateItemTurnFactor = 45.0f;
constexpr float kRotateItemHeight = -8.0f;
// Each copy trails the one before by this many degrees.
constexpr int32_t kRotateItemTrailDegrees = 5;
constexpr int32_t kRotateItemFirstCopyFade = 150;
constexpr int32_t kRotateItemLaterCopyFade = 25;
// The picture is turned this far past its place on the circle.
constexpr int32_t kRotateItemFacing = 45;

float RotateItemCameraPitch() {
    if (LiveView() == nullptr) return 0.0f;
    return LiveView()->GetLatitude();
}

float RotateItemDegreesToRadians(int32_t degrees) { return static_cast<float>(degrees) / 180.0f * kPi; }

}  // namespace

CRotateItemEffect::CRotateItemEffect() : CEffect(-1) {}

CRotateItemEffect::~CRotateItemEffect() { CRotateItemEffect::Release(); }

void CRotateItemEffect::Init() {
    for (int32_t i = 0; i < kParticleCount; ++i) {
        CParticle* particle = GetParticle(m_pos.x, m_pos.y, m_pos.z, kRotateItemRenderFlags);
        if (particle == nullptr) continue;
        particle->effectId = m_effectId;
        particle->type = 1;
        particle->index = i;
        particle->subIndex = 0;
        particle->SetTexture(kRotateItemTexture);
        particle->scale = kRotateItemScale;
        particle->SetColor(255, 200, 255);
        particle->speed = kRotateItemSpeed;
        particle->angle = kRotateItemStartAngle;
        particle->alpha = 255;
        // Stored as float bits; TurnParticle reads it back with the matching bit_cast.
        particle->userData[kRotateItemRadiusSlot] = std::bit_cast<uint32_t>(kRotateItemRadius);
        particle->destBlend = CParticle::kBlendInvSrcAlpha;
        m_particles.push_back(particle);
    }
}

void CRotateItemEffect::Process() {
    // Read once per frame, so the lead and its copies lean by the same camera pitch.
    const float pitch = RotateItemCameraPitch() / 180.0f * kPi;
    for (CParticle* particle : m_particles) {
        particle->pos = m_pos;
        if (m_frameCount >= kStartFrame) TurnParticle(*particle, pitch);
        ++particle->age;
    }
}

void CRotateItemEffect::TurnParticle(CParticle& particle, float pitch) {
    if (particle.index == 0) {
        // The lead gains 0.4 * 45 = 18 degrees per frame: from 360 it goes to 378, which wraps to
        // 18.
        particle.angle = static_cast<float>(
            static_cast<int32_t>(particle.speed * kRotateItemTurnFactor + particle.angle) % 360);
    } else {
        // From a lead alpha of 255 the copies get 105, 80 and 55.
        m_trailAlpha -= particle.index == 1 ? kRotateItemFirstCopyFade : kRotateItemLaterCopyFade;
        particle.alpha = m_trailAlpha;
        particle.angle = m_trailAngle;
    }
    const auto degrees = static_cast<int32_t>(particle.angle);
    const float radius = std::bit_cast<float>(particle.userData[kRotateItemRadiusSlot]);
    particle.offset = C3dVector(CosDeg(degrees) * radius, kRotateItemHeight, SinDeg(degrees) * radius);
    // With the lead at 18 degrees the copies stand at 13, 8 and 3. Adding 360 before the second
    // remainder keeps the result positive: 0 - 5 becomes 355.
    m_trailAngle = static_cast<float>(((degrees - kRotateItemTrailDegrees) % 360 + 360) % 360);
    m_trailAlpha = particle.alpha;
    // An invisible particle needs no new matrix, but the trail values above are already set for
    // the one after it.
    if (particle.alpha < 1) return;

    C3dMatrix scale;
    scale.MakeScale(particle.scale, particle.scale, 1.0f);
    C3dMatrix turn;
    turn.MakeRotateX(pitch);
    // A picture at 350 degrees on the circle is turned to 395, which wraps to 35.
    turn.AppendRotateY(RotateItemDegreesToRadians((degrees + kRotateItemFacing) % 360));
    C3dMatrix move;
    move.MakeTranslate(particle.offset.x, particle.offset.y, particle.offset.z);
    C3dMatrix scaledTurn;
    scaledTurn.MakeProduct(scale, turn);
    // The move is joined last so that the scale and the turn act on the picture alone; otherwise
    // the scale of 2.5 would also stretch the circle.
    particle.matrix.MakeProduct(scaledTurn, move);
}

void CRotateItemEffect::Render() {
    for (CParticle* particle : m_particles) particle->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
}

void CRotateItemEffect::Release() { ReleaseParticles(m_particles); }

bool CRotateItemEffect::IsAlive() { return !IsExpired(); }
