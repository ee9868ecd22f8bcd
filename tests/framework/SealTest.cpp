/*
 * Checks the SEAL keystream cipher on 32-bit words. SealEncrypt and SealDecrypt work in place and
 * take their keystream from a buffer in the state, which is refilled for the current counter when
 * it runs out. Decryption therefore has to start from the counter at which encryption started, and
 * SealSetCounter brings the state back there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/Seal.h"

namespace {

const uint8_t kSealKey[20] = {0x67, 0x45, 0x23, 0x01, 0xEF, 0xCD, 0xAB, 0x89, 0x98, 0xBA,
                          0xDC, 0xFE, 0x10, 0x32, 0x54, 0x76, 0xC3, 0xD2, 0xE1, 0xF0};

std::vector<uint32_t> Data(size_t count) {
    std::vector<uint32_t> words(count);
    // The factor is odd, so the products modulo 2^32 are all different and a word restored to the
    // wrong place would be noticed.
    for (size_t i = 0; i < count; ++i) words[i] = static_cast<uint32_t>(i * 0x01000193u);
    return words;
}

TEST(SealTest, DecryptFromTheSameCounterRestoresTheData) {
    auto state = std::make_unique<SealState>();
    SealSetKeyAndReset(state.get(), kSealKey);
    const std::vector<uint32_t> plain = Data(2500);  // crosses two refills
    std::vector<uint32_t> words = plain;
    SealEncrypt(state.get(), words.data(), static_cast<uint32_t>(words.size()));
    EXPECT_NE(words, plain);
    // 2500 words take 1024 + 1024 + 452, so three fills were made, for counters 0, 1 and 2.
    EXPECT_EQ(state->counter, 3u);

    SealSetCounter(state.get(), 0);
    // The split at 1000 falls inside the first fill, so the next call has to go on from the
    // position kept in the state.
    SealDecrypt(state.get(), words.data(), 1000);
    SealDecrypt(state.get(), words.data() + 1000, static_cast<uint32_t>(words.size() - 1000));
    EXPECT_EQ(words, plain);
}

TEST(SealTest, BufferStartsWithTheGeneratedWordsAndHasNoEmptyHalf) {
    auto state = std::make_unique<SealState>();
    SealSetKeyAndReset(state.get(), kSealKey);
    std::vector<uint32_t> generated(512);
    SealGenerate(state.get(), 0, generated.data());
    std::vector<uint32_t> stream(1024, 0);
    // Encrypting zeros exposes the keystream itself.
    SealEncrypt(state.get(), stream.data(), 1024);
    EXPECT_EQ(std::vector<uint32_t>(stream.begin(), stream.begin() + 512), generated);
    // The second half is keystream as well, not zeros or a repeat of the first.
    EXPECT_NE(std::vector<uint32_t>(stream.begin() + 512, stream.end()), std::vector<uint32_t>(512, 0));
    EXPECT_NE(std::vector<uint32_t>(stream.begin() + 512, stream.end()), generated);

    // SealNextBlock refills for the current counter and advances it.
    SealSetCounter(state.get(), 5);
    SealNextBlock(state.get());
    EXPECT_EQ(state->counter, 6u);
    EXPECT_EQ(state->position, 0u);
    // The refill used counter 5 before advancing it, so the direct call asks for 5 and not 6.
    SealGenerate(state.get(), 5, generated.data());
    EXPECT_EQ(std::vector<uint32_t>(state->buffer, state->buffer + 512), generated);
}

TEST(SealTest, GammaPicksWordsOfTheGenerator) {
    uint32_t words[5];
    SealG(kSealKey, 3, words);
    // The generator yields five words per index: index 3 covers gamma 15 to 19.
    for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(SealGamma(kSealKey, 15 + i), words[i]);
    auto state = std::make_unique<SealState>();
    SealSetKey(state.get(), kSealKey);
    // Each table has its own range of gamma indices: t starts at 0, s at 0x1000 and r at 0x2000.
    EXPECT_EQ(state->t[17], SealGamma(kSealKey, 17));
    EXPECT_EQ(state->s[3], SealGamma(kSealKey, 0x1003));
    EXPECT_EQ(state->r[15], SealGamma(kSealKey, 0x200F));
}

}  // namespace
