/*
 * Draws the edit box of a microblog post together with its narrow scroll bar. OnCreate puts the
 * bar at the right edge as a child and keeps a pointer to it, through which UpdateScrollBar passes
 * range and position. The bar then draws its thumb from that state, while the edit draws its text
 * first and the count of characters left on top.
 */
#include "ui/controls/UITwitterEditCtrl3.h"

#include <algorithm>
#include <string>

#include "ui/UIResBitmap.h"

namespace {

constexpr int32_t kThumbX = 1;
constexpr int32_t kCountFontHeight = 10;
constexpr int32_t kMeasureFontHeight = 12;
constexpr int32_t kCountMargin = 3;
constexpr uint32_t kCountColour = 0xD6673A;

}  // namespace

UITwitterScrollBar::UITwitterScrollBar() { m_buttonLength = kButtonLength; }

void UITwitterScrollBar::OnDraw() {
    ClearDC(m_backColour);
    if (!HasRange() || m_orientation != kVertical) return;
    // The thumb starts no higher than the button length, so a thumb position of 0 is drawn at y =
    // 5.
    DrawBitmap(kThumbX, std::max(GetThumbPos(), kButtonLength),
               LoadUIBitmap("유저인터페이스\\sns\\scrollBar.bmp"), false);
    m_minThumb = 0;
}

void UITwitterEditCtrl3::OnCreate(int32_t w, int32_t h) {
    auto* bar = new UITwitterScrollBar();
    bar->Create(w - UITwitterScrollBar::kButtonLength, 0, UIScrollBar::kVertical, h);
    AddChild(bar);
    m_scrollBar = bar;
}

void UITwitterEditCtrl3::OnDraw() {
    UIEditCtrl3::OnDraw();
    // The count goes below zero for a text over the limit: a size of 150 shows -10.
    const std::string left = std::to_string(kMaxPostLength - static_cast<int32_t>(m_text.size()));
    const int32_t width = GetTextWidth(left.c_str(), 0, 0, kMeasureFontHeight, 0, 0);
    const int32_t height = GetTextHeight(left.c_str(), 0, 0, kMeasureFontHeight, 0, 0);
    DrawTextRightAligned(m_width - width - kCountMargin, m_height - height, left.c_str(), 0, 0,
                         kCountFontHeight, kCountColour, 0);
}

// The bar shows only once the view has left the first line.
void UITwitterEditCtrl3::UpdateScrollBar() {
    if (m_scrollBar == nullptr) return;
    const int32_t visible = VisibleLines();
    const int32_t range = m_firstVisibleLine != 0 ? std::max(m_lineCount - visible, 0) : 0;
    m_scrollBarShown = range != 0 ? 1 : 0;
    if (range != 0) {
        m_scrollBar->SetRange(range, visible, m_lineCount);
        m_scrollBar->SetPos(m_firstVisibleLine);
    } else {
        m_scrollBar->SetRange(0, visible, m_lineCount);
        // Needed when the text shrinks until all lines fit: the view returns to the first line,
        // since no bar is left to scroll it back.
        m_firstVisibleLine = 0;
    }
    m_scrollBar->Invalidate();
}
