#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

// Packet bytes written field by field, little-endian, for tests that feed
// packets to handlers; Var() reserves the length word, which Bytes() fills
// in (unless a length is forced, to make a packet that lies about it).
class TestPacketWriter {
public:
    explicit TestPacketWriter(uint16_t id) { U16(id); }
    TestPacketWriter& Var() {
        m_lengthAt = m_bytes.size();
        return U16(0);
    }
    TestPacketWriter& U8(uint32_t value) {
        m_bytes.push_back(static_cast<uint8_t>(value));
        return *this;
    }
    TestPacketWriter& U16(uint32_t value) { return U8(value).U8(value >> 8); }
    TestPacketWriter& U32(uint32_t value) { return U16(value).U16(value >> 16); }
    TestPacketWriter& Zeros(size_t count) {
        for (size_t i = 0; i < count; ++i) U8(0);
        return *this;
    }
    // The text's bytes and no terminator.
    TestPacketWriter& Raw(const std::string& text) {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    // The text zero-padded (or cut) to a field of `width` bytes.
    TestPacketWriter& Field(const std::string& text, size_t width) {
        Raw(text.substr(0, width));
        for (size_t i = text.size(); i < width; ++i) U8(0);
        return *this;
    }
    // The text with its terminating zero.
    TestPacketWriter& Text(const std::string& text) { return Raw(text).U8(0); }
    std::vector<uint8_t> Bytes(int32_t forcedLength = -1) const {
        std::vector<uint8_t> bytes = m_bytes;
        if (m_lengthAt != 0) {
            const auto length = static_cast<uint16_t>(forcedLength >= 0 ? forcedLength : bytes.size());
            bytes[m_lengthAt] = static_cast<uint8_t>(length);
            bytes[m_lengthAt + 1] = static_cast<uint8_t>(length >> 8);
        }
        return bytes;
    }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_lengthAt = 0;
};

}  // namespace testkit
