#include "platform/native/GlOpaqueCover.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/RenderStates.h"
#include "platform/native/GlOpaqueRows.h"
#include "platform/native/GlSurface.h"

namespace platform {

namespace {

// Boxes smaller than this on either side are left out.
constexpr int32_t kSmallestBand = 16;
// At most this many quads a flush are looked at, and this many bands of rows a rectangle.
constexpr size_t kMostQuads = 64;
constexpr size_t kMostBands = 64;
constexpr double kFar = 1.0e9;
constexpr float kFarPosition = 1.0e9f;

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

// `texel` moved into 0..last; NaN stays NaN.
double ClampToEdge(double texel, double last) {
    if (texel < 0.0) return 0.0;
    if (texel > last) return last;
    return texel;
}

// The opaque texels common to the rows that a sample at texel row `v` may
// read, with half a texel to spare; rows past the edges are the edge rows
// when `clamped`, and read nothing opaque otherwise.
GlOpaqueRows::Run RunAt(const GlOpaqueRows& rows, double v, bool clamped) {
    const double last = rows.GetRowCount() - 1.0;
    double low = std::floor(v - 1.0);
    double high = std::floor(v + 1.0);
    if (clamped) {
        low = ClampToEdge(low, last);
        high = ClampToEdge(high, last);
    }
    if (!(low >= 0.0 && high <= last)) return {};
    GlOpaqueRows::Run common = rows.GetRun(static_cast<int32_t>(low));
    for (auto row = static_cast<int32_t>(low) + 1; row <= static_cast<int32_t>(high); ++row) {
        const GlOpaqueRows::Run& run = rows.GetRun(row);
        common = {std::max(common.first, run.first), std::min(common.end, run.end)};
    }
    return common;
}

// The pixels from `left` to `right` of a row of `quad` whose sample reads
// only texels of `run` of a texture `width` texels wide: its coordinate at
// least a texel inside either end, or anywhere past an end at the texture's
// edge when it is `clamped` there.
GlOpaqueCover::Span PixelsOver(const GlScreenQuad& quad, const GlOpaqueRows::Run& run, int32_t width,
                               bool clamped, int32_t left, int32_t right) {
    const GlOpaqueCover::Span none{left, left};
    const bool fromEdge = clamped && run.first == 0;
    const bool toEdge = clamped && run.end == width;
    if (run.end <= run.first || (!fromEdge && !toEdge && run.end - run.first < 3)) return none;
    const double low = fromEdge ? -kFar : (run.first + 1.0 - quad.uOffset) / quad.uScale - kGlSampleOffset;
    const double high = toEdge ? kFar : (run.end - 1.0 - quad.uOffset) / quad.uScale - kGlSampleOffset;
    // Written so that NaN leaves the row empty.
    if (!(low <= high)) return none;
    const auto first = static_cast<int32_t>(
        std::clamp(std::ceil(low), static_cast<double>(left), static_cast<double>(right)));
    const auto end = static_cast<int32_t>(
        std::clamp(std::floor(high) + 1.0, static_cast<double>(left), static_cast<double>(right)));
    return {first, std::max(first, end)};
}

// The positions of the corners of the quad of the six `corners`, by side.
std::array<float, 4> EdgesOf(const GlBatch& batch, const uint32_t* corners, size_t stride) {
    std::array<float, 4> edges{kFarPosition, kFarPosition, -kFarPosition, -kFarPosition};
    for (size_t i = 0; i < 6; ++i) {
        float position[2];
        std::memcpy(position, batch.vertices.data() + static_cast<size_t>(corners[i]) * stride,
                    sizeof(position));
        edges[0] = std::min(edges[0], position[0]);
        edges[1] = std::min(edges[1], position[1]);
        edges[2] = std::max(edges[2], position[0]);
        edges[3] = std::max(edges[3], position[1]);
    }
    return edges;
}

// Takes `cut` out of the sorted, disjoint `spans`.
void RemoveSpan(std::vector<GlOpaqueCover::Span>& spans, const GlOpaqueCover::Span& cut) {
    if (cut.end <= cut.first) return;
    for (size_t i = 0; i < spans.size();) {
        const GlOpaqueCover::Span span = spans[i];
        if (span.end <= cut.first || cut.end <= span.first) {
            ++i;
            continue;
        }
        const GlOpaqueCover::Span before{span.first, std::min(span.end, cut.first)};
        const GlOpaqueCover::Span after{std::max(span.first, cut.end), span.end};
        spans.erase(spans.begin() + static_cast<std::ptrdiff_t>(i));
        if (after.first < after.end) spans.insert(spans.begin() + static_cast<std::ptrdiff_t>(i), after);
        if (before.first < before.end) spans.insert(spans.begin() + static_cast<std::ptrdiff_t>(i), before);
        i += static_cast<size_t>(before.first < before.end) + static_cast<size_t>(after.first < after.end);
    }
}

bool SameSpans(const std::vector<GlOpaqueCover::Span>& first,
               const std::vector<GlOpaqueCover::Span>& second) {
    return std::equal(first.begin(), first.end(), second.begin(), second.end(),
                      [](const GlOpaqueCover::Span& a, const GlOpaqueCover::Span& b) {
                          return a.first == b.first && a.end == b.end;
                      });
}

bool HoldsSpan(const std::vector<GlOpaqueCover::Span>& spans, const GlOpaqueCover::Span& inner) {
    return std::any_of(spans.begin(), spans.end(), [&inner](const GlOpaqueCover::Span& span) {
        return span.first <= inner.first && inner.end <= span.end;
    });
}

bool BoxHolds(const GlScreenBox& outer, const GlScreenBox& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

}  // namespace

void GlOpaqueCover::Clear() {
    m_quads.clear();
    m_spans.clear();
}

void GlOpaqueCover::AddBatch(const GlBatch& batch, size_t index, const GlSurface* backBuffer) {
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
    const GlSurface* texture = first.runs ? state.textures[0] : nullptr;
    const GlScreenBox viewport{state.viewport[0], state.viewport[1], state.viewport[0] + state.viewport[2],
                               state.viewport[1] + state.viewport[3]};
    const size_t vertexCount = batch.vertices.size() / stride;
    for (size_t i = 0; i + 6 <= batch.indices.size() && m_quads.size() < kMostQuads;) {
        const uint32_t* corners = batch.indices.data() + i;
        GlScreenQuad quad;
        const bool inside = std::all_of(corners, corners + 6,
                                        [vertexCount](uint32_t vertex) { return vertex < vertexCount; });
        if (!inside || !ReadScreenQuad(batch, corners, stride, uvOffset, texture, quad) ||
            !quad.opaqueVertices) {
            i += 3;
            continue;
        }
        i += 6;
        if (texture != nullptr && !(quad.uScale > 0.0 && quad.vScale > 0.0)) continue;
        float position[4];
        std::memcpy(position, batch.vertices.data() + static_cast<size_t>(corners[0]) * stride,
                    sizeof(position));
        AddQuad(quad, EdgesOf(batch, corners, stride), position[3], state, viewport, index);
    }
}

void GlOpaqueCover::AddQuad(const GlScreenQuad& quad, const std::array<float, 4>& edges, float rhw,
                            const GlDrawState& state, const GlScreenBox& viewport, size_t batch) {
    const GlScreenBox& drawn = quad.pixels;
    const GlScreenBox reach =
        GlScreenBox{drawn.left - 1, drawn.top - 1, drawn.right + 1, drawn.bottom + 1}.Intersection(viewport);
    if (reach.Area() == 0) return;
    m_quads.push_back({edges, rhw, drawn, reach, viewport, batch, m_spans.size()});
    GlSurface* texture = state.shader.stages[0].runs ? state.textures[0] : nullptr;
    if (texture == nullptr) {
        m_spans.insert(m_spans.end(), static_cast<size_t>(reach.bottom - reach.top),
                       Span{reach.left, reach.right});
        return;
    }
    const GlOpaqueRows& rows = texture->GetOpaqueRows();
    const bool clampedAcross = state.samplers[0].wrapS == GL_CLAMP_TO_EDGE;
    const bool clampedDown = state.samplers[0].wrapT == GL_CLAMP_TO_EDGE;
    for (int32_t y = reach.top; y < reach.bottom; ++y) {
        const GlOpaqueRows::Run run =
            RunAt(rows, quad.vScale * (y + kGlSampleOffset) + quad.vOffset, clampedDown);
        m_spans.push_back(PixelsOver(quad, run, texture->GetWidth(), clampedAcross, reach.left, reach.right));
    }
}

void GlOpaqueCover::FindBoxes(std::vector<GlScreenBox>& boxes, std::vector<size_t>& owners) {
    m_tilings.resize(m_quads.size());
    for (size_t at = 0; at < m_quads.size(); ++at) {
        Tiling& tiling = m_tilings[at];
        const Quad& quad = m_quads[at];
        tiling.edges = quad.edges;
        tiling.rhw = quad.rhw;
        for (std::vector<float>& joints : tiling.joints) joints.clear();
        tiling.viewport = quad.viewport;
        tiling.quads.assign(1, at);
        tiling.owner = quad.batch;
        tiling.taken = false;
    }
    JoinTilings();
    for (const Tiling& tiling : m_tilings) {
        if (tiling.taken) continue;
        FindBands(tiling);
        AddBandBoxes(tiling.owner, boxes, owners);
    }
}

void GlOpaqueCover::JoinTilings() {
    for (bool joined = true; joined;) {
        joined = false;
        for (Tiling& first : m_tilings) {
            for (Tiling& second : m_tilings) {
                for (size_t axis = 0; axis < 2; ++axis) {
                    if (&first == &second || first.taken || second.taken || !MeetAlong(first, second, axis))
                        continue;
                    Join(first, second, axis);
                    joined = true;
                }
            }
        }
    }
}

// Whether `second` lies past `first` along `axis` (0: across, 1: down), the
// two meeting along the whole of a side, where their quads' sides meet at
// the same places: every quad's side there is a common edge of two quads.
bool GlOpaqueCover::MeetAlong(const Tiling& first, const Tiling& second, size_t axis) {
    const size_t near = axis;
    const size_t far = axis + 2;
    const size_t side = 1 - axis;
    const size_t otherSide = 3 - axis;
    return first.viewport == second.viewport && first.rhw == second.rhw &&
           first.edges[far] == second.edges[near] && first.edges[side] == second.edges[side] &&
           first.edges[otherSide] == second.edges[otherSide] && first.joints[far] == second.joints[near];
}

void GlOpaqueCover::Join(Tiling& first, Tiling& second, size_t axis) {
    const size_t far = axis + 2;
    const float meeting = first.edges[far];
    first.edges[far] = second.edges[far];
    first.joints[far] = second.joints[far];
    for (const size_t side : {1 - axis, 3 - axis}) {
        first.joints[side].push_back(meeting);
        first.joints[side].insert(first.joints[side].end(), second.joints[side].begin(),
                                  second.joints[side].end());
    }
    first.quads.insert(first.quads.end(), second.quads.begin(), second.quads.end());
    first.owner = std::min(first.owner, second.owner);
    second.taken = true;
}

// The rows of the pixels inside `tiling`, clear of its edges, in bands of the same covered spans.
void GlOpaqueCover::FindBands(const Tiling& tiling) {
    GlScreenBox box = m_quads[tiling.quads.front()].drawn;
    for (const size_t quad : tiling.quads) box = box.Union(m_quads[quad].drawn);
    box = box.Intersection(tiling.viewport);
    m_bands.clear();
    for (int32_t y = box.top; y < box.bottom; ++y) {
        CoveredSpans(tiling, box, y, m_rowSpans);
        if (!m_bands.empty() && SameSpans(m_bands.back().spans, m_rowSpans)) {
            m_bands.back().bottom = y + 1;
            continue;
        }
        if (m_bands.size() == kMostBands) return;
        m_bands.push_back({y, y + 1, m_rowSpans});
    }
}

// The pixels of row `y` of `box` that every quad of `tiling` that may draw
// them sets to an opaque colour, in spans worth the trouble.
void GlOpaqueCover::CoveredSpans(const Tiling& tiling, const GlScreenBox& box, int32_t y,
                                 std::vector<Span>& spans) const {
    spans.assign(1, Span{box.left, box.right});
    for (const size_t at : tiling.quads) {
        const Quad& quad = m_quads[at];
        if (y < quad.reach.top || y >= quad.reach.bottom) continue;
        const Span& opaque = m_spans[quad.firstSpan + static_cast<size_t>(y - quad.reach.top)];
        if (opaque.end <= opaque.first) {
            RemoveSpan(spans, {quad.reach.left, quad.reach.right});
            continue;
        }
        RemoveSpan(spans, {quad.reach.left, opaque.first});
        RemoveSpan(spans, {opaque.end, quad.reach.right});
    }
    spans.erase(std::remove_if(spans.begin(), spans.end(),
                               [](const Span& span) { return span.end - span.first < kSmallestBand; }),
                spans.end());
}

// Each span of the bands, stretched up and down through the bands that hold
// it, as a box; those inside another are left out.
void GlOpaqueCover::AddBandBoxes(size_t owner, std::vector<GlScreenBox>& boxes,
                                 std::vector<size_t>& owners) const {
    const size_t found = boxes.size();
    for (size_t band = 0; band < m_bands.size(); ++band) {
        for (const Span& span : m_bands[band].spans) {
            size_t top = band;
            size_t bottom = band;
            while (top > 0 && HoldsSpan(m_bands[top - 1].spans, span)) --top;
            while (bottom + 1 < m_bands.size() && HoldsSpan(m_bands[bottom + 1].spans, span)) ++bottom;
            const GlScreenBox box{span.first, m_bands[top].top, span.end, m_bands[bottom].bottom};
            if (box.bottom - box.top < kSmallestBand) continue;
            const auto holds = [&box](const GlScreenBox& other) { return BoxHolds(other, box); };
            if (std::any_of(boxes.begin() + static_cast<std::ptrdiff_t>(found), boxes.end(), holds)) continue;
            boxes.push_back(box);
            owners.push_back(owner);
        }
    }
}

}  // namespace platform
