/*
 * Computes an MD5 digest of bytes that arrive in pieces of whatever size. Update gathers them in a
 * 64-byte block and passes each full block to Transform, which mixes it into four state words.
 * Final sends the padding and the bit length through the same Update, so the last block closes by
 * the ordinary path, and then reads the digest out of the state.
 */
#include "platform/Md5.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// The left-rotation amounts of the four rounds, four per round.
constexpr uint32_t kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// The additive constants: the integer part of 2^32 * |sin(i + 1)|.
constexpr uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr uint32_t RotateLeft(uint32_t value, uint32_t count) {
    // The count must stay within 1 to 31, since a shift by 32 is undefined; the amounts in kShifts
    // run from 4 to 23.
    return (value << count) | (value >> (32 - count));
}

uint32_t ReadLittleEndian32(const uint8_t* bytes) {
    // Assembled byte by byte, so the result depends on neither the host's byte order nor the
    // alignment of the block.
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace

Md5::Md5() { Reset(); }

void Md5::Reset() {
    m_state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    m_length = 0;
    m_blockUsed = 0;
}

void Md5::Transform(const uint8_t* block) {
    uint32_t words[16];
    for (size_t i = 0; i < 16; ++i) words[i] = ReadLittleEndian32(block + 4 * i);
    uint32_t a = m_state[0];
    uint32_t b = m_state[1];
    uint32_t c = m_state[2];
    uint32_t d = m_state[3];
    for (uint32_t step = 0; step < 64; ++step) {
        const uint32_t round = step / 16;
        uint32_t mixed = 0;
        uint32_t word = 0;
        switch (round) {
            case 0:
                mixed = (b & c) | (~b & d);
                word = step;
                break;
            case 1:
                mixed = (d & b) | (~d & c);
                // Each round visits all 16 words in its own order: here step 16 takes 81 % 16 =
                // word 1 and step 17 takes 86 % 16 = word 6.
                word = (5 * step + 1) % 16;
                break;
            case 2:
                mixed = b ^ c ^ d;
                word = (3 * step + 5) % 16;
                break;
            default:
                mixed = c ^ (b | ~d);
                word = (7 * step) % 16;
                break;
        }
        // Taken before the registers move on, since it needs the old a; b is raised last, after
        // its old value has gone to c.
        const uint32_t sum = a + mixed + kSines[step] + words[word];
        a = d;
        d = c;
        c = b;
        b += RotateLeft(sum, kShifts[round][step % 4]);
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void Md5::Update(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_length += size;
    // m_blockUsed is below 64 at the top of each pass, so every pass takes at least one byte. With
    // size 0 the data pointer is not read.
    while (size > 0) {
        const size_t take = std::min(size, m_block.size() - m_blockUsed);
        std::memcpy(m_block.data() + m_blockUsed, bytes, take);
        m_blockUsed += take;
        bytes += take;
        size -= take;
        if (m_blockUsed == m_block.size()) {
            Transform(m_block.data());
            m_blockUsed = 0;
        }
    }
}

Md5::Digest Md5::Final() {
    // Padding: one 1 bit, zeros up to 56 bytes of the last block, then the
    // length in bits as a little-endian 64-bit number.
    const uint64_t bitLength = m_length * 8;
    static constexpr uint8_t kPadding[64] = {0x80};
    // Fills up to byte 56 of a block: 55 used bytes need 1, but 56 need 64, because the length no
    // longer fits in that block. The result is 1 to 64, which kPadding can supply.
    const size_t padding = m_blockUsed < 56 ? 56 - m_blockUsed : 120 - m_blockUsed;
    // This call also raises m_length, so bitLength has to be computed before it.
    Update(kPadding, padding);
    uint8_t lengthBytes[8];
    for (size_t i = 0; i < 8; ++i) lengthBytes[i] = static_cast<uint8_t>(bitLength >> (8 * i));
    Update(lengthBytes, sizeof(lengthBytes));

    Digest digest{};
    for (size_t i = 0; i < 4; ++i) {
        // Low byte first: a state word 0x67452301 goes out as 01 23 45 67.
        for (size_t j = 0; j < 4; ++j) digest[4 * i + j] = static_cast<uint8_t>(m_state[i] >> (8 * j));
    }
    return digest;
}

Md5::Digest Md5::Of(std::string_view bytes) {
    Md5 md5;
    md5.Update(bytes);
    return md5.Final();
}

}  // namespace platform
