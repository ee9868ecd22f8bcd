#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/CDC.h"

struct CSprImage;

// A window back buffer: width x height pixels 0xAARRGGBB in memory, rows top
// to bottom, drawn in software. It reaches the screen through textures: one
// texture of the whole size in alpha mode 1, else a grid of 256 x 256 tiles
// whose alpha is forced opaque on upload.
//
// Every drawing remembers the rectangle it touched; an upload converts only
// the bounding box of what changed since the last one (the whole bitmap when
// the textures are new or the alpha mode changed).
class CDCBitmap : public CDC {
public:
    CDCBitmap(int32_t width, int32_t height);
    ~CDCBitmap() override;

    // Re-creates the pixels at width x height (contents undefined, tiles dropped).
    void CreateDib(int32_t width, int32_t height);
    // Uploads the changed pixels into the textures when they changed.
    void UpdateTextures() {
        if (m_dirty != 0) UploadChanges();
    }
    // For code that writes the pixels itself: the rectangle (cut to the
    // bitmap) changed, so the next upload converts it.
    void MarkChanged(const platform::SurfaceRect& rect);
    // Forces every alpha to 0xFF and uploads the whole bitmap into `texture`,
    // or into a new texture from the texture cache (stored back) when it is null.
    void CopyToTexture(CTexture*& texture);
    // Copies w x h pixels of `source` at (sx, sy) to (x, y), unclipped, without colour key.
    void CopyFrom(int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t w, int32_t h,
                  const CDCBitmap& source);
    // alpha = (mean of red, green, blue) / level x 255, low 8 bits kept.
    void AlphaFromBrightness(float level);

    void Resize(int32_t width, int32_t height) override;
    bool GetDC(DCPixels& out) override;
    void ReleaseDC(const DCPixels& dc) override;
    void DrawPixels(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* pixels,
                    bool colourKey) override;
    void DrawScaledPixels(int32_t x, int32_t y, int32_t sw, int32_t sh, int32_t tw, int32_t th,
                          const uint32_t* pixels, int32_t flag) override;
    void DrawBitmap(int32_t x, int32_t y, int32_t w, int32_t h, CDC* source) override;
    void DrawSprite(int32_t x, int32_t y, const CSprRes* sprite, const CMotion* motion,
                    const uint32_t* palette) override;
    void DrawTextureBlocks(int32_t x, int32_t y, CTexture* texture, int32_t sx, int32_t sy, int32_t sw,
                           int32_t sh, bool mirror, int32_t bw, int32_t bh) override;
    void Clear(const platform::SurfaceRect* rect, uint32_t colour) override;
    void DrawToScreen(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) override;
    void DrawMotion(int32_t cx, int32_t cy, int32_t cw, int32_t ch, const CSprRes* sprite,
                    const CMotion* motion, int32_t x, int32_t y, float scale,
                    const uint32_t* palette) override;
    void DrawTexture(int32_t cx, int32_t cy, int32_t cw, int32_t ch, CTexture* texture, int32_t width,
                     int32_t height, float zx, float zy, uint32_t colour, bool mirror, int32_t px, int32_t py,
                     int32_t sx, int32_t sy) override;
    void Brighten(int32_t x, int32_t y, int32_t w, int32_t h, int32_t delta) override;

    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    // Null when the pixels could not be made.
    uint32_t* GetPixels() { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    const uint32_t* GetPixels() const { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    bool IsDirty() const { return m_dirty != 0; }
    // What the next upload converts (empty: nothing), cut to the bitmap.
    platform::SurfaceRect GetChangedRect() const;
    uint8_t GetAlphaMode() const { return m_alphaMode; }
    // 1 when the pixels carry real alpha (one texture, blended as a source).
    void SetAlphaMode(uint8_t mode) { m_alphaMode = mode; }
    const std::vector<std::unique_ptr<CTexture>>& GetTiles() const { return m_tiles; }

private:
    void DeleteTiles();
    // UpdateTextures once something was drawn: clears the dirty mark and
    // uploads what changed.
    void UploadChanges();
    // DrawToScreen in its two steps: the upload of what changed, then the
    // quads of the textures as they are.
    void UploadThenShow(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
    void ShowTextures(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
    // The loops of ShowTextures, kept out of it so that the one-tile way
    // needs no stack frame: every texture over w x h at (x, y) (alpha mode),
    // and the grid of 256 x 256 tiles from (x, y).
    [[gnu::noinline]] void ShowWholeTextures(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
    [[gnu::noinline]] void ShowTileGrid(int32_t x, int32_t y, uint32_t colour);
    void CreateTiles();
    platform::SurfaceRect WholeRect() const;
    // Sets dirty and adds the rectangle, cut to the bitmap, to what changed.
    void MarkDrawn(int64_t left, int64_t top, int64_t right, int64_t bottom);
    void ForceOpaque(const platform::SurfaceRect& area);
    void UploadTiles(const platform::SurfaceRect& area);
    void BlendPixel(uint32_t& target, uint32_t source) const;
    void DrawIndexedImage(int32_t x, int32_t y, const CSprImage& image, bool mirror, const uint32_t* palette);

    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::vector<uint32_t> m_pixels;
    uint8_t m_dirty = 0;
    // The bounding box of the pixels changed since the last upload.
    platform::SurfaceRect m_changed;
    // The alpha mode of the last upload (-1: none yet).
    int32_t m_uploadedAlphaMode = -1;
    // Tiles may be null where the texture cache could not make one: the
    // list keeps one entry per tile position.
    std::vector<std::unique_ptr<CTexture>> m_tiles;
    uint8_t m_alphaMode = 0;
};
