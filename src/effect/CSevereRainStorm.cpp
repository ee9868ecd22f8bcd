#include "effect/CSevereRainStorm.h"

#include "app/CClientState.h"
#include "effect/CEZ2STRParticle.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/ClipParticleView.h"
#include "effect/EffectLookups.h"

namespace {

// A clip is taken with render flags 1 and drawn with 5, as the other clips are.
constexpr int32_t kRainClipTakeFlags = 1;
constexpr int32_t kRainClipRenderFlags = 5;
// The storm centres this far beyond the effect along z.
constexpr float kRainCentreAhead = 10.0f;
// Each coordinate lies up to 250 tenths of a unit off the centre.
constexpr int32_t kRainSpreadSteps = 251;
constexpr float kRainSpreadUnit = 0.1f;
constexpr float kRainClipLift = -80.0f;

// The centre moved a random number of tenths to a random side.
float RainScatter(float centre) {
    const bool towardsLess = EffectRandom() % 10 < 5;
    const float offset = static_cast<float>(EffectRandom() % kRainSpreadSteps) * kRainSpreadUnit;
    return towardsLess ? centre - offset : centre + offset;
}

}  // namespace

CSevereRainStorm::~CSevereRainStorm() { CSevereRainStorm::Release(); }

void CSevereRainStorm::Init() { m_tick = 0; }

void CSevereRainStorm::SpawnClip() {
    const float x = RainScatter(m_pos.x);
    const float z = RainScatter(m_pos.z + kRainCentreAhead);
    CEZ2STRParticle* clip = GetEZ2STRParticle(x, m_pos.y, z, kRainClipTakeFlags);
    if (clip == nullptr) return;
    clip->SetClip(GetClientState().m_minEffect == 1 ? kReducedClipName : kClipName);
    clip->renderFlags = kRainClipRenderFlags;
    m_clipList.push_back(clip);
}

void CSevereRainStorm::Process() {
    if (m_tick % kSpawnInterval == 0) SpawnClip();
    for (auto it = m_clipList.begin(); it != m_clipList.end();) {
        CEZ2STRParticle* clip = *it;
        if (clip->life >= 0.0f) {
            clip->AdvanceFrame(0.0f, kRainClipLift, 0.0f);
            ++it;
        } else {
            ReleaseParticle(clip);
            it = m_clipList.erase(it);
        }
    }
    ++m_tick;
}

void CSevereRainStorm::Render() {
    const C3dMatrix* view = ClipParticleViewMatrix();
    if (view == nullptr) return;
    for (CEZ2STRParticle* clip : m_clipList) clip->Render(*view);
}

void CSevereRainStorm::Release() {
    for (CEZ2STRParticle* clip : m_clipList) ReleaseParticle(clip);
    m_clipList.clear();
}

bool CSevereRainStorm::IsAlive() { return m_tick <= kLastTick; }
