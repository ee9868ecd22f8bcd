#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>

namespace platform {

// What one texture stage contributes to a fragment shader. Operation and
// argument numbers are those of the stage states.
struct GlStageKey {
    bool runs = false;      // the stage computes a colour (it is enabled and has a texture)
    bool keyed = false;     // its texture's colour key discards texels
    bool secondUv = false;  // it reads the second texture coordinate set
    uint32_t colourOp = 0;
    uint32_t colourArg1 = 0;
    uint32_t colourArg2 = 0;
    uint32_t alphaOp = 0;
    uint32_t alphaArg1 = 0;
    uint32_t alphaArg2 = 0;

    auto operator<=>(const GlStageKey&) const = default;
};

// Everything that decides which fragment shader a draw needs. Values that
// only feed the computation (texture factor, alpha reference, fog colour,
// colour key ranges) are uniforms and not part of the key.
struct GlShaderKey {
    std::array<GlStageKey, 2> stages{};
    uint32_t alphaFunc = 0;  // 0: no alpha test; else the comparison
    bool fog = false;
    // The last stage that runs clamps its result to 0..1, as the stages
    // before it do. Without that clamp the result leaves the shader as it
    // is, and the GL clamps it all the same: every target has fixed-point
    // channels, and GL clamps a colour to 0..1 before it blends it or writes
    // it there. The alpha test clamps the alpha it compares. Fog reads the
    // result before the GL does, so it needs the clamp.
    bool clampsLastStage = false;
    // Every vertex of the draw has the same diffuse colour: the shaders pass
    // it on flat, so that the rasteriser does not interpolate a constant at
    // every pixel (and every pixel reads the vertices' value as it is).
    bool flatDiffuse = false;

    auto operator<=>(const GlShaderKey&) const = default;
};

// The vertex shader of the programs: it turns transformed-and-lit vertices
// into clip positions, and passes the diffuse colour on flat when `flatDiffuse`.
std::string MakeGlVertexShaderSource(bool flatDiffuse);

// The fragment shader of `key`: the stages that run, the colour keys, vertex
// fog and the alpha test, with no branch on the stage states and no discard
// where neither a colour key nor the alpha test is used. Each stage clamps its
// result, the last one only when the key asks for it.
std::string MakeGlFragmentShaderSource(const GlShaderKey& key);

}  // namespace platform
