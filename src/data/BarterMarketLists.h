#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/BarterLists.h"

// The two lists of a barter shop, the market list the shop offers and the
// purchase list the player gathers, with the searches both barter managers
// answer. `Entry` is keyed by its `shopIndex` of type `Index` and carries a
// count, an item id text and the weight of one item.
template <typename Entry, typename Index>
class BarterMarketLists {
public:
    using Weight = decltype(Entry::weight);

    const std::vector<Entry>& GetMarketList() const { return m_marketList; }
    const std::vector<Entry>& GetItemList() const { return m_purchaseList; }

    // The count of the entry of a shop index; 0 when absent.
    int32_t GetMarketCount(Index shopIndex) const { return barter::CountOf(m_marketList, shopIndex); }
    int32_t GetPurchaseCount(Index shopIndex) const { return barter::CountOf(m_purchaseList, shopIndex); }
    // Whether the entry of a shop index exists, and a copy of it (a new entry when not).
    bool GetMarketEntry(Index shopIndex, Entry& entry) const {
        return barter::CopyOf(m_marketList, shopIndex, entry);
    }
    bool GetPurchaseEntry(Index shopIndex, Entry& entry) const {
        return barter::CopyOf(m_purchaseList, shopIndex, entry);
    }
    bool HasPurchaseItem(const std::string& itemIdText) const { return barter::HasItem(m_purchaseList, itemIdText); }
    int32_t SumPurchaseCount(const std::string& itemIdText) const {
        return barter::SumCount(m_purchaseList, itemIdText);
    }
    // The weight of one item of a market entry; -1 when absent.
    Weight GetMarketWeight(Index shopIndex) const {
        const auto found = barter::FindByShopIndex(m_marketList, shopIndex);
        return found != m_marketList.end() ? found->weight : Weight(-1);
    }
    // The weight of the whole purchase list.
    float GetPurchaseWeight() const {
        float weight = 0.0f;
        for (const Entry& entry : m_purchaseList)
            weight += static_cast<float>(entry.weight) * static_cast<float>(entry.count);
        return weight;
    }
    int32_t GetPurchaseSize() const { return static_cast<int32_t>(m_purchaseList.size()); }

protected:
    BarterMarketLists() = default;
    ~BarterMarketLists() = default;

    std::vector<Entry> m_marketList;
    std::vector<Entry> m_purchaseList;
};
