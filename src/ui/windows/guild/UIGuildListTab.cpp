/*
 * Gives tabs that show a paged list their scrolling and row selection. m_rows holds the scroll
 * position, and EntryCount() is asked again on each use, so no length is stored here. Wheel and
 * page input pass through SendMsg and end in ScrollBy, while a click is turned straight into a row
 * by RowAt. The derived tab itself has to call MakeListScrollBar, MakeRowText and
 * UpdateScrollRange.
 */
#include "ui/windows/guild/UIGuildListTab.h"

#include "ui/UIWindowMgr.h"
#include "ui/controls/UIStaticText.h"

namespace {

constexpr int32_t kListTabScrollBarInset = 15;
constexpr int32_t kListTabScrollBarTop = 63;
constexpr int32_t kListTabScrollBarFrame = 87;
constexpr int32_t kListTabRowTextHeight = 15;

}  // namespace

UIGuildListTab::UIGuildListTab(int32_t pageRows) : m_rows(pageRows) {}

UIGuildListTab::~UIGuildListTab() = default;

void UIGuildListTab::MakeListScrollBar(int32_t w, int32_t h) {
    m_rows.MakeScrollBar(*this, w - kListTabScrollBarInset, kListTabScrollBarTop, h - kListTabScrollBarFrame);
}

UIStaticText* UIGuildListTab::MakeRowText(int32_t width) {
    auto* text = new UIStaticText();
    text->Create(width, kListTabRowTextHeight);
    text->SetShow(0);
    AddChild(text);
    return text;
}

void UIGuildListTab::UpdateScrollRange() { m_rows.UpdateRange(EntryCount()); }

void UIGuildListTab::OnLBtnDown(int32_t x, int32_t y) {
    UIGuildWnd::OnLBtnDown(x, y);
    // The rows end with the last pixel of the page's last row.
    const int32_t rowsBottom = kRowsTop + guildgrid::kRowPitch * m_rows.PageRows() - 1;
    const GuildTabRows::Area rows{kRowsLeft, m_width - 14, kRowsTop, rowsBottom};
    const int32_t selected = m_rows.RowAt(x, y, rows, guildgrid::kRowPitch, EntryCount());
    if (selected != m_selected) {
        m_selected = selected;
        Invalidate();
    }
}

void UIGuildListTab::OnWheel(int32_t delta) {
    // Going through SendMsg instead of calling ScrollBy lets a derived tab's override see wheel
    // scrolling too.
    if (m_rows.CanScroll()) SendMsg(this, kMsgScroll, GuildTabRows::WheelRows(delta));
}

intptr_t UIGuildListTab::ScrollBy(int32_t delta) {
    const int32_t moved = m_rows.ScrollBy(delta, EntryCount());
    // A zero move, as at either end of the list, costs no repaint.
    if (moved != 0) Invalidate();
    return moved;
}

intptr_t UIGuildListTab::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
    const int32_t pageRows = m_rows.PageRows();
    switch (message) {
        case kWndMsgCommand:
            if (a1 == kCloseButtonId) g_windowMgr.DeleteWindow(kGuildWindowId);
            return 0;
        case kMsgScroll:
            return ScrollBy(static_cast<int32_t>(a1));
        case kMsgPageUp:
            // One row less than a page, so a row of the old page stays in view: 8 rows move by 7.
            return ScrollBy(-(pageRows - 1));
        case kMsgPageDown:
            return ScrollBy(pageRows - 1);
        default:
            return UIGuildWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}
