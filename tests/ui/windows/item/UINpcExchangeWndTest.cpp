/*
 * Drives the shop window and the exchange window together through the window manager and checks
 * the lists, requests, packets, snapshots and pixels that result. The fixture fills the shop list
 * in the client state, and opening the windows gives one of them its mode and the other its
 * exchange kind. Drags and double clicks then move entries between m_shopItemList and
 * m_sellItemList, which the tests read back as index and count pairs. Window work runs inside
 * RunInGame, and both windows must be open before a row is dragged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../NumberedMessageTable.h"
#include "ItemWindowTestSupport.h"
#include "app/CMode.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStaticText.h"
#include "ui/controls/UITransBalloonText.h"
#include "ui/windows/item/UIItemDropCntWnd.h"
#include "ui/windows/item/UIItemSellWnd2.h"
#include "ui/windows/item/UIItemShopWnd2.h"

namespace {

using windowtest::M;

// Reappears in the refresh message, the requests, the packets and the saved data. It must be
// non-zero, since 0 stands for an unset kind in the restore test, and must fit in one byte, since
// the expected byte lists use it as a single element followed by zeros.
constexpr int32_t kExchangeKind = 2;
constexpr int32_t kExchangeGemId = 990;
constexpr int32_t kExchangeStoneId = 991;

// The qualifying inventory items as the exchange-list handler lists them:
// copies with their amounts and the placeholder prices 1 and 2.
class UINpcExchangeWndTest : public itemwndtest::ItemWindowTest {
protected:
    // Every test starts with ten gems at index 5 in row 0 and one stone at index 6 in row 1. The
    // row numbers used for clicks depend on this order.
    UINpcExchangeWndTest() {
        DescribeItem(kExchangeGemId, "Gem", 0xFFC01010);
        DescribeItem(kExchangeStoneId, "Stone", 0xFF10C010);
        WindowLayout& layout = g_windowMgr.GetWindowLayout();
        layout.itemShopWnd.SetDefault();
        layout.itemSellWnd.SetDefault();
        g_windowMgr.m_shopQuickMoveOption = 0;
        AddListed(Item(5, kExchangeGemId, 3, 10));
        AddListed(Item(6, kExchangeStoneId, 3, 1));
    }
    // The option lives in the global window manager and outlasts the fixture, so a test that
    // turned it on must not leave it set for the next one.
    ~UINpcExchangeWndTest() override { g_windowMgr.m_shopQuickMoveOption = 0; }

    // The inventory call comes before the prices are set, so only the record handed to the shop
    // list carries 1 and 2. Taking the record by value leaves the caller's own untouched.
    static void AddListed(ITEM_RECORD item) {
        GetClientState().AddItem(item, false);
        item.m_price = 1;
        item.m_salePrice = 2;
        GetClientState().AppendShopItem(item);
    }
    // The shop window is put into its mode before its refresh, and the exchange window learns its
    // kind from the refresh argument. A window that could not be made is skipped here, so tests
    // assert on the pointers afterwards.
    static void OpenExchange() {
        if (UIWindow* shop = g_windowMgr.MakeWindow(UIItemShopWnd2::kWindowId)) {
            shop->SendMsg(nullptr, UIItemShopWnd2::kMsgSetMode);
            shop->SendMsg(nullptr, UIItemBaseWnd::kMsgRefresh);
        }
        if (UIWindow* exchange = g_windowMgr.MakeWindow(UIItemSellWnd2::kWindowId))
            exchange->SendMsg(nullptr, UIItemBaseWnd::kMsgRefresh, kExchangeKind);
    }
    // Gives null when the window is not open, which lets tests use it as an existence check too.
    static UIItemShopWnd2* ShopWindow() {
        return dynamic_cast<UIItemShopWnd2*>(g_windowMgr.GetWindow(UIItemShopWnd2::kWindowId));
    }
    static UIItemSellWnd2* ExchangeWindow() {
        return dynamic_cast<UIItemSellWnd2*>(g_windowMgr.GetWindow(UIItemSellWnd2::kWindowId));
    }
    // Presses on a row of the shop window and drops the drag on the exchange window.
    static void DragRowOver(int32_t row) {
        UIItemShopWnd2* shop = ShopWindow();
        UIItemSellWnd2* exchange = ExchangeWindow();
        // Rows are 32 pixels apart, so row 0 is pressed at y 30 and row 1 at y 62. The press is
        // relative to the window, while the drop adds the exchange window's own position.
        shop->OnLBtnDown(50, 30 + 32 * row);
        GameMode().DropDrag(exchange->m_x + 60, exchange->m_y + 30);
    }
    // (index, count) of a list.
    static std::vector<std::pair<int32_t, int32_t>> Entries(const std::list<ITEM_RECORD>& list) {
        // Keeps the list order, so comparisons also check where a moved entry lands.
        std::vector<std::pair<int32_t, int32_t>> entries;
        for (const ITEM_RECORD& entry : list) entries.emplace_back(entry.m_index, entry.m_count);
        return entries;
    }
    using Pairs = std::vector<std::pair<int32_t, int32_t>>;
};

TEST_F(UINpcExchangeWndTest, ASingleItemMovesAtOnceAndAStackAsksHowMany) {
    CClientState& state = GetClientState();
    // A failed ASSERT inside the lambda leaves only the lambda; the test body goes on after
    // RunInGame.
    RunInGame([&] {
        OpenExchange();
        ASSERT_NE(ShopWindow(), nullptr);
        ASSERT_NE(ExchangeWindow(), nullptr);
        EXPECT_EQ(ShopWindow()->m_sellMode, 1);
        EXPECT_EQ(ShopWindow()->m_titleText->GetText(), M(1568));

        DragRowOver(1);  // the single stone
        EXPECT_EQ(Entries(state.m_sellItemList), (Pairs{{6, 1}}));
        EXPECT_EQ(Entries(state.m_shopItemList), (Pairs{{5, 10}}));

        DragRowOver(0);  // ten gems: the count window asks
        auto* count = dynamic_cast<UIItemDropCntWnd*>(g_windowMgr.GetWindow(UIItemDropCntWnd::kWindowId));
        ASSERT_NE(count, nullptr);
        ASSERT_EQ(count->m_isShown, 1);
        // Four of the ten gems move: the shop entry drops to 6 and a new entry of 4 is appended
        // behind the stone.
        count->m_countEdit->SetText("4");
        count->SendMsg(nullptr, kWndMsgCommand, UIItemDropCntWnd::kOkId);
        EXPECT_EQ(Entries(state.m_sellItemList), (Pairs{{6, 1}, {5, 4}}));
        EXPECT_EQ(Entries(state.m_shopItemList), (Pairs{{5, 6}}));
        ASSERT_EQ(ExchangeWindow()->m_items.size(), 2u);
        ASSERT_EQ(ShopWindow()->m_items.size(), 1u);

        // Back: a press on the exchange row drags the offered amount; with the
        // quick-move option a double click moves all of it back.
        g_windowMgr.m_shopQuickMoveOption = 1;
        // y 62 is the second exchange row, the four gems. They merge with the six left in the shop
        // into one entry of 10 instead of forming a second entry.
        ExchangeWindow()->OnLBtnDblClk(50, 30 + 32);
        EXPECT_EQ(Entries(state.m_sellItemList), (Pairs{{6, 1}}));
        EXPECT_EQ(Entries(state.m_shopItemList), (Pairs{{5, 10}}));
    });
}

TEST_F(UINpcExchangeWndTest, TheQuickMoveOptionMovesAWholeStackWithADoubleClick) {
    CClientState& state = GetClientState();
    RunInGame([&] {
        OpenExchange();
        UIItemShopWnd2* shop = ShopWindow();
        ASSERT_NE(shop, nullptr);
        // Without the option a double click does nothing.
        shop->OnLBtnDblClk(50, 30);
        EXPECT_TRUE(state.m_sellItemList.empty());
        // The check box sets the option.
        shop->m_optionCheckBox->OnLBtnDown(1, 1);
        EXPECT_EQ(g_windowMgr.m_shopQuickMoveOption, 1);
        shop->OnLBtnDblClk(50, 30);
    });
    // Row 0 was double clicked, so all ten gems moved without a count being asked and the stone
    // stayed.
    EXPECT_EQ(Entries(state.m_sellItemList), (Pairs{{5, 10}}));
    EXPECT_EQ(Entries(state.m_shopItemList), (Pairs{{6, 1}}));
}

TEST_F(UINpcExchangeWndTest, ExchangeAsksFirstAndSendsTheKindWithTheChosenItems) {
    // One run of the dialog: whether the stone is dragged over first, which command is sent, how a
    // message box would be answered, and what must follow.
    struct Case {
        const char* name;
        bool choose;
        int32_t button;
        int32_t boxAnswer;
        std::vector<int32_t> expectRequests;
        size_t expectBoxes;
        std::vector<std::vector<uint8_t>> expectPackets;
        bool expectClosed;
    };
    // The packets are little-endian: id 0x07E4, total length, kind, then 1 for a confirmed
    // exchange or 0 for a declined one, then index and amount per item. Confirming the stone gives
    // 2+2+4+4+4 = 16 bytes; declining gives 12, with no items even if one was chosen.
    const Case cases[] = {
        {"nothing chosen", false, 169, 172, {}, 0, {}, false},
        {"yes",
         true,
         169,
         172,
         {266},
         1,
         {{0xE4, 0x07, 16, 0, kExchangeKind, 0, 0, 0, 1, 0, 0, 0, 6, 0, 1, 0}},
         true},
        {"no", true, 169, 173, {267}, 1, {{0xE4, 0x07, 12, 0, kExchangeKind, 0, 0, 0, 0, 0, 0, 0}}, true},
        {"cancel",
         false,
         170,
         172,
         {267},
         0,
         {{0xE4, 0x07, 12, 0, kExchangeKind, 0, 0, 0, 0, 0, 0, 0}},
         true},
    };
    for (const Case& c : cases) {
        CClientState& state = GetClientState();
        // The lists live in the client state and already hold the fixture's entries, so they are
        // emptied before being filled again.
        state.ClearShopItemLists();
        AddListed(Item(5, kExchangeGemId, 3, 10));
        AddListed(Item(6, kExchangeStoneId, 3, 1));
        m_calls.clear();
        m_boxes.clear();
        // Packets from earlier cases remain recorded, so only those after this count are compared.
        const size_t packetsBefore = PacketsWithId(0x07E4).size();
        RunInGame(
            [&] {
                OpenExchange();
                if (c.choose) DragRowOver(1);
                // Drops whatever opening and dragging recorded, so the list below holds just what
                // the button caused.
                m_calls.clear();
                ExchangeWindow()->SendMsg(nullptr, kWndMsgCommand, c.button);
                std::vector<int32_t> requests;
                for (const itemwndtest::ItemModeCall& call : Requests()) {
                    requests.push_back(call.message);
                    EXPECT_EQ(call.a1, kExchangeKind) << c.name;
                }
                EXPECT_EQ(requests, c.expectRequests) << c.name;
                EXPECT_EQ(g_windowMgr.GetWindow(UIItemShopWnd2::kWindowId) == nullptr, c.expectClosed)
                    << c.name;
                EXPECT_EQ(g_windowMgr.GetWindow(UIItemSellWnd2::kWindowId) == nullptr, c.expectClosed)
                    << c.name;
                // The case with nothing chosen leaves both windows open; removing them lets the
                // next case open fresh ones.
                g_windowMgr.DeleteWindow(UIItemShopWnd2::kWindowId);
                g_windowMgr.DeleteWindow(UIItemSellWnd2::kWindowId);
            },
            c.boxAnswer);
        EXPECT_EQ(m_boxes.empty(), c.expectBoxes == 0) << c.name;
        if (c.expectBoxes == 1 && !m_boxes.empty()) {
            EXPECT_EQ(m_boxes.front(), M(1584)) << c.name;
        }
        const std::vector<std::vector<uint8_t>> packets = PacketsWithId(0x07E4);
        EXPECT_EQ(std::vector<std::vector<uint8_t>>(
                      packets.begin() + static_cast<std::ptrdiff_t>(packetsBefore), packets.end()),
                  c.expectPackets)
            << c.name;
        // In the yes and no cases the stone was in this list, so closing must have emptied it.
        if (c.expectClosed) {
            EXPECT_TRUE(state.m_sellItemList.empty()) << c.name;
        }
    }
}

TEST_F(UINpcExchangeWndTest, TheKindSurvivesRefreshesAndSnapshots) {
    RunInGame([&] {
        OpenExchange();
        UIItemSellWnd2* exchange = ExchangeWindow();
        ASSERT_NE(exchange, nullptr);
        // A refresh carrying 0 must keep the kind already set.
        exchange->SendMsg(nullptr, UIItemBaseWnd::kMsgRefresh, 0);
        EXPECT_EQ(exchange->m_exchangeKind, kExchangeKind);
        const std::vector<uint8_t> saved = exchange->GetSaveData();
        // Three records, each a 2-byte tag and a 4-byte length: 20800 empty, 20802 with the 4-byte
        // kind, 20801 empty, 22 bytes in all.
        EXPECT_EQ(saved, (std::vector<uint8_t>{0x40, 0x51,          0, 0, 0, 0,    0x42, 0x51, 4, 0, 0,
                                               0,    kExchangeKind, 0, 0, 0, 0x41, 0x51, 0,    0, 0, 0}));

        // Restoring is expected to bring the shop window back, so it must be gone first or the
        // check would see the old one.
        g_windowMgr.DeleteWindow(UIItemShopWnd2::kWindowId);
        exchange->m_exchangeKind = 0;
        // The opening tag decides whether the shop window returns, and the kind record is judged
        // separately. A length of 2, or one of 8 with only 4 bytes left, leaves the kind at 0
        // while the shop still opens.
        const struct {
            std::vector<uint8_t> bytes;
            int32_t expectKind;
            bool expectShop;
        } cases[] = {
            {{0x41, 0x51, 0, 0, 0, 0, 0x42, 0x51, 4, 0, 0, 0, 7, 0, 0, 0}, 0, false},  // not begun by 20800
            {{0x40, 0x51, 0, 0, 0, 0, 0x42, 0x51, 2, 0, 0, 0, 7, 0, 0x41, 0x51, 0, 0, 0, 0},
             0,
             true},                                                                   // 2 bytes
            {{0x40, 0x51, 0, 0, 0, 0, 0x42, 0x51, 8, 0, 0, 0, 7, 0, 0, 0}, 0, true},  // past the end
            {saved, kExchangeKind, true},
        };
        for (const auto& c : cases) {
            exchange->m_exchangeKind = 0;
            exchange->SendMsg(nullptr, UIItemSellWnd2::kMsgRestore,
                              reinterpret_cast<intptr_t>(c.bytes.data()),
                              static_cast<intptr_t>(c.bytes.size()));
            EXPECT_EQ(exchange->m_exchangeKind, c.expectKind);
            EXPECT_EQ(ShopWindow() != nullptr, c.expectShop);
            if (ShopWindow() != nullptr) {
                EXPECT_EQ(ShopWindow()->m_sellMode, 1);
            }
            // Without this the next case would find the window opened by the previous one.
            g_windowMgr.DeleteWindow(UIItemShopWnd2::kWindowId);
        }
    });
}

TEST_F(UINpcExchangeWndTest, RowsShowCountAndNameAndTheBalloonShowsThePlaceholderPrices) {
    // The list's panel and the highlight's colour chips.
    WriteDataFile(testkit::InterfaceBitmapDataPath("colorchip.bmp"),
                  testkit::ColorChipFile({{2, 2, 0xFFE8E0D0}, {6, 2, 0xFF506070}}));
    RunInGame([&] {
        OpenExchange();
        UIItemShopWnd2* shop = ShopWindow();
        ASSERT_NE(shop, nullptr);
        Draw(*shop);
        // Icons start at x 44, y 21, one per 32-pixel row, and show the colours given to
        // DescribeItem in the constructor.
        EXPECT_TRUE(SameColour(Pixel(*shop, 44 + 2, 21 + 2), 0xC01010));
        EXPECT_TRUE(SameColour(Pixel(*shop, 44 + 2, 21 + 32 + 2), 0x10C010));
        // The selected row is highlighted from x 72 over 191 pixels.
        shop->OnLBtnDown(50, 30 + 32);
        // The press also began a drag; ending it leaves just the selection to be drawn.
        GameMode().SendMsg(CGameMode::kMsgEndItemDrag);
        Draw(*shop);
        EXPECT_EQ(shop->m_selectedIndex, 1);
        // x 262 is the last of the 191 highlighted pixels. Row 0 is checked at the same x below
        // and must still show the panel colour.
        EXPECT_TRUE(SameColour(Pixel(*shop, 72 + 190, 19 + 32 + 1), 0x506070));
        EXPECT_TRUE(SameColour(Pixel(*shop, 72, 19 + 32 + 27), 0x506070));
        EXPECT_TRUE(SameColour(Pixel(*shop, 72 + 190, 19 + 1), 0xE8E0D0));

        shop->OnMouseHover(50, 30);
        const CMode* mode = g_modeHost.GetCurrentMode();
        ASSERT_NE(mode->GetBalloon(), nullptr);
        ASSERT_FALSE(mode->GetBalloon()->m_lines.empty());
        // Name, amount, message 588, then the two prices set by AddListed.
        EXPECT_EQ(mode->GetBalloon()->m_lines.front(), "Gem 10 " + M(588) + " 1 -> 2 Zido");
    });
}

}  // namespace
