#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "effect/CEffect.h"

// An effect that stands for an id served without its effect class: it draws
// nothing, lives as long as its owner and keeps the clip controls and the
// particle look it is given, so that launchers can be checked.
class CPlaceholderEffect : public CEffect {
public:
    explicit CPlaceholderEffect(int32_t effectId) : CEffect(effectId) {}

    void SetStrDelay(int32_t milliseconds) override { m_strDelay = milliseconds; }
    void SetStrRotation(float rotation) override { m_strRotation = rotation; }
    void AdvanceStrFrames(float fraction) override { m_strSkippedFraction = fraction; }
    void SetTextureName(const char* name) override { m_textureName = name != nullptr ? name : ""; }
    void SetParticleColor(int32_t red, int32_t green, int32_t blue) override {
        m_particleColor = {red, green, blue};
    }

    int32_t GetStrDelay() const { return m_strDelay; }
    float GetStrRotation() const { return m_strRotation; }
    float GetStrSkippedFraction() const { return m_strSkippedFraction; }
    const std::string& GetTextureName() const { return m_textureName; }
    const std::array<int32_t, 3>& GetParticleColor() const { return m_particleColor; }

private:
    int32_t m_strDelay = 0;
    float m_strRotation = 0.0f;
    float m_strSkippedFraction = 0.0f;
    std::string m_textureName;
    std::array<int32_t, 3> m_particleColor{-1, -1, -1};
};
