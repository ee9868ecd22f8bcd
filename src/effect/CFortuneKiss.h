#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "effect/CEffect.h"

class CParticle;

// A kiss picture floating above its owner that bobs up and down and breathes
// in width, for as long as the owner exists.
class CFortuneKiss : public CEffect {
public:
    static constexpr int32_t kEffectId = 293;
    // Per-quad user slots (floats): the height offset (negative is up) and the extra width.
    static constexpr size_t kBobSlot = 0;
    static constexpr size_t kWidenSlot = 1;

    CFortuneKiss();
    ~CFortuneKiss() override;

    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;

    const std::vector<CParticle*>& GetQuads() const { return m_quads; }
    static float GetBob(const CParticle& quad);
    static float GetWiden(const CParticle& quad);

    // Degrees of the bob and breath cycle, 0 to 360.
    int32_t m_phase = 0;

private:
    std::vector<CParticle*> m_quads;
};
