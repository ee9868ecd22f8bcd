/*
 * Holds what the barter market list and the purchase list have in common: hit testing, cost texts,
 * balloons and drawing. The functions keep no selection or scroll state of their own; they read it
 * from the window and arguments passed in, and a purchase flag picks the variant. Mouse functions
 * go through EntryAt to turn a point into a list entry, while DrawBarterWindow walks the visible
 * part of the list, so both must be given the same list for clicks to match the picture.
 */
#include "ui/windows/item/BarterWndCommon.h"

#include <algorithm>
#include <climits>

#include "data/CBarterMarketItemMgr.h"
#include "data/ItemDesc.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/item/UIItemBaseWnd.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

constexpr int32_t kBarterWndListLeft = 40;
constexpr int32_t kBarterWndListTop = 17;
constexpr int32_t kBarterWndRowHeight = 32;
constexpr int32_t kBarterWndRightMargin = 20;
// Right of the icon column a click describes the material item.
constexpr int32_t kBarterWndMaterialDescType = 20;
constexpr int32_t kBarterWndNameWidth = 100;
constexpr int32_t kBarterWndFontHeight = 12;
constexpr uint32_t kBarterWndTextColour = 0x000000;
constexpr uint32_t kBarterWndNoticeRed = 0x0000FF;
constexpr int32_t kBarterWndTitleMarket = 186;
constexpr int32_t kBarterWndTitlePurchase = 3689;

// The row under a point, or -1 off the list.
int32_t BarterWndRowAt(const UIItemBaseWnd& window, int32_t x, int32_t y) {
    if (x < kBarterWndListLeft || x >= window.m_width - kBarterWndRightMargin) return -1;
    // Points above the list must be refused before the division: y = 16 would give -1 / 32, which
    // truncates to row 0. With the check, y = 17 is row 0 and y = 80 is row 1 (63 / 32).
    if (y <= kBarterWndListTop - 1 || y >= window.m_visibleRows * kBarterWndRowHeight + kBarterWndListTop)
        return -1;
    return (y - kBarterWndListTop) / kBarterWndRowHeight;
}

// The material amount as the 32-bit argument of the cost text.
int32_t BarterWndTextAmount(int64_t amount) {
    // Clamping keeps a large cost from wrapping to a wrong or negative number: 3000000000 is shown
    // as 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(amount, INT32_MIN, INT32_MAX));
}

// Draws one visible row, counted from the top of the window and not of the list. The highlight
// comes first so that icon, name and cost lie on top of it.
void DrawBarterWndRow(UIItemBaseWnd& window, const BarterItemEntry& entry, int32_t row, bool purchase,
                      bool selected) {
    const int32_t iconY = 21 + kBarterWndRowHeight * row;
    if (selected) {
        const int32_t highlightWidth = purchase ? 191 : window.m_width - 88;
        window.FillBox(72, 19 + kBarterWndRowHeight * row, highlightWidth, 28, GetColorChipGdi(6, 2));
    }
    const ITEM_RECORD record = entry.ToItemRecord();
    // Only the market treats unlimited entries apart; in the purchase list the ordinary icon call
    // is used for them too.
    if (!purchase && entry.unlimited) {
        window.DrawItemIconOnly(44, iconY, &record, false);
    } else {
        window.DrawItemIcon(44, iconY, &record, false, false);
    }
    shopwnd::DrawItemNameInWidth(window, 76, iconY + 8, kBarterWndNameWidth, record);
    window.DrawItemIconByName(window.m_width - 70, iconY, std::to_string(entry.materialId).c_str(), true);
    // An entry with no material amount gets no number, though its material icon is still drawn.
    if (entry.materialAmount > 0) {
        const std::string cost = std::to_string(barterwnd::MaterialCost(entry, purchase));
        window.DrawTextRightAligned(window.m_width - 25, iconY + 8, cost.c_str(), 0, 0, kBarterWndFontHeight,
                                    kBarterWndTextColour, 0);
    }
}

}  // namespace

