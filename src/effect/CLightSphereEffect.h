#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "effect/CEffect.h"

class CParticle;

// A burst of light: four pulsing cores and 640 thin streaks that radiate
// from the centre in random directions, grow, and fade out after several
// seconds. The three effect ids differ only in colour. The effect ends when
// every particle has faded out.
class CLightSphereEffect : public CEffect {
public:
    static constexpr int32_t kCoreCount = 4;
    static constexpr int32_t kStreakGroups = 4;
    static constexpr int32_t kStreaksPerGroup = 80;
    // The two streak kinds: the base across x, or across z.
    static constexpr int32_t kStreakKindX = 0;
    static constexpr int32_t kStreakKindZ = 1;
    // User-data slots of the cores.
    static constexpr size_t kCoreHeightSlot = 3;  // float
    static constexpr size_t kCorePulseSlot = 4;   // integer degrees
    // User-data slots of the streaks.
    static constexpr size_t kStreakElevationSlot = 1;  // integer degrees
    static constexpr size_t kStreakPulseSlot = 2;      // integer degrees
    static constexpr size_t kStreakHeightSlot = 3;     // float
    static constexpr size_t kStreakKindSlot = 4;       // integer

    CLightSphereEffect();
    ~CLightSphereEffect() override;

    // The cores, then the streaks of kind 0 and of kind 1.
    void Init() override;
    void Process() override;
    // The cores, then the streaks.
    void Render() override;
    void Release() override;
    // True while at least one particle has alpha 1 or more.
    bool IsAlive() override;

    const std::vector<CParticle*>& GetCores() const { return m_cores; }
    const std::vector<CParticle*>& GetStreaks() const { return m_streaks; }

private:
    // Four groups of 80 streaks of one kind.
    void SpawnStreaks(int32_t kind);
    void MoveCore(CParticle* core, const C3dMatrix& pitchTurn) const;
    void MoveStreak(CParticle* streak) const;

    std::vector<CParticle*> m_cores;
    std::vector<CParticle*> m_streaks;
};
