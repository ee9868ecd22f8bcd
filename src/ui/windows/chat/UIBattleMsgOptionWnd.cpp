/*
 * Shows a scrollable list of chat line kinds with an on/off mark each and edits the flags of one
 * chat tab or detached chat. Bind copies the flags of the chosen entry into m_flags, which drawing
 * reads; clicks and the all-on box change that copy and write it straight back to the entry. Rows
 * are identified by label index, the same number that indexes the flags, so drawing and hit
 * testing both skip the unlisted label in the same way. Scrolling from the wheel or the scroll bar
 * messages goes through Scroll, and UpdateScrollRange brings the first row back into range.
 */
#include "ui/windows/chat/UIBattleMsgOptionWnd.h"

#include <algorithm>
#include <map>

#include "app/CClientState.h"
#include "resource/CBitmapRes.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIScrollBar.h"

namespace {

// The message-table texts of the line kinds 0 to 21.
constexpr int32_t kChatKindLabelMsgs[UIBattleMsgOptionWnd::kKindCount] = {
    1291, 1277, 1278, 1279, 1280, 1281, 1282, 1283, 1284, 1285, 1286,
    1287, 1288, 1331, 1549, 1618, 1619, 1620, 1622, 1623, 2365, 2980,
};
// The label of this text is never listed.
constexpr int32_t kUnlistedLabelMsg = 1549;
constexpr int32_t kOptionTitleMsg = 1289;
constexpr int32_t kOptionTitleSuffixMsg = 1777;

// Rows start below the title strip: the first row's box at y 17 (its
// label at 22), 20 pixels per row.
constexpr int32_t kOptionTitleHeight = 16;
// Hit testing uses kOptionRowsTop and drawing uses kOptionFirstLabelY; both advance by kRowHeight,
// so they must be moved together.
constexpr int32_t kOptionRowsTop = 17;
constexpr int32_t kOptionFirstLabelY = 22;
// Height taken by the title and the bottom bar.
constexpr int32_t kOptionFrameHeight = 38;
constexpr int32_t kOptionScrollX = 15;
constexpr int32_t kOptionScrollY = 14;
constexpr int32_t kOptionFontHeight = 12;
constexpr uint32_t kOptionBlack = 0x000000;
constexpr uint32_t kOptionWhite = 0xFFFFFF;
constexpr int32_t kOptionBorderStep = 8;

constexpr int32_t kMsgOptionScroll = 7;
constexpr int32_t kMsgOptionPageUp = 9;
constexpr int32_t kMsgOptionPageDown = 10;
constexpr int32_t kMsgOptionClick = 6;

// Rounds up so that the border tiles cover the whole height: 196 pixels in steps of 8 need 25
// tiles. Zero or negative heights give none.
int32_t OptionBorderCount(int32_t value, int32_t step) { return value <= 0 ? 0 : (value + step - 1) / step; }

}  // namespace

UIBattleMsgOptionWnd::UIBattleMsgOptionWnd() {
    for (int32_t kind = 0; kind < kKindCount; ++kind) m_labels[static_cast<size_t>(kind)] = MsgStr(kChatKindLabelMsgs[kind]);
    // This title stands until Bind finds a named entry and replaces it.
    m_title = MsgStr(kOptionTitleMsg);
}

void UIBattleMsgOptionWnd::OnCreate(int32_t w, int32_t h) {
    // Only whole rows count: with 20-pixel rows, a height of 238 gives (238 - 38) / 20 = 10.
    m_visibleRows = (h - kOptionFrameHeight) / kRowHeight;
    m_scrollBar = new UIScrollBar();
    m_scrollBar->Create(w - kOptionScrollX, kOptionScrollY, UIScrollBar::kVertical, h - kOptionFrameHeight);
    AddChild(m_scrollBar);
    MakeBaseButton();
    MakeCloseButton("ESC", w);
    m_allOnBox = MakeCheckBoxEx(kAllOnId, 70, 12, " all on", 20, h - 16, 0, nullptr, kOptionFontHeight,
                                kOptionBlack, "유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp");
    // Comes last because it needs both the row count and the scroll bar made above.
    UpdateScrollRange();
}

bool UIBattleMsgOptionWnd::IsListed(int32_t label) const {
    // Compares the text, not the index, so a kind whose message has the same text would be hidden
    // as well.
    return m_labels[static_cast<size_t>(label)] != MsgStr(kUnlistedLabelMsg);
}

// Returns the label index under the point, or kNoRow. With m_firstRow 12 and y 60, displayed is
// (60 - 17) / 20 = 2; the walk passes 12 and 13, skips the unlisted 14 and returns 15.
int32_t UIBattleMsgOptionWnd::RowAt(int32_t x, int32_t y) const {
    if (x < 0 || y <= kOptionTitleHeight || y >= m_visibleRows * kRowHeight + kOptionRowsTop) return kNoRow;
    int32_t displayed = (y - kOptionRowsTop) / kRowHeight;
    for (int32_t label = std::max(m_firstRow, 0); label < kKindCount; ++label) {
        if (!IsListed(label)) continue;
        if (displayed == 0) return label;
        --displayed;
    }
    return kNoRow;
}

