#pragma once

#include <cstdint>
#include <vector>

#include "effect/CEffect.h"

class CSpriteParticle;

// The sprite-marble display option: while it is 0 the marbles of
// CSpriteMableEffect keep moving but are not drawn.
inline int32_t g_spriteMableOption = 1;

// Three marbles (green, red, blue) that circle the owner at radius 6 and bob,
// each showing the one of its twelve pictures that matches the viewing
// direction.
class CSpriteMableEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1096;
    static constexpr int32_t kMarbleCount = 3;

    CSpriteMableEffect();
    ~CSpriteMableEffect() override;

    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;
    bool IsAlive() override;

    const std::vector<CSpriteParticle*>& GetSprites() const { return m_sprites; }

    // The picture (0..11) for an orbit angle in radians seen from a view rotated by `viewRotation` degrees.
    static int32_t DirectionFrame(float orbitAngle, float viewRotation);

private:
    std::vector<CSpriteParticle*> m_sprites;
};

// A fish that circles the owner at radius 10, 10 units above it, showing
// the one of its eight pictures that matches the viewing direction.
class CTunaPartyEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1097;

    CTunaPartyEffect();
    ~CTunaPartyEffect() override;

    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;
    bool IsAlive() override;

    const std::vector<CSpriteParticle*>& GetSprites() const { return m_sprites; }

    // The picture (0..7) for an orbit angle in radians seen from a view rotated by `viewRotation` degrees.
    static int32_t DirectionFrame(float orbitAngle, float viewRotation);

private:
    std::vector<CSpriteParticle*> m_sprites;
};

// The orbit angle (radians) and the bob phase of an orbiting sprite.
float GetOrbitingSpriteAngle(const CSpriteParticle& sprite);
float GetOrbitingSpriteBobPhase(const CSpriteParticle& sprite);
