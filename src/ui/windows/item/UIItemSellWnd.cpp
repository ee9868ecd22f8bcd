/*
 * Runs the window in which the player's goods are gathered for sale to an NPC. Goods move between
 * two lists in the client state: AddDraggedItem puts pieces on the sell list and takes the same
 * number off the shop list, then refreshes both windows. Refresh rebuilds the rows and the total
 * from the sell list. Selling and cancelling both end in CloseAndClear, which closes the two
 * windows, ends the deal and clears the lists.
 */
#include "ui/windows/item/UIItemSellWnd.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "ui/UIGameModeLink.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

constexpr int32_t kSellWndNameWidth = 100;
constexpr int32_t kSellWndMsgTitle = 168;
constexpr int32_t kSellWndMsgAmountWord = 588;
// The two option texts take different arguments: the first has a single price, the second the
// plain price followed by the charged one. HoverText must keep each argument list matched to its
// text.
constexpr int32_t kSellWndMsgOptionsEqual = 2759;
constexpr int32_t kSellWndMsgOptions = 2758;
// The count question of moving a stack into the sell list.
constexpr int32_t kSellWndPurposeToSell = 2;

}  // namespace

UIItemSellWnd::UIItemSellWnd() { m_barStyle = 1; }

UIItemSellWnd::~UIItemSellWnd() = default;

// ---- Creation, size and placement ----

void UIItemSellWnd::OnCreate(int32_t w, int32_t h) {
    m_totalText = CreateDealListControls(w, h, 90, MsgStr(kSellWndMsgTitle), "btn_sell");
    m_totalText->SetText("Total : 0 Zido", 0);
    // Replaces the 0 just written with the real total and fills the rows, so it has to follow the
    // creation of the controls.
    SendMsg(this, shopwnd::kMsgRefresh);
}

void UIItemSellWnd::ResizeFromGrip(int32_t direction, int32_t width, int32_t height) {
    if (direction != UIResizer::kBottom) return;
    // Changes m_height, from which the total line below is placed, so it has to run first.
    shopwnd::FitListToSize(*this, width, height, kFrameHeight);
    if (m_totalText != nullptr) m_totalText->Move(12, m_height - 20);
    PlaceDealButtons();
    g_windowMgr.RecordWindowRect(this);
}

// ---- The list ----

void UIItemSellWnd::Refresh() {
    const CClientState& state = GetClientState();
    std::vector<ITEM_RECORD> rows =
        ListedRows(state.GetSellItemCount(), [&state](int32_t n) { return state.GetSellItemByOrder(n); });
    // The sum is formed while `rows` still owns the records; ShowRows takes them by move right
    // after.
    if (m_totalText != nullptr)
        m_totalText->SetText(("Total : " + shopwnd::GroupedNumber(RowsTotal(rows)) + " Zido").c_str(), 0);
    ShowRows(std::move(rows));
}

void UIItemSellWnd::AddDraggedItem() {
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    ITEM_RECORD record = shopwnd::RecordFromDrag(mode->GetDragItemInfo());
    CClientState& state = GetClientState();
    // Goods that the shop list does not know are dropped silently: the drag ends and neither list
    // changes.
    if (state.HasShopItemIndex(record.m_index)) {
        // Never more than the shop list still offers.
        record.m_count = std::min(record.m_count, state.GetShopItemCountByIndex(record.m_index));
        // The count before the addition is kept so that the real gain can be measured. With 2 on
        // the sell list and 5 added, the count after is 7 and 5 leave the shop list; if the
        // addition is refused, the count stays 2 and nothing leaves.
        const int32_t before = state.GetSellItemCountByIndex(record.m_index);
        if (record.m_count > 0) state.AddSellItem(record);
        // Only what the sell list took leaves the shop list, so a refused
        // amount stays offered.
        ITEM_RECORD moved = record;
        moved.m_count = state.GetSellItemCountByIndex(record.m_index) - before;
        if (moved.m_count > 0) state.SubtractShopItemByIndex(moved);
        // Both windows show one side of the move, so both are refreshed. The shop window is told
        // only if it is open.
        g_windowMgr.SendMsgIfOpen(shopwnd::kShopWnd, shopwnd::kMsgRefresh);
        SendMsg(this, shopwnd::kMsgRefresh);
    }
    shopwnd::EndDrag();
}

