/*
 * Byte-order, rotation and table-drawing primitives that work by shifts, so results do not depend
 * on the machine's byte order.
 */
#include "framework/CipherBytes.h"

void StoreU32LE(uint32_t value, uint8_t* out) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

void StoreU16LE(uint16_t value, uint8_t* out) {
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(value >> 8);
}

uint32_t LoadU32LE(const uint8_t* bytes) {
    return uint32_t{bytes[0]} | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) |
           (uint32_t{bytes[3]} << 24);
}

uint32_t JoinU16Pair(const uint32_t* words) { return ((words[1] & 0xFFFF) << 16) | (words[0] & 0xFFFF); }

uint32_t RotateLeft32(uint32_t x, int bits) {
    // A count of 0 is handled apart because shifting a 32-bit value by 32 is undefined.
    bits &= 31;
    return bits == 0 ? x : (x << bits) | (x >> (32 - bits));
}

// A count of 0 becomes 32, which RotateLeft32 masks back to 0.
uint32_t RotateRight32(uint32_t x, int bits) { return RotateLeft32(x, 32 - (bits & 31)); }

uint64_t OwnTableStream::Next64() {
    // The state moves by a fixed step; the mixing below touches only the copy in z.
    m_state += 0x9E3779B97F4A7C15ull;
    uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
