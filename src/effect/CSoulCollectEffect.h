#pragma once

#include <cstdint>
#include <list>

#include "effect/CEffect.h"

class CParticle;

// The collected souls circling 10 units above the owner at radius 10: each
// soul is a coloured outer sprite with a white inner one. Only the last five
// souls are shown, and later groups of five grow and turn red. The soul
// count arrives in a packet: the handler sets `m_param` and calls Init
// again, which adds or removes souls and keeps the others as they are.
class CSoulCollectEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1225;
    // Counts above this (from a packet) are taken as this.
    static constexpr int32_t kMaxSouls = 20;
    static constexpr int32_t kShownSouls = 5;
    // The spin angle (degrees) is kept in this tuning value.
    static constexpr int32_t kSpinToolValue = 18;

    CSoulCollectEffect();
    ~CSoulCollectEffect() override;

    // Adds or removes souls to match `m_param` (nothing for -1).
    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;
    bool IsAlive() override;

    // Two particles per soul, outer (subIndex 0) then inner (subIndex 1).
    const std::list<CParticle*>& GetSouls() const { return m_souls; }
    int32_t GetSoulCount() const { return static_cast<int32_t>(m_souls.size() / 2); }
    float GetSpin() const { return GetToolFloat(kSpinToolValue); }

private:
    // Takes both particles of soul number `number`; false (nothing kept) when the pool has not both.
    bool AddSoul(int32_t number);
    void RemoveLastSoul();
    void PlaceParticle(CParticle& particle, int32_t soulCount, float pitch) const;

    std::list<CParticle*> m_souls;
};
