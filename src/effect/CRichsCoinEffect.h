#pragma once

#include <cstdint>
#include <vector>

#include "effect/CEffect.h"

class CParticle;

// A ring of up to five coins circling 10 units above the owner at radius 7,
// each showing the picture that matches the viewing angle, and one faint
// light for every coin above five. The count arrives in a packet: the
// handler launches the effect, sets the count and calls Init again.
class CRichsCoinEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1135;
    // At most five coins are drawn; the rest show as lights.
    static constexpr int32_t kMaxCoins = 5;
    // Counts above this (from a packet) are taken as this.
    static constexpr int32_t kMaxCoinCount = 20;

    CRichsCoinEffect();
    ~CRichsCoinEffect() override;

    // Builds the coins and lights for the coin count (none for 0).
    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;
    bool IsAlive() override;

    // Clamped to 0..kMaxCoinCount; takes effect at the next Init.
    void SetCoinCount(int32_t count);
    int32_t GetCoinCount() const { return m_coinCount; }
    const std::vector<CParticle*>& GetCoins() const { return m_coins; }
    const std::vector<CParticle*>& GetLights() const { return m_lights; }

    // The picture number (1..5) of a coin at orbit angle `orbitAngle` (radians) under camera yaw `yaw`
    // (degrees).
    static int32_t CoinPicture(float orbitAngle, float yaw);

private:
    std::vector<CParticle*> m_coins;
    std::vector<CParticle*> m_lights;
    int32_t m_coinCount = 0;
};
