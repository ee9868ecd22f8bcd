#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ITEM_RECORD;

// Tags of the tagged texts that chat, whisper, mail and NPC texts carry. The
// laid-out link spans ("<URL>", "<ITEM>", "<NAVI>", "<QUEST>", "<TIPBOX>",
// "<INFO>") are in ui/WindowTextScan.h.
inline constexpr std::string_view kItemLinkOpenTag = "<ITEML>";
inline constexpr std::string_view kItemLinkCloseTag = "</ITEML>";
inline constexpr std::string_view kNaviLinkOpenTag = "<NAVIL>";
inline constexpr std::string_view kNaviLinkCloseTag = "</NAVIL>";
inline constexpr std::string_view kMsgRefOpenTag = "<MSG>";
inline constexpr std::string_view kMsgRefCloseTag = "</MSG>";
inline constexpr std::string_view kNoReplyTag = "<NR>";
inline constexpr std::string_view kNamelessTag = "<NAMELESS>";

// The fields of an item-link body, as read from text.
struct ItemLinkFields {
    int32_t location = 0;
    int32_t slottedKind = 0;
    int32_t itemId = -1;  // -1: the body names no item
    int32_t refine = 0;
    int32_t extraValue = 0;
    std::vector<int32_t> cards;  // at most ITEM_RECORD::kCardSlotCount
    struct Option {
        int32_t id = 0;
        int32_t param = 0;
        int32_t value = 0;
    };
    std::vector<Option> options;  // at most ITEM_RECORD::kOptionCount
};

// Splits at every ','; each piece before a comma is an argument (empty ones
// too); the piece after the last comma only when it is not empty.
void SplitCommaList(std::string_view text, std::vector<std::string>& list);

// The writer and reader of tagged texts: item links "<ITEML>body</ITEML>",
// navigation links "<NAVIL>name xxyy</NAVIL>", message references
// "<MSG>id,args</MSG>" and the no-reply marker "<NR>". Apart from the
// validation, which asks the client state, everything is a pure function of
// its arguments.
class CTagMgr {
public:
    // The most bytes an item-link body may have; longer bodies are not read.
    static constexpr size_t kMaxItemLinkBody = 255;
    // Characters of the location field of an item-link body.
    static constexpr size_t kLocationDigits = 5;
    // A coordinate a navigation link does not know; both above
    // kNaviNoPosition mean the link has no position.
    static constexpr int32_t kNaviUnknownCoordinate = 1000;
    static constexpr int32_t kNaviNoPosition = 999;
    // The most bytes of a navigation link's display form.
    static constexpr size_t kNaviDisplayMax = 127;
    // Message of the chat window when an item link names an item the player
    // does not hold.
    static constexpr int32_t kMsgNotHeldItemLink = 3725;

    // False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CTagMgr* GetInstance() { return s_instance; }

    bool IsReady() const { return m_ready != 0; }

    // True when the text holds "<NAVIL>", "</NAVIL>", "<ITEML>" or "</ITEML>".
    static bool HasLinkTag(std::string_view text);
    // True when an item link of the text names an item the player neither
    // holds, wears nor carries in the cart (or no item at all): the chat
    // window has shown message 3725 and the text must not be sent.
    static bool ValidateItemLinks(std::string_view text);
    // Iterates over the item links of `fullText`; `rest` starts as the whole
    // text. False when no "</ITEML>" is left. Otherwise `body` is the text
    // between the last "<ITEML>" before that closing tag and the tag (empty
    // for a closing tag without an opening one), `position` the place of that
    // "<ITEML>" in the full text, and `rest` the text after the closing tag.
    static bool NextItemLink(std::string_view& rest, std::string& body, size_t& position,
                             std::string_view fullText);
    // The item id of a body: the first number field from the seventh
    // character on, -1 when there is none.
    static int32_t ItemIdOfLinkBody(std::string_view body);

    // The item-link body of a record: location, slotted-kind flag, item id,
    // refine, extra value, cards and random options.
    static std::string BuildItemLinkBody(const ITEM_RECORD& record);
    // Reads the fields of a body. False for a body shorter than 5 bytes or
    // longer than kMaxItemLinkBody. Numbers after separators that no writer
    // emits, cards past the fourth and options past the fifth are ignored.
    static bool ParseItemLinkBody(std::string_view body, ItemLinkFields& fields);
    // The record a body stands for; false when the body cannot be read or
    // the item table lacks its item.
    static bool ReadItemLinkBody(std::string_view body, ITEM_RECORD& record);

    // Every "<MSG>" ... "</MSG>" reference replaced by its formatted
    // message; the text unchanged when a reference has no closing tag.
    static std::string ExpandMessageRefs(std::string_view text);
    // One reference: the message text of `id` with the arguments after the
    // first comma of `content` filled into its %s, %d and %f conversions.
    static std::string FormatMessageRef(std::string_view content, int32_t id);

    // The first navigation link replaced by its display form in brackets;
    // the text unchanged without a link, empty when the link is not closed.
    static std::string NaviLinkToDisplay(std::string_view text);
    // "<name x,y>" (or "<name>" when both coordinates are above 999), without
    // the brackets when `withBrackets` is off; at most 127 bytes, the name
    // cut on a character boundary.
    static std::string NaviDisplayText(std::string_view link, bool withBrackets);
    // The name and the coordinates of a navigation link; left unchanged when
    // the link has no closing tag or fewer than four characters before it.
    static void ParseNaviLink(std::string_view link, std::string& name, int32_t& x, int32_t& y);
    // The first "<NAVIL>" through the first "</NAVIL>" after it (to the end
    // when it is not closed); the whole text when there is no link.
    static std::string ExtractNaviLink(std::string_view text);
    // A navigation link to a place, 1000 for an unknown (negative) coordinate.
    static std::string BuildNaviLink(std::string_view name, int32_t x, int32_t y);

    // Whether the text held "<NR>", and the text without its first "<NR>".
    static std::pair<bool, std::string> StripNrTag(std::string_view text);

    // Base 62 ("0-9a-zA-Z"), most significant digit first, at least two
    // digits. A negative value is written as its unsigned 32-bit pattern,
    // which reads back as the same value.
    static std::string EncodeBase62(int32_t value);
    // Sums the digits in 32-bit arithmetic that wraps; a character outside
    // the alphabet counts 0 and keeps its place.
    static int32_t DecodeBase62(std::string_view digits);

private:
    CTagMgr() = default;

    uint8_t m_ready = 1;
    inline static CTagMgr* s_instance = nullptr;
};
