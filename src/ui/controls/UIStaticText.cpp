/*
 * Draws a one-line label and can cut its text to the window's width. The text setters fill two
 * strings: m_text is what OnDraw paints, m_fullText is the uncut original, and m_cutOff records a
 * cut so that hovering can show the original. Cutting measures with the current font and m_width,
 * so both must be set before the text.
 */
#include "ui/controls/UIStaticText.h"

#include <string>

#include "framework/CLanguage.h"
#include "platform/CodePage.h"
#include "ui/controls/ControlMouse.h"

namespace {

constexpr const char* kEllipsis = "...";
constexpr uint32_t kShadowColour = 0xFFFFFF;

std::string TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

// The number of UTF-16 units of the last character of `text` (a surrogate
// pair is one character).
size_t LastCharUnits(const std::u16string& text) {
    const size_t n = text.size();
    // The size test keeps n - 2 from wrapping. The units D83D DE00 give 2, while a lone surrogate
    // counts as 1. An empty string would also give 1, so callers check for that first.
    if (n >= 2 && text[n - 1] >= 0xDC00 && text[n - 1] <= 0xDFFF && text[n - 2] >= 0xD800 && text[n - 2] <= 0xDBFF)
        return 2;
    return 1;
}

size_t CountChars(const std::u16string& text) {
    size_t count = 0;
    // Strips one character at a time from a copy: "A" followed by a surrogate pair is three units
    // but counts as 2.
    for (std::u16string copy = text; !copy.empty(); ++count) copy.resize(copy.size() - LastCharUnits(copy));
    return count;
}

}  // namespace

UIStaticText::UIStaticText() : UIWindow(0) { Invalidate(); }

UIStaticText::~UIStaticText() = default;

uint32_t UIStaticText::TextColour() const {
    // Red goes in the low byte: 10, 20, 30 becomes 0x1E140A. The channels are not masked, so they
    // must stay within 0 to 255 or they spill into their neighbours.
    return static_cast<uint32_t>(m_textR) | static_cast<uint32_t>(m_textG) << 8 |
           static_cast<uint32_t>(m_textB) << 16;
}

int32_t UIStaticText::MeasureWidth(const std::string& text) {
    return GetTextWidth(text.c_str(), 0, m_fontIndex, m_fontHeight, m_bold, 0);
}

void UIStaticText::OnDraw() {
    ClearDC(m_backgroundColor);
    // Shadow and outline are copies of the text shifted by one pixel. They must be drawn before
    // the text proper, which would otherwise be covered by them.
    if (m_shadow != 0) DrawTextAt(1, 1, m_text.c_str(), 0, m_fontIndex, m_fontHeight, kShadowColour, 0, 0);
    if (m_outline != 0) {
        DrawTextAt(-1, 0, m_text.c_str(), 0, m_fontIndex, m_fontHeight, m_outlineColor, 0, 0);
        DrawTextAt(1, 0, m_text.c_str(), 0, m_fontIndex, m_fontHeight, m_outlineColor, 0, 0);
        DrawTextAt(0, 1, m_text.c_str(), 0, m_fontIndex, m_fontHeight, m_outlineColor, 0, 0);
    }
    DrawTextAt(0, 0, m_text.c_str(), 0, m_fontIndex, m_fontHeight, TextColour(), m_bold, m_italic);
}

void UIStaticText::SetText(const char* text, int32_t outline) {
    m_text = m_fullText = TextOrEmpty(text);
    m_outline = outline;
    // Without this reset, a hover would still open the balloon after an earlier text had been cut.
    m_cutOff = 0;
    Invalidate();
}

bool UIStaticText::ShowWholeTextIfItFits(const char* text) {
    m_fullText = TextOrEmpty(text);
    m_cutOff = 0;
    // Without a surface the text is accepted unmeasured. A text exactly as wide as the window
    // fits.
    if (m_surface == nullptr || m_width >= MeasureWidth(m_fullText)) {
        m_text = m_fullText;
        Invalidate();
        return true;
    }
    // On this path m_text still holds the previous text, so the caller has to fill it and
    // invalidate.
    m_cutOff = 1;
    return false;
}

