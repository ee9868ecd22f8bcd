// The item tables: the item files in their block format and the item-move
// table.

#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "data/ItemDesc.h"

namespace fuzz {

namespace {

// ---- Item files ----

std::vector<Bytes> ItemFileSeeds() {
    return {
        TextBytes("// items\r\n501#\r\nRed_Potion#\r\nHeals.\r\n#\r\nBottle#\r\nA bottle.\r\n#\r\n"
                  "1201#\r\nKnife#\r\nA knife.\r\n#\r\nidenitfied equal unidentified#\r\n"),
        TextBytes("501#\r\nRed_Potion#\r\n#\r\n#\r\n#\r\n502#\r\nOrange#\r\n"),
    };
}

// Accepted when the first seed's first item is there.
bool LoadItemFile(const Bytes& bytes) {
    ClearItemDescs();
    WriteDataFile("item.txt", bytes);
    LoadItemTables();
    return GetItemDesc(501).identifiedDisplayName == "Red Potion";
}

// ---- Item-move table ----

std::vector<Bytes> ItemMoveSeeds() {
    return {
        TextBytes("// id and eight flags\r\n501\t1\t0\t0\t0\t0\t0\t0\t1\t\r\n502 0 1 0 0 0 0 0 0 // end\r\n"),
        TextBytes("501 0 0 0 0 0 0 0 1 \n502\t1\t1\t1\t1\t1\t1\t1\t1\r\n"),
    };
}

bool LoadItemMoveTable(const Bytes& bytes) {
    ClearItemDescs();
    WriteDataFile("ItemMoveInfoV5.txt", bytes);
    LoadItemTables();
    return GetItemMoveInfo(501).itemId == 501;
}

}  // namespace

std::vector<FuzzTarget> ItemDataTargets() {
    return {
        {"item_file", ItemFileSeeds, LoadItemFile},
        {"item_move_table", ItemMoveSeeds, LoadItemMoveTable},
    };
}

}  // namespace fuzz
