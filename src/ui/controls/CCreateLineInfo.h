#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class UIWindow;
struct TextSize;

// The style a run of laid-out text is drawn in.
struct LineTextStyle {
    uint32_t colour = 0;  // 0x00BBGGRR
    int32_t height = 12;
    uint8_t bold = 0;
    uint8_t italic = 0;
};

// A piece of a tagged text in one style: a word with the blanks after it, a
// line feed, an item name, or a whole link span with both of its tags.
struct LineSegment {
    std::string text;
    LineTextStyle style;
    int32_t kind = 0;
};

// Lays one tagged text out into rows of small windows that fit a pixel width:
// runs of styled text become LineCutter::UIText windows and link spans become
// UITextButton windows whose id is the span kind and whose m_linkArgs hold
// the span's arguments. The text may switch colour ("^RRGGBB", "<FONT
// COLOR=RRGGBB>"), size ("<FONT SIZE=n>"), bold and italic ("<B>", "<I>"),
// name an item ("^nItemID^" and its id), hold message references ("<MSG>")
// and link spans ("<URL>", "<ITEM>", "<NAVI>", "<QUEST>", "<TIPBOX>" with the
// shown text, then the arguments in "<INFO>"..."</INFO>"). Everything is
// measured with the owner window's fonts; the whole layout happens in the
// constructor, and the windows of a line share their bottom edge.
class CCreateLineInfo {
public:
    using Line = std::vector<UIWindow*>;

    // Segment kinds: plain text, and the link span kinds (the window ids of
    // their buttons).
    static constexpr int32_t kPlainText = 551;
    static constexpr int32_t kUrlSpan = 422;
    static constexpr int32_t kNaviSpan = 423;
    static constexpr int32_t kItemSpan = 449;
    static constexpr int32_t kItemLinkSpan = 486;
    static constexpr int32_t kTipBoxSpan = 502;
    static constexpr int32_t kQuestSpan = 524;
    static constexpr int32_t kNaviLinkSpan = 547;
    static constexpr int32_t kMessageSpan = 548;

    // A font height read from a "<FONT SIZE=n>" tag is kept within this many
    // pixels (either sign), so that a text cannot ask for windows of absurd size.
    static constexpr int32_t kMaxTagFontHeight = 512;

    // Lays `text` out in lines of `width` pixels, `lineGap` pixels apart.
    // The low byte of `styleWord` turns bold on, the high byte italic. With
    // a null owner or a null text the layout stays empty.
    CCreateLineInfo(UIWindow* owner, const char* text, int32_t width, int32_t lineGap, uint32_t colour,
                    int32_t height, uint16_t styleWord, bool outlined, uint32_t outlineColour);
    // Deletes the windows that were not taken.
    virtual ~CCreateLineInfo();

    CCreateLineInfo(const CCreateLineInfo&) = delete;
    CCreateLineInfo& operator=(const CCreateLineInfo&) = delete;

    // Hands the rows of windows over; the caller owns the windows from now
    // on. Each window is placed relative to the top-left corner of the
    // block and has no parent yet.
    void TakeLines(std::vector<Line>& lines);

    const std::vector<LineSegment>& GetSegments() const { return m_segments; }

private:
    // ---- Cutting the text into segments ----
    void CutIntoSegments();
    bool TakeColourCode(size_t& position);
    bool TakeItemName(size_t& position);
    bool TakeLinkSpan(size_t& position);
    bool TakeStyleTag(size_t& position);
    void TakeCharacter(size_t& position);
    // False for a name that is no style tag.
    bool ApplyStyleTag(std::string_view name);
    void ApplyFontTag(std::string_view name);
    void CloseFontTag();
    LineTextStyle CurrentStyle() const;
    // True when the last segment is plain text that a blank or a character
    // may be added to (not a line feed, not a link span).
    bool LastSegmentTakesText() const;
    void StartSegment(int32_t kind);
    void AddSegment(std::string text, int32_t kind);

    // ---- Building the lines ----
    void BuildLines();
    void StartLine();
    void PlaceText(const std::string& text, const LineTextStyle& style);
    void PlaceLink(const LineSegment& segment);
    // The text cut into pieces that each fit the whole width; every piece
    // holds at least one character.
    std::vector<std::string_view> CutToWidth(std::string_view text, const LineTextStyle& style) const;
    UIWindow* MakeTextWindow(std::string_view text, const LineTextStyle& style);
    UIWindow* MakeLinkButton(std::string_view text, const LineTextStyle& style, int32_t kind,
                             const std::vector<std::string>& arguments);
    TextSize Measure(std::string_view text, const LineTextStyle& style) const;
    // The length of the longest prefix whose characters, each measured
    // alone, add up to at most `room` pixels.
    size_t FittingPrefix(std::string_view text, int32_t room, const LineTextStyle& style) const;
    void ArrangeLines();

    UIWindow* m_owner = nullptr;  // not owned
    int32_t m_width = 0;
    int32_t m_lineGap = 0;
    int32_t m_boldDepth = 0;
    int32_t m_italicDepth = 0;
    int32_t m_baseHeight = 12;
    int32_t m_height = 12;
    uint32_t m_baseColour = 0;
    uint32_t m_colour = 0;
    bool m_outlined = false;
    uint32_t m_outlineColour = 0;
    struct FontEntry {
        int32_t height = 0;
        uint32_t colour = 0;
    };
    std::vector<FontEntry> m_styleStack;
    bool m_newSegment = true;
    std::string m_text;
    std::vector<LineSegment> m_segments;
    std::vector<Line> m_lines;  // the windows are owned until TakeLines
    int32_t m_penX = 0;
};
