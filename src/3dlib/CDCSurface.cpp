/*
 * Draws into one platform surface, which is either created and owned through a CSurface or lent by
 * a caller. GetDeviceSurface picks between the two, and pixel access, blits and texture blocks go
 * through it, so they work on both kinds. Uploads, clearing and showing on screen need the owned
 * CSurface and do nothing on a lent one. Direct pixel access is a pair: GetDC locks the surface
 * and hands out 32-bit pixels, ReleaseDC writes them back if they were converted and unlocks.
 * While that lock is held, Resize, a second GetDC and DrawTextureBlocks do nothing.
 */
#include "3dlib/CDCSurface.h"

#include <algorithm>
#include <cstddef>

#include "3dlib/C3dDevice.h"
#include "3dlib/CTexture.h"

namespace {

// A 0xAARRGGBB colour packed into a pixel of `format` (alpha left out).
uint32_t PackForFormat(uint32_t colour, const platform::PixelFormat& format) {
    // Red, green, blue order here must match the order of `channels` below, as one index walks
    // both.
    const uint32_t masks[3] = {format.redMask, format.greenMask, format.blueMask};
    const uint32_t channels[3] = {(colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF};
    uint32_t pixel = 0;
    for (int32_t i = 0; i < 3; ++i) {
        const ChannelFormat channel = ChannelFormatFromMask(masks[i]);
        // Drops the low bits the format has no room for, then moves the rest into place. With mask
        // 0xF800 (shift 11, deficit 3), red 0xFF becomes 31 and lands as 0xF800.
        pixel |= (channels[i] >> channel.deficit) << channel.shift;
    }
    return pixel;
}

// The opaque 0xFFRRGGBB colour of a pixel of `format`.
uint32_t UnpackFromFormat(uint32_t pixel, const platform::PixelFormat& format) {
    const uint32_t masks[3] = {format.redMask, format.greenMask, format.blueMask};
    uint32_t colour = 0xFF000000;
    for (int32_t i = 0; i < 3; ++i) {
        const ChannelFormat channel = ChannelFormatFromMask(masks[i]);
        // The inverse of PackForFormat: a 5-bit 31 widens to 248, not 255, and packing 248 gives
        // 31 again, so colour channels survive a round trip unchanged. The last shift puts red at
        // bit 16, green at 8 and blue at 0.
        colour |= (((pixel & masks[i]) >> channel.shift) << channel.deficit & 0xFF) << (16 - 8 * i);
    }
    return colour;
}

// Reads low byte first, one byte at a time, so `at` needs no alignment.
uint16_t Read16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

void Write16(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace

CDCSurface::CDCSurface(int32_t width, int32_t height)
    : m_surface(std::make_unique<CSurface>(width, height)) {}

// Only borrows `existing`, which is never deleted here. The width and height are what GetWidth and
// GetHeight report; GetDC takes its size from the surface itself.
CDCSurface::CDCSurface(int32_t width, int32_t height, platform::Surface* existing)
    : m_wrapped(existing), m_wrappedWidth(width), m_wrappedHeight(height) {}

CDCSurface::~CDCSurface() {
    // Runs before the members are destroyed, so an owned surface still exists here. A lent one
    // must outlive this object if it is still locked. Converted 16-bit pixels are not written back
    // on this path.
    if (m_isLocked) GetDeviceSurface()->Unlock();
}

int32_t CDCSurface::GetWidth() const { return m_surface != nullptr ? m_surface->GetWidth() : m_wrappedWidth; }

int32_t CDCSurface::GetHeight() const {
    return m_surface != nullptr ? m_surface->GetHeight() : m_wrappedHeight;
}

platform::Surface* CDCSurface::GetDeviceSurface() const {
    return m_surface != nullptr ? m_surface->GetDeviceSurface() : m_wrapped;
}

void CDCSurface::Resize(int32_t width, int32_t height) {
    // A wrapped surface belongs to its owner and keeps its size.
    if (m_surface == nullptr || m_isLocked) return;
    // Only grows, each side on its own: 800 x 600 asked for 640 x 700 becomes 800 x 700. The old
    // pixels are not copied over, and pointers from GetDeviceSurface go stale.
    if (width > m_surface->GetWidth() || height > m_surface->GetHeight()) {
        m_surface = std::make_unique<CSurface>(std::max(width, m_surface->GetWidth()),
                                               std::max(height, m_surface->GetHeight()));
    }
}

bool CDCSurface::GetDC(DCPixels& out) {
    // Emptied first, so a caller sees default values on every failing return.
    out = DCPixels{};
    platform::Surface* surface = GetDeviceSurface();
    if (surface == nullptr || m_isLocked) return false;
    const uint32_t bitCount = surface->GetPixelFormat().bitCount;
    if (bitCount != 16 && bitCount != 32) return false;
    if (!surface->Lock(nullptr, platform::LockAccess::ReadWrite, m_locked)) return false;
    // Set only once the lock has succeeded, so ReleaseDC and the destructor never unlock a surface
    // that was not locked here.
    m_isLocked = true;
    out.width = surface->GetWidth();
    out.height = surface->GetHeight();
    if (bitCount == 32) {
        out.bits = reinterpret_cast<uint32_t*>(m_locked.bits);
        // The surface counts its pitch in bytes, DCPixels in 32-bit pixels: 2560 bytes give 640.
        out.pitch = m_locked.pitch / 4;
        return true;
    }
    // A 16-bit surface is lent as 32-bit pixels and packed back on release.
    m_converted.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int32_t row = 0; row < out.height; ++row) {
        const uint8_t* line = m_locked.bits + static_cast<ptrdiff_t>(row) * m_locked.pitch;
        for (int32_t column = 0; column < out.width; ++column) {
            m_converted[static_cast<size_t>(row) * static_cast<size_t>(out.width) +
                        static_cast<size_t>(column)] =
                UnpackFromFormat(Read16(line + column * 2), surface->GetPixelFormat());
        }
    }
    // The copy has no padding between rows, so its pitch is the width. The pointer stays good
    // until m_converted is resized by a later GetDC.
    out.bits = m_converted.data();
    out.pitch = out.width;
    return true;
}

// Works from the stored lock, not from the argument, and is harmless without a matching GetDC. For
// 16-bit surfaces the whole copy is packed back, whether or not the caller changed it, and this
// must happen before Unlock ends access to m_locked.bits.
void CDCSurface::ReleaseDC(const DCPixels& /*dc*/) {
    if (!m_isLocked) return;
    platform::Surface* surface = GetDeviceSurface();
    if (surface->GetPixelFormat().bitCount == 16) {
        const int32_t width = surface->GetWidth();
        for (int32_t row = 0; row < surface->GetHeight(); ++row) {
            uint8_t* line = m_locked.bits + static_cast<ptrdiff_t>(row) * m_locked.pitch;
            for (int32_t column = 0; column < width; ++column) {
                const uint32_t colour = m_converted[static_cast<size_t>(row) * static_cast<size_t>(width) +
                                                    static_cast<size_t>(column)];
                Write16(line + column * 2, PackForFormat(colour, surface->GetPixelFormat()));
            }
        }
    }
    surface->Unlock();
    m_isLocked = false;
}

void CDCSurface::DrawPixels(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* pixels,
                            bool colourKey) {
    if (m_surface != nullptr && pixels != nullptr) m_surface->Update(x, y, w, h, pixels, colourKey, 0);
}

void CDCSurface::DrawScaledPixels(int32_t x, int32_t y, int32_t sw, int32_t sh, int32_t /*tw*/,
                                  int32_t /*th*/, const uint32_t* pixels, int32_t flag) {
    // Any non-zero flag takes the place that colourKey has in DrawPixels.
    if (m_surface != nullptr && pixels != nullptr) m_surface->Update(x, y, sw, sh, pixels, flag != 0, 0);
}

void CDCSurface::DrawBitmap(int32_t x, int32_t y, int32_t w, int32_t h, CDC* source) {
    // The cast gives null for a null source and for other kinds of CDC, such as a CDCBitmap, and
    // then nothing is drawn.
    auto* other = dynamic_cast<CDCSurface*>(source);
    platform::Surface* target = GetDeviceSurface();
    if (other == nullptr || target == nullptr || other->GetDeviceSurface() == nullptr) return;
    const platform::SurfaceRect rect{0, 0, w, h};
    target->BltFast(x, y, *other->GetDeviceSurface(), &rect, true);
}

void CDCSurface::DrawSprite(int32_t, int32_t, const CSprRes*, const CMotion*, const uint32_t*) {}

// Paints each opaque texel of the sw x sh area at (sx, sy) as a solid block of bw x bh pixels. It
// needs a 1555 texture and a 16-bit target, and locks the target itself, hence the refusal while
// GetDC holds it.
void CDCSurface::DrawTextureBlocks(int32_t x, int32_t y, CTexture* texture, int32_t sx, int32_t sy,
                                   int32_t sw, int32_t sh, bool mirror, int32_t bw, int32_t bh) {
    platform::Surface* target = GetDeviceSurface();
    if (target == nullptr || texture == nullptr || texture->GetDeviceSurface() == nullptr || bw <= 0 ||
        bh <= 0 || m_isLocked) {
        return;
    }
    platform::Surface& source = *texture->GetDeviceSurface();
    if (source.GetPixelFormat() != platform::kFormatArgb1555 || target->GetPixelFormat().bitCount != 16)
        return;
    platform::LockedPixels texels;
    if (!source.Lock(nullptr, platform::LockAccess::ReadOnly, texels)) return;
    platform::LockedPixels pixels;
    if (!target->Lock(nullptr, platform::LockAccess::ReadWrite, pixels)) {
        // The source is already locked here, so this early way out has to release it.
        source.Unlock();
        return;
    }
    for (int32_t r = 0; r < sh; ++r) {
        for (int32_t c = 0; c < sw; ++c) {
            // Texels outside the texture leave a gap, and the remaining blocks keep their
            // positions.
            if (sx + c < 0 || sy + r < 0 || sx + c >= source.GetWidth() || sy + r >= source.GetHeight())
                continue;
            const uint16_t texel =
                Read16(texels.bits + static_cast<ptrdiff_t>(sy + r) * texels.pitch + (sx + c) * 2);
            // The top bit is the 1555 alpha; texels without it leave the target untouched.
            if ((texel & 0x8000) == 0) continue;
            // Each 5-bit channel times 8 gives 0 to 248: texel 0xFC00 becomes 0xF80000.
            const uint32_t colour =
                (((texel >> 10) & 0x1Fu) * 8) << 16 | (((texel >> 5) & 0x1Fu) * 8) << 8 | (texel & 0x1Fu) * 8;
            const uint32_t value = PackForFormat(colour, target->GetPixelFormat());
            // Mirroring flips the order of the blocks, not the texels read. With sw 4, bw 2 and x
            // 10, column 0 goes to block 3, pixels 16 and 17.
            const int32_t blockColumn = mirror ? sw - 1 - c : c;
            for (int32_t by = 0; by < bh; ++by) {
                const int32_t py = y + r * bh + by;
                // Blocks outside the surface are skipped rather than written past it.
                if (py < 0 || py >= target->GetHeight()) continue;
                for (int32_t bx = 0; bx < bw; ++bx) {
                    const int32_t px = x + blockColumn * bw + bx;
                    if (px < 0 || px >= target->GetWidth()) continue;
                    Write16(pixels.bits + static_cast<ptrdiff_t>(py) * pixels.pitch + px * 2, value);
                }
            }
        }
    }
    target->Unlock();
    source.Unlock();
}

void CDCSurface::Clear(const platform::SurfaceRect* rect, uint32_t colour) {
    if (m_surface != nullptr) m_surface->Clear(rect, colour);
}

void CDCSurface::DrawToScreen(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    if (m_surface != nullptr) m_surface->Draw(x, y, w, h, colour);
}

// This and the other empty overrides accept the call and leave the surface unchanged.
void CDCSurface::DrawMotion(int32_t, int32_t, int32_t, int32_t, const CSprRes*, const CMotion*, int32_t,
                            int32_t, float, const uint32_t*) {}

void CDCSurface::DrawTexture(int32_t, int32_t, int32_t, int32_t, CTexture*, int32_t, int32_t, float, float,
                             uint32_t, bool, int32_t, int32_t, int32_t, int32_t) {}

void CDCSurface::Brighten(int32_t, int32_t, int32_t, int32_t, int32_t) {}
