#include <gtest/gtest.h>

#include "resource/C3dAttr.h"

namespace {

// A 2 x 2 grid: cell (1, 1) covers world x and z from 0 to 5.
class C3dAttrRayTest : public ::testing::Test {
protected:
    void SetUp() override { attr.Create(2, 2); }

    void SetHeights(float c0, float c1, float c2, float c3) {
        attr.GetCell(1, 1)->heights = {c0, c1, c2, c3};
    }

    C3dAttr attr;
};

TEST_F(C3dAttrRayTest, DownwardRayMeetsTheCellSurface) {
    // y points down: a ray from above the ground travels toward +y.
    const struct {
        const char* name;
        std::array<float, 4> heights;
        float x;
        float z;
        float expected;
    } cases[] = {
        {"flat", {0, 0, 0, 0}, 2.5f, 2.5f, 10.0f},
        {"slope along x", {0, 2, 0, 2}, 2.5f, 1.0f, 11.0f},
        {"slope along z", {0, 0, -4, -4}, 1.0f, 2.5f, 8.0f},
        {"fold, first triangle", {0, 0, 0, 5}, 1.0f, 1.0f, 10.0f},
        {"fold, second triangle", {0, 0, 0, 5}, 4.0f, 4.0f, 13.0f},
    };
    for (const auto& c : cases) {
        attr.GetCell(1, 1)->heights = c.heights;
        const C3dRay ray{{c.x, -10.0f, c.z}, {0, 1, 0}, 0.0f};
        EXPECT_NEAR(attr.RayHitCell(ray, 1, 1), c.expected, 1e-4f) << c.name;
    }
}

TEST_F(C3dAttrRayTest, TheNearerOfTwoHitsWins) {
    // A valley folded along the diagonal: the slanted ray passes through both
    // triangles, at 1 and 5/3 along its direction.
    SetHeights(0, 0, 0, 10);
    EXPECT_NEAR(attr.RayHitCell({{1, -1, 1}, {1, 1, 1}, 0.0f}, 1, 1), 1.0f, 1e-4f);
    // The same line walked the other way meets the second triangle first.
    EXPECT_NEAR(attr.RayHitCell({{4, 2, 4}, {-1, -1, -1}, 0.0f}, 1, 1), 4.0f / 3.0f, 1e-4f);
}

TEST_F(C3dAttrRayTest, MissesAndFarHitsGiveTheNoHitValue) {
    SetHeights(0, 0, 0, 0);
    // Beside the cell.
    EXPECT_EQ(attr.RayHitCell({{-2.5f, -10, 2.5f}, {0, 1, 0}, 0.0f}, 1, 1), C3dAttr::kNoHeight);
    // Parallel to the flat ground.
    EXPECT_EQ(attr.RayHitCell({{2.5f, -10, 2.5f}, {1, 0, 0}, 0.0f}, 1, 1), C3dAttr::kNoHeight);
    // A hit further than the no-hit value is capped to it.
    EXPECT_EQ(attr.RayHitCell({{2.5f, -10, 2.5f}, {0, 1e-6f, 0}, 0.0f}, 1, 1), C3dAttr::kNoHeight);
    // The cell (0, 0) at x, z from -5 to 0 is hit by the ray aimed at it.
    EXPECT_NEAR(attr.RayHitCell({{-2.5f, -10, -2.5f}, {0, 1, 0}, 0.0f}, 0, 0), 10.0f, 1e-4f);
}

TEST_F(C3dAttrRayTest, HitBehindTheOriginIsANegativeDistance) {
    SetHeights(0, 0, 0, 0);
    EXPECT_NEAR(attr.RayHitCell({{2.5f, -10, 2.5f}, {0, -1, 0}, 0.0f}, 1, 1), -10.0f, 1e-4f);
}

TEST_F(C3dAttrRayTest, CellsOutsideTheGridGiveZero) {
    const C3dRay ray{{2.5f, -10, 2.5f}, {0, 1, 0}, 0.0f};
    const int32_t outside[][2] = {{-1, 0}, {2, 0}, {0, -1}, {0, 2}, {INT32_MIN, INT32_MAX}};
    for (const auto& cell : outside) EXPECT_EQ(attr.RayHitCell(ray, cell[0], cell[1]), 0.0f);
    EXPECT_EQ(C3dAttr().RayHitCell(ray, 0, 0), 0.0f);
}

}  // namespace
