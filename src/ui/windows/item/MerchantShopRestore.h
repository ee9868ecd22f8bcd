#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the shop set-up window does with a loaded backup (the restore
// button's load, when it brings a saved shop, ends in its RestoreFromBackup):
//   1. with an empty backup title it only enables the restore button again;
//   2. else its title edit gets the backup's title and every price edit
//      "0" (vending: read-only on grey 182,182,182; buying: 232,232,232);
//   3. RestoreShopMakeList below rebuilds the set-up list;
//   4. row j's price edit becomes editable (232,232,232), all selected, with
//      the row's price text (vending: coloured by the price's size class);
//      a buying shop's amount edit j gets the amount text;
//   5. the window and the mirror window of its kind get message 23, the
//      restore button is enabled again and the backup's items are emptied
//      (CMCStoreInfoBackup::ClearItems).
namespace merchantshop {

// The edit texts of one restored row.
struct RestoredRow {
    int64_t price = 0;
    // Vending: the price grouped with commas; buying: the plain decimal text.
    std::string priceText;
    // Buying shop only: the wanted amount.
    std::string amountText;

    bool operator==(const RestoredRow&) const = default;
};

// Every entry of the set-up list goes back to the mirror list of the shop's
// kind and the set-up list is emptied; then the backup's items that the
// mirror list holds move into it (at most `rowCount`). Answers the edit
// texts of the rows that hold an item, in the set-up list's order. Saved values beyond what
// the shop takes are cut to its limits: a vending price to 1,000,000,000, a
// buying price to 99,990,000 and an amount to 9,999.
std::vector<RestoredRow> RestoreShopMakeList(int32_t shopKind, int32_t rowCount);

}  // namespace merchantshop
