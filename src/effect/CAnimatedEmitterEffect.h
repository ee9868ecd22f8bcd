#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "effect/CEmitterEffect.h"

// An emitter whose particles animate their texture: each particle plays one
// of two five-frame sequences (a shock wave or a plasma), eight frames per
// texture, chosen at random when it starts. It has its own defaults: a slow
// burst of four large, short-lived particles without drift.
class CAnimatedEmitterEffect : public CEmitterEffect {
public:
    static constexpr int32_t kEffectId = 1073;
    static constexpr int32_t kVariantCount = 2;
    static constexpr int32_t kFramesPerTexture = 8;

    CAnimatedEmitterEffect();
    ~CAnimatedEmitterEffect() override;

    // Fills the two texture sequences, then makes the particles.
    void Init() override;
    // Picks the particle's variant at random, then starts it as the emitter does.
    void InitParticle(EmitterParticle& particle) override;

    // The texture names of variant 0 (shock wave) and 1 (plasma).
    const std::array<std::vector<std::string>, kVariantCount>& GetAnimTextures() const {
        return m_animTextures;
    }

protected:
    // Shows each particle's texture for its age.
    void BeforeParticlesMove() override;

private:
    std::array<std::vector<std::string>, kVariantCount> m_animTextures;
};
