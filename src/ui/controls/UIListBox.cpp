/*
 * Shows a scrollable column of text rows and keeps the first visible row, the horizontal offset
 * and the selection within the limits of its contents. Keyboard, wheel and bar actions arrive as
 * messages: SendMsg passes them to HandleListMessage, which moves the view through ScrollToLine
 * and ScrollToX or the selection through the Select methods. Row counts go through the virtual
 * GetItemCount, while OnDraw reads m_items directly, so a variant that keeps its rows elsewhere
 * needs its own drawing. Create has to run before the scroll bars exist; the code before that
 * copes with null bars.
 */
#include "ui/controls/UIListBox.h"

#include <algorithm>

#include "app/CClientState.h"
#include "data/ItemRecord.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIScrollBar.h"

namespace {

constexpr int32_t kItemDescriptionWnd = 12;
constexpr int32_t kItemComparisonWnd = 234;
constexpr int32_t kMsgShowItem = 24;
constexpr int32_t kTextFont = 0;
constexpr int32_t kTextHeight = 12;
constexpr int32_t kTextX = 3;

}  // namespace

UIListBox::UIListBox() = default;

UIListBox::~UIListBox() = default;

void UIListBox::Create(int32_t x, int32_t y, int32_t w, int32_t h, int32_t transparent) {
    // Only the low byte counts: 0x100 leaves the list opaque.
    m_transparent = transparent & 0xFF;
    // The qualified call sets the size without running this class's Resize. OnCreate below makes a
    // new pair of bars on each call.
    UIWindow::Resize(w, h);
    Move(x, y);
    OnCreate(w, h);
    OnSize(w, h);
}

void UIListBox::OnCreate(int32_t w, int32_t h) {
    m_vertScrollBar = new UIScrollBar();
    m_vertScrollBar->m_orientation = UIScrollBar::kVertical;
    m_vertScrollBar->UIWindow::Resize(m_vertScrollBar->m_thickness, h);
    m_vertScrollBar->Move(w - kBarThickness, 0);
    m_vertScrollBar->OnCreate(m_vertScrollBar->m_width, h);
    m_vertScrollBar->OnSize(m_vertScrollBar->m_width, h);
    AddChild(m_vertScrollBar);

    m_horzScrollBar = new UIScrollBar();
    m_horzScrollBar->m_orientation = UIScrollBar::kHorizontal;
    // Shortened so that the corner belongs to the vertical bar: in a list 200 wide it covers 0 to
    // 186 and the vertical bar starts at 187.
    m_horzScrollBar->UIWindow::Resize(w - kBarThickness, m_horzScrollBar->m_thickness);
    m_horzScrollBar->Move(0, h - kBarThickness);
    m_horzScrollBar->OnCreate(w - kBarThickness, m_horzScrollBar->m_height);
    m_horzScrollBar->OnSize(w - kBarThickness, m_horzScrollBar->m_height);
    AddChild(m_horzScrollBar);
}

void UIListBox::Resize(int32_t w, int32_t h) {
    UIWindow::Resize(w, h);
    if (m_vertScrollBar != nullptr) {
        m_vertScrollBar->Resize(12, h);
        m_vertScrollBar->Move(w - kBarThickness, 0);
    }
    if (m_horzScrollBar != nullptr) {
        m_horzScrollBar->Resize(w - kBarThickness, 12);
        m_horzScrollBar->Move(0, h - kBarThickness);
    }
    UpdateScrollBars();
    // A new size changes how many rows fit, so the view returns to the first row; the selection is
    // kept.
    m_topLine = 0;
}

int32_t UIListBox::GetItemCount() const { return static_cast<int32_t>(m_items.size()); }

// A row that fits only in part is not counted: height 100 with line height 16 gives 6.
int32_t UIListBox::GetVisibleRows() const { return m_lineHeight > 0 ? m_height / m_lineHeight : 0; }

int32_t UIListBox::GetMaxTopLine() const {
    // With 20 items and 6 visible rows the limit is 14. Reserved rows raise it by as many as
    // GetLastDrawnRow withholds, so the last item can still be reached: with 2 reserved, top 16
    // draws rows 16 to 19.
    return std::max(0, GetItemCount() - GetVisibleRows() + m_extraLines);
}

uint32_t UIListBox::GetBackColor() const {
    return static_cast<uint32_t>(m_backColorR & 0xFF) | static_cast<uint32_t>(m_backColorG & 0xFF) << 8 |
           static_cast<uint32_t>(m_backColorB & 0xFF) << 16;
}

int32_t UIListBox::MeasureItem(const char* text) {
    return GetTextWidth(text, 0, kTextFont, kTextHeight, 0, 0);
}

void UIListBox::NoteItemAdded(const char* text) {
    // The width only grows until ResetView sets it back to 0.
    m_maxItemWidth = std::max(m_maxItemWidth, MeasureItem(text));
    UpdateScrollBars();
}

void UIListBox::AddItem(const char* text) {
    // A null text still adds a row, an empty one, so row numbers stay in step with the calls.
    m_items.emplace_back(text != nullptr ? text : "");
    NoteItemAdded(m_items.back().c_str());
}

