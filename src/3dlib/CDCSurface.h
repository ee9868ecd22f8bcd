#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/CDC.h"
#include "3dlib/CSurface.h"

// A device context over a device surface; most operations forward to the
// surface. The renderer wraps the back buffer in one for a moment to draw
// and measure text on it.
class CDCSurface : public CDC {
public:
    // A new plain surface of the size.
    CDCSurface(int32_t width, int32_t height);
    // Wraps an existing device surface (not owned: the back buffer).
    CDCSurface(int32_t width, int32_t height, platform::Surface* existing);
    ~CDCSurface() override;

    void Resize(int32_t width, int32_t height) override;
    // Locks the surface; a 16-bit surface is lent as converted 32-bit pixels
    // that ReleaseDC packs back.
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

    int32_t GetWidth() const;
    int32_t GetHeight() const;
    platform::Surface* GetDeviceSurface() const;

private:
    std::unique_ptr<CSurface> m_surface;
    platform::Surface* m_wrapped = nullptr;
    int32_t m_wrappedWidth = 0;
    int32_t m_wrappedHeight = 0;
    // The locked surface while the pixels are lent.
    platform::LockedPixels m_locked;
    bool m_isLocked = false;
    std::vector<uint32_t> m_converted;
};
