/*
 * Flies one looping clip along a straight line that is fixed at launch. Init decides whether there
 * is a shot and hands the raised end point to Aim, which sets the step vector, the first position
 * and the clip's rotation. Process then computes each position from the start and the step count,
 * so no error adds up. The target is not looked up again, and a delay has to be set after Init,
 * which clears it.
 */
#include "effect/CCartCannon.h"

#include <cmath>

#include "app/CClientState.h"
#include "effect/CEZ2STRParticle.h"
#include "effect/CEffectMemoryMgr.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kCartCannonRenderFlags = 5;
// The shot starts and ends this much above the launch and target positions.
constexpr float kCartCannonLift = 10.0f;
constexpr float kCartCannonSteps = 10.0f;
// A shorter way is stretched so that every step is at least 4 units.
constexpr float kCartCannonMinTravel = 40.0f;
constexpr float kCartCannonFirstStep = 4.0f;
// A way shorter than this has no direction to shoot in.
constexpr float kCartCannonMinDistance = 0.001f;
constexpr int32_t kCartCannonFrameMilliseconds = 16;

}  // namespace

CCartCannon::CCartCannon() : CEffect(-1) {}

CCartCannon::~CCartCannon() { CCartCannon::Release(); }

void CCartCannon::Init() {
    m_curPos = m_pos;
    CEZ2STRParticle* particle = nullptr;
    const C3dVector end(m_targetPos.x, m_targetPos.y - kCartCannonLift, m_targetPos.z);
    const C3dVector start(m_pos.x, m_pos.y - kCartCannonLift, m_pos.z);
    // A shot needs a target that is somewhere else.
    m_hasShot = m_targetId != 0 && (end - start).Length() >= kCartCannonMinDistance;
    if (m_hasShot) particle = GetEZ2STRParticle(m_curPos.x, m_curPos.y, m_curPos.z, kCartCannonRenderFlags);
    if (particle != nullptr) {
        particle->SetClip(GetClientState().m_minEffect == 1 ? kReducedClipName : kClipName);
        particle->loopForever = 1;
    }
    // Aim measures from m_curPos, so the lift must be applied first; otherwise the line would
    // slope by the missing 10 units.
    m_curPos.y -= kCartCannonLift;
    m_clipParticle = particle;
    // Aim writes the scale for short ways only, so it is reset here for the others.
    m_speedScale = 1.0f;
    m_delayMs = 0;
    m_step = 0;
    if (m_hasShot) Aim(end);
}

void CCartCannon::Aim(const C3dVector& end) {
    const C3dVector way = end - m_curPos;
    const float length = way.Length();
    m_stepVec = way * (1.0f / kCartCannonSteps);
    if (length < kCartCannonMinTravel) {
        // For a way of 20 units the scale is 2: the tenth of 2 units becomes a step of 4, and
        // IsAlive allows steps up to 10 / 2 = 5. Init's minimum distance keeps the divisor above
        // zero.
        m_speedScale = kCartCannonMinTravel / length;
        m_stepVec = m_stepVec * m_speedScale;
    }
    m_curPos += way * (1.0f / length) * kCartCannonFirstStep;
    m_startPos = m_curPos;
    m_pos = m_curPos;
    TurnClipTowards(end);
}

void CCartCannon::TurnClipTowards(const C3dVector& end) {
    if (m_clipParticle == nullptr) return;
    const float cameraRotation = GetLiveScene() != nullptr ? GetLiveScene()->GetCameraRotation() : 0.0f;
    float angle = static_cast<float>(std::atan2(end.z - m_curPos.z, end.x - m_curPos.x)) / kPi * 180.0f +
                  cameraRotation;
    if (angle < 0.0f) angle += 360.0f;
    // With a camera rotation of 0, a target along +x has angle 0 and gives 270, one along +z has
    // 90 and gives 180. The camera is read only at launch, so turning it later leaves the rotation
    // as it is.
    float rotation = 270.0f - angle;
    if (rotation < 0.0f) rotation += 360.0f;
    m_clipParticle->clipRotation = rotation;
}

void CCartCannon::Process() {
    // A delay of 40 runs 24, 8, -8: three calls wait and the fourth places the clip.
    if (m_delayMs > 0) {
        m_delayMs -= kCartCannonFrameMilliseconds;
        return;
    }
    if (m_clipParticle != nullptr) {
        m_curPos = m_startPos + m_stepVec * static_cast<float>(m_step);
        m_pos = m_curPos;
        m_clipParticle->pos = m_curPos;
        m_clipParticle->AdvanceFrame(0.0f, 0.0f, 0.0f);
    }
    // Counts even when no clip could be had, so that the effect still ends.
    ++m_step;
}

bool CCartCannon::IsAlive() {
    return m_hasShot && static_cast<float>(m_step) <= kCartCannonSteps / m_speedScale;
}

void CCartCannon::Render() {
    if (m_clipParticle == nullptr || LiveView() == nullptr) return;
    const C3dMatrix view = LiveView()->GetViewMatrix();
    m_clipParticle->Render(view);
}

void CCartCannon::Release() {
    ReleaseParticle(m_clipParticle);
    m_clipParticle = nullptr;
}
