#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The fields of one received actor packet, read little-endian. A view is
// made only for a packet at least as long as its layout needs, so every read
// at an offset below that length stays inside the packet.
class ActorPacketView {
public:
    // Nothing when `length` is below `needed`.
    static std::optional<ActorPacketView> Of(const uint8_t* packet, int32_t length, int32_t needed) {
        if (packet == nullptr || length < needed || needed < 2) return std::nullopt;
        return ActorPacketView(packet, length);
    }

    int32_t Length() const { return m_length; }
    uint16_t Id() const { return U16(0); }
    uint8_t U8(int32_t offset) const { return At(offset, 1) ? m_bytes[offset] : 0; }
    uint16_t U16(int32_t offset) const {
        return At(offset, 2) ? static_cast<uint16_t>(m_bytes[offset] | (m_bytes[offset + 1] << 8)) : 0;
    }
    int32_t S16(int32_t offset) const { return static_cast<int16_t>(U16(offset)); }
    uint32_t U32(int32_t offset) const {
        if (!At(offset, 4)) return 0;
        return static_cast<uint32_t>(m_bytes[offset]) | (static_cast<uint32_t>(m_bytes[offset + 1]) << 8) |
               (static_cast<uint32_t>(m_bytes[offset + 2]) << 16) |
               (static_cast<uint32_t>(m_bytes[offset + 3]) << 24);
    }
    int32_t S32(int32_t offset) const { return static_cast<int32_t>(U32(offset)); }
    // The text of a fixed field: up to its first zero or its end.
    std::string Text(int32_t offset, int32_t size) const {
        if (offset < 0 || size <= 0 || offset >= m_length) return {};
        const uint8_t* begin = m_bytes + offset;
        const uint8_t* end = std::find(begin, begin + std::min(size, m_length - offset), uint8_t{0});
        return std::string(begin, end);
    }
    // The bytes at `offset` when `size` of them lie inside the packet; else null.
    const uint8_t* Bytes(int32_t offset, int32_t size) const {
        return At(offset, size) ? m_bytes + offset : nullptr;
    }

private:
    ActorPacketView(const uint8_t* bytes, int32_t length) : m_bytes(bytes), m_length(length) {}
    bool At(int32_t offset, int32_t size) const {
        return offset >= 0 && size >= 0 && offset + size <= m_length;
    }

    const uint8_t* m_bytes;
    int32_t m_length;
};
