#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "ShopWindowTestSupport.h"
#include "data/CExpandedBarterMarketItemMgr.h"
#include "support/InterfaceBitmaps.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIResizer.h"
#include "ui/windows/item/UIExpandedBarterItemPurchaseWnd.h"
#include "ui/windows/item/UIExpandedBarterPurchaseButton.h"
#include "ui/windows/item/UIExpandedBartermarketWnd.h"

namespace {

// Item ids of the offers and the materials.
constexpr int32_t kExBarterPotion = 501;
constexpr int32_t kExBarterSword = 1101;
constexpr int32_t kExBarterBox = 602;
constexpr int32_t kExBarterOre = 6000;
constexpr int32_t kExBarterGem = 6001;
// Item types: 3 a plain item, 5 an equipment type, 18 the one-per-list kind.
constexpr int32_t kExBarterPlainType = 3;
constexpr int32_t kExBarterEquipType = 5;
constexpr int32_t kExBarterType18 = 18;

// The two windows made by the window manager in a running game mode, on the
// manager the client state keeps, with message texts that show their
// arguments.
class UIExpandedBarterWndTest : public shopwndtest::ShopWindowTest {
protected:
    UIExpandedBarterWndTest() {
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable({{55, "no zido"},
                                                                              {56, "too heavy"},
                                                                              {119, "one equipment"},
                                                                              {186, "Offers"},
                                                                              {807, "count %d"},
                                                                              {1704, "max %d"},
                                                                              {3553, "%s x %d"},
                                                                              {3554, "offer gone"},
                                                                              {3556, "no materials"},
                                                                              {3557, "sold out"},
                                                                              {3568, "no room"},
                                                                              {3569, "one of kind 18"},
                                                                              {3665, "worn material"},
                                                                              {3689, "Chosen"},
                                                                              {3691, "hold %d"},
                                                                              {3692, "choose %d"},
                                                                              {3699, "zido %lld"}}));
        LoadMsgStringTable();
        ResetExBarterState();
    }
    // The client state's own manager goes with it; the test makes one.
    ~UIExpandedBarterWndTest() override { CExpandedBarterMarketItemMgr::DestroyInstance(); }

