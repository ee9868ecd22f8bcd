#pragma once

#include <cstdint>

#include "3dlib/C3dMath.h"

class CEffect;
class CParticle;

// The ring bands of the rotating ring effects: a ring is a chain of 21
// segment particles whose quads are written corner by corner, each segment
// starting where the previous one ended; segment 0 only starts the chain.
namespace ringband {

inline constexpr int32_t kRingCount = 4;
inline constexpr int32_t kSegmentCount = 21;
// User slots of a segment.
inline constexpr int32_t kTiltSlot = 1;
inline constexpr int32_t kSweepSlot = 2;
inline constexpr int32_t kSlot3 = 3;
inline constexpr int32_t kSlot4 = 4;
inline constexpr int32_t kStartSweep = 30;
inline constexpr int32_t kMaxSweep = 180;
inline constexpr int32_t kSweepStep = 3;
inline constexpr int32_t kTurnStep = 5;

// The edge points of the previous segment of a chain.
struct RingChain {
    C3dVector prevLower;
    C3dVector prevUpper;
};

// The values that place one segment's edge points.
struct RingEdgeShape {
    int32_t angle;     // A: the segment's angle, whole degrees
    int32_t sweep;     // S
    int32_t divisor;   // D: the sweep is split into this many steps
    float width;       // W
    float height;      // H, above the effect's position
    float tiltOffset;  // b: how far the upper edge leans out by the tilt
    float upperRaise;  // c
};

// A segment particle of ring `ring` at the effect's position with the shared
// fields (texture, numbers, start angle and sweep, the ring's tilt); null
// when the pool has none.
CParticle* TakeSegment(const CEffect& effect, int32_t ring, int32_t segment, int32_t tilt);
// A fresh tilt for one ring: 80 + rand() % 21.
int32_t DrawTilt();

int32_t GetSweep(const CParticle& segment);
void SetSweep(CParticle& segment, int32_t sweep);
int32_t GetTilt(const CParticle& segment);
float GetFloatSlot(const CParticle& segment, int32_t slot);
void SetFloatSlot(CParticle& segment, int32_t slot, float value);

// Writes the segment's edge points into its corners 1 and 3, the chain's
// previous points into corners 0 and 2 (not for segment 0), and moves the
// chain on.
void WriteSegmentEdges(CParticle& segment, const RingEdgeShape& shape, RingChain& chain);
// Draws a segment other than 0 with its slice of the texture along the ring.
void RenderSegment(CParticle& segment);

}  // namespace ringband
