#include "framework/Misty.h"

#include "framework/CipherBytes.h"

namespace {

struct MistyBoxes {
    uint8_t s7[128];
    uint32_t s9[512];
};

// S7 and S9 are permutations (FI must be invertible), drawn from
// OwnTableStream with the seed below: S7 first, then S9.
const MistyBoxes& MistyTables() {
    static const MistyBoxes boxes = [] {
        MistyBoxes made{};
        OwnTableStream stream(0x4D49535459000000ull);
        stream.Permutation(made.s7, 128);
        stream.Permutation(made.s9, 512);
        return made;
    }();
    return boxes;
}

// Slot groups of the schedule.
uint32_t KeyWord(const MistyKeySchedule* schedule, int i) { return schedule->slots[i % 8]; }
uint32_t Derived(const MistyKeySchedule* schedule, int i) { return schedule->slots[8 + i % 8]; }

}  // namespace

uint32_t MistyFI(uint32_t in, uint32_t subkey) {
    const MistyBoxes& boxes = MistyTables();
    uint32_t d9 = (in >> 7) & 0x1FF;
    uint32_t d7 = in & 0x7F;
    d9 = boxes.s9[d9] ^ d7;
    d7 = (boxes.s7[d7] ^ d9) & 0x7F;
    d7 ^= (subkey >> 9) & 0x7F;
    d9 ^= subkey & 0x1FF;
    d9 = boxes.s9[d9] ^ d7;
    return (d7 << 9) | d9;
}

uint32_t MistyFO(const MistyKeySchedule* schedule, uint32_t in, int round) {
    uint32_t t0 = in >> 16;
    uint32_t t1 = in & 0xFFFF;
    t0 ^= KeyWord(schedule, round);
    t0 = MistyFI(t0, Derived(schedule, round + 5));
    t0 ^= t1;
    t1 ^= KeyWord(schedule, round + 2);
    t1 = MistyFI(t1, Derived(schedule, round + 1));
    t1 ^= t0;
    t0 ^= KeyWord(schedule, round + 7);
    t0 = MistyFI(t0, Derived(schedule, round + 3));
    t0 ^= t1;
    t1 ^= KeyWord(schedule, round + 4);
    return (t1 << 16) | t0;
}

uint32_t MistyFL(const MistyKeySchedule* schedule, uint32_t in, int index) {
    uint32_t d0 = in >> 16;
    uint32_t d1 = in & 0xFFFF;
    if (index % 2 == 0) {
        d1 ^= d0 & KeyWord(schedule, index / 2);
        d0 ^= d1 | Derived(schedule, index / 2 + 6);
    } else {
        d1 ^= d0 & Derived(schedule, (index - 1) / 2 + 2);
        d0 ^= d1 | KeyWord(schedule, (index - 1) / 2 + 4);
    }
    return (d0 << 16) | d1;
}

uint32_t MistyFLInverse(const MistyKeySchedule* schedule, uint32_t in, int index) {
    uint32_t d0 = in >> 16;
    uint32_t d1 = in & 0xFFFF;
    if (index % 2 == 0) {
        d0 ^= d1 | Derived(schedule, index / 2 + 6);
        d1 ^= d0 & KeyWord(schedule, index / 2);
    } else {
        d0 ^= d1 | KeyWord(schedule, (index - 1) / 2 + 4);
        d1 ^= d0 & Derived(schedule, (index - 1) / 2 + 2);
    }
    return (d0 << 16) | d1;
}

void MistySetKey(MistyKeySchedule* schedule, const uint8_t* key) {
    for (int i = 0; i < 8; ++i) schedule->slots[i] = (uint32_t{key[2 * i]} << 8) | key[2 * i + 1];
    for (int i = 0; i < 8; ++i) {
        const uint32_t derived = MistyFI(schedule->slots[i], schedule->slots[(i + 1) % 8]);
        schedule->slots[8 + i] = derived;
        schedule->slots[16 + i] = derived & 0x1FF;
        schedule->slots[24 + i] = derived >> 9;
    }
}

void MistyClearKey(MistyKeySchedule* schedule) {
    for (uint32_t& slot : schedule->slots) slot = 0;
}

void MistyEncrypt(const MistyKeySchedule* schedule, const uint32_t* in, uint32_t* out) {
    uint32_t d0 = in[0];
    uint32_t d1 = in[1];
    // FL layers before rounds 1, 3, 5, 7 and after the last round.
    for (int pair = 0; pair < 4; ++pair) {
        d0 = MistyFL(schedule, d0, 2 * pair);
        d1 = MistyFL(schedule, d1, 2 * pair + 1);
        d1 ^= MistyFO(schedule, d0, 2 * pair);
        d0 ^= MistyFO(schedule, d1, 2 * pair + 1);
    }
    d0 = MistyFL(schedule, d0, 8);
    d1 = MistyFL(schedule, d1, 9);
    out[0] = d1;
    out[1] = d0;
}

void MistyDecrypt(const MistyKeySchedule* schedule, const uint32_t* in, uint32_t* out) {
    uint32_t d1 = in[0];
    uint32_t d0 = in[1];
    d0 = MistyFLInverse(schedule, d0, 8);
    d1 = MistyFLInverse(schedule, d1, 9);
    for (int pair = 3; pair >= 0; --pair) {
        d0 ^= MistyFO(schedule, d1, 2 * pair + 1);
        d1 ^= MistyFO(schedule, d0, 2 * pair);
        d0 = MistyFLInverse(schedule, d0, 2 * pair);
        d1 = MistyFLInverse(schedule, d1, 2 * pair + 1);
    }
    out[0] = d0;
    out[1] = d1;
}
