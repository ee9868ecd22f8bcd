/*
 * Encrypts and decrypts blocks of 16, 24 or 32 bytes with lookup tables built at compile time, and
 * wraps that cipher for key material read from the settings store. SetKey must come first: it
 * expands the key into two round-key schedules, one per direction, and seeds the chaining block.
 * EncryptData and DecryptData then walk the buffer and hand each block to the one-block calls,
 * which pick an unrolled routine for 16 bytes and a general one for longer blocks. CBC and CFB
 * carry m_chain from block to block, so their output depends on the order of calls. The free
 * functions at the end key a fresh cipher on every call, so no chaining state survives between
 * them.
 */
#include "framework/CRijndael.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

namespace {

// ---- Tables -----------------------------------------------------------
// All tables are computed at compile time from their definitions in the
// AES standard: the S-box is the multiplicative inverse in GF(2^8) modulo
// x^8 + x^4 + x^3 + x + 1 followed by the affine map.

constexpr uint8_t Times2(uint8_t x) {
    // The cast drops the bit shifted out of the top and 0x1B, the low byte of the field
    // polynomial, makes up for it: 0x80 becomes 0x100, then 0x1B.
    return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) != 0 ? 0x1B : 0x00));
}

constexpr uint8_t Multiply(uint8_t a, uint8_t b) {
    uint8_t product = 0;
    // Shift-and-add multiplication without carries: a doubles on each pass and is XORed in where b
    // has a bit set. For 3 times 3 the product is 3 ^ 6 = 5, not 9.
    while (b != 0) {
        if ((b & 1) != 0) product ^= a;
        a = Times2(a);
        b = static_cast<uint8_t>(b >> 1);
    }
    return product;
}

// x^254 is the multiplicative inverse of x (and 0 for 0).
constexpr uint8_t Inverse(uint8_t x) {
    uint8_t result = 1;
    // Square-and-multiply from the top bit of 254 (binary 11111110). The exponent of x grows 1, 3,
    // 7, 15, 31, 63, 127 and, as the lowest bit is clear, the last pass only squares and ends at
    // 254.
    for (int bit = 7; bit >= 0; --bit) {
        result = Multiply(result, result);
        if (((254 >> bit) & 1) != 0) result = Multiply(result, x);
    }
    return result;
}

constexpr uint8_t RotateByteLeft(uint8_t x, int bits) {
    return static_cast<uint8_t>((x << bits) | (x >> (8 - bits)));
}

constexpr std::array<uint8_t, 256> MakeSBox() {
    std::array<uint8_t, 256> box{};
    for (int i = 0; i < 256; ++i) {
        const uint8_t b = Inverse(static_cast<uint8_t>(i));
        // XORing b with its four rotations and then 0x63 is the affine map. For i = 0 the inverse
        // is 0, so the entry is 0x63 alone.
        box[i] = static_cast<uint8_t>(b ^ RotateByteLeft(b, 1) ^ RotateByteLeft(b, 2) ^ RotateByteLeft(b, 3) ^
                                      RotateByteLeft(b, 4) ^ 0x63);
    }
    return box;
}

constexpr std::array<uint8_t, 256> MakeInverseSBox(const std::array<uint8_t, 256>& box) {
    std::array<uint8_t, 256> inverse{};
    // Works because the S-box is a permutation, so each slot is written exactly once. For instance
    // box[0] is 0x63, so inverse[0x63] becomes 0.
    for (int i = 0; i < 256; ++i) inverse[box[i]] = static_cast<uint8_t>(i);
    return inverse;
}

// Each byte is widened to uint32_t before it is shifted; a promoted int would let a byte of 0x80
// or more run into the sign bit.
constexpr uint32_t Pack(uint8_t b3, uint8_t b2, uint8_t b1, uint8_t b0) {
    return (uint32_t{b3} << 24) | (uint32_t{b2} << 16) | (uint32_t{b1} << 8) | uint32_t{b0};
}

// bits must lie in 1 to 31: with 0 the left shift would be by 32, which is undefined. The callers
// here pass 8, 16 and 24.
constexpr uint32_t RotateRight(uint32_t x, int bits) { return (x >> bits) | (x << (32 - bits)); }

