#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

// Builds sprite files in code. Images are written in the order added, the
// indexed ones first; the header counts them. From version 0x0101 on the
// palette closes the file.
//
//   std::string file = SpriteWriter(0x0101).RawImage(2, 1, {1, 0}).PaletteEntry(1, 255, 0, 0).Bytes();
class SpriteWriter {
public:
    explicit SpriteWriter(uint16_t version);

    // Versions before 0x0201: raw indices, rows top to bottom.
    SpriteWriter& RawImage(uint16_t width, uint16_t height, const std::vector<uint8_t>& indices);
    // Version 0x0201: the zero-run-coded block as given, after its length.
    SpriteWriter& CodedImage(uint16_t width, uint16_t height, const std::vector<uint8_t>& block);
    // Versions 0x0200 and later: 0xAARRGGBB pixels, top row first; written
    // bottom row first as alpha, blue, green, red.
    SpriteWriter& TrueColourImage(uint16_t width, uint16_t height, const std::vector<uint32_t>& pixels);
    // Sets one palette entry (red, green, blue); the others are 0.
    SpriteWriter& PaletteEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
    // Unused bytes between the images and the palette.
    SpriteWriter& Padding(size_t count);

    std::string Bytes() const;

private:
    uint16_t m_version;
    uint16_t m_indexedCount = 0;
    uint16_t m_trueColourCount = 0;
    std::vector<uint8_t> m_indexed;
    std::vector<uint8_t> m_trueColour;
    size_t m_padding = 0;
    std::array<uint8_t, 1024> m_palette{};
};

}  // namespace testkit
