/*
 * Turns items, named positions and message references into tagged text and back. BuildItemLinkBody
 * writes an item record as a compact base-62 body; NextItemLink cuts such bodies out of a text,
 * and ReadItemLinkBody rebuilds a record from the fields ParseItemLinkBody collects. Navigation
 * links hold a name followed by two fixed-width coordinates, and message references are replaced
 * by message texts with their arguments filled in. Writers and readers share EncodeBase62,
 * DecodeBase62 and the separators, so a change on one side must be matched on the other.
 */
#include "ui/CTagMgr.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>

#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowTextScan.h"

namespace {

// The position of a character is its value: '9' is 9, 'a' is 10, 'A' is 36 and 'Z' is 61.
// Reordering would change the meaning of links already written.
constexpr std::string_view kBase62Digits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr uint32_t kBase62 = 62;
// Item-link separators in their numbered order.
constexpr std::string_view kSeparators = "!#$%&'()*+,-/";
// These numbers are positions in kSeparators and must move with it. BuildItemLinkBody writes the
// characters themselves, while ParseItemLinkBody compares the numbers.
constexpr int32_t kSeparatorRefine = 3;        // '%'
constexpr int32_t kSeparatorExtra = 4;         // '&'
constexpr int32_t kSeparatorCard = 7;          // ')'
constexpr int32_t kSeparatorOptionId = 9;      // '+'
constexpr int32_t kSeparatorOptionParam = 10;  // ','
constexpr int32_t kSeparatorOptionValue = 11;  // '-'
// The item id starts at this index of a body.
constexpr size_t kItemIdStart = 6;
// Every coordinate up to this fits the two base-62 digits of a navigation link.
constexpr int32_t kNaviMaxCoordinate = 62 * 62 - 1;
// Two digits for x, then two for y.
constexpr size_t kNaviCoordinateChars = 4;
// An argument such as "MsgStr(123)" stands for the text of message 123.
constexpr std::string_view kMsgStrArgument = "MsgStr(";
// Expansion stops after this many references: a message text that expands
// into references again must not keep the caller busy for ever.
constexpr int kMaxMessageRefs = 256;
constexpr uint32_t kColourRed = 255;

// The separator number of a byte, -1 for a byte that is none.
int32_t SeparatorNumber(char byte) {
    const size_t found = kSeparators.find(byte);
    return found == std::string_view::npos ? -1 : static_cast<int32_t>(found);
}

// Number fields are runs of bytes from '0' to 0x7F.
bool IsNumberChar(char byte) {
    // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative.
    // Characters in the range that are no base-62 digit, such as ':', still belong to a run and
    // decode as 0.
    return static_cast<unsigned char>(byte) >= '0' && static_cast<unsigned char>(byte) < 0x80;
}

// A number of an item-link body and the separator that introduced it (-1
// for none).
struct BodyNumber {
    int32_t separator = -1;
    int32_t value = 0;
};

// The number fields of a body from the item id on. A separator ends a run;
// a separator meeting an empty run only changes the introducing separator;
// other bytes below '0' are passed over.
std::vector<BodyNumber> ReadBodyNumbers(std::string_view body) {
    // For the body "0000210a%07" the first six characters are skipped, "0a" gives {-1, 10} and
    // "07" gives {3, 7}. A body of six characters or fewer has no numbers.
    std::vector<BodyNumber> numbers;
    if (body.size() <= kItemIdStart) return numbers;
    int32_t separator = -1;
    std::string run;
    const auto finishRun = [&] {
        if (run.empty()) return;
        numbers.push_back({separator, CTagMgr::DecodeBase62(run)});
        run.clear();
    };
    for (const char byte : body.substr(kItemIdStart)) {
        if (IsNumberChar(byte)) {
            run += byte;
            continue;
        }
        const int32_t number = SeparatorNumber(byte);
        // A byte passed over does not end the run: "1.2" is read as the digits "12", which is 64.
        if (number < 0) continue;
        // The run has to be stored before the separator changes, because it belongs to the
        // separator in front of it.
        finishRun();
        separator = number;
    }
    // The last number has no separator after it to close it.
    finishRun();
    return numbers;
}

// Leading blanks, a sign and digits up to the first other character; values
// beyond 32 bits saturate.
int32_t DecimalPrefix(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    // One more than the largest int32_t, so that -2147483648 can still be read; the final clamp
    // brings a positive 2147483648 down to 2147483647. Capping at each digit also keeps the 64-bit
    // value from overflowing on long input.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min(value * 10 + (text[i] - '0'), kLimit);
    }
    if (negative) value = -value;
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The message text of an id, copied: MsgStr's text of an id outside the
// table lives in a buffer that the next such call overwrites.
std::string MessageText(int32_t id) { return MsgStr(id); }

// Fills one argument into the single conversion of `front` ("%%" stays a
// literal percent). Only %s, %d and %f with flags, width and precision are
// filled; any other conversion leaves the front part as it is.
std::string FormatFrontPart(const std::string& front, std::string_view argument) {
    // Works on a copy, so that each early return can hand back `front` untouched, with its "%%"
    // still doubled.
    std::string result;
    bool filled = false;
    size_t i = 0;
    while (i < front.size()) {
        if (front[i] != '%') {
            result += front[i++];
            continue;
        }
        if (i + 1 < front.size() && front[i + 1] == '%') {
            result += '%';
            i += 2;
            continue;
        }
        size_t j = i + 1;
        while (j < front.size() && std::string_view("-+ #0").find(front[j]) != std::string_view::npos) ++j;
        while (j < front.size() && front[j] >= '0' && front[j] <= '9') ++j;
        if (j < front.size() && front[j] == '.') {
            ++j;
            while (j < front.size() && front[j] >= '0' && front[j] <= '9') ++j;
        }
        // Gives up when the text ends inside a conversion or a second conversion follows the
        // filled one.
        if (j >= front.size() || filled) return front;
        const std::string conversion = front.substr(i, j + 1 - i);
        std::string piece;
        FormatResult status;
        // The argument is a view without a terminating zero, which c_str() below supplies.
        const std::string text(argument);
        switch (front[j]) {
            case 's':
                if (text.find(kMsgStrArgument) != std::string::npos) {
                    // Length of the id between the opening part and the closing bracket:
                    // "MsgStr(123)" has 11 characters, 11 - 7 - 1 = 3. With nothing in between it
                    // is 0, and the empty text reads as id 0.
                    const size_t inner = text.size() > kMsgStrArgument.size() + 1
                                             ? text.size() - kMsgStrArgument.size() - 1
                                             : 0;
                    const std::string message =
                        MessageText(DecimalPrefix(text.substr(kMsgStrArgument.size(), inner)));
                    status = CheckedFormat(piece, conversion.c_str(), {message.c_str()});
                } else {
                    status = CheckedFormat(piece, conversion.c_str(), {text.c_str()});
                }
                break;
            case 'd':
                status = CheckedFormat(piece, conversion.c_str(), {DecimalPrefix(text)});
                break;
            case 'f':
                // Text that does not start with a number is filled in as 0.
                status = CheckedFormat(piece, conversion.c_str(), {std::strtod(text.c_str(), nullptr)});
                break;
            default:
                return front;
        }
        if (!status.IsOk()) return front;
        result += piece;
        filled = true;
        i = j + 1;
    }
    return result;
}

// The first occurrence of `needle` that starts on a character boundary.
size_t FindOnCharBoundary(std::string_view text, std::string_view needle) {
    // The second byte of a double-byte character can equal an ASCII character, so a plain find
    // could match in the middle of one. The loop relies on NextServiceChar returning a position
    // beyond i.
    for (size_t i = 0; i < text.size(); i = NextServiceChar(text, i)) {
        if (text.substr(i).starts_with(needle)) return i;
    }
    return std::string_view::npos;
}

// Held means in the inventory, equipped or in the cart; an inventory result with index 0 counts as
// not found. Negative ids are refused first, which covers the -1 of a link body without an item
// id.
bool PlayerHoldsItem(int32_t itemId) {
    if (itemId < 0) return false;
    const CClientState& state = GetClientState();
    return state.GetItemById(itemId, false).m_index != 0 || state.IsItemIdEquipped(itemId) ||
           state.IsCartItemId(itemId);
}

// Changes the bytes 'A' to 'Z' regardless of locale. The result serves for searching in
// ReadItemLinkBody and is not displayed.
std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& byte : lower) {
        if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte - 'A' + 'a');
    }
    return lower;
}

}  // namespace

