#pragma once

#include <cstdint>
#include <vector>

#include "effect/CEffect.h"

class CSpriteParticle;

// Chimney smoke: up to four puffs that leave the effect position along
// random slanted directions, turning slowly, and start again together every
// 50 frames; after each start a random number of them is shown.
class CSmokeEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 44;
    static constexpr int32_t kPuffCount = 4;
    // A puff starts again once it is this old.
    static constexpr int32_t kPuffFrames = 50;

    CSmokeEffect();
    ~CSmokeEffect() override;

    void Init() override;
    void Process() override;
    // Draws the puffs whose index is below the visible count.
    void Render() override;
    void Release() override;
    bool IsAlive() override;

    const std::vector<CSpriteParticle*>& GetParticles() const { return m_particles; }
    int32_t GetVisibleCount() const { return m_visibleCount; }

private:
    void RestartPuff(CSpriteParticle* puff);

    int32_t m_visibleCount = 1;
    std::vector<CSpriteParticle*> m_particles;
};
