/*
 * Compares the cipher under test with a second, plainly written implementation and checks round
 * trips, key lengths and bit diffusion. CryptonEncrypt and CryptonDecrypt take no key: they work
 * from the schedule area that the last CryptonSetKey filled, so the order of calls inside a test
 * matters. A key length that copies no key words makes the new schedule from what that area
 * already held, so its outcome depends on the call before it.
 */
#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "SplitMix64Reference.h"
#include "framework/Crypton.h"

namespace {

// The cipher written out byte by byte for the test, from its description:
// the S-box built from the three 4-bit tables, a substitution and bit
// permutation per column (S-box and inverse in a checkerboard; each output
// byte takes three bit pairs of every substituted byte of its column through
// the masks 0xFC, 0xF3, 0xCF, 0x3F), the byte transposition, the round-key
// addition, and the key schedule (slot order 0, 4, 1, 5, 2, 6, 3, 7; eight
// schedule constants from SplitMix64 seeded with "CRYPTON"; the halves mixed
// with each other's sum; byte rotations; round constants doubling in GF(2^8)).
class CryptonReference {
public:
    // Fills both tables in one pass. With t = xl ^ p0[xr], each of the three steps can be undone
    // from its result, whatever the 4-bit tables hold, so the 256 outputs are distinct and
    // m_inverse gets every entry. For i = 0: t = 15, yr = 0 ^ p1[15] = 0, yl = 15 ^ p2[0] = 15, so
    // m_sbox[0] = 0xF0 and m_inverse[0xF0] = 0.
    CryptonReference() {
        const int p0[16] = {15, 9, 6, 8, 9, 9, 4, 12, 6, 2, 6, 10, 1, 3, 5, 15};
        const int p1[16] = {10, 15, 4, 7, 5, 2, 14, 6, 9, 3, 12, 8, 13, 1, 11, 0};
        const int p2[16] = {0, 4, 8, 4, 2, 15, 8, 13, 1, 1, 15, 7, 2, 11, 14, 15};
        for (int i = 0; i < 256; ++i) {
            const int xl = i >> 4;
            const int xr = i & 15;
            const int yr = xr ^ p1[xl ^ p0[xr]];
            const int yl = xl ^ p0[xr] ^ p2[yr];
            m_sbox[i] = static_cast<uint8_t>(yl * 16 + yr);
            m_inverse[m_sbox[i]] = static_cast<uint8_t>(i);
        }
    }

    // Keys as CryptonSetKey does; `slots` are the eight key-slot words before
    // the key words are copied (they matter only for lengths that copy none).
    void SetKey(const uint32_t* keyWords, uint32_t keyLengthBits, const uint32_t* slots) {
        // Slots 2, 3, 6 and 7 start at zero, while 0, 1, 4 and 5 carry the old contents. Four
        // copied words already overwrite all four carried slots, so old contents show through only
        // when count stays 0.
        uint32_t slot[8] = {slots[0], slots[1], 0, 0, slots[4], slots[5], 0, 0};
        const int order[8] = {0, 4, 1, 5, 2, 6, 3, 7};
        int count = 0;
        if (keyLengthBits >= 65 && keyLengthBits <= 128) count = 4;
        if (keyLengthBits >= 129 && keyLengthBits <= 192) count = 6;
        if (keyLengthBits >= 193 && keyLengthBits <= 256) count = 8;
        // The words alternate between the two halves: word 1 goes to slot 4 and word 2 to slot 1.
        // Six words also fill slots 2 and 6, eight words slots 3 and 7 as well.
        for (int n = 0; n < count; ++n) slot[order[n]] = keyWords[n];

        SplitMix64Reference stream(0x43525950544F4E00ull);
        uint32_t constants[8];
        for (uint32_t& constant : constants) constant = stream.Next32();
        Block u = ToBlock(slot[0] ^ constants[0], slot[1] ^ constants[1], slot[2] ^ constants[2],
                          slot[3] ^ constants[3]);
        Block v = ToBlock(slot[4] ^ constants[4], slot[5] ^ constants[5], slot[6] ^ constants[6],
                          slot[7] ^ constants[7]);
        // The halves use opposite parities, so a position that goes through the S-box in one goes
        // through its inverse in the other.
        SubstituteAndPermute(u, 0);
        SubstituteAndPermute(v, 1);
        uint32_t wordU[4];
        uint32_t wordV[4];
        for (int j = 0; j < 4; ++j) {
            wordU[j] = Word(u[j]);
            wordV[j] = Word(v[j]);
        }
        // XORing a value into all four words of a half cancels out in that half's own sum, so sumU
        // and sumV stay true while the loop below changes the words.
        const uint32_t sumU = wordU[0] ^ wordU[1] ^ wordU[2] ^ wordU[3];
        const uint32_t sumV = wordV[0] ^ wordV[1] ^ wordV[2] ^ wordV[3];
        for (int j = 0; j < 4; ++j) {
            wordU[j] ^= sumV;
            wordV[j] ^= sumU;
        }
        const uint8_t roundConstants[13] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40,
                                            0x80, 0x1B, 0x36, 0x6C, 0xD8, 0xAB};
        // Even rounds read the U half and odd rounds the V half, and the starting word moves on by
        // one every two rounds. For r = 3 and i = 2 the word is wordV[3], rotated left by 24 bits.
        for (int r = 0; r <= 12; ++r) {
            const uint32_t* base = r % 2 == 0 ? wordU : wordV;
            for (int i = 0; i < 4; ++i) {
                const int from = (i + r / 2) % 4;
                const uint32_t word = base[from];
                // Word 0 is taken as it is, because the rotation would otherwise shift a 32-bit
                // value right by 32, which is undefined.
                const uint32_t rotated = from == 0 ? word : (word << (8 * from)) | (word >> (32 - 8 * from));
                // The multiplication repeats the constant in all four bytes: 0x1B becomes
                // 0x1B1B1B1B.
                m_keys[4 * r + i] = rotated ^ (roundConstants[r] * 0x01010101u);
            }
        }
    }

