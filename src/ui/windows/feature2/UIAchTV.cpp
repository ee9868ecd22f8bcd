/*
 * Draws the visible lines of a text viewer in one colour and turns a left press into a message to
 * the parent that carries the viewer's id. The owner sets colours, strike-through and id as plain
 * fields, which are read again at each draw or click. Clearing the lines also drops the
 * strike-through, so it must be set again for new text.
 */
#include "ui/windows/feature2/UIAchTV.h"

#include <algorithm>
#include <string>

#include "ui/windows/feature2/AchievementArt.h"

namespace {

constexpr uint32_t kViewerColourKey = 0xFFFF00FF;
constexpr int32_t kViewerTextX = 3;
constexpr int32_t kViewerTextY = 4;
constexpr int32_t kViewerTextHeight = 12;
constexpr int32_t kViewerStrikeX = 2;
constexpr int32_t kViewerStrikeY = 10;

}  // namespace

void UIAchTV::ClearItems() {
    UITextViewer::ClearItems();
    m_strikeThrough = 0;
}

void UIAchTV::OnDraw() {
    if (m_transparent != 0) {
        ClearDC(kViewerColourKey);
        if (m_parent != nullptr) m_parent->Invalidate();
    } else {
        ClearDC(m_colour);
    }
    const int32_t lineHeight = std::max(m_lineHeight, 1);
    const int32_t count = static_cast<int32_t>(m_items.size());
    const int32_t first = std::max(m_topLine, 0);
    const int32_t last = std::min(count, first + m_height / lineHeight);
    for (int32_t row = first; row < last; ++row) {
        const std::string& line = m_items[static_cast<size_t>(row)];
        const int32_t k = row - first;
        const int32_t y = k * lineHeight + kViewerTextY;
        if (m_outlineColour != 0) {
            DrawOutlinedText(kViewerTextX, y, line.c_str(), 0, m_achTextColour, m_outlineColour, 0, kViewerTextHeight, 0, 0);
        } else {
            DrawTextAt(kViewerTextX, y, line.c_str(), 0, 0, kViewerTextHeight, m_achTextColour, 0, 0);
        }
        if (m_strikeThrough != 0) {
            const int32_t width = GetTextWidth(line.c_str(), 0, 0, kViewerTextHeight, 0, 0) + 1;
            FillBox(kViewerStrikeX, k * lineHeight + kViewerStrikeY, width, 1, achievementart::Opaque(m_achTextColour));
        }
    }
}

void UIAchTV::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {
    // An id of -1 marks a viewer that leads nowhere.
    if (m_noLink == 1 || m_id == -1 || m_parent == nullptr) return;
    m_parent->SendMsg(this, kMsgLinkClicked, m_id);
}
