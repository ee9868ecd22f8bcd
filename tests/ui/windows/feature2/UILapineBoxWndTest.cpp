#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LapineBoxTestSupport.h"
#include "platform/ByteStream.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/feature2/UIIngredientInfoWnd.h"
#include "ui/windows/feature2/UILapineBoxWnd.h"
#include "ui/windows/feature2/UILapineBox_IngredientListWnd.h"
#include "ui/windows/feature2/UILapineScrollBar.h"

namespace {

using namespace lapinetest;
using windowtest::M;

class UILapineBoxWndTest : public LapineBoxTest {
protected:
    // Opens the box window on the box item as the open packet's handler does.
    UILapineBoxWnd& OpenBox() {
        auto* box = dynamic_cast<UILapineBoxWnd*>(g_windowMgr.MakeWindow(UILapineBoxWnd::kWindowId));
        EXPECT_NE(box, nullptr);
        box->LoadRecipe(kLapineBoxItemId);
        return *box;
    }
    static UIIngredientInfoWnd* Row(UILapineBoxWnd& box, int32_t index) { return box.m_list->FindRow(index); }
    static std::vector<int32_t> RowIndexes(const UILapineBoxWnd& box) {
        std::vector<int32_t> indexes;
        for (const UIIngredientInfoWnd* row : box.m_list->m_rows) indexes.push_back(row->m_item.m_index);
        return indexes;
    }
    static std::vector<std::pair<int32_t, int32_t>> BoxContents(const UILapineBoxWnd& box) {
        std::vector<std::pair<int32_t, int32_t>> contents;
        for (const ITEM_RECORD& item : box.m_boxItems) contents.emplace_back(item.m_index, item.m_count);
        return contents;
    }
    static std::vector<uint8_t> MakePacket(int32_t boxId,
                                           const std::vector<std::pair<uint16_t, uint16_t>>& items) {
        platform::ByteWriter writer;
        writer.U16(0x0A4F);
        writer.U16(static_cast<uint16_t>(8 + 4 * items.size()));
        writer.U32(static_cast<uint32_t>(boxId));
        for (const auto& [index, count] : items) {
            writer.U16(index);
            writer.U16(count);
        }
        return writer.Bytes();
    }
};

// The open packet through the game mode's dispatch: the recipe comes from the
// script, the rows from the inventory, the chosen items go out in one make
// request, a zero answer closes the window and the window's end tells the
// server.
TEST_F(UILapineBoxWndTest, OpensFromThePacketMakesTheBoxAndClosesOnSuccess) {
    Stock(3, kLapineApple, 5);
    Stock(4, kLapineApple, 2);
    Stock(9, kLapineBoxItemId, 1);
    ITEM_RECORD unidentified = Item(6, kLapineApple, 3, 4);
    unidentified.m_identified = 0;
    GetClientState().AddItem(unidentified, false);
    std::vector<uint8_t> makeSent;
    bool closedBySuccess = false;
    RunInGame([&] {
        platform::ByteWriter open;
        open.U16(0x0A4E);
        open.U32(kLapineBoxItemId);
        m_server.Peer().Deliver(open.Bytes());
        GameMode().DispatchPackets();
        auto* box = dynamic_cast<UILapineBoxWnd*>(g_windowMgr.GetWindow(UILapineBoxWnd::kWindowId));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->m_boxItemId, kLapineBoxItemId);
        EXPECT_EQ(box->m_title, "Box");
        EXPECT_EQ(box->m_needCount, 2);
        EXPECT_EQ(box->m_sourceText, "apples or a sword");
        // The second add_ingredient of the apple is ignored: a portion is two.
        ASSERT_EQ(box->m_list->m_ingredients.size(), 2u);
        EXPECT_EQ(box->m_list->m_ingredients[0].m_count, 2);
        EXPECT_EQ(RowIndexes(*box), (std::vector<int32_t>{3, 4}));

        Row(*box, 3)->OnLBtnDblClk(5, 5);
        Row(*box, 4)->OnLBtnDblClk(5, 5);
        EXPECT_EQ(BoxContents(*box), (std::vector<std::pair<int32_t, int32_t>>{{3, 2}, {4, 2}}));
        box->OnProcess();
        EXPECT_FALSE(box->m_makeButton->m_disabled);
        box->SendMsg(box->m_makeButton, 6, 488);
        EXPECT_EQ(box->m_busy, 1);
        EXPECT_TRUE(box->m_makeButton->m_disabled);
        const auto made = PacketsWithId(0x0A4F);
        ASSERT_EQ(made.size(), 1u);
        makeSent = made[0];

        platform::ByteWriter answer;
        answer.U16(0x0A50);
        answer.U16(0);
        m_server.Peer().Deliver(answer.Bytes());
        GameMode().DispatchPackets();
        closedBySuccess = !g_windowMgr.IsWindowOpen(UILapineBoxWnd::kWindowId);
        // The closed window is destroyed with the others.
        g_windowMgr.RemoveAllWindows();
    });
    EXPECT_EQ(makeSent, MakePacket(kLapineBoxItemId, {{3, 2}, {4, 2}}));
    EXPECT_TRUE(closedBySuccess);
    EXPECT_EQ(PacketsWithId(0x0A70), (std::vector<std::vector<uint8_t>>{{0x70, 0x0A}}));
}

