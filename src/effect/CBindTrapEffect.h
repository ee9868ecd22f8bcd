#pragma once

#include <cstdint>
#include <vector>

#include "effect/CEffect.h"

class CParticle;

// A trap picture lying on the ground under its owner, keeping its bearing
// while the camera turns; three sizes by effect id (1069, 1070, 1071).
class CBindTrapEffect : public CEffect {
public:
    static constexpr int32_t kSmallEffectId = 1069;
    static constexpr int32_t kLargeEffectId = 1071;
    static constexpr int32_t kDuration = 8000;

    CBindTrapEffect();
    ~CBindTrapEffect() override;

    // One quad sized by the effect id; nothing for another id.
    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;

    const std::vector<CParticle*>& GetQuads() const { return m_quads; }

private:
    std::vector<CParticle*> m_quads;
};
