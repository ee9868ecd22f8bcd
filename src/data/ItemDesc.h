#pragma once

#include <cstdint>
#include <string>

// The item table entry of an item id. Stand-in: the game data managers fill
// the table from the item scripts and add the other fields of an entry.
struct ITEM_DESC {
    // Resource names of the item's pictures; empty when the table has none.
    std::string identifiedResName;
    std::string unidentifiedResName;
    int32_t viewClass = 0;
    // The identified name ("Unknown Item" in the shared default entry).
    std::string identifiedName{};
    // The number of card slots.
    int32_t slotCount = 0;
};

// The entry of an item id; the shared default entry (no resource names,
// the identified name "Unknown Item", class 0) for unknown ids.
const ITEM_DESC& GetItemDesc(int32_t itemId);
// True when the table holds an entry of the item id.
bool HasItemDesc(int32_t itemId);
// Stores the entry of an item id, replacing an older one.
void SetItemDesc(int32_t itemId, const ITEM_DESC& desc);
// Forgets every entry.
void ClearItemDescs();
