/*
 * Lets a flush that begins like an earlier one reuse a framebuffer copy instead of drawing its
 * leading batches again. Plan keys the queue's batches into m_batches and compares them with the
 * kept copy and with the last frame. The caller then either puts the copy back or, after the
 * planned number of batches, calls Take. Remember comes last, since it empties the queue's
 * geometry, and both it and Take rely on the m_batches that Plan filled from the same queue.
 */
#include "platform/native/GlFrameStartCopy.h"

#include <algorithm>
#include <utility>

#include "platform/native/GlSurface.h"

namespace platform {

bool GlFrameStart::operator==(const GlFrameStart& other) const {
    // Boxes compare in order, so the same boxes listed differently count as another start.
    return clearColour == other.clearColour && clearDepth == other.clearDepth &&
           clearStencil == other.clearStencil && inWindow == other.inWindow &&
           nearDepthBoxes == other.nearDepthBoxes;
}

GlStartPlan GlFrameStartCopy::Plan(const GlFrameStart& start, const GlDrawQueue& queue,
                                   const GlScreenBox& area) {
    m_start = start;
    m_batches.resize(queue.GetBatchCount());
    for (size_t index = 0; index < m_batches.size(); ++index) {
        const GlBatch& batch = queue.GetBatch(index);
        GlStartBatch& key = m_batches[index];
        key.state = batch.state;
        key.state.target = nullptr;
        for (size_t stage = 0; stage < key.state.textures.size(); ++stage) {
            const GlSurface* texture = batch.state.textures[stage];
            key.textureIds[stage] = texture != nullptr ? texture->GetUniqueId() : 0;
            key.textureVersions[stage] = texture != nullptr ? texture->GetContentVersion() : 0;
            key.state.textures[stage] = nullptr;
        }
        // The geometry stays empty here: Same reads it from the queue, and Take or Remember fills
        // it in later.
        key.vertices.clear();
        key.indices.clear();
    }
    GlStartPlan plan;
    // The copy fits only whole: one of 3 batches is restored when all 3 lead the flush, and not
    // when just 2 match.
    const bool copyFits = m_copyKept && m_copyStart == start && m_copyBatches.size() <= m_batches.size() &&
                          LeadingSame(m_copyBatches, queue) == m_copyBatches.size();
    if (copyFits) plan.restored = m_copyBatches.size();
    const size_t same = m_lastKnown && m_lastStart == start ? LeadingSame(m_lastBatches, queue) : 0;
    if (m_copyPossible && !copyFits && same > 0 && WorthCopying(queue, same, area)) plan.copyAfter = same;
    return plan;
}

bool GlFrameStartCopy::Take(uint32_t source, int32_t width, int32_t height, const GlDrawQueue& queue,
                            size_t count) {
    // A failed take also gives up the previous copy, so later plans neither restore nor copy.
    m_copyKept = m_copy.Take(source, width, height);
    if (!m_copyKept) {
        m_copyPossible = false;
        return false;
    }
    m_copyStart = m_start;
    m_copyBatches.assign(m_batches.begin(), m_batches.begin() + static_cast<std::ptrdiff_t>(count));
    for (size_t index = 0; index < count; ++index) {
        // Copied rather than swapped, because Remember still needs the queue's geometry.
        m_copyBatches[index].vertices = queue.GetBatch(index).vertices;
        m_copyBatches[index].indices = queue.GetBatch(index).indices;
    }
    return true;
}

void GlFrameStartCopy::PutBack(uint32_t target) { m_copy.PutBack(target); }

void GlFrameStartCopy::Remember(GlDrawQueue& queue) {
    for (size_t index = 0; index < m_batches.size(); ++index) {
        GlBatch& batch = queue.GetBatch(index);
        std::swap(m_batches[index].vertices, batch.vertices);
        std::swap(m_batches[index].indices, batch.indices);
    }
    // The older frame's vectors land in m_batches, where the next Plan clears and reuses them.
    std::swap(m_batches, m_lastBatches);
    m_lastStart = m_start;
    m_lastKnown = true;
}

bool GlFrameStartCopy::Same(const GlStartBatch& kept, size_t index, const GlDrawQueue& queue) const {
    const GlStartBatch& key = m_batches[index];
    const GlBatch& batch = queue.GetBatch(index);
    return kept.textureIds == key.textureIds && kept.textureVersions == key.textureVersions &&
           kept.state == key.state && kept.indices == batch.indices && kept.vertices == batch.vertices;
}

size_t GlFrameStartCopy::LeadingSame(const std::vector<GlStartBatch>& kept, const GlDrawQueue& queue) const {
    const size_t most = std::min(kept.size(), m_batches.size());
    size_t count = 0;
    while (count < most && Same(kept[count], count, queue)) ++count;
    return count;
}

// Overlapping batches count each time: on 800x600, boxes of 800x400 and 800x200 sum to 480000
// pixels, just enough.
bool GlFrameStartCopy::WorthCopying(const GlDrawQueue& queue, size_t count, const GlScreenBox& area) {
    int64_t shaded = 0;
    for (size_t index = 0; index < count; ++index)
        shaded += queue.GetBatch(index).bounds.Intersection(area).Area();
    return shaded >= area.Area();
}

}  // namespace platform
