/*
 * Lets a set of petals fall and drift without any shared path. Init gives each petal a random
 * size, fall speed and heading; Process adds these up in the petal's userVec and turns the sum
 * into its matrix. Because pos is taken from the effect separately, the whole shower moves along
 * with it.
 */
#include "effect/CScatterEffect.h"

#include "effect/CEffectMemoryMgr.h"
#include "effect/CSpriteEffect.h"
#include "effect/CSpriteParticle.h"
#include "effect/EffectLookups.h"

namespace {

constexpr int32_t kScatterRenderFlags = 1;
constexpr char kScatterSprite[] = "이팩트\\sakura01.spr";
constexpr char kScatterAction[] = "이팩트\\sakura01.act";
// The petals start this far above the effect position.
constexpr float kScatterStartHeight = 40.0f;
// Sideways drift per frame.
constexpr float kScatterDrift = 0.2f;

}  // namespace

CScatterEffect::CScatterEffect() : CEffect(-1) {}

CScatterEffect::~CScatterEffect() { CScatterEffect::Release(); }

void CScatterEffect::Init() {
    for (int32_t i = 0; i < kPetalCount; ++i) {
        CSpriteParticle* petal = GetSpriteParticle(m_pos.x, m_pos.y, m_pos.z, kScatterRenderFlags);
        if (petal == nullptr) continue;
        petal->effectId = m_effectId;
        petal->type = 1;
        petal->index = i;
        petal->subIndex = 0;
        m_duration = kFallFrames;
        petal->SetSprite(kScatterSprite);
        petal->SetAction(kScatterAction);
        // Gives scales from 22 / 70 to 27 / 70, about 0.31 to 0.39.
        petal->scale = static_cast<float>(22 + EffectRandom() % 6) / 70.0f;
        // The fall speed, below one so that the action also advances every drawn frame.
        petal->frameDelay = static_cast<float>(2 + EffectRandom() % 3) * 0.15f;
        petal->angle = static_cast<float>(EffectRandom() % 360);
        petal->userData[kHeadingSlot] = static_cast<uint32_t>(EffectRandom() % 360);
        // Has to start at zero, as Process only ever adds to it.
        petal->userVec = C3dVector();
        m_particles.push_back(petal);
    }
}

void CScatterEffect::Process() {
    for (CSpriteParticle* petal : m_particles) {
        petal->pos = m_pos;
        const auto heading = static_cast<int32_t>(petal->userData[kHeadingSlot]);
        // Larger y is lower. At 0.3, 0.45 or 0.6 units per frame, a petal sinks 90 to 180 units in
        // 300 frames.
        petal->userVec.y += petal->frameDelay;
        petal->userVec.x += CosDeg(heading) * kScatterDrift;
        petal->userVec.z += SinDeg(heading) * kScatterDrift;
        // The start height is taken off here and not stored, so userVec holds only the distance
        // travelled.
        petal->matrix.MakeTranslate(petal->userVec.x, petal->userVec.y - kScatterStartHeight,
                                    petal->userVec.z);
        ++petal->age;
    }
}

void CScatterEffect::Render() {
    for (CSpriteParticle* petal : m_particles) petal->Render();
}

void CScatterEffect::Release() { CSpriteEffect::ReleaseSpriteParticles(m_particles); }

bool CScatterEffect::IsAlive() { return !IsExpired(); }
