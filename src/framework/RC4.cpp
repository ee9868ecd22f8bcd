#include "framework/RC4.h"

bool RC4SetKey(RC4State* state, int32_t keyLength, const uint8_t* key) {
    if (state == nullptr || key == nullptr || keyLength < 1) return false;
    state->x = 0;
    state->y = 0;
    for (uint32_t i = 0; i < 256; ++i) state->m[i] = i;

    uint32_t j = 0;
    int32_t k = 0;
    // 64 passes of four swaps.
    for (uint32_t i = 0; i < 256; i += 4) {
        for (uint32_t step = i; step < i + 4; ++step) {
            j = (j + key[k] + state->m[step]) & 0xFF;
            const uint32_t swap = state->m[step];
            state->m[step] = state->m[j];
            state->m[j] = swap;
            if (++k == keyLength) k = 0;
        }
    }
    return true;
}

namespace {

// One keystream byte; x and y are the caller's working copies.
uint8_t NextByte(uint32_t* m, uint32_t& x, uint32_t& y) {
    x = (x + 1) & 0xFF;
    const uint32_t a = m[x];
    y = (y + a) & 0xFF;
    const uint32_t b = m[y];
    m[x] = b;
    m[y] = a;
    return static_cast<uint8_t>(m[(a + b) & 0xFF]);
}

bool IsWordAligned(const void* pointer) { return reinterpret_cast<uintptr_t>(pointer) % 4 == 0; }

}  // namespace

void RC4Transform(RC4State* state, size_t length, const uint8_t* in, uint8_t* out) {
    uint32_t x = state->x;
    uint32_t y = state->y;
    uint32_t* m = state->m;
    size_t done = 0;

    if (IsWordAligned(in) && IsWordAligned(out)) {
        // Four keystream bytes at a time, the first in the lowest byte of the
        // word, XORed into whole words of the input.
        for (; length - done >= 4; done += 4) {
            uint32_t keyWord = NextByte(m, x, y);
            keyWord |= uint32_t{NextByte(m, x, y)} << 8;
            keyWord |= uint32_t{NextByte(m, x, y)} << 16;
            keyWord |= uint32_t{NextByte(m, x, y)} << 24;
            // The input word is read and written little-endian, so byte i of
            // the buffer meets keystream byte i on any host.
            uint32_t word = 0;
            for (int b = 0; b < 4; ++b) word |= uint32_t{in[done + b]} << (8 * b);
            word ^= keyWord;
            for (int b = 0; b < 4; ++b) out[done + b] = static_cast<uint8_t>(word >> (8 * b));
        }
    } else {
        for (; length - done >= 8; done += 8) {
            for (size_t b = 0; b < 8; ++b) out[done + b] = in[done + b] ^ NextByte(m, x, y);
        }
    }
    for (; done < length; ++done) out[done] = in[done] ^ NextByte(m, x, y);

    state->x = x;
    state->y = y;
}
