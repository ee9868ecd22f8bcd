/*
 * Keeps a 256-entry table that a uint8_t index can't overrun, and writes it in index order;
 * setting an index again replaces all four of its bytes.
 */
#include "support/PaletteWriter.h"

#include "platform/ByteStream.h"

namespace testkit {

PaletteWriter& PaletteWriter::Colour(uint8_t index, uint8_t red, uint8_t green, uint8_t blue,
                                     uint8_t reserved) {
    m_entries[index] = {red, green, blue, reserved};
    return *this;
}

std::string PaletteWriter::Bytes() const {
    platform::ByteWriter writer;
    for (const std::array<uint8_t, 4>& entry : m_entries) {
        for (uint8_t byte : entry) writer.U8(byte);
    }
    return std::string(writer.Bytes().begin(), writer.Bytes().end());
}

}  // namespace testkit
