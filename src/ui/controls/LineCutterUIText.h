#pragma once

#include <cstdint>
#include <string>

#include "ui/UIWindow.h"

namespace LineCutter {

// One run of laid-out text in one style: the piece of a tagged text that the
// layout (CCreateLineInfo) cut out. It draws its text on the transparent key
// and never keeps the mouse: every mouse event and wheel turn goes on to the
// parent, so a parent sees clicks on its text runs as clicks on itself.
class UIText : public UIWindow {
public:
    UIText();
    ~UIText() override;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnSetCursor(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;

    uint32_t m_colour = 0;  // 0x00BBGGRR
    int32_t m_fontHeight = 12;
    uint8_t m_bold = 0;
    uint8_t m_italic = 0;
    // Outlined text is drawn at (1, 1) inside a window two pixels larger.
    uint8_t m_outlined = 0;
    uint32_t m_outlineColour = 0xFFFFFF;
    std::string m_text;
};

}  // namespace LineCutter
