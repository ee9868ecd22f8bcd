#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Scanning of the texts that windows show: character stepping, colour codes
// ("^" and six hexadecimal digits RRGGBB), bold markers ("^b", "^/b") and the
// link markup of tagged texts ("<ITEM>", "<NAVI>", "<INFO>" ...). Texts are
// bytes in the game's code page; nothing here measures or draws.

// The tag strings of the link markup.
inline constexpr std::string_view kItemOpenTag = "<ITEM>";
inline constexpr std::string_view kItemCloseTag = "</ITEM>";
inline constexpr std::string_view kNaviOpenTag = "<NAVI>";
inline constexpr std::string_view kNaviCloseTag = "</NAVI>";
inline constexpr std::string_view kQuestOpenTag = "<QUEST>";
inline constexpr std::string_view kQuestCloseTag = "</QUEST>";
inline constexpr std::string_view kTipBoxOpenTag = "<TIPBOX>";
inline constexpr std::string_view kTipBoxCloseTag = "</TIPBOX>";
inline constexpr std::string_view kUrlOpenTag = "<URL>";
inline constexpr std::string_view kUrlCloseTag = "</URL>";
inline constexpr std::string_view kInfoOpenTag = "<INFO>";
inline constexpr std::string_view kInfoCloseTag = "</INFO>";
inline constexpr std::string_view kItemLinkTag = "<ITEML>";

// A colour code is the caret and six hexadecimal digits.
inline constexpr size_t kColourCodeLength = 7;
inline constexpr std::string_view kBoldOnMarker = "^b";
inline constexpr std::string_view kBoldOffMarker = "^/b";

// One clickable part of a tagged text: where its visible text starts in the
// displayed text (bytes), two values for the caller, the visible text and
// the hidden data of its "<INFO>" section.
struct TagLink {
    int32_t offset = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
    std::string text;
    std::string data;
};

// The byte length of a text argument: `len` when it is above 0, else up to
// the terminating 0; 0 for a null text.
int32_t TextArgLength(const char* text, int32_t len);

// The offset of the character after the one at `offset`, by the lead bytes
// of the service's code page; never past the end of `text`.
size_t NextServiceChar(std::string_view text, size_t offset);
// The same by the current language object's stepping (the service's code
// page when there is none): what line wrapping and cutting use.
size_t NextLanguageChar(std::string_view text, size_t offset);

// What a text with colour codes and bold markers holds at one position.
enum class TaggedTextPart {
    Character,   // one character (service stepping)
    BoldOn,      // "^b"
    BoldOff,     // "^/b": back to the caller's bold setting
    ColourCode,  // "^RRGGBB"
    LineEscape,  // backslash and n, when asked for
};
struct TaggedTextStep {
    TaggedTextPart part = TaggedTextPart::Character;
    size_t length = 0;
};
// The part at `offset` (inside the text). The bold markers are tested before
// colour codes, so "^b" followed by five hexadecimal digits is a bold marker.
TaggedTextStep NextTaggedTextStep(std::string_view text, size_t offset, bool lineEscapes);

// The first character position (stepping by characters) where a whole colour
// code starts; text.size() when there is none.
size_t FindColorCode(std::string_view text);
// When text starts with "^": the GDI colour (0x00BBGGRR) of the six
// characters after it, a character that is not a hexadecimal digit counting
// 0, stored in `colour`, and the number of bytes the code takes (7, fewer
// when the text ends sooner). Otherwise 0 and `colour` is left alone.
size_t ParseColorCode(std::string_view text, uint32_t& colour);
// True when the text starts with "^" and six hexadecimal digits.
bool StartsWithColorCode(std::string_view text);
std::string StripColorCodes(std::string_view text);

// Every "<INFO>" ... "</INFO>" section removed, tags and content. An
// "<INFO>" without a closing tag after it stays as plain text.
std::string StripInfoTags(std::string_view text);
// Every open ... close pair removed, the text between them kept. An open tag
// without a close tag after it stays as plain text.
std::string StripTagMarkup(std::string_view text, std::string_view open, std::string_view close);
// One record per open ... close section, appended to `links`; the offsets are
// positions in the text as shown (without the tags and the "<INFO>" sections).
void ExtractTagLinks(std::string_view text, std::string_view open, std::string_view close,
                     std::vector<TagLink>& links);
// True when the text holds any of "<URL>", "<ITEM>", "<TIPBOX>", "<NAVI>",
// "<ITEML>", "<QUEST>".
bool HasLinkTags(std::string_view text);

// The first navigation link "<NAVIL>" name x y "</NAVIL>" (x and y two
// base-62 digits each) replaced by its display form "<name x,y>", or "<name>"
// when both coordinates are above 999. No link: the text unchanged; a link
// without its closing tag: an empty text.
std::string NaviLinkToDisplay(std::string_view text);

// The length of the longest prefix of whole characters (language stepping)
// that has at most maxBytes bytes.
size_t WholeCharPrefix(std::string_view text, size_t maxBytes);
// The characters of the first 255 bytes of the text in reverse order,
// double-byte characters kept whole.
std::string ReverseText(std::string_view text);
