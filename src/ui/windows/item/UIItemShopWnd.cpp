/*
 * Shows the client state's shop list and takes back items dragged from the purchase and sell
 * windows. SetMode switches between buying and selling and reserves the points strip, which
 * changes the list height that ListLength reports and the rows that fit. A press on a row starts a
 * drag out of this window; a drop from the window that fits the mode asks for a count or sends
 * kMsgTakeIn, and TakeBack then changes the client state's lists. The rows are copies, so a change
 * to the lists needs kMsgRefresh to show.
 */
#include "ui/windows/item/UIItemShopWnd.h"

#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "ui/UIGameModeLink.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

constexpr int32_t kShopWndPointsHeight = 20;
// Limits both the item names in the rows and the character name in the points lines.
constexpr int32_t kShopWndNameWidth = 100;
constexpr int32_t kShopWndFontHeight = 12;

// Message-table texts.
constexpr int32_t kShopWndMsgSellTitle = 185;
constexpr int32_t kShopWndMsgBuyTitle = 186;
constexpr int32_t kShopWndMsgAmountWord = 588;
constexpr int32_t kShopWndMsgBuyOptionsEqual = 2761;
constexpr int32_t kShopWndMsgBuyOptions = 2760;
constexpr int32_t kShopWndMsgSellOptionsEqual = 2759;
constexpr int32_t kShopWndMsgSellOptions = 2758;
constexpr int32_t kShopWndMsgPointsBTesmar = 1290;
constexpr int32_t kShopWndMsgPointsB = 1210;
constexpr int32_t kShopWndMsgPointsA = 1305;

// Count questions of the take-backs.
constexpr int32_t kShopWndPurposeFromPurchase = 3;
constexpr int32_t kShopWndPurposeFromSell = 4;

}  // namespace

UIItemShopWnd::UIItemShopWnd() {
    // The window starts in buy mode, where rows carry no count; SetMode keeps m_showCount equal to
    // m_sellMode.
    m_showCount = 0;
    m_barStyle = 1;
}

UIItemShopWnd::~UIItemShopWnd() = default;

int32_t UIItemShopWnd::ListLength(int32_t height) const {
    // With the default m_bottomHeight of 29, points mode takes 20 + 29 = 49 off besides the title;
    // without it only the 29 come off.
    return height - m_pointsHeight - m_bottomHeight - kTitleHeight;
}

// The division drops a part row at the bottom.
int32_t UIItemShopWnd::RowsForHeight(int32_t height) const { return ListLength(height) / kCellSize; }

// ---- Creation, size and placement ----

void UIItemShopWnd::OnCreate(int32_t w, int32_t h) {
    shopwnd::CreateShopListControls(*this, w, h, ListLength(h), m_titleText, m_optionCheckBox);
    m_columns = 1;
    m_visibleRows = RowsForHeight(h);
    SendMsg(this, shopwnd::kMsgRefresh);
}

void UIItemShopWnd::ResizeFromGrip(int32_t direction, int32_t width, int32_t height) {
    if (direction != UIResizer::kBottomRight) return;
    // The sum is what ListLength subtracts, so both agree on the list's height.
    shopwnd::ResizeShopList(*this, width, height, m_pointsHeight + m_bottomHeight + kTitleHeight,
                            m_optionCheckBox);
}

// ---- Modes and the list ----

