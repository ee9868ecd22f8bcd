#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "3dlib/ProjectionLanes.h"
#include "3dlib/RenderPrim.h"

// The steps that draw a particle's quad, shared by the particles that draw
// themselves (CParticle) and the emitters that draw their own particles: the
// quad's corners through the particle's matrix and the view, onto the
// screen, then the colour and texture coordinates of each vertex.
namespace particle_quad {

using projection_lanes::FloatLanes;

// A 4 x 3 matrix by rows, each row in lanes padded with a fourth 0.
struct LaneRows {
    FloatLanes row[4];
};

// A quad's four corners in view space: x, y and z, each in a corner's lane.
struct ViewCorners {
    FloatLanes axis[3];
};

static_assert(offsetof(TLVERTEX, specular) == offsetof(TLVERTEX, diffuse) + 4 &&
                  offsetof(TLVERTEX, tu) == offsetof(TLVERTEX, diffuse) + 8 &&
                  offsetof(TLVERTEX, tv) == offsetof(TLVERTEX, diffuse) + 12,
              "a vertex ends with its colour, specular and coordinates");

using VertexWords = uint32_t __attribute__((vector_size(16)));

// A vertex's colour, specular and texture coordinates, in one wide store.
inline void StoreVertexColourUV(TLVERTEX& vertex, uint32_t diffuse, uint32_t specular, float tu, float tv) {
    const VertexWords words{diffuse, specular, std::bit_cast<uint32_t>(tu), std::bit_cast<uint32_t>(tv)};
    std::memcpy(&vertex.diffuse, &words, sizeof(words));
}

// StoreVertexColourUV of a quad's four vertices, with the texture
// coordinates given a vertex in each lane: turned from a lane per field
// into a vertex per store. The values move as bits only.
inline void StoreQuadColourUV(TLVERTEX (&quad)[4], uint32_t diffuse, uint32_t specular, FloatLanes tu,
                              FloatLanes tv) {
    const VertexWords colours{diffuse, specular, 0, 0};
    const auto u = std::bit_cast<VertexWords>(tu);
    const auto v = std::bit_cast<VertexWords>(tv);
    const VertexWords coords01 = __builtin_shufflevector(u, v, 0, 4, 1, 5);
    const VertexWords coords23 = __builtin_shufflevector(u, v, 2, 6, 3, 7);
    const VertexWords words[4] = {__builtin_shufflevector(colours, coords01, 0, 1, 4, 5),
                                  __builtin_shufflevector(colours, coords01, 0, 1, 6, 7),
                                  __builtin_shufflevector(colours, coords23, 0, 1, 4, 5),
                                  __builtin_shufflevector(colours, coords23, 0, 1, 6, 7)};
    for (size_t i = 0; i < 4; ++i) std::memcpy(&quad[i].diffuse, &words[i], sizeof(words[i]));
}

// One row of a x b: a's row of three through b's first three rows.
inline FloatLanes RowTimes(const float (&a)[3], const LaneRows& b) {
    return a[0] * b.row[0] + a[1] * b.row[1] + a[2] * b.row[2];
}

// `value`'s lane `lane` in every lane. Where the processor has SSE2, the
// lanes move as bits in one integer shuffle (pshufd), which writes a
// register of its own: the float shuffle would overwrite its source and
// take a copy first.
template <int lane>
FloatLanes LaneEverywhere(FloatLanes value) {
#if defined(__SSE2__)
    using WordLanes = int32_t __attribute__((vector_size(16)));
    constexpr int kSpread = lane * 0x55;  // the lane's number in each of the four 2-bit fields
    return std::bit_cast<FloatLanes>(__builtin_ia32_pshufd(std::bit_cast<WordLanes>(value), kSpread));
#else
    return __builtin_shufflevector(value, value, lane, lane, lane, lane);
#endif
}

// Column `column` of the corners through the rows m0..m3.
template <int column>
FloatLanes CornerColumn(FloatLanes cornerX, FloatLanes cornerY, FloatLanes cornerZ, FloatLanes m0,
                        FloatLanes m1, FloatLanes m2, FloatLanes m3) {
    return cornerX * LaneEverywhere<column>(m0) + cornerY * LaneEverywhere<column>(m1) +
           cornerZ * LaneEverywhere<column>(m2) + LaneEverywhere<column>(m3);
}

// The four corners' local x, y and z, a corner in each lane, through the
// matrix rows m0..m3 (in lanes), a column at a time: x, y and z of each
// corner in view space. Inlined, so that the rows stay in registers.
[[gnu::always_inline]] inline ViewCorners CornersInView(FloatLanes cornerX, FloatLanes cornerY,
                                                        FloatLanes cornerZ, FloatLanes m0, FloatLanes m1,
                                                        FloatLanes m2, FloatLanes m3) {
    return {{CornerColumn<0>(cornerX, cornerY, cornerZ, m0, m1, m2, m3),
             CornerColumn<1>(cornerX, cornerY, cornerZ, m0, m1, m2, m3),
             CornerColumn<2>(cornerX, cornerY, cornerZ, m0, m1, m2, m3)}};
}

// `pos` through the view's rotation rows: what moves a quad placed at the
// origin to `pos` in view space.
inline FloatLanes CarriedThroughView(const C3dVector& pos, const LaneRows& view) {
    return pos.x * view.row[0] + pos.y * view.row[1] + pos.z * view.row[2];
}

// The renderer's screen projection (CRenderer::ProjectPoint) of a quad's
// four corners together, a corner in each lane: the same products, sums and
// checks in the same order give the same screen points, bit for bit.
class CornerProjection {
public:
    explicit CornerProjection(const CRenderer& renderer)
        : m_scaleX(renderer.GetProjScaleX()),
          m_scaleY(renderer.GetProjScaleY()),
          m_centreX(static_cast<float>(renderer.GetHalfWidth())),
          m_centreY(static_cast<float>(renderer.GetHalfHeight())) {}

