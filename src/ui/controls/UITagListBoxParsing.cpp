/*
 * Turns raw tagged text into display text with placed tags, decodes item-link codes and measures
 * display lines. ParseTaggedText drives the first part: FindTagSpans cuts the spans out in text
 * order, MakeTagDisplay gives each one its shown text and button data, and the offsets recorded
 * count bytes of the display text, not of the raw one. DecodeItemLink writes a link into a flat
 * array and FillItemFromLink reads the same layout back, so the two have to change together.
 * NextLineLength and AdjustBreakToTag then work on offsets of the display text. Nothing here keeps
 * state between calls.
 */
#include <algorithm>
#include <cctype>
#include <string_view>

#include "3dlib/TextDrawing.h"
#include "ui/CTagMgr.h"
#include "ui/WindowTextScan.h"
#include "ui/controls/UITagListBox.h"

namespace {

constexpr std::string_view kTagInfoOpen = "<INFO>";
constexpr std::string_view kTagInfoClose = "</INFO>";

// The separators of an item-link code; the terminating zero byte is the
// fourteenth (index 13).
constexpr std::string_view kLinkSeparators = "!#$%&'()*+,-/";
constexpr int32_t kLinkTerminatorIndex = 13;
constexpr int32_t kLinkCardListIndex = 7;
constexpr int32_t kLinkOptionGroupIndex = 9;
constexpr size_t kLinkHeadDigits = 5;
constexpr size_t kLinkHeadLength = 6;
// The cards follow their count directly, so the option entries have no fixed place: they move up
// by one for each card.
constexpr size_t kLinkCardCountEntry = 6;
constexpr size_t kLinkFirstCardEntry = 7;
constexpr size_t kLinkItemIdEntry = 2;
constexpr int32_t kLinkSlottedItemType = 4;

// The character at `i` of a link code; the terminating zero past its end.
unsigned char LinkCodeAt(std::string_view code, size_t i) {
    // The cast to unsigned matters: as a negative char, a byte above 0x7F would compare below '0'
    // and end a token.
    return i < code.size() ? static_cast<unsigned char>(code[i]) : 0;
}

// Splitting rests on this one comparison, so a separator has to lie below '0' in ASCII.
bool IsLinkTokenChar(unsigned char c) { return c >= '0'; }

// The separator index of a character below '0', or -1.
int32_t LinkSeparatorIndex(unsigned char c) {
    if (c == 0) return kLinkTerminatorIndex;
    const size_t at = kLinkSeparators.find(static_cast<char>(c));
    return at == std::string_view::npos ? -1 : static_cast<int32_t>(at);
}

// Reads tokens from `i` on: `closer` closes a token; the first other
// character below '0' closes the last token (when it has characters) and
// ends the run. Answers the position of that character.
size_t ReadLinkTokens(std::string_view code, size_t i, std::string_view closers, bool keepEmptyLast,
                      std::vector<int32_t>& values) {
    // With closer ")", the text "a)b+" gives two values, for "a" and "b", and the answer is the
    // position of '+'. The run also stops at the end of the code, where LinkCodeAt supplies a
    // zero. New values are appended; what `values` held before stays.
    std::string token;
    for (;; ++i) {
        const unsigned char c = LinkCodeAt(code, i);
        if (IsLinkTokenChar(c)) {
            token += static_cast<char>(c);
            continue;
        }
        if (c != 0 && closers.find(static_cast<char>(c)) != std::string_view::npos) {
            values.push_back(CTagMgr::DecodeBase62(token));
            token.clear();
            continue;
        }
        // With keepEmptyLast an empty last token still takes an entry, so "x,y-" fills three
        // entries and a following option group keeps its place.
        if (!token.empty() || keepEmptyLast) values.push_back(CTagMgr::DecodeBase62(token));
        return i;
    }
}

void StoreLinkValue(std::vector<int32_t>& values, size_t entry, int32_t value) {
    if (entry < values.size()) values[entry] = value;
}

// Entries past the end read as 0, so a large card count taken from a code cannot lead outside the
// array.
int32_t LinkValueAt(const std::vector<int32_t>& values, size_t entry) {
    return entry < values.size() ? values[entry] : 0;
}

std::string LowerAsciiText(std::string text) {
    // tolower is defined for unsigned char values and EOF only, hence the cast before the call.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::vector<STagString> UITagListBox::FindTagSpans(std::string_view text) {
    std::vector<STagString> spans;
    const std::vector<CTagPrototype>& prototypes = TagPrototypes();
    for (size_t row = 0; row < prototypes.size() && !text.empty(); ++row) {
        const CTagPrototype& prototype = prototypes[row];
        std::string_view rest = text;
        // Invariant: `rest` starts at byte `consumed` of the text, so a hit in `rest` becomes a
        // text offset by adding it. After a span at offset 3 that is 30 bytes long, `consumed` is
        // 33, and a tag found at 1 in `rest` has position 34.
        size_t consumed = 0;
        while (consumed < text.size()) {
            const size_t open = rest.find(prototype.openTag);
            if (open == std::string_view::npos) break;
            const size_t close = rest.find(prototype.closeTag);
            if (close == std::string_view::npos) {
                rest.remove_prefix(std::min(prototype.openTag.size(), rest.size()));
                consumed += prototype.openTag.size();
                continue;
            }
            const size_t end = close + prototype.closeTag.size();
            // A closing tag before the opening one gives a span that runs to
            // the end of the text.
            const size_t length = end > open ? end - open : std::string_view::npos;
            spans.push_back({static_cast<int32_t>(row), static_cast<int32_t>(consumed + open),
                             std::string(rest.substr(open, length))});
            rest.remove_prefix(std::min(end, rest.size()));
            consumed += end;
        }
    }
    // The search runs kind by kind, so the spans come out grouped by row. ParseTaggedText copies
    // the text between neighbouring spans and needs them in ascending position.
    std::stable_sort(spans.begin(), spans.end(),
                     [](const STagString& a, const STagString& b) { return a.position < b.position; });
    return spans;
}

void UITagListBox::MakeTagDisplay(const STagString& span, std::string& display, std::string& data) {
    display.clear();
    data.clear();
    const std::vector<CTagPrototype>& prototypes = TagPrototypes();
    if (span.prototypeIndex < 0 || static_cast<size_t>(span.prototypeIndex) >= prototypes.size()) return;
    const CTagPrototype& prototype = prototypes[static_cast<size_t>(span.prototypeIndex)];
    const std::string_view text = span.text;
    const size_t open = text.find(prototype.openTag);
    const size_t close = text.find(prototype.closeTag);
    if (open == std::string_view::npos || close == std::string_view::npos) return;
    const size_t contentStart = open + prototype.openTag.size();
    if (prototype.id == kItemLinkTagId) {
        // Without this test a closing tag ahead of the content would make the length below wrap to
        // a huge unsigned number.
        if (close < contentStart) return;
        data = std::string(text.substr(contentStart, close - contentStart));
        std::vector<int32_t> values;
        DecodeItemLink(data, values);
        // A code too short to hold an item id shows nothing and gets no button.
        if (values.empty()) {
            data.clear();
            return;
        }
        // The first and last characters of the span serve as brackets: "<ITEML>code</ITEML>" is
        // shown as the item name between '<' and '>'. Indexing `values` directly holds because a
        // successful decode always assigns all its entries.
        display = text.front() + GetItemName(values[kLinkItemIdEntry]) + text.back();
        return;
    }
    const size_t info = text.find(kTagInfoOpen);
    const size_t infoEnd = text.find(kTagInfoClose);
    if (info == std::string_view::npos || infoEnd == std::string_view::npos) return;
    const size_t dataStart = info + kTagInfoOpen.size();
    // Both subtractions below need this order: opening tag, shown text, then the info part.
    // "<ITEM>Sword<INFO>1,2</INFO></ITEM>" gives the display "Sword" and the data "1,2".
    if (info < contentStart || infoEnd < dataStart) return;
    display = std::string(text.substr(contentStart, info - contentStart));
    data = std::string(text.substr(dataStart, infoEnd - dataStart));
}

std::string UITagListBox::ParseTaggedText(std::string_view raw, std::vector<STagInfoV2>& tags) {
    const std::vector<STagString> spans = FindTagSpans(raw);
    if (spans.empty()) return std::string(raw);
    tags.clear();
    std::string shown;
    size_t previousEnd = 0;
    for (const STagString& span : spans) {
        const auto position = static_cast<size_t>(span.position);
        // Spans that overlap an earlier one come only from stray closing
        // tags; they are left out.
        if (position < previousEnd) continue;
        shown.append(raw.substr(previousEnd, position - previousEnd));
        STagInfoV2 tag;
        MakeTagDisplay(span, tag.display, tag.data);
        tag.id = TagPrototypes()[static_cast<size_t>(span.prototypeIndex)].id;
        // Start and end are taken around the append, so they bound the display text exactly. "Go
        // <NAVI>Inn<INFO>a,1,2</INFO></NAVI>!" becomes "Go Inn!" with start 3 and end 6. A span
        // without a display still adds a tag, with start equal to end.
        tag.start = static_cast<int32_t>(shown.size());
        shown += tag.display;
        tag.end = static_cast<int32_t>(shown.size());
        tags.push_back(tag);
        previousEnd = std::min(raw.size(), position + span.text.size());
    }
    if (previousEnd < raw.size()) shown.append(raw.substr(previousEnd));
    return shown;
}

// The code: five base-62 digits of the wear location, one of the slotted
// kind, then fields, each behind a separator whose index is its entry
// (the item id has none and goes to entry 2). ')' starts the card list and
// '+' an option group of three values. Values that would fall beyond the
// 260 entries are dropped.
void UITagListBox::DecodeItemLink(std::string_view code, std::vector<int32_t>& values) {
    if (code.size() < kLinkHeadDigits) return;
    values.assign(kLinkValueCount, 0);
    // -1 marks a link without a card list, as opposed to 0 for an empty list.
    values[kLinkCardCountEntry] = -1;
    values[0] = CTagMgr::DecodeBase62(code.substr(0, kLinkHeadDigits));
    // For a code of exactly five characters substr starts at the end, which is allowed and gives
    // an empty string.
    values[1] = CTagMgr::DecodeBase62(code.substr(kLinkHeadDigits, 1));
    if (code.size() < kLinkHeadLength) return;
    size_t field = kLinkItemIdEntry;
    std::string token;
    std::vector<int32_t> cards;
    bool hasCardList = false;
    std::vector<int32_t> options;
    int32_t groups = 0;
    // The loop includes the position one past the end: the zero read there acts as a separator and
    // stores the last token.
    for (size_t i = kLinkHeadLength; i <= code.size(); ++i) {
        const unsigned char c = LinkCodeAt(code, i);
        if (IsLinkTokenChar(c)) {
            token += static_cast<char>(c);
            continue;
        }
        const int32_t separator = LinkSeparatorIndex(c);
        // A character below '0' that is no separator is skipped without ending the token, so "1.2"
        // is read as "12".
        if (separator < 0) continue;
        // A token belongs to the separator before it, which `field` remembers. In "id%5" the '%'
        // first stores the id in entry 2, then sets the field to 3, and the end of the code stores
        // 5 there.
        if (!token.empty()) StoreLinkValue(values, field, CTagMgr::DecodeBase62(token));
        if (separator == kLinkCardListIndex) {
            cards.clear();
            hasCardList = true;
            // The character that ended the list is read again.
            i = ReadLinkTokens(code, i + 1, ")", false, cards) - 1;
            StoreLinkValue(values, kLinkCardCountEntry, static_cast<int32_t>(cards.size()));
            for (size_t k = 0; k < cards.size(); ++k) StoreLinkValue(values, kLinkFirstCardEntry + k, cards[k]);
        } else if (separator == kLinkOptionGroupIndex) {
            ++groups;
            // Unlike the cards, the options are not cleared, so the values of several groups line
            // up one after another.
            i = ReadLinkTokens(code, i + 1, ",-", true, options) - 1;
        }
        token.clear();
        field = static_cast<size_t>(separator);
    }
    if (groups == 0) return;
    // Options are placed only after the whole code is read, because the number of cards decides
    // where they go. With two cards in entries 7 and 8, the group count goes to entry 10 and the
    // values start at 11; without cards these are 8 and 9.
    const size_t cardCount = hasCardList ? cards.size() : 0;
    StoreLinkValue(values, cardCount + 8, groups);
    for (size_t k = 0; k < options.size(); ++k) StoreLinkValue(values, cardCount + 9 + k, options[k]);
}

bool UITagListBox::FillItemFromLink(const std::vector<int32_t>& values, ITEM_RECORD& item) {
    if (values.empty()) return false;
    const int32_t itemId = LinkValueAt(values, kLinkItemIdEntry);
    // The name is set before the check, so `item` is already changed when false is returned for an
    // unknown item.
    item.m_nameText = GetItemName(itemId);
    if (LowerAsciiText(item.m_nameText).find("unknown item") != std::string::npos) return false;
    item.m_location = LinkValueAt(values, 0);
    item.SetItemId(itemId);
    if (LinkValueAt(values, 1) != 0) item.m_type = kLinkSlottedItemType;
    item.m_refine = LinkValueAt(values, 3);
    item.m_extraValue = LinkValueAt(values, 4);
    const int32_t cardCount = LinkValueAt(values, kLinkCardCountEntry);
    for (int32_t k = 0; k < cardCount && k < ITEM_RECORD::kCardSlotCount; ++k)
        item.SetCard(k, LinkValueAt(values, kLinkFirstCardEntry + static_cast<size_t>(k)));
    // The -1 of a link without cards counts as 0 here, matching the base DecodeItemLink used.
    const size_t base = static_cast<size_t>(std::max(cardCount, 0));
    // The record holds five options at most; a count from the code beyond
    // that (or below 0) is not kept.
    item.m_optionCount = std::clamp(LinkValueAt(values, base + 8), 0, ITEM_RECORD::kOptionCount);
    for (int32_t n = 0; n < item.m_optionCount; ++n) {
        // Three entries per option: with two cards, option 1 starts at 2 + 9 + 3 = 14. The second
        // entry of a group is passed last and cut to a byte; the other two are cut to 16 bits.
        const size_t at = base + 9 + 3 * static_cast<size_t>(n);
        item.SetOption(n, static_cast<int16_t>(LinkValueAt(values, at) & 0xFFFF),
                       static_cast<int16_t>(LinkValueAt(values, at + 2) & 0xFFFF),
                       static_cast<uint8_t>(LinkValueAt(values, at + 1) & 0xFF));
    }
    item.m_identified = 1;
    return true;
}

size_t UITagListBox::NextLineLength(std::string_view text, size_t offset, int32_t width) {
    if (offset >= text.size()) return 0;
    // The limit grows by the length of each code passed, so codes use up no width. With width 4, a
    // seven-byte colour code followed by "abcdef" gives 11. A width of 0 or less gives 0, so a
    // caller that steps by the result needs a positive width.
    size_t limit = static_cast<size_t>(std::max(width, 0));
    size_t at = offset;
    const char* end = text.data() + text.size();
    while (at < text.size() && at - offset < limit) {
        if (IsColourCode(text.data() + at, end)) {
            at += 7;
            limit += 7;
            continue;
        }
        if (text.size() - at >= 3 && IsCharsetCodeStart(std::string(text.substr(at, 3)).c_str())) {
            at += 3;
            limit += 3;
            continue;
        }
        if (text[at] == '\n') {
            ++at;
            break;
        }
        at = NextLanguageChar(text, at);
    }
    return std::min(at, text.size()) - offset;
}

size_t UITagListBox::AdjustBreakToTag(size_t breakPoint, const std::vector<STagInfoV2>& tags) {
    for (const STagInfoV2& tag : tags) {
        const auto start = static_cast<size_t>(tag.start);
        const auto end = static_cast<size_t>(tag.end);
        // Both comparisons are strict: for a tag from 3 to 6 a break at 5 moves to 3, while breaks
        // at 3 and 6 stay. The break has to be an offset into the whole display text, as the tag
        // offsets are. If the tag opens the line, the answer is the line's own start.
        if (start < breakPoint && breakPoint < end) return start;
    }
    return breakPoint;
}
