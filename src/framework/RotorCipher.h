#pragma once

#include <cstdint>

// Two ciphers of this program's own built on keyed byte permutations:
// a rotor byte generator and a nested Feistel block cipher keyed from it.

// Rotor generator state: two sets of four 256-byte permutations; one set is
// active and the other is stirred as bytes are drawn.
struct RotorState {
    uint8_t low = 0;        // 0..255
    uint8_t high = 0;       // 0..3
    uint8_t activeSet = 0;  // 0 or 1
    uint8_t tables[2][4][256] = {};
};

// Fills `count` consecutive 256-byte tables with keyed permutations; false
// (nothing written) for a missing key or a key length below 1.
bool RotorBuildTables(uint8_t* tables, const uint8_t* key, int32_t keyLength, int32_t count);
// Builds both table sets from the key and clears the counters.
bool RotorInit(const uint8_t* key, int32_t keyLength, RotorState* state);
uint8_t RotorNextByte(RotorState* state);

// Nested Feistel key: block length b (4 or 8 bytes), a spare word, the
// table offsets b²/4, b²/2 and 3b²/4, then b² permutation tables.
struct NestedFeistelKey {
    int32_t blockLength = 0;
    int32_t spare = 0;
    int32_t quarters[3] = {};
    uint8_t tables[64][256] = {};
};

// 0 on success; -1 for a missing argument or a block length other than 4
// or 8 (the halving must reach 2-byte halves), leaving the key as it was.
int NestedFeistelSetKey(const uint8_t* key, int32_t keyLength, NestedFeistelKey* keyObject,
                        int32_t blockLength);
// One block of the key's length, in place; 0, or -1 for a missing argument.
int NestedFeistelEncrypt(uint8_t* block, const NestedFeistelKey* keyObject);
int NestedFeistelDecrypt(uint8_t* block, const NestedFeistelKey* keyObject);
// The keyed function on `length` bytes (2, 4): out = F(in), reading tables
// from the process-wide cursor and advancing it.
void NestedFeistelRound(const uint8_t* in, uint8_t* out, int32_t length, const NestedFeistelKey* keyObject);
