/*
 * Paints the track, arrows and thumb from tiles, taking the thumb's place and length from the base
 * class.
 */
#include "ui/windows/feature2/UIAchScrollBar.h"

#include "ui/windows/feature2/AchievementArt.h"

namespace {

constexpr uint32_t kBarColourKey = 0xFFFF00FF;
constexpr int32_t kBarThumbStep = 4;

}  // namespace

UIAchScrollBar::UIAchScrollBar() {
    m_buttonLength = kThickness;
    m_thickness = kThickness;
}

void UIAchScrollBar::OnDraw() {
    ClearDC(kBarColourKey);
    if (m_maximum == 0) return;
    using achievementart::Draw;
    const int32_t t = kThickness;
    const int32_t h = m_height;
    // Draws whole tiles only; at height 100 the ninth starts at 88, and the piece at h - t covers
    // the rest.
    for (int32_t k = 0; k < h / t; ++k) Draw(*this, 0, k * t, "scroll_v_bg_mid.bmp", false);
    Draw(*this, 0, h - t, "scroll_v_bg_down.bmp", false);
    Draw(*this, 0, 0, "scroll_v_arrow_up.bmp", true);
    Draw(*this, 0, h - t, "scroll_v_arrow_down.bmp", true);
    const int32_t o = GetThumbPos();
    const int32_t end = o + t + GetThumbSize() - kBarThumbStep;
    Draw(*this, 0, o + t, "scroll_v_thumb_up.bmp", true);
    for (int32_t y = o + t + kBarThumbStep; y < end; y += kBarThumbStep) Draw(*this, 0, y, "scroll_v_thumb_mid.bmp", true);
    // Drawn last to cover any overrun of the middle tiles.
    Draw(*this, 0, end, "scroll_v_thumb_down.bmp", true);
}
