/*
 * Keeps the chosen items with their quantities and shows them through a fixed set of row children.
 * m_entries is the real data, m_top is the index of the entry in the first row, and ShowRows hands
 * the matching entries to the rows, which keep copies. Button presses in a row come back through
 * SendMsg to Add or Remove; these change m_entries, send the new total to the parent and refill
 * the rows. Scroll has to run after the number of entries changes, because it brings m_top back
 * into range.
 */
#include "ui/windows/feature2/UICashShopWnd_Cart.h"

#include <algorithm>
#include <string>

#include "resource/CBitmapRes.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/feature2/UICashShopWnd_CartItem.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

const std::string kCartFolder = "유저인터페이스\\cashshop\\";
constexpr int32_t kCartBarWidth = 7;
constexpr int32_t kCartRowWidth = 172;
constexpr int32_t kCartRowHeight = 54;
constexpr int32_t kCartRowPitch = 57;

constexpr int32_t kCartMsgStrCannotAdd = 3664;
constexpr int32_t kCartMsgStrOnlyRemaining = 2524;
constexpr int32_t kCartMsgStrQuantityLimit = 1704;
constexpr int32_t kCartMsgStrKindLimit = 3312;

// Drags from a shop cell open the count window, which later tells the shop.
constexpr int32_t kCartDropShopCell = 6;
constexpr int32_t kCartCountMode = 19;

std::string CartNumberText(int32_t messageId, int32_t value) {
    std::string text;
    CheckedFormat(text, MsgStr(messageId), {value});
    return text;
}

}  // namespace

void ShowCashShopBox(const char* text) { g_windowMgr.ModalMsgBox(text); }

void UICashShopWnd_Cart::OnCreate(int32_t w, int32_t h) {
    m_scrollBar = new UIScrollBar_Custom();
    m_scrollBar->Create(w - kCartBarWidth, 0, UIScrollBar::kVertical, h);
    m_scrollBar->Resize(kCartBarWidth, h);
    m_scrollBar->SetButtonBitmaps((kCartFolder + "shop_scroll_up.bmp").c_str(),
                                  (kCartFolder + "shop_scroll_down.bmp").c_str());
    m_scrollBar->SetThumbBitmaps((kCartFolder + "shop_bar_up.bmp").c_str(),
                                 (kCartFolder + "shop_bar_mid.bmp").c_str(),
                                 (kCartFolder + "shop_bar_down.bmp").c_str());
    AddChild(m_scrollBar);
    for (int32_t i = 0; i < kVisibleRows; ++i) {
        auto* row = new UICashShopWnd_CartItem();
        row->Create(kCartRowWidth, kCartRowHeight);
        // A pitch of 57 leaves 3 pixels between rows 54 high; the sixth row starts at y 290.
        row->Move(3, 5 + kCartRowPitch * i);
        row->SetShow(0);
        AddChild(row);
        m_rows.push_back(row);
    }
}

// Both factors are widened before the multiplication, so the product is not cut to 32 bits. Two
// pieces at 1500 and one at 700 give 3700.
int64_t UICashShopWnd_Cart::Total() const {
    int64_t total = 0;
    for (const ITEM_RECORD& entry : m_entries)
        total += static_cast<int64_t>(entry.m_price) * static_cast<int64_t>(entry.m_count);
    return total;
}

// The pointer goes into m_entries and holds until the next add or removal; it is null when the
// item is not in the cart.
const ITEM_RECORD* UICashShopWnd_Cart::FindEntry(int32_t itemId) const {
    for (const ITEM_RECORD& entry : m_entries)
        if (ItemIdOf(entry) == itemId) return &entry;
    return nullptr;
}

void UICashShopWnd_Cart::ReportTotal() {
    if (m_parent != nullptr) m_parent->SendMsg(this, kMsgTotal, static_cast<intptr_t>(Total()));
    ShowRows();
    Invalidate();
}

