/*
 * Encrypts and decrypts 8-byte blocks with an eight-round Feistel network over byte additions and
 * rotations. FealSetKey must run first; it fills the one set of subkeys that both directions read,
 * so a new key replaces the old one for every caller. FealF drives the data rounds and FealFK the
 * key schedule.
 */
#include "framework/Feal.h"

#include <array>

namespace {

// K0..K15 of the current key; K8..K15 are the whitening subkeys.
uint16_t s_subkeys[16];

uint8_t FealByteOf(uint32_t word, int index) { return static_cast<uint8_t>(word >> (24 - 8 * index)); }

uint32_t Pack(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
    return (uint32_t{b0} << 24) | (uint32_t{b1} << 16) | (uint32_t{b2} << 8) | uint32_t{b3};
}

uint32_t FealLoadBig(const uint8_t* bytes) { return Pack(bytes[0], bytes[1], bytes[2], bytes[3]); }

void FealStoreBig(uint32_t word, uint8_t* out) {
    for (int i = 0; i < 4; ++i) out[i] = FealByteOf(word, i);
}

// Two subkeys as one 32-bit word, the first in the high half.
uint32_t SubkeyPair(int first) { return (uint32_t{s_subkeys[first]} << 16) | s_subkeys[first + 1]; }

}  // namespace

// Rotates a byte left by two bits through a table built on first use: 0x81 becomes 0x06.
uint8_t FealRot2(uint8_t x) {
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> rotated{};
        for (int i = 0; i < 256; ++i) rotated[i] = static_cast<uint8_t>((i << 2) | (i >> 6));
        return rotated;
    }();
    return table[x];
}

// The sum wraps at 256 before the rotation: 0xFF and 0x02 give 0x01, then 0x04.
uint8_t FealS0(uint8_t a, uint8_t b) { return FealRot2(static_cast<uint8_t>(a + b)); }

uint8_t FealS1(uint8_t a, uint8_t b) { return FealRot2(static_cast<uint8_t>(a + b + 1)); }

uint32_t FealF(uint32_t alpha, uint16_t beta) {
    const uint8_t beta0 = static_cast<uint8_t>(beta >> 8);
    const uint8_t beta1 = static_cast<uint8_t>(beta);
    uint8_t f1 = FealByteOf(alpha, 1) ^ beta0 ^ FealByteOf(alpha, 0);
    uint8_t f2 = FealByteOf(alpha, 2) ^ beta1 ^ FealByteOf(alpha, 3);
    // The order matters: f2 takes the new f1, and the outer bytes then take the new middle bytes.
    // The subkey enters through the middle bytes only.
    f1 = FealS1(f1, f2);
    f2 = FealS0(f2, f1);
    const uint8_t f0 = FealS0(FealByteOf(alpha, 0), f1);
    const uint8_t f3 = FealS1(FealByteOf(alpha, 3), f2);
    return Pack(f0, f1, f2, f3);
}

uint32_t FealFK(uint32_t alpha, uint32_t beta) {
    uint8_t fk1 = FealByteOf(alpha, 1) ^ FealByteOf(alpha, 0);
    // Unlike FealF, the key bytes do not enter here but in the second argument of each
    // substitution below.
    uint8_t fk2 = FealByteOf(alpha, 2) ^ FealByteOf(alpha, 3);
    fk1 = FealS1(fk1, fk2 ^ FealByteOf(beta, 0));
    fk2 = FealS0(fk2, fk1 ^ FealByteOf(beta, 1));
    const uint8_t fk0 = FealS0(FealByteOf(alpha, 0), fk1 ^ FealByteOf(beta, 2));
    const uint8_t fk3 = FealS1(FealByteOf(alpha, 3), fk2 ^ FealByteOf(beta, 3));
    return Pack(fk0, fk1, fk2, fk3);
}

void FealSetKey(const uint8_t* key) {
    uint32_t a = FealLoadBig(key);
    uint32_t b = FealLoadBig(key + 4);
    uint32_t d = 0;
    for (int round = 0; round < 8; ++round) {
        // d holds the a of the round before, zero in the first round, so it must be saved before a
        // moves on. Each round yields two subkeys, K0 and K1 first, K14 and K15 last.
        const uint32_t next = FealFK(a, b ^ d);
        d = a;
        a = b;
        b = next;
        s_subkeys[2 * round] = static_cast<uint16_t>(b >> 16);
        s_subkeys[2 * round + 1] = static_cast<uint16_t>(b);
    }
}

void FealEncrypt(const uint8_t* in, uint8_t* out) {
    uint32_t left = FealLoadBig(in) ^ SubkeyPair(8);
    uint32_t right = FealLoadBig(in + 4) ^ SubkeyPair(10);
    // The left half is whitened before it is folded into the right; decryption undoes these steps
    // in the opposite order.
    right ^= left;
    for (int round = 0; round < 8; ++round) {
        const uint32_t next = left ^ FealF(right, s_subkeys[round]);
        left = right;
        right = next;
    }
    // Folds the halves together again after the last round. The right half is written first, which
    // is why FealDecrypt loads its first word as right.
    left ^= right;
    FealStoreBig(right ^ SubkeyPair(12), out);
    FealStoreBig(left ^ SubkeyPair(14), out + 4);
}

void FealDecrypt(const uint8_t* in, uint8_t* out) {
    uint32_t right = FealLoadBig(in) ^ SubkeyPair(12);
    uint32_t left = FealLoadBig(in + 4) ^ SubkeyPair(14);
    left ^= right;
    for (int round = 7; round >= 0; --round) {
        // The left half here is the right half that went into this round, so the same FealF value
        // cancels out and gives back the earlier left half. No inverse of FealF is needed.
        const uint32_t previous = right ^ FealF(left, s_subkeys[round]);
        right = left;
        left = previous;
    }
    right ^= left;
    FealStoreBig(left ^ SubkeyPair(8), out);
    FealStoreBig(right ^ SubkeyPair(10), out + 4);
}
