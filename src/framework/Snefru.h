#pragma once

#include <cstdint>

// A compression function with the Snefru structure (8 passes, two 256-word
// S-boxes per pass, rotations of 16, 8, 16 and 24 bits after each group of
// 16 steps), 128-bit output, with sixteen S-boxes of this program's own.
// `in` is sixteen words, `out` four: out[i] = in[i] ^ block[15 - i].
void SnefruCompress(uint32_t* out, const uint32_t* in);
// The same function with the steps of each group written out.
void SnefruCompressUnrolled(uint32_t* out, const uint32_t* in);
