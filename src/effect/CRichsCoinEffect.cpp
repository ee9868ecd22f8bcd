/*
 * Draws coins and lights that share one orbit around the effect's position. SetCoinCount only
 * stores a number, so the ring changes when Init next runs: Init releases the old particles and
 * splits the count between two lists. Process turns both lists by the same angle, which keeps the
 * spacing Init gave them, then picks each coin's picture from its new angle and the camera yaw.
 * The orbit angle travels with the particle, in one of its user slots.
 */
#include "effect/CRichsCoinEffect.h"

#include <algorithm>
#include <bit>
#include <string>

#include "3dlib/C3dMath.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kRichsCoinRenderFlags = 5;
constexpr int32_t kRichsCoinAngleSlot = 3;
constexpr int32_t kRichsCoinSpareSlot = 4;
// The orbit angles start this many radians back.
constexpr float kRichsCoinAngleStart = 10.0f;
// Radians per Process call, so a full turn takes about 419 calls.
constexpr float kRichsCoinTurnStep = 0.015f;
constexpr float kRichsCoinRadius = 7.0f;
constexpr float kRichsCoinLift = 10.0f;
constexpr int32_t kRichsCoinLightSpacing = 72;
constexpr float kRichsCoinLightScale = 1.5f;
constexpr int32_t kRichsCoinLightAlpha = 70;
// Five pictures, 36 degrees each, twice per turn.
constexpr int32_t kRichsCoinPictures = 5;
constexpr int32_t kRichsCoinPictureDegrees = 36;

constexpr const char* kRichsCoinLightTexture = "effect\\rl_richs_coin_b\\light.bmp";

float RichsCoinCameraYaw() {
    if (LiveView() == nullptr) return 0.0f;
    return LiveView()->GetLongitude();
}

std::string RichsCoinTextureName(int32_t picture) {
    return "effect\\rl_richs_coin_b\\rcoin" + std::to_string(picture) + ".bmp";
}

// The slot holds the bits of a float, so it has to be read back with bit_cast; a plain numeric
// conversion would give a meaningless angle.
float RichsCoinAngle(const CParticle& particle) {
    return std::bit_cast<float>(particle.userData[kRichsCoinAngleSlot]);
}

// A particle at the effect's position with its orbit angle; null when the pool has none.
CParticle* TakeRichsCoinParticle(const CEffect& effect, int32_t degrees, const char* texture) {
    CParticle* particle = GetParticle(effect.m_pos.x, effect.m_pos.y, effect.m_pos.z, kRichsCoinRenderFlags);
    if (particle == nullptr) return nullptr;
    particle->SetTexture(texture);
    const float angle = static_cast<float>(degrees) / 180.0f * kPi - kRichsCoinAngleStart;
    particle->userData[kRichsCoinAngleSlot] = std::bit_cast<uint32_t>(angle);
    particle->userData[kRichsCoinSpareSlot] = 0;
    CParticle::SetUnitQuad(particle->corners);
    return particle;
}

// Turns a particle on the ring and places it there.
void OrbitRichsCoinParticle(const CEffect& effect, CParticle& particle) {
    // The centre is read from the effect on every call, so the ring follows when the effect moves.
    const float angle = RichsCoinAngle(particle) + kRichsCoinTurnStep;
    particle.userData[kRichsCoinAngleSlot] = std::bit_cast<uint32_t>(angle);
    particle.pos = C3dVector(effect.m_pos.x + SinF(angle) * kRichsCoinRadius, effect.m_pos.y - kRichsCoinLift,
                             effect.m_pos.z + CosF(angle) * kRichsCoinRadius);
}

}  // namespace

CRichsCoinEffect::CRichsCoinEffect() : CEffect(kEffectId) {}

CRichsCoinEffect::~CRichsCoinEffect() { CRichsCoinEffect::Release(); }

void CRichsCoinEffect::SetCoinCount(int32_t count) { m_coinCount = std::clamp(count, 0, kMaxCoinCount); }

void CRichsCoinEffect::Init() {
    // A second Init rebuilds the ring rather than adding a second one.
    Release();
    const int32_t coins = std::min(m_coinCount, kMaxCoins);
    for (int32_t k = 0; k < coins; ++k) {
        // Three coins stand at 0, 120 and 240 degrees. With a count of 0 the loop body never runs,
        // so the division by coins is not reached.
        CParticle* coin = TakeRichsCoinParticle(*this, 360 / coins * k, RichsCoinTextureName(1).c_str());
        if (coin != nullptr) m_coins.push_back(coin);
    }
    // A count of 7 gives two lights, at 0 and 72 degrees; 5 or less gives none. From the sixth
    // light on the angles repeat (72 * 5 = 360), so lights share places.
    for (int32_t j = 0; j <= m_coinCount - kMaxCoins - 1; ++j) {
        CParticle* light = TakeRichsCoinParticle(*this, kRichsCoinLightSpacing * j, kRichsCoinLightTexture);
        if (light == nullptr) continue;
        light->scale = kRichsCoinLightScale;
        light->matrix.MakeScale(kRichsCoinLightScale, kRichsCoinLightScale, 1.0f);
        light->alpha = kRichsCoinLightAlpha;
        m_lights.push_back(light);
    }
}

int32_t CRichsCoinEffect::CoinPicture(float orbitAngle, float yaw) {
    // With yaw 0, a start angle of -10 radians is about -573 degrees; adding 360 twice gives 147,
    // and 147 / 36 is 4, hence picture 5.
    float degrees = orbitAngle / kPi * 180.0f - yaw;
    if (degrees > 360.0f) degrees = static_cast<float>(static_cast<int32_t>(degrees) % 360);
    while (degrees < 0.0f) degrees += 360.0f;
    return static_cast<int32_t>(degrees / static_cast<float>(kRichsCoinPictureDegrees)) % kRichsCoinPictures +
           1;
}

void CRichsCoinEffect::Process() {
    const float yaw = RichsCoinCameraYaw();
    for (CParticle* coin : m_coins) {
        OrbitRichsCoinParticle(*this, *coin);
        // Comes after the orbit step so that the picture fits the place the coin has just moved
        // to.
        coin->SetTexture(RichsCoinTextureName(CoinPicture(RichsCoinAngle(*coin), yaw)).c_str());
        ++coin->age;
    }
    for (CParticle* light : m_lights) {
        OrbitRichsCoinParticle(*this, *light);
        ++light->age;
    }
}

void CRichsCoinEffect::Render() {
    for (CParticle* coin : m_coins) coin->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
    for (CParticle* light : m_lights) light->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, false, true);
}

void CRichsCoinEffect::Release() {
    ReleaseParticles(m_coins);
    ReleaseParticles(m_lights);
}

bool CRichsCoinEffect::IsAlive() { return IsOwnerAlive(); }