// Four tables of one role: entry x packs c0·v, c1·v, c2·v, c3·v of the value
// v = source[x] (or x itself) from the top byte down; tables 1 to 3 are
// table 0 rotated right by 8, 16 and 24 bits.
struct RoundTables {
    std::array<uint32_t, 256> t[4]{};
};

constexpr RoundTables MakeRoundTables(const std::array<uint8_t, 256>* source, uint8_t c0, uint8_t c1,
                                      uint8_t c2, uint8_t c3) {
    RoundTables tables{};
    for (int x = 0; x < 256; ++x) {
        const uint8_t v = source != nullptr ? (*source)[x] : static_cast<uint8_t>(x);
        // Worked entry for kT at x = 0: v is 0x63, doubled 0xC6 and tripled 0xA5, so the word is
        // 0xC66363A5 and table 1 holds 0xA5C66363.
        const uint32_t word = Pack(Multiply(c0, v), Multiply(c1, v), Multiply(c2, v), Multiply(c3, v));
        tables.t[0][x] = word;
        tables.t[1][x] = RotateRight(word, 8);
        tables.t[2][x] = RotateRight(word, 16);
        tables.t[3][x] = RotateRight(word, 24);
    }
    return tables;
}

constexpr std::array<uint8_t, 30> MakeRoundConstants() {
    std::array<uint8_t, 30> constants{};
    uint8_t value = 1;
    // Each constant is double the one before in the field: 1, 2, 4 and so on to 0x80, after which
    // the reduction gives 0x1B at index 8.
    for (uint8_t& constant : constants) {
        constant = value;
        value = Times2(value);
    }
    return constants;
}

constexpr std::array<uint8_t, 256> kS = MakeSBox();
constexpr std::array<uint8_t, 256> kSi = MakeInverseSBox(kS);
// One lookup does the substitution and the column mixing of one byte, and four XORed lookups give
// a whole output word. kTi does the same for decryption with the inverse box and coefficients. kU
// has no source box, so it only mixes, which is what round keys need.
constexpr RoundTables kT = MakeRoundTables(&kS, 2, 1, 1, 3);         // T1..T4
constexpr RoundTables kTi = MakeRoundTables(&kSi, 14, 9, 13, 11);    // T5..T8
constexpr RoundTables kU = MakeRoundTables(nullptr, 14, 9, 13, 11);  // U1..U4
constexpr std::array<uint8_t, 30> kRoundConstants = MakeRoundConstants();

// Spot checks that stop the build if a change to the field arithmetic alters the tables.
static_assert(kS[0x00] == 0x63 && kS[0x53] == 0xED && kS[0xFF] == 0x16);
static_assert(kRoundConstants[8] == 0x1B && kRoundConstants[29] == 0x91);

// Row-shift offsets by block length (16, 24, 32): (encryption, decryption)
// for rows 0 to 3.
constexpr int kShifts[3][4][2] = {
    {{0, 0}, {1, 3}, {2, 2}, {3, 1}},
    {{0, 0}, {1, 5}, {2, 4}, {3, 3}},
    {{0, 0}, {1, 7}, {3, 5}, {4, 4}},
};

// Expects 4, 6 or 8 words, which the length checks in SetKey guarantee; anything other than 4 and
// 6 selects the 8-word row.
int ShiftGroup(int blockWords) { return blockWords == 4 ? 0 : (blockWords == 6 ? 1 : 2); }

uint32_t LoadBigEndian(const uint8_t* bytes) { return Pack(bytes[0], bytes[1], bytes[2], bytes[3]); }

// Index 3 is the top byte, which is the first byte in memory of a word read by LoadBigEndian.
uint8_t Byte(uint32_t word, int index) { return static_cast<uint8_t>(word >> (8 * index)); }

uint32_t SubstituteWord(uint32_t word) {
    return Pack(kS[Byte(word, 3)], kS[Byte(word, 2)], kS[Byte(word, 1)], kS[Byte(word, 0)]);
}

