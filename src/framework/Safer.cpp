/*
 * Encrypts and decrypts 8-byte blocks with a key schedule whose first byte is the round count.
 * Each round mixes in one 8-byte subkey, sends the bytes through the exponent or logarithm table,
 * mixes in a second subkey, then spreads the bytes by three layers of Pht and a reordering.
 * SaferDecrypt walks the same subkeys from the end and undoes each step in reverse.
 */
#include "framework/Safer.h"

namespace {

uint8_t s_exp[256];
uint8_t s_log[256];

uint8_t Rol8(uint8_t x, int bits) { return static_cast<uint8_t>((x << bits) | (x >> (8 - bits))); }

// Pseudo-Hadamard transform and its inverse.
void Pht(uint8_t& x, uint8_t& y) {
    // The new y is x + y and the new x is 2x + y, modulo 256: (1, 2) becomes (4, 3). The inverse
    // must recover x first, since it needs it to get y back.
    y = static_cast<uint8_t>(y + x);
    x = static_cast<uint8_t>(x + y);
}

void InversePht(uint8_t& x, uint8_t& y) {
    x = static_cast<uint8_t>(x - y);
    y = static_cast<uint8_t>(y - x);
}

uint32_t RoundsOf(const uint8_t* expandedKey) {
    return expandedKey[0] > kSaferMaxRounds ? kSaferMaxRounds : expandedKey[0];
}

}  // namespace

void SaferInitTables() {
    uint32_t value = 1;
    for (int i = 0; i < 256; ++i) {
        s_exp[i] = static_cast<uint8_t>(value & 0xFF);  // 45^128 mod 257 = 256 becomes 0
        s_log[s_exp[i]] = static_cast<uint8_t>(i);
        // The powers of 45 modulo 257 run through 1 to 256 without repeating, so all 256 entries
        // of both tables are set and each table undoes the other.
        value = value * 45 % 257;
    }
}

void SaferExpandKey(const uint8_t* keyHalf1, const uint8_t* keyHalf2, uint32_t rounds, bool strengthened,
                    uint8_t* expandedKey) {
    if (rounds > kSaferMaxRounds) rounds = kSaferMaxRounds;
    uint8_t* key = expandedKey;
    *key++ = static_cast<uint8_t>(rounds);
    // Nine bytes each: the key half and its parity byte.
    uint8_t ka[9] = {};
    uint8_t kb[9] = {};
    for (int j = 0; j < 8; ++j) {
        ka[j] = Rol8(keyHalf1[j], 5);
        ka[8] ^= ka[j];
        kb[j] = keyHalf2[j];
        kb[8] ^= kb[j];
        *key++ = kb[j];
    }
    for (uint32_t i = 1; i <= rounds; ++i) {
        for (int j = 0; j < 9; ++j) {
            ka[j] = Rol8(ka[j], 6);
            kb[j] = Rol8(kb[j], 6);
        }
        for (uint32_t j = 0; j < 8; ++j) {
            // The strengthened schedule slides an 8-byte window over the nine bytes: in round 1,
            // ka supplies bytes 1 to 8, and kb bytes 2 to 8, then 0. Otherwise the parity byte
            // goes unused. The table index peaks in the kb loop at 18 * 13 + 7 + 10 = 251, within
            // the 256 entries.
            const uint8_t source = strengthened ? ka[(j + 2 * i - 1) % 9] : ka[j];
            *key++ = static_cast<uint8_t>(source + s_exp[s_exp[18 * i + j + 1]]);
        }
        for (uint32_t j = 0; j < 8; ++j) {
            const uint8_t source = strengthened ? kb[(j + 2 * i) % 9] : kb[j];
            *key++ = static_cast<uint8_t>(source + s_exp[s_exp[18 * i + j + 10]]);
        }
    }
}

