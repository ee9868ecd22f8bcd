#include "platform/native/GlOpaqueCover.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/RenderStates.h"
#include "platform/native/GlOpaqueRows.h"
#include "platform/native/GlScreenQuad.h"
#include "platform/native/GlSurface.h"

namespace platform {

namespace {

// Bands of rows smaller than this on either side are left out.
constexpr int32_t kSmallestBand = 16;
// At most this many boxes a quad.
constexpr size_t kBandsAQuad = 4;
// Whether an alpha `argument` of stage 0 reads a value that is 1 for opaque
// vertices over opaque texels.
bool ReadsOpaqueAlpha(uint32_t argument) {
    const uint32_t source = argument & TextureArg::SourceMask;
    const bool plain = (argument & ~TextureArg::SourceMask) == 0;
    return plain &&
           (source == TextureArg::Diffuse || source == TextureArg::Current || source == TextureArg::Texture);
}

// Whether stage 0 gives alpha 1 for opaque vertices over opaque texels.
bool StageKeepsAlphaOne(const GlStageKey& stage) {
    if (stage.alphaOp <= TextureOp::Disable || stage.alphaOp == TextureOp::ModulateAlphaAddColor) return true;
    switch (stage.alphaOp) {
        case TextureOp::SelectArg1:
            return ReadsOpaqueAlpha(stage.alphaArg1);
        case TextureOp::SelectArg2:
            return ReadsOpaqueAlpha(stage.alphaArg2);
        case TextureOp::Modulate:
            return ReadsOpaqueAlpha(stage.alphaArg1) && ReadsOpaqueAlpha(stage.alphaArg2);
        default:
            return false;
    }
}

// Whether the alpha test keeps a fragment of alpha 255.
bool AlphaTestKeepsOpaque(uint32_t alphaFunc, uint32_t alphaRef) {
    const uint32_t reference = alphaRef & 255;
    switch (alphaFunc) {
        case 0:
        case Compare::Always:
        case Compare::GreaterEqual:
            return true;
        case Compare::Greater:
        case Compare::NotEqual:
            return reference != 255;
        case Compare::Equal:
        case Compare::LessEqual:
            return reference == 255;
        default:
            return false;
    }
}

// Whether a fragment of alpha 1 leaves the colour of the source alone in the target.
bool BlendKeepsOpaqueSource(const GlDrawState& state) {
    if (!state.blend) return true;
    if (state.sourceBlend == Blend::BothSrcAlpha) return true;
    return state.sourceBlend == Blend::SrcAlpha && state.destBlend == Blend::InvSrcAlpha;
}

bool StatesDrawOpaque(const GlDrawState& state, const GlSurface* backBuffer) {
    if (state.target != backBuffer || state.target == nullptr || state.mode != GL_TRIANGLES) return false;
    if (state.depthTest || !BlendKeepsOpaqueSource(state)) return false;
    if (!AlphaTestKeepsOpaque(state.shader.alphaFunc, state.alphaRef)) return false;
    const GlStageKey& first = state.shader.stages[0];
    if (state.shader.stages[1].runs) return false;
    if (!first.runs) return true;
    if (first.keyed || !StageKeepsAlphaOne(first)) return false;
    const GlSurface* texture = state.textures[0];
    if (texture == nullptr || texture->IsRenderTarget() || texture->IsLocked()) return false;
    // Only the top level is sampled.
    const int32_t minFilter = state.samplers[0].minFilter;
    return minFilter == GL_NEAREST || minFilter == GL_LINEAR;
}

// The opaque texels common to the rows that a sample at texel row `v` may
// read, with half a texel to spare.
GlOpaqueRows::Run RunAt(const GlOpaqueRows& rows, double v) {
    const double low = std::floor(v - 1.0);
    const double high = std::floor(v + 1.0);
    if (!(low >= 0.0 && high < rows.GetRowCount())) return {};
    GlOpaqueRows::Run common = rows.GetRun(static_cast<int32_t>(low));
    for (auto row = static_cast<int32_t>(low) + 1; row <= static_cast<int32_t>(high); ++row) {
        const GlOpaqueRows::Run& run = rows.GetRun(row);
        common = {std::max(common.first, run.first), std::min(common.end, run.end)};
    }
    return common;
}

// The pixels of row `y` of `quad` whose sample reads only texels of `run`:
// its coordinate at least a texel inside either end.
void PixelsOver(const GlScreenQuad& quad, const GlOpaqueRows::Run& run, int32_t& first, int32_t& end) {
    first = quad.pixels.left;
    end = first;
    if (run.end - run.first < 3) return;
    const double low = (run.first + 1.0 - quad.uOffset) / quad.uScale - kGlSampleOffset;
    const double high = (run.end - 1.0 - quad.uOffset) / quad.uScale - kGlSampleOffset;
    // Written so that NaN leaves the row empty.
    if (!(low <= high)) return;
    const auto left = static_cast<double>(quad.pixels.left);
    const auto right = static_cast<double>(quad.pixels.right);
    first = static_cast<int32_t>(std::clamp(std::ceil(low), left, right));
    end = static_cast<int32_t>(std::clamp(std::floor(high) + 1.0, left, right));
    if (end < first) end = first;
}

// Bands of rows of `quad` over opaque texels, as boxes.
void AddOpaqueBands(const GlScreenQuad& quad, const GlOpaqueRows* rows, std::vector<GlScreenBox>& out) {
    if (rows == nullptr) {
        out.push_back(quad.pixels);
        return;
    }
    size_t added = 0;
    GlScreenBox band{0, quad.pixels.top, 0, quad.pixels.top};
    const auto closeBand = [&](int32_t bottom) {
        band.bottom = bottom;
        if (band.right - band.left >= kSmallestBand && band.bottom - band.top >= kSmallestBand &&
            added < kBandsAQuad) {
            out.push_back(band);
            ++added;
        }
    };
    for (int32_t y = quad.pixels.top; y < quad.pixels.bottom; ++y) {
        int32_t first = 0;
        int32_t end = 0;
        PixelsOver(quad, RunAt(*rows, quad.vScale * (y + kGlSampleOffset) + quad.vOffset), first, end);
        if (first == band.left && end == band.right) continue;
        closeBand(y);
        band = {first, y, end, y};
    }
    closeBand(quad.pixels.bottom);
}

}  // namespace

void FindOpaqueCover(const GlBatch& batch, const GlSurface* backBuffer, std::vector<GlScreenBox>& out) {
    const GlDrawState& state = batch.state;
    if (!StatesDrawOpaque(state, backBuffer)) return;
    if (batch.bounds.right - batch.bounds.left < kSmallestScreenQuad ||
        batch.bounds.bottom - batch.bounds.top < kSmallestScreenQuad) {
        return;
    }
    const GlStageKey& first = state.shader.stages[0];
    const size_t stride = StrideOf(state.vertexFormat);
    if (!HoldsUv(stride, first.secondUv)) return;
    const size_t uvOffset = UvOffsetOf(first.secondUv);
    GlSurface* texture = first.runs ? state.textures[0] : nullptr;
    const GlOpaqueRows* rows = texture != nullptr ? &texture->GetOpaqueRows() : nullptr;
    const GlScreenBox viewport{state.viewport[0], state.viewport[1], state.viewport[0] + state.viewport[2],
                               state.viewport[1] + state.viewport[3]};
    const size_t vertexCount = batch.vertices.size() / stride;
    for (size_t i = 0; i + 6 <= batch.indices.size();) {
        const uint32_t* corners = batch.indices.data() + i;
        GlScreenQuad quad;
        const bool inside = std::all_of(corners, corners + 6, [vertexCount](uint32_t index) { return index < vertexCount; });
        if (!inside || !ReadScreenQuad(batch, corners, stride, uvOffset, texture, quad) ||
            !quad.opaqueVertices) {
            i += 3;
            continue;
        }
        i += 6;
        quad.pixels = quad.pixels.Intersection(viewport);
        if (quad.pixels.right - quad.pixels.left < kSmallestScreenQuad ||
            quad.pixels.bottom - quad.pixels.top < kSmallestScreenQuad) {
            continue;
        }
        if (rows != nullptr && !(quad.uScale > 0.0 && quad.vScale > 0.0)) continue;
        AddOpaqueBands(quad, rows, out);
    }
}

}  // namespace platform
