/*
 * Emits two streams of sprites, single ones at the effect's position and whole grids around it,
 * for as long as the owner is alive. Process spawns into each list on its own period and then
 * advances that list, so a new sprite moves in the frame it appears. Per-sprite motion and fade
 * values travel in the sprites' general-purpose fields, which the spawn methods fill and
 * AdvanceSprite reads. Once the owner is gone, spawning stops for good and the effect's duration
 * is cut to a short drain period in which the remaining sprites play on.
 */
#include "effect/CCloudKillEffect.h"

#include <algorithm>
#include <bit>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CSpriteParticle.h"
#include "effect/EffectLookups.h"

namespace {

constexpr int32_t kCloudKillRenderFlags = 1;
constexpr const char* kCloudKillSprite = "이팩트\\particle3.spr";
constexpr const char* kCloudKillAction = "이팩트\\particle3.act";
constexpr float kCloudKillUpright = 90.0f / 180.0f * kPi;
constexpr float kCloudKillSpin = 3.0f;
constexpr float kCloudKillAlphaStep = 25.4f;
constexpr float kCloudKillMaxAlpha = 254.0f;
constexpr float kCloudKillFramesPerSecond = 60.0f;

constexpr float kCloudKillRisingScale = 0.8f;
constexpr int32_t kCloudKillRisingAlpha = 70;
constexpr float kCloudKillRisingFadeOutAge = 8.0f;

constexpr float kCloudKillBurstFadeOutAge = 32.0f;
// The burst's grid of sprites, on x and on z.
constexpr float kCloudKillBurstGrid[CCloudKillEffect::kBurstSide] = {-10.0f, -6.0f, -2.0f, 2.0f, 6.0f, 10.0f};

void CloudKillSetSlot(CSpriteParticle& sprite, size_t slot, float value) {
    // The slots hold unsigned integers, so the float's bit pattern is stored; a plain conversion
    // would lose the fraction and the sign. Read them back through GetSlot only.
    sprite.userData[slot] = std::bit_cast<uint32_t>(value);
}

}  // namespace

CCloudKillEffect::CCloudKillEffect() : CEffect(kEffectId) { m_duration = kDuration; }

CCloudKillEffect::~CCloudKillEffect() { CCloudKillEffect::Release(); }

float CCloudKillEffect::GetSlot(const CSpriteParticle& sprite, size_t slot) {
    return std::bit_cast<float>(sprite.userData[slot]);
}

// Nothing is created up front; the sprites come from Process.
void CCloudKillEffect::Init() {}

CSpriteParticle* CCloudKillEffect::TakeSprite() {
    CSpriteParticle* sprite = GetSpriteParticle(m_pos.x, m_pos.y, m_pos.z, kCloudKillRenderFlags);
    if (sprite == nullptr) return nullptr;
    // AdvanceSprite sends a travel vector along z through this matrix; the quarter turn about x
    // makes that travel vertical.
    sprite->userMatrix.MakeRotateX(kCloudKillUpright);
    sprite->userVec = C3dVector();
    sprite->userF = kCloudKillSpin;
    CloudKillSetSlot(*sprite, kAlphaStepSlot, kCloudKillAlphaStep);
    return sprite;
}

void CCloudKillEffect::SpawnRising() {
    CSpriteParticle* sprite = TakeSprite();
    if (sprite == nullptr) return;
    const float speed = static_cast<float>(20 + EffectRandom() % 20) / 80.0f;
    sprite->frameDelay = speed;
    // frameDelay serves as the speed and freeF as its change per frame. A speed of 0.25 loses
    // 0.0125 a frame and is used up after 20 frames; beyond that it would turn negative.
    sprite->freeF = speed / 10.0f * -0.5f;
    sprite->freeFloats = {0.0f, 0.0f, 0.0f};
    sprite->scale = kCloudKillRisingScale;
    sprite->alpha = kCloudKillRisingAlpha;
    CloudKillSetSlot(*sprite, kFadeOutAgeSlot, kCloudKillRisingFadeOutAge);
    // Life is stored in seconds: 90 frames become 1.5, and AdvanceList multiplies by 60 again to
    // compare it with the age.
    sprite->life = static_cast<float>(m_risingLife) / kCloudKillFramesPerSecond;
    sprite->SetSprite(kCloudKillSprite);
    sprite->SetAction(kCloudKillAction);
    m_risingParticles.push_back(sprite);
}

