// The two quad operations: four world points become two faces that the
// primitive hands to the renderer.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "3dlib/CRenderer.h"
#include "effect/prim/CEffectPrim.h"
#include "platform/RenderStates.h"

namespace {

// Depth values of faces drawn in front of everything.
constexpr float kFrontDepth = 0.000000001f;
constexpr float kFrontRhw = 1.0f;
// How far depth mode 2 pulls a face toward the camera (added to rhw).
constexpr float kPullRhw = 0.000045f;

// Blend kinds of AddQuad.
constexpr int16_t kBlendOpaque = 10;
constexpr int16_t kBlendAdditive = 0;

// The frames of a preset quad's texture strip.
constexpr float kStripFrames = 21.0f;

struct PrimQuadPreset {
    uint8_t red = 255;
    uint8_t green = 255;
    uint8_t blue = 255;
    uint32_t destBlend = platform::Blend::One;
};

constexpr int32_t kPresetCount = 101;
// The preset whose texture's top edge is drawn at v 0.9.
constexpr int32_t kPresetShortTop = 100;
// The preset that draws with alpha 80 whatever alpha is asked for.
constexpr int32_t kPresetFixedAlpha = 3;
constexpr int16_t kPresetFixedAlphaValue = 80;

std::array<PrimQuadPreset, kPresetCount> MakePrimQuadPresets() {
    std::array<PrimQuadPreset, kPresetCount> presets{};  // white with destination one
    constexpr uint32_t kOne = platform::Blend::One;
    constexpr uint32_t kInv = platform::Blend::InvSrcAlpha;
    const auto set = [&presets](int32_t preset, uint8_t r, uint8_t g, uint8_t b, uint32_t dest) {
        presets[static_cast<size_t>(preset)] = PrimQuadPreset{r, g, b, dest};
    };
    set(0, 255, 255, 255, kInv);
    set(1, 255, 175, 175, kOne);
    set(2, 195, 195, 255, kInv);
    set(3, 255, 255, 255, kInv);
    set(4, 100, 100, 255, kOne);
    set(6, 255, 100, 100, kOne);
    set(7, 100, 255, 100, kOne);
    set(8, 255, 255, 170, kOne);
    set(9, 140, 210, 140, kOne);
    set(10, 255, 89, 182, kOne);
    set(11, 170, 170, 255, kOne);
    set(12, 50, 50, 50, kInv);
    set(13, 255, 50, 255, kInv);
    set(14, 120, 120, 255, kInv);
    set(15, 10, 255, 10, kOne);
    set(16, 20, 255, 20, kOne);
    set(17, 0, 0, 255, kOne);
    set(18, 255, 0, 0, kOne);
    set(19, 0, 255, 0, kOne);
    set(20, 255, 255, 0, kOne);
    set(21, 255, 0, 255, kOne);
    set(22, 0, 255, 255, kOne);
    set(23, 41, 94, 188, kInv);
    set(24, 10, 66, 114, kOne);
    set(25, 35, 146, 185, kOne);
    set(26, 164, 205, 254, kOne);
    set(27, 84, 169, 205, kOne);
    set(28, 108, 26, 255, kOne);
    set(29, 177, 255, 58, kOne);
    set(30, 85, 30, 185, kOne);
    set(31, 244, 187, 124, kOne);
    set(40, 70, 70, 255, kOne);
    set(41, 30, 30, 255, kOne);
    set(42, 43, 40, 46, kInv);
    set(43, 125, 182, 160, kInv);
    set(100, 250, 250, 255, kInv);
    return presets;
}

const std::array<PrimQuadPreset, kPresetCount>& PrimQuadPresets() {
    static const std::array<PrimQuadPreset, kPresetCount> presets = MakePrimQuadPresets();
    return presets;
}

// The preset m_scale names (truncated toward zero), or -1 for any value
// outside 0..100, which draws white with destination one.
int32_t PrimQuadPresetIndex(float scale) {
    if (!(scale > -1.0f && scale < static_cast<float>(kPresetCount))) return -1;
    return static_cast<int32_t>(scale);
}

// The edges frameNo / 21 of the strip's frames 0..99 (and the right edge of
// the last), worked out once with the same division.
constexpr std::array<float, 101> kStripFrameEdges = [] {
    std::array<float, 101> made{};
    for (size_t frame = 0; frame < made.size(); ++frame)
        made[frame] = static_cast<float>(static_cast<int32_t>(frame)) / kStripFrames;
    return made;
}();

// The u of the left and right edge of frame `frameNo` of a preset quad's
// strip; frames 100 and 101 and those past them name fixed pieces.
inline void PresetStripEdges(int32_t frameNo, float& uLeft, float& uRight) {
    uLeft = 0.55f;
    uRight = 0.65f;
    if (frameNo >= 0 && frameNo < 100) {
        uLeft = kStripFrameEdges[static_cast<size_t>(frameNo)];
        uRight = kStripFrameEdges[static_cast<size_t>(frameNo) + 1];
    } else if (frameNo < 100) {
        uLeft = static_cast<float>(frameNo) / kStripFrames;
        uRight = static_cast<float>(frameNo + 1) / kStripFrames;
    } else if (frameNo == 100) {
        uLeft = 0.35f;
        uRight = 0.45f;
    } else if (frameNo == 101) {
        uLeft = 0.45f;
        uRight = 0.55f;
    }
}

// True when two more faces fit below the limit of one drawing call.
bool PrimQuadFits(int32_t faceCount) { return faceCount >= 0 && faceCount + 2 <= CEffectPrim::kFaceLimit; }

// How many of `quads` quads fit, one after the other, from `faceCount` on.
size_t PrimQuadsThatFit(int32_t faceCount, size_t quads) {
    if (!PrimQuadFits(faceCount)) return 0;
    return std::min(quads, static_cast<size_t>((CEffectPrim::kFaceLimit - faceCount) / 2));
}

uint32_t PrimQuadColor(int16_t alpha, uint8_t red, uint8_t green, uint8_t blue) {
    return (static_cast<uint32_t>(alpha) & 0xFFu) << 24 | static_cast<uint32_t>(red) << 16 |
           static_cast<uint32_t>(green) << 8 | blue;
}

// A quad's corners A, B, C, D projected once each: its two faces share A and C.
std::array<TLVertex, 4> ProjectQuadCorners(const C3dMatrix& view, const C3dVector& a, const C3dVector& b,
                                           const C3dVector& c, const C3dVector& d) {
    std::array<TLVertex, 4> projected;
    MakeProjectedVertex(projected[0], view, a.x, a.y, a.z);
    MakeProjectedVertex(projected[1], view, b.x, b.y, b.z);
    MakeProjectedVertex(projected[2], view, c.x, c.y, c.z);
    MakeProjectedVertex(projected[3], view, d.x, d.y, d.z);
    return projected;
}

void SetFaceVertex(TLVertex& vertex, const TLVertex& projected, uint32_t color, float u, float v) {
    vertex = projected;
    vertex.diffuse = color;
    vertex.tu = u;
    vertex.tv = v;
}

// A styled preset face's texture, drawn by source alpha over the style's target blend.
void SetStyledFaceBlend(PrimFace& face, const CEffectPrim::PresetQuadStyle& style) {
    face.texture = style.texture;
    face.srcBlend = platform::Blend::SrcAlpha;
    face.destBlend = style.destBlend;
}

// The two faces of a styled preset quad at `faceCount` and `faceCount` + 1,
// handed to `renderer` when there is one; the caller has checked that they
// fit. Always inline: a band writes its quads in one loop, without a call each.
[[gnu::always_inline]] inline void WriteStyledPresetQuad(
    CEffectPrim& prim, int32_t faceCount, int32_t frameNo, const CEffectPrim::PresetQuadStyle& style,
    const TLVertex& a, const TLVertex& b, const TLVertex& c, const TLVertex& d, CRenderer* renderer) {
    float uLeft = 0.0f;
    float uRight = 0.0f;
    PresetStripEdges(frameNo, uLeft, uRight);
    const float vTop = style.vTop;
    const float vBottom = 0.0f;

    const auto [firstFace, secondFace] = prim.m_face.Pair(static_cast<size_t>(faceCount));
    PrimFace& first = *firstFace;
    SetFaceVertex(first.vertices[0], a, style.color, uLeft, vTop);
    SetFaceVertex(first.vertices[1], b, style.color, uRight, vTop);
    SetFaceVertex(first.vertices[2], c, style.color, uRight, vBottom);
    SetStyledFaceBlend(first, style);

    PrimFace& second = *secondFace;
    SetFaceVertex(second.vertices[0], d, style.color, uLeft, vBottom);
    SetFaceVertex(second.vertices[1], c, style.color, uRight, vBottom);
    SetFaceVertex(second.vertices[2], a, style.color, uLeft, vTop);
    SetStyledFaceBlend(second, style);

    // Both faces handed over together: the flags are read once.
    if (renderer != nullptr) {
        const auto flags = static_cast<uint32_t>(prim.m_renderFlags);
        renderer->AddFoggedTrianglePair(first, second, style.texture, platform::Blend::SrcAlpha,
                                        style.destBlend, flags);
    }
}

// The four vertices of a band quad that follow its D, from `next` on: C,
// then the first face A B C (the second face is D C A, from D on). Always
// inline: a band writes its quads in one loop, without a call each.
[[gnu::always_inline]] inline void WriteBandQuadAfterD(TLVertex*& next, const TLVertex& a, const TLVertex& b,
                                                       const TLVertex& c,
                                                       const CEffectPrim::PresetQuadStyle& style, float uLeft,
                                                       float uRight) {
    const float vBottom = 0.0f;
    SetFaceVertex(next[0], c, style.color, uRight, vBottom);
    SetFaceVertex(next[1], a, style.color, uLeft, style.vTop);
    SetFaceVertex(next[2], b, style.color, uRight, style.vTop);
    SetFaceVertex(next[3], c, style.color, uRight, vBottom);
    next += 4;
}

// True when a band has quads and every frame of them, firstFrame on, has
// its edges in the strip table: each quad then starts at the u its
// neighbour ends at.
bool BandFramesInStripTable(int32_t firstFrame, size_t quads) {
    constexpr size_t kTableFrames = kStripFrameEdges.size() - 1;
    return quads > 0 && firstFrame >= 0 && static_cast<size_t>(firstFrame) <= kTableFrames &&
           quads <= kTableFrames - static_cast<size_t>(firstFrame);
}

// WriteStyledPresetBand of a band whose frames all lie in the strip table:
// every quad after the first starts on the last vertex of the quad before,
// and faces with their own blending take their places in their list at once
// for the whole band, in the order AddFoggedFacePair would add them.
template <size_t stride>
void WriteChainedStyledPresetBand(CRenderer& renderer, uint32_t flags, size_t firstFrame,
                                  const CEffectPrim::PresetQuadStyle& style, const TLVertex* inner,
                                  const TLVertex* outer, size_t quads) {
    const size_t mostVertices = 5 * quads;
    TLVertex* const run = renderer.TakeFaceVertices(mostVertices);
    RPRIM** place =
        CRenderer::GoesToOwnBlendList(flags) ? renderer.ExtendOwnBlendList(flags, 2 * quads) : nullptr;
    const float* const u = kStripFrameEdges.data() + firstFrame;
    const float vBottom = 0.0f;
    SetFaceVertex(run[0], outer[0], style.color, u[0], vBottom);
    TLVertex* next = run + 1;
    for (size_t quad = 0; quad < quads; ++quad) {
        const float uLeft = u[quad];
        const float uRight = u[quad + 1];
        const TLVertex& a = inner[stride * quad];
        const TLVertex& b = inner[stride * (quad + 1)];
        const TLVertex& c = outer[stride * (quad + 1)];
        // The quad's D is the vertex before `next`: its second face is D C A
        // and its first face A B C.
        TLVertex* const secondFace = next - 1;
        WriteBandQuadAfterD(next, a, b, c, style, uLeft, uRight);
        if (place != nullptr) {
            *place++ = renderer.TrianglePrim(secondFace + 2, style.texture, platform::Blend::SrcAlpha,
                                             style.destBlend);
            *place++ =
                renderer.TrianglePrim(secondFace, style.texture, platform::Blend::SrcAlpha, style.destBlend);
        } else {
            renderer.AddFoggedFacePair(secondFace + 2, secondFace, style.texture, platform::Blend::SrcAlpha,
                                       style.destBlend, flags);
        }
    }
    renderer.ReturnFaceVertices(mostVertices - static_cast<size_t>(next - run));
}

// The faces of the first `quads` segments of a band of styled preset quads,
// handed to `renderer` with `flags`: edge i's inner vertex is
// inner[i * stride] and its outer vertex outer[i * stride] (segment i as
// AddStyledPresetBand draws it). They are drawn from the renderer's face vertices, laid out so
// that the faces share them: a quad's five vertices D C A B C hold its
// second face D C A and its first face A B C, and a quad whose left edge is
// its neighbour's right edge, texture coordinates and all, starts on the
// neighbour's last vertex. A band of chained quads then writes four
// vertices a quad.
template <size_t stride>
void WriteStyledPresetBand(CRenderer& renderer, uint32_t flags, int32_t firstFrame,
                           const CEffectPrim::PresetQuadStyle& style, const TLVertex* inner,
                           const TLVertex* outer, size_t quads) {
    if (BandFramesInStripTable(firstFrame, quads)) {
        WriteChainedStyledPresetBand<stride>(renderer, flags, static_cast<size_t>(firstFrame), style, inner,
                                             outer, quads);
        return;
    }
    const size_t mostVertices = 5 * quads;
    TLVertex* const run = renderer.TakeFaceVertices(mostVertices);
    TLVertex* next = run;
    const float vBottom = 0.0f;
    uint32_t previousRight = 0;
    for (size_t quad = 0; quad < quads; ++quad) {
        float uLeft = 0.0f;
        float uRight = 0.0f;
        PresetStripEdges(firstFrame + static_cast<int32_t>(quad), uLeft, uRight);
        const TLVertex& a = inner[stride * quad];
        const TLVertex& b = inner[stride * (quad + 1)];
        const TLVertex& c = outer[stride * (quad + 1)];
        const TLVertex& d = outer[stride * quad];
        // D is the last vertex of the quad before when the quads meet at one u.
        const bool chained = quad > 0 && std::bit_cast<uint32_t>(uLeft) == previousRight;
        if (!chained) SetFaceVertex(*next++, d, style.color, uLeft, vBottom);
        TLVertex* const secondFace = next - 1;
        WriteBandQuadAfterD(next, a, b, c, style, uLeft, uRight);
        renderer.AddFoggedFacePair(secondFace + 2, secondFace, style.texture, platform::Blend::SrcAlpha,
                                   style.destBlend, flags);
        previousRight = std::bit_cast<uint32_t>(uRight);
    }
    renderer.ReturnFaceVertices(mostVertices - static_cast<size_t>(next - run));
}

}  // namespace

