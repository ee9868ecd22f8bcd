/*
 * Moves items between two lists that the client state holds and shows the sell list as rows. A
 * drop asks for a count or sends kMsgTakeIn at once, and TakeIn then shifts the dragged record
 * from the shop list to the sell list. The rows on screen are copies, so a change to the lists
 * shows after kMsgRefresh. A button click that goes through ends in Finish, which reports the
 * exchange kind, closes the window pair and clears the lists.
 */
#include "ui/windows/item/UIItemSellWnd2.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/CClientState.h"
#include "ui/UIGameModeLink.h"
#include "platform/ByteStream.h"
#include "resource/CBitmapRes.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

constexpr int32_t kSellWnd2MsgTitle = 1569;
constexpr int32_t kSellWnd2MsgConfirm = 1584;
constexpr int32_t kSellWnd2MsgAmountWord = 588;
// The shop window's message that puts it in its exchange mode.
constexpr int32_t kSellWnd2ShopMsgSetMode = 36;

}  // namespace

UIItemSellWnd2::UIItemSellWnd2() { m_barStyle = 1; }

UIItemSellWnd2::~UIItemSellWnd2() = default;

void UIItemSellWnd2::OnCreate(int32_t w, int32_t h) {
    m_totalText = CreateDealListControls(w, h, 90, MsgStr(kSellWnd2MsgTitle), "btn_exchange");
    SendMsg(this, kMsgRefresh);
}

void UIItemSellWnd2::ResizeFromGrip(int32_t width, int32_t height) {
    shopwnd::FitListToSize(*this, width, height, kFrameHeight);
    PlaceDealButtons();
    g_windowMgr.RecordWindowRect(this);
}

void UIItemSellWnd2::Refresh(int32_t kind) {
    // Zero means the sender has no kind to give, as with the refreshes from OnCreate and TakeIn.
    // Storing it would wipe the kind that Finish has to report.
    if (kind != 0) m_exchangeKind = kind;
    std::vector<ITEM_RECORD> rows;
    for (const ITEM_RECORD& entry : GetClientState().m_sellItemList) {
        // A record with index 0 stands for no item, so it gets no row.
        if (entry.m_index != 0) rows.push_back(entry);
    }
    ShowRows(std::move(rows));
}

void UIItemSellWnd2::TakeIn() {
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    const ITEM_RECORD record = shopwnd::RecordFromDrag(mode->GetDragItemInfo());
    CClientState& state = GetClientState();
    // The shop list must still hold the index; otherwise nothing moves and the drag just ends.
    if (state.HasShopItemIndex(record.m_index)) {
        // What the sell list gains the shop list loses: of a stack of 10, a drag of 3 leaves 3
        // here and 7 there.
        state.AddSellItem(record);
        state.SubtractShopItemByIndex(record);
        g_windowMgr.SendMsgIfOpen(kShopWnd, kMsgRefresh);
        SendMsg(this, kMsgRefresh);
    }
    mode->SendMsg(UIGameModeLink::kMsgEndItemDrag);
}

void UIItemSellWnd2::Finish(int32_t modeMessage) {
    // The message carries the kind but no items, so it goes out while the sell list is still
    // filled. m_exchangeKind is read before the windows are deleted, and no member is touched
    // after that.
    if (UIGameModeLink* mode = GetGameModeLink()) mode->SendMsg(modeMessage, m_exchangeKind);
    g_windowMgr.DeleteWindow(kShopWnd);
    g_windowMgr.DeleteWindow(kWindowId);
    GetClientState().ClearShopItemLists();
}

void UIItemSellWnd2::OnClick(int32_t id) {
    RecordReplayEvent(id, 0, 0, 0);
    if (id == kExchangeButtonId) {
        // With nothing handed in, the exchange button does nothing: no question comes up and the
        // windows stay open.
        if (GetClientState().m_sellItemList.empty()) return;
        const int32_t answer = g_windowMgr.ModalMsgBox(MsgStr(kSellWnd2MsgConfirm), 2);
        // An answer other than yes does not lead back to the list; it declines the exchange and
        // closes both windows, like the cancel button.
        Finish(answer == shopwnd::kAnswerYes ? kModeMsgExchange : kModeMsgDecline);
    } else if (id == kCancelButtonId) {
        Finish(kModeMsgDecline);
    }
}

