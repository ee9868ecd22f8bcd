/*
 * Checks the Snefru compression of 16 input words into 4 output words: the plain and unrolled
 * forms must agree, and one changed input bit must spread over the whole output.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <cstdint>

#include "framework/Snefru.h"

namespace {

TEST(SnefruTest, UnrolledVariantComputesTheSameFunction) {
    for (uint32_t seed = 0; seed < 8; ++seed) {
        uint32_t in[16];
        for (uint32_t i = 0; i < 16; ++i) in[i] = seed * 0x9E3779B9u + i * 0x85EBCA6Bu;
        uint32_t plain[4];
        uint32_t unrolled[4];
        SnefruCompress(plain, in);
        SnefruCompressUnrolled(unrolled, in);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(plain[i], unrolled[i]) << seed;
    }
}

TEST(SnefruTest, OneInputBitChangesAboutHalfTheOutput) {
    uint32_t in[16] = {};
    uint32_t first[4];
    SnefruCompress(first, in);
    in[15] = 1;
    uint32_t second[4];
    SnefruCompress(second, in);
    int changed = 0;
    for (int i = 0; i < 4; ++i) changed += static_cast<int>(std::bitset<32>(first[i] ^ second[i]).count());
    // About 64 of the 128 output bits should change; the limits lie 24 to either side.
    EXPECT_GT(changed, 40);
    EXPECT_LT(changed, 88);
}

}  // namespace
