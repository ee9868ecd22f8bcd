#pragma once

#include <array>
#include <cstdint>

#include "effect/CEffect.h"

class CEZ2STRParticle;

// The element balls that circle an actor: up to five looping clips, one per
// slot, each of one of the ball kinds 1262 (fire), 1263 (water), 1264 (wind)
// and 1265 (earth). One effect per owner holds all of the owner's balls
// (persistent); the owner adds and removes them as the server changes its
// slots. With two balls or more the clips are spread evenly in phase.
class CTetraBallEffect : public CEffect {
public:
    static constexpr int32_t kSlotCount = 5;
    static constexpr int32_t kFireBall = 1262;
    static constexpr int32_t kWaterBall = 1263;
    static constexpr int32_t kWindBall = 1264;
    static constexpr int32_t kEarthBall = 1265;

    // The manager stores the launched id, the kind of the first ball.
    CTetraBallEffect() : CEffect(-1) {}
    // Gives back the clips that Release did not.
    ~CTetraBallEffect() override;

    // Puts a ball of the launched kind in slot 0.
    void Init() override;
    // Every ball follows the effect position and plays on.
    void Process() override;
    // Draws every filled slot, slot 0 first.
    void Render() override;
    void Release() override;

    // A ball of `kind` in `slot`; a ball already there goes back to its pool
    // first. A kind without a clip takes the slot with an empty clip.
    // Slots outside 0..4 are ignored.
    void AddBall(int32_t kind, int32_t slot);
    // Empties `slot` and spreads the phases of the balls left.
    void RemoveBall(int32_t slot);
    // The number of filled slots, 0..5.
    int32_t CountBalls() const;
    // Moves the ball of slot 0 to `slot` without touching the phases;
    // nothing for slot 0 or a slot outside 0..4.
    void MoveFirstBall(int32_t slot);
    // With two balls or more: every ball restarts and skips the fraction
    // slot / balls of its frames (the clips loop, so only the rest counts).
    void SpreadBallPhases();

    // The kind of the ball in `slot`; 0 for an empty slot or one outside 0..4.
    int32_t GetBallKind(int32_t slot) const;
    // The clip of `slot`; null for an empty slot or one outside 0..4.
    CEZ2STRParticle* GetBallClip(int32_t slot) const;

    // The clip file of a ball kind; null for other kinds.
    static const char* ClipNameOfKind(int32_t kind);

private:
    static bool IsSlot(int32_t slot) { return slot >= 0 && slot < kSlotCount; }
    // A looping clip particle at the effect position playing the kind's clip; null when the pool has none.
    CEZ2STRParticle* MakeBallClip(int32_t kind) const;
    void ReleaseBall(size_t slot);

    std::array<CEZ2STRParticle*, kSlotCount> m_ballClips{};
    std::array<int32_t, kSlotCount> m_ballKinds{};
};