// Appends to the list without clearing it. Empty parts between commas are kept, but one after the
// last comma is not: "a,,b," adds "a", "" and "b".
void SplitCommaList(std::string_view text, std::vector<std::string>& list) {
    size_t start = 0;
    for (size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',', start)) {
        list.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    if (start < text.size()) list.emplace_back(text.substr(start));
}

// False does not mean that no instance exists: one may have been there already, or the new one is
// not ready and stays until DestroyInstance.
bool CTagMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new (std::nothrow) CTagMgr();
    return s_instance != nullptr && s_instance->IsReady();
}

void CTagMgr::DestroyInstance() {
    delete s_instance;
    // Cleared so that CreateInstance can make a new one; a second call here then deletes null,
    // which does nothing.
    s_instance = nullptr;
}

// One tag is enough, even a closing tag without its opening one.
bool CTagMgr::HasLinkTag(std::string_view text) {
    for (const std::string_view tag :
         {kNaviLinkOpenTag, kNaviLinkCloseTag, kItemLinkOpenTag, kItemLinkCloseTag}) {
        if (text.find(tag) != std::string_view::npos) return true;
    }
    return false;
}

bool CTagMgr::NextItemLink(std::string_view& rest, std::string& body, size_t& position,
                           std::string_view fullText) {
    const size_t close = rest.find(kItemLinkCloseTag);
    if (close == std::string_view::npos) return false;
    // `rest` must be the tail of `fullText`, as its offset comes from the lengths alone: with 50
    // and 20 characters left it is 30, and a tag at 4 in `rest` is at 34 in the full text.
    const size_t restOffset = fullText.size() - rest.size();
    // Takes the last opening tag before the closing one, so an earlier tag that was never closed
    // is skipped and does not become part of the body.
    const size_t open = rest.substr(0, close).rfind(kItemLinkOpenTag);
    if (open == std::string_view::npos) {
        // A closing tag without an opening one still counts as a step: the body is empty,
        // `position` keeps its old value and the search goes on behind the tag.
        body.clear();
    } else {
        const size_t bodyStart = open + kItemLinkOpenTag.size();
        body.assign(rest.substr(bodyStart, close - bodyStart));
        position = restOffset + open;
    }
    rest = rest.substr(close + kItemLinkCloseTag.size());
    return true;
}

