/*
 * Moves entries between the market and purchase lists of the two barter managers and checks the
 * counts, totals and lookups that follow. The tests fill the market with AddMarketEntry, then pass
 * entries whose count is the amount to move to MoveToPurchase or MoveToMarket; material totals,
 * weight and price follow the purchase list. The plain manager drops a market entry when its stock
 * runs out and tells the open windows, while the expanded one keeps it listed at zero. The
 * expanded tests also compare the required materials with the inventory in the global client
 * state.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "data/CBarterMarketItemMgr.h"
#include "data/CExpandedBarterMarketItemMgr.h"
#include "support/RecordingWindows.h"
#include "ui/UIWindowMgr.h"

namespace {

// The refresh messages the barter windows received, as window ids.
std::vector<int32_t> Refreshes(const testkit::WindowLog& log) {
    std::vector<int32_t> ids;
    for (const auto& m : log.messages) {
        // Other window messages are skipped, and the order of arrival is kept because the tests
        // compare whole lists.
        if (m.message == UIWindowMgr::kMsgRefresh) ids.push_back(m.windowId);
    }
    return ids;
}

class CBarterMarketItemMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CBarterMarketItemMgr::CreateInstance());
        // Both windows are opened in the recorder so that refreshes sent to either of them can be
        // logged.
        m_windows.Open(CBarterMarketItemMgr::kMarketWnd);
        m_windows.Open(CBarterMarketItemMgr::kPurchaseWnd);
    }
    void TearDown() override { CBarterMarketItemMgr::DestroyInstance(); }

    // The item id text is 500 plus the shop index, so index 1 is looked up as "501". In an entry
    // passed to a move, count is the number of pieces to move and not the stock.
    static BarterItemEntry Entry(uint32_t shopIndex, int32_t count, uint32_t materialId = 7000,
                                 int32_t materialAmount = 2) {
        BarterItemEntry entry;
        entry.shopIndex = shopIndex;
        entry.itemIdText = std::to_string(500 + shopIndex);
        entry.count = count;
        // A count of -1 stands for unlimited stock, and the flag has to agree with it.
        entry.unlimited = count == -1;
        entry.materialId = materialId;
        entry.materialAmount = materialAmount;
        entry.weight = 15;
        return entry;
    }
    CBarterMarketItemMgr& Mgr() { return *CBarterMarketItemMgr::GetInstance(); }

    testkit::RecordingWindows m_windows;
};

TEST_F(CBarterMarketItemMgrTest, MovingAWholeStockRemovesItAndMovingItBackAppendsIt) {
    Mgr().AddMarketEntry(Entry(1, 3));
    Mgr().AddMarketEntry(Entry(2, 5));
    // All 3 pieces leave, so the market entry disappears and its count reads 0, the same as for an
    // unknown index. The market window is refreshed because its list lost a row.
    Mgr().MoveToPurchase(Entry(1, 3));
    EXPECT_EQ(Mgr().GetMarketList().size(), 1u);
    EXPECT_EQ(Mgr().GetMarketCount(1), 0);
    EXPECT_EQ(Mgr().GetPurchaseCount(1), 3);
    EXPECT_EQ(Refreshes(m_windows.log), (std::vector<int32_t>{CBarterMarketItemMgr::kMarketWnd}));

    // Returning all 3 empties the purchase list, so this time the purchase window gets the
    // refresh. The log still holds the first one, hence two ids in the final check.
    Mgr().MoveToMarket(Entry(1, 3));
    EXPECT_EQ(Mgr().GetPurchaseSize(), 0);
    ASSERT_EQ(Mgr().GetMarketList().size(), 2u);
    EXPECT_EQ(Mgr().GetMarketList()[1].shopIndex, 1u);  // appended at the end
    EXPECT_EQ(Mgr().GetMarketCount(1), 3);
    EXPECT_EQ(Refreshes(m_windows.log),
              (std::vector<int32_t>{CBarterMarketItemMgr::kMarketWnd, CBarterMarketItemMgr::kPurchaseWnd}));
}

TEST_F(CBarterMarketItemMgrTest, PartialMovesGrowAndShrinkBothSidesAndTheMaterialTotals) {
    Mgr().AddMarketEntry(Entry(1, 10));
    Mgr().AddMarketEntry(Entry(2, 10, 7000, 5));
    Mgr().AddMarketEntry(Entry(3, 10, 7100, 1));
    // Two moves of index 1 merge into one purchase entry of 2 + 3 = 5 pieces, so the purchase list
    // ends with three entries and not four.
    Mgr().MoveToPurchase(Entry(1, 2));
    Mgr().MoveToPurchase(Entry(1, 3));
    Mgr().MoveToPurchase(Entry(2, 1, 7000, 5));
    Mgr().MoveToPurchase(Entry(3, 4, 7100, 1));
    EXPECT_EQ(Mgr().GetMarketCount(1), 5);
    EXPECT_EQ(Mgr().GetPurchaseCount(1), 5);
    EXPECT_EQ(Mgr().GetPurchaseSize(), 3);
    // Entries that share a material add up: index 1 needs 5 pieces at 2 and index 2 needs 1 piece
    // at 5, giving 15 of material 7000. Index 3 needs 4 pieces at 1 of 7100.
    EXPECT_EQ(Mgr().GetMaterialTotals(), (std::map<uint32_t, int64_t>{{7000, 5 * 2 + 1 * 5}, {7100, 4}}));
    // 5 + 1 + 4 = 10 pieces were moved, each weighing 15.
    EXPECT_FLOAT_EQ(Mgr().GetPurchaseWeight(), 15.0f * 10);
    EXPECT_TRUE(Mgr().HasPurchaseItem("501"));
    EXPECT_FALSE(Mgr().HasPurchaseItem("504"));
    EXPECT_EQ(Mgr().SumPurchaseCount("501"), 5);

    Mgr().MoveToMarket(Entry(1, 4));
    EXPECT_EQ(Mgr().GetPurchaseCount(1), 1);
    EXPECT_EQ(Mgr().GetMarketCount(1), 9);
    // Four of the five pieces went back, so 1 * 2 remains from index 1 beside the 5 from index 2;
    // totals shrink with the purchase list.
    EXPECT_EQ(Mgr().GetMaterialTotals().at(7000), 1 * 2 + 5);
    // Only counts changed on the lists and no row vanished, so neither window is refreshed.
    EXPECT_TRUE(Refreshes(m_windows.log).empty());
}

// 200000 units a piece for 20000 pieces and 3000 for 25000: neither total
// fits 32 bits, and wrapped they would read as less than the player holds.
TEST_F(CBarterMarketItemMgrTest, MaterialTotalsDoNotWrapAtThirtyTwoBits) {
    Mgr().AddMarketEntry(Entry(1, -1, 7000, 200'000));
    Mgr().AddMarketEntry(Entry(2, -1, 7000, 3'000));
    Mgr().MoveToPurchase(Entry(1, 20'000, 7000, 200'000));
    EXPECT_EQ(Mgr().GetMaterialTotals().at(7000), int64_t{4'000'000'000});
    // The second entry uses the same material id, so its 25000 * 3000 = 75000000 is added to the
    // 4000000000 already there.
    Mgr().MoveToPurchase(Entry(2, 25'000, 7000, 3'000));
    EXPECT_EQ(Mgr().GetMaterialTotals().at(7000), int64_t{4'075'000'000});
}

TEST_F(CBarterMarketItemMgrTest, UnlimitedEntriesKeepTheirCount) {
    Mgr().AddMarketEntry(Entry(1, -1));
    Mgr().MoveToPurchase(Entry(1, 4));
    Mgr().MoveToPurchase(Entry(1, 4));
    // Taking 4 twice leaves the market at -1, while the purchase side counts normally up to 8.
    EXPECT_EQ(Mgr().GetMarketCount(1), -1);
    EXPECT_EQ(Mgr().GetPurchaseCount(1), 8);
    // Returning the pieces must neither add 8 to the -1 nor append a second row. The purchase row
    // vanishes, which causes the single refresh.
    Mgr().MoveToMarket(Entry(1, 8));
    EXPECT_EQ(Mgr().GetMarketCount(1), -1);
    EXPECT_EQ(Mgr().GetMarketList().size(), 1u);
    EXPECT_TRUE(Refreshes(m_windows.log) == std::vector<int32_t>{CBarterMarketItemMgr::kPurchaseWnd});
}

TEST_F(CBarterMarketItemMgrTest, LookupsOfAbsentIndexesAndClearing) {
    Mgr().AddMarketEntry(Entry(1, 3));
    BarterItemEntry found;
    EXPECT_TRUE(Mgr().GetMarketEntry(1, found));
    EXPECT_EQ(found.itemIdText, "501");
    // The variable still holds the entry found above; a failed lookup overwrites it with a default
    // entry instead of leaving it alone.
    EXPECT_FALSE(Mgr().GetPurchaseEntry(1, found));
    EXPECT_EQ(found.shopIndex, 0xFFFFFFFFu);  // a new entry
    EXPECT_EQ(found.itemIdText, "");
    EXPECT_EQ(Mgr().GetMarketWeight(1), 15);
    // An absent index gives weight -1 but count 0, so only the weight tells it apart from an entry
    // with nothing left.
    EXPECT_EQ(Mgr().GetMarketWeight(9), -1);
    EXPECT_EQ(Mgr().GetPurchaseCount(9), 0);

    // A move of an entry the market lacks only adds it to the purchase list.
    Mgr().MoveToPurchase(Entry(9, 2));
    EXPECT_EQ(Mgr().GetPurchaseCount(9), 2);
    EXPECT_EQ(Mgr().GetMarketList().size(), 1u);

    Mgr().Clear();
    EXPECT_TRUE(Mgr().GetMarketList().empty());
    EXPECT_TRUE(Mgr().GetItemList().empty());
    EXPECT_TRUE(Mgr().GetMaterialTotals().empty());
    // Clear empties the lists but keeps the singleton, so a second create is still refused.
    EXPECT_FALSE(CBarterMarketItemMgr::CreateInstance());
}

TEST(BarterItemEntryTest, EntriesBecomeIdentifiedItemRecords) {
    BarterItemEntry entry;
    entry.itemIdText = "1201";
    entry.type = 4;
    entry.count = 2;
    entry.price = 30;
    const ITEM_RECORD record = entry.ToItemRecord();
    EXPECT_EQ(record.m_idText, "1201");
    EXPECT_EQ(record.m_type, 4);
    EXPECT_EQ(record.m_count, 2);
    EXPECT_EQ(record.m_price, 30);
    // The barter entry sets no such flag itself; the conversion marks the record as identified.
    EXPECT_EQ(record.m_identified, 1);

    ExpandedBarterItemEntry expanded;
    expanded.itemIdText = "1202";
    expanded.refine = 7;
    expanded.weight = 12.9f;
    const ITEM_RECORD second = expanded.ToItemRecord();
    EXPECT_EQ(second.m_refine, 7);
    // The record's weight is whole, so 12.9 is cut to 12 and not rounded to 13.
    EXPECT_EQ(second.m_weight, 12);
    EXPECT_EQ(second.m_identified, 1);
}

class CExpandedBarterMarketItemMgrTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CExpandedBarterMarketItemMgr::CreateInstance()); }
    // The affordability test puts items into the global client state, which would otherwise carry
    // over to later tests.
    void TearDown() override {
        CExpandedBarterMarketItemMgr::DestroyInstance();
        ResetClientStateForTests();
    }

    // The unlimited flag is left unset here, so that the tests can show the manager deriving it
    // from the count.
    static ExpandedBarterItemEntry Entry(int32_t shopIndex, int32_t count, uint32_t price,
                                         std::vector<BarterMaterial> materials = {}) {
        ExpandedBarterItemEntry entry;
        entry.shopIndex = shopIndex;
        entry.itemIdText = std::to_string(1200 + shopIndex);
        entry.count = count;
        entry.price = price;
        entry.weight = 2.5f;
        entry.materials = std::move(materials);
        return entry;
    }
    // The inventory lives in the client state, where the manager looks for materials; nothing is
    // handed to the manager itself.
    static void AddInventoryItem(int32_t index, int32_t itemId, int32_t count, int32_t refine,
                                 uint8_t identified = 1) {
        ITEM_RECORD item;
        item.m_index = index;
        item.SetItemId(itemId);
        item.m_count = count;
        item.m_refine = refine;
        item.m_identified = identified;
        GetClientState().AddItem(item, false);
    }
    CExpandedBarterMarketItemMgr& Mgr() { return *CExpandedBarterMarketItemMgr::GetInstance(); }
};

TEST_F(CExpandedBarterMarketItemMgrTest, TheWholeStockStaysListedWithCountZero) {
    Mgr().AddMarketEntry(Entry(1, 3, 100));
    Mgr().AddMarketEntry(Entry(2, -1, 50));
    // The helper did not set the flag: count 3 gives limited stock and count -1 unlimited.
    EXPECT_FALSE(Mgr().GetMarketList()[0].unlimited);
    EXPECT_TRUE(Mgr().GetMarketList()[1].unlimited);

    Mgr().MoveToPurchase(Entry(1, 3, 100));
    Mgr().MoveToPurchase(Entry(1, 2, 100));  // more than the stock: the market stays at 0
    Mgr().MoveToPurchase(Entry(2, 4, 50));
    EXPECT_EQ(Mgr().GetMarketList().size(), 2u);
    EXPECT_EQ(Mgr().GetMarketCount(1), 0);
    EXPECT_EQ(Mgr().GetMarketCount(2), -1);
    // The purchase side takes the full amounts, 3 + 2 = 5, even though the market held only 3.
    EXPECT_EQ(Mgr().GetPurchaseCount(1), 5);
    EXPECT_EQ(Mgr().GetTotalPrice(), 5 * 100 + 4 * 50);
    EXPECT_FLOAT_EQ(Mgr().GetPurchaseWeight(), 2.5f * 9);
    EXPECT_FLOAT_EQ(Mgr().GetMarketWeight(2), 2.5f);
    EXPECT_FLOAT_EQ(Mgr().GetMarketWeight(3), -1.0f);

    Mgr().MoveToMarket(Entry(1, 5, 100));
    EXPECT_EQ(Mgr().GetPurchaseCount(1), 0);
    // The returned amount is added to what the market shows, 0 + 5, without regard to the original
    // stock of 3.
    EXPECT_EQ(Mgr().GetMarketCount(1), 5);
    EXPECT_EQ(Mgr().GetTotalPrice(), 4 * 50);

    Mgr().Clear();
    EXPECT_EQ(Mgr().GetTotalPrice(), 0);
    EXPECT_TRUE(Mgr().GetMarketList().empty());
}

TEST_F(CExpandedBarterMarketItemMgrTest, TotalPriceIsA64BitSum) {
    // No market entry is needed, since a move of an unlisted entry still fills the purchase list.
    // The unit price alone nearly fills 32 unsigned bits, so the product must be formed in 64.
    Mgr().MoveToPurchase(Entry(1, 1000, 4000000000u));
    EXPECT_EQ(Mgr().GetTotalPrice(), int64_t{4000000000} * 1000);
}

TEST_F(CExpandedBarterMarketItemMgrTest, RequiredMaterialsAreSharedPerItemAndRefine) {
    // The fields are item id, refine, amount per piece and item type.
    const BarterMaterial ore{6000, 0, 2, 3};
    const BarterMaterial refinedOre{6000, 7, 1, 3};
    Mgr().MoveToPurchase(Entry(1, 3, 0, {ore}));
    Mgr().MoveToPurchase(Entry(2, 2, 0, {ore, refinedOre}));
    // The same item with another refine is a separate requirement. Plain ore sums over both
    // entries, 3 * 2 + 2 * 2 = 10, and the refined ore needs 2 * 1.
    ASSERT_EQ(Mgr().GetRequiredMaterials().size(), 2u);
    EXPECT_EQ(Mgr().GetRequiredMaterials()[0].amount, 3 * 2 + 2 * 2);
    EXPECT_EQ(Mgr().GetRequiredMaterials()[1].refine, 7);
    EXPECT_EQ(Mgr().GetRequiredMaterials()[1].amount, 2);
    EXPECT_EQ(Mgr().GetRequiredMaterials()[1].itemType, 3);

    Mgr().MoveToMarket(Entry(2, 2, 0, {ore, refinedOre}));
    // A requirement that falls to nothing is removed, not kept with amount 0.
    ASSERT_EQ(Mgr().GetRequiredMaterials().size(), 1u);
    EXPECT_EQ(Mgr().GetRequiredMaterials()[0].amount, 6);
}

// A required refine is a minimum. The stacks are added with the highest refine first, so taking
// them in inventory order would fail the case that needs lower refines first: 5 of any refine must
// come from the stack at 6 to leave 3 + 3 for refine 8.
TEST_F(CExpandedBarterMarketItemMgrTest, AffordingUsesLowerRefinesFirstAndEachItemOnce) {
    AddInventoryItem(1, 6000, 3, 9);
    AddInventoryItem(2, 6000, 3, 8);
    AddInventoryItem(3, 6000, 5, 6);
    AddInventoryItem(4, 6000, 50, 10, 0);  // unidentified: never used
    struct Case {
        const char* what;
        std::vector<BarterMaterial> materials;
        bool affordable;
    };
    const Case cases[] = {
        {"nothing required", {}, true},
        {"refine 7 ignores the item at 6", {{6000, 7, 6, 0}}, true},
        {"refine 7 needs more than the two stacks", {{6000, 7, 7, 0}}, false},
        {"any refine takes all three stacks", {{6000, 0, 11, 0}}, true},
        // 4 of refine 8 or more come as 3 + 1 from the stack at 8 and the one
        // at 9; the rest of the stack at 9 (2) is then too little for 3 more.
        {"one item is not counted twice", {{6000, 8, 4, 0}, {6000, 9, 3, 0}}, false},
        {"lower refines first leave the higher ones", {{6000, 0, 5, 0}, {6000, 8, 6, 0}}, true},
        {"another item id", {{6001, 0, 1, 0}}, false},
    };
    for (const Case& c : cases) {
        // Requirements would add up across cases without this. The inventory stays as it is,
        // because the check only counts items and does not use them up.
        Mgr().Clear();
        Mgr().MoveToPurchase(Entry(1, 1, 0, c.materials));
        EXPECT_EQ(Mgr().CanAffordMaterials(), c.affordable) << c.what;
    }
}

}  // namespace
