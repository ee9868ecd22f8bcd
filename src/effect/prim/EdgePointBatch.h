#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "effect/prim/CEffectPrim.h"

// `count` points onto the screen through `view` into `out`, each as
// CEffectPrim::ProjectPresetCorner projects one; blank vertices without a
// renderer.
inline void ProjectEdgePoints(const C3dVector* points, size_t count, const C3dMatrix& view, TLVertex* out) {
    if (g_renderer == nullptr) {
        std::fill_n(out, count, TLVertex{});
        return;
    }
    g_renderer->ProjectFoggedVertices(points, count, view, out);
}

// The edges of a band of quads, projected together: the two world points
// of each edge in turn, and their vertices on the screen with their fog. A
// band fills the points of up to `Edges` edges, projects them, then draws
// from the vertices; each point is projected once.
template <size_t Edges>
struct EdgePointBatch {
    static constexpr size_t kEdges = Edges;

    // The arrays are left unset: a band fills the points of each batch
    // before projecting them and reads only the vertices the projection has
    // written, fresh and whole. Setting both arrays for every band drawn
    // would cost more than the points of a small band.
    EdgePointBatch() {}

    union {
        std::array<C3dVector, 2 * Edges> points;
    };
    union {
        std::array<TLVertex, 2 * Edges> vertices;
    };

    // The points of the first `edges` edges onto the screen through `view`,
    // each as CEffectPrim::ProjectPresetCorner projects one; blank vertices
    // without a renderer.
    void Project(size_t edges, const C3dMatrix& view) {
        ProjectEdgePoints(points.data(), 2 * edges, view, vertices.data());
    }
};