    // A fresh client state with a manager, plenty of zido and no weight.
    static void ResetExBarterState() {
        ResetClientStateForTests();
        if (CExpandedBarterMarketItemMgr::GetInstance() == nullptr) CExpandedBarterMarketItemMgr::CreateInstance();
        CClientState& state = GetClientState();
        state.m_money = 1'000'000;
        state.SetStatusValue(CClientState::kStatusMaxWeight, 10'000);
        state.SetStatusValue(CClientState::kStatusWeight, 0);
    }

    static CExpandedBarterMarketItemMgr& Mgr() { return *CExpandedBarterMarketItemMgr::GetInstance(); }

    static ExpandedBarterItemEntry Offer(int32_t shopIndex, int32_t itemId, int32_t type, int32_t stock,
                                         uint32_t price, std::vector<BarterMaterial> materials = {}) {
        ExpandedBarterItemEntry offer;
        offer.shopIndex = shopIndex;
        offer.itemIdText = std::to_string(itemId);
        offer.type = type;
        offer.count = stock;
        offer.price = price;
        offer.materials = std::move(materials);
        return offer;
    }
    static ITEM_RECORD Stack(int32_t index, int32_t itemId, int32_t count, int32_t refine = 0,
                             uint8_t identified = 1) {
        ITEM_RECORD item = Item(index, itemId, kExBarterPlainType, count);
        item.m_refine = refine;
        item.m_identified = identified;
        return item;
    }

    // What the server's list does: the offers, then both windows made and
    // refreshed.
    void OpenMarket(const std::vector<ExpandedBarterItemEntry>& offers) {
        Mgr().Clear();
        for (const ExpandedBarterItemEntry& offer : offers) Mgr().AddMarketEntry(offer);
        for (int32_t id : {341, 342}) {
            UIWindow* window = g_windowMgr.MakeWindow(id);
            ASSERT_NE(window, nullptr);
            window->SendMsg(nullptr, 23);
        }
    }
    static UIExpandedBartermarketWnd* Market() {
        return dynamic_cast<UIExpandedBartermarketWnd*>(g_windowMgr.GetWindow(341));
    }
    static UIExpandedBarterItemPurchaseWnd* Purchase() {
        return dynamic_cast<UIExpandedBarterItemPurchaseWnd*>(g_windowMgr.GetWindow(342));
    }
    // The offered item's icon of visible row r.
    static int32_t IconX() { return 56; }
    static int32_t IconY(int32_t row) { return 17 + 64 * row + 16; }
    // Presses row r of `from` and drops the drag on `to`; a count question
    // is answered with `count` when there is one.
    void DragExRow(UIWindow& from, int32_t row, UIWindow& to, const char* count = nullptr) {
        from.OnLBtnDown(IconX(), IconY(row));
        GameMode().DropDrag(to.m_x + IconX(), to.m_y + IconY(0));
        if (count != nullptr && CountAsked()) AnswerCount(count);
    }
    static std::vector<std::pair<int32_t, int32_t>> Lines() {
        std::vector<std::pair<int32_t, int32_t>> lines;
        for (const ExpandedBarterItemEntry& line : Mgr().GetItemList()) lines.emplace_back(line.shopIndex, line.count);
        return lines;
    }
};

TEST_F(UIExpandedBarterWndTest, TheWindowManagerMakesBothWindowsAndClosesThemTogether) {
    RunInGame([&] {
        OpenMarket({Offer(1, kExBarterPotion, kExBarterPlainType, 5, 100)});
        UIExpandedBartermarketWnd* market = Market();
        UIExpandedBarterItemPurchaseWnd* purchase = Purchase();
        ASSERT_NE(market, nullptr);
        ASSERT_NE(purchase, nullptr);
        EXPECT_EQ(std::vector<int32_t>({market->m_x, market->m_y, market->m_width, market->m_height}),
                  std::vector<int32_t>({200, 200, 366, 366}));
        EXPECT_EQ(std::vector<int32_t>({purchase->m_x, purchase->m_y, purchase->m_width, purchase->m_height}),
                  std::vector<int32_t>({586, 200, 366, 366}));
        // (366 - 46) / 64 rows; the first row is highlighted before any click.
        EXPECT_EQ(market->m_visibleRows, 5);
        EXPECT_EQ(market->m_selectedIndex, 0);
        ASSERT_EQ(market->m_entries.size(), 1u);
        ASSERT_NE(purchase->m_buyButton, nullptr);
        ASSERT_NE(purchase->m_cancelButton, nullptr);
        EXPECT_EQ(purchase->m_buyButton->m_id, 169);
        EXPECT_EQ(purchase->m_cancelButton->m_id, 170);
        // Children stand in window coordinates.
        EXPECT_EQ(purchase->m_buyButton->m_x, 366 - 105);
        EXPECT_EQ(purchase->m_cancelButton->m_x, 366 - 60);
        EXPECT_EQ(purchase->m_cancelButton->m_y, 366 - 24);
        EXPECT_TRUE(g_windowMgr.IsBarterOpen());

        // Closing the purchase window sends the 2-byte close and takes the
        // market with it.
        g_windowMgr.DeleteWindow(342);
        EXPECT_EQ(PacketsWithId(0x0B58), std::vector<std::vector<uint8_t>>({{0x58, 0x0B}}));
        EXPECT_EQ(g_windowMgr.GetWindow(341), nullptr);
        EXPECT_FALSE(g_windowMgr.IsBarterOpen());

        OpenMarket({Offer(1, kExBarterPotion, kExBarterPlainType, 5, 100)});
        g_windowMgr.DeleteWindow(341);
        EXPECT_EQ(g_windowMgr.GetWindow(342), nullptr);
    });
}

TEST_F(UIExpandedBarterWndTest, OffersMoveToThePurchaseListAndBack) {
    itemwndtest::ChatLineCatcher& chat = CatchChatLines();
    const BarterMaterial ore{kExBarterOre, 0, 2, kExBarterPlainType};
    RunInGame([&] {
        OpenMarket({Offer(1, kExBarterPotion, kExBarterPlainType, 5, 100, {ore}),
                    Offer(2, kExBarterSword, kExBarterEquipType, 1, 1000),
                    Offer(3, kExBarterBox, kExBarterPlainType, -1, 10)});
        UIExpandedBartermarketWnd* market = Market();
        UIExpandedBarterItemPurchaseWnd* purchase = Purchase();
        ASSERT_NE(market, nullptr);
        ASSERT_NE(purchase, nullptr);

        // A plain item asks for the amount; the stock goes down by it.
        DragExRow(*market, 0, *purchase, "3");
        EXPECT_EQ(Lines(), (std::vector<std::pair<int32_t, int32_t>>{{1, 3}}));
        EXPECT_EQ(market->m_entries[0].count, 2);
        ASSERT_EQ(purchase->m_entries.size(), 1u);
        EXPECT_EQ(purchase->m_entries[0].count, 3);
        ASSERT_EQ(Mgr().GetRequiredMaterials().size(), 1u);
        EXPECT_EQ(Mgr().GetRequiredMaterials()[0].amount, 6);
        EXPECT_EQ(Mgr().GetTotalPrice(), 300);

        // Equipment comes one at a time without a question; a sold-out offer
        // stays listed with stock 0.
        DragExRow(*market, 1, *purchase);
        EXPECT_EQ(Lines(), (std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {2, 1}}));
        ASSERT_EQ(market->m_entries.size(), 3u);
        EXPECT_EQ(market->m_entries[1].count, 0);
        EXPECT_EQ(Mgr().GetTotalPrice(), 1300);

        // An unlimited offer keeps its stock.
        DragExRow(*market, 2, *purchase, "7");
        EXPECT_EQ(market->m_entries[2].count, -1);
        EXPECT_EQ(Lines().back(), std::make_pair(3, 7));

        // A click on the sold-out offer starts no drag.
        market->OnLBtnDown(IconX(), IconY(1));
        EXPECT_FALSE(GameMode().IsDragging());
        EXPECT_EQ(market->m_selectedIndex, 1);
        EXPECT_EQ(Notices(chat), std::vector<std::string>({"sold out"}));

        // The sword's line (row 1) goes back whole; its stock is 1 again.
        DragExRow(*purchase, 1, *market);
        EXPECT_EQ(Lines(), (std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {3, 7}}));
        EXPECT_EQ(market->m_entries[1].count, 1);
        // Two of the three potions go back after the count question.
        DragExRow(*purchase, 0, *market, "2");
        EXPECT_EQ(Lines(), (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {3, 7}}));
        EXPECT_EQ(market->m_entries[0].count, 4);
        EXPECT_EQ(Mgr().GetRequiredMaterials()[0].amount, 2);
        EXPECT_EQ(Mgr().GetTotalPrice(), 100 + 70);
        EXPECT_FALSE(GameMode().IsDragging());
    });
}

