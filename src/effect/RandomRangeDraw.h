#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>

#include "effect/EffectLookups.h"
#include "effect/FixedDivisorRemainder.h"

// RandomRange(a, b) (EffectLookups.h) made ready for bounds that are drawn
// from again and again: what depends on the bounds alone (the first bound's
// tenths and the number of choices, with what takes a draw's remainder by
// it without dividing) is worked out once, when the draw is made for them,
// and each Draw only takes the random value.
// DrawOnce is RandomRange itself: a draw made and used at once, which
// divides.
class RandomRangeDraw {
public:
    // The draw for the bounds (0, 0).
    RandomRangeDraw() = default;
    RandomRangeDraw(float a, float b)
        : m_a(a), m_b(b), m_low(TruncatedTenths(a)), m_choices(ChoicesFrom(m_low, b)) {}

    // Whether the draw was made for these very bounds, bit for bit (so
    // that bounds that are not a number are told apart too).
    bool IsFor(float a, float b) const {
        return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(m_a) &&
               std::bit_cast<uint32_t>(b) == std::bit_cast<uint32_t>(m_b);
    }

    float Draw() const { return GivesFirstBound() ? m_a : FromTenths(DrawTenths()); }

    // Whether Draw gives the first bound without a draw: the bounds are equal.
    bool GivesFirstBound() const { return m_a == m_b; }
    float GetFirstBound() const { return m_a; }
    // Of bounds that differ, one draw in tenths, which Draw gives as FromTenths.
    int64_t DrawTenths() const { return m_low + m_choices.Of(EffectRandom()); }
    // A value in tenths as a draw gives it.
    static float FromTenths(int64_t tenths) { return static_cast<float>(static_cast<double>(tenths) * 0.1); }

    // The one draw of a draw made for (a, b), without working out what
    // only later draws would use.
    static float DrawOnce(float a, float b) {
        if (a == b) return a;
        const int64_t low = TruncatedTenths(a);
        return FromTenths(low + EffectRandom() % ChoicesFrom(low, b));
    }

private:
    // Tenths beyond this size are clamped, so that the conversion to an integer stays defined.
    static constexpr float kLargestTenths = 1.0e9f;

    // A bound that is not a number (from a broken effect file) counts as 0:
    // it has no integer, and its conversion would be undefined.
    static int64_t TruncatedTenths(float value) {
        const float tenths = value * 10.0f;
        if (tenths != tenths) return 0;
        return static_cast<int64_t>(std::clamp(tenths, -kLargestTenths, kLargestTenths));
    }
    // The number of tenths from `low`, the first bound's, to the second bound's, both included.
    static int64_t ChoicesFrom(int64_t low, float b) { return std::llabs(TruncatedTenths(b) - low) + 1; }

    float m_a = 0.0f;
    float m_b = 0.0f;
    int64_t m_low = 0;
    // A draw's remainder by the number of choices.
    FixedDivisorRemainder m_choices;
};
