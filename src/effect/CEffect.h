#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "actor/CGameObject.h"

// An effect made by the effect manager. Stand-in: the effect classes add the
// clip drawing; until then an effect keeps the clip controls it was given.
class CEffect : public CGameObject {
public:
    CEffect() = default;
    ~CEffect() override = default;

    // Start delay of the effect's clip in milliseconds.
    virtual void SetStrDelay(int32_t milliseconds) { m_strDelay = milliseconds; }
    // Rotation of the effect's clip.
    virtual void SetStrRotation(int32_t rotation) { m_strRotation = rotation; }

    int32_t GetStrDelay() const { return m_strDelay; }
    int32_t GetStrRotation() const { return m_strRotation; }
    // Jumps the clip ahead by this fraction of its length.
    virtual void AdvanceStrFrames(float fraction) { m_strSkippedFraction = fraction; }
    float GetStrSkippedFraction() const { return m_strSkippedFraction; }

    // ---- Particle look (kept until the effect classes draw with it) ----
    // The texture file every particle of the effect draws with.
    virtual void SetTextureName(const char* name) { m_textureName = name != nullptr ? name : ""; }
    // The red, green and blue of every particle.
    virtual void SetParticleColor(int32_t red, int32_t green, int32_t blue) {
        m_particleColor = {red, green, blue};
    }
    const std::string& GetTextureName() const { return m_textureName; }
    const std::array<int32_t, 3>& GetParticleColor() const { return m_particleColor; }
    // ---- end of the particle look ----

private:
    int32_t m_strDelay = 0;
    int32_t m_strRotation = 0;
    float m_strSkippedFraction = 0.0f;
    std::string m_textureName;
    std::array<int32_t, 3> m_particleColor{-1, -1, -1};
};
