/*
 * Shows one quad that steps through a list of twenty texture names while leaning with the camera's
 * pitch. Init takes the particle and builds the list; Process picks the texture, rebuilds the
 * matrix and places the quad, and Render draws what Process left. The texture index and its
 * countdown belong to the effect, and ApplyToolInfo resets both before it writes the settings into
 * the particles.
 */
#include "effect/CEvilsPawEffect.h"

#include <string>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kEvilsPawRenderFlags = 5;
constexpr int32_t kEvilsPawSrcBlend = 5;
constexpr int32_t kEvilsPawDestBlend = 6;
// The texture cycle: "effect\<series>-<frame>.tga" for series 1 and 2, frames 1 to 10.
constexpr int32_t kEvilsPawSeries = 2;
constexpr int32_t kEvilsPawFramesPerSeries = 10;
// The paw is drawn upside down (radians about z).
constexpr float kEvilsPawUpsideDown = kPi;

float EvilsPawCameraPitch() {
    if (LiveView() == nullptr) return 0.0f;
    return LiveView()->GetLatitude();
}

}  // namespace

CEvilsPawEffect::CEvilsPawEffect() : CEffect(kEffectId) {}

CEvilsPawEffect::~CEvilsPawEffect() { CEvilsPawEffect::Release(); }

void CEvilsPawEffect::Init() {
    if (CParticle* paw = GetParticle(m_pos.x, m_pos.y, m_pos.z, kEvilsPawRenderFlags)) {
        InitPawParticle(paw);
        paw->srcBlend = kEvilsPawSrcBlend;
        paw->destBlend = kEvilsPawDestBlend;
        CParticle::SetUnitQuad(paw->corners);
        m_particles.push_back(paw);
    }
    // Emptying the list first keeps a second Init from doubling the cycle to forty names.
    m_pawTextures.clear();
    for (int32_t series = 1; series <= kEvilsPawSeries; ++series) {
        for (int32_t frame = 1; frame <= kEvilsPawFramesPerSeries; ++frame) {
            m_pawTextures.push_back("effect\\" + std::to_string(series) + "-" + std::to_string(frame) +
                                    ".tga");
        }
    }
}

void CEvilsPawEffect::InitPawParticle(CParticle* particle) {
    particle->SetColor(255, 255, 255);
    particle->alpha = 255;
    particle->scale = static_cast<float>(m_pawScale);
    particle->offset = m_pawOffset;
}

void CEvilsPawEffect::Process() {
    if (m_animIndex < 0 || static_cast<size_t>(m_animIndex) >= m_pawTextures.size()) m_animIndex = 0;
    const float pitch = EvilsPawCameraPitch() / 180.0f * kPi;
    for (CParticle* paw : m_particles) {
        if (!m_pawTextures.empty()) paw->SetTexture(m_pawTextures[static_cast<size_t>(m_animIndex)].c_str());
        // Scale, then half turn, then tilt: the quad is turned in its own plane before it leans
        // with the camera. Without a view the pitch is 0.
        paw->matrix.MakeScale(paw->scale, paw->scale, 1.0f);
        paw->matrix.AppendRotateZ(kEvilsPawUpsideDown);
        paw->matrix.AppendRotateX(pitch);
        // The offset is read from the settings here, so a change shows on the next frame, while a
        // new size reaches the particle only through InitPawParticle.
        paw->pos = C3dVector(m_pos.x + m_pawOffset.x, m_pos.y + m_pawOffset.y, m_pos.z + m_pawOffset.z);
        ++paw->age;
    }
    // With a delay of 5 the countdown steps on reaching -1, so each texture stays six frames and
    // the cycle takes 120.
    --m_animTimer;
    if (m_animTimer < 0) {
        ++m_animIndex;
        if (static_cast<size_t>(m_animIndex) >= m_pawTextures.size()) m_animIndex = 0;
        m_animTimer = m_animDelay;
    }
}

void CEvilsPawEffect::Render() {
    for (CParticle* paw : m_particles) paw->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
}

void CEvilsPawEffect::Release() { ReleaseParticles(m_particles); }

bool CEvilsPawEffect::IsAlive() { return true; }

void CEvilsPawEffect::ApplyToolInfo() {
    m_animIndex = 0;
    m_animTimer = m_animDelay;
    for (CParticle* paw : m_particles) InitPawParticle(paw);
}
