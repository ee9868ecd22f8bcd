#pragma once

#include <cstdint>
#include <string>

#include "ui/UIWindow.h"

// One line of text in a colour and font, optionally shadowed or outlined,
// shortened with "..." when it is too wide. A label never takes the mouse:
// every event goes on to the parent; hovering over a shortened text shows the
// whole text in the hover balloon.
class UIStaticText : public UIWindow {
public:
    static constexpr uint32_t kTransparentKey = 0xFFFF00FF;

    UIStaticText();
    ~UIStaticText() override;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnSetCursor(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;

    // Shows the text as it is (not measured).
    void SetText(const char* text, int32_t outline);
    // Shows the text, or its longest head of whole characters followed by
    // "..." that fits the width. A window without a back buffer keeps the
    // whole text.
    void SetTextWithEllipsis(const char* text);
    // As SetTextWithEllipsis, cutting whole UTF-16 characters (a surrogate
    // pair counts as one).
    void SetTextWithEllipsisWide(const char* text);
    // Shrinks or grows the window to the text's width; a text wider than the
    // window is shortened instead.
    void SetTextFit(const char* text, int32_t outline);
    // Shows the whole text and sizes the window to its width + 2.
    void SetTextFitWidth(const char* text);
    void SetNumber(int32_t value);
    void SetTextColor(int32_t r, int32_t g, int32_t b);
    void SetFont(int32_t fontIndex, int32_t fontHeight, uint8_t bold, uint8_t italic);
    // The displayed text ("..." included when it was cut).
    std::string GetText() const { return m_text; }

    int32_t m_textR = 0;
    int32_t m_textG = 0;
    int32_t m_textB = 0;
    int32_t m_shadow = 0;
    int32_t m_outline = 0;
    uint32_t m_backgroundColor = kTransparentKey;  // the back buffer is cleared to it
    uint32_t m_outlineColor = 0x969696;
    int32_t m_fontHeight = 12;
    int32_t m_fontIndex = 0;
    uint8_t m_bold = 0;
    uint8_t m_italic = 0;
    int32_t m_cutOff = 0;
    std::string m_text;
    std::string m_fullText;

private:
    uint32_t TextColour() const;
    // The width of `text` in the label's font (not italic).
    int32_t MeasureWidth(const std::string& text);
    // The common start of both ellipsis forms: true when the whole text is
    // shown (no back buffer yet, or it fits).
    bool ShowWholeTextIfItFits(const char* text);
};
