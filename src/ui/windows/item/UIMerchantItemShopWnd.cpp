/*
 * Copies the client state's merchant shop list into m_items on kMsgRefresh and draws that copy, so
 * a change to the shop list shows only after a refresh. SendMsg is the way in for the owner id,
 * the placement, the budget and a restored snapshot, while SetOpenTime is called directly. A
 * vending entry leaves as a drag held by the game mode. When a purchase entry is dropped here, one
 * piece goes straight to TakeBack through kMsgTakeIn, and any other count is asked for first.
 * TakeBack then changes the purchase list and refreshes both windows.
 */
#include "ui/windows/item/UIMerchantItemShopWnd.h"

#include <algorithm>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "ui/UIGameModeLink.h"
#include "platform/Clock.h"
#include "platform/KeyboardState.h"
#include "platform/Services.h"
#include "platform/VirtualKeys.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/item/UIMerchantShopCommon.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

// The width limits used by ResizeFromPlacement. A buying row is allowed more because it also shows
// the wanted amount beside the price.
constexpr int32_t kMerchantShopMaxVendingWidth = 320;
constexpr int32_t kMerchantShopMaxBuyingWidth = 426;
constexpr int32_t kMerchantShopCountPurpose = 11;

// Message-table texts.
constexpr int32_t kMerchantShopMsgVendingTitle = 227;
constexpr int32_t kMerchantShopMsgBuyingTitle = 1737;
constexpr int32_t kMerchantShopMsgWanted = 182;
constexpr int32_t kMerchantShopMsgBudget = 1735;
constexpr int32_t kMerchantShopMsgOptions = 2600;
constexpr int32_t kMerchantShopMsgOpenTime = 2927;

// Colours hold red in the lowest byte, so 0x0000FF is red and not blue.
constexpr uint32_t kMerchantShopBlack = 0x000000;
constexpr uint32_t kMerchantShopWhite = 0xFFFFFF;
constexpr uint32_t kMerchantShopRed = 0x0000FF;
// The widest price a wanted amount keeps clear of.
constexpr const char* kMerchantShopWidestPrice = "  100,000,000Z";
constexpr const char* kMerchantShopUnit = "Z";
constexpr int32_t kMerchantShopRightInset = 18;
constexpr int32_t kMerchantShopNameInset = 106;
// The open time turns red for its last minute.
constexpr int32_t kMerchantShopLastMinuteMs = 60'000;
// An int32_t of milliseconds ends a little short of 25 days, so the days part of the countdown is
// 24 at most.
constexpr int32_t kMerchantShopMsPerDay = 86'400'000;
constexpr int32_t kMerchantShopMsPerHour = 3'600'000;
constexpr int32_t kMerchantShopMsPerMinute = 60'000;
constexpr int32_t kMerchantShopMsPerSecond = 1'000;
// The opening block's header, which Restore steps over before it reads the blocks behind it. Its
// first two bytes are the tag.
constexpr size_t kMerchantShopBlockHeader = 6;
constexpr size_t kMerchantShopBudgetBytes = 4;

uint32_t MerchantShopNow() { return platform::GetClock().TimeGetTime(); }

}  // namespace

UIMerchantItemShopWnd::UIMerchantItemShopWnd(int32_t shopKind) : m_shopKind(shopKind) {
    m_barStyle = 1;
    m_columns = 1;
}

UIMerchantItemShopWnd::~UIMerchantItemShopWnd() = default;

bool UIMerchantItemShopWnd::IsVending() const { return m_shopKind == merchantshop::kVendingShop; }

// ---- Creation, size and placement ----

void UIMerchantItemShopWnd::OnCreate(int32_t /*w*/, int32_t h) {
    // A vending shop has no budget, so m_limitText stays null there and its users test for that.
    // The label reads "0" until kMsgBudget brings an amount.
    if (!IsVending()) {
        m_limitText = new UIStaticText();
        m_limitText->Create(160, 15);
        m_limitText->SetTextFitWidth(shopwnd::FormatMsg(kMerchantShopMsgBudget, {"0"}).c_str());
        m_limitText->Move(12, h - 21);
        AddChild(m_limitText);
    }
    m_visibleRows = (h - kFrameHeight) / kCellSize;
    m_columns = 1;
    // The part of the height that is not rows: the frame plus what is left of a partial row. If
    // cells were 32 high and the frame 40, a height of 150 would give 3 rows and 54 extra. Refresh
    // adds this back to the height of its own rows, so it must be set before the message below.
    m_extraHeight = h - kCellSize * m_visibleRows;
    SendMsg(this, merchantshop::kMsgRefresh);
}