void UIItemSellWnd::CloseAndClear() {
    g_windowMgr.DeleteWindow(shopwnd::kShopWnd);
    g_windowMgr.DeleteWindow(kWindowId);
    if (UIGameModeLink* mode = GetGameModeLink()) mode->SendMsg(shopwnd::kModeEndNpcDeal);
    GetClientState().ClearShopItemLists();
}

void UIItemSellWnd::OnClick(int32_t id) {
    RecordReplayEvent(id, 0, 0, 0);
    if (id == kSellButtonId) {
        // The sale request goes out before CloseAndClear clears the lists. With nothing available
        // to sell no request is sent, yet the windows close just the same.
        if (GetClientState().AreSellItemsAvailable()) {
            if (UIGameModeLink* mode = GetGameModeLink()) mode->SendMsg(shopwnd::kModeNpcSale);
        }
        CloseAndClear();
    } else if (id == kCancelButtonId) {
        CloseAndClear();
    }
}

void UIItemSellWnd::Restore(const uint8_t* bytes, size_t length) {
    // A snapshot without the expected tags is ignored. A valid one has no rows of its own, so the
    // shop window is put in mode 1 and both windows reload from the client state.
    if (!shopwnd::SnapshotHasEnd(bytes, length, kSnapshotBegin, kSnapshotEnd)) return;
    if (UIWindow* shop = g_windowMgr.MakeWindow(shopwnd::kShopWnd)) {
        shop->SendMsg(this, shopwnd::kMsgSetMode, 1);
        shop->SendMsg(this, shopwnd::kMsgRefresh);
    }
    SendMsg(this, shopwnd::kMsgRefresh);
}

std::vector<uint8_t> UIItemSellWnd::GetSaveData() {
    return shopwnd::EmptySnapshot(kSnapshotBegin, kSnapshotEnd);
}

intptr_t UIItemSellWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
    switch (message) {
        case shopwnd::kMsgClick:
            OnClick(static_cast<int32_t>(a1));
            return 0;
        case shopwnd::kMsgResize:
            ResizeFromGrip(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            return 0;
        case shopwnd::kMsgRefresh:
            Refresh();
            return 0;
        case shopwnd::kMsgPlacement:
            TakePlacement(reinterpret_cast<WindowPlacement*>(a1), UIResizer::kBottom);
            return 0;
        case shopwnd::kMsgTakeIn:
            AddDraggedItem();
            return 0;
        case shopwnd::kMsgRestore:
            // A negative length is raised to 0 before the cast, which would otherwise make it a
            // huge unsigned number.
            Restore(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(std::max<intptr_t>(a2, 0)));
            return 0;
        default:
            return UIItemBaseWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// ---- Drops and the mouse ----

void UIItemSellWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    // With no drag record, or with the exchange window open, the base window handles the drop.
    if (drag == nullptr || g_windowMgr.IsWindowOpen(shopwnd::kExchangeWnd)) {
        UIItemBaseWnd::OnDrop(x, y, drag);
        return;
    }
    if (drag->Source() != shopwnd::kDragShop) {
        shopwnd::EndDrag();
        return;
    }
    // A single piece needs no count question, and the quick move option skips it for whole stacks
    // too. The direct way then takes the full dragged count.
    if (drag->Count() == 1 || g_windowMgr.m_shopQuickMoveOption != 0) {
        SendMsg(this, shopwnd::kMsgTakeIn);
    } else {
        shopwnd::AskCount(this, kSellWndPurposeToSell);
    }
}

void UIItemSellWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y < kTitleHeight) UIFrameWnd::OnLBtnDown(x, y);
    // The row is selected before the replay test, so a replay shows the selection but starts no
    // drag.
    const ITEM_RECORD selected = SelectRowAt(x, y);
    if (shopwnd::IsReplayDrivingWindows()) return;
    ITEM_RECORD item = GetItemAt(x, y);
    if (item.m_index == 0) {
        // A press beside the icon describes the row's item and drags it.
        item = selected;
        if (item.m_index != 0) {
            shopwnd::ShowItemInfo(this, item, 1);
        }
    }
    if (item.m_index == 0) return;
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    // The drag takes its count from the sell list in the client state, looked up by inventory
    // index, not from the shown row.
    const ITEM_RECORD entry = GetClientState().GetSellItemByIndex(item.m_index);
    mode->BeginItemDrag(shopwnd::kDragSell, entry, entry.m_count, -1);
}

