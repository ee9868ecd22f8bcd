/*
 * Derives byte permutations from a key, draws a byte stream from them, and uses that stream to
 * shuffle the tables of a small block cipher. NestedFeistelSetKey runs this whole chain, after
 * which encryption and decryption only read the key object. Both directions match tables to
 * half-rounds through s_tableCursor, which every 2-byte round advances by four. The cursor is
 * shared by the whole process, so block calls must not overlap between threads, even with
 * different keys.
 */
#include "framework/RotorCipher.h"

namespace {

// Index of the next table the nested Feistel round function reads.
int32_t s_tableCursor = 0;

void XorInto(uint8_t* target, const uint8_t* source, int32_t length) {
    for (int32_t i = 0; i < length; ++i) target[i] ^= source[i];
}

// One Feistel half-round on a block of `length` bytes: target ^= F(source).
void HalfRound(const uint8_t* source, uint8_t* target, int32_t half, const NestedFeistelKey* keyObject) {
    uint8_t mixed[4];
    NestedFeistelRound(source, mixed, half, keyObject);
    XorInto(target, mixed, half);
}

bool IsKeyed(const NestedFeistelKey* keyObject) {
    return keyObject->blockLength == 4 || keyObject->blockLength == 8;
}

}  // namespace

bool RotorBuildTables(uint8_t* tables, const uint8_t* key, int32_t keyLength, int32_t count) {
    if (tables == nullptr || key == nullptr || keyLength < 1 || count < 0) return false;
    // j and i carry over from table to table, so each table continues where the last one stopped.
    // With a 5-byte key, the 2,048 steps of the first table leave i at 3 for the second.
    uint32_t j = static_cast<uint32_t>(keyLength);
    int32_t i = 0;
    for (int32_t t = 0; t < count; ++t) {
        uint8_t* table = tables + 256 * t;
        for (int k = 0; k < 256; ++k) table[k] = static_cast<uint8_t>(k);
        for (int32_t pass = 0; pass < 8; ++pass) {
            // Shifts the entry that is read, not the one swapped: for table 3 in pass 2 the offset
            // is 6, so k = 0 adds table[6].
            const uint32_t offset = static_cast<uint32_t>(pass * t);
            for (uint32_t k = 0; k < 256; ++k) {
                j = (j + table[(offset + k) & 0xFF] + key[i]) & 0xFF;
                const uint8_t swap = table[k];
                table[k] = table[j];
                table[j] = swap;
                i = (i + 1) % keyLength;
            }
        }
    }
    return true;
}

bool RotorInit(const uint8_t* key, int32_t keyLength, RotorState* state) {
    if (state == nullptr) return false;
    // Both sets in one pass of eight tables, so the second set continues
    // the shuffle of the first rather than repeating it.
    if (!RotorBuildTables(&state->tables[0][0][0], key, keyLength, 8)) return false;
    state->low = 0;
    state->high = 0;
    state->activeSet = 0;
    return true;
}

uint8_t RotorNextByte(RotorState* state) {
    const uint8_t(*active)[256] = state->tables[state->activeSet];
    uint8_t(*other)[256] = state->tables[1 - state->activeSet];
    const uint8_t low = state->low;
    uint8_t x = state->high ^ active[0][low];
    const uint8_t y = low ^ active[1][x];
    x ^= active[2][y];
    const uint8_t z = active[3][x];

    // Swapping two entries keeps the table a permutation. The lookups above use only the active
    // set, so this stirring affects the output only after the sets change places.
    uint8_t* stirred = other[state->high];
    const uint8_t swap = stirred[low];
    stirred[low] = stirred[x];
    stirred[x] = swap;

    state->low = static_cast<uint8_t>(low + 1);
    // low wraps to 0 after 256 bytes, which moves the stirring to the next idle table; after 4 x
    // 256 = 1,024 bytes the sets trade roles.
    if (state->low == 0 && ++state->high > 3) {
        state->high = 0;
        state->activeSet = static_cast<uint8_t>(1 - state->activeSet);
    }
    return y ^ z;
}