    const uint32_t* EncryptionKeys() const { return m_keys; }

    // Round key 0 is added before the first round, and each of the twelve rounds ends with its own
    // key, which uses all 13 keys. Odd rounds run with parity 0 and even rounds with parity 1.
    // SetKey must have been called before.
    std::vector<uint32_t> Encrypt(const uint32_t* in) const {
        Block state = ToBlock(in[0] ^ m_keys[0], in[1] ^ m_keys[1], in[2] ^ m_keys[2], in[3] ^ m_keys[3]);
        for (int r = 1; r <= 12; ++r) {
            SubstituteAndPermute(state, (r + 1) % 2);
            // The transposition needs a second block, since writing into state directly would
            // overwrite bytes that are still to be read.
            Block swapped;
            for (int column = 0; column < 4; ++column) {
                for (int row = 0; row < 4; ++row) swapped[row][column] = state[column][row];
            }
            state = swapped;
            for (int j = 0; j < 4; ++j) state[j] = ToColumn(Word(state[j]) ^ m_keys[4 * r + j]);
        }
        return {Word(state[0]), Word(state[1]), Word(state[2]), Word(state[3])};
    }

private:
    // Four columns (the four words) of four bytes (row k is byte k of the word).
    using Column = std::array<uint8_t, 4>;
    using Block = std::array<Column, 4>;

    // Byte 0 is the lowest byte, whatever the byte order of the machine: 0x03020100 gives {0, 1,
    // 2, 3}. Word is the exact reverse.
    static Column ToColumn(uint32_t word) {
        return {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word >> 16),
                static_cast<uint8_t>(word >> 24)};
    }
    static uint32_t Word(const Column& column) {
        return uint32_t{column[0]} | (uint32_t{column[1]} << 8) | (uint32_t{column[2]} << 16) |
               (uint32_t{column[3]} << 24);
    }
    static Block ToBlock(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3) {
        return {ToColumn(w0), ToColumn(w1), ToColumn(w2), ToColumn(w3)};
    }

    void SubstituteAndPermute(Block& block, int parity) const {
        const uint8_t masks[4] = {0xFC, 0xF3, 0xCF, 0x3F};
        for (int j = 0; j < 4; ++j) {
            Column substituted;
            for (int k = 0; k < 4; ++k) {
                // With parity 0, column 0 sends rows 0 and 2 through the S-box and rows 1 and 3
                // through the inverse; the next column swaps the two.
                substituted[k] = (k + j + parity) % 2 == 0 ? m_sbox[block[j][k]] : m_inverse[block[j][k]];
            }
            for (int i = 0; i < 4; ++i) {
                uint8_t value = 0;
                // For a given output byte the four inputs meet four different masks, each of which
                // clears another bit pair, so every output bit is the XOR of three input bits.
                // Adding 8 keeps the index from going negative: the lowest case, i = 0, k = 3, j =
                // 3 and parity 1, gives 1.
                for (int k = 0; k < 4; ++k) value ^= substituted[k] & masks[(i - k - j - parity + 8) % 4];
                block[j][i] = value;
            }
        }
    }

    uint8_t m_sbox[256] = {};
    uint8_t m_inverse[256] = {};
    // Thirteen round keys of four words each.
    uint32_t m_keys[52] = {};
};

// Copies the schedule out of the area, so that it can still be compared after a later
// CryptonSetKey.
std::vector<uint32_t> Schedule(const uint32_t* area) {
    return std::vector<uint32_t>(area, area + kCryptonScheduleWords);
}

// Encrypts one block under whichever key was set last.
std::vector<uint32_t> Encrypt(const uint32_t* in) {
    std::vector<uint32_t> out(4);
    CryptonEncrypt(in, out.data());
    return out;
}