void UIListBox::ResetView() {
    m_selected = -1;
    m_topLine = 0;
    m_scrollX = 0;
    m_maxItemWidth = 0;
    m_scrollable = 0;
    // An owner that reserves rows must set them again after ClearItems.
    m_extraLines = 0;
}

void UIListBox::ClearItems() {
    ResetView();
    m_items.clear();
    // Comes after the items are gone, so that the bar gets an empty range.
    UpdateScrollBars();
    Invalidate();
}

void UIListBox::UpdateScrollBars() {
    const int32_t visible = GetVisibleRows();
    const int32_t count = GetItemCount();
    int32_t maximum = 0;
    // Set before the null check below, because OnWheel and ScrollToX depend on it even when there
    // is no bar.
    m_scrollable = 0;
    if (count - visible > 0) {
        m_scrollable = 1;
        maximum = count - visible + m_extraLines;
    }
    if (m_vertScrollBar == nullptr) return;
    m_vertScrollBar->SetRange(maximum, visible, count);
    m_vertScrollBar->Invalidate();
}

int32_t UIListBox::RowAtPoint(int32_t x, int32_t y) const {
    // The bounds come first: a y of -5 divided by 16 would round to 0 and wrongly hit the top row.
    if (x < 0 || x >= m_width || y < 0 || y >= m_height || m_lineHeight <= 0) return -1;
    // With line height 16 and top row 4, y 35 is visible row 2 and so item 6.
    const int32_t row = y / m_lineHeight + m_topLine;
    return row >= 0 && row < GetItemCount() ? row : -1;
}

int32_t UIListBox::GetRowAtPoint(int32_t x, int32_t y) { return m_selectable != 0 ? RowAtPoint(x, y) : -1; }

int32_t UIListBox::ScrollToLine(int32_t newTop) {
    const int32_t old = m_topLine;
    m_topLine = std::clamp(newTop, 0, GetMaxTopLine());
    if (m_vertScrollBar != nullptr) {
        m_vertScrollBar->SetPos(m_topLine);
        m_vertScrollBar->Invalidate();
    }
    Invalidate();
    if (m_transparent != 0 && m_parent != nullptr) m_parent->Invalidate();
    // The distance really moved: from top 13 with a limit of 14, a request for 3 rows answers 1.
    return m_topLine - old;
}

int32_t UIListBox::ScrollToX(int32_t newX) {
    const int32_t old = m_scrollX;
    // For a widest item of 300 in a scrollable list 200 wide the limit is 116. There the text,
    // drawn from x 3, ends at 3 + 300 - 116 = 187, just where the vertical bar begins.
    m_scrollX = std::clamp(newX, 0, std::max(0, m_maxItemWidth + 16 * m_scrollable - m_width));
    if (m_horzScrollBar != nullptr) {
        m_horzScrollBar->SetPos(m_scrollX);
        m_horzScrollBar->Invalidate();
    }
    Invalidate();
    if (m_transparent != 0 && m_parent != nullptr) m_parent->Invalidate();
    return m_scrollX - old;
}

bool UIListBox::ClearSelectionIfEmpty() {
    // Callers check this first because their limits assume a row: with no items, SelectRow would
    // clamp between 0 and -1, which std::clamp does not allow.
    if (GetItemCount() != 0) return false;
    // There is no row to select: nothing stays selected.
    m_selected = -1;
    Invalidate();
    return true;
}

void UIListBox::SelectPrevious() {
    if (ClearSelectionIfEmpty()) return;
    // With nothing selected (-1) this picks row 0, as does SelectNext.
    m_selected = std::max(m_selected - 1, 0);
    // Sent as a message, so a variant that overrides SendMsg handles the scroll too.
    if (m_selected < m_topLine) SendMsg(this, kMsgScrollVertical, -1);
    Invalidate();
    UpdateScrollBars();
}

void UIListBox::SelectNext() {
    if (ClearSelectionIfEmpty()) return;
    const int32_t count = GetItemCount();
    m_selected = std::min(m_selected + 1, count - 1);
    if (m_selected > m_topLine + GetVisibleRows() - 1) SendMsg(this, kMsgScrollVertical, 1);
    Invalidate();
    UpdateScrollBars();
}

void UIListBox::SelectRow(int32_t row) {
    if (ClearSelectionIfEmpty()) return;
    // Out-of-range rows go to the nearest end: in a list of 10, row 40 selects 9 and -1 selects 0,
    // so this cannot clear the selection.
    m_selected = std::clamp(row, 0, GetItemCount() - 1);
    if (m_selected < m_topLine) {
        SendMsg(this, kMsgScrollVertical, -1);
    } else if (m_selected > m_topLine + GetVisibleRows() - 1) {
        SendMsg(this, kMsgScrollVertical, 1);
    }
    Invalidate();
    UpdateScrollBars();
}

