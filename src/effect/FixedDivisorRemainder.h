#pragma once

#include <cstdint>
#include <limits>

// `value % divisor` in 64 bits, for a divisor fixed when the remainder is
// made and values that come again and again: a 64-bit division is one of
// the slowest instructions, two multiplications take a few cycles.
//
// For a value n of 0..2^32-1 and a divisor d of 2..2^32-1 the remainder is
// worked out without dividing (Lemire, Kaser and Kurz, "Faster remainder by
// direct computation", 2019): with M = ceil(2^64 / d), the low 64 bits of
// M * n are the fraction of n / d in 64 bits, and that fraction times d,
// shifted right by 64, is the remainder, exactly, for every such n and d.
// A value that is not negative has the same remainder signed or unsigned by
// a positive divisor. Negative values, other divisors and targets without
// 128-bit products take the division.
class FixedDivisorRemainder {
public:
    // The remainder by 1.
    FixedDivisorRemainder() = default;
    // The divisor must not be 0.
    explicit FixedDivisorRemainder(int64_t divisor)
        : m_divisor(divisor), m_multiplier(MultiplierFor(divisor)) {}

    int64_t Of(int32_t value) const {
#if defined(__SIZEOF_INT128__)
        if (m_multiplier != 0 && value >= 0) {
            const uint64_t fraction = m_multiplier * static_cast<uint32_t>(value);
            const auto product = static_cast<Unsigned128>(fraction) * static_cast<uint64_t>(m_divisor);
            return static_cast<int64_t>(product >> 64);
        }
#endif
        return value % m_divisor;
    }

private:
#if defined(__SIZEOF_INT128__)
    // A compiler extension, hence the keyword that keeps pedantic warnings quiet.
    __extension__ using Unsigned128 = unsigned __int128;
    static constexpr bool kMultiplies = true;
#else
    static constexpr bool kMultiplies = false;
#endif

    // M for the divisor, or 0 when values are divided by it. M is never 0
    // itself: ceil(2^64 / d) is 2 or more for d up to 2^63.
    static uint64_t MultiplierFor(int64_t divisor) {
        if (!kMultiplies || divisor < 2 || divisor > std::numeric_limits<uint32_t>::max()) return 0;
        return std::numeric_limits<uint64_t>::max() / static_cast<uint64_t>(divisor) + 1;
    }

    int64_t m_divisor = 1;
    uint64_t m_multiplier = 0;
};
