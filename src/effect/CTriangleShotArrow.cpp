/*
 * Flies one looping clip along a straight line: Init fixes the start point, the step per frame and
 * the turn on screen, and Process then places the clip from the frame count. Init also clears the
 * delay, so SetStrDelay has an effect only when called after it. Without a flight, Process moves
 * nothing, Render draws nothing and IsAlive returns false.
 */
#include "effect/CTriangleShotArrow.h"

#include <cmath>

#include "app/CClientState.h"
#include "effect/CEZ2STRParticle.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/ClipParticleView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kTriangleShotRenderFlags = 5;
// The arrow flies this much above the owner's and the target's positions.
constexpr float kTriangleShotHeight = 10.0f;
// The arrow starts this far along its way.
constexpr float kTriangleShotStartAhead = 4.0f;
constexpr double kTriangleShotPi = 3.141592;

float TriangleShotCameraRotation() {
    return GetLiveScene() != nullptr ? GetLiveScene()->GetCameraRotation() : 0.0f;
}

}  // namespace

CTriangleShotArrow::~CTriangleShotArrow() {
    ReleaseParticle(m_clipParticle);
    m_clipParticle = nullptr;
}

void CTriangleShotArrow::Init() {
    m_curPos = m_pos;
    m_clipParticle = GetEZ2STRParticle(m_curPos.x, m_curPos.y, m_curPos.z, kTriangleShotRenderFlags);
    if (m_clipParticle != nullptr) {
        m_clipParticle->SetClip(GetClientState().m_minEffect == 1 ? kReducedClipName : kClipName);
        m_clipParticle->loopForever = 1;
    }
    // Smaller y is higher. The target below gets the same lift, so a level shot stays level.
    m_curPos.y -= kTriangleShotHeight;
    m_speedScale = 1.0f;
    m_delayMs = 0;
    m_step = 0;

    const C3dVector target(m_targetPos.x, m_targetPos.y - kTriangleShotHeight, m_targetPos.z);
    const C3dVector way(target.x - m_curPos.x, target.y - m_curPos.y, target.z - m_curPos.z);
    const float length = std::sqrt(way.x * way.x + way.y * way.y + way.z * way.z);
    // Without a target the flight would head for the world's origin; on the
    // launch point it has no direction. Either way there is no shot.
    m_hasFlight = m_targetId != 0 && length >= kMinShotLength;
    // Leaving here also keeps a length near zero out of the divisions below.
    if (!m_hasFlight) return;

    const float perFrame = 1.0f / static_cast<float>(kFlightFrames);
    m_stepVec = C3dVector(way.x * perFrame, way.y * perFrame, way.z * perFrame);
    if (length < kShortShot) {
        // At length 20 the plain step is 2.5 units; the scale 40 / 20 = 2 makes it 5, and IsAlive
        // then allows steps up to 8 / 2 = 4.
        m_speedScale = kShortShot / length;
        m_stepVec =
            C3dVector(m_stepVec.x * m_speedScale, m_stepVec.y * m_speedScale, m_stepVec.z * m_speedScale);
    }
    m_curPos = C3dVector(m_curPos.x + way.x / length * kTriangleShotStartAhead,
                         m_curPos.y + way.y / length * kTriangleShotStartAhead,
                         m_curPos.z + way.z / length * kTriangleShotStartAhead);
    m_startPos = m_curPos;
    m_pos = m_curPos;

    // The clip turns on screen along the flight, seen from the camera.
    const double bearing =
        std::atan2(static_cast<double>(target.z - m_curPos.z), static_cast<double>(target.x - m_curPos.x));
    float turn = static_cast<float>(bearing / kTriangleShotPi * 180.0) + TriangleShotCameraRotation();
    // A bearing of -90 degrees with the camera at 0 becomes 270, and the clip gets 360 - 270 = 90.
    if (turn < 0.0f) turn += 360.0f;
    if (m_clipParticle != nullptr) m_clipParticle->clipRotation = 360.0f - turn;
}

void CTriangleShotArrow::Process() {
    if (m_delayMs > 0) {
        // The step count stands still meanwhile, so waiting costs no flight time. A delay of 40
        // takes three calls: 24, 8, -8.
        m_delayMs -= CEZ2STRParticle::kFrameMilliseconds;
        return;
    }
    if (m_clipParticle != nullptr && m_hasFlight) {
        const auto step = static_cast<float>(m_step);
        // Computed from the start point, not added up, so step 0 shows the arrow exactly there.
        m_curPos = C3dVector(m_startPos.x + m_stepVec.x * step, m_startPos.y + m_stepVec.y * step,
                             m_startPos.z + m_stepVec.z * step);
        m_pos = m_curPos;
        m_clipParticle->pos = m_curPos;
        m_clipParticle->AdvanceFrame(0.0f, 0.0f, 0.0f);
    }
    ++m_step;
}

void CTriangleShotArrow::Render() {
    const C3dMatrix* view = ClipParticleViewMatrix();
    if (m_clipParticle != nullptr && m_hasFlight && view != nullptr) m_clipParticle->Render(*view);
}

void CTriangleShotArrow::Release() {
    ReleaseParticle(m_clipParticle);
    // Cleared so that the destructor does not give the same particle back again.
    m_clipParticle = nullptr;
}

bool CTriangleShotArrow::IsAlive() {
    if (!m_hasFlight) return false;
    return static_cast<float>(m_step) <= static_cast<float>(kFlightFrames) / m_speedScale;
}

void CTriangleShotArrow::SetStrDelay(int32_t delay) { m_delayMs = delay; }
