#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LapineBoxTestSupport.h"
#include "platform/ByteStream.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/feature2/UILapineUpgradeBoxWnd.h"
#include "ui/windows/feature2/UILapineUpgradeBox_IngredientInfoWnd.h"
#include "ui/windows/feature2/UILapineUpgradeBox_IngredientListWnd.h"

namespace {

using namespace lapinetest;

class UILapineUpgradeBoxWndTest : public LapineBoxTest {
protected:
    UILapineUpgradeBoxWnd& OpenUpgradeBox() {
        auto* box =
            dynamic_cast<UILapineUpgradeBoxWnd*>(g_windowMgr.MakeWindow(UILapineUpgradeBoxWnd::kWindowId));
        EXPECT_NE(box, nullptr);
        box->SendMsg(nullptr, 23, kLapineBoxItemId);
        return *box;
    }
    // An identified weapon with `options` random options.
    static void StockWeapon(int32_t index, int32_t id, int32_t refine, int32_t options) {
        ITEM_RECORD& item = Stock(index, id, 1, refine, 4);
        item.m_optionCount = options;
    }
    static std::vector<int32_t> RowIndexes(const UILapineUpgradeBoxWnd& box) {
        std::vector<int32_t> indexes;
        for (const UILapineUpgradeBox_IngredientInfoWnd* row : box.m_list->m_rows)
            indexes.push_back(row->m_item.m_index);
        return indexes;
    }
};

// Through the game mode: the open packet loads the recipe, a double-clicked
// row becomes the target, make sends it, a failed answer only ends the wait,
// a zero answer closes the window, which tells the server.
TEST_F(UILapineUpgradeBoxWndTest, OpensFromThePacketSendsTheTargetAndClosesOnSuccess) {
    StockWeapon(3, kLapineSword, 0, 1);
    StockWeapon(4, kLapineHelm, 0, 0);
    StockWeapon(5, kLapineSword, 10, 2);
    StockWeapon(6, kLapineHelm, 9, 3);
    bool closed = false;
    RunInGame([&] {
        platform::ByteWriter open;
        open.U16(0x0AB4);
        open.U32(kLapineBoxItemId);
        m_server.Peer().Deliver(open.Bytes());
        GameMode().DispatchPackets();
        auto* box =
            dynamic_cast<UILapineUpgradeBoxWnd*>(g_windowMgr.GetWindow(UILapineUpgradeBoxWnd::kWindowId));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->m_boxItemId, kLapineBoxItemId);
        EXPECT_EQ(box->m_title, "Box");
        EXPECT_EQ(box->m_sourceText, "one weapon");
        EXPECT_EQ(box->m_minOptionCount, 1);
        EXPECT_EQ(box->m_list->m_ingredients, (std::vector<int32_t>{kLapineSword, kLapineHelm}));
        // No options (4) or a refine above 9 (5): no row.
        EXPECT_EQ(RowIndexes(*box), (std::vector<int32_t>{3, 6}));

        box->m_list->FindRow(3)->OnLBtnDblClk(5, 5);
        EXPECT_EQ(box->m_target.m_index, 3);
        EXPECT_EQ(box->m_target.m_nameText, "Sword [1 opt]");
        EXPECT_EQ(RowIndexes(*box), std::vector<int32_t>{6});
        box->OnProcess();
        EXPECT_FALSE(box->m_makeButton->m_disabled);
        box->SendMsg(nullptr, 6, 494);
        EXPECT_TRUE(box->m_makeButton->m_disabled);

        platform::ByteWriter failed;
        failed.U16(0x0AB7);
        failed.U16(3);
        m_server.Peer().Deliver(failed.Bytes());
        GameMode().DispatchPackets();
        EXPECT_EQ(box->m_busy, 0);
        EXPECT_FALSE(box->m_makeButton->m_disabled);
        EXPECT_EQ(box->m_noticeText, "");

        platform::ByteWriter done;
        done.U16(0x0AB7);
        done.U16(0);
        m_server.Peer().Deliver(done.Bytes());
        GameMode().DispatchPackets();
        closed = !g_windowMgr.IsWindowOpen(UILapineUpgradeBoxWnd::kWindowId);
        g_windowMgr.RemoveAllWindows();
    });
    platform::ByteWriter upgrade;
    upgrade.U16(0x0AB6);
    upgrade.U32(kLapineBoxItemId);
    upgrade.U16(3);
    EXPECT_EQ(PacketsWithId(0x0AB6), (std::vector<std::vector<uint8_t>>{upgrade.Bytes()}));
    EXPECT_TRUE(closed);
    EXPECT_EQ(PacketsWithId(0x0AB5), (std::vector<std::vector<uint8_t>>{{0xB5, 0x0A}}));
}

