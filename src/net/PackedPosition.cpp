/*
 * Converts cell coordinates to and from the packed byte layouts with shifts and masks, keeping no
 * state. Each pack function is the inverse of its unpack function as long as the values fit their
 * fields, so a layout change has to be made in both.
 */
#include "net/PackedPosition.h"

namespace {

constexpr uint32_t kCellMask = 0x3FF;
constexpr uint32_t kNibbleMask = 0x0F;

uint8_t Byte(uint32_t value) { return static_cast<uint8_t>(value & 0xFF); }

}  // namespace

PackedPosition UnpackPosition(const uint8_t* source) {
    const uint32_t p0 = source[0];
    const uint32_t p1 = source[1];
    const uint32_t p2 = source[2];
    PackedPosition position;
    position.x = static_cast<int32_t>((p0 << 2) | (p1 >> 6));
    position.y = static_cast<int32_t>(((p1 & 0x3F) << 4) | (p2 >> 4));
    position.direction = static_cast<int32_t>(p2 & kNibbleMask);
    return position;
}

// The values are masked before they are shifted, so an oversized or negative one cannot spill into
// a neighbouring field: x = -1 is stored as 1023. For x 150, y 200, direction 4 the bytes are
// 0x25, 0x8C, 0x84, and UnpackPosition returns the same three numbers.
std::array<uint8_t, kPackedPositionSize> PackPosition(int32_t x, int32_t y, int32_t direction) {
    const uint32_t ux = static_cast<uint32_t>(x) & kCellMask;
    const uint32_t uy = static_cast<uint32_t>(y) & kCellMask;
    const uint32_t dir = static_cast<uint32_t>(direction) & kNibbleMask;
    return {Byte(ux >> 2), Byte(((ux & 3) << 6) | (uy >> 4)), Byte(((uy & 0x0F) << 4) | dir)};
}

PackedMove UnpackMove(const uint8_t* source) {
    const uint32_t m0 = source[0];
    const uint32_t m1 = source[1];
    const uint32_t m2 = source[2];
    const uint32_t m3 = source[3];
    const uint32_t m4 = source[4];
    const uint32_t m5 = source[5];
    PackedMove move;
    move.x0 = static_cast<int32_t>((m0 << 2) | (m1 >> 6));
    move.y0 = static_cast<int32_t>(((m1 & 0x3F) << 4) | (m2 >> 4));
    move.x1 = static_cast<int32_t>(((m2 & 0x0F) << 6) | (m3 >> 2));
    // The low two bits of byte 3 are the top of y1 and byte 4 is its remainder, so 0x01 and 0x2C
    // give 300.
    move.y1 = static_cast<int32_t>(((m3 & 0x03) << 8) | m4);
    move.sx = static_cast<int32_t>(m5 >> 4);
    move.sy = static_cast<int32_t>(m5 & kNibbleMask);
    return move;
}

std::array<uint8_t, kPackedMoveSize> PackMove(const PackedMove& move) {
    const uint32_t x0 = static_cast<uint32_t>(move.x0) & kCellMask;
    const uint32_t y0 = static_cast<uint32_t>(move.y0) & kCellMask;
    const uint32_t x1 = static_cast<uint32_t>(move.x1) & kCellMask;
    const uint32_t y1 = static_cast<uint32_t>(move.y1) & kCellMask;
    const uint32_t sx = static_cast<uint32_t>(move.sx) & kNibbleMask;
    const uint32_t sy = static_cast<uint32_t>(move.sy) & kNibbleMask;
    return {Byte(x0 >> 2),
            Byte(((x0 & 3) << 6) | (y0 >> 4)),
            Byte(((y0 & 0x0F) << 4) | (x1 >> 6)),
            Byte(((x1 & 0x3F) << 2) | (y1 >> 8)),
            Byte(y1),
            Byte((sx << 4) | sy)};
}
