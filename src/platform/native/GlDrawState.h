#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/RenderStates.h"
#include "platform/native/GlShaderSource.h"

namespace platform {

class GlSurface;

// The bytes of a vertex of `vertexFormat`: position, colour, specular and one
// pair of texture coordinates, or two.
inline size_t StrideOf(uint32_t vertexFormat) { return vertexFormat == VertexFormat::TLVertex2 ? 40 : 32; }

// Where in a vertex the texture coordinates a stage reads lie: the first
// pair, or the second.
inline size_t UvOffsetOf(bool secondUv) { return secondUv ? 32 : 24; }

// Whether a vertex of `stride` bytes holds the pair a stage reads.
inline bool HoldsUv(size_t stride, bool secondUv) { return UvOffsetOf(secondUv) + 2 * sizeof(float) <= stride; }

// The sampler settings of one stage.
struct GlSamplerState {
    int32_t wrapS = 0;
    int32_t wrapT = 0;
    uint32_t borderColour = 0;
    int32_t minFilter = 0;
    int32_t magFilter = 0;

    bool operator==(const GlSamplerState&) const = default;
};

// The colour key of a stage's texture as the shader reads it.
struct GlKeyState {
    uint32_t range[2] = {0, 0};
    uint32_t shift[4] = {0, 0, 0, 0};
    uint32_t width[4] = {0, 0, 0, 0};

    bool operator==(const GlKeyState&) const = default;
};

// Everything a draw is drawn with. Draws with equal states are drawn
// together in one GL draw when their order allows (GlDrawQueue). The members
// that differ most often between draws come first, where the comparison
// stops soonest.
struct GlDrawState {
    std::array<GlSurface*, 2> textures{};  // null for a stage that does not run
    GlSurface* target = nullptr;
    int32_t viewport[4] = {0, 0, 0, 0};  // x, y, width, height
    GlShaderKey shader;
    std::array<GlSamplerState, 2> samplers{};
    std::array<GlKeyState, 2> keys{};
    bool depthTest = false;
    uint32_t depthFunc = 0;
    bool depthWrite = false;
    bool blend = false;
    uint32_t sourceBlend = 0;
    uint32_t destBlend = 0;
    uint32_t cull = 0;
    uint32_t textureFactor = 0;
    uint32_t alphaRef = 0;
    uint32_t fogColour = 0;
    uint32_t vertexFormat = 0;
    uint32_t mode = 0;  // GL_POINTS, GL_LINES or GL_TRIANGLES

    bool operator==(const GlDrawState&) const = default;
};

// How many draws and GL state calls the device made, for tests and benchmarks.
struct GlCallCounts {
    uint64_t draws = 0;
    uint64_t stateCalls =
        0;  // calls that change GL state: binds, enables, functions, uniforms, sampler parameters
    uint64_t textureBinds = 0;  // of the state calls, the texture changes
    uint64_t presents = 0;
    // Boxes of the back buffer given a near depth before a flush's draws, so
    // that the depth-tested draws under an opaque draw there are not shaded.
    uint64_t coveredBoxes = 0;
    // Flushes that put back a copy of a frame's start in place of its first batches.
    uint64_t restoredStarts = 0;
    // Pixels of batches' boxes left out of their scissor because the
    // texels there are clear.
    uint64_t clearPixelsCut = 0;
};

}  // namespace platform
