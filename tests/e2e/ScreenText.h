#pragma once

// Texts a player reads on a screenshot. The expected text is drawn the way
// the client draws it (its text drawing with the font of the sample folder's
// language, through the system's text rasterizer) into a small picture; the
// picture's ink is then compared with the screenshot where the window's
// layout puts the text, in the text's colour.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ImageCodec.h"

namespace e2e {

// A font as windows ask for it: kind 0 is the language's default font.
struct ClientFont {
    int32_t kind = 0;
    int32_t height = 12;
    bool bold = false;
};

// One drawing of a text at (x, y) from the text's origin: its ink, or, for a
// shadow drawn over the ink, pixels taken out of the ink.
struct TextPiece {
    std::string text;
    int32_t x = 0;
    int32_t y = 0;
    bool ink = true;
};

// The ink of a drawn text: width x height pixels, true where a glyph drew,
// with a margin left and right of the text. The text's origin (its first
// piece's cell's top left corner) lies at (originX, originY) of the picture;
// `textWidth` is the first piece's measured width.
struct TextInk {
    int32_t width = 0;
    int32_t height = 0;
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t textWidth = 0;
    std::vector<bool> ink;

    bool IsInk(int32_t x, int32_t y) const { return ink[static_cast<size_t>(y) * width + x]; }
};

// The width a window measures for `text` in `font`.
int32_t ClientTextWidth(const std::string& text, const ClientFont& font);

// The pieces drawn in order as a window draws them with the client's text
// drawing, under the language settings of the sample folder's service type.
TextInk DrawClientText(const std::vector<TextPiece>& pieces, const ClientFont& font);
// One text drawn once.
TextInk DrawClientText(const std::string& text, const ClientFont& font);

// A colour of the screen.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// Where a window draws a text and in which colours. The text's origin is at
// (x, y) of the screen, or, for a text drawn right-aligned, its right edge
// is at x; the comparison tries every place up to `slack` pixels from there.
// A pixel counts as the text's when it is nearer the text's colour than any
// of the colours `around` it (the window's background, a shadow): JPEG
// blurs thin strokes towards their background, so that no fixed tolerance
// holds on every background. Beside the text, `margin` pixels left and right
// must be free of the text's colour, so that a character more shows; 0 where
// the window draws a dark pattern right beside the text.
struct TextPlace {
    int32_t x = 0;
    int32_t y = 0;
    bool rightAligned = false;
    Rgb text;
    std::vector<Rgb> around;
    int32_t slack = 3;
    int32_t margin = 4;
};

// How the ink of a text compares with a screenshot at the place where it
// fits best: the text's origin on the screen, its ink pixels, those of them
// in the text's colour there, and the pixels beside the ink (on the rows of
// the ink, within the margin) that are in the colour although no glyph of
// the text drew them.
struct TextMatch {
    int32_t x = 0;
    int32_t y = 0;
    size_t inkPixels = 0;
    size_t inkInColour = 0;
    size_t strayInColour = 0;

    // The screen shows the text: JPEG leaves the pixels of a text clear of
    // its background, and a text that differs in one character differs in
    // more pixels than the few this allows.
    bool Shows() const;
    std::string Describe() const;
};

TextMatch FindText(const platform::DecodedImage& image, const TextPlace& place, const TextInk& text);

// A whole number written with a comma every three digits from the right, as
// the windows write amounts of money.
std::string WithThousandsCommas(int64_t value);

}  // namespace e2e
