/*
 * Runs pairs of textured quads that grow, fade and restart, with the wave offset held in the
 * particle age. Init gives later waves a more negative age; Process adds one a frame and calls
 * GrowShock once the age is positive, and GrowShock keeps the size in user data and builds the
 * matrix that drawing needs. Render therefore asks HasStarted first. m_effectId picks the colour
 * during Init, so it must be set by then.
 */
#include "effect/CLevel150SubEffect.h"

#include <bit>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "effect/EffectLookups.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kLevel150SubRenderFlags = 13;
constexpr const char* kLevel150SubTexture = "effect\\emp shock.tga";
constexpr int32_t kLevel150SubAlpha = 200;
constexpr float kLevel150SubStartSize = 10.0f;
constexpr float kLevel150SubLargestSize = 20.0f;
constexpr float kLevel150SubHeight = 10.0f;
constexpr double kLevel150SubGrowth = 1.02;
constexpr int32_t kLevel150SubFadeStep = 3;
// The colour channel that is not full, per wave.
constexpr int32_t kLevel150SubWaveShade[CLevel150SubEffect::kWaveCount] = {105, 5, 55, 155};

int32_t Level150SubCameraYaw() {
    if (LiveView() == nullptr) return 0;
    return static_cast<int32_t>(LiveView()->GetLongitude());
}

float Level150SubFloat(const CParticle& shock, size_t slot) {
    return std::bit_cast<float>(shock.userData[slot]);
}

}  // namespace

CLevel150SubEffect::CLevel150SubEffect() : CEffect(-1) {}

CLevel150SubEffect::~CLevel150SubEffect() { CLevel150SubEffect::Release(); }

void CLevel150SubEffect::Init() {
    for (int32_t wave = 0; wave < kWaveCount; ++wave) {
        for (int32_t i = 0; i < kShocksPerWave; ++i) {
            CParticle* shock = GetParticle(m_pos.x, m_pos.y, m_pos.z, kLevel150SubRenderFlags);
            if (shock == nullptr) continue;
            shock->SetTexture(kLevel150SubTexture);
            shock->angle = static_cast<float>(EffectRandom() % 360);
            shock->alpha = kLevel150SubAlpha;
            shock->userData[kSizeSlot] = std::bit_cast<uint32_t>(kLevel150SubStartSize);
            shock->userData[kHeightSlot] = std::bit_cast<uint32_t>(kLevel150SubHeight);
            shock->effectId = m_effectId;
            shock->subIndex = wave;
            shock->index = i;
            shock->type = 1;
            // The waves start at 0, -20, -40 and -60. Wave 0 first grows in the second Process
            // call and wave 3 in the 62nd.
            shock->age = -kWaveDelay * wave;
            m_shocks.push_back(shock);
            PaintShock(*shock, wave);
        }
    }
}

void CLevel150SubEffect::PaintShock(CParticle& shock, int32_t wave) const {
    // The wave number indexes the shade table, so it must stay from 0 to kWaveCount - 1.
    const int32_t shade = kLevel150SubWaveShade[wave];
    switch (m_effectId) {
        case kBlueEffectId:
            shock.SetColor(shade, shade, 255);
            break;
        case kYellowEffectId:
            shock.SetColor(255, 255, shade);
            break;
        case kRedEffectId:
            shock.SetColor(255, shade, shade);
            break;
        default:
            break;
    }
}

void CLevel150SubEffect::Process() {
    for (CParticle* shock : m_shocks) {
        shock->pos = m_pos;
        if (shock->age > 0) GrowShock(*shock);
        ++shock->age;
    }
}

void CLevel150SubEffect::GrowShock(CParticle& shock) {
    auto size =
        static_cast<float>(static_cast<double>(Level150SubFloat(shock, kSizeSlot)) * kLevel150SubGrowth);
    // 20 is where fading begins, not a cap on the size. Growing by 2 percent from 10, the size
    // passes 20 at the 36th step; alpha then drops from 200 to 2 in 66 steps while the size
    // reaches about 74, and step 102 restarts the shock at size 10.
    if (size > kLevel150SubLargestSize) {
        if (shock.alpha > kLevel150SubFadeStep) {
            shock.alpha -= kLevel150SubFadeStep;
        } else {
            // Chosen before the matrix is built, so the new turn, the full alpha and the start
            // size take effect together.
            shock.angle = static_cast<float>(EffectRandom() % 360);
            shock.alpha = kLevel150SubAlpha;
            size = kLevel150SubStartSize;
        }
    }
    shock.userData[kSizeSlot] = std::bit_cast<uint32_t>(size);
    shock.matrix.MakeScale(size / 2.0f, size / 2.0f, 1.0f);
    shock.matrix.AppendRotateY(DegToRad(static_cast<int32_t>(shock.angle) - Level150SubCameraYaw()));
    // The lift comes last so that the scale does not multiply its 10 units.
    shock.matrix.AppendTranslate(C3dVector(0.0f, -Level150SubFloat(shock, kHeightSlot), 0.0f));
}

bool CLevel150SubEffect::HasStarted(const CParticle& shock) {
    // Growing begins in the frame that sees a positive age, which leaves the age at 2 or more.
    return shock.age > 1;
}

void CLevel150SubEffect::Render() {
    for (CParticle* shock : m_shocks) {
        if (HasStarted(*shock)) shock->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
    }
}

void CLevel150SubEffect::Release() { ReleaseParticles(m_shocks); }

void CLevel150SubEffect::SetParticleColor(int32_t red, int32_t green, int32_t blue) {
    for (CParticle* shock : m_shocks) shock->SetColor(red, green, blue);
}

void CLevel150SubEffect::SetDestBlend(int32_t blend) {
    if (blend == -1) return;
    for (CParticle* shock : m_shocks) shock->destBlend = blend;
}
