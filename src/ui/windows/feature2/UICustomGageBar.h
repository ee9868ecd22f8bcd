#pragma once

#include <cstdint>
#include <string>

#include "ui/UIWindow.h"

// A flat gauge of the achievement windows: a two-line frame, a background and
// a fill as wide as value over maximum; hovering shows its label with the
// numbers.
class UICustomGageBar : public UIWindow {
public:
    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;

    void Create(int32_t width, int32_t height, int32_t value, int32_t maximum);
    // The width of the fill: ⌊value × 100 / maximum⌋ × width / 100, 0 when
    // nothing is filled; -1 when the gauge draws nothing at all.
    int32_t FillWidth() const;

    int32_t m_value = -1;
    int32_t m_maximum = -1;
    std::string m_label;
    uint32_t m_fillColour = 82 | 123 << 8 | 206 << 16;
    uint32_t m_backColour = 0xFFFFFF;
    uint32_t m_outerColour = 231 | 231 << 8 | 239 << 16;
    uint32_t m_innerColour = 173 | 173 << 8 | 173 << 16;
};
