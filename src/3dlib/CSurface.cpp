/*
 * Keeps a picture in a device surface and copies it onto the back buffer. Update packs 0xAARRGGBB
 * pixels into the surface under a lock, and Draw later blits them with the colour key that the
 * sizing constructor has set, so the key and the packed magenta have to agree. The wallpaper class
 * fills a temporary surface through the same Update and then scales it into its own. A missing
 * device leaves the surface null, which the drawing and filling methods test first.
 */
#include "3dlib/CSurface.h"

#include <algorithm>

#include "3dlib/C3dDevice.h"

namespace {

// The division drops the remainder, so 5 becomes 8 / 4 * 4 = 8, while 8 becomes 11 / 4 * 4 = 8 and
// stays as it was.
int32_t RoundUpToFour(int32_t value) { return (value + 3) / 4 * 4; }

// Opaque magenta, the transparent colour of 2D pictures.
constexpr uint32_t kSurfaceMagenta = 0xFFFF00FF;

}  // namespace

CSurface::CSurface(int32_t width, int32_t height)
    : m_width(RoundUpToFour(width)), m_height(RoundUpToFour(height)) {
    platform::RenderDevice* device = GetC3dDevice().GetRenderDevice();
    if (device == nullptr) return;
    m_surface = device->CreatePlainSurface(m_width, m_height);
    if (m_surface == nullptr) return;
    const platform::PixelFormat& format = m_surface->GetPixelFormat();
    // Full red plus full blue is magenta in whatever layout the surface has, 0xF81F for a 565
    // format. The same value at both ends makes the key a single colour.
    const uint32_t key = format.redMask | format.blueMask;
    m_surface->SetColourKey(key, key);
}

// The size is taken as it stands, without rounding, and no colour key is set here.
CSurface::CSurface(int32_t width, int32_t height, std::unique_ptr<platform::Surface> surface)
    : m_width(width), m_height(height), m_surface(std::move(surface)) {}

CSurface::CSurface(TextureTag, int32_t width, int32_t height) : m_width(width), m_height(height) {}

CSurface::~CSurface() = default;

void CSurface::StorePixel(uint8_t* at, uint32_t value, int32_t bytesPerPixel) {
    for (int32_t i = 0; i < bytesPerPixel; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

void CSurface::Update(int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* pixels,
                      bool /*blackKey*/, int32_t pitch) {
    if (m_surface == nullptr || pixels == nullptr || width <= 0 || height <= 0) return;
    const bool sixteenBit = m_surface->GetPixelFormat().bitCount == 16;
    // 16-bit pictures skip magenta pixels and must keep what lies under them.
    const platform::LockAccess access =
        sixteenBit ? platform::LockAccess::ReadWrite : platform::LockAccess::WriteOnly;
    // The locked bits start at this rectangle's corner, so the loops below count rows and columns
    // from 0 and don't add x or y again.
    const platform::SurfaceRect rect{x, y, x + width, y + height};
    platform::LockedPixels locked;
    if (!m_surface->Lock(&rect, access, locked)) return;

    const int32_t sourcePitch = pitch != 0 ? pitch : width;
    const platform::PixelFormat& format = m_surface->GetPixelFormat();
    // Bits the format does not use (the X of XRGB) are dropped, so that the
    // colour key compares colours only.
    const uint32_t usedBits = format.redMask | format.greenMask | format.blueMask | format.alphaMask;
    const C3dDevice& device = GetC3dDevice();
    // Magenta is compared after packing, so a source colour that packs to the same value is
    // skipped as well.
    const uint32_t packedMagenta = device.PackColour(kSurfaceMagenta);
    for (int32_t row = 0; row < height; ++row) {
        const uint32_t* source = pixels + static_cast<size_t>(row) * static_cast<size_t>(sourcePitch);
        uint8_t* target = locked.bits + static_cast<ptrdiff_t>(row) * locked.pitch;
        for (int32_t column = 0; column < width; ++column) {
            if (!sixteenBit) {
                // Magenta is written here too. In an XRGB format it becomes 0xFF00FF, equal to the
                // key, and is left out when the picture is drawn.
                StorePixel(target + column * 4, source[column] & usedBits, 4);
                continue;
            }
            const uint32_t packed = device.PackColour(source[column]);
            if (packed != packedMagenta) StorePixel(target + column * 2, packed, 2);
        }
    }
    m_surface->Unlock();
}

void CSurface::Clear(const platform::SurfaceRect* rect, uint32_t colour) {
    if (m_surface == nullptr) return;
    m_surface->Fill(rect, GetC3dDevice().PackColour(colour));
}

void CSurface::Draw(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t /*colour*/) {
    platform::RenderDevice* device = GetC3dDevice().GetRenderDevice();
    if (m_surface == nullptr || device == nullptr) return;
    // Clipping moves the source edges: with x = -10 and width 100, columns 10 to 99 go to screen
    // column 0. With x = 750 on a screen 800 wide, right becomes 50.
    platform::SurfaceRect source{std::max(0, -x), std::max(0, -y), width, height};
    const int32_t screenWidth = device->GetWidth();
    const int32_t screenHeight = device->GetHeight();
    if (x + width > screenWidth) source.right = screenWidth - x;
    if (y + height > screenHeight) source.bottom = screenHeight - y;
    if (source.Width() <= 0 || source.Height() <= 0) return;
    device->GetBackBuffer().BltFast(std::max(x, 0), std::max(y, 0), *m_surface, &source, true);
}

void CSurface::DrawStretch(int32_t /*x*/, int32_t /*y*/, int32_t width, int32_t height) {
    platform::RenderDevice* device = GetC3dDevice().GetRenderDevice();
    if (m_surface == nullptr || device == nullptr) return;
    const platform::SurfaceRect target{0, 0, width, height};
    device->GetBackBuffer().Blt(&target, *m_surface, nullptr, false);
}

CSurfaceWallpaper::CSurfaceWallpaper(int32_t width, int32_t height) : CSurface(width, height) {}

void CSurfaceWallpaper::Update(int32_t /*x*/, int32_t /*y*/, int32_t width, int32_t height,
                               const uint32_t* pixels, bool blackKey, int32_t pitch) {
    if (m_surface == nullptr || pixels == nullptr || width <= 0 || height <= 0) return;
    // Update copies pixels one to one, so the picture goes through a surface of its own size first
    // and the blit below does the scaling.
    CSurface picture(width, height);
    picture.CSurface::Update(0, 0, width, height, pixels, blackKey, pitch);
    if (picture.GetDeviceSurface() == nullptr) return;
    // Only the picture is scaled: the temporary surface is rounded up to multiples of 4.
    const platform::SurfaceRect source{0, 0, width, height};
    m_surface->Blt(nullptr, *picture.GetDeviceSurface(), &source, false);
}
