#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "3dlib/CTextureRows.h"

namespace {

// An ARGB1555 texel: bit 15 alpha (set from an alpha of 0x80 up), bits 14-10
// red, 9-5 green, 4-0 blue, each the top five bits of the 8-bit channel.
// Opaque magenta (0xFC1F) is the transparent key and becomes 0; with the
// black key, black (whatever its alpha bit) becomes 0 as well.
// The bytes of a locked 16-bit row holding `texels`: low byte first.
std::vector<uint8_t> TextureRowsLittleEndian(const std::vector<uint16_t>& texels) {
    std::vector<uint8_t> bytes;
    for (const uint16_t texel : texels) {
        bytes.push_back(static_cast<uint8_t>(texel & 0xFF));
        bytes.push_back(static_cast<uint8_t>(texel >> 8));
    }
    return bytes;
}

struct TextureRowCase {
    uint32_t argb;
    bool blackKey;
    uint16_t texel;
};

const TextureRowCase kTextureRowCases[] = {
    // Each channel at 0x00, 0x07 (below the first step), 0x08 (the first step), 0xF8 and 0xFF.
    {0xFF070000, false, 0x8000},
    {0xFF080000, false, 0x8400},
    {0xFFF80000, false, 0xFC00},
    {0xFFFF0000, false, 0xFC00},
    {0xFF000700, false, 0x8000},
    {0xFF000800, false, 0x8020},
    {0xFF00F800, false, 0x83E0},
    {0xFF00FF00, false, 0x83E0},
    {0xFF000007, false, 0x8000},
    {0xFF000008, false, 0x8001},
    {0xFF0000F8, false, 0x801F},
    {0xFF0000FF, false, 0x801F},
    {0xFFFFFFFF, false, 0xFFFF},
    {0xFFF8F8F8, false, 0xFFFF},
    // Alpha below, at and above the opaque threshold 0x80.
    {0x00080808, false, 0x0421},
    {0x7F080808, false, 0x0421},
    {0x80080808, false, 0x8421},
    {0x81080808, false, 0x8421},
    {0x7FFFFFFF, false, 0x7FFF},
    // Opaque magenta, also when it only becomes magenta through the narrowing,
    // is keyed; transparent magenta and near magenta are not.
    {0xFFFF00FF, false, 0x0000},
    {0x80F807F8, false, 0x0000},
    {0x7FFF00FF, false, 0x7C1F},
    {0xFFFF08FF, false, 0xFC3F},
    {0xFFF700FF, false, 0xF81F},
    // Black: kept without the black key, keyed with it at any alpha.
    {0xFF000000, false, 0x8000},
    {0xFF070707, false, 0x8000},
    {0xFF000000, true, 0x0000},
    {0xFF070707, true, 0x0000},
    {0x7F000000, true, 0x0000},
    {0x00000000, false, 0x0000},
    {0xFF080000, true, 0x8400},
    {0x00000008, true, 0x0001},
    {0xFFFF00FF, true, 0x0000},
};

TEST(CTextureRowsTest, EachPixelBecomesTheTexelOfThe1555Format) {
    for (const TextureRowCase& c : kTextureRowCases) {
        EXPECT_EQ(ArgbTo1555(c.argb, c.blackKey), c.texel)
            << std::hex << "argb 0x" << c.argb << " blackKey " << c.blackKey;
    }
}

TEST(CTextureRowsTest, ARowConvertsEveryPixelAsTheTableSaysWhateverItsLength) {
    // Lengths around the block size, so that whole blocks and the remainder both run.
    for (const int32_t length : {1, 15, 16, 17, 33, 70}) {
        for (const bool blackKey : {false, true}) {
            std::vector<uint32_t> row;
            std::vector<uint16_t> expected;
            for (int32_t i = 0; i < length; ++i) {
                const TextureRowCase& c =
                    kTextureRowCases[static_cast<size_t>(i) % std::size(kTextureRowCases)];
                row.push_back(c.argb);
                expected.push_back(ArgbTo1555(c.argb, blackKey));
            }
            // Bytes past the row stay as they were.
            std::vector<uint8_t> bytes(static_cast<size_t>(length) * 2 + 2, 0xAB);
            ConvertRowTo1555(row.data(), bytes.data(), length, blackKey);
            EXPECT_EQ(bytes[bytes.size() - 2], 0xAB) << "length " << length;
            EXPECT_EQ(bytes.back(), 0xAB) << "length " << length;
            bytes.resize(bytes.size() - 2);
            EXPECT_EQ(bytes, TextureRowsLittleEndian(expected))
                << "length " << length << " blackKey " << blackKey;
        }
    }
}

TEST(CTextureRowsTest, TheOpaqueRowSetsEveryAlphaAndConvertsTheOpaquePixel) {
    // 0x10203040 made opaque: red 0x20 -> 4, green 0x30 -> 6, blue 0x40 -> 8.
    // Transparent magenta becomes opaque magenta, the key; transparent black stays black.
    const std::vector<uint32_t> source = {0x10203040, 0x00FF00FF, 0x00000000, 0x7F080808, 0xFFF8F8F8};
    const std::vector<uint32_t> opaque = {0xFF203040, 0xFFFF00FF, 0xFF000000, 0xFF080808, 0xFFF8F8F8};
    const std::vector<uint16_t> texels = {0x90C8, 0x0000, 0x8000, 0x8421, 0xFFFF};
    for (const int32_t repeat : {1, 4, 7}) {
        std::vector<uint32_t> pixels;
        std::vector<uint32_t> expectedPixels;
        std::vector<uint16_t> expectedTexels;
        for (int32_t r = 0; r < repeat; ++r) {
            pixels.insert(pixels.end(), source.begin(), source.end());
            expectedPixels.insert(expectedPixels.end(), opaque.begin(), opaque.end());
            expectedTexels.insert(expectedTexels.end(), texels.begin(), texels.end());
        }
        std::vector<uint8_t> target(pixels.size() * 2, 0xAB);
        ForceOpaqueAndConvertRowTo1555(pixels.data(), target.data(), static_cast<int32_t>(pixels.size()));
        EXPECT_EQ(pixels, expectedPixels) << "repeat " << repeat;
        EXPECT_EQ(target, TextureRowsLittleEndian(expectedTexels)) << "repeat " << repeat;
    }
}

}  // namespace
