#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// GDI character sets that choose a face when a font names none (or names
// one that is not installed).
inline constexpr uint8_t kCharsetAnsi = 0;
inline constexpr uint8_t kCharsetDefault = 1;
inline constexpr uint8_t kCharsetShiftJis = 128;
inline constexpr uint8_t kCharsetHangeul = 129;
inline constexpr uint8_t kCharsetGb2312 = 134;
inline constexpr uint8_t kCharsetBig5 = 136;

// Font weights as GDI counts them.
inline constexpr int32_t kFontWeightNormal = 400;
inline constexpr int32_t kFontWeightBold = 700;

// What a font is asked for by, as with a GDI logical font.
struct FontSpec {
    // Face (family) name in UTF-8; the caller converts a code-page name with
    // CodePage.h. Empty lets the rasterizer choose a face for the charset.
    std::string faceName;
    // GDI sign convention: negative = character (em) height in pixels,
    // positive = cell height (ascent + descent) in pixels, 0 = a default size.
    int32_t height = 0;
    int32_t weight = kFontWeightNormal;  // 600 and above is bold
    bool italic = false;
    uint8_t charset = kCharsetDefault;
};

// The text metrics of a font in pixels (GDI's TEXTMETRIC fields that the
// game uses).
struct TextMetrics {
    int32_t height = 0;           // ascent + descent
    int32_t ascent = 0;           // from the top of the cell to the baseline
    int32_t descent = 0;          // from the baseline to the bottom of the cell
    int32_t internalLeading = 0;  // height - em height
    int32_t externalLeading = 0;  // extra space the font asks for between lines
    int32_t aveCharWidth = 0;
    int32_t maxCharWidth = 0;
};

// Width and height of a run of text in pixels.
struct TextExtent {
    int32_t cx = 0;  // sum of the advances
    int32_t cy = 0;  // the font's cell height
};

// ABC widths of one character, as GDI gives them: a = space before the
// glyph's black box, b = width of the black box, c = space after it. a + b +
// c is the advance; a or c can be negative (italic overhang). A character
// without ink (a space) has a = 0, b = its advance, c = 0.
struct AbcWidths {
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
};

// A 32-bit top-down bitmap that text is drawn into: width x height pixels
// 0xAARRGGBB, `pitch` pixels from one row to the next. Not owned.
struct TextTarget {
    uint32_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;
};

// One created font. Text is given as UTF-16 (the game converts from its
// code page with CodePage.h); surrogate pairs form one character and a lone
// surrogate counts as U+FFFD.
class TextFont {
public:
    virtual ~TextFont() = default;

    virtual TextMetrics GetMetrics() const = 0;
    // The extent of a run: the sum of the characters' advances and the cell
    // height (GetTextExtentPoint32W).
    virtual TextExtent GetTextExtent(std::u16string_view text) const = 0;
    // The ABC widths of one character (GetCharABCWidthsW).
    virtual AbcWidths GetCharAbcWidths(char32_t character) const = 0;
    // Draws a run with its cell's top-left corner at (x, y), as TextOutW with
    // top-left alignment and a transparent background: only the glyphs'
    // pixels are written, each as 0x00RRGGBB (alpha 0, as GDI leaves it),
    // everything else in the target is left alone. `colour` is a GDI
    // COLORREF, 0x00BBGGRR. Pixels outside the target are clipped. Glyphs are
    // monochrome (no antialiasing).
    virtual void DrawText(const TextTarget& target, int32_t x, int32_t y, std::u16string_view text,
                          uint32_t colour) const = 0;
};

// The text rasterizer of the system: it creates fonts from face names,
// mapping the game's face names to installed fonts. Private fonts of the
// font registry are found first by their family name. Main thread only.
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;

    // A font for the request; null when no font at all can be opened.
    virtual std::unique_ptr<TextFont> CreateFont(const FontSpec& fontSpec) = 0;
};

}  // namespace platform
