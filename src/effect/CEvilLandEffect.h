#pragma once

#include <cstdint>
#include <vector>

#include "effect/CEffect.h"

class CMultiTexParticle;

// A block of n x n ground cells (n = the launch parameter) covered by a dark
// texture that scrolls slowly under a fixed translucency mask, laid on the
// ground's relief cell by cell and centred on the effect's cell.
class CEvilLandEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1555;
    // The largest side the block may have: the parameter comes from a
    // server packet (twice a skill's range), and every cell costs a particle.
    static constexpr int32_t kMaxSide = 40;

    CEvilLandEffect();
    ~CEvilLandEffect() override;

    void Init() override;
    // The dark texture slides by 0.001 of its height a frame.
    void Process() override;
    void Render() override;
    void Release() override;

    // The side of the block Init made (0 without a usable parameter).
    int32_t GetSide() const { return m_side; }
    const std::vector<CMultiTexParticle*>& GetCells() const { return m_cells; }

private:
    std::vector<CMultiTexParticle*> m_cells;
    int32_t m_side = 0;
};