void CEffectPrim::ApplyDepthMode(PrimFace& face, const C3dMatrix& view, uint8_t depthMode,
                                 bool firstFace) const {
    if (depthMode == 1) {
        for (TLVertex& vertex : face.vertices) {
            vertex.z = kFrontDepth;
            vertex.rhw = kFrontRhw;
        }
    } else if (depthMode == 2) {
        for (TLVertex& vertex : face.vertices) {
            vertex.rhw += kPullRhw;
            vertex.z = CalcProjectedZ(vertex.rhw);
        }
    } else if (depthMode == 3 && g_renderer != nullptr) {
        // Anchored to the screen point of the primitive, the width kept, lifted a little.
        float centreX = 0.0f;
        float centreY = 0.0f;
        float centreRhw = 0.0f;
        g_renderer->ProjectPoint(m_pos, view, centreX, centreY, centreRhw);
        const float halfWidth = std::fabs(face.vertices[0].x - face.vertices[1].x) * 0.5f;
        face.vertices[0].x = centreX + halfWidth;
        face.vertices[1].x = centreX - halfWidth;
        face.vertices[2].x = firstFace ? centreX - halfWidth : centreX + halfWidth;
        const float lift = static_cast<float>(g_renderer->GetHeight() * 30 / 480) * m_zoom;
        for (TLVertex& vertex : face.vertices) {
            vertex.y -= lift;
            vertex.z = kFrontDepth;
            vertex.rhw = kFrontRhw;
        }
    }
}

