#pragma once

#include <cstdint>
#include <vector>

#include "platform/ByteStream.h"

namespace testkit {

// Builds one server packet field by field, little-endian, its id first:
//   PacketBuilder(0x00B0).U16(5).I32(120).Bytes()
// A variable-length packet asks for its length word right after the id;
// Bytes() fills in the whole length.
class PacketBuilder {
public:
    explicit PacketBuilder(uint16_t id) { m_writer.U16(id); }

    PacketBuilder& LengthWord() {
        m_lengthOffset = m_writer.Size();
        m_writer.U16(0);
        return *this;
    }
    PacketBuilder& U8(uint8_t value) {
        m_writer.U8(value);
        return *this;
    }
    PacketBuilder& U16(uint16_t value) {
        m_writer.U16(value);
        return *this;
    }
    PacketBuilder& I16(int16_t value) { return U16(static_cast<uint16_t>(value)); }
    PacketBuilder& U32(uint32_t value) {
        m_writer.U32(value);
        return *this;
    }
    PacketBuilder& I32(int32_t value) { return U32(static_cast<uint32_t>(value)); }
    PacketBuilder& Zeros(size_t count) {
        m_writer.Zeros(count);
        return *this;
    }

    std::vector<uint8_t> Bytes() {
        if (m_lengthOffset != 0) m_writer.PatchU16(m_lengthOffset, static_cast<uint16_t>(m_writer.Size()));
        return m_writer.Bytes();
    }

private:
    platform::ByteWriter m_writer;
    size_t m_lengthOffset = 0;
};

}  // namespace testkit
