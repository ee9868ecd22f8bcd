#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/ItemRecord.h"
#include "ui/UIFrameWnd.h"
#include "ui/windows/item/UIItemBaseWnd.h"

class UIBitmapButton;
class UIEditCtrl2;
class UIScrollBar;
class UIStaticText;
class WindowPlacement;
struct CashShopItem;

// The in-game cash shop (window 184): ten catalogue tabs of the client
// state's cash-shop lists shown eight entries a page, a purchase list of at
// most eight entries filled by dragging, the cash and point balances with
// the running total, and one purchase request for the whole list. The
// display list of the current tab is the base's item list.
class UIoVaultWnd : public UIItemBaseWnd {
public:
    static constexpr int32_t kWindowId = 184;
    static constexpr int32_t kWidth = 640;
    static constexpr int32_t kHeight = 540;

    // Window messages of its own.
    static constexpr int32_t kMsgScrollBar = 7;
    static constexpr int32_t kMsgScrollUp = 9;
    static constexpr int32_t kMsgScrollDown = 10;
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgTakeIn = 38;
    static constexpr int32_t kMsgFill = 60;
    static constexpr int32_t kMsgOpen = 120;
    static constexpr int32_t kMsgNewTab = 121;
    static constexpr int32_t kMsgBalances = 122;

    // Buttons.
    static constexpr int32_t kCloseId = 186;
    static constexpr int32_t kBuyId = 209;
    static constexpr int32_t kPrevPageId = 301;
    static constexpr int32_t kNextPageId = 302;
    static constexpr int32_t kFindId = 350;
    static constexpr int32_t kCancelId = 371;
    static constexpr int32_t kFirstPageId = 372;
    static constexpr int32_t kLastPageId = 373;
    static constexpr int32_t kFirstTabId = 374;
    static constexpr int32_t kRefreshId = 400;

    static constexpr int32_t kTabCount = 10;
    static constexpr int32_t kSpecialOfferTab = 8;
    static constexpr int32_t kSearchTab = 9;
    static constexpr int32_t kSearchList = 10;
    static constexpr int32_t kEntriesPerPage = 8;
    static constexpr int32_t kPurchaseLimit = 8;
    static constexpr int32_t kPurchaseRows = 4;
    static constexpr uint16_t kNoCashTab = 0xFFFF;

    // Drag source kinds of the purchase list and the catalogue.
    static constexpr int32_t kDragPurchase = 4;
    static constexpr int32_t kDragCatalogue = 6;

    // Requests the window sends itself.
    static constexpr uint16_t kPacketClose = 0x084A;
    static constexpr uint16_t kPacketPurchase = 0x0848;
    static constexpr uint16_t kPacketRefresh = 0x09C3;
    static constexpr int32_t kMaxPurchasePacket = 2048;

    UIoVaultWnd();
    ~UIoVaultWnd() override;

    bool WantsFullRedraw() override { return true; }
    void OnDrop(int32_t x, int32_t y, const DragRecord* drag) override;
    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The entry under a window point; an empty record when nothing is hit.
    // Sets the last hit: 0-7 a catalogue slot, -1 - n purchase entry n.
    ITEM_RECORD HitCell(int32_t x, int32_t y);

    // The client-state list that tab 0-9 shows, as item records.
    static std::vector<ITEM_RECORD> TabListRecords(int32_t tab);
    static ITEM_RECORD RecordOfCatalogueEntry(const CashShopItem& item, int32_t list);

    // The points edit's text as a number of points: -1 when it is not a
    // plain decimal number that fits 32 bits.
    static int64_t ParsePoints(const char* text);

    UIEditCtrl2* m_pointsEdit = nullptr;
    UIEditCtrl2* m_searchEdit = nullptr;
    std::vector<ITEM_RECORD> m_purchaseDisplay;
    WindowPlacement* m_placement = nullptr;
    std::array<UIBitmapButton*, 19> m_buttons{};
    UIScrollBar* m_purchaseScrollBar = nullptr;
    UIStaticText* m_searchLabel = nullptr;
    int32_t m_listScroll = 0;
    int32_t m_lastHit = 0;
    int32_t m_pageCount = 0;
    int32_t m_currentPage = 0;
    int32_t m_currentTab = 0;
    int32_t m_cashBalance = 0;
    int32_t m_total = 0;
    int32_t m_draggedTabCode = 0;
    int32_t m_pointBalance = 0;
    int32_t m_cellPitch = 106;
    int32_t m_firstRowTop = 56;
    int32_t m_layoutBase = 32;

private:
    void OnButton(int32_t id);
    void SelectTab(int32_t tab);
    void Open(int32_t cash, int32_t points);
    void NewTab();
    void FillDisplayList();
    void ApplyPlacement(WindowPlacement* placement);
    void ClearPurchaseList();
    void RebuildPurchaseDisplay();
    void CompleteDrop();
    bool AddDraggedEntry();
    void RemoveDraggedEntry();
    void RemovePurchaseEntry(int32_t index);
    void AfterRemoval();
    void ScrollBy(int32_t step, int32_t highest);
    void Search();
    void RequestPurchase();
    void SendPurchase(int32_t points);
    void SendRefresh() const;
    void Close();
    void SaveTab() const;
    int32_t LoadTab() const;
    void SetTabButtonEnabled(int32_t tab, bool enabled);
    void RedrawScrollBar();
    void DrawCatalogue();
    void DrawPurchaseList();
};

// The small frame with the single button that asks the server to open the
// cash shop (window 190).
class UIoVault_CallWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 190;
    static constexpr int32_t kButtonId = 177;
    static constexpr int32_t kModeOpenCashShop = 323;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override {}
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};
