// Trade offers and mail attachments of the client state: small fixed arrays
// of item records in which a record with count 0 is a free place.

#include <algorithm>

#include "app/CClientState.h"
#include "ui/UIWindowMgr.h"

// Gates ReturnDealItems and ReturnDealItemsOneByOne: at 0 both give back neither items nor money,
// yet still clear the offer. CancelDeal does not read it and returns everything in any case.
int32_t g_bDealReturnEnabled = 1;

namespace {

// Only 0 marks a free place, so a record with a negative count still reads as used.
bool IsUsed(const ITEM_RECORD& record) { return record.m_count != 0; }

template <size_t N>
ITEM_RECORD* FindUsedByIndex(std::array<ITEM_RECORD, N>& records, int32_t index) {
    for (ITEM_RECORD& record : records) {
        if (IsUsed(record) && record.m_index == index) return &record;
    }
    return nullptr;
}

template <size_t N>
ITEM_RECORD* FindFree(std::array<ITEM_RECORD, N>& records) {
    for (ITEM_RECORD& record : records) {
        if (!IsUsed(record)) return &record;
    }
    return nullptr;
}

template <size_t N>
ITEM_RECORD CopyOf(const std::array<ITEM_RECORD, N>& records, int32_t n) {
    // The sign is tested before the cast, because a negative n would turn into a huge size_t. An n
    // outside the array yields a fresh ITEM_RECORD(0) instead of a read past its end.
    if (n < 0 || static_cast<size_t>(n) >= N) return ITEM_RECORD(0);
    return records[static_cast<size_t>(n)];
}

template <size_t N>
void FreeAll(std::array<ITEM_RECORD, N>& records) {
    // Just the count is reset. The other fields keep their old values until a new record
    // overwrites the place, so readers must check the count first.
    for (ITEM_RECORD& record : records) record.m_count = 0;
}

}  // namespace

// ---- Trade offers ----

bool CClientState::AddDealItem(ITEM_RECORD record) {
    // Refusing before RemoveItem leaves the inventory untouched when the offer is full. It also
    // guarantees a free place below, which is why the result of FindFree is dereferenced without a
    // null test.
    if (AreDealSlotsFull()) return false;
    RemoveItem(record.m_index, record.m_count);
    ITEM_RECORD* offered = FindUsedByIndex(m_dealItems, record.m_index);
    if (offered != nullptr) {
        offered->m_count += record.m_count;
    } else {
        *FindFree(m_dealItems) = record;
    }
    g_windowMgr.SendMsgIfOpen(UIWindowMgr::kExchangeWnd, UIWindowMgr::kMsgRefresh);
    return true;
}

bool CClientState::IsDealItemIndex(int32_t index) const {
    return std::any_of(m_dealItems.begin(), m_dealItems.end(), [index](const ITEM_RECORD& record) {
        return IsUsed(record) && record.m_index == index;
    });
}

bool CClientState::AreDealSlotsFull() const {
    return std::all_of(m_dealItems.begin(), m_dealItems.end(), IsUsed);
}

// Partner records are not merged by index as in AddDealItem: two records with the same index take
// two places. With no place free the record is dropped, and the window is refreshed all the same.
void CClientState::AddDealPartnerItem(ITEM_RECORD record) {
    ITEM_RECORD* free = FindFree(m_dealPartnerItems);
    if (free != nullptr) *free = record;
    g_windowMgr.SendMsgIfOpen(UIWindowMgr::kExchangeWnd, UIWindowMgr::kMsgRefresh);
}

// Stores the amount without touching m_money, although the return methods later add m_dealMoney to
// it.
void CClientState::SetDealMoney(int32_t amount) {
    m_dealMoney = amount;
    g_windowMgr.SendMsgIfOpen(UIWindowMgr::kExchangeWnd, UIWindowMgr::kMsgRefresh);
}

void CClientState::SetDealPartnerMoney(int32_t amount) {
    m_dealPartnerMoney = amount;
    g_windowMgr.SendMsgIfOpen(UIWindowMgr::kExchangeWnd, UIWindowMgr::kMsgRefresh);
}

ITEM_RECORD CClientState::GetDealItem(int32_t n) const { return CopyOf(m_dealItems, n); }

ITEM_RECORD CClientState::GetDealPartnerItem(int32_t n) const { return CopyOf(m_dealPartnerItems, n); }

void CClientState::ClearDealItems() {
    m_dealMoney = 0;
    FreeAll(m_dealItems);
}

void CClientState::ClearDealPartnerItems() {
    m_dealPartnerMoney = 0;
    FreeAll(m_dealPartnerItems);
}

