/*
 * Checks the RIPEMD-128 hash with the four starting words supplied by the caller. Digest runs once
 * with the standard words, which must give the published digests and so prove the rounds and
 * padding, and once with the words from Rmd128Init, which must give different digests and match
 * the SplitMix64 stream they are drawn from.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "SplitMix64Reference.h"
#include "framework/CipherBytes.h"
#include "framework/Rmd128.h"

namespace {

constexpr uint32_t kPublishedInitialValues[4] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};

// Whole blocks through Rmd128Compress, the rest through Rmd128Final.
std::string Digest(const std::string& message, const uint32_t* initial) {
    uint32_t state[4] = {initial[0], initial[1], initial[2], initial[3]};
    const auto* bytes = reinterpret_cast<const uint8_t*>(message.data());
    size_t done = 0;
    // An 80-byte message has one block compressed here and leaves 16 bytes for the final step.
    for (; message.size() - done >= 64; done += 64) {
        uint32_t words[16];
        for (int i = 0; i < 16; ++i) words[i] = LoadU32LE(bytes + done + 4 * i);
        Rmd128Compress(state, words);
    }
    // The pointer is to the rest, but the length is that of the whole message, because the padding
    // records the total.
    Rmd128Final(state, bytes + done, static_cast<uint32_t>(message.size()), 0);
    std::string hex;
    for (uint32_t word : state) {
        uint8_t out[4];
        // Low byte first: a word 0x01020304 prints as 04030201.
        StoreU32LE(word, out);
        for (uint8_t b : out) {
            char text[3];
            std::snprintf(text, sizeof text, "%02x", b);
            hex += text;
        }
    }
    return hex;
}

TEST(Rmd128Test, PublishedInitialValuesGiveThePublishedDigests) {
    struct Case {
        std::string message;
        std::string digest;
    };
    const Case cases[] = {
        {"", "cdf26213a150dc3ecb610f18f6b38b46"},
        {"abc", "c14a12199c66e4ba84636b0f69144c77"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "a1aa0689d0fafa2ddc22e88b49133a06"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "3f45ef194732c2dbb2c4a2c769795fa3"},
    };
    for (const Case& c : cases) EXPECT_EQ(Digest(c.message, kPublishedInitialValues), c.digest) << c.message;
}

TEST(Rmd128Test, OwnInitialValuesGiveOtherDigests) {
    uint32_t own[4];
    Rmd128Init(own);
    EXPECT_NE(Digest("abc", own), Digest("abc", kPublishedInitialValues));
    // The own values are the first four 32-bit outputs of SplitMix64 seeded
    // with "RMD128" in the top bytes.
    SplitMix64Reference stream(0x524D443132380000ull);
    // Order matters: own[0] must equal the first draw, own[1] the second, and so on.
    for (uint32_t value : own) EXPECT_EQ(value, stream.Next32());
    EXPECT_NE(Digest("abc", own), Digest("abd", own));
}

}  // namespace
