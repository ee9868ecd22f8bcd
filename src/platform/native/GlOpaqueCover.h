#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/native/GlDrawQueue.h"
#include "platform/native/GlScreenQuad.h"

namespace platform {

class GlSurface;

// The boxes of a flush's back buffer whose every pixel opaque draws set to
// their own colour whatever the target held there: axis-aligned quads of
// opaque vertices over opaque texels, drawn into the back buffer without the
// depth test, with a blend that then keeps the source alone and no colour key
// or alpha test that drops such a fragment.
//
// The boxes are conservative: a pixel counts when every quad that may draw it
// samples only opaque texels there (its whole filter footprint, with half a
// texel to spare for rounding; a texture clamped to its edges reads its edge
// texels past them). Quads that meet along whole common edges (a window drawn
// as pieces side by side) are taken as one rectangle: GL draws a pixel on a
// common edge with exactly one of the two, so the pixels along the seam are
// covered too when both quads are opaque there.
class GlOpaqueCover {
public:
    // Forgets the quads taken in.
    void Clear();
    // Takes in the opaque quads of `batch`, batch `index` of the flush.
    void AddBatch(const GlBatch& batch, size_t index, const GlSurface* backBuffer);
    // Appends the boxes of the quads taken in, with for each the first batch
    // that draws in it to `owners`. Boxes smaller than a band worth the
    // trouble on either side are left out.
    void FindBoxes(std::vector<GlScreenBox>& boxes, std::vector<size_t>& owners);

    // A run of pixels of a row: first included, end excluded.
    struct Span {
        int32_t first = 0;
        int32_t end = 0;
    };

private:
    // Sides of a rectangle, in the order of a box's fields.
    enum Side : size_t { Left, Top, Right, Bottom };

    struct Quad {
        std::array<float, 4> edges{};  // its corners' positions, by side
        float rhw = 0.0f;              // of its corners
        GlScreenBox drawn;             // the pixels whose sample lies inside, clear of the edges
        GlScreenBox reach;             // the pixels it may draw: `drawn` and one around it, in the viewport
        GlScreenBox viewport;
        size_t batch = 0;
        // m_spans[firstSpan + y - reach.top]: the pixels of row y of `reach`
        // that take an opaque colour when the quad draws them.
        size_t firstSpan = 0;
    };

    // Quads that tile a rectangle, meeting along whole common edges.
    struct Tiling {
        std::array<float, 4> edges{};
        float rhw = 0.0f;  // of every corner, so that the common edges land on the same pixels
        // Along each side, where the sides of the quads on it meet.
        std::array<std::vector<float>, 4> joints;
        GlScreenBox viewport;
        std::vector<size_t> quads;
        size_t owner = 0;    // the first of the quads' batches
        bool taken = false;  // joined into another
    };

    // Rows of a tiling with the same covered spans.
    struct Band {
        int32_t top = 0;
        int32_t bottom = 0;
        std::vector<Span> spans;
    };

    void AddQuad(const GlScreenQuad& quad, const std::array<float, 4>& edges, float rhw,
                 const GlDrawState& state, const GlScreenBox& viewport, size_t batch);
    void JoinTilings();
    static bool MeetAlong(const Tiling& first, const Tiling& second, size_t axis);
    static void Join(Tiling& first, Tiling& second, size_t axis);
    void FindBands(const Tiling& tiling);
    void CoveredSpans(const Tiling& tiling, const GlScreenBox& box, int32_t y,
                      std::vector<Span>& spans) const;
    void AddBandBoxes(size_t owner, std::vector<GlScreenBox>& boxes, std::vector<size_t>& owners) const;

    std::vector<Quad> m_quads;
    std::vector<Span> m_spans;
    std::vector<Tiling> m_tilings;
    std::vector<Band> m_bands;     // of one tiling, reused
    std::vector<Span> m_rowSpans;  // of one row, reused
};

}  // namespace platform
