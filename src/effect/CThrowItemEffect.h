#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "effect/CEffect.h"

class CParticle;

// Items thrown from the effect's position towards its target: bottles,
// potions, stones, knives, coins or orbs drawn as item-icon quads that fly
// along an arc, spin, and fade out where they land. Each item is a bright
// leading quad and three fainter copies that trail it (orbs are a single
// quad). The effect lasts its full duration, whether or not its owner stays.
class CThrowItemEffect : public CEffect {
public:
    // User-data slots of the particles.
    static constexpr size_t kHeadingSlot = 1;   // whole degrees
    static constexpr size_t kDistanceSlot = 3;  // float: ground distance to the target
    // The most orbs thrown at once: the owner's sphere count comes from the
    // server and only a handful of spheres are ever shown.
    static constexpr int32_t kMaxOrbItems = 20;

    CThrowItemEffect();
    ~CThrowItemEffect() override;

    // The items' particles, each set up for the effect id and aimed at the target.
    void Init() override;
    // One step of flight (or fading) for every particle.
    void Process() override;
    void Render() override;
    void Release() override;
    // Lives until its duration is over.
    bool IsAlive() override;
    void PlaySound() override;

    const std::vector<CParticle*>& GetParticles() const { return m_particles; }
    int32_t GetSteps() const { return m_steps; }
    int32_t GetStartDelay() const { return m_startDelay; }
    int32_t GetCount() const { return m_count; }
    float GetRise() const { return m_rise; }
    float GetArcHeight() const { return m_arcHeight; }

private:
    // The look and the speed of one particle by effect id.
    void SetUpParticle(CParticle* particle);
    // The shared looks of several ids.
    void SetUpPotion(CParticle* particle);
    void SetUpBottle(CParticle* particle);
    void SetUpKnife(CParticle* particle);
    // The flights of the items that share no set-up with others.
    void SetUpOwnFlight(CParticle* particle);
    // Heading, distance and number of flight frames towards the target.
    void AimParticle(CParticle* particle);
    // One frame of a particle once the start delay is over.
    void StepParticle(CParticle* particle);
    // sqrt(dx^2 + dz^2) from the effect's position to the target position.
    float GroundDistanceToTarget() const;
    // Turns the owner actor 45 degrees (the spinning throw of effect 981).
    void TurnOwner() const;

    int32_t m_steps = 0;
    int32_t m_startDelay = 0;
    int32_t m_count = 1;
    int32_t m_perItem = 4;
    float m_rise = 0.0f;
    float m_arcHeight = 0.0f;
    // What the particle processed last left for the next one.
    int32_t m_lastAlpha = 0;
    float m_lastAngle = 0.0f;
    C3dVector m_lastPos;
    std::vector<CParticle*> m_particles;
};
