/*
 * Scrambles and unscrambles archive data and entry names in 8-byte blocks. RunMixed and RunHeader
 * load a block, give it its treatment and store it at the same index, and no block depends on
 * another's result. The transform undoes itself, so encoding and decoding share the code and part
 * ways only at the shuffle. DecodeName and EncodeName add a nibble swap around the mixed path.
 * Decoding needs the same digit count as encoding, since it sets the block spacing.
 */
#include "resource/CDesCoder.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// ---- DES tables (FIPS 46-3). Entries are 1-based bit numbers of the input,
// bit 1 being the most significant.

constexpr std::array<uint8_t, 64> kInitialPermutation = {
    58, 50, 42, 34, 26, 18, 10, 2,  60, 52, 44, 36, 28, 20, 12, 4,  62, 54, 46, 38, 30, 22,
    14, 6,  64, 56, 48, 40, 32, 24, 16, 8,  57, 49, 41, 33, 25, 17, 9,  1,  59, 51, 43, 35,
    27, 19, 11, 3,  61, 53, 45, 37, 29, 21, 13, 5,  63, 55, 47, 39, 31, 23, 15, 7,
};

// Undoes kInitialPermutation: that table puts input bit 58 first, and entry 58 here is 1, which
// puts it back. The two must stay a matched pair, or DesDecodeBlock no longer undoes itself.
constexpr std::array<uint8_t, 64> kInverseInitialPermutation = {
    40, 8,  48, 16, 56, 24, 64, 32, 39, 7,  47, 15, 55, 23, 63, 31, 38, 6,  46, 14, 54, 22,
    62, 30, 37, 5,  45, 13, 53, 21, 61, 29, 36, 4,  44, 12, 52, 20, 60, 28, 35, 3,  43, 11,
    51, 19, 59, 27, 34, 2,  42, 10, 50, 18, 58, 26, 33, 1,  41, 9,  49, 17, 57, 25,
};

constexpr std::array<uint8_t, 48> kExpansion = {
    32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11, 12, 13, 12, 13, 14, 15, 16, 17,
    16, 17, 18, 19, 20, 21, 20, 21, 22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1,
};

constexpr std::array<uint8_t, 32> kPermutation = {
    16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25,
};

