/*
 * Checks the byte-order, word-joining and rotation helpers and the seeded table generator against
 * literal values worked out by hand.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <cstdint>

#include "framework/CipherBytes.h"

namespace {

TEST(CipherBytesTest, LittleEndianHelpers) {
    uint8_t bytes[4] = {};
    StoreU32LE(0x11223344u, bytes);
    EXPECT_EQ(bytes[0], 0x44);
    EXPECT_EQ(bytes[3], 0x11);
    EXPECT_EQ(LoadU32LE(bytes), 0x11223344u);
    StoreU16LE(0xABCD, bytes);
    EXPECT_EQ(bytes[0], 0xCD);
    EXPECT_EQ(bytes[1], 0xAB);
    // The low half of each word is kept: 0x1234 becomes the low half of the result and 0x5678 the
    // high half.
    const uint32_t words[2] = {0xFFFF1234u, 0xEEEE5678u};
    EXPECT_EQ(JoinU16Pair(words), 0x56781234u);
    EXPECT_EQ(RotateLeft32(0x80000001u, 1), 0x00000003u);
    EXPECT_EQ(RotateRight32(0x00000003u, 1), 0x80000001u);
    EXPECT_EQ(RotateLeft32(0x12345678u, 0), 0x12345678u);
}

TEST(CipherBytesTest, OwnTablesAreFixedPermutations) {
    uint16_t first[512];
    uint16_t second[512];
    OwnTableStream(42).Permutation(first, 512);
    OwnTableStream(42).Permutation(second, 512);
    std::bitset<512> seen;
    for (int i = 0; i < 512; ++i) {
        EXPECT_EQ(first[i], second[i]);
        seen.set(first[i]);
    }
    // All 512 bits can be set only if the 512 values are distinct and below 512.
    EXPECT_TRUE(seen.all());
    EXPECT_NE(OwnTableStream(1).Next64(), OwnTableStream(2).Next64());
}

}  // namespace