void CCloudKillEffect::SpawnBurst() {
    for (float oz : kCloudKillBurstGrid) {
        for (float ox : kCloudKillBurstGrid) {
            CSpriteParticle* sprite = TakeSprite();
            if (sprite == nullptr) continue;
            C3dMatrix yaw;
            yaw.MakeRotateY(static_cast<float>(EffectRandom() % 360) / 180.0f * kPi);
            const auto distance = static_cast<float>(2 + EffectRandom() % 6);
            // Each sprite is moved 2 to 7 units in a random direction from its grid point, which
            // breaks up the regular pattern.
            const C3dVector base =
                yaw.TransformPoint(C3dVector(0.0f, 0.0f, distance)) + C3dVector(ox, 0.0f, oz);
            sprite->freeFloats = {base.x, base.y, base.z};
            const float speed = static_cast<float>(30 + EffectRandom() % 30) / 100.0f;
            sprite->frameDelay = speed;
            // The slowdown is a eightieth of the speed here, so these sprites take 80 frames to
            // lose it.
            sprite->freeF = speed / 40.0f * -0.5f;
            sprite->scale = static_cast<float>(40 + EffectRandom() % 50) / 170.0f;
            // Starts invisible and fades in by the alpha step, unlike the single sprites, which
            // start at 70.
            sprite->alpha = 0;
            CloudKillSetSlot(*sprite, kFadeOutAgeSlot, kCloudKillBurstFadeOutAge);
            sprite->life = static_cast<float>(m_burstLife) / kCloudKillFramesPerSecond;
            sprite->SetSprite(kCloudKillSprite);
            sprite->SetAction(kCloudKillAction);
            m_burstParticles.push_back(sprite);
        }
    }
}

void CCloudKillEffect::Process() {
    if (m_isSpawning && m_frameCount % kRisingPeriod == 0) SpawnRising();
    AdvanceList(m_risingParticles, m_risingLife, false);
    if (m_isSpawning && m_frameCount % kBurstPeriod == 0) SpawnBurst();
    AdvanceList(m_burstParticles, m_burstLife, true);
    // Checked after the spawns: the frame the owner is missed on still spawns.
    if (m_isSpawning && !IsOwnerAlive()) {
        m_isSpawning = false;
        // Counted from the current frame, so the end moves with the moment the owner is missed.
        m_duration = m_frameCount + kDrainFrames;
    }
}

void CCloudKillEffect::AdvanceList(ParticleList& list, int32_t life, bool addBaseOffset) {
    for (auto it = list.begin(); it != list.end();) {
        CSpriteParticle* sprite = *it;
        // A life of 0 means no age limit: such a sprite stays until Release. With a life of 1.5 it
        // is advanced at ages 0 to 89 and given back at 90.
        if (sprite->life == 0.0f ||
            sprite->life * kCloudKillFramesPerSecond > static_cast<float>(sprite->age)) {
            AdvanceSprite(*sprite, life, addBaseOffset);
            ++it;
        } else {
            ReleaseParticle(sprite);
            // erase returns the following element, so the loop must not step the iterator itself
            // in this branch.
            it = list.erase(it);
        }
    }
}

void CCloudKillEffect::AdvanceSprite(CSpriteParticle& sprite, int32_t life, bool addBaseOffset) const {
    sprite.frameDelay += sprite.freeF;
    sprite.userVec += sprite.userMatrix.TransformPoint(C3dVector(0.0f, 0.0f, sprite.frameDelay));
    const C3dVector base = addBaseOffset
                               ? C3dVector(sprite.freeFloats[0], sprite.freeFloats[1], sprite.freeFloats[2])
                               : C3dVector();
    // The position is rebuilt from the effect's current one plus the travel so far, so sprites
    // already in flight move along with the effect.
    sprite.pos = m_pos + base + sprite.userVec;
    sprite.angle += sprite.userF;
    const auto oldAlpha = static_cast<float>(sprite.alpha);
    // The age rises by one per call, so this matches in a single frame and the step is switched
    // from gain to loss once. An alpha of 254 with 100 frames left gives a step of -2.54.
    if (sprite.age == static_cast<int32_t>(GetSlot(sprite, kFadeOutAgeSlot))) {
        // Equal steps down to 0 at the end of the life (all at once when no frame is left).
        const int32_t framesLeft = life - sprite.age;
        CloudKillSetSlot(sprite, kAlphaStepSlot,
                         framesLeft > 0 ? -oldAlpha / static_cast<float>(framesLeft) : -oldAlpha);
    }
    const float alpha = std::clamp(oldAlpha + GetSlot(sprite, kAlphaStepSlot), 0.0f, kCloudKillMaxAlpha);
    // The fraction is dropped each frame, so the step of 25.4 adds 25: a sprite starting at 0
    // shows 25, 50, 75 and reaches the cap of 254 in its eleventh frame.
    sprite.alpha = static_cast<int32_t>(alpha);
    ++sprite.age;
}

void CCloudKillEffect::Render() {
    for (CSpriteParticle* sprite : m_risingParticles) sprite->Render();
    for (CSpriteParticle* sprite : m_burstParticles) sprite->Render();
}

void CCloudKillEffect::Release() {
    for (CSpriteParticle* sprite : m_risingParticles) ReleaseParticle(sprite);
    // Clearing the lists lets Release run again, as it does from the destructor, without giving a
    // sprite back twice.
    m_risingParticles.clear();
    for (CSpriteParticle* sprite : m_burstParticles) ReleaseParticle(sprite);
    m_burstParticles.clear();
}