int32_t CTagMgr::ItemIdOfLinkBody(std::string_view body) {
    const std::vector<BodyNumber> numbers = ReadBodyNumbers(body);
    // The first number is the item id whatever separator stands before it.
    return numbers.empty() ? -1 : numbers.front().value;
}

// True means that a link was refused and a chat line shown; false means that the text has no
// opening tag or that the player holds each linked item. The check stops at the first item not
// held, so one text causes one message.
bool CTagMgr::ValidateItemLinks(std::string_view text) {
    if (FindOnCharBoundary(text, kItemLinkOpenTag) == std::string_view::npos) return false;
    std::string_view rest = text;
    std::string body;
    size_t position = 0;
    while (NextItemLink(rest, body, position, text)) {
        if (!PlayerHoldsItem(ItemIdOfLinkBody(body))) {
            const std::string message = MessageText(kMsgNotHeldItemLink);
            g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, message.c_str(), kColourRed);
            return true;
        }
    }
    return false;
}

std::string CTagMgr::BuildItemLinkBody(const ITEM_RECORD& record) {
    std::string body;
    const std::string location = EncodeBase62(record.m_location);
    // A mask needing more than five digits would shift every later field for
    // readers that take five characters: it is written as no location.
    if (record.m_location < 0 || location.size() > kLocationDigits) {
        body.append(kLocationDigits, '0');
    } else {
        // Pads to the fixed width the readers cut off: location 2 is encoded as "02" and becomes
        // "00002".
        body.append(kLocationDigits - location.size(), '0');
        body += location;
    }
    body += record.IsSlottedKind() ? '1' : '0';
    // Needs no separator, since the id starts at a fixed index. Item 501 is 8 * 62 + 5 and is
    // written as "85".
    body += EncodeBase62(ItemIdOf(record));
    if (record.m_refine != 0) body += '%' + EncodeBase62(record.m_refine);
    body += '&' + EncodeBase62(record.m_extraValue);
    const bool anyCard = std::any_of(std::begin(record.m_cards), std::end(record.m_cards),
                                     [](int32_t card) { return card != 0; });
    const int32_t slotCount = record.GetSlotCount();
    // An item with two slots and no cards gets two zero fields, so the number of fields carries
    // its slot count. Once a card is set, or without slots, the full number of fields is written.
    const int32_t cardFields = (slotCount <= 0 || anyCard) ? ITEM_RECORD::kCardSlotCount
                                                           : std::min(slotCount, ITEM_RECORD::kCardSlotCount);
    for (int32_t slot = 0; slot < cardFields; ++slot) body += ')' + EncodeBase62(record.m_cards[slot]);
    // Keeps the loop inside m_options whatever count the record holds.
    const int32_t optionCount = std::clamp(record.m_optionCount, 0, ITEM_RECORD::kOptionCount);
    for (int32_t n = 0; n < optionCount; ++n) {
        const ITEM_RANDOM_OPTION& option = record.m_options[n];
        // The id must come first: the reader opens a new option at '+' and gives the ',' and '-'
        // numbers to the option opened last.
        body += '+' + EncodeBase62(option.m_id);
        body += ',' + EncodeBase62(option.m_param);
        body += '-' + EncodeBase62(option.m_value);
    }
    return body;
}

