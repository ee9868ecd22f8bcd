#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The two bit-packed cell forms of the server protocol. Both are big-endian
// bit strings: the first byte holds the most significant bits and each field
// follows the previous one without gap bits.
//
// Position, 3 bytes: x (10 bits), y (10 bits), direction (4 bits).
// Move, 6 bytes: x0, y0, x1, y1 (10 bits each), then sx and sy (4 bits each),
// the start point's offset inside the start cell in sixteenths of a cell.
//
// Decoding never fails: 10 bits cannot leave the largest map of 1024 by 1024
// cells. Encoding keeps the low 10 (or 4) bits of each value.

inline constexpr size_t kPackedPositionSize = 3;
inline constexpr size_t kPackedMoveSize = 6;

struct PackedPosition {
    int32_t x = 0;
    int32_t y = 0;
    int32_t direction = 0;
};

struct PackedMove {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t sx = 0;
    int32_t sy = 0;
};

// Reads the 3 bytes at `source`.
PackedPosition UnpackPosition(const uint8_t* source);
std::array<uint8_t, kPackedPositionSize> PackPosition(int32_t x, int32_t y, int32_t direction);

// Reads the 6 bytes at `source`.
PackedMove UnpackMove(const uint8_t* source);
std::array<uint8_t, kPackedMoveSize> PackMove(const PackedMove& move);
