#pragma once

#include <cstdint>
#include <string>

#include "ui/UIWindow.h"

// A multi-line static text: it wraps its text to its width, takes the height
// of the wrapped lines and hands mouse presses and the wheel to its parent,
// so that the window it sits in can be dragged and scrolled through it.
class UIStaticText_LF : public UIWindow {
public:
    UIStaticText_LF();
    ~UIStaticText_LF() override;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;

    // Stores the text, wraps it to the width and resizes the control to
    // n lines of the font height with the line gap between them.
    void SetText(const char* text);
    const std::string& GetText() const { return m_text; }

    std::string m_text;
    int32_t m_lineGap = 0;
    uint32_t m_textColor = 0;  // 0x00BBGGRR
    int32_t m_fontKind = 0;
    int32_t m_fontHeight = 12;
    int32_t m_bold = 0;
    uint8_t m_italic = 0;
};