bool CTagMgr::ParseItemLinkBody(std::string_view body, ItemLinkFields& fields) {
    // Tested before `fields` is reset, so the caller's fields stay as they were on failure.
    if (body.size() < kLocationDigits || body.size() > kMaxItemLinkBody) return false;
    fields = ItemLinkFields();
    fields.location = DecodeBase62(body.substr(0, kLocationDigits));
    // A body of exactly five characters has no kind digit; the empty part decodes as 0.
    fields.slottedKind = DecodeBase62(body.substr(kLocationDigits, 1));
    const std::vector<BodyNumber> numbers = ReadBodyNumbers(body);
    bool cardGroupDone = false;
    bool inCardGroup = false;
    // The option that ',' and '-' fields fill; none after the fifth '+'.
    ItemLinkFields::Option* option = nullptr;
    for (size_t i = 0; i < numbers.size(); ++i) {
        const BodyNumber& number = numbers[i];
        // Only the first unbroken run of ')' fields gives cards: in ")01)02&00)03" the cards are 1
        // and 2, and the 3 is ignored.
        if (inCardGroup && number.separator != kSeparatorCard) {
            inCardGroup = false;
            cardGroupDone = true;
        }
        if (i == 0) {
            fields.itemId = number.value;
            continue;
        }
        switch (number.separator) {
            case kSeparatorRefine:
                fields.refine = number.value;
                break;
            case kSeparatorExtra:
                fields.extraValue = number.value;
                break;
            case kSeparatorCard:
                if (cardGroupDone) break;
                inCardGroup = true;
                if (fields.cards.size() < static_cast<size_t>(ITEM_RECORD::kCardSlotCount))
                    fields.cards.push_back(number.value);
                break;
            case kSeparatorOptionId:
                // Cleared first, so that the numbers of an option beyond the limit are dropped and
                // do not overwrite the last one kept. The pointer is taken anew after push_back,
                // which may move the elements.
                option = nullptr;
                if (fields.options.size() < static_cast<size_t>(ITEM_RECORD::kOptionCount)) {
                    fields.options.push_back({number.value, 0, 0});
                    option = &fields.options.back();
                }
                break;
            case kSeparatorOptionParam:
                if (option != nullptr) option->param = number.value;
                break;
            case kSeparatorOptionValue:
                if (option != nullptr) option->value = number.value;
                break;
            default:
                break;  // separators that no writer emits
        }
    }
    return true;
}

