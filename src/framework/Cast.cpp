/*
 * Encrypts and decrypts 8-byte blocks with a Feistel network whose round function changes type
 * from round to round. CastSetKey must fill the context first: it pads the key and runs Schedule
 * twice, for the masking keys and then the rotation keys. CastEncrypt and CastDecrypt share
 * RoundFunction and differ only in the order of the rounds. The S-boxes are built once and shared
 * by all contexts.
 */
#include "framework/Cast.h"

#include "framework/CipherBytes.h"

namespace {

struct CastBoxes {
    uint32_t s[8][256];  // S1..S4 for the rounds, S5..S8 for the key schedule
};

// The eight S-boxes: 2,048 words drawn from OwnTableStream with the seed
// below, box by box.
const CastBoxes& CastTables() {
    // A function-local static is filled on the first call, and C++ makes other threads wait until
    // it is ready. The draw order fixes the contents, so reordering the loops would change the
    // cipher's output.
    static const CastBoxes boxes = [] {
        CastBoxes made{};
        OwnTableStream stream(0x4341535400000000ull);
        for (auto& box : made.s) {
            for (uint32_t& entry : box) entry = stream.Next32();
        }
        return made;
    }();
    return boxes;
}

// Boxes count from 1 as in the formulas. The mask keeps the low byte, so callers may pass a
// shifted word such as i >> 16 as it is.
uint32_t S(int box, uint32_t index) { return CastTables().s[box - 1][index & 0xFF]; }

// Byte n (0 = most significant) of a 16-byte key held as four words.
uint32_t ByteOf(const uint32_t* words, int n) { return (words[n / 4] >> (24 - 8 * (n % 4))) & 0xFF; }

// The two mixing steps of the key schedule: z from x, and x from z.
void DeriveZ(const uint32_t* x, uint32_t* z) {
    auto xb = [&](int n) { return ByteOf(x, n); };
    auto zb = [&](int n) { return ByteOf(z, n); };
    // The order matters: z[0] needs only x, while each later word reads bytes of the z word just
    // made (z[1] reads bytes 0 to 3, z[2] 4 to 7, z[3] 8 to 11).
    z[0] = x[0] ^ S(5, xb(13)) ^ S(6, xb(15)) ^ S(7, xb(12)) ^ S(8, xb(14)) ^ S(7, xb(8));
    z[1] = x[2] ^ S(5, zb(0)) ^ S(6, zb(2)) ^ S(7, zb(1)) ^ S(8, zb(3)) ^ S(8, xb(10));
    z[2] = x[3] ^ S(5, zb(7)) ^ S(6, zb(6)) ^ S(7, zb(5)) ^ S(8, zb(4)) ^ S(5, xb(9));
    z[3] = x[1] ^ S(5, zb(10)) ^ S(6, zb(9)) ^ S(7, zb(11)) ^ S(8, zb(8)) ^ S(6, xb(11));
}

void DeriveX(uint32_t* x, const uint32_t* z) {
    auto xb = [&](int n) { return ByteOf(x, n); };
    auto zb = [&](int n) { return ByteOf(z, n); };
    // x is overwritten in place. No old x byte is needed, because x[0] comes from z alone and the
    // later words read only x words already renewed here.
    x[0] = z[2] ^ S(5, zb(5)) ^ S(6, zb(7)) ^ S(7, zb(4)) ^ S(8, zb(6)) ^ S(7, zb(0));
    x[1] = z[0] ^ S(5, xb(0)) ^ S(6, xb(2)) ^ S(7, xb(1)) ^ S(8, xb(3)) ^ S(8, zb(2));
    x[2] = z[1] ^ S(5, xb(7)) ^ S(6, xb(6)) ^ S(7, xb(5)) ^ S(8, xb(4)) ^ S(5, zb(1));
    x[3] = z[3] ^ S(5, xb(10)) ^ S(6, xb(9)) ^ S(7, xb(11)) ^ S(8, xb(8)) ^ S(6, zb(3));
}

// Four subkeys from the bytes of w named by `picks`: entry k is
// S5[a] ^ S6[b] ^ S7[c] ^ S8[d] ^ S(5 + k)[e].
void ExtractKeys(const uint32_t* w, const int (&picks)[4][5], uint32_t* keys) {
    for (int k = 0; k < 4; ++k) {
        keys[k] = S(5, ByteOf(w, picks[k][0])) ^ S(6, ByteOf(w, picks[k][1])) ^ S(7, ByteOf(w, picks[k][2])) ^
                  S(8, ByteOf(w, picks[k][3])) ^ S(5 + k, ByteOf(w, picks[k][4]));
    }
}

// Byte numbers 0 to 15 for ExtractKeys. Row 0 here gives S5[z8] ^ S6[z9] ^ S7[z7] ^ S8[z6] ^
// S5[z2].
constexpr int kPicksZ1[4][5] = {{8, 9, 7, 6, 2}, {10, 11, 5, 4, 6}, {12, 13, 3, 2, 9}, {14, 15, 1, 0, 12}};
constexpr int kPicksX1[4][5] = {{3, 2, 12, 13, 8}, {1, 0, 14, 15, 13}, {7, 6, 8, 9, 3}, {5, 4, 10, 11, 7}};
constexpr int kPicksZ2[4][5] = {{3, 2, 12, 13, 9}, {1, 0, 14, 15, 12}, {7, 6, 8, 9, 2}, {5, 4, 10, 11, 6}};
constexpr int kPicksX2[4][5] = {{8, 9, 7, 6, 3}, {10, 11, 5, 4, 7}, {12, 13, 3, 2, 8}, {14, 15, 1, 0, 13}};

// Sixteen subkeys from the 16-byte key in x (x is carried on).
void Schedule(uint32_t* x, uint32_t* keys) {
    uint32_t z[4];
    DeriveZ(x, z);
    ExtractKeys(z, kPicksZ1, keys);
    DeriveX(x, z);
    ExtractKeys(x, kPicksX1, keys + 4);
    DeriveZ(x, z);
    ExtractKeys(z, kPicksZ2, keys + 8);
    DeriveX(x, z);
    ExtractKeys(x, kPicksX2, keys + 12);
}

uint32_t LoadBig(const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

void StoreBig(uint32_t word, uint8_t* out) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(word >> (24 - 8 * i));
}

// Round i uses type 1, 2, 3, 1, 2, 3, ...
uint32_t RoundFunction(int round, uint32_t data, uint32_t mask, uint32_t rotation) {
    // The additions and subtractions wrap modulo 2^32. Each type uses its own order of operations,
    // so a round must be decrypted with the same round number it was encrypted with.
    uint32_t i = 0;
    switch (round % 3) {
        case 0:
            i = RotateLeft32(mask + data, static_cast<int>(rotation));
            return ((S(1, i >> 24) ^ S(2, i >> 16)) - S(3, i >> 8)) + S(4, i);
        case 1:
            i = RotateLeft32(mask ^ data, static_cast<int>(rotation));
            return ((S(1, i >> 24) - S(2, i >> 16)) + S(3, i >> 8)) ^ S(4, i);
        default:
            i = RotateLeft32(mask - data, static_cast<int>(rotation));
            return ((S(1, i >> 24) + S(2, i >> 16)) ^ S(3, i >> 8)) - S(4, i);
    }
}

}  // namespace

