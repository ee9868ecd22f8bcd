/*
 * Keeps a list of text lines and draws them one below the other on a white ground, counting its
 * OnProcess calls in m_counter.
 */
#include "ui/controls/UIBalloonText.h"

#include "ui/controls/TextLineBreaking.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int32_t kLineX = 6;
constexpr int32_t kFirstLineY = 4;
constexpr int32_t kLineGap = 4;

}  // namespace

UIBalloonText::UIBalloonText() : UIWindow(0) { m_counter = 0; }

bool UIBalloonText::IsEnabled() { return false; }

void UIBalloonText::OnProcess() { ++m_counter; }

void UIBalloonText::OnDraw() {
    ClearDC(kWhite);
    int32_t y = kFirstLineY;
    for (const std::string& line : m_lines) {
        DrawTextAt(kLineX, y, line.c_str(), 0, 0, m_fontHeight, m_textColor, 0, 0);
        // The step follows the measured height of the line just drawn, so a line measured at 12
        // pixels puts the next one at y 4 + 12 + 4 = 20.
        y += GetTextHeight(line.c_str(), 0, 0, m_fontHeight, 0, 0) + kLineGap;
    }
}

void UIBalloonText::SetWrappedText(const char* text, int32_t byteLimit) {
    if (text == nullptr || text[0] == '\0') return;
    // Clearing first keeps old lines from staying in front of the new ones; no redraw is requested
    // here, unlike in ReplaceLine.
    m_lines.clear();
    WrapTextToLines(text, m_lines, byteLimit);
}

void UIBalloonText::ReplaceLine(const char* text, int32_t index) {
    if (m_lines.empty() || text == nullptr) return;
    if (index == -1) index = static_cast<int32_t>(m_lines.size()) - 1;
    if (index < 0 || static_cast<size_t>(index) >= m_lines.size()) return;
    std::string& line = m_lines[static_cast<size_t>(index)];
    if (line.empty()) return;
    line = text;
    Invalidate();
}
