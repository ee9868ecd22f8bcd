/*
 * Checks a keyed byte generator built on permutation tables, and a nested Feistel cipher for
 * blocks of 4 or 8 bytes. RotorInit fills a RotorState from the key, and RotorNextByte then draws
 * one byte at a time and moves that state on. The block cipher needs NestedFeistelSetKey before
 * use, works in place, and reports 0 for success and -1 for a refused call.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <cstdint>
#include <cstring>
#include <memory>

#include "framework/RotorCipher.h"

namespace {

const uint8_t kKey[] = {'r', 'o', 't', 'o', 'r', ' ', 'k', 'e', 'y'};

TEST(RotorCipherTest, TablesArePermutations) {
    auto state = std::make_unique<RotorState>();
    ASSERT_TRUE(RotorInit(kKey, sizeof kKey, state.get()));
    for (auto& set : state->tables) {
        for (auto& table : set) {
            // A table of 256 bytes can fill this set only if no value occurs twice.
            std::bitset<256> seen;
            for (uint8_t value : table) seen.set(value);
            EXPECT_TRUE(seen.all());
        }
    }
    // If both sets were equal, switching between them would not change the stream.
    EXPECT_NE(std::memcmp(state->tables[0], state->tables[1], sizeof state->tables[0]), 0);
}

TEST(RotorCipherTest, StreamIsDeterministicAndSwitchesSetsAfter1024Bytes) {
    auto first = std::make_unique<RotorState>();
    auto second = std::make_unique<RotorState>();
    ASSERT_TRUE(RotorInit(kKey, sizeof kKey, first.get()));
    ASSERT_TRUE(RotorInit(kKey, sizeof kKey, second.get()));
    int counts[256] = {};
    for (int i = 0; i < 1024; ++i) {
        const uint8_t value = RotorNextByte(first.get());
        // Both states were keyed alike and each is drawn from once per round, so they stay in
        // step.
        EXPECT_EQ(value, RotorNextByte(second.get()));
        ++counts[value];
    }
    EXPECT_EQ(first->activeSet, 1);
    EXPECT_EQ(first->high, 0);
    EXPECT_EQ(first->low, 0);
    int used = 0;
    for (int count : counts) used += count > 0 ? 1 : 0;
    // A uniform source would miss about 5 of the 256 values in 1024 draws, so 200 is a loose
    // bound.
    EXPECT_GT(used, 200);  // spread over the byte range
}

TEST(RotorCipherTest, InvalidKeysAreRejected) {
    auto state = std::make_unique<RotorState>();
    EXPECT_FALSE(RotorInit(kKey, 0, state.get()));
    EXPECT_FALSE(RotorInit(nullptr, 4, state.get()));
    uint8_t table[256];
    // The table builder has to refuse a bad length itself, here with a valid key pointer and
    // table.
    EXPECT_FALSE(RotorBuildTables(table, kKey, -1, 1));
}

TEST(RotorCipherTest, NestedFeistelRoundTripsForBothBlockLengths) {
    for (int32_t length : {4, 8}) {
        SCOPED_TRACE(length);
        auto key = std::make_unique<NestedFeistelKey>();
        ASSERT_EQ(NestedFeistelSetKey(kKey, sizeof kKey, key.get(), length), 0);
        // Length 4 gives 4 and 12 for these two entries, length 8 gives 16 and 48.
        EXPECT_EQ(key->quarters[0], length * length / 4);
        EXPECT_EQ(key->quarters[2], 3 * length * length / 4);
        uint8_t block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        uint8_t original[8];
        std::memcpy(original, block, 8);
        ASSERT_EQ(NestedFeistelEncrypt(block, key.get()), 0);
        EXPECT_NE(std::memcmp(block, original, static_cast<size_t>(length)), 0);
        // For length 4, bytes 4 to 7 lie outside the block and must not change; for length 8 this
        // compares nothing.
        EXPECT_EQ(std::memcmp(block + length, original + length, 8 - static_cast<size_t>(length)), 0);
        ASSERT_EQ(NestedFeistelDecrypt(block, key.get()), 0);
        EXPECT_EQ(std::memcmp(block, original, 8), 0);
    }
}

TEST(RotorCipherTest, NestedFeistelRejectsOtherLengthsAndMissingArguments) {
    auto key = std::make_unique<NestedFeistelKey>();
    ASSERT_EQ(NestedFeistelSetKey(kKey, sizeof kKey, key.get(), 4), 0);
    // Copy of a key that was set up properly, to show that a refused length leaves it as it was.
    const auto before = std::make_unique<NestedFeistelKey>(*key);
    for (int32_t length : {3, 5, 6, 7, 9, 0}) {
        EXPECT_EQ(NestedFeistelSetKey(kKey, sizeof kKey, key.get(), length), -1) << length;
    }
    EXPECT_EQ(std::memcmp(before.get(), key.get(), sizeof *key), 0);
    EXPECT_EQ(NestedFeistelSetKey(nullptr, 4, key.get(), 4), -1);
    EXPECT_EQ(NestedFeistelSetKey(kKey, sizeof kKey, nullptr, 4), -1);
    uint8_t block[8] = {};
    EXPECT_EQ(NestedFeistelEncrypt(nullptr, key.get()), -1);
    EXPECT_EQ(NestedFeistelDecrypt(block, nullptr), -1);
    // This key was never set up, so encrypting with it must fail.
    const auto unkeyed = std::make_unique<NestedFeistelKey>();
    EXPECT_EQ(NestedFeistelEncrypt(block, unkeyed.get()), -1);
}

}  // namespace
