#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ByteStream.h"

// Reads the fields of one received packet in order, starting after its
// 16-bit id. A reader is made only for a packet at least as long as its
// layout, so every field of the layout is there; a read past the end of
// the packet (the entries of a list) answers 0.
class PacketFieldReader {
public:
    // Nothing when the packet holds fewer than `layoutLength` bytes.
    static std::optional<PacketFieldReader> Of(const uint8_t* packet, int32_t length, size_t layoutLength) {
        if (packet == nullptr || length < 2 || static_cast<size_t>(length) < layoutLength)
            return std::nullopt;
        PacketFieldReader reader(packet, static_cast<size_t>(length));
        reader.m_reader.Skip(2);
        return reader;
    }

    size_t Remaining() const { return m_reader.Remaining(); }
    void Skip(size_t count) { m_reader.Skip(count); }
    uint8_t U8() { return m_reader.U8().value_or(0); }
    uint16_t U16() { return m_reader.U16().value_or(0); }
    int16_t I16() { return m_reader.I16().value_or(0); }
    uint32_t U32() { return m_reader.U32().value_or(0); }
    int32_t I32() { return m_reader.I32().value_or(0); }
    // A text field of `width` bytes: the text ends at its first zero byte,
    // at the field's end or at the packet's end, whichever comes first, so
    // an unterminated text is cut, never read past. The reader moves past
    // the bytes of the field that the packet holds.
    std::string Text(size_t width) {
        const size_t available = std::min(width, Remaining());
        const uint8_t* bytes = m_reader.Bytes(available);
        if (bytes == nullptr) return {};
        const uint8_t* end = std::find(bytes, bytes + available, uint8_t{0});
        return std::string(bytes, end);
    }
    // The rest of the packet as a text field.
    std::string RestText() { return Text(Remaining()); }

private:
    PacketFieldReader(const uint8_t* packet, size_t length) : m_reader(packet, length) {}

    platform::ByteReader m_reader;
};
