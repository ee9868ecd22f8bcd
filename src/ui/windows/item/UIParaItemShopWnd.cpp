/*
 * Shows the para shop's goods and takes goods back when they are dropped here from the purchase
 * list. OnDrop sends the take-back message directly for one piece and asks for a count otherwise;
 * TakeBackFromPurchase then moves the record between the two lists in the client state and
 * refreshes both windows. The sell or buy mode set by message 36 decides the title, the check box
 * and whether goods with no stock are greyed. Messages not handled here go to UIItemShopWnd.
 */
#include "ui/windows/item/UIParaItemShopWnd.h"

#include "app/CClientState.h"
#include "ui/UIGameModeLink.h"
#include "resource/CBitmapRes.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

constexpr const char* kParaShopEdgeLeft = "유저인터페이스\\basic_interface\\itemwin_left.bmp";
constexpr const char* kParaShopEdgeRight = "유저인터페이스\\basic_interface\\itemwin_right.bmp";
constexpr int32_t kParaShopMsgSellTitle = 185;
constexpr int32_t kParaShopMsgBuyTitle = 186;
constexpr int32_t kParaShopGreyTint = 0;

// The kind of message 36 that lists the player's own items.
constexpr int32_t kParaShopSellKind = 1;

}  // namespace

UIParaItemShopWnd::UIParaItemShopWnd() = default;

UIParaItemShopWnd::~UIParaItemShopWnd() = default;

// A kind other than 1 means buying. Controls that do not exist are skipped, but the mode itself is
// still stored.
void UIParaItemShopWnd::SetParaMode(int32_t kind) {
    const bool sell = kind == kParaShopSellKind;
    m_sellMode = sell ? 1 : 0;
    m_showCount = m_sellMode;
    if (m_titleText != nullptr)
        m_titleText->SetText(MsgStr(sell ? kParaShopMsgSellTitle : kParaShopMsgBuyTitle), 0);
    if (m_optionCheckBox != nullptr) m_optionCheckBox->m_disabled = sell ? 0 : 1;
    Invalidate();
}

// The dragged goods leave the purchase list and go back to the shop list,
// both by index or both by id, as the goods name themselves.
void UIParaItemShopWnd::TakeBackFromPurchase() {
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    // The record is built from the drag while the drag is still active; the drag is ended only
    // after both lists have changed.
    const ITEM_RECORD record = shopwnd::RecordFromDrag(mode->GetDragItemInfo());
    CClientState& state = GetClientState();
    state.SubtractPurchaseItemAuto(record);
    if (record.m_hasIndex != 0) {
        state.AddShopItemByIndex(record);
    } else {
        state.AddShopItemById(record);
    }
    g_windowMgr.SendMsgIfOpen(kParaPurchaseWnd, shopwnd::kMsgRefresh);
    SendMsg(this, shopwnd::kMsgRefresh);
    mode->SendMsg(UIGameModeLink::kMsgEndItemDrag);
}

intptr_t UIParaItemShopWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    switch (message) {
        case kMsgSetMode:
            SetParaMode(static_cast<int32_t>(a1));
            return 0;
        case kMsgTakeBack:
            // Other kinds of this message are swallowed with 0 and do not reach the base class.
            if (a1 == kTakeOutOfPurchase) TakeBackFromPurchase();
            return 0;
        default:
            return UIItemShopWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// ---- Drops and the mouse ----

void UIParaItemShopWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    if (drag == nullptr || g_windowMgr.IsWindowOpen(shopwnd::kExchangeWnd)) {
        UIItemBaseWnd::OnDrop(x, y, drag);
        return;
    }
    // Only goods from the purchase list can be taken back; a drag from elsewhere is ended without
    // any change.
    if (drag->Source() != shopwnd::kDragPurchase) {
        shopwnd::EndDrag();
        return;
    }
    if (drag->Count() == 1) {
        SendMsg(this, kMsgTakeBack, kTakeOutOfPurchase);
    } else {
        shopwnd::AskCount(this, kCountPurposeParaTakeBack);
    }
}

// ---- Drawing ----

void UIParaItemShopWnd::OnDraw() {
    const int32_t top = DrawTitleBar(false, "", 0);
    // When the title bar fills the whole window there is no list area left to draw.
    if (top == m_height) return;
    const int32_t bar = DrawButtonBar(2, m_width, 1);
    const int32_t gap = m_height - bar - top;
    FillBox(0, top, m_width, gap, GetColorChipGdi(2, 2));

    const CBitmapRes* edges[2] = {LoadUIBitmap(kParaShopEdgeLeft), LoadUIBitmap(kParaShopEdgeRight)};
    for (int32_t side = 0; side < 2; ++side) {
        const CBitmapRes* edge = edges[side];
        // The height test also guards the divisions by the edge's height below.
        if (edge == nullptr || edge->GetHeight() <= 0) continue;
        const int32_t x = side == 0 ? 0 : m_width - edge->GetWidth();
        const int32_t h = edge->GetHeight();
        for (int32_t i = 0; i < gap / h; ++i) DrawBitmap(x, top + h * i, edge, false);
        // The rest is covered by one more tile set flush with the button bar, overlapping the one
        // above. For a gap of 100 and a tile height of 32, three tiles cover 96 and the last
        // starts at top + 68.
        if (gap % h > 0) DrawBitmap(x, m_height - h - bar, edge, false);
    }
    // Only whole cells are drawn; a remainder smaller than a cell keeps the plain fill.
    for (int32_t i = 0; i < gap / kCellSize; ++i) DrawItemWinMid(kGridLeft, top + kCellSize * i);

    ForEachShownItem([this, top](int32_t position, int32_t row, const ITEM_RECORD& item) {
        const int32_t y = top + 4 + kCellSize * row;
        // Drawn first so that the icon and the text lie on top of the highlight.
        if (position == m_selectedIndex) shopwnd::DrawRowHighlight(*this, y);
        // Only a count of exactly 0 while buying is greyed. The player's own items keep their
        // normal icon whatever their count.
        if (m_sellMode != 0 || item.m_count != 0) {
            DrawItemIcon(shopwnd::kRowIconX, y, &item, false, false);
        } else {
            DrawTintedItemIcon(kParaShopGreyTint, shopwnd::kRowIconX, y, &item, false, false);
        }
        shopwnd::DrawItemNameLine(*this, shopwnd::kRowNameX, y + 8, item);
        shopwnd::DrawRowPrice(*this, y + 8, shopwnd::RowPriceText(item, "Z"));
        return true;
    });
}
