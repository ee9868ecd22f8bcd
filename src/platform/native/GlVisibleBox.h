#pragma once

#include "platform/native/GlDrawQueue.h"

namespace platform {

class GlSurface;

// Finds the pixels of `backBuffer` that a draw of `batch` may change, for
// a batch whose fragments over clear texels (alpha 0) leave the target as
// it was: stage 0 alone samples a texture's one level, clamped to its
// edges, and takes its alpha from the texel (or a product with it), the
// blend keeps the target for a source of alpha 0, and no depth is written.
// An axis-aligned quad of the batch then changes only the pixels whose
// sample may read a texel that is not clear (its whole filter footprint,
// with half a texel to spare for rounding); any other triangle may change
// its whole box. `box` is their union, empty when the batch changes nothing.
// False when the states do not allow the cut.
bool FindVisibleBox(const GlBatch& batch, const GlSurface* backBuffer, GlScreenBox& box);

}  // namespace platform
