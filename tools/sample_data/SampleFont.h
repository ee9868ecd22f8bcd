#pragma once

#include <cstdint>
#include <string>

namespace sample_data {

// The built-in 5 x 7 font of the pictures the sample generator draws: the
// printable ASCII characters (32 to 126).
inline constexpr int32_t kGlyphWidth = 5;
inline constexpr int32_t kGlyphHeight = 7;

// True where the glyph of `character` covers its cell (x, y), 0 <= x < 5,
// 0 <= y < 7. Characters outside printable ASCII draw as '?'.
bool GlyphPixel(char character, int32_t x, int32_t y);

// The proportional layout of a text in that font: every glyph keeps only the
// columns it uses (a blank three) and one empty column follows each glyph but
// the last.
// The first used column of the glyph and the number of columns it takes.
struct GlyphSpan {
    int32_t first;
    int32_t width;
};
GlyphSpan GlyphSpanOf(char character);
// The width of `text` in font pixels (scale 1).
int32_t TextWidth(const std::string& text);

}  // namespace sample_data
