/*
 * Drives an item slot and a minutes and seconds control directly, then compares their members,
 * drawn pixels and recorded texts with expected values. The slot tests first put records into the
 * global client state, because drops and lookups by id or index are resolved against that list. A
 * drag carries only a source and an item index, so the slot has to find the item itself. The time
 * control needs none of that state and has its own fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CClientState.h"
#include "data/ItemRecord.h"
#include "ui/DragRecord.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UIBasicItemCtrl.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIShowAndEditTimeCtrl.h"

namespace {

using controltest::ControlTest;
using controltest::kKey;

constexpr uint8_t kInventory = 1;

class UIBasicItemCtrlTest : public ControlTest {
protected:
    // The item list is global, so it is reset before the test, against leftovers of earlier ones,
    // and again afterwards.
    UIBasicItemCtrlTest() { ResetClientStateForTests(); }
    ~UIBasicItemCtrlTest() override { ResetClientStateForTests(); }

    // An inventory item of index `index`, id `itemId`, type and location.
    static ITEM_RECORD& AddInventoryItem(int32_t index, int32_t itemId, int32_t type, int32_t location,
                                         int32_t count) {
        ITEM_RECORD item;
        item.m_index = index;
        item.SetItemId(itemId);
        item.m_type = type;
        item.m_location = location;
        item.m_count = count;
        item.m_identified = 1;
        // The list holds a copy, and the reference returned is to that copy, not to the local
        // record.
        return GetClientState().m_itemList.emplace_back(item);
    }

    static DragRecord ItemDrag(int32_t source, int32_t index) {
        // The flag keeps its default, which the slot accepts as an item drag; a test that needs
        // another kind sets the flag itself.
        DragRecord drag;
        drag.values[0] = source;
        drag.values[1] = index;
        return drag;
    }

    UIBasicItemCtrl& AddSlot() {
        // The window manager gets the raw pointer and the tests never delete the slot. Use the
        // returned reference only until RemoveAllWindows.
        auto* slot = new UIBasicItemCtrl();
        slot->Create(kInventory);
        slot->Move(20, 20);
        g_windowMgr.AddWindow(slot);
        return *slot;
    }
};

// A filter of -1 lets everything through. 21, 22 and 23 act as groups: 21 takes the item of type 0
// and refuses type 4, 22 takes type 4 and 23 takes type 3, while a plain 3 has to equal the item's
// type. Locations match on a shared bit: item 3 has 0x2, so 0x22 & 0x2 = 0x2 accepts it and 0x20 &
// 0x2 = 0 refuses it.
TEST_F(UIBasicItemCtrlTest, DropsFollowTheSourceKindAndTheFilters) {
    AddInventoryItem(2, 501, 0, 0, 5);       // usable
    AddInventoryItem(3, 1201, 4, 0x2, 1);    // equipment, right hand
    AddInventoryItem(4, 7001, 3, 0, 9);      // other
    struct Case {
        const char* name;
        int32_t acceptedType;
        int32_t acceptedLocations;
        DragRecord drag;
        int32_t slotIndex;  // the slot's item index after the drop (0 = unchanged, empty)
    };
    // Source and index equal those of the accepted first case, so only the flag can cause the
    // refusal.
    DragRecord skillDrag = ItemDrag(kInventory, 2);
    skillDrag.flag = 1;
    const std::vector<Case> cases = {
        {"any item", -1, -1, ItemDrag(kInventory, 2), 2},
        {"usable into usable", 21, -1, ItemDrag(kInventory, 2), 2},
        {"equipment into usable", 21, -1, ItemDrag(kInventory, 3), 0},
        {"equipment into equipment", 22, -1, ItemDrag(kInventory, 3), 3},
        {"other into other", 23, -1, ItemDrag(kInventory, 4), 4},
        {"exact type", 3, -1, ItemDrag(kInventory, 4), 4},
        {"exact type, other", 3, -1, ItemDrag(kInventory, 2), 0},
        {"location met", -1, 0x22, ItemDrag(kInventory, 3), 3},
        {"location missed", -1, 0x20, ItemDrag(kInventory, 3), 0},
        {"another source", -1, -1, ItemDrag(2, 2), 0},
        {"a skill", -1, -1, skillDrag, 0},
        {"not in the inventory", -1, -1, ItemDrag(kInventory, 9), 0},
    };
    for (const Case& c : cases) {
        // A new slot per case starts with item index 0, which is what lets 0 stand for a refused
        // drop.
        UIBasicItemCtrl& slot = AddSlot();
        slot.m_acceptedType = c.acceptedType;
        slot.m_acceptedLocations = c.acceptedLocations;
        slot.OnDrop(5, 5, &c.drag);
        EXPECT_EQ(slot.m_item.m_index, c.slotIndex) << c.name;
        g_windowMgr.RemoveAllWindows();
    }
}

// The filter 21 takes item 2 and then refuses item 3. A slot that cleared its record before
// checking the filter would lose index 2 and id 501 here.
TEST_F(UIBasicItemCtrlTest, ARefusedDropKeepsTheItemAlreadyInTheSlot) {
    AddInventoryItem(2, 501, 0, 0, 5);
    AddInventoryItem(3, 1201, 4, 0x2, 1);
    UIBasicItemCtrl& slot = AddSlot();
    slot.m_acceptedType = 21;
    const DragRecord usable = ItemDrag(kInventory, 2);
    const DragRecord equipment = ItemDrag(kInventory, 3);
    slot.OnDrop(5, 5, &usable);
    slot.OnDrop(5, 5, &equipment);
    EXPECT_EQ(slot.m_item.m_index, 2);
    EXPECT_EQ(ItemIdOf(slot.m_item), 501);
}

TEST_F(UIBasicItemCtrlTest, SetItemByIdKeepsTheIdOfAnItemNoLongerHeldAndDoubleClickEmpties) {
    AddInventoryItem(2, 501, 0, 0, 5);
    UIBasicItemCtrl& slot = AddSlot();
    slot.SetItemById(501, 1);
    EXPECT_EQ(slot.m_item.m_index, 2);
    // No held item has id 909, so the index becomes 0 while the id stays. A nonzero id with index
    // 0 tells a lost item from an empty slot, whose id is 0 too.
    slot.SetItemById(909, 0);
    EXPECT_EQ(slot.m_item.m_index, 0);
    EXPECT_EQ(ItemIdOf(slot.m_item), 909);
    // The held record has m_identified 1, yet the slot ends with 0: the second argument decides
    // it.
    slot.SetItemByIndex(2, 0);
    EXPECT_EQ(ItemIdOf(slot.m_item), 501);
    EXPECT_EQ(slot.m_item.m_identified, 0);
    slot.OnLBtnDblClk(5, 5);
    EXPECT_EQ(ItemIdOf(slot.m_item), 0);
}

TEST_F(UIBasicItemCtrlTest, SlotDrawsTheNoItemBackgroundForALostItemAndOutlinedCountsOtherwise) {
    WriteInterfaceBitmap("basic_interface/itemwin_mid.bmp", 36, 32, 0xFF808080);
    WriteInterfaceBitmap("ExMacro/no_item.bmp", 36, 32, 0xFF400000);
    AddInventoryItem(2, 501, 0, 0, 5);
    AddInventoryItem(3, 502, 0, 0, 1000);
    UIBasicItemCtrl& slot = AddSlot();
    Draw(slot);
    EXPECT_EQ(Pixel(slot, 1, 1), 0xFF808080u);
    EXPECT_TRUE(TakeTextDraws().empty());

    // The count is drawn five times: in white one pixel right, left, below and above (18,15), then
    // in black at (18,15) itself. Black has to come last, or the outline would cover it.
    slot.SetItemByIndex(2, 1);
    Draw(slot);
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"5@19,15#FFFFFF", "5@17,15#FFFFFF", "5@18,16#FFFFFF",
                                                         "5@18,14#FFFFFF", "5@18,15#000000"}));
    slot.SetItemByIndex(3, 1);
    Draw(slot);
    const std::vector<std::string> draws = TakeTextDraws();
    ASSERT_EQ(draws.size(), 5u);
    // Entry 4 is the black copy on top. Four digits start further left than one, at x 4 instead of
    // 18.
    EXPECT_EQ(draws[4], "1000@4,15#000000");

    slot.SetItemById(909, 1);  // set but not held: no count
    Draw(slot);
    EXPECT_EQ(Pixel(slot, 1, 1), 0xFF400000u);
    EXPECT_TRUE(TakeTextDraws().empty());
}

class UIShowAndEditTimeCtrlTest : public ControlTest {};

TEST_F(UIShowAndEditTimeCtrlTest, LeavingAFieldKeepsItsNumberWithinZeroToSixty) {
    auto* time = new UIShowAndEditTimeCtrl();
    time->Create();
    g_windowMgr.AddWindow(time);
    EXPECT_EQ(std::string(time->m_minutesField->GetText()), "0");
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Leaving the field parses and clamps its text: 75 becomes 60, 60 stays because the upper
    // bound is included, 07 loses its leading zero, and both a non-number and a negative number
    // give 0.
    for (const Case& c : std::vector<Case>{{"75", "60"}, {"60", "60"}, {"07", "7"}, {"x", "0"}, {"-5", "0"}}) {
        time->m_secondsField->SetText(c.typed);
        time->m_secondsField->OnKillFocus();
        EXPECT_EQ(std::string(time->m_secondsField->GetText()), c.shown) << c.typed;
    }
    // Here no focus change is involved: the getter and the stored member have to follow the setter
    // at once.
    time->SetMinutes(12);
    EXPECT_EQ(time->GetMinutes(), 12);
    EXPECT_EQ(time->m_minutes, 12);
    time->SetSeconds(5);
    EXPECT_EQ(time->GetSeconds(), 5);
}

TEST_F(UIShowAndEditTimeCtrlTest, DrawsTheUnitLettersBesideTheFields) {
    UIShowAndEditTimeCtrl time;
    time.Create();
    // Each field records its text in its own coordinates, so both zeros appear at (3,2). Pixel
    // (30,1) is painted by nothing and keeps kKey.
    Draw(time);
    // The letters, then the two fields' own "0".
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"m@22,3#000000", "s@60,3#000000", "0@3,2#000000",
                                                         "0@3,2#000000"}));
    EXPECT_EQ(Pixel(time, 30, 1), kKey);
}

}  // namespace