intptr_t UIItemSellWnd2::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
    switch (message) {
        case kMsgClick:
            OnClick(static_cast<int32_t>(a1));
            return 0;
        case kMsgGripResize:
            if (a1 == UIResizer::kBottom) ResizeFromGrip(static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            return 0;
        case kMsgRefresh:
            Refresh(static_cast<int32_t>(a1));
            return 0;
        case kMsgPlacement:
            TakePlacement(reinterpret_cast<WindowPlacement*>(a1), UIResizer::kBottom);
            return 0;
        case kMsgTakeIn:
            TakeIn();
            return 0;
        case kMsgRestore:
            // A negative length becomes 0 before the cast; -1 would otherwise turn into the
            // largest size_t.
            Restore(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(std::max<intptr_t>(a2, 0)));
            return 0;
        default:
            return UIItemBaseWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// ---- Replay state ----

std::vector<uint8_t> UIItemSellWnd2::GetSaveData() {
    std::vector<uint8_t> bytes;
    shopwnd::AppendSnapshotBlock(bytes, kSnapshotBegin);
    platform::ByteWriter kind;
    // The cast to unsigned keeps the bits and Restore casts back, so a negative kind survives the
    // trip.
    kind.U32(static_cast<uint32_t>(m_exchangeKind));
    shopwnd::AppendSnapshotBlock(bytes, kSnapshotKind, kind.Bytes());
    shopwnd::AppendSnapshotBlock(bytes, kSnapshotEnd);
    return bytes;
}

// A kind block of another length than four bytes is skipped.
void UIItemSellWnd2::Restore(const uint8_t* bytes, size_t length) {
    const std::vector<shopwnd::SnapshotBlock> blocks = shopwnd::ReadSnapshotBlocks(bytes, length);
    if (blocks.empty() || blocks.front().tag != kSnapshotBegin) return;
    if (UIWindow* shop = g_windowMgr.MakeWindow(kShopWnd)) {
        // Without its exchange mode the shop window ends a drag from this list instead of taking
        // the item back.
        shop->SendMsg(this, kSellWnd2ShopMsgSetMode);
        shop->SendMsg(this, kMsgRefresh);
    }
    for (size_t n = 1; n < blocks.size(); ++n) {
        const shopwnd::SnapshotBlock& block = blocks[n];
        if (block.tag == kSnapshotEnd) return;
        if (block.tag != kSnapshotKind || block.payload.size() != 4) continue;
        platform::ByteReader reader(block.payload.data(), block.payload.size());
        // The kind is set directly because Refresh ignores 0: a saved 0 would otherwise leave the
        // earlier kind in place.
        m_exchangeKind = static_cast<int32_t>(reader.U32().value_or(0));
        SendMsg(this, kMsgRefresh, m_exchangeKind);
    }
}

// ---- Drops and the mouse ----

void UIItemSellWnd2::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    if (drag == nullptr || g_windowMgr.IsWindowOpen(shopwnd::kExchangeWnd)) {
        UIItemBaseWnd::OnDrop(x, y, drag);
        return;
    }
    if (drag->Source() != shopwnd::kDragShop) {
        shopwnd::EndDrag();
        return;
    }
    // A single item, or quick move, needs no question: a stack of 12 goes over whole with the
    // option on and asks for an amount with it off.
    if (drag->Count() == 1 || g_windowMgr.m_shopQuickMoveOption != 0) {
        SendMsg(this, kMsgTakeIn);
    } else {
        shopwnd::AskCount(this, kCountPurposeTakeIn);
    }
}

void UIItemSellWnd2::OnLBtnDown(int32_t x, int32_t y) {
    if (y < kTitleHeight) UIFrameWnd::OnLBtnDown(x, y);
    const ITEM_RECORD selected = SelectRowAt(x, y);
    if (shopwnd::IsReplayDrivingWindows()) return;
    ITEM_RECORD record = GetItemAt(x, y);
    // GetItemAt can find nothing where SelectRowAt did select a row; the drag then uses that row's
    // item, and its info is shown too.
    if (record.m_index == 0) {
        record = selected;
        if (record.m_index != 0) shopwnd::ShowItemInfo(this, record, 1);
    }
    if (record.m_index == 0) return;
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    const ITEM_RECORD entry = GetClientState().GetSellItemByIndex(record.m_index);
    mode->BeginItemDrag(shopwnd::kDragSell, entry, entry.m_count, -1);
}

void UIItemSellWnd2::OnLBtnDblClk(int32_t x, int32_t y) {
    if (g_windowMgr.m_shopQuickMoveOption == 0) return;
    UIWindow* shop = g_windowMgr.GetWindow(kShopWnd);
    UIGameModeLink* mode = GetGameModeLink();
    // The shop window and the mode are checked before the press, so no drag starts without a place
    // to drop it.
    if (shop == nullptr || mode == nullptr) return;
    OnLBtnDown(x, y);
    RecordReplayItemEvent(x, y, mode->GetDragItemInfo(), kShopWnd);
    const DragRecord drag = mode->GetDragItemInfo();
    shop->OnDrop(x, y, &drag);
}

void UIItemSellWnd2::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD record = GetItemAt(x, y);
    if (record.m_index != 0) shopwnd::ShowItemInfo(this, record, 0);
}