[[noreturn]] void Fail(const char* text) { throw std::runtime_error(text); }

bool IsValidLength(int32_t length) { return length == 16 || length == 24 || length == 32; }

}  // namespace

// ---- CRijndael --------------------------------------------------------

CRijndael::CRijndael() : m_keyInitialized(false) {}

// Works on its arguments alone, so the CAES constructor can raise the same errors without keying
// the object.
void CRijndael::CheckKeyArguments(const uint8_t* key, int32_t keyLength, int32_t blockLength) {
    if (key == nullptr) Fail("Empty key");
    if (!IsValidLength(keyLength)) Fail("Incorrect key length");
    if (!IsValidLength(blockLength)) Fail("Incorrect block length");
}

void CRijndael::SetKey(const uint8_t* key, const uint8_t* chain, int32_t keyLength, int32_t blockLength) {
    // Must run before the first assignment: a throw here leaves an earlier key and its chaining
    // block in working order.
    CheckKeyArguments(key, keyLength, blockLength);
    m_keyLength = keyLength;
    m_blockLength = blockLength;
    // chain must supply blockLength readable bytes, up to 32, whatever the key length is.
    std::memcpy(m_initialChain, chain, static_cast<size_t>(blockLength));
    std::memcpy(m_chain, chain, static_cast<size_t>(blockLength));

    // Rounds = max(key words, block words) + 6.
    m_rounds = std::max(keyLength, blockLength) / 4 + 6;
    // Reads the lengths and m_rounds set above, so it has to follow them. Lengths of 16 and 16
    // give 4 + 6 = 10 rounds; a length of 32 on either side gives 14, the most the schedules have
    // room for.
    ExpandKey(key);
    m_keyInitialized = true;
}

void CRijndael::ExpandKey(const uint8_t* key) {
    const int blockWords = m_blockLength / 4;
    const int keyWords = m_keyLength / 4;
    for (int r = 0; r <= m_rounds; ++r) {
        for (int j = 0; j < blockWords; ++j) {
            m_encryptKeys[r][j] = 0;
            m_decryptKeys[r][j] = 0;
        }
    }
    for (int i = 0; i < keyWords; ++i) m_keyWords[i] = LoadBigEndian(key + 4 * i);

    // Words go to the encryption schedule in round order and to the
    // decryption schedule in reverse round order.
    const int roundKeyCount = (m_rounds + 1) * blockWords;
    // Counts the schedule words stored so far over all calls of storeGroup. The limit on t matters
    // when the key words do not divide the total: a 24-byte key with 16-byte blocks needs 13 * 4 =
    // 52 words, so eight groups of 6 give 48 and the ninth stops after 4.
    int t = 0;
    auto storeGroup = [&]() {
        for (int j = 0; j < keyWords && t < roundKeyCount; ++j, ++t) {
            m_encryptKeys[t / blockWords][t % blockWords] = m_keyWords[j];
            // Only the order of the rounds is reversed; a word keeps its column. With 4-word
            // blocks, t = 5 goes to row 1, column 1 for encryption and to row m_rounds - 1, column
            // 1 for decryption.
            m_decryptKeys[m_rounds - t / blockWords][t % blockWords] = m_keyWords[j];
        }
    };
    storeGroup();
    int constantIndex = 0;
    while (t < roundKeyCount) {
        const uint32_t last = m_keyWords[keyWords - 1];
        // The last word is rotated left by one byte and substituted, and the round constant enters
        // at the top byte. The longest run is a 16-byte key with 32-byte blocks: 120 words in
        // groups of 4, the first being the key itself, use 29 of the 30 constants.
        m_keyWords[0] ^=
            SubstituteWord((last << 8) | (last >> 24)) ^ (uint32_t{kRoundConstants[constantIndex++]} << 24);
        if (keyWords != 8) {
            // Must run upwards, since each word takes in the already updated word before it.
            for (int i = 1; i < keyWords; ++i) m_keyWords[i] ^= m_keyWords[i - 1];
        } else {
            // Eight-word keys get a second substitution halfway, at word 4, with neither rotation
            // nor round constant.
            for (int i = 1; i < 4; ++i) m_keyWords[i] ^= m_keyWords[i - 1];
            m_keyWords[4] ^= SubstituteWord(m_keyWords[3]);
            for (int i = 5; i < 8; ++i) m_keyWords[i] ^= m_keyWords[i - 1];
        }
        storeGroup();
    }

    // The middle decryption round keys go through the inverse MixColumn.
    for (int r = 1; r < m_rounds; ++r) {
        for (int j = 0; j < blockWords; ++j) {
            // The decryption rounds add the key after the inverse mixing done by kTi. That mixing
            // is linear, so the key has to be mixed beforehand for the sums to match. The first
            // and last round keys are added where no mixing takes place and stay as they are.
            const uint32_t word = m_decryptKeys[r][j];
            m_decryptKeys[r][j] = kU.t[0][Byte(word, 3)] ^ kU.t[1][Byte(word, 2)] ^ kU.t[2][Byte(word, 1)] ^
                                  kU.t[3][Byte(word, 0)];
        }
    }
}

