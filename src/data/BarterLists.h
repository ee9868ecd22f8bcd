#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Searches of the barter lists, whose entries are keyed by their shop index.
namespace barter {

// Counts and totals come from the server; they wrap at 32 bits instead of
// overflowing.
inline int32_t Wrap32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

template <typename Entry, typename Index>
typename std::vector<Entry>::iterator FindByShopIndex(std::vector<Entry>& list, Index shopIndex) {
    return std::find_if(list.begin(), list.end(),
                        [shopIndex](const Entry& e) { return e.shopIndex == shopIndex; });
}

template <typename Entry, typename Index>
typename std::vector<Entry>::const_iterator FindByShopIndex(const std::vector<Entry>& list, Index shopIndex) {
    return std::find_if(list.begin(), list.end(),
                        [shopIndex](const Entry& e) { return e.shopIndex == shopIndex; });
}

// Adds the entry's count to the entry of its shop index, or appends a copy.
template <typename Entry>
void AddOrGrow(std::vector<Entry>& list, const Entry& entry) {
    const auto found = FindByShopIndex(list, entry.shopIndex);
    if (found == list.end()) {
        list.push_back(entry);
    } else {
        found->count = Wrap32(int64_t{found->count} + entry.count);
    }
}

// Lowers the count of the entry of the shop index by `count`; an entry that
// reaches 0 or less is removed. True when one was removed.
template <typename Entry>
bool ShrinkOrRemove(std::vector<Entry>& list, const Entry& entry) {
    const auto found = FindByShopIndex(list, entry.shopIndex);
    if (found == list.end()) return false;
    found->count = Wrap32(int64_t{found->count} - entry.count);
    if (found->count > 0) return false;
    list.erase(found);
    return true;
}

// Gives the count back to the market entry of the shop index (unless it is
// unlimited), or appends the entry when the market has none.
template <typename Entry>
void ReturnToMarket(std::vector<Entry>& market, const Entry& entry) {
    const auto found = FindByShopIndex(market, entry.shopIndex);
    if (found == market.end()) {
        market.push_back(entry);
    } else if (!found->unlimited) {
        found->count = Wrap32(int64_t{found->count} + entry.count);
    }
}

template <typename Entry, typename Index>
int32_t CountOf(const std::vector<Entry>& list, Index shopIndex) {
    const auto found = FindByShopIndex(list, shopIndex);
    return found != list.end() ? found->count : 0;
}

template <typename Entry, typename Index>
bool CopyOf(const std::vector<Entry>& list, Index shopIndex, Entry& entry) {
    const auto found = FindByShopIndex(list, shopIndex);
    entry = found != list.end() ? *found : Entry();
    return found != list.end();
}

template <typename Entry>
bool HasItem(const std::vector<Entry>& list, const std::string& itemIdText) {
    return std::any_of(list.begin(), list.end(),
                       [&itemIdText](const Entry& e) { return e.itemIdText == itemIdText; });
}

template <typename Entry>
int32_t SumCount(const std::vector<Entry>& list, const std::string& itemIdText) {
    int32_t sum = 0;
    for (const Entry& e : list) {
        if (e.itemIdText == itemIdText) sum = Wrap32(int64_t{sum} + e.count);
    }
    return sum;
}

}  // namespace barter
