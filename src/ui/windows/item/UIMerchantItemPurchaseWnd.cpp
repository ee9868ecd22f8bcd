/*
 * Collects the items the player picks in another player's shop and ends the deal by purchase, sale
 * or cancel; m_shopKind decides between vending and buying shop throughout. The picked entries
 * live in the client state, and m_items is a copy that Refresh rebuilds, so a change goes to the
 * state first and is followed by kMsgRefresh. OnDrop either asks for a count or sends kMsgTakeIn,
 * on which AddDraggedItem reads the running drag and adds what DecideAdd allows. Buy leaves the
 * list to the confirmation window, Sell sends its request itself, and Cancel empties the lists.
 */
#include "ui/windows/item/UIMerchantItemPurchaseWnd.h"

#include <algorithm>

#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "ui/UIGameModeLink.h"
#include "platform/KeyboardState.h"
#include "platform/VirtualKeys.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/UIMerchantItemPurchaseMSGWnd.h"
#include "ui/windows/item/UIMerchantItemShopWnd.h"
#include "ui/windows/item/UIMerchantShopCommon.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

constexpr int32_t kMerchantListMaxWidth = 320;
constexpr int32_t kMerchantListNameWidth = 90;
constexpr int32_t kMerchantListBuyButtonInset = 106;
constexpr int32_t kMerchantListCancelButtonInset = 61;

// Message-table texts.
constexpr int32_t kMerchantListMsgVendingTitle = 228;
constexpr int32_t kMerchantListMsgBuyingTitle = 168;
constexpr int32_t kMerchantListMsgOnePieceOnly = 119;
constexpr int32_t kMerchantListMsgAmountWord = 588;
constexpr int32_t kMerchantListMsgOverBudget = 1740;

// Count questions of the drops.
constexpr int32_t kMerchantListPurposeFromShop = 12;
constexpr int32_t kMerchantListPurposeFromMirror = 17;

// The buying shop's mirror list: whole entries leave it.
constexpr int32_t kMerchantListMirrorKind = 2;
constexpr int32_t kMerchantListRefreshMirror = 1;

// Bytes in front of the first snapshot block; Restore reads the begin tag from the first two.
constexpr size_t kMerchantListBlockHeader = 6;

std::string MerchantListTotalText(int64_t total) {
    return "Total : " + shopwnd::GroupedNumber(total) + " Zido";
}

void MerchantListShowNotice(const merchantshop::Notice& notice) {
    shopwnd::ShowNotice(notice.hasArgument ? shopwnd::FormatMsg(notice.messageId, {notice.argument})
                                           : std::string(MsgStr(notice.messageId)));
}

}  // namespace

UIMerchantItemPurchaseWnd::UIMerchantItemPurchaseWnd(int32_t shopKind) : m_shopKind(shopKind) {
    m_barStyle = 1;
    m_columns = 1;
    // The list is shared client state, so it is emptied here to keep entries picked in an earlier
    // window out of this one.
    GetClientState().ClearMerchantPurchaseItemList();
}

UIMerchantItemPurchaseWnd::~UIMerchantItemPurchaseWnd() = default;

bool UIMerchantItemPurchaseWnd::IsVending() const { return m_shopKind == merchantshop::kVendingShop; }

// ---- Creation, size and placement ----

void UIMerchantItemPurchaseWnd::OnCreate(int32_t w, int32_t h) {
    m_totalText = new UIStaticText();
    m_totalText->Create(160, 15);
    m_totalText->SetTextFitWidth(MerchantListTotalText(0).c_str());
    m_totalText->Move(12, h - 21);
    AddChild(m_totalText);

    shopwnd::MakeShadowTitle(
        *this, 160, MsgStr(IsVending() ? kMerchantListMsgVendingTitle : kMerchantListMsgBuyingTitle));

    m_controls[0] = shopwnd::MakeShopButton(IsVending() ? "btn_buy" : "btn_sell", merchantshop::kBuyButtonId);
    m_controls[0]->Move(w - kMerchantListBuyButtonInset, h - 24);
    AddChild(m_controls[0]);
    m_controls[1] = shopwnd::MakeShopButton("btn_cancel", merchantshop::kCancelButtonId);
    m_controls[1]->Move(w - kMerchantListCancelButtonInset, h - 24);
    AddChild(m_controls[1]);

    m_visibleRows = (h - kFrameHeight) / kCellSize;
    m_columns = 1;
    // What the whole rows do not cover: the frame plus the division's remainder. With room for 3
    // rows and 5 pixels to spare, this is kFrameHeight + 5. Refresh adds it back to the height of
    // its rows, so it has to be set before the refresh message below.
    m_extraHeight = h - kCellSize * m_visibleRows;
    SendMsg(this, merchantshop::kMsgRefresh);
}

