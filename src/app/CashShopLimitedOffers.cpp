/*
 * Keeps one shared table of limited offers, created on first use, and searches it by item id.
 */
#include "app/CashShopLimitedOffers.h"

CashShopLimitedOffers& CashShopLimitedOffers::Get() {
    static CashShopLimitedOffers offers;
    return offers;
}

const CashShopLimitedOffer* CashShopLimitedOffers::Find(int32_t itemId) const {
    const auto found = m_offers.find(itemId);
    return found == m_offers.end() ? nullptr : &found->second;
}