// Also what stops a CAES object whose key material was not found: its constructor returns without
// calling SetKey.
void CRijndael::RequireKey() const {
    if (!m_keyInitialized) Fail("Object not Initialized");
}

void CRijndael::EncryptOneBlock(const uint8_t* in, uint8_t* out) {
    RequireKey();
    // The general routine would give the same result for 16 bytes, as ShiftGroup maps 4 words to
    // offsets 1, 2 and 3. The unrolled one keeps its state in locals instead of m_rowT and m_rowA.
    if (m_blockLength == 16) {
        EncryptBlock16(in, out);
    } else {
        EncryptBlock(in, out);
    }
}

void CRijndael::DecryptOneBlock(const uint8_t* in, uint8_t* out) {
    RequireKey();
    if (m_blockLength == 16) {
        DecryptBlock16(in, out);
    } else {
        DecryptBlock(in, out);
    }
}

void CRijndael::EncryptBlock16(const uint8_t* in, uint8_t* out) {
    const uint32_t(*keys)[kMaxBlockWords] = m_encryptKeys;
    // The whole input is loaded before any output byte is written, so in and out may be the same
    // buffer.
    uint32_t t0 = LoadBigEndian(in) ^ keys[0][0];
    uint32_t t1 = LoadBigEndian(in + 4) ^ keys[0][1];
    uint32_t t2 = LoadBigEndian(in + 8) ^ keys[0][2];
    uint32_t t3 = LoadBigEndian(in + 12) ^ keys[0][3];
    // Takes one byte from each of four words, top byte first. The row shift lies entirely in the
    // order in which the caller passes the words.
    auto column = [](uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t key) {
        return kT.t[0][Byte(a, 3)] ^ kT.t[1][Byte(b, 2)] ^ kT.t[2][Byte(c, 1)] ^ kT.t[3][Byte(d, 0)] ^ key;
    };
    for (int r = 1; r < m_rounds; ++r) {
        // All four results are computed before any t is replaced, because each one reads all four
        // old words.
        const uint32_t a0 = column(t0, t1, t2, t3, keys[r][0]);
        const uint32_t a1 = column(t1, t2, t3, t0, keys[r][1]);
        const uint32_t a2 = column(t2, t3, t0, t1, keys[r][2]);
        const uint32_t a3 = column(t3, t0, t1, t2, keys[r][3]);
        t0 = a0;
        t1 = a1;
        t2 = a2;
        t3 = a3;
    }
    // The final round has no column mixing, so it uses the plain S-box instead of kT. Writing the
    // top byte first mirrors LoadBigEndian.
    auto last = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t key, uint8_t* o) {
        o[0] = static_cast<uint8_t>(kS[Byte(a, 3)] ^ Byte(key, 3));
        o[1] = static_cast<uint8_t>(kS[Byte(b, 2)] ^ Byte(key, 2));
        o[2] = static_cast<uint8_t>(kS[Byte(c, 1)] ^ Byte(key, 1));
        o[3] = static_cast<uint8_t>(kS[Byte(d, 0)] ^ Byte(key, 0));
    };
    last(t0, t1, t2, t3, keys[m_rounds][0], out);
    last(t1, t2, t3, t0, keys[m_rounds][1], out + 4);
    last(t2, t3, t0, t1, keys[m_rounds][2], out + 8);
    last(t3, t0, t1, t2, keys[m_rounds][3], out + 12);
}

