#pragma once

#include <cstdint>

#include "3dlib/CDC.h"
#include "platform/TextRasterizer.h"

// Width and height of a measured text, in pixels.
struct TextSize {
    int32_t cx = 0;
    int32_t cy = 0;
};

// Draws and measures text on a device context for the length of a scope.
// Texts are narrow multibyte strings; each run is converted from the code
// page of its character set and drawn with a font of the font table. With
// charset tags on, "|" and two hexadecimal digits inside a text switch the
// character set of what follows.
class CTextDC {
public:
    // Background modes of SetBkMode.
    static constexpr int32_t kTransparent = 1;
    static constexpr int32_t kOpaque = 2;

    // Borrows the context's pixels; without them every call still picks its
    // fonts but draws nothing.
    explicit CTextDC(CDC* deviceContext);
    ~CTextDC();

    CTextDC(const CTextDC&) = delete;
    CTextDC& operator=(const CTextDC&) = delete;

    // Font kind 0 picks the kind and height from the language settings; any
    // other kind is taken as given.
    void SetFont(int32_t fontKind, int32_t height, uint8_t bold, uint8_t italic);
    // Takes the texts in `charset` (and its code page) in place of the font
    // kind's own character set, until the next SetFont.
    void SetCharset(int32_t charset) { m_charset = charset; }
    // Colours are 0x00BBGGRR, red in the low byte.
    void SetTextColor(uint32_t colour);
    void SetBkMode(int32_t mode);
    void SetBkColor(uint32_t colour);

    void TextOut(int32_t x, int32_t y, const char* text, int32_t length);
    void GetTextExtent(const char* text, int32_t length, TextSize& size);
    // Draws a text that holds at most one charset code.
    void DrawCodedText(int32_t x, int32_t y, const char* text, int32_t length);

    int32_t GetFontKind() const { return m_fontKind; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetCharset() const { return m_charset; }
    uint8_t GetBold() const { return m_bold; }
    uint8_t GetItalic() const { return m_italic; }
    bool HasDC() const { return m_hasDC; }

private:
    TextSize MeasureRun(const char* text, int32_t length, int32_t charset);
    void DrawRun(int32_t x, int32_t y, const char* text, int32_t length, int32_t charset);
    // An opaque background: the run's cell in the background colour.
    void FillBackground(const platform::TextTarget& target, int32_t x, int32_t y,
                        const platform::TextExtent& extent) const;

    DCPixels m_dc;
    bool m_hasDC = false;
    CDC* m_deviceContext = nullptr;
    int32_t m_fontKind = 0;
    int32_t m_height = 12;
    int32_t m_charset = 129;
    uint8_t m_bold = 0;
    uint8_t m_italic = 0;
    uint32_t m_textColour = 0;
    // Text is drawn over what is there unless the owner asks for a background.
    int32_t m_bkMode = kTransparent;
    uint32_t m_bkColour = 0x00FFFFFF;
};
