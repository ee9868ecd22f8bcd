#include "platform/native/GlCoveredTriangles.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/RenderStates.h"

namespace platform {

namespace {

// Whether a depth test of `depthFunc` can pass a fragment over a depth
// nearer than the fragment's own. Fragment depth is clamped to 0..1, so over
// the near depth (0) Never, Less, Equal and LessEqual pass only fragments of
// depth 0, which write 0 again.
bool PassesOverNearerDepth(uint32_t depthFunc) {
    return depthFunc != Compare::Never && depthFunc != Compare::Less && depthFunc != Compare::Equal &&
           depthFunc != Compare::LessEqual;
}

bool MayWriteFartherDepth(const GlBatch& batch, const GlSurface* backBuffer) {
    const GlDrawState& state = batch.state;
    return state.target == backBuffer && state.depthTest && state.depthWrite &&
           PassesOverNearerDepth(state.depthFunc);
}

// The pixels a triangle may touch, as the device's screen boxes of draws are
// made; empty when a corner is not finite, so that such a triangle is never
// under a box.
GlScreenBox TriangleBox(const GlBatch& batch, size_t first) {
    const size_t stride = StrideOf(batch.state.vertexFormat);
    GlVertexRange range;
    for (size_t corner = 0; corner < 3; ++corner) {
        const size_t vertex = batch.indices[first + corner];
        if (!range.Add(batch.vertices.data() + vertex * stride)) return {};
    }
    return range.Pixels();
}

bool Inside(const GlScreenBox& inner, const GlScreenBox& outer) {
    return inner.left < inner.right && inner.left >= outer.left && inner.top >= outer.top &&
           inner.right <= outer.right && inner.bottom <= outer.bottom;
}

}  // namespace

void GlCoveredTriangles::Find(const GlDrawQueue& queue, const std::vector<GlScreenBox>& boxes,
                              const std::vector<size_t>& owners, const GlSurface* backBuffer) {
    m_boxes.clear();
    for (size_t at = 0; at < boxes.size() && at < owners.size(); ++at) {
        bool staysNear = true;
        for (size_t index = 0; index < queue.GetBatchCount() && staysNear; ++index) {
            const GlBatch& batch = queue.GetBatch(index);
            staysNear = !(MayWriteFartherDepth(batch, backBuffer) && batch.Touches(boxes[at]));
        }
        if (staysNear) m_boxes.push_back({boxes[at], owners[at]});
    }
}

const std::vector<uint32_t>& GlCoveredTriangles::KeptIndices(const GlBatch& batch, size_t index,
                                                             const GlSurface* backBuffer) {
    const bool coveredLater = std::any_of(m_boxes.begin(), m_boxes.end(), [&](const CoverBox& cover) {
        return cover.owner > index && batch.Touches(cover.box);
    });
    if (!coveredLater || batch.state.target != backBuffer || batch.state.mode != GL_TRIANGLES) return batch.indices;
    m_kept.clear();
    for (size_t first = 0; first + 2 < batch.indices.size(); first += 3) {
        if (UnderLaterCover(batch, first, index)) continue;
        m_kept.insert(m_kept.end(), batch.indices.begin() + static_cast<std::ptrdiff_t>(first),
                      batch.indices.begin() + static_cast<std::ptrdiff_t>(first + 3));
    }
    return m_kept;
}

bool GlCoveredTriangles::UnderLaterCover(const GlBatch& batch, size_t first, size_t index) const {
    const GlScreenBox pixels = TriangleBox(batch, first);
    return std::any_of(m_boxes.begin(), m_boxes.end(), [&](const CoverBox& cover) {
        return cover.owner > index && Inside(pixels, cover.box);
    });
}

}  // namespace platform
