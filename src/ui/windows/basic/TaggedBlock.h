#pragma once

#include <cstdint>
#include <vector>

// One tagged byte block of window save data and replay snapshots: the
// 16-bit tag, the 32-bit payload length, then the payload (little-endian).
std::vector<uint8_t> MakeTaggedBlock(uint16_t tag, const std::vector<uint8_t>& payload);
