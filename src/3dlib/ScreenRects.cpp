/*
 * Turns rectangles, quadrilaterals and thick lines in pixel coordinates into quad primitives for
 * the renderer. Each shape takes a record through AllocQuad, fills in its texture and corners, and
 * queues it with AddPrim as translucent and without depth test. Thick lines only compute four
 * corners and leave the rest to RenderQuad. The early-out tests run before a record is taken, so a
 * rejected shape uses none up. Without a renderer nothing is drawn.
 */
#include "3dlib/ScreenRects.h"

#include <algorithm>
#include <cmath>

#include "3dlib/C3dDevice.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "3dlib/RenderPrim.h"

namespace {

// Depth and reciprocal w of screen rectangles: in front of everything.
constexpr float kScreenRectZ = 0.000001f;
constexpr float kScreenRectRhw = 0.999999f;
// The shaded rectangle's reciprocal w.
constexpr float kShadeRhw = 0.000001f;
// Depth and reciprocal w of RenderQuad, and so of thick lines. The same rhw at all four corners
// keeps the texture free of perspective.
constexpr float kQuadZ = 0.8f;
constexpr float kQuadRhw = 1.0f;
// Kept as the drawing code has always used them: marginally below 2 pi and pi / 2.
constexpr float kFullTurn = 6.283184f;
constexpr float kQuarterTurn = 1.570796f;

// The shift leaves only the alpha byte: 0x00FFFFFF counts as invisible, 0x01000000 is still drawn.
bool IsInvisible(uint32_t colour) { return (colour >> 24) == 0; }

// Null when there is no renderer, so a caller that got a record may use g_renderer without testing
// it again.
RPRIM_QUAD* AllocQuad() { return g_renderer != nullptr ? g_renderer->AllocQuadPrim() : nullptr; }

void SetVertex(TLVERTEX& vertex, float x, float y, float z, float rhw, uint32_t colour, float u, float v) {
    vertex.x = x;
    vertex.y = y;
    vertex.z = z;
    vertex.rhw = rhw;
    vertex.diffuse = colour;
    vertex.tu = u;
    vertex.tv = v;
}

// The four corners of an axis-aligned rectangle with the texture coordinates
// (u0, v0) at the top-left and (u1, v1) at the bottom-right.
void SetRectVertices(RPRIM_QUAD& prim, float x, float y, float width, float height, float z, float rhw,
                     uint32_t colour, float u0, float v0, float u1, float v1) {
    // The strip draws corners 0, 1, 2 and then 1, 2, 3. For x 10, y 20, width 30 and height 40
    // they are (10, 20), (40, 20), (10, 60) and (40, 60).
    SetVertex(prim.quad[0], x, y, z, rhw, colour, u0, v0);
    SetVertex(prim.quad[1], x + width, y, z, rhw, colour, u1, v0);
    SetVertex(prim.quad[2], x, y + height, z, rhw, colour, u0, v1);
    SetVertex(prim.quad[3], x + width, y + height, z, rhw, colour, u1, v1);
}

// An untextured-looking rectangle on the default texture.
RPRIM_QUAD* AllocPlainRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour, float rhw) {
    RPRIM_QUAD* prim = AllocQuad();
    if (prim == nullptr) return nullptr;
    prim->texture = CTextureCache::GetInstance().GetDefaultTexture();
    // All four corners share the texture coordinates (0, 0), so the whole rectangle samples one
    // spot of the texture and comes out in an even colour.
    SetRectVertices(*prim, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                    static_cast<float>(height), kScreenRectZ, rhw, colour, 0.0f, 0.0f, 0.0f, 0.0f);
    return prim;
}

}  // namespace

void RenderFillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour) {
    if (IsInvisible(colour)) return;
    RPRIM_QUAD* prim = AllocPlainRect(x, y, width, height, colour, kScreenRectRhw);
    if (prim != nullptr) g_renderer->AddPrim(prim, RPF_SORTED | RPF_NOZ);
}

void RenderShadeRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour) {
    if (IsInvisible(colour)) return;
    RPRIM_QUAD* prim = AllocPlainRect(x, y, width, height, colour, kShadeRhw);
    if (prim == nullptr) return;
    // RPF_OWNBLEND below makes the draw use these factors, and a reused record still carries those
    // of its last user, so they are set each time.
    prim->srcBlend = platform::Blend::SrcAlpha;
    prim->destBlend = platform::Blend::InvSrcAlpha;
    g_renderer->AddPrim(prim, RPF_SORTED | RPF_OWNBLEND | RPF_NOZ);
}

void RenderTexturedRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour,
                        CTexture* texture) {
    if (IsInvisible(colour)) return;
    RPRIM_QUAD* prim = AllocQuad();
    if (prim == nullptr) return;
    prim->texture = texture != nullptr ? texture : CTextureCache::GetInstance().GetDefaultTexture();
    SetRectVertices(*prim, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                    static_cast<float>(height), kScreenRectZ, kScreenRectRhw, colour, 0.0f, 0.0f, 1.0f, 1.0f);
    g_renderer->AddPrim(prim, RPF_SORTED | RPF_NOZ);
}

RPRIM* RenderTextureRect(float x, float y, float width, float height, uint32_t colour, CTexture* texture) {
    // The coordinates come from the texture's sizes, so there is nothing to
    // draw without one.
    if (IsInvisible(colour) || texture == nullptr) return nullptr;
    // The sizes are divisors below.
    if (texture->GetWidth() <= 0 || texture->GetHeight() <= 0) return nullptr;
    RPRIM_QUAD* prim = AllocQuad();
    if (prim == nullptr) return nullptr;
    prim->texture = texture;
    const float textureWidth = static_cast<float>(texture->GetWidth());
    const float textureHeight = static_cast<float>(texture->GetHeight());
    // The same offset is added at both ends, so the span stays exactly the used area. With 100 of
    // 128 texels used and an offset of 0.5, u runs from 0.5 / 128 to 100.5 / 128, which is 100
    // texels.
    const float u0 = g_texelOffsetU / textureWidth;
    const float v0 = g_texelOffsetV / textureHeight;
    const float u1 = (static_cast<float>(texture->GetUsedWidth()) + g_texelOffsetU) / textureWidth;
    const float v1 = (static_cast<float>(texture->GetUsedHeight()) + g_texelOffsetV) / textureHeight;
    SetRectVertices(*prim, x, y, width, height, kScreenRectZ, kScreenRectRhw, colour, u0, v0, u1, v1);
    return g_renderer->AddPrim(prim, RPF_SORTED | RPF_NOZ);
}

void RenderQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
                CTexture* texture, uint32_t colour) {
    RPRIM_QUAD* prim = AllocQuad();
    if (prim == nullptr) return;
    prim->texture = texture;
    prim->srcBlend = platform::Blend::One;
    prim->destBlend = platform::Blend::InvSrcColor;
    // Corners must come in strip order; given in order around the outline, the two triangles would
    // overlap and leave part of the shape uncovered.
    SetVertex(prim->quad[0], x0, y0, kQuadZ, kQuadRhw, colour, 0.0f, 0.0f);
    SetVertex(prim->quad[1], x1, y1, kQuadZ, kQuadRhw, colour, 1.0f, 0.0f);
    SetVertex(prim->quad[2], x2, y2, kQuadZ, kQuadRhw, colour, 0.0f, 1.0f);
    SetVertex(prim->quad[3], x3, y3, kQuadZ, kQuadRhw, colour, 1.0f, 1.0f);
    g_renderer->AddPrim(prim, RPF_SORTED | RPF_NOZ);
}

void RenderThickLine(float x0, float y0, float x1, float y1, int32_t halfWidth, CTexture* texture,
                     uint32_t colour) {
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Both divisions by the length rely on this test.
    if (length == 0.0f) return;
    // Clamped so that rounding can never take acos outside its range.
    float angle = std::acos(std::clamp(dx / length, -1.0f, 1.0f));
    // acos yields only 0 to half a turn, so a line with negative dy takes the mirrored angle from
    // the other half.
    if (dy / length < 0.0f) angle = kFullTurn - angle;
    // A quarter turn more points across the line. From (0, 0) to (10, 0) with halfWidth 2 the
    // angle is 0, then pi / 2, so the offset is about (0, 2) and the corners are (0, -2), (0, 2),
    // (10, -2) and (10, 2).
    angle += kQuarterTurn;
    const float ox = static_cast<float>(halfWidth) * std::cos(angle);
    const float oy = static_cast<float>(halfWidth) * std::sin(angle);
    RenderQuad(x0 - ox, y0 - oy, x0 + ox, y0 + oy, x1 - ox, y1 - oy, x1 + ox, y1 + oy, texture, colour);
}
