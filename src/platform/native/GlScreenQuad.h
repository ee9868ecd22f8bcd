#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/native/GlDrawQueue.h"

namespace platform {

class GlSurface;

// GL samples a pixel this far right of and below its whole-number position
// (the vertex shader's shift of half a pixel, a hair less).
inline constexpr double kGlSampleOffset = 0.00390625;

// Quads smaller than this on either side are not worth looking at.
inline constexpr int32_t kSmallestScreenQuad = 64;

// Two triangles of a batch that tile an axis-aligned rectangle of the screen
// at one rhw, with texture coordinates that follow x and y alone: its
// pixels, and the texel coordinate (in texels) of a pixel's sample as
// uScale * x + uOffset, vScale * y + vOffset.
struct GlScreenQuad {
    GlScreenBox pixels;  // the pixels whose sample lies inside, clear of the edges
    double uScale = 0.0;
    double uOffset = 0.0;
    double vScale = 0.0;
    double vOffset = 0.0;
    bool opaqueVertices = false;  // every corner has a diffuse alpha of 255
};

// The quad of the two triangles from `corners` (six indices below the
// batch's vertex count) when they form one that spans at least
// kSmallestScreenQuad pixels either way; false otherwise. `uvOffset`: where
// the texture coordinates lie in a vertex; `texture` gives the texel scale
// (none: 0).
bool ReadScreenQuad(const GlBatch& batch, const uint32_t* corners, size_t stride, size_t uvOffset,
                    const GlSurface* texture, GlScreenQuad& quad);

}  // namespace platform
