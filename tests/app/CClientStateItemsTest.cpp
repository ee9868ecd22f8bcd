/*
 * Checks how the client state keeps the player's items: the inventory list, the worn equipment and
 * costume slots, the view and swap sets, and slot 15, which is held as an inventory index and not
 * as a record. Tests build records with Item or Worn, feed them to the global client state and
 * read the result back through its getters. Two more outputs are checked along the way: messages
 * recorded by fake windows, and chat lines queued in the window manager. Location values are bit
 * masks, and many expectations rest on how a mask is turned into slot numbers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "mode/CGameMode.h"
#include "script/MsgStr.h"
#include "support/ClientFolderTest.h"
#include "support/PlayerStatuses.h"
#include "support/RecordingWindows.h"
#include "ui/UIWindowMgr.h"

namespace {

// The client state, the window manager and the item descriptions are global, so the fixture resets
// them around each test. Without that, an item or chat line left by one test would change the
// counts seen by the next.
class CClientStateItemsTest : public testkit::ClientFolderTest {
protected:
    // Both log readers below work from this recorder. No test clears its log, so their results are
    // totals since the test began.
    testkit::RecordingWindows m_windows;
    CClientStateItemsTest() {
        ResetClientStateForTests();
        g_windowMgr.ResetStandIns();
        // Drains chat lines that are still queued, because several tests expect exactly one line
        // after an action.
        g_windowMgr.TakePendingChatLines();
        // The inventory stands in for the item windows: it counts the
        // refreshes (message 23) they are sent.
        m_windows.Open(kInventoryWnd);
    }
    ~CClientStateItemsTest() override {
        // A test may leave its own local CGameMode registered. That object ends with the test
        // body, before this destructor runs, so the pointer is dropped ahead of the resets.
        SetLiveGameMode(nullptr);
        g_windowMgr.ResetStandIns();
        g_windowMgr.TakePendingChatLines();
        ResetClientStateForTests();
        // Item registers a description for each id it is given, so the table has to be emptied
        // again here.
        ClearItemDescs();
    }

    CClientState& State() { return GetClientState(); }

    // Builds an identified record and, as a side effect, registers a description with the same
    // name in the global table. Id 501 gives the id text "501" and the name "item501". The default
    // type 4 is one of the equip types, which matters to tests that remove items by kind.
    static ITEM_RECORD Item(int32_t index, int32_t id, int32_t count, int32_t type = 4) {
        ITEM_RECORD record(0);
        record.m_index = index;
        record.m_idText = std::to_string(id);
        record.m_nameText = "item" + std::to_string(id);
        ITEM_DESC desc;
        desc.identifiedDisplayName = record.m_nameText;
        SetItemDesc(id, desc);
        record.m_count = count;
        record.m_type = type;
        record.m_identified = 1;
        return record;
    }

    // A single item with its location mask set. The mask may name several slots at once: 34 is 32
    // + 2, so bits 5 and 1, and the item fills slots 5 and 1.
    static ITEM_RECORD Worn(int32_t index, int32_t id, int32_t location) {
        ITEM_RECORD record = Item(index, id, 1);
        record.m_location = location;
        return record;
    }

    // The constructor opens the window with this id and both log readers filter on it, so the
    // three must agree.
    static constexpr int32_t kInventoryWnd = 8;
    // What reached the other windows: the inventory's refreshes are counted
    // by RefreshCount.
    std::vector<testkit::ReceivedWindowMessage> OtherMessages() const {
        std::vector<testkit::ReceivedWindowMessage> others;
        for (const testkit::ReceivedWindowMessage& message : m_windows.log.messages) {
            // Refreshes are left out so that a test can check the messages to a window it opened
            // itself by exact count.
            if (message.windowId != kInventoryWnd) others.push_back(message);
        }
        return others;
    }
    int RefreshCount() const {
        int count = 0;
        for (const testkit::ReceivedWindowMessage& message : m_windows.log.messages) {
            if (message.windowId == kInventoryWnd && message.message == 23) ++count;
        }
        return count;
    }
};

using Slots = CClientState::EquipSlots;

// Sweeps one value past each end of the known types. From 0 to 19 each type falls in exactly one
// of the three sets, while -1 and 20 fall in none. Type 18 is consumable and also has a predicate
// of its own.
TEST_F(CClientStateItemsTest, ItemTypeSetsAndPetEggs) {
    for (int32_t type = -1; type <= 20; ++type) {
        const bool equip = type == 4 || type == 5 || (type >= 8 && type <= 15 && type != 10);
        const bool consumable = type == 0 || type == 1 || type == 2 || type == 18;
        const bool etc =
            type == 3 || type == 6 || type == 7 || type == 10 || type == 16 || type == 17 || type == 19;
        EXPECT_EQ(CClientState::IsEquipItemType(type), equip) << type;
        EXPECT_EQ(CClientState::IsConsumableItemType(type), consumable) << type;
        EXPECT_EQ(CClientState::IsEtcItemType(type), etc) << type;
        EXPECT_EQ(CClientState::IsItemType18(type), type == 18) << type;
    }
    // Pet egg ids run from 9001 to 9499, both ends included.
    EXPECT_FALSE(CClientState::IsPetEggItem(9000));
    EXPECT_TRUE(CClientState::IsPetEggItem(9001));
    EXPECT_TRUE(CClientState::IsPetEggItem(9499));
    EXPECT_FALSE(CClientState::IsPetEggItem(9500));
}

// A costume mask is translated to the equipment mask of the same slots. Combined masks translate
// bit by bit: 7168 is 4096 + 2048 + 1024 and becomes 1 + 512 + 256 = 769. Two different masks,
// 0x4000 and 0x20000, both lead to base mask 2.
TEST_F(CClientStateItemsTest, CostumeMasksMapToTheBaseMaskOfTheirSlot) {
    const struct {
        int32_t mask;
        int32_t base;
    } costumes[] = {
        {1024, 256},  {2048, 512},   {3072, 768},   {4096, 1},     {5120, 257},
        {6144, 513},  {7168, 769},   {8192, 4},     {0x4000, 2},   {0x10000, 16},
        {0x20000, 2}, {0x40000, 32}, {0x80000, 64}, {0x100000, 8}, {0x200000, 128},
    };
    for (const auto& c : costumes) {
        EXPECT_TRUE(CClientState::IsCostumeLocation(c.mask)) << c.mask;
        EXPECT_EQ(CClientState::ToBaseLocation(c.mask), c.base) << c.mask;
    }
    // Masks that are not recognised come back unchanged. Having costume bits is not enough: 3072
    // is accepted, but adding 0x4000 to it gives a combination that is refused.
    for (int32_t mask : {0, 1, 256, 0x8000, 1024 | 2048 | 0x4000, 9999, 0x400000}) {
        EXPECT_FALSE(CClientState::IsCostumeLocation(mask)) << mask;
        EXPECT_EQ(CClientState::ToBaseLocation(mask), mask) << mask;
    }
    EXPECT_FALSE(CClientState::IsCostumeLocation(1024 | 0x4000));
    EXPECT_TRUE(CClientState::IsCostumeLocation(3072));
}

// The result has three places, filled from the back, with -1 in the unused ones. Mask 769 has bits
// 0, 8 and 9 and gives {9, 8, 0}; mask 34 gives {-1, 5, 1}. Costume masks are translated first, so
// 7168 gives the same slots as 769. The mask 0x8000 is a case of its own and yields slot 15.
TEST_F(CClientStateItemsTest, SlotsOfALocationPutTheFirstSlotLast) {
    const struct {
        int32_t mask;
        Slots slots;
    } cases[] = {
        {0, {-1, -1, -1}}, {0x8000, {-1, -1, 15}}, {34, {-1, 5, 1}},     {769, {9, 8, 0}},
        {1, {-1, -1, 0}},  {512, {-1, -1, 9}},     {0x3FF, {2, 1, 0}},   {1024, {-1, -1, 8}},
        {7168, {9, 8, 0}}, {0x20000, {-1, -1, 1}}, {0x400, {-1, -1, 8}}, {0xC00, {-1, 9, 8}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CClientState::GetEquipSlotsForLocation(c.mask), c.slots) << c.mask;
    }
    // Bits above 9 are no slots; only the lowest three set bits count.
    EXPECT_EQ(CClientState::GetSlotsFromMask(0x400 | 0x8000), (Slots{-1, -1, -1}));
    // 0x1F0 sets bits 4 to 8; the lowest three are kept, so bits 7 and 8 are dropped.
    EXPECT_EQ(CClientState::GetSlotsFromMask(0x1F0), (Slots{6, 5, 4}));
}

// The index decides whether a record is new. Adding index 5 again merges into the old record: the
// counts add up to 3 + 2 = 5 and the flags come from the newcomer, but the id stays 501 although
// the newcomer says 999. The return value is true for an append and false for a merge.
TEST_F(CClientStateItemsTest, AddItemMergesByIndexAndKeepsTheOldFields) {
    EXPECT_TRUE(State().AddItem(Item(5, 501, 3), false));
    ITEM_RECORD more = Item(5, 999, 2);
    more.m_flag = 7;
    more.m_flag2 = 1;
    EXPECT_FALSE(State().AddItem(more, true));
    ASSERT_EQ(State().GetItemCount(), 1);
    const ITEM_RECORD merged = State().GetItemByIndex(5);
    EXPECT_EQ(merged.m_count, 5);
    EXPECT_EQ(merged.m_idText, "501");
    EXPECT_EQ(merged.m_flag, 7);
    EXPECT_EQ(merged.m_flag2, 1);
    // Only the second call passed true, so there is a single refresh.
    EXPECT_EQ(RefreshCount(), 1);
}

// Unlike AddItem, SetItem overwrites the count: 3 becomes 9, not 12.
TEST_F(CClientStateItemsTest, SetItemReplacesRemovesOrAppends) {
    State().AddItem(Item(1, 501, 3), false);
    State().AddItem(Item(2, 502, 3), false);
    State().SetItem(Item(1, 601, 9), true);
    EXPECT_EQ(State().GetItemByOrder(0).m_idText, "601");
    EXPECT_EQ(State().GetItemByOrder(0).m_count, 9);
    // A count of zero for an index that is present removes the record.
    State().SetItem(Item(2, 502, 0), false);
    EXPECT_FALSE(State().HasItemIndex(2));
    // The same zero count for an unknown index does not remove anything; the record is appended
    // with count 0.
    State().SetItem(Item(3, 503, 0), false);
    EXPECT_TRUE(State().HasItemIndex(3));
    EXPECT_EQ(State().GetItemCount(), 2);
    EXPECT_EQ(RefreshCount(), 1);
}

// Taking 2 from 5 leaves 3 and clears the new mark; taking the remaining 3 brings the count to
// zero, and the record goes.
TEST_F(CClientStateItemsTest, RemoveItemLowersOrRemovesAndClearsTheNewMark) {
    State().AddItem(Item(1, 501, 5), false);
    State().MarkNewItem(1);
    EXPECT_EQ(State().GetItemByIndex(1).m_newMark, 1);
    State().RemoveItem(1, 2);
    EXPECT_EQ(State().GetItemByIndex(1).m_count, 3);
    EXPECT_EQ(State().GetItemByIndex(1).m_newMark, 0);
    State().RemoveItem(1, 3);
    EXPECT_FALSE(State().HasItemIndex(1));
    // The calls above may have sent refreshes too, so only the difference is compared. Removing an
    // unknown index still sends one.
    const int before = RefreshCount();
    State().RemoveItem(77, 1);
    EXPECT_EQ(RefreshCount(), before + 1);
}

// Types 4 and 15 count as equipment and type 0 does not, so the first removal leaves only index 2.
// Index 3 is then added again to give the opposite removal something to keep.
TEST_F(CClientStateItemsTest, RemovingOneKindOfItemsKeepsTheOther) {
    State().AddItem(Item(1, 501, 1, 4), false);
    State().AddItem(Item(2, 502, 1, 0), false);
    State().AddItem(Item(3, 503, 1, 15), false);
    State().RemoveEquipItems();
    EXPECT_EQ(State().GetItemCount(), 1);
    EXPECT_TRUE(State().HasItemIndex(2));
    State().AddItem(Item(3, 503, 1, 15), false);
    State().RemoveNonEquipItems();
    EXPECT_EQ(State().GetItemCount(), 1);
    EXPECT_TRUE(State().HasItemIndex(3));
}

TEST_F(CClientStateItemsTest, LookupsByIdOrderAndIndex) {
    // The index is wider than 16 bits on purpose, to show which lookups return it whole and which
    // cut it down.
    ITEM_RECORD unidentified = Item(0x12345, 501, 1);
    unidentified.m_identified = 0;
    State().AddItem(unidentified, false);
    State().AddItem(Item(7, 501, 1), false);
    // With false the first record of the id is returned; with true the unidentified one is skipped
    // and index 7 is found. An id that is not there gives an empty record with count 0.
    EXPECT_EQ(State().GetItemById(501, false).m_index, 0x12345);
    EXPECT_EQ(State().GetItemById(501, true).m_index, 7);
    EXPECT_EQ(State().GetItemById(999, false).m_count, 0);
    // What comes back is the low 16 bits of the item's index, not its position in the list:
    // 0x12345 becomes 0x2345. 0xFFFF means not found.
    EXPECT_EQ(State().FindItemOrderById(501), 0x2345);
    EXPECT_EQ(State().FindItemOrderById(999), 0xFFFF);
    EXPECT_EQ(State().GetItemIndexesById(501, false), (std::vector<int32_t>{0x12345, 7}));
    EXPECT_EQ(State().GetItemIndexesById(501, true), (std::vector<int32_t>{7}));
    EXPECT_EQ(State().GetItemByOrder(1).m_index, 7);
    // Positions start at 0, so with two items position 2 is already outside. It gives an empty
    // record, as a negative position does.
    EXPECT_EQ(State().GetItemByOrder(2).m_index, 0);
    EXPECT_EQ(State().GetItemByOrder(-1).m_index, 0);
}

TEST_F(CClientStateItemsTest, NameColourByIdentificationAndNameKind) {
    ITEM_RECORD record = Item(1, 501, 1);
    // Identification is looked at before the name kind: the record has name kind 2 here, yet gets
    // the colour for unidentified items.
    record.m_identified = 0;
    record.m_nameKind = 2;
    EXPECT_EQ(State().GetItemNameColor(record), 0xFFAAAAAAu);
    record.m_identified = 1;
    EXPECT_EQ(State().GetItemNameColor(record), 0xFFFFFF00u);
    record.m_nameKind = 1;
    EXPECT_EQ(State().GetItemNameColor(record), 0xFFFFFFFFu);
}

TEST_F(CClientStateItemsTest, NewMarksOfTheThreeLists) {
    // The same index 4 goes into both lists, so a mark set through one list's method must show up
    // in that list's own record.
    State().m_merchantItemList.push_back(Item(4, 501, 1));
    State().m_storeItemList.push_back(Item(4, 501, 1));
    State().MarkNewMerchantItem(4);
    State().MarkNewStoreItem(4);
    State().MarkNewStoreItem(5);
    EXPECT_EQ(State().m_merchantItemList.front().m_newMark, 1);
    EXPECT_EQ(State().m_storeItemList.front().m_newMark, 1);
    EXPECT_EQ(RefreshCount(), 2);
    State().ClearMerchantItemNewMark(4);
    State().ClearStoreItemNewMark(4);
    EXPECT_EQ(State().m_merchantItemList.front().m_newMark, 0);
    EXPECT_EQ(State().m_storeItemList.front().m_newMark, 0);
    // The total is still 2, so clearing a mark sends no refresh, unlike setting one.
    EXPECT_EQ(RefreshCount(), 2);

    ITEM_RECORD flagged = Item(1, 501, 1);
    flagged.m_flag2 = 1;
    ITEM_RECORD other = Item(2, 502, 1);
    other.m_flag2 = 2;
    State().AddItem(flagged, false);
    State().AddItem(other, false);
    // This works on m_flag2 of the inventory records, and only the value 1 is reset; a record
    // holding 2 keeps it.
    State().ClearItemNewMarks();
    EXPECT_EQ(State().GetItemByIndex(1).m_flag2, 0);
    EXPECT_EQ(State().GetItemByIndex(2).m_flag2, 2);
}

TEST_F(CClientStateItemsTest, EquipmentSlotsByLocationAndSlot15) {
    // 769 is 512 + 256 + 1, so one record is stored in slots 9, 8 and 0. Counting distinct items
    // goes by item and not by slot, hence 1.
    State().PutEquipItemForLocation(Worn(9, 1201, 769));
    for (int32_t slot : {0, 8, 9}) {
        EXPECT_EQ(State().GetEquipItem(slot).m_index, 9) << slot;
        EXPECT_EQ(State().GetEquipItem(slot).m_count, 1) << slot;
    }
    EXPECT_EQ(State().GetEquipItem(1).m_index, 0);
    EXPECT_EQ(State().CountDistinctEquipItems(), 1);
    // Slots outside 0 to 9 read as an empty record. Slot 15 is also empty as long as no extra
    // index is set.
    EXPECT_EQ(State().GetEquipItem(10).m_count, 0);
    EXPECT_EQ(State().GetEquipItem(-1).m_count, 0);
    EXPECT_EQ(State().GetEquipItem(15).m_count, 0);

    State().AddItem(Item(40, 2999, 1), false);
    // Putting an item at 0x8000 stores nothing. Slot 15 is answered by looking up
    // m_extraEquipIndex in the inventory, which is why item 40 has to be there and why the slot
    // fills only once the index is set.
    State().PutEquipItemForLocation(Worn(40, 2999, 0x8000));
    EXPECT_EQ(State().GetEquipItem(15).m_count, 0);
    State().m_extraEquipIndex = 40;
    EXPECT_EQ(State().GetEquipItem(15).m_index, 40);
    EXPECT_TRUE(State().IsEquippedItemIndex(40));
    EXPECT_TRUE(State().IsEquippedItemIndex(9));
    // Index 0 means no item. Empty slots also carry index 0, so it has to be refused or it would
    // match them, and likewise an extra index of 0.
    EXPECT_FALSE(State().IsEquippedItemIndex(0));
    State().m_extraEquipIndex = 0;
    EXPECT_FALSE(State().IsEquippedItemIndex(0));

    // The starting value -7 shows whether the output was written. A hit reports the lowest slot, 0
    // of {0, 8, 9}; a miss leaves the variable as it was.
    int32_t slot = -7;
    EXPECT_EQ(State().FindEquipItemByIndex(9, &slot).m_index, 9);
    EXPECT_EQ(slot, 0);
    slot = -7;
    EXPECT_EQ(State().FindEquipItemByIndex(99, &slot).m_count, 0);
    EXPECT_EQ(slot, -7);
    State().ClearEquipItems();
    EXPECT_EQ(State().CountDistinctEquipItems(), 0);
}

TEST_F(CClientStateItemsTest, EquippedIdQueriesLookAtEquipmentCostumeAndSlot15) {
    ITEM_RECORD refined = Worn(3, 1201, 16);
    refined.m_refine = 7;
    State().PutEquipItemForLocation(refined);
    State().PutCostumeItemForLocation(Worn(4, 19500, 4096));
    State().AddItem(Item(5, 2999, 1), false);
    State().m_extraEquipIndex = 5;
    EXPECT_TRUE(State().IsItemIdEquipped(1201));
    EXPECT_TRUE(State().IsItemIdEquipped(19500));
    EXPECT_TRUE(State().IsItemIdEquipped(2999));
    EXPECT_FALSE(State().IsItemIdEquipped(1202));
    // The second argument is a minimum refine: the item has 7, so 7 passes and 8 fails. The slot
    // 15 item passes even at 100, so the minimum is not applied to it.
    EXPECT_TRUE(State().IsItemIdEquippedAtLeast(1201, 7));
    EXPECT_FALSE(State().IsItemIdEquippedAtLeast(1201, 8));
    EXPECT_TRUE(State().IsItemIdEquippedAtLeast(2999, 100));
}

// Finds the worn item to compare with a given one. The case value 0 stands for a null result. Mask
// 136 (128 + 8) finds the item worn at 8, while 8 or 128 alone finds nothing. For costumes 6144
// (4096 + 2048) finds the item worn at 2048, but 1024 leads to an empty slot.
TEST_F(CClientStateItemsTest, CompareRecordByWearMask) {
    State().PutEquipItemForLocation(Worn(1, 2301, 8));
    State().PutCostumeItemForLocation(Worn(2, 19500, 2048));
    const struct {
        int32_t wearMask;
        int32_t expectedIndex;
    } cases[] = {{136, 1}, {8, 0}, {128, 0}, {512, 0}, {2048, 2}, {6144, 2}, {1024, 0}, {12345, 0}};
    for (const auto& c : cases) {
        ITEM_RECORD item = Item(50, 600, 1);
        item.m_wearMask = c.wearMask;
        const ITEM_RECORD* worn = State().GetEquipItemByLocation(&item);
        EXPECT_EQ(worn != nullptr ? worn->m_index : 0, c.expectedIndex) << c.wearMask;
    }
    EXPECT_EQ(State().GetEquipItemByLocation(nullptr), nullptr);

    State().AddItem(Item(60, 2999, 1), false);
    State().m_extraEquipIndex = 60;
    // For slot 15 the match goes by the location 0x8000 and not by the wear mask. An item is not
    // compared with itself: once the index becomes 60, the same as the worn one, the result is
    // null.
    ITEM_RECORD extra = Worn(61, 2998, 0x8000);
    ASSERT_NE(State().GetEquipItemByLocation(&extra), nullptr);
    EXPECT_EQ(State().GetEquipItemByLocation(&extra)->m_index, 60);
    extra.m_index = 60;
    EXPECT_EQ(State().GetEquipItemByLocation(&extra), nullptr);
    // Slot 3 is occupied, but a location of 8 without a wear mask is not enough to find it.
    ITEM_RECORD otherWorn = Worn(62, 2301, 8);
    EXPECT_EQ(State().GetEquipItemByLocation(&otherWorn), nullptr);
}

TEST_F(CClientStateItemsTest, ItemByIndexAndLocationSearchesTheInventoryThenTheSlots) {
    State().PutEquipItemForLocation(Worn(1, 1201, 34));
    State().PutCostumeItemForLocation(Worn(2, 19500, 0x20000));
    State().AddItem(Item(3, 501, 4), false);
    // Index 0 is refused at once. Index 3 is found in the inventory, so the location passed with
    // it plays no part.
    EXPECT_EQ(State().GetItemByIndexAndLocation(0, 34).m_count, 0);
    EXPECT_EQ(State().GetItemByIndexAndLocation(3, 34).m_count, 4);
    // Mask 32 names just one of the two slots the item fills, and that is enough. Index 2 is found
    // through its costume mask 0x20000, but mask 2 leads to equipment slot 1, which holds index 1,
    // so nothing matches.
    EXPECT_EQ(State().GetItemByIndexAndLocation(1, 32).m_index, 1);
    EXPECT_EQ(State().GetItemByIndexAndLocation(2, 0x20000).m_index, 2);
    EXPECT_EQ(State().GetItemByIndexAndLocation(2, 2).m_index, 0);
    EXPECT_EQ(State().GetItemByIndexAndLocation(9, 34).m_index, 0);
}

TEST_F(CClientStateItemsTest, ExtraSlotIndexAddsTheStatusIconOnce) {
    CGameMode gameMode;
    SetLiveGameMode(&gameMode);
    testkit::SetPlayerStatusTypes({10, 20});
    State().SetExtraEquipIndex(40);
    // Going from one non-zero index to another must not add status 695 a second time.
    State().SetExtraEquipIndex(41);
    EXPECT_EQ(testkit::PlayerStatusTypes(), (std::vector<int32_t>{10, 20, 695}));
    // Another status is appended behind 695, so the removal has to take it from the middle and
    // keep the order of the rest.
    State().GetPlayerStatusList().Append({.type = 30});
    State().SetExtraEquipIndex(0);
    EXPECT_EQ(testkit::PlayerStatusTypes(), (std::vector<int32_t>{10, 20, 30}));
    EXPECT_EQ(State().m_extraEquipIndex, 0);
    // Without a live game mode the index must still be stored.
    SetLiveGameMode(nullptr);
    State().SetExtraEquipIndex(7);
    EXPECT_EQ(State().m_extraEquipIndex, 7);
}

// Mask 34 puts the record in slots 1 and 5, each with count 1, while the inventory loses one item
// in total: 3 becomes 2. Name kind 1 is stored as 2. The answer also produces one chat line and
// one message 60 to the equipment window.
TEST_F(CClientStateItemsTest, EquipAnswerFillsBothSlotsAndTakesOneFromTheInventory) {
    m_windows.Open(UIWindowMgr::kEquipWnd);
    State().AddItem(Item(8, 1301, 3), false);
    ITEM_RECORD record = Worn(8, 1301, 34);
    record.m_nameKind = 1;
    EXPECT_TRUE(State().OnItemEquipped(record));
    for (int32_t slot : {1, 5}) {
        EXPECT_EQ(State().GetEquipItem(slot).m_index, 8);
        EXPECT_EQ(State().GetEquipItem(slot).m_count, 1);
        EXPECT_EQ(State().GetEquipItem(slot).m_nameKind, 2);
    }
    EXPECT_EQ(State().GetItemByIndex(8).m_count, 2);
    const auto lines = g_windowMgr.TakePendingChatLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, std::string("item1301") + MsgStr(170));
    EXPECT_EQ(lines[0].colour, 0xC8FF00u);
    ASSERT_EQ(OtherMessages().size(), 1u);
    EXPECT_EQ(OtherMessages()[0].windowId, UIWindowMgr::kEquipWnd);
    EXPECT_EQ(OtherMessages()[0].message, 60);
}

TEST_F(CClientStateItemsTest, EquipAnswerOfACostumeOrTheExtraSlot) {
    State().AddItem(Item(8, 19500, 1), false);
    // 5120 is 4096 + 1024 and translates to 1 + 256, so costume slots 0 and 8 are filled and
    // equipment slot 0 stays empty. The only item of the stack is used up, so its inventory record
    // disappears.
    State().OnItemEquipped(Worn(8, 19500, 5120));
    EXPECT_EQ(State().GetCostumeEquipItem(0).m_index, 8);
    EXPECT_EQ(State().GetCostumeEquipItem(8).m_index, 8);
    EXPECT_EQ(State().GetEquipItem(0).m_index, 0);
    EXPECT_FALSE(State().HasItemIndex(8));

    State().AddItem(Item(9, 2999, 1), false);
    // Slot 15 refers to an inventory item by index, so here the inventory must keep its record.
    State().OnItemEquipped(Worn(9, 2999, 0x8000));
    EXPECT_EQ(State().GetItemByIndex(9).m_count, 1);
    EXPECT_EQ(State().CountDistinctEquipItems(), 0);
}

TEST_F(CClientStateItemsTest, UnequipAnswerPutsTheItemBackAndEmptiesItsSlots) {
    State().PutEquipItemForLocation(Worn(8, 1301, 34));
    // Both slots held the same item, so it returns once, with count 1 and its location cleared to
    // 0.
    EXPECT_TRUE(State().OnItemUnequipped(34, 8));
    EXPECT_EQ(State().GetEquipItem(1).m_count, 0);
    EXPECT_EQ(State().GetEquipItem(5).m_count, 0);
    const ITEM_RECORD back = State().GetItemByIndex(8);
    EXPECT_EQ(back.m_count, 1);
    EXPECT_EQ(back.m_location, 0);
    EXPECT_EQ(g_windowMgr.TakePendingChatLines().size(), 1u);

    CGameMode gameMode;
    SetLiveGameMode(&gameMode);
    State().SetExtraEquipIndex(8);
    // Slot 15 has no record to empty; the extra index goes back to 0 and the status icon added by
    // SetExtraEquipIndex is taken away.
    State().OnItemUnequipped(0x8000, 8);
    EXPECT_EQ(State().m_extraEquipIndex, 0);
    EXPECT_TRUE(testkit::PlayerStatusTypes().empty());
    const auto lines = g_windowMgr.TakePendingChatLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].colour, 255u);
}

TEST_F(CClientStateItemsTest, CostumeTakeOffReturnsOnlyTheFirstSlotRecord) {
    m_windows.Open(UIWindowMgr::kItemParamChangeDisplayWnd);
    // 7168 covers slots 9, 8 and 0 with copies of one item. Taking it off empties all three, but
    // returning each copy would make a count of 3; only one comes back.
    State().PutCostumeItemForLocation(Worn(8, 19500, 7168));
    EXPECT_EQ(State().CountDistinctCostumeItems(), 1);
    EXPECT_TRUE(State().TakeOffCostumeItem(7168));
    EXPECT_EQ(State().CountDistinctCostumeItems(), 0);
    EXPECT_EQ(State().GetItemByIndex(8).m_count, 1);
    EXPECT_EQ(State().GetItemCount(), 1);
    ASSERT_EQ(OtherMessages().size(), 1u);
    EXPECT_EQ(OtherMessages()[0].windowId, UIWindowMgr::kItemParamChangeDisplayWnd);

    State().m_extraEquipIndex = 5;
    State().TakeOffCostumeItem(0x8000);
    EXPECT_EQ(State().m_extraEquipIndex, 0);
}

TEST_F(CClientStateItemsTest, CostumeAndViewGettersRefuseSlot15AndOutOfRange) {
    State().PutViewEquipItemForLocation(Worn(1, 1201, 1));
    State().PutViewCostumeItemForLocation(Worn(2, 19500, 4096));
    // Slot 9 is the last costume slot; the write to 10 must be ignored.
    State().SetCostumeEquipItem(9, Item(3, 19501, 1));
    State().SetCostumeEquipItem(10, Item(4, 19502, 1));
    EXPECT_EQ(State().GetViewEquipItem(0).m_index, 1);
    EXPECT_EQ(State().GetViewCostumeItem(0).m_index, 2);
    EXPECT_EQ(State().GetCostumeEquipItem(9).m_index, 3);
    // The view getters take an unsigned slot, so the largest value stands in for a negative one.
    // The cast turns it into -1 for the costume getter.
    for (uint32_t slot : {10u, 15u, 0xFFFFFFFFu}) {
        EXPECT_EQ(State().GetViewEquipItem(slot).m_count, 0) << slot;
        EXPECT_EQ(State().GetViewCostumeItem(slot).m_count, 0) << slot;
        EXPECT_EQ(State().GetCostumeEquipItem(static_cast<int32_t>(slot)).m_count, 0) << slot;
    }
    State().ClearViewEquipItems();
    State().ClearViewCostumeItems();
    EXPECT_EQ(State().GetViewEquipItem(0).m_count, 0);
    EXPECT_EQ(State().GetViewCostumeItem(0).m_count, 0);
}

TEST_F(CClientStateItemsTest, SwapSetKeepsSlot15AsAnIndexAndTellsTheEquipWindow) {
    m_windows.Open(UIWindowMgr::kEquipWnd);
    State().AddItem(Item(40, 2999, 1), false);
    // As with worn equipment, the 0x8000 item is kept as an index and slot 15 reads it from the
    // inventory.
    State().PutSwapEquipItemForLocation(Worn(40, 2999, 0x8000));
    EXPECT_EQ(State().m_swapExtraEquipIndex, 40);
    EXPECT_EQ(State().GetSwapEquipItem(15).m_index, 40);
    State().PutSwapEquipItemForLocation(Worn(41, 1201, 769));
    for (uint32_t slot : {0u, 8u, 9u}) EXPECT_EQ(State().GetSwapEquipItem(slot).m_index, 41);
    // 0x4000 translates to mask 2, which is slot 1. The swap costumes have no slot 15.
    State().PutSwapCostumeItemForLocation(Worn(42, 19500, 0x4000));
    EXPECT_EQ(State().GetSwapCostumeItem(1).m_index, 42);
    EXPECT_EQ(State().GetSwapCostumeItem(15).m_count, 0);
    EXPECT_TRUE(State().IsSwapEquipItem(41));
    EXPECT_TRUE(State().IsSwapEquipItem(42));
    EXPECT_FALSE(State().IsSwapEquipItem(0));
    // Three items were put in the swap set, and each put accounts for one message to the equipment
    // window and one inventory refresh.
    EXPECT_EQ(OtherMessages().size(), 3u);
    EXPECT_EQ(OtherMessages().back().message, 17);
    EXPECT_EQ(RefreshCount(), 3);

    State().RemoveSwapEquipItem(Worn(41, 1201, 769));
    EXPECT_FALSE(State().IsSwapEquipItem(41));
    // Removing the 0x8000 item only resets the index. The two removals so far leave a single chat
    // line between them.
    State().RemoveSwapEquipItem(Worn(40, 2999, 0x8000));
    EXPECT_EQ(State().m_swapExtraEquipIndex, 0);
    EXPECT_EQ(g_windowMgr.TakePendingChatLines().size(), 1u);
    State().RemoveSwapCostumeItem(Worn(42, 19500, 0x4000));
    EXPECT_FALSE(State().IsSwapEquipItem(42));
}

}  // namespace
