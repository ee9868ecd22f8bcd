#include <gtest/gtest.h>

#include <bitset>
#include <cstdint>
#include <vector>

#include "framework/Crypton.h"

namespace {

std::vector<uint32_t> Schedule(const uint32_t* area) {
    return std::vector<uint32_t>(area, area + kCryptonScheduleWords);
}

std::vector<uint32_t> Encrypt(const uint32_t* in) {
    std::vector<uint32_t> out(4);
    CryptonEncrypt(in, out.data());
    return out;
}

TEST(CryptonTest, RoundTripsForEveryKeyLength) {
    const uint32_t key[8] = {0x00112233u, 0x44556677u, 0x8899AABBu, 0xCCDDEEFFu,
                             0x0F1E2D3Cu, 0x4B5A6978u, 0x8796A5B4u, 0xC3D2E1F0u};
    for (uint32_t bits : {128u, 192u, 256u}) {
        CryptonSetKey(key, bits);
        for (uint32_t sequence = 0; sequence < 16; ++sequence) {
            const uint32_t block[4] = {sequence, 0, 0, 0};
            const std::vector<uint32_t> cipher = Encrypt(block);
            EXPECT_NE(cipher, std::vector<uint32_t>(block, block + 4));
            uint32_t back[4];
            CryptonDecrypt(cipher.data(), back);
            EXPECT_EQ(std::vector<uint32_t>(back, back + 4), std::vector<uint32_t>(block, block + 4)) << bits;
        }
    }
}

TEST(CryptonTest, KeyLengthDecidesHowManyWordsAreCopied) {
    const uint32_t keyA[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const uint32_t keyB[8] = {1, 2, 3, 4, 50, 60, 70, 80};
    const uint32_t keyC[8] = {9, 2, 3, 4, 5, 6, 7, 8};

    // 100 bits: four words, so words 4..7 do not matter but word 0 does.
    const std::vector<uint32_t> a = Schedule(CryptonSetKey(keyA, 100));
    EXPECT_EQ(Schedule(CryptonSetKey(keyB, 100)), a);
    EXPECT_NE(Schedule(CryptonSetKey(keyC, 100)), a);
    EXPECT_EQ(Schedule(CryptonSetKey(keyA, 128)), a);
    EXPECT_NE(Schedule(CryptonSetKey(keyB, 192)), a);

    // 32 and 0 bits copy nothing: the result depends only on what the area held.
    for (uint32_t bits : {0u, 32u, 300u}) {
        CryptonSetKey(keyA, 128);
        const std::vector<uint32_t> fromA = Schedule(CryptonSetKey(keyA, bits));
        CryptonSetKey(keyA, 128);
        EXPECT_EQ(Schedule(CryptonSetKey(keyC, bits)), fromA) << bits;
    }
}

TEST(CryptonTest, SequenceBlocksLookRandom) {
    const uint32_t key[8] = {};
    CryptonSetKey(key, 32);
    const uint32_t zero[4] = {0, 0, 0, 0};
    const uint32_t one[4] = {1, 0, 0, 0};
    const std::vector<uint32_t> first = Encrypt(zero);
    EXPECT_EQ(Encrypt(zero), first);  // deterministic
    const std::vector<uint32_t> second = Encrypt(one);
    int changed = 0;
    for (int i = 0; i < 4; ++i) changed += static_cast<int>(std::bitset<32>(first[i] ^ second[i]).count());
    EXPECT_GT(changed, 40);
    EXPECT_LT(changed, 88);
}

}  // namespace