void UIItemSellWnd2::OnMouseHover(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseHover(x, y);
    const ITEM_RECORD record = GetItemAt(x, y);
    if (record.m_index == 0) return;
    const std::string name = record.GetDisplayName();
    const std::string price2 = shopwnd::GroupedNumber(record.m_salePrice);
    const char* word = MsgStr(kSellWnd2MsgAmountWord);
    // m_price appears only when it differs from the sale price: with 1000 and 1200 the text shows
    // 1000, an arrow and then the sale price with its digits grouped.
    const std::string text =
        record.m_price == record.m_salePrice
            ? shopwnd::Format("%s %d %s %s Zido", {name.c_str(), record.m_count, word, price2.c_str()})
            : shopwnd::Format("%s %d %s %d -> %s Zido",
                              {name.c_str(), record.m_count, word, record.m_price, price2.c_str()});
    shopwnd::ShowRowBalloon(*this, x, y, text, record);
}

// ---- Drawing ----

void UIItemSellWnd2::OnDraw() {
    DrawTitleBar(false, "", 0);
    if (m_height == kTitleHeight) return;
    const int32_t listHeight = m_height - kFrameHeight;
    shopwnd::DrawListFrame(*this, listHeight);
    const uint32_t chip = GetColorChipGdi(2, 2);
    DrawButtonBar(2, m_width, 1);
    for (int32_t i = 0; i < listHeight / kCellSize; ++i) DrawItemWinMid(kGridLeft, kGridTop + kCellSize * i);
    // The division keeps whole cells and one is taken off for the icon column: if 8 cells fit, the
    // box is 7 wide.
    FillBox(72, kTitleHeight, kCellSize * ((m_width - kGridLeft) / kCellSize) - kCellSize,
            kCellSize * (listHeight / kCellSize), chip);
    ForEachShownItem([this](int32_t position, int32_t row, const ITEM_RECORD& item) {
        if (position == m_selectedIndex) shopwnd::DrawRowHighlight(*this, 21 + kCellSize * row);
        DrawItemIcon(shopwnd::kRowIconX, 21 + kCellSize * row, &item, false, false);
        shopwnd::DrawItemNameLine(*this, shopwnd::kRowNameX, 29 + kCellSize * row, item);
        return true;
    });
}