void CEffectPrim::SubmitFace(PrimFace& face) const {
    if (g_renderer != nullptr) g_renderer->AddTriangle(&face, static_cast<uint32_t>(m_renderFlags));
}

void CEffectPrim::SubmitFoggedFace(PrimFace& face, CTexture* texture, uint32_t srcBlend,
                                   uint32_t destBlend) const {
    if (g_renderer != nullptr)
        g_renderer->AddFoggedTriangle(&face, texture, srcBlend, destBlend,
                                      static_cast<uint32_t>(m_renderFlags));
}

void CEffectPrim::AddQuad(int32_t& faceCount, int16_t alpha, const C3dVector& a, const C3dVector& b,
                          const C3dVector& c, const C3dVector& d, const C3dMatrix& view, int16_t blendKind,
                          uint8_t textureIndex, bool absolute, int32_t red, int32_t green, int32_t blue,
                          float vBottom, float vTop, float uLeft, float uRight, uint8_t depthMode) {
    if (!PrimQuadFits(faceCount)) return;
    auto redByte = static_cast<uint8_t>(red);
    auto greenByte = static_cast<uint8_t>(green);
    auto blueByte = static_cast<uint8_t>(blue);
    GetOwnerColor(redByte, greenByte, blueByte);
    const uint32_t color = PrimQuadColor(alpha, redByte, greenByte, blueByte);

    const C3dVector base = absolute ? C3dVector{} : m_pos;
    const C3dVector cornerA{a.x + base.x, a.y + base.y, a.z + base.z};
    const C3dVector cornerB{b.x + base.x, b.y + base.y, b.z + base.z};
    const C3dVector cornerC{c.x + base.x, c.y + base.y, c.z + base.z};
    const C3dVector cornerD{d.x + base.x, d.y + base.y, d.z + base.z};

    uint32_t srcBlend = platform::Blend::SrcAlpha;
    uint32_t destBlend = platform::Blend::InvSrcAlpha;
    if (blendKind == kBlendOpaque) {
        srcBlend = platform::Blend::One;
        destBlend = platform::Blend::Zero;
    } else if (blendKind == kBlendAdditive) {
        destBlend = platform::Blend::One;
    }
    CTexture* texture = TextureAt(textureIndex);
    const std::array<TLVertex, 4> projected = ProjectQuadCorners(view, cornerA, cornerB, cornerC, cornerD);

    PrimFace& first = m_face[static_cast<size_t>(faceCount)];
    SetFaceVertex(first.vertices[0], projected[0], color, uLeft, vTop);
    SetFaceVertex(first.vertices[1], projected[1], color, uRight, vTop);
    SetFaceVertex(first.vertices[2], projected[2], color, uRight, vBottom);
    first.texture = texture;
    first.srcBlend = srcBlend;
    first.destBlend = destBlend;
    ApplyDepthMode(first, view, depthMode, true);
    SubmitFace(first);
    faceCount += 1;

    PrimFace& second = m_face[static_cast<size_t>(faceCount)];
    SetFaceVertex(second.vertices[0], projected[3], color, uLeft, vBottom);
    SetFaceVertex(second.vertices[1], projected[2], color, uRight, vBottom);
    SetFaceVertex(second.vertices[2], projected[0], color, uLeft, vTop);
    second.texture = texture;
    second.srcBlend = srcBlend;
    second.destBlend = destBlend;
    ApplyDepthMode(second, view, depthMode, false);
    SubmitFace(second);
    faceCount += 1;
}

