/*
 * Keeps the books of a barter purchase. Entries come in through AddMarketEntry and then travel
 * between the market and the purchase list; each move also adjusts the required materials and ends
 * by recomputing the money total. CanAffordMaterials checks the required list against a copy of
 * the player's inventory, so the check uses up nothing real. Sums pass through 64 bits and are
 * brought back to 32 by barter::Wrap32.
 */
#include "data/CExpandedBarterMarketItemMgr.h"

#include <algorithm>

#include "app/CClientState.h"
#include "data/BarterLists.h"

CExpandedBarterMarketItemMgr* CExpandedBarterMarketItemMgr::s_instance = nullptr;

namespace {

// Item id and refine together are the key: the same item wanted at two refine levels makes two
// separate requirements. The item type takes no part in the comparison.
std::vector<BarterMaterial>::iterator FindMaterial(std::vector<BarterMaterial>& list,
                                                   const BarterMaterial& material) {
    return std::find_if(list.begin(), list.end(), [&material](const BarterMaterial& m) {
        return m.itemId == material.itemId && m.refine == material.refine;
    });
}

// Takes up to `needed` units of the material from the snapshot, lowest
// refine first; answers what is still missing.
int64_t TakeMaterial(std::multimap<int32_t, ITEM_RECORD>& inventory, const BarterMaterial& material,
                     int64_t needed) {
    // The multimap is ordered by refine, so walking from the front spends the least refined items
    // first. For 5 units at any refine, with a stack of 3 at refine 0 and one of 4 at refine 2,
    // the first stack is erased, 2 are still needed, and the second stack is left with 2.
    for (auto item = inventory.begin(); item != inventory.end() && needed > 0;) {
        const bool matches = ItemIdOf(item->second) == material.itemId &&
                             (material.refine <= 0 || item->second.m_refine >= material.refine);
        if (!matches) {
            ++item;
            continue;
        }
        if (item->second.m_count > needed) {
            item->second.m_count = barter::Wrap32(item->second.m_count - needed);
            return 0;
        }
        // A stack that is used up leaves the snapshot, so the next material cannot count it again.
        // A negative count adds nothing to what is covered.
        needed -= std::max(0, item->second.m_count);
        item = inventory.erase(item);
    }
    return needed;
}

}  // namespace

ITEM_RECORD ExpandedBarterItemEntry::ToItemRecord() const {
    ITEM_RECORD record;
    record.m_type = type;
    record.m_count = count;
    record.m_price = static_cast<int32_t>(price);
    record.m_idText = itemIdText;
    record.m_identified = 1;
    record.m_refine = static_cast<int32_t>(refine);
    // Truncated; held to the field's range, which real weights never leave.
    record.m_weight = static_cast<int16_t>(std::clamp(weight, -32768.0f, 32767.0f));
    return record;
}

bool CExpandedBarterMarketItemMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CExpandedBarterMarketItemMgr();
    return true;
}

void CExpandedBarterMarketItemMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void CExpandedBarterMarketItemMgr::Clear() {
    m_marketList.clear();
    m_purchaseList.clear();
    m_requiredMaterials.clear();
    m_totalPrice = 0;
}

void CExpandedBarterMarketItemMgr::AddMarketEntry(const ExpandedBarterItemEntry& record) {
    ExpandedBarterItemEntry entry = record;
    // The flag is derived from the count here; whatever the incoming record carried in it is
    // overwritten.
    entry.unlimited = record.count == -1;
    m_marketList.push_back(std::move(entry));
}

void CExpandedBarterMarketItemMgr::MoveToPurchase(const ExpandedBarterItemEntry& entry) {
    barter::AddOrGrow(m_purchaseList, entry);
    const auto market = std::find_if(m_marketList.begin(), m_marketList.end(), [&entry](const auto& m) {
        // Unlimited entries are passed over, so their count of -1 is never reduced.
        return m.shopIndex == entry.shopIndex && !m.unlimited;
    });
    if (market != m_marketList.end())
        market->count = std::max(0, barter::Wrap32(int64_t{market->count} - entry.count));
    for (const BarterMaterial& material : entry.materials) {
        // The amount in the entry is per item: moving 3 items that need 2 units each adds 6 to the
        // requirement.
        const int32_t units = barter::Wrap32(int64_t{entry.count} * material.amount);
        const auto required = FindMaterial(m_requiredMaterials, material);
        if (required != m_requiredMaterials.end()) {
            required->amount = barter::Wrap32(int64_t{required->amount} + units);
        } else {
            m_requiredMaterials.push_back(
                BarterMaterial{material.itemId, material.refine, units, material.itemType});
        }
    }
    UpdateTotalPrice();
}

void CExpandedBarterMarketItemMgr::MoveToMarket(const ExpandedBarterItemEntry& entry) {
    barter::ShrinkOrRemove(m_purchaseList, entry);
    barter::ReturnToMarket(m_marketList, entry);
    for (const BarterMaterial& material : entry.materials) {
        const auto required = FindMaterial(m_requiredMaterials, material);
        // A material that is not on the required list is skipped, and the remaining ones are still
        // handled.
        if (required == m_requiredMaterials.end()) continue;
        // The reverse of MoveToPurchase: returning 2 of those 3 items takes 4 from the 6 and
        // leaves 2. At 0 or less the requirement is dropped.
        required->amount = barter::Wrap32(int64_t{required->amount} - int64_t{entry.count} * material.amount);
        if (required->amount <= 0) m_requiredMaterials.erase(required);
    }
    UpdateTotalPrice();
}

bool CExpandedBarterMarketItemMgr::CanAffordMaterials() {
    // The snapshot is rebuilt on each call because the previous check consumed parts of it.
    m_inventory.clear();
    const CClientState& state = GetClientState();
    for (int32_t n = 0; n < state.GetItemCount(); ++n) {
        ITEM_RECORD item = state.GetItemByOrder(n);
        if (item.m_identified != 0) m_inventory.emplace(item.m_refine, std::move(item));
    }
    // The materials share one snapshot, each seeing only what the earlier ones left. The check
    // stops at the first shortage; a requirement of 0 or less counts as met.
    return std::all_of(
        m_requiredMaterials.begin(), m_requiredMaterials.end(),
        [this](const BarterMaterial& m) { return TakeMaterial(m_inventory, m, m.amount) <= 0; });
}

void CExpandedBarterMarketItemMgr::UpdateTotalPrice() {
    // Summed afresh from the purchase list instead of adjusted per move. It covers money only;
    // materials are not priced in.
    m_totalPrice = 0;
    for (const ExpandedBarterItemEntry& entry : m_purchaseList)
        m_totalPrice += int64_t{entry.price} * entry.count;
}
