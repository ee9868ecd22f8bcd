/*
 * Shows, scrolls and describes the rows of an expanded barter list, for the market and the
 * purchase window alike, and holds the text helpers they share. m_entries is a copy of one of the
 * manager's two lists, chosen by m_showsPurchase, so a refresh must follow a change in the
 * manager. Refresh, ApplySize and ScrollTo go through UpdateScrollRange, which keeps m_firstRow
 * within the list. Drawing and hit tests both count from m_firstRow, so a click meets the row that
 * was painted. A derived window calls CreateListControls when it is created and offers its
 * messages to HandleListMsg first.
 */
#include "ui/windows/item/UIExpandedBarterListWnd.h"

#include <algorithm>

#include "app/CClientState.h"
#include "ui/UIGameModeLink.h"
#include "resource/CBitmapRes.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

constexpr const char* kExBarterGripBitmap = "유저인터페이스\\btn_resize.bmp";
constexpr const char* kExBarterEdgeLeft = "유저인터페이스\\basic_interface\\itemwin_left.bmp";
constexpr const char* kExBarterEdgeRight = "유저인터페이스\\basic_interface\\itemwin_right.bmp";
constexpr uint32_t kExBarterGripColour = 0xFFFF00FF;
constexpr int32_t kExBarterGripInset = 15;
constexpr int32_t kExBarterScrollTop = 14;
constexpr int32_t kExBarterFontHeight = 12;
constexpr int32_t kExBarterNameWidth = 100;
constexpr uint32_t kExBarterNoticeRed = 0x0000FF;
constexpr uint32_t kExBarterRefineWhite = 0xFFFFFF;
constexpr int32_t kExBarterMinHeight = 366;
constexpr int32_t kExBarterMaxHeight = 549;
constexpr int32_t kExBarterMostTotalLines = 30;

// Message-table texts.
constexpr int32_t kExBarterMsgMarketTitle = 186;
constexpr int32_t kExBarterMsgPurchaseTitle = 3689;
constexpr int32_t kExBarterMsgMaterialLine = 3553;
constexpr int32_t kExBarterMsgZidoTotal = 3699;

// A material shown as an item: its id, its least refine and `count` units.
ITEM_RECORD ExBarterMaterialRecord(const BarterMaterial& material, int32_t count) {
    // Starting from a blank entry gives the remaining fields the same defaults an offer's record
    // would have.
    ITEM_RECORD record = ExpandedBarterItemEntry().ToItemRecord();
    record.m_idText = std::to_string(material.itemId);
    record.m_refine = material.refine;
    record.m_count = count;
    return record;
}

}  // namespace

// ---- Shared helpers ----

namespace expandedbarter {

CExpandedBarterMarketItemMgr* Manager() { return CExpandedBarterMarketItemMgr::GetInstance(); }

void ChatLine(const std::string& text) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text.c_str(), kExBarterNoticeRed);
}

void Notice(const std::string& text) { shopwnd::ShowNotice(text); }

std::string MaterialLine(const BarterMaterial& material, int32_t amount) {
    std::string line;
    // A refine of 7 puts "+7 " before the name; a refine of 0 adds nothing.
    if (material.refine > 0) line = "+" + std::to_string(material.refine) + " ";
    ITEM_RECORD named;
    // This record serves just to look up the name. The refine stays out of it, since the prefix
    // above already shows it.
    named.m_idText = std::to_string(material.itemId);
    named.m_identified = 1;
    const std::string name = named.GetDisplayName();
    return line + shopwnd::FormatMsg(kExBarterMsgMaterialLine, {name.c_str(), amount});
}

