#include "ui/windows/item/UIParaItemShopWnd.h"

#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "resource/CBitmapRes.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/NpcTradeWndSupport.h"

namespace {

constexpr const char* kParaShopEdgeLeft = "유저인터페이스\\basic_interface\\itemwin_left.bmp";
constexpr const char* kParaShopEdgeRight = "유저인터페이스\\basic_interface\\itemwin_right.bmp";
constexpr int32_t kParaShopMsgSellTitle = 185;
constexpr int32_t kParaShopMsgBuyTitle = 186;
constexpr int32_t kParaShopMsgAmountWord = 588;
constexpr int32_t kParaShopMsgHoverOptions = 2761;
constexpr int32_t kParaShopMsgHoverOptionsDiscount = 2760;
constexpr int32_t kParaShopMsgSellHoverOptions = 2759;
constexpr int32_t kParaShopMsgSellHoverOptionsDiscount = 2758;
constexpr int32_t kParaShopGreyTint = 0;

// The kind of message 36 that lists the player's own items.
constexpr int32_t kParaShopSellKind = 1;

}  // namespace

UIParaItemShopWnd::UIParaItemShopWnd() = default;

UIParaItemShopWnd::~UIParaItemShopWnd() = default;

void UIParaItemShopWnd::OnClick(int32_t id, int32_t state) {
    RecordReplayEvent(id, state, 0, 0);
    if (id != npctradewnd::kQuickMoveBoxId) return;
    g_windowMgr.m_shopQuickMoveOption = state != 0 ? 1 : 0;
    if (npctradewnd::IsReplayPlaying() && m_optionCheckBox != nullptr) {
        m_optionCheckBox->m_state = state != 0 ? 1 : 0;
        m_optionCheckBox->Invalidate();
        Invalidate();
    }
}

void UIParaItemShopWnd::SetMode(int32_t kind) {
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
    CGameMode* mode = npctradewnd::GameMode();
    if (mode == nullptr) return;
    const ITEM_RECORD record = npctradewnd::RecordFromDrag(mode->m_dragItemInfo);
    CClientState& state = GetClientState();
    state.SubtractPurchaseItemAuto(record);
    if (record.m_hasIndex != 0) {
        state.AddShopItemByIndex(record);
    } else {
        state.AddShopItemById(record);
    }
    g_windowMgr.SendMsgIfOpen(kParaPurchaseWnd, kMsgRefresh);
    SendMsg(this, kMsgRefresh);
    mode->SendMsg(CGameMode::kMsgEndItemDrag);
}

intptr_t UIParaItemShopWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    switch (message) {
        case kMsgClick:
            OnClick(static_cast<int32_t>(a1), static_cast<int32_t>(a2));
            return 0;
        case kMsgSetMode:
            SetMode(static_cast<int32_t>(a1));
            return 0;
        case kMsgTakeBack:
            if (a1 == kTakeOutOfPurchase) TakeBackFromPurchase();
            return 0;
        default:
            return UIItemShopWnd2::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// ---- Drops and the mouse ----

void UIParaItemShopWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    if (drag == nullptr || g_windowMgr.IsWindowOpen(npctradewnd::kTradeWnd)) {
        UIItemBaseWnd::OnDrop(x, y, drag);
        return;
    }
    if (drag->Source() != npctradewnd::kDragFromPurchase) {
        npctradewnd::EndDrag();
        return;
    }
    if (drag->Count() == 1) {
        SendMsg(this, kMsgTakeBack, kTakeOutOfPurchase);
    } else {
        npctradewnd::AskCount(this, kCountPurposeParaTakeBack);
    }
}

void UIParaItemShopWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= kTitleHeight - 1) UIFrameWnd::OnLBtnDown(x, y);
    SelectAt(x, y);
    if (npctradewnd::IsReplayPlaying()) return;
    const ITEM_RECORD record = GetItemByPos(m_selectedIndex);
    if (record.m_index == 0) return;
    CGameMode* mode = npctradewnd::GameMode();
    if (mode == nullptr) return;
    const int32_t amount = GetClientState().HasItemIndex(record.m_index) ? record.m_count : 1;
    mode->BeginItemDrag(npctradewnd::kDragFromShop, record, amount, -1);
}

void UIParaItemShopWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    if (m_sellMode == 0 || g_windowMgr.m_shopQuickMoveOption == 0) return;
    UIWindow* sell = g_windowMgr.GetWindow(kSellWnd);
    CGameMode* mode = npctradewnd::GameMode();
    if (sell == nullptr || mode == nullptr) return;
    OnLBtnDown(x, y);
    RecordReplayItemEvent(x, y, mode->m_dragItemInfo, kSellWnd);
    const DragRecord drag = mode->m_dragItemInfo;
    sell->OnDrop(x, y, &drag);
}

