/*
 * Checks the SAFER block cipher on 8-byte blocks, with one published example and with properties
 * that hold for any key. Each test calls SaferInitTables first; Encrypt then expands two key
 * halves and runs the block through the cipher and back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/Safer.h"

namespace {

using Block = std::vector<uint8_t>;

// Returns the ciphertext and checks on the way that decryption with the same expanded key restores
// the input, so each caller gets a round trip tested as well.
Block Encrypt(const uint8_t* key1, const uint8_t* key2, uint32_t rounds, bool strengthened, const Block& in) {
    uint8_t expanded[kSaferExpandedKeyLength] = {};
    SaferExpandKey(key1, key2, rounds, strengthened, expanded);
    Block out(8);
    SaferEncrypt(in.data(), expanded, out.data());
    Block back(8);
    SaferDecrypt(out.data(), expanded, back.data());
    EXPECT_EQ(back, in);
    return out;
}

TEST(SaferTest, ReproducesThePublishedK64Example) {
    SaferInitTables();
    const uint8_t zero[8] = {};
    const Block plain = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(Encrypt(zero, zero, 6, false, plain), (Block{0x7D, 0x28, 0x03, 0x86, 0x33, 0xB9, 0x2E, 0xB4}));
}

TEST(SaferTest, RoundsAreCappedAtThirteen) {
    SaferInitTables();
    const uint8_t key1[8] = {8, 7, 6, 5, 4, 3, 2, 1};
    const uint8_t key2[8] = {1, 1, 2, 3, 5, 8, 13, 21};
    uint8_t expanded[kSaferExpandedKeyLength];
    SaferExpandKey(key1, key2, 20, false, expanded);
    // The first expanded byte holds the round count. SaferEncrypt is passed no count of its own,
    // so the cap has to be applied here.
    EXPECT_EQ(expanded[0], 13);
    const Block plain = {9, 9, 9, 9, 0, 0, 0, 0};
    EXPECT_EQ(Encrypt(key1, key2, 20, false, plain), Encrypt(key1, key2, 13, false, plain));
}

TEST(SaferTest, EveryVariantRoundTripsAndTheVariantsDiffer) {
    SaferInitTables();
    const uint8_t key1[8] = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};
    const uint8_t key2[8] = {0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01};
    const Block plain = {0xDE, 0xAD, 0xBE, 0xEF, 0x01, 0x02, 0x03, 0x04};
    // A 64-bit key is passed as both halves, a 128-bit key as two different ones.
    const Block k64 = Encrypt(key1, key1, 8, false, plain);
    const Block k128 = Encrypt(key1, key2, 10, false, plain);
    const Block sk64 = Encrypt(key1, key1, 8, true, plain);
    const Block sk128 = Encrypt(key1, key2, 10, true, plain);
    EXPECT_NE(k64, sk64);
    EXPECT_NE(k128, sk128);
    EXPECT_NE(k64, k128);
}

}  // namespace
