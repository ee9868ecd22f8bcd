/*
 * Checks the ray tests against boxes and triangles and the distance from a point to a ray's line,
 * using shapes around the origin whose results can be worked out by hand. Distances along a ray
 * are counted in multiples of its direction vector, and its length is a limit in the same units.
 * Some functions apply that limit and others ignore it, so many cases put both variants or a limit
 * just short of the hit side by side.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "3dlib/C3dRay.h"

namespace {

C3dOrientedBox UnitBox() {
    C3dOrientedBox box;
    // These are half sizes: the box reaches from -1 to 1 on each axis.
    box.e0 = box.e1 = box.e2 = 1.0f;
    return box;
}

// The unit box turned by 45 degrees about y: its corners reach sqrt(2) along x and z.
C3dOrientedBox TurnedBox() {
    C3dOrientedBox box = UnitBox();
    const float h = std::sqrt(0.5f);
    // The turned axes must stay perpendicular and of length one, as the half sizes are measured
    // along them: h * h + h * h = 1.
    box.a0 = C3dVector(h, 0.0f, -h);
    box.a2 = C3dVector(h, 0.0f, h);
    return box;
}

TEST(C3dRayTest, RayHitsBoxCases) {
    struct Case {
        const char* name;
        C3dOrientedBox box;
        C3dRay ray;
        // From outside, the entry point must lie within the length: from x = -5 the box begins at
        // 4, so 4.0 hits and 3.9 does not. From inside, it is the exit at 1 that has to be within
        // it. With direction (2, 0, 0) the entry is at 2, not 4.
        bool hit;
        bool hitAnyLength;
    };
    const Case cases[] = {
        {"ahead within length", UnitBox(), {{-5, 0, 0}, {1, 0, 0}, 10.0f}, true, true},
        {"ahead exactly at length", UnitBox(), {{-5, 0, 0}, {1, 0, 0}, 4.0f}, true, true},
        {"ahead beyond length", UnitBox(), {{-5, 0, 0}, {1, 0, 0}, 3.9f}, false, true},
        {"pointing away", UnitBox(), {{-5, 0, 0}, {-1, 0, 0}, 100.0f}, false, false},
        {"inside, exit beyond length", UnitBox(), {{0, 0, 0}, {1, 0, 0}, 0.5f}, false, true},
        {"inside, exit within length", UnitBox(), {{0, 0, 0}, {1, 0, 0}, 1.0f}, true, true},
        {"parallel outside the slab", UnitBox(), {{-5, 2, 0}, {1, 0, 0}, 100.0f}, false, false},
        {"parallel inside the slab", UnitBox(), {{-5, 0.5f, 0.5f}, {1, 0, 0}, 100.0f}, true, true},
        {"long direction counts in its units", UnitBox(), {{-5, 0, 0}, {2, 0, 0}, 2.0f}, true, true},
        {"long direction beyond length", UnitBox(), {{-5, 0, 0}, {2, 0, 0}, 1.9f}, false, true},
        {"diagonal past a corner", UnitBox(), {{-5, 3, 0}, {1, -0.2f, 0}, 100.0f}, false, false},
        {"turned box, near its corner", TurnedBox(), {{-5, 0, 1.2f}, {1, 0, 0}, 100.0f}, true, true},
        {"turned box, past its corner", TurnedBox(), {{-5, 0, 1.5f}, {1, 0, 0}, 100.0f}, false, false},
        {"zero direction inside", UnitBox(), {{0, 0, 0}, {0, 0, 0}, 0.0f}, false, true},
        {"zero direction outside", UnitBox(), {{3, 0, 0}, {0, 0, 0}, 10.0f}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RayHitsBox(c.ray, c.box), c.hit) << c.name;
        EXPECT_EQ(RayHitsBoxAnyLength(c.ray, c.box), c.hitAnyLength) << c.name;
    }
}

class RayHitsTriangleTest : public ::testing::Test {
protected:
    const C3dVector p0{0, 0, 0};
    const C3dVector p1{1, 0, 0};
    const C3dVector p2{0, 1, 0};
    // No expected result is -7, so a value that was not written by the call fails its check.
    float u = -7.0f;
    float v = -7.0f;
    float t = -7.0f;
};

TEST_F(RayHitsTriangleTest, HitGivesBarycentricWeightsAndDistance) {
    // The hit point is p0 + u * (p1 - p0) + v * (p2 - p0), here (0.25, 0.5, 0). The direction has
    // length 2, so the plane two units away is reached at t = 1.
    const C3dRay ray{{0.25f, 0.5f, -2.0f}, {0, 0, 2}, 0.0f};
    ASSERT_TRUE(RayHitsTriangle(ray, p0, p1, p2, u, v, t));
    EXPECT_FLOAT_EQ(u, 0.25f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_FLOAT_EQ(t, 1.0f);  // in units of the direction, the length is not consulted
    // Either face of the triangle is hit.
    ASSERT_TRUE(RayHitsTriangle({{0.25f, 0.5f, 2.0f}, {0, 0, -1}, 0.0f}, p0, p1, p2, u, v, t));
    EXPECT_FLOAT_EQ(t, 2.0f);
}

TEST_F(RayHitsTriangleTest, HitBehindTheOriginHasANegativeDistance) {
    ASSERT_TRUE(RayHitsTriangle({{0.25f, 0.25f, 2.0f}, {0, 0, 1}, 100.0f}, p0, p1, p2, u, v, t));
    // The plain triangle test accepts hits behind the origin, so a caller that wants only those
    // ahead must check t or use the variant with the length.
    EXPECT_FLOAT_EQ(t, -2.0f);
}

TEST_F(RayHitsTriangleTest, Misses) {
    const struct {
        const char* name;
        C3dRay ray;
    } cases[] = {
        {"parallel to the plane", {{0.25f, 0.25f, -1.0f}, {1, 0, 0}, 10.0f}},
        {"past the long edge", {{0.6f, 0.6f, -1.0f}, {0, 0, 1}, 10.0f}},
        {"left of the first edge", {{-0.1f, 0.5f, -1.0f}, {0, 0, 1}, 10.0f}},
        {"below the second edge", {{0.5f, -0.1f, -1.0f}, {0, 0, 1}, 10.0f}},
        {"zero direction", {{0.25f, 0.25f, -1.0f}, {0, 0, 0}, 10.0f}},
    };
    // Past the long edge the weights are each in range but add up to 0.6 + 0.6 = 1.2, so the sum
    // has to be checked too.
    for (const auto& c : cases) EXPECT_FALSE(RayHitsTriangle(c.ray, p0, p1, p2, u, v, t)) << c.name;
    // A triangle without area is never hit.
    EXPECT_FALSE(RayHitsTriangle({{0.5f, 0, -1}, {0, 0, 1}, 10.0f}, p0, p1, C3dVector(2, 0, 0), u, v, t));
}

TEST_F(RayHitsTriangleTest, WithinLengthAlsoWantsTheDistanceOnTheRay) {
    const C3dVector origin(0.25f, 0.25f, -2.0f);
    // The plane is at distance 2, so the limit itself still counts as a hit. In the last case the
    // distance is -2 and is refused although the length of 10 is ample.
    EXPECT_TRUE(RayHitsTriangleWithinLength({origin, {0, 0, 1}, 2.0f}, p0, p1, p2, u, v, t));
    EXPECT_FALSE(RayHitsTriangleWithinLength({origin, {0, 0, 1}, 1.9f}, p0, p1, p2, u, v, t));
    EXPECT_FALSE(RayHitsTriangleWithinLength({origin, {0, 0, -1}, 10.0f}, p0, p1, p2, u, v, t));
}

TEST(C3dRayTest, DistanceSqToRayLine) {
    const C3dRay ray{{1, 1, 1}, {0, 0, 1}, 0.0f};
    // The result is squared: 3 * 3 + 4 * 4 = 25. The point lies behind the origin and the ray has
    // length 0, yet neither matters because the line is taken as endless both ways.
    EXPECT_FLOAT_EQ(DistanceSqToRayLine(ray, C3dVector(4, 5, -20)), 25.0f);
    EXPECT_FLOAT_EQ(DistanceSqToRayLine(ray, C3dVector(1, 1, 9)), 0.0f);
}

}  // namespace
