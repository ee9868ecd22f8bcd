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

// A 4 x 3 matrix by rows, each padded to four columns.
using MatrixRows = float[4][4];

using projection_lanes::FloatLanes;

// A quad's four corners in view space: x, y and z, each in a corner's lane.
struct ViewCorners {
    FloatLanes axis[3];
};

// A vertex's colour, specular and texture coordinates, in one wide store.
inline void StoreVertexColourUV(TLVERTEX& vertex, uint32_t diffuse, uint32_t specular, float tu, float tv) {
    using Words = uint32_t __attribute__((vector_size(16)));
    const Words words{diffuse, specular, std::bit_cast<uint32_t>(tu), std::bit_cast<uint32_t>(tv)};
    static_assert(offsetof(TLVERTEX, specular) == offsetof(TLVERTEX, diffuse) + 4 &&
                      offsetof(TLVERTEX, tu) == offsetof(TLVERTEX, diffuse) + 8 &&
                      offsetof(TLVERTEX, tv) == offsetof(TLVERTEX, diffuse) + 12,
                  "a vertex ends with its colour, specular and coordinates");
    std::memcpy(&vertex.diffuse, &words, sizeof(words));
}

// The four corners' local x, y and z, a corner in each lane, through a
// matrix (rows padded to four columns), a column at a time: x, y and z of
// each corner in view space.
inline ViewCorners CornersInView(FloatLanes cornerX, FloatLanes cornerY, FloatLanes cornerZ,
                                 const MatrixRows& m) {
    ViewCorners p;
    for (size_t column = 0; column < 3; ++column)
        p.axis[column] =
            cornerX * m[0][column] + cornerY * m[1][column] + cornerZ * m[2][column] + m[3][column];
    return p;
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

private:
    float m_scaleX;
    float m_scaleY;
    float m_centreX;
    float m_centreY;
};

// a x b: C3dMatrix::MakeProduct written out here, so that it compiles into
// the particle's own code, each row's three columns at once. The same
// products and sums in the same order give the same matrix, bit for bit.
inline void ProductRows(const C3dMatrix& a, const MatrixRows& b, MatrixRows& out) {
    // Built in a local array and stored at the end, so that the compiler
    // need not reload b after every store in case it shares out's memory.
    MatrixRows product;
    for (size_t row = 0; row < 4; ++row) {
        const float a0 = a.m[row][0];
        const float a1 = a.m[row][1];
        const float a2 = a.m[row][2];
        for (size_t column = 0; column < 4; ++column)
            product[row][column] = a0 * b[0][column] + a1 * b[1][column] + a2 * b[2][column];
    }
    for (size_t column = 0; column < 4; ++column) product[3][column] += b[3][column];
    std::memcpy(out, product, sizeof(product));
}

// The quad's matrix to view space. With its own matrix the quad is matrix x
// view; without, it is (matrix x yaw, moved to pos) x view, with yaw x view
// taken once a frame: matrix x (yaw x view), then pos carried through the view.
inline void QuadToView(const C3dMatrix& matrix, const C3dVector& pos, bool useOwnMatrix,
                       const MatrixRows& viewRows, const MatrixRows& yawThenViewRows,
                       MatrixRows& worldToView) {
    if (useOwnMatrix) {
        ProductRows(matrix, viewRows, worldToView);
        return;
    }
    ProductRows(matrix, yawThenViewRows, worldToView);
    float carried[4];
    for (size_t column = 0; column < 4; ++column)
        carried[column] =
            pos.x * viewRows[0][column] + pos.y * viewRows[1][column] + pos.z * viewRows[2][column];
    for (size_t column = 0; column < 4; ++column) worldToView[3][column] += carried[column];
}

// The live view's matrix and, unless the quads keep their own matrix, the
// camera-facing turn for the view's longitude times it, as padded rows;
// false without a renderer or a view, when nothing is drawn.
bool LiveViewRows(bool useOwnMatrix, MatrixRows& viewRows, MatrixRows& yawThenViewRows);

}  // namespace particle_quad