void CRijndael::DecryptBlock16(const uint8_t* in, uint8_t* out) {
    // Row 0 of this schedule is the last encryption round key, so the rounds are undone from the
    // end while r still counts upwards.
    const uint32_t(*keys)[kMaxBlockWords] = m_decryptKeys;
    uint32_t t0 = LoadBigEndian(in) ^ keys[0][0];
    uint32_t t1 = LoadBigEndian(in + 4) ^ keys[0][1];
    uint32_t t2 = LoadBigEndian(in + 8) ^ keys[0][2];
    uint32_t t3 = LoadBigEndian(in + 12) ^ keys[0][3];
    auto column = [](uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t key) {
        return kTi.t[0][Byte(a, 3)] ^ kTi.t[1][Byte(b, 2)] ^ kTi.t[2][Byte(c, 1)] ^ kTi.t[3][Byte(d, 0)] ^
               key;
    };
    for (int r = 1; r < m_rounds; ++r) {
        // The words step backwards, t0, t3, t2, t1, against the encryption order. Encryption moved
        // the second byte of word 0 into word 3, so that is where it is fetched from.
        const uint32_t a0 = column(t0, t3, t2, t1, keys[r][0]);
        const uint32_t a1 = column(t1, t0, t3, t2, keys[r][1]);
        const uint32_t a2 = column(t2, t1, t0, t3, keys[r][2]);
        const uint32_t a3 = column(t3, t2, t1, t0, keys[r][3]);
        t0 = a0;
        t1 = a1;
        t2 = a2;
        t3 = a3;
    }
    auto last = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t key, uint8_t* o) {
        o[0] = static_cast<uint8_t>(kSi[Byte(a, 3)] ^ Byte(key, 3));
        o[1] = static_cast<uint8_t>(kSi[Byte(b, 2)] ^ Byte(key, 2));
        o[2] = static_cast<uint8_t>(kSi[Byte(c, 1)] ^ Byte(key, 1));
        o[3] = static_cast<uint8_t>(kSi[Byte(d, 0)] ^ Byte(key, 0));
    };
    // The same backward word order with the plain inverse S-box, as this round undoes no column
    // mixing.
    last(t0, t3, t2, t1, keys[m_rounds][0], out);
    last(t1, t0, t3, t2, keys[m_rounds][1], out + 4);
    last(t2, t1, t0, t3, keys[m_rounds][2], out + 8);
    last(t3, t2, t1, t0, keys[m_rounds][3], out + 12);
}

// General form of the unrolled routine: m_rowT holds the state entering a round and m_rowA
// collects the state leaving it. Both are members, so two calls on one object must not overlap in
// time.
void CRijndael::EncryptBlock(const uint8_t* in, uint8_t* out) {
    const int blockWords = m_blockLength / 4;
    const int group = ShiftGroup(blockWords);
    const int s1 = kShifts[group][1][0];
    const int s2 = kShifts[group][2][0];
    const int s3 = kShifts[group][3][0];
    for (int i = 0; i < blockWords; ++i) m_rowT[i] = LoadBigEndian(in + 4 * i) ^ m_encryptKeys[0][i];
    for (int r = 1; r < m_rounds; ++r) {
        for (int i = 0; i < blockWords; ++i) {
            // The modulo wraps the row shift around the block: with 6 words, i = 5 and s1 = 1, the
            // second byte comes from word 0.
            m_rowA[i] = kT.t[0][Byte(m_rowT[i], 3)] ^ kT.t[1][Byte(m_rowT[(i + s1) % blockWords], 2)] ^
                        kT.t[2][Byte(m_rowT[(i + s2) % blockWords], 1)] ^
                        kT.t[3][Byte(m_rowT[(i + s3) % blockWords], 0)] ^ m_encryptKeys[r][i];
        }
        // Copied back only after the whole round, since later columns still read old words of
        // m_rowT.
        std::copy(m_rowA, m_rowA + blockWords, m_rowT);
    }
    for (int i = 0; i < blockWords; ++i) {
        const uint32_t key = m_encryptKeys[m_rounds][i];
        out[4 * i] = static_cast<uint8_t>(kS[Byte(m_rowT[i], 3)] ^ Byte(key, 3));
        out[4 * i + 1] = static_cast<uint8_t>(kS[Byte(m_rowT[(i + s1) % blockWords], 2)] ^ Byte(key, 2));
        out[4 * i + 2] = static_cast<uint8_t>(kS[Byte(m_rowT[(i + s2) % blockWords], 1)] ^ Byte(key, 1));
        out[4 * i + 3] = static_cast<uint8_t>(kS[Byte(m_rowT[(i + s3) % blockWords], 0)] ^ Byte(key, 0));
    }
}

