/*
 * Keeps a wrapped text and a control height that fits it. SetText does the measuring, so width,
 * font and line gap must be set before it; changing them later does not update the height until
 * SetText runs again.
 */
#include "ui/windows/guild/UIStaticText_LF.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kTextLfKey = 0xFFFF00FF;

}  // namespace

UIStaticText_LF::UIStaticText_LF() = default;

UIStaticText_LF::~UIStaticText_LF() = default;

void UIStaticText_LF::SetText(const char* text) {
    m_text = text != nullptr ? text : "";
    std::vector<std::string> lines;
    SplitColorTextLines(m_text.c_str(), lines, m_width, m_fontKind, m_fontHeight, m_bold);
    const auto count = static_cast<int32_t>(lines.size());
    // Three lines of height 12 with a gap of 2 give 36 + 4 = 40. With no lines the gap term is -2,
    // which max turns into 0.
    const int32_t height = std::max(0, count * m_fontHeight + (count - 1) * m_lineGap);
    Resize(m_width, height);
    Invalidate();
}

void UIStaticText_LF::OnDraw() {
    ClearDC(kTextLfKey);
    DrawMultiLineText(0, 0, m_text.c_str(), m_width, m_lineGap, 0, m_fontKind, m_fontHeight, m_textColor, m_bold);
}

void UIStaticText_LF::OnLBtnDown(int32_t x, int32_t y) {
    if (m_parent != nullptr) m_parent->OnLBtnDown(x, y);
}

void UIStaticText_LF::OnLBtnUp(int32_t x, int32_t y) {
    if (m_parent != nullptr) m_parent->OnLBtnUp(x, y);
}

void UIStaticText_LF::OnWheel(int32_t delta) {
    if (m_parent != nullptr) m_parent->OnWheel(delta);
}
