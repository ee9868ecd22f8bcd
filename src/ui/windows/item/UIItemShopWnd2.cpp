/*
 * Runs the shop side of the exchange: it shows the client state's shop list and passes items to
 * and from the exchange window. It starts without counts, and kMsgSetMode puts it into sell mode,
 * on which drops and double clicks depend. StartRowDrag begins a drag out of the window; a drop
 * back asks for a count or sends kMsgTakeBack, and TakeBack then changes the client state's lists.
 * The rows are copies that kMsgRefresh makes anew.
 */
#include "ui/windows/item/UIItemShopWnd2.h"

#include <string>

#include "app/CClientState.h"
#include "ui/UIGameModeLink.h"
#include "resource/CBitmapRes.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

constexpr int32_t kShopWnd2MsgExchangeTitle = 1568;
constexpr int32_t kShopWnd2MsgAmountWord = 588;

}  // namespace

UIItemShopWnd2::UIItemShopWnd2() {
    m_showCount = 0;
    m_barStyle = 1;
}

UIItemShopWnd2::~UIItemShopWnd2() = default;

int32_t UIItemShopWnd2::RowsForHeight(int32_t height) const {
    // OnCreate and ResizeFromGrip work with the same three heights, so a change to the sum belongs
    // in all three places. The division drops a part row.
    return (height - m_pointsHeight - m_bottomHeight - kTitleHeight) / kCellSize;
}

void UIItemShopWnd2::OnCreate(int32_t w, int32_t h) {
    shopwnd::CreateShopListControls(*this, w, h, h - m_pointsHeight - m_bottomHeight - kTitleHeight,
                                    m_titleText, m_optionCheckBox);
    m_columns = 1;
    m_visibleRows = RowsForHeight(h);
    SendMsg(this, kMsgRefresh);
}

void UIItemShopWnd2::ResizeFromGrip(int32_t width, int32_t height) {
    shopwnd::ResizeShopList(*this, width, height, m_pointsHeight + m_bottomHeight + kTitleHeight,
                            m_optionCheckBox);
}

void UIItemShopWnd2::Refresh() {
    ShowRows(shopwnd::ShopListRows());
}

void UIItemShopWnd2::TakeBack(int32_t kind) {
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    const ITEM_RECORD record = shopwnd::RecordFromDrag(mode->GetDragItemInfo());
    CClientState& state = GetClientState();
    if (kind == kTakeOutOfPurchase) {
        // The shop list is not touched; only the purchase list gives up the amount.
        state.SubtractPurchaseItem(record);
        g_windowMgr.SendMsgIfOpen(kPurchaseWnd, kMsgRefresh);
    } else {
        // The shop list gains what the sell list loses: 4 taken back out of 10 leave 6 to hand in.
        state.AddShopItemByIndex(record);
        state.SubtractSellItem(record);
        g_windowMgr.SendMsgIfOpen(kExchangeWnd, kMsgRefresh);
    }
    SendMsg(this, kMsgRefresh);
    mode->SendMsg(UIGameModeLink::kMsgEndItemDrag);
}

