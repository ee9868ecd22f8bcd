/*
 * Steps through code-page text and finds, parses or removes the markup in it. Two kinds of
 * stepping are used: the colour code, tagged step and reversing functions follow the service's
 * code page, while WholeCharPrefix follows the current language object. The strip functions
 * consume a view from the front and append the kept pieces to a new string. ExtractTagLinks relies
 * on StripInfoTags so that its offsets count only displayed bytes.
 */
#include "ui/WindowTextScan.h"

#include <algorithm>
#include <cstring>

#include "3dlib/TextDrawing.h"
#include "framework/CLanguage.h"
#include "platform/CodePage.h"
#include "ui/CTagMgr.h"

namespace {

constexpr size_t kReverseTextMax = 255;

int32_t HexDigitValue(char byte) {
    if (byte >= '0' && byte <= '9') return byte - '0';
    if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
    if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
    return 0;
}

}  // namespace

int32_t TextArgLength(const char* text, int32_t len) {
    if (text == nullptr) return 0;
    // A positive length is taken as given, so such a text needs no terminator; zero and negative
    // lengths fall back to strlen.
    if (len > 0) return len;
    return static_cast<int32_t>(std::strlen(text));
}

size_t NextServiceChar(std::string_view text, size_t offset) {
    return platform::NextCharOffset(GetLanguageSettings().codePage, text, offset);
}

size_t NextLanguageChar(std::string_view text, size_t offset) {
    if (offset >= text.size()) return text.size();
    const CLanguage* language = GetLanguageSettings().current;
    if (language == nullptr) return NextServiceChar(text, offset);
    const char* start = text.data() + offset;
    const char* next = language->CharNext(start, text.size() - offset);
    // A language object that does not step (an embedded 0) still moves one byte.
    const size_t step = std::max<size_t>(static_cast<size_t>(next - start), 1);
    // The clamp keeps the result inside the view even if a step reaches beyond its last byte.
    return std::min(offset + step, text.size());
}

bool StartsWithColorCode(std::string_view text) {
    return IsColourCode(text.data(), text.data() + text.size());
}

TaggedTextStep NextTaggedTextStep(std::string_view text, size_t offset, bool lineEscapes) {
    // substr throws when the start is past the end, so the offset is clamped first.
    const std::string_view rest = text.substr(std::min(offset, text.size()));
    if (rest.starts_with(kBoldOnMarker)) return {TaggedTextPart::BoldOn, kBoldOnMarker.size()};
    if (rest.starts_with(kBoldOffMarker)) return {TaggedTextPart::BoldOff, kBoldOffMarker.size()};
    if (StartsWithColorCode(rest)) return {TaggedTextPart::ColourCode, kColourCodeLength};
    // This matches two bytes, a backslash and the letter n, not a newline byte.
    if (lineEscapes && rest.starts_with("\\n")) return {TaggedTextPart::LineEscape, 2};
    return {TaggedTextPart::Character, NextServiceChar(text, offset) - offset};
}

size_t FindColorCode(std::string_view text) {
    size_t position = 0;
    while (position < text.size()) {
        if (StartsWithColorCode(text.substr(position))) return position;
        // Moving by whole characters matters because the second byte of a double-byte character
        // can have the value of "^" and must not be taken for the start of a code.
        position = NextServiceChar(text, position);
    }
    return text.size();
}

size_t ParseColorCode(std::string_view text, uint32_t& colour) {
    if (text.empty() || text[0] != '^') return 0;
    const size_t length = std::min(text.size(), kColourCodeLength);
    // Digits that the text is too short to supply stay 0: "^F" gives red 240, green 0 and blue 0,
    // and returns 2.
    uint32_t digits[6] = {};
    for (size_t i = 1; i < length; ++i) digits[i - 1] = static_cast<uint32_t>(HexDigitValue(text[i]));
    const uint32_t red = digits[0] * 16 + digits[1];
    const uint32_t green = digits[2] * 16 + digits[3];
    const uint32_t blue = digits[4] * 16 + digits[5];
    // Red goes into the lowest byte, so "^FF8000" has red 255, green 128 and blue 0 and becomes
    // 0x000080FF.
    colour = red | green << 8 | blue << 16;
    return length;
}

std::string StripColorCodes(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        const size_t code = FindColorCode(text);
        result.append(text.substr(0, code));
        // FindColorCode returns the size when no code is left. Stopping here keeps remove_prefix
        // from running past the end; below this line a whole code of 7 bytes is known to be
        // present.
        if (code >= text.size()) break;
        text.remove_prefix(code + kColourCodeLength);
    }
    return result;
}

