#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "effect/CEffect.h"

class CParticle;

// One camera-facing, upside-down quad that cycles through twenty paw
// textures, hovering at an offset from the effect's position. Maps place it
// through their effect sources; the effect-tool script sets its size, its
// animation delay and its offset.
class CEvilsPawEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1039;

    CEvilsPawEffect();
    ~CEvilsPawEffect() override;

    // The paw particle and the texture cycle.
    void Init() override;
    // The texture cycle and the placement.
    void Process() override;
    void Render() override;
    void Release() override;
    // Lives until the map's effects are cleared.
    bool IsAlive() override;
    // Restarts the texture cycle and the particle from the settings.
    void ApplyToolInfo() override;

    const std::vector<CParticle*>& GetParticles() const { return m_particles; }
    const std::vector<std::string>& GetPawTextures() const { return m_pawTextures; }
    int32_t GetAnimIndex() const { return m_animIndex; }
    int32_t GetAnimTimer() const { return m_animTimer; }

    // ---- Settings (the effect-tool setter writes them) ----
    // Frames between texture steps, less one.
    int32_t m_animDelay = 5;
    // The size of the paw quad.
    int32_t m_pawScale = 50;
    // The position of the paw relative to the effect.
    C3dVector m_pawOffset{0.0f, -40.0f, 0.0f};

private:
    // Colour, alpha, size and offset from the settings.
    void InitPawParticle(CParticle* particle);

    std::vector<CParticle*> m_particles;
    // Counts down to the next texture step.
    int32_t m_animTimer = 5;
    std::vector<std::string> m_pawTextures;
    int32_t m_animIndex = 0;
};
