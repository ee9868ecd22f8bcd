/*
 * Collects a grid of cells and header values, and turns them into file bytes when Bytes is called.
 * The setters return the writer for chaining, and Bytes changes nothing, so a test can call it,
 * alter a cell and call it again.
 */
#include "support/GroundAttributeWriter.h"

#include <gtest/gtest.h>

#include <bit>

#include "platform/ByteStream.h"

namespace testkit {

GroundAttributeWriter::GroundAttributeWriter(int32_t width, int32_t height)
    : m_width(width), m_height(height), m_cells(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

GroundAttributeWriter& GroundAttributeWriter::SetCell(int32_t x, int32_t y,
                                                      const std::array<float, 4>& heights, int32_t type) {
    // A cell outside the grid fails the test without stopping it, and the grid stays unchanged.
    if (x < 0 || x >= m_width || y < 0 || y >= m_height) {
        ADD_FAILURE() << "cell (" << x << ", " << y << ") is outside the grid";
        return *this;
    }
    // Cells lie row by row: in a grid 2 wide, cell (1, 1) has index 1 + 1 * 2 = 3.
    Cell& cell = m_cells[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_width)];
    cell.heights = heights;
    cell.type = type;
    return *this;
}

GroundAttributeWriter& GroundAttributeWriter::SetSignature(const std::string& signature) {
    m_signature = signature;
    return *this;
}

GroundAttributeWriter& GroundAttributeWriter::SetVersion(uint8_t major, uint8_t minor) {
    m_major = major;
    m_minor = minor;
    return *this;
}

GroundAttributeWriter& GroundAttributeWriter::DeclareSize(int32_t width, int32_t height) {
    m_declaredSize = std::array<int32_t, 2>{width, height};
    return *this;
}

std::string GroundAttributeWriter::Bytes() const {
    platform::ByteWriter writer;
    for (char c : m_signature) writer.U8(static_cast<uint8_t>(c));
    writer.U8(m_major);
    writer.U8(m_minor);
    // Just the header takes the declared size. The loop below writes the real cells, 20 bytes
    // each, so a larger declared size makes the file look cut short.
    const std::array<int32_t, 2> size = m_declaredSize.value_or(std::array<int32_t, 2>{m_width, m_height});
    writer.U32(static_cast<uint32_t>(size[0]));
    writer.U32(static_cast<uint32_t>(size[1]));
    for (const Cell& cell : m_cells) {
        for (float height : cell.heights) writer.U32(std::bit_cast<uint32_t>(height));
        writer.U32(static_cast<uint32_t>(cell.type));
    }
    return std::string(writer.Bytes().begin(), writer.Bytes().end());
}

}  // namespace testkit