TEST_F(UILapineUpgradeBoxWndTest, ASecondDropWhileATargetIsSetIsIgnored) {
    StockWeapon(3, kLapineSword, 0, 1);
    StockWeapon(4, kLapineSword, 0, 1);
    RunInGame([&] {
        UILapineUpgradeBoxWnd& box = OpenUpgradeBox();
        DragRecord drag;
        drag.values[0] = 27;
        drag.values[1] = 3;
        drag.values[2] = 1;
        box.OnDrop(50, 50, &drag);
        drag.values[1] = 4;
        box.OnDrop(50, 50, &drag);
        EXPECT_EQ(box.m_target.m_index, 3);
        EXPECT_EQ(RowIndexes(box), std::vector<int32_t>{4});
    });
    EXPECT_EQ(DragEnds(), 2);
}

// Taken back out of the slot, the target returns as a new row at the end.
TEST_F(UILapineUpgradeBoxWndTest, ATargetTakenOutReturnsAsANewRowAtTheEnd) {
    StockWeapon(3, kLapineSword, 0, 1);
    StockWeapon(4, kLapineHelm, 0, 1);
    UILapineUpgradeBoxWnd& box = OpenUpgradeBox();
    box.m_list->FindRow(3)->OnLBtnDblClk(5, 5);
    ASSERT_EQ(box.m_target.m_index, 3);
    // The target slot is (101..125, 165..189).
    box.OnLBtnDblClk(125, 189);
    EXPECT_FALSE(box.HasTarget());
    EXPECT_EQ(RowIndexes(box), (std::vector<int32_t>{4, 3}));
    EXPECT_EQ(box.m_list->FindRow(3)->m_y, 37);
    // Outside the slot nothing happens.
    box.m_list->FindRow(4)->OnLBtnDblClk(5, 5);
    box.OnLBtnDblClk(126, 189);
    EXPECT_EQ(box.m_target.m_index, 4);
}

// With a minimum of two options only identified items with two or more
// options are listed.
TEST_F(UILapineUpgradeBoxWndTest, AMinimumOfTwoOptionsListsOnlyItemsWithTwo) {
    SetLuaNumber("upgradeMinOptions", 2);
    StockWeapon(3, kLapineSword, 0, 1);
    StockWeapon(4, kLapineSword, 0, 2);
    StockWeapon(5, kLapineHelm, 0, 3);
    ITEM_RECORD unidentified = Item(6, kLapineHelm, 4, 1);
    unidentified.m_identified = 0;
    unidentified.m_optionCount = 4;
    GetClientState().AddItem(unidentified, false);
    UILapineUpgradeBoxWnd& box = OpenUpgradeBox();
    EXPECT_EQ(RowIndexes(box), (std::vector<int32_t>{4, 5}));
}

// The card warning does not stop the target; the move button takes the
// selected row only while no target is set; make needs a target.
TEST_F(UILapineUpgradeBoxWndTest, TheMoveButtonAndMakeNeedTheirConditions) {
    StockWeapon(3, kLapineSword, 0, 1);
    LastAdded(3).m_cards[0] = 4001;
    StockWeapon(4, kLapineSword, 0, 1);
    UILapineUpgradeBoxWnd& box = OpenUpgradeBox();
    box.SendMsg(nullptr, 6, 494);
    EXPECT_TRUE(PacketsWithId(0x0AB6).empty());
    box.OnProcess();
    EXPECT_TRUE(box.m_makeButton->m_disabled);
    EXPECT_TRUE(box.m_moveItemButton->m_disabled);

    box.m_list->FindRow(3)->OnLBtnUp(5, 5);
    box.OnProcess();
    EXPECT_FALSE(box.m_moveItemButton->m_disabled);
    box.SendMsg(nullptr, 6, 490);
    EXPECT_EQ(box.m_target.m_index, 3);
    EXPECT_EQ(box.m_noticeText, "cards in");
    box.OnProcess();
    EXPECT_FALSE(box.m_makeButton->m_disabled);
    // With a target set, selecting another row does not enable the move button.
    box.m_list->FindRow(4)->OnLBtnUp(5, 5);
    box.m_moveItemButton->m_disabled = true;
    box.OnProcess();
    EXPECT_TRUE(box.m_moveItemButton->m_disabled);
}

TEST_F(UILapineUpgradeBoxWndTest, ClosingTheWindowTellsTheServerOnce) {
    UILapineUpgradeBoxWnd& box = OpenUpgradeBox();
    box.SendMsg(nullptr, 6, 186);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UILapineUpgradeBoxWnd::kWindowId));
    g_windowMgr.RemoveAllWindows();
    EXPECT_EQ(PacketsWithId(0x0AB5).size(), 1u);
}

}  // namespace
