/*
 * Checks the roulette's prize table, the placement of its highlight square and the timing of a
 * spin. A test sets m_stage, calls SetStage to choose the column and the won prize, then
 * StartSpin, and calls AdvanceSpin repeatedly while a manual clock moves on, so step times are
 * exact to the millisecond. The fixture owns the single CRoulletteMgr instance and fixes the
 * screen at 1024 by 768, because the highlight's position depends on the screen size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Services.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature1/CRoulletteMgr.h"

namespace {

// Row sits in bits 0 to 15, column in 16 to 31 and item id in 32 to 63: (3, 5, 607) gives
// 0x25F00050003. The casts come before the shifts because shifting a 32-bit value by 32 is
// undefined.
uint64_t PrizeKey(uint16_t row, uint16_t column, uint32_t itemId) {
    return static_cast<uint64_t>(itemId) << 32 | static_cast<uint64_t>(column) << 16 | row;
}

class RoulletteMgrTest : public testing::Test {
protected:
    RoulletteMgrTest() {
        EXPECT_TRUE(CRoulletteMgr::CreateInstance());
        m_savedWidth = g_windowMgr.m_screenWidth;
        m_savedHeight = g_windowMgr.m_screenHeight;
        SetScreen(1024, 768);
    }
    // The screen size is global state shared with other tests, so the values saved by the
    // constructor are put back.
    ~RoulletteMgrTest() override {
        CRoulletteMgr::DestroyInstance();
        g_windowMgr.m_screenWidth = m_savedWidth;
        g_windowMgr.m_screenHeight = m_savedHeight;
    }

    static void SetScreen(int32_t width, int32_t height) {
        g_windowMgr.m_screenWidth = width;
        g_windowMgr.m_screenHeight = height;
    }
    static CRoulletteMgr& Roulette() { return *CRoulletteMgr::GetInstance(); }

    // The left x of the highlight (its first vertex).
    static float HighlightLeft() { return Roulette().m_highlight[0].x; }

    testkit::ManualClock m_clock;
    // Declared after m_clock, whose address it holds, so the clock is built first and destroyed
    // last. The code page is carried over from the current services because a member not named
    // here would get its default value.
    testkit::ScopedServices m_services{
        platform::Services{.clock = &m_clock, .codePage = platform::GetServices().codePage}};
    int32_t m_savedWidth = 0;
    int32_t m_savedHeight = 0;
};

TEST_F(RoulletteMgrTest, APrizeKeyHoldsRowColumnAndItemIdAndTheAmountIsASigned16BitCount) {
    // 0xFFFF read as a signed 16-bit number is -1, the count expected below.
    Roulette().AddPrizeItem(PrizeKey(3, 5, 607), 0xFFFF);
    ASSERT_EQ(Roulette().m_prizeList.size(), 1u);
    const CRoulletteMgr::PrizeEntry& entry = Roulette().m_prizeList.begin()->second;
    EXPECT_EQ(entry.row, 3);
    EXPECT_EQ(entry.column, 5);
    EXPECT_EQ(entry.itemId, 607u);
    EXPECT_EQ(entry.item.m_idText, "607");
    EXPECT_EQ(entry.item.m_count, -1);
    EXPECT_EQ(entry.item.m_identified, 1);
}

TEST_F(RoulletteMgrTest, SelectingByIdTakesTheFirstEntryKeepsTheRecordForAnUnknownIdAndMinusOneEmptiesIt) {
    Roulette().AddPrizeItem(PrizeKey(0, 1, 501), 2);
    Roulette().AddPrizeItem(PrizeKey(4, 0, 502), 7);
    Roulette().SelectPrizeById(502);
    EXPECT_EQ(Roulette().m_selectedPrizeId, 502);
    EXPECT_EQ(Roulette().m_selectedPrize.m_count, 7);
    // The unknown id is still stored as the selected id; only the item record stays that of 502.
    Roulette().SelectPrizeById(999);
    EXPECT_EQ(Roulette().m_selectedPrizeId, 999);
    EXPECT_EQ(Roulette().m_selectedPrize.m_idText, "502");
    Roulette().SelectPrizeById(-1);
    EXPECT_EQ(Roulette().m_selectedPrize.m_idText, "");
    EXPECT_EQ(Roulette().m_selectedPrize.m_count, 0);
}

TEST_F(RoulletteMgrTest, SetStageStoresItsValuesAndTheCellOfTheStageAndColumnGivesTheWonPrize) {
    Roulette().AddPrizeItem(PrizeKey(2, 3, 501), 1);
    // Row and column are swapped against the first entry, so a lookup that mixed them up would
    // find 502.
    Roulette().AddPrizeItem(PrizeKey(3, 2, 502), 1);
    Roulette().AddPrizeItem(PrizeKey(2, 3, 503), 1);  // a second list's entry of the same cell
    // The stage must be set before SetStage, which takes only the column and looks up the cell
    // (m_stage, column). Of the two entries in cell (2, 3), the later one, 503, becomes the won
    // prize.
    Roulette().m_stage = 2;
    Roulette().SetStage(3, 1, 1);
    EXPECT_EQ(Roulette().m_column, 3);
    EXPECT_EQ(Roulette().m_prizePending, 1);
    EXPECT_EQ(Roulette().m_stopFlag, 1);
    EXPECT_EQ(Roulette().m_wonPrize.m_idText, "503");
    // A cell without a prize leaves the won prize as it was.
    Roulette().SetStage(7, 0, 0);
    EXPECT_EQ(Roulette().m_wonPrize.m_idText, "503");
}

TEST_F(RoulletteMgrTest, TheHighlightIsA36PixelSquareAndLies6PixelsLowerOnAn800By600Screen) {
    Roulette().SetHighlightRect(100, 200, 10, 20);
    // left 92, right 128, top 200 - 18 + 20 + 17 = 219, bottom 255.
    const float xs[] = {92, 128, 128, 92, 128, 92};
    const float ys[] = {255, 255, 219, 255, 219, 219};
    for (size_t n = 0; n < 6; ++n) {
        SCOPED_TRACE(n);
        const TLVERTEX& vertex = Roulette().m_highlight[n];
        EXPECT_EQ(vertex.x, xs[n]);
        EXPECT_EQ(vertex.y, ys[n]);
        EXPECT_EQ(vertex.diffuse, 0x44FFFFFFu);
        EXPECT_EQ(vertex.specular, 0u);
        EXPECT_FLOAT_EQ(vertex.z, 0.000001f);
        EXPECT_FLOAT_EQ(vertex.rhw, 0.999999f);
    }
    SetScreen(800, 600);
    Roulette().SetHighlightRect(100, 200, 10, 20);
    EXPECT_EQ(Roulette().m_highlight[0].y, 261);
    EXPECT_EQ(Roulette().m_highlight[2].y, 225);
}

// A spin on the top row (stage 6, three cells, laps of two steps), advanced
// once a millisecond. Laps 0 to 6 step every 35, 46, 61, 81, 108, 144 and 192
// ms, each interval counted from the lap's last step; the final run steps
// every 257 ms until it has made 2 - column steps and stops on the next frame.
TEST_F(RoulletteMgrTest, ASpinStepsLapsSlowsDownAndStopsOnTheWonColumn) {
    struct SpinCase {
        int32_t column;
        std::vector<int32_t> finalSteps;
        int32_t stopAt;
    };
    // Two steps a lap: 35 and 70, then 70 + 46 = 116 and 162, and so on to 1334. Column 2 needs no
    // final step and stops at 1334 + 192 + 1 = 1527; column 1 needs one, at 1334 + 257 = 1591.
    const std::vector<int32_t> lapSteps = {35,  70,  116, 162, 223, 284,  365,
                                           446, 554, 662, 806, 950, 1142, 1334};
    const SpinCase cases[] = {{2, {}, 1527}, {1, {1591}, 1592}, {0, {1591, 1848}, 1849}};
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.column);
        Roulette().Reset();
        // Reset sets the stage to 0, so it has to be set again for each case, and before SetStage.
        Roulette().m_stage = 6;
        Roulette().SetStage(static_cast<uint16_t>(c.column), 0, 0);
        const int32_t offsetX = RouletteOffsetX();
        const int32_t offsetY = RouletteOffsetY();
        const uint32_t start = m_clock.TimeGetTime();
        // 461 is the centre of column 2, (6 + 2) x 36 + 173, the row's rightmost cell. Rows lie 40
        // pixels apart, so stage 6 is 240 above the bottom row at 341.
        Roulette().StartSpin(461, 341 - 240, offsetX, offsetY);
        const float startLeft = HighlightLeft();
        EXPECT_EQ(startLeft, 461 - 18 + offsetX);
        EXPECT_EQ(Roulette().m_prizePending, 0);
        std::vector<int32_t> steps;
        int32_t stoppedAt = -1;
        float lowestLeft = startLeft;
        // The bound ends the loop if the spin never stops; stoppedAt then stays -1 and the
        // comparison below fails.
        for (int32_t t = 1; t <= 2500 && stoppedAt < 0; ++t) {
            m_clock.AdvanceMilliseconds(1);
            const int32_t before = Roulette().m_steps;
            Roulette().AdvanceSpin();
            // Only a rise of m_steps is recorded, so its fall back at the end of a lap does not
            // count as a step.
            if (Roulette().m_steps > before) steps.push_back(static_cast<int32_t>(m_clock.TimeGetTime() - start));
            lowestLeft = std::min(lowestLeft, HighlightLeft());
            if (Roulette().m_spinning == 0) stoppedAt = static_cast<int32_t>(m_clock.TimeGetTime() - start);
        }
        std::vector<int32_t> expected = lapSteps;
        expected.insert(expected.end(), c.finalSteps.begin(), c.finalSteps.end());
        EXPECT_EQ(steps, expected);
        EXPECT_EQ(stoppedAt, c.stopAt);
        EXPECT_EQ(Roulette().m_laps, 7);
        EXPECT_EQ(Roulette().m_prizePending, 1);
        // The highlight never leaves the row: two cells left of the start.
        EXPECT_EQ(lowestLeft, startLeft - 72);
        // It rests on the won cell: (6 + column) x 36 + 173 at the centre.
        EXPECT_EQ(HighlightLeft(), (6 + c.column) * 36 + 173 - 18 + offsetX);
    }
}

TEST_F(RoulletteMgrTest, ALapOfTheBottomRowMakesEightSteps) {
    Roulette().m_stage = 0;
    Roulette().StartSpin(461, 341, 0, 0);
    int32_t stepsInFirstLap = 0;
    while (Roulette().m_laps == 0) {
        m_clock.AdvanceMilliseconds(1);
        Roulette().AdvanceSpin();
        // The maximum is kept because m_steps no longer holds the lap's count once the lap has
        // turned. The interval is then already that of lap 1, 46 ms.
        stepsInFirstLap = std::max(stepsInFirstLap, Roulette().m_steps);
    }
    EXPECT_EQ(stepsInFirstLap, 8);
    EXPECT_EQ(Roulette().m_stepInterval, 46u);
}

TEST_F(RoulletteMgrTest, ResetEndsTheSpinButKeepsTheColumnCountersFlagsAndPrizes) {
    Roulette().AddPrizeItem(PrizeKey(1, 1, 501), 1);
    Roulette().m_stage = 1;
    Roulette().m_counterB = 9;
    // Cell (1, 1) holds item 501, which becomes the won prize that must outlive the Reset.
    Roulette().SetStage(1, 1, 1);
    Roulette().StartSpin(461, 301, 0, 0);
    Roulette().Reset();
    EXPECT_EQ(Roulette().m_spinning, 0);
    EXPECT_EQ(Roulette().m_stage, 0);
    EXPECT_EQ(Roulette().m_stepInterval, 0u);
    EXPECT_EQ(Roulette().m_highlight[2].x, 0);
    EXPECT_EQ(Roulette().m_column, 1);
    EXPECT_EQ(Roulette().m_counterB, 9);
    EXPECT_EQ(Roulette().m_stopFlag, 1);
    EXPECT_EQ(Roulette().m_prizeList.size(), 1u);
    EXPECT_EQ(Roulette().m_wonPrize.m_idText, "501");
}

}  // namespace
