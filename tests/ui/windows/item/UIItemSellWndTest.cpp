/*
 * Runs the sell window and the shop window side by side inside a running game and checks that
 * pieces move between the two lists in the client state without being lost or doubled. A test
 * first puts stacks into the inventory, then opens a sell offer that refers to them by inventory
 * index, then opens the windows and drags, double-clicks or sends messages. What the windows show,
 * what the client state holds and what the game mode and the network receive are compared
 * afterwards. The quick move option of the window manager decides whether a larger stack raises
 * the count question.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ShopWindowTestSupport.h"

namespace {

using windowtest::M;
using SellList = std::vector<std::pair<std::string, int32_t>>;

class UIItemSellWndTest : public shopwndtest::ShopWindowTest {
protected:
    // Two inventory stacks the NPC buys: ten of 1601 at 100 (paid 800) and
    // one of 1602 at 50.
    void OpenHerbShop() {
        // The inventory indices 5 and 6 return in the offers below; they, not the item ids, tie an
        // offer to its stack.
        AddToInventory(Item(5, 1601, 0, 10));
        AddToInventory(Item(6, 1602, 0, 1));
        // The last two numbers are the listed price and the price paid; totals are built from the
        // second, so 1601 counts 800 and not 100.
        OpenSellShop({SellOffer(5, 1601, 10, 100, 800), SellOffer(6, 1602, 1, 50, 50)});
    }
    // Looks up by inventory index, not by row, so it can still be asked after the row has left the
    // shop window; a stack moved whole reads 0.
    static int32_t ShopAmount(int32_t index) { return GetClientState().GetShopItemCountByIndex(index); }
};

TEST_F(UIItemSellWndTest, ItOpensAtItsDefaultPlacement) {
    RunInGame([&] {
        UIItemSellWnd* sell = OpenSell();
        ASSERT_NE(sell, nullptr);
        EXPECT_EQ(sell->m_x, 280);
        EXPECT_EQ(sell->m_y, 280);
        EXPECT_EQ(sell->m_width, 280);
        EXPECT_EQ(sell->m_height, 152);
        // 114 / 32 gives 3 full rows; the 18 pixels left over show no partial row.
        EXPECT_EQ(sell->m_visibleRows, (152 - 38) / 32);
        EXPECT_EQ(sell->m_totalText->GetText(), "Total : 0 Zido");
    });
}

TEST_F(UIItemSellWndTest, AStackOfOneMovesAtOnceAndALargerStackAsksHowMany) {
    RunInGame([&] {
        OpenHerbShop();
        UIItemShopWnd* shop = OpenShop();
        UIItemSellWnd* sell = OpenSell();
        // Row 1 is the single 1602. With one piece there is nothing to ask, so the drop itself
        // must finish the move and end the drag.
        DragRow(*shop, 1, *sell);
        EXPECT_FALSE(CountAsked());
        EXPECT_EQ(ListOf(false), (SellList{{"1602", 1}}));
        EXPECT_EQ(ShopAmount(6), 0);
        EXPECT_FALSE(GameMode().IsDragging());

        DragRow(*shop, 0, *sell);
        EXPECT_TRUE(CountAsked());
        // The answer splits the stack: 4 pieces go to the sell list and 10 - 4 = 6 stay on offer.
        AnswerCount("4");
        // The list keeps the order in which the items were moved, so 1602 stays ahead of 1601
        // although its index is higher.
        EXPECT_EQ(ListOf(false), (SellList{{"1602", 1}, {"1601", 4}}));
        EXPECT_EQ(ShopAmount(5), 6);
        // The row of 1602 must be gone, not shown with 0 pieces; the assertion also guards the
        // call of front() below.
        ASSERT_EQ(shop->m_items.size(), 1u);
        EXPECT_EQ(shop->m_items.front().m_count, 6);
        EXPECT_EQ(sell->m_items.size(), 2u);
        // 1 x 50 + 4 x 800.
        EXPECT_EQ(sell->m_totalText->GetText(), "Total : 3,250 Zido");
    });
}

TEST_F(UIItemSellWndTest, ThreeItemsOfAThousandMillionTotalThreeThousandMillion) {
    RunInGame([&] {
        for (int32_t index : {5, 6, 7}) AddToInventory(Item(index, 1600 + index, 0, 1));
        OpenSellShop({SellOffer(5, 1605, 1, 1'000'000'000, 1'000'000'000),
                      SellOffer(6, 1606, 1, 1'000'000'000, 1'000'000'000),
                      SellOffer(7, 1607, 1, 1'000'000'000, 1'000'000'000)});
        // Fills the sell list directly in the client state, past the shop window, with the same
        // indices and ids as the offers.
        for (int32_t index : {5, 6, 7})
            GetClientState().AddSellItem(SellOffer(index, 1600 + index, 1, 1'000'000'000, 1'000'000'000));
        UIItemSellWnd* sell = OpenSell();
        // As no window moved these items, message 23 is sent to have the rows and the total
        // rebuilt from the client state.
        sell->SendMsg(nullptr, 23);
        EXPECT_EQ(sell->m_items.size(), 3u);
        // 3,000,000,000 is above 2,147,483,647, the largest signed 32-bit value, so the sum has to
        // be kept in a wider type although each price fits.
        EXPECT_EQ(sell->m_totalText->GetText(), "Total : 3,000,000,000 Zido");
    });
}

TEST_F(UIItemSellWndTest, WithQuickMoveADoubleClickMovesWholeStacksBothWays) {
    RunInGame([&] {
        OpenHerbShop();
        UIItemShopWnd* shop = OpenShop();
        UIItemSellWnd* sell = OpenSell();
        // With the option off, a double click on a stack of ten must not move anything by itself.
        shop->OnLBtnDblClk(RowX(), RowY(0));
        EXPECT_TRUE(ListOf(false).empty());
        // Message 18 ends what the first double click may have left behind, so that the second one
        // starts without a drag.
        GameMode().SendMsg(18);

        g_windowMgr.m_shopQuickMoveOption = 1;
        shop->OnLBtnDblClk(RowX(), RowY(0));
        // Ten pieces would raise the count question on a normal drop; quick move takes the full
        // stack instead.
        EXPECT_FALSE(CountAsked());
        EXPECT_EQ(ListOf(false), (SellList{{"1601", 10}}));
        EXPECT_EQ(ShopAmount(5), 0);

        // The same gesture in the other window is the exact reverse: the list is empty again and
        // the shop is back at 10.
        sell->OnLBtnDblClk(RowX(), RowY(0));
        EXPECT_TRUE(ListOf(false).empty());
        EXPECT_EQ(ShopAmount(5), 10);
        EXPECT_FALSE(GameMode().IsDragging());
    });
}

TEST_F(UIItemSellWndTest, MovingBackAStackAsksHowManyWithoutQuickMove) {
    RunInGame([&] {
        OpenHerbShop();
        UIItemShopWnd* shop = OpenShop();
        UIItemSellWnd* sell = OpenSell();
        // Quick move is on just long enough to list all ten without a question; it must be off
        // again before the drag whose question is tested.
        g_windowMgr.m_shopQuickMoveOption = 1;
        shop->OnLBtnDblClk(RowX(), RowY(0));
        g_windowMgr.m_shopQuickMoveOption = 0;
        DragRow(*sell, 0, *shop);
        EXPECT_TRUE(CountAsked());
        // Taking back 3 leaves 10 - 3 = 7 listed, and the shop, which was at 0, offers 3 again.
        AnswerCount("3");
        EXPECT_EQ(ListOf(false), (SellList{{"1601", 7}}));
        EXPECT_EQ(ShopAmount(5), 3);
    });
}

TEST_F(UIItemSellWndTest, PressingBesideTheIconDescribesTheRowAndDragsIt) {
    RunInGame([&] {
        OpenHerbShop();
        UIItemShopWnd* shop = OpenShop();
        UIItemSellWnd* sell = OpenSell();
        g_windowMgr.m_shopQuickMoveOption = 1;
        shop->OnLBtnDblClk(RowX(), RowY(0));
        // Window 12 must be absent before the press, otherwise the check after it would prove
        // nothing.
        EXPECT_EQ(g_windowMgr.GetWindow(12), nullptr);
        // 80 pixels right of the icon still belongs to the row, so the press has to hit the item
        // there too.
        sell->OnLBtnDown(RowX() + 80, RowY(0));
        EXPECT_NE(g_windowMgr.GetWindow(12), nullptr);
        ASSERT_TRUE(GameMode().IsDragging());
        // Source 5 marks a drag out of the sell list; the shop list uses 3. The receiving window
        // tells the two apart by this number.
        EXPECT_EQ(GameMode().m_dragItemInfo.Source(), 5);
        EXPECT_EQ(GameMode().m_dragItemInfo.Count(), 10);
    });
}

TEST_F(UIItemSellWndTest, AnAmountTheBagNoLongerHoldsStaysOfferedInTheShop) {
    // The shop list still offers ten, the inventory holds three.
    AddToInventory(Item(5, 1601, 0, 3));
    RunInGame([&] {
        OpenSellShop({SellOffer(5, 1601, 10, 100, 800)});
        UIItemShopWnd* shop = OpenShop();
        UIItemSellWnd* sell = OpenSell();
        // Quick move makes the drop try all ten at once, without a question in which a smaller
        // amount could be typed.
        g_windowMgr.m_shopQuickMoveOption = 1;
        m_calls.clear();
        DragRow(*shop, 0, *sell);
        // 10 is more than the 3 held, and the move is refused as a whole: it is not cut down to 3.
        EXPECT_TRUE(ListOf(false).empty());
        EXPECT_EQ(ShopAmount(5), 10);
        EXPECT_GE(DragEnds(), 1);

        // An item no longer in the shop list is ignored; the drag ends.
        GameMode().BeginItemDrag(3, Item(9, 1700, 0, 1), 1, -1);
        // DropDrag takes screen coordinates, so the window's position is added to the row offset.
        // The source is the shop's own 3, which leaves the unknown index 9 as the reason for the
        // refusal.
        GameMode().DropDrag(sell->m_x + RowX(), sell->m_y + RowY(0));
        EXPECT_TRUE(ListOf(false).empty());
        EXPECT_FALSE(GameMode().IsDragging());
    });
}

TEST_F(UIItemSellWndTest, SellSendsTheListAndClosesBothWindows) {
    RunInGame([&] {
        OpenHerbShop();
        UIItemShopWnd* shop = OpenShop();
        UIItemSellWnd* sell = OpenSell();
        DragRow(*shop, 0, *sell);
        AnswerCount("4");
        // Forgets the messages of the drag and the count answer, so that the list below holds
        // those of the button alone.
        m_calls.clear();
        sell->SendMsg(sell->m_controls[0], 6, UIItemSellWnd::kSellButtonId);
        // Message 35 goes with the sale and 40 with the closing; a stale list or the cancel button
        // gives 40 alone.
        EXPECT_EQ(ModeMessages(), (std::vector<int32_t>{35, 40}));
        // {id, length 8, index 5, count 4}.
        const auto packets = PacketsWithId(0x00C9);
        ASSERT_EQ(packets.size(), 1u);
        // Numbers are little-endian 16-bit values and the length counts the header: 4 bytes of id
        // and length plus 4 for one item make 8.
        EXPECT_EQ(packets[0], (std::vector<uint8_t>{0xC9, 0x00, 8, 0, 5, 0, 4, 0}));
        EXPECT_EQ(g_windowMgr.GetWindow(22), nullptr);
        EXPECT_EQ(g_windowMgr.GetWindow(24), nullptr);
        EXPECT_EQ(GetClientState().GetShopItemListSize(), 0);
        EXPECT_EQ(GetClientState().GetSellItemCount(), 0);
    });
}

TEST_F(UIItemSellWndTest, AnEmptyOrStaleSellListSendsNothingButStillCloses) {
    RunInGame([&] {
        // Empty.
        OpenHerbShop();
        m_calls.clear();
        // The window pointer is not kept, because the button closes the window. The sender is null
        // here, so the button id alone has to select the action.
        OpenSell()->SendMsg(nullptr, 6, UIItemSellWnd::kSellButtonId);
        EXPECT_TRUE(PacketsWithId(0x00C9).empty());
        EXPECT_EQ(g_windowMgr.GetWindow(24), nullptr);

        // The inventory shrank below the listed amount.
        OpenSellShop({SellOffer(5, 1601, 10, 100, 800)});
        UIItemShopWnd* shop = OpenShop();
        UIItemSellWnd* sell = OpenSell();
        g_windowMgr.m_shopQuickMoveOption = 1;
        shop->OnLBtnDblClk(RowX(), RowY(0));
        ASSERT_EQ(ListOf(false), (SellList{{"1601", 10}}));
        // Leaves 10 - 2 = 8 pieces in the inventory while the sell list still names 10.
        GetClientState().RemoveItem(5, 2);
        m_calls.clear();
        sell->SendMsg(nullptr, 6, UIItemSellWnd::kSellButtonId);
        // One entry the inventory can't cover stops the sale: no 35 and no packet, but the windows
        // close and the list is emptied as after a sale.
        EXPECT_EQ(ModeMessages(), (std::vector<int32_t>{40}));
        EXPECT_TRUE(PacketsWithId(0x00C9).empty());
        EXPECT_EQ(g_windowMgr.GetWindow(22), nullptr);
        EXPECT_EQ(GetClientState().GetSellItemCount(), 0);
    });
}

TEST_F(UIItemSellWndTest, CancelClosesBothWindowsAndClearsTheLists) {
    RunInGame([&] {
        OpenHerbShop();
        m_calls.clear();
        OpenSell()->SendMsg(nullptr, 6, UIItemSellWnd::kCancelButtonId);
        EXPECT_EQ(ModeMessages(), (std::vector<int32_t>{40}));
        EXPECT_EQ(g_windowMgr.GetWindow(22), nullptr);
        EXPECT_EQ(g_windowMgr.GetWindow(24), nullptr);
        EXPECT_EQ(GetClientState().GetShopItemListSize(), 0);
    });
}

TEST_F(UIItemSellWndTest, TheSnapshotIsTwoEmptyRecordsAndOnlyAWholeOneRestores) {
    RunInGame([&] {
        UIItemSellWnd* sell = OpenSell();
        ASSERT_NE(sell, nullptr);
        // 20750 = 0x510E, 20751 = 0x510F.
        const std::vector<uint8_t> saved = sell->GetSaveData();
        // Each record is a 16-bit id and a 32-bit length, both little-endian; with length 0 that
        // makes 6 bytes, 12 for the pair.
        EXPECT_EQ(saved, (std::vector<uint8_t>{0x0E, 0x51, 0, 0, 0, 0, 0x0F, 0x51, 0, 0, 0, 0}));
        // The fourth case gives a record the length 0x7FFFFFFF, which runs far past the data, so
        // the end record behind it must not be found. The last case has an unknown record with two
        // bytes of content; it is skipped by its length and the end record after it still counts.
        const struct {
            std::vector<uint8_t> bytes;
            bool restores;
        } cases[] = {
            {saved, true},
            {{0x0F, 0x51, 0, 0, 0, 0, 0x0F, 0x51, 0, 0, 0, 0}, false},  // does not start with 20750
            {{0x0E, 0x51, 0, 0, 0, 0, 0x0F}, false},                    // cut inside the second header
            {{0x0E, 0x51, 0, 0, 0, 0, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0x0F, 0x51, 0, 0, 0, 0}, false},
            {{0x0E, 0x51, 0, 0, 0, 0, 0x01, 0x00, 2, 0, 0, 0, 9, 9, 0x0F, 0x51, 0, 0, 0, 0}, true},
        };
        for (const auto& c : cases) {
            // The shop window of the previous case has to go first; one found afterwards then
            // comes from this restore.
            g_windowMgr.DeleteWindow(22);
            sell->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(c.bytes.data()),
                          static_cast<intptr_t>(c.bytes.size()));
            auto* shop = dynamic_cast<UIItemShopWnd*>(g_windowMgr.GetWindow(22));
            EXPECT_EQ(shop != nullptr, c.restores) << c.bytes.size();
            if (shop != nullptr) {
                EXPECT_EQ(shop->m_sellMode, 1);
            }
        }
    });
}

TEST_F(UIItemSellWndTest, HoverTextsShowAmountAndPrices) {
    DescribeItem(1601, "Herb", 0xFF303030);
    ITEM_RECORD same = SellOffer(5, 1601, 4, 1200, 1200);
    ITEM_RECORD dearer = SellOffer(5, 1601, 4, 1000, 1200);
    // Copied before the option count is set, so it differs from the plain item in the "o1" part of
    // the text alone.
    ITEM_RECORD optioned = same;
    optioned.m_optionCount = 1;
    RunInGame([&] {
        UIItemSellWnd* sell = OpenSell();
        ASSERT_NE(sell, nullptr);
        EXPECT_EQ(sell->HoverText(same), "Herb 4 ea 1,200 Zido");
        // When the two prices differ both are shown, and only the price paid gets the thousands
        // comma.
        EXPECT_EQ(sell->HoverText(dearer), "Herb 4 ea 1000 -> 1,200 Zido");
        EXPECT_EQ(sell->HoverText(optioned), "Herb o1 4 ea 1,200 Zido");
    });
}

TEST_F(UIItemSellWndTest, RowsShowTheHighlightTheIconAndBothPrices) {
    WriteDataFile(testkit::InterfaceBitmapDataPath("colorchip.bmp"),
                  testkit::ColorChipFile({{2, 2, 0xFFE8E0D0}, {6, 2, 0xFF4060A0}}));
    DescribeItem(1601, "Herb", 0xFFD02020);
    DescribeItem(1602, "Moss", 0xFF20D020);
    AddToInventory(Item(5, 1601, 0, 1));
    AddToInventory(Item(6, 1602, 0, 1));
    RunInGame([&] {
        OpenSellShop({SellOffer(5, 1601, 1, 1000, 1200), SellOffer(6, 1602, 1, 50, 50)});
        UIItemShopWnd* shop = OpenShop();
        UIItemSellWnd* sell = OpenSell();
        DragRow(*shop, 0, *sell);
        // Row 0 again: once 1601 has left, 1602 moves up into its place.
        DragRow(*shop, 0, *sell);
        ASSERT_EQ(sell->m_items.size(), 2u);
        sell->OnRBtnDown(RowX(), RowY(1));
        sell->OnLBtnDown(RowX() + 100, RowY(1));
        // Ends the drag begun by the left press; the selection of row 1 must outlast it.
        GameMode().SendMsg(18);
        EXPECT_EQ(sell->m_selectedIndex, 1);
        // Throws away the texts collected so far, so that the next call returns those of this one
        // drawing.
        TakeTextDraws();
        Draw(*sell);
        const std::vector<std::string> draws = TakeTextDraws();
        // Texts end at x 262, which is 280 - 18, with 6 pixels a character: " 50 Zido" has 8
        // characters and starts at 262 - 48 = 214.
        const auto drawnAt = [&](const std::string& text, int32_t y) {
            const std::string expected = text + "@" +
                                         std::to_string(262 - 6 * static_cast<int32_t>(text.size())) + "," +
                                         std::to_string(y) + "#000000";
            return std::find(draws.begin(), draws.end(), expected) != draws.end();
        };
        EXPECT_TRUE(drawnAt(" 1000 -> 1,200 Zido", 29)) << testing::PrintToString(draws);
        EXPECT_TRUE(drawnAt(" 50 Zido", 61));
        // Row 1 carries the chip colour and row 0 must not: the same point 32 pixels higher shows
        // that the highlight covers one row.
        EXPECT_TRUE(SameColour(Pixel(*sell, 72 + 150, 19 + 32 + 1), 0x4060A0));
        EXPECT_FALSE(SameColour(Pixel(*sell, 72 + 150, 19 + 1), 0x4060A0));
        // The icons take the colours given to DescribeItem, so these two samples also prove the
        // row order.
        EXPECT_TRUE(SameColour(Pixel(*sell, 44 + 10, 21 + 10), 0xD02020));
        EXPECT_TRUE(SameColour(Pixel(*sell, 44 + 10, 21 + 32 + 10), 0x20D020));
        EXPECT_EQ(sell->m_totalText->GetText(), "Total : 1,250 Zido");
    });
}

}  // namespace
