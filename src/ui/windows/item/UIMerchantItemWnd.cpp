/*
 * Shows the cart's items in a grid the player can resize, and asks the game mode to move them
 * between the cart, the inventory and the storage. It does not change the cart list itself: a drop
 * or an Alt right press becomes a request with an item index and a count, and the grid is filled
 * again from the client state on kMsgRefresh. The counts and weights at the bottom are read from
 * the client state on each draw, so kMsgCountLabel only has to update the hidden label and ask for
 * a redraw.
 */
#include "ui/windows/item/UIMerchantItemWnd.h"

#include <algorithm>
#include <string>

#include "app/CClientState.h"
#include "ui/UIGameModeLink.h"
#include "platform/KeyboardState.h"
#include "platform/Services.h"
#include "platform/VirtualKeys.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/UIMerchantShopCommon.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

constexpr int32_t kCartTitle = 222;
constexpr int32_t kCartOptionBalloon = 2551;
constexpr int32_t kCartFontHeight = 11;
constexpr uint32_t kCartNumberColour = 0x232323;
constexpr uint32_t kCartRed = 0x0000FF;
constexpr uint32_t kCartBlack = 0x000000;
constexpr const char* kCartCountIcon = "유저인터페이스\\inventory\\icon_num.bmp";
constexpr const char* kCartWeightIcon = "유저인터페이스\\inventory\\icon_weight.bmp";

// Windows.
constexpr int32_t kCartInventoryWnd = 8;
constexpr int32_t kCartNpcDialogWnd = 16;
constexpr int32_t kCartNpcChoiceWnd = 17;
constexpr int32_t kCartTradeWnd = 31;
constexpr int32_t kCartStorageWnd = 33;
constexpr int32_t kCartVendingSetupWnd = 41;

// Drag sources that come in.
constexpr int32_t kCartFromInventory = 1;
constexpr int32_t kCartFromStorage = 6;
constexpr int32_t kCartCountPurpose = 8;
constexpr int32_t kCartTakeIn = 38;

// Game-mode requests.
constexpr int32_t kCartModeFromInventory = 76;
constexpr int32_t kCartModeToInventory = 77;
constexpr int32_t kCartModeFromStorage = 78;
constexpr int32_t kCartModeToStorage = 79;

// For the requests made here, a1 is the item's index and a2 the count. Without a game mode the
// request is dropped.
void CartRequest(int32_t message, intptr_t a1, intptr_t a2) {
    if (UIGameModeLink* mode = GetGameModeLink()) mode->SendMsg(message, a1, a2);
}

}  // namespace

UIMerchantItemWnd::UIMerchantItemWnd() { m_barStyle = 1; }

UIMerchantItemWnd::~UIMerchantItemWnd() = default;

void UIMerchantItemWnd::OnCreate(int32_t w, int32_t h) {
    auto* title = new UIStaticText();
    title->Create(90, 15);
    title->Move(16, 2);
    title->SetText(MsgStr(kCartTitle), 0);
    AddChild(title);
    shopwnd::MakeShopGrip(*this, w, h, UIResizer::kBottomRight);
    shopwnd::MakeShopScrollBar(*this, w, h - kFrameHeight);
    m_countLabel = new UIStaticText();
    m_countLabel->Create(220, 15);
    m_countLabel->Move(16, h - 19);
    AddChild(m_countLabel);
    RefreshCountLabel();
    // The label stays hidden, since OnDraw paints the same figures with icons and colours. Its
    // text is still kept up to date.
    m_countLabel->SetShow(0);
    m_closeButton = MakeCloseButton("Alt+W", w);
    // Whole cells only: the division drops any partial column or row. Both counts are set before
    // the refresh below, which lays the items out.
    m_columns = (w - kGridLeft) / kCellSize;
    m_visibleRows = (h - kFrameHeight) / kCellSize;
    SendMsg(this, kMsgRefresh);
}

