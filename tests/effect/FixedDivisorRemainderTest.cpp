#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "effect/FixedDivisorRemainder.h"

namespace {

constexpr int32_t kLargestValue = std::numeric_limits<int32_t>::max();
constexpr int32_t kSmallestValue = std::numeric_limits<int32_t>::min();
constexpr int64_t kLargestUnsigned32 = std::numeric_limits<uint32_t>::max();

struct RemainderCase {
    int64_t divisor;
    int32_t value;
    int64_t expected;
};

TEST(FixedDivisorRemainderTest, GivesTheSignedRemainderOfTheValue) {
    const std::vector<RemainderCase> cases = {
        {801, 0, 0},
        {801, 800, 800},
        {801, 801, 0},
        {801, 32767, 727},  // 32767 - 40 * 801
        {1, 12345, 0},
        {2, kLargestValue, 1},
        {1024, 5000, 904},  // 5000 - 4 * 1024
        {2000000001, kLargestValue, 147483646},
        {kLargestUnsigned32, kLargestValue, kLargestValue},
        {kLargestUnsigned32 + 1, 5, 5},  // beyond 32 bits: divided
        {10, -7, -7},                    // a negative value keeps its sign
        {801, -802, -1},
        {3, kSmallestValue, -2},  // -2147483648 = -715827882 * 3 - 2
        {-3, 7, 1},               // a negative divisor: the sign of the value
        {std::numeric_limits<int64_t>::min() + 1, 5, 5},
    };
    for (const RemainderCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " % " << c.divisor);
        EXPECT_EQ(FixedDivisorRemainder(c.divisor).Of(c.value), c.expected);
    }
    EXPECT_EQ(FixedDivisorRemainder().Of(kLargestValue), 0);
}

// The divisors around every power of two up to 2^32, a run of small ones
// and some odd large ones.
std::vector<int64_t> SweptDivisors() {
    std::vector<int64_t> divisors;
    for (int64_t divisor = 1; divisor <= 1100; ++divisor) divisors.push_back(divisor);
    for (int shift = 11; shift <= 32; ++shift) {
        const int64_t power = int64_t{1} << shift;
        for (int64_t near = power - 3; near <= power + 3; ++near) divisors.push_back(near);
    }
    for (const int64_t divisor : {10007LL, 65521LL, 1000003LL, 2000000001LL, 2147483647LL, 3000000019LL})
        divisors.push_back(divisor);
    return divisors;
}

// The values of the C runtime's generator (0..32767), the values next to
// multiples of the divisor spread up to the largest value and next to the
// last multiple, and a spread of others of either sign.
std::vector<int32_t> SweptValues(int64_t divisor) {
    std::vector<int32_t> values;
    for (int32_t value = 0; value <= 32767; value += divisor < 64 ? 1 : 31) values.push_back(value);
    for (int64_t multiple = divisor; multiple <= kLargestValue;
         multiple += divisor * (multiple / divisor + 1)) {
        for (int64_t value = multiple - 1; value <= multiple + 1 && value <= kLargestValue; ++value)
            values.push_back(static_cast<int32_t>(value));
    }
    const int64_t lastMultiple = kLargestValue / divisor * divisor;
    for (int64_t value = lastMultiple - 1; value <= lastMultiple + 1 && value <= kLargestValue; ++value)
        values.push_back(static_cast<int32_t>(value));
    uint32_t state = 12345;
    for (int i = 0; i < 1000; ++i) {
        state = state * 1664525u + 1013904223u;
        values.push_back(static_cast<int32_t>(state));
    }
    values.push_back(kLargestValue);
    values.push_back(kSmallestValue);
    return values;
}

TEST(FixedDivisorRemainderTest, AgreesWithTheDivisionOverManyDivisorsAndValues) {
    for (const int64_t divisor : SweptDivisors()) {
        const FixedDivisorRemainder remainder(divisor);
        for (const int32_t value : SweptValues(divisor)) {
            const int64_t divided = value % divisor;
            if (remainder.Of(value) != divided) {
                ADD_FAILURE() << value << " % " << divisor << ": " << remainder.Of(value) << " instead of "
                              << divided;
                return;
            }
        }
    }
}

}  // namespace