// Writes one line per material and reports their number in `lines`. After 30 materials a "..."
// line stands for the rest, so 31 materials give 30 lines and the dots. Neither the dots nor the
// zido line is included in `lines`.
std::string TotalsText(const std::vector<BarterMaterial>& totals, int64_t zidoTotal, int32_t& lines) {
    std::string text;
    lines = 0;
    for (; lines < static_cast<int32_t>(totals.size()); ++lines) {
        if (lines == kExBarterMostTotalLines) {
            text += "...";
            break;
        }
        text += MaterialLine(totals[lines], totals[lines].amount);
        if (lines + 1 < static_cast<int32_t>(totals.size())) text += "\n";
    }
    // The last material has no line break after it, so the zido line brings its own.
    if (zidoTotal > 0) text += "\n" + shopwnd::FormatMsg(kExBarterMsgZidoTotal, {zidoTotal});
    return text;
}

}  // namespace expandedbarter

// ---- The list window ----

int32_t UIExpandedBarterListWnd::SnapHeight(int32_t proposed) {
    // The limits apply to the proposed height before it is rounded down to a multiple of
    // kRowHeight, so dragging the grip adds or removes whole rows.
    const int32_t held = std::clamp(proposed, kExBarterMinHeight, kExBarterMaxHeight);
    return held / kRowHeight * kRowHeight;
}

UIExpandedBarterListWnd::UIExpandedBarterListWnd(bool showsPurchase) : m_showsPurchase(showsPurchase) {}

UIExpandedBarterListWnd::~UIExpandedBarterListWnd() = default;

void UIExpandedBarterListWnd::CreateListControls(int32_t w, int32_t h, int32_t gripDirection) {
    m_resizeGrip = new UIResizer();
    m_resizeGrip->Create(16, 16);
    m_resizeGrip->SetBitmapName(kExBarterGripBitmap);
    m_resizeGrip->SetDirection(gripDirection);
    m_resizeGrip->SetColors(kExBarterGripColour, kExBarterGripColour);
    m_resizeGrip->Move(w - kExBarterGripInset, h - kExBarterGripInset);
    AddChild(m_resizeGrip);
    m_scrollBar = new UIScrollBar();
    m_scrollBar->Create(w - kExBarterGripInset, kExBarterScrollTop, UIScrollBar::kVertical, h - kListBelow);
    AddChild(m_scrollBar);
    // Has to be set before the first refresh, because the scroll range is worked out from it.
    m_visibleRows = (h - kListBelow) / kRowHeight;
}

void UIExpandedBarterListWnd::ApplySize(int32_t width, int32_t height) {
    // An unchanged size skips the moves and the new scroll range.
    if (width == m_width && height == m_height) return;
    Resize(width, height);
    m_visibleRows = (height - kListBelow) / kRowHeight;
    if (m_resizeGrip != nullptr) m_resizeGrip->Move(width - kExBarterGripInset, height - kExBarterGripInset);
    if (m_scrollBar != nullptr) {
        m_scrollBar->Move(width - kExBarterGripInset, kExBarterScrollTop);
        m_scrollBar->Resize(m_scrollBar->m_width, height - kListBelow);
    }
    // Must follow the new m_visibleRows: with 10 entries, growing from 6 to 8 visible rows pulls a
    // first row of 4 back to 2.
    UpdateScrollRange();
}

// Returns true when the message was a list message, with its answer in `result`; on false `result`
// is untouched and the caller handles the message itself.
bool UIExpandedBarterListWnd::HandleListMsg(int32_t message, intptr_t a1, intptr_t& result) {
    switch (message) {
        case kMsgScrollRows:
            // The sum may lie outside the list; ScrollTo brings it back into range.
            result = ScrollTo(m_firstRow + static_cast<int32_t>(a1));
            return true;
        case kMsgPageUp:
            // A page is one row less than the view, so one row stays visible as a guide: with 6
            // visible rows, paging down from row 0 goes to row 5.
            result = ScrollTo(m_firstRow - m_visibleRows + 1);
            return true;
        case kMsgPageDown:
            result = ScrollTo(m_firstRow + m_visibleRows - 1);
            return true;
        case kMsgRefresh:
            Refresh();
            result = 0;
            return true;
        default:
            return false;
    }
}

