#pragma once

#include <cstdint>

// A block cipher with the MISTY1 structure (FI, FO, FL and FL inverse, the
// MISTY1 key schedule, eight rounds) and S7 and S9 permutations of this
// program's own, so its output differs from published MISTY1. Blocks are
// two 32-bit words, keys 16 bytes.
struct MistyKeySchedule {
    // Eight 16-bit key words, eight derived words FI(K[i], K[i+1]), their low
    // 9 bits, their high 7 bits.
    uint32_t slots[32] = {};
};

void MistySetKey(MistyKeySchedule* schedule, const uint8_t* key);
void MistyEncrypt(const MistyKeySchedule* schedule, const uint32_t* in, uint32_t* out);
void MistyDecrypt(const MistyKeySchedule* schedule, const uint32_t* in, uint32_t* out);
// Zeroes the whole schedule.
void MistyClearKey(MistyKeySchedule* schedule);

uint32_t MistyFI(uint32_t in, uint32_t subkey);
uint32_t MistyFO(const MistyKeySchedule* schedule, uint32_t in, int round);
uint32_t MistyFL(const MistyKeySchedule* schedule, uint32_t in, int index);
uint32_t MistyFLInverse(const MistyKeySchedule* schedule, uint32_t in, int index);
