/*
 * Drives a five-row list box through messages, simulated mouse input and redraws, then compares
 * its fields, drawn text, pixels and the commands its parent receives. OpenList builds the window
 * tree the tests run in: a recording parent in the global window manager with the list as its
 * child. Scroll requests reach the list directly through SendMsg, or through its bars and the
 * wheel, and both ways end in m_topLine, which the bar's m_pos follows. The window manager and the
 * client state are shared, so a test that opens a second list removes the first windows, and the
 * one that changes the state resets it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "data/ItemRecord.h"
#include "ui/controls/ListControlTestSupport.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UIScrollBar.h"

namespace {

using listtest::kKey;
using listtest::RecordingParent;

// A list of 120 x 80 (five rows of 16) at (10, 10) of a top-level parent at
// (50, 40), with the OK id that makes a double click act as OK.
class UIListBoxTest : public listtest::ListControlTest {
protected:
    // Parent at 50 plus child offset 10; the y below is 40 + 10 in the same way. The mouse helpers
    // take screen points, so moving either window in OpenList means changing these two as well.
    static constexpr int32_t kListScreenX = 60;
    static constexpr int32_t kListScreenY = 50;

    // Rows are added last, when the list already has its size and its parent. The returned list
    // has row 0 selected, or nothing if `items` is 0. A further call overwrites m_parent, so
    // remove the old windows first.
    UIListBox* OpenList(int32_t items) {
        m_parent = new RecordingParent();
        m_parent->Create(200, 150);
        m_parent->Move(50, 40);
        g_windowMgr.AddWindow(m_parent);
        auto* list = new UIListBox();
        list->Create(10, 10, 120, 80, 0);
        list->m_id = 169;
        m_parent->AddChild(list);
        for (int32_t i = 0; i < items; ++i) list->AddItem(("Row " + std::to_string(i)).c_str());
        return list;
    }
    // A screen point inside row `i` of the view.
    static int32_t RowY(int32_t i) { return kListScreenY + i * 16 + 5; }

    // Null until OpenList runs, then the parent of the list opened last.
    RecordingParent* m_parent = nullptr;
};

TEST_F(UIListBoxTest, ScrollAndSelectionMessagesStayWithinTheirLimits) {
    struct Case {
        const char* name;
        int32_t extraLines;
        int32_t selected;
        int32_t topLine;
        int32_t message;
        intptr_t a;
        intptr_t answer;
        int32_t topAfter;
        int32_t selectedAfter;
    };
    // Ten rows, five visible.
    const Case cases[] = {
        {"down three", 0, 0, 0, 7, 3, 3, 3, 0},
        {"down past the end", 0, 0, 3, 7, 10, 2, 5, 0},
        {"up past the start", 0, 0, 5, 7, -20, -5, 0, 0},
        {"page down", 0, 0, 0, 10, 0, 4, 4, 0},
        {"page up", 0, 0, 4, 9, 0, -4, 0, 0},
        {"reserved rows widen the range", 2, 0, 0, 7, 10, 7, 7, 0},
        {"up on the first row", 0, 0, 0, 18, 0, 0, 0, 0},
        {"up above the view", 0, 3, 3, 18, 0, 0, 2, 2},
        {"down on the last row", 0, 9, 5, 19, 0, 0, 5, 9},
        {"down below the view", 0, 4, 0, 19, 0, 0, 1, 5},
        {"select past the end: one row only", 0, 0, 0, 40, 12, 0, 1, 9},
        {"select below zero", 0, 5, 2, 40, -5, 0, 1, 0},
        {"select in view", 0, 0, 2, 40, 4, 0, 2, 4},
    };
    // A page is 4 lines, one less than the five visible, so one row stays in sight. Selecting
    // shifts the view by a single row here, even if the chosen row stays hidden: a request for row
    // 12 selects row 9, while the top goes from 0 to 1 and rows 1 to 5 show.
    for (const Case& c : cases) {
        UIListBox* list = OpenList(10);
        list->m_extraLines = c.extraLines;
        // m_extraLines is written directly, so the range has to be worked out again before the
        // message. Two reserved lines make it 10 + 2 - 5 = 7 instead of 5.
        list->UpdateScrollBars();
        list->m_selected = c.selected;
        list->m_topLine = c.topLine;
        EXPECT_EQ(list->SendMsg(nullptr, c.message, c.a, 0, 0, 0), c.answer) << c.name;
        EXPECT_EQ(list->m_topLine, c.topAfter) << c.name;
        EXPECT_EQ(list->m_selected, c.selectedAfter) << c.name;
        EXPECT_EQ(list->m_vertScrollBar->m_maximum, 5 + c.extraLines) << c.name;
        g_windowMgr.RemoveAllWindows();
    }
}

// Three rows in five places would give a limit of 3 - 5 = -2. The limit must stop at 0 instead,
// and the answer is 0 because nothing moved.
TEST_F(UIListBoxTest, PageDownWhileEverythingFitsStaysAtTheTop) {
    UIListBox* list = OpenList(3);
    EXPECT_EQ(list->SendMsg(nullptr, UIListBox::kMsgPageDown), 0);
    EXPECT_EQ(list->m_topLine, 0);
    EXPECT_EQ(list->m_scrollable, 0);
    EXPECT_EQ(list->m_vertScrollBar->m_maximum, 0);
}

// Horizontal positions are pixels and one step is 15. From 15 a request for 100 is cut at 76 and
// answers 61; the step back then leaves 61, which the bar's position copies.
TEST_F(UIListBoxTest, HorizontalScrollStopsAtTheWidestItem) {
    UIListBox* list = OpenList(10);
    list->AddItem(std::string(30, 'w').c_str());  // 180 pixels wide
    EXPECT_EQ(list->m_maxItemWidth, 180);
    // Limit: 180 + 16 (scrollable) - 120 = 76.
    EXPECT_EQ(list->SendMsg(nullptr, UIListBox::kMsgScrollRight), 15);
    EXPECT_EQ(list->SendMsg(nullptr, UIListBox::kMsgScrollHorizontal, 100), 61);
    EXPECT_EQ(list->m_scrollX, 76);
    EXPECT_EQ(list->SendMsg(nullptr, UIListBox::kMsgScrollLeft), -15);
    EXPECT_EQ(list->m_horzScrollBar->m_pos, 61);
    // The horizontal bar never gets a range.
    EXPECT_EQ(list->m_horzScrollBar->m_maximum, 0);
}

// The first AddItem moves the selection from none to row 0. ClearItems must bring back -1, since 0
// would name a row that no longer exists.
TEST_F(UIListBoxTest, AFreshListSelectsItsFirstItemAndAClearedOneNothing) {
    UIListBox* list = OpenList(1);
    EXPECT_EQ(list->m_selected, 0);
    list->ClearItems();
    EXPECT_EQ(list->m_selected, -1);
    EXPECT_EQ(list->GetItemCount(), 0);
}

// The last row of an empty list would be 0 - 1 = -1, and that has to remain "nothing selected"
// rather than turn into row 0. The drawing pass must cope with that value too.
TEST_F(UIListBoxTest, SelectionMessagesOnAnEmptyListSelectNothing) {
    for (int32_t message : {UIListBox::kMsgSelectUp, UIListBox::kMsgSelectDown, UIListBox::kMsgSelectRow}) {
        UIListBox* list = OpenList(0);
        list->SendMsg(nullptr, message, 3);
        EXPECT_EQ(list->m_selected, -1) << message;
        EXPECT_EQ(list->m_topLine, 0) << message;
        list->UpdateSurface(1);  // draws no row
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIListBoxTest, ClicksSelectAndADoubleClickReportsTheRowToTheParent) {
    UIListBox* list = OpenList(3);
    Click(kListScreenX + 20, RowY(2));
    EXPECT_EQ(list->m_selected, 2);
    EXPECT_TRUE(m_parent->received.empty());  // a single click tells nobody

    // The command carries the list's id in a1 and the row index in a2. The ASSERT on the size ends
    // the test before received[0] could be read from an empty vector.
    DoubleClick(kListScreenX + 20, RowY(1));
    ASSERT_EQ(m_parent->received.size(), 1u);
    EXPECT_EQ(m_parent->received[0].sender, list);
    EXPECT_EQ(m_parent->received[0].message, kWndMsgCommand);
    EXPECT_EQ(m_parent->received[0].a1, 169);
    EXPECT_EQ(m_parent->received[0].a2, 1);

    // Below the last item (on the horizontal bar, which has no range and
    // hands the click on): nothing selected, and a double click says nothing.
    m_parent->received.clear();
    // The point is 71 pixels down the list and 71 / 16 = 4, beyond the last row, 2. Such a click
    // drops the earlier selection of row 1 instead of keeping it.
    DoubleClick(kListScreenX + 20, RowY(4) + 2);
    EXPECT_EQ(list->m_selected, -1);
    EXPECT_TRUE(m_parent->received.empty());

    // Row 0 exists, but a list that is not selectable ignores the click, so the selection stays at
    // the -1 of the step before.
    list->m_selectable = 0;
    DoubleClick(kListScreenX + 20, RowY(0));
    EXPECT_EQ(list->m_selected, -1);
    EXPECT_TRUE(m_parent->received.empty());
}

TEST_F(UIListBoxTest, TheWheelScrollsThreeRowsOnlyWhileItemsDoNotFit) {
    UIListBox* few = OpenList(3);
    // The move comes first because the wheel goes to what is under the mouse. A delta of -120
    // scrolls down and +120 scrolls up.
    Frame({Move(kListScreenX + 20, RowY(1)), Wheel(-120)});
    EXPECT_EQ(few->m_topLine, 0);
    g_windowMgr.RemoveAllWindows();

    UIListBox* list = OpenList(10);
    Frame({Move(kListScreenX + 20, RowY(1)), Wheel(-120)});
    EXPECT_EQ(list->m_topLine, 3);
    EXPECT_EQ(list->m_vertScrollBar->m_pos, 3);
    // The mouse is still over the list, so no move is needed. Three more rows would make 6, but
    // the limit is 10 - 5 = 5.
    Frame({Wheel(-120)});
    EXPECT_EQ(list->m_topLine, 5);  // stops at the end
    // Over the vertical bar the wheel reaches the list as well.
    Frame({Move(kListScreenX + 113, RowY(1)), Wheel(120)});
    EXPECT_EQ(list->m_topLine, 2);
}

TEST_F(UIListBoxTest, TheVerticalBarScrollsTheListThroughItsMessages) {
    UIListBox* list = OpenList(10);
    // The second arrow of the bar at the list's right edge.
    Click(kListScreenX + 113, kListScreenY + 75);
    EXPECT_EQ(list->m_topLine, 1);
    // The track below the thumb: a page.
    Click(kListScreenX + 113, kListScreenY + 60);
    EXPECT_EQ(list->m_topLine, 5);
    EXPECT_EQ(list->m_vertScrollBar->m_pos, 5);
}

TEST_F(UIListBoxTest, AnItemLinkOpensTheDescriptionAndTheComparisonOfTheWornItem) {
    CClientState& state = GetClientState();
    ITEM_RECORD worn;
    worn.m_wearMask = 16;
    worn.m_count = 1;
    state.SetEquipItem(4, worn);
    ITEM_RECORD item;
    item.m_wearMask = 16;
    UIListBox* list = OpenList(1);

    // The item travels as an address in the fifth argument, so the record must live at least as
    // long as the call. The sixth is a flag: window 234 opens only if it is 0 and the option in
    // the client state is on.
    list->SendMsg(nullptr, UIListBox::kMsgItemLink, 0, 0, reinterpret_cast<intptr_t>(&item), 0);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(12));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(234));  // the comparison option is off

    state.m_itemCompareOption = 1;
    list->SendMsg(nullptr, UIListBox::kMsgItemLink, 0, 0, reinterpret_cast<intptr_t>(&item), 1);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(234));  // the flag asks for no comparison
    list->SendMsg(nullptr, UIListBox::kMsgItemLink, 0, 0, reinterpret_cast<intptr_t>(&item), 0);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(234));
    // The worn item and the option sit in the global client state and are put back here. A failed
    // EXPECT does not end the test, so this line is still reached after one.
    ResetClientStateForTests();
}

// Draws are logged as text@x,y#BBGGRR, so the code ^FF0000, red first, appears as #0000FF. Two
// reserved lines leave 5 - 2 = 3 rows to draw out of ten.
TEST_F(UIListBoxTest, ColourCodesCarryIntoTheFollowingRowsAndReservedRowsAreNotDrawn) {
    UIListBox* list = OpenList(0);
    list->m_textColor = 0x102030;
    list->AddItem("plain");
    list->AddItem("^FF0000red");
    for (int32_t i = 0; i < 8; ++i) list->AddItem("after");
    list->m_extraLines = 2;
    list->UpdateSurface(1);
    EXPECT_EQ(TakeTextDraws(),
              (std::vector<std::string>{"plain@3,0#102030", "red@3,16#0000FF", "after@3,32#0000FF"}));
    list->m_centerText = 1;
    list->m_extraLines = 0;
    // Only row 9 is left to draw. The colour code in row 1 is now above the view and has no
    // effect, so the colour of a row depends on where the view starts.
    list->m_topLine = 9;
    list->Invalidate();
    list->UpdateSurface(1);
    // (16 - 12) / 2 = 2 pixels down; the pass starts again in the text colour.
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"after@3,2#102030"}));
}

TEST_F(UIListBoxTest, ScrolledListPicture) {
    // Each part of the bar has a colour of its own, so a missing or misplaced part shows in the
    // picture. The files are written before the list is opened.
    WriteInterfaceBitmap("scroll0up.bmp", 13, 13, 0xFF2040A0);
    WriteInterfaceBitmap("scroll0mid.bmp", 13, 13, 0xFFD0D0D0);
    WriteInterfaceBitmap("scroll0down.bmp", 13, 13, 0xFF40A020);
    WriteInterfaceBitmap("scroll0bar_up.bmp", 13, 4, 0xFF602020);
    WriteInterfaceBitmap("scroll0bar_mid.bmp", 13, 4, 0xFFA04040);
    WriteInterfaceBitmap("scroll0bar_down.bmp", 13, 4, 0xFFE06060);
    UIListBox* list = OpenList(10);
    list->m_backColorR = 240;
    list->m_backColorG = 240;
    list->m_backColorB = 240;
    list->SendMsg(nullptr, UIListBox::kMsgSelectRow, 4);
    list->SendMsg(nullptr, UIListBox::kMsgScrollVertical, 2);
    list->UpdateSurface(1);
    // Rows 2 to 6 are shown; row 4 is the third, with its bar one pixel short.
    EXPECT_EQ(Pixel(*list, 40, 32), 0xFFCADFFBu & 0x00FFFFFFu);
    EXPECT_EQ(Pixel(*list, 40, 46), 0xFFCADFFBu & 0x00FFFFFFu);
    EXPECT_EQ(Pixel(*list, 40, 47), 0x00F0F0F0u);
    EXPECT_EQ(Pixel(*list->m_vertScrollBar, 3, 0), 0xFF2040A0u);
    EXPECT_EQ(TakeTextDraws().front(), "Row 2@3,0#000000");
    EXPECT_EQ(MatchExpected(*list, "list_box_scrolled.png"), "");
    EXPECT_NE(Pixel(*list, 110, 40), kKey);
}

}  // namespace
