#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "effect/CEffect.h"
#include "effect/RibbonChain.h"

class CParticle;

// A lasting aura around its owner in one of three colours (978 blue, 1022
// yellow, 1226 red): eight bubbly ribbon arms that rise, flatten and fade in
// turn while their texture runs through 27 pictures, and two breathing rings
// lying flat under the owner.
class CLevel150Effect : public CEffect {
public:
    static constexpr int32_t kBlueEffectId = 978;
    static constexpr int32_t kYellowEffectId = 1022;
    static constexpr int32_t kRedEffectId = 1226;
    static constexpr int32_t kArmsPerLayer = 4;
    static constexpr int32_t kSegmentsPerArm = 22;
    static constexpr int32_t kRingsPerLayer = 2;
    // User-data slots of the ribbon segments and of the rings.
    static constexpr size_t kTiltSlot = 1;
    static constexpr size_t kPulseSlot = 1;
    static constexpr size_t kSweepSlot = 2;
    static constexpr size_t kSpareSlot = 3;
    static constexpr size_t kRingSizeSlot = 4;
    // The ribbon width from which a segment fades, and its restart values.
    static constexpr float kFullWidth = 3.5f;
    static constexpr float kRestartWidth = 2.87f;
    static constexpr int32_t kRestartTilt = 74;

    CLevel150Effect();
    ~CLevel150Effect() override;

    // Two layers of four ribbon arms (starting alphas 45 and 25 higher than
    // the last arm), then two layers of two rings.
    void Init() override;
    void Process() override;
    // Ribbon segments 1 to 21 of every arm with this frame's picture, then the rings.
    void Render() override;
    void Release() override;
    // -1 keeps a channel.
    void SetParticleColor(int32_t red, int32_t green, int32_t blue) override;
    // -1 keeps every blend factor.
    void SetDestBlend(int32_t blend) override;

    const std::vector<CParticle*>& GetRibbons() const { return m_ribbons; }
    const std::vector<CParticle*>& GetRings() const { return m_rings; }

    RibbonChain m_chain;

private:
    void CreateRibbons(int32_t alphaBoost);
    void CreateRings(int32_t layer);
    void PaintRibbon(CParticle& segment) const;
    void PaintRing(CParticle& ring, int32_t layer) const;
    void WaveRibbon(CParticle& segment) const;
    void BreatheRing(CParticle& ring) const;

    std::vector<CParticle*> m_ribbons;
    std::vector<CParticle*> m_rings;
};
