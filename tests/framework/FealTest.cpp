/*
 * Checks the FEAL cipher against a known key and ciphertext, then its rotation and its two S
 * functions by themselves.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/Feal.h"

namespace {

TEST(FealTest, ReproducesThePublishedExampleAndDecrypts) {
    const uint8_t key[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    const uint8_t plain[8] = {};
    const uint8_t expected[8] = {0xCE, 0xEF, 0x2C, 0x86, 0xF2, 0x49, 0x07, 0x52};
    FealSetKey(key);
    uint8_t cipher[8];
    FealEncrypt(plain, cipher);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(cipher[i], expected[i]) << i;
    uint8_t back[8];
    FealDecrypt(cipher, back);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(back[i], plain[i]) << i;
}

TEST(FealTest, BuildingBlocks) {
    // 0x81 is 10000001; rotated left by two bits it is 00000110.
    EXPECT_EQ(FealRot2(0x81), 0x06);
    EXPECT_EQ(FealS0(0xFF, 0x02), FealRot2(0x01));  // sum taken mod 256
    // S1 adds one more than S0: 0x10 + 0x20 + 1 = 0x31.
    EXPECT_EQ(FealS1(0x10, 0x20), FealRot2(0x31));
}

}  // namespace
