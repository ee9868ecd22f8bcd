#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "effect/CEffect.h"

class CParticle;

// The heal bursts: rings of glowing wall segments raised around the effect's
// position (each ring a closed band of 20 quads made of 21 segments, whose
// height pulses), for some ids flared rings that lean outwards, and sparkles
// that rise, spin and twinkle. The effect id alone chooses textures,
// colours, sizes and when each piece appears. The effect lasts 100 frames,
// whether or not its owner stays.
class CHealEffect : public CEffect {
public:
    static constexpr int32_t kDuration = 100;
    static constexpr int32_t kSegmentsPerRing = 21;
    static constexpr int32_t kSparklesPerBurst = 4;
    // User-data slots of the particles.
    static constexpr size_t kTiltSlot = 1;  // whole degrees
    static constexpr size_t kArcSlot = 2;   // whole degrees: a ring's arc, a sparkle's spin
    static constexpr size_t kRiseSlot = 3;  // float: a sparkle's rise per frame

    CHealEffect();
    ~CHealEffect() override;

    // Sets the duration; every piece is made later, by the spawn schedule.
    void Init() override;
    // Spawns what this frame calls for, then moves every piece.
    void Process() override;
    // Ring and flared-ring segments 1 to 20 of each band, then the sparkles.
    void Render() override;
    void Release() override;
    // Lives its 100 frames; the owner does not matter.
    bool IsAlive() override;
    void PlaySound() override;

    const std::vector<CParticle*>& GetRings() const { return m_rings; }
    const std::vector<CParticle*>& GetCones() const { return m_cones; }
    const std::vector<CParticle*>& GetSparkles() const { return m_sparkles; }
    int32_t GetRingFadeStart() const { return m_ringFadeStart; }
    int32_t GetConeFadeStart() const { return m_coneFadeStart; }

    // The ground and top points of the ring-wall segment built last.
    C3dVector m_ringEdgeGround;
    C3dVector m_ringEdgeTop;
    // The same for the flared rings.
    C3dVector m_coneEdgeGround;
    C3dVector m_coneEdgeTop;

private:
    // The spawn schedule of the effect id for the frame `m_spawnFrame`.
    void SpawnByType();
    // Two ring walls of 21 segments in the look `kind`.
    void SpawnRings(int32_t kind);
    // Two flared rings of 21 segments in the look `kind`.
    void SpawnCones(int32_t kind);
    // Four sparkles in the look `kind`.
    void SpawnSparkles(int32_t kind);
    // A segment particle with the fields every ring and flared ring shares;
    // null when the pool gives none.
    CParticle* MakeSegment(int32_t index, int32_t pass);
    // Fades the segment and writes its corners, joined to the segment built
    // before it. `waveIndex` is the degree that drives the height pulse.
    void UpdateSegment(CParticle* segment, int32_t fadeStart, int32_t waveIndex, C3dVector& edgeGround,
                       C3dVector& edgeTop);
    void UpdateRingSegment(CParticle* segment);
    void UpdateConeSegment(CParticle* segment);
    void UpdateSparkle(CParticle* sparkle);
    // A spinning square in the ground plane turned to face the camera.
    void BuildSparkleQuad(CParticle* sparkle) const;

    int32_t m_ringFadeStart = 0;
    int32_t m_coneFadeStart = 0;
    // Process calls so far.
    int32_t m_spawnFrame = 0;
    std::vector<CParticle*> m_rings;
    std::vector<CParticle*> m_cones;
    std::vector<CParticle*> m_sparkles;
};
