#pragma once

#include <cstdint>
#include <vector>

class CTexture;
struct RPRIM_QUAD;

// The quad list and the owned texture of a window. Windows in draw mode 1
// build their picture from these quads (rendered into `m_texture` by
// UIWindow::UpdateSurface); a draw-mode-0 child of such a window keeps the
// copy of its back buffer in `m_texture`.
//
// Quads come from the renderer's per-frame pool and are valid only in the
// frame in which they were taken; the list never owns them.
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
    void AddTextureQuadStretched(int32_t x, int32_t y, CTexture* texture, uint32_t colour, int32_t w, int32_t h);
    // stretch 1: as AddTextureQuadStretched; otherwise as AddTextureQuad with
    // the texture given directly.
    void AddTextureQuadEx(int32_t x, int32_t y, CTexture* texture, uint32_t colour, int32_t w, int32_t h,
                          int32_t stretch);
    // As AddTextureQuad at a fractional position, with texture coordinates
    // from (srcX, srcY) scaled by 100 / zoomPercent.
    void AddTextureQuadPart(float x, float y, const char* textureName, uint32_t colour, int32_t w, int32_t h,
                            int32_t zoomPercent, int32_t srcX, int32_t srcY);
    // Queues an untextured quad.
    void AddColorQuad(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
    // Empties the list and queues one untextured quad from (0, 0) to (w, h).
    void SetColorQuad(int32_t w, int32_t h, uint32_t colour);

    const std::vector<RPRIM_QUAD*>& GetQuads() const { return m_quads; }
    CTexture* GetTexture() const { return m_texture; }

protected:
    std::vector<RPRIM_QUAD*> m_quads;
    CTexture* m_texture = nullptr;  // owned
};
