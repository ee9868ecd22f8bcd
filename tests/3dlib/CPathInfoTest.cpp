/*
 * Lets CPathFinder fill a CPathInfo on an open 8 x 8 grid and then asks the path where a walker is
 * at given times. The answers come from the arrival times of the cells: the step under way, the
 * cell it leads to, the interpolated position and the direction faced. GetPosAt also moves a
 * current step forward inside the path, so the order of the queried times matters within a test.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "3dlib/CPathFinder.h"
#include "3dlib/CPathInfo.h"
#include "resource/C3dAttr.h"

namespace {

// Paths come from searches on an open grid, so that they are timed as the
// finder times them.
class CPathInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_attr.Create(8, 8);
        m_finder.SetAttr(&m_attr);
    }

    // A straight walk east from (1, 1), one cell per 150 from time 1000.
    void WalkEast(int32_t cells) {
        // Offset 8, 8 is the middle of the start cell, so the first step takes a full 150. The
        // grid ends at x = 7, which limits cells to 6. A failed assertion here leaves this helper,
        // not the calling test.
        ASSERT_TRUE(m_finder.FindPath(1000, 1, 1, 8, 8, 1 + cells, 1, 150, m_path, 14));
    }

    C3dAttr m_attr;
    CPathFinder m_finder;
    CPathInfo m_path;
};

TEST_F(CPathInfoTest, EmptyPathAnswers) {
    // Preset to a value the path would not produce, so an untouched output can be told from one
    // set to 0.
    uint32_t arrival = 7;
    int32_t x = 7;
    int32_t y = 7;
    EXPECT_EQ(m_path.GetNextStep(100, arrival, x, y), -1);
    EXPECT_EQ(arrival, 7u);
    EXPECT_EQ(m_path.GetLastDir(), -1);
    EXPECT_EQ(m_path.GetArrivalTime(), 0u);
    EXPECT_EQ(m_path.GetDuration(), 0u);
    float fx = 1;
    float fy = 1;
    int32_t direction = 0;
    EXPECT_EQ(m_path.GetPosAt(100, fx, fy, direction), -1);
    EXPECT_EQ(direction, -1);
}

TEST_F(CPathInfoTest, NextStepNamesTheCellWalkedTo) {
    WalkEast(3);  // arrivals 1000, 1150, 1300, 1450
    const struct {
        uint32_t time;
        int32_t step;
        uint32_t arrival;
        int32_t x;
    } cases[] = {
        {999, 0, 1150, 2},  {1000, 0, 1150, 2},  {1149, 0, 1150, 2},  {1150, 1, 1300, 3},
        {1449, 2, 1450, 4}, {1450, -1, 1450, 4}, {9000, -1, 1450, 4},
    };
    // A step ends exactly on arrival: 1149 is still step 0, 1150 is step 1. From the last arrival
    // on the result is -1, yet the outputs hold the last cell.
    for (const auto& c : cases) {
        uint32_t arrival = 0;
        int32_t x = 0;
        int32_t y = 0;
        EXPECT_EQ(m_path.GetNextStep(c.time, arrival, x, y), c.step) << c.time;
        EXPECT_EQ(arrival, c.arrival) << c.time;
        EXPECT_EQ(x, c.x) << c.time;
        EXPECT_EQ(y, 1) << c.time;
    }
}

TEST_F(CPathInfoTest, NextStepNeedsAStartTime) {
    // Time 5 would fall within the first step of 10, but a start time of 0 counts as none and x
    // stays untouched.
    ASSERT_TRUE(m_finder.FindPath(0, 1, 1, 8, 8, 3, 1, 10, m_path, 14));
    uint32_t arrival = 0;
    int32_t x = 0;
    int32_t y = 0;
    EXPECT_EQ(m_path.GetNextStep(5, arrival, x, y), -1);
    EXPECT_EQ(x, 0);
}

TEST_F(CPathInfoTest, PositionIsInterpolatedAlongTheStep) {
    // From the exact start (1.25, 1) to (2, 2), then on to (3, 2).
    ASSERT_TRUE(m_finder.FindPath(1000, 1, 1, 12, 8, 3, 2, 100, m_path, 14));
    // The start offset 12 lies 4/16 of a cell past the middle, hence x = 1.25. The way to (2, 2)
    // is 0.75 by 1, so 1.25 long, and takes 125 at 100 per cell.
    ASSERT_EQ(m_path.GetCells().size(), 3u);
    ASSERT_EQ(m_path.GetCells()[1].x, 2);
    ASSERT_EQ(m_path.GetCells()[1].arrivalTime, 1125u);  // 1.25 cells away
    ASSERT_EQ(m_path.GetCells()[2].arrivalTime, 1225u);

    float x = 0;
    float y = 0;
    int32_t direction = -1;
    EXPECT_EQ(m_path.GetPosAt(900, x, y, direction), 0);
    EXPECT_FLOAT_EQ(x, 1.0f);  // the start cell, not the exact start
    EXPECT_EQ(direction, 7);   // already facing the first step

    EXPECT_EQ(m_path.GetPosAt(1000, x, y, direction), 0);
    EXPECT_FLOAT_EQ(x, 1.25f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_EQ(direction, 0);  // the start cell's direction for the first half

    // 25 of 125 is a fifth of the step: 1.25 + 0.2 * 0.75 = 1.4 and 1 + 0.2 = 1.2.
    EXPECT_EQ(m_path.GetPosAt(1025, x, y, direction), 0);
    EXPECT_FLOAT_EQ(x, 1.4f);
    EXPECT_FLOAT_EQ(y, 1.2f);

    EXPECT_EQ(m_path.GetPosAt(1165, x, y, direction), 1);
    EXPECT_FLOAT_EQ(x, 2.4f);
    EXPECT_FLOAT_EQ(y, 2.0f);
    EXPECT_EQ(direction, 7);

    EXPECT_EQ(m_path.GetPosAt(5000, x, y, direction), -1);
    EXPECT_FLOAT_EQ(x, 3.0f);
    EXPECT_FLOAT_EQ(y, 2.0f);
    EXPECT_EQ(direction, 6);
}

TEST_F(CPathInfoTest, DirectionTurnsHalfwayAlongAStep) {
    ASSERT_TRUE(m_finder.FindPath(1000, 1, 1, 8, 8, 2, 2, 150, m_path, 14));
    // Cell 0 has direction 0, cell 1 direction 7; span 212, half 106.
    float x = 0;
    float y = 0;
    int32_t direction = -1;
    m_path.GetPosAt(1105, x, y, direction);
    EXPECT_EQ(direction, 0);
    m_path.GetPosAt(1106, x, y, direction);
    EXPECT_EQ(direction, 7);

    WalkEast(1);  // arrivals 1000 and 1150
    m_path.GetPosAt(1074, x, y, direction);
    EXPECT_EQ(direction, 0);
    m_path.GetPosAt(1075, x, y, direction);
    EXPECT_EQ(direction, 6);
}

TEST_F(CPathInfoTest, PositionNeverGoesBackAStep) {
    WalkEast(3);
    float x = 0;
    float y = 0;
    int32_t direction = 0;
    // Arrival at the third cell makes step 2 current. The search for a step starts there, so time
    // 1100 finds none and gives the last cell, until ResetStep goes back to step 0.
    EXPECT_EQ(m_path.GetPosAt(1300, x, y, direction), 2);
    EXPECT_EQ(m_path.GetCurrentStep(), 2);
    // An earlier time is past the steps still ahead.
    EXPECT_EQ(m_path.GetPosAt(1100, x, y, direction), -1);
    EXPECT_FLOAT_EQ(x, 4.0f);
    m_path.ResetStep();
    EXPECT_EQ(m_path.GetPosAt(1100, x, y, direction), 0);
}

}  // namespace
