/*
 * Turns an image file into 32-bit pixels, alpha in the top byte and then red, green and blue, and
 * can derive a tinted copy of them. Load reads the bytes and LoadFromBuffer picks a decoder by
 * extension; BMP, TGA and PNG go through a local BitmapPixels that is moved in on success, while
 * DecodeJpeg fills the members itself. MakeTintedCopy works from the pixels held at that time and
 * leaves them unchanged.
 */
#include "resource/CBitmapRes.h"

#include <algorithm>

#include "framework/ErrorMsg.h"
#include "platform/AsciiCase.h"
#include "platform/ImageCodec.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "resource/BitmapPixels.h"
#include "resource/BmpDecoder.h"
#include "resource/CFile.h"
#include "resource/PngDecoder.h"
#include "resource/TgaDecoder.h"

namespace {

constexpr uint32_t kOutsidePixel = 0xFF0000;
constexpr uint32_t kMagentaRgb = 0xFF00FF;
// A JPEG pixel this close to magenta is made transparent: JPEG compression
// cannot keep the key colour exact.
constexpr uint32_t kJpegTransparentPixel = 0x000A0A0A;

// Red 255, green 2, blue 254 counts as the key colour; red 253 does not, whatever the other two
// are.
bool IsJpegKeyColour(uint8_t red, uint8_t green, uint8_t blue) {
    return red >= 254 && green <= 3 && blue >= 254;
}

}  // namespace

std::unique_ptr<CRes> CBitmapRes::Clone() { return std::make_unique<CBitmapRes>(); }

bool CBitmapRes::Load(const std::string& name) {
    if (name.empty()) return false;
    CFile file;
    if (!file.Open(name, CFile::kModeRead)) return false;
    const uint32_t size = file.GetSize();
    const uint8_t* data = file.Advance(size);
    const bool loaded = data != nullptr && LoadFromBuffer(name, data, size, false);
    file.Close();
    return loaded;
}

void CBitmapRes::Reset() {
    m_pixels = {};
    m_tinted = {};
    m_width = 0;
    m_height = 0;
}

bool CBitmapRes::LoadFromBuffer(const std::string& name, const uint8_t* data, size_t size, bool emblemCheck) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string_view extension = std::string_view(name).substr(dot);

    BitmapPixels bitmap;
    bool decoded = false;
    int32_t hasAlpha = 0;
    if (platform::EqualsIgnoringAsciiCase(extension, ".bmp")) {
        // Reset runs only once the extension is recognised, so a name with no dot or with an
        // unsupported extension keeps the old image, while a failed decode leaves the bitmap
        // empty.
        Reset();
        decoded = DecodeBmp(data, size, emblemCheck, bitmap);
    } else if (platform::EqualsIgnoringAsciiCase(extension, ".tga")) {
        Reset();
        decoded = DecodeTga(data, size, bitmap);
        hasAlpha = 1;
    } else if (platform::EqualsIgnoringAsciiCase(extension, ".jpg")) {
        Reset();
        return DecodeJpeg(data, size);
    } else if (platform::EqualsIgnoringAsciiCase(extension, ".png")) {
        Reset();
        decoded = DecodePng(data, size, bitmap);
        hasAlpha = 1;
    } else {
        ErrorMsg("Unsupport fileformat!", platform::MB_OK);
        return false;
    }
    if (!decoded) return false;
    m_hasAlpha = hasAlpha;
    m_width = bitmap.width;
    m_height = bitmap.height;
    m_pixels = std::move(bitmap.pixels);
    return true;
}

bool CBitmapRes::DecodeJpeg(const uint8_t* data, size_t size) {
    platform::DecodedImage image;
    if (data == nullptr || !platform::GetImageCodec().DecodeJpeg(data, size, image)) return false;
    const size_t pixels = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    // The loop below reads three bytes per pixel, so a 4 by 2 image must bring exactly 24, with no
    // padding between rows.
    if (image.width < 0 || image.height < 0 || image.bgr.size() != pixels * 3) return false;

    m_pixels.resize(pixels);
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t blue = image.bgr[i * 3];
        const uint8_t green = image.bgr[i * 3 + 1];
        const uint8_t red = image.bgr[i * 3 + 2];
        m_pixels[i] =
            IsJpegKeyColour(red, green, blue) ? kJpegTransparentPixel : OpaquePixel(red, green, blue);
    }
    m_hasAlpha = 0;
    m_width = image.width;
    m_height = image.height;
    return true;
}

void CBitmapRes::Create(int32_t width, int32_t height) {
    Reset();
    if (width <= 0 || height <= 0) return;
    // The product is made in 64 bits: 65536 by 65536 would wrap to 0 in 32 and slip under the cap.
    const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (pixels > platform::kMaxDecodedPixels) return;
    m_pixels.assign(pixels, 0xFFFFFFFFu);
    m_width = width;
    m_height = height;
    m_hasAlpha = 0;
}

uint32_t CBitmapRes::GetPixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_pixels.empty()) return kOutsidePixel;
    // Rows are stored one after another: in a bitmap 4 wide, x 1 and y 2 give index 9.
    return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

bool CBitmapRes::MakeTintedCopy(int32_t kind) {
    // An existing copy is kept and false returned; to change the kind, call FreeTintedCopy first.
    if (m_pixels.empty() || !m_tinted.empty()) return false;
    const uint32_t floor = kind == 0 ? 120 : 100;
    m_tinted.resize(m_pixels.size());
    for (size_t i = 0; i < m_pixels.size(); ++i) {
        const uint32_t pixel = m_pixels[i];
        // Magenta pixels are copied as they are, whatever their alpha byte.
        if ((pixel & 0xFFFFFF) == kMagentaRgb) {
            m_tinted[i] = pixel;
            continue;
        }
        const uint32_t sum = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
        // The average of the three channels, raised to the floor, fills those that the kind does
        // not fix at 200. For 0xFF1E3C5A the average is 60: kind 1 raises it to 100 and gives
        // 0xFFC86464, kind 0 raises it to 120 and gives the grey 0xFF787878.
        const uint32_t value = std::max(sum / 3, floor);
        const uint32_t red = kind == 1 ? 200 : value;
        const uint32_t green = kind == 2 ? 200 : value;
        const uint32_t blue = kind == 3 ? 200 : value;
        m_tinted[i] = (pixel & 0xFF000000u) | (red << 16) | (green << 8) | blue;
    }
    return true;
}

void CBitmapRes::FreeTintedCopy() { m_tinted = {}; }
