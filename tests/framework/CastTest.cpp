/*
 * Exercises the CAST block cipher through its three calls: set a key, encrypt an 8-byte block,
 * decrypt it again. The tests go through one helper that also verifies the round trip, so they can
 * concentrate on how key length and key bits affect the output.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <cstdint>
#include <vector>

#include "framework/Cast.h"

namespace {

using Block = std::vector<uint8_t>;

Block Encrypt(const std::vector<uint8_t>& key, int32_t keyLength, const Block& plain,
              int32_t* rounds = nullptr) {
    CastContext context;
    CastSetKey(&context, key.data(), keyLength);
    // Setting the key also chooses the round count: 12 up to 10 key bytes, 16 from 11 on.
    if (rounds != nullptr) *rounds = context.rounds;
    Block out(8);
    CastEncrypt(&context, plain.data(), out.data());
    Block back(8);
    CastDecrypt(&context, out.data(), back.data());
    EXPECT_EQ(back, plain);
    return out;
}

TEST(CastTest, RoundCountDependsOnKeyLength) {
    const std::vector<uint8_t> key(16, 0);  // bytes beyond the length are zero either way
    const Block plain = {1, 2, 3, 4, 5, 6, 7, 8};
    int32_t rounds10 = 0;
    int32_t rounds11 = 0;
    const Block ten = Encrypt(key, 10, plain, &rounds10);
    const Block eleven = Encrypt(key, 11, plain, &rounds11);
    EXPECT_EQ(rounds10, 12);
    EXPECT_EQ(rounds11, 16);
    // Same subkeys, different round counts.
    EXPECT_NE(ten, eleven);
    // An 11-byte key with a zero last byte equals the 16-byte key of zeros.
    EXPECT_EQ(eleven, Encrypt(key, 16, plain));
}

TEST(CastTest, ShortKeysArePaddedWithZerosAndOnlyGivenBytesAreRead) {
    std::vector<uint8_t> key = {0x12, 0x34, 0x56, 0x78, 0x9A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const Block plain = {8, 7, 6, 5, 4, 3, 2, 1};
    const Block five = Encrypt(key, 5, plain);
    key[5] = 0xFF;  // beyond the length: ignored
    EXPECT_EQ(Encrypt(key, 5, plain), five);
    EXPECT_NE(Encrypt(key, 6, plain), five);
    // A length above 16 uses 16 bytes.
    EXPECT_EQ(Encrypt(key, 40, plain), Encrypt(key, 16, plain));
}

TEST(CastTest, OneKeyBitChangesAboutHalfTheOutput) {
    std::vector<uint8_t> key = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const Block plain = {0, 0, 0, 0, 0, 0, 0, 0};
    const Block first = Encrypt(key, 16, plain);
    key[15] ^= 0x01;
    const Block second = Encrypt(key, 16, plain);
    int changed = 0;
    for (int i = 0; i < 8; ++i) changed += static_cast<int>(std::bitset<8>(first[i] ^ second[i]).count());
    // About 32 of the 64 output bits should flip. The wide limits, 17 to 47, allow for normal
    // spread.
    EXPECT_GT(changed, 16);
    EXPECT_LT(changed, 48);
}

}  // namespace
