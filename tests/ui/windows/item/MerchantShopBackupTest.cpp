#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ItemWindowTestSupport.h"
#include "app/CMCStoreInfoBackup.h"
#include "support/DiskFiles.h"
#include "ui/windows/item/MerchantShopRestore.h"
#include "ui/windows/item/MerchantShopSummary.h"

namespace {

// Stands in for the shop set-up window: counts the restores it is told of
// and fills its rows as the real one does.
class BackupTestSetupWnd final : public UIFrameWnd, public MerchantShopRestoreTarget {
public:
    explicit BackupTestSetupWnd(int32_t shopKind) : m_shopKind(shopKind) {}
    void RestoreFromBackup() override {
        ++restores;
        CMCStoreInfoBackup& backup = GetClientState().m_storeInfoBackup;
        title = backup.m_title;
        itemsSeen = backup.m_items;
        if (title.empty()) return;
        rows = merchantshop::RestoreShopMakeList(m_shopKind, 3);
        backup.ClearItems();
    }
    int32_t restores = 0;
    std::string title;
    // The backup's items as the window found them.
    std::vector<ITEM_RECORD> itemsSeen;
    std::vector<merchantshop::RestoredRow> rows;

private:
    int32_t m_shopKind;
};

class MerchantShopBackupTest : public itemwndtest::ItemWindowTest {
protected:
    MerchantShopBackupTest() {
        WriteDataFile("msgStringTable.txt",
                      windowtest::NumberedMessageTable({{1732, "%s|%s|%s"}, {3685, "saved"}, {3686, "saved buying"}}));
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
    std::string BackupFile(int32_t kind) const {
        return m_client.File("SaveData/MerchantStore_100_200_" + std::to_string(kind) + ".txt");
    }
    static BackupTestSetupWnd& OpenSetupWindow(int32_t id, int32_t kind) {
        auto* window = new BackupTestSetupWnd(kind);
        window->Create(10, 10);
        g_windowMgr.AddWindow(window);
        g_windowMgr.RegisterWindow(id, window);
        return *window;
    }
    static ITEM_RECORD Priced(int32_t index, int32_t id, int32_t count, int32_t price) {
        ITEM_RECORD item = Item(index, id, 0, count);
        item.m_price = price;
        item.m_salePrice = price;
        return item;
    }
    // A refined sword with a card and two random options.
    static ITEM_RECORD Sword(int32_t index) {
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

// The own shop saved on closing comes back on the next load, field by
// field, and the open set-up window is told.
TEST_F(MerchantShopBackupTest, ASavedShopLoadsBackWithEveryField) {
    itemwndtest::ChatLineCatcher& chat = CatchChatLines();
    CClientState& state = GetClientState();
    state.AddMyShopItem(Sword(4));
    state.AddMyShopItem(Priced(2, 501, 30, 15));
    Backup().m_title = "Sale \xB0\xA1 shop";
    Backup().RequestSave(0);
    EXPECT_EQ(Backup().m_saveKind, 0);
    EXPECT_EQ(chat.lines, std::vector<std::string>({"saved"}));
    ASSERT_NE(testkit::ReadDiskFile(BackupFile(0)), "");

    Backup().Reset();
    BackupTestSetupWnd& setup = OpenSetupWindow(41, 0);
    Backup().RequestLoad(100, 200, "Hero", 0);
    EXPECT_TRUE(Backup().m_loaded);
    EXPECT_EQ(setup.restores, 1);
    EXPECT_EQ(setup.title, "Sale \xB0\xA1 shop");
    // The window's restore used up the items; without the window a second
    // load keeps them.
    g_windowMgr.DeleteWindow(41);
    Backup().RequestLoad(100, 200, "Hero", 0);
    EXPECT_EQ(setup.restores, 1);
    ASSERT_EQ(Backup().m_items.size(), 2u);
    const ITEM_RECORD& sword = Backup().m_items[0];
    EXPECT_EQ(sword.m_idText, "1101");
    EXPECT_EQ(sword.m_count, 1);
    EXPECT_EQ(sword.m_identified, 1);
    EXPECT_EQ(sword.m_refine, 7);
    EXPECT_EQ(sword.m_cards[0], 4001);
    EXPECT_EQ(sword.m_optionCount, 2);
    EXPECT_EQ(sword.m_options[1].m_id, -3);
    EXPECT_EQ(sword.m_options[1].m_value, -20);
    EXPECT_EQ(sword.m_options[1].m_param, 255);
    EXPECT_EQ(sword.m_price, 20'000'000);
    EXPECT_EQ(sword.m_salePrice, 20'000'000);
    EXPECT_EQ(Backup().m_items[1].m_idText, "501");
    EXPECT_EQ(Backup().m_items[1].m_count, 30);
    EXPECT_EQ(Backup().m_items[1].m_price, 15);

    // The buying shop of the same character is a file of its own.
    Backup().Reset();
    Backup().RequestLoad(100, 200, "Hero", 1);
    EXPECT_TRUE(Backup().m_loaded);
    EXPECT_TRUE(Backup().m_title.empty());
    EXPECT_TRUE(Backup().m_items.empty());
}

struct DamagedBackupCase {
    const char* name;
    std::string text;
};

const std::string kBackupItemFields = " 501 3 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 100";

// A damaged file is logged and changes nothing; the window is still told,
// so that its restore button comes back.
TEST_F(MerchantShopBackupTest, ADamagedFileIsLoggedAndRestoresNothing) {
    std::string tooMany = "MerchantStore 1\nTitle t\n";
    for (int32_t n = 0; n < 65; ++n) tooMany += "Item" + kBackupItemFields + "\n";
    const DamagedBackupCase cases[] = {
        {"empty", ""},
        {"another header", "MerchantStore 2\nTitle t\n"},
        {"no title line", "MerchantStore 1\n"},
        {"an item where the title belongs", "MerchantStore 1\nItem" + kBackupItemFields + "\n"},
        {"a word in a number", "MerchantStore 1\nTitle t\nItem 501 three 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1\n"},
        {"a field missing", "MerchantStore 1\nTitle t\nItem 501 3 1 0\n"},
        {"a field too many", "MerchantStore 1\nTitle t\nItem" + kBackupItemFields + " 7\n"},
        {"six options", "MerchantStore 1\nTitle t\nItem 501 3 1 0 0 0 0 0 6 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1\n"},
        {"a negative price", "MerchantStore 1\nTitle t\nItem 501 3 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 -1\n"},
        {"a price past 32 bits", "MerchantStore 1\nTitle t\nItem 501 3 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
                                 "99999999999999999999\n"},
        {"item id 0", "MerchantStore 1\nTitle t\nItem 0 3 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1\n"},
        {"an option value past 16 bits", "MerchantStore 1\nTitle t\nItem 501 3 1 0 0 0 0 0 1 40000 0 0 0 0 0 0 0 0 "
                                         "0 0 0 0 0 0 1\n"},
        {"an unknown line", "MerchantStore 1\nTitle t\nPrice 5\n"},
        {"too many items", tooMany},
        {"binary bytes", std::string("\x00\xFF\x10MerchantStore 1", 18)},
    };
    BackupTestSetupWnd& setup = OpenSetupWindow(174, 1);
    for (const DamagedBackupCase& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::WriteDiskFile(BackupFile(1), c.text);
        Backup().Reset();
        Backup().m_title = "keep";
        Backup().m_items = {Priced(0, 512, 1, 1)};
        const int32_t restores = setup.restores;
        testing::internal::CaptureStderr();
        Backup().RequestLoad(100, 200, "Hero", 1);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("MerchantStore_100_200_1.txt is damaged"), std::string::npos) << log;
        EXPECT_FALSE(Backup().m_loaded);
        EXPECT_EQ(setup.restores, restores + 1);
        EXPECT_EQ(setup.title, "keep");
        ASSERT_EQ(setup.itemsSeen.size(), 1u);
        EXPECT_EQ(setup.itemsSeen[0].m_idText, "512");
    }
}

TEST_F(MerchantShopBackupTest, AFileLargerThanABackupHoldsIsRefusedUnread) {
    testkit::WriteDiskFile(BackupFile(0), std::string(CMCStoreInfoBackup::kMaxFileBytes + 1, 'x'));
    testing::internal::CaptureStderr();
    Backup().RequestLoad(100, 200, "Hero", 0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("larger than"), std::string::npos) << log;
    EXPECT_FALSE(Backup().m_loaded);
}

TEST_F(MerchantShopBackupTest, NoSavedShopMarksTheBackupLoadedAndZeroIdsLoadNothing) {
    BackupTestSetupWnd& setup = OpenSetupWindow(41, 0);
    Backup().m_title = "typed before";
    Backup().RequestLoad(100, 200, "Hero", 0);
    EXPECT_TRUE(Backup().m_loaded);
    EXPECT_EQ(Backup().m_title, "typed before");
    EXPECT_EQ(setup.restores, 1);

    Backup().Reset();
    Backup().RequestLoad(0, 200, "Hero", 0);
    Backup().RequestLoad(100, 0, "Hero", 0);
    EXPECT_FALSE(Backup().m_loaded);
    EXPECT_EQ(setup.restores, 1);
}

// The title cannot break the file's lines and keeps to the title edit's 36
// bytes, never splitting a double-byte character.
TEST_F(MerchantShopBackupTest, TheSavedTitleKeepsToOneLineAndTheEditsLength) {
    std::string title;
    std::vector<ITEM_RECORD> items;
    std::string reason;
    const std::string record = CMCStoreInfoBackup::FormatRecord("one\r\ntwo", {});
    EXPECT_EQ(record, "MerchantStore 1\nTitle onetwo\n");
    ASSERT_TRUE(CMCStoreInfoBackup::ParseRecord(record, title, items, reason)) << reason;
    EXPECT_EQ(title, "onetwo");

    const std::string longTitle = std::string(35, 'a') + "\xB0\xA1" + "b";
    ASSERT_TRUE(CMCStoreInfoBackup::ParseRecord(CMCStoreInfoBackup::FormatRecord(longTitle, {}), title, items,
                                                reason));
    EXPECT_EQ(title, std::string(35, 'a'));
    // Line ends written by another system are read alike.
    ASSERT_TRUE(CMCStoreInfoBackup::ParseRecord("MerchantStore 1\r\nTitle x\r\nItem" + kBackupItemFields + "\r\n",
                                                title, items, reason))
        << reason;
    EXPECT_EQ(title, "x");
    EXPECT_EQ(items.size(), 1u);
}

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
    Backup().m_items = {Priced(0, 501, 10, 5), otherSword, Sword(0), Priced(0, 512, 3, 7), Priced(0, 601, 2, 8)};

    Backup().ApplyToShopMakeList(false, 3);
    ASSERT_EQ(Backup().m_items.size(), 4u);
    EXPECT_EQ(Backup().m_items[0].m_idText, "501");
    EXPECT_EQ(Backup().m_items[1].m_refine, 7);
    EXPECT_EQ(Backup().m_items[2].m_idText, "512");
    EXPECT_EQ(Backup().m_items[3].m_idText, "601");
    ASSERT_EQ(state.GetShopMakeItemCount(), 2);
    EXPECT_EQ(state.GetShopMakeItemByOrder(0).m_index, 1);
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
    state.AddShopMakeItem(Priced(2, 512, 3, 0), false, 0);
    Backup().m_items = {Priced(0, 501, 2, 1'500'000), Priced(0, 512, 3, 2'000'000'000)};
    std::vector<merchantshop::RestoredRow> rows = merchantshop::RestoreShopMakeList(0, 13);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (merchantshop::RestoredRow{1'500'000, "1,500,000", ""}));
    EXPECT_EQ(rows[1], (merchantshop::RestoredRow{1'000'000'000, "1,000,000,000", ""}));
    EXPECT_EQ(state.GetShopMakeItemByOrder(0).m_index, 1);
    EXPECT_EQ(state.GetShopMakeItemByOrder(0).m_count, 2);
    EXPECT_EQ(state.GetShopMakeItemByOrder(1).m_index, 2);
    EXPECT_EQ(state.GetMerchantMirrorItemCountByIndex(1), 2);

    // Buying: the prices stay plain decimal text and the amounts come too.
    state.ClearMerchantShopMakeList();
    state.ClearMerchantMirrorItemList();
    state.AddMerchantMirrorItem(Priced(1, 501, 1, 0), 1, 0);
    state.AddMerchantMirrorItem(Priced(2, 512, 1, 0), 1, 0);
    Backup().m_items = {Priced(0, 501, 20, 25'000), Priced(0, 512, 12'000, 100'000'000)};
    rows = merchantshop::RestoreShopMakeList(1, 5);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (merchantshop::RestoredRow{25'000, "25000", "20"}));
    EXPECT_EQ(rows[1], (merchantshop::RestoredRow{99'990'000, "99990000", "9999"}));
}

TEST_F(MerchantShopBackupTest, TheRestoreTargetOfTheBuyingShopIsToldWhenNoVendingSetupIsOpen) {
    GetClientState().AddMerchantMirrorItem(Priced(1, 501, 1, 0), 1, 0);
    testkit::WriteDiskFile(BackupFile(1), "MerchantStore 1\nTitle Wanted\nItem" + kBackupItemFields + "\n");
    BackupTestSetupWnd& buying = OpenSetupWindow(174, 1);
    Backup().RequestLoad(100, 200, "Hero", 1);
    EXPECT_EQ(buying.restores, 1);
    EXPECT_EQ(buying.title, "Wanted");
    ASSERT_EQ(buying.rows.size(), 1u);
    EXPECT_EQ(buying.rows[0], (merchantshop::RestoredRow{100, "100", "3"}));
    EXPECT_TRUE(Backup().m_items.empty());
    EXPECT_EQ(GetClientState().GetShopMakeItemCount(), 1);
}

using Lines = std::vector<merchantshop::SummaryLine>;

TEST_F(MerchantShopBackupTest, TheSaleListPrintsEachItemWithItsCommission) {
    const std::vector<merchantshop::ShopMakeRow> rows = {
        {Priced(1, 501, 1, 0), "20,000,000", ""},
        {Priced(2, 512, 1, 0), "10,000,000", ""},
        {Priced(3, 601, 1, 0), "1,500,000,000", ""},
    };
    const Lines lines = merchantshop::SaleListLines(rows, 1234567);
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
    const std::vector<merchantshop::ShopMakeRow> rows = {
        {Priced(1, 501, 1, 0), "100000000", "12000"},
        {Priced(2, 512, 1, 0), "12,345", "7"},
    };
    const Lines lines = merchantshop::BuyListLines(rows, 0);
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

    itemwndtest::ChatLineCatcher& chat = CatchChatLines();
    merchantshop::PrintSummary(lines);
    ASSERT_EQ(chat.lines.size(), lines.size());
    EXPECT_EQ(chat.lines[1], "Potion|99,990,000|9,999");
}

TEST_F(MerchantShopBackupTest, CommissionIsFivePercentAboveTenMillionOnly) {
    EXPECT_EQ(merchantshop::CommissionOf(10'000'000), 0);
    EXPECT_EQ(merchantshop::CommissionOf(10'000'001), 500'000);
    EXPECT_EQ(merchantshop::CommissionOf(20'000'000), 1'000'000);
    EXPECT_EQ(merchantshop::CommissionOf(999), 0);
    EXPECT_EQ(merchantshop::NumberOfEditText("1,234"), 1234);
    EXPECT_EQ(merchantshop::NumberOfEditText("12a"), 0);
    EXPECT_EQ(merchantshop::NumberOfEditText(""), 0);
    EXPECT_EQ(merchantshop::NumberOfEditText("-5"), 0);
}

}  // namespace
