/*
 * Rebuilds a shop's set-up list from the saved backup and answers the edit texts of its rows.
 * Control runs through the client state's lists first: the present entries return to the mirror
 * list, the set-up list is emptied, and the backup is applied to it. The texts are then made from
 * the saved items, as many as the refilled list holds.
 */
#include "ui/windows/item/MerchantShopRestore.h"

#include <algorithm>

#include "app/CClientState.h"
#include "app/CMCStoreInfoBackup.h"
#include "ui/windows/item/MerchantShopSummary.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace merchantshop {

std::vector<RestoredRow> RestoreShopMakeList(int32_t shopKind, int32_t rowCount) {
    CClientState& state = GetClientState();
    const bool buying = shopKind == CMCStoreInfoBackup::kBuyingKind;
    // Has to run before the clear below, which empties the list these entries are read from.
    for (int32_t n = 0; n < state.GetShopMakeItemCount(); ++n)
        state.AddMerchantMirrorItem(state.GetShopMakeItemByOrder(n), shopKind, 0);
    state.ClearMerchantShopMakeList();

    CMCStoreInfoBackup& backup = state.m_storeInfoBackup;
    backup.ApplyToShopMakeList(buying, rowCount);

    std::vector<RestoredRow> rows;
    // Only rows that hold an item get a price: saved items past the ones
    // applied stay in the backup without a row.
    const size_t applied = static_cast<size_t>(std::max(state.GetShopMakeItemCount(), 0));
    // With 5 saved items, a rowCount of 4 and 3 applied entries, 3 rows are made. A negative
    // rowCount is raised to 0 before the cast, which would otherwise turn it into a huge size.
    const size_t shown =
        std::min({backup.m_items.size(), static_cast<size_t>(std::max(rowCount, 0)), applied});
    for (size_t j = 0; j < shown; ++j) {
        const ITEM_RECORD& saved = backup.m_items[j];
        RestoredRow row;
        if (buying) {
            row.price = std::clamp<int64_t>(saved.m_price, 0, kBuyListPriceLimit);
            row.priceText = std::to_string(row.price);
            row.amountText = std::to_string(std::clamp<int64_t>(saved.m_count, 0, kBuyListAmountLimit));
        } else {
            row.price = std::clamp<int64_t>(saved.m_price, 0, kSaleListPriceLimit);
            row.priceText = shopwnd::GroupedNumber(row.price);
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace merchantshop