void UIParaItemShopWnd::OnRBtnDown(int32_t x, int32_t y) {
    SelectAt(x, y);
    const ITEM_RECORD record = GetItemByPos(m_selectedIndex);
    if (record.m_index != 0) npctradewnd::ShowItemInfo(this, record, 0);
}

std::string UIParaItemShopWnd::HoverText(const ITEM_RECORD& item) const {
    const std::string name = item.GetDisplayName();
    const std::string price2 = npctradewnd::Grouped(item.m_salePrice);
    const char* unit = "Zido";
    const bool samePrice = item.m_price == item.m_salePrice;
    const bool options = item.m_identified != 0 && item.m_optionCount > 0;
    const int32_t optionCount = item.m_optionCount;
    if (m_sellMode == 0) {
        if (samePrice && options)
            return npctradewnd::MsgText(kParaShopMsgHoverOptions,
                                        {name.c_str(), optionCount, price2.c_str(), unit});
        if (samePrice) return npctradewnd::Format("%s %s %s", {name.c_str(), price2.c_str(), unit});
        if (options) {
            return npctradewnd::MsgText(kParaShopMsgHoverOptionsDiscount,
                                        {name.c_str(), optionCount, item.m_price, price2.c_str(), unit});
        }
        return npctradewnd::Format("%s %d -> %s %s", {name.c_str(), item.m_price, price2.c_str(), unit});
    }
    const char* word = MsgStr(kParaShopMsgAmountWord);
    if (samePrice && options) {
        return npctradewnd::MsgText(kParaShopMsgSellHoverOptions,
                                    {name.c_str(), optionCount, item.m_count, word, price2.c_str(), unit});
    }
    if (samePrice)
        return npctradewnd::Format("%s %d %s %s %s",
                                   {name.c_str(), item.m_count, word, price2.c_str(), unit});
    if (options) {
        return npctradewnd::MsgText(
            kParaShopMsgSellHoverOptionsDiscount,
            {name.c_str(), optionCount, item.m_count, word, item.m_price, price2.c_str(), unit});
    }
    return npctradewnd::Format("%s %d %s %d -> %s %s",
                               {name.c_str(), item.m_count, word, item.m_price, price2.c_str(), unit});
}

void UIParaItemShopWnd::OnMouseHover(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseHover(x, y);
    const ITEM_RECORD record = GetItemAt(x, y);
    if (record.m_index == 0) return;
    npctradewnd::ShowRowBalloon(*this, x, y, HoverText(record), record);
}

// ---- Drawing ----

void UIParaItemShopWnd::OnDraw() {
    const int32_t top = DrawTitleBar(false, "", 0);
    if (top == m_height) return;
    const int32_t bar = DrawButtonBar(2, m_width, 1);
    const int32_t gap = m_height - bar - top;
    FillBox(0, top, m_width, gap, GetColorChipGdi(2, 2));

    const CBitmapRes* edges[2] = {LoadUIBitmap(kParaShopEdgeLeft), LoadUIBitmap(kParaShopEdgeRight)};
    for (int32_t side = 0; side < 2; ++side) {
        const CBitmapRes* edge = edges[side];
        if (edge == nullptr || edge->GetHeight() <= 0) continue;
        const int32_t x = side == 0 ? 0 : m_width - edge->GetWidth();
        const int32_t h = edge->GetHeight();
        for (int32_t i = 0; i < gap / h; ++i) DrawBitmap(x, top + h * i, edge, false);
        if (gap % h > 0) DrawBitmap(x, m_height - h - bar, edge, false);
    }
    for (int32_t i = 0; i < gap / kCellSize; ++i) DrawItemWinMid(kGridLeft, top + kCellSize * i);

    ForEachShownItem([this, top](int32_t position, int32_t row, const ITEM_RECORD& item) {
        const int32_t y = top + 4 + kCellSize * row;
        if (position == m_selectedIndex) {
            FillBox(npctradewnd::kRowHighlightX, y - 2, npctradewnd::kRowHighlightWidth,
                    npctradewnd::kRowHighlightHeight, GetColorChipGdi(6, 2));
        }
        if (m_sellMode != 0 || item.m_count != 0) {
            DrawItemIcon(npctradewnd::kRowIconX, y, &item, false, false);
        } else {
            DrawTintedItemIcon(kParaShopGreyTint, npctradewnd::kRowIconX, y, &item, false, false);
        }
        const std::string name = item.GetDisplayName();
        DrawTextAt(npctradewnd::kRowNameX, y + 8, name.c_str(), 0, 0, npctradewnd::kRowFontHeight, 0, 0, 0);
        const std::string price = npctradewnd::RowPriceText(item, "Z");
        DrawTextRightAligned(m_width - npctradewnd::kRowPriceInset, y + 8, price.c_str(), 0, 0,
                             npctradewnd::kRowFontHeight, 0, 0);
        return true;
    });
}
