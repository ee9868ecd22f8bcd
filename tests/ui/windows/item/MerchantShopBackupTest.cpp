/*
 * Checks how a merchant's saved shop set-up is matched against the items at hand, turned back into
 * rows with price and amount texts, and printed as a summary with commission. The fixture fills
 * the client state's mirror list, set-up list and backup by hand, then calls the restore and
 * summary functions on them. The backup holds what was saved, the mirror list what can still be
 * offered, and the set-up list what has been put into the shop. Restoring moves amounts from the
 * mirror list to the set-up list, so the tests check both sides.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ItemWindowTestSupport.h"
#include "app/CMCStoreInfoBackup.h"
#include "ui/windows/item/MerchantShopRestore.h"
#include "ui/windows/item/MerchantShopSummary.h"

namespace {

class MerchantShopBackupTest : public itemwndtest::ItemWindowTest {
protected:
    MerchantShopBackupTest() {
        // The format of 1732 parts its three arguments with bars, which lets the buy list test
        // read name, price and amount straight from the line.
        WriteDataFile("msgStringTable.txt",
                      windowtest::NumberedMessageTable({{1732, "%s|%s|%s"}, {3685, "saved"}, {3686, "saved buying"}}));
        // The base fixture has already loaded its own table, so the new file counts only after
        // this second load.
        LoadMsgStringTable();
        DescribeItem(501, "Potion", 0x2040C0);
        DescribeItem(512, "Apple", 0x40B040);
        DescribeItem(601, "Wing", 0x40B0B0);
        DescribeItem(1101, "Sword", 0xB04040);
        CClientState& state = GetClientState();
        state.m_aid = 100;
        state.m_gid = 200;
    }

    static CMCStoreInfoBackup& Backup() { return GetClientState().m_storeInfoBackup; }
    // Both price fields get the same value, so a result does not depend on which of the two is
    // read.
    static ITEM_RECORD Priced(int32_t index, int32_t id, int32_t count, int32_t price) {
        ITEM_RECORD item = Item(index, id, 0, count);
        item.m_price = price;
        item.m_salePrice = price;
        return item;
    }
    // A refined sword with a card and two random options.
    static ITEM_RECORD Sword(int32_t index) {
        // Two swords made here differ only in m_index. A test that changes one more field, such as
        // m_refine, therefore gets an item that no longer matches.
        ITEM_RECORD item = Priced(index, 1101, 1, 20'000'000);
        item.m_type = 5;
        item.m_refine = 7;
        item.m_cards[0] = 4001;
        item.m_optionCount = 2;
        item.m_options[0] = ITEM_RANDOM_OPTION{1, 10, 0};
        item.m_options[1] = ITEM_RANDOM_OPTION{-3, -20, 255};
        return item;
    }
};

// Row count 3 and five saved items of which the second is not in the mirror
// list: the second is dropped, the first and third applied, the fourth and
// fifth left in the backup; a vending shop offers at most the mirror count.
TEST_F(MerchantShopBackupTest, ApplyingMovesTheSavedItemsTheMirrorListHolds) {
    CClientState& state = GetClientState();
    state.AddMerchantMirrorItem(Priced(1, 501, 4, 0), 0, 0);
    state.AddMerchantMirrorItem(Sword(3), 0, 0);
    state.AddMerchantMirrorItem(Priced(4, 512, 9, 0), 0, 0);
    state.AddMerchantMirrorItem(Priced(5, 601, 2, 0), 0, 0);
    ITEM_RECORD otherSword = Sword(0);
    otherSword.m_refine = 6;  // not the same sword
    // The saved items all carry index 0, while the set-up list is later expected to hold 1 and 3:
    // the index comes from the mirror entry that matched.
    Backup().m_items = {Priced(0, 501, 10, 5), otherSword, Sword(0), Priced(0, 512, 3, 7), Priced(0, 601, 2, 8)};

    // The limit of 3 counts the saved items looked at, not the rows filled: the sword without a
    // match uses up one of them, leaving two rows. Applied items stay in the backup, so five
    // shrink only to four.
    Backup().ApplyToShopMakeList(false, 3);
    ASSERT_EQ(Backup().m_items.size(), 4u);
    EXPECT_EQ(Backup().m_items[0].m_idText, "501");
    EXPECT_EQ(Backup().m_items[1].m_refine, 7);
    EXPECT_EQ(Backup().m_items[2].m_idText, "512");
    EXPECT_EQ(Backup().m_items[3].m_idText, "601");
    ASSERT_EQ(state.GetShopMakeItemCount(), 2);
    EXPECT_EQ(state.GetShopMakeItemByOrder(0).m_index, 1);
    // 10 were saved but the mirror list holds 4, so 4 are offered and its count falls to 0.
    EXPECT_EQ(state.GetShopMakeItemByOrder(0).m_count, 4);
    EXPECT_EQ(state.GetShopMakeItemByOrder(1).m_index, 3);
    EXPECT_EQ(state.GetMerchantMirrorItemCountByIndex(1), 0);
    EXPECT_EQ(state.GetMerchantMirrorItemCountByIndex(3), 0);
    EXPECT_EQ(state.GetMerchantMirrorItemCountByIndex(4), 9);
}

TEST_F(MerchantShopBackupTest, ARestoreGivesTheRowsTheirPricesAndAmountsWithinTheShopsLimits) {
    CClientState& state = GetClientState();
    // Vending: the set-up list's own entry goes back to the mirror first.
    state.AddMerchantMirrorItem(Priced(1, 501, 4, 0), 0, 0);
    // This entry is in the set-up list and not in the mirror list. The saved Apple can match only
    // because the restore first puts it back.
    state.AddShopMakeItem(Priced(2, 512, 3, 0), false, 0);
    Backup().m_items = {Priced(0, 501, 2, 1'500'000), Priced(0, 512, 3, 2'000'000'000)};
    std::vector<merchantshop::RestoredRow> rows = merchantshop::RestoreShopMakeList(0, 13);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (merchantshop::RestoredRow{1'500'000, "1,500,000", ""}));
    // The saved 2,000,000,000 is cut to the vending limit of 1,000,000,000, in the number as well
    // as in the text.
    EXPECT_EQ(rows[1], (merchantshop::RestoredRow{1'000'000'000, "1,000,000,000", ""}));
    EXPECT_EQ(state.GetShopMakeItemByOrder(0).m_index, 1);
    EXPECT_EQ(state.GetShopMakeItemByOrder(0).m_count, 2);
    EXPECT_EQ(state.GetShopMakeItemByOrder(1).m_index, 2);
    // 4 in the mirror list less the 2 restored.
    EXPECT_EQ(state.GetMerchantMirrorItemCountByIndex(1), 2);

    // Buying: the prices stay plain decimal text and the amounts come too.
    state.ClearMerchantShopMakeList();
    // Both lists are emptied, so that nothing left from the vending half can match a saved item of
    // the buying half.
    state.ClearMerchantMirrorItemList();
    state.AddMerchantMirrorItem(Priced(1, 501, 1, 0), 1, 0);
    state.AddMerchantMirrorItem(Priced(2, 512, 1, 0), 1, 0);
    Backup().m_items = {Priced(0, 501, 20, 25'000), Priced(0, 512, 12'000, 100'000'000)};
    rows = merchantshop::RestoreShopMakeList(1, 5);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (merchantshop::RestoredRow{25'000, "25000", "20"}));
    // When buying, the single piece in the mirror list does not limit the amount: 20 stays 20,
    // while 12,000 is cut to 9,999 and the price to 99,990,000.
    EXPECT_EQ(rows[1], (merchantshop::RestoredRow{99'990'000, "99990000", "9999"}));
}

using Lines = std::vector<merchantshop::SummaryLine>;

TEST_F(MerchantShopBackupTest, TheSaleListPrintsEachItemWithItsCommission) {
    // The records have price 0, so the printed prices can come only from the edit texts, commas
    // included.
    const std::vector<merchantshop::ShopMakeRow> rows = {
        {Priced(1, 501, 1, 0), "20,000,000", ""},
        {Priced(2, 512, 1, 0), "10,000,000", ""},
        {Priced(3, 601, 1, 0), "1,500,000,000", ""},
    };
    const Lines lines = merchantshop::SaleListLines(rows, 1234567);
    // The third price is printed cut to 1,000,000,000, while its commission is 5% of the typed
    // 1,500,000,000, which is 75,000,000.
    const Lines expected = {
        {"======================  SALE LIST  ======================", 0x96FFFF},
        {"    Potion  :  20,000,000  Zido", 0x5AFFFF},
        {"Commission : 1 EA = 1,000,000 Zido", 0x5AFFFF},
        {"    Apple  :  10,000,000  Zido", 0x5AFFFF},
        {"Commission : 1 EA = 0 Zido", 0x5AFFFF},
        {"    Wing  :  1,000,000,000  Zido", 0x5AFFFF},
        {"Commission : 1 EA = 75,000,000 Zido", 0x5AFFFF},
        {std::string(42, ' ') + "Current Zido : 1,234,567 Z", 0x78FFFF},
        {"============================ ============================", 0x96FFFF},
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(MerchantShopBackupTest, TheBuyListCapsPriceAndAmountAndPrintsThroughTheChat) {
    // One price is typed without commas and one with them; both are read as numbers and printed
    // with commas.
    const std::vector<merchantshop::ShopMakeRow> rows = {
        {Priced(1, 501, 1, 0), "100000000", "12000"},
        {Priced(2, 512, 1, 0), "12,345", "7"},
    };
    const Lines lines = merchantshop::BuyListLines(rows, 0);
    // The first commission is again 5% of the typed price: 100,000,000 gives 5,000,000, although
    // the line shows 99,990,000.
    const Lines expected = {
        {"======================  BUY LIST  ======================", 0x96FFFF},
        {"Potion|99,990,000|9,999", 0x5AFFFF},
        {"Commission : 1 EA = 5,000,000 Zido", 0x5AFFFF},
        {"Apple|12,345|7", 0x5AFFFF},
        {"Commission : 1 EA = 0 Zido", 0x5AFFFF},
        {std::string(42, ' ') + "Current Zido : 0 Z", 0x78FFFF},
        {"============================ ============================", 0x96FFFF},
    };
    EXPECT_EQ(lines, expected);

    // The catcher has to be registered before the print, since it keeps only lines sent to it from
    // then on.
    itemwndtest::ChatLineCatcher& chat = CatchChatLines();
    merchantshop::PrintSummary(lines);
    ASSERT_EQ(chat.lines.size(), lines.size());
    EXPECT_EQ(chat.lines[1], "Potion|99,990,000|9,999");
}

TEST_F(MerchantShopBackupTest, CommissionIsFivePercentAboveTenMillionOnly) {
    EXPECT_EQ(merchantshop::CommissionOf(10'000'000), 0);
    // 5% of 10,000,001 is 500,000.05, and the fraction is dropped. The commission is on the whole
    // price, not on the part above ten million.
    EXPECT_EQ(merchantshop::CommissionOf(10'000'001), 500'000);
    EXPECT_EQ(merchantshop::CommissionOf(20'000'000), 1'000'000);
    EXPECT_EQ(merchantshop::CommissionOf(999), 0);
    EXPECT_EQ(merchantshop::NumberOfEditText("1,234"), 1234);
    // A text with a letter or a minus sign counts as 0 as a whole; the leading 12 is not kept.
    EXPECT_EQ(merchantshop::NumberOfEditText("12a"), 0);
    EXPECT_EQ(merchantshop::NumberOfEditText(""), 0);
    EXPECT_EQ(merchantshop::NumberOfEditText("-5"), 0);
}

}  // namespace
