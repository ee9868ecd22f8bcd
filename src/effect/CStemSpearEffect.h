#pragma once

#include <cstdint>
#include <vector>

#include "effect/CEffect.h"

class CSpriteParticle;

// Four spears, launched four frames apart, that fly from the owner to the
// target in 16 frames, 10 units above the ground, fading out from the tenth
// frame of the effect.
class CStemSpearEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1100;
    static constexpr int32_t kSpearCount = 4;
    // Frames of one spear's flight.
    static constexpr int32_t kFlightFrames = 16;

    CStemSpearEffect();
    ~CStemSpearEffect() override;

    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;
    // True while some spear is still flying.
    bool IsAlive() override;

    const std::vector<CSpriteParticle*>& GetSprites() const { return m_sprites; }

private:
    std::vector<CSpriteParticle*> m_sprites;
};

// One spirit that flies from the owner to the target in 16 frames.
class CSvgSpiritEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1128;
    static constexpr int32_t kFlightFrames = 16;

    CSvgSpiritEffect();
    ~CSvgSpiritEffect() override;

    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;
    // True while the spirit is still flying.
    bool IsAlive() override;

    CSpriteParticle* GetSpirit() const { return m_spiritParticle; }

private:
    CSpriteParticle* m_spiritParticle = nullptr;
};

// The flight shared by the flying sprites: the sprite's direction (whole
// degrees, user slot 0) and its speed (`frameDelay`) towards the effect's
// target, set at launch.
void SetUpFlyingSprite(const CEffect& effect, CSpriteParticle& sprite, int32_t duration);
// One frame of flight of a sprite that has started (age >= 0); the caller
// has followed the target already.
void FlySprite(const CEffect& effect, CSpriteParticle& sprite);
