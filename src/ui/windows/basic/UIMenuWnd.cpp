/*
 * Holds the popup's lines as a flat list of rows, sizes the window to them and turns a mouse
 * position into the index of a chosen item. An opener drives it by messages: rows first, then the
 * layout message, then Move, since Move reads the size that Layout sets. Each item is stored as
 * two equal rows, so every row has the same height, and the index and drawing code undo the
 * doubling by counting separators. Releasing the button reports the index to the target and closes
 * the menu.
 */
#include "ui/windows/basic/UIMenuWnd.h"

#include <algorithm>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "resource/CBitmapRes.h"
#include "ui/ScreenLayout.h"
#include "ui/UIMiniPartyWnd.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr int32_t kMenuMinTextWidth = 20;
// Leaves 3 pixels on each side, as the text starts at kMenuTextX = 3.
constexpr int32_t kMenuTextMargin = 6;
constexpr int32_t kMenuTextX = 3;
constexpr int32_t kMenuFontHeight = 12;
constexpr int32_t kMenuEdgeGap = 2;

// Turns a message argument into text; 0 becomes an empty string, so an item can be added without
// one.
const char* TextOf(intptr_t value) { return value != 0 ? reinterpret_cast<const char*>(value) : ""; }

}  // namespace

UIMenuWnd::UIMenuWnd() = default;

UIMenuWnd::~UIMenuWnd() = default;