void UIMerchantItemPurchaseWnd::SaveInfo() { shopwnd::SavePlacement(*this, m_placement); }

void UIMerchantItemPurchaseWnd::ApplyPlacement(WindowPlacement* placement) {
    // Stored even when null, and passed to SavePlacement by SaveInfo. The window only borrows the
    // pointer and does not free it.
    m_placement = placement;
    if (placement != nullptr) shopwnd::ApplyPlacement(*this, *placement, merchantshop::kPlacementResize);
}

void UIMerchantItemPurchaseWnd::PlaceBottomControls(int32_t totalY) {
    // The controls are null until OnCreate has made them, hence the checks. The total keeps to the
    // left edge, while the buttons are measured from the right and bottom edges and so must be
    // moved after a resize.
    if (m_totalText != nullptr) m_totalText->Move(12, totalY);
    if (m_controls[0] != nullptr) m_controls[0]->Move(m_width - kMerchantListBuyButtonInset, m_height - 24);
    if (m_controls[1] != nullptr)
        m_controls[1]->Move(m_width - kMerchantListCancelButtonInset, m_height - 24);
}

void UIMerchantItemPurchaseWnd::ResizeFromPlacement(int32_t direction, int32_t width, int32_t height) {
    if (direction != merchantshop::kPlacementResize) return;
    const int32_t newWidth = merchantshop::PlacementWidth(width, kMerchantListMaxWidth);
    const int32_t newHeight = merchantshop::PlacementHeight(height);
    if (newWidth != m_width || newHeight != m_height) {
        Resize(newWidth, newHeight);
        // This row count lasts until the next Refresh, which sets rows and height again from the
        // number of entries.
        m_visibleRows = (newHeight - kFrameHeight) / kCellSize;
    }
    PlaceBottomControls(m_height - 20);
    // Recorded last, so that the window manager gets the final size.
    g_windowMgr.RecordWindowRect(this);
}

// ---- The list ----

// The total is summed in 64 bits: a list of high prices passes 2^31.
void UIMerchantItemPurchaseWnd::Refresh() {
    m_items.clear();
    int64_t total = 0;
    const CClientState& state = GetClientState();
    for (int32_t n = 0; n < state.GetMerchantPurchaseItemCount(); ++n) {
        const ITEM_RECORD entry = state.GetMerchantPurchaseItemByOrder(n);
        // Index 0 marks an empty record; skipping it keeps blank rows out of m_items and out of
        // the total.
        if (entry.m_index == 0) continue;
        m_items.push_back(entry);
        total += static_cast<int64_t>(entry.m_count) * entry.m_salePrice;
    }
    if (m_totalText != nullptr) m_totalText->SetTextFitWidth(MerchantListTotalText(total).c_str());
    m_visibleRows = merchantshop::RowsToShow(static_cast<int32_t>(m_items.size()));
    // Only the height follows the number of entries. The width stays, so the buttons below keep
    // their x and need just a new y.
    Resize(m_width, kCellSize * m_visibleRows + m_extraHeight);
    for (UIWindow* button : {m_controls[0], m_controls[1]}) {
        if (button != nullptr) button->Move(button->m_x, m_height - 24);
    }
    if (m_totalText != nullptr) m_totalText->Move(12, m_height - 21);
    Invalidate();
}

int32_t UIMerchantItemPurchaseWnd::ShopAmountFor(const ITEM_RECORD& item) const {
    const CClientState& state = GetClientState();
    for (int32_t n = 0; n < state.GetMerchantShopItemListSize(); ++n) {
        const ITEM_RECORD entry = state.GetMerchantShopItemByOrder(n);
        // A vending entry is found by its index, a buying shop's entry by item id, so there a
        // dragged stack matches the shop's entry for the same item whatever its index. The first
        // match decides, and 0 means that the shop does not list the item.
        const bool matches = IsVending() ? entry.m_index == item.m_index : ItemIdOf(entry) == ItemIdOf(item);
        if (matches) return entry.m_count;
    }
    return 0;
}