namespace barterwnd {

const std::vector<BarterItemEntry>& ListOf(bool purchase) {
    // The result is a reference, so the empty list has to be static to outlive the call when there
    // is no manager.
    static const std::vector<BarterItemEntry> kNoEntries;
    const CBarterMarketItemMgr* barter = CBarterMarketItemMgr::GetInstance();
    if (barter == nullptr) return kNoEntries;
    return purchase ? barter->GetItemList() : barter->GetMarketList();
}

std::vector<ITEM_RECORD> RowsOf(const std::vector<BarterItemEntry>& list) {
    std::vector<ITEM_RECORD> rows;
    rows.reserve(list.size());
    for (const BarterItemEntry& entry : list) rows.push_back(entry.ToItemRecord());
    return rows;
}

int64_t MaterialCost(const BarterItemEntry& entry, bool purchase) {
    // The purchase list charges for the whole count, the market shows the price of one. Widening
    // before the multiplication matters: 100000 * 50000 = 5000000000 does not fit in 32 bits.
    return purchase ? int64_t{entry.materialAmount} * entry.count : int64_t{entry.materialAmount};
}

std::string MaterialCostText(uint32_t materialId, int64_t amount) {
    const std::string name = GetItemDesc(static_cast<int32_t>(materialId)).identifiedDisplayName;
    return shopwnd::FormatMsg(kMsgMaterialCost, {name.c_str(), BarterWndTextAmount(amount)});
}

// Returns a pointer into the caller's list, valid only while that list is unchanged. It is null
// off the rows and on empty rows below the last entry.
const BarterItemEntry* EntryAt(const UIItemBaseWnd& window, const std::vector<BarterItemEntry>& list,
                               int32_t x, int32_t y) {
    const int32_t row = BarterWndRowAt(window, x, y);
    if (row < 0) return nullptr;
    // Widened to 64 bits before multiplying. With one column, m_firstRow 3 and visible row 2 give
    // position 5.
    const int64_t position = int64_t{window.m_firstRow} * window.m_columns + int64_t{row} * window.m_columns;
    if (position < 0 || position >= static_cast<int64_t>(list.size())) return nullptr;
    return &list[static_cast<size_t>(position)];
}

bool DescriptionAt(const UIItemBaseWnd& window, const std::vector<BarterItemEntry>& list, int32_t x,
                   int32_t y, ITEM_RECORD& described) {
    const BarterItemEntry* entry = EntryAt(window, list, x, y);
    if (entry == nullptr) return false;
    // The first 32 pixels are the item's icon column: x = 71 describes the item, x = 72 the
    // material. EntryAt has already refused x below 40.
    if ((x - kBarterWndListLeft) / kBarterWndRowHeight > 0) {
        // A copy is changed, so the list entry keeps its own item. Fields other than the id text
        // and type carry over from the item.
        BarterItemEntry material = *entry;
        material.itemIdText = std::to_string(entry->materialId);
        material.type = kBarterWndMaterialDescType;
        described = material.ToItemRecord();
    } else {
        described = entry->ToItemRecord();
    }
    return true;
}

// The balloon gives the material cost, multiplied by the count for a purchase, and does nothing
// where no entry lies under the point.
void ShowCostBalloon(const UIItemBaseWnd& window, const std::vector<BarterItemEntry>& list, int32_t x,
                     int32_t y, bool purchase) {
    const BarterItemEntry* entry = EntryAt(window, list, x, y);
    if (entry == nullptr) return;
    const std::string text = MaterialCostText(entry->materialId, MaterialCost(*entry, purchase));
    shopwnd::ShowRowBalloon(window, x, y, text, entry->ToItemRecord());
}

void DrawBarterWindow(UIItemBaseWnd& window, const std::vector<BarterItemEntry>& list, bool purchase,
                      int32_t selectedIndex, int32_t listLength) {
    window.DrawTitleBar(false, MsgStr(purchase ? kBarterWndTitlePurchase : kBarterWndTitleMarket), 0);
    // A window only as high as its title bar is collapsed, so nothing below the title is drawn.
    if (window.m_height == kBarterWndListTop) return;
    shopwnd::DrawListFrame(window, listLength);
    window.DrawButtonBar(2, window.m_width, 1);

    const uint32_t chip = GetColorChipGdi(2, 2);
    const int32_t slots = listLength / kBarterWndRowHeight;
    // The purchase background goes under the slot images. The market's fill further down comes
    // after them instead, covering what they painted from x = 72 on and leaving the icon column
    // visible.
    if (purchase)
        window.FillBox(kBarterWndListLeft, kBarterWndListTop, window.m_width - 50,
                       kBarterWndRowHeight * slots, chip);
    for (int32_t k = 0; k < slots; ++k)
        window.DrawItemWinMid(kBarterWndListLeft, kBarterWndListTop + kBarterWndRowHeight * k);
    if (!purchase) {
        const int32_t columns = (window.m_width - kBarterWndListLeft) / kBarterWndRowHeight;
        window.FillBox(72, kBarterWndListTop, kBarterWndRowHeight * (columns - 1),
                       kBarterWndRowHeight * slots, chip);
    }

    const int64_t first = int64_t{window.m_firstRow} * window.m_columns;
    const int64_t shown = int64_t{window.m_visibleRows} * window.m_columns;
    // Stops at the end of the list or of the visible rows, whichever comes first, so a short or
    // empty list leaves bare slots. A selectedIndex that matches no shown position highlights
    // nothing.
    for (int64_t row = 0; row < shown && first + row < static_cast<int64_t>(list.size()); ++row) {
        const int64_t position = first + row;
        DrawBarterWndRow(window, list[static_cast<size_t>(position)], static_cast<int32_t>(row), purchase,
                         position == selectedIndex);
    }
}

void ChatLine(const std::string& text, bool showChat) {
    // The request to show the chat window goes out before the line itself.
    if (showChat) g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, "");
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text.c_str(), kBarterWndNoticeRed);
}

}  // namespace barterwnd
