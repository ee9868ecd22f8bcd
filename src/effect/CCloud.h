#pragma once

#include <array>
#include <cstdint>

#include "effect/CEffect.h"

class CParticle;

// One textured quad near the effect position that fades in, drifts, pulses
// in size and fades out, and then starts over with a new cloud texture, a new
// place and a new drift. Its look comes entirely from the tuning fields
// below; with their construction values (all 0) it stays invisible, so a
// launcher that wants a visible cloud sets them after the launch.
class CCloud : public CEffect {
public:
    static constexpr int32_t kEffectId = 1146;

    CCloud();
    ~CCloud() override;

    // Takes the quad and rolls its first look.
    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;

    CParticle* GetParticle() const { return m_particle; }

    // Drift: each angle walks by a degree a frame towards its goal; the
    // sine of the angle moves the quad sideways.
    int32_t m_driftXAngle = 0;
    int32_t m_driftXGoal = 0;
    int32_t m_driftZAngle = 0;
    int32_t m_driftZGoal = 0;
    // Alpha before it is copied to the quad.
    float m_opacity = 0.0f;
    // Phase of the size pulse: size = baseSize x (1 + sin(pulse) x pulseAmount).
    int32_t m_pulseAngle = 0;
    float m_baseSize = 0.0f;
    float m_pulseAmount = 0.0f;
    // Red, green, blue and a byte that is not read.
    std::array<uint8_t, 4> m_tint{255, 255, 255, 255};
    // Ages below fadeInFrames add fadeInStep to the opacity, ages above
    // fadeOutFrame take fadeOutStep; below 0 the cloud starts over.
    int32_t m_fadeInFrames = 0;
    int32_t m_fadeOutFrame = 0;
    float m_fadeInStep = 0.0f;
    float m_fadeOutStep = 0.0f;
    // The quad's offset from the effect: offsetXZ plus rand() % rangeXZ on x
    // and z (each side chosen at random), offsetY plus rand() % rangeY as the
    // height (a range of 0 adds nothing).
    float m_offsetXZ = 0.0f;
    float m_offsetY = 0.0f;
    int32_t m_rangeXZ = 0;
    int32_t m_rangeY = 0;

private:
    // A new start: age and alpha 0, new drift and pulse, texture, colour and offset.
    void Respawn();
    void Drift();
    // Walks one drift angle a degree towards its goal and picks a new goal once passed.
    static void WalkDrift(int32_t& angle, int32_t& goal);

    CParticle* m_particle = nullptr;
};
