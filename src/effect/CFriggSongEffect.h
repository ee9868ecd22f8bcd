#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "effect/CEffect.h"

class CParticle;

// A green cylindrical wall of 20 segments around its owner that grows up,
// turns slowly and sinks away; it lasts as long as the effect length table
// gives its id.
class CFriggSongEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1059;
    // Quads 1 to 20 are the wall; quad 0 and quad 21 have no corners and are never drawn.
    static constexpr int32_t kQuadCount = 22;
    static constexpr int32_t kWallSegments = 20;
    // Per-quad user slots: the arc and the tilt in whole degrees, the height factor (float).
    static constexpr size_t kArcSlot = 0;
    static constexpr size_t kTiltSlot = 1;
    static constexpr size_t kHeightSlot = 2;

    CFriggSongEffect();
    ~CFriggSongEffect() override;

    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;
    bool IsAlive() override { return !IsExpired(); }

    const std::vector<CParticle*>& GetQuads() const { return m_quads; }
    static float GetHeight(const CParticle& quad);

    // The bottom and top point of the edge the next segment starts from.
    C3dVector m_edgeBottom;
    C3dVector m_edgeTop;

private:
    // Gives one quad its start values and the corners of its stretch of wall.
    void SetupSegment(CParticle& quad);

    std::vector<CParticle*> m_quads;
};
