#include "resource/BmpDecoder.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/ByteStream.h"
#include "platform/ImageCodec.h"

namespace {

constexpr size_t kHeadersSize = 54;  // file header + 40-byte information header
constexpr size_t kPaletteOffset = kHeadersSize;
constexpr size_t kFullPaletteBytes = 256 * 4;
// The widest row of palette indices, padding included.
constexpr uint64_t kMaxIndexRowBytes = 4096;
constexpr int32_t kEmblemSize = 24;

// The scrambled container starts with this text (12 bytes in code page 949).
constexpr char kScrambledMagic[] = "총알이빨토니";
constexpr size_t kScrambledMagicSize = 12;
static_assert(sizeof kScrambledMagic == kScrambledMagicSize + 1);
constexpr size_t kScrambledSizeOffset = 12;
constexpr size_t kScrambledDepthOffset = 16;
// The size field holds ((width << 16) | (height + 1)) ^ kScrambledSizeXor,
// plus kScrambledSizeAdd (modulo 2^32).
constexpr uint32_t kScrambledSizeXor = 0x3E5A7C91u;
constexpr uint32_t kScrambledSizeAdd = 0x0B7D1F23u;

constexpr const char* kUnsupportedDepthText = "Only 16M or 8bit color format supported";

void ReportUnsupportedDepth() { std::fprintf(stderr, "%s\n", kUnsupportedDepthText); }

// The four bytes of one palette entry: blue, green, red, unused.
using PaletteEntry = std::array<uint8_t, 4>;

// Up to 256 palette entries; indices past the palette give opaque black.
struct Palette {
    std::array<uint32_t, 256> colours{};
    size_t count = 0;

