// Shop, storage, cart, vending and cash-shop lists of the client state.
//
// Every list keeps copies of item records in insertion order. "Merge" adds
// the record's count to the entry with the same key or appends a copy;
// "subtract" lowers the entry's count and removes it at 0 or below.

#include <algorithm>
#include <climits>
#include <string>

#include "app/CClientState.h"
#include "app/LaunchSettings.h"
#include "net/CReplayMgr.h"
#include "ui/UIWindowMgr.h"

namespace {

using ItemList = std::list<ITEM_RECORD>;

// MergeShopAt and SubtractShopAt leave an entry with this count alone, so buying from it never
// uses it up.
constexpr int32_t kUnlimitedCount = -1;
// BuildBuyingStoreList drops a candidate when the matching wanted entry carries this price.
constexpr int32_t kNoPrice = -1;
// Sent to the storage window by AddStoreItem; SubtractStoreItem goes through RefreshStoreWnd and
// sends kMsgRefresh instead.
constexpr int32_t kMsgStoreChanged = 24;
// The one tab that IsInCashItemList searches. It is used there as a subscript without a range
// check, so it must stay below kCashShopTabCount.
constexpr int32_t kCashItemTab = 10;
constexpr int32_t kMaxComparedOptions = 5;

// Walks from the front, so the oldest entry wins when several share an index. The end iterator
// means no match, which MergeAt takes as "append" and SubtractAt as "nothing to do".
ItemList::iterator FindIndex(ItemList& list, int32_t index) {
    return std::find_if(list.begin(), list.end(),
                        [index](const ITEM_RECORD& entry) { return entry.m_index == index; });
}

ItemList::const_iterator FindIndex(const ItemList& list, int32_t index) {
    return std::find_if(list.begin(), list.end(),
                        [index](const ITEM_RECORD& entry) { return entry.m_index == index; });
}

// The texts must be equal character by character: "501" does not find "0501". The shop methods
// that build the key write it with std::to_string, so a caller's text needs the same plain decimal
// form.
ItemList::iterator FindIdText(ItemList& list, const std::string& idText) {
    return std::find_if(list.begin(), list.end(),
                        [&idText](const ITEM_RECORD& entry) { return entry.m_idText == idText; });
}

ItemList::const_iterator FindIdText(const ItemList& list, const std::string& idText) {
    return std::find_if(list.begin(), list.end(),
                        [&idText](const ITEM_RECORD& entry) { return entry.m_idText == idText; });
}

// Compares the number from ItemIdOf and not m_idText, so it also finds records whose text key was
// not filled in.
ItemList::const_iterator FindItemId(const ItemList& list, int32_t id) {
    return std::find_if(list.begin(), list.end(),
                        [id](const ITEM_RECORD& entry) { return ItemIdOf(entry) == id; });
}

// Adds the record's count to `entry`, or appends a copy when `entry` is the
// end. True when appended.
bool MergeAt(ItemList& list, ItemList::iterator entry, const ITEM_RECORD& record) {
    if (entry == list.end()) {
        // The copy brings all fields of the record, its count included, so a later merge starts
        // from that count.
        list.push_back(record);
        return true;
    }
    // Only the count grows. Price, weight and the other fields stay those of the older entry, even
    // when the record has different ones.
    entry->m_count += record.m_count;
    return false;
}

// Merge that leaves an unlimited (-1) entry of the NPC shop as it is.
void MergeShopAt(ItemList& list, ItemList::iterator entry, const ITEM_RECORD& record) {
    // Without this exit, merging 5 into an unlimited entry would give -1 + 5 = 4 and turn it into
    // a limited stock.
    if (entry != list.end() && entry->m_count == kUnlimitedCount) return;
    MergeAt(list, entry, record);
}

// True when an entry matched.
bool SubtractAt(ItemList& list, ItemList::iterator entry, int32_t count) {
    if (entry == list.end()) return false;
    entry->m_count -= count;
    // Taking 5 from an entry of 3 leaves -2, so the entry goes and the surplus is dropped. The
    // erase ends the life of the iterator, so a caller must read what it needs from the entry
    // beforehand.
    if (entry->m_count <= 0) list.erase(entry);
    return true;
}

void SubtractShopAt(ItemList& list, ItemList::iterator entry, int32_t count) {
    // Taking 1 from -1 would give -2, which SubtractAt treats as used up, and the unlimited item
    // would vanish from the shop.
    if (entry != list.end() && entry->m_count == kUnlimitedCount) return;
    SubtractAt(list, entry, count);
}

ITEM_RECORD CopyOrReset(const ItemList& list, ItemList::const_iterator entry) {
    // The caller gets a copy, so changing it does not touch the list. ITEM_RECORD(0) stands for
    // "not found".
    return entry != list.end() ? *entry : ITEM_RECORD(0);
}

int32_t CountOrZero(const ItemList& list, ItemList::const_iterator entry) {
    // An unlimited shop entry comes back as -1, so a caller must check for that before treating
    // the result as a quantity.
    return entry != list.end() ? entry->m_count : 0;
}

ITEM_RECORD CopyAtPosition(const ItemList& list, int32_t n) {
    // Positions start at 0: with three entries, 0 to 2 are valid, while -1 and 3 give
    // ITEM_RECORD(0). Each call walks the list from the front, so a loop over all positions costs
    // quadratic time.
    if (n < 0 || static_cast<size_t>(n) >= list.size()) return ITEM_RECORD(0);
    return *std::next(list.begin(), n);
}

// Follows the range rule of CopyAtPosition but gives an iterator, so that a setter can change the
// entry in place. Erasing an earlier entry shifts the positions of those behind it.
ItemList::iterator AtPosition(ItemList& list, int32_t position) {
    if (position < 0 || static_cast<size_t>(position) >= list.size()) return list.end();
    return std::next(list.begin(), position);
}

int32_t SizeOf(const ItemList& list) { return static_cast<int32_t>(list.size()); }

void ClearNewMark(ItemList& list, int32_t index) {
    auto entry = FindIndex(list, index);
    // The entry may be missing because a subtraction just before used up its count; then there is
    // no mark left to clear.
    if (entry != list.end()) entry->m_newMark = 0;
}

// Picked count times shop weight over the purchase list. The weights are
// unsigned 16-bit values; the sum is kept in 64 bits and capped to the
// 32-bit range, so that a heavy purchase never wraps to a light one.
template <typename FindShopEntry>
int32_t SumPurchaseWeight(const ItemList& purchases, const ItemList& shop, FindShopEntry findShopEntry) {
    int64_t sum = 0;
    for (const ITEM_RECORD& purchase : purchases) {
        const auto shopEntry = findShopEntry(shop, purchase);
        // A pick that no longer has a shop entry adds no weight and does not stop the sum.
        if (shopEntry == shop.end()) continue;
        // A weight of 40000 reads as -25536 in a signed 16-bit field. The cast to uint16_t brings
        // back 40000, so two such items add 80000 and do not lower the sum.
        sum += static_cast<int64_t>(static_cast<uint16_t>(shopEntry->m_weight)) * purchase.m_count;
    }
    // A sum of 3000000000 comes back as 2147483647, not as a negative number.
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

bool SameOption(const ITEM_RANDOM_OPTION& a, const ITEM_RANDOM_OPTION& b) {
    return a.m_id == b.m_id && a.m_value == b.m_value && a.m_param == b.m_param;
}

bool AreEqualForMirror(const ITEM_RECORD& entry, const ITEM_RECORD& record) {
    if (entry.m_idText != record.m_idText) return false;
    if (!std::equal(std::begin(entry.m_cards), std::end(entry.m_cards), std::begin(record.m_cards)))
        return false;
    if (entry.m_identified != record.m_identified || entry.m_refine != record.m_refine) return false;
    if (entry.m_optionCount != record.m_optionCount) return false;
    const int32_t count = entry.m_optionCount;
    if (count < 0 || count >= kMaxComparedOptions) return false;
    if (count == 0) return true;
    for (int32_t i = 0; i < count; ++i) {
        if (SameOption(entry.m_options[i], record.m_options[i])) return true;
    }
    return false;
}

int32_t MirrorWindowOfKind(int32_t kind) {
    if (kind == 1) return UIWindowMgr::kBuyingStoreMirrorWnd;
    if (kind == 2) return UIWindowMgr::kMerchantMirrorItemWnd2;
    // Kind 0 and any other value besides 1 and 2 end here.
    return UIWindowMgr::kMerchantMirrorItemWnd;
}

// Guards the methods that take a tab number from their caller, since the number is used directly
// as a subscript.
bool IsCashTab(int32_t tab) { return tab >= 0 && tab < CClientState::kCashShopTabCount; }

}  // namespace

// ---- NPC shop ----

void CClientState::AddShopItemEntry(const ITEM_PACKET_ENTRY& entry, int32_t amount, int16_t weight) {
    ITEM_RECORD record(0);
    record.SetFromPacketEntry(entry);
    // The packet entry is applied first, so the amount, the weight and the two zeroes set here
    // replace whatever it put in those fields.
    record.m_count = amount;
    record.m_weight = weight;
    record.m_refine = 0;
    record.m_damaged = 0;
    // This text is the key that FindIdText compares, so it needs the filled record: an item id of
    // 501 gives "501".
    record.m_idText = std::to_string(ItemIdOf(record));
    // Appends without looking for an equal entry. Two entries for one item both stay in the list,
    // and the lookups by id find the first.
    m_shopItemList.push_back(record);
}

void CClientState::AppendShopItem(const ITEM_RECORD& record) { m_shopItemList.push_back(record); }

// Records of the same item with different indexes share one entry here, while AddShopItemByIndex
// keeps them apart.
void CClientState::AddShopItemById(const ITEM_RECORD& record) {
    MergeShopAt(m_shopItemList, FindIdText(m_shopItemList, record.m_idText), record);
}

void CClientState::AddShopItemByIndex(const ITEM_RECORD& record) {
    MergeShopAt(m_shopItemList, FindIndex(m_shopItemList, record.m_index), record);
}

void CClientState::AddShopItemFromEntry(const ITEM_PACKET_ENTRY& entry, bool fromInventory) {
    ITEM_RECORD record(0);
    if (fromInventory) {
        // An index that the inventory does not hold adds nothing to the shop list.
        if (!HasItemIndex(entry.m_index)) return;
        record = GetItemByIndex(entry.m_index);
        // The inventory copy is the base and the packet entry goes on top. In the other order the
        // assignment would wipe out the packet's values.
        record.SetFromPacketEntry(entry);
    } else {
        record.SetFromPacketEntry(entry);
        // Only an entry that is not from the inventory has refinement and damage cleared; an
        // inventory item keeps what the two steps above gave it.
        record.m_refine = 0;
        record.m_damaged = 0;
    }
    record.m_idText = std::to_string(ItemIdOf(record));
    m_shopItemList.push_back(record);
}

// The record is both key and amount: its m_idText picks the entry and its m_count says how much to
// take away.
void CClientState::SubtractShopItemById(const ITEM_RECORD& record) {
    SubtractShopAt(m_shopItemList, FindIdText(m_shopItemList, record.m_idText), record.m_count);
}

void CClientState::SubtractShopItemByIndex(const ITEM_RECORD& record) {
    SubtractShopAt(m_shopItemList, FindIndex(m_shopItemList, record.m_index), record.m_count);
}

ITEM_RECORD CClientState::GetShopItemByOrder(int32_t n) const { return CopyAtPosition(m_shopItemList, n); }

int32_t CClientState::GetShopItemCountByIndex(int32_t index) const {
    return CountOrZero(m_shopItemList, FindIndex(m_shopItemList, index));
}

int32_t CClientState::GetShopItemCountById(const std::string& idText) const {
    return CountOrZero(m_shopItemList, FindIdText(m_shopItemList, idText));
}

int32_t CClientState::GetShopItemListSize() const { return SizeOf(m_shopItemList); }

// Tells a missing entry from one with a count of 0, which GetShopItemCountByIndex reports alike.
bool CClientState::HasShopItemIndex(int32_t index) const {
    return FindIndex(m_shopItemList, index) != m_shopItemList.end();
}

int16_t CClientState::GetShopItemWeightById(const std::string& idText) const {
    const auto entry = FindIdText(m_shopItemList, idText);
    // A weight of 0 can also mean that the item is not listed. The value is signed as stored, so
    // convert it to uint16_t before calculating with it, as SumPurchaseWeight does.
    return entry != m_shopItemList.end() ? entry->m_weight : 0;
}

int16_t CClientState::GetShopItemWeightByIndex(int32_t index) const {
    const auto entry = FindIndex(m_shopItemList, index);
    return entry != m_shopItemList.end() ? entry->m_weight : 0;
}

int32_t CClientState::GetPurchaseWeightById() const {
    return SumPurchaseWeight(
        m_purchaseItemList, m_shopItemList,
        [](const ItemList& shop, const ITEM_RECORD& pick) { return FindItemId(shop, ItemIdOf(pick)); });
}

int32_t CClientState::GetPurchaseWeightByIndex() const {
    // Pairs by index, so two shop entries of the same item can each count with their own weight.
    return SumPurchaseWeight(
        m_purchaseItemList, m_shopItemList,
        [](const ItemList& shop, const ITEM_RECORD& pick) { return FindIndex(shop, pick.m_index); });
}

void CClientState::AddPurchaseItem(const ITEM_RECORD& record) {
    MergeAt(m_purchaseItemList, FindIdText(m_purchaseItemList, record.m_idText), record);
}

void CClientState::AddPurchaseItemAuto(const ITEM_RECORD& record) {
    // A record with an index merges by it, so two pieces of the same item stay separate picks; one
    // without falls back to the id text. SubtractPurchaseItemAuto must choose the key the same
    // way, or it would lower the wrong pick.
    if (record.m_hasIndex != 0) {
        MergeAt(m_purchaseItemList, FindIndex(m_purchaseItemList, record.m_index), record);
    } else {
        AddPurchaseItem(record);
    }
}

void CClientState::SubtractPurchaseItem(const ITEM_RECORD& record) {
    SubtractAt(m_purchaseItemList, FindIdText(m_purchaseItemList, record.m_idText), record.m_count);
}

void CClientState::SubtractPurchaseItemAuto(const ITEM_RECORD& record) {
    // The same choice of key as in AddPurchaseItemAuto, so a record takes back from the entry it
    // was added to.
    if (record.m_hasIndex != 0) {
        SubtractAt(m_purchaseItemList, FindIndex(m_purchaseItemList, record.m_index), record.m_count);
    } else {
        SubtractPurchaseItem(record);
    }
}

ITEM_RECORD CClientState::GetPurchaseItemById(const std::string& idText) const {
    return CopyOrReset(m_purchaseItemList, FindIdText(m_purchaseItemList, idText));
}

ITEM_RECORD CClientState::GetPurchaseItemByOrder(int32_t n) const {
    return CopyAtPosition(m_purchaseItemList, n);
}

int32_t CClientState::GetPurchaseItemAmount(const std::string& idText) const {
    return CountOrZero(m_purchaseItemList, FindIdText(m_purchaseItemList, idText));
}

int32_t CClientState::GetPurchaseItemAmountByIndex(int32_t index) const {
    return CountOrZero(m_purchaseItemList, FindIndex(m_purchaseItemList, index));
}

int32_t CClientState::GetPurchaseItemCount() const { return SizeOf(m_purchaseItemList); }

void CClientState::ClearPurchaseItemList() { m_purchaseItemList.clear(); }

// A 32-bit total that wraps, as the NPC purchase window expects.
int32_t CClientState::GetPurchaseTotalPrice() const {
    uint32_t total = 0;
    for (const ITEM_RECORD& entry : m_purchaseItemList) {
        // The unsigned types make the wrap well defined, where signed overflow would not be. Three
        // items at 2000000000 make 6000000000, which is kept as 1705032704.
        total += static_cast<uint32_t>(entry.m_count) * static_cast<uint32_t>(entry.m_salePrice);
    }
    return static_cast<int32_t>(total);
}

void CClientState::AddSellItem(const ITEM_RECORD& record) {
    // Only items the inventory still holds can be put up for sale; any other record is silently
    // ignored.
    if (!HasItemIndex(record.m_index)) return;
    const int32_t held = GetItemByIndex(record.m_index).m_count;
    auto entry = FindIndex(m_sellItemList, record.m_index);
    if (entry == m_sellItemList.end()) {
        // A first pick above the held count is refused whole, not cut down to what is held.
        if (held >= record.m_count) m_sellItemList.push_back(record);
        return;
    }
    // Added in 64 bits, so that a large sum cannot wrap and slip under the held count. With 10
    // held and 7 listed, adding 3 gives 10, while adding 4 leaves the entry at 7.
    const int64_t wanted = static_cast<int64_t>(entry->m_count) + record.m_count;
    if (held >= wanted) entry->m_count = static_cast<int32_t>(wanted);
}

void CClientState::SubtractSellItem(const ITEM_RECORD& record) {
    SubtractAt(m_sellItemList, FindIndex(m_sellItemList, record.m_index), record.m_count);
}

ITEM_RECORD CClientState::GetSellItemByIndex(int32_t index) const {
    return CopyOrReset(m_sellItemList, FindIndex(m_sellItemList, index));
}

ITEM_RECORD CClientState::GetSellItemByOrder(int32_t n) const { return CopyAtPosition(m_sellItemList, n); }

int32_t CClientState::GetSellItemCountByIndex(int32_t index) const {
    return CountOrZero(m_sellItemList, FindIndex(m_sellItemList, index));
}

int32_t CClientState::GetSellItemCount() const { return SizeOf(m_sellItemList); }

// AddSellItem checks the held count only at the moment of adding, so this compares the whole list
// with the inventory again. One missing or short item fails the list; an empty list passes.
bool CClientState::AreSellItemsAvailable() const {
    for (const ITEM_RECORD& entry : m_sellItemList) {
        if (!HasItemIndex(entry.m_index)) return false;
        if (GetItemByIndex(entry.m_index).m_count < entry.m_count) return false;
    }
    return true;
}

void CClientState::ClearShopItemLists() {
    m_shopItemList.clear();
    m_purchaseItemList.clear();
    m_sellItemList.clear();
    // The special shop list goes together with the three NPC shop lists, so nothing from an
    // earlier shop carries over to the next.
    m_specialShopItemList.clear();
}

// ---- Storage ----

bool CClientState::AddStoreItem(const ITEM_RECORD& record, bool refresh) {
    // During a replay with the storage flag at 0 the record is dropped before it touches the list.
    // The false result is the same as for a merge, so it does not prove that the item was stored.
    if (GetLaunchSettings().replayMode && CReplayMgr::GetInstance().m_storageFlag == 0) return false;
    const bool appended = MergeAt(m_storeItemList, FindIndex(m_storeItemList, record.m_index), record);
    // With refresh false the window is not told of the change, so a caller that adds many records
    // has to bring it up to date afterwards.
    if (refresh) g_windowMgr.SendMsgIfOpen(UIWindowMgr::kItemStoreWnd, kMsgStoreChanged);
    return appended;
}

void CClientState::SubtractStoreItem(const ITEM_RECORD& record) {
    SubtractAt(m_storeItemList, FindIndex(m_storeItemList, record.m_index), record.m_count);
    // Runs after the subtraction, so an entry that was only partly taken stays in storage without
    // its new mark.
    ClearNewMark(m_storeItemList, record.m_index);
    // Sent even when no entry matched.
    RefreshStoreWnd();
}

void CClientState::ClearStoreItemList() { m_storeItemList.clear(); }

ITEM_RECORD CClientState::GetStoreItemByIndex(int32_t index) const {
    return CopyOrReset(m_storeItemList, FindIndex(m_storeItemList, index));
}

ITEM_RECORD CClientState::GetStoreItemByOrder(int32_t n) const { return CopyAtPosition(m_storeItemList, n); }

int32_t CClientState::GetStoreItemCountByIndex(int32_t index) const {
    return CountOrZero(m_storeItemList, FindIndex(m_storeItemList, index));
}

int32_t CClientState::GetStoreItemListSize() const { return SizeOf(m_storeItemList); }

// ---- Cart and its mirror ----

bool CClientState::AddMerchantItem(const ITEM_RECORD& record) {
    // True means a new cart entry; false means that the count went into an existing one, not that
    // the call failed.
    const bool appended = MergeAt(m_merchantItemList, FindIndex(m_merchantItemList, record.m_index), record);
    RefreshMerchantItemWnd();
    return appended;
}

bool CClientState::SubtractMerchantItem(const ITEM_RECORD& record) {
    const bool matched =
        SubtractAt(m_merchantItemList, FindIndex(m_merchantItemList, record.m_index), record.m_count);
    // Only matters when part of the stack is left, since a used-up entry is already erased.
    ClearNewMark(m_merchantItemList, record.m_index);
    RefreshMerchantItemWnd();
    return matched;
}

void CClientState::ClearMerchantItemList() { m_merchantItemList.clear(); }

ITEM_RECORD CClientState::GetMerchantItemByIndex(int32_t index) const {
    return CopyOrReset(m_merchantItemList, FindIndex(m_merchantItemList, index));
}

ITEM_RECORD CClientState::GetMerchantItemByOrder(int32_t n) const {
    return CopyAtPosition(m_merchantItemList, n);
}

int32_t CClientState::GetMerchantItemCountByIndex(int32_t index) const {
    return CountOrZero(m_merchantItemList, FindIndex(m_merchantItemList, index));
}

int32_t CClientState::GetMerchantItemListSize() const { return SizeOf(m_merchantItemList); }

bool CClientState::IsCartItemId(int32_t id) const {
    return FindItemId(m_merchantItemList, id) != m_merchantItemList.end();
}

// Replaces the whole mirror with copies, so later changes to the mirror do not reach the cart.
// BuildBuyingStoreCandidates fills the same mirror list, so whichever runs last decides its
// content.
void CClientState::CopyCartToMirror() { m_merchantMirrorItemList = m_merchantItemList; }

void CClientState::AddMerchantMirrorItem(const ITEM_RECORD& record, int32_t kind, int32_t refresh) {
    MergeAt(m_merchantMirrorItemList, FindIndex(m_merchantMirrorItemList, record.m_index), record);
    // Only the value 1 refreshes; other non-zero values do not. The kind has no effect on the
    // merge and just picks the window to notify.
    if (refresh == 1) RefreshMerchantMirrorItemWnd(kind);
}

bool CClientState::RemoveMerchantMirrorItem(const ITEM_RECORD& record, int32_t kind, int32_t refresh) {
    auto entry = FindIndex(m_merchantMirrorItemList, record.m_index);
    const bool found = entry != m_merchantMirrorItemList.end();
    // Here the kind also decides how to remove: any non-zero kind erases the whole entry whatever
    // the record's count, while kind 0 takes the count away.
    if (found && kind != 0) {
        m_merchantMirrorItemList.erase(entry);
    } else if (found) {
        entry->m_count -= record.m_count;
        if (entry->m_count < 1) m_merchantMirrorItemList.erase(entry);
    }
    // The window is refreshed on request even when nothing was found; the return value tells the
    // two cases apart.
    if (refresh == 1) RefreshMerchantMirrorItemWnd(kind);
    return found;
}

std::pair<bool, ITEM_RECORD> CClientState::FindEqualMirrorItem(const ITEM_RECORD& record) const {
    for (const ITEM_RECORD& entry : m_merchantMirrorItemList) {
        if (AreEqualForMirror(entry, record)) return {true, entry};
    }
    // The false flag is what marks a failed search; the record beside it is just a default one.
    return {false, ITEM_RECORD()};
}

void CClientState::ClearMerchantMirrorItemList() { m_merchantMirrorItemList.clear(); }

ITEM_RECORD CClientState::GetMerchantMirrorItemByIndex(int32_t index) const {
    return CopyOrReset(m_merchantMirrorItemList, FindIndex(m_merchantMirrorItemList, index));
}

ITEM_RECORD CClientState::GetMerchantMirrorItemByOrder(int32_t n) const {
    return CopyAtPosition(m_merchantMirrorItemList, n);
}

int32_t CClientState::GetMerchantMirrorItemCountByIndex(int32_t index) const {
    return CountOrZero(m_merchantMirrorItemList, FindIndex(m_merchantMirrorItemList, index));
}

int32_t CClientState::GetMerchantMirrorItemListSize() const { return SizeOf(m_merchantMirrorItemList); }

// ---- Vending set-up and own shop ----

bool CClientState::AddShopMakeItem(const ITEM_RECORD& record, bool failIfPresent, int32_t refresh) {
    auto entry = FindIndex(m_shopMakeItemList, record.m_index);
    if (entry != m_shopMakeItemList.end()) {
        // Refuses a second record with the same index and leaves both the entry and the window as
        // they were.
        if (failIfPresent) return false;
        entry->m_count += record.m_count;
        // Reached only with failIfPresent false, so the first argument can be fixed to the vending
        // window.
        if (refresh == 1) RefreshShopMakeWnd(false, 0);
        return false;
    }
    m_shopMakeItemList.push_back(record);
    // The flag also chooses the window: true refreshes the buying-store set-up, false the vending
    // set-up.
    if (refresh == 1) RefreshShopMakeWnd(failIfPresent, 0);
    // True only for a newly appended entry; a merge and a refusal both give false.
    return true;
}

bool CClientState::RemoveShopMakeItem(const ITEM_RECORD& record, bool removeWhole) {
    int32_t position = 0;
    for (auto entry = m_shopMakeItemList.begin(); entry != m_shopMakeItemList.end(); ++entry) {
        // Counted from 1, so that 0 is free to tell the window that no position was emptied.
        ++position;
        if (entry->m_index != record.m_index) continue;
        if (removeWhole) {
            // The loop must be left after this erase, because the iterator can no longer be
            // advanced.
            m_shopMakeItemList.erase(entry);
            RefreshShopMakeWnd(true, 0);
            return true;
        }
        entry->m_count -= record.m_count;
        if (entry->m_count < 1) {
            m_shopMakeItemList.erase(entry);
            // Passes on which row went away: when the third entry is used up, the window gets 3. A
            // partial subtraction sends 0.
            RefreshShopMakeWnd(false, position);
        } else {
            RefreshShopMakeWnd(false, 0);
        }
        return true;
    }
    // No entry matched, but the window that removeWhole stands for is refreshed all the same.
    RefreshShopMakeWnd(removeWhole, 0);
    return false;
}

void CClientState::ClearMerchantShopMakeList() { m_shopMakeItemList.clear(); }

ITEM_RECORD CClientState::GetShopMakeItemByIndex(int32_t index) const {
    return CopyOrReset(m_shopMakeItemList, FindIndex(m_shopMakeItemList, index));
}

ITEM_RECORD CClientState::GetShopMakeItemByOrder(int32_t n) const {
    return CopyAtPosition(m_shopMakeItemList, n);
}

int32_t CClientState::GetShopMakeItemCountByIndex(int32_t index) const {
    return CountOrZero(m_shopMakeItemList, FindIndex(m_shopMakeItemList, index));
}

int32_t CClientState::GetShopMakeItemCount() const { return SizeOf(m_shopMakeItemList); }

void CClientState::SetShopMakeItemCount(int32_t position, int32_t value) {
    auto entry = AtPosition(m_shopMakeItemList, position);
    // The position starts at 0, unlike the one RemoveShopMakeItem sends to the window. A value of
    // 0 stays in the list as a count, since only the subtracting methods erase entries.
    if (entry != m_shopMakeItemList.end()) entry->m_count = value;
}

void CClientState::SetShopMakeItemPrice(int32_t position, int32_t value) {
    auto entry = AtPosition(m_shopMakeItemList, position);
    if (entry == m_shopMakeItemList.end()) return;
    // Both price fields are kept equal, because other code here reads either one: the purchase
    // totals use m_salePrice, and BuildBuyingStoreList uses m_price.
    entry->m_price = value;
    entry->m_salePrice = value;
}

void CClientState::AddMyShopItem(const ITEM_RECORD& record) {
    MergeAt(m_myShopItemList, FindIndex(m_myShopItemList, record.m_index), record);
}

void CClientState::SubtractMyShopItemById(ITEM_RECORD& record) {
    auto entry = FindIdText(m_myShopItemList, record.m_idText);
    if (entry != m_myShopItemList.end()) record.m_idText = entry->m_idText;
    SubtractAt(m_myShopItemList, entry, record.m_count);
}

void CClientState::SubtractMyShopItemByIndex(ITEM_RECORD& record) {
    auto entry = FindIndex(m_myShopItemList, record.m_index);
    // Hands the id text of the matched entry back through the caller's record, which is why the
    // parameter is not const. It has to happen before SubtractAt, which may erase the entry.
    if (entry != m_myShopItemList.end()) record.m_idText = entry->m_idText;
    SubtractAt(m_myShopItemList, entry, record.m_count);
}

ITEM_RECORD CClientState::GetMyShopItemByIndex(int32_t index) const {
    return CopyOrReset(m_myShopItemList, FindIndex(m_myShopItemList, index));
}

ITEM_RECORD CClientState::GetMyShopItemById(const std::string& idText) const {
    return CopyOrReset(m_myShopItemList, FindIdText(m_myShopItemList, idText));
}

ITEM_RECORD CClientState::GetMyShopItemByOrder(int32_t n) const {
    return CopyAtPosition(m_myShopItemList, n);
}

int32_t CClientState::GetMyShopItemCount() const { return SizeOf(m_myShopItemList); }

void CClientState::ClearMyShopItemList() { m_myShopItemList.clear(); }

// ---- Another player's shop and the picks from it ----

void CClientState::AddMerchantShopItem(const ITEM_RECORD& record) {
    // Merges by index, so the same item offered under two indexes stays as two offers with their
    // own prices.
    MergeAt(m_merchantShopItemList, FindIndex(m_merchantShopItemList, record.m_index), record);
}

ITEM_RECORD CClientState::GetMerchantShopItemByOrder(int32_t n) const {
    return CopyAtPosition(m_merchantShopItemList, n);
}

int32_t CClientState::GetMerchantShopItemListSize() const { return SizeOf(m_merchantShopItemList); }

void CClientState::ClearMerchantShopItemList() { m_merchantShopItemList.clear(); }

void CClientState::AddMerchantPurchaseItem(const ITEM_RECORD& record) {
    MergeAt(m_merchantPurchaseItemList, FindIndex(m_merchantPurchaseItemList, record.m_index), record);
}

void CClientState::SubtractMerchantPurchaseItem(const ITEM_RECORD& record) {
    SubtractAt(m_merchantPurchaseItemList, FindIndex(m_merchantPurchaseItemList, record.m_index),
               record.m_count);
}

ITEM_RECORD CClientState::GetMerchantPurchaseItemByIndex(int32_t index) const {
    return CopyOrReset(m_merchantPurchaseItemList, FindIndex(m_merchantPurchaseItemList, index));
}

// Picks are merged by index, so several may share one id text; this gives the first of them, and
// GetMerchantPurchaseItemCountById counts that one alone.
ITEM_RECORD CClientState::GetMerchantPurchaseItemById(const std::string& idText) const {
    return CopyOrReset(m_merchantPurchaseItemList, FindIdText(m_merchantPurchaseItemList, idText));
}

ITEM_RECORD CClientState::GetMerchantPurchaseItemByOrder(int32_t n) const {
    return CopyAtPosition(m_merchantPurchaseItemList, n);
}

int32_t CClientState::GetMerchantPurchaseItemCountById(const std::string& idText) const {
    return CountOrZero(m_merchantPurchaseItemList, FindIdText(m_merchantPurchaseItemList, idText));
}

int32_t CClientState::GetMerchantPurchaseItemCountByIndex(int32_t index) const {
    return CountOrZero(m_merchantPurchaseItemList, FindIndex(m_merchantPurchaseItemList, index));
}

int32_t CClientState::GetMerchantPurchaseItemCount() const { return SizeOf(m_merchantPurchaseItemList); }

void CClientState::ClearMerchantPurchaseItemList() { m_merchantPurchaseItemList.clear(); }

// Each product is taken in 64 bits as well: a vending price times a count
// easily passes 2^31.
int64_t CClientState::GetMerchantPurchaseTotalPrice() const {
    int64_t total = 0;
    for (const ITEM_RECORD& entry : m_merchantPurchaseItemList) {
        total += static_cast<int64_t>(entry.m_count) * entry.m_salePrice;
    }
    return total;
}

void CClientState::CopyMerchantPurchaseToMirror() {
    // A snapshot of the picks that ClearMerchantShopLists leaves alone, so it can still be read by
    // index after the picks themselves are cleared.
    m_merchantPurchaseMirrorList = m_merchantPurchaseItemList;
}

ITEM_RECORD CClientState::GetMerchantPurchaseMirrorItemByIndex(int32_t index) const {
    return CopyOrReset(m_merchantPurchaseMirrorList, FindIndex(m_merchantPurchaseMirrorList, index));
}

void CClientState::ClearMerchantShopLists() {
    m_merchantPurchaseItemList.clear();
    m_merchantShopItemList.clear();
}

// ---- Cash-shop tabs ----

void CClientState::ClearAllCashShopTabs() {
    for (auto& tab : m_cashShopTabs) tab.clear();
}

void CClientState::ClearCashShopTab(int32_t tab) {
    // A tab number out of range is ignored.
    if (IsCashTab(tab)) m_cashShopTabs[static_cast<size_t>(tab)].clear();
}

CashShopItem CClientState::GetCashShopTabItem(int32_t tab, int32_t n) const {
    if (!IsCashTab(tab)) return CashShopItem();
    const std::list<CashShopItem>& items = m_cashShopTabs[static_cast<size_t>(tab)];
    // A wrong tab and a wrong position both give a default item, so compare the position with
    // GetCashShopTabItemCount to tell a real item from a missing one.
    if (n < 0 || static_cast<size_t>(n) >= items.size()) return CashShopItem();
    return *std::next(items.begin(), n);
}

int32_t CClientState::GetCashShopTabItemCount(int32_t tab) const {
    if (!IsCashTab(tab)) return 0;
    return static_cast<int32_t>(m_cashShopTabs[static_cast<size_t>(tab)].size());
}

bool CClientState::AreCashShopTabsEmpty() const {
    return std::all_of(m_cashShopTabs.begin(), m_cashShopTabs.end(),
                       [](const auto& tab) { return tab.empty(); });
}

bool CClientState::IsInCashItemList(int32_t id) const {
    // Looks in this one tab only; an item listed just in another tab gives false.
    const std::list<CashShopItem>& items = m_cashShopTabs[kCashItemTab];
    return std::any_of(items.begin(), items.end(),
                       [id](const CashShopItem& item) { return item.m_itemId == id; });
}

// ---- Window refreshes and the buying store ----

void CClientState::RefreshMerchantItemWnd() {
    g_windowMgr.SendMsgIfOpen(UIWindowMgr::kMerchantItemWnd, UIWindowMgr::kMsgRefresh);
}

void CClientState::RefreshMerchantMirrorItemWnd(int32_t kind) {
    g_windowMgr.SendMsgIfOpen(MirrorWindowOfKind(kind), UIWindowMgr::kMsgRefresh);
}

void CClientState::RefreshShopMakeWnd(bool second, int32_t argument) {
    // The argument carries the emptied row, counted from 1, when RemoveShopMakeItem uses up an
    // entry, and 0 in the other calls here.
    const int32_t window = second ? UIWindowMgr::kBuyingStoreMakeWnd : UIWindowMgr::kMerchantShopMakeWnd;
    g_windowMgr.SendMsgIfOpen(window, UIWindowMgr::kMsgRefresh, argument);
}

void CClientState::RefreshStoreWnd() {
    g_windowMgr.SendMsgIfOpen(UIWindowMgr::kItemStoreWnd, UIWindowMgr::kMsgRefresh);
}

void CClientState::BuildBuyingStoreCandidates() {
    // Drops whatever the mirror held, a copy of the cart included, before collecting the inventory
    // items that IsBuyingStoreItem accepts.
    m_merchantMirrorItemList.clear();
    for (int32_t n = 0; n < GetItemCount(); ++n) {
        const ITEM_RECORD item = GetItemByOrder(n);
        if (IsBuyingStoreItem(ItemIdOf(item))) m_merchantMirrorItemList.push_back(item);
    }
}

void CClientState::BuildBuyingStoreList() {
    // Starts from all candidates again on each call, so entries dropped or priced by an earlier
    // run have no effect on this one.
    BuildBuyingStoreCandidates();
    for (auto entry = m_merchantMirrorItemList.begin(); entry != m_merchantMirrorItemList.end();) {
        // The wanted items must already be in m_merchantShopItemList: with that list empty, every
        // candidate is dropped. When an id is listed twice, the first entry sets the price.
        const auto wanted = FindItemId(m_merchantShopItemList, ItemIdOf(*entry));
        const bool keep = wanted != m_merchantShopItemList.end() && wanted->m_price != kNoPrice &&
                          !IsSwapEquipItem(entry->m_index);
        if (!keep) {
            // The erase gives the next entry, so the loop header has no increment and the kept
            // entries advance at the end of the body.
            entry = m_merchantMirrorItemList.erase(entry);
            continue;
        }
        // The candidate takes the price from the wanted list in both fields, in place of the one
        // it had in the inventory. Its count stays the held amount, not the wanted one.
        entry->m_price = wanted->m_price;
        entry->m_salePrice = wanted->m_price;
        ++entry;
    }
}