    // The corners in view space onto the screen, into `out`: the screen x,
    // y and rhw (plus `depthBias`) and the depth (0 without `computeDepth`)
    // of each; the rest of `out` is left alone. A corner at or behind the eye
    // lies in the screen's centre with rhw 0.
    void ProjectQuad(const ViewCorners& p, float depthBias, bool computeDepth, TLVERTEX (&out)[4]) const {
        const projection_lanes::ScreenLanes screen = projection_lanes::ViewOntoScreen(
            p.axis[0], p.axis[1], p.axis[2], m_scaleX, m_scaleY, m_centreX, m_centreY);
        const FloatLanes rhw = screen.rhw + depthBias;
        const FloatLanes depth = computeDepth ? projection_lanes::ProjectedDepth(rhw, 1.0f / rhw)
                                              : projection_lanes::AllLanes(0.0f);
        projection_lanes::StoreVertexPoints(screen.x, screen.y, depth, rhw, 4, out);
    }

    // ProjectQuad with a depth bias of 0, for quads that seldom need the
    // projection's fallbacks: the corners are projected as they stand, and
    // only when a corner needs a fallback is the quad projected again by
    // ProjectQuad. The same vertices as ProjectQuad(p, 0.0f, ...), bit for
    // bit: adding a bias of 0 to an rhw above 0 leaves it as it is.
    void ProjectQuadUnbiased(const ViewCorners& p, bool computeDepth, TLVERTEX (&out)[4]) const {
        const projection_lanes::PlainScreenLanes onScreen = projection_lanes::ViewOntoScreenPlainly(
            p.axis[0], p.axis[1], p.axis[2], m_scaleX, m_scaleY, m_centreX, m_centreY);
        if (!onScreen.plain) {
            ProjectQuad(p, 0.0f, computeDepth, out);
            return;
        }
        const FloatLanes rhw = onScreen.screen.rhw;
        const FloatLanes depth =
            computeDepth ? ProjectedDepthInRange(rhw, 1.0f / rhw) : projection_lanes::AllLanes(0.0f);
        projection_lanes::StoreVertexPoints(onScreen.screen.x, onScreen.screen.y, depth, rhw, 4, out);
    }

    // ProjectQuadUnbiased of two quads at once, their corners side by side
    // in 8-wide lanes, the first quad's in lanes 0 to 3: the same vertices,
    // bit for bit. When a corner of either quad needs a fallback, each quad
    // is projected by ProjectQuadUnbiased on its own, the first one first.
    void ProjectQuadPairUnbiased(const projection_lanes::EightLanes& x, const projection_lanes::EightLanes& y,
                                 const projection_lanes::EightLanes& z, bool computeDepth,
                                 TLVERTEX (&firstOut)[4], TLVERTEX (&secondOut)[4]) const {
        if (projection_lanes::StorePlainQuadPairPoints(x, y, z, m_scaleX, m_scaleY, m_centreX, m_centreY,
                                                       computeDepth, firstOut, secondOut))
            return;
        const ViewCorners first{{__builtin_shufflevector(x, x, 0, 1, 2, 3),
                                 __builtin_shufflevector(y, y, 0, 1, 2, 3),
                                 __builtin_shufflevector(z, z, 0, 1, 2, 3)}};
        const ViewCorners second{{__builtin_shufflevector(x, x, 4, 5, 6, 7),
                                  __builtin_shufflevector(y, y, 4, 5, 6, 7),
                                  __builtin_shufflevector(z, z, 4, 5, 6, 7)}};
        ProjectQuadUnbiased(first, computeDepth, firstOut);
        ProjectQuadUnbiased(second, computeDepth, secondOut);
    }

private:
    float m_scaleX;
    float m_scaleY;
    float m_centreX;
    float m_centreY;
};

// The quad's corners through its matrix to view space. With its own matrix
// the quad is matrix x view; without, it is (matrix x yaw, moved to pos) x
// view, with yaw x view taken once a frame: matrix x (yaw x view), then pos
// carried through the view. C3dMatrix::MakeProduct written out, a row's
// three columns at once: the same products and sums in the same order give
// the same corners, bit for bit.
[[gnu::always_inline]] inline ViewCorners QuadInView(const C3dMatrix& matrix, const C3dVector& pos,
                                                     bool useOwnMatrix, const LaneRows& view,
                                                     const LaneRows& yawThenView, FloatLanes cornerX,
                                                     FloatLanes cornerY, FloatLanes cornerZ) {
    const LaneRows& rows = useOwnMatrix ? view : yawThenView;
    FloatLanes m3 = RowTimes(matrix.m[3], rows) + rows.row[3];
    if (!useOwnMatrix) m3 = m3 + CarriedThroughView(pos, view);
    return CornersInView(cornerX, cornerY, cornerZ, RowTimes(matrix.m[0], rows), RowTimes(matrix.m[1], rows),
                         RowTimes(matrix.m[2], rows), m3);
}

// The live view's matrix and, unless the quads keep their own matrix, the
// camera-facing turn for the view's longitude times it, as padded rows;
// false without a renderer or a view, when nothing is drawn.
bool LiveViewRows(bool useOwnMatrix, LaneRows& viewRows, LaneRows& yawThenViewRows);

}  // namespace particle_quad