void UIExpandedBarterListWnd::Refresh() {
    // Cleared first, so that without a manager the list is empty rather than outdated.
    m_entries.clear();
    if (const CExpandedBarterMarketItemMgr* manager = expandedbarter::Manager())
        m_entries = m_showsPurchase ? manager->GetItemList() : manager->GetMarketList();
    Invalidate();
    UpdateScrollRange();
}

// Fits the scroll bar and m_firstRow to the current number of entries and visible rows. With 10
// entries and 6 visible rows the first row may be 0 to 4. When all entries fit, the list returns
// to its top and m_scrollActive turns the wheel off.
void UIExpandedBarterListWnd::UpdateScrollRange() {
    if (m_scrollBar == nullptr) return;
    const int32_t rows = static_cast<int32_t>(m_entries.size());
    if (rows - m_visibleRows <= 0) {
        m_scrollActive = 0;
        m_firstRow = 0;
        m_scrollBar->SetRange(0, m_visibleRows, rows);
    } else {
        m_scrollActive = 1;
        m_scrollBar->SetRange(rows - m_visibleRows, m_visibleRows, rows);
        m_firstRow = std::clamp(m_firstRow, 0, rows - m_visibleRows);
        // Set after the range, so that the position is judged against the new limits.
        m_scrollBar->SetPos(m_firstRow);
    }
    m_scrollBar->Invalidate();
}

// Returns how many rows the list really moved, negative for upwards. With 4 as the last possible
// first row, asking for 6 from row 3 stops at 4 and returns 1. The limiting happens in
// UpdateScrollRange, which needs the scroll bar.
int32_t UIExpandedBarterListWnd::ScrollTo(int32_t wanted) {
    const int32_t old = m_firstRow;
    if (wanted == old) return 0;
    m_firstRow = wanted;
    UpdateScrollRange();
    Invalidate();
    return m_firstRow - old;
}

void UIExpandedBarterListWnd::OnWheel(int32_t delta) {
    if (m_scrollActive != 1) return;
    // At most three rows a notch, and fewer in a small view so that a row stays in sight: 3
    // visible rows give a step of 2. A positive delta scrolls up.
    const int32_t step = std::min(m_visibleRows - 1, 3);
    SendMsg(m_scrollBar, kMsgScrollRows, delta > 0 ? -step : step);
}

// ---- Look-ups ----

int32_t UIExpandedBarterListWnd::EntryPosAt(int32_t x, int32_t y) const {
    if (x < kListLeft || x >= m_width - kListRightInset) return -1;
    if (y <= kListTop - 1 || y >= m_visibleRows * kRowHeight + kListTop) return -1;
    const int32_t position = m_firstRow + (y - kListTop) / kRowHeight;
    return position < static_cast<int32_t>(m_entries.size()) ? position : -1;
}

int32_t UIExpandedBarterListWnd::SelectAt(int32_t x, int32_t y) {
    const int32_t position = EntryPosAt(x, y);
    // A click on no entry arrives as -1 and clears the selection; the window is repainted only on
    // a change.
    if (position != m_selectedIndex) {
        m_selectedIndex = position;
        Invalidate();
    }
    return position;
}

int32_t UIExpandedBarterListWnd::MaterialAmount(const ExpandedBarterItemEntry& entry,
                                                const BarterMaterial& material) const {
    if (!m_showsPurchase) return material.amount;
    // The market shows the amount for one piece, a purchase line the amount for all its pieces: 5
    // each for 3 pieces is 15. The product is taken unsigned because signed overflow would be
    // undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(material.amount) * static_cast<uint32_t>(entry.count));
}