void UIMerchantItemShopWnd::SaveInfo() { shopwnd::SavePlacement(*this, m_placement); }

void UIMerchantItemShopWnd::ApplyPlacement(WindowPlacement* placement) {
    // The pointer is kept, not a copy, because SaveInfo writes through the same placement later.
    // The placement must therefore outlive this window or be replaced by another kMsgPlacement.
    m_placement = placement;
    if (placement != nullptr) shopwnd::ApplyPlacement(*this, *placement, merchantshop::kPlacementResize);
}

void UIMerchantItemShopWnd::ResizeFromPlacement(int32_t direction, int32_t width, int32_t height) {
    if (direction != merchantshop::kPlacementResize) return;
    const int32_t maxWidth = IsVending() ? kMerchantShopMaxVendingWidth : kMerchantShopMaxBuyingWidth;
    const int32_t newWidth = merchantshop::PlacementWidth(width, maxWidth);
    const int32_t newHeight = merchantshop::PlacementHeight(height);
    // The height set here lasts until the next Refresh, which works it out again from the number
    // of entries. The width stays.
    if (newWidth != m_width || newHeight != m_height) {
        Resize(newWidth, newHeight);
        m_visibleRows = (newHeight - kFrameHeight) / kCellSize;
    }
    g_windowMgr.RecordWindowRect(this);
}

// ---- The list ----

void UIMerchantItemShopWnd::Refresh() {
    m_items.clear();
    const CClientState& state = GetClientState();
    // Entries with index 0 are empty and do not count towards the limit, so the loop can look at
    // more list positions than it keeps. A list of 5 with one empty entry gives 4 items.
    const auto mostEntries = static_cast<size_t>(merchantshop::MostShopEntries(m_shopKind));
    for (int32_t n = 0; n < state.GetMerchantShopItemListSize() && m_items.size() < mostEntries; ++n) {
        const ITEM_RECORD entry = state.GetMerchantShopItemByOrder(n);
        if (entry.m_index != 0) m_items.push_back(entry);
    }
    m_visibleRows = merchantshop::RowsToShow(static_cast<int32_t>(m_items.size()));
    Resize(m_width, kCellSize * m_visibleRows + m_extraHeight);
    Invalidate();
}

void UIMerchantItemShopWnd::SetBudget(int32_t budget) {
    if (IsVending()) return;
    // Stored before the label is looked at, since GetSaveData writes m_buyLimit whether or not a
    // label exists.
    m_buyLimit = budget;
    if (m_limitText == nullptr) return;
    const std::string amount = shopwnd::GroupedNumber(budget);
    m_limitText->SetTextFitWidth(shopwnd::FormatMsg(kMerchantShopMsgBudget, {amount.c_str()}).c_str());
    // Refresh may have changed the height since the label was last placed, so it is set again from
    // the bottom edge. While an open time runs, DrawOpenTime moves it aside on the next draw.
    m_limitText->Move(12, m_height - 21);
}

void UIMerchantItemShopWnd::SetOpenTime(int32_t durationMs) {
    // The end of the countdown is this stamp plus the duration, so each call starts the count
    // again from now.
    m_openStamp = MerchantShopNow();
    m_openDuration = durationMs;
}

void UIMerchantItemShopWnd::TakeBack() {
    UIGameModeLink* mode = GetGameModeLink();
    // A buying shop has nothing to take back, so there the drag is simply ended.
    if (mode != nullptr && IsVending()) {
        // The message carries no item: what to take out, and how many pieces, comes from the drag
        // in progress. It has to be read before EndDrag.
        const ITEM_RECORD record = shopwnd::RecordFromDrag(mode->GetDragItemInfo());
        GetClientState().SubtractMerchantPurchaseItem(record);
        g_windowMgr.SendMsgIfOpen(merchantshop::kVendingPurchaseWnd, merchantshop::kMsgRefresh);
        SendMsg(this, merchantshop::kMsgRefresh);
    }
    shopwnd::EndDrag();
}

// ---- Messages and the replay snapshot ----

