#pragma once

#include <cstdint>
#include <vector>

#include "effect/CEffect.h"

class CParticle;

// Red squares on the cells of a skill's coming area, pulsing in alpha until
// a time the server gives. The game mode launches it for the caster, adds a
// square per cell with AddPlane and sets the end time; until the end time is
// set nothing changes or shows.
class CWarningPlaneEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1114;

    CWarningPlaneEffect();
    ~CWarningPlaneEffect() override;

    // One square at world position (x, y, z); nothing when the pool gives no particle.
    void AddPlane(float x, float y, float z);
    // Milliseconds of the multimedia timer after which the effect ends; 0 = not yet given.
    void SetEndTime(uint32_t endTime) { m_endTime = endTime; }
    uint32_t GetEndTime() const { return m_endTime; }

    void Process() override;
    void Render() override;
    void Release() override;
    // False once the timer has passed the end time (a signed difference, so
    // the timer's wrap changes nothing); otherwise while the owner exists.
    bool IsAlive() override;

    const std::vector<CParticle*>& GetQuads() const { return m_quads; }
    bool IsBrightening() const { return m_isBrightening; }

private:
    // One step of the alpha pulse for one square; the direction is shared by all squares.
    void PulseAlpha(CParticle* quad);

    std::vector<CParticle*> m_quads;
    bool m_isBrightening = false;
    uint32_t m_endTime = 0;
};
