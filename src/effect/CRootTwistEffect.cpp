/*
 * Keeps one sprite particle at the effect's position. Init takes and sets it up, Process moves it
 * along, and Release hands it back.
 */
#include "effect/CRootTwistEffect.h"

#include "effect/CEffectMemoryMgr.h"
#include "effect/CSpriteParticle.h"

namespace {

constexpr int32_t kRootTwistRenderFlags = 257;
constexpr float kRootTwistFrameDelay = 8.0f;
constexpr float kRootTwistDepthBias = 0.00015f;
constexpr int32_t kRootTwistDuration = 9999;
// The root sits this far below the effect's position (y grows downwards).
constexpr float kRootTwistDrop = 3.0f;

}  // namespace

CRootTwistEffect::CRootTwistEffect() : CEffect(kEffectId) {}

CRootTwistEffect::~CRootTwistEffect() { CRootTwistEffect::Release(); }

void CRootTwistEffect::Init() {
    CSpriteParticle* root = GetSpriteParticle(m_pos.x, m_pos.y, m_pos.z, kRootTwistRenderFlags);
    // If no particle is available the list stays empty, and the loops in Process, Render and
    // Release simply do nothing.
    if (root != nullptr) {
        root->effectId = m_effectId;
        root->subIndex = 0;
        root->type = 1;
        root->index = 0;
        root->SetSprite("이팩트\\su_sv_roottwist\\su_sv_roottwist.spr");
        root->SetAction("이팩트\\su_sv_roottwist\\su_sv_roottwist.act");
        root->flags |= CParticle::kFlagLayerColour;
        root->frameDelay = kRootTwistFrameDelay;
        root->depthBias = kRootTwistDepthBias;
        root->endMode = CSpriteParticle::kEndLoop;
        m_sprites.push_back(root);
    }
    // IsAlive answers from the owner's state and does not look at this number.
    m_duration = kRootTwistDuration;
}

void CRootTwistEffect::Process() {
    for (CSpriteParticle* root : m_sprites) {
        // Rewritten on every step from m_pos, so the position given in Init only holds until the
        // first Process.
        root->pos = C3dVector(m_pos.x, m_pos.y + kRootTwistDrop, m_pos.z);
        ++root->age;
    }
}

void CRootTwistEffect::Render() {
    for (CSpriteParticle* root : m_sprites) root->Render();
}

void CRootTwistEffect::Release() {
    for (CSpriteParticle* root : m_sprites) ReleaseParticle(root);
    // Release also runs from the destructor; emptying the list keeps a particle from being handed
    // back twice.
    m_sprites.clear();
}

bool CRootTwistEffect::IsAlive() { return IsOwnerAlive(); }

void CRootTwistEffect::PlaySound() {
    // Queues a sound event rather than playing the wave here, and only while the effect has its
    // own id.
    if (m_effectId == kEffectId) AddEvent(CEffectEvent::kKindSound, "effect\\su_roottwist.wav", 0, 0.0f);
}
