#pragma once

#include <cstdint>

// SplitMix64 written out for the tests from its published definition, so
// that the tables and constants the cipher suite draws from it can be
// checked without calling the suite's own generator.
class SplitMix64Reference {
public:
    explicit SplitMix64Reference(uint64_t seed) : m_state(seed) {}

    uint64_t Next64() {
        m_state += 0x9E3779B97F4A7C15ull;
        uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The high half of the next 64-bit output.
    uint32_t Next32() { return static_cast<uint32_t>(Next64() >> 32); }

private:
    uint64_t m_state;
};
