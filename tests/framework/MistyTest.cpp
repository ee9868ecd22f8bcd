/*
 * Checks the MISTY cipher by round trips, by the layout of its key schedule and by the properties
 * of its building blocks. The caller owns the schedule, and MistySetKey has to fill it before any
 * other call uses it.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <cstdint>

#include "framework/Misty.h"

namespace {

TEST(MistyTest, RoundTripsForSeveralKeysAndBlocks) {
    for (uint8_t seed = 0; seed < 8; ++seed) {
        uint8_t key[16];
        for (int i = 0; i < 16; ++i) key[i] = static_cast<uint8_t>(seed * 31 + i * 7);
        MistyKeySchedule schedule;
        MistySetKey(&schedule, key);
        const uint32_t plain[2] = {0x01234567u * seed, 0x89ABCDEFu ^ seed};
        uint32_t cipher[2];
        MistyEncrypt(&schedule, plain, cipher);
        // One changed word is enough, since either half may by chance stay the same.
        EXPECT_FALSE(cipher[0] == plain[0] && cipher[1] == plain[1]);
        uint32_t back[2];
        MistyDecrypt(&schedule, cipher, back);
        EXPECT_EQ(back[0], plain[0]);
        EXPECT_EQ(back[1], plain[1]);
    }
}

TEST(MistyTest, ScheduleHoldsKeyWordsAndDerivedParts) {
    uint8_t key[16];
    for (int i = 0; i < 16; ++i) key[i] = static_cast<uint8_t>(0xF0 + i);
    MistyKeySchedule schedule;
    MistySetKey(&schedule, key);
    EXPECT_EQ(schedule.slots[0], 0xF0F1u);  // big-endian key words
    EXPECT_EQ(schedule.slots[7], 0xFEFFu);
    for (int i = 0; i < 8; ++i) {
        // The neighbouring key word wraps around: slot 15 is made from key words 7 and 0.
        EXPECT_EQ(schedule.slots[8 + i], MistyFI(schedule.slots[i], schedule.slots[(i + 1) % 8]));
        // The 16-bit value is split into its low nine bits here and its high seven bits below.
        EXPECT_EQ(schedule.slots[16 + i], schedule.slots[8 + i] & 0x1FF);
        EXPECT_EQ(schedule.slots[24 + i], schedule.slots[8 + i] >> 9);
    }
    MistyClearKey(&schedule);
    for (uint32_t slot : schedule.slots) EXPECT_EQ(slot, 0u);
}

TEST(MistyTest, FlInverseUndoesFlAndFiIsAPermutation) {
    uint8_t key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    MistyKeySchedule schedule;
    MistySetKey(&schedule, key);
    for (int index = 0; index < 10; ++index) {
        const uint32_t value = 0x9E3779B9u * static_cast<uint32_t>(index + 1);
        EXPECT_EQ(MistyFLInverse(&schedule, MistyFL(&schedule, value, index), index), value) << index;
    }
    std::bitset<65536> seen;
    for (uint32_t in = 0; in < 65536; ++in) seen.set(MistyFI(in, 0x1234));
    // 65536 inputs can set all 65536 bits only if no two of them give the same output.
    EXPECT_TRUE(seen.all());
}

}  // namespace
