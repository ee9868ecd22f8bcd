/*
 * Checks functions that read one bit of a 32-bit state word, using two tables that pair a function
 * with the bit it should look at. The loops feed a function its own bit alone, the other 31 bits
 * and an empty word, so reading a wrong or an additional bit makes the test fail.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "app/EffectStateBits.h"

namespace {

struct BitTest {
    bool (*test)(uint32_t);
    int bit;
};

struct BitChange {
    bool (*changed)(uint32_t, uint32_t);
    int bit;
};

// Bits 3, 7 to 10, 17 and 29 to 31 have no row. A new function is covered by the loop once it has
// a row here.
const BitTest kBitTests[] = {
    {TestEffectStateBit0, 0},   {TestEffectStateBit1, 1},   {TestEffectStateBit2, 2},
    {TestEffectStateBit4, 4},   {TestEffectStateBit5, 5},   {TestEffectStateBit6, 6},
    {TestEffectStateBit11, 11}, {TestEffectStateBit12, 12}, {TestEffectStateBit13, 13},
    {TestEffectStateBit14, 14}, {TestEffectStateBit15, 15}, {TestEffectStateBit16, 16},
    {TestEffectStateBit18, 18}, {TestEffectStateBit19, 19}, {TestEffectStateBit20, 20},
    {TestEffectStateBit21, 21}, {TestEffectStateBit22, 22}, {TestEffectStateBit23, 23},
    {TestEffectStateBit24, 24}, {TestEffectStateBit25, 25}, {TestEffectStateBit26, 26},
    {TestEffectStateBit27, 27}, {TestEffectStateBit28, 28},
};

const BitChange kBitChanges[] = {
    {EffectStateBitChanged0, 0},   {EffectStateBitChanged1, 1},   {EffectStateBitChanged2, 2},
    {EffectStateBitChanged4, 4},   {EffectStateBitChanged5, 5},   {EffectStateBitChanged6, 6},
    {EffectStateBitChanged13, 13}, {EffectStateBitChanged15, 15}, {EffectStateBitChanged19, 19},
    {EffectStateBitChanged20, 20}, {EffectStateBitChanged21, 21}, {EffectStateBitChanged23, 23},
    {EffectStateBitChanged24, 24}, {EffectStateBitChanged25, 25}, {EffectStateBitChanged26, 26},
};

TEST(EffectStateBitsTest, EachTestReadsOnlyItsOwnBit) {
    for (const BitTest& entry : kBitTests) {
        const uint32_t bit = 1u << entry.bit;
        EXPECT_TRUE(entry.test(bit)) << "bit " << entry.bit;
        EXPECT_FALSE(entry.test(~bit)) << "bit " << entry.bit;
        EXPECT_FALSE(entry.test(0)) << "bit " << entry.bit;
    }
}

TEST(EffectStateBitsTest, EachChangeTestComparesOnlyItsOwnBit) {
    for (const BitChange& entry : kBitChanges) {
        const uint32_t bit = 1u << entry.bit;
        EXPECT_TRUE(entry.changed(0, bit)) << "bit " << entry.bit;
        EXPECT_TRUE(entry.changed(bit, 0)) << "bit " << entry.bit;
        // The bit falls while its 31 neighbours stay set.
        EXPECT_TRUE(entry.changed(~0u, ~bit)) << "bit " << entry.bit;
        EXPECT_FALSE(entry.changed(bit, bit)) << "bit " << entry.bit;
        // The reverse: 31 bits change and the one in question stays 0.
        EXPECT_FALSE(entry.changed(0, ~bit)) << "bit " << entry.bit;
    }
}

TEST(EffectStateBitsTest, NeighbouringBitsAreToldApart) {
    EXPECT_TRUE(TestEffectStateBit26(1u << 26));
    EXPECT_FALSE(TestEffectStateBit26(1u << 25));
    // 32 is bit 5 and 33 is bits 5 and 0, so just bit 0 differs; from 32 to 1 bit 5 goes away.
    EXPECT_FALSE(EffectStateBitChanged5(32, 33));
    EXPECT_TRUE(EffectStateBitChanged5(32, 1));
    EXPECT_FALSE(TestEffectStateBit0(0xFFFFFFFEu));
}

TEST(EffectStateBitsTest, OnlyAnEmptyWordIsClear) {
    EXPECT_TRUE(IsEffectStateClear(0));
    // The top bit would make a signed word negative, so a test for greater than zero would miss
    // it.
    EXPECT_FALSE(IsEffectStateClear(0x80000000u));
    EXPECT_FALSE(IsEffectStateClear(1));
}

}  // namespace
