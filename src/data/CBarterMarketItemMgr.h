#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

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
class CBarterMarketItemMgr {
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

    const std::vector<BarterItemEntry>& GetMarketList() const { return m_marketList; }
    const std::vector<BarterItemEntry>& GetItemList() const { return m_purchaseList; }
    // Material item id to the units the purchase list needs, in ascending
    // material id. Kept in 64 bits: units per item times a count can pass
    // 32 bits, and a wrapped total would pass the material check.
    const std::map<uint32_t, int64_t>& GetMaterialTotals() const { return m_materialTotals; }

    // The count of the entry of a shop index; 0 when absent.
    int32_t GetMarketCount(uint32_t shopIndex) const;
    int32_t GetPurchaseCount(uint32_t shopIndex) const;
    // Whether the entry of a shop index exists, and a copy of it (a new entry when not).
    bool GetMarketEntry(uint32_t shopIndex, BarterItemEntry& entry) const;
    bool GetPurchaseEntry(uint32_t shopIndex, BarterItemEntry& entry) const;
    bool HasPurchaseItem(const std::string& itemIdText) const;
    int32_t SumPurchaseCount(const std::string& itemIdText) const;
    // The weight of one item of a market entry; -1 when absent.
    int32_t GetMarketWeight(uint32_t shopIndex) const;
    // The weight of the whole purchase list.
    float GetPurchaseWeight() const;
    int32_t GetPurchaseSize() const { return static_cast<int32_t>(m_purchaseList.size()); }

private:
    CBarterMarketItemMgr() = default;
    void UpdateMaterialTotals();

    std::vector<BarterItemEntry> m_marketList;
    std::vector<BarterItemEntry> m_purchaseList;
    std::map<uint32_t, int64_t> m_materialTotals;

    static CBarterMarketItemMgr* s_instance;
};
