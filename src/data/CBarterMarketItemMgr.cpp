/*
 * Moves items between the market list and the purchase list of an open barter shop and keeps the
 * material units the purchase needs in step. Both moves change the lists first and recompute the
 * totals last, and a window is told to refresh only when its list loses an entry.
 */
#include "data/CBarterMarketItemMgr.h"

#include "data/BarterLists.h"
#include "ui/UIWindowMgr.h"

CBarterMarketItemMgr* CBarterMarketItemMgr::s_instance = nullptr;

ITEM_RECORD BarterItemEntry::ToItemRecord() const {
    ITEM_RECORD record;
    record.m_type = type;
    record.m_count = count;
    record.m_price = static_cast<int32_t>(price);
    record.m_idText = itemIdText;
    record.m_identified = 1;
    return record;
}

bool CBarterMarketItemMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CBarterMarketItemMgr();
    return true;
}

void CBarterMarketItemMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void CBarterMarketItemMgr::Clear() {
    m_marketList.clear();
    m_purchaseList.clear();
    m_materialTotals.clear();
}

void CBarterMarketItemMgr::AddMarketEntry(const BarterItemEntry& entry) { m_marketList.push_back(entry); }

void CBarterMarketItemMgr::MoveToPurchase(const BarterItemEntry& entry) {
    barter::AddOrGrow(m_purchaseList, entry);
    const auto market = barter::FindByShopIndex(m_marketList, entry.shopIndex);
    if (market != m_marketList.end() && !market->unlimited) {
        // The subtraction runs in 64 bits before it is wrapped. Stock 5 less 5 gives 0, so the
        // entry is erased; stock 5 less 2 leaves 3 and sends no refresh.
        market->count = barter::Wrap32(int64_t{market->count} - entry.count);
        if (market->count <= 0) {
            m_marketList.erase(market);
            g_windowMgr.SendMsgIfOpen(kMarketWnd, UIWindowMgr::kMsgRefresh);
        }
    }
    UpdateMaterialTotals();
}

void CBarterMarketItemMgr::MoveToMarket(const BarterItemEntry& entry) {
    if (barter::ShrinkOrRemove(m_purchaseList, entry))
        g_windowMgr.SendMsgIfOpen(kPurchaseWnd, UIWindowMgr::kMsgRefresh);
    barter::ReturnToMarket(m_marketList, entry);
    UpdateMaterialTotals();
}

// Rebuilds from nothing, so entries sharing a material add up: 2 items at 3 units and 1 item at 5
// units need 11.
void CBarterMarketItemMgr::UpdateMaterialTotals() {
    m_materialTotals.clear();
    for (const BarterItemEntry& entry : m_purchaseList) {
        m_materialTotals[entry.materialId] += int64_t{entry.materialAmount} * entry.count;
    }
}