void CastSetKey(CastContext* context, const uint8_t* key, int32_t keyLength) {
    const int32_t length = keyLength < 0 ? 0 : (keyLength > 16 ? 16 : keyLength);
    uint8_t padded[16] = {};
    for (int32_t i = 0; i < length; ++i) padded[i] = key[i];
    uint32_t x[4];
    for (int i = 0; i < 4; ++i) x[i] = LoadBig(padded + 4 * i);
    Schedule(x, context->subkeys);
    // Continues from the x the first call left behind, so these sixteen words differ in derivation
    // from the masking keys.
    Schedule(x, context->subkeys + 16);
    // Only the low five bits serve as a rotation count, 0 to 31.
    for (int i = 16; i < 32; ++i) context->subkeys[i] &= 31;
    // Uses the clamped length: 10 bytes give 12 rounds, 11 give 16.
    context->rounds = length <= 10 ? 12 : 16;
}

void CastEncrypt(const CastContext* context, const uint8_t* in, uint8_t* out) {
    uint32_t left = LoadBig(in);
    uint32_t right = LoadBig(in + 4);
    for (int round = 0; round < context->rounds; ++round) {
        const uint32_t next =
            left ^ RoundFunction(round, right, context->subkeys[round], context->subkeys[16 + round]);
        left = right;
        right = next;
    }
    // The halves go out swapped. Decryption can then run the same loop with the rounds reversed:
    // it starts with the last right half on the left, and each step recovers the half from one
    // round earlier. Both halves were loaded before this store, so in and out may be the same
    // buffer.
    StoreBig(right, out);
    StoreBig(left, out + 4);
}

void CastDecrypt(const CastContext* context, const uint8_t* in, uint8_t* out) {
    uint32_t left = LoadBig(in);
    uint32_t right = LoadBig(in + 4);
    // The type and both subkeys follow the round number, so counting down from the context's own
    // round count undoes the last round first.
    for (int round = context->rounds - 1; round >= 0; --round) {
        const uint32_t next =
            left ^ RoundFunction(round, right, context->subkeys[round], context->subkeys[16 + round]);
        left = right;
        right = next;
    }
    StoreBig(right, out);
    StoreBig(left, out + 4);
}
