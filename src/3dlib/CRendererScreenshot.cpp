/*
 * Copies the locked back buffer into a picture of three bytes a pixel and writes it as a JPEG: the
 * whole screen with an optional stamp in its bottom right corner, or one rectangle of it.
 * BackBufferReader turns pixels into 0x00RRGGBB, BgrBuffer stores them and WriteJpeg encodes the
 * result. The reader keeps the raw pointer from LockBackBuffer, so it must be made after the lock
 * and used before the unlock. Every return after a successful lock unlocks first, and encoding
 * starts only once the pixels are copied.
 */
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CRenderer.h"
#include "platform/FileSystem.h"
#include "platform/ImageCodec.h"
#include "platform/Services.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"

namespace {

// Screenshots are written at this JPEG quality.
constexpr int32_t kScreenshotQuality = 75;
constexpr uint32_t kMagenta = 0xFF00FF;

// A top-down picture of three bytes a pixel (blue, green, red), each row
// padded with zeros to a multiple of 4 bytes.
struct BgrBuffer {
    // Adding 3 and clearing the two low bits rounds a row up to a multiple of 4: a width of 5
    // needs 15 bytes and gets a pitch of 16. Members are initialised in the order they are
    // declared, so pitch must stay declared before bytes, which is sized from it.
    BgrBuffer(int32_t w, int32_t h)
        : width(w),
          height(h),
          pitch((static_cast<size_t>(w) * 3 + 3) & ~size_t{3}),
          bytes(pitch * static_cast<size_t>(h), 0) {}

    void Set(int32_t x, int32_t y, uint32_t colour) {
        uint8_t* at = bytes.data() + pitch * static_cast<size_t>(y) + static_cast<size_t>(x) * 3;
        // The low byte goes first, so 0x112233 is stored as 33 22 11; the top byte of the colour
        // is ignored.
        at[0] = static_cast<uint8_t>(colour);
        at[1] = static_cast<uint8_t>(colour >> 8);
        at[2] = static_cast<uint8_t>(colour >> 16);
    }

    int32_t width;
    int32_t height;
    size_t pitch;
    std::vector<uint8_t> bytes;
};

// Reads 0x00RRGGBB colours from the locked back buffer: a 32-bit pixel gives
// its three low bytes, a 16-bit pixel is widened through its format's channels.
class BackBufferReader {
public:
    BackBufferReader(const uint8_t* bits, int32_t pitch, const platform::PixelFormat& format)
        : m_bits(bits),
          m_pitch(pitch),
          m_format(format),
          m_red(ChannelFormatFromMask(format.redMask)),
          m_green(ChannelFormatFromMask(format.greenMask)),
          m_blue(ChannelFormatFromMask(format.blueMask)) {}

    // Any other bit count is read as four bytes a pixel.
    bool Is16Bit() const { return m_format.bitCount == 16; }

    uint32_t Colour(int32_t x, int32_t y) const {
        const uint8_t* at = m_bits + static_cast<ptrdiff_t>(y) * m_pitch;
        if (!Is16Bit()) {
            at += static_cast<ptrdiff_t>(x) * 4;
            return static_cast<uint32_t>(at[0] | at[1] << 8 | at[2] << 16);
        }
        at += static_cast<ptrdiff_t>(x) * 2;
        const uint32_t pixel = static_cast<uint32_t>(at[0] | at[1] << 8);
        // Each channel is moved down to bit 0, then up by its deficit, which fills the low bits
        // with zeros: five bits of 31 with a deficit of 3 become 248, not 255.
        return Widen(pixel, m_format.redMask, m_red) << 16 | Widen(pixel, m_format.greenMask, m_green) << 8 |
               Widen(pixel, m_format.blueMask, m_blue);
    }

    // A colour packed into a 16-bit pixel of the back buffer's format.
    uint32_t Pack(uint32_t colour) const {
        // The reverse of Widen: the low bits the format has no room for are dropped, so different
        // colours can pack to the same pixel.
        return ((colour >> 16 & 0xFF) >> m_red.deficit) << m_red.shift |
               ((colour >> 8 & 0xFF) >> m_green.deficit) << m_green.shift |
               ((colour & 0xFF) >> m_blue.deficit) << m_blue.shift;
    }

private:
    static uint32_t Widen(uint32_t pixel, uint32_t mask, const ChannelFormat& channel) {
        return (((pixel & mask) >> channel.shift) << channel.deficit) & 0xFF;
    }

