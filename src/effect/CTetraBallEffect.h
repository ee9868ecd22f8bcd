#pragma once

#include <array>
#include <cstdint>

#include "effect/CEffect.h"

// The status-ball effect: up to five balls around an actor, one per place.
// Each ball is of one of the ball effect ids 1262-1265. A launched effect
// holds the ball of the id it was launched with in place 0.
class CTetraBallEffect : public CEffect {
public:
    static constexpr int32_t kPlaceCount = 5;

    // The manager stores the launched id, which Init puts in place 0.
    CTetraBallEffect() : CEffect(-1) {}
    ~CTetraBallEffect() override = default;

    void Init() override;

    // Puts a ball of `kind` in `place`, replacing what is there; places
    // outside 0..4 are ignored.
    void AddBall(int32_t kind, int32_t place);
    // Empties `place`; places outside 0..4 are ignored.
    void RemoveBall(int32_t place);
    // The number of places that hold a ball, 0..5.
    int32_t GetBallCount() const;
    // Moves the ball of place 0 to `place`; nothing for place 0 or a place outside 0..4.
    void MoveFirstBallTo(int32_t place);
    // The kind of the ball in `place`; 0 for an empty place or one outside 0..4.
    int32_t GetBallKind(int32_t place) const;

private:
    static bool IsPlace(int32_t place) { return place >= 0 && place < kPlaceCount; }

    std::array<int32_t, kPlaceCount> m_balls{};
};