bool UIExpandedBarterListWnd::DescribeAt(int32_t x, int32_t y, ITEM_RECORD& described) const {
    const int32_t position = EntryPosAt(x, y);
    if (position < 0) return false;
    const ExpandedBarterItemEntry& entry = m_entries[static_cast<size_t>(position)];
    // Materials are drawn 32 pixels below the row's top, so the odd 32-pixel bands are theirs. In
    // the first row, 40 pixels down is band 1, a material; 10 pixels down is band 0.
    if ((y - kListTop) / 32 % 2 == 1) {
        for (size_t k = 0; k < entry.materials.size(); ++k) {
            const int32_t left = kMaterialLeft + kMaterialStep * static_cast<int32_t>(k);
            if (x <= left || x >= left + kMaterialStep) continue;
            const BarterMaterial& material = entry.materials[k];
            // Id, refine and type are then replaced by the material's; the other fields stay those
            // of the purchase line, or of a blank entry in the market.
            described = m_showsPurchase ? entry.ToItemRecord() : ExpandedBarterItemEntry().ToItemRecord();
            described.m_idText = std::to_string(material.itemId);
            described.m_refine = material.refine;
            described.m_type = material.itemType;
            return true;
        }
    }
    // Left of the materials either half of the row stands for the offered item. Elsewhere nothing
    // is described and the caller shows nothing.
    if (x > kListLeft && x < kMaterialLeft) {
        described = entry.ToItemRecord();
        return true;
    }
    return false;
}

void UIExpandedBarterListWnd::OnRBtnDown(int32_t x, int32_t y) {
    ITEM_RECORD described;
    if (DescribeAt(x, y, described)) shopwnd::ShowItemInfo(this, described, 0);
}

// One line per material with no line break after the last; the amounts follow MaterialAmount, so a
// purchase line shows what it costs in full.
std::string UIExpandedBarterListWnd::MaterialText(const ExpandedBarterItemEntry& entry) const {
    std::string text;
    for (size_t k = 0; k < entry.materials.size(); ++k) {
        if (k > 0) text += "\n";
        text += expandedbarter::MaterialLine(entry.materials[k], MaterialAmount(entry, entry.materials[k]));
    }
    return text;
}

void UIExpandedBarterListWnd::OnMouseHover(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseHover(x, y);
    const int32_t position = EntryPosAt(x, y);
    // The balloon belongs to the offered item's cell, left of the materials.
    if (position < 0 || x < kListLeft + 1 || x > kMaterialLeft - 1) return;
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    const ExpandedBarterItemEntry& entry = m_entries[static_cast<size_t>(position)];
    int32_t screenX = 0;
    int32_t screenY = 0;
    GetGlobalCoor(screenX, screenY);
    // Worked out from the row rather than the pointer, so the balloon keeps its height while the
    // mouse moves within a row.
    const int32_t rowTop = (y - kListTop) / kRowHeight * kRowHeight + 1;
    mode->ShowBalloonText(MaterialText(entry).c_str(), screenX + x, screenY + rowTop,
                          GetClientState().GetItemNameColor(entry.ToItemRecord()), 0);
}

// ---- Drawing ----

void UIExpandedBarterListWnd::DrawFrame() {
    DrawTitleBar(false, MsgStr(m_showsPurchase ? kExBarterMsgPurchaseTitle : kExBarterMsgMarketTitle), 0);
    const int32_t listLength = m_height - kListBelow;
    const CBitmapRes* left = LoadUIBitmap(kExBarterEdgeLeft);
    const CBitmapRes* right = LoadUIBitmap(kExBarterEdgeRight);
    // The edges are tiled by the left bitmap's height. If it is missing or has no height, the list
    // length takes its place and the loop below runs once instead of standing still at a step of
    // 0.
    const int32_t pieceHeight = left != nullptr && left->GetHeight() > 0 ? left->GetHeight() : listLength;
    const int32_t rightX = m_width - (right != nullptr ? right->GetWidth() : 0);
    for (int32_t y = 0; pieceHeight > 0 && y < listLength; y += pieceHeight) {
        DrawBitmap(0, kListTop + y, left, false);
        DrawBitmap(rightX, kListTop + y, right, false);
    }
    FillBox(20, kListTop, m_width - 40, listLength, GetColorChipGdi(2, 2));
    DrawButtonBar(2, m_width, 1);
}