void UIStaticText::SetTextWithEllipsis(const char* text) {
    if (ShowWholeTextIfItFits(text)) return;
    // Whole characters come off the end, stepped by the code page's lead
    // bytes, so that no half of a double-byte character stays before "...".
    const uint32_t codePage = GetLanguageSettings().codePage;
    std::string copy = m_fullText;
    while (true) {
        // This is the floor: the last byte, or nothing, gets the dots even if that is still too
        // wide, so the loop ends in a window of any width.
        if (copy.size() <= 1) {
            m_text = copy + kEllipsis;
            break;
        }
        copy.resize(platform::PreviousCharOffset(codePage, copy, copy.size()));
        m_text = copy + kEllipsis;
        // The dots are part of the measured width. "Hello" tries "Hell...", then "Hel...", and
        // stops at the first one that fits.
        if (MeasureWidth(m_text) <= m_width) break;
    }
    Invalidate();
}

void UIStaticText::SetTextWithEllipsisWide(const char* text) {
    if (ShowWholeTextIfItFits(text)) return;
    const uint32_t codePage = GetLanguageSettings().codePage;
    std::u16string copy = platform::CodePageToUtf16(codePage, m_fullText);
    while (true) {
        // Here the floor is one character rather than one byte, so a last surrogate pair is kept
        // whole.
        if (CountChars(copy) < 2) {
            m_text = platform::Utf16ToCodePage(codePage, copy) + kEllipsis;
            break;
        }
        copy.resize(copy.size() - LastCharUnits(copy));
        // Measuring and drawing take code page text, so the shortened copy is converted back
        // before it is measured.
        m_text = platform::Utf16ToCodePage(codePage, copy) + kEllipsis;
        if (MeasureWidth(m_text) <= m_width) break;
    }
    Invalidate();
}

void UIStaticText::SetTextFit(const char* text, int32_t outline) {
    m_text = m_fullText = TextOrEmpty(text);
    m_outline = outline;
    m_cutOff = 0;
    const int32_t width = GetTextWidth(m_text.c_str(), 0, 0, m_fontHeight, m_bold, 0);
    if (m_width < width) {
        SetTextWithEllipsis(text);
    } else {
        // Reached only when the text is no wider than the window, so the width stays or shrinks:
        // 100 with a text of 60 becomes 60. A later text is then measured against 60.
        Resize(width, m_height);
    }
    Invalidate();
}

void UIStaticText::SetTextFitWidth(const char* text) {
    m_cutOff = 0;
    m_text = m_fullText = TextOrEmpty(text);
    Invalidate();
    Resize(MeasureWidth(m_text) + 2, m_height);
}

void UIStaticText::SetNumber(int32_t value) {
    // The number is not measured against the width, and the outline setting stays as it was.
    m_text = m_fullText = std::to_string(value);
    m_cutOff = 0;
    Invalidate();
}

void UIStaticText::SetTextColor(int32_t r, int32_t g, int32_t b) {
    m_textR = r;
    m_textG = g;
    m_textB = b;
    Invalidate();
}

// Only stores the values; the redraw comes with the next call that invalidates, such as a text
// setter.
void UIStaticText::SetFont(int32_t fontIndex, int32_t fontHeight, uint8_t bold, uint8_t italic) {
    m_fontIndex = fontIndex;
    m_fontHeight = fontHeight;
    m_bold = bold;
    m_italic = italic;
}

void UIStaticText::OnLBtnDown(int32_t x, int32_t y) { ForwardMouseToParent(*this, &UIWindow::OnLBtnDown, x, y); }

void UIStaticText::OnLBtnDblClk(int32_t x, int32_t y) {
    ForwardMouseToParent(*this, &UIWindow::OnLBtnDblClk, x, y);
}

void UIStaticText::OnMouseMove(int32_t x, int32_t y) {
    // A move is treated as a hover too, so the balloon of a cut text does not wait for a separate
    // hover event.
    OnMouseHover(x, y);
    ForwardMouseToParent(*this, &UIWindow::OnMouseMove, x, y);
}

void UIStaticText::OnMouseHover(int32_t /*x*/, int32_t /*y*/) {
    if (m_cutOff != 0) ShowControlBalloon(*this, m_fullText, -6, -4);
}

void UIStaticText::OnSetCursor(int32_t x, int32_t y) { ForwardMouseToParent(*this, &UIWindow::OnSetCursor, x, y); }

void UIStaticText::OnLBtnUp(int32_t x, int32_t y) { ForwardMouseToParent(*this, &UIWindow::OnLBtnUp, x, y); }

void UIStaticText::OnRBtnDown(int32_t x, int32_t y) { ForwardMouseToParent(*this, &UIWindow::OnRBtnDown, x, y); }

void UIStaticText::OnRBtnUp(int32_t x, int32_t y) { ForwardMouseToParent(*this, &UIWindow::OnRBtnUp, x, y); }

void UIStaticText::OnWheel(int32_t delta) {
    if (m_parent != nullptr) m_parent->OnWheel(delta);
}
