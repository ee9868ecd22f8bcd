/*
 * Animates a single ball sprite that tilts with the camera pitch. Init takes one particle, sets
 * its age to minus the delay and loads the texture list; Process counts the age up and, from 0 on,
 * sets the next picture, matrix and position. Render uses the same age test, so the ball is not
 * drawn before Process has shaped it. The picture number lives in the particle, not in the effect.
 */
#include "effect/CJupitelThunderHit.h"

#include <iterator>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kThunderRenderFlags = 515;
constexpr float kThunderScale = 7.5f;
// The ball hangs this far above the effect position.
constexpr float kThunderHeight = 5.0f;
constexpr const char* kThunderTextures[] = {
    "effect\\thunder_plazma_blast_a.bmp", "effect\\thunder_plazma_blast_b.bmp", "effect\\thunder_ball_d.bmp",
    "effect\\thunder_ball_e.bmp",         "effect\\thunder_ball_f.bmp",
};

void SetThunderPicture(CParticle& thunder, int32_t number) {
    // Replaces the low byte and keeps the upper 24 bits of the slot as they were.
    uint32_t& slot = thunder.userData[CJupitelThunderHit::kPictureSlot];
    slot = (slot & ~0xFFu) | (static_cast<uint32_t>(number) & 0xFFu);
}

}  // namespace

CJupitelThunderHit::CJupitelThunderHit() : CEffect(-1) {}

CJupitelThunderHit::~CJupitelThunderHit() { CJupitelThunderHit::Release(); }

int32_t CJupitelThunderHit::PictureNumber(const CParticle& thunder) {
    return static_cast<int32_t>(thunder.userData[kPictureSlot] & 0xFFu);
}

void CJupitelThunderHit::Init() {
    m_frameTextures.assign(std::begin(kThunderTextures), std::end(kThunderTextures));
    CParticle* thunder = GetParticle(m_pos.x, m_pos.y, m_pos.z, kThunderRenderFlags);
    if (thunder == nullptr) return;
    thunder->age = -kDelayFrames;
    thunder->scale = kThunderScale;
    SetThunderPicture(*thunder, 0);
    thunder->SetTexture(m_frameTextures[0].c_str());
    m_thunders.push_back(thunder);
}

void CJupitelThunderHit::Process() {
    const float pitch = LiveView() != nullptr ? LiveView()->GetLatitude() : 0.0f;
    for (CParticle* thunder : m_thunders) {
        ++thunder->age;
        if (thunder->age < 0) continue;
        // The step comes before the texture is set, so the first picture shown is number 1, not 0;
        // after 4 the count reaches 5, the list size, and wraps to 0.
        int32_t picture = PictureNumber(*thunder) + 1;
        if (picture >= static_cast<int32_t>(m_frameTextures.size())) picture = 0;
        thunder->SetTexture(m_frameTextures[static_cast<size_t>(picture)].c_str());
        SetThunderPicture(*thunder, picture);
        thunder->matrix.MakeScale(thunder->scale, thunder->scale, 1.0f);
        thunder->matrix.AppendRotateX(pitch / 180.0f * kPi);
        thunder->pos = C3dVector(m_pos.x, m_pos.y - kThunderHeight, m_pos.z);
    }
}

void CJupitelThunderHit::Render() {
    for (CParticle* thunder : m_thunders) {
        if (thunder->age >= 0) thunder->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
    }
}

void CJupitelThunderHit::Release() { ReleaseParticles(m_thunders); }