void UIItemShopWnd::SetMode(int32_t sellFlag, int32_t pointsFlag) {
    m_pointsMode = pointsFlag;
    m_sellMode = sellFlag != 0 ? 1 : 0;
    m_showCount = m_sellMode;
    if (m_titleText != nullptr)
        m_titleText->SetText(MsgStr(m_sellMode != 0 ? kShopWndMsgSellTitle : kShopWndMsgBuyTitle), 0);
    // Outside sell mode the quick-move option has nothing to act on.
    if (m_optionCheckBox != nullptr) m_optionCheckBox->m_disabled = sellFlag == 0 ? 1 : 0;
    // m_pointsHeight has to be set before RowsForHeight and ListLength, which read it, and the
    // scroll range is updated after the new row count. The rows themselves are not reloaded here.
    m_pointsHeight = pointsFlag != 0 ? kShopWndPointsHeight : 0;
    m_visibleRows = RowsForHeight(m_height);
    if (m_scrollBar != nullptr) m_scrollBar->Resize(m_scrollBar->m_width, ListLength(m_height));
    UpdateScrollRange();
    Invalidate();
}

void UIItemShopWnd::Refresh() {
    ShowRows(shopwnd::ShopListRows());
}

void UIItemShopWnd::TakeBack(int32_t kind) {
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    // The record is read first, because EndDrag below finishes the drag it comes from.
    ITEM_RECORD record = shopwnd::RecordFromDrag(mode->GetDragItemInfo());
    CClientState& state = GetClientState();
    if (kind == kTakeBackPurchase) {
        // The shop list stays as it is: taking a good back only shrinks the purchase list.
        state.SubtractPurchaseItem(record);
        g_windowMgr.SendMsgIfOpen(shopwnd::kPurchaseWnd, shopwnd::kMsgRefresh);
        SendMsg(this, shopwnd::kMsgRefresh);
    } else if (kind == kTakeBackSell) {
        // Never more than the sell list offers goes back to the shop list.
        record.m_count = std::min(record.m_count, state.GetSellItemCountByIndex(record.m_index));
        // If 8 are dragged and the sell list holds 5, 5 move; if it holds none, nothing moves, but
        // both windows still refresh and the drag ends.
        if (record.m_count > 0) {
            state.AddShopItemByIndex(record);
            state.SubtractSellItem(record);
        }
        g_windowMgr.SendMsgIfOpen(shopwnd::kSellWnd, shopwnd::kMsgRefresh);
        SendMsg(this, shopwnd::kMsgRefresh);
    }
    shopwnd::EndDrag();
}

void UIItemShopWnd::OnClick(int32_t id, int32_t state) {
    RecordReplayEvent(id, state, 0, 0);
    if (id != kOptionCheckBoxId) return;
    // The option lives in the window manager, so other windows of the sell flow read the same
    // setting.
    g_windowMgr.m_shopQuickMoveOption = state;
    // In a replay the state comes by message and not from a press on the box, so the box is set to
    // match.
    if (shopwnd::IsReplayDrivingWindows() && m_optionCheckBox != nullptr) {
        m_optionCheckBox->SetCheckSilent(state);
        m_optionCheckBox->Invalidate();
    }
}