// A refused make (results 5 and 7) ends the wait and shows 2897 in the window.
TEST_F(UILapineBoxWndTest, AShortOfItemsAnswerEndsTheWaitWithANotice) {
    Stock(3, kLapineApple, 4);
    RunInGame([&] {
        UILapineBoxWnd& box = OpenBox();
        Row(box, 3)->OnLBtnDblClk(5, 5);
        Row(box, 3)->OnLBtnDblClk(5, 5);
        box.SendMsg(nullptr, 6, 488);
        ASSERT_EQ(box.m_busy, 1);
        platform::ByteWriter answer;
        answer.U16(0x0A50);
        answer.U16(5);
        m_server.Peer().Deliver(answer.Bytes());
        GameMode().DispatchPackets();
        EXPECT_EQ(box.m_busy, 0);
        EXPECT_FALSE(box.m_makeButton->m_disabled);
        EXPECT_EQ(box.m_noticeText, "short of ingredients");
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(UILapineBoxWnd::kWindowId));
    });
}

TEST_F(UILapineBoxWndTest, ANeedCountOfZeroMakesAnEmptyRequestAtOnce) {
    SetNeedCount(0);
    UILapineBoxWnd& box = OpenBox();
    box.OnProcess();
    EXPECT_FALSE(box.m_makeButton->m_disabled);
    box.SendMsg(nullptr, 6, 488);
    EXPECT_EQ(PacketsWithId(0x0A4F), (std::vector<std::vector<uint8_t>>{MakePacket(kLapineBoxItemId, {})}));
}

struct LapineSlotCase {
    int32_t held;
    int32_t slot;
    int32_t x;
    int32_t y;
};

class UILapineBoxSlotTest : public UILapineBoxWndTest, public testing::WithParamInterface<LapineSlotCase> {};