void SaferEncrypt(const uint8_t* in, const uint8_t* expandedKey, uint8_t* out) {
    uint8_t a = in[0], b = in[1], c = in[2], d = in[3], e = in[4], f = in[5], g = in[6], h = in[7];
    const uint32_t rounds = RoundsOf(expandedKey);
    const uint8_t* key = expandedKey + 1;
    auto mixIn = [&](const uint8_t* k) {
        a ^= k[0];
        b = static_cast<uint8_t>(b + k[1]);
        c = static_cast<uint8_t>(c + k[2]);
        d ^= k[3];
        e ^= k[4];
        f = static_cast<uint8_t>(f + k[5]);
        g = static_cast<uint8_t>(g + k[6]);
        h ^= k[7];
    };
    for (uint32_t round = 0; round < rounds; ++round) {
        mixIn(key);
        key += 8;
        // Bytes that were XORed with the first subkey take the exponent and then an addition;
        // those that were added take the logarithm and then an XOR.
        a = static_cast<uint8_t>(s_exp[a] + key[0]);
        b = s_log[b] ^ key[1];
        c = s_log[c] ^ key[2];
        d = static_cast<uint8_t>(s_exp[d] + key[3]);
        e = static_cast<uint8_t>(s_exp[e] + key[4]);
        f = s_log[f] ^ key[5];
        g = s_log[g] ^ key[6];
        h = static_cast<uint8_t>(s_exp[h] + key[7]);
        key += 8;
        Pht(a, b), Pht(c, d), Pht(e, f), Pht(g, h);
        Pht(a, c), Pht(e, g), Pht(b, d), Pht(f, h);
        Pht(a, e), Pht(b, f), Pht(c, g), Pht(d, h);
        uint8_t t = b;
        b = e;
        e = c;
        c = t;
        t = d;
        d = f;
        f = g;
        g = t;
    }
    mixIn(key);
    out[0] = a, out[1] = b, out[2] = c, out[3] = d, out[4] = e, out[5] = f, out[6] = g, out[7] = h;
}

void SaferDecrypt(const uint8_t* in, const uint8_t* expandedKey, uint8_t* out) {
    uint8_t a = in[0], b = in[1], c = in[2], d = in[3], e = in[4], f = in[5], g = in[6], h = in[7];
    const uint32_t rounds = RoundsOf(expandedKey);
    // Points at the last subkey, behind the count byte and two subkeys per round: with 6 rounds,
    // offset 1 + 8 * 12 = 97.
    const uint8_t* key = expandedKey + 1 + 8 * (2 * rounds);
    h ^= key[7];
    g = static_cast<uint8_t>(g - key[6]);
    f = static_cast<uint8_t>(f - key[5]);
    e ^= key[4];
    d ^= key[3];
    c = static_cast<uint8_t>(c - key[2]);
    b = static_cast<uint8_t>(b - key[1]);
    a ^= key[0];
    for (uint32_t round = 0; round < rounds; ++round) {
        uint8_t t = e;
        e = b;
        b = c;
        c = t;
        t = f;
        f = d;
        d = g;
        g = t;
        InversePht(a, e), InversePht(b, f), InversePht(c, g), InversePht(d, h);
        InversePht(a, c), InversePht(e, g), InversePht(b, d), InversePht(f, h);
        InversePht(a, b), InversePht(c, d), InversePht(e, f), InversePht(g, h);
        key -= 8;
        h = static_cast<uint8_t>(h - key[7]);
        g ^= key[6];
        f ^= key[5];
        e = static_cast<uint8_t>(e - key[4]);
        d = static_cast<uint8_t>(d - key[3]);
        c ^= key[2];
        b ^= key[1];
        a = static_cast<uint8_t>(a - key[0]);
        key -= 8;
        // s_log undoes s_exp and the other way round, for the wrapped value too: s_exp[128] is 0
        // and s_log[0] is 128.
        h = s_log[h] ^ key[7];
        g = static_cast<uint8_t>(s_exp[g] - key[6]);
        f = static_cast<uint8_t>(s_exp[f] - key[5]);
        e = s_log[e] ^ key[4];
        d = s_log[d] ^ key[3];
        c = static_cast<uint8_t>(s_exp[c] - key[2]);
        b = static_cast<uint8_t>(s_exp[b] - key[1]);
        a = s_log[a] ^ key[0];
    }
    // Written only after all input is read, so in and out may be the same buffer.
    out[0] = a, out[1] = b, out[2] = c, out[3] = d, out[4] = e, out[5] = f, out[6] = g, out[7] = h;
}
