#pragma once

#include <cstddef>
#include <cstdint>
#include <list>

#include "effect/CEffect.h"

class CSpriteParticle;

// A column of small rising, spinning sprites: one from the centre every 5
// frames and, every 9 frames, a 6 x 6 burst spread over a 20 x 20 square,
// each drifting upwards, slowing down and fading. It emits while its owner
// exists and ends 50 frames after the owner is gone.
class CCloudKillEffect : public CEffect {
public:
    using ParticleList = std::list<CSpriteParticle*>;

    static constexpr int32_t kEffectId = 1080;
    static constexpr int32_t kDuration = 9999;
    static constexpr int32_t kRisingPeriod = 5;
    static constexpr int32_t kBurstPeriod = 9;
    static constexpr int32_t kBurstSide = 6;
    // Frames the effect runs on after its owner is gone.
    static constexpr int32_t kDrainFrames = 50;
    // User-data slots of a sprite (floats): the alpha step and the age at which the fade-out starts.
    static constexpr size_t kAlphaStepSlot = 0;
    static constexpr size_t kFadeOutAgeSlot = 1;

    CCloudKillEffect();
    ~CCloudKillEffect() override;

    // Nothing to prepare: the sprites come with the frames.
    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;
    bool IsAlive() override { return !IsExpired(); }

    const ParticleList& GetRisingParticles() const { return m_risingParticles; }
    const ParticleList& GetBurstParticles() const { return m_burstParticles; }
    bool IsSpawning() const { return m_isSpawning; }

    static float GetSlot(const CSpriteParticle& sprite, size_t slot);

    // Lives of the sprites in frames.
    int32_t m_risingLife = 10;
    int32_t m_burstLife = 40;

private:
    void SpawnRising();
    void SpawnBurst();
    // A sprite of the pool at the effect's position with the shared look; null when none.
    CSpriteParticle* TakeSprite();
    // Moves, turns and fades every sprite of `list`; a sprite at the end of its life goes back to the pool.
    void AdvanceList(ParticleList& list, int32_t life, bool addBaseOffset);
    // Moves, turns and fades one sprite for a frame.
    void AdvanceSprite(CSpriteParticle& sprite, int32_t life, bool addBaseOffset) const;

    ParticleList m_risingParticles;
    ParticleList m_burstParticles;
    bool m_isSpawning = true;
};