intptr_t UIMerchantItemShopWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                        intptr_t a3, intptr_t a4) {
    switch (message) {
        case merchantshop::kMsgResize:
            ResizeFromPlacement(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            return 0;
        case merchantshop::kMsgRefresh:
            Refresh();
            return 0;
        case merchantshop::kMsgShopIds:
            m_ownerId = static_cast<int32_t>(a1);
            return 0;
        case merchantshop::kMsgPlacement:
            ApplyPlacement(reinterpret_cast<WindowPlacement*>(a1));
            return 0;
        case merchantshop::kMsgTakeIn:
            TakeBack();
            return 0;
        case merchantshop::kMsgBudget:
            SetBudget(static_cast<int32_t>(a1));
            return 0;
        case merchantshop::kMsgRestore:
            // A negative length would turn into a huge size_t, so it is raised to 0, which Restore
            // turns away as too short.
            Restore(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(std::max<intptr_t>(a2, 0)));
            return 0;
        default:
            return UIItemBaseWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

std::vector<uint8_t> UIMerchantItemShopWnd::GetSaveData() {
    if (IsVending()) return shopwnd::EmptySnapshot(kVendingSnapshotBegin, kVendingSnapshotEnd);
    std::vector<uint8_t> bytes;
    shopwnd::AppendSnapshotBlock(bytes, kBuyingSnapshotBegin);
    // The budget is written lowest byte first: 100000 is 0x000186A0 and becomes A0 86 01 00.
    // Restore reads it in the same order.
    const auto budget = static_cast<uint32_t>(m_buyLimit);
    shopwnd::AppendSnapshotBlock(bytes, kBuyingSnapshotBudget,
                                 {static_cast<uint8_t>(budget), static_cast<uint8_t>(budget >> 8),
                                  static_cast<uint8_t>(budget >> 16), static_cast<uint8_t>(budget >> 24)});
    shopwnd::AppendSnapshotBlock(bytes, kBuyingSnapshotEnd);
    return bytes;
}

// Saved state from a replay file is outside input: a block that runs past
// the end stops the walk and a budget block of any other length than four
// bytes is passed over.
void UIMerchantItemShopWnd::Restore(const uint8_t* bytes, size_t length) {
    if (bytes == nullptr || length < kMerchantShopBlockHeader) return;
    // The tag is stored low byte first, so 21250 (0x5302) arrives as 02 53. Either shop kind's
    // opening tag is accepted.
    const auto firstTag = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    if (firstTag != kVendingSnapshotBegin && firstTag != kBuyingSnapshotBegin) return;
    const auto blocks =
        shopwnd::ReadSnapshotBlocks(bytes + kMerchantShopBlockHeader, length - kMerchantShopBlockHeader);
    for (const shopwnd::SnapshotBlock& block : blocks) {
        // A second opening tag ends the walk. A budget read before it is kept.
        if (block.tag == kVendingSnapshotBegin || block.tag == kBuyingSnapshotBegin) return;
        if (block.tag != kBuyingSnapshotBudget || block.payload.size() != kMerchantShopBudgetBytes) continue;
        uint32_t budget = 0;
        // Each byte is widened to uint32_t before the shift, so a top byte of 0x80 or more does
        // not reach the sign bit of an int. A0 86 01 00 gives 100000 again.
        for (size_t n = 0; n < kMerchantShopBudgetBytes; ++n) budget |= uint32_t{block.payload[n]} << (8 * n);
        m_buyLimit = static_cast<int32_t>(budget);
    }
}

// ---- Drops and the mouse ----

void UIMerchantItemShopWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    if (drag == nullptr || g_windowMgr.IsWindowOpen(shopwnd::kExchangeWnd)) {
        UIItemBaseWnd::OnDrop(x, y, drag);
        return;
    }
    // Only entries from the vending purchase list can be put back. A drag from elsewhere is ended
    // with no other effect.
    if (drag->Source() != merchantshop::kDragVendingPurchase) {
        shopwnd::EndDrag();
        return;
    }
    if (drag->Count() == 1) {
        SendMsg(this, merchantshop::kMsgTakeIn);
    } else {
        shopwnd::AskCount(this, kMerchantShopCountPurpose);
    }
}

// The highlight follows the last press, and the window is redrawn only when the position changes.
// Callers test the answer for index 0, which means there is no entry to act on.
ITEM_RECORD UIMerchantItemShopWnd::SelectAt(int32_t x, int32_t y) {
    const int32_t position = GetItemPosAt(x, y);
    if (position != m_selectedIndex) {
        m_selectedIndex = position;
        Invalidate();
    }
    return GetItemByPos(m_selectedIndex);
}

void UIMerchantItemShopWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y < kTitleHeight) UIFrameWnd::OnLBtnDown(x, y);
    if (!IsVending()) return;
    const ITEM_RECORD item = SelectAt(x, y);
    if (item.m_index == 0) return;
    // A plain drag carries one piece. The Alt shortcut in OnRBtnDown carries the entry's whole
    // count.
    if (UIGameModeLink* mode = GetGameModeLink())
        mode->BeginItemDrag(merchantshop::kDragVendingShop, item, 1, -1);
}

