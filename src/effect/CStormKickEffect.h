#pragma once

#include <cstdint>
#include <vector>

#include "effect/CEffect.h"
#include "effect/RingBandSegment.h"

class CParticle;

// A whirlwind: for 435 a funnel of ten turning square layers and two sets of
// ring bands (100 frames, with a sound), for 1223 the two ring sets alone
// (60 frames). It spins its owner a full turn every 12 frames for the first
// 48 frames.
class CStormKickEffect : public CEffect {
public:
    static constexpr int32_t kWhirlwindId = 435;
    static constexpr int32_t kRingsOnlyId = 1223;
    static constexpr int32_t kFunnelLayers = 10;
    // Frames during which the owner is spun.
    static constexpr int32_t kSpinFrames = 48;

    CStormKickEffect();
    ~CStormKickEffect() override;

    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;
    bool IsAlive() override;
    void PlaySound() override;

    const std::vector<CParticle*>& GetFunnelParticles() const { return m_funnelParticles; }
    const std::vector<CParticle*>& GetRingParticles() const { return m_ringParticles; }

private:
    void MakeFunnel();
    void MakeRingSet(int32_t set);
    void ProcessFunnelLayer(CParticle& layer);
    void ProcessRingSegment(CParticle& segment);
    void SpinOwner() const;

    ringband::RingChain m_chain;
    std::vector<CParticle*> m_funnelParticles;
    std::vector<CParticle*> m_ringParticles;
};
