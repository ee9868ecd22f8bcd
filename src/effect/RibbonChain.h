#pragma once

#include <cstdint>

#include "3dlib/C3dMath.h"

class CParticle;

// The two edge points of one segment of a ribbon band, in the particle's
// local space: `outer` on the band's outer edge, `inner` on its inner edge.
struct RibbonPoints {
    C3dVector inner;
    C3dVector outer;
};

// A curved band drawn as a row of particles whose quads join: each segment's
// quad starts where the previous segment's quad ended. Segment 0 only seeds
// the chain; it is never drawn.
class RibbonChain {
public:
    // Writes the corners of segment `segment`: corner 1 takes the outer point
    // and corner 3 the inner point; from segment 1 on, corner 0 takes the
    // previous outer point and corner 2 the previous inner point (segment 0
    // keeps its own). Then this segment's points become the previous ones.
    void WriteSegment(CParticle& particle, int32_t segment, const RibbonPoints& points);

    // Draws a built segment facing the camera about the vertical axis, the
    // texture running from uStart to uEnd along the band and from the outer
    // edge (v 0) to the inner edge (v 1) across it.
    static void RenderSegment(CParticle& particle, float uStart, float uEnd);

    // An upright curtain over a circle of radius `width` around the origin,
    // `angle` degrees round it: the outer point rises by sin(9 s) x `radius`
    // along the direction `tilt` degrees above the ground and is pushed out by
    // the rest of that length; the inner point stays on the circle.
    static RibbonPoints CurtainPoints(int32_t angle, int32_t segment, int32_t tilt, float radius,
                                      float width);

    C3dVector m_prevInner;
    C3dVector m_prevOuter;
};