intptr_t UIItemShopWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
    switch (message) {
        case shopwnd::kMsgClick:
            OnClick(static_cast<int32_t>(a1), static_cast<int32_t>(a2));
            return 0;
        case shopwnd::kMsgResize:
            ResizeFromGrip(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            return 0;
        case shopwnd::kMsgRefresh:
            Refresh();
            return 0;
        case shopwnd::kMsgPlacement:
            TakePlacement(reinterpret_cast<WindowPlacement*>(a1), UIResizer::kBottomRight);
            return 0;
        case shopwnd::kMsgSetMode:
            SetMode(static_cast<int32_t>(a1), static_cast<int32_t>(a2));
            return 0;
        case shopwnd::kMsgTakeIn:
            TakeBack(static_cast<int32_t>(a1));
            return 0;
        default:
            return UIItemBaseWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// ---- Drops and the mouse ----

void UIItemShopWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    // Without a drag record, or while the shopwnd::kExchangeWnd window is open, the drop is left
    // to the base class.
    if (drag == nullptr || g_windowMgr.IsWindowOpen(shopwnd::kExchangeWnd)) {
        UIItemBaseWnd::OnDrop(x, y, drag);
        return;
    }
    const int32_t source = drag->Source();
    if (source == shopwnd::kDragPurchase && m_sellMode == 0) {
        // The quick-move option has no say here: a purchase of 5 asks for the amount even with the
        // option on.
        if (drag->Count() == 1) {
            SendMsg(this, shopwnd::kMsgTakeIn, kTakeBackPurchase);
        } else {
            shopwnd::AskCount(this, kShopWndPurposeFromPurchase);
        }
        return;
    }
    if (source == shopwnd::kDragSell && m_sellMode != 0) {
        // With the option on, a stack of 5 goes back whole without a question.
        if (drag->Count() == 1 || g_windowMgr.m_shopQuickMoveOption != 0) {
            SendMsg(this, shopwnd::kMsgTakeIn, kTakeBackSell);
        } else {
            shopwnd::AskCount(this, kShopWndPurposeFromSell);
        }
        return;
    }
    // Other sources, and purchase or sell items in the other mode, change
    // nothing; the drag ends.
    shopwnd::EndDrag();
}

void UIItemShopWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= kTitleHeight - 1) UIFrameWnd::OnLBtnDown(x, y);
    const ITEM_RECORD item = SelectRowAt(x, y);
    // In a replay a press selects the row but starts no drag.
    if (shopwnd::IsReplayDrivingWindows() || item.m_index == 0) return;
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    // A stack the player holds goes whole; the NPC's goods one at a time.
    const bool held = GetClientState().GetItemByIndex(item.m_index).m_index != 0;
    mode->BeginItemDrag(shopwnd::kDragShop, item, held ? item.m_count : 1, -1);
}

void UIItemShopWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    if (m_sellMode == 0 || g_windowMgr.m_shopQuickMoveOption == 0) return;
    UIWindow* sellWindow = g_windowMgr.GetWindow(shopwnd::kSellWnd);
    if (sellWindow == nullptr) return;
    // The press starts the drag that is handed to the sell window below, as if the user had
    // dropped it there.
    OnLBtnDown(x, y);
    UIGameModeLink* mode = GetGameModeLink();
    // No drag begins if the press hit no item or a replay drives the windows; without this check
    // an old drag record could be dropped.
    if (mode == nullptr || !mode->IsDragging()) return;
    const DragRecord drag = mode->GetDragItemInfo();
    RecordReplayItemEvent(x, y, drag, shopwnd::kSellWnd);
    sellWindow->OnDrop(x, y, &drag);
}

void UIItemShopWnd::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD item = SelectRowAt(x, y);
    if (item.m_index == 0) return;
    shopwnd::ShowItemInfo(this, item, 0);
}

std::string UIItemShopWnd::HoverText(const ITEM_RECORD& item) const {
    const std::string unit = shopwnd::UnitWord(m_pointsMode != 0);
    const std::string name = item.GetDisplayName();
    const std::string charged = shopwnd::GroupedNumber(item.m_salePrice);
    const std::string amountWord = MsgStr(kShopWndMsgAmountWord);
    // One price is enough when both are equal; otherwise both are shown, the second with its
    // digits grouped.
    const bool equal = item.m_price == item.m_salePrice;
    // An unidentified item gets the plain text, even when its record has options.
    const bool withOptions = item.m_identified != 0 && item.m_optionCount > 0;
    // These pointers stay valid because the strings above live, unchanged, until the function
    // returns.
    const char* n = name.c_str();
    const char* p = charged.c_str();
    const char* u = unit.c_str();
    const char* w = amountWord.c_str();
    const int32_t o = item.m_optionCount;
    if (m_sellMode == 0) {
        if (withOptions)
            return equal ? shopwnd::FormatMsg(kShopWndMsgBuyOptionsEqual, {n, o, p, u})
                         : shopwnd::FormatMsg(kShopWndMsgBuyOptions, {n, o, item.m_price, p, u});
        // With m_price 500 and m_salePrice 450 this gives the name, then 500 -> 450 and the unit.
        return equal ? name + " " + charged + " " + unit
                     : name + " " + std::to_string(item.m_price) + " -> " + charged + " " + unit;
    }
    const std::string count = std::to_string(item.m_count);
    // FormatMsg gets the arguments by position, so their order has to match the message text:
    // m_price comes just before the charged price and is left out when the two are equal.
    if (withOptions)
        return equal
                   ? shopwnd::FormatMsg(kShopWndMsgSellOptionsEqual, {n, o, item.m_count, w, p, u})
                   : shopwnd::FormatMsg(kShopWndMsgSellOptions, {n, o, item.m_count, w, item.m_price, p, u});
    return equal ? name + " " + count + " " + amountWord + " " + charged + " " + unit
                 : name + " " + count + " " + amountWord + " " + std::to_string(item.m_price) + " -> " +
                       charged + " " + unit;
}

