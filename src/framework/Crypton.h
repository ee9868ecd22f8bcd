#pragma once

#include <cstdint>

// A 128-bit block cipher with the Crypton structure: 12 rounds of a byte
// substitution (the Crypton 0.5 S-box and its inverse in a checkerboard),
// a bit permutation inside each column, a byte transposition and a
// round-key addition, with a key schedule of this program's own built from
// the published outline. Exact agreement with another Crypton is not a goal:
// its one user, the connection's sequence generator, only needs a fixed
// pseudo-random function.
//
// The tables and the key schedule are process-wide, so the cipher serves one
// thread at a time.

// Builds the S-box, its inverse and the four masked lookup tables.
void CryptonMakeTables();

// Words of the key-schedule area: the decryption keys, then the encryption
// keys, 13 round keys of 4 words each.
inline constexpr int kCryptonScheduleWords = 104;

// Builds the tables on first use, then keys the cipher. Key lengths of 65 to
// 128 bits take four key words, 129 to 192 six, 193 to 256 eight; any other
// length takes none, so encryption-key words 0, 1, 4 and 5 keep what they
// held and words 2, 3, 6 and 7 are zero. Returns the key-schedule area.
const uint32_t* CryptonSetKey(const uint32_t* keyWords, uint32_t keyLengthBits);
void CryptonEncrypt(const uint32_t* in, uint32_t* out);
void CryptonDecrypt(const uint32_t* in, uint32_t* out);