TEST(CryptonTest, KeyScheduleAndBlocksMatchTheReference) {
    const uint32_t keys[][8] = {{},
                                {0x00112233u, 0x44556677u, 0x8899AABBu, 0xCCDDEEFFu, 0x0F1E2D3Cu, 0x4B5A6978u,
                                 0x8796A5B4u, 0xC3D2E1F0u},
                                {0xFFFFFFFFu, 0x80000000u, 1, 0xDEADBEEFu, 0x13579BDFu, 0x2468ACE0u, 7, 0}};
    const uint32_t blocks[][4] = {{0, 0, 0, 0},
                                  {1, 0, 0, 0},
                                  {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu},
                                  {0x03020100u, 0x07060504u, 0x0B0A0908u, 0x0F0E0D0Cu}};
    const uint32_t noSlots[8] = {};
    CryptonReference reference;
    for (const auto& key : keys) {
        for (uint32_t bits : {128u, 192u, 256u}) {
            const std::vector<uint32_t> schedule = Schedule(CryptonSetKey(key, bits));
            reference.SetKey(key, bits, noSlots);
            for (int r = 0; r <= 12; ++r) {
                for (int i = 0; i < 4; ++i) {
                    const uint32_t expected = reference.EncryptionKeys()[4 * r + i];
                    // The encryption keys sit in words 52 to 103 in round order. Words 0 to 51
                    // hold the same keys with the rounds reversed, so round key 0 is at 52 to 55
                    // and again at 48 to 51.
                    EXPECT_EQ(schedule[52 + 4 * r + i], expected) << bits << " bits, round key " << r;
                    EXPECT_EQ(schedule[4 * (12 - r) + i], expected) << bits << " bits, decryption key " << r;
                }
            }
            for (const auto& block : blocks) EXPECT_EQ(Encrypt(block), reference.Encrypt(block)) << bits;
        }
    }
}

TEST(CryptonTest, SequenceBlocksUnderAThirtyTwoBitKeyMatchTheReference) {
    // A 32-bit key copies no key words: slots 0, 1, 4 and 5 keep the first
    // round keys of the previous schedule.
    const uint32_t previousKey[8] = {0x01234567u, 0x89ABCDEFu, 0x0F0F0F0Fu, 0xF0F0F0F0u};
    const std::vector<uint32_t> previous = Schedule(CryptonSetKey(previousKey, 128));
    const uint32_t unusedKey[8] = {0xAAAAAAAAu, 0xBBBBBBBBu};
    CryptonSetKey(unusedKey, 32);
    CryptonReference reference;
    // Offset 52 is where the encryption keys start; SetKey reads entries 0, 1, 4 and 5 from there,
    // which belong to round keys 0 and 1.
    reference.SetKey(unusedKey, 32, previous.data() + 52);
    for (uint32_t sequence : {0u, 1u, 2u, 3u, 1000u, 0xFFFFFFFFu}) {
        const uint32_t block[4] = {sequence, 0, 0, 0};
        EXPECT_EQ(Encrypt(block), reference.Encrypt(block)) << sequence;
    }
}

TEST(CryptonTest, RoundTripsForEveryKeyLength) {
    const uint32_t key[8] = {0x00112233u, 0x44556677u, 0x8899AABBu, 0xCCDDEEFFu,
                             0x0F1E2D3Cu, 0x4B5A6978u, 0x8796A5B4u, 0xC3D2E1F0u};
    for (uint32_t bits : {128u, 192u, 256u}) {
        CryptonSetKey(key, bits);
        for (uint32_t sequence = 0; sequence < 16; ++sequence) {
            const uint32_t block[4] = {sequence, 0, 0, 0};
            const std::vector<uint32_t> cipher = Encrypt(block);
            // Without this check a cipher that merely copied its input would pass the round trip.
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
    // At 192 bits six words are copied, so the 50 and 60 of keyB now count.
    EXPECT_NE(Schedule(CryptonSetKey(keyB, 192)), a);

    // 32 and 0 bits copy nothing: the result depends only on what the area held.
    for (uint32_t bits : {0u, 32u, 300u}) {
        CryptonSetKey(keyA, 128);
        const std::vector<uint32_t> fromA = Schedule(CryptonSetKey(keyA, bits));
        // Sets the same starting contents again; otherwise this run would build on the schedule
        // that the previous line left behind.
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
    const std::vector<uint32_t> second = Encrypt(one);
    int changed = 0;
    for (int i = 0; i < 4; ++i) changed += static_cast<int>(std::bitset<32>(first[i] ^ second[i]).count());
    // Unrelated outputs differ in about 64 of their 128 bits. The accepted range, 41 to 87, is
    // wide enough for chance and still catches weak mixing.
    EXPECT_GT(changed, 40);
    EXPECT_LT(changed, 88);
}

}  // namespace
