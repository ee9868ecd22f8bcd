#pragma once

#include <cstdint>
#include <vector>

#include "effect/CEffect.h"

class CParticle;

// A floor marker: two copies of one floor texture, half a turn apart, lying
// flat on the ground and turning about the vertical axis. The effect-tool
// script may retune its size, angle and alpha (ApplyToolInfo), its colour and
// its texture.
class CCommonFloorEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1056;
    static constexpr int32_t kQuadCount = 2;
    // The tuning values ApplyToolInfo reads.
    static constexpr int32_t kToolScale = 16;
    static constexpr int32_t kToolAngle = 17;
    static constexpr int32_t kToolAlpha = 19;

    CCommonFloorEffect();
    ~CCommonFloorEffect() override;

    void Init() override;
    // Both quads turn by their speed (degrees a frame) and follow the effect.
    void Process() override;
    void Render() override;
    void Release() override;
    void ApplyToolInfo() override;
    void SetParticleColor(int32_t red, int32_t green, int32_t blue) override;
    void SetTextureName(const char* name) override;

    const std::vector<CParticle*>& GetQuads() const { return m_quads; }

private:
    void TurnQuad(CParticle* quad) const;

    std::vector<CParticle*> m_quads;
};
