#pragma once

#include <cstdint>
#include <vector>

class CTexture;
struct RPRIM_QUAD;

// Depth and reciprocal w of every window quad: 0.000001 and 0.999999 (bit
// patterns 0x358637BD and 0x3F7FFFEF), in front of everything else.
inline constexpr float kWindowQuadZ = 0.000001f;
inline constexpr float kWindowQuadRhw = 0.999999f;

// The quad list and the owned texture of a window. Windows in draw mode 1
// build their picture from these quads (rendered into `m_texture` by
// UIWindow::UpdateSurface); a draw-mode-0 child of such a window keeps the
// copy of its back buffer in `m_texture`.
//
// Quads come from the renderer's per-frame pool and are valid only in the
// frame in which they were taken; the list never owns them. Without a
// renderer no quad is queued.
class UIRPData {
public:
    UIRPData();
    virtual ~UIRPData();

    UIRPData(const UIRPData&) = delete;
    UIRPData& operator=(const UIRPData&) = delete;

    // Queues a quad of the named texture at (x, y). A width or height of 0
    // takes the texture's used size; a smaller quad crops the image at 1:1,
    // a larger one stretches it.
    void AddTextureQuad(int32_t x, int32_t y, const char* textureName, uint32_t colour, int32_t w, int32_t h);
    // Queues a w x h quad showing the whole used area of `texture`; nothing
    // for a null texture.
    void AddTextureQuadStretched(int32_t x, int32_t y, CTexture* texture, uint32_t colour, int32_t w,
                                 int32_t h);
    // stretch 1: as AddTextureQuadStretched; otherwise as AddTextureQuad with
    // the texture given directly (nothing for a null texture).
    void AddTextureQuadEx(int32_t x, int32_t y, CTexture* texture, uint32_t colour, int32_t w, int32_t h,
                          int32_t stretch);
    // As AddTextureQuad at a fractional position, with texture coordinates
    // from (srcX, srcY) scaled by 100 / zoomPercent; nothing for a zoom
    // below 1.
    void AddTextureQuadPart(float x, float y, const char* textureName, uint32_t colour, int32_t w, int32_t h,
                            int32_t zoomPercent, int32_t srcX, int32_t srcY);
    // Queues an untextured quad.
    void AddColorQuad(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
    // Empties the list and queues one untextured quad from (0, 0) to (w, h).
    void SetColorQuad(int32_t w, int32_t h, uint32_t colour);

    const std::vector<RPRIM_QUAD*>& GetQuads() const { return m_quads; }
    CTexture* GetTexture() const { return m_texture; }

protected:
    // The four corners and texture coordinates of a screen quad, in the
    // order top-left, top-right, bottom-left, bottom-right.
    struct QuadCorners {
        float x[4] = {};
        float y[4] = {};
        float u[4] = {};
        float v[4] = {};
    };

    // A quad from the renderer's pool with the corners, the texture and one
    // colour on all vertices (kWindowQuadZ, kWindowQuadRhw); null without a renderer.
    static RPRIM_QUAD* TakeQuad(const QuadCorners& corners, CTexture* texture, uint32_t colour);
    // The corners of an axis-aligned quad with the texture rectangle (u0, v0)-(u1, v1).
    static QuadCorners RectCorners(float left, float top, float right, float bottom, float u0, float v0,
                                   float u1, float v1);

    std::vector<RPRIM_QUAD*> m_quads;
    CTexture* m_texture = nullptr;  // owned

private:
    // Queues a quad of `texture` at (x, y): the cropping or stretching rule
    // of AddTextureQuad, texture coordinates starting at (startU, startV)
    // texels and multiplied by `uvScale`.
    void QueueTextureQuad(float x, float y, CTexture* texture, uint32_t colour, int32_t w, int32_t h,
                          float startU, float startV, float uvScale);
};