    void Add(const PaletteEntry& entry) {
        if (count < colours.size()) colours[count++] = OpaquePixel(entry[2], entry[1], entry[0]);
    }
    uint32_t Colour(uint8_t index) const { return index < count ? colours[index] : OpaquePixel(0, 0, 0); }
};

// Allocates the pixels of a width x height picture; false for negative sizes,
// pictures beyond the decoded-size limit and pictures whose stored pixels, at
// least `bytesPerPixel` bytes each, cannot fit in the `dataSize` bytes of the
// file (so that a short file never allocates a huge picture first).
bool StartBitmap(int64_t width, int64_t height, bool emblemCheck, uint64_t bytesPerPixel, size_t dataSize,
                 BitmapPixels& bitmap) {
    if (width < 0 || height < 0) return false;
    if (emblemCheck && (width != kEmblemSize || height != kEmblemSize)) return false;
    const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (pixels > platform::kMaxDecodedPixels) return false;
    if (pixels * bytesPerPixel > dataSize) return false;
    bitmap.width = static_cast<int32_t>(width);
    bitmap.height = static_cast<int32_t>(height);
    bitmap.pixels.assign(pixels, 0);
    return true;
}

uint64_t PaddedRowBytes(uint64_t bytes) { return (bytes + 3) / 4 * 4; }

// Palette index rows, bottom row first, each padded to 4 bytes, starting at
// `offset`.
bool ReadIndexRows(const uint8_t* data, size_t size, size_t offset, const Palette& palette,
                   BitmapPixels& bitmap) {
    const uint64_t rowBytes = PaddedRowBytes(static_cast<uint64_t>(bitmap.width));
    if (rowBytes > kMaxIndexRowBytes) return false;
    if (offset > size || rowBytes * static_cast<uint64_t>(bitmap.height) > size - offset) return false;
    const size_t width = static_cast<size_t>(bitmap.width);
    const size_t height = static_cast<size_t>(bitmap.height);
    for (size_t stored = 0; stored < height; ++stored) {
        const uint8_t* row = data + offset + stored * rowBytes;
        uint32_t* target = bitmap.pixels.data() + (height - 1 - stored) * width;
        for (size_t x = 0; x < width; ++x) target[x] = palette.Colour(row[x]);
    }
    return true;
}

bool DecodeWindowsBitmap8(const uint8_t* data, size_t size, uint32_t pixelOffset, uint32_t usedColours,
                          BitmapPixels& bitmap) {
    const uint64_t paletteBytes =
        usedColours == 0 ? kFullPaletteBytes : static_cast<uint64_t>(usedColours) * 4;
    if (pixelOffset > kPaletteOffset + paletteBytes) return false;
    if (paletteBytes > size - kPaletteOffset) return false;
    Palette palette;
    platform::ByteReader reader(data + kPaletteOffset, static_cast<size_t>(paletteBytes));
    while (const uint8_t* entry = reader.Bytes(4)) palette.Add({entry[0], entry[1], entry[2], entry[3]});
    return ReadIndexRows(data, size, pixelOffset, palette, bitmap);
}

bool DecodeWindowsBitmap24(const uint8_t* data, size_t size, uint32_t pixelOffset, BitmapPixels& bitmap) {
    if (pixelOffset > kHeadersSize) return false;
    const uint64_t rowBytes = PaddedRowBytes(static_cast<uint64_t>(bitmap.width) * 3);
    if (rowBytes * static_cast<uint64_t>(bitmap.height) > size - pixelOffset) return false;
    const size_t width = static_cast<size_t>(bitmap.width);
    const size_t height = static_cast<size_t>(bitmap.height);
    for (size_t stored = 0; stored < height; ++stored) {
        const uint8_t* row = data + pixelOffset + stored * rowBytes;
        uint32_t* target = bitmap.pixels.data() + (height - 1 - stored) * width;
        for (size_t x = 0; x < width; ++x)
            target[x] = OpaquePixel(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    }
    return true;
}

bool DecodeWindowsBitmap(const uint8_t* data, size_t size, bool emblemCheck, BitmapPixels& bitmap) {
    if (size < 2 || data[0] != 'B' || data[1] != 'M') return false;
    if (size < kHeadersSize) return false;
    platform::ByteReader reader(data, size);
    reader.Skip(2);
    reader.Skip(8);
    const std::optional<uint32_t> pixelOffset = reader.U32();
    reader.Skip(4);  // the information header's size, not checked
    const std::optional<int32_t> width = reader.I32();
    const std::optional<int32_t> height = reader.I32();
    reader.Skip(2);  // planes
    const std::optional<uint16_t> bitCount = reader.U16();
    reader.Skip(16);  // compression, image size, resolution
    const std::optional<uint32_t> usedColours = reader.U32();

    if (*bitCount != 8 && *bitCount != 24) {
        ReportUnsupportedDepth();
        return false;
    }
    // Top-down bitmaps (negative height) are refused by StartBitmap.
    if (!StartBitmap(*width, *height, emblemCheck, *bitCount / 8u, size, bitmap)) return false;
    if (*bitCount == 8) return DecodeWindowsBitmap8(data, size, *pixelOffset, *usedColours, bitmap);
    return DecodeWindowsBitmap24(data, size, *pixelOffset, bitmap);
}

bool IsScrambledBitmap(const uint8_t* data, size_t size) {
    return size >= kScrambledMagicSize && std::memcmp(data, kScrambledMagic, kScrambledMagicSize) == 0;
}

// The 8-bit body: a colour count, the palette split over two planes (plane A
// holds blue and red of each entry, plane B green and the unused byte), then
// index rows as in a Windows bitmap.
bool DecodeScrambled8(const uint8_t* data, size_t size, size_t offset, BitmapPixels& bitmap) {
    platform::ByteReader reader(data + offset, size - offset);
    const std::optional<int32_t> storedCount = reader.I32();
    if (!storedCount || *storedCount < 0 || *storedCount > 256) return false;
    const size_t count = *storedCount == 0 ? 256 : static_cast<size_t>(*storedCount);
    const uint8_t* planeA = reader.Bytes(count * 2);
    const uint8_t* planeB = reader.Bytes(count * 2);
    if (planeA == nullptr || planeB == nullptr) return false;
    Palette palette;
    for (size_t i = 0; i < count; ++i) {
        palette.Add({planeA[i * 2], planeB[i * 2], planeA[i * 2 + 1], planeB[i * 2 + 1]});
    }
    return ReadIndexRows(data, size, offset + reader.Position(), palette, bitmap);
}

// The 24-bit body: top row first, a plane of red and blue byte pairs for all
// pixels, then a plane of the green bytes.
bool DecodeScrambled24(const uint8_t* data, size_t size, size_t offset, BitmapPixels& bitmap) {
    const size_t pixels = bitmap.pixels.size();
    platform::ByteReader reader(data + offset, size - offset);
    const uint8_t* redBlue = reader.Bytes(pixels * 2);
    const uint8_t* green = reader.Bytes(pixels);
    if (redBlue == nullptr || green == nullptr) return false;
    for (size_t i = 0; i < pixels; ++i)
        bitmap.pixels[i] = OpaquePixel(redBlue[i * 2], green[i], redBlue[i * 2 + 1]);
    return true;
}

bool DecodeScrambledBitmap(const uint8_t* data, size_t size, bool emblemCheck, BitmapPixels& bitmap) {
    if (size < kScrambledDepthOffset + 1) return false;
    platform::ByteReader reader(data, size);
    reader.Skip(kScrambledSizeOffset);
    const std::optional<uint32_t> storedSize = reader.U32();
    const std::optional<uint8_t> depth = reader.U8();
    if (*depth > 1) {
        ReportUnsupportedDepth();
        return false;
    }
    const uint32_t plainSize = (*storedSize - kScrambledSizeAdd) ^ kScrambledSizeXor;
    const int64_t width = plainSize >> 16;
    const int64_t height = static_cast<int64_t>(plainSize & 0xFFFF) - 1;
    const uint64_t bytesPerPixel = *depth == 1 ? 1 : 3;
    if (!StartBitmap(width, height, emblemCheck, bytesPerPixel, size, bitmap)) return false;
    const size_t bodyOffset = kScrambledDepthOffset + 1;
    if (*depth == 1) return DecodeScrambled8(data, size, bodyOffset, bitmap);
    return DecodeScrambled24(data, size, bodyOffset, bitmap);
}

}  // namespace

bool DecodeBmp(const uint8_t* data, size_t size, bool emblemCheck, BitmapPixels& bitmap) {
    bitmap = BitmapPixels{};
    if (data == nullptr) return false;
    const bool decoded = IsScrambledBitmap(data, size)
                             ? DecodeScrambledBitmap(data, size, emblemCheck, bitmap)
                             : DecodeWindowsBitmap(data, size, emblemCheck, bitmap);
    if (!decoded) bitmap = BitmapPixels{};
    return decoded;
}
