#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/BarterMarketLists.h"
#include "data/ItemRecord.h"

// One entry of the barter market: an item paid with units of one material.
struct BarterItemEntry {
    std::string itemIdText;
    int32_t count = 0;  // stock in the market list, amount in the purchase list
    int32_t type = 0;
    uint32_t price = 0;
    int32_t materialAmount = 0;  // material units for one item
    uint32_t materialId = 0;
    int32_t weight = 0;
    bool unlimited = false;           // the market count never changes
    uint32_t shopIndex = 0xFFFFFFFF;  // the key of every search

    // A fresh identified record with type, count, price and item id.
    ITEM_RECORD ToItemRecord() const;
};

// The barter shop the player has open: the market list, the purchase list and
// the material units the purchase needs.
class CBarterMarketItemMgr : public BarterMarketLists<BarterItemEntry, uint32_t> {
public:
    static constexpr int32_t kMarketWnd = 334;
    static constexpr int32_t kPurchaseWnd = 335;

    // False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CBarterMarketItemMgr* GetInstance() { return s_instance; }

    virtual ~CBarterMarketItemMgr() = default;
    CBarterMarketItemMgr(const CBarterMarketItemMgr&) = delete;
    CBarterMarketItemMgr& operator=(const CBarterMarketItemMgr&) = delete;

    // Empties both lists and the material totals.
    void Clear();
    // Appends a copy to the market list.
    void AddMarketEntry(const BarterItemEntry& entry);
    // Moves entry.count items of the entry's shop index from the market to
    // the purchase list; a market entry that runs out is removed and the
    // market window refreshed. Unlimited entries keep their count.
    void MoveToPurchase(const BarterItemEntry& entry);
    // Moves entry.count items back; a purchase entry that runs out is removed
    // and the purchase window refreshed.
    void MoveToMarket(const BarterItemEntry& entry);

    // Material item id to the units the purchase list needs, in ascending
    // material id. Kept in 64 bits: units per item times a count can pass
    // 32 bits, and a wrapped total would pass the material check.
    const std::map<uint32_t, int64_t>& GetMaterialTotals() const { return m_materialTotals; }

private:
    CBarterMarketItemMgr() = default;
    void UpdateMaterialTotals();

    std::map<uint32_t, int64_t> m_materialTotals;

    static CBarterMarketItemMgr* s_instance;
};
