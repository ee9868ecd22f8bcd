#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/native/GlDrawState.h"

namespace platform {

// The pixels a draw may touch, in pixels of its target: left and top
// included, right and bottom excluded.
struct GlScreenBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool operator==(const GlScreenBox&) const = default;
    bool Overlaps(const GlScreenBox& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    // The smallest box holding both.
    GlScreenBox Union(const GlScreenBox& other) const;
    // The pixels in both; empty (right <= left or bottom <= top) when they
    // do not overlap.
    GlScreenBox Intersection(const GlScreenBox& other) const;
    // The number of pixels in the box; 0 when it is empty. A side longer
    // than the largest int32_t counts as that long.
    int64_t Area() const;
    // A box that overlaps every other.
    static GlScreenBox Everything();
};

// The range of the screen positions of a draw's vertices, taken one vertex
// at a time, and the pixels the draw may touch. The shader keeps a vertex's
// x and y as screen pixels whatever its rhw, so their range, widened by two
// pixels for the pixel centres and for points and lines, holds the draw.
class GlVertexRange {
public:
    // Takes in the x and y at the start of `vertex`; false when they are not
    // finite (NaN included), and the range then says nothing.
    bool Add(const uint8_t* vertex);
    // The pixels the vertices taken in may touch.
    GlScreenBox Pixels() const;

private:
    static constexpr float kFarthest = 1.0e9f;
    float m_left = kFarthest;
    float m_top = kFarthest;
    float m_right = -kFarthest;
    float m_bottom = -kFarthest;
};

// A GL draw being collected: its states, the vertices and indices of its
// draws, and where those draws lie on the target.
struct GlBatch {
    GlDrawState state;
    std::vector<uint8_t> vertices;
    std::vector<uint32_t> indices;
    GlScreenBox bounds;
    // The boxes of the draws one by one; once there are too many to look
    // through, only `bounds` is kept.
    std::vector<GlScreenBox> boxes;
    bool boxesKept = true;

    // Whether a draw in this batch may touch a pixel of `box`.
    bool Touches(const GlScreenBox& box) const;
};

// The draws the device collects before they go to the GL, in the order the
// GL draws them. A draw joins the latest batch with equal states when no
// batch after that one touches any pixel the draw may touch: drawn earlier,
// it changes no pixel that a draw between would have changed, so the picture
// is the same as with every draw in the order given, with fewer GL draws and
// state changes. Otherwise it starts a batch at the end.
class GlDrawQueue {
public:
    // The batch that a draw with `state` on the pixels of `box` joins; the
    // box is recorded in it. The caller appends the draw's vertices and
    // indices. The reference holds until the next call or Clear.
    GlBatch& BatchFor(const GlDrawState& state, const GlScreenBox& box);

    bool Empty() const { return m_used == 0; }
    size_t GetBatchCount() const { return m_used; }
    GlBatch& GetBatch(size_t index) { return m_batches[index]; }
    const GlBatch& GetBatch(size_t index) const { return m_batches[index]; }
    // Forgets the batches (their storage is kept for the next ones).
    void Clear();

private:
    GlBatch& StartBatch(const GlDrawState& state);
    static void AddBox(GlBatch& batch, const GlScreenBox& box);

    std::vector<GlBatch> m_batches;
    size_t m_used = 0;
};

}  // namespace platform
