/*
 * Shows an item's move restrictions in a rounded panel near the mouse. SendMsg receives the item
 * id, and Fill collects the lines that apply, sizes the text viewer and then the panel to them,
 * and hands over the text. OnCreate must have made the viewer first, or Fill gives up.
 */
#include "ui/windows/chat/UIRoundBoxTooltipWnd.h"

#include <cmath>
#include <string>

#include "data/ItemDesc.h"
#include "framework/CMouse.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIColoringTextViewer.h"

namespace {

// The restriction lines in the order shown: the flag column (1 to 8) of the
// item-move table and the line's message. Column 7 has no line.
struct MoveRestrictionLine {
    int32_t column;
    int32_t message;
};
constexpr MoveRestrictionLine kMoveRestrictionLines[] = {
    {1, 2788}, {3, 2789}, {4, 2790}, {6, 2791}, {2, 2792}, {8, 2794}, {5, 2795},
};

constexpr int32_t kTooltipMsgCommand = 6;
constexpr int32_t kTooltipFontHeight = 12;
constexpr uint32_t kTooltipKey = 0xFFFF00FF;
constexpr int32_t kTooltipMouseGap = 26;

}  // namespace

UIRoundBoxTooltipWnd::UIRoundBoxTooltipWnd() = default;

UIRoundBoxTooltipWnd::~UIRoundBoxTooltipWnd() = default;

void UIRoundBoxTooltipWnd::OnCreate(int32_t w, int32_t h) {
    // A repeated call keeps the viewer it already has, so no second child is added.
    if (m_viewer != nullptr) return;
    m_viewer = new UIColoringTextViewer();
    m_viewer->Create(4, 4, w - 6, h - 6, 1);
    // The same magenta as kTooltipKey, with which OnDraw clears the panel.
    m_viewer->m_backColorR = 0xFF;
    m_viewer->m_backColorG = 0x00;
    m_viewer->m_backColorB = 0xFF;
    m_viewer->m_textColour = kTextColour;
    AddChild(m_viewer);
}

void UIRoundBoxTooltipWnd::OnDraw() {
    ClearDC(kTooltipKey);
    FillRoundBox(0, 0, m_width, m_height, kBorderColour);
    // Inset by one pixel on each side, which leaves the first box visible as a thin border.
    FillRoundBox(1, 1, m_width - 2, m_height - 2, kFillColour);
}

bool UIRoundBoxTooltipWnd::Fill(int32_t itemId) {
    if (m_viewer == nullptr) return false;
    m_viewer->ClearItems();
    const ItemMoveInfo& info = GetItemMoveInfo(itemId);
    std::string text;
    std::string longest;
    int32_t lines = 0;
    for (const MoveRestrictionLine& row : kMoveRestrictionLines) {
        // Columns count from 1 and the flag array from 0.
        if (!info.moveFlags[static_cast<size_t>(row.column - 1)]) continue;
        const std::string line = MsgStr(row.message);
        if (!text.empty()) text += "\n";
        text += line;
        // Length is compared in bytes, and only the winner is measured in pixels to set the width.
        if (line.size() > longest.size()) longest = line;
        ++lines;
    }
    if (lines == 0) {
        g_windowMgr.SetShowWindow(kWindowId, false);
        return false;
    }

    m_viewer->m_lineLimit = lines;
    const int32_t viewerWidth = GetTextWidth(longest.c_str(), 0, 0, kTooltipFontHeight, 0, 0) + 15;
    const double textHeight = GetTextHeight(text.c_str(), 0, 0, kTooltipFontHeight, 0, 0);
    // With a measured height of 12 and two lines this is 24 + 10 + 4.8 + 1 = 39.8, cut to 39, and
    // the panel becomes 41 high.
    const auto viewerHeight = static_cast<int32_t>(std::floor(textHeight * lines + 10 + (lines - 1) * 4.8 + 1));
    m_viewer->Resize(viewerWidth, viewerHeight);
    Resize(viewerWidth + 2, viewerHeight + 2);
    Move(g_mouse.GetXPos() + kTooltipMouseGap, g_mouse.GetYPos());
    // The viewer receives a pointer into the local string, which is valid only until Fill returns.
    m_viewer->SendMsg(this, UIColoringTextViewer::kMsgSetText, reinterpret_cast<intptr_t>(text.c_str()));
    return true;
}

intptr_t UIRoundBoxTooltipWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
    if (message == kMsgShowMoveInfo) {
        // An item id of 0 skips the filling and just redraws and raises the panel. When Fill
        // fails, the panel is not raised.
        if (a1 != 0 && !Fill(static_cast<int32_t>(a1))) return 0;
        Invalidate();
        g_windowMgr.BringToTop(this);
        return 0;
    }
    if (message == kTooltipMsgCommand && a1 == kCloseId) {
        g_windowMgr.DeleteWindow(kWindowId);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
