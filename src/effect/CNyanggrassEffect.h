#pragma once

#include <cstdint>
#include <vector>

#include "effect/CEffect.h"

class CEZ2STRParticle;

// A square field of looping grass clips laid out around the launch position,
// five units apart; the field grows with the skill level (launch parameter
// 1-2: 5 x 5, 3-4: 7 x 7, 5: 9 x 9, other values: none). It stays where it
// was laid out and lives as long as its owner.
class CNyanggrassEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1125;
    static constexpr const char* kClipName = "su_nyanggrass\\su_nyanggrass.str";
    static constexpr float kCellSpacing = 5.0f;

    CNyanggrassEffect();
    ~CNyanggrassEffect() override;

    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;

    // Clips per row and per column for a launch parameter (0 for none).
    static int32_t GridSizeOfLevel(int32_t level);

    // The cells row by row; a cell the pool could not give is missing.
    const std::vector<CEZ2STRParticle*>& GetClips() const { return m_clips; }
    int32_t GetGridSize() const { return m_gridSize; }

private:
    std::vector<CEZ2STRParticle*> m_clips;
    int32_t m_gridSize = 0;
};
