/*
 * Moves items and money between the client's inventory and three holding places, the player's
 * trade offer, the partner's offer and the items attached to a mail, and checks the counts on both
 * sides. Each test stocks the shared client state, makes one or more moves, then reads back the
 * records, the money and the window messages recorded on the way. The state, the window manager
 * and the return switch are global, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "support/ClientFolderTest.h"
#include "support/RecordingWindows.h"
#include "ui/UIWindowMgr.h"

namespace {

class CClientStateTradeTest : public testkit::ClientFolderTest {
protected:
    testkit::RecordingWindows m_windows;
    CClientStateTradeTest() {
        ResetClientStateForTests();
        g_windowMgr.ResetStandIns();
        // The inventory stands in for the item windows: it counts the
        // refreshes (message 23) they are sent.
        m_windows.Open(kInventoryWnd);
        g_bDealReturnEnabled = 1;
    }
    ~CClientStateTradeTest() override {
        g_bDealReturnEnabled = 1;
        g_windowMgr.ResetStandIns();
        ResetClientStateForTests();
    }

    CClientState& State() { return GetClientState(); }

    // The id text follows from the index, so index 1 becomes "501". Two records with the same
    // index therefore describe the same item and differ at most in count, which is what the merge
    // tests rely on.
    static ITEM_RECORD Item(int32_t index, int32_t count) {
        ITEM_RECORD record(0);
        record.m_index = index;
        record.m_idText = std::to_string(500 + index);
        record.m_count = count;
        return record;
    }

    static constexpr int32_t kInventoryWnd = 8;
    // What reached the other windows: the inventory's refreshes are counted
    // by RefreshCount.
    std::vector<testkit::ReceivedWindowMessage> OtherMessages() const {
        std::vector<testkit::ReceivedWindowMessage> others;
        for (const testkit::ReceivedWindowMessage& message : m_windows.log.messages) {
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

TEST_F(CClientStateTradeTest, OfferingAnItemTwiceAddsToOneRecordAndLowersTheInventory) {
    m_windows.Open(UIWindowMgr::kExchangeWnd);
    State().AddItem(Item(1, 10), false);
    EXPECT_TRUE(State().AddDealItem(Item(1, 3)));
    EXPECT_TRUE(State().AddDealItem(Item(1, 2)));
    // Offers of 3 and 2 merge in slot 0 as 5, slot 1 stays empty, and the inventory drops from 10
    // to 5.
    EXPECT_EQ(State().GetDealItem(0).m_count, 5);
    EXPECT_EQ(State().GetDealItem(1).m_count, 0);
    EXPECT_EQ(State().GetItemByIndex(1).m_count, 5);
    EXPECT_TRUE(State().IsDealItemIndex(1));
    EXPECT_FALSE(State().IsDealItemIndex(2));
    // One message per accepted offer. The assertion is fatal so that element 0 is not read from an
    // empty list.
    ASSERT_EQ(OtherMessages().size(), 2u);
    EXPECT_EQ(OtherMessages()[0].windowId, UIWindowMgr::kExchangeWnd);
    EXPECT_EQ(OtherMessages()[0].message, UIWindowMgr::kMsgRefresh);
}

TEST_F(CClientStateTradeTest, AFullOfferRefusesAndLeavesTheInventory) {
    for (int32_t index = 1; index <= 11; ++index) State().AddItem(Item(index, 4), false);
    for (int32_t index = 1; index <= 10; ++index) EXPECT_TRUE(State().AddDealItem(Item(index, 1)));
    EXPECT_TRUE(State().AreDealSlotsFull());
    EXPECT_FALSE(State().AddDealItem(Item(11, 1)));
    // Item 1 is already on offer, yet a full offer refuses it as well instead of merging. Its
    // inventory count stays at 3, the 4 it began with less the 1 offered earlier.
    EXPECT_FALSE(State().AddDealItem(Item(1, 1)));
    EXPECT_EQ(State().GetItemByIndex(11).m_count, 4);
    EXPECT_EQ(State().GetItemByIndex(1).m_count, 3);
    // Slots run from 0 to 9; a slot outside that range yields an empty record.
    EXPECT_EQ(State().GetDealItem(10).m_count, 0);
    EXPECT_EQ(State().GetDealItem(-1).m_count, 0);
}

TEST_F(CClientStateTradeTest, PartnerOfferDropsItemsBeyondTenAndMoneyRefreshes) {
    // Partner items need no inventory stock. Indexes 1 to 10 fill slots 0 to 9, and the eleventh
    // is dropped.
    for (int32_t index = 1; index <= 11; ++index) State().AddDealPartnerItem(Item(index, 1));
    EXPECT_EQ(State().GetDealPartnerItem(9).m_index, 10);
    State().SetDealMoney(300);
    State().SetDealPartnerMoney(700);
    EXPECT_EQ(State().m_dealMoney, 300);
    EXPECT_EQ(State().m_dealPartnerMoney, 700);
    State().ClearDealPartnerItems();
    // Clearing the partner's items also zeroes the partner's money.
    EXPECT_EQ(State().m_dealPartnerMoney, 0);
    EXPECT_EQ(State().GetDealPartnerItem(0).m_count, 0);
}

TEST_F(CClientStateTradeTest, ReturnedOfferMergesOrAppendsAndGivesTheMoneyBack) {
    State().AddItem(Item(1, 5), false);
    State().AddItem(Item(2, 1), false);
    State().AddDealItem(Item(1, 2));
    // Item 2 is offered whole and item 1 in part, so the return has to append a record for item 2
    // but merge into the existing one for item 1.
    State().AddDealItem(Item(2, 1));
    State().SetDealMoney(250);
    State().m_money = 1000;
    // Drops the refreshes caused by the setup, so the count below covers the return alone: two
    // items come back with a single refresh.
    m_windows.log.messages.clear();
    State().ReturnDealItems();
    EXPECT_EQ(State().GetItemByIndex(1).m_count, 5);
    EXPECT_EQ(State().GetItemByIndex(2).m_count, 1);
    EXPECT_EQ(State().GetItemCount(), 2);
    EXPECT_EQ(State().m_money, 1250);
    EXPECT_EQ(State().m_dealMoney, 0);
    EXPECT_FALSE(State().IsDealItemIndex(1));
    EXPECT_EQ(RefreshCount(), 1);
}

TEST_F(CClientStateTradeTest, ReturnWithTheSwitchOffOnlyClearsTheOffer) {
    State().AddItem(Item(1, 5), false);
    State().AddDealItem(Item(1, 5));
    State().SetDealMoney(250);
    State().m_money = 1000;
    // Switched off after the offer is made, so the five items have already left the inventory. The
    // return then gives back neither them nor the 250, and both are gone from the offer too.
    g_bDealReturnEnabled = 0;
    State().ReturnDealItems();
    EXPECT_EQ(State().m_money, 1000);
    EXPECT_EQ(State().m_dealMoney, 0);
    EXPECT_FALSE(State().IsDealItemIndex(1));
    EXPECT_FALSE(State().HasItemIndex(1));
}

TEST_F(CClientStateTradeTest, OneByOneReturnUsesTheInventoryMerge) {
    State().AddItem(Item(1, 5), false);
    State().AddDealItem(Item(1, 2));
    State().SetDealMoney(10);
    m_windows.log.messages.clear();
    State().ReturnDealItemsOneByOne();
    EXPECT_EQ(State().GetItemByIndex(1).m_count, 5);
    EXPECT_EQ(State().m_money, 10);
    EXPECT_EQ(RefreshCount(), 1);
    EXPECT_FALSE(State().AreDealSlotsFull());
    EXPECT_FALSE(State().IsDealItemIndex(1));
}

TEST_F(CClientStateTradeTest, MailAttachmentsMergeByIndexAndStayUntilCleared) {
    m_windows.Open(UIWindowMgr::kQuoroComposeWnd);
    State().AddHeldItem(Item(1, 2));
    State().AddHeldItem(Item(1, 3));
    EXPECT_EQ(State().GetHeldItemCount(), 1);
    EXPECT_EQ(State().GetHeldItem(0).m_count, 5);
    // PutHeldItem adds a second record for index 1 where AddHeldItem would have merged.
    State().PutHeldItem(Item(1, 1));
    EXPECT_EQ(State().GetHeldItemCount(), 2);
    // Two records are attached already and five is the limit, so indexes 2, 3 and 4 fit while 5
    // and 6 are dropped.
    for (int32_t index = 2; index <= 6; ++index) State().AddHeldItem(Item(index, 1));
    EXPECT_EQ(State().GetHeldItemCount(), 5);
    EXPECT_EQ(m_windows.log.messages.size(), 7u);

    State().ReturnHeldItems();
    // Both records of item 1 merge in the inventory, 5 + 1 = 6, and with items 2, 3 and 4 that
    // makes four records.
    EXPECT_EQ(State().GetItemByIndex(1).m_count, 6);
    EXPECT_EQ(State().GetItemCount(), 4);
    EXPECT_EQ(RefreshCount(), 1);
    // Returning copies the items back without detaching them; emptying the list is a separate
    // step.
    EXPECT_EQ(State().GetHeldItemCount(), 5);
    State().ClearHeldItems();
    EXPECT_EQ(State().GetHeldItemCount(), 0);
    EXPECT_EQ(State().m_heldItemCounter, 0);
    EXPECT_EQ(State().GetHeldItem(5).m_count, 0);
}

TEST_F(CClientStateTradeTest, PartialReturnKeepsTheRestAttached) {
    m_windows.Open(UIWindowMgr::kQuoroComposeWnd);
    State().AddHeldItem(Item(1, 5));
    m_windows.log.messages.clear();
    State().ReturnHeldItemPart(1, 2);
    EXPECT_EQ(State().GetHeldItem(0).m_count, 3);
    EXPECT_EQ(State().GetItemByIndex(1).m_count, 2);
    // More than attached returns only what is attached.
    State().ReturnHeldItemPart(1, 50);
    EXPECT_EQ(State().GetHeldItemCount(), 0);
    EXPECT_EQ(State().GetItemByIndex(1).m_count, 5);
    // Index 9 is not attached, so after three calls the refresh count is still two.
    State().ReturnHeldItemPart(9, 1);
    EXPECT_EQ(OtherMessages().size(), 3u);
    EXPECT_EQ(RefreshCount(), 2);
}

}  // namespace
