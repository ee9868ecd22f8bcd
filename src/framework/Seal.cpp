#include "framework/Seal.h"

#include "framework/CipherBytes.h"

namespace {

// Round constants of this program's own: floor(2^30 x sqrt(n)) for
// n = 3, 5, 7 and 11.
constexpr uint32_t kRoundConstants[4] = {0x6ED9EBA1u, 0x8F1BBCDCu, 0xA953FD4Eu, 0xD443949Fu};

// Registers of the output procedure.
struct Registers {
    uint32_t a, b, c, d;
};

// One table step: P = A & 0x7FC; B += T[P / 4]; A = A rotated right by 9;
// then the same for B -> C, C -> D, D -> A.
void TableSteps(const SealState* state, Registers& reg) {
    reg.b += state->t[(reg.a & 0x7FC) >> 2];
    reg.a = RotateRight32(reg.a, 9);
    reg.c += state->t[(reg.b & 0x7FC) >> 2];
    reg.b = RotateRight32(reg.b, 9);
    reg.d += state->t[(reg.c & 0x7FC) >> 2];
    reg.c = RotateRight32(reg.c, 9);
    reg.a += state->t[(reg.d & 0x7FC) >> 2];
    reg.d = RotateRight32(reg.d, 9);
}

// One run: four table steps, save n1..n4, four more, 64 output iterations
// of four words (256 words).
void Run(const SealState* state, Registers& reg, uint32_t* out) {
    TableSteps(state, reg);
    const uint32_t n1 = reg.d, n2 = reg.b, n3 = reg.a, n4 = reg.c;
    TableSteps(state, reg);
    for (uint32_t i = 0; i < 64; ++i) {
        uint32_t p = reg.a & 0x7FC;
        reg.b += state->t[p >> 2];
        reg.a = RotateRight32(reg.a, 9);
        reg.b ^= reg.a;
        uint32_t q = reg.b & 0x7FC;
        reg.c ^= state->t[q >> 2];
        reg.b = RotateRight32(reg.b, 9);
        reg.c += reg.b;
        p = (p + reg.c) & 0x7FC;
        reg.d += state->t[p >> 2];
        reg.c = RotateRight32(reg.c, 9);
        reg.d ^= reg.c;
        q = (q + reg.d) & 0x7FC;
        reg.a ^= state->t[q >> 2];
        reg.d = RotateRight32(reg.d, 9);
        reg.a += reg.d;
        p = (p + reg.a) & 0x7FC;
        reg.b ^= state->t[p >> 2];
        reg.a = RotateRight32(reg.a, 9);
        q = (q + reg.b) & 0x7FC;
        reg.c += state->t[q >> 2];
        reg.b = RotateRight32(reg.b, 9);
        p = (p + reg.c) & 0x7FC;
        reg.d ^= state->t[p >> 2];
        reg.c = RotateRight32(reg.c, 9);
        q = (q + reg.d) & 0x7FC;
        reg.a += state->t[q >> 2];
        reg.d = RotateRight32(reg.d, 9);

        out[4 * i] = reg.b + state->s[4 * i];
        out[4 * i + 1] = reg.c ^ state->s[4 * i + 1];
        out[4 * i + 2] = reg.d + state->s[4 * i + 2];
        out[4 * i + 3] = reg.a ^ state->s[4 * i + 3];
        if (i % 2 == 0) {  // iterations 1, 3, 5 ... counted from 1
            reg.a += n1;
            reg.c += n2;
        } else {
            reg.a += n3;
            reg.c += n4;
        }
    }
}

// `runs` runs of 256 words for counter n, each continuing from the
// registers the previous one left.
void GenerateRuns(const SealState* state, uint32_t n, uint32_t* out, int runs) {
    Registers reg{n ^ state->r[12], RotateRight32(n, 8) ^ state->r[13], RotateRight32(n, 16) ^ state->r[14],
                  RotateRight32(n, 24) ^ state->r[15]};
    for (int run = 0; run < runs; ++run) Run(state, reg, out + 256 * run);
}

// The buffer holds 1,024 words per counter value: the 512 words of
// SealGenerate followed by two further runs of the same procedure, so no
// part of it repeats or stays empty.
void Refill(SealState* state) {
    GenerateRuns(state, state->counter, state->buffer, 4);
    state->counter += 1;
    state->position = 0;
}

uint32_t SealLoadBig(const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

}  // namespace

void SealG(const uint8_t* key, uint32_t index, uint32_t* out) {
    uint32_t h[5];
    for (int i = 0; i < 5; ++i) h[i] = SealLoadBig(key + 4 * i);
    uint32_t w[80] = {};
    w[0] = index;
    for (int t = 16; t < 80; ++t) w[t] = w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16];
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int t = 0; t < 80; ++t) {
        uint32_t f = 0;
        if (t < 20) {
            f = (b & c) | (~b & d);
        } else if (t < 40 || t >= 60) {
            f = b ^ c ^ d;
        } else {
            f = (b & c) | (b & d) | (c & d);
        }
        const uint32_t temp = RotateLeft32(a, 5) + f + e + w[t] + kRoundConstants[t / 20];
        e = d;
        d = c;
        c = RotateLeft32(b, 30);
        b = a;
        a = temp;
    }
    out[0] = h[0] + a;
    out[1] = h[1] + b;
    out[2] = h[2] + c;
    out[3] = h[3] + d;
    out[4] = h[4] + e;
}

uint32_t SealGamma(const uint8_t* key, uint32_t index) {
    uint32_t words[5];
    SealG(key, index / 5, words);
    return words[index % 5];
}

void SealSetKey(SealState* state, const uint8_t* key) {
    for (uint32_t i = 0; i < 512; ++i) state->t[i] = SealGamma(key, i);
    for (uint32_t j = 0; j < 256; ++j) state->s[j] = SealGamma(key, 0x1000 + j);
    for (uint32_t k = 0; k < 16; ++k) state->r[k] = SealGamma(key, 0x2000 + k);
}

void SealSetKeyAndReset(SealState* state, const uint8_t* key) {
    SealSetKey(state, key);
    SealSetCounter(state, 0);
}

void SealGenerate(const SealState* state, uint32_t counter, uint32_t* out) {
    GenerateRuns(state, counter, out, 2);
}

void SealEncrypt(SealState* state, uint32_t* words, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        if (state->position > 1023) Refill(state);
        words[i] ^= state->buffer[state->position];
        state->position += 1;
    }
}

void SealDecrypt(SealState* state, uint32_t* words, uint32_t count) { SealEncrypt(state, words, count); }

void SealNextBlock(SealState* state) { Refill(state); }

void SealSetCounter(SealState* state, uint32_t counter) {
    state->counter = counter;
    state->position = 1024;
}
