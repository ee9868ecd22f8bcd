/*
 * Shows the barter manager's offers in a one-column list, starts a drag when an offer is pressed
 * and takes purchase lines back when they are dropped here. The list lives in the barter manager,
 * so the window keeps only view state such as the selected row and the visible row count.
 * Resizing, refreshing and taking a line back all run through SendMsg, which lets other windows
 * trigger them with the same messages. After a line moves back, both barter windows are told to
 * refresh, because each shows one side of the same data.
 */
#include "ui/windows/item/UIBartermarketWnd.h"

#include <algorithm>

#include "data/CBarterMarketItemMgr.h"
#include "ui/UIGameModeLink.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIResizer.h"
#include "ui/windows/item/BarterWndCommon.h"
#include "ui/windows/item/UIShopWndCommon.h"

UIBartermarketWnd::UIBartermarketWnd() = default;

UIBartermarketWnd::~UIBartermarketWnd() = default;

// ---- Creation, size and placement ----

void UIBartermarketWnd::OnCreate(int32_t w, int32_t h) {
    shopwnd::MakeShopGrip(*this, w, h, UIResizer::kBottomRight);
    shopwnd::MakeShopScrollBar(*this, w, h - barterwnd::kMarketBelowList);
    m_columns = 1;
    // The division drops a partly visible row, so only rows that fit completely above the bottom
    // strip are counted.
    m_visibleRows = (h - barterwnd::kMarketBelowList) / kCellSize;
    SendMsg(this, barterwnd::kMsgRefresh);
}

void UIBartermarketWnd::ResizeFromGrip(int32_t direction, int32_t width, int32_t height) {
    if (direction != UIResizer::kBottomRight) return;
    shopwnd::ResizeShopList(*this, width, height, barterwnd::kMarketBelowList, nullptr);
}

void UIBartermarketWnd::Refresh() {
    ShowRows(barterwnd::RowsOf(barterwnd::ListOf(false)));
}

// ---- Giving a purchase line back ----

void UIBartermarketWnd::GiveBackDraggedLine() {
    // The message that leads here carries no drag, so the dragged line and its amount are read
    // from the game mode.
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    CBarterMarketItemMgr* barter = CBarterMarketItemMgr::GetInstance();
    const DragRecord drag = mode->GetDragItemInfo();
    BarterItemEntry line;
    // The purchase list may no longer hold the dragged line. The drag still has to be ended on
    // this path.
    if (barter == nullptr || !barter->GetPurchaseEntry(static_cast<uint32_t>(drag.shopIndex), line)) {
        barterwnd::ChatLine(MsgStr(barterwnd::kMsgOfferGone), false);
        shopwnd::EndDrag();
        return;
    }
    // Never more goes back than the line holds, so the market's stock
    // cannot grow beyond what was taken from it.
    const int32_t amount = std::min(drag.Count(), line.count);
    if (amount > 0) {
        // The entry is a local copy whose count becomes the amount to move, so it must be set
        // before MoveToMarket.
        line.count = amount;
        barter->MoveToMarket(line);
        g_windowMgr.SendMsgIfOpen(barterwnd::kPurchaseWnd, barterwnd::kMsgRefresh);
        SendMsg(this, barterwnd::kMsgRefresh);
    }
    shopwnd::EndDrag();
}

intptr_t UIBartermarketWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    switch (message) {
        case barterwnd::kMsgResize:
            ResizeFromGrip(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            return 0;
        case barterwnd::kMsgRefresh:
            Refresh();
            return 0;
        case barterwnd::kMsgPlacement:
            TakePlacement(reinterpret_cast<WindowPlacement*>(a1), UIResizer::kBottomRight);
            return 0;
        case barterwnd::kMsgTakeIn:
            GiveBackDraggedLine();
            return 0;
        default:
            return UIItemBaseWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// ---- Drops and the mouse ----

void UIBartermarketWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    if (drag == nullptr || g_windowMgr.IsWindowOpen(barterwnd::kTradeWnd)) {
        UIItemBaseWnd::OnDrop(x, y, drag);
        return;
    }
    if (drag->Source() != barterwnd::kDragPurchaseLine) {
        shopwnd::EndDrag();
        return;
    }
    // A single piece leaves nothing to choose and goes back at once; any other count opens the
    // amount question first.
    if (drag->Count() == 1) {
        SendMsg(this, barterwnd::kMsgTakeIn);
    } else {
        shopwnd::AskCount(this, barterwnd::kCountPurposeGiveBack);
    }
}

void UIBartermarketWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Only a press on the title bar reaches the frame's own handler.
    if (y <= kTitleHeight - 1) UIFrameWnd::OnLBtnDown(x, y);
    SelectRowAt(x, y);
    const BarterItemEntry* entry = barterwnd::EntryAt(*this, barterwnd::ListOf(false), x, y);
    UIGameModeLink* mode = GetGameModeLink();
    if (entry != nullptr && mode != nullptr)
        mode->BeginBarterItemDrag(barterwnd::kDragMarketOffer, *entry, 1, -1);
}

void UIBartermarketWnd::OnRBtnDown(int32_t x, int32_t y) {
    ITEM_RECORD described;
    if (barterwnd::DescriptionAt(*this, barterwnd::ListOf(false), x, y, described))
        shopwnd::ShowItemInfo(this, described, 0);
}

void UIBartermarketWnd::OnMouseHover(int32_t x, int32_t y) {
    barterwnd::ShowCostBalloon(*this, barterwnd::ListOf(false), x, y, false);
}

// ---- Drawing ----

void UIBartermarketWnd::OnDraw() {
    barterwnd::DrawBarterWindow(*this, barterwnd::ListOf(false), false, m_selectedIndex,
                                m_height - barterwnd::kMarketBelowList);
}
