#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "effect/CEffect.h"

class CParticle;

// Orbs that circle an actor at head height, each bobbing and pulsing: the
// element spheres (fire, lightning, water, stone and the two-coloured energy
// orbs) and a ring of fog puffs. The actor launches the effect empty and then
// sets the number of orbs it holds; every orb is two particles, moved by their
// own matrix each frame. The effect lives as long as its owner.
class CEnergyOrbEffect : public CEffect {
public:
    // Orb counts come from the server: more than this is drawn as this many.
    static constexpr int32_t kMaxOrbCount = 20;
    static constexpr int32_t kParticlesPerOrb = 2;
    // User-data slots of the orb particles.
    static constexpr size_t kBobPhaseSlot = 1;     // integer degrees
    static constexpr size_t kOrbitRadiusSlot = 3;  // float
    static constexpr size_t kBobStepSlot = 4;      // float: phase step per frame and bob height factor
    static constexpr size_t kHeightSlot = 5;       // float

    CEnergyOrbEffect();
    ~CEnergyOrbEffect() override;

    // Adds two particles per orb (none until the orb count is set).
    void Init() override;
    // Orbit, bob, pulse and fade-in of every particle.
    void Process() override;
    void Render() override;
    void Release() override;

    // A count that differs from the current one replaces the orbs with a new
    // set of that many (limited to 0..kMaxOrbCount); the same count does nothing.
    void SetOrbCount(int32_t count);
    int32_t GetOrbCount() const { return m_orbCount; }
    // The particles, orb by orb, two per orb.
    const std::vector<CParticle*>& GetOrbs() const { return m_orbs; }

private:
    // Texture, colour and size by effect id.
    void ApplyOrbLook(CParticle* particle) const;
    // `pitchTurn` is the camera-pitch turn that every particle of the frame shares.
    void MoveOrbParticle(CParticle* particle, const C3dMatrix& pitchTurn) const;

    int32_t m_orbCount = 0;
    int32_t m_particlesPerOrb = kParticlesPerOrb;
    std::vector<CParticle*> m_orbs;
};
