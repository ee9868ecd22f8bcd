#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Little-endian fields of the packets the demo server sends, read by its
// tests; at() stops a test that reads past a packet's end.
inline uint16_t DemoPacketU16(const std::vector<uint8_t>& packet, size_t offset) {
    return static_cast<uint16_t>(packet.at(offset) | (packet.at(offset + 1) << 8));
}

inline uint32_t DemoPacketU32(const std::vector<uint8_t>& packet, size_t offset) {
    return DemoPacketU16(packet, offset) | static_cast<uint32_t>(DemoPacketU16(packet, offset + 2)) << 16;
}
