#pragma once

#include <cstdint>

// A block cipher of this program's own on four 16-bit words: 8 rounds, each
// updating the words in turn by XOR with a table function of the other three
// (each first XORed with a key word); 96 key words in all. The 65,536-entry
// table it reads is process-wide and rebuilt by every key set-up, so the
// cipher serves one thread at a time.
inline constexpr int kWord16ScheduleWords = 96;

// Builds the table from the eight 2-bit S-boxes and the bit-selection list.
void Word16BuildTable();
// Keys `schedule` (96 words) from the key text: its first 8 and next 8
// bytes, each block read as text up to a zero byte. Reading stops at the
// text's first zero byte, so a short text is never read past its end.
void Word16SetKey(const char* keyText, uint16_t* schedule);
// One 8-byte block (four little-endian 16-bit words) in place.
void Word16Encrypt(uint8_t* block, const uint16_t* schedule);
void Word16Decrypt(uint8_t* block, const uint16_t* schedule);
