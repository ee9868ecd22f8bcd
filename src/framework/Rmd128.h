#pragma once

#include <cstdint>

// RIPEMD-128: the published compression function, with initial chaining
// values of this program's own in Rmd128Init (so digests differ from the
// published ones; started from the published values, Rmd128Compress and
// Rmd128Final give the published digests).
void Rmd128Init(uint32_t* state);
// One 64-byte block given as sixteen little-endian words.
void Rmd128Compress(uint32_t* state, const uint32_t* words);
// Pads and compresses the last `lengthLow mod 64` bytes of the message at
// `tail`; the message length in bytes is lengthHigh:lengthLow.
void Rmd128Final(uint32_t* state, const uint8_t* tail, uint32_t lengthLow, uint32_t lengthHigh);