// Up to five items the first row is centred at y 162; with more it moves up
// to y 152 and left by 8; the second row starts at (42, 183). A slot past
// the items held is (0, 0).
TEST_P(UILapineBoxSlotTest, SlotsLieWhereTheBoxSizeSays) {
    const LapineSlotCase& c = GetParam();
    UILapineBoxWnd& box = OpenBox();
    box.m_boxItems.resize(static_cast<size_t>(c.held));
    int32_t x = -1;
    int32_t y = -1;
    box.GetSlotPos(c.slot, x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Slots, UILapineBoxSlotTest,
                         testing::Values(LapineSlotCase{0, 0, 33, 162}, LapineSlotCase{5, 4, 169, 162},
                                         LapineSlotCase{5, 5, 42, 183}, LapineSlotCase{6, 0, 25, 152},
                                         LapineSlotCase{6, 4, 161, 152}, LapineSlotCase{6, 5, 42, 183},
                                         LapineSlotCase{9, 7, 110, 183}, LapineSlotCase{9, 9, 178, 183},
                                         LapineSlotCase{3, 4, 0, 0}, LapineSlotCase{3, -1, 0, 0}));

// Five apples at two a portion: the row stays with three, disabled; taking
// the portion back out gives the row its five again and enables it.
TEST_F(UILapineBoxWndTest, APartlyMovedRowStaysDisabledAndComesBackWhole) {
    Stock(3, kLapineApple, 5);
    UILapineBoxWnd& box = OpenBox();
    Row(box, 3)->OnLBtnDblClk(5, 5);
    ASSERT_EQ(RowIndexes(box), std::vector<int32_t>{3});
    EXPECT_EQ(Row(box, 3)->m_item.m_count, 3);
    EXPECT_EQ(Row(box, 3)->m_disabled, 1);
    EXPECT_EQ(BoxContents(box), (std::vector<std::pair<int32_t, int32_t>>{{3, 2}}));

    // Double click on the first slot (33..57, 162..186).
    box.OnLBtnDblClk(57, 186);
    EXPECT_TRUE(box.m_boxItems.empty());
    EXPECT_EQ(Row(box, 3)->m_item.m_count, 5);
    EXPECT_EQ(Row(box, 3)->m_disabled, 0);
}

// A stack of exactly one portion leaves the list and returns as a new row at
// the end, with the inventory's count.
TEST_F(UILapineBoxWndTest, AWholeRowLeavesTheListAndReturnsAsANewRow) {
    Stock(3, kLapineApple, 2);
    Stock(4, kLapineSword, 1, 3, 4);
    UILapineBoxWnd& box = OpenBox();
    ASSERT_EQ(RowIndexes(box), (std::vector<int32_t>{3, 4}));
    UIIngredientInfoWnd* first = Row(box, 3);
    first->OnLBtnDblClk(5, 5);
    EXPECT_EQ(RowIndexes(box), std::vector<int32_t>{4});
    EXPECT_EQ(first->m_isShown, 0);
    EXPECT_EQ(Row(box, 4)->m_y, 7);

    box.OnLBtnDblClk(40, 170);
    EXPECT_EQ(RowIndexes(box), (std::vector<int32_t>{4, 3}));
    EXPECT_NE(Row(box, 3), first);
    EXPECT_EQ(Row(box, 3)->m_item.m_count, 2);
    EXPECT_EQ(Row(box, 3)->m_disabled, 0);
    EXPECT_EQ(Row(box, 3)->m_y, 37);
}

// The move-item button moves the selected row; it is only enabled while a
// row is selected and the box has room.
TEST_F(UILapineBoxWndTest, TheMoveButtonFollowsTheSelectionAndTheRoom) {
    SetNeedCount(1);
    Stock(3, kLapineApple, 4);
    UILapineBoxWnd& box = OpenBox();
    box.OnProcess();
    EXPECT_TRUE(box.m_moveItemButton->m_disabled);
    Row(box, 3)->OnLBtnUp(5, 5);
    EXPECT_EQ(box.m_list->GetSelectedRow(), Row(box, 3));
    box.OnProcess();
    EXPECT_FALSE(box.m_moveItemButton->m_disabled);
    box.SendMsg(nullptr, 6, 490);
    EXPECT_EQ(BoxContents(box), (std::vector<std::pair<int32_t, int32_t>>{{3, 2}}));
    // The row is disabled now and cannot be selected again.
    EXPECT_EQ(Row(box, 3)->m_disabled, 1);
    // A second move of the same (disabled) row does nothing.
    box.SendMsg(nullptr, 6, 490);
    EXPECT_EQ(box.m_boxItems.size(), 1u);
}

// Only one row is selected at a time.
TEST_F(UILapineBoxWndTest, SelectingARowClearsTheOthers) {
    Stock(3, kLapineApple, 4);
    Stock(4, kLapineApple, 6);
    UILapineBoxWnd& box = OpenBox();
    Row(box, 3)->OnLBtnUp(5, 5);
    Row(box, 4)->OnLBtnUp(5, 5);
    EXPECT_EQ(Row(box, 3)->m_selected, 0);
    EXPECT_EQ(Row(box, 4)->m_selected, 1);
}

struct LapineExplainCase {
    const char* name;
    int32_t itemId;
    int32_t count;
    int32_t refine;
    int32_t minRefine;
    int32_t maxRefine;
    int32_t card;
    const char* notice;
};

class UILapineBoxExplainTest : public UILapineBoxWndTest,
                               public testing::WithParamInterface<LapineExplainCase> {};

// A double click on a disabled row says why it is disabled; on an enabled
// row the refine and card notices only warn (the row moves).
TEST_P(UILapineBoxExplainTest, ADisabledRowExplainsItself) {
    const LapineExplainCase& c = GetParam();
    SetLuaNumber("minRefine", c.minRefine);
    SetLuaNumber("maxRefine", c.maxRefine);
    // Swords (type 4, two slots) are taken one at a time, apples two.
    ITEM_RECORD& item = Stock(3, c.itemId, c.count, c.refine, 4);
    item.m_cards[1] = c.card;
    UILapineBoxWnd& box = OpenBox();
    ASSERT_NE(Row(box, 3), nullptr);
    box.m_list->ExplainRow(3);
    EXPECT_EQ(box.m_noticeText, c.notice);
}

INSTANTIATE_TEST_SUITE_P(
    Notices, UILapineBoxExplainTest,
    testing::Values(LapineExplainCase{"TooFew", kLapineApple, 1, 0, 0, 20, 0, "needs 2"},
                    LapineExplainCase{"RefineLow", kLapineSword, 1, 1, 2, 7, 0, "refine low"},
                    LapineExplainCase{"RefineHigh", kLapineSword, 1, 8, 2, 7, 0, "refine high"},
                    LapineExplainCase{"AboveTheMinimum", kLapineSword, 1, 5, 2, 7, 0, "above need"},
                    LapineExplainCase{"ACardOutranksTheRefineNotice", kLapineSword, 1, 5, 2, 7, 4001,
                                      "cards in"},
                    LapineExplainCase{"NothingToSay", kLapineSword, 1, 0, 0, 20, 0, ""}),
    [](const testing::TestParamInfo<LapineExplainCase>& param) { return std::string(param.param.name); });

// Taking a row that has less than a portion is refused with 2898 and the
// required count; the refusal answers -1 and leaves the row as it is.
TEST_F(UILapineBoxWndTest, TakingTooSmallAStackIsRefusedWithTheRequiredCount) {
    Stock(3, kLapineApple, 1);
    UILapineBoxWnd& box = OpenBox();
    ASSERT_NE(Row(box, 3), nullptr);
    EXPECT_EQ(Row(box, 3)->m_disabled, 1);
    EXPECT_EQ(box.m_list->SendMsg(nullptr, 104, 3), -1);
    EXPECT_EQ(box.m_noticeText, "needs 2");
    EXPECT_EQ(Row(box, 3)->m_item.m_count, 1);
    // A row that is not in the list is no refusal.
    EXPECT_GE(box.m_list->SendMsg(nullptr, 104, 77), 0);
}

// Out-of-range refines, swap-set items and damaged pet eggs get no row or a
// disabled one.
TEST_F(UILapineBoxWndTest, RowsFollowTheRecipeRules) {
    SetLuaNumber("minRefine", 2);
    SetLuaNumber("maxRefine", 7);
    Stock(3, kLapineSword, 1, 1, 4);
    Stock(4, kLapineSword, 1, 4, 4);
    Stock(5, kLapineHelm, 1, 4, 4);
    UILapineBoxWnd& box = OpenBox();
    EXPECT_EQ(RowIndexes(box), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(Row(box, 3)->m_disabled, 1);
    EXPECT_EQ(Row(box, 4)->m_disabled, 0);
}

// The box holds at most ten entries, each inventory index once.
TEST_F(UILapineBoxWndTest, TheBoxRefusesAnEleventhItemAndASecondEntryOfAnIndex) {
    for (int32_t i = 0; i < 11; ++i) Stock(10 + i, kLapineApple, 2);
    UILapineBoxWnd& box = OpenBox();
    for (int32_t i = 0; i < 10; ++i) EXPECT_TRUE(box.AddToBox(10 + i, 2)) << i;
    EXPECT_FALSE(box.AddToBox(20, 2));
    box.m_boxItems.pop_back();
    EXPECT_FALSE(box.AddToBox(10, 2));
    EXPECT_TRUE(box.AddToBox(20, 2));
}

// A drop of a row is taken only while the box has room; every drop ends the
// drag.
TEST_F(UILapineBoxWndTest, DropsOfRowsFillTheBoxUntilItIsFull) {
    SetNeedCount(1);
    Stock(3, kLapineApple, 2);
    Stock(4, kLapineApple, 2);
    RunInGame([&] {
        UILapineBoxWnd& box = OpenBox();
        DragRecord drag;
        drag.values[0] = 27;
        drag.values[1] = 3;
        drag.values[2] = 2;
        box.OnDrop(100, 100, &drag);
        drag.values[1] = 4;
        box.OnDrop(100, 100, &drag);
        EXPECT_EQ(BoxContents(box), (std::vector<std::pair<int32_t, int32_t>>{{3, 2}}));
        EXPECT_EQ(RowIndexes(box), std::vector<int32_t>{4});
        // A slot dragged onto the list comes back out.
        drag.values[0] = 26;
        drag.values[1] = 3;
        box.m_list->OnDrop(10, 10, &drag);
        EXPECT_TRUE(box.m_boxItems.empty());
    });
    EXPECT_EQ(DragEnds(), 3);
}

// A notice shows for three seconds.
TEST_F(UILapineBoxWndTest, ANoticeRunsForThreeSeconds) {
    UILapineBoxWnd& box = OpenBox();
    box.SendMsg(nullptr, 111, reinterpret_cast<intptr_t>("hello"));
    m_clock.AdvanceMilliseconds(3000);
    box.OnProcess();
    EXPECT_EQ(box.m_noticeText, "hello");
    m_clock.AdvanceMilliseconds(1);
    box.OnProcess();
    EXPECT_EQ(box.m_noticeText, "");
}

TEST_F(UILapineBoxWndTest, CancelClosesTheWindowAndTellsTheServer) {
    UILapineBoxWnd& box = OpenBox();
    box.SendMsg(nullptr, 6, 186);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UILapineBoxWnd::kWindowId));
    g_windowMgr.RemoveAllWindows();
    EXPECT_EQ(PacketsWithId(0x0A70).size(), 1u);
    EXPECT_TRUE(PacketsWithId(0x0A4F).empty());
}

