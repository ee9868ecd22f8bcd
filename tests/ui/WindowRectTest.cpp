#include <gtest/gtest.h>

#include "ui/WindowRect.h"

namespace {

struct SnapCase {
    const char* name;
    int32_t x, y, w, h;      // the moving window
    int32_t ox, oy, ow, oh;  // the other window
    int32_t expectedDx, expectedDy;
};

class WindowRectSnapTest : public testing::TestWithParam<SnapCase> {};

TEST_P(WindowRectSnapTest, GivesTheCorrection) {
    const SnapCase& c = GetParam();
    WindowRect moving;
    moving.Set(c.x, c.y, c.w, c.h);
    WindowRect other;
    other.Set(c.ox, c.oy, c.ow, c.oh);
    int32_t dx = -1;
    int32_t dy = -1;
    moving.GetSnapOffset(other, dx, dy);
    EXPECT_EQ(dx, c.expectedDx);
    EXPECT_EQ(dy, c.expectedDy);
}

// The other window stands at (200, 100), 100 x 100.
INSTANTIATE_TEST_SUITE_P(
    Pairs, WindowRectSnapTest,
    testing::Values(
        SnapCase{"RightEdgeTenAwayMeetsLeft", 50, 150, 140, 30, 200, 100, 100, 100, 10, 0},
        SnapCase{"RightEdgeElevenAwayStays", 49, 150, 140, 30, 200, 100, 100, 100, 0, 0},
        SnapCase{"RightEdgeOverlappingByFiveIsPulledBack", 65, 150, 140, 30, 200, 100, 100, 100, -5, 0},
        SnapCase{"LeftEdgeMeetsRight", 306, 150, 50, 30, 200, 100, 100, 100, -6, 0},
        SnapCase{"MeetingSideAlsoAlignsTops", 50, 104, 145, 30, 200, 100, 100, 100, 5, -4},
        SnapCase{"MeetingSideAlignsBottomsWhenTopsAreFar", 50, 167, 145, 30, 200, 100, 100, 100, 5, 3},
        SnapCase{"BottomMeetsTopAndLeftsAlign", 207, 20, 50, 72, 200, 100, 100, 100, -7, 8},
        SnapCase{"TopMeetsBottomAndRightsAlign", 245, 203, 50, 40, 200, 100, 100, 100, 5, -3},
        SnapCase{"NoOverlapNoSnap", 50, 300, 145, 30, 200, 100, 100, 100, 0, 0}),
    [](const testing::TestParamInfo<SnapCase>& param) { return std::string(param.param.name); });

TEST(WindowRectScreenTest, EdgesNearTheScreenEdgesArePulledOntoThem) {
    WindowRect screen;
    screen.SetInside(800, 600);
    struct Case {
        int32_t x, y, w, h, dx, dy;
    };
    const Case cases[] = {
        {7, 300, 100, 50, -7, 0},   // left edge onto 0
        {695, 300, 100, 50, 5, 0},  // right edge onto 800
        {300, -4, 100, 50, 0, 4},   // top edge onto 0
        {300, 541, 100, 50, 0, 9},  // bottom edge onto 600
        {300, 300, 100, 50, 0, 0},  // far from every edge
        {-40, 300, 100, 50, 0, 0},  // further than 10 beyond: stays
    };
    for (const Case& c : cases) {
        WindowRect window;
        window.Set(c.x, c.y, c.w, c.h);
        int32_t dx = -1;
        int32_t dy = -1;
        window.GetSnapOffset(screen, dx, dy);
        EXPECT_EQ(dx, c.dx) << c.x << "," << c.y;
        EXPECT_EQ(dy, c.dy) << c.x << "," << c.y;
    }
}

TEST(WindowRectSwapTest, SetThenSwapIsTheInsideFormOfTheScreen) {
    WindowRect swapped;
    swapped.Set(0, 0, 800, 600);
    swapped.Swap();
    WindowRect inside;
    inside.SetInside(800, 600);
    EXPECT_EQ(swapped.left, 800);
    EXPECT_EQ(swapped.right, 0);
    EXPECT_EQ(swapped.top, 600);
    EXPECT_EQ(swapped.bottom, 0);
    EXPECT_EQ(swapped.extentRight, inside.extentRight);
    EXPECT_EQ(swapped.extentBottom, inside.extentBottom);
    WindowRect window;
    window.Set(795, 4, 100, 50);
    int32_t dx = 0;
    int32_t dy = 0;
    window.GetSnapOffset(swapped, dx, dy);
    int32_t insideDx = 0;
    int32_t insideDy = 0;
    window.GetSnapOffset(inside, insideDx, insideDy);
    EXPECT_EQ(dx, insideDx);
    EXPECT_EQ(dy, insideDy);
    EXPECT_NE(dy, 0);
}

}  // namespace