    const uint8_t* m_bits;
    int32_t m_pitch;
    platform::PixelFormat m_format;
    ChannelFormat m_red;
    ChannelFormat m_green;
    ChannelFormat m_blue;
};

// Encodes the buffer and writes the file; false when either fails.
bool WriteJpeg(const char* path, const BgrBuffer& buffer) {
    std::vector<uint8_t> jpeg;
    if (!platform::GetImageCodec().EncodeJpeg(buffer.width, buffer.height, buffer.bytes.data(), buffer.pitch,
                                              kScreenshotQuality, jpeg)) {
        return false;
    }
    return platform::GetFileSystem().WriteFileAtomically(path, jpeg.data(), jpeg.size());
}

}  // namespace

bool CRenderer::SaveScreenshot(const char* path, const char* stamp) {
    if (path == nullptr || m_device == nullptr) return false;
    const CBitmapRes* stampImage = nullptr;
    if (stamp != nullptr && stamp[0] != '\0') {
        // A resource that is not a bitmap casts to null, and the screenshot is then saved without
        // a stamp.
        stampImage = dynamic_cast<CBitmapRes*>(CResourceCache::GetInstance().GetRes(stamp));
    }
    if (!LockBackBuffer()) return false;
    platform::Surface& backBuffer = m_device->GetBackBuffer();
    // The screen size, never more than the back buffer holds.
    const int32_t width = std::min(m_width, backBuffer.GetWidth());
    const int32_t height = std::min(m_height, backBuffer.GetHeight());
    if (width <= 0 || height <= 0) {
        UnlockBackBuffer();
        return false;
    }
    const BackBufferReader reader(m_backBufferBits, m_backBufferPitch, backBuffer.GetPixelFormat());
    const int32_t stampWidth = stampImage != nullptr ? stampImage->GetWidth() : 0;
    const int32_t stampHeight = stampImage != nullptr ? stampImage->GetHeight() : 0;
    // The stamp is aligned to the right and bottom edges: 100 pixels wide on a width of 800, it
    // starts at 700. For a stamp larger than the picture these go negative, and its left or top
    // part is cut off.
    const int32_t stampLeft = width - stampWidth;
    const int32_t stampTop = height - stampHeight;
    const uint32_t packedMagenta = reader.Pack(kMagenta);

    BgrBuffer buffer(width, height);
    for (int32_t y = height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < width; ++x) {
            uint32_t colour = reader.Colour(x, y);
            if (stampImage != nullptr && x >= stampLeft && y >= stampTop && x - stampLeft < stampWidth &&
                y - stampTop < stampHeight) {
                const uint32_t stampColour = stampImage->GetPixel(x - stampLeft, y - stampTop);
                // On a 16-bit screen both colours are compared at the screen's precision, so with
                // five bits for red and blue 0xF800F8 also counts as transparent. Otherwise only
                // exact magenta does, with the top byte masked off.
                const bool transparent = reader.Is16Bit() ? reader.Pack(stampColour) == packedMagenta
                                                          : (stampColour & 0xFFFFFF) == kMagenta;
                if (!transparent) colour = stampColour;
            }
            buffer.Set(x, y, colour);
        }
    }
    UnlockBackBuffer();
    return WriteJpeg(path, buffer);
}

bool CRenderer::SaveScreenRect(const char* path, const platform::SurfaceRect& rect) {
    if (path == nullptr || m_device == nullptr) return false;
    if (!LockBackBuffer()) return false;
    platform::Surface& backBuffer = m_device->GetBackBuffer();
    // A rectangle that is empty or reaches outside the screen is refused
    // rather than read past the back buffer.
    const int32_t screenWidth = std::min(m_width, backBuffer.GetWidth());
    const int32_t screenHeight = std::min(m_height, backBuffer.GetHeight());
    if (rect.left < 0 || rect.top < 0 || rect.right > screenWidth || rect.bottom > screenHeight ||
        rect.right <= rect.left || rect.bottom <= rect.top) {
        UnlockBackBuffer();
        return false;
    }
    const BackBufferReader reader(m_backBufferBits, m_backBufferPitch, backBuffer.GetPixelFormat());
    // Right and bottom are exclusive, so left 10 and right 20 give 10 columns; the check above
    // makes both sizes positive.
    BgrBuffer buffer(rect.right - rect.left, rect.bottom - rect.top);
    for (int32_t y = rect.bottom - 1; y >= rect.top; --y) {
        for (int32_t x = rect.left; x < rect.right; ++x)
            buffer.Set(x - rect.left, y - rect.top, reader.Colour(x, y));
    }
    UnlockBackBuffer();
    return WriteJpeg(path, buffer);
}
