#include "platform/native/GlOpaqueCover.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/RenderStates.h"
#include "platform/native/GlOpaqueRows.h"
#include "platform/native/GlSurface.h"

namespace platform {

namespace {

// Quads smaller than this on either side are not worth looking at.
constexpr int32_t kSmallestQuad = 64;
// Bands of rows smaller than this on either side are left out.
constexpr int32_t kSmallestBand = 16;
// At most this many boxes a quad.
constexpr size_t kBandsAQuad = 4;
// GL samples a pixel this far right of and below its whole-number position
// (the vertex shader's shift of half a pixel, a hair less).
constexpr double kSampleOffset = 0.00390625;

struct QuadVertex {
    float x = 0.0f;
    float y = 0.0f;
    float rhw = 0.0f;
    uint32_t diffuse = 0;
    float u = 0.0f;
    float v = 0.0f;
};

// A screen quad: its pixels, and the texel coordinate (in texels) of a
// pixel's sample as uScale * x + uOffset, vScale * y + vOffset.
struct Quad {
    GlScreenBox pixels;
    double uScale = 0.0;
    double uOffset = 0.0;
    double vScale = 0.0;
    double vOffset = 0.0;
};

QuadVertex ReadVertex(const GlBatch& batch, size_t stride, size_t uvOffset, uint32_t index) {
    const uint8_t* bytes = batch.vertices.data() + static_cast<size_t>(index) * stride;
    QuadVertex vertex;
    float position[4];
    std::memcpy(position, bytes, sizeof(position));
    vertex.x = position[0];
    vertex.y = position[1];
    vertex.rhw = position[3];
    std::memcpy(&vertex.diffuse, bytes + 16, sizeof(vertex.diffuse));
    float uv[2];
    std::memcpy(uv, bytes + uvOffset, sizeof(uv));
    vertex.u = uv[0];
    vertex.v = uv[1];
    return vertex;
}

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

// Whether the positions of the six `corners` span at least the smallest
// quad looked at: read alone first, as most quads are smaller.
bool SpansAQuadWorthTheTrouble(const GlBatch& batch, const uint32_t* corners, size_t stride) {
    float position[2];
    std::memcpy(position, batch.vertices.data() + static_cast<size_t>(corners[0]) * stride, sizeof(position));
    float left = position[0];
    float right = position[0];
    float top = position[1];
    float bottom = position[1];
    for (size_t i = 1; i < 6; ++i) {
        std::memcpy(position, batch.vertices.data() + static_cast<size_t>(corners[i]) * stride, sizeof(position));
        left = std::min(left, position[0]);
        right = std::max(right, position[0]);
        top = std::min(top, position[1]);
        bottom = std::max(bottom, position[1]);
    }
    // Written so that NaN fails too.
    return right - left >= kSmallestQuad && bottom - top >= kSmallestQuad;
}

// The quad of the two triangles from `corners` (six indices) when they
// tile an axis-aligned rectangle of opaque vertices whose texture
// coordinates follow x and y alone; false otherwise.
bool ReadQuad(const GlBatch& batch, const uint32_t* corners, size_t stride, size_t uvOffset,
              const GlSurface* texture, Quad& quad) {
    if (!SpansAQuadWorthTheTrouble(batch, corners, stride)) return false;
    std::array<QuadVertex, 6> vertices;
    for (size_t i = 0; i < vertices.size(); ++i) vertices[i] = ReadVertex(batch, stride, uvOffset, corners[i]);
    const QuadVertex& origin = vertices[0];
    float right = origin.x;
    float bottom = origin.y;
    for (const QuadVertex& vertex : vertices) {
        if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y) || !std::isfinite(vertex.u) ||
            !std::isfinite(vertex.v)) {
            return false;
        }
        if ((vertex.diffuse >> 24) != 255 || vertex.rhw != origin.rhw) return false;
        if (vertex.x != origin.x) right = vertex.x;
        if (vertex.y != origin.y) bottom = vertex.y;
    }
    const float left = std::min(origin.x, right);
    const float top = std::min(origin.y, bottom);
    right = std::max(origin.x, right);
    bottom = std::max(origin.y, bottom);
    if (!(right > left && bottom > top)) return false;
    // Each vertex a corner; u the same along each column of corners, v along each row.
    std::array<bool, 4> inFirst{};
    std::array<bool, 4> inSecond{};
    std::array<QuadVertex, 4> corner{};
    std::array<bool, 4> seen{};
    for (size_t i = 0; i < vertices.size(); ++i) {
        const QuadVertex& vertex = vertices[i];
        if ((vertex.x != left && vertex.x != right) || (vertex.y != top && vertex.y != bottom)) return false;
        const size_t at = (vertex.x == right ? 1 : 0) + (vertex.y == bottom ? 2 : 0);
        if (seen[at] && (corner[at].u != vertex.u || corner[at].v != vertex.v)) return false;
        corner[at] = vertex;
        seen[at] = true;
        (i < 3 ? inFirst : inSecond)[at] = true;
    }
    if (std::find(seen.begin(), seen.end(), false) != seen.end()) return false;
    if (corner[0].u != corner[2].u || corner[1].u != corner[3].u || corner[0].v != corner[1].v ||
        corner[2].v != corner[3].v) {
        return false;
    }
    // Each triangle has three corners; the two tile the rectangle when the
    // corners they miss lie across a diagonal (0 and 3, or 1 and 2).
    if (std::count(inFirst.begin(), inFirst.end(), true) != 3 ||
        std::count(inSecond.begin(), inSecond.end(), true) != 3) {
        return false;
    }
    const auto missed = [](const std::array<bool, 4>& in) {
        return static_cast<size_t>(std::find(in.begin(), in.end(), false) - in.begin());
    };
    if (missed(inFirst) + missed(inSecond) != 3) return false;
    // The pixels whose sample lies inside, clear of the edges.
    constexpr double kFar = 1.0e6;
    const auto inner = [](double low, double high, int32_t& first, int32_t& end) {
        if (!(low > -kFar && high < kFar)) return false;
        first = static_cast<int32_t>(std::floor(low)) + 1;
        end = static_cast<int32_t>(std::floor(high));
        return end > first;
    };
    if (!inner(left, right, quad.pixels.left, quad.pixels.right) ||
        !inner(top, bottom, quad.pixels.top, quad.pixels.bottom)) {
        return false;
    }
    const double width = texture != nullptr ? texture->GetWidth() : 0.0;
    const double height = texture != nullptr ? texture->GetHeight() : 0.0;
    quad.uScale = (static_cast<double>(corner[1].u) - corner[0].u) * width / (static_cast<double>(right) - left);
    quad.uOffset = corner[0].u * width - quad.uScale * left;
    quad.vScale = (static_cast<double>(corner[2].v) - corner[0].v) * height / (static_cast<double>(bottom) - top);
    quad.vOffset = corner[0].v * height - quad.vScale * top;
    return std::isfinite(quad.uScale) && std::isfinite(quad.uOffset) && std::isfinite(quad.vScale) &&
           std::isfinite(quad.vOffset);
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
void PixelsOver(const Quad& quad, const GlOpaqueRows::Run& run, int32_t& first, int32_t& end) {
    first = quad.pixels.left;
    end = first;
    if (run.end - run.first < 3) return;
    const double low = (run.first + 1.0 - quad.uOffset) / quad.uScale - kSampleOffset;
    const double high = (run.end - 1.0 - quad.uOffset) / quad.uScale - kSampleOffset;
    // Written so that NaN leaves the row empty.
    if (!(low <= high)) return;
    const auto left = static_cast<double>(quad.pixels.left);
    const auto right = static_cast<double>(quad.pixels.right);
    first = static_cast<int32_t>(std::clamp(std::ceil(low), left, right));
    end = static_cast<int32_t>(std::clamp(std::floor(high) + 1.0, left, right));
    if (end < first) end = first;
}

// Bands of rows of `quad` over opaque texels, as boxes.
void AddOpaqueBands(const Quad& quad, const GlOpaqueRows* rows, std::vector<GlScreenBox>& out) {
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
        PixelsOver(quad, RunAt(*rows, quad.vScale * (y + kSampleOffset) + quad.vOffset), first, end);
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
    if (batch.bounds.right - batch.bounds.left < kSmallestQuad ||
        batch.bounds.bottom - batch.bounds.top < kSmallestQuad) {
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
        Quad quad;
        const bool inside = std::all_of(corners, corners + 6, [vertexCount](uint32_t index) { return index < vertexCount; });
        if (!inside || !ReadQuad(batch, corners, stride, uvOffset, texture, quad)) {
            i += 3;
            continue;
        }
        i += 6;
        quad.pixels = {std::max(quad.pixels.left, viewport.left), std::max(quad.pixels.top, viewport.top),
                       std::min(quad.pixels.right, viewport.right), std::min(quad.pixels.bottom, viewport.bottom)};
        if (quad.pixels.right - quad.pixels.left < kSmallestQuad ||
            quad.pixels.bottom - quad.pixels.top < kSmallestQuad) {
            continue;
        }
        if (rows != nullptr && !(quad.uScale > 0.0 && quad.vScale > 0.0)) continue;
        AddOpaqueBands(quad, rows, out);
    }
}

}  // namespace platform
