#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/native/GlDrawQueue.h"

namespace platform {

class GlSurface;

// Triangles of a flush that leave no trace: every pixel they may touch lies
// in a box of the back buffer that an opaque draw later in the flush sets
// whole (a cover box), where the depth stays the near depth given before the
// draws. Their colour is overwritten by the opaque draw, and against that
// depth they either fail the depth test or write the same near depth again,
// so the flush is sent without them. Mesa's software rasteriser shades the
// pixels of a triangle that fail the depth test all the same (and with a
// discard in the fragment shader blends them too); left out, they cost
// nothing.
class GlCoveredTriangles {
public:
    // Keeps the cover boxes of `queue`'s flush, `owners[i]` the batch that
    // covers `boxes[i]`, where the depth stays near: no batch into
    // `backBuffer` on the box writes depth with a test that a farther depth
    // passes.
    void Find(const GlDrawQueue& queue, const std::vector<GlScreenBox>& boxes, const std::vector<size_t>& owners,
              const GlSurface* backBuffer);
    // The indices of batch `index` of the flush to draw: all of them, or
    // those of the triangles not under a box covered after the batch. The
    // reference holds until the next call or Find.
    const std::vector<uint32_t>& KeptIndices(const GlBatch& batch, size_t index, const GlSurface* backBuffer);

private:
    struct CoverBox {
        GlScreenBox box;
        size_t owner = 0;
    };

    // Whether every pixel the triangle at `first` of `batch`'s indices may
    // touch lies in a box covered after batch `index`.
    bool UnderLaterCover(const GlBatch& batch, size_t first, size_t index) const;

    std::vector<CoverBox> m_boxes;
    std::vector<uint32_t> m_kept;  // reused from batch to batch
};

}  // namespace platform
