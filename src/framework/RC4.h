#pragma once

#include <cstddef>
#include <cstdint>

// The RC4 stream cipher. Encryption and decryption are the same operation.
// The state belongs to the caller and to one thread at a time.
struct RC4State {
    uint32_t x = 0;
    uint32_t y = 0;
    // The permutation, one value 0..255 per entry.
    uint32_t m[256] = {};
};

// Keys the state with `keyLength` bytes of `key`; a key longer than 256 bytes
// uses its first 256 bytes. A missing key or a length below 1 leaves the
// state unchanged and returns false.
bool RC4SetKey(RC4State* state, int32_t keyLength, const uint8_t* key);

// XORs `length` bytes of `in` with the next keystream bytes into `out`;
// successive calls continue one keystream. `in` and `out` may be the same
// buffer.
void RC4Transform(RC4State* state, size_t length, const uint8_t* in, uint8_t* out);
