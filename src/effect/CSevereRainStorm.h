#pragma once

#include <cstdint>
#include <list>

#include "effect/CEffect.h"

class CEZ2STRParticle;

// A storm of rain clips: every third frame a new clip starts at a random
// point within 25 units of a spot just beyond the effect, each clip plays
// once; the storm ends after 240 frames.
class CSevereRainStorm : public CEffect {
public:
    static constexpr int32_t kEffectId = 1276;
    static constexpr const char* kClipName =
        "new_severerainstorm\\new_severerainstorm\\new_severerainstorm.str";
    static constexpr const char* kReducedClipName =
        "mineffect\\new_severerainstorm\\new_severerainstorm\\new_severerainstorm.str";
    static constexpr int32_t kSpawnInterval = 3;
    static constexpr int32_t kLastTick = 240;

    // The manager stores the launched id.
    CSevereRainStorm() : CEffect(-1) {}
    // Gives back the clips that Release did not.
    ~CSevereRainStorm() override;

    void Init() override;
    // Spawns a clip every third frame, plays the clips and gives back those that have finished.
    void Process() override;
    void Render() override;
    void Release() override;
    // Through tick 240.
    bool IsAlive() override;

    const std::list<CEZ2STRParticle*>& GetClips() const { return m_clipList; }
    int32_t GetTick() const { return m_tick; }

private:
    void SpawnClip();

    std::list<CEZ2STRParticle*> m_clipList;
    int32_t m_tick = 0;
};
