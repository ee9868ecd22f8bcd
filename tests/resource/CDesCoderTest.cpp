/*
 * Checks CDesCoder and its DES helpers, from the bit tables up to whole name areas. A complete
 * 16-round DES is assembled here from the coder's permutations and round function, so that known
 * answers vouch for its tables, while the coder's own block step is a single round. Further
 * helpers label each block as transformed, copied or shuffled, which lets the tests compare the
 * layout chosen by the digit count with fixed positions. The encoders are checked by round trip,
 * and names by round trip and by damaged input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "resource/CDesCoder.h"

namespace {

// ---- Full DES, built in the test from the coder's IP, f and IP^-1 and a key
// schedule of the test's own (FIPS 46-3 PC-1, PC-2 and shifts), so that the
// standard's known answers check the coder's tables.

constexpr std::array<uint8_t, 56> kPermutedChoice1 = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
    35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
    46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4,
};
constexpr std::array<uint8_t, 48> kPermutedChoice2 = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32,
};
// The shifts add up to 28, so both key halves are back at their starting value after the last
// round.
constexpr std::array<int, 16> kShifts = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

// Table entries count bits from 1 at the most significant end, so entry 1 of a 64-bit input needs
// a right shift by 63 and entry 64 a shift by 0. The first entry ends up as the highest of the N
// output bits.
template <size_t N>
uint64_t Pick(uint64_t input, int inputBits, const std::array<uint8_t, N>& table) {
    uint64_t output = 0;
    for (uint8_t bit : table) output = (output << 1) | ((input >> (inputBits - bit)) & 1);
    return output;
}

// The value sits in the low 28 bits of a wider type, so bits pushed past bit 27 are masked off and
// come back at the bottom: 0x8000000 rotated by 1 gives 1.
uint32_t Rotate28(uint32_t value, int count) {
    return ((value << count) | (value >> (28 - count))) & 0x0FFFFFFF;
}

std::array<uint64_t, 16> RoundKeys(uint64_t key) {
    // PC-1 leaves out every eighth key bit, the parity bits. The first 28 picked bits form c and
    // the other 28 form d.
    const uint64_t permuted = Pick(key, 64, kPermutedChoice1);
    uint32_t c = static_cast<uint32_t>(permuted >> 28) & 0x0FFFFFFF;
    uint32_t d = static_cast<uint32_t>(permuted) & 0x0FFFFFFF;
    std::array<uint64_t, 16> keys{};
    for (int round = 0; round < 16; ++round) {
        // The rotations accumulate from round to round, so the keys can only be made in this
        // order; a decryption reads the finished array backwards.
        c = Rotate28(c, kShifts[round]);
        d = Rotate28(d, kShifts[round]);
        keys[round] = Pick((uint64_t{c} << 28) | d, 56, kPermutedChoice2);
    }
    return keys;
}

uint64_t DesCrypt(uint64_t block, uint64_t key, bool decrypt) {
    const std::array<uint64_t, 16> keys = RoundKeys(key);
    const uint64_t permuted = DesInitialPermutation(block);
    uint32_t left = static_cast<uint32_t>(permuted >> 32);
    uint32_t right = static_cast<uint32_t>(permuted);
    for (int round = 0; round < 16; ++round) {
        const uint64_t roundKey = keys[decrypt ? 15 - round : round];
        const uint32_t next = left ^ DesRoundFunction(right, roundKey);
        left = right;
        right = next;
    }
    // The halves are joined crosswise because the loop swaps them after the last round too, which
    // DES does not. Without this the same loop could not decrypt with the reversed keys.
    return DesInverseInitialPermutation((uint64_t{right} << 32) | left);
}

struct KnownAnswer {
    uint64_t key;
    uint64_t plaintext;
    uint64_t ciphertext;
};

TEST(CDesCoderTest, DesTablesGiveTheStandardsKnownAnswers) {
    const KnownAnswer answers[] = {
        // FIPS 81 example ("Now is t").
        {0x0123456789ABCDEF, 0x4E6F772069732074, 0x3FA40E8A984D4815},
        // NIST SP 800-17: variable plaintext, variable key and S-box tests.
        {0x0101010101010101, 0x8000000000000000, 0x95F8A5E5DD31D900},
        {0x0101010101010101, 0x4000000000000000, 0xDD7F121CA5015619},
        {0x8001010101010101, 0x0000000000000000, 0x95A8D72813DAA94D},
        {0x7CA110454A1A6E57, 0x01A1D6D039776742, 0x690F5B0D9A26939B},
        {0x0131D9619DC1376E, 0x5CD54CA83DEF57DA, 0x7A389D10354BD271},
        // The widely used worked example.
        {0x133457799BBCDFF1, 0x0123456789ABCDEF, 0x85E813540F0AB405},
    };
    for (const KnownAnswer& answer : answers) {
        SCOPED_TRACE(testing::Message() << std::hex << answer.key << " " << answer.plaintext);
        EXPECT_EQ(DesCrypt(answer.plaintext, answer.key, false), answer.ciphertext);
        EXPECT_EQ(DesCrypt(answer.ciphertext, answer.key, true), answer.plaintext);
    }
}

TEST(CDesCoderTest, InitialPermutationsAreInverses) {
    for (uint64_t block : {0x0123456789ABCDEFull, 0x8000000000000001ull, 0xFEDCBA9876543210ull}) {
        EXPECT_EQ(DesInverseInitialPermutation(DesInitialPermutation(block)), block);
        // Rules out a pair of functions that return their input unchanged and would pass as
        // inverses.
        EXPECT_NE(DesInitialPermutation(block), block);
    }
}

TEST(CDesCoderTest, DecodeBlockIsOneZeroKeyRoundAndItsOwnInverse) {
    // With R = 0 after IP the left half takes f(0, 0) = P(S1..S8 at 0).
    const uint64_t zeroOut = DesDecodeBlock(0);
    // The left half is the high 32 bits after IP. It becomes 0 ^ f(0, 0), while the right half
    // stays 0 and the halves are not swapped. The S-box outputs listed below have 3 + 4 + 2 + 3 +
    // 1 + 2 + 1 + 3 = 19 set bits, and the permutations that follow only move bits.
    EXPECT_EQ(DesInitialPermutation(zeroOut), uint64_t{DesRoundFunction(0, 0)} << 32);
    // S1..S8 at input 0 are 14, 15, 10, 7, 2, 12, 4, 13: 32 bits with 19 set.
    EXPECT_EQ(__builtin_popcountll(zeroOut), 19);

    for (uint64_t block : {0ull, 0x0123456789ABCDEFull, 0xFFFFFFFFFFFFFFFFull, 0x5A5AA5A5C3C33C3Cull}) {
        EXPECT_NE(DesDecodeBlock(block), block);
        // The right half passes through unchanged, so the second call computes the same f and its
        // XOR cancels the first.
        EXPECT_EQ(DesDecodeBlock(DesDecodeBlock(block)), block);
    }
}

TEST(CDesCoderTest, SwapNibbles) {
    EXPECT_EQ(SwapNibbles(0x12), 0x21);
    EXPECT_EQ(SwapNibbles(0xF0), 0x0F);
    EXPECT_EQ(SwapNibbles(0x00), 0x00);
    uint8_t bytes[] = {0xAB, 0xC0, 0x5D};
    SwapNibbles(bytes, 2);
    EXPECT_EQ(bytes[0], 0xBA);
    EXPECT_EQ(bytes[1], 0x0C);
    EXPECT_EQ(bytes[2], 0x5D);
}

TEST(CDesCoderTest, CycleByDigitsOfTheCompressedSize) {
    // The cycle is 1 for one or two digits, digits + 1 for 3 and 4, digits + 9 for 5 and 6, and
    // digits + 15 from 7 on: five digits give 14, seven give 22.
    const uint32_t expectedCycles[] = {1, 1, 4, 5, 14, 15, 22, 23, 24, 25};
    for (uint32_t digits = 1; digits <= 10; ++digits) {
        EXPECT_EQ(CDesCoder::GetCycle(digits), expectedCycles[digits - 1]) << digits;
    }
    // Zero counts as one digit and the largest 32-bit value needs ten, so the cycles above cover
    // every digit count a 32-bit size can have.
    EXPECT_EQ(CDesCoder::CountDigits(0), 1u);
    EXPECT_EQ(CDesCoder::CountDigits(9), 1u);
    EXPECT_EQ(CDesCoder::CountDigits(10), 2u);
    EXPECT_EQ(CDesCoder::CountDigits(999), 3u);
    EXPECT_EQ(CDesCoder::CountDigits(1000), 4u);
    EXPECT_EQ(CDesCoder::CountDigits(4294967295u), 10u);
}

// The index counts blocks of 8 bytes, and the whole block has to lie within the vector.
std::array<uint8_t, 8> BlockAt(const std::vector<uint8_t>& bytes, size_t index) {
    std::array<uint8_t, 8> block{};
    std::memcpy(block.data(), bytes.data() + index * 8, 8);
    return block;
}

std::array<uint8_t, 8> DesOf(std::array<uint8_t, 8> block) {
    uint64_t value = 0;
    // The first byte becomes the top 8 bits, and the loop below writes them back in the same
    // order, so the result does not depend on the machine's byte order.
    for (uint8_t byte : block) value = (value << 8) | byte;
    value = DesDecodeBlock(value);
    for (size_t i = 0; i < 8; ++i) block[i] = static_cast<uint8_t>(value >> (56 - 8 * i));
    return block;
}

// Blocks whose bytes are distinct within the block and differ between blocks.
std::vector<uint8_t> PatternBlocks(size_t blocks) {
    std::vector<uint8_t> bytes(blocks * 8);
    // Within a block the bytes step by 29 up to 7 * 29 = 203, less than 256, so no value occurs
    // twice even when the sum wraps. Block 1 begins 3, 32, 61.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>((i / 8) * 3 + (i % 8) * 29);
    return bytes;
}

// 'T' transformed, 'C' copied, 'S' shuffled (the same bytes, all but the
// substituted one, in another order).
std::string ClassifyBlocks(const std::vector<uint8_t>& input, const std::vector<uint8_t>& output) {
    std::string kinds;
    for (size_t i = 0; i < input.size() / 8; ++i) {
        const std::array<uint8_t, 8> in = BlockAt(input, i);
        const std::array<uint8_t, 8> out = BlockAt(output, i);
        // The order of the tests matters: a copied block also keeps all its bytes, so it has to be
        // recognised before the kept bytes are counted.
        if (out == in) {
            kinds += 'C';
        } else if (out == DesOf(in)) {
            kinds += 'T';
        } else {
            int kept = 0;
            for (uint8_t byte : out) kept += std::count(in.begin(), in.end(), byte) > 0 ? 1 : 0;
            // Seven kept bytes are enough because a shuffled block may have one byte substituted.
            // Fewer give '?', which the cycle test expects nowhere.
            kinds += kept >= 7 ? 'S' : '?';
        }
    }
    return kinds;
}

std::vector<size_t> Positions(const std::string& kinds, char kind) {
    std::vector<size_t> positions;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] == kind) positions.push_back(i);
    }
    return positions;
}

TEST(CDesCoderTest, MixedDecodingTransformsCopiesAndShufflesByTheCycle) {
    const std::vector<uint8_t> input = PatternBlocks(60);
    std::vector<uint8_t> output(input.size());
    uint32_t outLength = 0;

    // One or two digits: every block is transformed.
    ASSERT_TRUE(CDesCoder::DecodeMixed(input.data(), 480, output.data(), &outLength, 2));
    EXPECT_EQ(outLength, 480u);
    // The cycle is 1 here and each index is a multiple of 1, so nothing is left to copy or
    // shuffle.
    EXPECT_EQ(ClassifyBlocks(input, output), std::string(60, 'T'));

    // Three digits, cycle 4: blocks 0-20, 24, 28 ... transformed.
    ASSERT_TRUE(CDesCoder::DecodeMixed(input.data(), 480, output.data(), &outLength, 3));
    std::string kinds = ClassifyBlocks(input, output);
    // From block 21 on, the blocks that are not multiples of 4 are counted from zero, and counts
    // 7, 14, 21 and 28 are shuffled. Blocks 21, 22, 23, 25, 26, 27 and 29 have counts 0 to 6 and
    // are copied, so 30 is the first shuffled block; 31, 33, 34, 35, 37 and 38 follow as copies,
    // then 39 is shuffled.
    EXPECT_EQ(Positions(kinds, 'S'), (std::vector<size_t>{30, 39, 49, 58}));
    for (size_t i = 0; i < 60; ++i) {
        const bool transformed = i <= 20 || i % 4 == 0;
        EXPECT_EQ(kinds[i] == 'T', transformed) << "block " << i << " of " << kinds;
    }
    EXPECT_EQ(Positions(kinds, '?'), std::vector<size_t>{});

    // Four digits, cycle 5.
    ASSERT_TRUE(CDesCoder::DecodeMixed(input.data(), 480, output.data(), &outLength, 4));
    kinds = ClassifyBlocks(input, output);
    // With cycle 5, blocks 25, 30, 35 and so on are transformed, so counts 0 to 6 fall on 21 to 24
    // and 26 to 28, and 29 is the first shuffled block.
    EXPECT_EQ(Positions(kinds, 'S'), (std::vector<size_t>{29, 38, 47, 56}));
    EXPECT_EQ(Positions(kinds, '?'), std::vector<size_t>{});
}

TEST(CDesCoderTest, MixedDecodingRefusesNullPointers) {
    const std::vector<uint8_t> input = PatternBlocks(2);
    std::vector<uint8_t> output(16, 0xEE);
    // 99 and 0xEE are marks that must survive: a refused call writes neither the length nor any
    // output.
    uint32_t outLength = 99;
    EXPECT_FALSE(CDesCoder::DecodeMixed(nullptr, 16, output.data(), &outLength, 1));
    EXPECT_FALSE(CDesCoder::DecodeMixed(input.data(), 16, nullptr, &outLength, 1));
    EXPECT_FALSE(CDesCoder::DecodeMixed(input.data(), 16, output.data(), nullptr, 1));
    EXPECT_EQ(outLength, 99u);
    EXPECT_EQ(output, std::vector<uint8_t>(16, 0xEE));
}

TEST(CDesCoderTest, HeaderDecodingChangesOnlyTheFirst20Blocks) {
    // 100 bytes: blocks 0-12 transformed, the last one partial.
    const std::vector<uint8_t> input = PatternBlocks(13);
    std::vector<uint8_t> output(104, 0);
    uint32_t outLength = 0;
    ASSERT_TRUE(CDesCoder::DecodeHeader(input.data(), 100, output.data(), &outLength));
    EXPECT_EQ(outLength, 100u);
    EXPECT_EQ(ClassifyBlocks(std::vector<uint8_t>(input.begin(), input.begin() + 96),
                             std::vector<uint8_t>(output.begin(), output.begin() + 96)),
              std::string(12, 'T'));
    // The expected tail is the last 4 input bytes, filled up with zeros to a block and then
    // transformed. The input vector itself goes on after byte 100 with other values, the first
    // being 36 + 116 = 152, so the zeros cannot come from there.
    std::array<uint8_t, 8> lastBlock{};
    std::memcpy(lastBlock.data(), input.data() + 96, 4);
    const std::array<uint8_t, 8> expectedLast = DesOf(lastBlock);
    EXPECT_TRUE(std::equal(output.begin() + 96, output.begin() + 100, expectedLast.begin()));

    // 200 bytes: bytes from 160 on are copied.
    const std::vector<uint8_t> longInput = PatternBlocks(25);
    std::vector<uint8_t> longOutput(200);
    ASSERT_TRUE(CDesCoder::DecodeHeader(longInput.data(), 200, longOutput.data(), &outLength));
    EXPECT_EQ(ClassifyBlocks(longInput, longOutput), std::string(20, 'T') + std::string(5, 'C'));
}

TEST(CDesCoderTest, EncodersAreTheExactInversesOfTheDecoders) {
    // 1 and 7 blocks lie wholly within the leading run, 21 just fills blocks 0 to 20, and 64 and
    // 300 go on into the part ruled by the cycle.
    for (uint32_t blocks : {1u, 7u, 21u, 64u, 300u}) {
        const std::vector<uint8_t> plain = PatternBlocks(blocks);
        const uint32_t length = blocks * 8;
        for (uint32_t digits = 1; digits <= 8; ++digits) {
            std::vector<uint8_t> scrambled(length);
            std::vector<uint8_t> decoded(length);
            uint32_t outLength = 0;
            CDesCoder::EncodeMixed(plain.data(), length, scrambled.data(), digits);
            ASSERT_TRUE(CDesCoder::DecodeMixed(scrambled.data(), length, decoded.data(), &outLength, digits));
            EXPECT_EQ(decoded, plain) << blocks << " blocks, " << digits << " digits";
            // Past the leading blocks, some blocks are stored shuffled: the
            // shuffle is not the identity.
            if (blocks == 300 && digits >= 3) {
                // The digit bound is 3 because one or two digits give cycle 1, where no block is
                // shuffled.
                const std::string kinds = ClassifyBlocks(plain, scrambled);
                EXPECT_GT(std::count(kinds.begin(), kinds.end(), 'S'), 0) << kinds;
            }
        }
        std::vector<uint8_t> scrambled(length);
        std::vector<uint8_t> decoded(length);
        uint32_t outLength = 0;
        CDesCoder::EncodeHeader(plain.data(), length, scrambled.data());
        ASSERT_TRUE(CDesCoder::DecodeHeader(scrambled.data(), length, decoded.data(), &outLength));
        EXPECT_EQ(decoded, plain);
    }
}

TEST(CDesCoderTest, NameAreasRoundTrip) {
    const std::string names[] = {
        "a",
        "data\\texture\\\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\bg.bmp",
        "1234567",  // name and zero fill exactly one block
        std::string(251, 'n'),
    };
    for (const std::string& name : names) {
        const std::vector<uint8_t> area = CDesCoder::EncodeName(name);
        // An area is 2 bytes, then whole blocks of 8, then 4 bytes, which leaves 6 over. One
        // block, as for 1234567 and its zero, makes 2 + 8 + 4 = 14.
        EXPECT_EQ(area.size() % 8, 6u);
        EXPECT_EQ(CDesCoder::DecodeName(area.data(), static_cast<uint32_t>(area.size())), name);
    }
}

TEST(CDesCoderTest, DamagedNameAreasGiveNothing) {
    // The 10 characters and their zero take 11 bytes and so two blocks; the cut below keeps just
    // the first, which holds the name's first 8 characters and no zero. Five bytes are fewer than
    // the 2 + 4 around the blocks.
    const std::vector<uint8_t> area = CDesCoder::EncodeName("data\\a.bmp");
    EXPECT_EQ(CDesCoder::DecodeName(area.data(), 5), std::nullopt);
    // Cut so that the decoded bytes end before the name's zero.
    EXPECT_EQ(CDesCoder::DecodeName(area.data(), 2 + 8 + 4), std::nullopt);
    // A name area of bytes that decode to no zero at all.
    std::vector<uint8_t> noZero(2 + 16 + 4, 0);
    for (uint8_t& byte : noZero) byte = 0x11;
    std::vector<uint8_t> decoded(16);
    uint32_t length = 0;
    // The 16 middle bytes are decoded here by hand to prove that the filler gives no zero. If it
    // gave one, the last check would no longer be about a name without an end. Swapping nibbles
    // leaves 0x11 as it is.
    std::vector<uint8_t> swapped(noZero.begin() + 2, noZero.begin() + 18);
    SwapNibbles(swapped.data(), swapped.size());
    CDesCoder::DecodeMixed(swapped.data(), 16, decoded.data(), &length, 1);
    ASSERT_EQ(std::count(decoded.begin(), decoded.end(), 0), 0) << "pick another filler byte";
    EXPECT_EQ(CDesCoder::DecodeName(noZero.data(), static_cast<uint32_t>(noZero.size())), std::nullopt);
}

}  // namespace
