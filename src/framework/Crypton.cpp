#include "framework/Crypton.h"

#include "framework/CipherBytes.h"

namespace {

constexpr int kRounds = 12;
constexpr int kKeyWords = 4 * (kRounds + 1);

// The column masks: each byte keeps three of its four bit pairs; mask n is
// mask 0 rotated left by 8n bits.
constexpr uint32_t kMasks[4] = {0x3FCFF3FCu, 0xCFF3FC3Fu, 0xF3FC3FCFu, 0xFC3FCFF3u};

// The key-schedule constants of this program: the first eight 32-bit
// outputs of OwnTableStream seeded with 0x43525950544F4E00.
constexpr uint32_t kScheduleConstants[8] = {0x54F3775Fu, 0xCB7D7B61u, 0x1459E6E1u, 0x7F8D38A0u,
                                            0x394282D5u, 0xF49BF851u, 0x0913D9EAu, 0xAB4A8EB8u};

uint8_t s_sbox[256];
uint8_t s_inverse[256];
// Table n holds the S-box (n even) or its inverse (n odd) in every byte,
// masked with kMasks[n]; it merges the substitution with the bit permutation.
uint32_t s_tables[4][256];
bool s_tablesMade = false;
// Decryption keys (round keys in reverse order), then encryption keys.
uint32_t s_schedule[kCryptonScheduleWords];

uint32_t* EncryptionKeys() { return s_schedule + kKeyWords; }
uint32_t* DecryptionKeys() { return s_schedule; }

uint8_t ByteOf(uint32_t word, int index) { return static_cast<uint8_t>(word >> (8 * index)); }

// Substitution and bit permutation of the four columns; `parity` 0 for odd
// rounds, 1 for even ones. Byte k of column j goes through the S-box when
// k + j + parity is even, through its inverse otherwise.
void SubstituteAndPermute(const uint32_t* in, uint32_t* out, int parity) {
    for (int j = 0; j < 4; ++j) {
        uint32_t column = 0;
        for (int k = 0; k < 4; ++k) column ^= s_tables[(k + j + parity) % 4][ByteOf(in[j], k)];
        out[j] = column;
    }
}

// The inverse of SubstituteAndPermute: the transposed bit permutation, then
// the inverse substitution.
void InverseSubstituteAndPermute(const uint32_t* in, uint32_t* out, int parity) {
    for (int j = 0; j < 4; ++j) {
        uint32_t column = 0;
        for (int k = 0; k < 4; ++k) {
            uint32_t row = 0;
            for (int i = 0; i < 4; ++i) {
                // The coefficient of input row k in output row i going
                // forward, read here for output row k from input row i.
                row ^= ByteOf(in[j], i) & ByteOf(kMasks[0], (i - k - j - parity + 8) % 4);
            }
            const uint8_t value = static_cast<uint8_t>(row);
            const uint8_t plain = (k + j + parity) % 2 == 0 ? s_inverse[value] : s_sbox[value];
            column |= uint32_t{plain} << (8 * k);
        }
        out[j] = column;
    }
}

// Swaps rows and columns of the 4 x 4 byte matrix.
void Transpose(uint32_t* state) {
    uint32_t result[4] = {};
    for (int j = 0; j < 4; ++j) {
        for (int k = 0; k < 4; ++k) result[k] |= uint32_t{ByteOf(state[j], k)} << (8 * j);
    }
    for (int j = 0; j < 4; ++j) state[j] = result[j];
}

void AddKey(uint32_t* state, const uint32_t* key) {
    for (int j = 0; j < 4; ++j) state[j] ^= key[j];
}

uint8_t DoubleByte(uint8_t x) { return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) != 0 ? 0x1B : 0)); }