bool UIListBox::HandleListMessage(int32_t message, intptr_t a1, intptr_t& answer) {
    const int32_t visible = GetVisibleRows();
    answer = 0;
    switch (message) {
        case kMsgScrollVertical:
            answer = ScrollToLine(m_topLine + static_cast<int32_t>(a1));
            return true;
        case kMsgPageUp:
            // A page is one row less than the view, so one old row stays visible: 6 visible rows
            // move by 5.
            answer = ScrollToLine(m_topLine - visible + 1);
            return true;
        case kMsgPageDown:
            answer = ScrollToLine(m_topLine + visible - 1);
            return true;
        case kMsgScrollHorizontal:
            answer = ScrollToX(m_scrollX + static_cast<int32_t>(a1));
            return true;
        case kMsgScrollLeft:
            answer = ScrollToX(m_scrollX - kHorizontalStep);
            return true;
        case kMsgScrollRight:
            answer = ScrollToX(m_scrollX + kHorizontalStep);
            return true;
        case kMsgSelectUp:
            SelectPrevious();
            return true;
        case kMsgSelectDown:
            SelectNext();
            return true;
        case kMsgSelectRow:
            SelectRow(static_cast<int32_t>(a1));
            return true;
        default:
            return false;
    }
}

void UIListBox::ShowItemDescription(intptr_t item, intptr_t flag) {
    // The message argument is cast unchecked, so the sender must pass the address of an
    // ITEM_RECORD or 0.
    const auto* record = reinterpret_cast<const ITEM_RECORD*>(item);
    if (record == nullptr) return;
    if (UIWindow* description = g_windowMgr.MakeWindow(kItemDescriptionWnd))
        description->SendMsg(nullptr, kMsgShowItem, item, 0, 0, flag);
    CClientState& state = GetClientState();
    ITEM_RECORD* worn = state.GetEquipItemByLocation(record);
    // The worn item is shown beside it only with the description open, the compare option on,
    // something worn in that location and a zero flag.
    if (!g_windowMgr.IsWindowOpen(kItemDescriptionWnd) || state.m_itemCompareOption == 0 || worn == nullptr ||
        flag != 0)
        return;
    if (UIWindow* comparison = g_windowMgr.MakeWindow(kItemComparisonWnd))
        comparison->SendMsg(nullptr, kMsgShowItem, reinterpret_cast<intptr_t>(worn), 1, 0, 0);
}

intptr_t UIListBox::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                            intptr_t a4) {
    intptr_t answer = 0;
    if (HandleListMessage(message, a1, answer)) return answer;
    if (message == kMsgItemLink) {
        ShowItemDescription(a3, a4);
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIListBox::OnLBtnDown(int32_t x, int32_t y) {
    // A press below the last row, or on a list that is not selectable, clears the selection.
    m_selected = GetRowAtPoint(x, y);
    Invalidate();
}

void UIListBox::OnLBtnDblClk(int32_t /*x*/, int32_t /*y*/) {
    // The row comes from m_selected, not from the point, so a double click with nothing selected
    // reports nothing.
    if (m_selected != -1 && m_parent != nullptr)
        m_parent->SendMsg(this, kWndMsgCommand, m_id, m_selected, 0, 0);
}

void UIListBox::OnWheel(int32_t delta) {
    if (m_scrollable == 0 || delta == 0) return;
    // Only the sign of the delta matters; a larger one still moves three rows.
    SendMsg(this, kMsgScrollVertical, delta > 0 ? -kWheelRows : kWheelRows);
}

void UIListBox::DrawBackground() {
    if (m_transparent != 0) {
        ClearDC(kTransparentKey);
        if (m_parent != nullptr) m_parent->Invalidate();
    } else {
        ClearDC(GetBackColor());
    }
}

void UIListBox::DrawSelectionBar(int32_t i) {
    // One pixel short of the line height, which leaves a gap between neighbouring rows.
    FillBox(0, i * m_lineHeight, m_width, m_lineHeight - 1, m_selColor);
}

int32_t UIListBox::GetLastDrawnRow() const {
    // One past the last row drawn: top 4 with 6 visible rows gives 10, so rows 4 to 9 appear.
    return std::min(m_topLine + GetVisibleRows() - m_extraLines, GetItemCount());
}

void UIListBox::OnDraw() {
    DrawBackground();
    const int32_t last = GetLastDrawnRow();
    uint32_t colour = m_textColor;
    for (int32_t row = std::max(m_topLine, 0); row < last; ++row) {
        const int32_t i = row - m_topLine;
        if (row == m_selected) DrawSelectionBar(i);
        const char* text = m_items[static_cast<size_t>(row)].c_str();
        int32_t y = i * m_lineHeight;
        if (m_centerText != 0) {
            const int32_t textHeight = GetTextHeight(text, 0, kTextFont, kTextHeight, 0, 0);
            // For line height 16 and text height 12, visible row 3 starts at 2 + 48 = 50.
            y = static_cast<int32_t>((m_lineHeight - textHeight) * 0.5 + i * m_lineHeight);
        }
        DrawColorTextBk(kTextX - m_scrollX, y, text, 0, colour, kTextFont, kTextHeight, 0);
    }
}