// The window's picture: the heading and counts, the box items' icons in
// their slots, and the notice in blue.
TEST_F(UILapineBoxWndTest, DrawsTheCountsTheSlotsAndTheNotice) {
    Stock(3, kLapineApple, 5);
    UILapineBoxWnd& box = OpenBox();
    Row(box, 3)->OnLBtnDblClk(5, 5);
    box.SendMsg(nullptr, 111, reinterpret_cast<intptr_t>("hello"));
    TakeTextDraws();
    Draw(box);
    const std::vector<std::string> texts = TakeTextDraws();
    auto drawn = [&](const std::string& prefix) {
        for (const std::string& text : texts)
            if (text.rfind(prefix, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(drawn("Ingredients@"));
    EXPECT_TRUE(drawn("apples or a sword@"));
    EXPECT_TRUE(drawn("hello@25,230#FF0000"));
    // The icon of the first slot at (33, 162), 24 x 24.
    EXPECT_TRUE(SameColour(Pixel(box, 33 + 12, 162 + 12), kLapineAppleColour));
    EXPECT_FALSE(SameColour(Pixel(box, 33 + 34 + 12, 162 + 12), kLapineAppleColour));
}

// The list keeps its own slim scroll bar; the wheel moves it 15 pixels a notch.
TEST_F(UILapineBoxWndTest, TheListScrollsItsRowsWithTheLapineBar) {
    for (int32_t i = 0; i < 9; ++i) Stock(10 + i, kLapineApple, 2);
    UILapineBoxWnd& box = OpenBox();
    EXPECT_NE(dynamic_cast<UILapineScrollBar*>(box.m_list->m_vBar), nullptr);
    EXPECT_EQ(box.m_list->m_vBar->m_x, 150 - 9);
    EXPECT_EQ(box.m_list->m_vBar->m_width, 9);
    EXPECT_TRUE(box.m_list->m_vBarNeeded);
    box.m_list->OnWheel(-120);
    EXPECT_EQ(box.m_list->m_scrollY, 15);
    box.m_list->OnWheel(120);
    EXPECT_EQ(box.m_list->m_scrollY, 0);
}

}  // namespace
