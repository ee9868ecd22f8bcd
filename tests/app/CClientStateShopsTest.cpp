/*
 * Checks the item lists that the client state keeps for shops, storage, cart, vending and the cash
 * shop. Many of them merge item records either by item index or by id text, and a table runs the
 * same add and subtract steps over lists of this kind. Other tests cover what differs: unlimited
 * stock, totals, limits set by the inventory, and the window messages that changes send. Fixture
 * and tests share the one global client state, which is reset around each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "app/CClientState.h"
#include "app/LaunchSettings.h"
#include "net/CReplayMgr.h"
#include "support/ClientFolderTest.h"
#include "support/RecordingWindows.h"
#include "ui/UIWindowMgr.h"

namespace {

class CClientStateShopsTest : public testkit::ClientFolderTest {
protected:
    testkit::RecordingWindows m_windows;
    CClientStateShopsTest() {
        ResetClientStateForTests();
        g_windowMgr.ResetStandIns();
    }
    ~CClientStateShopsTest() override {
        g_windowMgr.ResetStandIns();
        ResetClientStateForTests();
    }

    CClientState& State() { return GetClientState(); }

    // Builds an identified record whose id is kept as text, so 501 becomes the string that lookups
    // by id compare. Fields not set here keep what ITEM_RECORD(0) gives them.
    static ITEM_RECORD Item(int32_t index, int32_t id, int32_t count) {
        ITEM_RECORD record(0);
        record.m_index = index;
        record.m_idText = std::to_string(id);
        record.m_count = count;
        record.m_identified = 1;
        return record;
    }

    static ITEM_RECORD Priced(int32_t index, int32_t id, int32_t count, int32_t price) {
        ITEM_RECORD record = Item(index, id, count);
        record.m_price = price;
        record.m_salePrice = price;
        return record;
    }

    // The windows that got messages, as (window id, message, first argument).
    std::vector<std::array<intptr_t, 3>> WindowMessages() const {
        std::vector<std::array<intptr_t, 3>> messages;
        for (const auto& call : m_windows.log.messages) {
            messages.push_back({call.windowId, call.message, call.values[0]});
        }
        return messages;
    }
};

using Messages = std::vector<std::array<intptr_t, 3>>;

// One list of the family: how to add to it, subtract from it and see it,
// and whether it merges by item index (else by id text).
struct ListCase {
    const char* name;
    std::function<void(CClientState&, const ITEM_RECORD&)> add;
    std::function<void(CClientState&, const ITEM_RECORD&)> subtract;
    // Gives the live list itself, not a copy. The lambdas spell out the reference return type,
    // because plain deduction would drop the reference and copy the list.
    std::function<std::list<ITEM_RECORD>&(CClientState&)> list;
    bool byIndex;
};

// The same member list can appear under several names: the two shop cases and the three purchase
// cases work on one list each, but with different keys.
std::vector<ListCase> ListCases() {
    return {
        {"shop by id", [](CClientState& s, const ITEM_RECORD& r) { s.AddShopItemById(r); },
         [](CClientState& s, const ITEM_RECORD& r) { s.SubtractShopItemById(r); },
         [](CClientState& s) -> std::list<ITEM_RECORD>& { return s.m_shopItemList; }, false},
        {"shop by index", [](CClientState& s, const ITEM_RECORD& r) { s.AddShopItemByIndex(r); },
         [](CClientState& s, const ITEM_RECORD& r) { s.SubtractShopItemByIndex(r); },
         [](CClientState& s) -> std::list<ITEM_RECORD>& { return s.m_shopItemList; }, true},
        {"purchase", [](CClientState& s, const ITEM_RECORD& r) { s.AddPurchaseItem(r); },
         [](CClientState& s, const ITEM_RECORD& r) { s.SubtractPurchaseItem(r); },
         [](CClientState& s) -> std::list<ITEM_RECORD>& { return s.m_purchaseItemList; }, false},
        {"purchase auto with index",
         [](CClientState& s, const ITEM_RECORD& r) {
             ITEM_RECORD withIndex = r;
             // The auto functions choose their key from this field: 1 merges by index. The next
             // case passes the record as Item made it and merges by id text.
             withIndex.m_hasIndex = 1;
             s.AddPurchaseItemAuto(withIndex);
         },
         [](CClientState& s, const ITEM_RECORD& r) {
             ITEM_RECORD withIndex = r;
             withIndex.m_hasIndex = 1;
             s.SubtractPurchaseItemAuto(withIndex);
         },
         [](CClientState& s) -> std::list<ITEM_RECORD>& { return s.m_purchaseItemList; }, true},
        {"purchase auto without index",
         [](CClientState& s, const ITEM_RECORD& r) { s.AddPurchaseItemAuto(r); },
         [](CClientState& s, const ITEM_RECORD& r) { s.SubtractPurchaseItemAuto(r); },
         [](CClientState& s) -> std::list<ITEM_RECORD>& { return s.m_purchaseItemList; }, false},
        {"storage", [](CClientState& s, const ITEM_RECORD& r) { s.AddStoreItem(r, false); },
         [](CClientState& s, const ITEM_RECORD& r) { s.SubtractStoreItem(r); },
         [](CClientState& s) -> std::list<ITEM_RECORD>& { return s.m_storeItemList; }, true},
        {"cart", [](CClientState& s, const ITEM_RECORD& r) { s.AddMerchantItem(r); },
         [](CClientState& s, const ITEM_RECORD& r) { s.SubtractMerchantItem(r); },
         [](CClientState& s) -> std::list<ITEM_RECORD>& { return s.m_merchantItemList; }, true},
        {"mirror", [](CClientState& s, const ITEM_RECORD& r) { s.AddMerchantMirrorItem(r, 0, 0); },
         [](CClientState& s, const ITEM_RECORD& r) { s.RemoveMerchantMirrorItem(r, 0, 0); },
         [](CClientState& s) -> std::list<ITEM_RECORD>& { return s.m_merchantMirrorItemList; }, true},
        {"set-up", [](CClientState& s, const ITEM_RECORD& r) { s.AddShopMakeItem(r, false, 0); },
         [](CClientState& s, const ITEM_RECORD& r) { s.RemoveShopMakeItem(r, false); },
         [](CClientState& s) -> std::list<ITEM_RECORD>& { return s.m_shopMakeItemList; }, true},
        {"own shop", [](CClientState& s, const ITEM_RECORD& r) { s.AddMyShopItem(r); },
         [](CClientState& s, const ITEM_RECORD& r) {
             // SubtractMyShopItemByIndex writes into the record it is given, so it gets a copy,
             // not the const argument.
             ITEM_RECORD copy = r;
             s.SubtractMyShopItemByIndex(copy);
         },
         [](CClientState& s) -> std::list<ITEM_RECORD>& { return s.m_myShopItemList; }, true},
        {"picks from another shop",
         [](CClientState& s, const ITEM_RECORD& r) { s.AddMerchantPurchaseItem(r); },
         [](CClientState& s, const ITEM_RECORD& r) { s.SubtractMerchantPurchaseItem(r); },
         [](CClientState& s) -> std::list<ITEM_RECORD>& { return s.m_merchantPurchaseItemList; }, true},
    };
}

TEST_F(CClientStateShopsTest, ListsMergeAndSubtractByTheirKey) {
    for (const ListCase& c : ListCases()) {
        ResetClientStateForTests();
        CClientState& s = State();
        std::list<ITEM_RECORD>& list = c.list(s);
        c.add(s, Item(1, 501, 2));
        c.add(s, Item(1, 501, 3));
        ASSERT_EQ(list.size(), 1u) << c.name;
        EXPECT_EQ(list.front().m_count, 5) << c.name;

        // Same id text, other index.
        c.add(s, Item(3, 501, 1));
        // By index this is a second entry beside the one with 5. By id text it joins the first,
        // which then holds 6 and keeps index 1.
        EXPECT_EQ(list.size(), c.byIndex ? 2u : 1u) << c.name;

        c.subtract(s, Item(1, 501, 5));
        // Taking 5 from index 1 removes that entry and leaves index 3 with 1; by id text 6 - 5
        // leaves 1 under index 1. Both kinds therefore end with one entry of count 1.
        ASSERT_EQ(list.size(), 1u) << c.name;
        EXPECT_EQ(list.front().m_index, c.byIndex ? 3 : 1) << c.name;
        EXPECT_EQ(list.front().m_count, 1) << c.name;

        c.subtract(s, Item(9, 999, 1));
        EXPECT_EQ(list.size(), 1u) << c.name;
        c.subtract(s, Item(3, 501, 1));
        EXPECT_TRUE(list.empty()) << c.name;
    }
}

TEST_F(CClientStateShopsTest, UnlimitedShopEntriesStayUnlimited) {
    // A count of -1 means unlimited. The calls below match this entry by id text 501 or by index 1
    // and must neither change the count nor add an entry.
    State().AppendShopItem(Item(1, 501, -1));
    State().AddShopItemById(Item(2, 501, 4));
    State().AddShopItemByIndex(Item(1, 777, 4));
    State().SubtractShopItemByIndex(Item(1, 501, 3));
    State().SubtractShopItemById(Item(1, 501, 3));
    ASSERT_EQ(State().GetShopItemListSize(), 1);
    EXPECT_EQ(State().GetShopItemCountByIndex(1), -1);
    EXPECT_EQ(State().GetShopItemCountById("501"), -1);
    EXPECT_TRUE(State().HasShopItemIndex(1));
    EXPECT_FALSE(State().HasShopItemIndex(2));
}

TEST_F(CClientStateShopsTest, ShopEntriesFromPacketEntries) {
    ITEM_PACKET_ENTRY entry;
    entry.m_index = -1;
    entry.m_itemId = 501;
    entry.m_type = 0;
    State().AddShopItemEntry(entry, 30, 7);
    // This function appends without merging, so the same entry twice gives two records. Its index
    // of -1 leaves m_hasIndex at 0.
    State().AddShopItemEntry(entry, 30, 7);
    ASSERT_EQ(State().GetShopItemListSize(), 2);
    const ITEM_RECORD first = State().GetShopItemByOrder(0);
    EXPECT_EQ(first.m_idText, "501");
    EXPECT_EQ(first.m_count, 30);
    EXPECT_EQ(first.m_weight, 7);
    EXPECT_EQ(first.m_hasIndex, 0);
    EXPECT_EQ(State().GetShopItemWeightById("501"), 7);
    EXPECT_EQ(State().GetShopItemWeightById("502"), 0);

    State().ClearShopItemLists();
    ITEM_RECORD held = Item(12, 1201, 1);
    held.m_refine = 9;
    State().AddItem(held, false);
    entry.m_index = 12;
    entry.m_itemId = 1201;
    // Index 12 is held in the inventory, so the shop record takes the refine 9 from there. Index
    // 13 is not held, so its record comes from the packet entry alone.
    State().AddShopItemFromEntry(entry, true);
    entry.m_index = 13;
    State().AddShopItemFromEntry(entry, true);
    State().AddShopItemFromEntry(entry, false);
    ASSERT_EQ(State().GetShopItemListSize(), 2);
    EXPECT_EQ(State().GetShopItemByOrder(0).m_refine, 9);
    EXPECT_EQ(State().GetShopItemByOrder(0).m_hasIndex, 1);
    EXPECT_EQ(State().GetShopItemByOrder(1).m_index, 13);
    EXPECT_EQ(State().GetShopItemByOrder(1).m_refine, 0);
    EXPECT_EQ(State().GetShopItemWeightByIndex(12), 0);
}

TEST_F(CClientStateShopsTest, PurchaseWeightDoesNotWrapAt16Bits) {
    EXPECT_EQ(State().GetPurchaseWeightById(), 0);
    ITEM_RECORD potion = Item(1, 501, -1);
    potion.m_weight = 1000;
    ITEM_RECORD armour = Item(2, 2301, -1);
    // The cast to a signed 16-bit number stores 40000 as -25536. The sum must read it back as
    // unsigned to get 40000 again.
    armour.m_weight = static_cast<int16_t>(40000);
    State().AppendShopItem(potion);
    State().AppendShopItem(armour);
    State().AddPurchaseItem(Item(1, 501, 40));
    State().AddPurchaseItem(Item(2, 2301, 2));
    State().AddPurchaseItem(Item(3, 999, 50));
    // The weights come from the shop entries, so item 999, which the shop lacks, adds nothing:
    // 40000 + 80000 = 120000, well past what 16 bits can hold.
    EXPECT_EQ(State().GetPurchaseWeightById(), 40 * 1000 + 2 * 40000);
    EXPECT_EQ(State().GetPurchaseWeightByIndex(), 40 * 1000 + 2 * 40000);

    State().ClearPurchaseItemList();
    State().AddPurchaseItem(Item(2, 2301, 60000));
    // 60000 * 40000 is 2400000000, above the 32-bit limit of 2147483647, so the result stops at
    // that limit and does not turn negative.
    EXPECT_EQ(State().GetPurchaseWeightById(), INT32_MAX);
}

TEST_F(CClientStateShopsTest, PurchaseTotals) {
    State().AddPurchaseItem(Priced(1, 501, 3, 50));
    State().AddPurchaseItem(Priced(2, 502, 2, 1000));
    EXPECT_EQ(State().GetPurchaseTotalPrice(), 2150);

    State().AddMerchantPurchaseItem(Priced(1, 501, 3000, 1000000));
    State().AddMerchantPurchaseItem(Priced(2, 502, 1, 7));
    // 3000 * 1000000 + 7 does not fit in 32 bits, so this total must be a 64-bit number.
    EXPECT_EQ(State().GetMerchantPurchaseTotalPrice(), int64_t{3000000007});
    EXPECT_EQ(State().GetMerchantPurchaseItemCountById("501"), 3000);
    EXPECT_EQ(State().GetMerchantPurchaseItemById("502").m_index, 2);
    // The copy must come before the clearing; the mirror then still answers after the picks are
    // gone.
    State().CopyMerchantPurchaseToMirror();
    State().ClearMerchantShopLists();
    EXPECT_EQ(State().GetMerchantPurchaseItemCount(), 0);
    EXPECT_EQ(State().GetMerchantPurchaseMirrorItemByIndex(2).m_count, 1);
}

TEST_F(CClientStateShopsTest, SellPicksNeverExceedTheInventory) {
    State().AddSellItem(Item(1, 501, 1));
    EXPECT_EQ(State().GetSellItemCount(), 0);
    State().AddItem(Item(1, 501, 5), false);
    // 6 is more than the 5 held, and the pick is refused as a whole, not cut down to 5. The limit
    // covers the sum of picks: 3 + 3 is refused and leaves 3, while 3 + 2 is accepted.
    State().AddSellItem(Item(1, 501, 6));
    EXPECT_EQ(State().GetSellItemCount(), 0);
    State().AddSellItem(Item(1, 501, 3));
    State().AddSellItem(Item(1, 501, 3));
    EXPECT_EQ(State().GetSellItemCountByIndex(1), 3);
    State().AddSellItem(Item(1, 501, 2));
    EXPECT_EQ(State().GetSellItemCountByIndex(1), 5);
    EXPECT_TRUE(State().AreSellItemsAvailable());
    // One piece leaves the inventory, so the 5 picked are no longer covered by the 4 held. Picks
    // are not lowered to match; once they are taken out, the check passes on an empty list.
    State().RemoveItem(1, 1);
    EXPECT_FALSE(State().AreSellItemsAvailable());
    State().SubtractSellItem(Item(1, 501, 5));
    EXPECT_TRUE(State().AreSellItemsAvailable());
}

TEST_F(CClientStateShopsTest, StorageRefreshesAndIgnoresReplayedChangesWithoutTheFlag) {
    m_windows.Open(UIWindowMgr::kItemStoreWnd);
    EXPECT_TRUE(State().AddStoreItem(Item(1, 501, 2), true));
    // False means here that the count joined an existing entry, not that the call failed: 2 + 2 -
    // 1 leaves the 3 checked below.
    EXPECT_FALSE(State().AddStoreItem(Item(1, 501, 2), true));
    State().MarkNewStoreItem(1);
    State().SubtractStoreItem(Item(1, 501, 1));
    EXPECT_EQ(State().GetStoreItemByIndex(1).m_newMark, 0);
    State().SubtractStoreItem(Item(9, 999, 1));
    EXPECT_EQ(WindowMessages(), (Messages{{33, 24, 0}, {33, 24, 0}, {33, 23, 0}, {33, 23, 0}}));
    EXPECT_EQ(State().GetStoreItemCountByIndex(1), 3);

    LaunchSettings& launch = GetLaunchSettings();
    const bool wasReplay = launch.replayMode;
    launch.replayMode = true;
    CReplayMgr::GetInstance().m_storageFlag = 0;
    // In replay mode a zero m_storageFlag makes the call leave the list unchanged. False is also
    // the answer for a merge, so the list size is checked as well.
    EXPECT_FALSE(State().AddStoreItem(Item(2, 502, 1), false));
    EXPECT_EQ(State().GetStoreItemListSize(), 1);
    CReplayMgr::GetInstance().m_storageFlag = 1;
    EXPECT_TRUE(State().AddStoreItem(Item(2, 502, 1), false));
    CReplayMgr::GetInstance().m_storageFlag = 0;
    launch.replayMode = wasReplay;
}

TEST_F(CClientStateShopsTest, CartAndMirrorWindowsByKind) {
    m_windows.Open(UIWindowMgr::kMerchantItemWnd);
    for (int window : {42, 175, 179}) m_windows.Open(window);
    EXPECT_TRUE(State().AddMerchantItem(Item(1, 501, 2)));
    EXPECT_FALSE(State().AddMerchantItem(Item(1, 501, 2)));
    EXPECT_FALSE(State().SubtractMerchantItem(Item(5, 501, 2)));
    EXPECT_TRUE(State().IsCartItemId(501));
    EXPECT_FALSE(State().IsCartItemId(502));
    State().AddMerchantItem(Item(2, 502, 1));
    State().CopyCartToMirror();
    EXPECT_EQ(State().GetMerchantMirrorItemListSize(), 2);
    EXPECT_EQ(State().GetMerchantMirrorItemByOrder(1).m_index, 2);

    m_windows.log.messages.clear();
    State().AddMerchantMirrorItem(Item(3, 503, 1), 1, 1);
    State().AddMerchantMirrorItem(Item(3, 503, 1), 2, 0);
    // Kind 2 removes the whole entry although only 1 of 4 is taken.
    EXPECT_TRUE(State().RemoveMerchantMirrorItem(Item(1, 501, 1), 2, 1));
    // An entry that is not found gives false, yet window 42 still gets its message. The kind picks
    // the window: 1 sends to 175, 2 to 179 and 7 to 42.
    EXPECT_FALSE(State().RemoveMerchantMirrorItem(Item(8, 501, 1), 7, 1));
    EXPECT_EQ(State().GetMerchantMirrorItemCountByIndex(1), 0);
    EXPECT_EQ(State().GetMerchantMirrorItemCountByIndex(3), 2);
    EXPECT_EQ(WindowMessages(), (Messages{{175, 23, 0}, {179, 23, 0}, {42, 23, 0}}));
}

TEST_F(CClientStateShopsTest, EqualMirrorItemComparesCardsRefineAndOptions) {
    ITEM_RECORD base = Item(1, 1201, 1);
    base.m_cards[2] = 4001;
    base.m_refine = 4;
    base.m_optionCount = 2;
    base.m_options[0] = {1, 10, 0};
    base.m_options[1] = {2, 20, 1};
    State().m_merchantMirrorItemList.push_back(base);

    ITEM_RECORD probe = base;
    probe.m_index = 99;
    // Only the second number of this option differs, and it is not part of the comparison; the
    // third number is, as the next probe shows.
    probe.m_options[0] = {1, 11, 0};
    auto found = State().FindEqualMirrorItem(probe);
    EXPECT_TRUE(found.first);
    EXPECT_EQ(found.second.m_index, 1);

    probe.m_options[1] = {2, 20, 2};
    EXPECT_FALSE(State().FindEqualMirrorItem(probe).first);

    const struct {
        const char* what;
        std::function<void(ITEM_RECORD&)> change;
    } differences[] = {
        {"id", [](ITEM_RECORD& r) { r.m_idText = "1202"; }},
        {"card", [](ITEM_RECORD& r) { r.m_cards[0] = 1; }},
        {"refine", [](ITEM_RECORD& r) { r.m_refine = 5; }},
        {"identified", [](ITEM_RECORD& r) { r.m_identified = 0; }},
        {"option count", [](ITEM_RECORD& r) { r.m_optionCount = 1; }},
    };
    for (const auto& d : differences) {
        ITEM_RECORD other = base;
        d.change(other);
        EXPECT_FALSE(State().FindEqualMirrorItem(other).first) << d.what;
    }

    State().m_merchantMirrorItemList.front().m_optionCount = 5;
    ITEM_RECORD five = State().m_merchantMirrorItemList.front();
    // With m_optionCount at 5 a record does not match even its own copy, and the pair then carries
    // a blank record with index 0.
    const auto notFound = State().FindEqualMirrorItem(five);
    EXPECT_FALSE(notFound.first);
    EXPECT_EQ(notFound.second.m_index, 0);
}

TEST_F(CClientStateShopsTest, VendingSetUpRefreshesTheChosenWindow) {
    m_windows.Open(UIWindowMgr::kMerchantShopMakeWnd);
    m_windows.Open(UIWindowMgr::kBuyingStoreMakeWnd);
    EXPECT_TRUE(State().AddShopMakeItem(Item(1, 501, 2), false, 1));
    // With true, an index already in the list is refused and sends no message; with false the
    // counts are added, 2 + 3 = 5.
    EXPECT_FALSE(State().AddShopMakeItem(Item(1, 501, 3), true, 1));
    EXPECT_EQ(State().GetShopMakeItemCountByIndex(1), 2);
    EXPECT_FALSE(State().AddShopMakeItem(Item(1, 501, 3), false, 1));
    EXPECT_EQ(State().GetShopMakeItemCountByIndex(1), 5);
    EXPECT_TRUE(State().AddShopMakeItem(Item(2, 502, 1), true, 1));
    State().AddShopMakeItem(Item(3, 503, 1), false, 0);
    EXPECT_EQ(WindowMessages(), (Messages{{41, 23, 0}, {41, 23, 0}, {174, 23, 0}}));

    m_windows.log.messages.clear();
    EXPECT_TRUE(State().RemoveShopMakeItem(Item(1, 501, 1), false));
    EXPECT_TRUE(State().RemoveShopMakeItem(Item(2, 502, 1), false));
    // With true the whole entry goes whatever the count, here even 0. With false only the count is
    // taken, so index 1 keeps 4 of its 5.
    EXPECT_TRUE(State().RemoveShopMakeItem(Item(3, 503, 0), true));
    EXPECT_FALSE(State().RemoveShopMakeItem(Item(9, 509, 1), true));
    EXPECT_FALSE(State().RemoveShopMakeItem(Item(9, 509, 1), false));
    EXPECT_EQ(WindowMessages(),
              (Messages{{41, 23, 0}, {41, 23, 2}, {174, 23, 0}, {174, 23, 0}, {41, 23, 0}}));

    State().SetShopMakeItemCount(0, 7);
    State().SetShopMakeItemPrice(0, 900);
    // Positions 1 and -1 are outside the one-entry list and are ignored.
    State().SetShopMakeItemCount(1, 8);
    State().SetShopMakeItemPrice(-1, 8);
    ASSERT_EQ(State().GetShopMakeItemCount(), 1);
    EXPECT_EQ(State().GetShopMakeItemByOrder(0).m_count, 7);
    EXPECT_EQ(State().GetShopMakeItemByOrder(0).m_price, 900);
    EXPECT_EQ(State().GetShopMakeItemByOrder(0).m_salePrice, 900);
}

TEST_F(CClientStateShopsTest, OwnShopSubtractionTellsTheCallerTheIdText) {
    State().AddMyShopItem(Item(1, 501, 4));
    ITEM_RECORD sold(0);
    sold.m_index = 1;
    // The caller fills in only index and count; the subtraction finds the entry and hands back its
    // id text.
    sold.m_count = 1;
    State().SubtractMyShopItemByIndex(sold);
    EXPECT_EQ(sold.m_idText, "501");
    EXPECT_EQ(State().GetMyShopItemById("501").m_count, 3);
    ITEM_RECORD byId = Item(0, 501, 3);
    State().SubtractMyShopItemById(byId);
    EXPECT_EQ(State().GetMyShopItemCount(), 0);
    EXPECT_EQ(State().GetMyShopItemByIndex(1).m_count, 0);
}

TEST_F(CClientStateShopsTest, CashShopTabsOutsideTheRangeAreEmpty) {
    EXPECT_TRUE(State().AreCashShopTabsEmpty());
    EXPECT_FALSE(State().IsInCashItemList(0));
    State().m_cashShopTabs[10].push_back({12202, 100});
    State().m_cashShopTabs[3].push_back({501, 5});
    EXPECT_FALSE(State().AreCashShopTabsEmpty());
    EXPECT_TRUE(State().IsInCashItemList(12202));
    EXPECT_FALSE(State().IsInCashItemList(501));
    // Valid tabs are 0 to 10. Outside them the count is 0, the item is blank, and clearing leaves
    // the other tabs as they were, which the check of tab 3 confirms.
    for (int32_t tab : {-1, 11}) {
        EXPECT_EQ(State().GetCashShopTabItemCount(tab), 0);
        EXPECT_EQ(State().GetCashShopTabItem(tab, 0).m_itemId, 0);
        State().ClearCashShopTab(tab);
    }
    EXPECT_EQ(State().GetCashShopTabItem(3, 0).m_itemId, 501);
    EXPECT_EQ(State().GetCashShopTabItem(3, 1).m_itemId, 0);
    State().ClearCashShopTab(3);
    EXPECT_EQ(State().GetCashShopTabItemCount(3), 0);
    State().ClearAllCashShopTabs();
    EXPECT_TRUE(State().AreCashShopTabsEmpty());
}

TEST_F(CClientStateShopsTest, BuyingStoreListKeepsPricedCandidatesOutsideTheSwapSet) {
    State().m_buyingStoreItemIds = {501, 502, 503, 504};
    // Inventory indices come out as 1 to 4, and 100 for item 600, which is not among the buying
    // store ids and so is no candidate.
    for (int32_t id : {501, 502, 503, 504, 600}) State().AddItem(Item(id - 500, id, 1), false);
    State().m_swapEquipItems[0] = Item(3, 503, 1);
    State().AddMerchantShopItem(Priced(10, 501, 1, 70));
    State().AddMerchantShopItem(Priced(11, 502, 1, -1));
    State().AddMerchantShopItem(Priced(12, 503, 1, 90));

    State().BuildBuyingStoreCandidates();
    EXPECT_EQ(State().GetMerchantMirrorItemListSize(), 4);
    State().BuildBuyingStoreList();
    // 501 stays with price 70. 502 is dropped for its price of -1, 503 because index 3 sits in the
    // swap set, and 504 because the shop list has no price for it.
    ASSERT_EQ(State().GetMerchantMirrorItemListSize(), 1);
    const ITEM_RECORD kept = State().GetMerchantMirrorItemByOrder(0);
    EXPECT_EQ(kept.m_index, 1);
    EXPECT_EQ(kept.m_price, 70);
    EXPECT_EQ(kept.m_salePrice, 70);
}

}  // namespace