void UIMerchantItemWnd::RefreshCountLabel() {
    // Null until OnCreate has made the label.
    if (m_countLabel == nullptr) return;
    const CClientState& state = GetClientState();
    const std::string text = shopwnd::Format(
        "Num: %d/%d Weight: %d/%d",
        {state.m_cartItemCount, state.m_cartItemLimit, state.m_cartWeight, state.m_cartWeightLimit});
    m_countLabel->SetText(text.c_str(), 0);
}

void UIMerchantItemWnd::ResizeFromGrip(int32_t width, int32_t height) {
    // The grid helper settles the final size, so the lines below place the controls by m_width and
    // m_height and not by the size asked for.
    merchantshop::ResizeSellerGrid(*this, width, height);
    if (m_countLabel != nullptr) m_countLabel->Move(16, m_height - 19);
    if (m_closeButton != nullptr) m_closeButton->Move(m_width - 14, 3);
    g_windowMgr.RecordWindowRect(this);
}

intptr_t UIMerchantItemWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    switch (message) {
        case kMsgClick:
            // The window asks for its own removal here, so nothing after this call may touch its
            // members.
            if (a1 == kCloseButtonId) g_windowMgr.DeleteWindow(kWindowId);
            return 0;
        case kMsgGripResize:
            if (a1 == UIResizer::kBottomRight)
                ResizeFromGrip(static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            return 0;
        case kMsgRefresh:
            Refresh();
            return 0;
        case shopwnd::kMsgPlacement:
            TakePlacement(reinterpret_cast<WindowPlacement*>(a1), UIResizer::kBottomRight);
            return 0;
        case kCartTakeIn:
            TakeDraggedItem();
            return 0;
        case kMsgCountLabel:
            RefreshCountLabel();
            // OnDraw paints the figures the player sees, so new label text alone would not show.
            Invalidate();
            return 0;
        default:
            return UIItemBaseWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIMerchantItemWnd::Refresh() {
    const CClientState& state = GetClientState();
    ShowRows(ListedRows(state.GetMerchantItemListSize(),
                        [&state](int32_t n) { return state.GetMerchantItemByOrder(n); }));
}

void UIMerchantItemWnd::OnDraw() {
    // The base class draws first, so the icons and figures below come out on top.
    UIItemBaseWnd::OnDraw();
    const CClientState& state = GetClientState();
    DrawBitmap(10, m_height - 22, LoadUIBitmap(kCartCountIcon), true);
    const std::string count = std::to_string(state.m_cartItemCount);
    // The count turns red as soon as it reaches the limit: 99 of 100 is dark, 100 of 100 is red.
    // The weight follows the same rule.
    DrawTextAt(23, m_height - 19, count.c_str(), 0, 0, kCartFontHeight,
               state.m_cartItemCount >= state.m_cartItemLimit ? kCartRed : kCartNumberColour, 0, 0);
    // The limit is drawn separately because its colour stays black. It starts one pixel after the
    // count: a count 12 pixels wide, drawn at 23, puts the limit at 36.
    const int32_t countWidth = GetTextWidth(count.c_str(), 0, 0, kCartFontHeight, 0, 0);
    const std::string countLimit = "/" + std::to_string(state.m_cartItemLimit);
    DrawTextAt(24 + countWidth, m_height - 19, countLimit.c_str(), 0, 0, kCartFontHeight, kCartBlack, 0, 0);
    DrawBitmap(75, m_height - 20, LoadUIBitmap(kCartWeightIcon), true);
    const std::string weight = std::to_string(state.m_cartWeight);
    DrawTextAt(90, m_height - 19, weight.c_str(), 0, 0, kCartFontHeight,
               state.m_cartWeight >= state.m_cartWeightLimit ? kCartRed : kCartNumberColour, 0, 0);
    const int32_t weightWidth = GetTextWidth(weight.c_str(), 0, 0, kCartFontHeight, 0, 0);
    const std::string weightLimit = "/" + std::to_string(state.m_cartWeightLimit);
    DrawTextAt(91 + weightWidth, m_height - 19, weightLimit.c_str(), 0, 0, kCartFontHeight, kCartBlack, 0, 0);
}

// ---- Items in and out ----

void UIMerchantItemWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    // During a trade or an NPC dialog the cart takes nothing in, and the drop is left to the base
    // class.
    if (drag == nullptr || g_windowMgr.IsWindowOpen(kCartTradeWnd) ||
        g_windowMgr.IsWindowOpen(kCartNpcDialogWnd) || g_windowMgr.IsWindowOpen(kCartNpcChoiceWnd)) {
        UIItemBaseWnd::OnDrop(x, y, drag);
        return;
    }
    const int32_t source = drag->Source();
    if (source != kCartFromInventory && source != kCartFromStorage) {
        shopwnd::EndDrag();
        return;
    }
    UIGameModeLink* mode = GetGameModeLink();
    // A drag that CheckReservedDrag answers true for goes no further here, and this method does
    // not end it.
    if (mode == nullptr || mode->CheckReservedDrag(*drag)) return;
    // One piece is taken at once. Any other count is asked for first.
    if (drag->Count() != 1) {
        shopwnd::AskCount(this, kCartCountPurpose);
    } else {
        SendMsg(this, kCartTakeIn);
    }
}

void UIMerchantItemWnd::TakeDraggedItem() {
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    // This refers to the game mode's own record, so both requests have to be made before EndDrag.
    // A source that is neither of the two sends no request, but the drag still ends.
    const DragRecord& drag = mode->GetDragItemInfo();
    if (drag.Source() == kCartFromInventory)
        CartRequest(kCartModeFromInventory, drag.ItemIndex(), drag.Count());
    if (drag.Source() == kCartFromStorage) CartRequest(kCartModeFromStorage, drag.ItemIndex(), drag.Count());
    shopwnd::EndDrag();
}

void UIMerchantItemWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y < kTitleHeight) UIFrameWnd::OnLBtnDown(x, y);
    // The title bar has been served by now, so during a replay only item drags are held back.
    if (shopwnd::IsReplayDrivingWindows()) return;
    const ITEM_RECORD item = GetItemAt(x, y);
    UIGameModeLink* mode = GetGameModeLink();
    // Items cannot be dragged out while the vending setup window is open, nor when they are marked
    // m_noPickUp.
    if (item.m_index == 0 || mode == nullptr || g_windowMgr.IsWindowOpen(kCartVendingSetupWnd) ||
        item.m_noPickUp != 0)
        return;
    // The entry is looked up again by its index, so the drag carries the count in the client state
    // and not the one in the grid's copy.
    const ITEM_RECORD entry = GetClientState().GetMerchantItemByIndex(item.m_index);
    mode->BeginItemDrag(kDragCart, entry, entry.m_count, -1);
}

void UIMerchantItemWnd::OnMouseHover(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseHover(x, y);
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.m_index == 0) return;
    shopwnd::ShowRowBalloon(*this, x, y, shopwnd::CountBalloonText(item, kCartOptionBalloon), item);
}

void UIMerchantItemWnd::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.m_index == 0) return;
    // Alt with the right button moves the whole stack without a drag. Without Alt the press shows
    // the item's details.
    if (!platform::GetKeyboardState().IsKeyHeld(platform::VK_MENU)) {
        shopwnd::ShowItemInfo(this, item, 0);
        return;
    }
    if (g_windowMgr.IsWindowOpen(kCartTradeWnd) || g_windowMgr.IsWindowOpen(kCartVendingSetupWnd)) return;
    // Storage comes first: with both windows open the stack goes to storage, and with neither open
    // nothing is sent.
    if (g_windowMgr.IsWindowOpen(kCartStorageWnd)) {
        CartRequest(kCartModeToStorage, item.m_index, item.m_count);
    } else if (g_windowMgr.IsWindowOpen(kCartInventoryWnd)) {
        CartRequest(kCartModeToInventory, item.m_index, item.m_count);
    }
}
