/*
 * Draws one textured quad flat on the ground for effect ids 1069 to 1071. Init takes the quad and
 * fixes its size from the id, Process rebuilds its position and matrix from the effect's current
 * position and the camera, and Render draws the result. Another id leaves the list empty, so the
 * later calls loop over nothing.
 */
#include "effect/CBindTrapEffect.h"

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kBindTrapRenderFlags = 5;
constexpr const char* kBindTrapTexture = "effect\\hero_011.tga";
// Scale of the smallest trap, and what each larger size adds.
constexpr float kBindTrapBaseScale = 9.0f;
constexpr float kBindTrapScaleStep = 6.0f;
constexpr float kBindTrapLieFlat = 90.0f / 180.0f * kPi;

float BindTrapCameraYaw() {
    if (LiveView() == nullptr) return 0.0f;
    return LiveView()->GetLongitude();
}

}  // namespace

CBindTrapEffect::CBindTrapEffect() : CEffect(-1) { m_duration = kDuration; }

CBindTrapEffect::~CBindTrapEffect() { CBindTrapEffect::Release(); }

void CBindTrapEffect::Init() {
    if (m_effectId < kSmallEffectId || m_effectId > kLargeEffectId) return;
    const int32_t level = m_effectId - kSmallEffectId;
    CParticle* quad = GetParticle(m_pos.x, m_pos.y, m_pos.z, kBindTrapRenderFlags);
    if (quad == nullptr) return;
    quad->SetTexture(kBindTrapTexture);
    quad->effectId = m_effectId;
    quad->index = 0;
    quad->subIndex = 0;
    quad->type = 1;
    quad->alpha = 255;
    quad->angle = 0.0f;
    // Id 1069 is level 0 and gives a scale of 9, 1070 gives 15 and 1071 gives 21.
    quad->scale = static_cast<float>(level) * kBindTrapScaleStep + kBindTrapBaseScale;
    CParticle::SetUnitQuad(quad->corners);
    m_quads.push_back(quad);
}

void CBindTrapEffect::Process() {
    // The draw turns every quad towards the camera's yaw; turning it back
    // first keeps the trap's bearing on the ground.
    const float unturn = BindTrapCameraYaw() / -180.0f * kPi;
    for (CParticle* quad : m_quads) {
        quad->pos = m_pos;
        // The order matters: the quad is scaled in its own plane, then tipped by 90 degrees, and
        // only then turned about the vertical axis.
        quad->matrix.MakeScale(quad->scale, quad->scale, 1.0f);
        quad->matrix.AppendRotateX(kBindTrapLieFlat);
        quad->matrix.AppendRotateY(unturn);
        ++quad->age;
    }
}

void CBindTrapEffect::Render() {
    for (CParticle* quad : m_quads) quad->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
}

void CBindTrapEffect::Release() { ReleaseParticles(m_quads); }
