#pragma once

#include <cstdint>
#include <vector>

#include "effect/CEffect.h"

class CParticle;

// An item picture spinning on a small circle around its owner, followed by
// three fading copies, for 60 frames.
class CRotateItemEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 984;
    static constexpr int32_t kParticleCount = 4;
    // Frames before the item starts to turn.
    static constexpr int32_t kStartFrame = 5;

    CRotateItemEffect();
    ~CRotateItemEffect() override;

    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;
    bool IsAlive() override;

    const std::vector<CParticle*>& GetParticles() const { return m_particles; }

private:
    void TurnParticle(CParticle& particle, float pitch);

    // Handed from one particle to the next within a frame.
    int32_t m_trailAlpha = 0;
    float m_trailAngle = 0.0f;
    std::vector<CParticle*> m_particles;
};