void CRijndael::DecryptBlock(const uint8_t* in, uint8_t* out) {
    const int blockWords = m_blockLength / 4;
    const int group = ShiftGroup(blockWords);
    // In each row but the first, the decryption offset is the block's word count less the
    // encryption offset: 32-byte blocks use 1, 3, 4 one way and 7, 5, 4 the other, each pair
    // adding up to 8.
    const int s1 = kShifts[group][1][1];
    const int s2 = kShifts[group][2][1];
    const int s3 = kShifts[group][3][1];
    for (int i = 0; i < blockWords; ++i) m_rowT[i] = LoadBigEndian(in + 4 * i) ^ m_decryptKeys[0][i];
    for (int r = 1; r < m_rounds; ++r) {
        for (int i = 0; i < blockWords; ++i) {
            m_rowA[i] = kTi.t[0][Byte(m_rowT[i], 3)] ^ kTi.t[1][Byte(m_rowT[(i + s1) % blockWords], 2)] ^
                        kTi.t[2][Byte(m_rowT[(i + s2) % blockWords], 1)] ^
                        kTi.t[3][Byte(m_rowT[(i + s3) % blockWords], 0)] ^ m_decryptKeys[r][i];
        }
        std::copy(m_rowA, m_rowA + blockWords, m_rowT);
    }
    for (int i = 0; i < blockWords; ++i) {
        const uint32_t key = m_decryptKeys[m_rounds][i];
        out[4 * i] = static_cast<uint8_t>(kSi[Byte(m_rowT[i], 3)] ^ Byte(key, 3));
        out[4 * i + 1] = static_cast<uint8_t>(kSi[Byte(m_rowT[(i + s1) % blockWords], 2)] ^ Byte(key, 2));
        out[4 * i + 2] = static_cast<uint8_t>(kSi[Byte(m_rowT[(i + s2) % blockWords], 1)] ^ Byte(key, 1));
        out[4 * i + 3] = static_cast<uint8_t>(kSi[Byte(m_rowT[(i + s3) % blockWords], 0)] ^ Byte(key, 0));
    }
}

void CRijndael::XorWithBlock(uint8_t* buffer, const uint8_t* other) const {
    // m_blockLength is 0 until a key is set, so without this check the loop would silently do
    // nothing.
    RequireKey();
    for (int i = 0; i < m_blockLength; ++i) buffer[i] ^= other[i];
}

void CRijndael::EncryptData(const uint8_t* in, uint8_t* out, size_t length, int32_t mode) {
    // Must precede the modulo below: before the key set-up the block length is 0 and the division
    // would be undefined.
    RequireKey();
    const size_t block = static_cast<size_t>(m_blockLength);
    // Checked before any output or chaining changes; 40 bytes with 16-byte blocks leave a
    // remainder of 8 and throw.
    if (length == 0 || length % block != 0) Fail("Data not multiple of Block Size");
    for (size_t offset = 0; offset < length; offset += block) {
        const uint8_t* source = in + offset;
        uint8_t* target = out + offset;
        if (mode == CBC) {
            // m_chain doubles as the work buffer: it takes the plaintext XOR, is encrypted into
            // target, and then receives that ciphertext for the next block.
            XorWithBlock(m_chain, source);
            EncryptOneBlock(m_chain, target);
            std::memcpy(m_chain, target, block);
        } else if (mode == CFB) {
            // The encrypted chaining block serves as a key stream and the plaintext is XORed over
            // it. target is written before source is read, so with one shared buffer the XOR would
            // cancel to zeros.
            EncryptOneBlock(m_chain, target);
            XorWithBlock(target, source);
            std::memcpy(m_chain, target, block);
        } else {
            EncryptOneBlock(source, target);
        }
    }
}