void UIMerchantItemPurchaseWnd::AddDraggedItem() {
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    const DragRecord& drag = mode->GetDragItemInfo();
    CClientState& state = GetClientState();
    ITEM_RECORD record = shopwnd::RecordFromDrag(drag);
    // The request gathers what DecideAdd has to weigh: the amount already listed under this index,
    // the amount the shop has for the item, the amount asked for, the unit price from the drag,
    // the list's present total and the player's money.
    merchantshop::AddRequest request;
    request.kind = m_shopKind;
    request.listed = state.GetMerchantPurchaseItemCountByIndex(record.m_index);
    request.offered = ShopAmountFor(record);
    request.requested = record.m_count;
    request.unitPrice = drag.values[5];
    request.listTotal = state.GetMerchantPurchaseTotalPrice();
    request.zido = state.m_money;
    const merchantshop::AddDecision decision = merchantshop::DecideAdd(request);
    // Notices are shown whether or not anything is added, so a partly accepted request can explain
    // itself too.
    for (const merchantshop::Notice& notice : decision.notices) MerchantListShowNotice(notice);
    if (decision.count > 0) {
        // The decision's count replaces the requested one, and the same record then goes to the
        // purchase list and, for a buying shop, to the mirror removal. Both lists are changed
        // before either window is told to refresh.
        record.m_count = decision.count;
        state.AddMerchantPurchaseItem(record);
        if (!IsVending())
            state.RemoveMerchantMirrorItem(record, kMerchantListMirrorKind, kMerchantListRefreshMirror);
        SendMsg(this, merchantshop::kMsgRefresh);
        if (!IsVending())
            g_windowMgr.SendMsgIfOpen(merchantshop::kBuyingMirrorWnd, merchantshop::kMsgRefresh);
    }
    // Reached after a refusal as well as after an addition, so the drag does not stay active.
    shopwnd::EndDrag();
}

// ---- Buttons ----

void UIMerchantItemPurchaseWnd::OnClick(int32_t id, int32_t a2, int32_t a3, int32_t a4) {
    // Recorded before the click is handled, because each of the handlers may delete this window.
    RecordReplayEvent(id, a2, a3, a4);
    if (id == merchantshop::kBuyButtonId) {
        if (IsVending()) {
            Buy();
        } else {
            Sell();
        }
    } else if (id == merchantshop::kCancelButtonId) {
        Cancel();
    }
}

// The list stays for the confirmation window, which sends it.
void UIMerchantItemPurchaseWnd::Buy() {
    const int32_t ownerId = m_ownerId;
    const int32_t storeId = m_storeId;
    auto* confirm =
        dynamic_cast<UIMerchantItemPurchaseMSGWnd*>(g_windowMgr.MakeWindow(merchantshop::kConfirmWnd));
    // SetPurchase reads the list from the client state at once, so the list must not be cleared
    // before this call. It is not cleared further down either; the confirmation does that when it
    // is answered.
    if (confirm != nullptr) confirm->SetPurchase(ownerId, storeId);
    if (UIGameModeLink* mode = GetGameModeLink()) mode->SendMsg(merchantshop::kModeCloseShop);
    g_windowMgr.DeleteWindow(merchantshop::kVendingShopWnd);
    g_windowMgr.DeleteWindow(merchantshop::kVendingPurchaseWnd);
}

// A sale worth more than the shop's budget is refused before anything is
// sent; the windows stay open.
void UIMerchantItemPurchaseWnd::Sell() {
    // Summed from m_items, so it covers the entries as of the last Refresh.
    int64_t total = 0;
    for (const ITEM_RECORD& item : m_items) {
        if (item.m_index != 0) total += static_cast<int64_t>(item.m_salePrice) * item.m_count;
    }
    const auto* shop =
        dynamic_cast<const UIMerchantItemShopWnd*>(g_windowMgr.GetWindow(merchantshop::kBuyingShopWnd));
    // Without an open buying shop window the budget is 0, and a list with any positive total is
    // refused.
    const int64_t budget = shop != nullptr ? shop->m_buyLimit : 0;
    // A total equal to the budget passes. With a budget of 50,000, 2 pieces at 20,000 make 40,000
    // and go through, while 3 make 60,000 and bring up the message box.
    if (total > budget) {
        g_windowMgr.ModalMsgBox(MsgStr(kMerchantListMsgOverBudget));
        return;
    }
    // Copied to locals so that the request does not depend on members while messages are being
    // handled.
    const int32_t ownerId = m_ownerId;
    const int32_t storeId = m_storeId;
    if (UIGameModeLink* mode = GetGameModeLink()) {
        // The sale goes out before the shop is closed, and both before the windows are deleted.
        mode->SendMsg(merchantshop::kModeBuyingShopSale, ownerId, storeId);
        mode->SendMsg(merchantshop::kModeCloseShop);
    }
    g_windowMgr.DeleteWindow(merchantshop::kBuyingShopWnd);
    g_windowMgr.DeleteWindow(merchantshop::kBuyingSellWnd);
    g_windowMgr.DeleteWindow(merchantshop::kBuyingMirrorWnd);
}

