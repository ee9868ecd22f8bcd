#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace testkit {

// One image of a GIF file: its place on the logical screen, its colour
// indices (width x height, top row first), and the graphic control extension
// written in front of it.
struct GifImage {
    uint16_t left = 0;
    uint16_t top = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    std::vector<uint8_t> indices;
    // Colours as 0xRRGGBB; a local colour table is written when not empty
    // (its size is rounded up to a power of two, at least 2).
    std::vector<uint32_t> localTable;
    bool interlaced = false;  // only the flag: give the indices in the passes' row order

    // The graphic control extension, written when set.
    bool hasControl = false;
    uint16_t delay = 0;  // hundredths of a second
    bool transparent = false;
    uint8_t transparentIndex = 0;
    uint8_t disposal = 0;

    // The LZW minimum code size; unset chooses the smallest that holds the
    // colour table (at least 2).
    std::optional<uint8_t> minCodeSize;
    // When set, written instead of the encoded indices (before the split into
    // sub-blocks), to build damaged streams.
    std::optional<std::vector<uint8_t>> rawData;
};

// Builds GIF files in memory for the tests of the GIF decoder.
struct GifWriter {
    uint16_t screenWidth = 0;
    uint16_t screenHeight = 0;
    std::vector<uint32_t> globalTable;  // 0xRRGGBB; none when empty
    uint8_t backgroundIndex = 0;
    // Written as a NETSCAPE application extension before the images when set.
    std::optional<uint16_t> loopCount;
    std::vector<GifImage> images;
    bool trailer = true;  // the closing 0x3B

    std::vector<uint8_t> Build() const;
};

// GIF's LZW: codes least significant bit first from minCodeSize + 1 bits,
// a clear code first and an end code last. With `clearWhenFull` the table is
// cleared when it reaches 4096 entries; without, the encoder goes on with
// 12-bit codes and adds no entries (a deferred clear).
std::vector<uint8_t> EncodeGifLzw(uint8_t minCodeSize, const std::vector<uint8_t>& indices,
                                  bool clearWhenFull = true);

// Raw LZW codes of fixed and growing widths, least significant bit first, for
// hand-made damaged streams: each pair is (code, bit width).
std::vector<uint8_t> PackGifCodes(const std::vector<std::pair<uint16_t, int>>& codes);

}  // namespace testkit
