#pragma once

#include <cstdint>
#include <map>

// What the cash shop's account-limited list says of each offer beyond the
// tab list's item, price and offered count: how many the account may still
// buy (0: no limit) and the sale period in seconds since 1970. The
// account-limited list packet replaces them; the cash shop window reads
// them.
struct CashShopLimitedOffer {
    int32_t remaining = 0;
    int32_t saleStart = 0;
    int32_t saleEnd = 0;
};

class CashShopLimitedOffers {
public:
    static CashShopLimitedOffers& Get();

    void Clear() { m_offers.clear(); }
    void Set(int32_t itemId, const CashShopLimitedOffer& offer) { m_offers[itemId] = offer; }
    // The offer of an item id; null when the list has none.
    const CashShopLimitedOffer* Find(int32_t itemId) const;

private:
    std::map<int32_t, CashShopLimitedOffer> m_offers;
};
