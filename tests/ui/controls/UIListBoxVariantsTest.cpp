/*
 * Opens one of several list controls by type, feeds it rows, clicks and frames, and checks its row
 * colours, the values it reports to the parent, its redraw requests and its tooltips. Open builds
 * the same window tree for each list type, and the recording parent collects the commands that
 * clicks cause. Some results depend on shared state, such as the new title ids in the client state
 * or the speed mode of the replay manager; the tests that change these put them back. The table
 * box is tested on its own, outside the window manager.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "net/CReplayMgr.h"
#include "ui/controls/ListControlTestSupport.h"
#include "ui/controls/UIListBoxEx.h"
#include "ui/controls/UIListBoxNavi.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIServerListBox.h"
#include "ui/controls/UITableBox.h"

namespace {

using listtest::RecordingParent;

constexpr uint32_t kListRed = 0x0000FF;  // 0x00BBGGRR

// Each list is 120 x 80 (five rows of 16) at (10, 10) of a top-level
// parent at (50, 40), so its first row is at screen (60, 50).
class UIListBoxVariantsTest : public listtest::ListControlTest {
protected:
    // The list type cannot be deduced from arguments, so callers name it, as in
    // Open<UIListBoxEx>(). It needs a default constructor and the Create and m_id used here. The
    // list is returned empty.
    template <typename List>
    List* Open() {
        m_parent = new RecordingParent();
        m_parent->Create(200, 150);
        m_parent->Move(50, 40);
        g_windowMgr.AddWindow(m_parent);
        auto* list = new List();
        list->Create(10, 10, 120, 80, 0);
        list->m_id = 465;
        m_parent->AddChild(list);
        return list;
    }
    // Row 2 gives 50 + 32 + 5 = 87. This holds for rows of 16 pixels, not for the title list with
    // its rows of 15.
    static int32_t RowY(int32_t i) { return 50 + i * 16 + 5; }

    RecordingParent* m_parent = nullptr;
};

// A colour code splits a row into runs: "a" in the row's red at x 3, then "b" in green one
// character of 6 pixels further, at 9. The green ends with its row, since "c" starts in the colour
// given to AddItem. An index past the last row yields an empty text.
TEST_F(UIListBoxVariantsTest, EachExRowStartsInItsOwnColour) {
    auto* list = Open<UIListBoxEx>();
    list->AddItem("a^00FF00b", kListRed);
    list->AddItem("c", 0u);
    list->UpdateSurface(1);
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"a@3,0#0000FF", "b@9,0#00FF00", "c@3,16#000000"}));
    EXPECT_EQ(list->GetItemText(1), "c");
    EXPECT_EQ(list->GetItemText(2), "");
}

// These rows have no colour of their own, so the red of the first goes on into the second. The
// command's a2 is the id given to AddItem, 453, and not the row index 1.
TEST_F(UIListBoxVariantsTest, IdRowsCarryColourCodesAndReportTheirIdOnADoubleClick) {
    auto* list = Open<UIListBoxID>();
    list->AddItem("^FF0000first", 452);
    list->AddItem("second", 453);
    list->UpdateSurface(1);
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"first@3,0#0000FF", "second@3,16#0000FF"}));

    DoubleClick(70, RowY(1));
    ASSERT_EQ(m_parent->received.size(), 1u);
    EXPECT_EQ(m_parent->received[0].message, kWndMsgCommand);
    EXPECT_EQ(m_parent->received[0].a1, 465);
    EXPECT_EQ(m_parent->received[0].a2, 453);
}

// Eight rows with five visible give a range of 3. ClearItems touches neither that range nor the
// redraw flag, so a caller that clears without adding rows has to ask for a redraw itself. The
// next AddItem works the range out from one row, which gives 0.
TEST_F(UIListBoxVariantsTest, ClearingAnExListLeavesTheOldRangeUntilTheNextItem) {
    auto* list = Open<UIListBoxEx>();
    for (int32_t i = 0; i < 8; ++i) list->AddItem("row", 0u);
    EXPECT_EQ(list->m_vertScrollBar->m_maximum, 3);
    list->m_needRedraw = 0;
    list->ClearItems();
    EXPECT_EQ(list->m_selected, -1);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->m_vertScrollBar->m_maximum, 3);
    EXPECT_EQ(list->m_needRedraw, 0);
    list->AddItem("row", 0u);
    EXPECT_EQ(list->m_vertScrollBar->m_maximum, 0);
}

TEST_F(UIListBoxVariantsTest, KeyedListsRedrawTheOutermostWindowOnAVerticalScrollAndKeepTheirTopOnResize) {
    auto* list = Open<UIListBoxEx>();
    for (int32_t i = 0; i < 10; ++i) list->AddItem("row", 0u);
    // Cleared before each message, so that a 1 afterwards can only come from that message.
    m_parent->m_needRedraw = 0;
    EXPECT_EQ(list->SendMsg(nullptr, UIListBox::kMsgPageDown), 4);
    EXPECT_EQ(m_parent->m_needRedraw, 1);
    m_parent->m_needRedraw = 0;
    // The rows are 3 x 6 = 18 pixels wide and fit into 120, so there is nothing to scroll
    // sideways.
    list->SendMsg(nullptr, UIListBox::kMsgScrollRight);
    EXPECT_EQ(m_parent->m_needRedraw, 0);
    // Message 98 is not theirs.
    EXPECT_EQ(list->SendMsg(nullptr, UIListBox::kMsgItemLink, 0, 0, 1, 0), 0);
    // The 1 passed as the item is not a real address, so the message has to be refused before
    // anything reads through it.
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(12));

    list->Resize(120, 96);
    EXPECT_EQ(list->m_topLine, 4);
    EXPECT_EQ(list->m_vertScrollBar->m_height, 96);
    EXPECT_EQ(list->m_horzScrollBar->m_y, 96 - 13);
}

TEST_F(UIListBoxVariantsTest, NaviRowKindsFollowTheRowOffsetAndColourOnlyTheirRow) {
    auto* list = Open<UIListBoxNavi>();
    list->AddItem("one");
    list->AddItem("^00FF00two");
    list->AddItem("three");
    list->AddItem("four");
    // The offset is added to the given row: 1 - 1 = 0 and 4 - 1 = 3. The last call gives 5 - 1 =
    // 4, past the four rows, and must be ignored instead of growing m_rowKinds.
    list->SetRowKind(1, 1);  // offset -1: the first item
    list->SetRowKind(4, 1);  // the last item
    list->SetRowKind(5, 1);  // no such item
    EXPECT_EQ(list->m_rowKinds, (std::vector<int32_t>{1, 0, 0, 1}));
    // With no selection the colours come from row kinds and colour codes alone. The green of "two"
    // carries on into "three", but the marked "four" takes its own grey over it.
    list->m_selected = -1;
    list->UpdateSurface(1);
    // A marked row goes back to black; colour codes of plain rows carry on.
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"one@3,0#D2D2D2", "two@3,16#00FF00",
                                                         "three@3,32#00FF00", "four@3,48#D2D2D2"}));
    // The kinds must go together with the rows, or new rows would inherit old marks. The row
    // offset is kept.
    list->ClearItems();
    EXPECT_TRUE(list->m_rowKinds.empty());
    EXPECT_EQ(list->GetRowOffset(), -1);
}

// Here a single click is enough to send the command, with the row index in a2.
TEST_F(UIListBoxVariantsTest, NaviClicksReportAtOnceExceptDuringReplayPlayback) {
    auto* list = Open<UIListBoxNavi>();
    list->AddItem("one");
    list->AddItem("two");
    Click(70, RowY(1));
    ASSERT_EQ(m_parent->received.size(), 1u);
    EXPECT_EQ(m_parent->received[0].a1, 465);
    EXPECT_EQ(m_parent->received[0].a2, 1);

    m_parent->received.clear();
    // The replay manager is a singleton that outlives the test, so the mode goes back to 1 before
    // the checks. In mode 6 the click on row 0 neither selects nor reports, and the selection
    // stays on row 1 from the first click.
    CReplayMgr::GetInstance().SetSpeedMode(6);
    Frame({Move(-50, -50)});
    Click(70, RowY(0));
    CReplayMgr::GetInstance().SetSpeedMode(1);
    EXPECT_EQ(list->m_selected, 1);
    EXPECT_TRUE(m_parent->received.empty());
}

TEST_F(UIListBoxVariantsTest, NewTitlesGetTheirOwnBar) {
    auto* list = Open<UIListBoxTitle>();
    list->m_backColorR = list->m_backColorG = list->m_backColorB = 225;
    list->AddItem("Hero", 7);
    list->AddItem("Sage", 8);
    list->AddItem("Fool", 9);
    list->m_selected = 0;
    // Matched against the ids given to AddItem, so 9 marks the third row. The ids are needed while
    // the list draws, so the reset must not come before UpdateSurface.
    GetClientState().m_newTitleIds = {9};
    list->UpdateSurface(1);
    ResetClientStateForTests();
    EXPECT_EQ(Pixel(*list, 20, 5), 0x00CADFFBu);   // the selection bar
    EXPECT_EQ(Pixel(*list, 20, 20), 0x00E1E1E1u);  // background (rows of 15)
    // The third row covers y 30 to 44 and its bar y 30 to 43.
    EXPECT_EQ(Pixel(*list, 20, 31), 0x00FAC092u);  // the new title
    EXPECT_EQ(Pixel(*list, 20, 44), 0x00E1E1E1u);  // one pixel short of the row
    // Only a transparency of exactly 1 clears to the key.
    list->m_transparent = 2;
    list->Invalidate();
    list->UpdateSurface(1);
    EXPECT_EQ(Pixel(*list, 20, 20), 0x00E1E1E1u);
}

TEST_F(UIListBoxVariantsTest, TableCellsTileTheTableAndLeaveItsGridBlack) {
    UITableBox table;
    table.Create(90, 40);
    // The table needs its size before this call, which shares it out: 90 / 3 = 30 wide and 40 / 2
    // = 20 high. Cells are added row by row, so child 4 is the middle one of the second row, at
    // (30, 20).
    table.CreateCells(3, 2);
    ASSERT_EQ(table.GetChildren().size(), 6u);
    std::vector<std::string> cells;
    for (const UIWindow* cell : table.GetChildren())
        cells.push_back(std::to_string(cell->m_x) + "," + std::to_string(cell->m_y) + " " +
                        std::to_string(cell->m_width) + "x" + std::to_string(cell->m_height));
    EXPECT_EQ(cells, (std::vector<std::string>{"0,0 30x20", "30,0 30x20", "60,0 30x20", "0,20 30x20",
                                               "30,20 30x20", "60,20 30x20"}));
    table.UpdateSurface(1);
    // A cell leaves its edge in the key colour; the table's black shows there.
    EXPECT_EQ(Pixel(*table.GetChildren()[4], 0, 0), listtest::kKey);
    EXPECT_EQ(Pixel(*table.GetChildren()[4], 1, 1), 0x00FFFFFFu);
    // Child 4 covers x 30 to 59 and y 20 to 39. Its one-pixel edge is not copied, so white runs
    // from (31, 21) to (58, 38). White has alpha 0xFF in the table's picture but 0 in the cell's
    // own.
    EXPECT_EQ(Pixel(table, 30, 20), 0x00000000u);
    EXPECT_EQ(Pixel(table, 31, 21), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(table, 58, 38), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(table, 59, 39), 0x00000000u);

    // No cells for an empty grid.
    UITableBox empty;
    empty.Create(90, 40);
    // Without columns there is no width to share out, so no child is made although two rows are
    // asked for.
    empty.CreateCells(0, 2);
    EXPECT_TRUE(empty.GetChildren().empty());
}

}  // namespace

namespace {

TEST_F(UIListBoxVariantsTest, AServerRowTooltipFollowsTheMouseAndGoesOverARowWithout) {
    auto* list = Open<UIServerListBox>();
    list->AddItem("Alpha");
    list->AddItem("Beta");
    list->AddItem("Gamma");
    // Without any tooltip nothing happens.
    Frame({Move(70, RowY(0))});
    Frame({});
    EXPECT_EQ(list->GetToolTipBalloon(), nullptr);

    // Entries belong to rows by index. The mouse already rests on row 0, so a frame without input
    // is enough to bring up the balloon.
    list->m_toolTips = {"First server", "", "Third server"};
    Frame({});  // hovering row 0
    UIWindow* first = list->GetToolTipBalloon();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_x, 60 + 80);
    EXPECT_EQ(first->m_y, RowY(0) - 6);
    // The balloon is a window of the manager, at the end of its list, and not a child of the list
    // box.
    EXPECT_EQ(g_windowMgr.GetWindowList().back(), first);

    Frame({Move(70, RowY(2))});
    Frame({});
    UIWindow* third = list->GetToolTipBalloon();
    ASSERT_NE(third, nullptr);
    // Another row gets a new balloon window. `first` may be gone by now, so only its address is
    // compared and nothing is read through it.
    EXPECT_NE(third, first);
    EXPECT_EQ(third->m_y, RowY(2) - 6);

    // A row without a tooltip removes the balloon.
    Frame({Move(70, RowY(1))});
    Frame({});
    EXPECT_EQ(list->GetToolTipBalloon(), nullptr);
    // The list box gives up its balloon first; the manager's window list is looked at one frame
    // later, when the parent is the last entry again.
    Frame({});
    EXPECT_EQ(g_windowMgr.GetWindowList().back(), m_parent);

    // With no tooltips at all an open balloon stays.
    Frame({Move(70, RowY(0))});
    Frame({});
    ASSERT_NE(list->GetToolTipBalloon(), nullptr);
    // An empty vector turns the tooltip handling off, its removal step included. An empty entry in
    // a filled vector is different: it takes the balloon down.
    list->m_toolTips.clear();
    Frame({Move(70, RowY(1))});
    Frame({});
    EXPECT_NE(list->GetToolTipBalloon(), nullptr);
    // A balloon the manager removed is forgotten.
    g_windowMgr.RemoveWindowNow(list->m_toolTipBalloon);
    // The getter has to give null here, since handing out the stored pointer unchecked would leave
    // callers with a removed window.
    EXPECT_EQ(list->GetToolTipBalloon(), nullptr);
}

}  // namespace
