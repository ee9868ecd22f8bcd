/*
 * Checks RandomRange and VectorAngleDeg against worked results. A scripted random source replaces
 * the real one, so the number drawn, and whether one is drawn at all, is known for each call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "effect/EffectLookups.h"
#include "platform/Services.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"

namespace {

// Here draw is the raw number from the random source. With the bounds cut to whole tenths, the
// result is the first bound plus draw modulo the number of choices, which is the distance between
// the bounds plus one.
struct RandomRangeCase {
    float a;
    float b;
    int draw;
    float expected;
};

TEST(EffectLookupsTest, RandomRangeCountsTenthsFromTheFirstBound) {
    const std::vector<RandomRangeCase> cases = {
        {0.0f, 1.0f, 0, 0.0f},    // 11 choices from 0
        {0.0f, 1.0f, 10, 1.0f},   //
        {0.0f, 1.0f, 11, 0.0f},   // 11 mod 11
        {0.5f, 0.7f, 4, 0.6f},    // 5 + 4 mod 3 tenths
        {2.0f, -1.0f, 0, 2.0f},   // the base stays 2: 31 choices upwards
        {2.0f, -1.0f, 30, 5.0f},  //
        {2.0f, -1.0f, 31, 2.0f},  //
        {-1.0f, 0.0f, 5, -0.5f},  // -10 + 5 tenths
        {0.19f, 0.31f, 1, 0.2f},  // 1.9 and 3.1 truncate to 1 and 3
    };
    for (const RandomRangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ".." << c.b << " draw " << c.draw);
        // A new source for each case, so the count of one draw below belongs to that case alone.
        testkit::ScriptedRandom random{c.draw};
        testkit::ScopedServices services(platform::Services{.random = &random});
        EXPECT_NEAR(RandomRange(c.a, c.b), c.expected, 1e-6f);
        EXPECT_EQ(random.Draws(), 1u);
    }
}

TEST(EffectLookupsTest, RandomRangeOfEqualBoundsIsThatBoundWithoutADraw) {
    testkit::ScriptedRandom random{7};
    testkit::ScopedServices services(platform::Services{.random = &random});
    EXPECT_EQ(RandomRange(3.0f, 3.0f), 3.0f);
    // The bound comes back whole; counting in tenths would have turned 0.25 into 0.2.
    EXPECT_EQ(RandomRange(0.25f, 0.25f), 0.25f);
    EXPECT_EQ(random.Draws(), 0u);
}

struct VectorAngleCase {
    float x;
    float y;
    double expected;
};

TEST(EffectLookupsTest, VectorAngleDegUsesThePiOfTheEffectsAndMirrorsBelowTheXAxis) {
    // degrees = arccos(x / length) / 3.141592 * 180; 360 minus that for y < 0.
    // 180 / 3.141592 = 57.29579... * (pi / 2) = 90.0000187, * pi = 180.0000374.
    const std::vector<VectorAngleCase> cases = {
        {1.0f, 0.0f, 0.0},          {0.0f, 1.0f, 90.0000187}, {-1.0f, 0.0f, 180.0000374},
        {0.0f, -1.0f, 269.9999813}, {3.0f, 3.0f, 45.0000094}, {1.0f, -1.0f, 314.9999906},
        {0.0f, 0.0f, 0.0},  // no direction
    };
    for (const VectorAngleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // The tolerance allows for float rounding but stays below 0.0000374, the gap between the
        // expected half turn and an exact 180.
        EXPECT_NEAR(VectorAngleDeg(c.x, c.y), c.expected, 2e-5);
    }
    EXPECT_GT(VectorAngleDeg(-1.0f, 0.0f), 180.00002f);  // not the exact 180
}

}  // namespace
