#pragma once

#include <cstdint>

#include "effect/CEffect.h"

// An effect of orbs that circle an actor (the element spheres and the
// energy orbs); the number of orbs is set after launch.
class CEnergyOrbEffect : public CEffect {
public:
    CEnergyOrbEffect() : CEffect(-1) {}
    ~CEnergyOrbEffect() override = default;

    void SetOrbCount(int32_t count) { m_orbCount = count; }
    int32_t GetOrbCount() const { return m_orbCount; }

private:
    int32_t m_orbCount = 0;
};
