/*
 * Drives the goods, purchase and result windows of the para shop and checks what each action
 * leaves behind. A test fills the shop and purchase lists in the client state, opens the windows
 * inside a running game mode, then starts a drag and drops it or sends the add message. The
 * outcome is read from those lists, the caught chat lines, the recorded mode calls and the sent
 * packets. The lists must be filled before the windows open, because opening ends with the refresh
 * that reads them. Item limits come first, then buying and leaving, sizes, drawing, saved state
 * and the result list.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "../NumberedMessageTable.h"
#include "ItemWindowTestSupport.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/UIItemDropCntWnd.h"
#include "ui/windows/item/UIParaItemPurchaseWnd.h"
#include "ui/windows/item/UIParaItemShopWnd.h"
#include "ui/windows/item/UIParaResultWnd.h"

namespace {

using itemwndtest::ChatLineCatcher;
using windowtest::M;

// In the packets below this id appears as the bytes F5 01, since 501 is 0x01F5 and the low byte
// goes first.
constexpr int32_t kParaGoodsId = 501;
constexpr int32_t kParaOtherGoodsId = 502;
// A stack dropped on the purchase window asks for an amount, while goods of the weapon type come
// in at once as a single piece.
constexpr int32_t kParaStackableType = 0;
constexpr int32_t kParaWeaponType = 4;
// Unlimited stock is never counted down: after three pieces are taken the shop entry still reads
// -1.
constexpr int32_t kParaUnlimited = -1;

// Gives each test a player whose money and weight limit are wide enough for the small purchases;
// tests of a limit set their own values over these.
class UIParaShopWndTest : public itemwndtest::ItemWindowTest {
protected:
    // Both items get a plain coloured icon, so the drawing test can tell from one pixel whether an
    // icon kept its colour or was greyed.
    UIParaShopWndTest() {
        DescribeItem(kParaGoodsId, "Apple", 0xFFC01010);
        DescribeItem(kParaOtherGoodsId, "Herb", 0xFF10C010);
        CClientState& state = GetClientState();
        state.m_money = 1'000'000;
        state.SetStatusValue(CClientState::kStatusWeight, 0);
        state.SetStatusValue(CClientState::kStatusMaxWeight, 10'000);
        // Each button needs three pictures, one for each suffix, so nine files are written here.
        for (const char* button : {"btn_buy", "btn_cancel", "btn_ok"}) {
            for (const char* face : {"", "_a", "_b"})
                WriteInterfaceBitmap(std::string(button) + face + ".bmp", 42, 20, 0xFF808080);
        }
        // The goods window's resize grip and quick-move check box.
        WriteInterfaceBitmap("btn_resize.bmp", 12, 12, 0xFF808080);
        WriteInterfaceBitmap("checkbox_0.bmp", 12, 12, 0xFF808080);
        WriteInterfaceBitmap("checkbox_1.bmp", 12, 12, 0xFF808080);
        // The window manager is global and its layout would carry over from an earlier test. The
        // size test counts on these defaults, and the clicks at fixed points count on known window
        // sizes.
        WindowLayout& layout = g_windowMgr.GetWindowLayout();
        layout.itemShopWnd.SetDefault();
        layout.itemPurchaseWnd.SetDefault();
    }

    // The first two requests (other than the drag's end) the mode got.
    std::vector<int32_t> FirstTwoRequests() const {
        // Closing windows may add more requests behind the first two, so the rest are dropped.
        // With fewer than two requests the result is shorter, and a comparison with a pair fails.
        std::vector<int32_t> ids;
        for (const itemwndtest::ItemModeCall& call : Requests()) {
            if (ids.size() < 2) ids.push_back(call.message);
        }
        return ids;
    }

    // Goods of the para shop named by item id (index -1, as the NPC's goods).
    static ITEM_RECORD Goods(int32_t id, int32_t type, int32_t price, int32_t stock, int16_t weight) {
        // Price and sale price start equal, which means no discount; a test that wants one lowers
        // m_salePrice afterwards. The index stays -1 unless a test sets both m_index and
        // m_hasIndex, which makes the purchase go out by index.
        ITEM_RECORD goods(0);
        goods.m_index = -1;
        goods.m_idText = std::to_string(id);
        goods.m_type = type;
        goods.m_price = price;
        goods.m_salePrice = price;
        goods.m_count = stock;
        goods.m_weight = weight;
        goods.m_identified = 1;
        return goods;
    }
    // Opens the goods and purchase windows as the sale-list handler does.
    void OpenParaShop() {
        // The mode is set before the refresh in both windows, and the goods window is made before
        // the purchase window. If a window cannot be made its messages are skipped, so callers
        // assert on the pointer themselves.
        if (UIWindow* shop = g_windowMgr.MakeWindow(UIParaItemShopWnd::kWindowId)) {
            shop->SendMsg(nullptr, UIParaItemShopWnd::kMsgSetMode, 0);
            shop->SendMsg(nullptr, UIItemBaseWnd::kMsgRefresh);
        }
        if (UIWindow* purchase = g_windowMgr.MakeWindow(UIParaItemPurchaseWnd::kWindowId)) {
            purchase->SendMsg(nullptr, UIParaItemPurchaseWnd::kMsgSetMode, 0);
            purchase->SendMsg(nullptr, UIItemBaseWnd::kMsgRefresh);
        }
    }
    static UIParaItemShopWnd* ShopWindow() {
        // The result is null when the window is not open, and the tests use that to see that it
        // was closed or made again.
        return dynamic_cast<UIParaItemShopWnd*>(g_windowMgr.GetWindow(UIParaItemShopWnd::kWindowId));
    }
    static UIParaItemPurchaseWnd* PurchaseWindow() {
        return dynamic_cast<UIParaItemPurchaseWnd*>(g_windowMgr.GetWindow(UIParaItemPurchaseWnd::kWindowId));
    }
    // The count of an item in a list; -2 when the list has no entry of it.
    static int32_t CountIn(const std::list<ITEM_RECORD>& list, int32_t id) {
        // The first entry with the id decides and later ones are not added up, so goods that share
        // an id need a check by index instead. The value for a missing entry is -2 because -1
        // already means unlimited stock.
        for (const ITEM_RECORD& entry : list) {
            if (entry.m_idText == std::to_string(id)) return entry.m_count;
        }
        return -2;
    }
};

// ---- Adding goods to the purchase list ----

TEST_F(UIParaShopWndTest, AddingChecksZidoPieceLimitStockAndWeight) {
    // The pieces held by the drag and the amount sent with the add message are separate fields,
    // because the two can differ: a weapon is dragged as one piece but added with a requested
    // amount of 0.
    struct Case {
        const char* name;
        int32_t type;
        int32_t price;
        int32_t stock;
        int16_t unitWeight;
        int32_t money;
        int32_t carried;
        int32_t carriable;
        int32_t dragged;
        int32_t requested;
        int32_t expectPurchased;  // -2: not in the purchase list
        int32_t expectStock;      // -2: gone from the shop list
        std::vector<std::string> expectLines;
    };
    // The limits are inclusive. Three pieces at 50 cost 150: refused with 100 Zido, accepted with
    // exactly 150. With 90 carried of 100, three pieces of weight 5 make 105 and are refused,
    // while two make 100 and pass. Asking for 8 of 5 is no refusal: the amount is cut to 5, a line
    // is shown and the emptied entry leaves the shop list.
    const Case cases[] = {
        {"stock caps the amount typed", kParaStackableType, 10, 5, 1, 1000, 0, 1000, 8, 8, 5, -2, {M(2531)}},
        {"within the stock", kParaStackableType, 10, 5, 1, 1000, 0, 1000, 3, 3, 3, 2, {}},
        {"unlimited stock stays", kParaStackableType, 10, kParaUnlimited, 1, 1000, 0, 1000, 3, 3, 3, -1, {}},
        {"not enough Zido", kParaStackableType, 50, 5, 1, 100, 0, 1000, 3, 3, -2, 5, {M(55)}},
        {"Zido exactly enough", kParaStackableType, 50, 5, 1, 150, 0, 1000, 3, 3, 3, 2, {}},
        {"too heavy", kParaStackableType, 10, 5, 5, 1000, 90, 100, 3, 3, -2, 5, {M(2536)}},
        {"weight exactly at the limit", kParaStackableType, 10, 5, 5, 1000, 90, 100, 2, 2, 2, 3, {}},
        // 66 x 1000 is 66000: kept in 16 bits it would read as 464 and pass.
        {"a heavy purchase does not wrap",
         kParaStackableType,
         1,
         kParaUnlimited,
         1000,
         1000,
         0,
         10000,
         66,
         66,
         -2,
         -1,
         {M(2536)}},
        {"a weapon comes in without an amount", kParaWeaponType, 10, 5, 1, 1000, 0, 1000, 1, 0, 1, 4, {}},
        // Goods whose stock ran out cannot be bought, not even one piece.
        {"a sold-out weapon", kParaWeaponType, 10, 0, 1, 1000, 0, 1000, 1, 0, -2, 0, {M(2531)}},
    };
    // The catcher is taken once and its lines are cleared for each case, so a case sees just its
    // own messages.
    ChatLineCatcher& chat = CatchChatLines();
    for (const Case& c : cases) {
        CClientState& state = GetClientState();
        // All cases share one client state, so lists, money and weight are set anew; goods left
        // from the case before would count towards the totals.
        state.ClearShopItemLists();
        state.m_money = c.money;
        state.SetStatusValue(CClientState::kStatusWeight, c.carried);
        state.SetStatusValue(CClientState::kStatusMaxWeight, c.carriable);
        const ITEM_RECORD goods = Goods(kParaGoodsId, c.type, c.price, c.stock, c.unitWeight);
        state.AppendShopItem(goods);
        chat.lines.clear();
        m_calls.clear();
        // An ASSERT inside the lambda leaves just the lambda, so the expectations after it still
        // run and report the case by name.
        RunInGame([&] {
            OpenParaShop();
            ASSERT_NE(PurchaseWindow(), nullptr);
            // The add message carries an amount but no goods, so the drag has to be running before
            // it is sent. Source 3 marks goods picked up from the shop window, source 4 those from
            // the purchase list.
            GameMode().BeginItemDrag(3, goods, c.dragged, -1);
            PurchaseWindow()->SendMsg(nullptr, UIParaItemPurchaseWnd::kMsgAdd, c.requested);
        });
        EXPECT_EQ(CountIn(state.m_purchaseItemList, kParaGoodsId), c.expectPurchased) << c.name;
        EXPECT_EQ(CountIn(state.m_shopItemList, kParaGoodsId), c.expectStock) << c.name;
        EXPECT_EQ(chat.lines, c.expectLines) << c.name;
        // The drag has to end exactly once whether the goods were accepted or refused, otherwise
        // the item would stay on the cursor or be released twice.
        EXPECT_EQ(DragEnds(), 1) << c.name;
    }
}

// The cost of goods already listed counts together with the new ones. 2,000,000,000 +
// 1,000,000,000 is 3,000,000,000, which wrapped to 32 bits would read as -1,294,967,296 and pass
// every money check.
TEST_F(UIParaShopWndTest, TheZidoCheckAddsUpInSixtyFourBits) {
    ChatLineCatcher& chat = CatchChatLines();
    const struct {
        int32_t newPrice;
        bool added;
    } cases[] = {
        {1'000'000'000, false},  // 3,000,000,000 is more than the player has
        {100'000'000, true},     // 2,100,000,000 fits
    };
    for (const auto& c : cases) {
        CClientState& state = GetClientState();
        state.ClearShopItemLists();
        state.m_money = INT32_MAX;
        // The expensive entry is put straight into the list, so no check runs on it. Both goods
        // weigh nothing, which keeps the weight limit out of the result.
        state.m_purchaseItemList.push_back(Goods(kParaOtherGoodsId, kParaStackableType, 2'000'000'000, 1, 0));
        const ITEM_RECORD goods = Goods(kParaGoodsId, kParaStackableType, c.newPrice, kParaUnlimited, 0);
        state.AppendShopItem(goods);
        chat.lines.clear();
        RunInGame([&] {
            OpenParaShop();
            GameMode().BeginItemDrag(3, goods, 1, -1);
            PurchaseWindow()->SendMsg(nullptr, UIParaItemPurchaseWnd::kMsgAdd, 1);
        });
        EXPECT_EQ(CountIn(state.m_purchaseItemList, kParaGoodsId), c.added ? 1 : -2) << c.newPrice;
        EXPECT_EQ(chat.lines, c.added ? std::vector<std::string>{} : std::vector<std::string>{M(55)});
    }
}

// Two rules meet here: the listed count is capped at 30000, but the price is checked for the
// dragged amount before the cap. 29990 + 20 needs 30010 Zido although just 10 more pieces can be
// listed.
TEST_F(UIParaShopWndTest, OneItemStopsAtThirtyThousandPiecesButTheZidoCheckCountsTheDraggedPieces) {
    ChatLineCatcher& chat = CatchChatLines();
    // 29990 listed and 20 dragged at 1 Zido: 10 come in; the money check
    // asked for all 20 pieces.
    const struct {
        int32_t money;
        int32_t expectPurchased;
        std::vector<std::string> lines;
    } cases[] = {
        {30010, 30000, {"max 30000"}},
        {30009, 29990, {"max 30000", M(55)}},
    };
    for (const auto& c : cases) {
        CClientState& state = GetClientState();
        state.ClearShopItemLists();
        state.m_money = c.money;
        // The listed entry has the same id and index as the dragged goods, so the new pieces must
        // join it; a second entry would leave the first count at 29990.
        ITEM_RECORD listed = Goods(kParaGoodsId, kParaStackableType, 1, 29990, 0);
        state.m_purchaseItemList.push_back(listed);
        const ITEM_RECORD goods = Goods(kParaGoodsId, kParaStackableType, 1, kParaUnlimited, 0);
        state.AppendShopItem(goods);
        chat.lines.clear();
        RunInGame([&] {
            OpenParaShop();
            GameMode().BeginItemDrag(3, goods, 20, -1);
            PurchaseWindow()->SendMsg(nullptr, UIParaItemPurchaseWnd::kMsgAdd, 20);
        });
        EXPECT_EQ(CountIn(state.m_purchaseItemList, kParaGoodsId), c.expectPurchased) << c.money;
        EXPECT_EQ(chat.lines, c.lines) << c.money;
    }
}

// The second drop is refused with message 119 and must leave the stock alone: it falls from 5 to 4
// for the first piece and stays there.
TEST_F(UIParaShopWndTest, ASecondPieceOfAnUnstackableItemIsRefused) {
    ChatLineCatcher& chat = CatchChatLines();
    CClientState& state = GetClientState();
    const ITEM_RECORD goods = Goods(kParaGoodsId, kParaWeaponType, 10, 5, 1);
    state.AppendShopItem(goods);
    RunInGame([&] {
        OpenParaShop();
        UIParaItemPurchaseWnd* purchase = PurchaseWindow();
        ASSERT_NE(purchase, nullptr);
        // A weapon dropped on the purchase window comes in at once.
        for (int32_t drop = 0; drop < 2; ++drop) {
            // Every drop ends its drag, so each round starts a new one, and the two ends are
            // counted below.
            GameMode().BeginItemDrag(3, goods, 1, -1);
            // The record is copied first, so the drop works on fixed values even while it ends the
            // drag that the game mode keeps.
            const DragRecord drag = GameMode().m_dragItemInfo;
            purchase->OnDrop(60, 30, &drag);
        }
    });
    EXPECT_EQ(CountIn(state.m_purchaseItemList, kParaGoodsId), 1);
    EXPECT_EQ(CountIn(state.m_shopItemList, kParaGoodsId), 4);
    EXPECT_EQ(chat.lines, (std::vector<std::string>{M(119)}));
    EXPECT_EQ(DragEnds(), 2);
}

// The whole way of a stack: a press on the goods window starts the drag, the
// drop on the purchase window asks the count window, whose answer is cut to
// the stock; the goods vanish from the shop and come back when dragged back.
TEST_F(UIParaShopWndTest, AStackGoesOverThroughTheCountWindowAndComesBack) {
    ChatLineCatcher& chat = CatchChatLines();
    CClientState& state = GetClientState();
    state.AppendShopItem(Goods(kParaGoodsId, kParaStackableType, 10, 5, 1));
    RunInGame([&] {
        OpenParaShop();
        UIParaItemShopWnd* shop = ShopWindow();
        UIParaItemPurchaseWnd* purchase = PurchaseWindow();
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(purchase, nullptr);
        // The point lies in the first row of the list, so the press picks up the single entry
        // there.
        shop->OnLBtnDown(60, 30);
        EXPECT_EQ(GameMode().m_dragItemInfo.Source(), 3);
        EXPECT_EQ(GameMode().m_dragItemInfo.Count(), 1);  // no inventory item has index -1
        // DropDrag takes screen coordinates, so the window's own position is added to the point
        // inside it.
        GameMode().DropDrag(purchase->m_x + 60, purchase->m_y + 30);
        // The same pointer is used again for the way back, so the count window has to stay alive
        // after its first answer.
        auto* count = dynamic_cast<UIItemDropCntWnd*>(g_windowMgr.GetWindow(UIItemDropCntWnd::kWindowId));
        ASSERT_NE(count, nullptr);
        ASSERT_EQ(count->m_isShown, 1);
        // Eight is more than the stock of 5. All five move over, and the total becomes 5 x 10 =
        // 50.
        count->m_countEdit->SetText("8");
        count->SendMsg(nullptr, kWndMsgCommand, UIItemDropCntWnd::kOkId);
        EXPECT_EQ(CountIn(state.m_purchaseItemList, kParaGoodsId), 5);
        // An entry whose whole stock was taken is removed, not kept with a count of 0; -2 tells
        // the two apart.
        EXPECT_EQ(CountIn(state.m_shopItemList, kParaGoodsId), -2);
        // Both windows must have followed the change without a refresh message from the test.
        EXPECT_TRUE(shop->m_items.empty());
        ASSERT_EQ(purchase->m_items.size(), 1u);
        EXPECT_EQ(purchase->m_totalText->GetText(), "Total : 50 Zido");

        // Two pieces back through the count window, then the last three.
        purchase->OnLBtnDown(60, 30);
        EXPECT_EQ(GameMode().m_dragItemInfo.Source(), 4);
        // A drag from the purchase list carries the full listed count of 5, unlike the drag from
        // the shop above, which carried 1.
        EXPECT_EQ(GameMode().m_dragItemInfo.Count(), 5);
        GameMode().DropDrag(shop->m_x + 60, shop->m_y + 30);
        ASSERT_EQ(count->m_isShown, 1);
        count->m_countEdit->SetText("2");
        count->SendMsg(nullptr, kWndMsgCommand, UIItemDropCntWnd::kOkId);
        // Five less two leaves 3 in the purchase list, and the shop entry that had vanished is
        // created again with the 2 returned pieces. The total follows at 3 x 10 = 30.
        EXPECT_EQ(CountIn(state.m_purchaseItemList, kParaGoodsId), 3);
        EXPECT_EQ(CountIn(state.m_shopItemList, kParaGoodsId), 2);
        EXPECT_EQ(purchase->m_totalText->GetText(), "Total : 30 Zido");
    });
    // One line for both trips: the 8 was cut to the stock, while the 2 pieces taken back fit
    // within the 5 listed.
    EXPECT_EQ(chat.lines, (std::vector<std::string>{M(2531)}));
}

// Both entries carry item id 501 and differ in the index alone, 7 and 8. Goods with an index must
// be matched by it, since a match by id would pick the wrong entry.
TEST_F(UIParaShopWndTest, GoodsNamedByIndexGoBackToTheirOwnEntry) {
    CClientState& state = GetClientState();
    ITEM_RECORD first = Goods(kParaGoodsId, kParaStackableType, 10, kParaUnlimited, 1);
    first.m_index = 7;
    first.m_hasIndex = 1;
    ITEM_RECORD second = first;
    second.m_index = 8;
    state.AppendShopItem(first);
    state.AppendShopItem(second);
    RunInGame([&] {
        OpenParaShop();
        // The second entry is dragged on purpose: a search by id would stop at the first and put
        // index 7 into the purchase list.
        GameMode().BeginItemDrag(3, second, 4, -1);
        PurchaseWindow()->SendMsg(nullptr, UIParaItemPurchaseWnd::kMsgAdd, 4);
        // The size is asserted first because front() on an empty list is undefined.
        ASSERT_EQ(state.m_purchaseItemList.size(), 1u);
        EXPECT_EQ(state.m_purchaseItemList.front().m_index, 8);
        // Taken back by one piece: the purchase entry of index 8 shrinks and
        // the unlimited entry stays unlimited.
        GameMode().BeginItemDrag(4, state.m_purchaseItemList.front(), 1, -1);
        const DragRecord drag = GameMode().m_dragItemInfo;
        // A drag of one piece goes back directly, with no count window in between, so the entry
        // shrinks from 4 to 3.
        ShopWindow()->OnDrop(60, 30, &drag);
    });
    ASSERT_EQ(state.m_purchaseItemList.size(), 1u);
    EXPECT_EQ(state.m_purchaseItemList.front().m_count, 3);
    ASSERT_EQ(state.m_shopItemList.size(), 2u);
    // Adding the returned piece to the stored -1 would give 0 and turn unlimited goods into
    // sold-out ones. The entry of index 8 is still the last, so the order is kept as well.
    EXPECT_EQ(state.m_shopItemList.back().m_count, kParaUnlimited);
}

// ---- Buying and leaving ----

TEST_F(UIParaShopWndTest, BuyingSendsThePurchaseByIdOrByIndexAndCancelLeavesTheShop) {
    CClientState& state = GetClientState();
    RunInGame([&] {
        // By id: item 501 x 5 goes out as {id, len 12, u32 id, u32 count}.
        state.AppendShopItem(Goods(kParaGoodsId, kParaStackableType, 10, 9, 1));
        // Each of the three rounds fills the shop list and opens the windows anew, since buying
        // and cancelling both empty the list.
        OpenParaShop();
        GameMode().BeginItemDrag(3, state.m_shopItemList.front(), 5, -1);
        PurchaseWindow()->SendMsg(nullptr, UIParaItemPurchaseWnd::kMsgAdd, 5);
        // Buying sends the purchase and also ends the visit: both lists are emptied and the goods
        // window is closed.
        PurchaseWindow()->SendMsg(nullptr, kWndMsgCommand, UIParaItemPurchaseWnd::kBuyButtonId);
        EXPECT_TRUE(state.m_shopItemList.empty());
        EXPECT_TRUE(state.m_purchaseItemList.empty());
        EXPECT_EQ(g_windowMgr.GetWindow(UIParaItemShopWnd::kWindowId), nullptr);

        // By index.
        ITEM_RECORD indexed = Goods(kParaGoodsId, kParaStackableType, 10, 9, 1);
        // Index and flag together select the other packet form, whose entry carries the index
        // behind the count.
        indexed.m_index = 12;
        indexed.m_hasIndex = 1;
        state.AppendShopItem(indexed);
        OpenParaShop();
        GameMode().BeginItemDrag(3, indexed, 2, -1);
        PurchaseWindow()->SendMsg(nullptr, UIParaItemPurchaseWnd::kMsgAdd, 2);
        PurchaseWindow()->SendMsg(nullptr, kWndMsgCommand, UIParaItemPurchaseWnd::kBuyButtonId);

        // The two purchases before this have left their own requests, which would otherwise be the
        // first two found below.
        m_calls.clear();
        state.AppendShopItem(Goods(kParaGoodsId, kParaStackableType, 10, 9, 1));
        OpenParaShop();
        PurchaseWindow()->SendMsg(nullptr, kWndMsgCommand, UIParaItemPurchaseWnd::kCancelButtonId);
        EXPECT_EQ(FirstTwoRequests(), (std::vector<int32_t>{292, 40}));
        EXPECT_TRUE(state.m_shopItemList.empty());
    });
    // The length 12 covers a header of 4 bytes and one entry of 8: id 501 as F5 01 00 00, then the
    // count 5. Comparing the whole list also proves that the indexed purchase was not sent in this
    // form.
    EXPECT_EQ(PacketsWithId(0x09D6),
              (std::vector<std::vector<uint8_t>>{{0xD6, 0x09, 12, 0, 0xF5, 0x01, 0, 0, 5, 0, 0, 0}}));
    // Here the entry takes 10 bytes, so the length is 14: id 501, count 2 and the index 12 in two
    // bytes.
    EXPECT_EQ(PacketsWithId(0x0AAA),
              (std::vector<std::vector<uint8_t>>{{0xAA, 0x0A, 14, 0, 0xF5, 0x01, 0, 0, 2, 0, 0, 0, 12, 0}}));
    // The leave request goes out (closing the windows may repeat it).
    EXPECT_FALSE(PacketsWithId(0x09D8).empty());
}

// ---- The windows' sizes, drawing and saved state ----

TEST_F(UIParaShopWndTest, TheWindowsTakeTheSharedShopPlacementsAndSnapTheirSizes) {
    RunInGame([&] {
        OpenParaShop();
        UIParaItemShopWnd* shop = ShopWindow();
        UIParaItemPurchaseWnd* purchase = PurchaseWindow();
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(purchase, nullptr);
        // The defaults of the shared records: {0, 120, 280, 312} and {280, 280, 280, 152}.
        EXPECT_EQ((std::vector<int32_t>{shop->m_x, shop->m_y, shop->m_width, shop->m_height}),
                  (std::vector<int32_t>{0, 120, 280, 312}));
        // 312 - 29 - 17 leaves 266 pixels, which holds 8 full rows of 32; the remainder is cut
        // off.
        EXPECT_EQ(shop->m_visibleRows, (312 - 29 - 17) / 32);
        EXPECT_EQ((std::vector<int32_t>{purchase->m_x, purchase->m_y, purchase->m_width, purchase->m_height}),
                  (std::vector<int32_t>{280, 280, 280, 152}));
        // The purchase window gives up 38 pixels in all, so 152 leaves 114 and 3 rows.
        EXPECT_EQ(purchase->m_visibleRows, (152 - 38) / 32);
        // Sizes move in steps of 32 from the smallest, 248 x 120. A width of 300 falls back to 280
        // and a height of 200 to 184, while 200 x 100 is raised to the minimum. A height of 400
        // stops at 312, although 376 would also be a step, so 312 is the upper bound.
        const struct {
            int32_t width;
            int32_t height;
            int32_t expectWidth;
            int32_t expectHeight;
        } cases[] = {{300, 200, 280, 184}, {312, 400, 312, 312}, {200, 100, 248, 120}};
        for (const auto& c : cases) {
            shop->SendMsg(nullptr, UIItemBaseWnd::kMsgGripResize, 7, c.width, c.height);
            EXPECT_EQ(shop->m_width, c.expectWidth) << c.width;
            EXPECT_EQ(shop->m_height, c.expectHeight) << c.height;
            // The purchase window follows the same steps and bounds as the goods window, so one
            // table serves both.
            purchase->SendMsg(nullptr, UIItemBaseWnd::kMsgGripResize, 3, c.width, c.height);
            EXPECT_EQ(purchase->m_width, c.expectWidth) << c.width;
            EXPECT_EQ(purchase->m_height, c.expectHeight) << c.height;
            // The row count must be renewed by the resize: 184 gives 4 rows, 312 gives 8 and 120
            // gives 2.
            EXPECT_EQ(purchase->m_visibleRows, (c.expectHeight - 38) / 32);
        }
    });
}

TEST_F(UIParaShopWndTest, GoodsOutOfStockAreDrawnGreyAndPricesShowTheirDiscount) {
    // The title bar is 17 pixels high; the rows start 4 pixels below it.
    WriteInterfaceBitmap("basic_interface/titlebar_mid.bmp", 8, 17, 0xFF404040);
    CClientState& state = GetClientState();
    // The sold-out goods come first, so they take the upper row and the goods in stock the one
    // below.
    state.AppendShopItem(Goods(kParaGoodsId, kParaStackableType, 10, 0, 1));
    ITEM_RECORD discounted = Goods(kParaOtherGoodsId, kParaStackableType, 1200, 3, 1);
    discounted.m_salePrice = 1000;
    state.AppendShopItem(discounted);
    RunInGame([&] {
        OpenParaShop();
        UIParaItemShopWnd* shop = ShopWindow();
        ASSERT_NE(shop, nullptr);
        ASSERT_EQ(shop->m_items.size(), 2u);
        // The window has to be drawn before its pixels are read.
        Draw(*shop);
        // Rows start at the title bar's height (17) + 4; the icons at x 44.
        const uint32_t soldOut = Pixel(*shop, 44 + 2, 21 + 2);
        // Each cast keeps the low 8 bits after the shift, which splits 0xAARRGGBB into its
        // channels and drops the alpha.
        const uint8_t r = static_cast<uint8_t>(soldOut >> 16);
        const uint8_t g = static_cast<uint8_t>(soldOut >> 8);
        const uint8_t b = static_cast<uint8_t>(soldOut);
        EXPECT_FALSE(SameColour(soldOut, 0xC01010));
        // Grey means three equal channels. The exact shade is left open, so a different weighting
        // of the colours would still pass.
        EXPECT_TRUE(r == g && g == b) << std::hex << soldOut;
        // One row is 32 pixels high, so the same spot of the second icon lies 32 lower and must
        // keep its own colour.
        EXPECT_TRUE(SameColour(Pixel(*shop, 44 + 2, 21 + 32 + 2), 0x10C010));

        // Both prices appear when they differ, and the thousands separator is put into the sale
        // price alone. With equal prices a single number is shown, as for the Apple below.
        const std::string price = shop->HoverText(discounted);
        EXPECT_EQ(price, "Herb 1200 -> 1,000 Zido");
        EXPECT_EQ(shop->HoverText(state.m_shopItemList.front()), "Apple 10 Zido");
    });
}

TEST_F(UIParaShopWndTest, TheGoodsTakeTheShopCheckBoxAndThePurchaseListShowsCountAndPriceBalloons) {
    CClientState& state = GetClientState();
    ITEM_RECORD bought = Goods(kParaGoodsId, kParaStackableType, 1200, 3, 1);
    bought.m_salePrice = 1000;
    // The entry is in the list before the windows open, so the first refresh has to show it.
    state.AddPurchaseItem(bought);
    RunInGame([&] {
        OpenParaShop();
        UIParaItemShopWnd* shop = ShopWindow();
        UIParaItemPurchaseWnd* purchase = PurchaseWindow();
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(purchase, nullptr);
        // The check box (198) sets the shops' quick-move option.
        shop->SendMsg(nullptr, UIItemBaseWnd::kMsgClick, 198, 1);
        // The option belongs to the window manager, not to the goods window, so it is read there
        // after each click.
        EXPECT_EQ(g_windowMgr.m_shopQuickMoveOption, 1);
        shop->SendMsg(nullptr, UIItemBaseWnd::kMsgClick, 198, 0);
        EXPECT_EQ(g_windowMgr.m_shopQuickMoveOption, 0);

        // A purchase row: name, count, the amount word, both prices, Zido.
        ASSERT_EQ(purchase->m_items.size(), 1u);
        // The total uses the sale price: 3 x 1,000 is 3,000, where the full price would give
        // 3,600.
        EXPECT_EQ(purchase->m_totalText->GetText(), "Total : 3,000 Zido");
        // The hover point lies in the first row, and the balloon it raises is held by the game
        // mode.
        purchase->OnMouseHover(60, 30);
        const UITransBalloonText* balloon = GameMode().GetBalloon();
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(controltest::BalloonText(*balloon), "Apple 3 " + M(588) + " 1200 -> 1,000 Zido");
    });
}

TEST_F(UIParaShopWndTest, ThePurchaseWindowSavesAndRestoresItsState) {
    RunInGame([&] {
        OpenParaShop();
        UIParaItemPurchaseWnd* purchase = PurchaseWindow();
        ASSERT_NE(purchase, nullptr);
        const std::vector<uint8_t> saved = purchase->GetSaveData();
        // Two blocks of 6 bytes, each a 16-bit number and a 32-bit length, low byte first: 0x50DC
        // is 20700 and 0x50DD is 20701, both with length 0.
        EXPECT_EQ(saved, (std::vector<uint8_t>{0xDC, 0x50, 0, 0, 0, 0, 0xDD, 0x50, 0, 0, 0, 0}));

        // The goods window is closed first, so its return shows that a restore was carried out.
        g_windowMgr.DeleteWindow(UIParaItemShopWnd::kWindowId);
        ASSERT_EQ(ShopWindow(), nullptr);
        // A first block that is not 20700, and a block running past the end,
        // change nothing.
        const std::vector<uint8_t> wrongStart = {0xDD, 0x50, 0, 0, 0, 0, 0xDD, 0x50, 0, 0, 0, 0};
        // The second block claims 9 bytes although the data ends right after its length field.
        const std::vector<uint8_t> cut = {0xDC, 0x50, 0, 0, 0, 0, 0xDD, 0x50, 9, 0, 0, 0};
        for (const std::vector<uint8_t>* bytes : {&wrongStart, &cut}) {
            // The message carries the address and the byte count as integers, so the vector must
            // stay alive until the call returns.
            purchase->SendMsg(nullptr, UIParaItemPurchaseWnd::kMsgRestore,
                              reinterpret_cast<intptr_t>(bytes->data()),
                              static_cast<intptr_t>(bytes->size()));
            EXPECT_EQ(ShopWindow(), nullptr);
        }
        // A negative length reads nothing.
        purchase->SendMsg(nullptr, UIParaItemPurchaseWnd::kMsgRestore,
                          reinterpret_cast<intptr_t>(saved.data()), -1);
        EXPECT_EQ(ShopWindow(), nullptr);
        // The same bytes with their true length are accepted, and the goods window is made again.
        purchase->SendMsg(nullptr, UIParaItemPurchaseWnd::kMsgRestore,
                          reinterpret_cast<intptr_t>(saved.data()), static_cast<intptr_t>(saved.size()));
        EXPECT_NE(ShopWindow(), nullptr);
    });
}

// ---- The result window ----

TEST_F(UIParaShopWndTest, TheResultWindowListsTheBoughtGoodsCentredWithTheirTotal) {
    // This entry is not part of the result; it is there so that the list can be seen to be emptied
    // when OK leaves the shop.
    GetClientState().AppendShopItem(Goods(kParaGoodsId, kParaStackableType, 10, 5, 1));
    RunInGame([&] {
        auto* result = dynamic_cast<UIParaResultWnd*>(g_windowMgr.MakeWindow(UIParaResultWnd::kWindowId));
        ASSERT_NE(result, nullptr);
        // An empty result already shows a total of 0.
        EXPECT_EQ(result->m_totalText->GetText(), "Total : 0 Zido");
        ITEM_PACKET_ENTRY entry;
        entry.m_itemId = kParaGoodsId;
        entry.m_type = kParaStackableType;
        entry.m_price = 1500;
        entry.m_salePrice = 1500;
        // The count is passed beside the packet entry, and the item id becomes the text "501" in
        // the record.
        result->AddResultItem(entry, 2);
        ITEM_RECORD other = Goods(kParaOtherGoodsId, kParaStackableType, 700, 1, 0);
        other.m_salePrice = 500;
        result->AppendItem(other);
        // The height has to be set before the refresh, which lays the window out. 184 gives 4
        // rows, and centring puts it at 260, 208.
        result->SendMsg(nullptr, UIParaResultWnd::kMsgSetHeight, 184);
        result->SendMsg(nullptr, UIItemBaseWnd::kMsgRefresh);
        EXPECT_EQ(result->m_visibleRows, (184 - 29 - 17) / 32);
        // Centred on the 800 x 600 screen.
        EXPECT_EQ((std::vector<int32_t>{result->m_x, result->m_y, result->m_width, result->m_height}),
                  (std::vector<int32_t>{400 - 140, 300 - 92, 280, 184}));
        ASSERT_EQ(result->m_items.size(), 2u);
        EXPECT_EQ(result->m_items[0].m_idText, "501");
        EXPECT_EQ(result->m_items[0].m_count, 2);
        // Two pieces at 1,500 and one at its sale price of 500 make 3,500; the full price of 700
        // does not count.
        EXPECT_EQ(result->m_totalText->GetText(), "Total : 3,500 Zido");

        // Drops are ignored: the drag does not even end here.
        m_calls.clear();
        GameMode().BeginItemDrag(3, other, 1, -1);
        const DragRecord drag = GameMode().m_dragItemInfo;
        result->OnDrop(60, 30, &drag);
        // Even the end of the drag is missing from the calls, while a drop on the purchase window
        // does record one.
        EXPECT_TRUE(m_calls.empty());

        // No calls were recorded before the click, so the two requests found next come from OK.
        // They are the same pair that Cancel sends in the purchase window.
        result->SendMsg(nullptr, kWndMsgCommand, UIParaResultWnd::kOkButtonId);
        EXPECT_EQ(FirstTwoRequests(), (std::vector<int32_t>{292, 40}));
    });
    EXPECT_TRUE(GetClientState().m_shopItemList.empty());
    // The leave request goes out (closing the windows may repeat it).
    EXPECT_FALSE(PacketsWithId(0x09D8).empty());
}

}  // namespace
