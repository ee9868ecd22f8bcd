/*
 * Gives a multi-line edit a thin vertical scroll bar that paints its own column, arrows and thumb.
 * OnCreate makes the bar, adds it as a child and keeps the same object in m_scrollBar.
 */
#include "ui/controls/UIQuoroEditCtrl3.h"

#include <algorithm>

#include "ui/UIResBitmap.h"

namespace {

constexpr uint32_t kTransparentKey = 0xFFFF00FF;
constexpr uint32_t kColumnColour = 0xFFFFFF;
constexpr uint32_t kThumbColour = 0xE9E9E9;

}  // namespace

UIQuoroScrollBar::UIQuoroScrollBar() { m_buttonLength = kArrowLength; }

void UIQuoroScrollBar::OnDraw() {
    ClearDC(kTransparentKey);
    // With nothing to scroll, the bar stays a plain area of the key colour.
    if (!HasRange() || m_orientation != kVertical) return;
    FillBox(0, 0, kArrowLength, m_height, kColumnColour);
    DrawBitmap(0, 0, LoadUIBitmap("scrollbar_arrow_upper.bmp"), false);
    const int32_t thumbSize = GetThumbSize();
    // A thumb longer than the track between the arrows shrinks to one pixel: at height 60 the
    // track is 50, so 50 is kept and 51 becomes 1.
    const int32_t thumbLength = thumbSize > m_height - 2 * kArrowLength ? 1 : thumbSize;
    FillBox(0, std::max(kArrowLength, GetThumbPos() + kArrowLength), kArrowLength, thumbLength, kThumbColour);
    DrawBitmap(0, m_height - kArrowLength, LoadUIBitmap("scrollbar_arrow_down.bmp"), false);
    m_minThumb = 0;
}

void UIQuoroEditCtrl3::OnCreate(int32_t w, int32_t h) {
    auto* bar = new UIQuoroScrollBar();
    bar->Create(w - UIQuoroScrollBar::kArrowLength, 0, UIScrollBar::kVertical, h);
    AddChild(bar);
    m_scrollBar = bar;
}