// Starts from whatever m_chain holds now. To decrypt in CBC or CFB what the same object has just
// encrypted, call SetKey again first, or the first block is combined with the wrong chaining
// value.
void CRijndael::DecryptData(const uint8_t* in, uint8_t* out, size_t length, int32_t mode) {
    RequireKey();
    const size_t block = static_cast<size_t>(m_blockLength);
    if (length == 0 || length % block != 0) Fail("Data not multiple of Block Size");
    for (size_t offset = 0; offset < length; offset += block) {
        const uint8_t* source = in + offset;
        uint8_t* target = out + offset;
        if (mode == CBC) {
            // The ciphertext in source is still needed for m_chain after target has been written,
            // which is why the buffers must be separate here.
            DecryptOneBlock(source, target);
            XorWithBlock(target, m_chain);
            std::memcpy(m_chain, source, block);
        } else if (mode == CFB) {
            // CFB runs the cipher forwards in both directions; only the chaining differs, as the
            // ciphertext is source here and target in EncryptData.
            EncryptOneBlock(m_chain, target);
            XorWithBlock(target, source);
            std::memcpy(m_chain, source, block);
        } else {
            DecryptOneBlock(source, target);
        }
    }
}

// ---- CAES and the fixed key material ------------------------------------

bool ReadFixedCipherKeys(FixedCipherKeys& keys) {
    keys = FixedCipherKeys{};
    const platform::SettingsStore& settings = platform::GetSettings();
    const std::optional<platform::RegistryValue> key =
        settings.QueryValue(platform::RegistryRoot::LocalMachine, kFixedCipherKeyPath, kFixedCipherKeyValue);
    const std::optional<platform::RegistryValue> chain = settings.QueryValue(
        platform::RegistryRoot::LocalMachine, kFixedCipherKeyPath, kFixedCipherChainValue);
    // The size test is what makes the two 16-byte copies below valid. Both values are tested
    // before either is copied, so keys is never half filled.
    auto isKeyBlock = [](const std::optional<platform::RegistryValue>& value) {
        return value.has_value() && value->type == platform::REG_BINARY && value->data.size() == 16;
    };
    if (!isKeyBlock(key) || !isKeyBlock(chain)) return false;
    std::memcpy(keys.key, key->data.data(), 16);
    std::memcpy(keys.chain, chain->data.data(), 16);
    return true;
}

CAES::CAES(int32_t keyLength, int32_t blockLength) {
    FixedCipherKeys keys;
    if (!ReadFixedCipherKeys(keys)) {
        // Any non-null pointer: only the length checks matter here.
        CheckKeyArguments(keys.key, keyLength, blockLength);
        // The object stays unkeyed, which TransformCAESFixed detects through IsKeyInitialized.
        return;
    }
    // One 32-byte run of key followed by chain; the chaining block starts at
    // the chain (zeros beyond its 16 bytes).
    uint8_t run[32] = {};
    // SetKey takes only the first keyLength bytes of this run: 16 use the key value alone, 24 add
    // the first 8 bytes of the chaining value and 32 add all of it.
    std::memcpy(run, keys.key, 16);
    std::memcpy(run + 16, keys.chain, 16);
    // Full size because SetKey copies blockLength bytes, up to 32, from it.
    uint8_t chain[32] = {};
    std::memcpy(chain, keys.chain, 16);
    SetKey(run, chain, keyLength, blockLength);
}

