#pragma once

#include <cstdint>
#include <vector>

#include "effect/CEffect.h"

class CParticle;

// A dark flat square, 35 world units wide, on the ground under its owner
// for 300 frames.
class CSquareRangeEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 991;
    static constexpr int32_t kLifeFrames = 300;

    CSquareRangeEffect();
    ~CSquareRangeEffect() override;

    // The square; the 300-frame life only when the pool gave one.
    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;
    // Until its frames have run out, with or without its owner.
    bool IsAlive() override;

    const std::vector<CParticle*>& GetMarkers() const { return m_markers; }

    // The square is 5 x this many world units wide.
    float m_squareSize = 1.0f;

private:
    std::vector<CParticle*> m_markers;
};
