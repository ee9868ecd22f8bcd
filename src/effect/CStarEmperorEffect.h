#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "effect/CEffect.h"

class CParticle;

// A burst: a textured sphere of 72 patches that grows and turns while it
// fades in and out, and a flat ring of 10 segments widening on the ground.
// 1202 plays once over 30 frames; 1203 takes 60 frames, first shrinking to
// nothing and then growing again, with a sound at the start of each half.
class CStarEmperorEffect : public CEffect {
public:
    static constexpr int32_t kOnceEffectId = 1202;
    static constexpr int32_t kTwiceEffectId = 1203;
    static constexpr int32_t kBands = 6;
    static constexpr int32_t kPatchesPerBand = 12;
    static constexpr int32_t kRingSegments = 10;
    // User-data slot of a ring segment: the degrees it covers.
    static constexpr size_t kArcSlot = 1;

    CStarEmperorEffect();
    ~CStarEmperorEffect() override;

    void Init() override;
    void Process() override;
    // Every patch with its part of the picture, then every ring segment.
    void Render() override;
    void Release() override;
    // Ends by its own clock, also after its owner has gone.
    bool IsAlive() override;
    // The two halves of 1203 each start with a sound.
    void PlaySound() override;

    const std::vector<CParticle*>& GetPatches() const { return m_patches; }
    const std::vector<CParticle*>& GetRings() const { return m_rings; }

    // The pulse value of a particle of this age: its distance from the
    // middle of the 1203 burst, or the frame number (from 1) for 1202.
    int32_t PulseValue(int32_t age) const;
    // The alpha of the pulse: 0 at the start, 255 in the middle and 0 at the end of each play.
    int32_t PulseAlpha(int32_t age, int32_t pulse) const;
    // The size that grows with the pulse value `pulse`, `rate` units at first
    // and slower and slower later.
    float PulseSize(float rate, int32_t pulse) const;

private:
    void CreateSphere();
    void CreateRing();
    void MovePatch(CParticle& patch) const;
    void MoveRingSegment(CParticle& segment) const;

    std::vector<CParticle*> m_patches;
    std::vector<CParticle*> m_rings;
};
