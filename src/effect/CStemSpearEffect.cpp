/*
 * Flies sprite particles from the effect's position to its target, four staggered ones in one
 * effect and a single one in the other. SetUpFlyingSprite stores direction and speed at launch;
 * after that each Process refreshes the target, calls FlySprite and advances the age. That age is
 * the sprite's clock: negative means waiting, and reaching m_duration ends its flight. Fading
 * instead follows the effect's own frame count.
 */
#include "effect/CStemSpearEffect.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "3dlib/C3dMath.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CSpriteParticle.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kFlyingSpriteRenderFlags = 257;
constexpr int32_t kFlyingSpriteDirectionSlot = 0;
// The sprites fly this far above the effect's height.
constexpr float kFlyingSpriteHeight = 10.0f;
// From this frame of the effect on, every flying sprite fades by kFlyingSpriteFade a frame.
constexpr int32_t kFlyingSpriteFadeFrame = 10;
constexpr int32_t kFlyingSpriteFade = 40;
// Frames between two spears.
constexpr int32_t kStemSpearLaunchDivisor = -4;

constexpr const char* kStemSpearSprite = "이팩트\\sv_stemspear\\sv_stemspear.spr";
constexpr const char* kStemSpearAction = "이팩트\\sv_stemspear\\sv_stemspear.act";
constexpr const char* kSvgSpiritSprite = "몬스터\\svg_spirit.spr";
constexpr const char* kSvgSpiritAction = "몬스터\\svg_spirit.act";

float FlyingSpriteViewRotation() {
    if (LiveView() == nullptr) return 0.0f;
    return LiveView()->GetLongitude();
}

int32_t FlyingSpriteDirection(const CSpriteParticle& sprite) {
    // The user slots are unsigned words, so the signed degrees are stored and read back bit for
    // bit.
    return std::bit_cast<int32_t>(sprite.userData[kFlyingSpriteDirectionSlot]);
}

// A sprite particle at the effect's position with the common fields, or null when the pool has none.
CSpriteParticle* TakeFlyingSprite(const CEffect& effect, int32_t index, const char* sprite,
                                  const char* action) {
    CSpriteParticle* particle =
        GetSpriteParticle(effect.m_pos.x, effect.m_pos.y, effect.m_pos.z, kFlyingSpriteRenderFlags);
    if (particle == nullptr) return nullptr;
    particle->effectId = effect.m_effectId;
    particle->subIndex = 0;
    particle->type = 1;
    particle->index = index;
    // If a resource cannot be loaded the particle still flies and ages, but its Render draws
    // nothing.
    particle->SetSprite(sprite);
    particle->SetAction(action);
    return particle;
}

bool IsFlyingSpriteShown(const CSpriteParticle& sprite, int32_t duration) {
    // Age 0 is hidden because the sprite has not made its first step yet; Process moves it and
    // then raises the age to 1.
    return sprite.age > 0 && sprite.age < duration;
}

}  // namespace

void SetUpFlyingSprite(const CEffect& effect, CSpriteParticle& sprite, int32_t duration) {
    sprite.userVec = C3dVector();
    const float dx = effect.m_targetPos.x - effect.m_pos.x;
    const float dz = effect.m_targetPos.z - effect.m_pos.z;
    // A target towards +x has bearing 90 and direction 90, one towards +z has 180 and 0, and one
    // towards -x has 270 and, after wrapping, 270. Both wraps keep the result from 0 up to but not
    // including 360.
    float bearing =
        static_cast<float>(std::atan2(static_cast<double>(dx), static_cast<double>(-dz))) / kPi * 180.0f;
    if (bearing < 0.0f) bearing += 360.0f;
    float direction = 180.0f - bearing;
    if (direction < 0.0f) direction += 360.0f;
    sprite.userData[kFlyingSpriteDirectionSlot] = std::bit_cast<uint32_t>(static_cast<int32_t>(direction));
    // The speed is the ground distance per frame: 32 units over 16 frames give 2. The duration
    // must not be 0. CSpriteParticle reads the same field as its animation delay, so a faster
    // flight also changes pictures less often.
    sprite.frameDelay = SqrtF(dx * dx + dz * dz) / static_cast<float>(duration);
}

