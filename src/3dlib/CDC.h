#pragma once

#include <cstdint>

#include "platform/RenderDevice.h"

class CMotion;
class CSprRes;
class CTexture;

// The transparent colour of 2D pixels: opaque magenta.
inline constexpr uint32_t kDCColourKey = 0xFFFF00FF;

// What a device context lends to text drawing between GetDC and ReleaseDC:
// 32-bit 0xAARRGGBB pixels, rows top to bottom, `pitch` pixels apart.
struct DCPixels {
    uint32_t* bits = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;
};

// A 2D drawing surface that windows draw into and then show on the screen.
// CDCBitmap keeps its pixels in memory and shows them through textures;
// CDCSurface wraps a device surface (the back buffer, for text on it).
class CDC {
public:
    CDC() = default;
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Grows the context to at least width x height; it never shrinks.
    virtual void Resize(int32_t width, int32_t height) = 0;
    // Lends the pixels for text drawing; false when there are none.
    virtual bool GetDC(DCPixels& out) = 0;
    virtual void ReleaseDC(const DCPixels& dc) = 0;
    // Copies h rows of w pixels (pitch w) to (x, y); with `colourKey`,
    // source pixels equal to kDCColourKey are skipped.
    virtual void DrawPixels(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* pixels,
                            bool colourKey) = 0;
    // Nearest-neighbour scaling of sw x sh pixels to tw x th at (x, y).
    virtual void DrawScaledPixels(int32_t x, int32_t y, int32_t sw, int32_t sh, int32_t tw, int32_t th,
                                  const uint32_t* pixels, int32_t flag) = 0;
    // Copies (or blends) the top-left w x h of `source` to (x, y).
    virtual void DrawBitmap(int32_t x, int32_t y, int32_t w, int32_t h, CDC* source) = 0;
    // Every clip of a motion at its stored size, centred at (x, y), through
    // a 256-entry ARGB1555 palette.
    virtual void DrawSprite(int32_t x, int32_t y, const CSprRes* sprite, const CMotion* motion,
                            const uint32_t* palette) = 0;
    // sw x sh texels at (sx, sy) of a texture, each as a bw x bh block.
    virtual void DrawTextureBlocks(int32_t x, int32_t y, CTexture* texture, int32_t sx, int32_t sy,
                                   int32_t sw, int32_t sh, bool mirror, int32_t bw, int32_t bh) = 0;
    // Fills a rectangle (null: everything) with a colour given as 0xAABBGGRR.
    virtual void Clear(const platform::SurfaceRect* rect, uint32_t colour) = 0;
    // Shows the context on the screen at (x, y).
    virtual void DrawToScreen(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) = 0;
    // Every clip of a motion, zoomed and tinted, into the clip rectangle.
    virtual void DrawMotion(int32_t cx, int32_t cy, int32_t cw, int32_t ch, const CSprRes* sprite,
                            const CMotion* motion, int32_t x, int32_t y, float scale,
                            const uint32_t* palette) = 0;
    // A scaled, tinted, optionally mirrored copy of a texture area into the
    // clip rectangle (cx, cy, cw, ch); (px, py) is relative to its origin.
    virtual void DrawTexture(int32_t cx, int32_t cy, int32_t cw, int32_t ch, CTexture* texture, int32_t width,
                             int32_t height, float zx, float zy, uint32_t colour, bool mirror, int32_t px,
                             int32_t py, int32_t sx, int32_t sy) = 0;
    // Adds `delta` to red, green and blue of every non-transparent pixel.
    virtual void Brighten(int32_t x, int32_t y, int32_t w, int32_t h, int32_t delta) = 0;
};
