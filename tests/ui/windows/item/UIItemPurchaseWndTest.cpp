/*
 * Tests the shop's buying list: goods are dragged onto the window, counted if needed, and paid for
 * in Zido or in points. The list itself lives in the global client state, and message 23 makes the
 * window work out its total from it, while message 36 switches between money and points. Tests set
 * the balance, open the windows inside RunInGame, pick goods and press a button through message 6.
 * They then compare the list, the total line, the chat notices, the message boxes and the mode
 * calls or packets. The fixture gathers calls and boxes in members, which tests clear before a
 * step whose own calls they want to see.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ShopWindowTestSupport.h"

namespace {

using windowtest::M;
using PurchaseList = std::vector<std::pair<std::string, int32_t>>;

class UIItemPurchaseWndTest : public shopwndtest::ShopWindowTest {
protected:
    // Picks `count` of shop row r through the count question.
    void PickCounted(int32_t row, const char* count) {
        // The goods must be of a type that raises the count question. Goods made with type 4 go in
        // at once, so the check below would fail for them.
        DragRow(*OpenShop(), row, *OpenPurchase());
        ASSERT_TRUE(CountAsked());
        AnswerCount(count);
    }
    // A points purchase takes the typed amount from m_pointsA and the rest of the price from
    // m_pointsB, so both balances decide whether it goes through.
    static void SetPoints(int32_t a, int32_t b) {
        GetClientState().m_pointsA = a;
        GetClientState().m_pointsB = b;
    }
};

TEST_F(UIItemPurchaseWndTest, ItOpensWithThePreviewAndTwoRowsAtItsDefaultHeight) {
    RunInGame([&] {
        UIItemPurchaseWnd* purchase = OpenPurchase();
        ASSERT_NE(purchase, nullptr);
        EXPECT_NE(g_windowMgr.GetWindow(50), nullptr);
        EXPECT_EQ(purchase->m_x, 280);
        EXPECT_EQ(purchase->m_y, 280);
        EXPECT_EQ(purchase->m_height, 152);
        // Resized from 120 to 152: (152 - 58) / 32.
        EXPECT_EQ(purchase->m_visibleRows, 2);
        // Outside points mode the edit field is parked at x -100, beyond the window's left edge.
        // Points mode brings it to x 110.
        EXPECT_EQ(purchase->m_pointsEdit->m_x, -100);
    });
}

TEST_F(UIItemPurchaseWndTest, ARecordOfExactly280By120KeepsTheRowsOfItsCreation) {
    // The stored rectangle has to be in place before the window opens. Its height equals the one
    // the window is created with, so the rows from creation stay: (120 - 38) / 32 = 2, where the
    // formula used on resizing would give (120 - 58) / 32 = 1.
    g_windowMgr.GetWindowLayout().itemPurchaseWnd.SetRect({300, 200, 280, 120});
    RunInGame([&] {
        UIItemPurchaseWnd* purchase = OpenPurchase();
        ASSERT_NE(purchase, nullptr);
        EXPECT_EQ(purchase->m_height, 120);
        EXPECT_EQ(purchase->m_visibleRows, (120 - 38) / 32);
    });
}

TEST_F(UIItemPurchaseWndTest, ASinglePieceTypeGoesInAtOnceAndOnlyOnce) {
    GetClientState().m_money = 10000;
    RunInGame([&] {
        itemwndtest::ChatLineCatcher& chat = CatchChatLines();
        // Goods takes the id, the type, the price and the reduced price. Type 4 marks goods that
        // are bought one at a time, so no count question appears.
        OpenBuyShop({Goods(2301, 4, 1000, 1000)});
        UIItemShopWnd* shop = OpenShop();
        UIItemPurchaseWnd* purchase = OpenPurchase();
        DragRow(*shop, 0, *purchase);
        EXPECT_FALSE(CountAsked());
        EXPECT_EQ(ListOf(true), (PurchaseList{{"2301", 1}}));
        EXPECT_EQ(purchase->m_totalText->GetText(), "Total : 1,000 Zido");
        EXPECT_TRUE(Notices(chat).empty());

        // Clearing the calls of the first drag makes DragEnds count only the second one. That drop
        // is refused, yet the drag has to end all the same, or the game mode would go on dragging.
        m_calls.clear();
        DragRow(*shop, 0, *purchase);
        EXPECT_EQ(ListOf(true), (PurchaseList{{"2301", 1}}));
        EXPECT_EQ(Notices(chat), (std::vector<std::string>{M(119)}));
        EXPECT_GE(DragEnds(), 1);
        EXPECT_FALSE(GameMode().IsDragging());
    });
}

TEST_F(UIItemPurchaseWndTest, CountedGoodsAreAddedAsLongAsTheMoneyLasts) {
    GetClientState().m_money = 5000;
    RunInGame([&] {
        itemwndtest::ChatLineCatcher& chat = CatchChatLines();
        OpenBuyShop({Goods(501, 0, 1200, 1000)});
        PickCounted(0, "3");
        EXPECT_EQ(ListOf(true), (PurchaseList{{"501", 3}}));
        // The reduced price of 1,000 counts: 3 + 2 pieces cost exactly the 5,000 the player has,
        // which is still allowed. At the full price of 1,200 they would cost 6,000 and be refused.
        PickCounted(0, "2");
        EXPECT_EQ(ListOf(true), (PurchaseList{{"501", 5}}));
        EXPECT_EQ(OpenPurchase()->m_totalText->GetText(), "Total : 5,000 Zido");
        EXPECT_TRUE(Notices(chat).empty());
        // A sixth piece would cost 6,000.
        PickCounted(0, "1");
        EXPECT_EQ(ListOf(true), (PurchaseList{{"501", 5}}));
        EXPECT_EQ(Notices(chat), (std::vector<std::string>{M(55)}));
        EXPECT_FALSE(GameMode().IsDragging());
    });
}

TEST_F(UIItemPurchaseWndTest, AnItemStopsAt30000PiecesAndTheMoneyCheckCountsTheDroppedPieces) {
    RunInGame([&] {
        itemwndtest::ChatLineCatcher& chat = CatchChatLines();
        OpenBuyShop({Goods(501, 0, 1, 1)});
        // The 29990 pieces are put into the client state directly, and message 23 then brings the
        // window up to date with them.
        ITEM_RECORD listed = Goods(501, 0, 1, 1);
        listed.m_count = 29990;
        GetClientState().AddPurchaseItem(listed);
        OpenPurchase()->SendMsg(nullptr, 23);
        // Of the 20 dropped pieces only 30000 - 29990 = 10 fit, but the money check uses all 20.
        // At a price of 1 that makes 30010, so 30009 is one too few even though the 10 pieces that
        // fit would be affordable. The limit notice comes first in both cases.
        const struct {
            int32_t money;
            int32_t listedAfter;
            std::vector<std::string> lines;
        } cases[] = {
            // 29990 + 20 dropped pieces cost 30010.
            {30009, 29990, {"max 30000", M(55)}},
            {30010, 30000, {"max 30000"}},
        };
        // The refused case has to run first: it leaves the list at 29990, which is where the
        // second case starts.
        for (const auto& c : cases) {
            chat.lines.clear();
            GetClientState().m_money = c.money;
            PickCounted(0, "20");
            EXPECT_EQ(ListOf(true), (PurchaseList{{"501", c.listedAfter}})) << c.money;
            EXPECT_EQ(Notices(chat), c.lines) << c.money;
        }
    });
}

TEST_F(UIItemPurchaseWndTest, LargePricesNeverWrapTheMoneyCheck) {
    // 3 x 1,500,000,000 passes 32 bits; the player's money cannot pay it.
    GetClientState().m_money = 2'000'000'000;
    RunInGame([&] {
        itemwndtest::ChatLineCatcher& chat = CatchChatLines();
        OpenBuyShop({Goods(501, 0, 1'500'000'000, 1'500'000'000)});
        PickCounted(0, "1");
        // One piece is already listed, so the check is for 1 + 2 = 3 pieces or 4,500,000,000. Cut
        // to 32 bits that would be 205,032,704, which the player could seem to afford.
        PickCounted(0, "2");
        EXPECT_EQ(ListOf(true), (PurchaseList{{"501", 1}}));
        EXPECT_EQ(Notices(chat), (std::vector<std::string>{M(55)}));
        EXPECT_EQ(OpenPurchase()->m_totalText->GetText(), "Total : 1,500,000,000 Zido");
    });
}

TEST_F(UIItemPurchaseWndTest, ThreeItemsOfAThousandMillionTotalThreeThousandMillion) {
    RunInGame([&] {
        UIItemPurchaseWnd* purchase = OpenPurchase();
        // The items go straight into the client state, past the checks made on a drop. Their sum
        // is above 2,147,483,647, the largest int32_t, so the total has to be added up and
        // formatted in a wider type.
        for (int32_t id : {501, 502, 503}) {
            ITEM_RECORD picked = Goods(id, 0, 1'000'000'000, 1'000'000'000);
            picked.m_count = 1;
            GetClientState().AddPurchaseItem(picked);
        }
        purchase->SendMsg(nullptr, 23);
        EXPECT_EQ(purchase->m_totalText->GetText(), "Total : 3,000,000,000 Zido");
        // The cash shop's total, in points.
        purchase->SendMsg(nullptr, 36, 1);
        purchase->SendMsg(nullptr, 23);
        EXPECT_EQ(purchase->m_totalText->GetText(), "Total : 3,000,000,000 캐시");
    });
}

TEST_F(UIItemPurchaseWndTest, BuyingForZidoSendsThePurchaseAndCloses) {
    GetClientState().m_money = 100000;
    RunInGame([&] {
        OpenBuyShop({Goods(501, 0, 100, 100)});
        PickCounted(0, "5");
        m_calls.clear();
        OpenPurchase()->SendMsg(nullptr, 6, UIItemPurchaseWnd::kBuyButtonId);
        // Cancel raises 40 alone and sends no packet, so 34 is the message that belongs to the
        // purchase.
        EXPECT_EQ(ModeMessages(), (std::vector<int32_t>{34, 40}));
        // {id, length 10, count 5, item id 501}.
        const auto packets = PacketsWithId(0x00C8);
        ASSERT_EQ(packets.size(), 1u);
        // A 4-byte header is followed by 6 bytes per entry, a 16-bit count and a 32-bit id, so one
        // entry makes a length of 10. The id 501 is 0x01F5, stored low byte first.
        EXPECT_EQ(packets[0], (std::vector<uint8_t>{0xC8, 0x00, 10, 0, 5, 0, 0xF5, 0x01, 0, 0}));
        EXPECT_EQ(g_windowMgr.GetWindow(22), nullptr);
        EXPECT_EQ(g_windowMgr.GetWindow(23), nullptr);
        EXPECT_EQ(GetClientState().GetPurchaseItemCount(), 0);

        // An empty list closes the windows and sends nothing.
        OpenBuyShop({Goods(501, 0, 100, 100)});
        OpenPurchase()->SendMsg(nullptr, 6, UIItemPurchaseWnd::kBuyButtonId);
        // The one packet is still that of the purchase above, as the recorded calls were not
        // cleared in between.
        EXPECT_EQ(PacketsWithId(0x00C8).size(), 1u);
        EXPECT_EQ(g_windowMgr.GetWindow(23), nullptr);
    });
}

TEST_F(UIItemPurchaseWndTest, CancelClosesBothWindowsAndClearsTheLists) {
    GetClientState().m_money = 1000;
    RunInGame([&] {
        OpenBuyShop({Goods(501, 0, 100, 100)});
        PickCounted(0, "2");
        // Without this the mode calls made by dragging and counting would stand before the 40
        // expected from Cancel.
        m_calls.clear();
        OpenPurchase()->SendMsg(nullptr, 6, UIItemPurchaseWnd::kCancelButtonId);
        EXPECT_EQ(ModeMessages(), (std::vector<int32_t>{40}));
        EXPECT_TRUE(PacketsWithId(0x00C8).empty());
        EXPECT_EQ(g_windowMgr.GetWindow(22), nullptr);
        EXPECT_EQ(g_windowMgr.GetWindow(23), nullptr);
        EXPECT_EQ(GetClientState().GetPurchaseItemCount(), 0);
    });
}

TEST_F(UIItemPurchaseWndTest, PointsBuyClampsTheFieldAndConfirmsTheSplit) {
    SetPoints(500, 1000);
    // The last argument of RunInGame is the answer given to message boxes: 172 accepts and 173
    // declines.
    RunInGame(
        [&] {
            // The second argument opens the shop in points mode, which moves the edit field into
            // the window.
            OpenBuyShop({Goods(501, 0, 300, 300)}, 1);
            PickCounted(0, "1");
            UIItemPurchaseWnd* purchase = OpenPurchase();
            EXPECT_EQ(purchase->m_pointsEdit->m_x, 110);
            EXPECT_EQ(purchase->m_pointsEdit->m_y, 152 - 50);
            // The typed 999 is above both the balance of 500 and the price of 300. It is cut to
            // 300, which leaves a rest of 0 for the other balance.
            purchase->m_pointsEdit->SetText("999");
            m_calls.clear();
            purchase->SendMsg(nullptr, 6, UIItemPurchaseWnd::kBuyButtonId);
            EXPECT_EQ(m_boxes, (std::vector<std::string>{"rest 0 use 300"}));
            EXPECT_EQ(ModeMessages(), (std::vector<int32_t>{249}));
            for (const auto& call : m_calls) {
                if (call.message == 249) {
                    EXPECT_EQ(call.a1, 300);
                }
            }
            EXPECT_STREQ(purchase->m_pointsEdit->GetText(), "0");
            // The windows stay open with an empty list.
            EXPECT_EQ(g_windowMgr.GetWindow(23), purchase);
            EXPECT_EQ(GetClientState().GetPurchaseItemCount(), 0);
        },
        172);
}

TEST_F(UIItemPurchaseWndTest, PointsBuyRefusalsAndAnsweredBoxes) {
    // The cases show the order of the checks. Both balances together come first: 100 + 100 cannot
    // pay 300, so there is a chat line and no box. Then the second balance must cover the rest:
    // with 0 typed, 300 is left and 100 is too little. Only after that is the player asked, and
    // message 249 follows only if the answer is yes.
    const struct {
        int32_t pointsA, pointsB;
        const char* typed;
        int32_t answer;
        std::vector<std::string> boxes;
        std::vector<std::string> lines;
        bool sent;
    } cases[] = {
        {100, 100, "0", 172, {}, {M(1254)}, false},                // the balances cannot cover 300
        {500, 100, "0", 172, {M(1329)}, {}, false},                // nothing from A, B alone too small
        {500, 1000, "0", 172, {"all 300"}, {}, true},              // all from B
        {500, 1000, "100", 173, {"rest 200 use 100"}, {}, false},  // answered no
        {500, 1000, "-5", 172, {"all 300"}, {}, true},             // clamped to 0
    };
    for (const auto& c : cases) {
        SetPoints(c.pointsA, c.pointsB);
        // Boxes and calls are fixture members that outlast a single RunInGame, so they are emptied
        // for the next case.
        m_boxes.clear();
        m_calls.clear();
        RunInGame(
            [&] {
                itemwndtest::ChatLineCatcher& chat = CatchChatLines();
                OpenBuyShop({Goods(501, 0, 300, 300)}, 1);
                ITEM_RECORD picked = Goods(501, 0, 300, 300);
                picked.m_count = 1;
                // Adding the item directly makes the Buy button the only step under test, whatever
                // a drop would check against these balances.
                GetClientState().AddPurchaseItem(picked);
                UIItemPurchaseWnd* purchase = OpenPurchase();
                purchase->SendMsg(nullptr, 23);
                purchase->m_pointsEdit->SetText(c.typed);
                purchase->SendMsg(nullptr, 6, UIItemPurchaseWnd::kBuyButtonId);
                EXPECT_EQ(m_boxes, c.boxes) << c.pointsA << "/" << c.pointsB << " " << c.typed;
                EXPECT_EQ(Notices(chat), c.lines) << c.typed;
                bool sent = false;
                for (const auto& call : Requests()) sent = sent || call.message == 249;
                EXPECT_EQ(sent, c.sent) << c.typed;
                // The windows are removed inside the run so that the next case opens new ones with
                // its own balances.
                g_windowMgr.RemoveAllWindows();
            },
            c.answer);
    }
}

TEST_F(UIItemPurchaseWndTest, APointsPurchaseHoldsAtMostTenEntries) {
    SetPoints(100000, 0);
    std::vector<ITEM_RECORD> goods;
    // Eleven different items of a type that needs no count cost 110 points together, far below the
    // balance of 100000. Only the limit on entries can stop the last one.
    for (int32_t i = 0; i < 11; ++i) goods.push_back(Goods(601 + i, 4, 10, 10));
    RunInGame([&] {
        itemwndtest::ChatLineCatcher& chat = CatchChatLines();
        OpenBuyShop(goods, 1);
        UIItemShopWnd* shop = OpenShop();
        UIItemPurchaseWnd* purchase = OpenPurchase();
        ASSERT_NE(shop, nullptr);
        for (const ITEM_RECORD& item : goods) {
            // The drag is started on the game mode and not from a shop row, so the test does not
            // depend on which of the eleven rows are in view. The eleventh drop gives the single
            // notice expected below.
            GameMode().BeginItemDrag(3, item, 1, -1);
            GameMode().DropDrag(purchase->m_x + RowX(), purchase->m_y + RowY(0));
        }
        EXPECT_EQ(GetClientState().GetPurchaseItemCount(), 10);
        EXPECT_EQ(Notices(chat), (std::vector<std::string>{"한 번에 10개 이상 구매 할 수 없습니다."}));
    });
}

TEST_F(UIItemPurchaseWndTest, EnterClampsThePointsFieldOnlyInPointsMode) {
    SetPoints(500, 0);
    RunInGame([&] {
        UIItemPurchaseWnd* purchase = OpenPurchase();
        purchase->m_pointsEdit->SetText("999");
        purchase->SendMsg(nullptr, 6, UIItemPurchaseWnd::kEnterId);
        EXPECT_STREQ(purchase->m_pointsEdit->GetText(), "999");
        // The typed text survives the switch to points mode. Enter then cuts 999 down to the first
        // balance, 500, even though the list is empty and nothing is to be paid.
        purchase->SendMsg(nullptr, 36, 1);
        purchase->SendMsg(nullptr, 6, UIItemPurchaseWnd::kEnterId);
        EXPECT_STREQ(purchase->m_pointsEdit->GetText(), "500");
    });
}

TEST_F(UIItemPurchaseWndTest, TheTotalLineNamesTheUnitOfTheServiceType) {
    const struct {
        int32_t pointsFlag, serviceType, billingKind;
        const char* zero;
        const char* total;
    } cases[] = {
        {0, 0, 0, "Total : 0 Zido", "Total : 1,300 Zido"},
        {1, 6, 0, "Total : 0 Dezu", "Total : 1,300 Dezu"},
        {1, 2, 0, "Total : 0 Point", "Total : 1,300 Point"},
        {1, 0, 1, "Total : 0 Tesmar", "Total : 1,300 Tesmar"},
        {1, 0, 2, "Total : 0 캐시", "Total : 1,300 캐시"},
    };
    RunInGame([&] {
        UIItemPurchaseWnd* purchase = OpenPurchase();
        ITEM_RECORD picked = Goods(501, 0, 650, 650);
        picked.m_count = 2;
        GetClientState().AddPurchaseItem(picked);
        for (const auto& c : cases) {
            GetClientState().m_serviceType = c.serviceType;
            GetClientState().m_billingKind = c.billingKind;
            // Message 36 puts the line back to 0 with the unit of the new mode, even though the
            // list still holds two pieces. Only message 23 adds them up again: 2 * 650 = 1,300.
            // The service and billing values have to be set before it, as the unit is chosen from
            // them.
            purchase->SendMsg(nullptr, 36, c.pointsFlag);
            EXPECT_EQ(purchase->m_totalText->GetText(), c.zero);
            purchase->SendMsg(nullptr, 23);
            EXPECT_EQ(purchase->m_totalText->GetText(), c.total);
        }
    });
}

TEST_F(UIItemPurchaseWndTest, PointsModeDrawsTheFieldLabelsAndBox) {
    // The colour given here is looked for again in the list row at (54, 31), which shows that the
    // item's picture was drawn there.
    DescribeItem(501, "Cap", 0xFFD02020);
    RunInGame([&] {
        UIItemPurchaseWnd* purchase = OpenPurchase();
        ITEM_RECORD picked = Goods(501, 0, 650, 600);
        picked.m_count = 2;
        GetClientState().AddPurchaseItem(picked);
        purchase->SendMsg(nullptr, 36, 1);
        purchase->SendMsg(nullptr, 23);
        // Text drawn so far is taken out and dropped, so that the next take holds just what Draw
        // produces.
        TakeTextDraws();
        Draw(*purchase);
        const std::vector<std::string> draws = TakeTextDraws();
        const auto drawn = [&](const std::string& expected) {
            return std::find(draws.begin(), draws.end(), expected) != draws.end();
        };
        // Labels at (12, 152 - 48) and (179, 152 - 48).
        EXPECT_TRUE(drawn(M(1306) + "@12,104#000000")) << testing::PrintToString(draws);
        EXPECT_TRUE(drawn(M(1307) + "@179,104#000000"));
        // The row's price uses the unit word, right-aligned at 262.
        const std::string price = " 650 -> 600 " + M(1307);
        EXPECT_TRUE(
            drawn(price + "@" + std::to_string(262 - 6 * static_cast<int32_t>(price.size())) + ",29#000000"));
        // The field sits at (110, 102), so this pixel is one step outside its upper left corner,
        // on the box drawn around it.
        EXPECT_TRUE(SameColour(Pixel(*purchase, 109, 101), 0x8E8E8E));
        EXPECT_TRUE(SameColour(Pixel(*purchase, 44 + 10, 21 + 10), 0xD02020));
    });
}

TEST_F(UIItemPurchaseWndTest, TheSnapshotRestoresTheBuyingShop) {
    RunInGame([&] {
        UIItemPurchaseWnd* purchase = OpenPurchase();
        ASSERT_NE(purchase, nullptr);
        // 20700 = 0x50DC, 20701 = 0x50DD.
        const std::vector<uint8_t> saved = purchase->GetSaveData();
        EXPECT_EQ(saved, (std::vector<uint8_t>{0xDC, 0x50, 0, 0, 0, 0, 0xDD, 0x50, 0, 0, 0, 0}));
        // These bytes begin with 20701 where 20700 is expected. The snapshot must be ignored, so
        // no shop window 22 may appear.
        const std::vector<uint8_t> other = {0xDD, 0x50, 0, 0, 0, 0, 0xDD, 0x50, 0, 0, 0, 0};
        purchase->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(other.data()), 12);
        EXPECT_EQ(g_windowMgr.GetWindow(22), nullptr);
        // Points mode is switched on before the valid snapshot is restored; otherwise the final
        // check for 0 would pass without the restore having done anything.
        purchase->SendMsg(nullptr, 36, 1);
        purchase->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(saved.data()), 12);
        auto* shop = dynamic_cast<UIItemShopWnd*>(g_windowMgr.GetWindow(22));
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->m_sellMode, 0);
        EXPECT_EQ(purchase->m_pointsMode, 0);
    });
}

}  // namespace
