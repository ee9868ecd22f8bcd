/*
 * Checks the status window against a fixed set of client state values: where its texts and raise
 * arrows stand, when an arrow can be used, which packet a press sends, and how folding and the
 * saved placement work together. The fixture fills the global client state before a window is
 * opened, and tests that change a value afterwards either send kMsgStatusChanged or open a new
 * window. Results are read from the window's fields, from the recorded text draws and from the
 * packets the test server received.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BasicWindowTestSupport.h"
#include "app/CClientState.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/basic/UIStatusWnd.h"

namespace {

using basicwindowtest::BasicWindowTest;
using windowtest::M;

class UIStatusWndTest : public BasicWindowTest {
protected:
    // The values are picked for the layout test: 99 and 100 lie on both sides of the change in
    // bonus size, bonuses of 0 leave the plus sign out, and row 2 has a cost of 0. With 3 points,
    // rows 0 and 1 can be raised and the others cannot.
    UIStatusWndTest() {
        WriteInterfaceBitmap("basic_interface/arw_right.bmp", 11, 11, 0xFF2040C0);
        CClientState& state = GetClientState();
        state.m_statusBase = {99, 100, 5, 6, 7, 8};
        state.m_statusBonus = {5, 5, 0, 0, 0, 0};
        const int32_t costs[] = {2, 3, 0, 4, 5, 6};
        for (int32_t i = 0; i < 6; ++i) state.SetStatusValue(CClientState::kStatusFirstRaiseCost + i, costs[i]);
        state.SetStatusValue(CClientState::kStatusPoints, 3);
        const int32_t derived[] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 1500, 777};
        // The array has 14 entries, so kDerivedStatusCount must not grow past 14 without more
        // values here.
        for (int32_t i = 0; i < CClientState::kDerivedStatusCount; ++i)
            state.SetStatusValue(CClientState::kStatusFirstDerived + i, derived[i]);
        state.m_guildName = "Guild";
    }

    // The row indexes m_raiseButtons directly and must be from 0 to kRowCount - 1.
    static int32_t ButtonX(const UIStatusWnd& window, int32_t row) {
        return window.m_raiseButtons[static_cast<size_t>(row)]->m_x;
    }
};

TEST_F(UIStatusWndTest, TheFactoryMakesItAtItsPlaceWithItsSixRaiseButtons) {
    UIStatusWnd* window = Open<UIStatusWnd>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_width, 280);
    EXPECT_EQ(window->m_height, 120);
    EXPECT_EQ(window->m_x, 185);
    EXPECT_EQ(window->m_y, 300);
    for (int32_t row = 0; row < UIStatusWnd::kRowCount; ++row) {
        const UIBitmapButton* button = window->m_raiseButtons[static_cast<size_t>(row)];
        EXPECT_EQ(button->m_id, 190 + row);
        // The arrows stand 16 pixels apart below the 17-pixel title: y is 23 for row 0 and 103 for
        // row 5.
        EXPECT_EQ(button->m_y, 17 + 6 + 16 * row);
        EXPECT_EQ(button->m_width, 11);
    }
}

// A raise button stays at x 79 while the cost is not 0 and the points cover
// it; otherwise it goes to 79 - 340.
TEST_F(UIStatusWndTest, RaiseButtonsShowOnlyWhileThePointsCoverTheCost) {
    struct Case {
        int32_t cost;
        int32_t points;
        int32_t x;
    };
    // A cost equal to the points still shows the arrow, while a cost of 0 hides it however many
    // points there are. The hidden place is 79 - 340 = -261, left of the window.
    const Case cases[] = {{2, 3, 79}, {3, 3, 79}, {0, 99, -261}, {4, 3, -261}, {1, 0, -261}};
    UIStatusWnd* window = Open<UIStatusWnd>();
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases) {
        GetClientState().SetStatusValue(CClientState::kStatusFirstRaiseCost + 2, c.cost);
        GetClientState().SetStatusValue(CClientState::kStatusPoints, c.points);
        // One window serves all the cases, so it is told of each new pair of values before the
        // arrow's x is read.
        window->SendMsg(nullptr, UIStatusWnd::kMsgStatusChanged);
        EXPECT_EQ(ButtonX(*window, 2), c.x) << "cost " << c.cost << ", points " << c.points;
        EXPECT_EQ(UIStatusWnd::CanRaise(c.cost, c.points), c.x == 79);
    }
}

TEST_F(UIStatusWndTest, AttackSpeedComesFromTheAttackDelay) {
    EXPECT_EQ(UIStatusWnd::AttackSpeedOf(1500), 50);
    // The speed is (2000 - delay) / 10 rounded toward zero, so 2005 gives 0 and not -1. It is not
    // clamped: 2100 gives -10.
    EXPECT_EQ(UIStatusWnd::AttackSpeedOf(2005), 0);
    EXPECT_EQ(UIStatusWnd::AttackSpeedOf(2000), 0);
    EXPECT_EQ(UIStatusWnd::AttackSpeedOf(2100), -10);
    EXPECT_EQ(UIStatusWnd::AttackSpeedOf(0), 200);
}

TEST_F(UIStatusWndTest, TheRowsAndTheDerivedValuesStandWhereTheLayoutPutsThem) {
    UIStatusWnd* window = Open<UIStatusWnd>();
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> draws = DrawnTexts(*window);
    // The whole list is compared, so the order of drawing counts too. The derived values do not
    // all appear in index order: the second pair is entry 3 before entry 2, "40 + 30". The delay
    // of 1500 is shown as the speed 50, and the final 777 is not drawn. A cost of 0 is still
    // written although its arrow is hidden.
    const std::vector<std::string> expected = {
        At(M(105), 17, 4, "FFFFFF"), At(M(105), 16, 3),
        // A statistic below 100 has its bonus beside it at full height...
        At("99", 38, 22), At("+", 51, 22), At("5", 58, 22), RightAt("2", 103, 22),
        // ... one of 100 or more has it smaller, two pixels lower.
        At("100", 38, 38), At("+", 56, 40), At("5", 62, 40), RightAt("3", 103, 38),
        At("5", 38, 54), RightAt("0", 103, 54),
        At("6", 38, 70), RightAt("4", 103, 70),
        At("7", 38, 86), RightAt("5", 103, 86),
        At("8", 38, 102), RightAt("6", 103, 102),
        RightAt("10 + 20", 192, 21), RightAt("40 + 30", 192, 37), RightAt("90", 192, 53),
        RightAt("120", 192, 69), RightAt("50 + 60", 273, 21), RightAt("70 + 80", 273, 37),
        RightAt("100 + 110", 273, 53), RightAt("50", 273, 69), RightAt("3", 273, 85),
        RightAt("Guild", 273, 101)};
    EXPECT_EQ(draws, expected);
}

TEST_F(UIStatusWndTest, AnEmptyGuildNameDrawsNothingInTheLastLine) {
    GetClientState().m_guildName.clear();
    UIStatusWnd* window = Open<UIStatusWnd>();
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> draws = DrawnTexts(*window);
    ASSERT_FALSE(draws.empty());
    // The guild name is normally the last draw, so without it the status points at y 85 come last.
    EXPECT_EQ(draws.back(), RightAt("3", 273, 85));
}

TEST_F(UIStatusWndTest, ClickingARaiseButtonSendsTheRaiseRequest) {
    RunInGameMode([this] {
        UIStatusWnd* window = Open<UIStatusWnd>();
        ASSERT_NE(window, nullptr);
        // Row 0 costs 2 of the 3 points: its arrow stands at (79, 23).
        Click(window->m_x + 79 + 5, window->m_y + 23 + 5);
    });
    // An ASSERT inside the lambda leaves just the lambda, so the packet count is checked again out
    // here before the first packet is read.
    ASSERT_EQ(m_server.SentPackets().size(), 1u);
    EXPECT_EQ(m_server.SentPackets()[0], (std::vector<uint8_t>{0xBB, 0x00, 13, 0x00, 1}));
}

TEST_F(UIStatusWndTest, EachRowRaisesItsOwnStatisticAndNothingGoesOutBelowTheCost) {
    struct Case {
        int32_t row;
        int32_t points;
        bool sent;
    };
    // Costs are 2, 3, 0, 4, 5, 6.
    const Case cases[] = {{1, 3, true}, {5, 6, true}, {3, 3, false}, {5, 5, false}};
    for (const Case& c : cases) {
        // Sent packets pile up over the cases, so each case compares with the count from before
        // its own press.
        const size_t before = m_server.SentPackets().size();
        GetClientState().SetStatusValue(CClientState::kStatusPoints, c.points);
        RunInGameMode([&c] {
            UIStatusWnd* window = Open<UIStatusWnd>();
            ASSERT_NE(window, nullptr);
            // The button is named by its id, not by a screen position. The press can therefore be
            // tried for rows whose arrow has been moved out of the window, and still no packet may
            // go out.
            Press(*window, UIStatusWnd::kFirstRaiseButton + c.row);
        });
        // Without this the next case would find the window already open instead of building one
        // with its own points.
        g_windowMgr.RemoveAllWindows();
        const std::vector<std::vector<uint8_t>>& sent = m_server.SentPackets();
        if (c.sent) {
            ASSERT_EQ(sent.size(), before + 1) << "row " << c.row;
            // The third byte picks the statistic, 13 plus the row: row 1 sends 14 and row 5 sends
            // 18.
            EXPECT_EQ(sent.back(), (std::vector<uint8_t>{0xBB, 0x00, static_cast<uint8_t>(13 + c.row), 0x00, 1}));
        } else {
            EXPECT_EQ(sent.size(), before) << "row " << c.row;
        }
    }
}

TEST_F(UIStatusWndTest, TheFoldButtonRollsTheWindowUpAndBack) {
    UIStatusWnd* window = Open<UIStatusWnd>();
    ASSERT_NE(window, nullptr);
    Press(*window, 187);
    EXPECT_EQ(window->m_height, 17);
    // Folded, only the title is drawn.
    EXPECT_EQ(DrawnTexts(*window), (std::vector<std::string>{At(M(105), 17, 4, "FFFFFF"), At(M(105), 16, 3)}));
    Press(*window, 187);
    EXPECT_EQ(window->m_height, 120);
}

TEST_F(UIStatusWndTest, AWindowSavedFoldedComesBackFoldedAndUnfoldsToItsCreationHeight) {
    StatusWndPlacement& record = g_windowMgr.GetWindowLayout().statusWnd;
    record.SetDefault();
    record.x = 40;
    record.y = 50;
    // A saved height of 17, the title alone, is what makes the window open folded. These fields
    // are set after SetDefault so that it cannot overwrite them.
    record.h = 17;
    UIStatusWnd* window = Open<UIStatusWnd>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_height, 17);
    EXPECT_EQ(window->m_x, 40);
    EXPECT_EQ(window->m_y, 50);
    Press(*window, 187);
    EXPECT_EQ(window->m_height, 120);
    Press(*window, 187);
    g_windowMgr.DeleteWindow(UIStatusWnd::kWindowId);
    g_windowMgr.ProcessInput();
    // The record is a reference into the layout, read once the window is closed. It keeps the
    // folded height in h and the full height apart in orgHeight, so a later unfold can still reach
    // 120.
    EXPECT_EQ(record.h, 17);
    EXPECT_EQ(record.orgHeight, 120);
}

TEST_F(UIStatusWndTest, HoverCellsCoverTheirLabels) {
    // Cell k covers anchor x - 16 to x + 11 and anchor y + 6 to y + 18.
    EXPECT_EQ(UIStatusWnd::HoverCellAt(9, 28), 0);
    // Both edges are inclusive. Cell 0 has its anchor at (25, 22), so it spans x 9 to 36 and y 28
    // to 40; the next cell starts at y 44, and y 41 to 43 belong to neither.
    EXPECT_EQ(UIStatusWnd::HoverCellAt(36, 40), 0);
    EXPECT_EQ(UIStatusWnd::HoverCellAt(37, 40), -1);
    EXPECT_EQ(UIStatusWnd::HoverCellAt(9, 27), -1);
    EXPECT_EQ(UIStatusWnd::HoverCellAt(9, 41), -1);
    EXPECT_EQ(UIStatusWnd::HoverCellAt(9, 44), 1);
    EXPECT_EQ(UIStatusWnd::HoverCellAt(112, 108), 11);
    EXPECT_EQ(UIStatusWnd::HoverCellAt(221, 88), 15);
    EXPECT_EQ(UIStatusWnd::HoverCellAt(150, 200), -1);
}

}  // namespace
