/*
 * Exercises the cash shop window from its opening to the purchase packet, mostly by sending the
 * numeric messages that its controls and the packet handlers send. Offers are put on the client
 * state's tabs before the shop opens; the chosen tab fills the cells, cells and drops fill the
 * cart, and the cart keeps the total that the purchase checks against the balances. Purchases,
 * searches and drags run inside the game mode so that their boxes, packets and drag ends can be
 * checked. Later tests cover the banner strip, which has its own list and timer, and the texts the
 * window draws.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <lua.hpp>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../item/ItemWindowTestSupport.h"
#include "app/CashShopLimitedOffers.h"
#include "app/ClientStateRecords.h"
#include "platform/ByteStream.h"
#include "script/CLuaBridge.h"
#include "support/ScopedServices.h"
#include "ui/controls/UIBmpTextButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIEditCtrlCustom.h"
#include "ui/controls/UIRadioBtn.h"
#include "ui/controls/UIStaticBitmap.h"
#include "ui/windows/feature2/UICashShopWnd.h"
#include "ui/windows/feature2/UICashShopWnd_Banner.h"
#include "ui/windows/feature2/UICashShopWnd_Cart.h"
#include "ui/windows/feature2/UICashShopWnd_CartItem.h"
#include "ui/windows/feature2/UICashShopWnd_Item.h"

namespace {

using windowtest::M;

// Two of the three names contain "Red", which the search test relies on: the potion and the hat
// match, the elixir does not.
constexpr int32_t kShopPotion = 501;
constexpr int32_t kShopElixir = 502;
constexpr int32_t kShopHat = 601;

// Fixture that prepares message texts and item names, and offers helpers for opening the shop,
// filling the cart and reading both back in plain values.
class UICashShopWndTest : public itemwndtest::ItemWindowTest {
protected:
    UICashShopWndTest() {
        // The table has to be written before LoadMsgStringTable reads it. These numbers get
        // readable formats so that the amounts put into them can be compared; other numbers read
        // as "m" and the number, such as "m1254".
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable({{1704, "max %d"},
                                                                              {2524, "only %d"},
                                                                              {3302, "Search items"},
                                                                              {3771, "pay %d"},
                                                                              {3772, "pay %d and %d free"}}));
        LoadMsgStringTable();
        DescribeItem(kShopPotion, "Red Potion", 0xFFC02020);
        DescribeItem(kShopElixir, "Blue Elixir", 0xFF2020C0);
        DescribeItem(kShopHat, "Red Hat", 0xFF20C020);
        // Twenty filler items for the page and cart limits. Their names share no word with the
        // three above, so they do not disturb the search for "Red".
        for (int32_t id = 700; id < 720; ++id) DescribeItem(id, "Thing " + std::to_string(id), 0xFF808080);
    }

    // The limited offers live in one object shared by the whole process, so counts left there
    // would reach the next test.
    ~UICashShopWndTest() override { CashShopLimitedOffers::Get().Clear(); }

    // An offer on a tab; tab 9's come with what the account may still buy,
    // as the account-limited list gives them.
    static void Offer(int32_t tab, int32_t itemId, int32_t price, int32_t count = 1, int32_t remaining = 0) {
        CashShopItem item;
        item.m_itemId = itemId;
        item.m_price = price;
        item.m_count = count;
        // Offers on tab 9 carry tab code 8, so the position in the tab array and the code in the
        // item differ for that tab.
        item.m_cashTabCode = static_cast<uint16_t>(tab == 9 ? 8 : tab);
        GetClientState().m_cashShopTabs[static_cast<size_t>(tab)].push_back(item);
        // The remaining count is kept apart from the item, keyed by item id. A count of 0 here
        // means sold out.
        if (tab == 9) CashShopLimitedOffers::Get().Set(itemId, {remaining, 1700000000, 1700086400});
    }
    // Opens the window as the open packet does: tab, then balances.
    static UICashShopWnd& OpenShop(int32_t tab, int64_t cash, int64_t freeCash) {
        auto* shop = dynamic_cast<UICashShopWnd*>(g_windowMgr.MakeWindow(UICashShopWnd::kWindowId));
        // ASSERT_NE returns without a value and so cannot be used in a function that returns a
        // reference. A null window is reported here, but the next line would still use it.
        EXPECT_NE(shop, nullptr);
        shop->SendMsg(nullptr, 164, tab);
        // Balances travel as message parameters, so amounts such as 4000000000 need an intptr_t of
        // 64 bits.
        shop->SendMsg(nullptr, 120, static_cast<intptr_t>(cash), static_cast<intptr_t>(freeCash));
        return *shop;
    }
    static ITEM_RECORD ShopRecord(int32_t itemId, int32_t price, int32_t remaining = 0) {
        CashShopItem item;
        item.m_itemId = itemId;
        item.m_price = price;
        ITEM_RECORD record = UICashShopWnd::RecordOfShopItem(item);
        // The cart reads its purchase limit from this field. With 0 the cart applies no such
        // limit, as the tests that add up to a hundred show.
        record.m_cashValue3 = remaining;
        return record;
    }
    // Adds a change to the quantity, not a new quantity, and returns 0 when something was accepted
    // or -1 when it was refused. The record is passed by address, so it has to live until SendMsg
    // returns; a temporary in the caller's expression does.
    static int32_t AddToCart(UICashShopWnd& shop, const ITEM_RECORD& item, int32_t delta) {
        return static_cast<int32_t>(
            shop.m_cart->SendMsg(&shop, 31, reinterpret_cast<intptr_t>(&item), delta));
    }
    static std::vector<std::pair<int32_t, int32_t>> Cart(const UICashShopWnd& shop) {
        std::vector<std::pair<int32_t, int32_t>> entries;
        // Keeps the cart's own order, so comparisons also check which entry stands where.
        for (const ITEM_RECORD& entry : shop.m_cart->m_entries)
            entries.emplace_back(ItemIdOf(entry), entry.m_count);
        return entries;
    }
    static std::vector<int32_t> ShownCells(const UICashShopWnd& shop) {
        std::vector<int32_t> ids;
        // The cell controls exist whether or not an offer fills them, so the shown flag decides
        // what counts as listed.
        for (const UICashShopWnd_Item* cell : shop.m_cells)
            if (cell->m_isShown != 0) ids.push_back(ItemIdOf(cell->m_item));
        return ids;
    }
    // Builds the expected purchase packet field by field, for a byte-for-byte comparison with what
    // was sent.
    static std::vector<uint8_t> Purchase(int32_t freeCash,
                                         const std::vector<std::tuple<int32_t, int32_t, uint16_t>>& entries) {
        platform::ByteWriter writer;
        writer.U16(0x0848);
        // The length covers the whole packet: 2 + 2 + 2 + 4 = 10 bytes of header and 4 + 4 + 2 =
        // 10 for an entry, so two entries make 30.
        writer.U16(static_cast<uint16_t>(10 + 10 * entries.size()));
        writer.U16(static_cast<uint16_t>(entries.size()));
        writer.U32(static_cast<uint32_t>(freeCash));
        for (const auto& [id, quantity, category] : entries) {
            writer.U32(static_cast<uint32_t>(id));
            writer.U32(static_cast<uint32_t>(quantity));
            writer.U16(category);
        }
        return writer.Bytes();
    }
    void SetFreeCash(UICashShopWnd& shop, const char* text) { shop.m_freeCashField->SetText(text); }
};

// The open packet through the game mode's dispatch: the window opens on the
// packet's tab with both balances and asks once for the account-limited list.
TEST_F(UICashShopWndTest, TheOpenPacketShowsTheTabWithTheBalances) {
    Offer(2, kShopPotion, 300);
    Offer(2, kShopElixir, 500);
    Offer(3, kShopHat, 900);
    RunInGame([&] {
        platform::ByteWriter open;
        open.U16(0x0B6E);
        // The value is above the signed 32-bit range. Read as a signed number it would turn
        // negative, which the check of m_cash below would show.
        open.U32(4000000000U);
        open.U32(150);
        open.U32(2);
        m_server.Peer().Deliver(open.Bytes());
        GameMode().DispatchPackets();
        auto* shop = dynamic_cast<UICashShopWnd*>(g_windowMgr.GetWindow(UICashShopWnd::kWindowId));
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->m_currentTab, 2);
        EXPECT_EQ(shop->m_cash, 4000000000LL);
        EXPECT_EQ(shop->m_freeCash, 150);
        EXPECT_EQ(ShownCells(*shop), (std::vector<int32_t>{kShopPotion, kShopElixir}));
        EXPECT_EQ(shop->m_tabButtons.at(2)->m_state, 1);
        EXPECT_EQ(shop->m_tabButtons.at(0)->m_state, 0);
        // Tabs 8 and 10 have map entries without a button, so code that walks the map must test
        // for null.
        EXPECT_EQ(shop->m_tabButtons.at(8), nullptr);
        EXPECT_EQ(shop->m_tabButtons.at(10), nullptr);
        // The seventh button (tab 7) stands at 8 + 58 x 7; tab 9's is the eighth.
        EXPECT_EQ(shop->m_tabButtons.at(9)->m_x, 8 + 58 * 8);
        // A second open packet closes the window.
        m_server.Peer().Deliver(open.Bytes());
        GameMode().DispatchPackets();
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(UICashShopWnd::kWindowId));
    });
    // Counted over both open packets: the one that closes the window must not cause a second
    // request.
    EXPECT_EQ(PacketsWithId(0x0B4C).size(), 1u);
    EXPECT_EQ(PacketsWithId(0x084A).size(), 1u);
}

// One offer count on one tab and the paging expected from it. With no offers there are 0 pages,
// and the expected last page becomes -1.
struct CashShopPageCase {
    const char* name;
    int32_t tab;
    int32_t items;
    int32_t pages;
    int32_t cellsOnLastPage;
};

class UICashShopPageTest : public UICashShopWndTest, public testing::WithParamInterface<CashShopPageCase> {};

TEST_P(UICashShopPageTest, PagesHoldNineOrSixItems) {
    const CashShopPageCase& c = GetParam();
    for (int32_t n = 0; n < c.items; ++n) Offer(c.tab, 700 + n, 10);
    UICashShopWnd& shop = OpenShop(c.tab, 0, 0);
    EXPECT_EQ(shop.m_pageCount, c.pages);
    EXPECT_EQ(shop.m_itemsPerPage, c.tab == 9 ? 6 : 9);
    // Here 373 goes to the last page, 302 one forward, 372 to the first and 301 one back.
    shop.SendMsg(nullptr, 6, 373);
    EXPECT_EQ(shop.m_currentPage, c.pages - 1);
    EXPECT_EQ(static_cast<int32_t>(ShownCells(shop).size()), c.cellsOnLastPage);
    // Forward on the last page stays there. With no pages it stays at -1 and does not move up to
    // 0.
    shop.SendMsg(nullptr, 6, 302);
    EXPECT_EQ(shop.m_currentPage, c.pages - 1);
    shop.SendMsg(nullptr, 6, 372);
    EXPECT_EQ(shop.m_currentPage, 0);
    // Back on the first page must not go below 0.
    shop.SendMsg(nullptr, 6, 301);
    EXPECT_EQ(shop.m_currentPage, 0);
}

// The page count rounds up: 10 offers at nine a page give 2 pages with one cell on the last, and 7
// at six do likewise. Exactly 9 give 1 page and no empty second one.
INSTANTIATE_TEST_SUITE_P(Pages, UICashShopPageTest,
                         testing::Values(CashShopPageCase{"TenOnANormalTab", 1, 10, 2, 1},
                                         CashShopPageCase{"NineOnANormalTab", 1, 9, 1, 9},
                                         CashShopPageCase{"SevenOnTheLimitedTab", 9, 7, 2, 1},
                                         CashShopPageCase{"None", 1, 0, 0, 0}),
                         [](const testing::TestParamInfo<CashShopPageCase>& param) {
                             // The case name becomes part of the test name, so it has to be unique
                             // and made of letters, digits and underscores.
                             return std::string(param.param.name);
                         });

// Tab 9 cells are taller and stand 192 apart; the others 127.
TEST_F(UICashShopWndTest, LimitedCellsAreTallerAndShowTheirSoldOutState) {
    // Remaining counts 2, 0, 1 and 1: the second offer is the sold-out one.
    Offer(9, kShopPotion, 100, 5, 2);
    Offer(9, kShopElixir, 100, 5, 0);
    Offer(9, kShopHat, 100, 5, 1);
    Offer(9, 700, 100, 5, 1);
    UICashShopWnd& shop = OpenShop(9, 0, 0);
    // Cells stand three in a row, so the fourth starts the second row at the left edge, x 8, and y
    // 107 + 192 = 299.
    const UICashShopWnd_Item& fourth = *shop.m_cells[3];
    EXPECT_EQ(fourth.m_height, 189);
    EXPECT_EQ(fourth.m_x, 8);
    EXPECT_EQ(fourth.m_y, 107 + 192);
    EXPECT_EQ(shop.m_cells[0]->m_buyButton->m_y, 120);
    EXPECT_FALSE(shop.m_cells[0]->m_buyButton->m_disabled);
    // Sold out shows in three places that must agree: the disabled button, its caption and the
    // overlay.
    EXPECT_TRUE(shop.m_cells[1]->m_buyButton->m_disabled);
    EXPECT_EQ(shop.m_cells[1]->m_buyButton->m_caption, M(3661));
    EXPECT_EQ(shop.m_cells[1]->m_soldOut->m_isShown, 1);
    // A click on a tab makes the refresh button active on tab 9 only.
    shop.SendMsg(shop.m_tabButtons.at(9), 6, 200);
    EXPECT_FALSE(shop.m_refreshButton->m_disabled);
    // The sending button picks the tab; the id 200 is the same for both clicks.
    shop.SendMsg(shop.m_tabButtons.at(1), 6, 200);
    EXPECT_EQ(shop.m_currentTab, 1);
    EXPECT_TRUE(shop.m_refreshButton->m_disabled);
}

TEST_F(UICashShopWndTest, WithoutItemsThereAreNoPagesAndTheLastPageButtonGoesToMinusOne) {
    UICashShopWnd& shop = OpenShop(1, 0, 0);
    EXPECT_EQ(shop.m_pageCount, 0);
    // The last page is the page count less one, and that is not held at 0. Whatever picks offers
    // by page has to cope with -1, which here shows no cells.
    shop.SendMsg(nullptr, 6, 373);
    EXPECT_EQ(shop.m_currentPage, -1);
    EXPECT_TRUE(ShownCells(shop).empty());
}

// The search looks through tabs 0 to 7 by name and lists a find once.
TEST_F(UICashShopWndTest, SearchListsEachFindOnceAndSkipsThePlaceholder) {
    // The potion is on two tabs to test for duplicates. Item 700 is on tab 8 alone, outside the
    // searched range, so the later search for "Thing" finds nothing although such an offer exists.
    Offer(1, kShopPotion, 300);
    Offer(2, kShopPotion, 300);
    Offer(3, kShopHat, 900);
    Offer(3, kShopElixir, 500);
    Offer(8, 700, 1);
    RunInGame([&] {
        UICashShopWnd& shop = OpenShop(1, 0, 0);
        // The placeholder and an empty text search nothing.
        shop.SendMsg(nullptr, 6, 306);
        EXPECT_EQ(shop.m_currentTab, 1);
        shop.m_searchField->SetText("");
        shop.SendMsg(nullptr, 6, 306);
        EXPECT_EQ(shop.m_currentTab, 1);

        shop.m_searchField->SetText("Red");
        // Message 0 from the search field starts the same search as the button with id 306.
        shop.SendMsg(shop.m_searchField, 0);
        // Results are shown as tab 10. It has no button of its own, so no tab button may stay
        // pressed.
        EXPECT_EQ(shop.m_currentTab, 10);
        // Results follow the order of the tabs and of the offers in them, each item taken at its
        // first place.
        EXPECT_EQ(ShownCells(shop), (std::vector<int32_t>{kShopPotion, kShopHat}));
        for (const auto& [tab, button] : shop.m_tabButtons) {
            if (button != nullptr) {
                EXPECT_EQ(button->m_state, 0) << tab;
            }
        }

        shop.m_searchField->SetText("Thing");
        shop.SendMsg(nullptr, 6, 306);
        // A search without a result is reported in a box. It is the first box of the test, so the
        // two ignored searches above gave none.
        EXPECT_EQ(m_boxes, std::vector<std::string>{M(1069)});
    });
}

// Cart rules: eight kinds, a hundred of one, never below one, and the
// remaining purchasable count.
TEST_F(UICashShopWndTest, TheCartKeepsItsLimits) {
    RunInGame([&] {
        UICashShopWnd& shop = OpenShop(1, 0, 0);
        // Eight different kinds fill the cart. The ninth is refused with -1 and leaves the cart as
        // it was.
        for (int32_t id = 700; id < 708; ++id) EXPECT_EQ(AddToCart(shop, ShopRecord(id, 10), 1), 0);
        EXPECT_EQ(AddToCart(shop, ShopRecord(708, 10), 1), -1);
        EXPECT_EQ(m_boxes, std::vector<std::string>{M(3312)});
        // More of one already in the cart is always possible, up to 100.
        EXPECT_EQ(AddToCart(shop, ShopRecord(700, 10), 98), 0);
        EXPECT_EQ(shop.m_cart->m_entries[0].m_count, 99);
        // 99 + 5 would be 104, so the quantity stops at 100. The result is still 0 because part of
        // the request was accepted; the box tells the player about the limit.
        EXPECT_EQ(AddToCart(shop, ShopRecord(700, 10), 5), 0);
        EXPECT_EQ(shop.m_cart->m_entries[0].m_count, 100);
        EXPECT_EQ(m_boxes.back(), "max 100");
        // One less than 1 stays at 1 and counts as accepted. Taking an entry out is a separate
        // action.
        EXPECT_EQ(AddToCart(shop, ShopRecord(701, 10), -1), 0);
        EXPECT_EQ(shop.m_cart->m_entries[1].m_count, 1);
        // A change of 0 is refused with a box and is not treated as a harmless success.
        EXPECT_EQ(AddToCart(shop, ShopRecord(701, 10), 0), -1);
        EXPECT_EQ(m_boxes.back(), M(3664));
        // The total: 100 x 10 + 7 x 10.
        EXPECT_EQ(shop.m_cartTotal, 1070);
    });
}

TEST_F(UICashShopWndTest, ARemainingCountCapsWhatEntersTheCart) {
    RunInGame([&] {
        UICashShopWnd& shop = OpenShop(1, 0, 0);
        // Five are asked for and three remain, so three enter and the box names the limit. A
        // further one finds no room and gets -1.
        EXPECT_EQ(AddToCart(shop, ShopRecord(kShopPotion, 10, 3), 5), 0);
        EXPECT_EQ(Cart(shop), (std::vector<std::pair<int32_t, int32_t>>{{kShopPotion, 3}}));
        EXPECT_EQ(m_boxes, std::vector<std::string>{"only 3"});
        // Already at the limit: refused.
        EXPECT_EQ(AddToCart(shop, ShopRecord(kShopPotion, 10, 3), 1), -1);
    });
}

// The row buttons: minus on one stays one; remove takes the entry out.
TEST_F(UICashShopWndTest, CartRowButtonsChangeTheQuantity) {
    UICashShopWnd& shop = OpenShop(1, 0, 0);
    AddToCart(shop, ShopRecord(kShopPotion, 10), 1);
    AddToCart(shop, ShopRecord(kShopElixir, 20), 1);
    // A row shows a position in the cart, not a fixed entry, so after a removal the same row
    // object stands for the next entry.
    UICashShopWnd_CartItem& row = *shop.m_cart->m_rows[0];
    ASSERT_EQ(row.m_isShown, 1);
    // Here 265 lowers, 264 raises and 196 removes.
    row.SendMsg(nullptr, 6, 265);
    EXPECT_EQ(shop.m_cart->m_entries[0].m_count, 1);
    row.SendMsg(nullptr, 6, 264);
    EXPECT_EQ(shop.m_cart->m_entries[0].m_count, 2);
    // 2 x 10 + 1 x 20. The total has to be computed again at every change, since the purchase
    // check relies on it.
    EXPECT_EQ(shop.m_cartTotal, 40);
    row.SendMsg(nullptr, 6, 196);
    EXPECT_EQ(Cart(shop), (std::vector<std::pair<int32_t, int32_t>>{{kShopElixir, 1}}));
    EXPECT_EQ(shop.m_cartTotal, 20);
    // The elixir moved up to row 0, which leaves row 1 without an entry.
    EXPECT_EQ(shop.m_cart->m_rows[1]->m_isShown, 0);
}

// Scrolling keeps the top index while it is valid and clamps it otherwise.
TEST_F(UICashShopWndTest, TheCartScrollsOverItsEightEntries) {
    UICashShopWnd& shop = OpenShop(1, 0, 0);
    for (int32_t id = 700; id < 708; ++id) AddToCart(shop, ShopRecord(id, 10), 1);
    // Adding scrolls to the newest entry. Six rows fit, so with eight entries the highest top
    // index is 8 - 6 = 2.
    EXPECT_EQ(shop.m_cart->m_top, 2);
    shop.m_cart->OnWheel(120);
    // One wheel step of 120 moves the list up by one entry.
    EXPECT_EQ(shop.m_cart->m_top, 1);
    EXPECT_EQ(ItemIdOf(shop.m_cart->m_rows[0]->m_item), 701);
    // Message 104 names an entry by item id and takes it out. Seven entries still allow a top of
    // 1, so it stays; six allow 0 at most, so the next removal pulls it back.
    shop.m_cart->SendMsg(&shop, 104, 707);
    EXPECT_EQ(shop.m_cart->m_top, 1);
    shop.m_cart->SendMsg(&shop, 104, 706);
    EXPECT_EQ(shop.m_cart->m_top, 0);
}

// Balances, the free cash typed in and the answer given to the box, with the boxes and the packet
// that must follow. The answers are 172 for yes and 173 for no; freeSent matters when a packet is
// expected.
struct CashShopBuyCase {
    const char* name;
    int64_t cash;
    int64_t freeBalance;
    const char* freeText;
    int32_t answer;
    std::vector<std::string> boxes;
    bool sent;
    int32_t freeSent;
};

class UICashShopBuyTest : public UICashShopWndTest, public testing::WithParamInterface<CashShopBuyCase> {};

// Two potions at 300 and an elixir at 500: a total of 1100.
TEST_P(UICashShopBuyTest, BuyingChecksTheBalanceBeforeItAsks) {
    const CashShopBuyCase& c = GetParam();
    RunInGame(
        [&] {
            UICashShopWnd& shop = OpenShop(1, c.cash, c.freeBalance);
            AddToCart(shop, ShopRecord(kShopPotion, 300), 2);
            AddToCart(shop, ShopRecord(kShopElixir, 500), 1);
            // The cases below are built around this total, so a different one would make their
            // results meaningless.
            ASSERT_EQ(shop.m_cartTotal, 1100);
            SetFreeCash(shop, c.freeText);
            shop.SendMsg(nullptr, 6, 209);
            // The cart stays until the balances come back.
            EXPECT_EQ(shop.m_cart->m_entries.size(), 2u);
        },
        c.answer);
    // A confirmation is one yes/no box with the amounts; a refusal is its OK box.
    EXPECT_EQ(m_boxes, c.boxes);
    const auto sent = PacketsWithId(0x0848);
    if (c.sent) {
        // The category is 0 because ShopRecord sets no tab code on its items.
        EXPECT_EQ(sent, (std::vector<std::vector<uint8_t>>{
                            Purchase(c.freeSent, {{kShopPotion, 2, 0}, {kShopElixir, 1, 0}})}));
    } else {
        EXPECT_TRUE(sent.empty());
    }
}

// Free cash may equal the total but not exceed it, so 1100 passes and 1101 is refused with m1860
// even though both balances would do. The rest must be covered by cash: 1099 is one short. With
// 600 cash and 500 typed the sum fits, but the account has 100 free, so both parts are checked
// separately. Refusals come before the question, and answering no sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Purchases, UICashShopBuyTest,
    testing::Values(CashShopBuyCase{"CashOnly", 1100, 0, "0", 172, {"pay 1100"}, true, 0},
                    CashShopBuyCase{
                        "FreeCashEqualToTheTotal", 0, 1100, "1100", 172, {"pay 0 and 1100 free"}, true, 1100},
                    CashShopBuyCase{"PartlyFree", 600, 500, "500", 172, {"pay 600 and 500 free"}, true, 500},
                    CashShopBuyCase{"FreeCashOverTheTotal", 5000, 5000, "1101", 172, {"m1860"}, false, 0},
                    CashShopBuyCase{"CashShort", 1099, 0, "0", 172, {"m1254"}, false, 0},
                    CashShopBuyCase{"FreeCashTheAccountLacks", 600, 100, "500", 172, {"m1254"}, false, 0},
                    CashShopBuyCase{"AnsweredNo", 1100, 0, "0", 173, {"pay 1100"}, false, 0}),
    [](const testing::TestParamInfo<CashShopBuyCase>& param) { return std::string(param.param.name); });

// Sums above 32 bits neither wrap nor slip past the balance check.
TEST_F(UICashShopWndTest, LargeTotalsAreSixtyFourBitAndRefusedOverTheBalance) {
    RunInGame([&] {
        UICashShopWnd& shop = OpenShop(1, 4000000000LL, 0);
        // 3 x 2000000000 is 6000000000. Cut to 32 bits it would be 1705032704, below the balance
        // of 4000000000, and the purchase would go through.
        AddToCart(shop, ShopRecord(kShopPotion, 2000000000), 3);
        EXPECT_EQ(shop.m_cartTotal, 6000000000LL);
        shop.SendMsg(nullptr, 6, 209);
        EXPECT_EQ(m_boxes, std::vector<std::string>{M(1254)});
        // Throws away texts recorded earlier, so the search below sees this one draw.
        TakeTextDraws();
        Draw(shop);
        bool totalShown = false;
        for (const std::string& text : TakeTextDraws())
            totalShown = totalShown || text.rfind("6000000000 C@", 0) == 0;
        EXPECT_TRUE(totalShown);
    });
    EXPECT_TRUE(PacketsWithId(0x0848).empty());
}

// The confirmation writes sums above 32 bits whole: the texts' %d takes the
// 64-bit amount.
TEST_F(UICashShopWndTest, TheConfirmationWritesSumsAboveThirtyTwoBits) {
    RunInGame(
        [&] {
            UICashShopWnd& shop = OpenShop(1, 4000000000LL, 0);
            // 2 x 1500000000 fits the balance but not a signed 32-bit number, where it would read
            // as -1294967296.
            AddToCart(shop, ShopRecord(kShopPotion, 1500000000), 2);
            shop.SendMsg(nullptr, 6, 209);
        },
        172);
    EXPECT_EQ(m_boxes, std::vector<std::string>{"pay 3000000000"});
    // The packet carries quantities and the free cash but no total, so the large sum does not
    // appear in it.
    EXPECT_EQ(PacketsWithId(0x0848), (std::vector<std::vector<uint8_t>>{Purchase(0, {{kShopPotion, 2, 0}})}));
}

// The balance update after a purchase empties the cart and the free-cash field.
TEST_F(UICashShopWndTest, NewBalancesEmptyTheCart) {
    UICashShopWnd& shop = OpenShop(1, 1000, 50);
    AddToCart(shop, ShopRecord(kShopPotion, 300), 2);
    SetFreeCash(shop, "40");
    // Message 122 takes cash first and free cash second, as 120 does on opening, and also clears
    // the cart and the entry.
    shop.SendMsg(nullptr, 122, 400, 10);
    EXPECT_EQ(shop.m_cash, 400);
    EXPECT_EQ(shop.m_freeCash, 10);
    EXPECT_TRUE(shop.m_cart->m_entries.empty());
    EXPECT_EQ(shop.m_cartTotal, 0);
    // The field goes back to "0" and not to an empty text.
    EXPECT_EQ(std::string(shop.m_freeCashField->GetText()), "0");
}

// The buy button of a cell puts one into the cart.
TEST_F(UICashShopWndTest, ACellsBuyButtonAddsOne) {
    Offer(1, kShopPotion, 300);
    UICashShopWnd& shop = OpenShop(1, 0, 0);
    // In a cell, id 209 puts one item into the cart; sent to the shop window itself, the same id
    // starts the purchase. The receiver makes the difference.
    shop.m_cells[0]->SendMsg(shop.m_cells[0]->m_buyButton, 6, 209);
    shop.m_cells[0]->SendMsg(shop.m_cells[0]->m_buyButton, 6, 209);
    // The second press raises the quantity of the existing entry and does not add another one.
    EXPECT_EQ(Cart(shop), (std::vector<std::pair<int32_t, int32_t>>{{kShopPotion, 2}}));
    EXPECT_EQ(shop.m_cartTotal, 600);
}

// A cell dropped on the cart on tab 9 is capped by what the account may
// still buy; a sold-out one is refused.
TEST_F(UICashShopWndTest, LimitedDropsAreCappedByTheRemainingCount) {
    Offer(9, kShopPotion, 100, 5, 3);
    Offer(9, kShopElixir, 100, 5, 0);
    RunInGame([&] {
        UICashShopWnd& shop = OpenShop(9, 0, 0);
        AddToCart(shop, shop.m_items[0], 2);
        // Source 6 is a shop cell and 4 the cart, and message 38 is the drop. Two are in the cart
        // already, so of the four dropped one more fits under the limit of 3.
        GameMode().BeginItemDrag(6, shop.m_items[0], 4, -1);
        shop.SendMsg(nullptr, 38);
        EXPECT_EQ(Cart(shop), (std::vector<std::pair<int32_t, int32_t>>{{kShopPotion, 3}}));
        GameMode().BeginItemDrag(6, shop.m_items[1], 1, -1);
        shop.SendMsg(nullptr, 38);
        // This is the first box of the test: the capped drop above cut its quantity without one.
        EXPECT_EQ(m_boxes, std::vector<std::string>{M(3664)});
        EXPECT_EQ(shop.m_cart->m_entries.size(), 1u);
        // Out of the cart: a part lowers the quantity, the whole removes it.
        GameMode().BeginItemDrag(4, shop.m_cart->m_entries[0], 1, -1);
        shop.SendMsg(nullptr, 38);
        EXPECT_EQ(Cart(shop), (std::vector<std::pair<int32_t, int32_t>>{{kShopPotion, 2}}));
        // Dropping the full quantity removes the entry, where the minus button would stop at one.
        GameMode().BeginItemDrag(4, shop.m_cart->m_entries[0], 2, -1);
        shop.SendMsg(nullptr, 38);
        EXPECT_TRUE(shop.m_cart->m_entries.empty());
    });
    // A drag has to end after its drop even when the drop was refused, hence four ends for four
    // drops.
    EXPECT_EQ(DragEnds(), 4);
}

// The window made by the window manager runs the banner script while it
// opens: the script's banners reach the window and get their buttons.
TEST_F(UICashShopWndTest, TheBannerScriptFillsTheBannerWhenTheWindowOpens) {
    CLuaBridge lua;
    lua.Init();
    // The script just defines the function here. It is called while the window opens, so it must
    // be loaded before OpenShop.
    ASSERT_EQ(luaL_dostring(lua.GetState(), R"(
        function set_cashshop_banner()
            add_cashshop_banner("welcome.bmp", "")
            add_cashshop_banner("boxes.bmp", "https://example.invalid/boxes")
            return true
        end
    )"),
              0);
    // The client state holds a plain pointer to a local object. It is taken back right after the
    // opening, so that nothing reaches the bridge once the test has ended.
    GetClientState().m_luaState = &lua;
    UICashShopWnd& shop = OpenShop(1, 0, 0);
    GetClientState().m_luaState = nullptr;
    // A banner without a link is kept like the other one and gets its button too.
    EXPECT_EQ(shop.m_banner->m_bannerList,
              (std::vector<std::pair<std::string, std::string>>{
                  {"welcome.bmp", ""}, {"boxes.bmp", "https://example.invalid/boxes"}}));
    EXPECT_EQ(shop.m_banner->m_buttons.size(), 2u);
}

// Three banners: buttons at 483, 495 and 507 of the 531-pixel strip; the
// rotation wraps from the third to the first.
TEST_F(UICashShopWndTest, BannersStandAtTheRightEndAndRotate) {
    UICashShopWnd& shop = OpenShop(1, 0, 0);
    UICashShopWnd_Banner& banner = *shop.m_banner;
    banner.AddBanner("a.bmp", "https://example.invalid/a");
    banner.AddBanner("b.bmp", "https://example.invalid/b");
    banner.AddBanner("c.bmp", "https://example.invalid/c");
    // Adding a banner just extends the list. The buttons are built afterwards because their
    // positions depend on how many banners there are.
    banner.BuildButtons();
    ASSERT_EQ(banner.m_buttons.size(), 3u);
    // Buttons stand 12 apart, and the last one starts 24 before the end of the strip: 531 - 24 =
    // 507, then 495 and 483 going left.
    EXPECT_EQ(banner.m_buttons[0]->m_x, 483);
    EXPECT_EQ(banner.m_buttons[1]->m_x, 495);
    EXPECT_EQ(banner.m_buttons[2]->m_x, 507);
    EXPECT_EQ(banner.m_buttons[0]->m_y, 41);
    EXPECT_EQ(banner.m_buttons[0]->m_state, 1);
    banner.SendMsg(banner.m_buttons[2], 6, 200);
    EXPECT_EQ(banner.m_current, 2);
    // The interval has to be exceeded, not just reached: at 5000 milliseconds the banner stays, at
    // 5001 it moves on.
    m_clock.AdvanceMilliseconds(5000);
    shop.OnProcess();
    EXPECT_EQ(banner.m_current, 2);
    m_clock.AdvanceMilliseconds(1);
    shop.OnProcess();
    // From the last index, 2, the next is 0. The pressed state has to move along with it.
    EXPECT_EQ(banner.m_current, 0);
    EXPECT_EQ(banner.m_buttons[0]->m_state, 1);
    EXPECT_EQ(banner.m_buttons[2]->m_state, 0);
}

TEST_F(UICashShopWndTest, WithoutBannersTheStripNeitherRotatesNorDraws) {
    UICashShopWnd& shop = OpenShop(1, 0, 0);
    // Well past the interval, so the rotation is due. With an empty list there is no next banner
    // to wrap to, and the index has to stay 0.
    m_clock.AdvanceMilliseconds(6000);
    shop.OnProcess();
    EXPECT_EQ(shop.m_banner->m_current, 0);
    EXPECT_TRUE(shop.m_banner->m_buttons.empty());
}

// The window's texts: balances, the free cash entered and the total.
TEST_F(UICashShopWndTest, DrawsTheBalancesAndTheTotal) {
    Offer(1, kShopPotion, 300);
    UICashShopWnd& shop = OpenShop(1, 1234, 56);
    AddToCart(shop, ShopRecord(kShopPotion, 300), 2);
    SetFreeCash(shop, "7");
    TakeTextDraws();
    Draw(shop);
    const std::vector<std::string> texts = TakeTextDraws();
    // A recorded draw holds the text, then "@" and further details. Including the "@" in the
    // prefix makes the text match to its end while position and font stay open.
    auto drawn = [&](const std::string& prefix) {
        for (const std::string& text : texts)
            if (text.rfind(prefix, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(drawn("56 C@"));
    EXPECT_TRUE(drawn("7 C@"));
    EXPECT_TRUE(drawn("1234 C@"));
    // The cash balance is also drawn as a bare number, besides the one with its unit.
    EXPECT_TRUE(drawn("1234@"));
    EXPECT_TRUE(drawn("600 C@"));
    EXPECT_TRUE(drawn(M(3289) + "@"));
    EXPECT_TRUE(drawn(M(3288) + "@"));
}

}  // namespace
