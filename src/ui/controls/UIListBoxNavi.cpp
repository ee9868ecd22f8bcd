/*
 * Draws a text list that holds a kind number for each row and reports a clicked row to its parent.
 * m_rowKinds runs parallel to the m_items of the base list, so adding and clearing have to change
 * both.
 */
#include "ui/controls/UIListBoxNavi.h"

#include <algorithm>

#include "net/CReplayMgr.h"

namespace {

constexpr int32_t kMarkedKind = 1;
constexpr uint32_t kBlack = 0;

}  // namespace

UIListBoxNavi::UIListBoxNavi() = default;

UIListBoxNavi::~UIListBoxNavi() = default;

void UIListBoxNavi::AddItem(const char* text) {
    m_rowKinds.push_back(0);
    UIListBox::AddItem(text);
}

void UIListBoxNavi::ClearItems() {
    ResetView();
    m_items.clear();
    UpdateScrollBars();
    m_rowKinds.clear();
    m_rowOffset = -1;
}

void UIListBoxNavi::SetRowKind(int32_t row, int32_t kind) {
    // With the offset at -1 rows count from 1: row 1 marks index 0, while row 0 gives -1 and is
    // ignored.
    const int32_t index = row + m_rowOffset;
    if (index < 0 || index >= static_cast<int32_t>(m_rowKinds.size())) return;
    m_rowKinds[static_cast<size_t>(index)] = kind;
    Invalidate();
}

void UIListBoxNavi::ClearRowKinds() {
    std::fill(m_rowKinds.begin(), m_rowKinds.end(), 0);
    Invalidate();
}

void UIListBoxNavi::SetKindColor(uint32_t colour) {
    m_kindColor = colour;
    Invalidate();
}

void UIListBoxNavi::OnLBtnDown(int32_t x, int32_t y) {
    if (CReplayMgr::GetInstance().IsPlaying()) return;
    m_selected = GetRowAtPoint(x, y);
    // When the point hits no row, the selection is dropped and the parent hears nothing.
    if (m_selected != -1 && m_parent != nullptr)
        m_parent->SendMsg(this, kWndMsgCommand, m_id, m_selected, 0, 0);
    Invalidate();
}

void UIListBoxNavi::OnDraw() {
    DrawBackground();
    const int32_t last = GetLastDrawnRow();
    uint32_t colour = kBlack;
    for (int32_t row = std::max(m_topLine, 0); row < last; ++row) {
        const int32_t i = row - m_topLine;
        if (row == m_selected) DrawSelectionBar(i);
        const auto index = static_cast<size_t>(row);
        const bool marked = index < m_rowKinds.size() && m_rowKinds[index] == kMarkedKind;
        if (marked) colour = m_kindColor;
        DrawColorTextBk(3 - m_scrollX, i * m_lineHeight, m_items[index].c_str(), 0, colour, 0, 12, 0);
        // Keeps the colour of a marked row out of the next one; after an unmarked row the colour
        // is left as the text's colour codes set it.
        if (marked) colour = kBlack;
    }
}