// With the quick move option on, a double click sends the goods back by acting out a whole drag:
// press here, then drop on the shop window.
void UIItemSellWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    if (g_windowMgr.m_shopQuickMoveOption == 0) return;
    UIWindow* shop = g_windowMgr.GetWindow(shopwnd::kShopWnd);
    if (shop == nullptr) return;
    OnLBtnDown(x, y);
    UIGameModeLink* mode = GetGameModeLink();
    // The press starts no drag when it hits no item or a replay is driving the windows, and then
    // there is nothing to drop.
    if (mode == nullptr || !mode->IsDragging()) return;
    // A copy is taken, so the record passed to the drop stays intact even if the drag ends while
    // it is handled.
    const DragRecord drag = mode->GetDragItemInfo();
    RecordReplayItemEvent(x, y, drag, shopwnd::kShopWnd);
    shop->OnDrop(x, y, &drag);
}

void UIItemSellWnd::OnRBtnDown(int32_t x, int32_t y) {
    // Unlike the left button, this looks only for the item at the point and leaves the selection
    // alone.
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.m_index == 0) return;
    shopwnd::ShowItemInfo(this, item, 0);
}

std::string UIItemSellWnd::HoverText(const ITEM_RECORD& item) const {
    const std::string name = item.GetDisplayName();
    const std::string charged = shopwnd::GroupedNumber(item.m_salePrice);
    const std::string amountWord = MsgStr(kSellWndMsgAmountWord);
    const bool equal = item.m_price == item.m_salePrice;
    // The option texts are for identified items with at least one option; others get the plain
    // line built below.
    if (item.m_identified != 0 && item.m_optionCount > 0) {
        // These pointers refer to the local strings above, which live until the formatted text is
        // returned.
        const char* n = name.c_str();
        const char* w = amountWord.c_str();
        const char* p = charged.c_str();
        return equal ? shopwnd::FormatMsg(kSellWndMsgOptionsEqual,
                                          {n, item.m_optionCount, item.m_count, w, p, "Zido"})
                     : shopwnd::FormatMsg(kSellWndMsgOptions,
                                          {n, item.m_optionCount, item.m_count, w, item.m_price, p, "Zido"});
    }
    // For 3 pieces with prices 50 and 60 the line ends in "50 -> 60 Zido"; with both at 50 it ends
    // in "50 Zido". Only the charged price is grouped.
    const std::string head = name + " " + std::to_string(item.m_count) + " " + amountWord + " ";
    return equal ? head + charged + " Zido"
                 : head + std::to_string(item.m_price) + " -> " + charged + " Zido";
}

void UIItemSellWnd::OnMouseHover(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseHover(x, y);
    const ITEM_RECORD item = GetItemAt(x, y);
    if (item.m_index != 0) shopwnd::ShowRowBalloon(*this, x, y, HoverText(item), item);
}

// ---- Drawing ----

void UIItemSellWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    // A window folded to its title bar has no list area, so drawing stops here.
    if (m_height == kTitleHeight) return;
    const int32_t listLength = m_height - kFrameHeight;
    shopwnd::DrawListFrame(*this, listLength);
    DrawButtonBar(2, m_width, 1);
    // Rounds down to whole cells, so the icon slots and the filled area cover the same height.
    const int32_t rows = listLength / kCellSize;
    for (int32_t i = 0; i < rows; ++i) DrawItemWinMid(kGridLeft, kGridTop + kCellSize * i);
    FillBox(72, kGridTop, kCellSize * ((m_width - kGridLeft) / kCellSize) - kCellSize, kCellSize * rows,
            GetColorChipGdi(2, 2));
    // `position` is matched with the selection, while `row` says where the item is drawn.
    ForEachShownItem([&](int32_t position, int32_t row, const ITEM_RECORD& item) {
        shopwnd::DrawShopRow(*this, row, item, position == m_selectedIndex, kSellWndNameWidth,
                             shopwnd::RowPriceText(item, "Zido"));
        return true;
    });
}
