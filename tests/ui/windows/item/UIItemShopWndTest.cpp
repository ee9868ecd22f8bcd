/*
 * Checks the shop window's layout, its modes, the drags it starts and accepts, its hover texts and
 * what it draws. One window serves buying, buying with points and selling: message 36 hands it a
 * sell flag and a points flag, and title, piece counts, check box and row count follow from them.
 * Goods come from the client state, which a test fills through the buy or sell shop helpers or
 * directly, followed by message 23 to refresh the rows. Drags pass through the game mode, whose
 * drag record names the source list by number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ShopWindowTestSupport.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIResizer.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

using windowtest::M;

class UIItemShopWndTest : public shopwndtest::ShopWindowTest {};

TEST_F(UIItemShopWndTest, TheWindowManagerMakesItAtItsDefaultPlacement) {
    RunInGame([&] {
        UIItemShopWnd* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        // The shared shop record's default: x 0, y 120, 280 x 312.
        EXPECT_EQ(shop->m_x, 0);
        EXPECT_EQ(shop->m_y, 120);
        EXPECT_EQ(shop->m_width, 280);
        EXPECT_EQ(shop->m_height, 312);
        // (312 - 0 - 29 - 17) / 32 rows in one column.
        EXPECT_EQ(shop->m_visibleRows, 8);
        EXPECT_EQ(shop->m_columns, 1);
        // The check box is placed from the bottom edge, so it has to move with each change of
        // height.
        EXPECT_EQ(shop->m_optionCheckBox->m_y, 312 - 20);
        EXPECT_EQ(shop->m_showCount, 0);
    });
}

TEST_F(UIItemShopWndTest, TheGripSnapsWidthAndHeightToTheShopSizes) {
    RunInGame([&] {
        UIItemShopWnd* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        // Both sizes go in steps of 32 and round down: widths 248, 280 and 312, heights 120 to
        // 312. 300 is nearer to 312 but gives 280. Smaller or larger requests stop at the ends, as
        // 200 gives 248 and 340 gives 312.
        const struct {
            int32_t width, height, snappedWidth, snappedHeight, rows;
        } cases[] = {
            {300, 200, 280, 184, 4},  // (184 - 46) / 32
            {312, 400, 312, 312, 8},
            {200, 100, 248, 120, 2},
            {340, 152, 312, 152, 3},
        };
        for (const auto& c : cases) {
            // Message 14 carries the grip's direction, then the wanted width and height. The cases
            // run on one window, so a result must depend on the request and not on the size before
            // it.
            shop->SendMsg(nullptr, 14, UIResizer::kBottomRight, c.width, c.height);
            EXPECT_EQ(shop->m_width, c.snappedWidth) << c.width;
            EXPECT_EQ(shop->m_height, c.snappedHeight) << c.height;
            EXPECT_EQ(shop->m_visibleRows, c.rows) << c.height;
            EXPECT_EQ(shop->m_optionCheckBox->m_y, c.snappedHeight - 20);
        }
        // Another direction leaves the size alone.
        shop->SendMsg(nullptr, 14, UIResizer::kBottom, 248, 120);
        EXPECT_EQ(shop->m_width, 312);
    });
}

TEST_F(UIItemShopWndTest, TheModeSetsTitleCountsCheckBoxAndThePointsRows) {
    RunInGame([&] {
        // The goods are put in before the window is opened, and the window has to pick them up by
        // itself: no refresh message is sent.
        OpenBuyShop({Goods(501, 0, 100, 100), Goods(502, 0, 40, 30)});
        UIItemShopWnd* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->m_items.size(), 2u);
        EXPECT_EQ(shop->m_titleText->GetText(), M(186));
        EXPECT_EQ(shop->m_showCount, 0);
        // The quick move box can't be used while buying; selling enables it further down.
        EXPECT_EQ(shop->m_optionCheckBox->m_disabled, 1);
        EXPECT_EQ(shop->m_visibleRows, 8);

        // The first parameter is the sell flag, the second the points flag.
        shop->SendMsg(nullptr, 36, 0, 1);
        // In points mode the list loses 20 pixels: 7 rows at height 312.
        EXPECT_EQ(shop->m_visibleRows, 7);
        EXPECT_EQ(shop->m_pointsHeight, 20);

        // Both flags are replaced together. Leaving points mode must give the 20 pixels back,
        // which returns the eighth row.
        shop->SendMsg(nullptr, 36, 1, 0);
        EXPECT_EQ(shop->m_titleText->GetText(), M(185));
        EXPECT_EQ(shop->m_showCount, 1);
        EXPECT_EQ(shop->m_optionCheckBox->m_disabled, 0);
        EXPECT_EQ(shop->m_visibleRows, 8);
    });
}

TEST_F(UIItemShopWndTest, TheCheckBoxSetsTheQuickMoveOption) {
    RunInGame([&] {
        UIItemShopWnd* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        // Message 6 brings the control's id and then its new state. The option lives in the window
        // manager, so the sell window works with the same value.
        shop->SendMsg(shop->m_optionCheckBox, 6, UIItemShopWnd::kOptionCheckBoxId, 1);
        EXPECT_EQ(g_windowMgr.m_shopQuickMoveOption, 1);
        shop->SendMsg(shop->m_optionCheckBox, 6, UIItemShopWnd::kOptionCheckBoxId, 0);
        EXPECT_EQ(g_windowMgr.m_shopQuickMoveOption, 0);
    });
}

TEST_F(UIItemShopWndTest, TheNpcsGoodsAreDraggedOneAtATimeAndHeldStacksWhole) {
    AddToInventory(Item(5, 1601, 0, 7));
    RunInGame([&] {
        OpenBuyShop({Goods(501, 0, 100, 100)});
        UIItemShopWnd* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        shop->OnLBtnDown(RowX(), RowY(0));
        EXPECT_EQ(shop->m_selectedIndex, 0);
        ASSERT_TRUE(GameMode().IsDragging());
        EXPECT_EQ(GameMode().m_dragItemInfo.Source(), 3);
        // The NPC's goods have no stack to take whole, so a drag stands for one piece.
        EXPECT_EQ(GameMode().m_dragItemInfo.Count(), 1);
        EXPECT_EQ(GameMode().m_dragItemInfo.Aux(), -1);
        // Ends the first drag, so that the assertion after the next press can't be met by the old
        // one.
        GameMode().SendMsg(18);

        // In sell flows the shop list holds inventory copies.
        OpenSellShop({SellOffer(5, 1601, 7, 50, 50)});
        shop->OnLBtnDown(RowX(), RowY(0));
        ASSERT_TRUE(GameMode().IsDragging());
        EXPECT_EQ(GameMode().m_dragItemInfo.Count(), 7);
    });
}

TEST_F(UIItemShopWndTest, TakingBackFromThePurchaseListAsksHowManyAboveOnePiece) {
    RunInGame([&] {
        OpenBuyShop({Goods(501, 0, 100, 100)});
        UIItemShopWnd* shop = OpenShop();
        UIItemPurchaseWnd* purchase = OpenPurchase();
        ITEM_RECORD picked = Goods(501, 0, 100, 100);
        picked.m_count = 5;
        // Puts five pieces on the purchase list without a drag, which is why the purchase window
        // needs message 23 before its row can be dragged.
        GetClientState().AddPurchaseItem(picked);
        purchase->SendMsg(nullptr, 23);

        DragRow(*purchase, 0, *shop);
        EXPECT_TRUE(CountAsked());
        // 5 - 2 = 3 pieces must remain, both in the client state and in the row shown.
        AnswerCount("2");
        EXPECT_EQ(ListOf(true), (std::vector<std::pair<std::string, int32_t>>{{"501", 3}}));
        EXPECT_EQ(purchase->m_items.front().m_count, 3);
        EXPECT_FALSE(GameMode().IsDragging());

        // Typing more than is listed takes back only what is listed.
        DragRow(*purchase, 0, *shop);
        // 9 is cut to the 3 still listed. The row then disappears, as an entry of 0 pieces is not
        // kept.
        AnswerCount("9");
        EXPECT_TRUE(ListOf(true).empty());
        EXPECT_TRUE(purchase->m_items.empty());
    });
}

TEST_F(UIItemShopWndTest, DropsFromOtherSourcesOrModesOnlyEndTheDrag) {
    RunInGame([&] {
        // An empty sell offer puts the shop into sell mode, in which the purchase list's source 4
        // has no business.
        OpenSellShop({});
        UIItemShopWnd* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        ITEM_RECORD item = Item(5, 1601, 0, 1);
        const int32_t sources[] = {1, 4, 6};  // inventory; purchase in sell mode; storage
        for (const int32_t source : sources) {
            // Cleared for each source, otherwise the drag end of an earlier round would satisfy
            // the check of the next.
            m_calls.clear();
            GameMode().BeginItemDrag(source, item, 1, -1);
            // The drop goes through the game mode at a screen position, so the shop window is
            // found the way a real drop finds it.
            GameMode().DropDrag(shop->m_x + RowX(), shop->m_y + RowY(0));
            EXPECT_GE(DragEnds(), 1) << source;
            EXPECT_FALSE(GameMode().IsDragging()) << source;
            EXPECT_FALSE(CountAsked()) << source;
        }
        EXPECT_TRUE(ListOf(false).empty());
    });
}

TEST_F(UIItemShopWndTest, CountBalloonsNameThePiecesAndTheOptionsOfIdentifiedItems) {
    DescribeItem(1601, "Herb", 0xFF303030);
    ITEM_RECORD plain = Item(5, 1601, 0, 3);
    ITEM_RECORD withOptions = plain;
    withOptions.m_optionCount = 2;
    ITEM_RECORD unidentified = withOptions;
    // Still has two options, which shows that the identified flag, not the option count, hides
    // them.
    unidentified.m_identified = 0;
    const struct {
        ITEM_RECORD item;
        std::string text;
    } cases[] = {
        {plain, "Herb 3 ea"},
        {withOptions, "Herb o2 x3"},
        // The options of an unidentified item are not shown.
        {unidentified, unidentified.GetDisplayName() + " 3 ea"},
    };
    // The wording depends on the options: "3 ea" without shown options, "x3" after them.
    for (const auto& c : cases) EXPECT_EQ(shopwnd::CountBalloonText(c.item, 2551), c.text);
}

TEST_F(UIItemShopWndTest, HoverTextsFollowModePricesAndOptions) {
    DescribeItem(1601, "Herb", 0xFF303030);
    ITEM_RECORD same = Item(5, 1601, 0, 3);
    // m_price is the listed price and m_salePrice the one asked. Equal values give a single price
    // in the text.
    same.m_price = same.m_salePrice = 1500;
    ITEM_RECORD cheaper = same;
    cheaper.m_price = 2000;
    ITEM_RECORD withOptions = same;
    withOptions.m_optionCount = 2;
    ITEM_RECORD cheaperWithOptions = cheaper;
    cheaperWithOptions.m_optionCount = 2;
    // Four items in both modes. The parts come in a fixed order: name, options, pieces when
    // selling, then the price or the price pair. The listed price has no comma, the asked one has.
    const struct {
        int32_t sellFlag;
        ITEM_RECORD item;
        const char* text;
    } cases[] = {
        {0, same, "Herb 1,500 Zido"},
        {0, cheaper, "Herb 2000 -> 1,500 Zido"},
        {0, withOptions, "Herb o2 1,500 Zido"},
        {0, cheaperWithOptions, "Herb o2 2000 -> 1,500 Zido"},
        {1, same, "Herb 3 ea 1,500 Zido"},
        {1, cheaper, "Herb 3 ea 2000 -> 1,500 Zido"},
        {1, withOptions, "Herb o2 3 ea 1,500 Zido"},
        {1, cheaperWithOptions, "Herb o2 3 ea 2000 -> 1,500 Zido"},
    };
    RunInGame([&] {
        UIItemShopWnd* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        for (const auto& c : cases) {
            // HoverText takes the mode from the window, so it has to be set before each text is
            // read.
            shop->SendMsg(nullptr, 36, c.sellFlag, 0);
            EXPECT_EQ(shop->HoverText(c.item), c.text);
        }
        // The balloon itself, over row 0 of the list.
        GetClientState().AppendShopItem(cheaper);
        shop->SendMsg(nullptr, 36, 1, 0);
        shop->SendMsg(nullptr, 23);
        shop->OnMouseHover(RowX(), RowY(0));
        const UITransBalloonText* balloon = GameMode().GetBalloon();
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(controltest::BalloonText(*balloon), "Herb 3 ea 2000 -> 1,500 Zido");
    });
}

TEST_F(UIItemShopWndTest, PointUnitsFollowServiceTypeAndBillingKind) {
    ITEM_RECORD goods = Goods(501, 0, 700, 700);
    goods.m_index = 1;
    DescribeItem(501, "Cap", 0xFF303030);
    // Service types 6 and 2 have units of their own. With service type 0 the billing kind decides:
    // 1 has a fixed word and 2 takes its word from the message table.
    const struct {
        int32_t serviceType, billingKind;
        std::string text;
    } cases[] = {{6, 0, "Cap 700 Dezu"},
                 {2, 0, "Cap 700 Point"},
                 {0, 1, "Cap 700 Tesmar"},
                 {0, 2, "Cap 700 " + M(1307)}};
    RunInGame([&] {
        UIItemShopWnd* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        shop->SendMsg(nullptr, 36, 0, 1);
        for (const auto& c : cases) {
            // Both values change while the window is open, so the text must read them at each
            // call.
            GetClientState().m_serviceType = c.serviceType;
            GetClientState().m_billingKind = c.billingKind;
            EXPECT_EQ(shop->HoverText(goods), c.text) << c.serviceType;
        }
    });
}

TEST_F(UIItemShopWndTest, RowsShowHighlightPricesAndThePointBalances) {
    // Written before the window exists, so that the highlight colour is there when the rows are
    // drawn.
    WriteDataFile(testkit::InterfaceBitmapDataPath("colorchip.bmp"),
                  testkit::ColorChipFile({{2, 2, 0xFFE8E0D0}, {6, 2, 0xFF4060A0}}));
    DescribeItem(501, "Cap", 0xFFD02020);
    DescribeItem(502, "Hat", 0xFF20D020);
    GetClientState().m_charName = "Hero";
    // Two different balances, so that exchanged lines would be noticed below.
    GetClientState().m_pointsA = 500;
    GetClientState().m_pointsB = 1000;
    RunInGame([&] {
        OpenBuyShop({Goods(501, 0, 1000, 1000), Goods(502, 0, 2000, 1500)});
        UIItemShopWnd* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        // A right press beside the icon selects the row too, which gives the highlight something
        // to show.
        shop->OnRBtnDown(RowX() + 100, RowY(1));
        EXPECT_EQ(shop->m_selectedIndex, 1);
        TakeTextDraws();
        Draw(*shop);
        const std::vector<std::string> draws = TakeTextDraws();
        // Right-aligned at 280 - 18 in 6-pixel characters, at y 29 + 32r.
        const std::string first = " 1,000 Z";
        const std::string second = " 2000 -> 1,500 Z";
        // Rebuilds one recorded text as text@x,y#colour. The x position is part of the match, so
        // an alignment error fails as surely as a wrong price.
        const auto drawn = [&](const std::string& text, int32_t x, int32_t y) {
            const std::string expected = text + "@" + std::to_string(x) + "," + std::to_string(y) + "#000000";
            return std::find(draws.begin(), draws.end(), expected) != draws.end();
        };
        // 8 characters start at 262 - 48 = 214; the 16 of the second text start at 262 - 96 = 166.
        EXPECT_TRUE(drawn(first, 262 - 6 * static_cast<int32_t>(first.size()), 29))
            << testing::PrintToString(draws);
        EXPECT_TRUE(drawn(second, 262 - 6 * static_cast<int32_t>(second.size()), 61));
        // The highlight of row 1 in colour chip (6, 2), the icons at (44, 21 + 32r).
        EXPECT_TRUE(SameColour(Pixel(*shop, 72 + 150, 19 + 32 + 1), 0x4060A0));
        // Taken one row higher than the sample above: the unselected row has to stay without the
        // highlight.
        EXPECT_FALSE(SameColour(Pixel(*shop, 72 + 150, 19 + 1), 0x4060A0));
        EXPECT_TRUE(SameColour(Pixel(*shop, 44 + 10, 21 + 10), 0xD02020));
        EXPECT_TRUE(SameColour(Pixel(*shop, 44 + 10, 21 + 32 + 10), 0x20D020));

        // Switches the open window to points; the same goods are drawn again with another unit and
        // the two balances.
        shop->SendMsg(nullptr, 36, 0, 1);
        TakeTextDraws();
        Draw(*shop);
        const std::vector<std::string> pointDraws = TakeTextDraws();
        const auto pointDrawn = [&](const std::string& expected) {
            return std::find(pointDraws.begin(), pointDraws.end(), expected) != pointDraws.end();
        };
        // Message 1210 at (12, 312 - 21), message 1305 at (12, 312 - 29 - 21).
        EXPECT_TRUE(pointDrawn("Hero B 1000@12,291#000000")) << testing::PrintToString(pointDraws);
        EXPECT_TRUE(pointDrawn("Hero A 500@12,262#000000"));
        // The Korean point letter of the price column.
        const std::string pointsPrice = " 1,000 C";
        // The y of 29 has not changed: the balances take their space from the lower end of the
        // list, not from its top.
        EXPECT_TRUE(pointDrawn(pointsPrice + "@" + std::to_string(262 - 6 * 8) + ",29#000000"));
    });
}

}  // namespace
