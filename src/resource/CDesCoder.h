#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Scrambling of archive entries and archive entry names.
//
// Scrambled data is handled in 8-byte blocks. A block is transformed by one
// round of DES with an all-zero round key (DesDecodeBlock, its own inverse),
// copied unchanged, or shuffled: its bytes are permuted and one of them goes
// through a small byte substitution. Nothing takes a key.
//
// A block as a number: the 8 bytes read big-endian, so that bit 1 of the DES
// standard (the top bit of the first byte) is the most significant bit.

// The DES steps, with the tables of FIPS 46-3.
uint64_t DesInitialPermutation(uint64_t block);
uint64_t DesInverseInitialPermutation(uint64_t block);
// f(R, K) = P(S(E(R) xor K)); the round key K is the low 48 bits of `roundKey`.
uint32_t DesRoundFunction(uint32_t right, uint64_t roundKey);

// One DES round with a zero key, the halves not exchanged at the end:
// IP^-1((L xor f(R, 0)) followed by R), where L and R are the halves of IP(block).
uint64_t DesDecodeBlock(uint64_t block);

// The byte with its two 4-bit halves exchanged.
uint8_t SwapNibbles(uint8_t byte);
void SwapNibbles(uint8_t* bytes, size_t length);

class CDesCoder {
public:
    // The block spacing of mixed scrambling for a size with `digits` decimal digits.
    static uint32_t GetCycle(uint32_t digits);
    // Decimal digits of a value; 0 has one digit.
    static uint32_t CountDigits(uint32_t value);

    // Mixed decoding of `length` bytes: blocks 0-19 and every block whose index
    // is a multiple of the cycle are transformed; of the other blocks, the 8th
    // and after it every 7th is shuffled, the rest copied. Blocks are handled up
    // to the one that ends at or beyond `length`; a partial last block is read
    // as if padded with zeros, and every block is written whole, so the output
    // needs room for `length` rounded up to a multiple of 8. An empty input
    // writes nothing. False (nothing done) when a pointer is null; else
    // *outLength = length and true.
    static bool DecodeMixed(const uint8_t* input, uint32_t length, uint8_t* output, uint32_t* outLength,
                            uint32_t digits);
    // Header decoding: everything copied, blocks 0-19 transformed. Output room
    // and partial blocks as for DecodeMixed. False only for a null pointer.
    static bool DecodeHeader(const uint8_t* input, uint32_t length, uint8_t* output, uint32_t* outLength);

    // The exact inverses, used by the archive writer. `length` should be a
    // multiple of 8 (the writer pads); the output needs room as above.
    static void EncodeMixed(const uint8_t* input, uint32_t length, uint8_t* output, uint32_t digits);
    static void EncodeHeader(const uint8_t* input, uint32_t length, uint8_t* output);

    // Entry names of table layout 1, versions 0x101-0x103. The name area is
    // laid out as: 2 unused bytes, the scrambled name (the zero-terminated
    // name padded with zeros to whole blocks, mixed-encoded with one digit,
    // then nibble-swapped), 4 unused bytes.
    //
    // The name from a name area; nothing when the area is shorter than 6 bytes
    // or the decoded bytes hold no terminating zero.
    static std::optional<std::string> DecodeName(const uint8_t* area, uint32_t areaLength);
    // The name area for a name of at most 251 bytes (longer names do not fit
    // in the 256 decoded bytes a reader looks at).
    static std::vector<uint8_t> EncodeName(std::string_view name);

    // The largest number of scrambled name bytes a reader decodes.
    static constexpr uint32_t kMaxNameBytes = 256;
};
