#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "effect/EffectLookups.h"
#include "effect/RandomRangeDraw.h"
#include "platform/Services.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"

namespace {

TEST(RandomRangeDrawTest, IsForTheVeryBoundsItWasMadeFor) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(RandomRangeDraw().IsFor(0.0f, 0.0f));
    EXPECT_FALSE(RandomRangeDraw().IsFor(-0.0f, 0.0f));
    const RandomRangeDraw draw(20.0f, 100.0f);
    EXPECT_TRUE(draw.IsFor(20.0f, 100.0f));
    EXPECT_FALSE(draw.IsFor(100.0f, 20.0f));
    EXPECT_FALSE(draw.IsFor(20.0f, 100.5f));
    EXPECT_TRUE(RandomRangeDraw(nan, 1.0f).IsFor(nan, 1.0f));
}

// A kept draw gives what RandomRange gives for the same bounds and random
// values, draw after draw: values past the number of choices, the largest
// of either sign, and negative ones.
TEST(RandomRangeDrawTest, KeptDrawsGiveWhatRandomRangeGives) {
    // 801 choices, 31 upwards, none, one, 2e9 + 1 (the bounds are clamped),
    // 151 from -5 and 3e9 + 1.
    const std::vector<std::pair<float, float>> bounds = {
        {20.0f, 100.0f},     {2.0f, -1.0f},   {0.0f, 0.0f},   {3.0f, 3.05f},
        {-1.0e12f, 1.0e12f}, {-5.0f, -20.0f}, {0.0f, 3.0e8f},
    };
    const std::initializer_list<int> values = {
        0, 1, 800, 801, 802, 32767, -1, -802, 2147483647, -2147483647 - 1, 12345, 40000, 99999, 1000000007};
    for (const auto& [a, b] : bounds) {
        SCOPED_TRACE(testing::Message() << a << ".." << b);
        const RandomRangeDraw kept(a, b);
        testkit::ScriptedRandom keptRandom(values);
        testkit::ScriptedRandom onceRandom(values);
        for (size_t i = 0; i < values.size(); ++i) {
            float fromKept = 0.0f;
            {
                testkit::ScopedServices services(platform::Services{.random = &keptRandom});
                fromKept = kept.Draw();
            }
            testkit::ScopedServices services(platform::Services{.random = &onceRandom});
            EXPECT_EQ(std::bit_cast<uint32_t>(fromKept), std::bit_cast<uint32_t>(RandomRange(a, b)))
                << "draw " << i;
        }
        EXPECT_EQ(keptRandom.Draws(), onceRandom.Draws());
    }
}

// A bound that is not a number, as a broken effect file can give, counts as
// 0: the draw stays within the other bound's reach, kept or made at once.
TEST(RandomRangeDrawTest, ABoundThatIsNotANumberCountsAsZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // (a, b, the random value, the draw): tenths from a's, 0 for NaN, upwards
    // by the value's remainder by |b - a| + 1 tenths.
    struct Case {
        float a;
        float b;
        int random;
        float drawn;
    };
    const std::vector<Case> cases = {
        {nan, 1.0f, 3, 0.3f},    // 0 + 3 % 11
        {nan, 1.0f, 14, 0.3f},   // 0 + 14 % 11
        {1.0f, nan, 3, 1.3f},    // 10 + 3 % 11
        {nan, -2.0f, 25, 0.4f},  // 0 + 25 % 21
        {nan, nan, 7, 0.0f},     // one choice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ".." << c.b << " drawing " << c.random);
        testkit::ScriptedRandom onceRandom({c.random});
        {
            testkit::ScopedServices services(platform::Services{.random = &onceRandom});
            EXPECT_FLOAT_EQ(RandomRange(c.a, c.b), c.drawn);
        }
        testkit::ScriptedRandom keptRandom({c.random});
        testkit::ScopedServices services(platform::Services{.random = &keptRandom});
        EXPECT_FLOAT_EQ(RandomRangeDraw(c.a, c.b).Draw(), c.drawn);
    }
}

}  // namespace