namespace {

// Built from the same constants that ReadFixedCipherKeys looks up, so the message names the places
// really read. It holds names only, never the contents of the values.
void ReportMissingFixedKeys() {
    std::string text = "The login cipher key is not configured: set the 16-byte binary values \"";
    text += kFixedCipherKeyValue;
    text += "\" and \"";
    text += kFixedCipherChainValue;
    text += "\" under HKEY_LOCAL_MACHINE\\";
    text += kFixedCipherKeyPath;
    text += ".";
    platform::GetMessageBoxes().Show(text, "Error", platform::MB_OK | platform::MB_ICONERROR);
}

enum class Direction { Encrypt, Decrypt };

// CRijndael keyed with the fixed key twice and the fixed chain twice, one
// block of `length` bytes (24 or 32).
bool TransformFixedKeyBlock(const uint8_t* in, uint8_t* out, int32_t length, Direction direction) {
    FixedCipherKeys keys;
    if (!ReadFixedCipherKeys(keys)) {
        std::memset(out, 0, static_cast<size_t>(length));
        ReportMissingFixedKeys();
        return false;
    }
    uint8_t key[32];
    uint8_t chain[32];
    // With length 24, SetKey reads the 16-byte value and then its first 8 bytes again. CAES puts
    // the chaining value in that place, so the two families of functions use different keys for
    // the same length.
    std::memcpy(key, keys.key, 16);
    std::memcpy(key + 16, keys.key, 16);
    std::memcpy(chain, keys.chain, 16);
    std::memcpy(chain + 16, keys.chain, 16);
    CRijndael cipher;
    // The one-block calls below do not read m_chain; the chaining bytes are there because SetKey
    // copies them.
    cipher.SetKey(key, chain, length, length);
    if (direction == Direction::Encrypt) {
        cipher.EncryptOneBlock(in, out);
    } else {
        cipher.DecryptOneBlock(in, out);
    }
    return true;
}

bool TransformCAESFixed(const uint8_t* in, uint8_t* out, uint32_t length, Direction direction) {
    // Lengths beyond int32_t are invalid all the same.
    const int32_t checkedLength = length <= 32 ? static_cast<int32_t>(length) : 0;
    // Throws unless the length is 16, 24 or 32, even when no key material is configured, so the
    // code below can rely on at most 32 bytes. Key and block length are equal, which makes the
    // data exactly one block.
    CAES cipher(checkedLength, checkedLength);
    if (!cipher.IsKeyInitialized()) {
        std::memset(out, 0, length);
        ReportMissingFixedKeys();
        return false;
    }
    // The result is built here and copied out at the end, so out is written only once the
    // transform has succeeded.
    uint8_t work[128] = {};
    if (direction == Direction::Encrypt) {
        cipher.EncryptData(in, work, length, CRijndael::ECB);
    } else {
        cipher.DecryptData(in, work, length, CRijndael::ECB);
    }
    std::memcpy(out, work, length);
    return true;
}

}  // namespace

bool EncryptFixedKeyBlock24(const uint8_t* in, uint8_t* out) {
    return TransformFixedKeyBlock(in, out, 24, Direction::Encrypt);
}

bool EncryptFixedKeyBlock32(const uint8_t* in, uint8_t* out) {
    return TransformFixedKeyBlock(in, out, 32, Direction::Encrypt);
}

bool DecryptFixedKeyBlock24(const uint8_t* in, uint8_t* out) {
    return TransformFixedKeyBlock(in, out, 24, Direction::Decrypt);
}

bool DecryptFixedKeyBlock32(const uint8_t* in, uint8_t* out) {
    return TransformFixedKeyBlock(in, out, 32, Direction::Decrypt);
}

// A bad length such as 0 or 20 throws and leaves out untouched, whereas missing key material
// zeroes it and returns false.
bool CAESEncryptFixed(const uint8_t* in, uint8_t* out, uint32_t length) {
    return TransformCAESFixed(in, out, length, Direction::Encrypt);
}

bool CAESDecryptFixed(const uint8_t* in, uint8_t* out, uint32_t length) {
    return TransformCAESFixed(in, out, length, Direction::Decrypt);
}