void CEffectPrim::AddPresetQuad(int32_t& faceCount, int32_t frameNo, int16_t alpha, int32_t /*unused*/,
                                const C3dVector& a, const C3dVector& b, const C3dVector& c,
                                const C3dVector& d, const C3dMatrix& view, uint8_t textureIndex) {
    if (!PrimQuadFits(faceCount)) return;
    AddProjectedPresetQuad(faceCount, frameNo, alpha,
                           {ProjectPresetCorner(a, view), ProjectPresetCorner(b, view),
                            ProjectPresetCorner(c, view), ProjectPresetCorner(d, view)},
                           textureIndex);
}

TLVertex CEffectPrim::ProjectPresetCorner(const C3dVector& point, const C3dMatrix& view) const {
    TLVertex projected;
    MakeProjectedVertex(projected, view, point.x + m_pos.x, point.y + m_pos.y, point.z + m_pos.z);
    if (g_renderer != nullptr) g_renderer->FogVertex(projected);
    return projected;
}

void CEffectPrim::AddProjectedPresetQuad(int32_t& faceCount, int32_t frameNo, int16_t alpha,
                                         const std::array<TLVertex, 4>& projected, uint8_t textureIndex) {
    if (!PrimQuadFits(faceCount)) return;
    AddStyledPresetQuad(faceCount, frameNo, GetPresetQuadStyle(alpha, textureIndex), projected[0],
                        projected[1], projected[2], projected[3]);
}

