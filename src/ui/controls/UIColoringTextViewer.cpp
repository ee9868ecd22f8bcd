/*
 * Shows text with colour codes as a list of wrapped lines. The set-text message breaks the text
 * into items, and OnDraw paints them from m_topLine down, handing m_textColour from one line to
 * the next.
 */
#include "ui/controls/UIColoringTextViewer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ui/controls/TextLineBreaking.h"

UIColoringTextViewer::UIColoringTextViewer() = default;

UIColoringTextViewer::~UIColoringTextViewer() = default;

void UIColoringTextViewer::OnDraw() {
    DrawBackground();
    const int32_t count = static_cast<int32_t>(m_items.size());
    // The limit is an end row, not a count from the top: limit 10 with m_topLine 4 draws rows 4 to
    // 9.
    const int32_t end = m_lineLimit > 0 ? std::min(m_lineLimit, count) : std::min(m_topLine + GetVisibleRows(), count);
    for (int32_t line = std::max(m_topLine, 0); line < end; ++line) {
        const int32_t y = 4 + (line - m_topLine) * m_lineHeight;
        DrawColorTextBk(3, y, m_items[static_cast<size_t>(line)].c_str(), 0, m_textColour, 0, kFontHeight, 0);
    }
}

intptr_t UIColoringTextViewer::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
    // Lines are added after the items already there, so a caller that wants to replace the text
    // clears the list first.
    if (message != kMsgSetText) return UIListBox::SendMsg(sender, message, a1, a2, a3, a4);
    const char* text = reinterpret_cast<const char*>(a1);
    if (text == nullptr) return 0;
    std::vector<std::string> lines;
    WrapItemTagTextToLines(text, lines, kWrapBudget, false);
    for (std::string& line : lines) {
        // The breaker leaves a line's line feed at its end; it is not drawn.
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        AddItem(line.c_str());
    }
    Invalidate();
    return 0;
}
