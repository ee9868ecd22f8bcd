#pragma once

#include <cstdint>
#include <vector>

#include "effect/CEffect.h"

class CSpriteParticle;

// One animated action sprite on or above its owner: property-immunity
// marks, auras, the glow of an item lying on the ground, book and soul skill
// flashes, bubbles. The effect id picks the sprite, its timing, its height
// over the owner and how long the effect lives.
class CSpriteEffect : public CEffect {
public:
    CSpriteEffect();
    ~CSpriteEffect() override;

    // Takes the sprite particle and gives it the look of the effect id.
    void Init() override;
    // Ages the particle and places it over the owner.
    void Process() override;
    // Draws every particle that has been processed at least once.
    void Render() override;
    void Release() override;
    // By effect id: a frame limit, the ground item, the owner, or the end of a play-once action.
    bool IsAlive() override;

    const std::vector<CSpriteParticle*>& GetParticles() const { return m_particles; }

    // Gives the sprite and action uses of every particle back, then the
    // particles to their pool, and empties the list. The pool's reset forgets
    // a particle's resources without giving their uses back, so the sprite
    // effects give them back themselves.
    static void ReleaseSpriteParticles(std::vector<CSpriteParticle*>& particles);

private:
    void PlaceParticle(CSpriteParticle* particle) const;
    bool IsGroundItemPresent() const;
    // Some particle has no life limit or is still within it; a finished play-once action sets life -1.
    bool IsAnyParticleLiving() const;

    std::vector<CSpriteParticle*> m_particles;
};
