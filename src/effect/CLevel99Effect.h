#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "effect/CEffect.h"
#include "effect/RibbonChain.h"

class CParticle;

// A lasting aura around its owner: two pulsing sparkles lying flat under it
// and three tilted blue ribbon arms circling it at different speeds. The
// lightning aura re-dresses it with another texture and colour.
class CLevel99Effect : public CEffect {
public:
    static constexpr int32_t kEffectId = 200;
    static constexpr int32_t kSparkleCount = 2;
    static constexpr int32_t kArmCount = 3;
    static constexpr int32_t kSegmentsPerArm = 22;
    // User-data slots: the sparkles' pulse phase and the ribbons' tilt share slot 1.
    static constexpr size_t kPulseSlot = 1;
    static constexpr size_t kTiltSlot = 1;
    static constexpr size_t kSweepSlot = 2;
    static constexpr size_t kSpareSlot = 3;

    CLevel99Effect();
    ~CLevel99Effect() override;

    // The sparkles, then the three ribbon arms.
    void Init() override;
    // Sparkles pulse; every ribbon arm turns by 3 + its number degrees.
    void Process() override;
    // The sparkles, then segments 1 to 21 of every arm.
    void Render() override;
    void Release() override;
    // -1 keeps a channel.
    void SetParticleColor(int32_t red, int32_t green, int32_t blue) override;
    void SetTextureName(const char* name) override;

    const std::vector<CParticle*>& GetSparkles() const { return m_sparkles; }
    const std::vector<CParticle*>& GetRibbons() const { return m_ribbons; }

    RibbonChain m_chain;

private:
    void CreateSparkles();
    void CreateArm(int32_t arm);
    void PulseSparkle(CParticle& sparkle) const;
    void TurnRibbon(CParticle& segment) const;

    std::vector<CParticle*> m_sparkles;
    std::vector<CParticle*> m_ribbons;
};
