/*
 * Works out the smallest box of pixels a queued triangle batch can change, leaving out pixels
 * where a quad would sample only clear texels. FindVisibleBox first asks StatesAllowTheCut whether
 * a clear texel really leaves the target alone, then checks the batch's size and indices, and then
 * walks the indices, taking six as a quad where it can and three otherwise. A quad goes row by row
 * through VisibleTexelsAt and AddVisiblePixels, which map texel runs back to pixel columns.
 * Anything else adds its whole box, so doubt makes the result larger, never smaller.
 */
#include "platform/native/GlVisibleBox.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/RenderStates.h"
#include "platform/native/GlClearPrimitives.h"
#include "platform/native/GlOpaqueRows.h"
#include "platform/native/GlScreenQuad.h"
#include "platform/native/GlSurface.h"

namespace platform {

namespace {

// A complemented argument is refused because it turns a texel alpha of 0 into 1.
bool ReadsTexelAlpha(uint32_t argument) {
    return (argument & TextureArg::SourceMask) == TextureArg::Texture &&
           (argument & TextureArg::Complement) == 0;
}

// Whether stage 0 gives a fragment alpha 0 where its texel's alpha is 0.
bool ClearTexelGivesClearFragment(const GlStageKey& stage) {
    switch (stage.alphaOp) {
        case TextureOp::SelectArg1:
            return ReadsTexelAlpha(stage.alphaArg1);
        case TextureOp::SelectArg2:
            return ReadsTexelAlpha(stage.alphaArg2);
        case TextureOp::Modulate:
        case TextureOp::Modulate2x:
        case TextureOp::Modulate4x:
            // Every argument is finite, so a product with 0 is 0.
            return ReadsTexelAlpha(stage.alphaArg1) || ReadsTexelAlpha(stage.alphaArg2);
        // Other operations, such as a sum, can give a visible fragment from a clear texel, so they
        // are refused.
        default:
            return false;
    }
}

bool StatesAllowTheCut(const GlDrawState& state, const GlSurface* backBuffer) {
    if (state.target != backBuffer || state.target == nullptr || state.mode != GL_TRIANGLES) return false;
    // A depth write would change the depth buffer even where the blend leaves the colour as it
    // was.
    if ((state.depthTest && state.depthWrite) || !BlendKeepsTargetAtAlphaZero(state)) return false;
    const GlStageKey& first = state.shader.stages[0];
    if (!first.runs || state.shader.stages[1].runs || !ClearTexelGivesClearFragment(first)) return false;
    const GlSurface* texture = state.textures[0];
    if (texture == nullptr || texture->IsRenderTarget() || texture->IsLocked()) return false;
    const GlSamplerState& sampler = state.samplers[0];
    // The mipmap filters may read smaller levels, which the footprint used in VisibleTexelsAt does
    // not cover.
    const bool singleLevel = sampler.minFilter == GL_NEAREST || sampler.minFilter == GL_LINEAR;
    return singleLevel && sampler.wrapS == GL_CLAMP_TO_EDGE && sampler.wrapT == GL_CLAMP_TO_EDGE;
}

// The pixels that the vertices `indices[0..count)` may touch.
GlScreenBox BoxOf(const GlBatch& batch, const uint32_t* indices, size_t count, size_t stride) {
    GlVertexRange range;
    for (size_t i = 0; i < count; ++i) {
        // A vertex that the range refuses makes the box unbounded; the caller's intersection with
        // the viewport then limits it.
        if (!range.Add(batch.vertices.data() + static_cast<size_t>(indices[i]) * stride))
            return GlScreenBox::Everything();
    }
    return range.Pixels();
}

// The texels not clear in the rows that a sample at texel row `v` may read
// (clamped to the edges), from the first to the last.
GlOpaqueRows::Run VisibleTexelsAt(const GlOpaqueRows& rows, double v) {
    const double last = rows.GetRowCount() - 1;
    // For v = 5.2 this takes rows 4 to 6, while a linear filter reads rows 4 and 5; the wider
    // reach absorbs rounding.
    const auto low = static_cast<int32_t>(std::clamp(std::floor(v - 1.0), 0.0, last));
    const auto high = static_cast<int32_t>(std::clamp(std::floor(v + 1.0), 0.0, last));
    // Starts inside out so that the first run found replaces both ends; if no row has a run, the
    // end stays below the first and the caller skips the pixel row.
    GlOpaqueRows::Run hull{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
    for (int32_t row = low; row <= high; ++row) {
        const GlOpaqueRows::Run& run = rows.GetVisibleRun(row);
        if (run.end <= run.first) continue;
        hull = {std::min(hull.first, run.first), std::max(hull.end, run.end)};
    }
    return hull;
}

// Adds to `box` the pixels of `quad`, within `outer`, whose sample may read
// a texel of `rows` that is not clear; `width`: the texels of a row. A texel
// at an edge is also read by the samples beyond it.
void AddVisiblePixels(const GlScreenQuad& quad, const GlScreenBox& outer, const GlOpaqueRows& rows,
                      int32_t width, GlScreenBox& box) {
    const auto left = static_cast<double>(outer.left);
    const auto right = static_cast<double>(outer.right);
    for (int32_t y = outer.top; y < outer.bottom; ++y) {
        const GlOpaqueRows::Run span =
            VisibleTexelsAt(rows, quad.vScale * (y + kGlSampleOffset) + quad.vOffset);
        if (span.end <= span.first) continue;
        double first = left;
        double end = right;
        // Inverts u = uScale * (x + kGlSampleOffset) + uOffset with one texel to spare. With
        // uScale 0.5, uOffset 0 and a run of 10 to 20, the sample positions are 18 and 42 before
        // the offset is taken off; the end gains one more pixel because it is exclusive.
        if (span.first > 0)
            first = std::floor((span.first - 1.0 - quad.uOffset) / quad.uScale - kGlSampleOffset);
        if (span.end < width)
            end = std::ceil((span.end + 1.0 - quad.uOffset) / quad.uScale - kGlSampleOffset) + 1.0;
        // Clamping while still in double keeps the casts below within the range of int32_t, and
        // the row within `outer`.
        first = std::clamp(first, left, right);
        end = std::clamp(end, left, right);
        if (end <= first) continue;
        const GlScreenBox row{static_cast<int32_t>(first), y, static_cast<int32_t>(end), y + 1};
        box = box.right > box.left ? box.Union(row) : row;
    }
}

}  // namespace

bool FindVisibleBox(const GlBatch& batch, const GlSurface* backBuffer, GlScreenBox& box) {
    const GlDrawState& state = batch.state;
    if (!StatesAllowTheCut(state, backBuffer)) return false;
    if (batch.bounds.right - batch.bounds.left < kSmallestScreenQuad ||
        batch.bounds.bottom - batch.bounds.top < kSmallestScreenQuad) {
        return false;
    }
    const size_t stride = StrideOf(state.vertexFormat);
    const bool secondUv = state.shader.stages[0].secondUv;
    if (!HoldsUv(stride, secondUv)) return false;
    GlSurface* texture = state.textures[0];
    const GlOpaqueRows& rows = texture->GetOpaqueRows();
    const size_t vertexCount = batch.vertices.size() / stride;
    // BoxOf turns indices into vertex addresses without a check, so one index out of range refuses
    // the whole batch. The refusals all come before `box` is reset, so on false it keeps its old
    // value.
    const bool inside = std::all_of(batch.indices.begin(), batch.indices.end(),
                                    [vertexCount](uint32_t index) { return index < vertexCount; });
    if (!inside) return false;
    const GlScreenBox viewport{state.viewport[0], state.viewport[1], state.viewport[0] + state.viewport[2],
                               state.viewport[1] + state.viewport[3]};
    box = {};
    for (size_t i = 0; i + 3 <= batch.indices.size();) {
        const uint32_t* corners = batch.indices.data() + i;
        GlScreenQuad quad;
        // AddVisiblePixels divides by uScale and expects columns to grow with u, so a mirrored
        // quad is handled as separate triangles.
        const bool isQuad = i + 6 <= batch.indices.size() &&
                            ReadScreenQuad(batch, corners, stride, UvOffsetOf(secondUv), texture, quad) &&
                            quad.uScale > 0.0 && quad.vScale > 0.0;
        const size_t cornerCount = isQuad ? 6 : 3;
        const GlScreenBox outer = BoxOf(batch, corners, cornerCount, stride).Intersection(viewport);
        if (outer.right <= outer.left || outer.bottom <= outer.top) {
            // Outside the viewport: the scissor keeps it from every pixel.
        } else if (isQuad) {
            AddVisiblePixels(quad, outer, rows, texture->GetWidth(), box);
        } else {
            // The first box replaces the empty one, so the zero corner of an empty box never
            // enters the union.
            box = box.right > box.left ? box.Union(outer) : outer;
        }
        i += cornerCount;
    }
    return true;
}

}  // namespace platform