void UIMerchantItemPurchaseWnd::Cancel() {
    // The kind is read before the first deletion, and no member is used after it. The buying shop
    // has a third window to close, the mirror list.
    if (IsVending()) {
        g_windowMgr.DeleteWindow(merchantshop::kVendingShopWnd);
        g_windowMgr.DeleteWindow(merchantshop::kVendingPurchaseWnd);
    } else {
        g_windowMgr.DeleteWindow(merchantshop::kBuyingShopWnd);
        g_windowMgr.DeleteWindow(merchantshop::kBuyingSellWnd);
        g_windowMgr.DeleteWindow(merchantshop::kBuyingMirrorWnd);
    }
    if (UIGameModeLink* mode = GetGameModeLink()) mode->SendMsg(merchantshop::kModeCloseShop);
    // Cleared last, after the windows that show these lists have been told to close and the mode
    // has been notified.
    GetClientState().ClearMerchantShopLists();
}

// ---- Messages and the replay snapshot ----

intptr_t UIMerchantItemPurchaseWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                            intptr_t a3, intptr_t a4) {
    switch (message) {
        case merchantshop::kMsgClick:
            OnClick(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3),
                    static_cast<int32_t>(a4));
            return 0;
        case merchantshop::kMsgResize:
            ResizeFromPlacement(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            return 0;
        case merchantshop::kMsgRefresh:
            Refresh();
            return 0;
        case merchantshop::kMsgShopIds:
            m_ownerId = static_cast<int32_t>(a1);
            m_storeId = static_cast<int32_t>(a2);
            return 0;
        case merchantshop::kMsgPlacement:
            ApplyPlacement(reinterpret_cast<WindowPlacement*>(a1));
            return 0;
        case merchantshop::kMsgTakeIn:
            AddDraggedItem();
            return 0;
        case merchantshop::kMsgRestore:
            // A negative length becomes 0, which Restore rejects as too short. Converted directly,
            // -1 would turn into the largest size_t value.
            Restore(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(std::max<intptr_t>(a2, 0)));
            return 0;
        default:
            return UIItemBaseWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

std::vector<uint8_t> UIMerchantItemPurchaseWnd::GetSaveData() {
    // Only the begin and end tags are passed on, not the picked entries. The tag pair tells the
    // two kinds of shop apart.
    return IsVending() ? shopwnd::EmptySnapshot(kVendingSnapshotBegin, kVendingSnapshotEnd)
                       : shopwnd::EmptySnapshot(kBuyingSnapshotBegin, kBuyingSnapshotEnd);
}

void UIMerchantItemPurchaseWnd::Restore(const uint8_t* bytes, size_t length) {
    // The length check also protects the subtraction below: with 4 bytes, the unsigned 4 - 6 would
    // wrap to a huge block length.
    if (bytes == nullptr || length < kMerchantListBlockHeader) return;
    // The tag is stored low byte first: bytes 0x34 0x12 read as 0x1234.
    const auto firstTag = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    if (firstTag != kVendingSnapshotBegin && firstTag != kBuyingSnapshotBegin) return;
    const auto blocks =
        shopwnd::ReadSnapshotBlocks(bytes + kMerchantListBlockHeader, length - kMerchantListBlockHeader);
    // Blocks are passed over until the first end tag, which finishes the restore. The buying tag
    // also resets both shop ids to 0; without an end tag nothing is refreshed.
    for (const shopwnd::SnapshotBlock& block : blocks) {
        if (block.tag == kBuyingSnapshotEnd) {
            SendMsg(this, merchantshop::kMsgShopIds, 0, 0);
            SendMsg(this, merchantshop::kMsgRefresh);
            return;
        }
        if (block.tag == kVendingSnapshotEnd) {
            SendMsg(this, merchantshop::kMsgRefresh);
            return;
        }
    }
}

// ---- Drops and the mouse ----

void UIMerchantItemPurchaseWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    // While an exchange is open, or without a drag record, the drop is left to the base class and
    // this list stays as it is.
    if (drag == nullptr || g_windowMgr.IsWindowOpen(shopwnd::kExchangeWnd)) {
        UIItemBaseWnd::OnDrop(x, y, drag);
        return;
    }
    const int32_t source = drag->Source();
    if (source == merchantshop::kDragVendingShop) {
        // Items that are not equipment can be taken in part, so a count is asked for. The drag is
        // not ended here, because AddDraggedItem still needs its record. Equipment is taken
        // without a question, but only if its index is not listed yet.
        if (!CClientState::IsEquipItemType(drag->values[6])) {
            shopwnd::AskCount(this, kMerchantListPurposeFromShop);
        } else if (GetClientState().GetMerchantPurchaseItemCountByIndex(drag->ItemIndex()) != 0) {
            shopwnd::EndDrag();
            shopwnd::ShowNotice(MsgStr(kMerchantListMsgOnePieceOnly));
        } else {
            SendMsg(this, merchantshop::kMsgTakeIn);
        }
        return;
    }
    if (source == merchantshop::kDragBuyingMirror) {
        // A single piece leaves nothing to ask, so it is taken in directly.
        if (drag->Count() > 1) {
            shopwnd::AskCount(this, kMerchantListPurposeFromMirror);
        } else {
            SendMsg(this, merchantshop::kMsgTakeIn);
        }
        return;
    }
    // Drags from any other source are refused by ending them.
    shopwnd::EndDrag();
}

ITEM_RECORD UIMerchantItemPurchaseWnd::SelectAt(int32_t x, int32_t y) {
    const int32_t position = GetItemPosAt(x, y);
    // Redraws only when the selection moves. The result can be an empty record, so callers test
    // for index 0 before using it.
    if (position != m_selectedIndex) {
        m_selectedIndex = position;
        Invalidate();
    }
    return GetItemByPos(m_selectedIndex);
}

void UIMerchantItemPurchaseWnd::DragEntry(const ITEM_RECORD& item, int32_t source) {
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    // Looked up again in the client state instead of using the row's copy, so the drag carries the
    // count listed there now.
    const ITEM_RECORD entry = GetClientState().GetMerchantPurchaseItemById(item.m_idText);
    mode->BeginItemDrag(source, entry, entry.m_count, -1);
}

void UIMerchantItemPurchaseWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y < kTitleHeight) UIFrameWnd::OnLBtnDown(x, y);
    const ITEM_RECORD item = SelectAt(x, y);
    // During a replay the press still moves the selection but starts no drag of its own.
    if (shopwnd::IsReplayDrivingWindows() || item.m_index == 0) return;
    DragEntry(item, IsVending() ? merchantshop::kDragVendingPurchase : merchantshop::kDragSellList);
}

