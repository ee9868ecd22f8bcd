#pragma once

#include <cstdint>
#include <list>

#include "effect/CEffect.h"

class CParticle;

// Three orbs (sun, lunar or star by the effect id, or one of each) circling
// 10 units above the owner at radius 8 while the owner exists.
class CSunStanceEffect : public CEffect {
public:
    static constexpr int32_t kSunId = 1214;
    static constexpr int32_t kLunarId = 1215;
    static constexpr int32_t kStarId = 1216;
    static constexpr int32_t kMixedId = 1217;
    static constexpr int32_t kOrbCount = 3;

    CSunStanceEffect();
    ~CSunStanceEffect() override;

    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;
    bool IsAlive() override;

    const std::list<CParticle*>& GetOrbs() const { return m_orbs; }

private:
    std::list<CParticle*> m_orbs;
};
