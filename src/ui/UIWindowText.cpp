/*
 * Measures text on the window's surface and uses those widths to shorten it with an ellipsis or
 * break it into lines. Most methods open a text context on the surface, select a font and then
 * measure character by character, since a multi-byte character must not be split. Markup is
 * recognised by the free functions of the text scan header, which the members of the same names
 * pass on to. The two Split methods take a font from the caller and clear their output, whereas
 * the two Wrap methods use one fixed font and append. The chat line filter is the one setting
 * shared by all windows.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "3dlib/CDCBitmap.h"
#include "3dlib/CTextDC.h"
#include "3dlib/TextDrawing.h"
#include "platform/CodePage.h"
#include "platform/Services.h"
#include "ui/UIWindow.h"
#include "ui/WindowTextScan.h"

// Measuring, markup, fitting and line breaking. The drawing operations are
// in UIWindowTextDrawing.cpp.

namespace {

constexpr char kEllipsis[] = "...";
// The width of this text stands for the width a colour code would take if
// it were drawn.
constexpr char kZeroColourCode[] = "^000000";
// Both wrap methods measure with this font and height, whatever font the caller draws with.
constexpr int32_t kWrapFont = 0;
constexpr int32_t kWrapHeight = 12;
// WrapTextLines drops the text left after this many lines; WrapEditTextLines has no such limit.
constexpr int32_t kMaxWrapLines = 1001;
// Applies to both kinds of wrapping: a line ends after this many characters even if there is room
// left.
constexpr int32_t kMaxWrapLineChars = 1001;
constexpr int32_t kEllipsizeSurfaceHeight = 15;

// A local static is built on first use, so a filter can be set even while other globals are still
// being initialised.
UIWindow::ChatLineFilter& ChatLineFilterSlot() {
    static UIWindow::ChatLineFilter filter;
    return filter;
}

// Measures with the font now selected in dc, so the caller must call SetTextFont first.
int32_t MeasureWidth(CTextDC& dc, std::string_view text) {
    if (text.empty()) return 0;
    TextSize size;
    dc.GetTextExtent(text.data(), static_cast<int32_t>(text.size()), size);
    return size.cx;
}

// Shortens `text` from its end until it, followed by "...", fits in width by
// `measure`. UTF-16 in the game's code page is shortened by one character
// (a surrogate pair whole), or by two when the low bytes of both last units
// have their top bit set. The conversions never fail: what the code page
// cannot hold becomes '?'.
template <typename Measure>
std::string ShortenToWidth(const std::string& text, int32_t width, Measure measure) {
    const uint32_t codePage = platform::GetServices().codePage;
    std::string shortened = text;
    std::u16string units = platform::CodePageToUtf16(codePage, text);
    // The first measurement is of the text without dots, so a text that fits comes back unchanged.
    int32_t shownWidth = measure(shortened);
    while (shownWidth > width) {
        // With fewer than two units left the result is returned even if it is still too wide; this
        // ends the loop for a width that not even the dots fit in.
        if (units.size() < 2) return platform::Utf16ToCodePage(codePage, units) + kEllipsis;
        const char16_t last = units[units.size() - 1];
        const char16_t beforeLast = units[units.size() - 2];
        const bool bothHighLowBytes = (last & 0x80) != 0 && (beforeLast & 0x80) != 0;
        const bool surrogatePair =
            last >= 0xDC00 && last <= 0xDFFF && beforeLast >= 0xD800 && beforeLast <= 0xDBFF;
        // The low-byte test looks at both units: U+AC80 followed by U+AC81 loses both, while
        // U+AC80 followed by U+AC00 loses only the last.
        units.resize(units.size() - (bothHighLowBytes || surrogatePair ? 2 : 1));
        // Rebuilt from the units, which never contain the added dots, so each round cuts real text
        // and not the ellipsis of the round before.
        shortened = platform::Utf16ToCodePage(codePage, units) + kEllipsis;
        shownWidth = measure(shortened);
    }
    return shortened;
}

// True when a "^" at the start of `text` counts as a colour code while
// wrapping: its colour is not black, or it is exactly "^000000".
bool IsWrapColourCode(std::string_view text) {
    // A colour of 0 can mean black or that nothing was parsed, so black is accepted only by
    // comparing the text itself.
    if (text.size() < kColourCodeLength) return false;
    uint32_t colour = 0;
    ParseColorCode(text, colour);
    return colour != 0 || text.starts_with(kZeroColourCode);
}

// Characters between textEnd and next belong to no line. hardBreak is set only in edit wrapping,
// for a line ended by a carriage return.
struct WrappedLine {
    size_t textEnd = 0;  // the line's text ends here
    size_t next = 0;     // the next line starts here
    bool hardBreak = false;
};

// How one line is broken: word-processor wrapping (line feeds end lines too,
// colour codes take no room, bracketed groups stay together) or edit-control
// wrapping (only carriage returns end lines, both bytes of a CR LF pair stay
// in the line).
enum class WrapKind { Text, Edit };

// One line from `start` no wider than width. Every line takes at least one
// character, so wrapping ends even when one character is wider than width.
WrappedLine WrapOneLine(CTextDC& dc, std::string_view text, size_t start, int32_t width, WrapKind kind,
                        int32_t zeroCodeWidth) {
    const bool textWrap = kind == WrapKind::Text;
    int32_t lineWidth = 0;
    size_t position = start;
    for (int32_t chars = 0; position < text.size() && chars < kMaxWrapLineChars; ++chars) {
        const size_t next = NextLanguageChar(text, position);
        const char byte = text[position];
        const bool oneByte = next == position + 1;
        // A group that would overflow this line but fits on a line of its own moves down whole:
        // with width 100, 70 used and a group of 40, the line ends before the bracket. A group
        // wider than 100 is broken like other text. At the start of a line the test is skipped,
        // because ending there would return an empty line and the caller would never advance.
        if (textWrap && byte == '[' && position > start) {
            const size_t close = text.find(']', position + 1);
            if (close != std::string_view::npos) {
                const int32_t groupWidth = MeasureWidth(dc, text.substr(position, close + 1 - position));
                if (lineWidth + groupWidth > width && groupWidth <= width) return {position, position, false};
            }
        }
        lineWidth += MeasureWidth(dc, text.substr(position, next - position));
        // The length test makes sure that the byte is a whole character and not the lead byte of a
        // longer one.
        if (oneByte && (byte == '\r' || (textWrap && byte == '\n'))) {
            const bool pair = byte == '\r' && next < text.size() && text[next] == '\n';
            // For "ab", CR, LF, "cd", text wrapping ends the line at 3, keeping the CR, and goes
            // on at 4, dropping the LF. Edit wrapping ends the line and goes on at 4, so both
            // bytes stay.
            const size_t after = pair ? next + 1 : next;
            if (textWrap) return {next, after, false};
            return {after, after, true};
        }
        // The room of the whole code is taken off at its "^"; its characters are then measured as
        // usual and add about the same width back. Until then lineWidth can be negative.
        if (textWrap && byte == '^' && IsWrapColourCode(text.substr(position))) lineWidth -= zeroCodeWidth;
        if (lineWidth > width) {
            // A first character wider than the line is taken alone; otherwise the character that
            // overflows starts the next line.
            if (position == start) return {next, next, false};
            return {position, position, false};
        }
        position = next;
    }
    // Reached at the end of the text or at the character limit.
    return {position, position, false};
}

}  // namespace

// The width and height getters both run a full GetTextExtent; a caller that needs both values can
// make one call to that instead.
int32_t UIWindow::GetTextWidth(const char* text, int32_t len, int32_t font, int32_t height, int32_t bold,
                               int32_t italic) {
    TextSize size;
    GetTextExtent(size, text, len, font, height, bold, italic);
    return size.cx;
}

int32_t UIWindow::GetTextHeight(const char* text, int32_t len, int32_t font, int32_t height, int32_t bold,
                                int32_t italic) {
    TextSize size;
    GetTextExtent(size, text, len, font, height, bold, italic);
    return size.cy;
}

// The size is zeroed first, so an empty text gives 0 by 0 without opening a text context. Callers
// in this file pass a len of 0 to have the whole text measured.
void UIWindow::GetTextExtent(TextSize& size, const char* text, int32_t len, int32_t font, int32_t height,
                             int32_t bold, int32_t italic) {
    size = TextSize{};
    const int32_t length = TextArgLength(text, len);
    if (length == 0) return;
    CTextDC dc(m_surface);
    SetTextFont(dc, font, height, bold, italic);
    dc.GetTextExtent(text, length, size);
}

// Only the first colour code is looked at. Without one, or when its colour is 0, the plain width
// is returned.
int32_t UIWindow::GetColoredTextWidth(const char* text, int32_t len, int32_t font, int32_t height,
                                      int32_t bold) {
    const int32_t width = GetTextWidth(text, len, font, height, bold, 0);
    // A null text is replaced by an empty one, since a string_view must not be built from null.
    const std::string_view whole(text != nullptr ? text : "", static_cast<size_t>(TextArgLength(text, len)));
    const size_t code = ::FindColorCode(whole);
    if (code >= whole.size()) return width;
    uint32_t colour = 0;
    ::ParseColorCode(whole.substr(code), colour);
    if (colour == 0) return width;
    const int32_t codeWidth = GetTextWidth(kZeroColourCode, 0, 0, 12, 0, 0);
    // Takes off the width of two codes and leaves 3 for each: with codes 42 wide, 2 * (3 - 42)
    // lowers the result by 78. The code is measured in font 0 at height 12, whatever font the text
    // uses.
    return width + 2 * (3 - codeWidth);
}

// Adds up the widths of the characters alone; bold tags, colour codes and line escapes take no
// room. Line breaks do not restart the sum.
int32_t UIWindow::GetTaggedTextWidth(const char* text, int32_t font, int32_t height, int32_t bold) {
    if (text == nullptr || *text == '\0') return 0;
    const std::string_view whole(text);
    CTextDC dc(m_surface);
    int32_t currentBold = bold;
    int32_t width = 0;
    size_t position = 0;
    while (position < whole.size()) {
        const TaggedTextStep step = NextTaggedTextStep(whole, position, true);
        if (step.part == TaggedTextPart::BoldOn) currentBold = 1;
        // The end of a bold part goes back to the caller's setting, so text that was asked for in
        // bold stays bold.
        if (step.part == TaggedTextPart::BoldOff) currentBold = bold;
        if (step.part == TaggedTextPart::Character) {
            // Selected again for each character, because a tag may have changed the weight since
            // the last one.
            SetTextFont(dc, font, height, currentBold, 0);
            width += MeasureWidth(dc, whole.substr(position, step.length));
        }
        position += step.length;
    }
    return width;
}

// Adds the heights of the single characters, as for text set one below another.
int32_t UIWindow::GetVerticalTextHeight(const char* text, int32_t len, int32_t font, int32_t height,
                                        int32_t bold) {
    const int32_t length = TextArgLength(text, len);
    if (length == 0) return 0;
    const std::string_view whole(text, static_cast<size_t>(length));
    const int32_t fontSwitch = FindCharsetCode(text, length);
    // Measuring starts behind the first charset code, which takes 3 bytes: a code at 0 makes it
    // start at 3. A result equal to length means there is none.
    size_t position = fontSwitch < length ? static_cast<size_t>(fontSwitch) + 3 : 0;
    CTextDC dc(m_surface);
    SetTextFont(dc, font, height, bold, 0);
    int32_t total = 0;
    while (position < whole.size()) {
        const size_t next = NextServiceChar(whole, position);
        TextSize size;
        dc.GetTextExtent(whole.data() + position, static_cast<int32_t>(next - position), size);
        total += size.cy;
        position = next;
    }
    return total;
}

const char* UIWindow::FindColorCode(const char* start, const char* end) {
    if (start == nullptr) return nullptr;
    // Returning here also keeps the difference below from being negative, which would become a
    // huge size.
    if (end == nullptr || end <= start) return start;
    return start + ::FindColorCode(std::string_view(start, static_cast<size_t>(end - start)));
}

// Returns the position moved on by the length that the free function reports, so the caller can go
// on reading from there.
const char* UIWindow::ParseColorCode(const char* position, uint32_t& colour) {
    if (position == nullptr) return nullptr;
    // Never read past the terminating 0.
    const std::string_view code(position, strnlen(position, kColourCodeLength));
    return position + ::ParseColorCode(code, colour);
}

// The leading :: is needed here and in the other members that share a name with a free function;
// without it the member would find itself and not the free function.
std::string UIWindow::StripColorCodes(std::string_view text) { return ::StripColorCodes(text); }

std::string UIWindow::StripInfoTags(std::string_view text) { return ::StripInfoTags(text); }

std::string UIWindow::StripTagMarkup(std::string_view text, std::string_view open, std::string_view close) {
    return ::StripTagMarkup(text, open, close);
}

std::string UIWindow::StripItemTags(std::string_view text) {
    return ::StripTagMarkup(text, kItemOpenTag, kItemCloseTag);
}

std::string UIWindow::StripNaviTags(std::string_view text) {
    return ::StripTagMarkup(text, kNaviOpenTag, kNaviCloseTag);
}

std::string UIWindow::StripQuestTags(std::string_view text) {
    return ::StripTagMarkup(text, kQuestOpenTag, kQuestCloseTag);
}

std::string UIWindow::StripTipBoxTags(std::string_view text) {
    return ::StripTagMarkup(text, kTipBoxOpenTag, kTipBoxCloseTag);
}

std::string UIWindow::StripUrlTags(std::string_view text) {
    return ::StripTagMarkup(text, kUrlOpenTag, kUrlCloseTag);
}

void UIWindow::ExtractTagLinks(std::string_view text, std::string_view open, std::string_view close,
                               std::vector<TagLink>& links) {
    ::ExtractTagLinks(text, open, close, links);
}

void UIWindow::ExtractNaviLinks(std::string_view text, std::vector<TagLink>& links) {
    ::ExtractTagLinks(text, kNaviOpenTag, kNaviCloseTag, links);
}

void UIWindow::ExtractTipBoxLinks(std::string_view text, std::vector<TagLink>& links) {
    ::ExtractTagLinks(text, kTipBoxOpenTag, kTipBoxCloseTag, links);
}

void UIWindow::ExtractUrlLinks(std::string_view text, std::vector<TagLink>& links) {
    ::ExtractTagLinks(text, kUrlOpenTag, kUrlCloseTag, links);
}

bool UIWindow::HasLinkTags(std::string_view text) { return ::HasLinkTags(text); }

// The result is either text itself or a buffer shared by all windows, which the next shortening
// call overwrites; a caller that keeps it must copy it.
const char* UIWindow::CutTextWithEllipsis(const char* text, int32_t width, int32_t font, int32_t height,
                                          int32_t bold) {
    static std::string result;
    if (text == nullptr) return nullptr;
    if (GetTextWidth(text, 0, font, height, bold, 0) <= width) return text;
    const std::string_view whole(text);
    CTextDC dc(m_surface);
    SetTextFont(dc, font, height, bold, 0);
    // The dots take their share first: with width 100 and dots 9 wide, the text may use 91.
    const int32_t room = width - MeasureWidth(dc, kEllipsis);
    size_t fitting = 0;
    while (fitting < whole.size()) {
        const size_t next = NextLanguageChar(whole, fitting);
        // The whole prefix is measured each time, so the width is that of the characters drawn
        // together, not a sum of single widths.
        if (MeasureWidth(dc, whole.substr(0, next)) > room) break;
        fitting = next;
    }
    // If not even the first character fits beside the dots, the uncut text is returned, although
    // it is wider than width.
    if (fitting == 0) return text;
    result.assign(whole.substr(0, fitting));
    result += kEllipsis;
    return result.c_str();
}

// Cuts by bytes, without dots, and only between characters. Its buffer is separate from that of
// CutTextWithEllipsis, but is likewise overwritten by the next call that cuts.
const char* UIWindow::CutTextToBytes(const char* text, int32_t maxBytes) {
    static std::string result;
    if (text == nullptr) return nullptr;
    const std::string_view whole(text);
    // A negative limit counts as 0; cast directly it would become a huge size and nothing would be
    // cut.
    const size_t limit = static_cast<size_t>(std::max(maxBytes, 0));
    if (whole.size() <= limit) return text;
    const size_t prefix = WholeCharPrefix(whole, limit);
    // When no whole character fits the limit, the text is returned at full length, so callers
    // cannot rely on the result being within maxBytes.
    if (prefix == 0) return text;
    result.assign(whole.substr(0, prefix));
    return result.c_str();
}

std::string UIWindow::EllipsizeString(const char* text, int32_t width) {
    if (text == nullptr) return std::string();
    // Measuring needs a surface, so a window that has none is first resized to the given width and
    // a height of 15.
    if (m_surface == nullptr) Resize(width, kEllipsizeSurfaceHeight);
    return ShortenToWidth(text, width, [this](const std::string& shown) {
        return GetTextWidth(shown.c_str(), 0, 0, 12, 0, 0);
    });
}

// The markup is turned into display text before measuring, so the dots can never cut a tag in half
// and the result holds the shown text. Unlike EllipsizeString, this does not resize a window
// without a surface.
std::string UIWindow::EllipsizeTaggedString(const char* text, int32_t width, int32_t font, int32_t height,
                                            int32_t bold) {
    if (text == nullptr) return std::string();
    const std::string shown = TaggedTextToDisplay(text);
    return ShortenToWidth(shown, width, [&](const std::string& candidate) {
        return GetTextWidth(candidate.c_str(), 0, font, height, bold, 0);
    });
}

// The order matters: the filter gets the text after the URL, navi, tip box, item and info steps,
// but before navi links are converted and quest tags removed, so it can still meet those last two.
std::string UIWindow::TaggedTextToDisplay(std::string_view text) {
    std::string shown = StripUrlTags(text);
    shown = StripNaviTags(shown);
    shown = StripTipBoxTags(shown);
    shown = StripItemTags(shown);
    shown = ::StripInfoTags(shown);
    // The filter is optional; until one is set this step is skipped.
    if (ChatLineFilterSlot()) shown = ChatLineFilterSlot()(shown);
    shown = NaviLinkToDisplay(shown);
    return StripQuestTags(shown);
}

// Replaces the filter for all windows; an empty one turns filtering off.
void UIWindow::SetChatLineFilter(ChatLineFilter filter) { ChatLineFilterSlot() = std::move(filter); }

// Returns the widths of the ended lines only. The last line is added without one, so "ab", a line
// feed and "cd" give two lines and one width.
std::vector<int32_t> UIWindow::SplitTextLines(const char* text, std::vector<std::string>& lines,
                                              int32_t width, int32_t font, int32_t height, int32_t bold) {
    lines.clear();
    std::vector<int32_t> widths;
    if (text == nullptr || *text == '\0') return widths;
    const std::string_view whole(text);
    CTextDC dc(m_surface);
    SetTextFont(dc, font, height, bold, 0);
    std::string line;
    int32_t lineWidth = 0;
    bool lineHasChars = false;
    auto endLine = [&] {
        lines.push_back(line);
        widths.push_back(lineWidth);
        line.clear();
        lineWidth = 0;
        lineHasChars = false;
    };
    size_t position = 0;
    while (position < whole.size()) {
        // A real line feed and the two characters backslash and n both end a line and appear in
        // neither line. Two in a row give an empty line.
        if (whole[position] == '\n') {
            endLine();
            ++position;
            continue;
        }
        if (whole.substr(position).starts_with("\\n")) {
            endLine();
            position += 2;
            continue;
        }
        const size_t next = NextServiceChar(whole, position);
        const std::string_view character = whole.substr(position, next - position);
        const int32_t charWidth = MeasureWidth(dc, character);
        // A line without a character is never ended for want of room.
        if (lineHasChars && lineWidth + charWidth > width) endLine();
        line.append(character);
        lineWidth += charWidth;
        lineHasChars = true;
        position = next;
    }
    // Added even when empty, so a text that ends in a line feed has an empty last line.
    lines.push_back(line);
    return widths;
}

// Works like SplitTextLines, the last line again without a width, but understands markup: bold
// tags and colour codes stay in the lines and take no room.
std::vector<int32_t> UIWindow::SplitColorTextLines(const char* text, std::vector<std::string>& lines,
                                                   int32_t width, int32_t font, int32_t height,
                                                   int32_t bold) {
    lines.clear();
    std::vector<int32_t> widths;
    if (text == nullptr || *text == '\0') return widths;
    // Without a usable width the whole text's own width is used, so only line feeds and escapes
    // end a line.
    if (width < 1) width = GetTaggedTextWidth(text, font, height, bold);
    const std::string_view whole(text);
    CTextDC dc(m_surface);
    std::string colourCode;  // the last colour code seen, carried into wrapped lines
    std::string line;
    int32_t lineWidth = 0;
    bool lineHasChars = false;
    int32_t currentBold = bold;
    auto endLine = [&](bool carryColour) {
        lines.push_back(line);
        widths.push_back(lineWidth);
        // A carried colour code starts the new line's text but adds nothing to its width, and
        // lineHasChars stays false, so the code alone cannot cause another break.
        line = carryColour ? colourCode : std::string();
        lineWidth = 0;
        lineHasChars = false;
    };
    size_t position = 0;
    while (position < whole.size()) {
        const TaggedTextStep step = NextTaggedTextStep(whole, position, true);
        const std::string_view part = whole.substr(position, step.length);
        position += step.length;
        switch (step.part) {
            case TaggedTextPart::BoldOn:
                currentBold = 1;
                line.append(part);
                continue;
            case TaggedTextPart::BoldOff:
                currentBold = bold;
                line.append(part);
                continue;
            case TaggedTextPart::ColourCode:
                colourCode = part;
                line.append(part);
                continue;
            case TaggedTextPart::LineEscape:
                // The escape starts a line without the colour code, but the code is remembered and
                // returns at the next wrap or line feed.
                endLine(false);
                continue;
            case TaggedTextPart::Character:
                break;
        }
        if (part == "\n") {
            endLine(true);
            continue;
        }
        // The weight may have changed since the last character, so the font is selected before
        // each measurement.
        SetTextFont(dc, font, height, currentBold, 0);
        const int32_t charWidth = MeasureWidth(dc, part);
        if (lineHasChars && lineWidth + charWidth > width) endLine(true);
        line.append(part);
        lineWidth += charWidth;
        lineHasChars = true;
    }
    lines.push_back(line);
    return widths;
}

// Appends to lines without clearing them. A null or empty text, or a width of 0 or less, leaves
// them as they were.
void UIWindow::WrapTextLines(const char* text, int32_t width, std::vector<std::string>& lines) {
    if (text == nullptr || *text == '\0' || width <= 0) return;
    const std::string_view whole(text);
    CTextDC dc(m_surface);
    SetTextFont(dc, kWrapFont, kWrapHeight, 0, 0);
    // Measured once, after the font is selected, and used for each colour code in the text.
    const int32_t zeroCodeWidth = MeasureWidth(dc, kZeroColourCode);
    size_t start = 0;
    for (int32_t count = 0; start < whole.size() && count < kMaxWrapLines; ++count) {
        const WrappedLine line = WrapOneLine(dc, whole, start, width, WrapKind::Text, zeroCodeWidth);
        if (line.textEnd > start) lines.emplace_back(whole.substr(start, line.textEnd - start));
        start = line.next;
    }
}

// Appends one entry to each of lines and hardBreaks per line, so the two stay in step if they had
// equal sizes before. No character is dropped: the new lines joined together give the text back.
void UIWindow::WrapEditTextLines(const char* text, std::vector<std::string>& lines,
                                 std::vector<bool>& hardBreaks, int32_t width) {
    if (text == nullptr || *text == '\0' || width <= 0) return;
    const std::string_view whole(text);
    CTextDC dc(m_surface);
    SetTextFont(dc, kWrapFont, kWrapHeight, 0, 0);
    size_t start = 0;
    while (start < whole.size()) {
        // The last argument is used only by text wrapping, so 0 will do here.
        const WrappedLine line = WrapOneLine(dc, whole, start, width, WrapKind::Edit, 0);
        lines.emplace_back(whole.substr(start, line.textEnd - start));
        hardBreaks.push_back(line.hardBreak);
        // Each line takes at least one character, so this moves forward and the loop ends without
        // a line limit.
        start = line.next;
    }
}

std::string UIWindow::ReverseText(std::string_view text) { return ::ReverseText(text); }
