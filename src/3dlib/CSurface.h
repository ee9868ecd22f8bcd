#pragma once

#include <cstdint>
#include <memory>

#include "platform/RenderDevice.h"

// A picture in the screen's pixel format, in system memory, copied onto the
// back buffer with the magenta colour key (window back buffers and the like).
// Made through GetC3dDevice(); without an open device it has no surface and
// every operation does nothing.
class CSurface {
public:
    // A plain surface of the size rounded up to multiples of 4.
    CSurface(int32_t width, int32_t height);
    // Adopts an existing surface.
    CSurface(int32_t width, int32_t height, std::unique_ptr<platform::Surface> surface);
    virtual ~CSurface();
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    // Copies 0xAARRGGBB pixels (rows `pitch` pixels apart, 0: width) to (x, y).
    virtual void Update(int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* pixels,
                        bool blackKey, int32_t pitch);
    // Fills a rectangle (null: everything) with a 0xAARRGGBB colour.
    virtual void Clear(const platform::SurfaceRect* rect, uint32_t colour);
    // Puts the picture on the back buffer at (x, y), clipped to the screen.
    virtual void Draw(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour);
    // Puts the whole picture on the back-buffer rectangle (0, 0, width, height), scaled.
    virtual void DrawStretch(int32_t x, int32_t y, int32_t width, int32_t height);

    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    platform::Surface* GetDeviceSurface() const { return m_surface.get(); }

protected:
    // For textures, which make their surface themselves.
    struct TextureTag {};
    CSurface(TextureTag, int32_t width, int32_t height);

    // Writes a 16- or 32-bit pixel value little-endian at `at`.
    static void StorePixel(uint8_t* at, uint32_t value, int32_t bytesPerPixel);

    int32_t m_width = 0;
    int32_t m_height = 0;
    std::unique_ptr<platform::Surface> m_surface;
};

// A full-screen background picture, scaled into the surface when filled.
class CSurfaceWallpaper : public CSurface {
public:
    CSurfaceWallpaper(int32_t width, int32_t height);

    // Scales the picture of width x height onto the whole surface; x and y are not used.
    void Update(int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* pixels, bool blackKey,
                int32_t pitch) override;
};
