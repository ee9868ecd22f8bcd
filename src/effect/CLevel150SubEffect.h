#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "effect/CEffect.h"

class CParticle;

// The shock waves that go with the level-150 aura, in one of three colours
// (979 blue, 1023 yellow, 1227 red): four waves of two upright squares above
// the owner, starting 20 frames apart, each growing from 10 to 20 units,
// then fading while it keeps growing, and restarting at a random turn.
class CLevel150SubEffect : public CEffect {
public:
    static constexpr int32_t kBlueEffectId = 979;
    static constexpr int32_t kYellowEffectId = 1023;
    static constexpr int32_t kRedEffectId = 1227;
    static constexpr int32_t kWaveCount = 4;
    static constexpr int32_t kShocksPerWave = 2;
    // Frames between the starts of two waves.
    static constexpr int32_t kWaveDelay = 20;
    // User-data slots of a shock.
    static constexpr size_t kSizeSlot = 3;
    static constexpr size_t kHeightSlot = 4;

    CLevel150SubEffect();
    ~CLevel150SubEffect() override;

    void Init() override;
    void Process() override;
    // The shocks whose wave has started.
    void Render() override;
    void Release() override;
    // -1 keeps a channel.
    void SetParticleColor(int32_t red, int32_t green, int32_t blue) override;
    // -1 keeps every blend factor.
    void SetDestBlend(int32_t blend) override;

    const std::vector<CParticle*>& GetShocks() const { return m_shocks; }

    // True once the shock has grown at least once: a wave that has not
    // started yet has no shape and is not drawn.
    static bool HasStarted(const CParticle& shock);

private:
    void PaintShock(CParticle& shock, int32_t wave) const;
    static void GrowShock(CParticle& shock);

    std::vector<CParticle*> m_shocks;
};
