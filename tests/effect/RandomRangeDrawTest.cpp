#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "effect/EffectLookups.h"
#include "effect/RandomRangeDraw.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "support/ScopedServices.h"

namespace {

struct Bounds {
    float a;
    float b;
};

// Each pair of bounds drawn from many times by RandomRange and by a draw
// made for them, each from its own source seeded alike: every value is the
// same bit for bit, and both sources are left at the same point.
TEST(RandomRangeDrawTest, DrawsWhatRandomRangeDrawsFromTheSameSequence) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Bounds> cases = {
        {20.0f, 100.0f}, {100.0f, 20.0f}, {2.0f, -1.0f},    {-2.0f, 2.0f},     {0.19f, 0.31f},
        {3.0f, 3.0f},    {0.0f, 0.0f},    {-0.05f, 0.05f},  {1.0e8f, 2.0e8f},  {-3.0e9f, 4.0e9f},
        {inf, inf},      {-inf, 5.0f},    {0.0f, 1.0e-3f},  {12345.6f, 0.7f},
    };
    for (const Bounds& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
        const RandomRangeDraw draw(c.a, c.b);
        platform::CRuntimeRandom referenceSource;
        platform::CRuntimeRandom drawSource;
        referenceSource.Seed(77);
        drawSource.Seed(77);
        for (int i = 0; i < 2000; ++i) {
            float expected;
            {
                const testkit::ScopedServices services(platform::Services{.random = &referenceSource});
                expected = RandomRange(c.a, c.b);
            }
            const testkit::ScopedServices services(platform::Services{.random = &drawSource});
            ASSERT_EQ(std::bit_cast<uint32_t>(draw.Draw()), std::bit_cast<uint32_t>(expected)) << "draw " << i;
        }
        EXPECT_EQ(referenceSource.Rand(), drawSource.Rand());
    }
}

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

}  // namespace
