/*
 * Exercises the window that merges stacks of the same item, from the offer of inventory indices to
 * the result. An offer makes one check box per index, and the box carries that index as its extra
 * value; clicks, Ctrl clicks and the box's own report only change which boxes are ticked. OK
 * collects the ticked indices into a packet, and a later result message writes the new amount into
 * the client state. The grid size decides columns, visible rows and scroll range, and drawing
 * decides which boxes are shown and where. Tests that draw or hover stock the inventory first,
 * while those about the list alone use indices that are not held.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../item/ItemWindowTestSupport.h"
#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "platform/KeyboardState.h"
#include "platform/VirtualKeys.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/feature2/CMergeItemWnd.h"

namespace {

using windowtest::M;

// Two clearly different colours, so that a single pixel tells which kind was drawn in a cell.
constexpr uint32_t kMergeIconColourA = 0xFF20A040;
constexpr uint32_t kMergeIconColourB = 0xFF4060C0;
constexpr int32_t kMergeKindA = 501;
constexpr int32_t kMergeKindB = 502;

class CMergeItemWndTest : public itemwndtest::ItemWindowTest {
protected:
    CMergeItemWndTest() {
        DescribeItem(kMergeKindA, "Herb", kMergeIconColourA);
        DescribeItem(kMergeKindB, "Stone", kMergeIconColourB);
        // Lines left over from the setup would otherwise turn up in the first ChatLines call of a
        // test.
        g_windowMgr.TakePendingChatLines();
    }

    CMergeItemWnd& Open() {
        auto* window = dynamic_cast<CMergeItemWnd*>(g_windowMgr.MakeWindow(CMergeItemWnd::kWindowId));
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_NE(window, nullptr);
        g_windowMgr.TakePendingChatLines();
        return *window;
    }
    // Opens the window and offers these inventory indices.
    CMergeItemWnd& Offer(const std::vector<int16_t>& indices) {
        CMergeItemWnd& window = Open();
        // The address and the length travel as two message parameters. Callers often pass a
        // temporary list, so the address is good only until the statement ends.
        window.SendMsg(nullptr, CMergeItemWnd::kMsgSetItems, reinterpret_cast<intptr_t>(indices.data()),
                       static_cast<intptr_t>(indices.size()));
        return window;
    }
    // Puts `count` stacks of the first kind in the inventory at 2, 3, ...
    static std::vector<int16_t> StockHerbs(int32_t count) {
        // StockHerbs(3) puts stacks of 5 at the indices 2, 3 and 4 and returns {2, 3, 4}, ready to
        // be passed to Offer.
        std::vector<int16_t> indices;
        for (int32_t i = 0; i < count; ++i) {
            GetClientState().AddItem(Item(2 + i, kMergeKindA, 3, 5), false);
            indices.push_back(static_cast<int16_t>(2 + i));
        }
        return indices;
    }
    // Looks a box up by inventory index, not by its cell. With duplicates the first one is found,
    // and callers dereference the result, so the index has to be in the offer.
    static UICheckBox* BoxOf(CMergeItemWnd& window, int32_t index) {
        for (UICheckBox* box : window.m_cells)
            if (box->m_extraValue == index) return box;
        return nullptr;
    }
    // Taking the lines also empties the queue, so a second call returns just what was added since.
    // Each entry reads text#colour.
    static std::vector<std::string> ChatLines() {
        std::vector<std::string> lines;
        for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines())
            lines.push_back(line.text + "#" + std::to_string(line.colour));
        return lines;
    }
    // The centre of the icon of visible cell k.
    static int32_t IconX(const CMergeItemWnd& window, int32_t k) { return k % window.m_columns * 35 + 10 + 15; }
    // With five columns, cell 6 has its icon centre at x = 1 * 35 + 25 = 60 and y = 1 * 35 + 32 =
    // 67. k counts visible cells, so after scrolling it is no longer the position in the list.
    static int32_t IconY(const CMergeItemWnd& window, int32_t k) { return k / window.m_columns * 35 + 20 + 12; }
};

// The factory makes the window at 1 x 1 with its top-left corner in the
// middle of the screen; creation snaps it to the smallest grid.
TEST_F(CMergeItemWndTest, OpensAsTheSmallestGridAtTheScreenMiddle) {
    CMergeItemWnd& window = Open();
    // Five columns and three rows: 5 * 35 + 20 = 195 wide and 3 * 35 + 50 = 155 high.
    EXPECT_EQ(window.m_width, 195);
    EXPECT_EQ(window.m_height, 155);
    EXPECT_EQ(window.m_x, 400);
    EXPECT_EQ(window.m_y, 300);
    EXPECT_EQ(window.m_columns, 5);
    EXPECT_EQ(window.m_visibleRows, 3);
    EXPECT_EQ(window.m_visibleCells, 15);
    ASSERT_NE(window.m_okButton, nullptr);
    EXPECT_EQ(window.m_okButton->m_id, 169);
    // The buttons, the grip and the scroll bar are placed from the right and bottom edges, so the
    // expected values are written as distances from the window size.
    EXPECT_EQ(window.m_okButton->m_x, 195 - 110);
    EXPECT_EQ(window.m_okButton->m_y, 155 - 25);
    EXPECT_EQ(window.m_cancelButton->m_id, 170);
    EXPECT_EQ(window.m_cancelButton->m_x, 195 - 60);
    EXPECT_EQ(window.m_closeButton->m_id, 186);
    EXPECT_EQ(window.m_closeButton->m_x, 195 - 14);
    EXPECT_EQ(window.m_closeButton->m_y, 3);
    EXPECT_EQ(window.m_resizeGrip->m_x, 180);
    EXPECT_EQ(window.m_resizeGrip->m_y, 140);
    EXPECT_EQ(window.m_scrollBar->m_x, 180);
    EXPECT_EQ(window.m_scrollBar->m_y, 17);
    // The bar runs from 17 to 17 + 117 = 134 and so ends above the grip, which starts at 140.
    EXPECT_EQ(window.m_scrollBar->m_height, 155 - 38);
    // A second offer finds the open window.
    EXPECT_EQ(g_windowMgr.MakeWindow(CMergeItemWnd::kWindowId), &window);
}

TEST_F(CMergeItemWndTest, TheOfferMakesOneHiddenReportingBoxPerIndexInListOrder) {
    // Nothing is in the inventory here, and one index is negative: a box is made for every entry
    // all the same, with the sign kept.
    CMergeItemWnd& window = Offer({7, 3, -2});
    EXPECT_EQ(window.m_itemCount, 3);
    ASSERT_EQ(window.m_cells.size(), 3u);
    const int32_t expected[] = {7, 3, -2};
    for (size_t i = 0; i < 3; ++i) {
        const UICheckBox* box = window.m_cells[i];
        EXPECT_EQ(box->m_extraValue, expected[i]);
        // This is not the same field as m_isShown, which the drawing tests read to see whether a
        // box is on view.
        EXPECT_EQ(box->m_hidden, 1);
        EXPECT_EQ(box->m_notifyExtra, 1);
        EXPECT_EQ(box->m_state, 0);
        EXPECT_EQ(box->m_parent, &window);
    }
}

// One requested size and the window size and grid it has to become. The name ends up in the test's
// name, so it may hold only letters, digits and underscores.
struct MergeSnapCase {
    const char* name;
    int32_t width;
    int32_t height;
    int32_t snappedWidth;
    int32_t snappedHeight;
    int32_t columns;
    int32_t rows;
};

class CMergeItemWndSnapTest : public CMergeItemWndTest, public testing::WithParamInterface<MergeSnapCase> {};

TEST_P(CMergeItemWndSnapTest, TheGripSnapsToWholeCells) {
    const MergeSnapCase& c = GetParam();
    CMergeItemWnd& window = Open();
    // Corner 7 is the one that resizes. For 299 x 259, (299 - 20) div 35 = 7 columns and (259 -
    // 50) div 35 = 5 rows, which gives 7 * 35 + 20 = 265 by 5 * 35 + 50 = 225.
    window.SendMsg(nullptr, CMergeItemWnd::kMsgGripResize, 7, c.width, c.height);
    EXPECT_EQ(window.m_width, c.snappedWidth);
    EXPECT_EQ(window.m_height, c.snappedHeight);
    EXPECT_EQ(window.m_columns, c.columns);
    EXPECT_EQ(window.m_visibleRows, c.rows);
    EXPECT_EQ(window.m_visibleCells, c.columns * c.rows);
}

// Grid width ((w - 20) div 35) x 35 + 10 in 185..360, grid height
// ((h - 50) div 35) x 35 + 20 in 125..230; the window is 10 wider and 30
// taller than its grid.
INSTANTIATE_TEST_SUITE_P(Cases, CMergeItemWndSnapTest,
                         testing::Values(MergeSnapCase{"TooSmallTakesTheMinimum", 50, 60, 195, 155, 5, 3},
                                         MergeSnapCase{"TooLargeTakesTheMaximum", 900, 700, 370, 260, 10, 6},
                                         MergeSnapCase{"ExactSizeStays", 265, 225, 265, 225, 7, 5},
                                         MergeSnapCase{"BetweenSnapsDown", 299, 259, 265, 225, 7, 5}),
                         [](const testing::TestParamInfo<MergeSnapCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(CMergeItemWndTest, OtherGripCornersAndEmptyHeightsChangeNothing) {
    CMergeItemWnd& window = Open();
    // The same size sent with corner 7 would give the largest window, 370 x 260, so an unchanged
    // size shows that the corner was looked at.
    window.SendMsg(nullptr, CMergeItemWnd::kMsgGripResize, 3, 900, 700);
    // The corner is right and the width is usable, but a height of 0 drops the whole request,
    // width included.
    window.SendMsg(nullptr, CMergeItemWnd::kMsgGripResize, 7, 900, 0);
    EXPECT_EQ(window.m_width, 195);
    EXPECT_EQ(window.m_height, 155);
}

struct MergeRowsCase {
    const char* name;
    int32_t items;
    int32_t scrollMax;
};

class CMergeItemWndRowsTest : public CMergeItemWndTest, public testing::WithParamInterface<MergeRowsCase> {};

// Five columns and three visible rows; the rows counted are items div
// columns, plus one once that is above 0.
TEST_P(CMergeItemWndRowsTest, TheScrollRangeCountsTheRows) {
    const MergeRowsCase& c = GetParam();
    // Round brackets make c.items copies of the index 2; braces would make a list of two numbers.
    // Repeated indices are fine here, since each entry counts as an item of its own.
    std::vector<int16_t> indices(static_cast<size_t>(c.items), 2);
    CMergeItemWnd& window = Offer(indices);
    // The range is the rows counted less the three visible ones, and not below 0: 15 items make 15
    // div 5 + 1 = 4 rows and a range of 1, while 10 items make 3 rows and a range of 0.
    EXPECT_EQ(window.m_scrollMax, c.scrollMax);
    EXPECT_EQ(window.m_scrollBar->m_maximum, c.scrollMax);
}

INSTANTIATE_TEST_SUITE_P(Cases, CMergeItemWndRowsTest,
                         testing::Values(MergeRowsCase{"FourItemsMakeNoRow", 4, 0},
                                         MergeRowsCase{"TenItemsMakeThreeRows", 10, 0},
                                         MergeRowsCase{"FifteenItemsMakeFourRows", 15, 1},
                                         MergeRowsCase{"TwentyItemsMakeFiveRows", 20, 2}),
                         [](const testing::TestParamInfo<MergeRowsCase>& param) {
                             return std::string(param.param.name);
                         });

// With three visible rows a wheel notch moves two rows, within 0..maximum.
TEST_F(CMergeItemWndTest, TheWheelScrollsWithinTheRange) {
    CMergeItemWnd& window = Offer(std::vector<int16_t>(25, 2));
    // 25 div 5 + 1 = 6 rows, less 3 visible, leave 3. The odd range makes both ends cut a step of
    // two short: 2 + 2 stops at 3, and 1 - 2 stops at 0.
    ASSERT_EQ(window.m_scrollMax, 3);
    window.OnWheel(-120);
    EXPECT_EQ(window.m_firstRow, 2);
    EXPECT_EQ(window.m_scrollBar->m_pos, 2);
    window.OnWheel(-120);
    EXPECT_EQ(window.m_firstRow, 3);
    window.OnWheel(120);
    EXPECT_EQ(window.m_firstRow, 1);
    window.OnWheel(120);
    EXPECT_EQ(window.m_firstRow, 0);
}

TEST_F(CMergeItemWndTest, TheWheelDoesNothingWithoutARange) {
    // Ten items count as three rows, which all fit, so a notch has nowhere to go.
    CMergeItemWnd& window = Offer(std::vector<int16_t>(10, 2));
    window.OnWheel(-120);
    EXPECT_EQ(window.m_firstRow, 0);
}

// Only points closer than 10 pixels to a cell's icon centre (15, 12) count.
TEST_F(CMergeItemWndTest, HitTestPicksOnlyNearTheIconCentre) {
    CMergeItemWnd& window = Offer({11, 12, 13, 14, 15, 16});
    // The result is the inventory index in the cell, not the cell number, and -1 when no item is
    // hit.
    EXPECT_EQ(window.HitTestItem(25, 32), 11);
    EXPECT_EQ(window.HitTestItem(25 + 9, 32), 11);
    EXPECT_EQ(window.HitTestItem(25 + 10, 32), -1);
    // 6 across and 8 down is a distance of exactly 10. Each offset alone would be near enough, so
    // this tells a circle from a square.
    EXPECT_EQ(window.HitTestItem(25 + 6, 32 + 8), -1);
    EXPECT_EQ(window.HitTestItem(25 + 35, 32), 12);
    // Cell 5 is the first of the second row; cell 6 is past the items.
    EXPECT_EQ(window.HitTestItem(25, 32 + 35), 16);
    EXPECT_EQ(window.HitTestItem(25 + 35, 32 + 35), -1);
}

TEST_F(CMergeItemWndTest, AClickOnAnIconTogglesItsBox) {
    CMergeItemWnd& window = Offer(StockHerbs(3));
    window.OnLBtnDown(IconX(window, 1), IconY(window, 1));
    EXPECT_EQ(BoxOf(window, 3)->m_state, 1);
    // Both stacks are of the same kind; without Ctrl only the clicked one may change.
    EXPECT_EQ(BoxOf(window, 2)->m_state, 0);
    window.OnLBtnDown(IconX(window, 1), IconY(window, 1));
    EXPECT_EQ(BoxOf(window, 3)->m_state, 0);
}

// Ctrl ticks or clears a whole kind and clears the others.
TEST_F(CMergeItemWndTest, ACtrlClickSelectsTheWholeKind) {
    StockHerbs(2);
    GetClientState().AddItem(Item(4, kMergeKindB, 3, 2), false);
    // The order of the offer separates the two herbs, so the kind has to be found through the
    // inventory and not by neighbouring cells. Cell 2 holds index 3.
    CMergeItemWnd& window = Offer({2, 4, 3});
    // The stone is ticked beforehand; otherwise it could not be seen that the Ctrl click clears
    // the other kinds.
    BoxOf(window, 4)->SetCheckSilent(1);
    platform::GetKeyboardState().SetKeyHeld(platform::VK_CONTROL, true);

    window.OnLBtnDown(IconX(window, 2), IconY(window, 2));
    EXPECT_EQ(BoxOf(window, 2)->m_state, 1);
    EXPECT_EQ(BoxOf(window, 3)->m_state, 1);
    EXPECT_EQ(BoxOf(window, 4)->m_state, 0);

    // The kind is now fully ticked, so the same click clears it again, for both herbs.
    window.OnLBtnDown(IconX(window, 2), IconY(window, 2));
    EXPECT_EQ(BoxOf(window, 2)->m_state, 0);
    EXPECT_EQ(BoxOf(window, 3)->m_state, 0);

    // A click on the kind's first box follows that box.
    window.OnLBtnDown(IconX(window, 0), IconY(window, 0));
    EXPECT_EQ(BoxOf(window, 2)->m_state, 1);
    EXPECT_EQ(BoxOf(window, 3)->m_state, 1);

    // Beside the icons every box is cleared.
    window.OnLBtnDown(IconX(window, 0) + 12, IconY(window, 0) + 12);
    // The click was 12 right and 12 down of the centre, about 17 pixels away, so it hit no item.
    // Ctrl is still held, and with no kind chosen nothing stays ticked.
    for (const UICheckBox* box : window.m_cells) EXPECT_EQ(box->m_state, 0);
}

// The box's own click reports its value as message 2, which without Ctrl
// leaves the other boxes alone.
TEST_F(CMergeItemWndTest, ABoxClickWithoutCtrlTouchesNoOtherBox) {
    CMergeItemWnd& window = Offer(StockHerbs(2));
    BoxOf(window, 2)->SetCheckSilent(1);
    // Only the report is sent, without a click on the box. Box 3 therefore stays unticked: the
    // window does not set it in answer to the report.
    window.SendMsg(nullptr, CMergeItemWnd::kMsgToggleItem, 3);
    EXPECT_EQ(BoxOf(window, 2)->m_state, 1);
    EXPECT_EQ(BoxOf(window, 3)->m_state, 0);
}

TEST_F(CMergeItemWndTest, OkSendsTheTickedIndicesInListOrder) {
    CMergeItemWnd& window = Offer({9, 5, 7});
    // Ticked in the order 7, 9, the reverse of the list, so that the packet shows which order
    // counts.
    BoxOf(window, 7)->SetCheckSilent(1);
    BoxOf(window, 9)->SetCheckSilent(1);
    window.SendMsg(nullptr, CMergeItemWnd::kMsgClick, 169);
    const std::vector<std::vector<uint8_t>> sent = PacketsWithId(0x096E);
    ASSERT_EQ(sent.size(), 1u);
    // The id 0x096E with its low byte first, the whole length 2 + 2 + 2 * 2 = 8, then the indices
    // 9 and 7 as 16-bit values.
    EXPECT_EQ(sent[0], (std::vector<uint8_t>{0x6E, 0x09, 8, 0, 9, 0, 7, 0}));
    EXPECT_TRUE(ChatLines().empty());
    // The window waits for the result; a second OK asks again.
    EXPECT_EQ(g_windowMgr.GetWindow(CMergeItemWnd::kWindowId), &window);
    window.SendMsg(nullptr, CMergeItemWnd::kMsgClick, 169);
    EXPECT_EQ(PacketsWithId(0x096E).size(), 2u);
}

TEST_F(CMergeItemWndTest, OkWithFewerThanTwoTickedItemsOnlyWarns) {
    CMergeItemWnd& window = Offer({9, 5, 7});
    // Nothing is ticked for this first OK and one box for the second. Each gives its own warning,
    // hence two equal lines.
    window.SendMsg(nullptr, CMergeItemWnd::kMsgClick, 169);
    BoxOf(window, 5)->SetCheckSilent(1);
    window.SendMsg(nullptr, CMergeItemWnd::kMsgClick, 169);
    EXPECT_TRUE(PacketsWithId(0x096E).empty());
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{M(2170) + "#255", M(2170) + "#255"}));
}

class CMergeItemWndCancelTest : public CMergeItemWndTest, public testing::WithParamInterface<int32_t> {};

TEST_P(CMergeItemWndCancelTest, CancelAndCloseTellTheServerAndClose) {
    CMergeItemWnd& window = Offer({9, 5});
    // Two ticked boxes would be enough for a merge, so the absence of packet 0x096E shows that
    // these buttons do not send the selection.
    BoxOf(window, 9)->SetCheckSilent(1);
    BoxOf(window, 5)->SetCheckSilent(1);
    window.SendMsg(nullptr, CMergeItemWnd::kMsgClick, GetParam());
    EXPECT_EQ(PacketsWithId(0x0974), (std::vector<std::vector<uint8_t>>{{0x74, 0x09}}));
    EXPECT_TRUE(PacketsWithId(0x096E).empty());
    // The window is gone after the click, so the reference to it must not be used from here on.
    EXPECT_EQ(g_windowMgr.GetWindow(CMergeItemWnd::kWindowId), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Buttons, CMergeItemWndCancelTest, testing::Values(170, 186));

TEST_F(CMergeItemWndTest, OtherMessagesAreIgnored) {
    CMergeItemWnd& window = Offer({9, 5});
    // Neither an unknown button id nor another message number may send a packet or close the
    // window.
    window.SendMsg(nullptr, CMergeItemWnd::kMsgClick, 171);
    window.SendMsg(nullptr, 8, 0x0D);
    EXPECT_TRUE(m_server.SentPackets().empty());
    EXPECT_EQ(g_windowMgr.GetWindow(CMergeItemWnd::kWindowId), &window);
}

TEST_F(CMergeItemWndTest, TheResultSetsTheMergedStacksAmount) {
    CMergeItemWnd& window = Offer(StockHerbs(2));
    window.SendMsg(nullptr, CMergeItemWnd::kMsgSetItemCount, 2, 10);
    // The amount in the message replaces the old one, and the item's kind stays as it was. The
    // other stack keeps its 5, as this message does not touch it.
    EXPECT_EQ(GetClientState().GetItemByIndex(2).m_count, 10);
    EXPECT_EQ(GetClientState().GetItemByIndex(2).m_idText, std::to_string(kMergeKindA));
    EXPECT_EQ(GetClientState().GetItemByIndex(3).m_count, 5);
}

TEST_F(CMergeItemWndTest, AResultForAnIndexNoLongerHeldChangesNothing) {
    CMergeItemWnd& window = Offer(StockHerbs(2));
    const size_t before = GetClientState().m_itemList.size();
    window.SendMsg(nullptr, CMergeItemWnd::kMsgSetItemCount, 40, 10);
    EXPECT_EQ(GetClientState().m_itemList.size(), before);
    // The result must not create an entry for index 40; the unchanged list size alone would not
    // show that one had been swapped.
    EXPECT_FALSE(GetClientState().HasItemIndex(40));
}

// The balloon stands at the pointer and reads message 183 with the item's
// name and count.
TEST_F(CMergeItemWndTest, HoverOverAnIconShowsItsNameAndCount) {
    GetClientState().AddItem(Item(2, kMergeKindA, 3, 5), false);
    // The balloon is read while the game mode is running, and the values are copied out for the
    // checks after RunInGame. A failed ASSERT in the lambda ends only the lambda.
    std::string shown;
    int32_t balloonX = 0;
    int32_t balloonY = 0;
    bool besideShowsNothing = false;
    RunInGame([&] {
        CMergeItemWnd& window = Offer({2});
        window.OnMouseHover(IconX(window, 0) + 2, IconY(window, 0) + 3);
        const CMode* mode = g_modeHost.GetCurrentMode();
        ASSERT_NE(mode->GetBalloon(), nullptr);
        ASSERT_FALSE(mode->GetBalloon()->m_lines.empty());
        shown = mode->GetBalloon()->m_lines.front();
        balloonX = mode->GetBalloon()->m_x;
        balloonY = mode->GetBalloon()->m_y;
        // The first balloon is removed so that the next check can tell whether the hover 12 pixels
        // beside the centre made a new one.
        GameMode().RemoveBalloon();
        window.OnMouseHover(IconX(window, 0) + 12, IconY(window, 0));
        besideShowsNothing = mode->GetBalloon() == nullptr;
    });
    EXPECT_EQ(shown, "Herb: 5 ea");
    // The window's corner plus the pointer's place inside it: 400 + 27 = 427 and 300 + 35 = 335.
    EXPECT_EQ(balloonX, 400 + 25 + 2);
    EXPECT_EQ(balloonY, 300 + 32 + 3);
    EXPECT_TRUE(besideShowsNothing);
}

// Cell k's slot is at ((k mod columns) x 35 + 10, (k div columns) x 35 + 20);
// the icon is drawn 5 right and 2 down of it, the box 20 below the cell's top.
TEST_F(CMergeItemWndTest, DrawsTheOfferedItemsInTheirCells) {
    GetClientState().AddItem(Item(2, kMergeKindA, 3, 5), false);
    GetClientState().AddItem(Item(4, kMergeKindB, 3, 2), false);
    // Index 3 is offered but no longer in the inventory: its slot stays empty.
    CMergeItemWnd& window = Offer({2, 3, 4});
    // Empties the record of text draws, so that the title found below comes from this Draw.
    TakeTextDraws();
    Draw(window);
    bool titleDrawn = false;
    // rfind with position 0 matches only at the start: the entry has to begin with the title text
    // followed by @.
    for (const std::string& draw : TakeTextDraws()) titleDrawn = titleDrawn || draw.rfind(M(2169) + "@", 0) == 0;
    EXPECT_TRUE(titleDrawn);

    EXPECT_TRUE(SameColour(Pixel(window, 15, 22), kMergeIconColourA));
    EXPECT_TRUE(SameColour(Pixel(window, 15 + 10, 22 + 4), kMergeIconColourA));
    // The icon of cell 1 would start at x = 45 + 5 = 50. Neither colour may be there, and the
    // later item stays in cell 2 at x = 80 + 5 = 85 instead of moving up.
    EXPECT_FALSE(SameColour(Pixel(window, 50, 22), kMergeIconColourA));
    EXPECT_FALSE(SameColour(Pixel(window, 50, 22), kMergeIconColourB));
    EXPECT_TRUE(SameColour(Pixel(window, 85, 22), kMergeIconColourB));

    EXPECT_EQ(BoxOf(window, 2)->m_isShown, 1);
    EXPECT_EQ(BoxOf(window, 2)->m_x, 10);
    EXPECT_EQ(BoxOf(window, 2)->m_y, 40);
    // The box of an index that is no longer held is not shown either, so it cannot be ticked by a
    // click on it.
    EXPECT_EQ(BoxOf(window, 3)->m_isShown, 0);
    EXPECT_EQ(BoxOf(window, 4)->m_isShown, 1);
    EXPECT_EQ(BoxOf(window, 4)->m_x, 80);
    EXPECT_EQ(BoxOf(window, 4)->m_y, 40);
}

// Scrolled down one row, the first visible cell shows item 5 of the list.
TEST_F(CMergeItemWndTest, DrawsFromTheFirstVisibleRow) {
    std::vector<int16_t> indices = StockHerbs(15);
    GetClientState().AddItem(Item(30, kMergeKindB, 3, 2), false);
    // The stone takes the place of the sixth entry, the first of the second row. With 15 items the
    // range is 1, so a scroll to row 1 is just allowed.
    indices[5] = 30;
    CMergeItemWnd& window = Offer(indices);
    window.SendMsg(nullptr, CMergeItemWnd::kMsgScroll, 1);
    ASSERT_EQ(window.m_firstRow, 1);
    Draw(window);
    EXPECT_TRUE(SameColour(Pixel(window, 15, 22), kMergeIconColourB));
    // Index 2 is in the row scrolled out of view, so its box is not shown, while the stone's box
    // has moved up to the first row at y = 20 + 20 = 40.
    EXPECT_EQ(BoxOf(window, 2)->m_isShown, 0);
    EXPECT_EQ(BoxOf(window, 30)->m_y, 40);
}

}  // namespace
