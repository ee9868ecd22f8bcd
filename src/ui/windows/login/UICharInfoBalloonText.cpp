/*
 * Draws the inherited lines two at a time and moves down by each value's measured height plus a
 * gap.
 */
#include "ui/windows/login/UICharInfoBalloonText.h"

#include <string>

#include "3dlib/CDC.h"

void UICharInfoBalloonText::OnDraw() {
    ClearDC(kDCColourKey);
    int32_t y = kFirstRowY;
    // An odd last label has no value and is not drawn: five lines give two rows.
    for (size_t label = 0; label + 1 < m_lines.size(); label += 2) {
        const std::string& value = m_lines[label + 1];
        DrawShadowText(kLabelX, y, m_lines[label].c_str(), 0, m_textColor, m_shadowColor, 0, m_fontHeight, 0);
        DrawShadowText(kValueX, y, value.c_str(), 0, m_textColor, m_shadowColor, 0, m_fontHeight, 0);
        y += GetTextHeight(value.c_str(), 0, 0, m_fontHeight, 0, 0) + kRowGap;
    }
}