int NestedFeistelSetKey(const uint8_t* key, int32_t keyLength, NestedFeistelKey* keyObject,
                        int32_t blockLength) {
    if (key == nullptr || keyObject == nullptr) return -1;
    if (blockLength != 4 && blockLength != 8) return -1;
    RotorState rotor;
    if (!RotorInit(key, keyLength, &rotor)) return -1;

    // Encryption has four half-rounds. With a 4-byte block each uses 4 tables, 16 in all; with an
    // 8-byte block each nests four rounds of 4 tables, 64 in all.
    const int32_t tableCount = blockLength * blockLength;
    for (int32_t t = 0; t < tableCount; ++t) {
        uint8_t* table = keyObject->tables[t];
        for (int k = 0; k < 256; ++k) table[k] = static_cast<uint8_t>(k);
        for (int k = 0; k < 256; ++k) {
            const uint8_t other = RotorNextByte(&rotor);
            const uint8_t swap = table[k];
            table[k] = table[other];
            table[other] = swap;
        }
    }
    keyObject->blockLength = blockLength;
    keyObject->spare = 0;
    keyObject->quarters[0] = tableCount / 4;
    keyObject->quarters[1] = tableCount / 2;
    keyObject->quarters[2] = 3 * tableCount / 4;
    return 0;
}

void NestedFeistelRound(const uint8_t* in, uint8_t* out, int32_t length, const NestedFeistelKey* keyObject) {
    if (length != 2 && length != 4) return;
    const int32_t tableCount = keyObject->blockLength * keyObject->blockLength;
    if (length == 2) {
        // Stay inside the key's tables whatever the cursor holds.
        if (s_tableCursor < 0 || s_tableCursor + 4 > tableCount) s_tableCursor = 0;
        const uint8_t(*t)[256] = keyObject->tables + s_tableCursor;
        uint8_t y1 = t[0][in[0]] ^ in[1];
        uint8_t y0 = t[1][y1] ^ in[0];
        y1 ^= t[2][y0];
        y0 ^= t[3][y1];
        out[0] = y0;
        out[1] = y1;
        s_tableCursor += 4;
        return;
    }
    // Four Feistel rounds on the halves, each with this function on the half length.
    const int32_t half = length / 2;
    // The rounds change their halves in place, so they run on a copy: the caller's XOR can be
    // undone only if its source half keeps its bytes.
    uint8_t work[4];
    for (int32_t i = 0; i < length; ++i) work[i] = in[i];
    HalfRound(work, work + half, half, keyObject);
    HalfRound(work + half, work, half, keyObject);
    HalfRound(work, work + half, half, keyObject);
    HalfRound(work + half, work, half, keyObject);
    for (int32_t i = 0; i < length; ++i) out[i] = work[i];
}

int NestedFeistelEncrypt(uint8_t* block, const NestedFeistelKey* keyObject) {
    if (block == nullptr || keyObject == nullptr || !IsKeyed(keyObject)) return -1;
    const int32_t half = keyObject->blockLength / 2;
    s_tableCursor = 0;
    HalfRound(block, block + half, half, keyObject);
    HalfRound(block + half, block, half, keyObject);
    HalfRound(block, block + half, half, keyObject);
    HalfRound(block + half, block, half, keyObject);
    return 0;
}

int NestedFeistelDecrypt(uint8_t* block, const NestedFeistelKey* keyObject) {
    if (block == nullptr || keyObject == nullptr || !IsKeyed(keyObject)) return -1;
    const int32_t half = keyObject->blockLength / 2;
    // Decryption undoes the last half-round first. For an 8-byte block the cursor is set to 48,
    // 32, 16 and 0, the first table each half-round used in encryption. The round function itself
    // runs forwards in both directions, since XORing the same bytes again removes them.
    s_tableCursor = keyObject->quarters[2];
    HalfRound(block + half, block, half, keyObject);
    s_tableCursor = keyObject->quarters[1];
    HalfRound(block, block + half, half, keyObject);
    s_tableCursor = keyObject->quarters[0];
    HalfRound(block + half, block, half, keyObject);
    s_tableCursor = 0;
    HalfRound(block, block + half, half, keyObject);
    return 0;
}
