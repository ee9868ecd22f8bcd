#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The static description of one item id, filled from the item text tables
// and the item info script. Texts are held as copies, so an entry stays valid
// whatever happens to the files and managers it was read from; an empty text
// stands for "none".
class ITEM_DESC {
public:
    ITEM_DESC() = default;
    virtual ~ITEM_DESC() = default;
    ITEM_DESC(const ITEM_DESC&) = default;
    ITEM_DESC& operator=(const ITEM_DESC&) = default;
    ITEM_DESC(ITEM_DESC&&) = default;
    ITEM_DESC& operator=(ITEM_DESC&&) = default;

    std::string identifiedDisplayName;
    std::string identifiedResName;  // sprite resource name
    std::vector<std::string> identifiedDescLines;
    std::string unidentifiedDisplayName;
    std::string unidentifiedResName;
    std::vector<std::string> unidentifiedDescLines;
    // Equip location bits ("itemSlotTable.txt"); windows or and and them.
    int32_t equipLocation = 0;
    int32_t slotCount = 0;  // card slots
    // Item parameters, two per line of "itemParamTable.txt"; used only when
    // exactly two are present.
    std::vector<int32_t> params;
    int32_t classNum = 0;  // view class number
};

// The names a card adds to the items it is compounded into.
struct CardNameInfo {
    std::string illustName;
    std::string prefixName;   // put before the item name
    std::string postfixName;  // put after it
};

// The move restrictions of an item id; itemId is 0 (below 1) for "no entry".
struct ItemMoveInfo {
    static constexpr size_t kFlagCount = 8;
    int32_t itemId = 0;
    bool moveFlags[kFlagCount] = {};
};

// (Re)loads the item table and its side tables (card names, books, metal
// processing, item moves) from the text tables of the data folder, and from
// the item info manager when the item files are absent. Problems are shown in
// message boxes; what was read before a fault stays.
void LoadItemTables();

// The entry of an item id, or the shared default entry (whose names read
// "Unknown Item" once the tables are loaded). Never fails.
const ITEM_DESC& GetItemDesc(int32_t itemId);
// Whether the item table has an entry of its own for the id (the item
// packets refuse ids it does not know).
bool HasItemDesc(int32_t itemId);
// The entry of an item id, inserted empty when absent.
ITEM_DESC& GetItemDescForUpdate(int32_t itemId);
// The card names of a card id, or the shared default ones.
const CardNameInfo& GetCardNameInfo(int32_t cardId);
// Whether the card table, respectively the book table, has the id.
bool IsCardItem(int32_t itemId);
bool IsBookItem(int32_t itemId);
// The metal-process lines of an item id; the shared empty list when none.
const std::vector<std::string>& GetMetalProcessList(int32_t itemId);
// The move restrictions of an item id; the shared empty entry when none.
const ItemMoveInfo& GetItemMoveInfo(int32_t itemId);

// The ids, ascending and each once, of the items whose identified name
// matches `query` (MatchItemName), or for cards whose prefix or postfix word
// does. With `cardsOnly`, items without card names are skipped.
std::vector<int32_t> SearchItemsByName(std::string_view query, bool cardsOnly, bool partial);
// With `partial`, true when `query` occurs in `name` (an empty query always
// does); otherwise when both are equal byte for byte. On a match `itemId` is
// appended to `result`.
bool MatchItemName(std::string_view name, std::string_view query, bool partial, std::vector<int32_t>& result,
                   int32_t itemId);

// Stores the entry of an item id, replacing an older one (for tests and tools
// that build a table in code).
void SetItemDesc(int32_t itemId, const ITEM_DESC& desc);
// Empties every item table and resets the shared default entries.
void ClearItemDescs();
