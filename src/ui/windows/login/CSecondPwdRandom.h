#pragma once

#include <array>
#include <cstdint>
#include <utility>

// The random source of the second-password keypad: a linear congruential
// generator whose constants the character server shares, so that a seed it
// sends gives the client and the server the same keypad permutation.
//
// The permutation only hides which digit was clicked from someone who sees
// a request without its seed; both travel over the same connection, so it is
// no protection of the code on the wire.
class CSecondPwdRandom {
public:
    static constexpr uint32_t kMultiplier = 1664525u;
    static constexpr uint32_t kIncrement = 1013904223u;
    static constexpr int32_t kDigitCount = 10;

    using Digits = std::array<uint8_t, kDigitCount>;

    explicit CSecondPwdRandom(uint32_t seed) : m_state(seed) {}

    // Steps the state and answers it modulo `bound` (not 0).
    uint32_t Draw(uint32_t bound) {
        m_state = m_state * m_multiplier + m_increment;
        return m_state % bound;
    }

    // The digits 0 to 9 shuffled by a generator seeded with `seed`: for i
    // from 1 to 9, entry i is swapped with entry Draw(i + 1) when they differ.
    static Digits ShuffledDigits(uint32_t seed) {
        Digits digits{};
        for (int32_t i = 0; i < kDigitCount; ++i) digits[i] = static_cast<uint8_t>(i);
        CSecondPwdRandom random(seed);
        for (uint32_t i = 1; i < kDigitCount; ++i) {
            const uint32_t j = random.Draw(i + 1);
            if (j != i) std::swap(digits[i], digits[j]);
        }
        return digits;
    }

private:
    uint32_t m_state;
    uint32_t m_multiplier = kMultiplier;
    uint32_t m_increment = kIncrement;
};
