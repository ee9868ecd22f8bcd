/*
 * Shows the client state's mirror list as a grid and moves items between it and the set-up or sell
 * window. Creation fills that list by shop kind, and Refresh then draws its rows straight from the
 * client state, so the window holds no item data of its own. An incoming drop is turned into a
 * take-in message, after a count question where one is needed, and TakeDraggedItem reads the drag
 * from the game mode and changes both lists. Outgoing items start a drag that the receiving window
 * reads in the same way.
 */
#include "ui/windows/item/UIMerchantMirrorItemWnd.h"

#include <algorithm>
#include <string>

#include "app/CClientState.h"
#include "ui/UIGameModeLink.h"
#include "net/CReplayMgr.h"
#include "platform/KeyboardState.h"
#include "platform/Services.h"
#include "platform/VirtualKeys.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/item/UIMerchantShopCommon.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

constexpr int32_t kMirrorVendingTitle = 232;
constexpr int32_t kMirrorBuyingTitle = 1733;
constexpr int32_t kMirrorBuyerTitle = 1738;
constexpr int32_t kMirrorOptionBalloon = 2756;

// Windows and their messages.
constexpr int32_t kMirrorVendingSetupWnd = 41;
constexpr int32_t kMirrorBuyingSetupWnd = 174;
constexpr int32_t kMirrorBuyerSellWnd = 178;
constexpr int32_t kMirrorTradeWnd = 31;
constexpr int32_t kMirrorTakeIn = 38;
constexpr int32_t kMirrorRefresh = 23;

// Drag sources that come in.
constexpr int32_t kMirrorFromVendingSetup = 10;
constexpr int32_t kMirrorFromBuyingSetup = 19;
constexpr int32_t kMirrorFromBuyerSell = 21;
constexpr int32_t kMirrorSetupPurpose = 10;
constexpr int32_t kMirrorBuyerPurpose = 18;

}  // namespace

UIMerchantMirrorItemWnd::UIMerchantMirrorItemWnd(int32_t shopKind) : m_shopKind(shopKind) { m_barStyle = 1; }

UIMerchantMirrorItemWnd::~UIMerchantMirrorItemWnd() = default;

int32_t UIMerchantMirrorItemWnd::WindowId() const {
    if (m_shopKind == 1) return kBuyingWindowId;
    if (m_shopKind == 2) return kBuyerWindowId;
    return kVendingWindowId;
}

int32_t UIMerchantMirrorItemWnd::DragSource() const {
    if (m_shopKind == 1) return kDragBuying;
    if (m_shopKind == 2) return kDragBuyer;
    return kDragVending;
}

void UIMerchantMirrorItemWnd::OnCreate(int32_t w, int32_t h) {
    const int32_t title = m_shopKind == 1   ? kMirrorBuyingTitle
                          : m_shopKind == 2 ? kMirrorBuyerTitle
                                            : kMirrorVendingTitle;
    shopwnd::MakeShadowTitle(*this, 150, MsgStr(title));
    shopwnd::MakeShopGrip(*this, w, h, UIResizer::kBottomRight);
    shopwnd::MakeShopScrollBar(*this, w, h - kFrameHeight);
    m_columns = (w - kGridLeft) / kCellSize;
    m_visibleRows = (h - kFrameHeight) / kCellSize;
    CClientState& state = GetClientState();
    // Each kind fills the mirror list from its own source before the first refresh. For vending, a
    // replay in the paused mode keeps the list as it stands instead of copying the cart over it.
    if (m_shopKind == 1) {
        state.BuildBuyingStoreCandidates();
    } else if (m_shopKind == 2) {
        state.BuildBuyingStoreList();
    } else if (CReplayMgr::GetInstance().m_mode != CReplayMgr::kModePaused) {
        state.CopyCartToMirror();
    }
    SendMsg(this, kMsgRefresh);
}

void UIMerchantMirrorItemWnd::ResizeFromGrip(int32_t width, int32_t height) {
    merchantshop::ResizeSellerGrid(*this, width, height);
    g_windowMgr.RecordWindowRect(this);
}

intptr_t UIMerchantMirrorItemWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                          intptr_t a3, intptr_t a4) {
    switch (message) {
        // Clicks end here and do not reach the base class.
        case kMsgClick:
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
        case kMirrorTakeIn:
            TakeDraggedItem();
            return 0;
        case shopwnd::kMsgRestore:
            // Here a1 is the address of the snapshot bytes and a2 their length; a null address or
            // a length of zero or less is ignored.
            if (a1 != 0 && a2 > 0) Restore(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(a2));
            return 0;
        default:
            return UIItemBaseWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIMerchantMirrorItemWnd::Refresh() {
    const CClientState& state = GetClientState();
    ShowRows(ListedRows(state.GetMerchantMirrorItemListSize(),
                        [&state](int32_t n) { return state.GetMerchantMirrorItemByOrder(n); }));
}

// ---- Items in and out ----

void UIMerchantMirrorItemWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    // Without a drag record, or while the trade window is open, the base class deals with the drop
    // and no list changes.
    if (drag == nullptr || g_windowMgr.IsWindowOpen(kMirrorTradeWnd)) {
        UIItemBaseWnd::OnDrop(x, y, drag);
        return;
    }
    const int32_t source = drag->Source();
    if (source == kMirrorFromVendingSetup || source == kMirrorFromBuyerSell) {
        // A single piece moves at once; any other count is asked for first, and the purpose number
        // tells the question of a buying shop's customer from that of the set-up windows.
        if (drag->Count() != 1) {
            shopwnd::AskCount(this, m_shopKind == 2 ? kMirrorBuyerPurpose : kMirrorSetupPurpose);
        } else {
            SendMsg(this, kMirrorTakeIn);
        }
        return;
    }
    // Buying set-up entries come back without a count question, since there the player chooses
    // kinds of item and types the amount in the row.
    if (source == kMirrorFromBuyingSetup) {
        SendMsg(this, kMirrorTakeIn);
        return;
    }
    shopwnd::EndDrag();
}

void UIMerchantMirrorItemWnd::TakeDraggedItem() {
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    const DragRecord& drag = mode->GetDragItemInfo();
    const ITEM_RECORD item = shopwnd::RecordFromDrag(drag);
    CClientState& state = GetClientState();
    switch (drag.Source()) {
        case kMirrorFromVendingSetup:
            // The set-up list must still hold the item, otherwise pieces would appear in the
            // mirror that left no other list. The drag ends either way.
            if (state.GetShopMakeItemCountByIndex(item.m_index) > 0) {
                state.AddMerchantMirrorItem(item, 0, 1);
                state.RemoveShopMakeItem(item, false);
            }
            break;
        case kMirrorFromBuyingSetup:
            // An item index is added back to the mirror only when it is not there yet, so a
            // repeated take-in neither doubles the entry nor removes a set-up row.
            if (state.GetMerchantMirrorItemCountByIndex(item.m_index) == 0) {
                state.AddMerchantMirrorItem(item, m_shopKind, 1);
                state.RemoveShopMakeItem(item, m_shopKind == 1);
            }
            break;
        case kMirrorFromBuyerSell:
            state.AddMerchantMirrorItem(item, m_shopKind, 1);
            state.SubtractMerchantPurchaseItem(item);
            // The sell window is told to refresh after its purchase list has shrunk, so that it
            // does not go on showing the old count.
            g_windowMgr.SendMsgIfOpen(kMirrorBuyerSellWnd, kMirrorRefresh);
            break;
        default:
            break;
    }
    shopwnd::EndDrag();
}

// ---- Mouse ----

void UIMerchantMirrorItemWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y < kTitleHeight) UIFrameWnd::OnLBtnDown(x, y);
    if (shopwnd::IsReplayDrivingWindows()) return;
    const ITEM_RECORD item = GetItemAt(x, y);
    UIGameModeLink* mode = GetGameModeLink();
    if (item.m_index == 0 || mode == nullptr) return;
    // The entry is read again from the client state by index, so the drag carries the count the
    // mirror list holds now. The whole count is offered.
    const ITEM_RECORD entry = GetClientState().GetMerchantMirrorItemByIndex(item.m_index);
    mode->BeginItemDrag(DragSource(), entry, entry.m_count, -1);
}

void UIMerchantMirrorItemWnd::OnMouseHover(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseHover(x, y);
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.m_index == 0) return;
    shopwnd::ShowRowBalloon(*this, x, y, shopwnd::CountBalloonText(item, kMirrorOptionBalloon), item);
}

void UIMerchantMirrorItemWnd::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.m_index == 0) return;
    // Without Alt a right click shows the item's information; with Alt held it sends the item
    // across without a drag by mouse.
    if (!platform::GetKeyboardState().IsKeyHeld(platform::VK_MENU)) {
        shopwnd::ShowItemInfo(this, item, 0);
        return;
    }
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    const ITEM_RECORD entry = GetClientState().GetMerchantMirrorItemByIndex(item.m_index);
    // The drag must begin before the take-in message, because the receiver gets item and source
    // from the game mode's drag record. OnDrop is bypassed, so the full count moves without a
    // question. An open vending set-up is preferred to a buying one.
    if (UIWindow* setup = g_windowMgr.GetWindow(kMirrorVendingSetupWnd)) {
        mode->BeginItemDrag(kDragVending, entry, entry.m_count, -1);
        setup->SendMsg(this, kMirrorTakeIn);
    } else if (UIWindow* buyingSetup = g_windowMgr.GetWindow(kMirrorBuyingSetupWnd)) {
        mode->BeginItemDrag(kDragBuying, entry, entry.m_count, -1);
        buyingSetup->SendMsg(this, kMirrorTakeIn);
    }
}

// ---- Replay ----

std::vector<uint8_t> UIMerchantMirrorItemWnd::GetSaveData() {
    return shopwnd::EmptySnapshot(kSnapshotBegin, kSnapshotEnd);
}

void UIMerchantMirrorItemWnd::Restore(const uint8_t* bytes, size_t length) {
    // The snapshot carries no items. Finding its end tag only triggers a refresh from the client
    // state.
    if (shopwnd::SnapshotHasEnd(bytes, length, kSnapshotBegin, kSnapshotEnd)) SendMsg(this, kMsgRefresh);
}
