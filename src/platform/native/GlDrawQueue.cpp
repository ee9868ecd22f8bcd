#include "platform/native/GlDrawQueue.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

namespace {

// How many batches back a draw looks for one with its states: the walk
// costs a comparison of states per batch passed.
constexpr size_t kLookBack = 32;
// How many draw boxes a batch keeps before it keeps its bounds alone.
constexpr size_t kKeptBoxes = 32;

}  // namespace

GlScreenBox GlScreenBox::Union(const GlScreenBox& other) const {
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

GlScreenBox GlScreenBox::Intersection(const GlScreenBox& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

int64_t GlScreenBox::Area() const {
    if (right <= left || bottom <= top) return 0;
    // Only a box without bounds (Everything) is wider or taller than this,
    // and its area would not fit.
    constexpr int64_t kWidest = std::numeric_limits<int32_t>::max();
    const int64_t width = std::min(int64_t{right} - left, kWidest);
    const int64_t height = std::min(int64_t{bottom} - top, kWidest);
    return width * height;
}

GlScreenBox GlScreenBox::Everything() {
    constexpr int32_t kFar = std::numeric_limits<int32_t>::max();
    return {-kFar, -kFar, kFar, kFar};
}

bool GlVertexRange::Add(const uint8_t* vertex) {
    float position[2];
    std::memcpy(position, vertex, sizeof(position));
    // Written so that NaN fails the comparison.
    if (!(std::fabs(position[0]) < kFarthest && std::fabs(position[1]) < kFarthest)) return false;
    m_left = std::min(m_left, position[0]);
    m_right = std::max(m_right, position[0]);
    m_top = std::min(m_top, position[1]);
    m_bottom = std::max(m_bottom, position[1]);
    return true;
}

GlScreenBox GlVertexRange::Pixels() const {
    return {static_cast<int32_t>(std::floor(m_left)) - 2, static_cast<int32_t>(std::floor(m_top)) - 2,
            static_cast<int32_t>(std::ceil(m_right)) + 2, static_cast<int32_t>(std::ceil(m_bottom)) + 2};
}

bool GlBatch::Touches(const GlScreenBox& box) const {
    if (!bounds.Overlaps(box)) return false;
    if (!boxesKept) return true;
    return std::any_of(boxes.begin(), boxes.end(),
                       [&box](const GlScreenBox& kept) { return kept.Overlaps(box); });
}

GlBatch& GlDrawQueue::BatchFor(const GlDrawState& state, const GlScreenBox& box) {
    const size_t oldest = m_used > kLookBack ? m_used - kLookBack : 0;
    for (size_t index = m_used; index > oldest; --index) {
        GlBatch& batch = m_batches[index - 1];
        if (batch.state == state) {
            AddBox(batch, box);
            return batch;
        }
        // Batches of another target are not compared pixel by pixel: the
        // draws are never moved past them.
        if (batch.state.target != state.target || batch.Touches(box)) break;
    }
    GlBatch& batch = StartBatch(state);
    batch.bounds = box;
    batch.boxes.push_back(box);
    return batch;
}

void GlDrawQueue::Clear() { m_used = 0; }

GlBatch& GlDrawQueue::StartBatch(const GlDrawState& state) {
    if (m_used == m_batches.size()) m_batches.emplace_back();
    GlBatch& batch = m_batches[m_used++];
    batch.state = state;
    batch.vertices.clear();
    batch.indices.clear();
    batch.boxes.clear();
    batch.boxesKept = true;
    return batch;
}

void GlDrawQueue::AddBox(GlBatch& batch, const GlScreenBox& box) {
    batch.bounds = batch.bounds.Union(box);
    if (!batch.boxesKept) return;
    if (batch.boxes.size() == kKeptBoxes) {
        batch.boxesKept = false;
        batch.boxes.clear();
        return;
    }
    batch.boxes.push_back(box);
}

}  // namespace platform
