/*
 * Runs a small set of pooled sprite puffs through a repeating cycle. Init only takes the puffs
 * from the pool; their sprite, speed, direction and turn rate are set in RestartPuff, which
 * Process calls once a puff's age reaches kPuffFrames. Between restarts Process adds up each
 * puff's displacement in userVec and builds its matrix from that, and Render shows those puffs
 * that m_visibleCount allows.
 */
#include "effect/CSmokeEffect.h"

#include "effect/CEffectMemoryMgr.h"
#include "effect/CSpriteEffect.h"
#include "effect/CSpriteParticle.h"
#include "effect/EffectLookups.h"

namespace {

constexpr int32_t kSmokeRenderFlags = 1;
constexpr char kSmokeSprite[] = "이팩트\\굴뚝연기.spr";
constexpr char kSmokeAction[] = "이팩트\\굴뚝연기.act";
constexpr float kSmokeScale = 1.5f;
// Degrees a puff turns per frame.
constexpr float kSmokeSpin = 0.75f;
// The puffs start this far above the effect position.
constexpr float kSmokeStartHeight = 9.0f;

}  // namespace

CSmokeEffect::CSmokeEffect() : CEffect(kEffectId) {}

CSmokeEffect::~CSmokeEffect() { CSmokeEffect::Release(); }

void CSmokeEffect::Init() {
    for (int32_t i = 0; i < kPuffCount; ++i) {
        CSpriteParticle* puff = GetSpriteParticle(m_pos.x, m_pos.y, m_pos.z, kSmokeRenderFlags);
        // A refused puff is skipped, so the list may hold fewer than kPuffCount, even none.
        if (puff == nullptr) continue;
        puff->effectId = m_effectId;
        puff->type = 1;
        puff->index = i;
        puff->subIndex = 0;
        m_particles.push_back(puff);
    }
}

void CSmokeEffect::Process() {
    for (CSpriteParticle* puff : m_particles) {
        puff->pos = m_pos;
        if (puff->age >= kPuffFrames) {
            RestartPuff(puff);
        } else {
            // Along the puff's slanted axis (the matrix's third row) by its rise speed.
            const C3dMatrix& direction = puff->userMatrix;
            puff->userVec.x += direction.m[2][0] * puff->frameDelay + direction.m[3][0];
            puff->userVec.y += direction.m[2][1] * puff->frameDelay + direction.m[3][1];
            puff->userVec.z += direction.m[2][2] * puff->frameDelay + direction.m[3][2];
            puff->angle += puff->userF;
        }
        // userVec holds only the displacement; the start height is taken off here, and a smaller y
        // is higher.
        puff->matrix.MakeTranslate(puff->userVec.x, puff->userVec.y - kSmokeStartHeight, puff->userVec.z);
        ++puff->age;
    }
}

void CSmokeEffect::RestartPuff(CSpriteParticle* puff) {
    puff->SetSprite(kSmokeSprite);
    puff->SetAction(kSmokeAction);
    puff->scale = kSmokeScale;
    puff->userF = kSmokeSpin;
    puff->age = 0;
    // The rise speed, below one so that the action also advances every drawn frame.
    puff->frameDelay = static_cast<float>(3 + EffectRandom() % 3) / 10.0f;
    puff->userVec = C3dVector();
    puff->renderFlags = kSmokeRenderFlags;
    // 75 to 104 degrees about X tips the axis to within 15 degrees of upright; the turn about Y
    // has to follow it to give that slant a random heading.
    puff->userMatrix.MakeRotateX(DegToRad(75 + EffectRandom() % 30));
    puff->userMatrix.AppendRotateY(DegToRad(EffectRandom() % 360));
    // Drawn again by each restarting puff, so the last one to restart in a frame decides. The cast
    // drops the fraction: 2.7 shows the puffs with index 0 and 1.
    m_visibleCount = static_cast<int32_t>(RandomRange(1.0f, static_cast<float>(m_particles.size())));
}

void CSmokeEffect::Render() {
    for (CSpriteParticle* puff : m_particles) {
        if (puff->index < m_visibleCount) puff->Render();
    }
}

void CSmokeEffect::Release() { CSpriteEffect::ReleaseSpriteParticles(m_particles); }

bool CSmokeEffect::IsAlive() { return IsOwnerAlive(); }