CEffectPrim::PresetQuadStyle CEffectPrim::GetPresetQuadStyle(int16_t alpha, uint8_t textureIndex) const {
    const int32_t presetIndex = PrimQuadPresetIndex(m_scale);
    const PrimQuadPreset preset =
        presetIndex >= 0 ? PrimQuadPresets()[static_cast<size_t>(presetIndex)] : PrimQuadPreset{};
    uint8_t red = preset.red;
    uint8_t green = preset.green;
    uint8_t blue = preset.blue;
    GetOwnerColor(red, green, blue);
    const int16_t drawnAlpha = presetIndex == kPresetFixedAlpha ? kPresetFixedAlphaValue : alpha;
    PresetQuadStyle style;
    style.color = PrimQuadColor(drawnAlpha, red, green, blue);
    style.texture = TextureAt(textureIndex);
    style.destBlend = preset.destBlend;
    style.vTop = presetIndex == kPresetShortTop ? 0.9f : 1.0f;
    style.fixedAlpha = presetIndex == kPresetFixedAlpha;
    return style;
}

void CEffectPrim::PresetQuadStyle::SetAlpha(int16_t alpha) {
    if (fixedAlpha) return;
    // The colour's red, green and blue stay; the alpha goes in as PrimQuadColor packs it.
    color = PrimQuadColor(alpha, 0, 0, 0) | (color & 0x00FFFFFFu);
}

