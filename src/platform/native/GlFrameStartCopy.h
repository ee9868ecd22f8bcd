#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/native/GlDrawQueue.h"
#include "platform/native/GlDrawState.h"
#include "platform/native/GlFramebufferCopy.h"

namespace platform {

// How a frame's back buffer starts: its clear, where it is, and the boxes
// given a near depth before the first draws.
struct GlFrameStart {
    uint32_t clearColour = 0;
    float clearDepth = 0.0f;
    uint32_t clearStencil = 0;
    bool inWindow = false;
    std::vector<GlScreenBox> nearDepthBoxes;

    bool operator==(const GlFrameStart& other) const;
};

// What a batch of a frame's start was drawn with: its states, the textures
// by unique id and content version, and its vertices and indices.
struct GlStartBatch {
    GlDrawState state;  // without the texture and target addresses
    std::array<uint64_t, 2> textureIds{};
    std::array<uint64_t, 2> textureVersions{};
    std::vector<uint8_t> vertices;
    std::vector<uint32_t> indices;
};

// What a flush of a freshly cleared back buffer does with the kept copy.
struct GlStartPlan {
    static constexpr size_t kNoCopy = ~size_t{0};
    size_t restored = 0;         // the leading batches the copy stands for: put it back, send the rest
    size_t copyAfter = kNoCopy;  // take a new copy after this many batches
};

// A frame whose back buffer starts as the last one did, cleared alike and
// then drawn with the same leading batches, has the same pixels, depth and
// stencil after them. This keeps one copy of the back buffer taken after
// such batches, and the batches it stands for, so that a later frame with
// the same start puts the copy back in place of drawing them.
//
// The batches are compared byte for byte with the last frame's start; a
// copy is taken when the kept one cannot be put back and the leading batches
// equal to the last frame's shade at least the back buffer's area (less is
// not worth a copy of the whole back buffer). A copy that can be put back is
// kept even when more batches than it stands for repeat: a batch that
// repeats only now and then (a sprite that stood still for a frame) would
// otherwise make the copy longer in one frame and unfit in the next, and
// cost a copy each time. A texture is known by its unique id, not
// its address, and by its content version, read before the batches go out:
// a change after that shows as a newer version next frame.
class GlFrameStartCopy {
public:
    // A flush of `queue`, all into the back buffer of `area` (its size), that
    // follows `start` with nothing between. Reads the textures' versions.
    GlStartPlan Plan(const GlFrameStart& start, const GlDrawQueue& queue, const GlScreenBox& area);
    // Copies `source` (0: the window), which holds the back buffer after the
    // first `count` batches of `queue` (the plan's copyAfter); false when GL
    // cannot, and from then on no plan takes a copy.
    bool Take(uint32_t source, int32_t width, int32_t height, const GlDrawQueue& queue, size_t count);
    // Puts the copy back into `target`, the framebuffer it was taken from.
    void PutBack(uint32_t target);
    // After the planned flush: its batches become the start to compare the
    // next with. Takes their vertices and indices, leaving `queue` other
    // storage.
    void Remember(GlDrawQueue& queue);
    // Before the GL context goes.
    void DeleteGlObjects() { m_copy.DeleteGlObjects(); }

private:
    // Whether the queue's batch `index` equals `kept`.
    bool Same(const GlStartBatch& kept, size_t index, const GlDrawQueue& queue) const;
    // How many leading batches of `queue` equal those of `kept`.
    size_t LeadingSame(const std::vector<GlStartBatch>& kept, const GlDrawQueue& queue) const;
    static bool WorthCopying(const GlDrawQueue& queue, size_t count, const GlScreenBox& area);

    // The flush being planned, then the last frame's start.
    GlFrameStart m_start;
    std::vector<GlStartBatch> m_batches;
    GlFrameStart m_lastStart;
    std::vector<GlStartBatch> m_lastBatches;
    bool m_lastKnown = false;
    // The copy and what it stands for.
    GlFramebufferCopy m_copy;
    GlFrameStart m_copyStart;
    std::vector<GlStartBatch> m_copyBatches;
    bool m_copyKept = false;
    bool m_copyPossible = true;  // false once GL could not make or take a copy
};

}  // namespace platform
