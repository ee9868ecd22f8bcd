#pragma once

#include <cstdint>

#include "effect/CEffect.h"

class CEZ2STRParticle;

// A looping clip on its owner while the owner is lifted off the ground: the
// owner rises half a unit a frame until it floats 20 units above the ground
// under it, follows the ground's height while it moves, and is set down when
// the effect ends (with a sound). The lift lives in the clip particle's user
// slot 3.
class CGravityControlEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1201;
    static constexpr const char* kClipName = "WL_TELEKINESIS_INTENSE.str";
    static constexpr const char* kSetDownSound = "effect\\t_공격력.wav";
    // The user slot of the clip particle that holds the lift.
    static constexpr size_t kLiftSlot = 3;
    static constexpr float kLiftStep = 0.5f;

    CGravityControlEffect() : CEffect(kEffectId) {}
    // Gives back a clip that Release did not.
    ~CGravityControlEffect() override;

    // The looping clip; without a pooled particle the effect has no clip and does nothing.
    void Init() override;
    // Lifts the owner one step and plays the clip while the owner is in the world.
    void Process() override;
    void Render() override;
    // Sets the owner down on the ground with a sound, then gives the clip back.
    void Release() override;

    CEZ2STRParticle* GetClipParticle() const { return m_clipParticle; }
    // The current lift (0 down to the limit); 0 without a clip.
    float GetLift() const;

    // The highest the owner floats: y grows downwards, so this is the lowest lift value.
    float m_liftLimit = -20.0f;

private:
    void SetLift(float lift);

    CEZ2STRParticle* m_clipParticle = nullptr;
};
