#pragma once

#include <vector>

#include "platform/native/GlDrawQueue.h"

namespace platform {

// Appends to `out` screen boxes whose every pixel a draw of `batch` sets to
// its own colour whatever the target held there: axis-aligned quads of
// opaque vertices over opaque texels, drawn into `backBuffer` without the
// depth test, with a blend that then keeps the source alone and no colour
// key or alpha test that drops such a fragment. The boxes are conservative:
// each pixel's sample reaches only opaque texels (its whole filter footprint,
// with half a texel to spare for rounding), and only bands of a size worth
// the trouble are given.
void FindOpaqueCover(const GlBatch& batch, const GlSurface* backBuffer, std::vector<GlScreenBox>& out);

}  // namespace platform
