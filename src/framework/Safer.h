#pragma once

#include <cstdint>

// SAFER K-64 / K-128 / SK-64 / SK-128 as published: 8-byte blocks, a key of
// two 8-byte halves (equal halves give the 64-bit variants). The exponent
// and logarithm tables are process-wide: SaferInitTables must run before
// any other SAFER call.
inline constexpr int kSaferMaxRounds = 13;
// Round count byte plus 8 x (2 x rounds + 1) key bytes at the maximum.
inline constexpr int kSaferExpandedKeyLength = 1 + 8 * (2 * kSaferMaxRounds + 1);

void SaferInitTables();
// Rounds above 13 are reduced to 13. `strengthened` selects the SK key
// schedule. `expandedKey` must hold kSaferExpandedKeyLength bytes.
void SaferExpandKey(const uint8_t* keyHalf1, const uint8_t* keyHalf2, uint32_t rounds, bool strengthened,
                    uint8_t* expandedKey);
void SaferEncrypt(const uint8_t* in, const uint8_t* expandedKey, uint8_t* out);
void SaferDecrypt(const uint8_t* in, const uint8_t* expandedKey, uint8_t* out);
