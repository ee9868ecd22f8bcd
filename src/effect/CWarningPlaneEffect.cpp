/*
 * Keeps a list of red quads that AddPlane fills, and lays them flat and pulses them each frame.
 * The end time gates everything: while it is 0, Process and Render return at once and only the
 * owner's existence decides IsAlive.
 */
#include "effect/CWarningPlaneEffect.h"

#include "actor/CRenderObject.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kWarningPlaneRenderFlags = 5;
constexpr const char* kWarningPlaneTexture = "warning_plane.tga";
constexpr float kWarningPlaneScale = 2.5f;
constexpr int32_t kWarningPlaneStartAlpha = 150;
constexpr int32_t kWarningPlaneAlphaStep = 2;
constexpr int32_t kWarningPlaneBrightest = 250;
constexpr int32_t kWarningPlaneDimmest = 50;
constexpr float kWarningPlaneLieFlat = 90.0f / 180.0f * kPi;

float WarningPlaneCameraYaw() {
    if (LiveView() == nullptr) return 0.0f;
    return LiveView()->GetLongitude();
}

}  // namespace

CWarningPlaneEffect::CWarningPlaneEffect() : CEffect(kEffectId) {}

CWarningPlaneEffect::~CWarningPlaneEffect() { CWarningPlaneEffect::Release(); }

void CWarningPlaneEffect::AddPlane(float x, float y, float z) {
    // The effect's own position only serves to get the particle; the square's real place is set
    // further down.
    CParticle* quad = GetParticle(m_pos.x, m_pos.y, m_pos.z, kWarningPlaneRenderFlags);
    if (quad == nullptr) return;
    quad->SetTexture(kWarningPlaneTexture);
    quad->effectId = m_effectId;
    quad->index = 0;
    quad->subIndex = 0;
    quad->type = 1;
    quad->scale = kWarningPlaneScale;
    quad->alpha = kWarningPlaneStartAlpha;
    quad->SetColor(255, 0, 0);
    quad->pos = C3dVector(x, y, z);
    CParticle::SetUnitQuad(quad->corners);
    m_quads.push_back(quad);
}

void CWarningPlaneEffect::Process() {
    if (m_endTime == 0) return;
    // Turned back against the camera's yaw, as the bind trap, so the squares keep to the cells.
    const float unturn = WarningPlaneCameraYaw() / -180.0f * kPi;
    for (CParticle* quad : m_quads) {
        // The order matters: the quad is sized in its own plane, then tipped flat, then turned
        // about the vertical axis.
        quad->matrix.MakeScale(quad->scale, quad->scale, 1.0f);
        quad->matrix.AppendRotateX(kWarningPlaneLieFlat);
        quad->matrix.AppendRotateY(unturn);
        PulseAlpha(quad);
        ++quad->age;
    }
}

void CWarningPlaneEffect::PulseAlpha(CParticle* quad) {
    // Pulsing starts downwards: a lone square goes from 150 to 50 in 50 frames, then up to 250 in
    // 100. The square that reaches a limit turns the direction for those after it in the same pass
    // too.
    if (m_isBrightening) {
        quad->alpha += kWarningPlaneAlphaStep;
        if (quad->alpha >= kWarningPlaneBrightest) m_isBrightening = false;
    } else {
        quad->alpha -= kWarningPlaneAlphaStep;
        if (quad->alpha <= kWarningPlaneDimmest) m_isBrightening = true;
    }
}

void CWarningPlaneEffect::Render() {
    if (m_endTime == 0) return;
    for (CParticle* quad : m_quads) quad->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
}

void CWarningPlaneEffect::Release() { ReleaseParticles(m_quads); }

bool CWarningPlaneEffect::IsAlive() {
    // The end time itself still counts as alive. With an end of 0xFFFFFFF0 and a timer wrapped to
    // 5, the difference is 21, so the effect is over.
    if (m_endTime != 0 && static_cast<int32_t>(GetObjectTime() - m_endTime) > 0) return false;
    return IsOwnerAlive();
}