void CClientState::ReturnDealItems() {
    if (g_bDealReturnEnabled != 0) {
        bool merged = false;
        for (const ITEM_RECORD& record : m_dealItems) {
            if (!IsUsed(record)) continue;
            // Merges straight into m_itemList rather than through AddItem: 3 pieces in the list
            // and 2 offered under the same index become one entry of 5.
            auto entry =
                std::find_if(m_itemList.begin(), m_itemList.end(),
                             [&record](const ITEM_RECORD& item) { return item.m_index == record.m_index; });
            if (entry != m_itemList.end()) {
                entry->m_count += record.m_count;
                merged = true;
            } else {
                m_itemList.push_back(record);
            }
        }
        if (merged) g_windowMgr.RefreshItemWindows();
        m_money += m_dealMoney;
    }
    // Runs with the switch on or off. It has to follow the return, since it zeroes the counts and
    // m_dealMoney; a second call then finds nothing to give back.
    ClearDealItems();
}

void CClientState::ReturnDealItemsOneByOne() {
    if (g_bDealReturnEnabled != 0) {
        for (const ITEM_RECORD& record : m_dealItems) {
            if (IsUsed(record)) AddItem(record, true);
        }
        m_money += m_dealMoney;
        RedrawMarkedWindows();
    }
    ClearDealItems();
}

void CClientState::CancelDeal() {
    for (const ITEM_RECORD& record : m_dealItems) {
        if (IsUsed(record)) AddItem(record, true);
    }
    // The money is added before ClearDealItems sets m_dealMoney to 0.
    m_money += m_dealMoney;
    ClearDealItems();
    RedrawMarkedWindows();
}

// ---- Mail attachments ----

void CClientState::AddHeldItem(const ITEM_RECORD& record) {
    ITEM_RECORD* held = FindUsedByIndex(m_heldItems, record.m_index);
    if (held != nullptr) {
        held->m_count += record.m_count;
    } else {
        PutHeldItem(record);
    }
    g_windowMgr.SendMsgIfOpen(UIWindowMgr::kQuoroComposeWnd, UIWindowMgr::kMsgRefresh);
}

// Takes the first free place without looking for the same index; merging is left to AddHeldItem. A
// full array drops the record.
void CClientState::PutHeldItem(const ITEM_RECORD& record) {
    ITEM_RECORD* free = FindFree(m_heldItems);
    if (free != nullptr) *free = record;
}

// Hands back copies and leaves the attachments in their places; emptying them is the separate job
// of ClearHeldItems.
void CClientState::ReturnHeldItems() {
    bool returned = false;
    for (const ITEM_RECORD& record : m_heldItems) {
        if (!IsUsed(record)) continue;
        AddItem(record, false);
        returned = true;
    }
    if (returned) g_windowMgr.RefreshItemWindows();
}

// The returned count is kept within what the attachment holds, so that a
// larger count from the server cannot leave a negative attachment behind.
void CClientState::ReturnHeldItemPart(int32_t index, int32_t count) {
    ITEM_RECORD* held = FindUsedByIndex(m_heldItems, index);
    if (held != nullptr) {
        const int32_t oldCount = held->m_count;
        // IsUsed lets negative counts through, so std::max keeps the upper bound from falling
        // below 0, which std::clamp requires. With 5 held, a count of 8 returns 5 and a count of
        // -1 returns 0.
        const int32_t returned = std::clamp(count, 0, std::max(oldCount, 0));
        // The record briefly carries the returned part so that AddItem receives its full item data
        // with that count. With 5 held and 3 returned, AddItem sees 3 and the attachment ends at
        // 2.
        held->m_count = returned;
        AddItem(*held, false);
        held->m_count = oldCount - returned;
        g_windowMgr.RefreshItemWindows();
    }
    g_windowMgr.SendMsgIfOpen(UIWindowMgr::kQuoroComposeWnd, UIWindowMgr::kMsgRefresh);
}

void CClientState::ClearHeldItems() {
    FreeAll(m_heldItems);
    m_heldItemCounter = 0;
}

int32_t CClientState::GetHeldItemCount() const {
    return static_cast<int32_t>(std::count_if(m_heldItems.begin(), m_heldItems.end(), IsUsed));
}

// Here n is a place in the array, not the n-th used record. Places can be freed out of order, so
// GetHeldItemCount is no upper bound for n.
ITEM_RECORD CClientState::GetHeldItem(int32_t n) const { return CopyOf(m_heldItems, n); }