void UIMerchantItemShopWnd::OnRBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD item = SelectAt(x, y);
    if (item.m_index == 0) return;
    // VK_MENU is the Alt key. Without it, a right press only shows the item's details.
    if (!platform::GetKeyboardState().IsKeyHeld(platform::VK_MENU)) {
        shopwnd::ShowItemInfo(this, item, 0);
        return;
    }
    UIWindow* purchase = g_windowMgr.GetWindow(merchantshop::kVendingPurchaseWnd);
    UIGameModeLink* mode = GetGameModeLink();
    // Both are checked before the drag begins, so no drag is left over when there is nobody to
    // take it.
    if (purchase == nullptr || mode == nullptr) return;
    // The drag must be in place before the message is sent, because the message itself names no
    // item.
    mode->BeginItemDrag(merchantshop::kDragVendingShop, item, item.m_count, -1);
    purchase->SendMsg(this, merchantshop::kMsgTakeIn);
}

std::string UIMerchantItemShopWnd::HoverText(const ITEM_RECORD& item) {
    const std::string name = item.GetDisplayName();
    // An item that is not identified shows its name alone, even if it has options.
    if (item.m_identified != 0 && item.m_optionCount > 0)
        return shopwnd::FormatMsg(kMerchantShopMsgOptions, {name.c_str(), item.m_optionCount});
    return name;
}

void UIMerchantItemShopWnd::OnMouseHover(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseHover(x, y);
    const ITEM_RECORD onIcon = GetItemAt(x, y);
    if (onIcon.m_index != 0) {
        shopwnd::ShowRowBalloon(*this, x, y, HoverText(onIcon), onIcon);
        return;
    }
    // Off the icon but still on a row, the balloon is placed beside the row's text instead of by
    // the shared helper.
    const ITEM_RECORD inRow = GetItemByPos(GetItemPosAt(x, y));
    if (inRow.m_index == 0) return;
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    int32_t screenX = 0;
    int32_t screenY = 0;
    GetGlobalCoor(screenX, screenY);
    // The division drops the offset inside the row, so the balloon stays put while the mouse moves
    // along one entry. With cells 32 high and a grid top of 20, y 90 would be row 2 and rowY 65.
    const int32_t rowY = kCellSize * ((y - kGridTop) / kCellSize) + 1;
    mode->ShowBalloonText(HoverText(inRow).c_str(), screenX + merchantshop::kRowTextX - 2,
                          screenY + rowY + 24, GetClientState().GetItemNameColor(inRow), 0);
}

// ---- Drawing ----

void UIMerchantItemShopWnd::OnProcess() { Invalidate(); }

// An empty answer means the name is not known yet. TitleText then leaves out the dash, and OnDraw
// queues another redraw.
std::string UIMerchantItemShopWnd::OwnerName() const {
    UIGameModeLink* mode = GetGameModeLink();
    return mode != nullptr ? mode->GetActorName(m_ownerId) : std::string();
}

std::string UIMerchantItemShopWnd::TitleText() const {
    const char* word = MsgStr(IsVending() ? kMerchantShopMsgVendingTitle : kMerchantShopMsgBuyingTitle);
    const std::string name = OwnerName();
    if (name.empty()) return word;
    return std::string(word) + " - " + name;
}

