#pragma once

#include <cstdint>

// A block cipher with the CAST-128 structure (its key schedule and its three
// round-function types, 8-byte blocks, big-endian halves) and eight S-boxes
// of this program's own, so its output differs from published CAST-128.
struct CastContext {
    uint32_t subkeys[32] = {};  // 16 masking keys, then 16 rotation keys (5 bits)
    int32_t rounds = 0;         // 12 or 16
};

// Keys of 1 to 16 bytes; bytes beyond the length count as zero (a longer
// length uses 16 bytes). Keys of 10 bytes or less run 12 rounds, longer 16.
void CastSetKey(CastContext* context, const uint8_t* key, int32_t keyLength);
void CastEncrypt(const CastContext* context, const uint8_t* in, uint8_t* out);
void CastDecrypt(const CastContext* context, const uint8_t* in, uint8_t* out);