void CEffectPrim::AddStyledPresetQuad(int32_t& faceCount, int32_t frameNo, const PresetQuadStyle& style,
                                      const TLVertex& a, const TLVertex& b, const TLVertex& c,
                                      const TLVertex& d) {
    if (!PrimQuadFits(faceCount)) return;
    WriteStyledPresetQuad(*this, faceCount, frameNo, style, a, b, c, d, g_renderer);
    faceCount += 2;
}

void CEffectPrim::AddStyledPresetBand(int32_t& faceCount, int32_t firstFrame, const PresetQuadStyle& style,
                                      const TLVertex* edges, size_t edgeCount) {
    const size_t quads = PrimQuadsThatFit(faceCount, edgeCount > 0 ? edgeCount - 1 : 0);
    faceCount += 2 * static_cast<int32_t>(quads);
    if (g_renderer == nullptr || quads == 0) return;
    // The inner and outer vertices of edge i lie at 2i and 2i + 1.
    WriteStyledPresetBand<2>(*g_renderer, static_cast<uint32_t>(m_renderFlags), firstFrame, style, edges,
                             edges + 1, quads);
}

void CEffectPrim::AddStyledPresetBand(int32_t& faceCount, int32_t firstFrame, const PresetQuadStyle& style,
                                      const TLVertex* inner, const TLVertex* outer, size_t edgeCount) {
    const size_t quads = PrimQuadsThatFit(faceCount, edgeCount > 0 ? edgeCount - 1 : 0);
    faceCount += 2 * static_cast<int32_t>(quads);
    if (g_renderer == nullptr || quads == 0) return;
    WriteStyledPresetBand<1>(*g_renderer, static_cast<uint32_t>(m_renderFlags), firstFrame, style, inner,
                             outer, quads);
}