// The row is laid out from the right edge: the unit, the price to its left, and the name in what
// remains.
void UIMerchantItemShopWnd::DrawRow(int32_t row, const ITEM_RECORD& item, bool selected) {
    const int32_t y0 = kCellSize * row;
    const int32_t textY = y0 + 29;
    const int32_t fontHeight = merchantshop::kFontHeight;
    if (selected) shopwnd::DrawRowHighlight(*this, y0 + 21);
    if (IsVending()) {
        DrawItemIcon(shopwnd::kRowIconX, y0 + 21, &item, false, false);
    } else {
        DrawItemIconOnly(shopwnd::kRowIconX, y0 + 21, &item, false);
        const std::string wanted = shopwnd::FormatMsg(kMerchantShopMsgWanted, {item.m_count});
        // The width of a fixed wide price is used here, not of this row's price, so the place of
        // the wanted amount does not depend on the price beside it.
        const int32_t x = m_width - GetTextWidth(kMerchantShopWidestPrice, 0, 0, fontHeight, 0, 0) -
                          GetTextWidth(wanted.c_str(), 0, 0, fontHeight, 0, 0) - kMerchantShopRightInset;
        DrawTextAt(x, textY, wanted.c_str(), 0, 0, fontHeight, kMerchantShopRed, 0, 0);
    }
    const int32_t unitWidth = GetTextWidth(kMerchantShopUnit, 0, 0, fontHeight, 0, 0);
    DrawTextAt(m_width - unitWidth - kMerchantShopRightInset, textY, kMerchantShopUnit, 0, 0, fontHeight,
               kMerchantShopBlack, 0, 0);
    const std::string charged = shopwnd::GroupedNumber(item.m_salePrice);
    // Both prices show when they differ: m_price 1000 with m_salePrice 900 reads " 1000 -> 900 ",
    // while 900 for both reads " 900 ". The colour below goes by m_price, not by the price
    // charged.
    const std::string price = item.m_price == item.m_salePrice
                                  ? " " + charged + " "
                                  : " " + std::to_string(item.m_price) + " -> " + charged + " ";
    const int32_t priceWidth = GetTextWidth(price.c_str(), 0, 0, fontHeight, 0, 0);
    DrawNumberColoredText(item.m_price, price.c_str(),
                          m_width - unitWidth - priceWidth - kMerchantShopRightInset, textY);
    shopwnd::DrawItemNameInWidth(*this, shopwnd::kRowNameX, textY,
                                 m_width - (unitWidth + priceWidth) - kMerchantShopNameInset, item);
}

void UIMerchantItemShopWnd::DrawOpenTime() {
    if (m_openDuration == 0) return;
    // The sum and difference are unsigned, so a clock that wraps past zero does no harm. A stamp
    // of 0xFFFFFF00 with a duration of 1000 ends at 744, and at clock 100 there are 644 ms left.
    // The cast makes a time just past the end negative.
    const auto remaining =
        static_cast<int32_t>(m_openStamp + static_cast<uint32_t>(m_openDuration) - MerchantShopNow());
    if (remaining < 1) return;
    // Each part is cut down by the next larger unit: 93,784,000 ms gives 1 day, 2 hours, 3 minutes
    // and 4 seconds.
    const std::string text = shopwnd::FormatMsg(
        kMerchantShopMsgOpenTime,
        {remaining / kMerchantShopMsPerDay, (remaining / kMerchantShopMsPerHour) % 24,
         (remaining / kMerchantShopMsPerMinute) % 60, (remaining / kMerchantShopMsPerSecond) % 60});
    // Exactly 60,000 ms left is already red.
    const uint32_t colour = remaining > kMerchantShopLastMinuteMs ? kMerchantShopBlack : kMerchantShopRed;
    DrawTextAt(20, m_height - 20, text.c_str(), 0, 0, merchantshop::kFontHeight, colour, 1, 0);
    // The budget label starts at x 12, where it would lie over the time text at x 20, so it is
    // moved to the right.
    if (m_limitText != nullptr) m_limitText->Move(170, m_height - 20);
}

void UIMerchantItemShopWnd::OnDraw() {
    merchantshop::DrawListFrame(*this);
    // At title height the window is folded up, and nothing but the frame is drawn.
    if (m_height == kTitleHeight) return;
    const std::string title = TitleText();
    // The white copy goes first, one pixel right and down, so the black text lies on top of it and
    // keeps a light edge.
    DrawTextAt(17, 3, title.c_str(), 0, 0, merchantshop::kFontHeight, kMerchantShopWhite, 0, 0);
    DrawTextAt(16, 2, title.c_str(), 0, 0, merchantshop::kFontHeight, kMerchantShopBlack, 0, 0);
    // Until the game mode knows the owner's name the window draws again on
    // the next pass.
    if (OwnerName().empty()) g_windowMgr.QueueInvalidate(this);
    ForEachShownItem([&](int32_t position, int32_t row, const ITEM_RECORD& item) {
        // The position is the entry's place in the list and the row is its line on screen. The
        // selection is kept by position, so it is compared with that.
        DrawRow(row, item, position == m_selectedIndex);
        return true;
    });
    DrawOpenTime();
}
