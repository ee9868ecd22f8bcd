#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "effect/CEffect.h"

class CParticle;

// A magic circle on the ground: six flat textured discs spinning at
// different speeds, surrounded by two sets of four rotating, pulsing bands of
// cloud texture at several heights. Maps place it through their effect
// sources; the effect-tool script may retune the discs through the tuning
// values 16 to 19 and ApplyToolInfo.
class CMagicFloorEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1025;
    static constexpr int32_t kRingCount = 6;
    static constexpr int32_t kBandSets = 2;
    static constexpr int32_t kBandsPerSet = 4;
    static constexpr int32_t kSegmentsPerBand = 21;
    // User-data slots of the band segments (the ring discs use the tilt slot for their spread).
    static constexpr size_t kTiltSlot = 1;
    static constexpr size_t kSizeSlot = 2;
    static constexpr size_t kHeightFactorSlot = 3;
    // The tuning values ApplyToolInfo reads.
    static constexpr int32_t kToolRingScale = 16;
    static constexpr int32_t kToolRingAngle = 17;
    static constexpr int32_t kToolRingSpread = 18;
    static constexpr int32_t kToolRingAlpha = 19;

    CMagicFloorEffect();
    ~CMagicFloorEffect() override;

    // The ring discs, then the two band sets.
    void Init() override;
    // Rings spin, bands move and pulse.
    void Process() override;
    // The rings, then segments 1 to 20 of every band.
    void Render() override;
    void Release() override;
    // The ring discs take their scale, angle, spread and alpha from the tuning values.
    void ApplyToolInfo() override;

    const std::vector<CParticle*>& GetRingParticles() const { return m_ringParticles; }
    const std::vector<CParticle*>& GetBandParticles() const { return m_bandParticles; }

    // The end points of the band segment processed last.
    C3dVector m_bandLastLow;
    C3dVector m_bandLastHigh;

private:
    void CreateRings();
    // Four bands of 21 segments; set 0 is higher and narrower than set 1.
    void CreateBands(int32_t set);
    void SpinRing(CParticle* ring);
    // Moves one band segment and joins it to the segment processed before it.
    void MoveBandSegment(CParticle* segment);

    std::vector<CParticle*> m_ringParticles;
    std::vector<CParticle*> m_bandParticles;
};