void FlySprite(const CEffect& effect, CSpriteParticle& sprite) {
    // The view's longitude is subtracted so that the sprite keeps pointing along its path when the
    // camera turns.
    sprite.angle = static_cast<float>(FlyingSpriteDirection(sprite)) - FlyingSpriteViewRotation();
    // At the target the way is a zero vector: the sprite stays where it is.
    const C3dVector way = (effect.m_targetPos - effect.m_pos).Normalized();
    // The way is worked out anew each frame, so a moving target bends the path while the speed
    // stays as launched. userVec collects the steps as an offset from the effect's position, so
    // the sprite also shifts when that position moves.
    sprite.userVec += way * sprite.frameDelay;
    sprite.pos = C3dVector(effect.m_pos.x + sprite.userVec.x, effect.m_pos.y - kFlyingSpriteHeight,
                           effect.m_pos.z + sprite.userVec.z);
    // The test uses the effect's frame count, so all flying spears fade together and one launched
    // after that frame fades from its first step. From 255, seven steps of 40 reach 0.
    if (effect.m_frameCount >= kFlyingSpriteFadeFrame)
        sprite.alpha = std::max(sprite.alpha - kFlyingSpriteFade, 0);
}

// ---- CStemSpearEffect ----

CStemSpearEffect::CStemSpearEffect() : CEffect(kEffectId) {}

CStemSpearEffect::~CStemSpearEffect() { CStemSpearEffect::Release(); }

void CStemSpearEffect::Init() {
    m_duration = kFlightFrames;
    for (int32_t i = 0; i < kSpearCount; ++i) {
        CSpriteParticle* spear = TakeFlyingSprite(*this, i, kStemSpearSprite, kStemSpearAction);
        if (spear == nullptr) continue;
        SetUpFlyingSprite(*this, *spear, m_duration);
        // 16 / -4 is -4, so the spears start at ages 0, -4, -8 and -12 and wait until they reach
        // 0.
        spear->age = m_duration / kStemSpearLaunchDivisor * i;
        m_sprites.push_back(spear);
    }
}

void CStemSpearEffect::Process() {
    for (CSpriteParticle* spear : m_sprites) {
        if (spear->age >= 0) {
            // The target has to be refreshed before FlySprite, which steers by m_targetPos.
            SetTarget(m_targetId);
            FlySprite(*this, *spear);
        }
        // Waiting spears age too; this is what brings them to their launch.
        ++spear->age;
    }
}

void CStemSpearEffect::Render() {
    for (CSpriteParticle* spear : m_sprites) {
        if (IsFlyingSpriteShown(*spear, m_duration)) spear->Render();
    }
}

void CStemSpearEffect::Release() {
    for (CSpriteParticle* spear : m_sprites) ReleaseParticle(spear);
    m_sprites.clear();
}

bool CStemSpearEffect::IsAlive() {
    // With no spears this is false and the effect ends at once. Otherwise the last spear, starting
    // at -12, reaches 16 after 28 Process calls.
    return std::any_of(m_sprites.begin(), m_sprites.end(),
                       [this](const CSpriteParticle* spear) { return spear->age < m_duration; });
}

// ---- CSvgSpiritEffect ----

CSvgSpiritEffect::CSvgSpiritEffect() : CEffect(kEffectId) {}

CSvgSpiritEffect::~CSvgSpiritEffect() { CSvgSpiritEffect::Release(); }

void CSvgSpiritEffect::Init() {
    m_duration = kFlightFrames;
    m_spiritParticle = TakeFlyingSprite(*this, 0, kSvgSpiritSprite, kSvgSpiritAction);
    if (m_spiritParticle == nullptr) return;
    SetUpFlyingSprite(*this, *m_spiritParticle, m_duration);
    m_spiritParticle->age = 0;
}

void CSvgSpiritEffect::Process() {
    if (m_spiritParticle == nullptr) return;
    if (m_spiritParticle->age >= 0) {
        SetTarget(m_targetId);
        FlySprite(*this, *m_spiritParticle);
    }
    ++m_spiritParticle->age;
}

void CSvgSpiritEffect::Render() {
    if (m_spiritParticle != nullptr && IsFlyingSpriteShown(*m_spiritParticle, m_duration))
        m_spiritParticle->Render();
}

void CSvgSpiritEffect::Release() {
    ReleaseParticle(m_spiritParticle);
    // Clearing the pointer keeps a later Release, such as the destructor's, from returning the
    // same particle twice.
    m_spiritParticle = nullptr;
}

// Without a spirit (the pool had none) there is nothing to wait for.
bool CSvgSpiritEffect::IsAlive() { return m_spiritParticle != nullptr && m_spiritParticle->age < m_duration; }
