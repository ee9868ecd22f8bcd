/*
 * Plays a clip that creeps over the ground towards the point where the effect began. Init takes
 * the clip and records that point; SetTargetPos moves effect and clip elsewhere, which gives
 * Process a direction to drift in. The clip's age, counted in Process, decides in IsAlive when a
 * clip with a limited life ends the effect.
 */
#include "effect/CFallenAngelEffect.h"

#include <cmath>

#include "effect/CEZ2STRParticle.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/ClipParticleView.h"

namespace {

constexpr int32_t kFallenAngelRenderFlags = 5;
// The camera's zoom distance at its nearest and when there is no view.
constexpr float kFallenAngelNearestCamera = 230.0f;
constexpr float kFallenAngelStartCamera = 300.0f;
constexpr float kFallenAngelTargetRaise = 10.0f;
constexpr float kFallenAngelRaisePerCameraUnit = 0.0625f;

float FallenAngelCameraDistance() {
    if (LiveView() == nullptr) return kFallenAngelStartCamera;
    return LiveView()->GetDistance();
}

}  // namespace

CFallenAngelEffect::~CFallenAngelEffect() {
    ReleaseParticle(m_clipParticle);
    m_clipParticle = nullptr;
}

void CFallenAngelEffect::Init() {
    if (m_clipParticle != nullptr) {
        m_clipParticle->RestartClip();
    } else {
        m_clipParticle = GetEZ2STRParticle(m_pos.x, m_pos.y, m_pos.z, kFallenAngelRenderFlags);
        if (m_clipParticle != nullptr) m_clipParticle->SetClip(kClipName);
    }
    if (m_clipParticle != nullptr) CParticle::SetUnitQuad(m_clipParticle->corners);
    m_startPos = m_pos;
}

void CFallenAngelEffect::SetTargetPos(float x, float y, float z) {
    // At a camera distance of 300 this gives 10 + 70 * 0.0625 = 14.375; at the nearest, 230, it is
    // 10.
    const float raise = kFallenAngelTargetRaise + (FallenAngelCameraDistance() - kFallenAngelNearestCamera) *
                                                      kFallenAngelRaisePerCameraUnit;
    m_pos = C3dVector(x, y + raise, z);
    if (m_clipParticle != nullptr) m_clipParticle->pos = m_pos;
}

void CFallenAngelEffect::Process() {
    if (m_clipParticle == nullptr) return;
    // The direction is taken from m_pos, not from the drifted clip, so drifting does not alter it:
    // with the start 3 and 4 units away along x and z, the distance is 5 and the steps are 0.054
    // and 0.072.
    const float dx = m_startPos.x - m_pos.x;
    const float dz = m_startPos.z - m_pos.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    // On the start point there is no direction to drift in.
    if (distance >= kMinDriftDistance) {
        m_clipParticle->pos.x += dx / distance * kDriftPerFrame;
        m_clipParticle->pos.z += dz / distance * kDriftPerFrame;
    }
    m_clipParticle->AdvanceFrame(0.0f, kClipLift, 0.0f);
    ++m_clipParticle->age;
}

void CFallenAngelEffect::Render() {
    const C3dMatrix* view = ClipParticleViewMatrix();
    if (m_clipParticle != nullptr && view != nullptr) m_clipParticle->Render(*view);
}

void CFallenAngelEffect::Release() {
    ReleaseParticle(m_clipParticle);
    m_clipParticle = nullptr;
}

bool CFallenAngelEffect::IsAlive() {
    // Without a clip there is nothing to play.
    if (m_clipParticle == nullptr) return false;
    const float life = m_clipParticle->life;
    // A life of 0 sets no limit; a life of 2 seconds ends the effect once the age reaches 120.
    if (life == 0.0f) return true;
    return life * 60.0f > static_cast<float>(m_clipParticle->age);
}
