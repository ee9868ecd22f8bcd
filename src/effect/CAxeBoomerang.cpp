#include "effect/CAxeBoomerang.h"

#include <optional>

#include "app/CClientState.h"
#include "effect/CEZ2STRParticle.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/EffectLookups.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kAxeBoomerangRenderFlags = 5;
// The curve parameter's step a frame on the way out and on the way back.
constexpr float kAxeBoomerangOutwardStep = 0.05f;
constexpr float kAxeBoomerangReturnStep = 0.02f;
// The control point lies this far from the target, turned about the vertical
// axis (radians) from the owner-to-target direction: the legs bend to
// opposite sides, the way back twice as wide.
constexpr float kAxeBoomerangOutwardTurn = 1.745329f;
constexpr float kAxeBoomerangOutwardBend = 20.0f;
constexpr float kAxeBoomerangReturnTurn = 4.537855f;
constexpr float kAxeBoomerangReturnBend = 40.0f;
// Owner and target closer than this give no direction: the curve is straight.
constexpr float kAxeBoomerangMinDistance = 0.001f;

}  // namespace

CAxeBoomerang::CAxeBoomerang() : CEffect(-1) {}

CAxeBoomerang::~CAxeBoomerang() { CAxeBoomerang::Release(); }

void CAxeBoomerang::Init() {
    CEZ2STRParticle* particle =
        GetEZ2STRParticle(m_curPos.x, m_curPos.y, m_curPos.z, kAxeBoomerangRenderFlags);
    if (particle != nullptr) {
        particle->SetClip(GetClientState().m_minEffect == 1 ? kReducedClipName : kClipName);
        particle->loopForever = 1;
    }
    m_clipParticle = particle;
    m_isFlying = true;
    m_isReturning = false;
    m_flightFrames = 0;
    m_t = 1.0f;
}

void CAxeBoomerang::Process() {
    Fly();
    ++m_flightFrames;
}

void CAxeBoomerang::Fly() {
    if (m_clipParticle == nullptr) return;
    const std::optional<C3dVector> owner = GetActorOrSkillPos(FindActorOrSkill(m_ownerId));
    const std::optional<C3dVector> target = GetActorOrSkillPos(FindActorOrSkill(m_targetId));
    if (!owner.has_value() || !target.has_value()) return;

    float turn = kAxeBoomerangOutwardTurn;
    float bend = kAxeBoomerangOutwardBend;
    if (!m_isReturning) {
        m_t -= kAxeBoomerangOutwardStep;
        if (m_t <= 0.0f) m_isReturning = true;
    } else {
        m_t += kAxeBoomerangReturnStep;
        turn = kAxeBoomerangReturnTurn;
        bend = kAxeBoomerangReturnBend;
    }

    const C3dVector toTarget = *target - *owner;
    const float distance = toTarget.Length();
    const C3dVector direction =
        distance >= kAxeBoomerangMinDistance ? toTarget * (1.0f / distance) * bend : C3dVector();
    C3dMatrix rotation;
    rotation.MakeRotateY(turn);
    const C3dVector control = rotation.TransformPoint(direction) + *target;

    const float t = m_t;
    const float u = 1.0f - t;
    m_curPos = *owner * (t * t) + control * (2.0f * t * u) + *target * (u * u);
    if (m_t >= 1.0f) m_isFlying = false;

    m_clipParticle->pos = m_curPos;
    m_clipParticle->AdvanceFrame(0.0f, 0.0f, 0.0f);
}

void CAxeBoomerang::Render() {
    if (m_clipParticle == nullptr || LiveView() == nullptr) return;
    const C3dMatrix view = LiveView()->GetViewMatrix();
    m_clipParticle->Render(view);
}

void CAxeBoomerang::Release() {
    ReleaseParticle(m_clipParticle);
    m_clipParticle = nullptr;
}
