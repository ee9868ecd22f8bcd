#pragma once

#include <cstdint>

// A stream cipher with the SEAL 3.0 structure and a table generator of this
// program's own (a SHA-0-like compression with its own round constants).
// The state belongs to the caller and to one thread at a time.
struct SealState {
    uint32_t t[512] = {};
    uint32_t s[256] = {};
    uint32_t r[16] = {};
    uint32_t counter = 0;
    uint32_t buffer[1024] = {};
    uint32_t position = 1024;  // 1,024 means the buffer is used up
};

// Fills the T, S and R tables from the 20-byte key.
void SealSetKey(SealState* state, const uint8_t* key);
// The same, then counter 0 and an empty buffer.
void SealSetKeyAndReset(SealState* state, const uint8_t* key);
// Writes the 512 output words for counter value `counter`.
void SealGenerate(const SealState* state, uint32_t counter, uint32_t* out);
// XOR `count` words with the keystream; both are the same operation.
void SealEncrypt(SealState* state, uint32_t* words, uint32_t count);
void SealDecrypt(SealState* state, uint32_t* words, uint32_t count);
// Refills the buffer for the current counter at once and advances it.
void SealNextBlock(SealState* state);
// Starts the keystream at `counter` with an empty buffer.
void SealSetCounter(SealState* state, uint32_t counter);

// The table generator: 80 steps over the key as five big-endian words and
// the message (index, 0, ..., 0); `out` receives five words.
void SealG(const uint8_t* key, uint32_t index, uint32_t* out);
// Word index mod 5 of SealG(key, index div 5).
uint32_t SealGamma(const uint8_t* key, uint32_t index);
