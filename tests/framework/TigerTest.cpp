/*
 * Checks the Tiger hash against a second implementation, TigerReference, over message lengths,
 * contents and starting states. The S-boxes come from SplitMix64, so the digests differ from those
 * of standard Tiger and its published test vectors do not apply. The remaining tests do without
 * the reference: they pad a message by hand, look for equal digests among neighbouring lengths,
 * and count how many bits one changed input bit flips.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <cstdint>
#include <set>
#include <vector>

#include "SplitMix64Reference.h"
#include "framework/Tiger.h"

namespace {

// The digest is 192 bits: three 64-bit state words, each given as its low half and then its high
// half.
std::vector<uint32_t> Hash(const std::vector<uint8_t>& data) {
    std::vector<uint32_t> out(6);
    TigerHash(data.data(), static_cast<uint32_t>(data.size()), out.data());
    return out;
}

// Tiger written out for the test: the published structure (24 rounds with the
// register roles rotating each round, the key schedule after rounds 8 and 16,
// multipliers 5, 7, 9, feed-forward, MD-style padding with the byte 0x01),
// the published initial value, and the four S-boxes drawn box by box from
// SplitMix64 seeded with "TIGER" in the top bytes.
class TigerReference {
public:
    TigerReference() {
        SplitMix64Reference stream(0x5449474552000000ull);
        // The order of the draws fixes the tables: all 256 entries of box 0 come first, then those
        // of box 1.
        for (auto& box : m_boxes) {
            for (uint64_t& entry : box) entry = stream.Next64();
        }
    }

    void Compress(const uint8_t* block, uint64_t* state) const {
        uint64_t x[8] = {};
        for (int i = 0; i < 8; ++i) {
            // Builds each word low byte first on any host. The byte is widened before the shift,
            // since shifts of up to 56 bits do not fit an int.
            for (int b = 0; b < 8; ++b) x[i] |= uint64_t{block[8 * i + b]} << (8 * b);
        }
        // The rounds work on a copy, because the old state is needed again at the end.
        uint64_t r[3] = {state[0], state[1], state[2]};
        const uint64_t multipliers[3] = {5, 7, 9};
        for (int n = 0; n < 24; ++n) {
            // Eight rounds use each of the eight message words once, so the words are mixed anew
            // before the next eight.
            if (n == 8 || n == 16) Schedule(x);
            // The roles move instead of the values: round 0 has a, b, c as r[0], r[1], r[2], and
            // round 1 has r[1], r[2], r[0]. As 24 is a multiple of 3, the roles are back in place
            // for the final combination.
            uint64_t& a = r[n % 3];
            uint64_t& b = r[(n + 1) % 3];
            uint64_t& c = r[(n + 2) % 3];
            // Must come before the lookups: the even bytes of the mixed c choose the entries for
            // a, the odd bytes those for b.
            c ^= x[n % 8];
            a -= m_boxes[0][Byte(c, 0)] ^ m_boxes[1][Byte(c, 2)] ^ m_boxes[2][Byte(c, 4)] ^ m_boxes[3][Byte(c, 6)];
            b += m_boxes[3][Byte(c, 1)] ^ m_boxes[2][Byte(c, 3)] ^ m_boxes[1][Byte(c, 5)] ^ m_boxes[0][Byte(c, 7)];
            // n / 8 picks 5 for rounds 0 to 7, 7 for rounds 8 to 15 and 9 for rounds 16 to 23.
            b *= multipliers[n / 8];
        }
        state[0] ^= r[0];
        // The old value is subtracted from the new one; the other way round would give another
        // digest.
        state[1] = r[1] - state[1];
        state[2] += r[2];
    }

    std::vector<uint32_t> Digest(const std::vector<uint8_t>& message) const {
        std::vector<uint8_t> padded = message;
        // Leaves exactly 8 bytes for the length. A 55-byte message reaches 56 with the marker and
        // needs no zeros; a 56-byte one reaches 57 and is filled up to 120, which makes a second
        // block.
        padded.push_back(0x01);
        while (padded.size() % 64 != 56) padded.push_back(0);
        // Counts the bits of the message itself, without the padding.
        const uint64_t bits = uint64_t{message.size()} * 8;
        for (int b = 0; b < 8; ++b) padded.push_back(static_cast<uint8_t>(bits >> (8 * b)));

        uint64_t state[3] = {0x0123456789ABCDEFull, 0xFEDCBA9876543210ull, 0xF096A5B4C3B2E187ull};
        for (size_t offset = 0; offset < padded.size(); offset += 64) Compress(padded.data() + offset, state);
        std::vector<uint32_t> words;
        for (uint64_t word : state) {
            words.push_back(static_cast<uint32_t>(word));
            words.push_back(static_cast<uint32_t>(word >> 32));
        }
        return words;
    }

private:
    static int Byte(uint64_t word, int index) { return static_cast<int>((word >> (8 * index)) & 0xFF); }

    // Works in place, and later lines use the results of earlier ones, so the order is part of the
    // definition. All sums and differences wrap modulo 2^64, and the right shifts bring in zeros.
    static void Schedule(uint64_t* x) {
        x[0] -= x[7] ^ 0xA5A5A5A5A5A5A5A5ull;
        x[1] ^= x[0];
        x[2] += x[1];
        x[3] -= x[2] ^ ((~x[1]) << 19);
        x[4] ^= x[3];
        x[5] += x[4];
        x[6] -= x[5] ^ ((~x[4]) >> 23);
        x[7] ^= x[6];
        x[0] += x[7];
        x[1] -= x[0] ^ ((~x[7]) << 19);
        x[2] ^= x[1];
        x[3] += x[2];
        x[4] -= x[3] ^ ((~x[2]) >> 23);
        x[5] ^= x[4];
        x[6] += x[5];
        x[7] -= x[6] ^ 0x0123456789ABCDEFull;
    }

    uint64_t m_boxes[4][256];
};

std::vector<uint8_t> Pattern(size_t length, uint8_t seed) {
    std::vector<uint8_t> data(length);
    // 37 * i alone would repeat after 256 bytes; with i >> 3 added, index 256 gives seed + 32
    // instead of seed.
    for (size_t i = 0; i < length; ++i) data[i] = static_cast<uint8_t>(seed + 37 * i + (i >> 3));
    return data;
}

TEST(TigerTest, DigestsMatchTheReferenceAroundEveryPaddingEdge) {
    const TigerReference reference;
    // Up to 55 bytes, marker and length fit into one block; from 56 they need a second. 119 and
    // 120 are the same edge one block later.
    for (size_t length : {0, 1, 3, 55, 56, 57, 63, 64, 65, 119, 120, 128, 191, 1000}) {
        for (uint8_t seed : {0x00, 0x61, 0xFF}) {
            // Seed 0 stands for a message of zeros, not for a pattern.
            const std::vector<uint8_t> data = seed == 0 ? std::vector<uint8_t>(length, 0) : Pattern(length, seed);
            EXPECT_EQ(Hash(data), reference.Digest(data)) << "length " << length << " seed " << int{seed};
        }
    }
}

TEST(TigerTest, CompressMatchesTheReferenceFromAnyState) {
    const TigerReference reference;
    // From the second block on, compression starts from the previous result, so it has to be right
    // for states other than the initial value.
    const uint64_t starts[][3] = {{0, 0, 0},
                                  {0x0123456789ABCDEFull, 0xFEDCBA9876543210ull, 0xF096A5B4C3B2E187ull},
                                  {~0ull, 0x8000000000000001ull, 0x5555AAAA5555AAAAull}};
    for (const auto& start : starts) {
        for (uint8_t seed : {0x01, 0x80, 0xEE}) {
            const std::vector<uint8_t> block = Pattern(64, seed);
            uint64_t actual[3] = {start[0], start[1], start[2]};
            uint64_t expected[3] = {start[0], start[1], start[2]};
            TigerCompress(block.data(), actual);
            reference.Compress(block.data(), expected);
            for (int i = 0; i < 3; ++i) EXPECT_EQ(actual[i], expected[i]) << "word " << i << " seed " << int{seed};
        }
    }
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
    // 56 * 8 is 448, or 0x01C0, so the low byte is 0xC0 and the next 0x01; the higher length bytes
    // stay 0.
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
    // The messages are all zeros and differ only in length. A set keeps equal digests once, so a
    // collision would leave fewer than 11.
    EXPECT_EQ(digests.size(), 11u);
}

TEST(TigerTest, OneBitChangesAboutHalfTheDigest) {
    std::vector<uint8_t> data(100, 0x5A);
    const std::vector<uint32_t> first = Hash(data);
    data[99] ^= 0x80;
    const std::vector<uint32_t> second = Hash(data);
    int changed = 0;
    for (int i = 0; i < 6; ++i) changed += static_cast<int>(std::bitset<32>(first[i] ^ second[i]).count());
    // About 96 of the 192 digest bits should change; the limits lie 36 to either side.
    EXPECT_GT(changed, 60);
    EXPECT_LT(changed, 132);
}

}  // namespace
