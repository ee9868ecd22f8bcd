#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/ItemRecord.h"
#include "ui/UIFrameWnd.h"

class UIBmpRadioBtn;
class UIBmpTextButton;
class UIBitmapButton;
class UICashShopWnd_Banner;
class UICashShopWnd_Cart;
class UICashShopWnd_Item;
class UIEditCtrl;
class UIEditCtrl_Custom;
struct CashShopItem;

// The cash shop window (window id 318): eleven tabs of the client state's
// cash-shop lists shown in pages of cells, a name search, a cart of up to
// eight items, the cash and free-cash balances, and one purchase request
// for the whole cart. A shop record keeps the remaining purchasable count in
// m_cashValue3 (0: no limit), the sale start and end in m_cashValue1 and
// m_cashValue2 (seconds since 1970), and the shop category code that the
// purchase sends back in m_cashTabCode.
class UICashShopWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 318;
    static constexpr int32_t kWidth = 723;
    static constexpr int32_t kHeight = 540;
    static constexpr int32_t kTabCount = 11;
    static constexpr int32_t kSpecialTab = 8;
    static constexpr int32_t kLimitedTab = 9;
    static constexpr int32_t kSearchTab = 10;
    static constexpr int32_t kCellCount = 9;
    static constexpr int32_t kMaxPurchasePacket = 2048;
    static constexpr uint16_t kPacketPurchase = 0x0848;

    // Window messages.
    static constexpr int32_t kMsgSearchEnter = 0;
    static constexpr int32_t kMsgClick = 6;
    static constexpr int32_t kMsgRebuild = 23;
    static constexpr int32_t kMsgAddToCart = 31;
    static constexpr int32_t kMsgBuildBanners = 34;
    static constexpr int32_t kMsgFinishDrop = 38;
    static constexpr int32_t kMsgOpen = 120;
    static constexpr int32_t kMsgBalances = 122;
    static constexpr int32_t kMsgCartTotal = 155;
    static constexpr int32_t kMsgSelectTab = 164;

    // Click ids.
    static constexpr int32_t kCloseId = 186;
    static constexpr int32_t kTabId = 200;
    static constexpr int32_t kBuyId = 209;
    static constexpr int32_t kChargeId = 269;
    static constexpr int32_t kPrevPageId = 301;
    static constexpr int32_t kNextPageId = 302;
    static constexpr int32_t kSearchId = 306;
    static constexpr int32_t kEmptyCartId = 371;
    static constexpr int32_t kFirstPageId = 372;
    static constexpr int32_t kLastPageId = 373;
    static constexpr int32_t kRefreshId = 400;

    UICashShopWnd();
    ~UICashShopWnd() override;

    bool WantsFullRedraw() override { return true; }
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The record the window shows for a client-state cash-shop entry.
    static ITEM_RECORD RecordOfShopItem(const CashShopItem& item);
    // The banner entries the main script adds while the window opens.
    void AddBanner(const char* image, const char* link);
    void ShowPage();
    // The free-cash field's text as an amount; 0 when it holds no number.
    int64_t FreeCashToSpend() const;

    std::vector<ITEM_RECORD> m_items;
    UICashShopWnd_Banner* m_banner = nullptr;        // a child
    std::map<int32_t, UIBmpRadioBtn*> m_tabButtons;  // children; null for tabs 8 and 10
    int32_t m_currentTab = 0;
    int32_t m_itemsPerPage = 9;
    int32_t m_columns = 3;
    int32_t m_currentPage = 0;
    int32_t m_pageCount = 0;
    UIEditCtrl* m_searchField = nullptr;         // a child
    UIBmpTextButton* m_refreshButton = nullptr;  // a child
    int64_t m_cash = 0;
    int64_t m_freeCash = 0;
    int64_t m_cartTotal = 0;
    UIEditCtrl_Custom* m_freeCashField = nullptr;  // a child
    std::vector<UICashShopWnd_Item*> m_cells;      // children
    UICashShopWnd_Cart* m_cart = nullptr;          // a child

private:
    void MakeTabButtons();
    void MakeButtons();
    void MakeFields();
    void OnButton(UIWindow* sender, int32_t id);
    void ClickTab(UIWindow* sender);
    void SwitchTabButtons(int32_t tab);
    void SelectTab(int32_t tab);
    void Rebuild();
    void SetPage(int32_t page);
    void Search();
    void Buy();
    bool ConfirmPurchase(int64_t freeCash);
    void SendPurchase(int64_t freeCash);
    void Charge();
    void EmptyCart();
    void SetBalances(int64_t cash, int64_t freeCash);
    void BuildBanners();
    void FinishDrop();
    bool IsPlaceholderText() const;
};