std::string StripInfoTags(std::string_view text) {
    std::string result;
    for (;;) {
        const size_t open = text.find(kInfoOpenTag);
        if (open == std::string_view::npos) break;
        // The search starts behind the open tag, so a stray close tag earlier in the text is not
        // paired with it and stays as text.
        const size_t close = text.find(kInfoCloseTag, open + kInfoOpenTag.size());
        if (close == std::string_view::npos) break;
        result.append(text.substr(0, open));
        text.remove_prefix(close + kInfoCloseTag.size());
    }
    result.append(text);
    return result;
}

std::string StripTagMarkup(std::string_view text, std::string_view open, std::string_view close) {
    std::string result;
    // An empty tag is found at every position; with both empty, the loop would remove nothing and
    // never end.
    if (open.empty() || close.empty()) return std::string(text);
    for (;;) {
        const size_t openAt = text.find(open);
        if (openAt == std::string_view::npos) break;
        const size_t contentStart = openAt + open.size();
        const size_t closeAt = text.find(close, contentStart);
        if (closeAt == std::string_view::npos) break;
        result.append(text.substr(0, openAt));
        // Only the tags are dropped: with "<URL>" and "</URL>", "a<URL>b</URL>c" becomes "abc".
        result.append(text.substr(contentStart, closeAt - contentStart));
        text.remove_prefix(closeAt + close.size());
    }
    result.append(text);
    return result;
}

// Keeps a running offset of displayed bytes. For "Hi <ITEM>Sword<INFO>7</INFO></ITEM> and
// <ITEM>Axe</ITEM>" the first link starts at 3 with text "Sword" and data "7". Its 5 bytes and the
// 5 of " and " put the second link at 13.
void ExtractTagLinks(std::string_view text, std::string_view open, std::string_view close,
                     std::vector<TagLink>& links) {
    if (open.empty() || close.empty()) return;
    size_t openAt = text.find(open);
    if (openAt == std::string_view::npos) return;
    auto offset = static_cast<int32_t>(StripInfoTags(text.substr(0, openAt)).size());
    while (openAt != std::string_view::npos) {
        const size_t contentStart = openAt + open.size();
        const size_t closeAt = text.find(close, contentStart);
        // An unclosed section ends the scan, but links appended before it remain in the vector.
        if (closeAt == std::string_view::npos) return;
        const std::string_view content = text.substr(contentStart, closeAt - contentStart);
        TagLink link;
        link.offset = offset;
        const size_t info = content.find(kInfoOpenTag);
        if (info == std::string_view::npos) {
            link.text = content;
        } else {
            link.text = content.substr(0, info);
            const std::string_view data = content.substr(info + kInfoOpenTag.size());
            // Without a closing tag, find yields npos and the rest of the content becomes the
            // data.
            link.data = data.substr(0, data.find(kInfoCloseTag));
        }
        // The size has to be read before the move on the next line, which may leave the text
        // empty.
        offset += static_cast<int32_t>(link.text.size());
        links.push_back(std::move(link));
        const size_t after = closeAt + close.size();
        openAt = text.find(open, after);
        const std::string_view between =
            text.substr(after, openAt == std::string_view::npos ? std::string_view::npos : openAt - after);
        offset += static_cast<int32_t>(StripInfoTags(between).size());
    }
}

bool HasLinkTags(std::string_view text) {
    for (const std::string_view tag :
         {kUrlOpenTag, kItemOpenTag, kTipBoxOpenTag, kNaviOpenTag, kItemLinkTag, kQuestOpenTag}) {
        if (text.find(tag) != std::string_view::npos) return true;
    }
    return false;
}

std::string NaviLinkToDisplay(std::string_view text) { return CTagMgr::NaviLinkToDisplay(text); }

size_t WholeCharPrefix(std::string_view text, size_t maxBytes) {
    size_t length = 0;
    while (length < text.size()) {
        const size_t next = NextLanguageChar(text, length);
        // A character that would cross the limit is left out whole: with two double-byte
        // characters and a limit of 3, the result is 2.
        if (next > maxBytes) break;
        length = next;
    }
    return length;
}

std::string ReverseText(std::string_view text) {
    text = text.substr(0, std::min(text.size(), kReverseTextMax));
    std::string result;
    result.reserve(text.size());
    size_t position = 0;
    while (position < text.size()) {
        const size_t next = NextServiceChar(text, position);
        // Putting each character in front of the earlier ones reverses their order while the bytes
        // inside a character keep theirs.
        result.insert(0, text.substr(position, next - position));
        position = next;
    }
    return result;
}
