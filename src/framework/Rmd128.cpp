/*
 * Runs each message block through two separate lines of 64 steps and folds both results into a
 * four-word chaining state. A caller sets the state with Rmd128Init, passes each whole 64-byte
 * block to Rmd128Compress in order, then calls Rmd128Final once with the leftover bytes. The
 * digest is then the state itself, so the same array must be used throughout.
 */
#include "framework/Rmd128.h"

#include "framework/CipherBytes.h"

namespace {

// Chosen once for this program: SplitMix64 (OwnTableStream) seeded with
// 0x524D443132380000, first four 32-bit outputs.
constexpr uint32_t kInitialValues[4] = {0x1B993569u, 0x497E82D2u, 0x35C8DFAFu, 0xD73AD070u};

// Each row of 16 entries holds 0 to 15 once, so every round of a line reads each message word
// exactly once.
constexpr int kLeftWord[64] = {0, 1,  2,  3,  4,  5,  6,  7, 8,  9, 10, 11, 12, 13, 14, 15,
                               7, 4,  13, 1,  10, 6,  15, 3, 12, 0, 9,  5,  2,  14, 11, 8,
                               3, 10, 14, 4,  9,  15, 8,  1, 2,  7, 0,  6,  13, 11, 5,  12,
                               1, 9,  11, 10, 0,  8,  12, 4, 13, 3, 7,  15, 14, 5,  6,  2};
constexpr int kRightWord[64] = {5,  14, 7, 0, 9, 2,  11, 4,  13, 6,  15, 8,  1,  10, 3,  12,
                                6,  11, 3, 7, 0, 13, 5,  10, 14, 15, 8,  12, 4,  9,  1,  2,
                                15, 5,  1, 3, 7, 14, 6,  9,  11, 8,  12, 2,  10, 0,  4,  13,
                                8,  6,  4, 1, 3, 11, 15, 0,  5,  12, 2,  13, 9,  7,  10, 14};
constexpr int kLeftShift[64] = {11, 14, 15, 12, 5,  8,  7,  9,  11, 13, 14, 15, 6,  7,  9,  8,
                                7,  6,  8,  13, 11, 9,  7,  15, 7,  12, 15, 9,  11, 7,  13, 12,
                                11, 13, 6,  7,  14, 9,  13, 15, 14, 8,  13, 6,  5,  12, 7,  5,
                                11, 12, 14, 15, 14, 15, 9,  8,  9,  14, 5,  6,  8,  6,  5,  12};
constexpr int kRightShift[64] = {8,  9,  9,  11, 13, 15, 15, 5,  7,  7,  8,  11, 14, 14, 12, 6,
                                 9,  13, 15, 7,  12, 8,  9,  11, 7,  7,  12, 7,  6,  15, 13, 11,
                                 9,  7,  15, 11, 8,  6,  6,  14, 12, 13, 5,  14, 13, 13, 7,  5,
                                 15, 5,  8,  11, 14, 14, 6,  14, 6,  9,  12, 9,  12, 5,  15, 8};
constexpr uint32_t kLeftConstant[4] = {0x00000000u, 0x5A827999u, 0x6ED9EBA1u, 0x8F1BBCDCu};
constexpr uint32_t kRightConstant[4] = {0x50A28BE6u, 0x5C4DD124u, 0x6D703EF3u, 0x00000000u};

// The four Boolean functions; the left line uses them in order 0..3, the
// right line in order 3..0.
uint32_t Mix(int function, uint32_t x, uint32_t y, uint32_t z) {
    switch (function) {
        case 0:
            return x ^ y ^ z;
        case 1:
            // Bit by bit, x picks y where it is 1 and z where it is 0; the default case lets z
            // pick between x and y.
            return (x & y) | (~x & z);
        case 2:
            return (x | ~y) ^ z;
        default:
            return (x & z) | (y & ~z);
    }
}

}  // namespace

void Rmd128Init(uint32_t* state) {
    for (int i = 0; i < 4; ++i) state[i] = kInitialValues[i];
}

void Rmd128Compress(uint32_t* state, const uint32_t* words) {
    uint32_t left[4] = {state[0], state[1], state[2], state[3]};
    uint32_t right[4] = {state[0], state[1], state[2], state[3]};
    for (int step = 0; step < 64; ++step) {
        const int round = step / 16;
        // a = rol(a + f(b, c, d) + X + K, s), then (a, b, c, d) = (d, a, b, c).
        uint32_t t =
            left[0] + Mix(round, left[1], left[2], left[3]) + words[kLeftWord[step]] + kLeftConstant[round];
        t = RotateLeft32(t, kLeftShift[step]);
        left[0] = left[3], left[3] = left[2], left[2] = left[1], left[1] = t;

        t = right[0] + Mix(3 - round, right[1], right[2], right[3]) + words[kRightWord[step]] +
            kRightConstant[round];
        t = RotateLeft32(t, kRightShift[step]);
        right[0] = right[3], right[3] = right[2], right[2] = right[1], right[1] = t;
    }
    // state[0] is overwritten last, because the new state[3] still needs its old value; combined
    // holds the new one until then.
    const uint32_t combined = state[1] + left[2] + right[3];
    state[1] = state[2] + left[3] + right[0];
    state[2] = state[3] + left[0] + right[1];
    state[3] = state[0] + left[1] + right[2];
    state[0] = combined;
}

void Rmd128Final(uint32_t* state, const uint8_t* tail, uint32_t lengthLow, uint32_t lengthHigh) {
    uint32_t block[16] = {};
    const uint32_t tailLength = lengthLow & 63;
    for (uint32_t i = 0; i < tailLength; ++i) block[i >> 2] ^= uint32_t{tail[i]} << (8 * (i & 3));
    // The marker byte directly follows the message: after a 3-byte tail it lands in the top byte
    // of block[0], as 0x80000000.
    block[tailLength >> 2] ^= uint32_t{0x80} << (8 * (tailLength & 3));
    // Words 14 and 15 must stay free for the length. With 55 tail bytes the marker fills byte 55
    // and everything fits; with 56 it falls into word 14, so this block is compressed first and
    // the length goes into a zeroed second one.
    if (tailLength > 55) {
        Rmd128Compress(state, block);
        for (uint32_t& word : block) word = 0;
    }
    block[14] = lengthLow << 3;
    // The length is stored in bits; the three bits shifted out of lengthLow move into the high
    // word.
    block[15] = (lengthLow >> 29) | (lengthHigh << 3);
    Rmd128Compress(state, block);
}
