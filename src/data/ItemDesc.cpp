/*
 * Answers questions about items from one shared set of tables, keyed by item id. Lookups return
 * references and fall back to a default or empty object for an unknown id, so callers need no null
 * check. The name search goes through the descriptions and, for cards, also tries their prefix and
 * postfix words.
 */
#include "data/ItemDesc.h"

#include <algorithm>
#include <map>

#include "data/ItemTables.h"

namespace itemtables {

ItemTables& Tables() {
    // Built on first use, so other static objects can call in during their own start-up.
    static ItemTables tables;
    return tables;
}

}  // namespace itemtables

using itemtables::Tables;

namespace {

const std::vector<std::string>& EmptyList() {
    // Static because callers get a reference, which must outlive the call.
    static const std::vector<std::string> empty;
    return empty;
}

const ItemMoveInfo& EmptyMoveInfo() {
    static const ItemMoveInfo empty;
    return empty;
}

// A card's prefix or postfix word matches the query.
bool CardWordMatches(int32_t itemId, std::string_view query, bool partial, std::vector<int32_t>& result) {
    const auto card = Tables().cards.find(itemId);
    if (card == Tables().cards.end()) return false;
    // The second word is tried just when the first fails, so a card matching on both is added
    // once.
    return MatchItemName(card->second.prefixName, query, partial, result, itemId) ||
           MatchItemName(card->second.postfixName, query, partial, result, itemId);
}

}  // namespace

const ITEM_DESC& GetItemDesc(int32_t itemId) {
    const auto found = Tables().items.find(itemId);
    return found == Tables().items.end() ? Tables().defaultDesc : found->second;
}

bool HasItemDesc(int32_t itemId) { return Tables().items.contains(itemId); }

// An unknown id gets a fresh entry here, after which HasItemDesc answers true for it.
ITEM_DESC& GetItemDescForUpdate(int32_t itemId) { return Tables().items[itemId]; }

const CardNameInfo& GetCardNameInfo(int32_t cardId) {
    const auto found = Tables().cards.find(cardId);
    return found == Tables().cards.end() ? Tables().defaultCard : found->second;
}

bool IsCardItem(int32_t itemId) { return Tables().cards.contains(itemId); }

bool IsBookItem(int32_t itemId) { return Tables().books.contains(itemId); }

const std::vector<std::string>& GetMetalProcessList(int32_t itemId) {
    const auto found = Tables().metalProcess.find(itemId);
    return found == Tables().metalProcess.end() ? EmptyList() : found->second;
}

const ItemMoveInfo& GetItemMoveInfo(int32_t itemId) {
    const auto found = Tables().moves.find(itemId);
    return found == Tables().moves.end() ? EmptyMoveInfo() : found->second;
}

std::vector<int32_t> SearchItemsByName(std::string_view query, bool cardsOnly, bool partial) {
    std::vector<int32_t> result;
    for (const auto& [itemId, desc] : Tables().items) {
        if (cardsOnly && !IsCardItem(itemId)) continue;
        if (desc.identifiedDisplayName.empty()) continue;
        if (!MatchItemName(desc.identifiedDisplayName, query, partial, result, itemId)) {
            CardWordMatches(itemId, query, partial, result);
        }
    }
    return result;
}

bool MatchItemName(std::string_view name, std::string_view query, bool partial, std::vector<int32_t>& result,
                   int32_t itemId) {
    // An equal name also contains the query, so the partial test covers both.
    const bool matches = partial ? name.find(query) != std::string_view::npos : name == query;
    if (matches) result.push_back(itemId);
    return matches;
}

void SetItemDesc(int32_t itemId, const ITEM_DESC& desc) { Tables().items[itemId] = desc; }

// Empties the whole set, cards, books, metal lists and move rules included. References handed out
// earlier from these tables must not be used afterwards.
void ClearItemDescs() { Tables() = itemtables::ItemTables(); }
