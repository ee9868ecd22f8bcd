/*
 * Collects sprite images as already encoded bytes and joins them into a file only when Bytes() is
 * called. Indexed and true-colour images go to separate buffers with separate counts, so calls may
 * mix the two kinds while the file keeps them grouped. Bytes() changes nothing and can be called
 * again after adding more.
 */
#include "support/SpriteWriter.h"

#include <gtest/gtest.h>

#include "platform/ByteStream.h"

namespace testkit {

SpriteWriter::SpriteWriter(uint16_t version) : m_version(version) {}

SpriteWriter& SpriteWriter::RawImage(uint16_t width, uint16_t height, const std::vector<uint8_t>& indices) {
    // A wrong size fails the test but does not stop it; the image is still added as given.
    EXPECT_EQ(indices.size(), static_cast<size_t>(width) * height) << "raw image size";
    platform::ByteWriter writer;
    writer.U16(width);
    writer.U16(height);
    writer.Append(indices);
    m_indexed.insert(m_indexed.end(), writer.Bytes().begin(), writer.Bytes().end());
    ++m_indexedCount;
    return *this;
}

SpriteWriter& SpriteWriter::CodedImage(uint16_t width, uint16_t height, const std::vector<uint8_t>& block) {
    platform::ByteWriter writer;
    writer.U16(width);
    writer.U16(height);
    // The length field has 16 bits, so a block must not exceed 65535 bytes.
    writer.U16(static_cast<uint16_t>(block.size()));
    writer.Append(block);
    m_indexed.insert(m_indexed.end(), writer.Bytes().begin(), writer.Bytes().end());
    ++m_indexedCount;
    return *this;
}

SpriteWriter& SpriteWriter::TrueColourImage(uint16_t width, uint16_t height,
                                            const std::vector<uint32_t>& pixels) {
    EXPECT_EQ(pixels.size(), static_cast<size_t>(width) * height) << "true-colour image size";
    platform::ByteWriter writer;
    writer.U16(width);
    writer.U16(height);
    // The test compares before it decrements, so height 2 visits rows 1 and 0, and height 0 visits
    // none without the unsigned counter going wrong.
    for (size_t row = height; row-- > 0;) {
        for (size_t column = 0; column < width; ++column) {
            const uint32_t pixel = pixels[row * width + column];
            // The pixel 0x80112233 is written as 80 33 22 11.
            writer.U8(static_cast<uint8_t>(pixel >> 24));
            writer.U8(static_cast<uint8_t>(pixel));
            writer.U8(static_cast<uint8_t>(pixel >> 8));
            writer.U8(static_cast<uint8_t>(pixel >> 16));
        }
    }
    m_trueColour.insert(m_trueColour.end(), writer.Bytes().begin(), writer.Bytes().end());
    ++m_trueColourCount;
    return *this;
}

SpriteWriter& SpriteWriter::PaletteEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    // Entries are four bytes apart: index 255 fills bytes 1020 to 1022 of the 1024, and the fourth
    // byte stays 0.
    m_palette[index * 4u] = red;
    m_palette[index * 4u + 1] = green;
    m_palette[index * 4u + 2] = blue;
    return *this;
}

SpriteWriter& SpriteWriter::Padding(size_t count) {
    // Replaces the earlier count rather than adding to it.
    m_padding = count;
    return *this;
}

std::string SpriteWriter::Bytes() const {
    platform::ByteWriter writer;
    writer.U8('S');
    writer.U8('P');
    writer.U16(m_version);
    writer.U16(m_indexedCount);
    // Older headers have no field for this count, so the image data follows the indexed count
    // directly.
    if (m_version >= 0x0200) writer.U16(m_trueColourCount);
    writer.Append(m_indexed);
    writer.Append(m_trueColour);
    writer.Zeros(m_padding);
    if (m_version >= 0x0101) writer.Append(std::vector<uint8_t>(m_palette.begin(), m_palette.end()));
    return std::string(writer.Bytes().begin(), writer.Bytes().end());
}

}  // namespace testkit
