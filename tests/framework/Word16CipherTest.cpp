/*
 * Checks the block cipher by its properties, with no stored ciphertexts to compare against. Key
 * texts are expanded through KeyFrom into a schedule of words. Two tests hand that schedule to
 * calls that overwrite an 8-byte block, while the key test compares schedules directly.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/Word16Cipher.h"

namespace {

std::vector<uint16_t> KeyFrom(const char* text) {
    // Sized up front, since Word16SetKey gets only a raw pointer and cannot grow the vector.
    std::vector<uint16_t> schedule(kWord16ScheduleWords);
    Word16SetKey(text, schedule.data());
    return schedule;
}

TEST(Word16CipherTest, RoundTripsInPlace) {
    const std::vector<uint16_t> schedule = KeyFrom("sixteen byte key");
    for (uint8_t seed = 0; seed < 8; ++seed) {
        uint8_t block[8];
        // Seed 1 gives 17 to 24; the largest value, 7 * 17 + 7 = 126, still fits a byte.
        for (int i = 0; i < 8; ++i) block[i] = static_cast<uint8_t>(seed * 17 + i);
        uint8_t original[8];
        std::memcpy(original, block, 8);
        Word16Encrypt(block, schedule.data());
        // Without this check, a cipher that left the block untouched would pass the round trip.
        EXPECT_NE(std::memcmp(block, original, 8), 0);
        Word16Decrypt(block, schedule.data());
        EXPECT_EQ(std::memcmp(block, original, 8), 0);
    }
}

TEST(Word16CipherTest, KeyTextIsReadAsTextUpToItsEnd) {
    // Bytes after a zero within a block do not count.
    const char withZero[16] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 0, 'X', 'X', 'X', 'X', 'X'};
    const char withOtherTail[16] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h',
                                    'i', 'j', 0,   'Y', 'Y', 'Y', 'Y', 'Y'};
    EXPECT_EQ(KeyFrom(withZero), KeyFrom(withOtherTail));
    EXPECT_NE(KeyFrom("abcdefghij"), KeyFrom("abcdefghik"));
    // A short text is not read beyond its end: the second block is zeros.
    EXPECT_EQ(KeyFrom("abc"), KeyFrom(std::string("abc\0\0\0\0\0\0\0\0\0\0\0\0\0", 16).c_str()));
    const std::vector<uint16_t> schedule = KeyFrom("abc");
    bool anySet = false;
    for (uint16_t word : schedule) anySet = anySet || word != 0;
    // Schedules that were all zero would also satisfy the equalities above.
    EXPECT_TRUE(anySet);
}

TEST(Word16CipherTest, OneBitChangesAboutHalfTheBlock) {
    const std::vector<uint16_t> schedule = KeyFrom("avalanche tested");
    uint8_t a[8] = {};
    uint8_t b[8] = {};
    b[0] = 1;
    Word16Encrypt(a, schedule.data());
    Word16Encrypt(b, schedule.data());
    int changed = 0;
    for (int i = 0; i < 8; ++i) changed += static_cast<int>(std::bitset<8>(a[i] ^ b[i]).count());
    // Of 64 bits, 17 to 47 may change, a wide margin around the ideal 32.
    EXPECT_GT(changed, 16);
    EXPECT_LT(changed, 48);
}

}  // namespace
