#pragma once

#include <cstdint>
#include <vector>

#include "effect/CEffect.h"

class CSpriteParticle;

// Fifty petal sprites that start 40 units above the effect position, fall
// at their own speed and drift sideways along their own heading for 300
// frames.
class CScatterEffect : public CEffect {
public:
    static constexpr int32_t kPetalCount = 50;
    static constexpr int32_t kFallFrames = 300;
    // userData slot of a petal's drift heading (whole degrees).
    static constexpr size_t kHeadingSlot = 1;

    CScatterEffect();
    ~CScatterEffect() override;

    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;
    // Until the fall's frames have passed.
    bool IsAlive() override;

    const std::vector<CSpriteParticle*>& GetParticles() const { return m_particles; }

private:
    std::vector<CSpriteParticle*> m_particles;
};
