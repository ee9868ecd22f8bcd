#pragma once

#include <cstdint>

class CTexture;
struct RPRIM;

// 2D shapes put into the renderer's render lists (g_renderer) in screen
// coordinates. Each takes one quad primitive, fills its four vertices in the
// order top-left, top-right, bottom-left, bottom-right and hands it to the
// renderer. The colour is 0xAARRGGBB on all four vertices.

// A filled rectangle; nothing when the colour's alpha is 0.
void RenderFillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour);
// A rectangle blended by its alpha over what is below; nothing when the
// colour's alpha is 0.
void RenderShadeRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour);
// The whole texture (the default texture when null) stretched over the
// rectangle; nothing when the colour's alpha is 0.
void RenderTexturedRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour,
                        CTexture* texture);
// The used area of the texture over the rectangle, one texel per pixel when
// the sizes match. Returns what the renderer returns for the primitive; null,
// adding nothing, when the colour's alpha is 0 or there is no texture.
RPRIM* RenderTextureRect(float x, float y, float width, float height, uint32_t colour, CTexture* texture);
// A textured quadrilateral with the corners in strip order, added over what
// is below.
void RenderQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
                CTexture* texture, uint32_t colour);
// A line of 2 x halfWidth pixels across drawn as a RenderQuad; nothing for a
// line of length 0.
void RenderThickLine(float x0, float y0, float x1, float y1, int32_t halfWidth, CTexture* texture,
                     uint32_t colour);