// One drop onto the purchase window that is refused, or taken, by the add.
struct ExBarterAddCase {
    const char* what;
    ExpandedBarterItemEntry offer;
    std::function<void(CClientState&)> prepare;
    // Offers dropped before, each with its count answer.
    std::vector<const char*> earlierCounts;
    const char* count;
    std::vector<std::string> notices;
    int32_t lineAmount;  // the amount of the offer's line afterwards
    bool dragEnded;
};

TEST_F(UIExpandedBarterWndTest, TheAddRefusesWhatThePlayerCannotTake) {
    const auto noPrep = [](CClientState&) {};
    const BarterMaterial gemAtFive{kExBarterGem, 5, 1, kExBarterPlainType};
    ExpandedBarterItemEntry heavy = Offer(1, kExBarterPotion, kExBarterPlainType, 100, 1);
    heavy.weight = 10.0f;
    const std::vector<ExBarterAddCase> cases = {
        {"a plain drop", Offer(1, kExBarterPotion, kExBarterPlainType, 10, 100), noPrep, {}, "4", {}, 4, true},
        {"equipment already chosen", Offer(1, kExBarterSword, kExBarterEquipType, 5, 1), noPrep, {"1"}, nullptr,
         {"one equipment"}, 1, true},
        {"kind 18 already chosen", Offer(1, kExBarterPotion, kExBarterType18, 5, 1), noPrep, {"1"}, nullptr,
         {"one of kind 18"}, 1, true},
        // The line's amount may not pass 30000; the drag goes on.
        {"a line past 30000", Offer(1, kExBarterPotion, kExBarterPlainType, -1, 1), noPrep, {"30000"}, "1",
         {"choose 30000"}, 30000, false},
        // 10 per unit with 25 of weight free: 2 fit, 3 do not.
        {"three too heavy",
         heavy,
         [](CClientState& s) {
             s.SetStatusValue(CClientState::kStatusMaxWeight, 100);
             s.SetStatusValue(CClientState::kStatusWeight, 75);
         },
         {},
         "3",
         {"too heavy"},
         0,
         true},
        {"two just fit",
         heavy,
         [](CClientState& s) {
             s.SetStatusValue(CClientState::kStatusMaxWeight, 100);
             s.SetStatusValue(CClientState::kStatusWeight, 75);
         },
         {},
         "2",
         {},
         2,
         true},
        // 250 zido: two at 100 are paid, three are not.
        {"three too dear", Offer(1, kExBarterPotion, kExBarterPlainType, 10, 100),
         [](CClientState& s) { s.m_money = 250; }, {}, "3", {"no zido"}, 0, true},
        {"two paid", Offer(1, kExBarterPotion, kExBarterPlainType, 10, 100),
         [](CClientState& s) { s.m_money = 250; }, {}, "2", {}, 2, true},
        // Two units of 2,000,000,000 cost more than 2^31 in all: a 32-bit
        // sum would wrap and let the second through.
        {"a total past 2^31", Offer(1, kExBarterPotion, kExBarterPlainType, 10, 2'000'000'000u),
         [](CClientState& s) { s.m_money = INT32_MAX; }, {"1"}, "1", {"no zido"}, 1, true},
        // The worn gem at +5 needs an unworn one of +5 or more in the bag.
        {"a worn material without a spare",
         Offer(1, kExBarterPotion, kExBarterPlainType, 10, 1, {gemAtFive}),
         [](CClientState& s) {
             ITEM_RECORD worn = Stack(40, kExBarterGem, 1, 6);
             worn.m_location = 0x10;
             s.SetEquipItem(4, worn);
             s.AddItem(Stack(41, kExBarterGem, 1, 4), false);
         },
         {},
         "1",
         {"worn material"},
         0,
         true},
        {"a worn material with a spare",
         Offer(1, kExBarterPotion, kExBarterPlainType, 10, 1, {gemAtFive}),
         [](CClientState& s) {
             ITEM_RECORD worn = Stack(40, kExBarterGem, 1, 6);
             worn.m_location = 0x10;
             s.SetEquipItem(4, worn);
             s.AddItem(Stack(41, kExBarterGem, 1, 5), false);
         },
         {},
         "1",
         {},
         1,
         true},
    };
    for (const ExBarterAddCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResetExBarterState();
        CClientState& state = GetClientState();
        c.prepare(state);
        itemwndtest::ChatLineCatcher& chat = CatchChatLines();
        RunInGame([&] {
            OpenMarket({c.offer});
            UIExpandedBartermarketWnd* market = Market();
            UIExpandedBarterItemPurchaseWnd* purchase = Purchase();
            ASSERT_NE(market, nullptr);
            ASSERT_NE(purchase, nullptr);
            for (const char* count : c.earlierCounts) DragExRow(*market, 0, *purchase, count);
            ASSERT_TRUE(Notices(chat).empty()) << testing::PrintToString(Notices(chat));
            const int32_t endsBefore = DragEnds();
            DragExRow(*market, 0, *purchase, c.count);
            EXPECT_EQ(Notices(chat), c.notices);
            EXPECT_EQ(Mgr().GetPurchaseCount(1), c.lineAmount);
            // The count window ends the drag after its answer in any case;
            // the add ends it once more unless it leaves it going.
            const int32_t expectedEnds = (c.dragEnded ? 1 : 0) + (c.count != nullptr ? 1 : 0);
            EXPECT_EQ(DragEnds() - endsBefore, expectedEnds);
            const int32_t shown = purchase->m_entries.empty() ? 0 : purchase->m_entries[0].count;
            EXPECT_EQ(shown, c.lineAmount);
        });
        g_windowMgr.RemoveAllWindows();
        m_calls.clear();
    }
}

TEST_F(UIExpandedBarterWndTest, AnOfferThatLeftTheListEndsTheDrag) {
    itemwndtest::ChatLineCatcher& chat = CatchChatLines();
    RunInGame([&] {
        OpenMarket({Offer(1, kExBarterPotion, kExBarterEquipType, 10, 1)});
        UIExpandedBartermarketWnd* market = Market();
        UIExpandedBarterItemPurchaseWnd* purchase = Purchase();
        ASSERT_NE(market, nullptr);
        ASSERT_NE(purchase, nullptr);
        market->OnLBtnDown(IconX(), IconY(0));
        ASSERT_TRUE(GameMode().IsDragging());
        // A new list arrives while the offer is dragged.
        Mgr().Clear();
        Mgr().AddMarketEntry(Offer(9, kExBarterPotion, kExBarterEquipType, 10, 1));
        GameMode().DropDrag(purchase->m_x + IconX(), purchase->m_y + IconY(0));
        EXPECT_EQ(Notices(chat), std::vector<std::string>({"offer gone"}));
        EXPECT_TRUE(Mgr().GetItemList().empty());
        EXPECT_FALSE(GameMode().IsDragging());
    });
}

TEST_F(UIExpandedBarterWndTest, BuySendsTheLinesThenClosesAndClears) {
    GetClientState().AddItem(Stack(10, kExBarterOre, 10), false);
    const BarterMaterial ore{kExBarterOre, 0, 2, kExBarterPlainType};
    RunInGame([&] {
        OpenMarket({Offer(4, kExBarterPotion, kExBarterPlainType, 10, 100, {ore}),
                    Offer(7, kExBarterSword, kExBarterEquipType, 1, 50)});
        UIExpandedBartermarketWnd* market = Market();
        UIExpandedBarterItemPurchaseWnd* purchase = Purchase();
        ASSERT_NE(market, nullptr);
        ASSERT_NE(purchase, nullptr);
        DragExRow(*market, 0, *purchase, "3");
        DragExRow(*market, 1, *purchase);
        purchase->SendMsg(nullptr, 6, 169);
        // {id, length 4 + 12n, n x (item id, shop index, amount)}.
        const std::vector<uint8_t> expected = {0x57, 0x0B, 28, 0,                        //
                                               0xF5, 0x01, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0,  // 501, 4, 3
                                               0x4D, 0x04, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0}; // 1101, 7, 1
        EXPECT_EQ(PacketsWithId(0x0B57), std::vector<std::vector<uint8_t>>({expected}));
        EXPECT_EQ(g_windowMgr.GetWindow(341), nullptr);
        EXPECT_EQ(g_windowMgr.GetWindow(342), nullptr);
        EXPECT_TRUE(Mgr().GetItemList().empty());
        EXPECT_TRUE(Mgr().GetMarketList().empty());
        EXPECT_TRUE(Mgr().GetRequiredMaterials().empty());
        EXPECT_EQ(Mgr().GetTotalPrice(), 0);
    });
}

TEST_F(UIExpandedBarterWndTest, CancelClosesAndClearsWithoutARequest) {
    RunInGame([&] {
        OpenMarket({Offer(4, kExBarterPotion, kExBarterPlainType, 10, 100)});
        ASSERT_NE(Purchase(), nullptr);
        DragExRow(*Market(), 0, *Purchase(), "3");
        Purchase()->SendMsg(nullptr, 6, 170);
        EXPECT_TRUE(PacketsWithId(0x0B57).empty());
        EXPECT_EQ(g_windowMgr.GetWindow(342), nullptr);
        EXPECT_TRUE(Mgr().GetItemList().empty());
    });
}

// A buy the purchase check refuses: nothing is sent, the barter is cancelled.
struct ExBarterBuyCase {
    const char* what;
    std::function<void(CClientState&)> prepare;
    const char* count;
    std::string notice;
};

TEST_F(UIExpandedBarterWndTest, ThePurchaseCheckCancelsBeforeAnythingIsSent) {
    const auto withOre = [](CClientState& s) { s.AddItem(Stack(10, kExBarterOre, 10), false); };
    const std::vector<ExBarterBuyCase> cases = {
        // 100 slots taken and the potion would need one more.
        {"no room",
         [](CClientState& s) {
             s.AddItem(Stack(10, kExBarterOre, 10), false);
             for (int32_t n = 1; n < 100; ++n) s.AddItem(Stack(100 + n, 7000 + n, 1), false);
         },
         "1", "no room"},
        // Only 5 ore for 3 potions of 2 ore each.
        {"materials short", [](CClientState& s) { s.AddItem(Stack(10, kExBarterOre, 5), false); }, "3",
         "no materials"},
        // Unidentified ore never counts.
        {"unidentified materials",
         [](CClientState& s) { s.AddItem(Stack(10, kExBarterOre, 50, 0, 0), false); }, "1", "no materials"},
        // 29998 potions held and 3 more: past 30000.
        {"too many of one item",
         [withOre](CClientState& s) {
             withOre(s);
             s.AddItem(Stack(11, kExBarterPotion, 29998), false);
         },
         "3", "hold 30000"},
    };
    const BarterMaterial ore{kExBarterOre, 0, 2, kExBarterPlainType};
    for (const ExBarterBuyCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResetExBarterState();
        CClientState& state = GetClientState();
        c.prepare(state);
        itemwndtest::ChatLineCatcher& chat = CatchChatLines();
        RunInGame([&] {
            OpenMarket({Offer(4, kExBarterPotion, kExBarterPlainType, -1, 1, {ore})});
            ASSERT_NE(Purchase(), nullptr);
            DragExRow(*Market(), 0, *Purchase(), c.count);
            ASSERT_EQ(Mgr().GetItemList().size(), 1u);
            Purchase()->SendMsg(nullptr, 6, 169);
            EXPECT_EQ(Notices(chat), std::vector<std::string>({c.notice}));
            EXPECT_TRUE(PacketsWithId(0x0B57).empty());
            EXPECT_EQ(g_windowMgr.GetWindow(342), nullptr);
            EXPECT_TRUE(Mgr().GetItemList().empty());
        });
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIExpandedBarterWndTest, GripsSnapTheHeightAndHoldTheMarketWidth) {
    struct Case {
        int32_t window;
        int32_t direction;
        int32_t width;
        int32_t height;
        int32_t expectedWidth;
        int32_t expectedHeight;
        int32_t expectedRows;
    };
    const Case cases[] = {
        {341, 7, 300, 300, 366, 320, 4},   // below both limits
        {341, 7, 400, 400, 400, 384, 5},   // the width is free between the limits
        {341, 7, 500, 460, 439, 448, 6},   //
        {341, 7, 439, 900, 439, 512, 7},   // above 549: 549, snapped to 512
        {341, 3, 420, 460, 366, 366, 5},   // another direction changes nothing
        {342, 3, 500, 520, 366, 512, 7},   // the purchase width never changes
        {342, 3, 366, 366, 366, 320, 4},   // its created height snaps too
        {342, 7, 420, 460, 366, 366, 5},   //
    };
    RunInGame([&] {
        for (const Case& c : cases) {
            OpenMarket({});
            auto* window = dynamic_cast<UIExpandedBarterListWnd*>(g_windowMgr.GetWindow(c.window));
            ASSERT_NE(window, nullptr);
            window->SendMsg(nullptr, 14, c.direction, c.width, c.height);
            SCOPED_TRACE(std::to_string(c.window) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
            EXPECT_EQ(window->m_width, c.expectedWidth);
            EXPECT_EQ(window->m_height, c.expectedHeight);
            EXPECT_EQ(window->m_visibleRows, c.expectedRows);
            EXPECT_EQ(window->m_resizeGrip->m_x, c.expectedWidth - 15);
            EXPECT_EQ(window->m_resizeGrip->m_y, c.expectedHeight - 15);
            if (auto* purchase = dynamic_cast<UIExpandedBarterItemPurchaseWnd*>(window)) {
                EXPECT_EQ(purchase->m_buyButton->m_y, c.expectedHeight - 24);
            }
            g_windowMgr.RemoveAllWindows();
        }
    });
}

TEST_F(UIExpandedBarterWndTest, ScrollMessagesAnswerTheClampedChange) {
    RunInGame([&] {
        std::vector<ExpandedBarterItemEntry> offers;
        for (int32_t n = 0; n < 8; ++n) offers.push_back(Offer(n, kExBarterPotion, kExBarterPlainType, 1, 1));
        OpenMarket(offers);
        UIExpandedBartermarketWnd* market = Market();
        ASSERT_NE(market, nullptr);
        EXPECT_EQ(market->m_scrollActive, 1);
        // 8 rows, 5 shown: the first row runs from 0 to 3.
        EXPECT_EQ(market->SendMsg(nullptr, 7, 10), 3);
        EXPECT_EQ(market->m_firstRow, 3);
        EXPECT_EQ(market->SendMsg(nullptr, 7, 0), 0);
        EXPECT_EQ(market->SendMsg(nullptr, 9), -3);  // 3 - 5 + 1, held at 0
        EXPECT_EQ(market->SendMsg(nullptr, 10), 3);  // 0 + 5 - 1, held at 3
        // The wheel moves min(5 - 1, 3) rows, up for a positive turn.
        market->OnWheel(120);
        EXPECT_EQ(market->m_firstRow, 0);
        market->OnWheel(-120);
        EXPECT_EQ(market->m_firstRow, 3);
        // Rows look up from the first shown row.
        EXPECT_EQ(market->EntryPosAt(IconX(), IconY(1)), 4);
        EXPECT_EQ(market->EntryPosAt(IconX(), 17 + 5 * 64), -1);
        EXPECT_EQ(market->EntryPosAt(39, IconY(0)), -1);
        EXPECT_EQ(market->EntryPosAt(366 - 20, IconY(0)), -1);
    });
}

TEST_F(UIExpandedBarterWndTest, ARightClickDescribesTheOfferOrAMaterial) {
    const BarterMaterial ore{kExBarterOre, 0, 2, 3};
    const BarterMaterial gem{kExBarterGem, 5, 1, 6};
    struct Case {
        int32_t x;
        int32_t y;
        bool found;
        int32_t itemId;
        int32_t refine;
        int32_t type;
    };
    // The row spans y 17 .. 80: the upper half holds the offer's icon at x
    // 40 .. 72, the lower half the materials 42 pixels apart from x 72.
    const Case cases[] = {
        {56, 30, true, kExBarterPotion, 0, kExBarterPlainType},
        {100, 30, false, 0, 0, 0},
        {80, 60, true, kExBarterOre, 0, 3},
        {125, 60, true, kExBarterGem, 5, 6},
        {114, 60, false, 0, 0, 0},  // between the two material cells
        {170, 60, false, 0, 0, 0},  // past the last material
        {56, 60, true, kExBarterPotion, 0, kExBarterPlainType},
    };
    RunInGame([&] {
        OpenMarket({Offer(1, kExBarterPotion, kExBarterPlainType, 5, 100, {ore, gem})});
        UIExpandedBartermarketWnd* market = Market();
        ASSERT_NE(market, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
            ITEM_RECORD described;
            ASSERT_EQ(market->DescribeAt(c.x, c.y, described), c.found);
            if (!c.found) continue;
            EXPECT_EQ(ItemIdOf(described), c.itemId);
            EXPECT_EQ(described.m_refine, c.refine);
            EXPECT_EQ(described.m_type, c.type);
        }
    });
}

TEST_F(UIExpandedBarterWndTest, BalloonTextsListMaterialsAndTotals) {
    DescribeItem(kExBarterOre, "Ore", 0xFF808080);
    DescribeItem(kExBarterGem, "Gem", 0xFF808080);
    RunInGame([&] {
        OpenMarket({Offer(1, kExBarterPotion, kExBarterPlainType, 5, 100,
                          {{kExBarterOre, 0, 2, 3}, {kExBarterGem, 5, 1, 3}})});
        // The market shows the amounts per unit, the purchase list per line.
        EXPECT_EQ(Market()->MaterialText(Market()->m_entries[0]), "Ore x 2\n+5 Gem x 1");
        DragExRow(*Market(), 0, *Purchase(), "3");
        EXPECT_EQ(Purchase()->MaterialText(Purchase()->m_entries[0]), "Ore x 6\n+5 Gem x 3");
    });
    int32_t lines = -1;
    EXPECT_EQ(expandedbarter::TotalsText({}, 0, lines), "");
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(expandedbarter::TotalsText({{kExBarterOre, 0, 4, 3}}, 0, lines), "Ore x 4");
    EXPECT_EQ(expandedbarter::TotalsText({}, 5'000'000'000, lines), "\nzido 5000000000");
    // 31 totals: 30 lines, then "...", then the zido line; 30 lines counted.
    std::vector<BarterMaterial> many(31, BarterMaterial{kExBarterOre, 0, 1, 3});
    std::string expected;
    for (int32_t n = 0; n < 30; ++n) expected += "Ore x 1\n";
    expected += "...\nzido 7";
    EXPECT_EQ(expandedbarter::TotalsText(many, 7, lines), expected);
    EXPECT_EQ(lines, 30);
}

TEST_F(UIExpandedBarterWndTest, TheMarketDrawsStockTintedSoldOutOffersAndZido) {
    WriteDataFile(testkit::InterfaceBitmapDataPath("colorchip.bmp"),
                  testkit::ColorChipFile({{2, 2, 0xFFE8E0D0}, {6, 2, 0xFF4060A0}}));
    DescribeItem(kExBarterPotion, "Potion", 0xFFD02020);
    DescribeItem(kExBarterSword, "Sword", 0xFF20D020);
    DescribeItem(kExBarterGem, "Gem", 0xFF2020D0);
    RunInGame([&] {
        OpenMarket({Offer(1, kExBarterPotion, kExBarterPlainType, 5, 100, {{kExBarterGem, 5, 1, 3}}),
                    Offer(2, kExBarterSword, kExBarterEquipType, 0, 2500, {{kExBarterGem, 0, 2, 3}})});
        UIExpandedBartermarketWnd* market = Market();
        ASSERT_NE(market, nullptr);
        TakeTextDraws();
        Draw(*market);
        const std::vector<std::string> draws = TakeTextDraws();
        const auto drawn = [&](const std::string& expected) {
            return std::find(draws.begin(), draws.end(), expected) != draws.end();
        };
        // The zido right-aligned at 366 - 20 (6-pixel characters), y 60 + 64j.
        EXPECT_TRUE(drawn("100 z@" + std::to_string(346 - 6 * 5) + ",60#000000")) << testing::PrintToString(draws);
        EXPECT_TRUE(drawn("2500 z@" + std::to_string(346 - 6 * 6) + ",124#000000"));
        // The +5 of the gem in white at (84, 49); the +0 gem shows none.
        EXPECT_TRUE(drawn("+5@84,49#FFFFFF"));
        EXPECT_FALSE(drawn("+0@84,113#FFFFFF"));

        // Row 0 is highlighted (from x 72, 60 high from y 19); row 1 is not.
        EXPECT_TRUE(SameColour(Pixel(*market, 300, 19 + 1), 0x4060A0));
        EXPECT_TRUE(SameColour(Pixel(*market, 300, 19 + 58), 0x4060A0));
        EXPECT_FALSE(SameColour(Pixel(*market, 300, 19 + 64 + 1), 0x4060A0));
        // The offer in stock in its own colour at (44, 21), its material at
        // (76, 49); the sold-out offer and its material tinted grey.
        EXPECT_TRUE(SameColour(Pixel(*market, 44 + 3, 21 + 3), 0xD02020));
        EXPECT_TRUE(SameColour(Pixel(*market, 76 + 3, 49 + 20), 0x2020D0));
        for (const auto& [x, y] : {std::pair{44 + 3, 21 + 64 + 3}, std::pair{76 + 3, 49 + 64 + 20}}) {
            const uint32_t pixel = Pixel(*market, x, y);
            const uint32_t r = pixel & 0xFF;
            const uint32_t g = (pixel >> 8) & 0xFF;
            const uint32_t b = (pixel >> 16) & 0xFF;
            EXPECT_TRUE(r == g && g == b) << x << "," << y << " " << std::hex << pixel;
        }

        // The purchase line's zido is the price times its amount, its
        // material amount the amount per unit times it.
        DragExRow(*market, 0, *Purchase(), "3");
        UIExpandedBarterItemPurchaseWnd* purchase = Purchase();
        TakeTextDraws();
        Draw(*purchase);
        const std::vector<std::string> lineDraws = TakeTextDraws();
        const auto lineDrawn = [&](const std::string& expected) {
            return std::find(lineDraws.begin(), lineDraws.end(), expected) != lineDraws.end();
        };
        EXPECT_TRUE(lineDrawn("300 z@" + std::to_string(346 - 6 * 5) + ",60#000000"))
            << testing::PrintToString(lineDraws);
        // The gem's count, 1 x 3, beside its icon at (76, 49).
        EXPECT_TRUE(lineDrawn("3@91,64#FFFFFF"));
    });
}

}  // namespace
