#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "effect/CEffect.h"
#include "effect/RibbonChain.h"

class CParticle;

// A cage of chains around its owner: five upright rings turned to different
// headings, each drawn as two sets of six chain bands that close the circle
// and turn around it one degree a frame; the second set pulses in and out
// every 600 frames. The effect-tool values can retune its sizes, alpha and
// spin speed.
class CMapChainEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1024;
    static constexpr int32_t kRingCount = 5;
    static constexpr int32_t kBandsPerSet = 6;
    static constexpr int32_t kBandCount = 2 * kBandsPerSet;
    static constexpr int32_t kSegmentsPerBand = 21;
    // User-data slots of a band segment.
    static constexpr size_t kTiltSlot = 1;
    static constexpr size_t kSweepSlot = 2;
    static constexpr size_t kHeightSlot = 3;
    static constexpr size_t kSpinSlot = 4;
    // The tuning values ApplyToolInfo reads.
    static constexpr int32_t kToolHalfWidth = 15;
    static constexpr int32_t kToolRadius = 16;
    static constexpr int32_t kToolAlpha = 19;
    static constexpr int32_t kToolHeight = 21;
    static constexpr int32_t kToolSpin = 22;

    CMapChainEffect();
    ~CMapChainEffect() override;

    // Five rings of twelve bands of 21 segments each.
    void Init() override;
    // Turns every band and builds its segments anew.
    void Process() override;
    // Segments 1 to 20 of every band.
    void Render() override;
    void Release() override;
    // Every band takes its half-width, radius, alpha, height and spin speed
    // from the tuning values and starts its pulse again.
    void ApplyToolInfo() override;

    const std::vector<CParticle*>& GetLinks() const { return m_links; }

    // True for a band of the pulsing set.
    static bool IsPulsingBand(const CParticle& segment);

    RibbonChain m_chain;

private:
    void CreateBand(int32_t tilt, int32_t band);
    void MoveSegment(CParticle& segment);

    std::vector<CParticle*> m_links;
};
