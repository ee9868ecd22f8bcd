#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/ItemDesc.h"

// The process-wide item tables behind the lookups of ItemDesc.h, shared by
// those lookups and the table loader.
namespace itemtables {

struct ItemTables {
    std::map<int32_t, ITEM_DESC> items;
    std::map<int32_t, CardNameInfo> cards;
    std::map<int32_t, std::vector<std::string>> books;
    std::map<int32_t, std::vector<std::string>> metalProcess;
    std::map<int32_t, ItemMoveInfo> moves;
    // Answered for ids the item and card tables lack.
    ITEM_DESC defaultDesc;
    CardNameInfo defaultCard;
};

ItemTables& Tables();

}  // namespace itemtables
