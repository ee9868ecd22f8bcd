#pragma once

#include <cstdint>
#include <vector>

#include "effect/CEffect.h"
#include "effect/RingBandSegment.h"

class CParticle;

// Four rotating ring bands of 21 segments that open up and widen for 60
// frames: dark grey for 986, blue and additive (and 3 units wider) for 1000.
class CRotateLineEffect : public CEffect {
public:
    static constexpr int32_t kGreyId = 986;
    static constexpr int32_t kBlueId = 1000;

    CRotateLineEffect();
    ~CRotateLineEffect() override;

    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;
    bool IsAlive() override;

    const std::vector<CParticle*>& GetParticles() const { return m_particles; }

private:
    void ProcessSegment(CParticle& segment);

    // Values carried from segment to segment of a ring, loaded by its segment 0.
    float m_ringWidth = 0.0f;
    int32_t m_ringAngle = 0;
    int32_t m_ringSweep = 0;
    int32_t m_ringAlpha = 0;
    bool m_ringStarted = false;
    ringband::RingChain m_chain;
    std::vector<CParticle*> m_particles;
};
