#include <gtest/gtest.h>

#include <bitset>
#include <cstdint>
#include <set>
#include <vector>

#include "framework/Tiger.h"

namespace {

std::vector<uint32_t> Hash(const std::vector<uint8_t>& data) {
    std::vector<uint32_t> out(6);
    TigerHash(data.data(), static_cast<uint32_t>(data.size()), out.data());
    return out;
}

TEST(TigerTest, PaddingMatchesCompressingTheBlocksByHand) {
    // 56 bytes: the 0x01 byte does not fit before the length, so an extra
    // block carries the length.
    std::vector<uint8_t> data(56, 0x61);
    uint64_t state[3] = {0x0123456789ABCDEFull, 0xFEDCBA9876543210ull, 0xF096A5B4C3B2E187ull};
    uint8_t block[64] = {};
    for (int i = 0; i < 56; ++i) block[i] = 0x61;
    block[56] = 0x01;
    TigerCompress(block, state);
    uint8_t last[64] = {};
    last[56] = static_cast<uint8_t>((56 * 8) & 0xFF);
    last[57] = static_cast<uint8_t>((56 * 8) >> 8);
    TigerCompress(last, state);
    const std::vector<uint32_t> expected = {
        static_cast<uint32_t>(state[0]), static_cast<uint32_t>(state[0] >> 32),
        static_cast<uint32_t>(state[1]), static_cast<uint32_t>(state[1] >> 32),
        static_cast<uint32_t>(state[2]), static_cast<uint32_t>(state[2] >> 32)};
    EXPECT_EQ(Hash(data), expected);
}

TEST(TigerTest, LengthsAroundTheBlockEdgesGiveDistinctDigests) {
    std::set<std::vector<uint32_t>> digests;
    for (size_t length : {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 128}) {
        digests.insert(Hash(std::vector<uint8_t>(length, 0)));
    }
    EXPECT_EQ(digests.size(), 11u);
}

TEST(TigerTest, OneBitChangesAboutHalfTheDigest) {
    std::vector<uint8_t> data(100, 0x5A);
    const std::vector<uint32_t> first = Hash(data);
    EXPECT_EQ(Hash(data), first);
    data[99] ^= 0x80;
    const std::vector<uint32_t> second = Hash(data);
    int changed = 0;
    for (int i = 0; i < 6; ++i) changed += static_cast<int>(std::bitset<32>(first[i] ^ second[i]).count());
    EXPECT_GT(changed, 60);
    EXPECT_LT(changed, 132);
}

}  // namespace
