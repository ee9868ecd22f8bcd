#pragma once

#include <cstdint>

// A hash with the Tiger structure (three passes of eight rounds, key
// schedule between the passes, feed-forward) and the published initial
// value, but with four 256-entry S-boxes of this program's own; digests
// therefore differ from published Tiger.

// Compresses one 64-byte block (eight little-endian 64-bit words) into the
// three-word state.
void TigerCompress(const uint8_t* block, uint64_t* state);
// Hashes `length` bytes; `out` receives six 32-bit words, each state word
// low half first.
void TigerHash(const uint8_t* data, uint32_t length, uint32_t* out);
