/*
 * Makes, shapes and draws the segment particles of a ring. TakeSegment fills a pooled particle and
 * keeps its sweep and tilt in user slots, WriteSegmentEdges turns a shape and that tilt into
 * corners, and RenderSegment draws them. The corners depend on the chain passed from call to call,
 * so a ring's segments must be written in rising index order with one chain per ring.
 */
#include "effect/RingBandSegment.h"

#include <bit>

#include "effect/CEffect.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "effect/EffectLookups.h"

namespace ringband {

namespace {

constexpr int32_t kRingSegmentRenderFlags = 5;
constexpr const char* kRingSegmentTexture = "effect\\cloud11.tga";
constexpr int32_t kRingTiltBase = 80;
constexpr int32_t kRingTiltRange = 21;
constexpr int32_t kRingStartAngleStep = 90;

void SetCorner(TLVERTEX& corner, const C3dVector& point) {
    corner.x = point.x;
    corner.y = point.y;
    corner.z = point.z;
}

}  // namespace

CParticle* TakeSegment(const CEffect& effect, int32_t ring, int32_t segment, int32_t tilt) {
    CParticle* particle =
        GetParticle(effect.m_pos.x, effect.m_pos.y, effect.m_pos.z, kRingSegmentRenderFlags);
    if (particle == nullptr) return nullptr;
    particle->SetTexture(kRingSegmentTexture);
    particle->effectId = effect.m_effectId;
    particle->index = segment;
    particle->subIndex = ring;
    particle->type = 1;
    particle->angle = static_cast<float>(kRingStartAngleStep * ring);
    SetSweep(*particle, kStartSweep);
    // The user slots hold unsigned words, so whole numbers and floats go in and out by bit
    // pattern; a slot must be read back as the type it was written with.
    particle->userData[kTiltSlot] = std::bit_cast<uint32_t>(tilt);
    return particle;
}

int32_t DrawTilt() { return kRingTiltBase + EffectRandom() % kRingTiltRange; }

int32_t GetSweep(const CParticle& segment) { return std::bit_cast<int32_t>(segment.userData[kSweepSlot]); }

void SetSweep(CParticle& segment, int32_t sweep) {
    segment.userData[kSweepSlot] = std::bit_cast<uint32_t>(sweep);
}

int32_t GetTilt(const CParticle& segment) { return std::bit_cast<int32_t>(segment.userData[kTiltSlot]); }

float GetFloatSlot(const CParticle& segment, int32_t slot) {
    return std::bit_cast<float>(segment.userData[static_cast<size_t>(slot)]);
}

void SetFloatSlot(CParticle& segment, int32_t slot, float value) {
    segment.userData[static_cast<size_t>(slot)] = std::bit_cast<uint32_t>(value);
}

void WriteSegmentEdges(CParticle& segment, const RingEdgeShape& shape, RingChain& chain) {
    const int32_t tilt = GetTilt(segment);
    // The division comes first and drops its remainder: sweep 30 over divisor 20 is 1 degree a
    // segment, and sweep 180 is 9, so segment 20 then stands 180 degrees on from the start. The
    // divisor must not be 0.
    const int32_t position = (segment.index * (shape.sweep / shape.divisor) + shape.angle) % 360;
    const float outward = shape.width + shape.tiltOffset * CosDeg(tilt);
    const C3dVector lower(CosDeg(position) * shape.width, -shape.height, SinDeg(position) * shape.width);
    const C3dVector upper(CosDeg(position) * outward,
                          -shape.height + shape.upperRaise - shape.tiltOffset * SinDeg(tilt),
                          SinDeg(position) * outward);
    SetCorner(segment.corners[1], upper);
    SetCorner(segment.corners[3], lower);
    if (segment.index > 0) {
        SetCorner(segment.corners[0], chain.prevUpper);
        SetCorner(segment.corners[2], chain.prevLower);
    }
    chain.prevUpper = upper;
    chain.prevLower = lower;
}

void RenderSegment(CParticle& segment) {
    if (segment.index <= 0) return;
    const auto segments = static_cast<float>(kSegmentCount);
    ParticleRenderArgs args;
    args.vA = 0.0f;
    args.vB = 1.0f;
    // Segment 1 takes the slice 0 to 1/21 and segment 20 the slice 19/21 to 20/21, so neighbours
    // share a texture edge.
    args.uA = static_cast<float>(segment.index - 1) / segments;
    args.uB = static_cast<float>(segment.index) / segments;
    args.computeDepth = 1;
    segment.RenderWith(args);
}

}  // namespace ringband
