// The loader of the item tables: the item files in their block format, the
// event name and description tables, the resource-name, slot, parameter,
// card, book and metal-process tables and the item-move table.

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "app/CClientState.h"
#include "framework/ErrorMsg.h"
#include "data/CItemInfoMgr.h"
#include "data/ItemDesc.h"
#include "data/ItemTables.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "resource/CCommonObject.h"
#include "resource/CFile.h"
#include "script/ServiceTypeFunctions.h"

using itemtables::Tables;

namespace {

using Tokens = std::vector<char*>;

// Reading modes of CCommonObject::LoadTextLines.
constexpr int kTokenMode = 0;
constexpr int kLineMode = 1;
constexpr int kItemMode = 2;

// Searched for byte for byte in the item files, so correcting the spelling here would stop it
// matching files that use it.
constexpr const char* kSameAsIdentified = "idenitfied equal unidentified";
constexpr const char* kUnknownItemName = "Unknown Item";
constexpr const char* kUnknownItemResName = "사과";
constexpr const char* kUnknownCardIllustName = "sorry";
// Nine numbers: the item id and its eight flags.
constexpr size_t kMoveGroupSize = 1 + ItemMoveInfo::kFlagCount;

// Item mode puts null markers among the tokens, and building a string from a null pointer is
// undefined; null therefore reads as empty text.
const char* TextOf(const char* token) { return token != nullptr ? token : ""; }

// A plain decimal conversion, held to the 32-bit range.
int32_t ToNumber(const char* token) {
    // Reading stops at the first character that is no digit, and text without a number gives 0.
    // "501abc" gives 501, and "99999999999" is held to 2147483647.
    const long long value = std::strtoll(TextOf(token), nullptr, 10);
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// A sign or a blank makes the answer false, so "-1" does not pick an item, while a description
// line made up of digits alone does.
bool IsDigitsOnly(const char* token) {
    const std::string_view text = TextOf(token);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string WithBlanks(const char* token) {
    std::string text = TextOf(token);
    // Source and target are the same buffer; the extra byte is the terminating zero that
    // std::string keeps behind its text.
    CClientState::UnderscoreToBlank(text.data(), text.data(), text.size() + 1);
    return text;
}

// The tokens are bare pointers, so the readers copy their text into the tables. An empty list
// simply makes the callers' loops do nothing.
Tokens ReadTokens(CCommonObject& reader, const char* fileName, int mode) {
    Tokens tokens;
    reader.LoadTextLines(tokens, fileName, mode);
    return tokens;
}

// Walks the tokens of an item file read in item mode, where every '#' token
// is followed by a null marker.
class ItemBlockReader {
public:
    // Keeps only a reference, so the token list must outlive the reader.
    explicit ItemBlockReader(const Tokens& tokens) : m_tokens(tokens) {}

    // Reads every block; false when the tokens end inside one.
    bool ReadAll() {
        // Each block takes at least one token, so the loop ends. Tokens that stop exactly at a
        // block's end, or an empty list, count as success.
        while (m_at < m_tokens.size()) {
            if (!ReadBlock()) return false;
        }
        return true;
    }

private:
    // The result tells whether a token was left; a null `entry` with a true result is a marker,
    // not the end.
    bool Take(const char*& entry) {
        if (m_at >= m_tokens.size()) return false;
        entry = m_tokens[m_at++];
        return true;
    }
    void SkipMarker() {
        if (m_at < m_tokens.size() && m_tokens[m_at] == nullptr) ++m_at;
    }
    // Appends every token up to the next marker, and skips the marker.
    bool TakeLines(std::vector<std::string>& lines) {
        // Lines are added to those already there, so an id that occurs in two blocks collects the
        // identified lines of both. Lines read before the tokens run out are kept.
        const char* entry = nullptr;
        while (Take(entry)) {
            if (entry == nullptr) return true;
            lines.emplace_back(entry);
        }
        return false;
    }

    // A block is id, name, identified lines up to a marker, then either the "same" phrase or an
    // unidentified name with its own lines up to a marker.
    bool ReadBlock() {
        const char* idToken = nullptr;
        const char* nameToken = nullptr;
        if (!Take(idToken)) return false;
        SkipMarker();
        if (!Take(nameToken)) return false;
        SkipMarker();
        // The entry is created only once id and name are both there; a block cut off later leaves
        // a partly filled entry behind.
        ITEM_DESC& desc = GetItemDescForUpdate(ToNumber(idToken));
        desc.identifiedDisplayName = WithBlanks(nameToken);
        if (!TakeLines(desc.identifiedDescLines)) return false;

        const char* unidentified = nullptr;
        if (!Take(unidentified)) return false;
        // A null here is the marker of an empty unidentified part and has already been taken; the
        // phrase still has its marker ahead, hence the conditional skip below.
        if (unidentified == nullptr || std::strstr(unidentified, kSameAsIdentified) != nullptr) {
            desc.unidentifiedDisplayName = desc.identifiedDisplayName;
            desc.unidentifiedDescLines = desc.identifiedDescLines;
            if (unidentified != nullptr) SkipMarker();
            return true;
        }
        desc.unidentifiedDisplayName = WithBlanks(unidentified);
        SkipMarker();
        return TakeLines(desc.unidentifiedDescLines);
    }

    const Tokens& m_tokens;
    size_t m_at = 0;
};

void ReadItemFile(CCommonObject& reader, const char* fileName) {
    // A missing file is passed over without a message, as either item file may be absent.
    if (!CFile::IsExist(fileName)) return;
    const Tokens tokens = ReadTokens(reader, fileName, kItemMode);
    if (!ItemBlockReader(tokens).ReadAll()) ErrorMsg("item.txt 스크립트를 확인해주세요.", platform::MB_OK);
}

// Calls `apply` with each whole group of `size` tokens.
template <typename Apply>
void ForEachGroup(const Tokens& tokens, size_t size, Apply apply) {
    // Tokens left over at the end are dropped: 7 tokens in groups of 3 give groups at 0 and 3.
    // `size` must be above 0, or the loop would not advance.
    for (size_t at = 0; at + size <= tokens.size(); at += size) apply(&tokens[at]);
}

template <typename Apply>
void ReadGroups(CCommonObject& reader, const char* fileName, size_t size, Apply apply) {
    // Groups are counted through the whole token list, so one missing value shifts every later
    // group. The temporary list lives until the call returns.
    ForEachGroup(ReadTokens(reader, fileName, kTokenMode), size, apply);
}

// A description table in line mode: a number token picks the item, every
// other non-empty token is a line of it.
void ReadDescTable(CCommonObject& reader, const char* fileName, std::vector<std::string> ITEM_DESC::*lines) {
    // Lines ahead of the first number go to item 0.
    int32_t itemId = 0;
    for (char* token : ReadTokens(reader, fileName, kLineMode)) {
        if (IsDigitsOnly(token)) {
            itemId = ToNumber(token);
        } else if (token != nullptr && *token != '\0') {
            (GetItemDescForUpdate(itemId).*lines).emplace_back(ScrambleName(token));
        }
    }
}

void ReadEventTables(CCommonObject& reader) {
    // Names replace earlier ones, whereas the description tables below append their lines.
    ReadGroups(reader, "EventNum2ItemDisplayNameTable.txt", 2, [](char* const* pair) {
        GetItemDescForUpdate(ToNumber(pair[0])).unidentifiedDisplayName = WithBlanks(pair[1]);
    });
    ReadDescTable(reader, "EventNum2itemDescTable.txt", &ITEM_DESC::unidentifiedDescLines);
    ReadGroups(reader, "EventIdNum2ItemDisplayNameTable.txt", 2, [](char* const* pair) {
        GetItemDescForUpdate(ToNumber(pair[0])).identifiedDisplayName = WithBlanks(pair[1]);
    });
    ReadDescTable(reader, "EventIdNum2itemDescTable.txt", &ITEM_DESC::identifiedDescLines);
    // Runs after the four text tables, so the manager works on a table that already holds their
    // entries.
    if (CItemInfoMgr* itemInfo = CItemInfoMgr::GetInstance()) itemInfo->SetItemInfo(Tables().items);
}

// An id found only in these tables gets an entry too, with empty names, so it counts as known from
// then on.
void ReadItemValueTables(CCommonObject& reader) {
    ReadGroups(reader, "EventNum2ItemResNameTable.txt", 2, [](char* const* pair) {
        GetItemDescForUpdate(ToNumber(pair[0])).unidentifiedResName = TextOf(pair[1]);
    });
    ReadGroups(reader, "EventIdNum2ItemResNameTable.txt", 2, [](char* const* pair) {
        GetItemDescForUpdate(ToNumber(pair[0])).identifiedResName = TextOf(pair[1]);
    });
    // Fills the equip location and not the number of card slots; slotCount is left alone here.
    ReadGroups(reader, "itemSlotTable.txt", 2, [](char* const* pair) {
        GetItemDescForUpdate(ToNumber(pair[0])).equipLocation = ToNumber(pair[1]);
    });
    ReadGroups(reader, "itemParamTable.txt", 3, [](char* const* triple) {
        // An id listed twice ends up with four values, and parameters are used only when there are
        // exactly two.
        std::vector<int32_t>& params = GetItemDescForUpdate(ToNumber(triple[0])).params;
        params.push_back(ToNumber(triple[1]));
        params.push_back(ToNumber(triple[2]));
    });
}

void ReadCardTables(CCommonObject& reader) {
    auto& cards = Tables().cards;
    // The lookup itself inserts an empty entry, which is what makes the id count as a card. The
    // tables below insert missing ids in the same way.
    ReadGroups(reader, "CardItemNameTable.txt", 1, [&cards](char* const* id) { cards[ToNumber(id[0])]; });
    ReadGroups(reader, "Num2CardIllustNameTable.txt", 2,
               [&cards](char* const* pair) { cards[ToNumber(pair[0])].illustName = TextOf(pair[1]); });
    ReadGroups(reader, "CardPrefixNameTable.txt", 2,
               [&cards](char* const* pair) { cards[ToNumber(pair[0])].prefixName = TextOf(pair[1]); });
    // Postfix cards take their word from the prefix table.
    ReadGroups(reader, "CardPostfixNameTable.txt", 1, [&cards](char* const* id) {
        // Needs the prefix table to be read first. A prefix word "W" becomes postfix "W" with an
        // empty prefix. An id should be listed once: a second line would move the emptied prefix
        // over the word.
        CardNameInfo& card = cards[ToNumber(id[0])];
        card.postfixName = std::move(card.prefixName);
        card.prefixName.clear();
    });
}

void ReadBookAndMetalTables(CCommonObject& reader) {
    // The entry's text is the id token itself; having an entry is what marks the id as a book.
    ReadGroups(reader, "BookItemNameTable.txt", 1,
               [](char* const* id) { Tables().books[ToNumber(id[0])].emplace_back(TextOf(id[0])); });
    // Works like the description tables: a number picks the item, and lines before the first
    // number belong to item 0.
    int32_t itemId = 0;
    for (char* token : ReadTokens(reader, "MetalProcessItemList.txt", kLineMode)) {
        if (IsDigitsOnly(token)) {
            itemId = ToNumber(token);
        } else if (token != nullptr && *token != '\0') {
            Tables().metalProcess[itemId].emplace_back(token);
        }
    }
}

// Ids the tables lack show "Unknown Item" with the apple sprite; cards
// without names print no words.
void SetDefaultEntries() {
    auto& tables = Tables();
    // Tests with contains() first, because a plain lookup would insert an entry for id 0 and make
    // it known. An existing entry 0 has its names and sprites overwritten.
    ITEM_DESC& unknown = tables.items.contains(0) ? tables.items[0] : tables.defaultDesc;
    unknown.identifiedDisplayName = kUnknownItemName;
    unknown.unidentifiedDisplayName = kUnknownItemName;
    unknown.identifiedResName = kUnknownItemResName;
    unknown.unidentifiedResName = kUnknownItemResName;
    unknown.identifiedDescLines.emplace_back(kUnknownItemName);
    unknown.unidentifiedDescLines.emplace_back(kUnknownItemName);
    ITEM_DESC& minusOne = tables.items.contains(-1) ? tables.items[-1] : tables.defaultDesc;
    // With neither id in the table both references name the shared default, and there is nothing
    // to copy. With only entry 0 present, this copy is what fills the shared default.
    if (&minusOne != &unknown) minusOne = unknown;

    // Follows the same scheme as the item entries, for card ids 0 and -1.
    CardNameInfo& noCard = tables.cards.contains(0) ? tables.cards[0] : tables.defaultCard;
    noCard.illustName = kUnknownCardIllustName;
    noCard.prefixName.clear();
    noCard.postfixName.clear();
    CardNameInfo& minusOneCard = tables.cards.contains(-1) ? tables.cards[-1] : tables.defaultCard;
    if (&minusOneCard != &noCard) minusOneCard = noCard;
}

// Collects the numbers of the item-move file: "//" comments run to the line
// end, a tab or a blank ends a number, a line break only drops the text read
// so far (so a number directly before it is not read).
std::vector<int32_t> ReadMoveNumbers(std::string_view text) {
    // "501 1 0 // note" gives 501, 1 and 0. Text still pending when the input ends is not read,
    // just as before a line break.
    std::vector<int32_t> numbers;
    std::string pending;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '/' && at + 1 < text.size() && text[at + 1] == '/') {
            const size_t lineEnd = text.find_first_of("\r\n", at);
            // A comment without a line end after it runs to the end of the text, so nothing is
            // left to read.
            if (lineEnd == std::string_view::npos) break;
            // One short of the line break, because the loop's own step then lands on it and clears
            // the pending text. The two slashes lie before it, so this cannot fall below `at`.
            at = lineEnd - 1;
        } else if (c == '\t' || c == ' ') {
            // The test for pending text keeps runs of blanks and tabs from adding zeros.
            if (!pending.empty()) numbers.push_back(ToNumber(pending.c_str()));
            pending.clear();
        } else if (c == '\r' || c == '\n') {
            pending.clear();
        } else {
            pending += c;
        }
    }
    return numbers;
}

void ReadItemMoveTable() {
    CFile file;
    if (!file.Open("ItemMoveInfoV5.txt", CFile::kModeRead, true, false, CFile::kMaxTableSize)) {
        platform::GetMessageBoxes().Show("Can't open file", "ErrorMessage", platform::MB_OK);
        // Leaves only the move table without new entries; the other tables are already filled by
        // then.
        return;
    }
    const uint32_t size = file.GetSize();
    const uint8_t* bytes = file.Advance(size);
    // The view points at the file's own bytes, so the numbers are collected while `file` is still
    // open. A failed read gives an empty text and thus no entries.
    const std::string_view text =
        bytes != nullptr ? std::string_view(reinterpret_cast<const char*>(bytes), size) : std::string_view();
    const std::vector<int32_t> numbers = ReadMoveNumbers(text);
    // Groups run across line ends: 20 numbers give groups at 0 and 9, and the last two are
    // dropped.
    for (size_t at = 0; at + kMoveGroupSize <= numbers.size(); at += kMoveGroupSize) {
        ItemMoveInfo info;
        info.itemId = numbers[at];
        for (size_t flag = 0; flag < ItemMoveInfo::kFlagCount; ++flag)
            info.moveFlags[flag] = numbers[at + 1 + flag] != 0;
        // emplace keeps an entry that is already there, so of two groups with the same id the
        // first one counts.
        Tables().moves.emplace(info.itemId, info);
    }
}

}  // namespace

void LoadItemTables() {
    auto& tables = Tables();
    // References handed out earlier by GetItemDesc and the card, book and metal lookups may dangle
    // after these clears.
    tables.items.clear();
    tables.cards.clear();
    tables.metalProcess.clear();
    tables.books.clear();
    // The defaults are rebuilt below, so a reload does not stack their lines.
    tables.defaultDesc = ITEM_DESC();
    tables.defaultCard = CardNameInfo();

    CCommonObject reader;
    // One of the two files is enough to leave out the event tables and the item info manager.
    const bool itemFiles = CFile::IsExist("item.txt") || CFile::IsExist("eventItem.txt");
    ReadItemFile(reader, "item.txt");
    ReadItemFile(reader, "eventItem.txt");
    if (!itemFiles) ReadEventTables(reader);
    // Comes after either source of names and adds sprites, equip locations and parameters to the
    // same entries.
    ReadItemValueTables(reader);
    ReadCardTables(reader);
    ReadBookAndMetalTables(reader);
    // Must follow all the item and card readers, since it looks whether they made entries for ids
    // 0 and -1.
    SetDefaultEntries();
    ReadItemMoveTable();
}
