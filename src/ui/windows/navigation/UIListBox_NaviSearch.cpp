/*
 * Draws and feeds a list whose rows carry a number beside their text, which decides the icon and
 * the indent. The numbers live in m_rowKinds, parallel to the base list's items, so rows must
 * enter through AddRow and leave through ClearItems. Presses and wheel turns are passed on as
 * messages, to the parent and to the list itself.
 */
#include "ui/windows/navigation/UIListBox_NaviSearch.h"

#include <algorithm>

#include "ui/UIResBitmap.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/navigation/UIScrollBar_Navi.h"

namespace {

constexpr int32_t kRowsTextFont = 0;
constexpr int32_t kRowsTextHeight = 12;
constexpr int32_t kRowsHorizontalBarInset = 13;

}  // namespace

UIListBox_NaviSearch::UIListBox_NaviSearch() = default;

UIListBox_NaviSearch::~UIListBox_NaviSearch() = default;

void UIListBox_NaviSearch::OnCreate(int32_t w, int32_t h) {
    auto* vertical = new UIScrollBar_Navi();
    vertical->Create(w - UIScrollBar_Navi::kSegment, 0, UIScrollBar::kVertical, h);
    AddChild(vertical);
    m_vertScrollBar = vertical;
    auto* horizontal = new UIScrollBar();
    // The bar ends 13 pixels short of the right edge: a list of 138 by 244 puts it at y 231 with a
    // length of 125.
    horizontal->Create(0, h - kRowsHorizontalBarInset, UIScrollBar::kHorizontal, w - kRowsHorizontalBarInset);
    AddChild(horizontal);
    m_horzScrollBar = horizontal;
}

const char* UIListBox_NaviSearch::IconOfKind(int32_t kind) {
    switch (kind) {
        case 1:
            return "유저인터페이스\\navigation_interface3\\icon_list_map.bmp";
        case 2:
            return "유저인터페이스\\navigation_interface3\\icon_list_npc.bmp";
        case 3:
            return "유저인터페이스\\navigation_interface3\\icon_list_mob.bmp";
        // These three kinds are the first step, the later steps and the goal of the route window.
        case 100:
            return "유저인터페이스\\navigation_interface3\\icon_list_Start.bmp";
        case 200:
            return "유저인터페이스\\navigation_interface3\\icon_list_Riute.bmp";
        case 300:
            return "유저인터페이스\\navigation_interface3\\icon_list_Target.bmp";
        default:
            return nullptr;
    }
}

void UIListBox_NaviSearch::AddRow(int32_t kind, const char* text) {
    m_rowKinds.push_back(kind);
    AddItem(text);
    Invalidate();
}

int32_t UIListBox_NaviSearch::GetRowKind(int32_t n) const {
    if (n < 0 || n >= static_cast<int32_t>(m_rowKinds.size())) return 0;
    return m_rowKinds[static_cast<size_t>(n)];
}

void UIListBox_NaviSearch::ClearItems() {
    UIListBox::ClearItems();
    // Kinds left behind would be read for the next rows, because AddRow appends after them.
    m_rowKinds.clear();
}

void UIListBox_NaviSearch::OnDraw() {
    DrawBackground();
    FillBox(m_width - 1, 0, 1, m_height, kEdgeColour);
    const int32_t last = GetLastDrawnRow();
    uint32_t colour = 0;
    for (int32_t row = std::max(m_topLine, 0); row < last; ++row) {
        const int32_t y = (row - m_topLine) * m_lineHeight;
        if (row == m_selected) DrawSelectionBar(row - m_topLine);
        const int32_t kind = GetRowKind(row);
        // Unscrolled text starts at x 3, or at 14 for a positive kind, even if that kind has no
        // icon.
        int32_t textX = kIconX - m_scrollX;
        if (kind > 0) {
            if (const char* icon = IconOfKind(kind)) DrawBitmap(kIconX - m_scrollX, y, LoadUIBitmap(icon), true);
            textX += kTextIndent;
        }
        DrawColorTextBk(textX, y, m_items[static_cast<size_t>(row)].c_str(), 0, colour, kRowsTextFont, kRowsTextHeight, 0);
    }
}

void UIListBox_NaviSearch::OnLBtnDown(int32_t x, int32_t y) {
    // Here -1 stands for no row: the selection is then cleared and the parent hears nothing.
    m_selected = GetRowAtPoint(x, y);
    if (m_selected != -1 && m_parent != nullptr) m_parent->SendMsg(this, kWndMsgCommand, m_id, m_selected);
    Invalidate();
}

void UIListBox_NaviSearch::OnWheel(int32_t delta) {
    if (m_scrollable == 0 || delta == 0) return;
    SendMsg(this, kMsgScrollVertical, delta < 0 ? kWheelRows : -kWheelRows);
}
