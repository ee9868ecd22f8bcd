#pragma once

#include <cstdint>

#include "ui/UIScrollWnd.h"

class UIStaticText_LF;

// The scrolled area of the note window: a light grey field holding the
// note's text. Presses go on to the note (so it drags from its text) and the
// wheel scrolls 12 pixels a notch.
class UINoteWnd_Scroll : public UIScrollWnd {
public:
    // Where the area stands in the note, as the note sees a press on it.
    static constexpr int32_t kParentOffsetX = 23;
    static constexpr int32_t kParentOffsetY = 27;
    static constexpr int32_t kWheelPixels = 12;

    UINoteWnd_Scroll(int32_t width, int32_t height);
    ~UINoteWnd_Scroll() override;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;

    UIStaticText_LF* m_text = nullptr;  // a scrolled child; null until a text is set
};
