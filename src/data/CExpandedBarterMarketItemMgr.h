#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/BarterMarketLists.h"
#include "data/ItemRecord.h"

// A material of an expanded barter entry: `amount` units of `itemId` with at
// least `refine` (any refine when 0 or less) per item; in the required list
// `amount` is the running total. `itemType` travels with it unchanged.
struct BarterMaterial {
    int32_t itemId = 0;
    int32_t refine = 0;
    int32_t amount = 0;
    int32_t itemType = 0;
};

// One entry of the expanded barter market: an item paid with money and
// materials.
struct ExpandedBarterItemEntry {
    int32_t type = 0;
    int32_t count = 0;  // stock in the market list, amount in the purchase list
    uint32_t price = 0;
    std::string itemIdText;
    uint32_t refine = 0;
    float weight = 0.0f;
    bool unlimited = false;
    int32_t shopIndex = -1;  // the key of every search
    std::vector<BarterMaterial> materials;

    // A fresh identified record with type, count, price, item id, refine and
    // the weight cut to an integer.
    ITEM_RECORD ToItemRecord() const;
};

// The expanded barter shop the player has open: market and purchase lists,
// the materials the purchase needs and its total price.
class CExpandedBarterMarketItemMgr : public BarterMarketLists<ExpandedBarterItemEntry, int32_t> {
public:
    // False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CExpandedBarterMarketItemMgr* GetInstance() { return s_instance; }

    virtual ~CExpandedBarterMarketItemMgr() = default;
    CExpandedBarterMarketItemMgr(const CExpandedBarterMarketItemMgr&) = delete;
    CExpandedBarterMarketItemMgr& operator=(const CExpandedBarterMarketItemMgr&) = delete;

    // Empties the lists and the required materials; the total price is 0.
    void Clear();
    // Appends a copy of a shop-list entry, unlimited when its count is -1.
    void AddMarketEntry(const ExpandedBarterItemEntry& record);
    // Moves entry.count items to the purchase list: the market entry's count
    // goes down to 0 at most (it stays listed) and the materials of the
    // moved items join the required list.
    void MoveToPurchase(const ExpandedBarterItemEntry& entry);
    // Moves entry.count items back; a purchase or required-material entry
    // that runs out is removed.
    void MoveToMarket(const ExpandedBarterItemEntry& entry);
    // True when the identified inventory items cover every required material
    // (lower refines used first, no item counted twice).
    bool CanAffordMaterials();

    const std::vector<BarterMaterial>& GetRequiredMaterials() const { return m_requiredMaterials; }
    int64_t GetTotalPrice() const { return m_totalPrice; }

private:
    CExpandedBarterMarketItemMgr() = default;
    void UpdateTotalPrice();

    std::vector<BarterMaterial> m_requiredMaterials;
    // The inventory as CanAffordMaterials last saw it, by refine level.
    std::multimap<int32_t, ITEM_RECORD> m_inventory;
    int64_t m_totalPrice = 0;

    static CExpandedBarterMarketItemMgr* s_instance;
};