// S1-S8: four rows of 16 columns each.
constexpr uint8_t kSBoxes[8][4][16] = {
    {{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
     {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
     {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
     {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
    {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
     {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
     {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
     {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
    {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
     {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
     {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
     {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
    {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
     {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
     {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
     {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
    {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
     {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
     {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
     {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
    {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
     {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
     {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
     {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
    {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
     {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
     {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
     {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
    {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
     {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
     {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
     {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}},
};

// ---- The shuffle of mixed scrambling (our own choice; archives written by
// our packer use the same values).
//
// Decoding: output byte j is input byte kShuffleSource[j]; output byte
// kSubstitutedPosition then passes through kSubstitutionPairs, which exchanges
// the two values of each pair and leaves every other value as it is.
constexpr std::array<uint8_t, 8> kShuffleSource = {5, 2, 7, 0, 6, 3, 1, 4};
constexpr size_t kSubstitutedPosition = 3;
// No value appears in two pairs, which is what lets one lookup serve both directions: 0x1F becomes
// 0xA3 and 0xA3 becomes 0x1F. A value entered twice would break the round trip.
constexpr uint8_t kSubstitutionPairs[7][2] = {
    {0x1F, 0xA3}, {0x42, 0x9C}, {0x07, 0xD8}, {0x5B, 0xE1}, {0x30, 0x6E}, {0x8A, 0xF4}, {0x26, 0xC5},
};

constexpr uint32_t kBlockSize = 8;
// Blocks 0-19 are always transformed (in header mode, they are the only ones).
constexpr uint32_t kLeadingTransformedBlocks = 20;
// Of the blocks that are neither transformed nor leading, every 7th is shuffled.
constexpr uint32_t kShuffleSpacing = 7;

// Picks bits of `input` (inputBits wide) by a 1-based table into a value of
// `table.size()` bits, the first table entry giving the most significant bit.
template <size_t N>
uint64_t Permute(uint64_t input, uint32_t inputBits, const std::array<uint8_t, N>& table) {
    uint64_t output = 0;
    // Entry 1 shifts by inputBits - 1 and so picks the top bit; with a 32-bit input, entry 32
    // shifts by 0 and picks the lowest. inputBits must be at least the largest table entry, or the
    // shift count would wrap.
    for (uint8_t bit : table) output = (output << 1) | ((input >> (inputBits - bit)) & 1);
    return output;
}

uint8_t Substitute(uint8_t value) {
    for (const auto& pair : kSubstitutionPairs) {
        if (value == pair[0]) return pair[1];
        if (value == pair[1]) return pair[0];
    }
    return value;
}

// One block of the input, the bytes at or beyond `length` read as zeros.
std::array<uint8_t, 8> LoadBlock(const uint8_t* input, uint32_t length, uint32_t blockIndex) {
    std::array<uint8_t, 8> block{};
    const uint64_t start = uint64_t{blockIndex} * kBlockSize;
    // Guards the unsigned subtraction when the block starts at or past the end. With length 20,
    // block 2 starts at 16, so 4 bytes are copied and the other 4 stay zero.
    const uint64_t available = length > start ? length - start : 0;
    std::memcpy(block.data(), input + start, available < kBlockSize ? available : kBlockSize);
    return block;
}

void StoreBlock(const std::array<uint8_t, 8>& block, uint8_t* output, uint32_t blockIndex) {
    std::memcpy(output + uint64_t{blockIndex} * kBlockSize, block.data(), kBlockSize);
}

std::array<uint8_t, 8> TransformBlock(const std::array<uint8_t, 8>& block) {
    uint64_t value = 0;
    // Big-endian both ways: the first byte ends up in the top 8 bits here and is taken back from
    // them by the shift of 56 below.
    for (uint8_t byte : block) value = (value << 8) | byte;
    value = DesDecodeBlock(value);
    std::array<uint8_t, 8> result{};
    for (size_t i = 0; i < kBlockSize; ++i) result[i] = static_cast<uint8_t>(value >> (56 - 8 * i));
    return result;
}

std::array<uint8_t, 8> UnshuffleBlock(const std::array<uint8_t, 8>& block) {
    std::array<uint8_t, 8> result{};
    // Decoding substitutes after the move and encoding before it, so both treat the same byte:
    // input byte 0 lands at position 3 here, and ShuffleBlock sends byte 3 back to 0.
    for (size_t j = 0; j < kBlockSize; ++j) result[j] = block[kShuffleSource[j]];
    result[kSubstitutedPosition] = Substitute(result[kSubstitutedPosition]);
    return result;
}

// The inverse of UnshuffleBlock (each substitution pair is its own inverse).
std::array<uint8_t, 8> ShuffleBlock(const std::array<uint8_t, 8>& block) {
    std::array<uint8_t, 8> result{};
    for (size_t j = 0; j < kBlockSize; ++j) {
        const uint8_t value = j == kSubstitutedPosition ? Substitute(block[j]) : block[j];
        result[kShuffleSource[j]] = value;
    }
    return result;
}

uint32_t BlocksToHandle(uint32_t length, uint32_t maxBlocks) {
    // Rounds up without adding to the length first, which could overflow near the 32-bit limit: 20
    // bytes give 2 + 1 = 3 blocks.
    const uint32_t blocks = length / kBlockSize + (length % kBlockSize != 0 ? 1 : 0);
    return blocks < maxBlocks ? blocks : maxBlocks;
}

enum class BlockTreatment { Transform, Copy, Shuffle };

// Walks the blocks of mixed scrambling and tells each block's treatment; the
// same walk serves decoding and encoding, which differ only in the shuffle.
template <typename HandleBlock>
void ForEachMixedBlock(uint32_t length, uint32_t digits, HandleBlock handleBlock) {
    const uint32_t cycle = CDesCoder::GetCycle(digits);
    const uint32_t blocks = BlocksToHandle(length, UINT32_MAX);
    uint32_t copyCounter = 0;
    for (uint32_t i = 0; i < blocks; ++i) {
        if (i < kLeadingTransformedBlocks || i % cycle == 0) {
            handleBlock(i, BlockTreatment::Transform);
        } else if (copyCounter != kShuffleSpacing) {
            handleBlock(i, BlockTreatment::Copy);
            ++copyCounter;
        } else {
            handleBlock(i, BlockTreatment::Shuffle);
            // Starts again at 1, not 0, so the first shuffle follows seven copies and later ones
            // follow six. For 3 digits the cycle is 4: copies fall on blocks 21-23, 25-27 and 29,
            // block 30 is shuffled, and the next shuffle is block 39. Transformed blocks leave the
            // counter alone.
            copyCounter = 1;
        }
    }
}

void RunMixed(const uint8_t* input, uint32_t length, uint8_t* output, uint32_t digits, bool decode) {
    ForEachMixedBlock(length, digits, [&](uint32_t index, BlockTreatment treatment) {
        // The block is copied out before anything is stored, so input and output may be the same
        // buffer.
        const std::array<uint8_t, 8> block = LoadBlock(input, length, index);
        switch (treatment) {
            case BlockTreatment::Transform:
                StoreBlock(TransformBlock(block), output, index);
                break;
            case BlockTreatment::Copy:
                StoreBlock(block, output, index);
                break;
            case BlockTreatment::Shuffle:
                StoreBlock(decode ? UnshuffleBlock(block) : ShuffleBlock(block), output, index);
                break;
        }
    });
}

// Header scrambling is its own inverse: the leading blocks are transformed,
// the rest copied.
void RunHeader(const uint8_t* input, uint32_t length, uint8_t* output) {
    // The copy comes first because it would otherwise overwrite the transformed blocks. It moves
    // exactly `length` bytes, while a partial block among the leading 20 is then written out to
    // its full 8.
    if (length != 0 && input != output) std::memmove(output, input, length);
    const uint32_t blocks = BlocksToHandle(length, kLeadingTransformedBlocks);
    for (uint32_t i = 0; i < blocks; ++i) StoreBlock(TransformBlock(LoadBlock(input, length, i)), output, i);
}

}  // namespace

uint64_t DesInitialPermutation(uint64_t block) { return Permute(block, 64, kInitialPermutation); }

uint64_t DesInverseInitialPermutation(uint64_t block) {
    return Permute(block, 64, kInverseInitialPermutation);
}

uint32_t DesRoundFunction(uint32_t right, uint64_t roundKey) {
    const uint64_t mixed = Permute(right, 32, kExpansion) ^ (roundKey & 0xFFFFFFFFFFFFull);
    uint32_t substituted = 0;
    for (int box = 0; box < 8; ++box) {
        // Box 0 takes the top six bits (shift 42), box 7 the lowest (shift 0). The outer two bits
        // choose the row and the inner four the column: 011011 gives row 1, column 13, which in
        // the first box holds 5.
        const uint32_t six = static_cast<uint32_t>(mixed >> (42 - 6 * box)) & 0x3F;
        const uint32_t row = ((six >> 4) & 0x2) | (six & 0x1);
        const uint32_t column = (six >> 1) & 0xF;
        substituted = (substituted << 4) | kSBoxes[box][row][column];
    }
    return static_cast<uint32_t>(Permute(substituted, 32, kPermutation));
}

uint64_t DesDecodeBlock(uint64_t block) {
    const uint64_t permuted = DesInitialPermutation(block);
    const uint32_t left = static_cast<uint32_t>(permuted >> 32);
    const uint32_t right = static_cast<uint32_t>(permuted);
    // Only the left half changes, and the right half that feeds the round function passes through
    // as it was. A second call therefore computes the same value and XORs it away, which makes
    // this function its own inverse.
    const uint32_t newLeft = left ^ DesRoundFunction(right, 0);
    return DesInverseInitialPermutation((uint64_t{newLeft} << 32) | right);
}

uint8_t SwapNibbles(uint8_t byte) { return static_cast<uint8_t>((byte << 4) | (byte >> 4)); }

void SwapNibbles(uint8_t* bytes, size_t length) {
    for (size_t i = 0; i < length; ++i) bytes[i] = SwapNibbles(bytes[i]);
}

uint32_t CDesCoder::GetCycle(uint32_t digits) {
    // With a cycle of 1 every index is a multiple of it, so one or two digits have all blocks
    // transformed. Further on, 3 gives 4, 5 gives 14 and 7 gives 22. A changed value would no
    // longer match the spacing of data already written.
    if (digits <= 2) return 1;
    if (digits <= 4) return digits + 1;
    if (digits <= 6) return digits + 9;
    return digits + 15;
}

uint32_t CDesCoder::CountDigits(uint32_t value) {
    uint32_t digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

bool CDesCoder::DecodeMixed(const uint8_t* input, uint32_t length, uint8_t* output, uint32_t* outLength,
                            uint32_t digits) {
    if (input == nullptr || output == nullptr || outLength == nullptr) return false;
    *outLength = length;
    RunMixed(input, length, output, digits, true);
    return true;
}

bool CDesCoder::DecodeHeader(const uint8_t* input, uint32_t length, uint8_t* output, uint32_t* outLength) {
    if (input == nullptr || output == nullptr || outLength == nullptr) return false;
    *outLength = length;
    RunHeader(input, length, output);
    return true;
}

// A transformed partial block spreads over all 8 output bytes, so cutting the output back to
// `length` would lose bits that decoding needs; hence the padding to whole blocks.
void CDesCoder::EncodeMixed(const uint8_t* input, uint32_t length, uint8_t* output, uint32_t digits) {
    RunMixed(input, length, output, digits, false);
}

void CDesCoder::EncodeHeader(const uint8_t* input, uint32_t length, uint8_t* output) {
    RunHeader(input, length, output);
}

std::optional<std::string> CDesCoder::DecodeName(const uint8_t* area, uint32_t areaLength) {
    constexpr uint32_t kLeadingBytes = 2;
    constexpr uint32_t kTrailingBytes = 4;
    // Keeps the subtraction below from wrapping. An area of exactly 6 bytes passes with length 0
    // and then fails at the search for the zero.
    if (areaLength < kLeadingBytes + kTrailingBytes) return std::nullopt;
    uint32_t length = areaLength - kLeadingBytes - kTrailingBytes;
    // The cap fits both fixed buffers; 256 is a multiple of 8, so even a last block written whole
    // stays inside `decoded`.
    if (length > kMaxNameBytes) length = kMaxNameBytes;

    std::array<uint8_t, kMaxNameBytes> swapped{};
    std::memcpy(swapped.data(), area + kLeadingBytes, length);
    SwapNibbles(swapped.data(), length);
    std::array<uint8_t, kMaxNameBytes> decoded{};
    uint32_t decodedLength = 0;
    // One digit means cycle 1, so blocks past index 19 of a long name are transformed too. The
    // nibble swap has to be undone first, as EncodeName applies it last.
    DecodeMixed(swapped.data(), length, decoded.data(), &decodedLength, 1);

    // Only the bytes that came from the area count; a name without its zero
    // there is damaged.
    const void* terminator = std::memchr(decoded.data(), 0, decodedLength);
    if (terminator == nullptr) return std::nullopt;
    const size_t nameLength = static_cast<const uint8_t*>(terminator) - decoded.data();
    return std::string(reinterpret_cast<const char*>(decoded.data()), nameLength);
}

std::vector<uint8_t> CDesCoder::EncodeName(std::string_view name) {
    // The name and its zero, padded with zeros to whole blocks.
    const size_t textLength = name.size() + 1;
    // Counting the zero before rounding up means it has room in the padded text: 7 characters fill
    // one block, while 8 need 16 bytes and make an area of 22.
    const size_t paddedLength = (textLength + kBlockSize - 1) / kBlockSize * kBlockSize;
    std::vector<uint8_t> plain(paddedLength, 0);
    std::copy(name.begin(), name.end(), plain.begin());

    std::vector<uint8_t> area(2 + paddedLength + 4, 0);
    EncodeMixed(plain.data(), static_cast<uint32_t>(paddedLength), area.data() + 2, 1);
    SwapNibbles(area.data() + 2, paddedLength);
    return area;
}
