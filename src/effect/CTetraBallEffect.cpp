#include "effect/CTetraBallEffect.h"

#include <algorithm>

void CTetraBallEffect::Init() { m_balls[0] = m_effectId; }

void CTetraBallEffect::AddBall(int32_t kind, int32_t place) {
    if (IsPlace(place)) m_balls[static_cast<size_t>(place)] = kind;
}

void CTetraBallEffect::RemoveBall(int32_t place) {
    if (IsPlace(place)) m_balls[static_cast<size_t>(place)] = 0;
}

int32_t CTetraBallEffect::GetBallCount() const {
    return static_cast<int32_t>(
        std::count_if(m_balls.begin(), m_balls.end(), [](int32_t kind) { return kind != 0; }));
}

void CTetraBallEffect::MoveFirstBallTo(int32_t place) {
    if (place == 0 || !IsPlace(place)) return;
    m_balls[static_cast<size_t>(place)] = m_balls[0];
    m_balls[0] = 0;
}

int32_t CTetraBallEffect::GetBallKind(int32_t place) const {
    return IsPlace(place) ? m_balls[static_cast<size_t>(place)] : 0;
}