intptr_t UIMenuWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                            intptr_t a4) {
    switch (message) {
        case kMsgLayout:
            Layout();
            return 0;
        case kMsgAddItem:
            // Added twice on purpose: the row arithmetic counts on two rows per item. A text equal
            // to kSeparator would count as two separator rows.
            m_rows.emplace_back(TextOf(a1));
            m_rows.emplace_back(TextOf(a1));
            Invalidate();
            return 0;
        case kMsgAddSeparator:
            m_rows.emplace_back(kSeparator);
            Invalidate();
            return 0;
        case kMsgClear:
            m_rows.clear();
            // The old index would otherwise highlight a row of the next set.
            m_hoveredRow = -1;
            return 0;
        case kMsgSetTarget:
            m_targetId = static_cast<int32_t>(a1);
            m_targetSlot = static_cast<int32_t>(a2);
            return 0;
        default:
            return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// Adding rows does not resize the window; only this does. Two items and a separator are 5 rows, so
// at a line height of 14 the height is 5 * 14 / 2 = 35. A widest text of 50 gives a width of 56,
// and no menu is narrower than 26.
void UIMenuWnd::Layout() {
    int32_t widest = 0;
    for (const std::string& row : m_rows)
        widest = std::max(widest, GetTextWidth(row.c_str(), 0, 0, kMenuFontHeight, 0, 0));
    const int32_t width = std::max(widest, kMenuMinTextWidth) + kMenuTextMargin;
    const int32_t height = static_cast<int32_t>(m_rows.size()) * m_lineHeight / 2;
    Resize(width, height);
    Invalidate();
}

// Near the right or bottom edge the menu opens to the left of or above the
// point it is placed at.
void UIMenuWnd::Move(int32_t x, int32_t y) {
    const ScreenSize screen = CurrentScreenSize();
    // On a screen 800 wide, a menu 100 wide placed at x = 750 exceeds 700 and moves to 750 - 102 =
    // 648, ending 2 pixels left of the point.
    if (x > screen.width - m_width) x -= m_width + kMenuEdgeGap;
    if (y > screen.height - m_height) y -= m_height + kMenuEdgeGap;
    UIWindow::Move(x, y);
}

int32_t UIMenuWnd::GetRowAtPoint(int32_t x, int32_t y) const {
    if (x < 0 || x >= m_width || y < 0 || y >= m_height || m_rows.empty()) return -1;
    // At least 1, so a line height below 2 cannot cause a division by zero.
    const int32_t rowHeight = std::max(m_lineHeight / 2, 1);
    // An odd line height leaves spare pixels at the bottom: 5 rows at 15 give a height of 37 but
    // rows of 7, so y = 36 would be row 5 and is clamped to 4.
    return std::clamp(y / rowHeight, 0, static_cast<int32_t>(m_rows.size()) - 1);
}

bool UIMenuWnd::IsSeparatorRow(int32_t row) const {
    return row >= 0 && row < static_cast<int32_t>(m_rows.size()) && m_rows[static_cast<size_t>(row)] == kSeparator;
}

// For the rows A A - B B, row 1 gives (1 - 0) / 2 = 0 and row 4 gives (4 - 1) / 2 = 1. Meant for
// text rows; OnLBtnUp filters out separators first.
int32_t UIMenuWnd::GetItemIndex(int32_t row) const {
    int32_t separators = 0;
    for (int32_t r = 0; r < row; ++r) {
        if (IsSeparatorRow(r)) ++separators;
    }
    return (row - separators) / 2;
}

// Text rows pair up in order between the separators, so the pair is found by
// counting rather than by comparing texts: two neighbouring items with the
// same text stay two items.
int32_t UIMenuWnd::FirstRowOfItem(int32_t row) const {
    int32_t separators = 0;
    for (int32_t r = 0; r < row; ++r) {
        if (IsSeparatorRow(r)) ++separators;
    }
    // In A A - B B, row 4 has 3 text rows before it, an odd number, so it is a second row and 3 is
    // returned.
    return (row - separators) % 2 == 0 ? row : row - 1;
}

// Redraws only when the row changes; -1 takes the highlight away.
void UIMenuWnd::HoverRow(int32_t row) {
    if (row == m_hoveredRow) return;
    m_hoveredRow = row;
    Invalidate();
}

void UIMenuWnd::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {}

void UIMenuWnd::OnMouseHover(int32_t x, int32_t y) { HoverRow(GetRowAtPoint(x, y)); }

void UIMenuWnd::OnMouseMove(int32_t x, int32_t y) { HoverRow(GetRowAtPoint(x, y)); }

void UIMenuWnd::OnLBtnUp(int32_t x, int32_t y) {
    // The row under the release point counts, whatever was highlighted before.
    m_hoveredRow = GetRowAtPoint(x, y);
    if (m_hoveredRow < 0 || IsSeparatorRow(m_hoveredRow)) return;
    // The report comes before the delete because the target receives this window as the sender.
    ReportChoice(GetItemIndex(m_hoveredRow));
    g_windowMgr.DeleteWindow(kWindowId);
}

// A window found for the target id gets the choice. The current mode gets it only when no window
// was found and the id is kTargetGameMode; for other missing targets the choice is dropped.
void UIMenuWnd::ReportChoice(int32_t index) {
    UIWindow* target = m_targetId == kTargetMiniParty ? g_windowMgr.FindMiniPartyWnd(m_targetSlot)
                                                      : g_windowMgr.GetWindow(m_targetId);
    if (target != nullptr) {
        target->SendMsg(this, kMsgChosen, index);
        return;
    }
    if (m_targetId != kTargetGameMode) return;
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(kModeMsgPopupChoice, index, 0, 0);
}

void UIMenuWnd::OnDraw() {
    const int32_t rowHeight = m_lineHeight / 2;
    ClearDC(GetColorChipGdi(6, 6));
    // Filling one pixel inside the cleared area leaves a one-pixel border.
    FillBox(1, 1, m_width - 2, m_height - 2, GetColorChipGdi(2, 2));
    DrawCorners();
    for (int32_t i = 0; i < static_cast<int32_t>(m_rows.size()); ++i) {
        if (IsSeparatorRow(i)) {
            FillBox(0, i * rowHeight + 2, m_width, 1, GetColorChipGdi(14, 6));
            continue;
        }
        // Both rows of an item draw at the top of the first, so the text is painted twice in one
        // place.
        const int32_t top = FirstRowOfItem(i) * rowHeight + 1;
        // With the second row hovered, the box covers the text from the first row, and the draw
        // below puts it back on top.
        if (i == m_hoveredRow) FillBox(kMenuTextX, top, m_width - 6, m_lineHeight - 2, GetColorChipGdi(6, 2));
        DrawTextAt(kMenuTextX, top, m_rows[static_cast<size_t>(i)].c_str(), 0, 0, kMenuFontHeight, 0, 0, 0);
    }
}

// Each corner is placed by its own bitmap's size; one that fails to load is left out and the
// others are still drawn.
void UIMenuWnd::DrawCorners() {
    if (const CBitmapRes* lu = LoadUIBitmap("유저인터페이스\\basic_interface\\sysboxs_lu.bmp"))
        DrawBitmap(0, 0, lu, true);
    if (const CBitmapRes* ld = LoadUIBitmap("유저인터페이스\\basic_interface\\sysboxs_ld.bmp"))
        DrawBitmap(0, m_height - ld->GetHeight(), ld, true);
    if (const CBitmapRes* ru = LoadUIBitmap("유저인터페이스\\basic_interface\\sysboxs_ru.bmp"))
        DrawBitmap(m_width - ru->GetWidth(), 0, ru, true);
    if (const CBitmapRes* rd = LoadUIBitmap("유저인터페이스\\basic_interface\\sysboxs_rd.bmp"))
        DrawBitmap(m_width - rd->GetWidth(), m_height - rd->GetHeight(), rd, true);
}