void UIMerchantItemPurchaseWnd::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD item = SelectAt(x, y);
    if (item.m_index == 0) return;
    // A plain right click shows the item's details. With Alt held, the entry goes back to the
    // vending shop instead; if that window is not open, nothing happens.
    if (!platform::GetKeyboardState().IsKeyHeld(platform::VK_MENU)) {
        shopwnd::ShowItemInfo(this, item, 0);
        return;
    }
    UIWindow* shop = g_windowMgr.GetWindow(merchantshop::kVendingShopWnd);
    if (shop == nullptr) return;
    // The take-in message carries no item, so the drag has to be started first for the shop to
    // have something to read.
    DragEntry(item, merchantshop::kDragVendingPurchase);
    shop->SendMsg(this, merchantshop::kMsgTakeIn);
}

std::string UIMerchantItemPurchaseWnd::HoverText(const ITEM_RECORD& item) {
    // The price shown is for one piece: 3 pieces at 500 give the numbers 3 and 500, not 1500. The
    // temporary strings behind the c_str pointers live until the whole return expression is done,
    // so they are valid during the Format call.
    return shopwnd::Format("%s %d %s %s Zido",
                           {item.GetDisplayName().c_str(), item.m_count, MsgStr(kMerchantListMsgAmountWord),
                            shopwnd::GroupedNumber(item.m_salePrice).c_str()});
}

void UIMerchantItemPurchaseWnd::OnMouseHover(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseHover(x, y);
    // Uses GetItemAt rather than SelectAt, so moving the mouse does not change the selected row.
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.m_index != 0) shopwnd::ShowRowBalloon(*this, x, y, HoverText(item), item);
}

// ---- Drawing ----

void UIMerchantItemPurchaseWnd::OnDraw() {
    merchantshop::DrawListFrame(*this);
    // At title height the window is folded up, and there is no room for rows below the frame.
    if (m_height == kTitleHeight) return;
    // The position is compared with the selection, while the row says where the entry is drawn.
    ForEachShownItem([&](int32_t position, int32_t row, const ITEM_RECORD& item) {
        shopwnd::DrawShopRow(*this, row, item, position == m_selectedIndex, kMerchantListNameWidth,
                             shopwnd::RowPriceText(item, "Zido"));
        return true;
    });
}