// Looks the entry up on each use instead of keeping a pointer, so an entry removed from its list
// gives null and not a dangling address. The find call also avoids creating an entry.
CHAT_TAB_INFO* UIBattleMsgOptionWnd::BoundEntry() const {
    CClientState& client = GetClientState();
    std::map<int32_t, CHAT_TAB_INFO>& list = m_boundToTabs ? client.m_chatTabList : client.m_detachedChatList;
    const auto found = list.find(m_boundIndex);
    return found != list.end() ? &found->second : nullptr;
}

void UIBattleMsgOptionWnd::OnDraw() {
    ClearDC(0xFFFF00FF);
    const int32_t titleHeight = DrawTitleBar(false, m_title.c_str(), m_width);
    DrawPanelBack(titleHeight, m_width, nullptr);

    const CBitmapRes* left = LoadUIBitmap("유저인터페이스\\basic_interface\\itemwin_left.bmp");
    const CBitmapRes* right = LoadUIBitmap("유저인터페이스\\basic_interface\\itemwin_right.bmp");
    for (int32_t k = 0; k < OptionBorderCount(m_height - 42, kOptionBorderStep); ++k)
        DrawBitmap(0, 19 + kOptionBorderStep * k, left, false);
    // The right border is placed by its own width, so it needs a loaded bitmap.
    if (right != nullptr) {
        for (int32_t k = 0; k < OptionBorderCount(m_height - kOptionFrameHeight, kOptionBorderStep); ++k)
            DrawBitmap(m_width - right->GetWidth(), kOptionRowsTop + kOptionBorderStep * k, right, false);
    }
    FillBox(18, kOptionRowsTop, 1, m_height - 21, GetColorChipGdi(14, 6));
    DrawButtonBar(0, m_width, 1);

    const CBitmapRes* on = LoadUIBitmap("유저인터페이스\\basic_interface\\grp_online.bmp");
    const CBitmapRes* off = LoadUIBitmap("유저인터페이스\\basic_interface\\grp_offline.bmp");
    int32_t y = kOptionFirstLabelY;
    int32_t drawn = 0;
    // m_firstRow is a label index, so the loop counts drawn rows separately: an unlisted label
    // takes no row and leaves no gap.
    for (int32_t label = std::max(m_firstRow, 0); label < kKindCount && drawn < m_visibleRows; ++label) {
        if (!IsListed(label)) continue;
        if (label == m_hoveredRow) {
            // The second box is one pixel smaller on each side, which leaves the first visible as
            // a frame around the hovered row.
            FillBox(25, y - 3, m_width - 40, kRowHeight, GetColorChipGdi(6, 2));
            FillBox(26, y - 2, m_width - 42, kRowHeight - 2, kOptionWhite);
        }
        DrawTextAt(50, y, m_labels[static_cast<size_t>(label)].c_str(), 0, 0, kOptionFontHeight, kOptionBlack, 0, 0);
        DrawBitmap(27, y, m_flags[static_cast<size_t>(label)] != 0 ? on : off, true);
        y += kRowHeight;
        ++drawn;
    }
}

void UIBattleMsgOptionWnd::SetHoveredRow(int32_t row) {
    // Mouse moves within the same row cause no redraw.
    if (row == m_hoveredRow) return;
    m_hoveredRow = row;
    Invalidate();
}

void UIBattleMsgOptionWnd::RecomputeAllOn() {
    // Every flag counts, including that of the unlisted kind, so a single zero clears the all-on
    // state.
    m_allOn = std::all_of(m_flags.begin(), m_flags.end(), [](uint8_t flag) { return flag != 0; }) ? 1 : 0;
    if (m_allOnBox != nullptr) m_allOnBox->SetCheckSilent(m_allOn);
}

void UIBattleMsgOptionWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= kOptionTitleHeight) {
        // Presses on the title strip belong to the base frame.
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int32_t row = RowAt(x, y);
    SetHoveredRow(row);
    if (row == kNoRow) return;
    uint8_t& flag = m_flags[static_cast<size_t>(row)];
    flag = flag != 0 ? 0 : 1;
    // The change reaches the bound entry at once; there is no apply step. If the entry is gone,
    // only the window's copy changes.
    if (CHAT_TAB_INFO* entry = BoundEntry()) entry->option[static_cast<size_t>(row)] = flag;
    RecomputeAllOn();
    Invalidate();
}

void UIBattleMsgOptionWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    // A double click on the title acts as a press. Below it nothing happens, so a double click
    // never reaches the toggle in OnLBtnDown.
    if (y <= kOptionTitleHeight) UIFrameWnd::OnLBtnDown(x, y);
}

void UIBattleMsgOptionWnd::OnMouseHover(int32_t x, int32_t y) { SetHoveredRow(RowAt(x, y)); }

void UIBattleMsgOptionWnd::OnWheel(int32_t delta) {
    if (!m_scrollable) return;
    // Windows with fewer than four rows move by one row less than they show, so a row stays in
    // view: 3 rows scroll by 2, 10 rows by 3.
    const int32_t step = m_visibleRows < 4 ? m_visibleRows - 1 : 3;
    SendMsg(this, kMsgOptionScroll, delta < 0 ? step : -step);
}

// Must run after any change to m_firstRow or m_visibleRows. With 10 of 22 rows visible the excess
// is 12, and the first row is held between 0 and 12.
void UIBattleMsgOptionWnd::UpdateScrollRange() {
    const int32_t excess = kKindCount - m_visibleRows;
    m_scrollable = excess > 0;
    if (m_scrollBar == nullptr) return;
    if (!m_scrollable) {
        m_firstRow = 0;
        m_scrollBar->SetRange(0, m_visibleRows, kKindCount);
    } else {
        m_scrollBar->SetRange(excess, m_visibleRows, kKindCount);
        m_firstRow = std::clamp(m_firstRow, 0, kKindCount - m_visibleRows);
        m_scrollBar->SetPos(m_firstRow);
    }
    m_scrollBar->Invalidate();
}

void UIBattleMsgOptionWnd::Bind(int32_t index, bool toTabs) {
    // Both fields must be set before BoundEntry, which reads them.
    m_boundIndex = index;
    m_boundToTabs = toTabs;
    const CHAT_TAB_INFO* entry = BoundEntry();
    // With a missing or unnamed entry the window keeps its earlier flags and title, although the
    // binding has already changed.
    if (entry == nullptr || entry->TabName.empty()) return;
    m_flags = entry->option;
    RecomputeAllOn();
    m_title = entry->TabName + MsgStr(kOptionTitleSuffixMsg);
    Invalidate();
}

void UIBattleMsgOptionWnd::SetAllFlags(int32_t on) {
    m_allOn = on != 0 ? 1 : 0;
    m_flags.fill(static_cast<uint8_t>(m_allOn));
    // The whole flag set is written back, so the unlisted kind is switched as well.
    if (CHAT_TAB_INFO* entry = BoundEntry()) entry->option = m_flags;
    Invalidate();
}

// Returns the rows really moved, not those asked for: with 10 visible rows, first row 11 and step
// 3, the row becomes 14, is held at 12 and the result is 1.
intptr_t UIBattleMsgOptionWnd::Scroll(int32_t message, intptr_t step) {
    const int32_t before = m_firstRow;
    // A page is one row short of the visible count, so one row carries over.
    if (message == kMsgOptionPageUp) m_firstRow -= m_visibleRows - 1;
    if (message == kMsgOptionPageDown) m_firstRow += m_visibleRows - 1;
    // Limiting the step before the cast and the addition prevents truncation and overflow from a
    // huge value; UpdateScrollRange then does the exact limiting.
    if (message == kMsgOptionScroll) m_firstRow += static_cast<int32_t>(std::clamp<intptr_t>(step, -kKindCount, kKindCount));
    UpdateScrollRange();
    Invalidate();
    return m_firstRow - before;
}

intptr_t UIBattleMsgOptionWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
    if (message == kMsgOptionScroll || message == kMsgOptionPageUp || message == kMsgOptionPageDown)
        return Scroll(message, a1);
    if (message != kMsgOptionClick) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);

    // For a bind message, a2 is the entry index, a3 selects tabs or detached chats and a4 is the
    // mode.
    if (a1 == kBindId) {
        const auto index = static_cast<int32_t>(a2);
        const bool toTabs = a3 != 0;
        const bool sameEntry = index == m_boundIndex && toTabs == m_boundToTabs;
        // Asking again for the entry already shown closes the window, and so does its removal;
        // only a refresh keeps it open. The function returns directly after DeleteWindow without
        // using any member.
        if (sameEntry && a4 != kBindRefresh) {
            g_windowMgr.DeleteWindow(kWindowId);
            return 0;
        }
        // Reached only when a different entry was removed, which does not concern this window.
        if (a4 == kBindRemoved) return 0;
        Bind(index, toTabs);
        // Binding leaves the scroll position alone apart from this range check.
        UpdateScrollRange();
        return 0;
    }
    if (a1 == kCloseId) {
        g_windowMgr.DeleteWindow(kWindowId);
        return 0;
    }
    if (a1 == kAllOnId) {
        // Here a2 carries the new state of the all-on box.
        SetAllFlags(static_cast<int32_t>(a2));
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