// Returns 0 after a change and -1 when refused. An item id already present has delta added to its
// quantity, a new one is appended.
int32_t UICashShopWnd_Cart::Add(const ITEM_RECORD* record, int32_t delta) {
    if (record == nullptr) return -1;
    if (delta == 0) {
        ShowCashShopBox(MsgStr(kCartMsgStrCannotAdd));
        return -1;
    }
    const int32_t itemId = ItemIdOf(*record);
    auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                              [itemId](const ITEM_RECORD& item) { return ItemIdOf(item) == itemId; });
    if (entry != m_entries.end()) {
        // The remaining purchasable count (0: unlimited) caps the quantity.
        const int32_t remaining = entry->m_cashValue3;
        // With 5 remaining and 3 in the cart, a delta of 4 is cut to 2; with 5 already there it is
        // cut to 0 and the call is refused.
        if (remaining != 0 && remaining < entry->m_count + delta) {
            ShowCashShopBox(CartNumberText(kCartMsgStrOnlyRemaining, remaining).c_str());
            delta = remaining - entry->m_count;
            if (delta == 0) return -1;
        }
        int32_t quantity = entry->m_count + delta;
        if (quantity > kMaxQuantity) {
            quantity = kMaxQuantity;
            ShowCashShopBox(CartNumberText(kCartMsgStrQuantityLimit, kMaxQuantity).c_str());
        }
        // The lower bound makes the minus button stop at 1; taking an entry out goes through
        // Remove.
        entry->m_count = std::max(quantity, 1);
        Scroll(0);
    } else {
        // Checked for new ids alone, so quantities can still change in a full cart.
        if (m_entries.size() >= kMaxEntries) {
            ShowCashShopBox(MsgStr(kCartMsgStrKindLimit));
            return -1;
        }
        ITEM_RECORD added = *record;
        const int32_t remaining = added.m_cashValue3;
        if (remaining != 0 && remaining < delta) {
            ShowCashShopBox(CartNumberText(kCartMsgStrOnlyRemaining, remaining).c_str());
            delta = remaining;
        }
        // A new entry starts at 1 to 100 whatever was asked.
        added.m_count = std::clamp(delta, 1, kMaxQuantity);
        m_entries.push_back(added);
        // The seventh entry moves m_top from 0 to 1, which brings it into the last row; up to six
        // entries nothing scrolls.
        Scroll(1);
    }
    ReportTotal();
    return 0;
}

void UICashShopWnd_Cart::Remove(int32_t itemId) {
    auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                              [itemId](const ITEM_RECORD& item) { return ItemIdOf(item) == itemId; });
    if (entry != m_entries.end()) m_entries.erase(entry);
    ReportTotal();
    // Pulls m_top back when the list got shorter: with eight entries and m_top 2, removing one
    // leaves a maximum of 1.
    Scroll(0);
}

// Sends no total to the parent, unlike Add and Remove, so a caller that shows one has to refresh
// it.
void UICashShopWnd_Cart::Clear() {
    m_entries.clear();
    Scroll(0);
    ShowRows();
    Invalidate();
}

void UICashShopWnd_Cart::UpdateBar() {
    if (m_scrollBar == nullptr) return;
    const auto count = static_cast<int32_t>(m_entries.size());
    m_scrollBar->SetRange(std::max(count - kVisibleRows, 0), kVisibleRows, count);
    m_scrollBar->SetPos(m_top);
    m_scrollBar->Invalidate();
}

void UICashShopWnd_Cart::Scroll(int32_t delta) {
    const auto count = static_cast<int32_t>(m_entries.size());
    const int32_t maximum = std::max(count - kVisibleRows, 0);
    if (count > kVisibleRows) {
        const int32_t top = m_top + delta;
        // A move above the first entry is dropped without a redraw, while one past the end is
        // clamped: eight entries, m_top 1 and delta 3 give 2.
        if (top < 0) return;
        m_top = std::min(top, maximum);
        UpdateBar();
    } else if (m_top >= 1) {
        m_top = 0;
        UpdateBar();
    }
    ShowRows();
    Invalidate();
}

void UICashShopWnd_Cart::ShowRows() {
    for (int32_t i = 0; i < static_cast<int32_t>(m_rows.size()); ++i) {
        const int32_t n = m_top + i;
        if (n >= 0 && n < static_cast<int32_t>(m_entries.size())) {
            // The row copies the record during this call, so later growth of m_entries cannot
            // leave it with a dangling pointer.
            m_rows[static_cast<size_t>(i)]->SendMsg(
                this, UICashShopWnd_CartItem::kMsgShow,
                reinterpret_cast<intptr_t>(&m_entries[static_cast<size_t>(n)]));
        } else {
            m_rows[static_cast<size_t>(i)]->SetShow(0);
        }
    }
}

void UICashShopWnd_Cart::OnDraw() {
    if (const CBitmapRes* back = LoadUIBitmap((kCartFolder + "img_shop_cart_bg.bmp").c_str()))
        DrawBitmap(0, 0, back, false);
    ShowRows();
}

void UICashShopWnd_Cart::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    // While a trade is open drops go their usual way.
    if (g_windowMgr.IsWindowOpen(shopwnd::kExchangeWnd) || drag == nullptr) {
        UIWindow::OnDrop(x, y, drag);
        return;
    }
    if (drag->Source() == kCartDropShopCell) {
        shopwnd::AskCount(this, kCartCountMode);
        return;
    }
    // A drag from another source is ended with the cart unchanged.
    shopwnd::EndDrag();
}

// One row per wheel event, whatever the size of delta; a negative delta moves to later entries.
void UICashShopWnd_Cart::OnWheel(int32_t delta) { SendMsg(this, kMsgScroll, delta < 0 ? 1 : -1); }

intptr_t UICashShopWnd_Cart::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
    switch (message) {
        case kMsgScroll:
        case kMsgScrollUp:
        case kMsgScrollDown:
            Scroll(static_cast<int32_t>(a1));
            return 0;
        case kMsgAdd:
            return Add(reinterpret_cast<const ITEM_RECORD*>(a1), static_cast<int32_t>(a2));
        case kMsgRemove:
            if (sender != nullptr) Remove(static_cast<int32_t>(a1));
            return 0;
        default:
            return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }
}
