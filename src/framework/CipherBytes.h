#pragma once

#include <cstddef>
#include <cstdint>

// Byte-order helpers of the cipher and hash suite.
void StoreU32LE(uint32_t value, uint8_t* out);
void StoreU16LE(uint16_t value, uint8_t* out);
uint32_t LoadU32LE(const uint8_t* bytes);
// The second word's low 16 bits above the first word's low 16 bits.
uint32_t JoinU16Pair(const uint32_t* words);

uint32_t RotateLeft32(uint32_t x, int bits);
uint32_t RotateRight32(uint32_t x, int bits);

// Several members of the suite use substitution tables and constants of
// their own rather than published ones. They are drawn once from this
// generator (SplitMix64), each table from its own fixed seed, so they are
// the same in every run and on every machine. Changing a seed changes the
// member's output.
class OwnTableStream {
public:
    explicit OwnTableStream(uint64_t seed) : m_state(seed) {}

    uint64_t Next64();
    uint32_t Next32() { return static_cast<uint32_t>(Next64() >> 32); }
    // A value in 0..bound-1 (bound >= 1).
    uint32_t Below(uint32_t bound) { return static_cast<uint32_t>(Next64() % bound); }

    // Fills `table` with a permutation of 0..count-1.
    template <typename T>
    void Permutation(T* table, size_t count) {
        for (size_t i = 0; i < count; ++i) table[i] = static_cast<T>(i);
        for (size_t i = count - 1; i > 0; --i) {
            const size_t j = Below(static_cast<uint32_t>(i + 1));
            const T swap = table[i];
            table[i] = table[j];
            table[j] = swap;
        }
    }

private:
    uint64_t m_state;
};
