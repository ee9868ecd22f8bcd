/*
 * Holds the lines of a balloon, sizes the window to fit them and draws them over a key-coloured
 * ground. Changes to the text or font height end in Fit, whose Resize also updates the stored
 * background rectangle that GetBackRect hands out. The two derived balloons replace only the
 * drawing shown here: one draws a single line with colour codes, the other centres all its lines.
 */
#include "ui/controls/UITransBalloonText.h"

#include <algorithm>
#include <array>

#include "ui/controls/TextLineBreaking.h"

namespace {

constexpr uint32_t kColorKey = 0xFFFF00FF;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int32_t kLineX = 6;
constexpr int32_t kFirstLineY = 4;
constexpr int32_t kLineGap = 4;
constexpr int32_t kSideMargins = 12;
constexpr int32_t kSpecialFaceHeight = 12;
// The face whose heights size a balloon of that style.
constexpr int32_t kMeasuredSpecialStyle = 3;

}  // namespace

int32_t UITransBalloonText::FontSlotOf(int32_t fontStyle) {
    // The slots do not rise evenly with the style: 1 gives 21, 2 gives 20 and 3 gives 22. A style
    // outside 0 to 9 falls back to slot 0.
    static constexpr std::array<int32_t, 10> kSlots = {0, 21, 20, 22, 23, 24, 25, 26, 27, 28};
    if (fontStyle < 0 || static_cast<size_t>(fontStyle) >= kSlots.size()) return 0;
    return kSlots[static_cast<size_t>(fontStyle)];
}

void UITransBalloonText::Resize(int32_t w, int32_t h) {
    UIBalloonText::Resize(w, h);
    // The rectangle is a copy of the window's size, as it is of the position in Move; both must
    // keep it in step, because GetBackRect never asks the window.
    m_backRect.width = w;
    m_backRect.height = h;
}

void UITransBalloonText::Move(int32_t x, int32_t y) {
    UIBalloonText::Move(x, y);
    m_backRect.x = x;
    m_backRect.y = y;
}

bool UITransBalloonText::GetBackRect(BackRect& rect) {
    rect = m_backRect;
    return true;
}

void UITransBalloonText::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    // Reads the window's own position and size, so these must be set before this call. Colour and
    // font style return to their defaults, and a style chosen earlier is lost.
    m_backRect = BackRect{m_x, m_y, m_width, m_height, 0, kDefaultBackColor, 0};
    m_fontStyle = 0;
}

uint32_t UITransBalloonText::LineColor(size_t index) const {
    // Colours pair with lines by index. A stored 0 means no colour of its own, so such a line,
    // like one past the end of the list, is drawn in m_textColor.
    if (index < m_lineColors.size() && m_lineColors[index] != 0) return m_lineColors[index];
    return m_textColor;
}

void UITransBalloonText::OnDraw() {
    if (m_lines.empty()) return;
    ClearDC(kColorKey);
    DrawRoundBox(0, 0, m_width, m_height, m_frameColor);
    const int32_t font = FontSlotOf(m_fontStyle);
    // Only style 0 is drawn in the adjustable font height; the other faces have a fixed height of
    // 12.
    const int32_t height = m_fontStyle == 0 ? m_fontHeight : kSpecialFaceHeight;
    int32_t y = kFirstLineY;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const char* line = m_lines[i].c_str();
        uint32_t colour = LineColor(i);
        if (m_colorCodes != 0) {
            DrawColorTextBk(kLineX, y, line, 0, colour, font, height, 1);
        } else {
            DrawShadowText(kLineX, y, line, 0, colour, m_shadowColor, font, height, 0);
        }
        y += GetTextHeight(line, 0, 0, m_fontHeight, 0, 0) + kLineGap;
    }
}

bool UITransBalloonText::SetText(const char* text, int32_t byteLimit) {
    // A null or empty text is refused before anything is cleared, so the balloon keeps its present
    // lines.
    if (text == nullptr || text[0] == '\0') return false;
    m_lines.clear();
    if (m_colorCodes != 0) {
        WrapItemTagTextToLines(text, m_lines, byteLimit, false);
    } else {
        WrapTextToLines(text, m_lines, byteLimit);
    }
    if (!m_lines.empty()) Fit();
    return true;
}

void UITransBalloonText::AddLine(const char* text) {
    // A null text still adds an empty line.
    m_lines.emplace_back(text != nullptr ? text : "");
    Fit();
}

void UITransBalloonText::AddColoredLine(const char* text, uint32_t colour) {
    AddLine(text);
    m_lineColors.push_back(colour);
}

void UITransBalloonText::SetColoredText(const char* text, uint32_t colour) {
    // Both lists are emptied together so that the new line and its colour each get index 0.
    m_lines.clear();
    m_lineColors.clear();
    AddColoredLine(text, colour);
}

void UITransBalloonText::SetFontHeight(int32_t height) {
    m_fontHeight = height;
    Fit();
}

void UITransBalloonText::SetBackColor(uint32_t colour) { m_backRect.colour = colour; }

void UITransBalloonText::Fit() {
    const int32_t widthFont = FontSlotOf(m_fontStyle);
    const int32_t heightFont = m_fontStyle == kMeasuredSpecialStyle ? FontSlotOf(m_fontStyle) : 0;
    int32_t width = 0;
    int32_t height = kFirstLineY;
    for (const std::string& line : m_lines) {
        width = std::max(width, GetTextWidth(line.c_str(), 0, widthFont, m_fontHeight, 0, 0));
        height += GetTextHeight(line.c_str(), 0, heightFont, m_fontHeight, 0, 0) + kLineGap;
    }
    Resize(width + kSideMargins, height);
    Invalidate();
}

// ---- UIColorTransBalloonText ----

void UIColorTransBalloonText::OnDraw() {
    ClearDC(kColorKey);
    if (m_lines.empty()) return;
    // White is just the starting colour; codes in the line can switch it. Lines after the first
    // are not drawn.
    uint32_t colour = kWhite;
    DrawColorTextBk(kLineX, kFirstLineY, m_lines.front().c_str(), 0, colour, 0, kSpecialFaceHeight, 1);
}

// ---- UIAchBalloonText ----

void UIAchBalloonText::OnDraw() {
    ClearDC(kColorKey);
    if (m_lines.empty()) return;
    const int32_t rowHeight = GetTextHeight(m_lines.front().c_str(), 0, m_fontIndex, m_fontHeight, 1, 0) + 4;
    const auto count = static_cast<int32_t>(m_lines.size());
    // Centres the block of rows, leaving out the 4-pixel gap after the last one. Two rows of 16 in
    // a height of 40 start at (40 - 32 + 4) / 2 = 6.
    const int32_t top = (m_height - count * rowHeight + 4) / 2;
    for (int32_t i = 0; i < count; ++i) {
        const char* line = m_lines[static_cast<size_t>(i)].c_str();
        const int32_t y = i == 0 ? top : top + rowHeight * i - 4;
        // Each line is centred by its own width, so lines of different lengths start at different
        // places.
        const int32_t x = (m_width - GetTextWidth(line, 0, m_fontIndex, m_fontHeight, 1, 0)) / 2;
        DrawShadowText(x, y, line, 0, m_textColor, m_shadowColor, m_fontIndex, m_fontHeight, 1);
    }
}
