/*
 * Hashes a byte string by running TigerCompress over its 64-byte blocks and then over one or two
 * padded ones. Each compression makes three passes over three working words, with KeySchedule
 * changing the message words between passes, and then joins the result with the old state. The
 * S-boxes are built once, on first use, and shared by all calls.
 */
#include "framework/Tiger.h"

#include <cstring>

#include "framework/CipherBytes.h"

namespace {

struct TigerBoxes {
    uint64_t t[4][256];
};

// The four S-boxes: 1,024 64-bit words drawn from OwnTableStream with the
// seed below, box by box.
const TigerBoxes& TigerTables() {
    static const TigerBoxes boxes = [] {
        TigerBoxes made{};
        OwnTableStream stream(0x5449474552000000ull);
        for (auto& box : made.t) {
            for (uint64_t& entry : box) entry = stream.Next64();
        }
        return made;
    }();
    return boxes;
}

uint8_t ByteAt(uint64_t word, int index) { return static_cast<uint8_t>(word >> (8 * index)); }

void Round(uint64_t& a, uint64_t& b, uint64_t& c, uint64_t x, uint64_t multiplier) {
    const TigerBoxes& s = TigerTables();
    // The message word goes in first, so the lookups below depend on it. Even bytes of c drive the
    // change to a, odd bytes the change to b; all arithmetic wraps at 64 bits.
    c ^= x;
    a -= s.t[0][ByteAt(c, 0)] ^ s.t[1][ByteAt(c, 2)] ^ s.t[2][ByteAt(c, 4)] ^ s.t[3][ByteAt(c, 6)];
    b += s.t[3][ByteAt(c, 1)] ^ s.t[2][ByteAt(c, 3)] ^ s.t[1][ByteAt(c, 5)] ^ s.t[0][ByteAt(c, 7)];
    b *= multiplier;
}

void Pass(uint64_t& a, uint64_t& b, uint64_t& c, const uint64_t* x, uint64_t multiplier) {
    Round(a, b, c, x[0], multiplier);
    Round(b, c, a, x[1], multiplier);
    Round(c, a, b, x[2], multiplier);
    Round(a, b, c, x[3], multiplier);
    Round(b, c, a, x[4], multiplier);
    Round(c, a, b, x[5], multiplier);
    Round(a, b, c, x[6], multiplier);
    Round(b, c, a, x[7], multiplier);
}

void KeySchedule(uint64_t* x) {
    // The lines run in order and in place: each reads words already changed above it, so none can
    // be moved.
    x[0] -= x[7] ^ 0xA5A5A5A5A5A5A5A5ull;
    x[1] ^= x[0];
    x[2] += x[1];
    x[3] -= x[2] ^ (~x[1] << 19);
    x[4] ^= x[3];
    x[5] += x[4];
    x[6] -= x[5] ^ (~x[4] >> 23);
    x[7] ^= x[6];
    x[0] += x[7];
    x[1] -= x[0] ^ (~x[7] << 19);
    x[2] ^= x[1];
    x[3] += x[2];
    x[4] -= x[3] ^ (~x[2] >> 23);
    x[5] ^= x[4];
    x[6] += x[5];
    x[7] -= x[6] ^ 0x0123456789ABCDEFull;
}

}  // namespace

void TigerCompress(const uint8_t* block, uint64_t* state) {
    uint64_t x[8];
    for (int i = 0; i < 8; ++i) {
        x[i] = uint64_t{LoadU32LE(block + 8 * i)} | (uint64_t{LoadU32LE(block + 8 * i + 4)} << 32);
    }
    uint64_t a = state[0];
    uint64_t b = state[1];
    uint64_t c = state[2];
    Pass(a, b, c, x, 5);
    KeySchedule(x);
    // Eight rounds end two places into the three-step turn of the words, so the next pass starts
    // at c, a, b to carry the turn on, and the third at b, c, a.
    Pass(c, a, b, x, 7);
    KeySchedule(x);
    Pass(b, c, a, x, 9);
    state[0] = a ^ state[0];
    state[1] = b - state[1];
    state[2] = c + state[2];
}

void TigerHash(const uint8_t* data, uint32_t length, uint32_t* out) {
    uint64_t state[3] = {0x0123456789ABCDEFull, 0xFEDCBA9876543210ull, 0xF096A5B4C3B2E187ull};
    uint32_t done = 0;
    // Comparing the remainder avoids overflow in done + 64. A length of 130 compresses blocks at 0
    // and 64 and leaves a tail of 2.
    for (; length - done >= 64; done += 64) TigerCompress(data + done, state);

    uint8_t buffer[64] = {};
    const uint32_t tail = length - done;
    // With no tail, memcpy is skipped, so a null data pointer with length 0 never reaches it.
    if (tail > 0) std::memcpy(buffer, data + done, tail);
    buffer[tail] = 0x01;
    // The last 8 bytes are kept for the bit count. A tail of 55 plus the marker just fits in 56; a
    // tail of 56 needs a further block.
    if (tail + 1 > 56) {
        TigerCompress(buffer, state);
        std::memset(buffer, 0, sizeof buffer);
    }
    StoreU32LE(length << 3, buffer + 56);  // the high word stays 0
    TigerCompress(buffer, state);

    for (int i = 0; i < 3; ++i) {
        out[2 * i] = static_cast<uint32_t>(state[i]);
        out[2 * i + 1] = static_cast<uint32_t>(state[i] >> 32);
    }
}
