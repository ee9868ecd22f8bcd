#pragma once

#include <cstdint>
#include <list>

#include "effect/CEffect.h"

class CParticle;

// A lasting poison cloud around its owner, made of five groups of quads:
// a ground circle and a burst of puffs that restart together on a
// five-second wall-clock period, large billows and small puffs that fade in
// and out and respawn one by one, and a lightning flash at random spots near
// the centre. Every group is placed relative to the effect position, which
// follows the owner.
class CNewCloudKillEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1196;
    static constexpr int32_t kPuffCount = 100;
    static constexpr int32_t kCloudCount = 30;
    static constexpr int32_t kSmallPuffCount = 30;
    // The circle and the puffs restart once more than this has passed (milliseconds).
    static constexpr uint32_t kRestartPeriodMs = 5000;
    // Per-particle user slots.
    static constexpr size_t kTargetAlphaSlot = 0;
    static constexpr size_t kFlashDurationSlot = 1;
    // Byte 0: fade state (the flash countdown for the lightning); byte 1: atlas cell.
    static constexpr size_t kStateSlot = 24;

    CNewCloudKillEffect();
    ~CNewCloudKillEffect() override;

    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;

    const std::list<CParticle*>& GetCircles() const { return m_circleList; }
    const std::list<CParticle*>& GetPuffs() const { return m_puffList; }
    const std::list<CParticle*>& GetClouds() const { return m_cloudList; }
    const std::list<CParticle*>& GetLightning() const { return m_lightningList; }
    const std::list<CParticle*>& GetSmallPuffs() const { return m_smallPuffList; }

    // The per-particle values kept in the user slots.
    static int32_t GetFadeState(const CParticle& particle);
    static int32_t GetAtlasCell(const CParticle& particle);
    static int32_t GetTargetAlpha(const CParticle& particle);
    static int32_t GetFlashDuration(const CParticle& particle);

    // Clock reads of the last restarts of the circle and of the puffs.
    uint32_t m_circleResetTime = 0;
    uint32_t m_puffResetTime = 0;

private:
    // A particle of the effect at its position with the common fields set; null when the pool has none.
    CParticle* TakeParticle(int32_t index, const char* textureName) const;
    static void ResetPuff(CParticle& puff);
    static void ResetCloud(CParticle& cloud);
    static void ResetLightning(CParticle& flash);
    static void ResetSmallPuff(CParticle& puff);
    static void RestartCircle(CParticle& circle);

    void ProcessCircles(uint32_t now);
    void ProcessPuffs(uint32_t now, float pitchRadians);
    void ProcessClouds(float pitchRadians);
    void ProcessLightning(float pitchRadians, float yawRadians);
    void ProcessSmallPuffs(float pitchRadians);

    std::list<CParticle*> m_circleList;
    std::list<CParticle*> m_puffList;
    std::list<CParticle*> m_cloudList;
    std::list<CParticle*> m_lightningList;
    std::list<CParticle*> m_smallPuffList;
};
