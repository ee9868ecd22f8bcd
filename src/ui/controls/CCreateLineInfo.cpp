/*
 * Turns one tagged text into rows of windows in two passes over shared member state. The first
 * pass walks the unescaped text and cuts it into segments, each stamped with the colour, height,
 * bold and italic in force at that point. The second measures the segments with the owner's fonts,
 * wraps them at the pixel width using a running pen position, and creates text windows or link
 * buttons. A last step gives the windows their coordinates. The constructor runs all this in
 * order, and the object owns the windows until TakeLines hands them over.
 */
#include "ui/controls/CCreateLineInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>

#include "3dlib/CTextDC.h"
#include "data/ItemRecord.h"
#include "platform/AsciiCase.h"
#include "resource/StringUtils.h"
#include "ui/CTagMgr.h"
#include "ui/GdiColour.h"
#include "ui/UIWindow.h"
#include "ui/WindowTextScan.h"
#include "ui/controls/LineCutterUIText.h"
#include "ui/controls/TextLineBreaking.h"
#include "ui/controls/UITextButton.h"

namespace {

constexpr int32_t kDefaultFont = 0;
constexpr int32_t kLinkFontHeight = 12;
constexpr std::string_view kLineFeed = "\n";


constexpr uint32_t kWebLinkColour = Rgb(0, 163, 230);
constexpr uint32_t kWebLinkHoverColour = Rgb(0, 183, 239);
constexpr uint32_t kLinkColour = Rgb(74, 147, 244);
constexpr uint32_t kLinkHoverColour = Rgb(100, 120, 255);

// The spans a text may hold, tested in this order.
struct SpanTags {
    std::string_view open;
    std::string_view close;
    int32_t kind = 0;
};
constexpr SpanTags kSpanTags[] = {
    {kUrlOpenTag, kUrlCloseTag, CCreateLineInfo::kUrlSpan},
    {kItemOpenTag, kItemCloseTag, CCreateLineInfo::kItemSpan},
    {kItemLinkOpenTag, kItemLinkCloseTag, CCreateLineInfo::kItemLinkSpan},
    {kNaviOpenTag, kNaviCloseTag, CCreateLineInfo::kNaviSpan},
    {kNaviLinkOpenTag, kNaviLinkCloseTag, CCreateLineInfo::kNaviLinkSpan},
    {kMsgRefOpenTag, kMsgRefCloseTag, CCreateLineInfo::kMessageSpan},
    {kQuestOpenTag, kQuestCloseTag, CCreateLineInfo::kQuestSpan},
    {kTipBoxOpenTag, kTipBoxCloseTag, CCreateLineInfo::kTipBoxSpan},
};

const SpanTags* FindSpanTags(int32_t kind) {
    for (const SpanTags& tags : kSpanTags) {
        if (tags.kind == kind) return &tags;
    }
    return nullptr;
}

// The span kinds that BuildLines turns into buttons through PlaceLink. Message spans are not among
// them, because they are expanded and placed as ordinary text.
bool IsLinkKind(int32_t kind) {
    return kind == CCreateLineInfo::kUrlSpan || kind == CCreateLineInfo::kNaviSpan ||
           kind == CCreateLineInfo::kItemSpan || kind == CCreateLineInfo::kTipBoxSpan ||
           kind == CCreateLineInfo::kQuestSpan;
}

// The cast matters for code-page bytes above 0x7F: where char is signed they are negative, and the
// <cctype> functions are undefined for such values.
bool LinkIsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool IsBlankSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The position of `word` in `text`, letters compared in any case.
size_t FindIgnoringCase(std::string_view text, std::string_view word) {
    // Both sides are folded in copies, so the caller's text keeps its case. ApplyFontTag cuts the
    // original text at the position found here, so folding must not change the length.
    std::string folded(text);
    platform::FoldAsciiInPlace(folded);
    std::string foldedWord(word);
    platform::FoldAsciiInPlace(foldedWord);
    return folded.find(foldedWord);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && platform::EqualsIgnoringAsciiCase(text.substr(0, word.size()), word);
}

// What follows the first '=' of an attribute ("SIZE=14"), or nothing when
// there is no '=' after at least one other character.
bool AttributeValue(std::string_view attribute, std::string_view& value) {
    const size_t equals = attribute.find('=');
    if (equals == std::string_view::npos || equals == 0) return false;
    value = attribute.substr(equals + 1);
    while (!value.empty() && IsBlankSpace(value.front())) value.remove_prefix(1);
    return true;
}

// A decimal number with an optional sign at the start of the value, held
// within the font height limit.
bool ReadHeightValue(std::string_view attribute, int32_t& height) {
    std::string_view value;
    if (!AttributeValue(attribute, value)) return false;
    bool negative = false;
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    if (value.empty() || !std::isdigit(static_cast<unsigned char>(value.front()))) return false;
    int32_t magnitude = 0;
    for (char c : value) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        // Clamping after each digit also keeps the multiplication from overflowing: "9999" goes 9,
        // 99, 512, 512, and the largest value before the clamp is 5129.
        magnitude = std::min(magnitude * 10 + (c - '0'), CCreateLineInfo::kMaxTagFontHeight);
    }
    // The sign is put back after the clamp, so the result lies between -512 and 512. Zero is
    // passed on, and ApplyFontTag ignores it.
    height = negative ? -magnitude : magnitude;
    return true;
}