// Chooses the icon by the state of the offer. A count of 0 means sold out only for a limited
// market offer, so `unlimited` must be tested before the count.
void UIExpandedBarterListWnd::DrawOfferIcon(int32_t x, int32_t y, const ExpandedBarterItemEntry& entry) {
    const ITEM_RECORD offered = entry.ToItemRecord();
    if (m_showsPurchase) {
        DrawItemIcon(x, y, &offered, false, false);
    } else if (entry.unlimited) {
        DrawItemIconOnly(x, y, &offered, false);
    } else if (entry.count != 0) {
        DrawItemIcon(x, y, &offered, true, false);
    } else {
        DrawTintedItemIcon(0, x, y, &offered, true, false);
    }
}

void UIExpandedBarterListWnd::DrawEntry(int32_t row, int32_t position, const ExpandedBarterItemEntry& entry) {
    const int32_t top = kListTop + kRowHeight * row;
    DrawItemWinMid(kListLeft, top);
    for (size_t k = 0; k < entry.materials.size(); ++k)
        DrawItemWinMid(kMaterialLeft + kMaterialStep * static_cast<int32_t>(k), top + 32);
    // The selection is filled after the cells but before the icons and texts, which it would
    // otherwise cover.
    if (position == m_selectedIndex)
        FillBox(kMaterialLeft, top + 2, m_width - 90, kRowHeight - 4, GetColorChipGdi(6, 2));
    DrawOfferIcon(kListLeft + 4, top + 4, entry);
    shopwnd::DrawItemNameInWidth(*this, 76, top + 12, kExBarterNameWidth, entry.ToItemRecord());
    // The same condition under which DrawOfferIcon tints the offer, so the offer and its materials
    // are tinted together. Purchase lines are not tinted.
    const bool soldOut = !m_showsPurchase && !entry.unlimited && entry.count == 0;
    for (size_t k = 0; k < entry.materials.size(); ++k) {
        const BarterMaterial& material = entry.materials[k];
        const int32_t x = kMaterialLeft + kMaterialStep * static_cast<int32_t>(k);
        const ITEM_RECORD record = ExBarterMaterialRecord(material, MaterialAmount(entry, material));
        if (soldOut) {
            DrawTintedItemIcon(0, x + 4, top + 32, &record, true, false);
        } else {
            DrawItemIcon(x + 4, top + 32, &record, true, false);
        }
        if (material.refine > 0) {
            const std::string refine = "+" + std::to_string(material.refine);
            uint32_t colour = kExBarterRefineWhite;
            DrawColorText(x + 12, top + 32, refine.c_str(), 0, colour, 0, 0, kExBarterFontHeight, 0);
        }
    }
    // The row's zido as a 32-bit number, like the price it comes from.
    const uint32_t units = m_showsPurchase ? static_cast<uint32_t>(entry.count) : 1u;
    const std::string zidoText = std::to_string(static_cast<int32_t>(entry.price * units)) + " z";
    DrawTextRightAligned(m_width - kListRightInset, top + 43, zidoText.c_str(), 0, 0, kExBarterFontHeight, 0,
                         0);
}

void UIExpandedBarterListWnd::OnDraw() {
    DrawFrame();
    int32_t walked = 0;
    // Stops at the end of the list or of the view, whichever comes first; `walked` is the screen
    // row, `position` the entry.
    for (int32_t position = m_firstRow;
         position < static_cast<int32_t>(m_entries.size()) && walked < m_visibleRows; ++position) {
        DrawEntry(walked, position, m_entries[static_cast<size_t>(position)]);
        ++walked;
    }
    // Rows without an entry still get an empty offer cell and two empty material cells: with 4
    // entries and 6 visible rows these are rows 4 and 5.
    for (int32_t d = walked; d < m_visibleRows; ++d) {
        const int32_t top = kListTop + kRowHeight * d;
        DrawItemWinMid(kListLeft, top);
        DrawItemWinMid(kMaterialLeft, top + 32);
        DrawItemWinMid(kMaterialLeft + kMaterialStep, top + 32);
    }
}
