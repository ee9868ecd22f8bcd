#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>

#include "effect/EffectLookups.h"

// RandomRange(a, b) (EffectLookups.h) made ready for bounds that are drawn
// from again and again: what depends on the bounds alone (whether they are
// equal, the first bound's tenths and the number of choices) is worked out
// once, when the draw is made for them, and each Draw only takes the random
// value. RandomRange itself is a draw made and used at once.
class RandomRangeDraw {
public:
    // The draw for the bounds (0, 0).
    RandomRangeDraw() = default;
    RandomRangeDraw(float a, float b)
        : m_a(a),
          m_b(b),
          m_equalBounds(a == b),
          m_low(TruncatedTenths(a)),
          m_choices(std::llabs(TruncatedTenths(b) - m_low) + 1) {}

    // Whether the draw was made for these very bounds, bit for bit (so
    // that bounds that are not a number are told apart too).
    bool IsFor(float a, float b) const {
        return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(m_a) &&
               std::bit_cast<uint32_t>(b) == std::bit_cast<uint32_t>(m_b);
    }

    float Draw() const {
        if (m_equalBounds) return m_a;
        const int64_t tenths = m_low + EffectRandom() % m_choices;
        return static_cast<float>(static_cast<double>(tenths) * 0.1);
    }

private:
    // Tenths beyond this size are clamped, so that the conversion to an integer stays defined.
    static constexpr float kLargestTenths = 1.0e9f;

    static int64_t TruncatedTenths(float value) {
        return static_cast<int64_t>(std::clamp(value * 10.0f, -kLargestTenths, kLargestTenths));
    }

    float m_a = 0.0f;
    float m_b = 0.0f;
    bool m_equalBounds = true;
    int64_t m_low = 0;
    int64_t m_choices = 1;
};