// Leaves `record` untouched when it returns false, either for a body of bad length or for an item
// whose display name contains "unknown item" in any case.
bool CTagMgr::ReadItemLinkBody(std::string_view body, ITEM_RECORD& record) {
    ItemLinkFields fields;
    if (!ParseItemLinkBody(body, fields)) return false;
    if (LowerAscii(GetItemDesc(fields.itemId).identifiedDisplayName).find("unknown item") != std::string::npos)
        return false;
    record = ITEM_RECORD();
    record.m_location = fields.location;
    record.SetItemId(fields.itemId);
    if (fields.slottedKind != 0) record.m_type = 4;
    record.m_refine = fields.refine;
    record.m_extraValue = fields.extraValue;
    // ParseItemLinkBody has already limited cards and options to what the record can hold, so both
    // loops stay within its slots.
    for (size_t k = 0; k < fields.cards.size(); ++k) record.SetCard(static_cast<int32_t>(k), fields.cards[k]);
    record.m_optionCount = static_cast<int32_t>(fields.options.size());
    for (size_t n = 0; n < fields.options.size(); ++n) {
        const ItemLinkFields::Option& option = fields.options[n];
        // The narrowing gives negative numbers back: -5 was written as an unsigned 32-bit number,
        // decodes to -5 again and fits int16_t.
        record.SetOption(static_cast<int32_t>(n), static_cast<int16_t>(option.id),
                         static_cast<int16_t>(option.value), static_cast<uint8_t>(option.param));
    }
    // The body has no field for this, so a record read from a link is set as identified.
    record.m_identified = 1;
    return true;
}

std::string CTagMgr::ExpandMessageRefs(std::string_view text) {
    size_t open = text.find(kMsgRefOpenTag);
    if (open == std::string_view::npos) return std::string(text);
    std::string expanded(text);
    for (int count = 0; open != std::string::npos; ++count) {
        const size_t contentStart = open + kMsgRefOpenTag.size();
        const size_t close = expanded.find(kMsgRefCloseTag, contentStart);
        // An unclosed reference, or one still left after 256 replacements, gives back the original
        // text and not a half-expanded one.
        if (close == std::string::npos || count == kMaxMessageRefs) return std::string(text);
        const std::string content = expanded.substr(contentStart, close - contentStart);
        // The number ends at the first comma: "123,Bob,5" is message 123 with the arguments "Bob"
        // and "5".
        const std::string replacement = FormatMessageRef(content, DecimalPrefix(content));
        expanded = expanded.substr(0, open) + replacement + expanded.substr(close + kMsgRefCloseTag.size());
        // Searches from the start again, so references inside the inserted text are expanded too.
        open = expanded.find(kMsgRefOpenTag);
    }
    return expanded;
}

// Each argument fills the first conversion still left: "%s has %d" with "Bob" and "5" becomes "Bob
// has %d", then "Bob has 5". Arguments without a conversion left are ignored.
std::string CTagMgr::FormatMessageRef(std::string_view content, int32_t id) {
    std::string result = MessageText(id);
    std::vector<std::string> arguments;
    const size_t comma = content.find(',');
    if (comma != std::string_view::npos) SplitCommaList(content.substr(comma + 1), arguments);
    for (const std::string& argument : arguments) {
        const size_t percent = result.find('%');
        if (percent == std::string::npos) continue;
        size_t letter = percent + 1;
        // Flags, widths, '%' and the bytes of double-byte characters all lie below 'A'.
        while (letter < result.size() && static_cast<signed char>(result[letter]) < 'A') ++letter;
        if (letter >= result.size()) continue;
        // Only the part up to the conversion letter is formatted, so later conversions wait for
        // their own arguments. In "100%% %d" that part is the whole text, and 5 gives "100% 5".
        result = FormatFrontPart(result.substr(0, letter + 1), argument) + result.substr(letter + 1);
    }
    return result;
}

// Converts the first link and keeps the text around it. Text without a link comes back unchanged,
// but a link that is never closed gives an empty string.
std::string CTagMgr::NaviLinkToDisplay(std::string_view text) {
    const size_t open = text.find(kNaviLinkOpenTag);
    if (open == std::string_view::npos) return std::string(text);
    const size_t close = text.find(kNaviLinkCloseTag, open);
    if (close == std::string_view::npos) return {};
    const size_t linkEnd = close + kNaviLinkCloseTag.size();
    return std::string(text.substr(0, open)) + NaviDisplayText(text.substr(open, linkEnd - open), true) +
           std::string(text.substr(linkEnd));
}