// Up to six characters before a blank, all hexadecimal digits, read as RRGGBB.
bool ReadColourValue(std::string_view attribute, uint32_t& colour) {
    std::string_view value;
    if (!AttributeValue(attribute, value)) return false;
    size_t length = 0;
    while (length < value.size() && length < 6 && !IsBlankSpace(value[length])) ++length;
    if (length == 0) return false;
    uint32_t rgb = 0;
    // One character that is no hexadecimal digit rejects the whole value and leaves `colour`
    // untouched. Fewer than six digits fill the low end, so "FF" reads as 0x0000FF, which is pure
    // blue, while "FF8000" gives red 255, green 128, blue 0.
    for (char c : value.substr(0, length)) {
        if (!LinkIsHexDigit(c)) return false;
        rgb = rgb * 16 + static_cast<uint32_t>(
                             std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    colour = Rgb(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
    return true;
}

// Every piece between the commas is an argument, the last one too, even empty.
std::vector<std::string> SplitArguments(std::string_view text) {
    std::vector<std::string> arguments;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        // The result holds at least one entry: "a,b," gives "a", "b" and "", and an empty text
        // gives one empty argument.
        if (comma == std::string_view::npos) {
            arguments.emplace_back(text.substr(start));
            return arguments;
        }
        arguments.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

}  // namespace

// The style word only sets the starting depths, so a "</B>" in the text can end a bold that came
// from the caller. With 0x0101 both depths start at 1, and a nested "<B>" raises the bold depth to
// 2 without changing the look.
CCreateLineInfo::CCreateLineInfo(UIWindow* owner, const char* text, int32_t width, int32_t lineGap,
                                 uint32_t colour, int32_t height, uint16_t styleWord, bool outlined,
                                 uint32_t outlineColour)
    : m_owner(owner),
      m_width(width),
      m_lineGap(lineGap),
      m_boldDepth((styleWord & 0xFF) != 0 ? 1 : 0),
      m_italicDepth((styleWord >> 8) != 0 ? 1 : 0),
      m_baseHeight(height),
      m_height(height),
      m_baseColour(colour),
      m_colour(colour),
      m_outlined(outlined),
      m_outlineColour(outlineColour) {
    // This return leaves no line at all, whereas an empty text still gets the one empty line that
    // BuildLines starts with.
    if (owner == nullptr || text == nullptr) return;
    m_text = text;
    // Unescaping comes before the cutting, so codes and tags are recognised in the unescaped text.
    UnescapeText(m_text);
    CutIntoSegments();
    BuildLines();
    ArrangeLines();
}

CCreateLineInfo::~CCreateLineInfo() {
    for (Line& line : m_lines) {
        for (UIWindow* window : line) window->DeleteThis(1);
    }
}

// What `lines` held before is dropped without deleting its windows, so the caller must have dealt
// with them. Clearing the moved-from member makes sure the destructor finds nothing left to
// delete.
void CCreateLineInfo::TakeLines(std::vector<Line>& lines) {
    lines = std::move(m_lines);
    m_lines.clear();
}

// ---- Cutting the text into segments ----

void CCreateLineInfo::CutIntoSegments() {
    size_t position = 0;
    while (position < m_text.size()) {
        // The first function that recognises something at this position moves `position` past it
        // and wins. Only when all four decline is the character taken as text, and that step
        // advances by at least one byte, so malformed tags cannot stall the loop.
        if (TakeColourCode(position) || TakeItemName(position) || TakeLinkSpan(position) ||
            TakeStyleTag(position)) {
            continue;
        }
        TakeCharacter(position);
    }
}

bool CCreateLineInfo::TakeColourCode(size_t& position) {
    const std::string_view rest = std::string_view(m_text).substr(position);
    if (!StartsWithColorCode(rest)) return false;
    position += ParseColorCode(rest, m_colour);
    // A colour code also replaces the base colour, so it outlasts an enclosing FONT tag: once the
    // last open one is closed, the text falls back to this colour and not to the one given to the
    // constructor.
    m_baseColour = m_colour;
    m_newSegment = true;
    return true;
}

bool CCreateLineInfo::TakeItemName(size_t& position) {
    const char* start = m_text.data() + position;
    const char* end = m_text.data() + m_text.size();
    int32_t length = 0;
    int32_t itemId = 0;
    if (!FindItemIdTag(start, end, length, itemId)) return false;
    // The marker takes the whole run of hexadecimal characters; the id is
    // read from its first digits.
    position += static_cast<size_t>(length);
    while (position < m_text.size() && LinkIsHexDigit(m_text[position])) ++position;
    ITEM_RECORD record;
    record.SetItemId(itemId);
    std::string name;
    record.CopyName(name);
    // The line feeds on both sides give the item name a line of its own, whatever text surrounds
    // it.
    AddSegment(std::string(kLineFeed), kPlainText);
    AddSegment(std::move(name), kPlainText);
    AddSegment(std::string(kLineFeed), kPlainText);
    m_newSegment = true;
    return true;
}

bool CCreateLineInfo::TakeLinkSpan(size_t& position) {
    const std::string_view rest = std::string_view(m_text).substr(position);
    for (const SpanTags& tags : kSpanTags) {
        if (!rest.starts_with(tags.open)) continue;
        const size_t close = rest.find(tags.close, tags.open.size());
        // An opening tag without its closing tag is no span. The position stays put, and the
        // characters go on to the style tag test and then to plain text.
        if (close == std::string_view::npos) return false;
        const size_t spanLength = close + tags.close.size();
        // The segment keeps both tags and everything between them, because PlaceLink and the
        // message expansion read the raw span later. The first closing tag ends the span, so spans
        // of one kind do not nest.
        AddSegment(std::string(rest.substr(0, spanLength)), tags.kind);
        m_newSegment = true;
        position += spanLength;
        return true;
    }
    return false;
}

bool CCreateLineInfo::TakeStyleTag(size_t& position) {
    if (m_text[position] != '<') return false;
    const size_t close = m_text.find('>', position + 1);
    if (close == std::string::npos) return false;
    const std::string_view name = std::string_view(m_text).substr(position + 1, close - position - 1);
    // An unknown name leaves the '<' to be taken as an ordinary character, so a text such as "a
    // <3> b" keeps its brackets.
    if (!ApplyStyleTag(name)) return false;
    position = close + 1;
    return true;
}

bool CCreateLineInfo::ApplyStyleTag(std::string_view name) {
    using platform::EqualsIgnoringAsciiCase;
    // A prefix is enough here because the attributes follow in the same name. A FONT tag with no
    // usable attribute is still swallowed and not shown.
    if (StartsWithIgnoringCase(name, "FONT")) {
        ApplyFontTag(name);
    } else if (EqualsIgnoringAsciiCase(name, "/FONT")) {
        CloseFontTag();
    } else if (EqualsIgnoringAsciiCase(name, "B")) {
        // Only the step from 0 to 1 changes how the text looks, so only that one breaks the
        // segment. Likewise a closing tag breaks it only on reaching 0: in "<B>a<B>b</B>c</B>" all
        // three letters are bold and share one segment.
        if (m_boldDepth++ == 0) m_newSegment = true;
    } else if (EqualsIgnoringAsciiCase(name, "I")) {
        if (m_italicDepth++ == 0) m_newSegment = true;
    } else if (EqualsIgnoringAsciiCase(name, "/B")) {
        if (--m_boldDepth == 0) m_newSegment = true;
    } else if (EqualsIgnoringAsciiCase(name, "/I")) {
        if (--m_italicDepth == 0) m_newSegment = true;
    } else {
        return false;
    }
    return true;
}

void CCreateLineInfo::ApplyFontTag(std::string_view name) {
    bool changed = false;
    const size_t sizeAt = FindIgnoringCase(name, "SIZE");
    if (sizeAt != std::string_view::npos) {
        int32_t height = 0;
        if (ReadHeightValue(name.substr(sizeAt), height) && height != 0) m_height = height;
        // A SIZE attribute counts as a change even when its number is zero or unreadable. The
        // height then stays as it was, but an entry is still pushed for the closing tag to remove.
        changed = true;
    }
    const size_t colourAt = FindIgnoringCase(name, "COLOR");
    if (colourAt != std::string_view::npos && ReadColourValue(name.substr(colourAt), m_colour))
        changed = true;
    if (!changed) return;
    // The entry records the full state after the tag, not the state before it, so a tag that sets
    // only the size also carries the current colour.
    m_styleStack.push_back({m_height, m_colour});
    m_newSegment = true;
}

// The style returns to the entry below the removed one, or to the base values when none is left.
// With a base height of 12 and sizes 14 and 20 opened in turn, the first close gives 14 and the
// second 12. A surplus closing tag just restores the base values.
void CCreateLineInfo::CloseFontTag() {
    if (!m_styleStack.empty()) m_styleStack.pop_back();
    m_height = m_styleStack.empty() ? m_baseHeight : m_styleStack.back().height;
    m_colour = m_styleStack.empty() ? m_baseColour : m_styleStack.back().colour;
    m_newSegment = true;
}

void CCreateLineInfo::TakeCharacter(size_t& position) {
    const char c = m_text[position];
    // A character may take several bytes in the code page, and they must stay together. The lower
    // bound of one byte guarantees progress.
    const size_t next = std::max(NextServiceChar(m_text, position), position + 1);
    if (c == '\n') {
        AddSegment(std::string(kLineFeed), kPlainText);
        m_newSegment = true;
    } else if (c == ' ') {
        // A blank joins the word before it even when a style change is pending, and then ends that
        // segment, so "ab cd" becomes "ab " and "cd". These word segments are the units that
        // PlaceText wraps. After a line feed or a link the blank starts a segment of its own.
        if (!LastSegmentTakesText()) StartSegment(kPlainText);
        m_segments.back().text.push_back(' ');
        // Carriage returns are dropped, so CR LF and a bare line feed both give one line break.
        m_newSegment = true;
    } else if (c != '\r') {
        if (m_newSegment || !LastSegmentTakesText()) StartSegment(kPlainText);
        m_segments.back().text.append(m_text, position, next - position);
    }
    position = next;
}

LineTextStyle CCreateLineInfo::CurrentStyle() const {
    LineTextStyle style;
    style.colour = m_colour;
    style.height = m_height;
    style.bold = m_boldDepth > 0 ? 1 : 0;
    style.italic = m_italicDepth > 0 ? 1 : 0;
    return style;
}

bool CCreateLineInfo::LastSegmentTakesText() const {
    return !m_segments.empty() && m_segments.back().kind == kPlainText && m_segments.back().text != kLineFeed;
}

// Starting a segment clears the pending break, which is why callers that want the next text kept
// apart set m_newSegment after adding theirs, not before.
void CCreateLineInfo::StartSegment(int32_t kind) {
    m_segments.push_back({std::string(), CurrentStyle(), kind});
    m_newSegment = false;
}

void CCreateLineInfo::AddSegment(std::string text, int32_t kind) {
    StartSegment(kind);
    m_segments.back().text = std::move(text);
}

// ---- Building the lines ----

void CCreateLineInfo::BuildLines() {
    // There must be a line before anything is placed, because the window makers append to
    // m_lines.back().
    m_lines.assign(1, Line());
    m_penX = 0;
    for (const LineSegment& segment : m_segments) {
        if (segment.kind == kPlainText) {
            if (segment.text == kLineFeed) {
                StartLine();
            } else {
                PlaceText(segment.text, segment.style);
            }
        } else if (IsLinkKind(segment.kind)) {
            PlaceLink(segment);
        } else if (segment.kind == kMessageSpan) {
            // The expanded message is placed as one run, not word by word, so it moves to the next
            // line as a whole and is cut between characters only when it is wider than a full
            // line.
            PlaceText(CTagMgr::ExpandMessageRefs(segment.text), segment.style);
        }
    }
}

void CCreateLineInfo::StartLine() {
    m_lines.emplace_back();
    m_penX = 0;
}

void CCreateLineInfo::PlaceText(const std::string& text, const LineTextStyle& style) {
    const int32_t width = Measure(text, style).cx;
    if (width <= m_width) {
        // A run that fits a full line is never split. With a width of 100 and the pen at 70, a run
        // of 40 pixels goes to a new line and leaves the pen at 40.
        if (m_penX + width > m_width) StartLine();
        if (UIWindow* window = MakeTextWindow(text, style)) m_penX += window->m_width;
        return;
    }
    // Too wide for any line: the head fills the current line, the rest takes whole lines.
    const size_t head = FittingPrefix(text, m_width - m_penX, style);
    if (UIWindow* window = MakeTextWindow(std::string_view(text).substr(0, head), style))
        m_penX += window->m_width;
    for (std::string_view piece : CutToWidth(std::string_view(text).substr(head), style)) {
        StartLine();
        UIWindow* window = MakeTextWindow(piece, style);
        // The pen ends after the last piece, so the next segment can continue on that line.
        m_penX = window != nullptr ? window->m_width : 0;
    }
}

void CCreateLineInfo::PlaceLink(const LineSegment& segment) {
    const SpanTags* tags = FindSpanTags(segment.kind);
    if (tags == nullptr) return;
    const std::string_view span = segment.text;
    const size_t open = span.find(tags->open);
    if (open == std::string_view::npos) return;
    const size_t shownStart = open + tags->open.size();
    const size_t info = span.find(kInfoOpenTag, shownStart);
    // The shown text runs from the opening tag to the info tag, and the arguments lie inside the
    // info part. With "<URL>Site<INFO>a,b</INFO></URL>" the caption is "Site" and the arguments
    // are "a" and "b". A span without a complete info part produces no window.
    if (info == std::string_view::npos) return;
    const size_t argumentStart = info + kInfoOpenTag.size();
    const size_t infoClose = span.find(kInfoCloseTag, argumentStart);
    if (infoClose == std::string_view::npos) return;
    // Colour codes are removed before measuring, since the buttons use the fixed link colours and
    // the codes would otherwise count towards the width.
    const std::string shown = StripColorCodes(span.substr(shownStart, info - shownStart));
    const std::vector<std::string> arguments =
        SplitArguments(span.substr(argumentStart, infoClose - argumentStart));

    const int32_t width = Measure(shown, segment.style).cx;
    if (width > m_width) {
        // Unlike long text, a long link does not use up the rest of the current line: even its
        // first piece starts a new one. Each piece becomes a button with the full argument list.
        for (std::string_view piece : CutToWidth(shown, segment.style)) {
            StartLine();
            UIWindow* button = MakeLinkButton(piece, segment.style, segment.kind, arguments);
            m_penX = button != nullptr ? button->m_width : 0;
        }
        return;
    }
    if (m_penX + width > m_width) StartLine();
    if (UIWindow* button = MakeLinkButton(shown, segment.style, segment.kind, arguments))
        m_penX += button->m_width;
}

// The pieces are views into `text`, so its storage must outlive the returned list.
std::vector<std::string_view> CCreateLineInfo::CutToWidth(std::string_view text,
                                                          const LineTextStyle& style) const {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        size_t length = FittingPrefix(text, m_width, style);
        // A character wider than a whole line still takes a line of its own.
        if (length == 0) length = NextServiceChar(text, 0);
        pieces.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return pieces;
}

UIWindow* CCreateLineInfo::MakeTextWindow(std::string_view text, const LineTextStyle& style) {
    if (text.empty()) return nullptr;
    const std::string run(text);
    const TextSize size = Measure(run, style);
    auto* window = new LineCutter::UIText();
    if (m_outlined) {
        // An outlined run gets a window two pixels wider and higher than its text. The pen
        // advances by the window's width, so those pixels count when the next run is placed.
        const int32_t width = m_owner->GetTextWidth(run.c_str(), static_cast<int32_t>(run.size()),
                                                    kDefaultFont, style.height, style.bold, style.italic);
        window->Create(width + 2, size.cy + 2);
    } else {
        window->Create(size.cx, size.cy);
    }
    window->m_colour = style.colour;
    window->m_fontHeight = style.height;
    window->m_bold = style.bold;
    window->m_italic = style.italic;
    window->m_outlined = m_outlined ? 1 : 0;
    window->m_outlineColour = m_outlineColour;
    window->m_text = run;
    // From here on the line owns the window, and the returned pointer serves only to read its
    // width.
    m_lines.back().push_back(window);
    return window;
}

UIWindow* CCreateLineInfo::MakeLinkButton(std::string_view text, const LineTextStyle& style, int32_t kind,
                                          const std::vector<std::string>& arguments) {
    if (text.empty() || arguments.empty()) return nullptr;
    const std::string caption(text);
    const bool web = kind == kUrlSpan;
    auto* button = new UITextButton();
    button->SetTextAndStyle(caption.c_str(), web ? kWebLinkColour : kLinkColour, kDefaultFont,
                            kLinkFontHeight, false, true);
    button->m_hoverColour = web ? kWebLinkHoverColour : kLinkHoverColour;
    // The id carries the span kind, which lets whoever receives the button tell a web link from an
    // item or quest link.
    button->m_id = kind;
    button->FitToWidth(Measure(caption, style).cx + 1, button->m_height);
    button->m_linkArgs = arguments;
    m_lines.back().push_back(button);
    return button;
}

TextSize CCreateLineInfo::Measure(std::string_view text, const LineTextStyle& style) const {
    TextSize size;
    if (text.empty()) return size;
    // The copy provides the terminating zero that a view into a longer text lacks.
    const std::string run(text);
    m_owner->GetTextExtent(size, run.c_str(), static_cast<int32_t>(run.size()), kDefaultFont, style.height,
                           style.bold, style.italic);
    return size;
}

size_t CCreateLineInfo::FittingPrefix(std::string_view text, int32_t room, const LineTextStyle& style) const {
    size_t length = 0;
    int32_t used = 0;
    while (length < text.size()) {
        const size_t next = std::max(NextServiceChar(text, length), length + 1);
        used += Measure(text.substr(length, next - length), style).cx;
        // With characters of 8 pixels and a room of 30, three fit (24) and the fourth would reach
        // 32, so the length covers three. A negative room gives 0. The cut never falls inside a
        // multi-byte character.
        if (used > room) break;
        length = next;
    }
    return length;
}

// Two passes are needed for each line, because the tallest window must be known before any can be
// set on the common bottom edge. In a line with heights 14 and 18 starting at 0, the first window
// gets y 4 and the second y 0.
void CCreateLineInfo::ArrangeLines() {
    int32_t top = 0;
    for (const Line& line : m_lines) {
        int32_t lineHeight = 0;
        for (const UIWindow* window : line) lineHeight = std::max(lineHeight, window->m_height);
        int32_t x = 0;
        for (UIWindow* window : line) {
            window->Move(x, top + lineHeight - window->m_height);
            x += window->m_width;
        }
        // A line without windows has height 0 and moves the next one down by the line gap only.
        top += lineHeight + m_lineGap;
    }
}
