/*
 * Builds a curved band one segment at a time. CurtainPoints turns a segment number into two edge
 * points, WriteSegment joins them to the points left by the call before, and RenderSegment draws
 * the finished quad. The kept points are the only state, so one band's segments must be written in
 * rising order from 0 on the same chain.
 */
#include "effect/RibbonChain.h"

#include "effect/CParticle.h"

namespace {

void RibbonSetCorner(TLVERTEX& corner, const C3dVector& point) {
    corner.x = point.x;
    corner.y = point.y;
    corner.z = point.z;
}

// The rise of the curtain follows half a sine wave over 20 segments.
constexpr int32_t kRibbonCurtainDegreesPerSegment = 9;

}  // namespace

void RibbonChain::WriteSegment(CParticle& particle, int32_t segment, const RibbonPoints& points) {
    RibbonSetCorner(particle.corners[1], points.outer);
    RibbonSetCorner(particle.corners[3], points.inner);
    if (segment > 0) {
        RibbonSetCorner(particle.corners[0], m_prevOuter);
        RibbonSetCorner(particle.corners[2], m_prevInner);
    }
    m_prevInner = points.inner;
    m_prevOuter = points.outer;
}

void RibbonChain::RenderSegment(CParticle& particle, float uStart, float uEnd) {
    ParticleRenderArgs args;
    args.useOwnMatrix = 0;
    args.vA = 0.0f;
    args.vB = 1.0f;
    args.uA = uStart;
    args.uB = uEnd;
    args.computeDepth = 1;
    particle.RenderWith(args);
}

RibbonPoints RibbonChain::CurtainPoints(int32_t angle, int32_t segment, int32_t tilt, float radius,
                                        float width) {
    // Segment 10 gives sin(90) = 1, the crest; at segments 0 and 20 the wave is 0, so both points
    // meet on the circle.
    const float wave = SinDeg(kRibbonCurtainDegreesPerSegment * segment);
    const float reach = CosDeg(tilt) * wave * radius + width;
    RibbonPoints points;
    points.outer = C3dVector(CosDeg(angle) * reach, -SinDeg(tilt) * wave * radius, SinDeg(angle) * reach);
    points.inner = C3dVector(CosDeg(angle) * width, 0.0f, SinDeg(angle) * width);
    return points;
}