intptr_t UIItemShopWnd2::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
    switch (message) {
        case kMsgClick:
            // Clicks with another id are ignored, and a nonzero state is stored as 1.
            if (a1 == shopwnd::kQuickMoveBoxId) g_windowMgr.m_shopQuickMoveOption = a2 != 0 ? 1 : 0;
            return 0;
        case kMsgGripResize:
            if (a1 == UIResizer::kBottomRight)
                ResizeFromGrip(static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            return 0;
        case kMsgRefresh:
            Refresh();
            return 0;
        case kMsgPlacement:
            TakePlacement(reinterpret_cast<WindowPlacement*>(a1), UIResizer::kBottomRight);
            return 0;
        case kMsgSetMode:
            // The arguments are ignored and the switch goes one way: no message handled here sets
            // m_sellMode back to 0. The rows are not reloaded, so a sender that changed the shop
            // list has to follow up with kMsgRefresh.
            m_sellMode = 1;
            m_showCount = 1;
            if (m_titleText != nullptr) m_titleText->SetText(MsgStr(kShopWnd2MsgExchangeTitle), 0);
            if (m_optionCheckBox != nullptr) m_optionCheckBox->m_disabled = 0;
            Invalidate();
            return 0;
        case kMsgTakeBack:
            TakeBack(a1 == kTakeOutOfPurchase ? kTakeOutOfPurchase : kTakeOutOfSell);
            return 0;
        default:
            return UIItemBaseWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// ---- Drops and the mouse ----

void UIItemShopWnd2::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    if (drag == nullptr || g_windowMgr.IsWindowOpen(shopwnd::kExchangeWnd)) {
        UIItemBaseWnd::OnDrop(x, y, drag);
        return;
    }
    const int32_t source = drag->Source();
    if (source != shopwnd::kDragPurchase && source != shopwnd::kDragSell) {
        shopwnd::EndDrag();
        return;
    }
    // Until kMsgSetMode has come, a drop changes nothing and just ends the drag.
    if (m_sellMode != 1) {
        shopwnd::EndDrag();
        return;
    }
    // A stack of 7 goes back whole with quick move on; with it off the amount is asked for. A
    // single item needs no question.
    if (drag->Count() == 1 || g_windowMgr.m_shopQuickMoveOption != 0) {
        SendMsg(this, kMsgTakeBack, kTakeOutOfSell);
    } else {
        shopwnd::AskCount(this, kCountPurposeTakeBack);
    }
}

void UIItemShopWnd2::StartRowDrag(int32_t x, int32_t y) {
    ITEM_RECORD record = GetItemAt(x, y);
    // Where GetItemAt finds nothing the drag falls back on the selected row, so SelectRowAt must
    // have run first. The item's info is shown in that case.
    if (record.m_index == 0) {
        record = GetItemByPos(m_selectedIndex);
        if (record.m_index != 0) shopwnd::ShowItemInfo(this, record, 1);
    }
    if (record.m_index == 0) return;
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    const CClientState& state = GetClientState();
    // A held stack of 20 is dragged as 20; an item the player does not hold is dragged as 1,
    // whatever count its record has.
    const int32_t amount = state.HasItemIndex(record.m_index) ? record.m_count : 1;
    mode->BeginItemDrag(shopwnd::kDragShop, record, amount, -1);
}

void UIItemShopWnd2::OnLBtnDown(int32_t x, int32_t y) {
    if (y < kTitleHeight) UIFrameWnd::OnLBtnDown(x, y);
    SelectRowAt(x, y);
    if (shopwnd::IsReplayDrivingWindows()) return;
    StartRowDrag(x, y);
}

void UIItemShopWnd2::OnLBtnDblClk(int32_t x, int32_t y) {
    if (m_sellMode == 0 || g_windowMgr.m_shopQuickMoveOption == 0) return;
    UIWindow* exchange = g_windowMgr.GetWindow(kExchangeWnd);
    UIGameModeLink* mode = GetGameModeLink();
    if (exchange == nullptr || mode == nullptr) return;
    OnLBtnDown(x, y);
    RecordReplayItemEvent(x, y, mode->GetDragItemInfo(), kExchangeWnd);
    // OnLBtnDown has just started this drag; handing its record to OnDrop does in one step what a
    // drag by hand would.
    const DragRecord drag = mode->GetDragItemInfo();
    exchange->OnDrop(x, y, &drag);
}

void UIItemShopWnd2::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD record = GetItemAt(x, y);
    if (record.m_index != 0) shopwnd::ShowItemInfo(this, record, 0);
}

void UIItemShopWnd2::OnMouseHover(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseHover(x, y);
    const ITEM_RECORD record = GetItemAt(x, y);
    if (record.m_index == 0) return;
    const std::string name = record.GetDisplayName();
    const std::string price2 = shopwnd::GroupedNumber(record.m_salePrice);
    const bool samePrice = record.m_price == record.m_salePrice;
    std::string text;
    // Outside sell mode the text has no count. With prices 100 and 90 it ends in 100 -> 90 Zido;
    // with equal prices one is left out.
    if (m_sellMode == 0) {
        text = samePrice
                   ? shopwnd::Format("%s %s Zido", {name.c_str(), price2.c_str()})
                   : shopwnd::Format("%s %d -> %s Zido", {name.c_str(), record.m_price, price2.c_str()});
    } else {
        const char* word = MsgStr(kShopWnd2MsgAmountWord);
        text = samePrice
                   ? shopwnd::Format("%s %d %s %s Zido", {name.c_str(), record.m_count, word, price2.c_str()})
                   : shopwnd::Format("%s %d %s %d -> %s Zido",
                                     {name.c_str(), record.m_count, word, record.m_price, price2.c_str()});
    }
    shopwnd::ShowRowBalloon(*this, x, y, text, record);
}

// ---- Drawing ----

bool UIItemShopWnd2::DrawShopFrame() {
    DrawTitleBar(false, "", 0);
    // False tells OnDraw that the window is folded to its title bar and has no rows to draw.
    if (m_height == kTitleHeight) return false;
    const int32_t listHeight = m_height - m_bottomHeight - kTitleHeight;
    shopwnd::DrawListFrame(*this, listHeight);
    const uint32_t chip = GetColorChipGdi(2, 2);
    DrawButtonBar(2, m_width, 1);
    for (int32_t i = 0; i < m_visibleRows; ++i) DrawItemWinMid(kGridLeft, kGridTop + kCellSize * i);
    // Takes the whole cells that fit, less one for the icon column: with 8 cells the box is 7
    // wide, and as high as the visible rows.
    FillBox(72, kTitleHeight, kCellSize * ((m_width - kGridLeft) / kCellSize) - kCellSize,
            kCellSize * m_visibleRows, chip);
    return true;
}

void UIItemShopWnd2::OnDraw() {
    if (!DrawShopFrame()) return;
    ForEachShownItem([this](int32_t position, int32_t row, const ITEM_RECORD& item) {
        // position is the item's place in the list and is matched against the selection; row is
        // its line on screen and sets the y.
        if (position == m_selectedIndex) shopwnd::DrawRowHighlight(*this, 21 + kCellSize * row);
        DrawItemIcon(shopwnd::kRowIconX, 21 + kCellSize * row, &item, false, false);
        shopwnd::DrawItemNameLine(*this, shopwnd::kRowNameX, 29 + kCellSize * row, item);
        return true;
    });
}
