#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "effect/CEffect.h"
#include "effect/RibbonChain.h"

class CParticle;

// Three thin coloured spiral ribbons turning around an item lying on the
// ground, one colour per effect id (1186 to 1191). The owner id is the
// item's ground id; the ribbons end once the item has left the ground.
class CRandomOptEffect : public CEffect {
public:
    static constexpr int32_t kFirstEffectId = 1186;
    static constexpr int32_t kLastEffectId = 1191;
    static constexpr int32_t kArmCount = 3;
    static constexpr int32_t kSegmentsPerArm = 22;
    // User-data slots of a ribbon segment.
    static constexpr size_t kTiltSlot = 1;
    static constexpr size_t kSweepSlot = 2;
    static constexpr size_t kSpareSlot = 3;

    CRandomOptEffect();
    ~CRandomOptEffect() override;

    void Init() override;
    // Every arm turns by 3 + its number degrees a frame.
    void Process() override;
    // Segments 1 to 21 of every arm.
    void Render() override;
    void Release() override;
    // While the world holds a ground item with the owner id.
    bool IsAlive() override;
    // -1 keeps a channel.
    void SetParticleColor(int32_t red, int32_t green, int32_t blue) override;
    void SetTextureName(const char* name) override;

    const std::vector<CParticle*>& GetRibbons() const { return m_ribbons; }

    RibbonChain m_chain;

private:
    void CreateArm(int32_t arm);

    std::vector<CParticle*> m_ribbons;
};
