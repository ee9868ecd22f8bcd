#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ItemWindowTestSupport.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/UIItemDropCntWnd.h"
#include "ui/windows/item/UIItemPurchaseWnd.h"
#include "ui/windows/item/UIItemSellWnd.h"
#include "ui/windows/item/UIItemShopWnd.h"

namespace shopwndtest {

// The shop windows made by the window manager inside a running game mode,
// with a message table whose format texts show their arguments.
class ShopWindowTest : public itemwndtest::ItemWindowTest {
protected:
    ShopWindowTest() {
        WriteDataFile("msgStringTable.txt",
                      windowtest::NumberedMessageTable({{588, "ea"},
                                                        {1210, "%s B %d"},
                                                        {1305, "%s A %d"},
                                                        {1704, "max %d"},
                                                        {2551, "%s o%d x%d"},
                                                        {2758, "%s o%d %d %s %d -> %s %s"},
                                                        {2759, "%s o%d %d %s %s %s"},
                                                        {2760, "%s o%d %d -> %s %s"},
                                                        {2761, "%s o%d %s %s"},
                                                        {3771, "all %d"},
                                                        {3772, "rest %d use %d"}}));
        LoadMsgStringTable();
        g_windowMgr.m_shopQuickMoveOption = 0;
        // The shared placement records start from their defaults.
        g_windowMgr.GetWindowLayout().itemShopWnd.SetDefault();
        g_windowMgr.GetWindowLayout().itemPurchaseWnd.SetDefault();
        g_windowMgr.GetWindowLayout().itemSellWnd.SetDefault();
    }
    ~ShopWindowTest() override { g_windowMgr.m_shopQuickMoveOption = 0; }

    static UIItemShopWnd* OpenShop() {
        return dynamic_cast<UIItemShopWnd*>(g_windowMgr.MakeWindow(UIItemShopWnd::kWindowId));
    }
    static UIItemPurchaseWnd* OpenPurchase() {
        return dynamic_cast<UIItemPurchaseWnd*>(g_windowMgr.MakeWindow(UIItemPurchaseWnd::kWindowId));
    }
    static UIItemSellWnd* OpenSell() {
        return dynamic_cast<UIItemSellWnd*>(g_windowMgr.MakeWindow(UIItemSellWnd::kWindowId));
    }
    static UIItemDropCntWnd* CountWindow() {
        return dynamic_cast<UIItemDropCntWnd*>(g_windowMgr.GetWindow(UIItemDropCntWnd::kWindowId));
    }

    // An NPC's goods: index -1, count 0, both prices.
    static ITEM_RECORD Goods(int32_t id, int32_t type, int32_t price, int32_t charged) {
        ITEM_RECORD item = Item(-1, id, type, 0);
        item.m_price = price;
        item.m_salePrice = charged;
        return item;
    }
    // An inventory item the NPC buys, as the sell list brings it.
    static ITEM_RECORD SellOffer(int32_t index, int32_t id, int32_t count, int32_t price, int32_t charged) {
        ITEM_RECORD item = Item(index, id, 0, count);
        item.m_price = price;
        item.m_salePrice = charged;
        return item;
    }
    static void AddToInventory(const ITEM_RECORD& item) { GetClientState().AddItem(item, false); }
    // What the sale-list handler does: the goods, then modes and refreshes.
    void OpenBuyShop(const std::vector<ITEM_RECORD>& goods, int32_t pointsFlag = 0) {
        CClientState& state = GetClientState();
        state.ClearShopItemLists();
        for (const ITEM_RECORD& item : goods) state.AppendShopItem(item);
        UIItemShopWnd* shop = OpenShop();
        UIItemPurchaseWnd* purchase = OpenPurchase();
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(purchase, nullptr);
        shop->SendMsg(nullptr, 36, 0, pointsFlag);
        shop->SendMsg(nullptr, 23);
        purchase->SendMsg(nullptr, 36, pointsFlag);
        purchase->SendMsg(nullptr, 23);
    }
    // What the sell-list handler does: inventory copies with their prices.
    void OpenSellShop(const std::vector<ITEM_RECORD>& offered) {
        CClientState& state = GetClientState();
        state.ClearShopItemLists();
        for (const ITEM_RECORD& item : offered) state.AppendShopItem(item);
        UIItemShopWnd* shop = OpenShop();
        UIItemSellWnd* sell = OpenSell();
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(sell, nullptr);
        shop->SendMsg(nullptr, 36, 1, 0);
        shop->SendMsg(nullptr, 23);
        sell->SendMsg(nullptr, 23);
    }

    // The chat lines the windows printed (resource load failures left out).
    static std::vector<std::string> Notices(const itemwndtest::ChatLineCatcher& chat) {
        std::vector<std::string> notices;
        for (const std::string& line : chat.lines) {
            if (line.find(".bmp") == std::string::npos && line != "Resource File Loading fail")
                notices.push_back(line);
        }
        return notices;
    }
    // Row r's icon centre, in window coordinates.
    static int32_t RowX() { return 56; }
    static int32_t RowY(int32_t row) { return 17 + 32 * row + 16; }
    // Presses row r of `from` and drops the drag on row 0 of `to`, as the
    // window manager does with the mouse.
    void DragRow(UIWindow& from, int32_t row, UIWindow& to) {
        from.OnLBtnDown(RowX(), RowY(row));
        GameMode().DropDrag(to.m_x + RowX(), to.m_y + RowY(0));
    }
    // Answers the open count question with `text`.
    void AnswerCount(const char* text) {
        UIItemDropCntWnd* count = CountWindow();
        ASSERT_NE(count, nullptr);
        ASSERT_EQ(count->m_isShown, 1);
        count->m_countEdit->SetText(text);
        count->SendMsg(nullptr, kWndMsgCommand, UIItemDropCntWnd::kOkId);
    }
    bool CountAsked() const {
        const UIItemDropCntWnd* count = CountWindow();
        return count != nullptr && count->m_isShown == 1;
    }
    // The trade requests the game mode got: 34 buy, 35 sell, 40 end of the
    // deal, 249 buy for points.
    std::vector<int32_t> ModeMessages() const {
        std::vector<int32_t> messages;
        for (const itemwndtest::ItemModeCall& call : m_calls) {
            if (call.message == 34 || call.message == 35 || call.message == 40 || call.message == 249)
                messages.push_back(call.message);
        }
        return messages;
    }
    static std::vector<std::pair<std::string, int32_t>> ListOf(bool purchase) {
        std::vector<std::pair<std::string, int32_t>> list;
        const CClientState& state = GetClientState();
        const int32_t size = purchase ? state.GetPurchaseItemCount() : state.GetSellItemCount();
        for (int32_t n = 0; n < size; ++n) {
            const ITEM_RECORD item = purchase ? state.GetPurchaseItemByOrder(n) : state.GetSellItemByOrder(n);
            list.emplace_back(item.m_idText, item.m_count);
        }
        return list;
    }
};

}  // namespace shopwndtest
