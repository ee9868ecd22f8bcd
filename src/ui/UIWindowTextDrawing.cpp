/*
 * Draws text onto a window's surface in several styles, from plain and outlined to multi-coloured,
 * vertical and tagged. The plain centred, right-aligned, shadowed and bold variants end in
 * DrawTextAt, and the centred and shifted outlined ones in DrawOutlinedText, once x has been
 * worked out. Coloured texts are cut up by SplitColourSegments and drawn piece by piece, with x
 * moving on by each width. Tagged lines are walked step by step, carrying the bold and colour in
 * force. SetTextFont has to run on a context before it measures or draws, since widths depend on
 * the font.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "3dlib/CDCBitmap.h"
#include "3dlib/CTextDC.h"
#include "3dlib/TextDrawing.h"
#include "framework/CLanguage.h"
#include "ui/UIWindow.h"
#include "ui/WindowTextScan.h"

// The text drawing variants. Each call draws through one CTextDC over the
// window's surface, with a transparent background unless stated.

namespace {

constexpr uint32_t kBlack = 0x000000;
// The two alignment values that move x in DrawTaggedLineOutlined; with any other value x stays the
// left edge.
constexpr int32_t kAlignRight = 2;
constexpr int32_t kAlignCentre = 6;
// Bytes taken up by a font switch: copied whole in front of coloured segments, stepped over in
// vertical text.
constexpr size_t kFontSwitchLength = 3;

// Uses whatever font `dc` holds at the moment, so a width taken before a font or bold change no
// longer fits what is drawn after it.
int32_t DrawingMeasureWidth(CTextDC& dc, std::string_view text) {
    if (text.empty()) return 0;
    TextSize size;
    dc.GetTextExtent(text.data(), static_cast<int32_t>(text.size()), size);
    return size.cx;
}

void TextOutView(CTextDC& dc, int32_t x, int32_t y, std::string_view text) {
    if (text.empty()) return;
    dc.TextOut(x, y, text.data(), static_cast<int32_t>(text.size()));
}

// Draws the text one pixel left, right, above and below (x, y) in the current colour.
void TextOutAround(CTextDC& dc, int32_t x, int32_t y, std::string_view text) {
    TextOutView(dc, x - 1, y, text);
    TextOutView(dc, x + 1, y, text);
    TextOutView(dc, x, y - 1, text);
    TextOutView(dc, x, y + 1, text);
}

// Turns the (text, len) pair of the public calls into a view. A resulting length of 0 gives an
// empty view without building one from `text`, and callers test for that before they open a
// context.
std::string_view TextArg(const char* text, int32_t len) {
    const int32_t length = TextArgLength(text, len);
    return length == 0 ? std::string_view() : std::string_view(text, static_cast<size_t>(length));
}

// One stretch of a coloured text: `shown` is what to draw (with the text's
// font switch in front when it has one), `width` the advance of the segment
// itself.
struct ColourSegment {
    std::string shown;
    uint32_t colour = 0;
    int32_t width = 0;
};

// The segments between the colour codes of a text. `colour` is updated by
// every code read, so it holds the last colour afterwards.
std::vector<ColourSegment> SplitColourSegments(CTextDC& dc, std::string_view text, uint32_t& colour) {
    std::vector<ColourSegment> segments;
    const auto length = static_cast<int32_t>(text.size());
    // FindCharsetCode gives a position below `length` only when there is a font switch. The switch
    // is repeated in front of every segment because each one goes out in its own TextOut call.
    const int32_t fontSwitch = FindCharsetCode(text.data(), length);
    const std::string_view prefix = fontSwitch < length
                                        ? text.substr(static_cast<size_t>(fontSwitch), kFontSwitchLength)
                                        : std::string_view();
    size_t position = 0;
    while (position < text.size()) {
        // A stretch that does not open with a code keeps the colour in force, so the first segment
        // can use the colour the caller passed in.
        position += ParseColorCode(text.substr(position), colour);
        if (position >= text.size()) break;
        const size_t end = position + FindColorCode(text.substr(position));
        const std::string_view segment = text.substr(position, end - position);
        // Two codes in a row leave nothing between them; the empty stretch is dropped and the
        // later colour applies.
        if (!segment.empty()) {
            segments.push_back(
                {std::string(prefix) + std::string(segment), colour, DrawingMeasureWidth(dc, segment)});
        }
        position = end;
    }
    return segments;
}

}  // namespace

// The charset is chosen after the font, and only for a nonzero m_textCodePage; with 0 the context
// keeps what SetFont left.
void UIWindow::SetTextFont(CTextDC& dc, int32_t font, int32_t height, int32_t bold, int32_t italic) const {
    dc.SetFont(font, height, static_cast<uint8_t>(bold), static_cast<uint8_t>(italic));
    if (m_textCodePage != 0) dc.SetCharset(CharsetFromCodePage(m_textCodePage));
}

// The check for a null surface or empty text sits here, so the variants that forward to this
// method do not repeat it.
void UIWindow::DrawTextAt(int32_t x, int32_t y, const char* text, int32_t len, int32_t font, int32_t height,
                          uint32_t colour, int32_t bold, int32_t italic) {
    const std::string_view shown = TextArg(text, len);
    if (m_surface == nullptr || shown.empty()) return;
    CTextDC dc(m_surface);
    SetTextFont(dc, font, height, bold, italic);
    dc.SetTextColor(colour);
    TextOutView(dc, x, y, shown);
}

// The opaque mode paints `backColour` behind the characters, so the new text covers what was there
// as far as its own box reaches.
void UIWindow::DrawTextOpaque(int32_t x, int32_t y, const char* text, int32_t len, int32_t font,
                              int32_t height, uint32_t colour, uint32_t backColour) {
    const std::string_view shown = TextArg(text, len);
    if (m_surface == nullptr || shown.empty()) return;
    CTextDC dc(m_surface);
    SetTextFont(dc, font, height, 0, 0);
    dc.SetTextColor(colour);
    dc.SetBkMode(CTextDC::kOpaque);
    dc.SetBkColor(backColour);
    TextOutView(dc, x, y, shown);
}

void UIWindow::DrawTextCentered(int32_t x, int32_t y, const char* text, int32_t width, int32_t font,
                                int32_t height, uint32_t colour, int32_t bold) {
    // A width of 0 means no centring: x is then the left edge.
    if (width != 0) {
        const int32_t textWidth = GetTextWidth(text, 0, font, height, bold, 0);
        // The half is cut towards zero: width 100 and text 41 give 29.5, so x moves by 29. Text
        // wider than the box gives a negative shift and starts left of x.
        x += static_cast<int32_t>((width - textWidth) * 0.5);
    }
    DrawTextAt(x, y, text, 0, font, height, colour, bold, 0);
}

// Here x is the right edge: a text measuring 60 with x = 200 starts at 140.
void UIWindow::DrawTextRightAligned(int32_t x, int32_t y, const char* text, int32_t len, int32_t font,
                                    int32_t height, uint32_t colour, int32_t bold) {
    const int32_t textWidth = GetTextWidth(text, 0, font, height, bold, 0);
    DrawTextAt(x - textWidth, y, text, len, font, height, colour, bold, 0);
}

void UIWindow::DrawShadowText(int32_t x, int32_t y, const char* text, int32_t len, uint32_t colour,
                              uint32_t shadowColour, int32_t font, int32_t height, int32_t bold) {
    // The shadow goes first so that the text drawn second covers it where they overlap.
    DrawTextAt(x + 1, y + 1, text, len, font, height, shadowColour, bold, 0);
    DrawTextAt(x, y, text, len, font, height, colour, bold, 0);
}

// Thickens the text by drawing it twice, one pixel apart, with the font's own bold off. The second
// pass lies on top, so `colour2` dominates and `colour` shows as an edge on the right.
void UIWindow::DrawBoldText(int32_t x, int32_t y, const char* text, uint32_t colour, uint32_t colour2,
                            int32_t len, int32_t font, int32_t height) {
    DrawTextAt(x, y, text, len, font, height, colour, 0, 0);
    DrawTextAt(x - 1, y, text, len, font, height, colour2, 0, 0);
}

void UIWindow::DrawOutlinedText(int32_t x, int32_t y, const char* text, int32_t len, uint32_t colour,
                                uint32_t outlineColour, int32_t font, int32_t height, int32_t bold,
                                int32_t italic) {
    const std::string_view shown = TextArg(text, len);
    if (m_surface == nullptr || shown.empty()) return;
    CTextDC dc(m_surface);
    SetTextFont(dc, font, height, bold, italic);
    // A window with a back colour of its own replaces the context's transparent background for all
    // the passes below.
    if (m_hasBackColor != 0) {
        dc.SetBkMode(CTextDC::kOpaque);
        dc.SetBkColor(m_backColor);
    }
    // Four offset passes form the outline; the text itself must come last or they would cover it.
    dc.SetTextColor(outlineColour);
    TextOutAround(dc, x, y, shown);
    dc.SetTextColor(colour);
    TextOutView(dc, x, y, shown);
}

// Unlike DrawTextCentered, a width of 0 is not special: x then becomes the middle of the text, so
// a text measuring 50 starts at x - 25.
void UIWindow::DrawOutlinedTextCentered(int32_t x, int32_t y, const char* text, int32_t width, int32_t len,
                                        uint32_t colour, uint32_t outlineColour, int32_t font, int32_t height,
                                        int32_t bold) {
    const int32_t textWidth = GetTextWidth(text, len, font, height, bold, 0);
    x += static_cast<int32_t>((width - textWidth) * 0.5);
    DrawOutlinedText(x, y, text, len, colour, outlineColour, font, height, bold, 0);
}

// Moves the text right by its own measured height, so a text 12 high starts at x + 12.
void UIWindow::DrawOutlinedTextShifted(int32_t x, int32_t y, const char* text, int32_t len, uint32_t colour,
                                       uint32_t outlineColour, int32_t font, int32_t height, int32_t bold) {
    const int32_t textHeight = GetTextHeight(text, len, font, height, bold, 0);
    DrawOutlinedText(x + textHeight, y, text, len, colour, outlineColour, font, height, bold, 0);
}

// `colour` goes in as the starting colour and comes out as the last one read, so a caller can
// carry it into the next piece of text. An early return leaves it as it was.
void UIWindow::DrawColorText(int32_t x, int32_t y, const char* text, int32_t len, uint32_t& colour,
                             uint32_t outlineColour, int32_t font, int32_t height, int32_t bold) {
    const std::string_view shown = TextArg(text, len);
    if (m_surface == nullptr || shown.empty()) return;
    CTextDC dc(m_surface);
    SetTextFont(dc, font, height, bold, 0);
    // The split is complete before the first segment is drawn, so `colour` already holds the final
    // value here; drawing has to use segment.colour.
    for (const ColourSegment& segment : SplitColourSegments(dc, shown, colour)) {
        dc.SetTextColor(outlineColour);
        TextOutAround(dc, x, y, segment.shown);
        dc.SetTextColor(segment.colour);
        TextOutView(dc, x, y, segment.shown);
        x += segment.width;
    }
}

void UIWindow::DrawColorTextBk(int32_t x, int32_t y, const char* text, int32_t len, uint32_t& colour,
                               int32_t font, int32_t height, int32_t shadow) {
    const std::string_view shown = TextArg(text, len);
    if (m_surface == nullptr || shown.empty()) return;
    CTextDC dc(m_surface);
    SetTextFont(dc, font, height, 0, 0);
    if (m_hasBackColor != 0) {
        dc.SetBkMode(CTextDC::kOpaque);
        dc.SetBkColor(m_backColor);
    }
    for (const ColourSegment& segment : SplitColourSegments(dc, shown, colour)) {
        // The shadow is drawn per segment, just before that segment's text, and is black whatever
        // the segment's colour.
        if (shadow != 0) {
            dc.SetTextColor(kBlack);
            TextOutView(dc, x + 1, y + 1, segment.shown);
        }
        dc.SetTextColor(segment.colour);
        TextOutView(dc, x, y, segment.shown);
        x += segment.width;
    }
}

void UIWindow::DrawColorTextRightAligned(int32_t x, int32_t y, const char* text, int32_t len,
                                         uint32_t& colour, int32_t font, int32_t height) {
    const std::string_view shown = TextArg(text, len);
    if (m_surface == nullptr || shown.empty()) return;
    CTextDC dc(m_surface);
    SetTextFont(dc, font, height, 0, 0);
    const std::vector<ColourSegment> segments = SplitColourSegments(dc, shown, colour);
    // Steps back by the total width first, so the text ends at x. Widths 30 and 20 with x = 200
    // start at 150, and the segments land at 150 and 180.
    for (const ColourSegment& segment : segments) x -= segment.width;
    for (const ColourSegment& segment : segments) {
        dc.SetTextColor(segment.colour);
        TextOutView(dc, x, y, segment.shown);
        x += segment.width;
    }
}

void UIWindow::DrawVerticalText(int32_t x, int32_t y, const char* text, int32_t len, int32_t font,
                                int32_t height, uint32_t colour) {
    const std::string_view shown = TextArg(text, len);
    if (m_surface == nullptr || shown.empty()) return;
    CTextDC dc(m_surface);
    SetTextFont(dc, font, height, 0, 0);
    dc.SetTextColor(colour);
    // A first pass finds the widest character, which sets the column width. It has to finish
    // before drawing, because each character is centred in that column.
    int32_t widest = 0;
    for (size_t position = 0; position < shown.size();) {
        const size_t next = NextServiceChar(shown, position);
        widest = std::max(widest, DrawingMeasureWidth(dc, shown.substr(position, next - position)));
        position = next;
    }
    const auto length = static_cast<int32_t>(shown.size());
    const int32_t fontSwitch = FindCharsetCode(shown.data(), length);
    // Starts behind the font switch so that its bytes are not drawn as characters; without one it
    // starts at 0.
    size_t position = fontSwitch < length ? static_cast<size_t>(fontSwitch) + kFontSwitchLength : 0;
    while (position < shown.size()) {
        const size_t next = NextServiceChar(shown, position);
        const std::string_view character = shown.substr(position, next - position);
        TextSize size;
        dc.GetTextExtent(character.data(), static_cast<int32_t>(character.size()), size);
        // Integer halves round down: in a column 12 wide, a character 7 wide is moved right by 2.
        TextOutView(dc, x + (widest - size.cx) / 2, y, character);
        y += size.cy;
        position = next;
    }
}

void UIWindow::DrawTaggedLine(int32_t x, int32_t y, const char* line, int32_t width, int32_t align,
                              int32_t font, int32_t height, uint32_t colour, int32_t bold) {
    DrawTaggedLineOutlined(x, y, line, width, align, font, height, colour, bold, 0, 0);
}

// Walks the line step by step: tags and colour codes change the state, and only characters are
// drawn and move `advance` on.
void UIWindow::DrawTaggedLineOutlined(int32_t x, int32_t y, const char* line, int32_t width, int32_t align,
                                      int32_t font, int32_t height, uint32_t colour, int32_t bold,
                                      int32_t outline, uint32_t outlineColour) {
    if (m_surface == nullptr || line == nullptr || *line == '\0') return;
    const int32_t textWidth = GetTaggedTextWidth(line, font, height, bold);
    // With width 0 the line's own width is the limit, and centring then shifts nothing.
    if (width == 0) width = textWidth;
    if (align == kAlignRight) x -= textWidth;
    if (align == kAlignCentre) x += static_cast<int32_t>((width - textWidth) * 0.5);
    const std::string_view whole(line);
    CTextDC dc(m_surface);
    int32_t currentBold = bold;
    uint32_t currentColour = colour;
    int32_t advance = 0;
    size_t position = 0;
    // The limit is tested before a step, not after it. With width 100, a character starting at 96
    // and 8 wide is drawn whole up to 104, and then the loop ends.
    while (position < whole.size() && advance <= width) {
        const TaggedTextStep step = NextTaggedTextStep(whole, position, false);
        const std::string_view part = whole.substr(position, step.length);
        position += step.length;
        if (step.part == TaggedTextPart::BoldOn) currentBold = 1;
        // Closing a bold tag goes back to the caller's setting, so a line passed in as bold stays
        // bold.
        if (step.part == TaggedTextPart::BoldOff) currentBold = bold;
        // The leading :: picks the function at namespace scope, even where the class has a member
        // of the same name. Only the local copy of the colour changes.
        if (step.part == TaggedTextPart::ColourCode) ::ParseColorCode(part, currentColour);
        if (step.part != TaggedTextPart::Character) continue;
        // Set again for each character because a tag may have changed the bold state, which also
        // affects the width measured below.
        SetTextFont(dc, font, height, currentBold, 0);
        if (outline != 0) {
            dc.SetTextColor(outlineColour);
            TextOutAround(dc, x + advance, y, part);
        }
        dc.SetTextColor(currentColour);
        TextOutView(dc, x + advance, y, part);
        advance += DrawingMeasureWidth(dc, part);
    }
}

// Returns the height of the block, or 0 when the split gives no lines. The height is returned even
// if there is no surface to draw on.
int32_t UIWindow::DrawMultiLineText(int32_t x, int32_t y, const char* text, int32_t width, int32_t lineGap,
                                    int32_t align, int32_t font, int32_t height, uint32_t colour,
                                    int32_t bold) {
    std::vector<std::string> lines;
    SplitColorTextLines(text, lines, width, font, height, bold);
    if (lines.empty()) return 0;
    // Replaced only after the split, which still needs the width as passed. All lines then share
    // one width, so centred lines line up on the same middle.
    if (width == 0) width = GetTaggedTextWidth(text, 0, 12, 0);
    int32_t offset = 0;
    for (const std::string& line : lines) {
        // Each line starts afresh from `colour` and `bold`; the state reached at the end of one
        // line is not handed to the next.
        DrawTaggedLine(x, y + offset, line.c_str(), width, align, font, height, colour, bold);
        offset += height + lineGap;
    }
    const auto count = static_cast<int32_t>(lines.size());
    // The gap counts only between lines: 3 lines of height 12 with a gap of 4 give 36 + 8 = 44.
    return count * height + (count - 1) * lineGap;
}