std::string CTagMgr::NaviDisplayText(std::string_view link, bool withBrackets) {
    std::string name;
    int32_t x = 0;
    int32_t y = 0;
    // Changes nothing when the link cannot be read, so the empty name and zeros set above remain.
    ParseNaviLink(link, name, x, y);
    std::string coordinates;
    if (x <= kNaviNoPosition || y <= kNaviNoPosition)
        coordinates = " " + std::to_string(x) + "," + std::to_string(y);
    const size_t brackets = withBrackets ? 2 : 0;
    const size_t room = kNaviDisplayMax - brackets - coordinates.size();
    // The name gives way to the coordinates when space is short, and is cut between characters so
    // that no half of a double-byte one remains.
    name.resize(WholeCharPrefix(name, room));
    std::string display = name + coordinates;
    return withBrackets ? "<" + display + ">" : display;
}

// Reads backwards from the closing tag, because nothing separates name and coordinates: "Town2q3e"
// before the tag is "Town", 2 * 62 + 26 = 150 and 3 * 62 + 14 = 200. Outputs that cannot be read
// keep the caller's values; without an opening tag just the coordinates are set.
void CTagMgr::ParseNaviLink(std::string_view link, std::string& name, int32_t& x, int32_t& y) {
    const size_t close = link.find(kNaviLinkCloseTag);
    if (close == std::string_view::npos || close < kNaviCoordinateChars) return;
    const size_t coordinates = close - kNaviCoordinateChars;
    // The coordinates never reach into the opening tag.
    const size_t open = link.substr(0, close).find(kNaviLinkOpenTag);
    const bool hasOpen = open != std::string_view::npos;
    if (hasOpen && open + kNaviLinkOpenTag.size() > coordinates) return;
    x = DecodeBase62(link.substr(coordinates, 2));
    y = DecodeBase62(link.substr(coordinates + 2, 2));
    if (!hasOpen) return;
    const size_t nameStart = open + kNaviLinkOpenTag.size();
    name.assign(link.substr(nameStart, coordinates - nameStart));
}

// Without an opening tag the whole text is returned, and without a closing tag everything from the
// opening one on.
std::string CTagMgr::ExtractNaviLink(std::string_view text) {
    const size_t open = text.find(kNaviLinkOpenTag);
    if (open == std::string_view::npos) return std::string(text);
    const size_t close = text.find(kNaviLinkCloseTag, open);
    if (close == std::string_view::npos) return std::string(text.substr(open));
    return std::string(text.substr(open, close + kNaviLinkCloseTag.size() - open));
}

// The name must not contain the closing tag, since ParseNaviLink stops at the first one it finds.
std::string CTagMgr::BuildNaviLink(std::string_view name, int32_t x, int32_t y) {
    // Coordinates outside the two digits count as unknown, so that the
    // fields keep their fixed place before the closing tag.
    const auto field = [](int32_t value) {
        // The largest value, 3843, is 61 * 62 + 61 and fills both digits as "ZZ"; 5 is padded to
        // "05".
        const bool known = value >= 0 && value <= kNaviMaxCoordinate;
        return EncodeBase62(known ? value : kNaviUnknownCoordinate);
    };
    return std::string(kNaviLinkOpenTag) + std::string(name) + field(x) + field(y) +
           std::string(kNaviLinkCloseTag);
}

// Removes the first tag only; the flag tells whether there was one.
std::pair<bool, std::string> CTagMgr::StripNrTag(std::string_view text) {
    std::string stripped(text);
    const size_t found = stripped.find(kNoReplyTag);
    if (found == std::string::npos) return {false, stripped};
    stripped.erase(found, kNoReplyTag.size());
    return {true, stripped};
}

std::string CTagMgr::EncodeBase62(int32_t value) {
    // Negative values are written as their unsigned 32-bit pattern, which DecodeBase62 turns back
    // into the same number.
    uint32_t rest = static_cast<uint32_t>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), kBase62Digits[rest % kBase62]);
        rest /= kBase62;
    } while (rest != 0);
    // At least two digits, which navigation links depend on: 0 is "00" and 62 is "10".
    if (digits.size() < 2) digits.insert(digits.begin(), '0');
    return digits;
}

int32_t CTagMgr::DecodeBase62(std::string_view digits) {
    uint32_t value = 0;
    for (const char digit : digits) {
        const size_t position = kBase62Digits.find(digit);
        // An unknown character counts as the digit 0 but still takes up a place. Values beyond 32
        // bits wrap round, which is well defined for unsigned numbers, and an empty text gives 0.
        value = value * kBase62 + static_cast<uint32_t>(position == std::string_view::npos ? 0 : position);
    }
    return static_cast<int32_t>(value);
}
