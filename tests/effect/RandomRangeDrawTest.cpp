#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "effect/RandomRangeDraw.h"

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

}  // namespace
