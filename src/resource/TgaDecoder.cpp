#include "resource/TgaDecoder.h"

#include <optional>

#include "platform/ByteStream.h"
#include "platform/ImageCodec.h"

namespace {

constexpr uint8_t kUncompressedTrueColour = 2;
constexpr uint8_t kRunLengthTrueColour = 10;
constexpr uint8_t kRunFlag = 0x80;
constexpr uint64_t kMaxPixelsPerPacket = 128;
constexpr size_t kHeaderSize = 18;

struct TgaHeader {
    uint8_t imageType = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    size_t bytesPerPixel = 3;
};

// The 18-byte header and the identification field after it; false when they
// are cut short or describe a kind of file that is not read.
bool ReadHeader(platform::ByteReader& reader, TgaHeader& header) {
    if (reader.Remaining() < kHeaderSize) return false;
    const std::optional<uint8_t> idLength = reader.U8();
    const std::optional<uint8_t> colourMapType = reader.U8();
    const std::optional<uint8_t> imageType = reader.U8();
    reader.Skip(9);  // colour map description and origin
    const std::optional<uint16_t> width = reader.U16();
    const std::optional<uint16_t> height = reader.U16();
    const std::optional<uint8_t> depth = reader.U8();
    reader.Skip(1);                             // descriptor
    if (!reader.Skip(*idLength)) return false;  // identification
    if (*colourMapType != 0) return false;
    if (*imageType != kUncompressedTrueColour && *imageType != kRunLengthTrueColour) return false;
    header.imageType = *imageType;
    header.width = *width;
    header.height = *height;
    // Depths other than 32 are read as 3 bytes a pixel.
    header.bytesPerPixel = *depth == 32 ? 4 : 3;
    return true;
}

// The next pixel: blue, green, red and, at 4 bytes, alpha.
std::optional<uint32_t> ReadPixel(platform::ByteReader& reader, size_t bytesPerPixel) {
    const uint8_t* bytes = reader.Bytes(bytesPerPixel);
    if (bytes == nullptr) return std::nullopt;
    const uint32_t alpha = bytesPerPixel == 4 ? bytes[3] : 0xFF;
    return (alpha << 24) | (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[1]) << 8) |
           bytes[0];
}

bool ReadUncompressedRow(platform::ByteReader& reader, size_t bytesPerPixel, uint32_t* row, size_t width) {
    for (size_t x = 0; x < width; ++x) {
        const std::optional<uint32_t> pixel = ReadPixel(reader, bytesPerPixel);
        if (!pixel) return false;
        row[x] = *pixel;
    }
    return true;
}

// One row of run-length packets; a packet may not reach past the row's end.
bool ReadRunLengthRow(platform::ByteReader& reader, size_t bytesPerPixel, uint32_t* row, size_t width) {
    size_t x = 0;
    while (x < width) {
        const std::optional<uint8_t> packet = reader.U8();
        if (!packet) return false;
        const size_t count = (*packet & 0x7F) + 1u;
        if (count > width - x) return false;
        if ((*packet & kRunFlag) != 0) {
            const std::optional<uint32_t> pixel = ReadPixel(reader, bytesPerPixel);
            if (!pixel) return false;
            for (size_t i = 0; i < count; ++i) row[x++] = *pixel;
        } else {
            if (!ReadUncompressedRow(reader, bytesPerPixel, row + x, count)) return false;
            x += count;
        }
    }
    return true;
}

// False when the data cannot hold the picture the header claims: every pixel
// needs its bytes, or at least one packet byte for each 128 run-length pixels.
bool DataCanHold(const TgaHeader& header, size_t remaining) {
    const uint64_t pixels = static_cast<uint64_t>(header.width) * header.height;
    if (pixels > platform::kMaxDecodedPixels) return false;
    if (header.imageType == kRunLengthTrueColour) return pixels <= remaining * kMaxPixelsPerPacket;
    return pixels * header.bytesPerPixel <= remaining;
}

}  // namespace

bool DecodeTga(const uint8_t* data, size_t size, BitmapPixels& bitmap) {
    bitmap = BitmapPixels{};
    if (data == nullptr) return false;
    platform::ByteReader reader(data, size);
    TgaHeader header;
    if (!ReadHeader(reader, header) || !DataCanHold(header, reader.Remaining())) return false;

    const size_t width = header.width;
    const size_t height = header.height;
    bitmap.width = header.width;
    bitmap.height = header.height;
    bitmap.pixels.assign(width * height, 0);
    for (size_t stored = 0; stored < height; ++stored) {
        uint32_t* row = bitmap.pixels.data() + (height - 1 - stored) * width;
        const bool read = header.imageType == kRunLengthTrueColour
                              ? ReadRunLengthRow(reader, header.bytesPerPixel, row, width)
                              : ReadUncompressedRow(reader, header.bytesPerPixel, row, width);
        if (!read) {
            bitmap = BitmapPixels{};
            return false;
        }
    }
    return true;
}