void UIItemShopWnd::OnMouseHover(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseHover(x, y);
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.m_index != 0) shopwnd::ShowRowBalloon(*this, x, y, HoverText(item), item);
}

// ---- Drawing ----

void UIItemShopWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    if (m_height == kTitleHeight) return;
    // Unlike ListLength this leaves m_pointsHeight in, so in points mode the frame is 20 longer
    // and covers the points strip.
    const int32_t listLength = m_height - m_bottomHeight - kTitleHeight;
    shopwnd::DrawListFrame(*this, listLength);
    DrawButtonBar(2, m_width, 1);
    const uint32_t chip = GetColorChipGdi(2, 2);
    for (int32_t i = 0; i < m_visibleRows; ++i) DrawItemWinMid(kGridLeft, kGridTop + kCellSize * i);
    // m_visibleRows leaves out the points strip; in points mode the rows are counted over the
    // longer length, so the fill can reach into the strip.
    const int32_t rows = m_pointsMode != 0 ? listLength / kCellSize : m_visibleRows;
    FillBox(72, kGridTop, kCellSize * ((m_width - kGridLeft) / kCellSize) - kCellSize, kCellSize * rows,
            chip);
    // The box above is one cell short of the full width, so in points mode a cell of the left
    // column is filled separately.
    if (m_pointsMode != 0) FillBox(kGridLeft, kCellSize * rows - 15, kCellSize, kCellSize, chip);
    const std::string unit = shopwnd::UnitLetter(m_pointsMode != 0);
    ForEachShownItem([&](int32_t position, int32_t row, const ITEM_RECORD& item) {
        shopwnd::DrawShopRow(*this, row, item, position == m_selectedIndex, kShopWndNameWidth,
                             shopwnd::RowPriceText(item, unit));
        return true;
    });
    // Drawn last, or the fill above could cover the text.
    if (m_pointsMode != 0) DrawPointsLines();
}

void UIItemShopWnd::DrawPointsLines() {
    const CClientState& state = GetClientState();
    const std::string name =
        CutTextWithEllipsis(state.m_charName.c_str(), kShopWndNameWidth, 0, kShopWndFontHeight, 0);
    const bool tesmar = state.m_serviceType == 0 && state.m_billingKind == 1;
    const std::string second = shopwnd::FormatMsg(tesmar ? kShopWndMsgPointsBTesmar : kShopWndMsgPointsB,
                                                  {name.c_str(), state.m_pointsB});
    const std::string first = shopwnd::FormatMsg(kShopWndMsgPointsA, {name.c_str(), state.m_pointsA});
    // With m_bottomHeight at 29 this line sits at m_height - 21, and the first one above it at
    // m_height - 50.
    DrawTextAt(12, m_height - 21, second.c_str(), 0, 0, kShopWndFontHeight, 0x000000, 0, 0);
    DrawTextAt(12, m_height - m_bottomHeight - 21, first.c_str(), 0, 0, kShopWndFontHeight, 0x000000, 0, 0);
}