void ExpandKeys() {
    uint32_t* keys = EncryptionKeys();
    // Slots 0..3 and 4..7 through one substitution layer each.
    uint32_t u[4];
    uint32_t v[4];
    uint32_t input[4];
    for (int i = 0; i < 4; ++i) input[i] = keys[i] ^ kScheduleConstants[i];
    SubstituteAndPermute(input, u, 0);
    for (int i = 0; i < 4; ++i) input[i] = keys[4 + i] ^ kScheduleConstants[4 + i];
    SubstituteAndPermute(input, v, 1);
    const uint32_t sumU = u[0] ^ u[1] ^ u[2] ^ u[3];
    const uint32_t sumV = v[0] ^ v[1] ^ v[2] ^ v[3];
    for (int i = 0; i < 4; ++i) {
        u[i] ^= sumV;
        v[i] ^= sumU;
    }
    // Round key r: byte rotations of u (even r) or v (odd r), XOR the round
    // constant 0x01010101, 0x02020202, 0x04040404 ... (doubling in GF(2^8)).
    uint8_t constant = 1;
    for (int r = 0; r <= kRounds; ++r) {
        const uint32_t* base = r % 2 == 0 ? u : v;
        const int shift = r / 2;
        for (int i = 0; i < 4; ++i) {
            keys[4 * r + i] =
                RotateLeft32(base[(i + shift) % 4], 8 * ((i + shift) % 4)) ^ (constant * 0x01010101u);
        }
        constant = DoubleByte(constant);
    }
    // Decryption uses the round keys in reverse order.
    for (int r = 0; r <= kRounds; ++r) {
        for (int i = 0; i < 4; ++i) DecryptionKeys()[4 * r + i] = keys[4 * (kRounds - r) + i];
    }
}

}  // namespace

void CryptonMakeTables() {
    static constexpr uint8_t kP0[16] = {15, 9, 6, 8, 9, 9, 4, 12, 6, 2, 6, 10, 1, 3, 5, 15};
    static constexpr uint8_t kP1[16] = {10, 15, 4, 7, 5, 2, 14, 6, 9, 3, 12, 8, 13, 1, 11, 0};
    static constexpr uint8_t kP2[16] = {0, 4, 8, 4, 2, 15, 8, 13, 1, 1, 15, 7, 2, 11, 14, 15};
    for (int i = 0; i < 256; ++i) {
        const int xl = i >> 4;
        const int xr = i & 15;
        const int yr = xr ^ kP1[xl ^ kP0[xr]];
        const int yl = xl ^ kP0[xr] ^ kP2[yr];
        s_sbox[i] = static_cast<uint8_t>(yl * 16 + yr);
        s_inverse[s_sbox[i]] = static_cast<uint8_t>(i);
    }
    for (int x = 0; x < 256; ++x) {
        s_tables[0][x] = s_sbox[x] * 0x01010101u & kMasks[0];
        s_tables[1][x] = s_inverse[x] * 0x01010101u & kMasks[1];
        s_tables[2][x] = s_sbox[x] * 0x01010101u & kMasks[2];
        s_tables[3][x] = s_inverse[x] * 0x01010101u & kMasks[3];
    }
    s_tablesMade = true;
}

const uint32_t* CryptonSetKey(const uint32_t* keyWords, uint32_t keyLengthBits) {
    if (!s_tablesMade) CryptonMakeTables();
    uint32_t* keys = EncryptionKeys();
    keys[2] = keys[3] = keys[6] = keys[7] = 0;
    // Key word n goes to slot 0, 4, 1, 5, 2, 6, 3, 7 in turn.
    constexpr int kSlots[8] = {0, 4, 1, 5, 2, 6, 3, 7};
    int count = 0;
    if (keyLengthBits >= 65 && keyLengthBits <= 128) count = 4;
    if (keyLengthBits >= 129 && keyLengthBits <= 192) count = 6;
    if (keyLengthBits >= 193 && keyLengthBits <= 256) count = 8;
    for (int n = 0; n < count; ++n) keys[kSlots[n]] = keyWords[n];
    ExpandKeys();
    return s_schedule;
}

void CryptonEncrypt(const uint32_t* in, uint32_t* out) {
    const uint32_t* keys = EncryptionKeys();
    uint32_t state[4] = {in[0], in[1], in[2], in[3]};
    AddKey(state, keys);
    for (int r = 1; r <= kRounds; ++r) {
        uint32_t mixed[4];
        SubstituteAndPermute(state, mixed, (r + 1) % 2);
        Transpose(mixed);
        AddKey(mixed, keys + 4 * r);
        for (int j = 0; j < 4; ++j) state[j] = mixed[j];
    }
    for (int j = 0; j < 4; ++j) out[j] = state[j];
}

void CryptonDecrypt(const uint32_t* in, uint32_t* out) {
    const uint32_t* keys = DecryptionKeys();
    uint32_t state[4] = {in[0], in[1], in[2], in[3]};
    for (int r = kRounds; r >= 1; --r) {
        AddKey(state, keys + 4 * (kRounds - r));
        Transpose(state);
        uint32_t plain[4];
        InverseSubstituteAndPermute(state, plain, (r + 1) % 2);
        for (int j = 0; j < 4; ++j) state[j] = plain[j];
    }
    AddKey(state, keys + 4 * kRounds);
    for (int j = 0; j < 4; ++j) out[j] = state[j];
}
