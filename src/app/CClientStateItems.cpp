// Inventory, equipment, costume, inspected-character and swap-set records of
// the client state.

#include <algorithm>
#include <string>

#include "app/CClientState.h"
#include "app/ClientPetRecord.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"

namespace {

// Keeps the player's item records: a list for the inventory and fixed arrays for worn equipment,
// costumes, an inspected character and the swap sets. GetEquipSlotsForLocation turns a record's
// location mask into at most three slots, and the same record is then copied into each of them.
// Putting an item on moves one piece from the list into an array, and taking it off moves it back
// through AddItem. The extra equipment item is the exception: it stays in the inventory list and
// is known by its index alone.
constexpr int32_t kMsgEquipped = 170;
constexpr int32_t kMsgTakenOff = 171;
constexpr uint32_t kEquippedColour = 0xC8FF00;
constexpr uint32_t kTakenOffColour = 255;
constexpr intptr_t kItemChatKind = 6;
constexpr int32_t kMsgEquipWndChanged = 60;
constexpr int32_t kMsgSwapSetChanged = 17;

// Slot numbers come from masks and callers, and -1 marks an unused position, so this test has to
// come before an array is indexed.
bool IsArraySlot(int32_t slot) { return slot >= 0 && slot < CClientState::kEquipSlotCount; }

// The costume masks with the base mask of the slot each stands for.
struct CostumeLocation {
    // Compared as a whole value, not bit by bit, so combined masks need rows of their own: 5120 is
    // 4096 + 1024 and stands for 257, which is 1 + 256.
    int32_t costume;
    int32_t base;
};
constexpr CostumeLocation kCostumeLocations[] = {
    {1024, 256},  {2048, 512},   {3072, 768},   {4096, 1},     {5120, 257},
    {6144, 513},  {7168, 769},   {8192, 4},     {0x4000, 2},   {0x10000, 16},
    {0x20000, 2}, {0x40000, 32}, {0x80000, 64}, {0x100000, 8}, {0x200000, 128},
};

// Where an unworn item of a wear mask is compared: an equipment slot or,
// when `costume` is set, a costume slot.
struct WearMaskSlot {
    int32_t wearMask;
    bool costume;
    int32_t slot;
};
// A mask that covers several slots is compared at one of them. 34 has bits 1 and 5 but leads to
// slot 1, and 769 has bits 0, 8 and 9 but leads to slot 8, so the row cannot be replaced by the
// lowest bit of the mask.
constexpr WearMaskSlot kWearMaskSlots[] = {
    {1, false, 0},      {2, false, 1},       {34, false, 1},      {4, false, 2},      {136, false, 3},
    {16, false, 4},     {32, false, 5},      {64, false, 6},      {256, false, 8},    {257, false, 8},
    {768, false, 8},    {769, false, 8},     {512, false, 9},     {513, false, 9},    {4096, true, 0},
    {0x20000, true, 1}, {8192, true, 2},     {0x100000, true, 3}, {0x10000, true, 4}, {0x40000, true, 5},
    {0x80000, true, 6}, {0x200000, true, 7}, {1024, true, 8},     {3072, true, 8},    {5120, true, 8},
    {7168, true, 8},    {2048, true, 9},     {6144, true, 9},
};

// A copy of the record with count 1, as the equipment arrays keep it.
ITEM_RECORD SlotCopy(const ITEM_RECORD& record) {
    ITEM_RECORD copy = record;
    // IsEquippedItemIndex accepts a slot only when its count is 1, so a record taken from a stack
    // must not bring its own count along.
    copy.m_count = 1;
    return copy;
}

std::list<ITEM_RECORD>::iterator FindByIndex(std::list<ITEM_RECORD>& list, int32_t index) {
    return std::find_if(list.begin(), list.end(),
                        [index](const ITEM_RECORD& entry) { return entry.m_index == index; });
}

std::list<ITEM_RECORD>::const_iterator FindByIndex(const std::list<ITEM_RECORD>& list, int32_t index) {
    return std::find_if(list.begin(), list.end(),
                        [index](const ITEM_RECORD& entry) { return entry.m_index == index; });
}

// An index that is not in the list is ignored. The windows are not refreshed here; that is left to
// the caller.
void SetNewMark(std::list<ITEM_RECORD>& list, int32_t index, uint8_t mark) {
    auto entry = FindByIndex(list, index);
    if (entry != list.end()) entry->m_newMark = mark;
}

template <size_t N>
void ResetAll(std::array<ITEM_RECORD, N>& records) {
    for (ITEM_RECORD& record : records) record.Reset();
}

// An item that fills several slots has the same index in each and counts once. With index 5 in
// slots 8 and 9 and index 7 in slot 1, the result is 2. Index 0 stands for an empty slot and is
// skipped.
template <size_t N>
int32_t CountDistinctIndexes(const std::array<ITEM_RECORD, N>& records) {
    int32_t count = 0;
    for (size_t i = 0; i < N; ++i) {
        const int32_t index = records[i].m_index;
        if (index == 0) continue;
        const auto end = records.begin() + static_cast<std::ptrdiff_t>(i);
        // Only the slots before this one are searched, so the first slot with an index is counted
        // and later ones are not.
        const bool seen = std::any_of(
            records.begin(), end, [index](const ITEM_RECORD& earlier) { return earlier.m_index == index; });
        if (!seen) ++count;
    }
    return count;
}

// Returns a copy of the first match. `slot` may be null, and it is written only on a match, so a
// caller that reads it afterwards must set it first or check the returned record.
template <size_t N>
ITEM_RECORD FindInArray(const std::array<ITEM_RECORD, N>& records, int32_t index, int32_t* slot) {
    for (size_t i = 0; i < N; ++i) {
        if (records[i].m_index != index) continue;
        if (slot != nullptr) *slot = static_cast<int32_t>(i);
        return records[i];
    }
    return ITEM_RECORD(0);
}

// The slot is 64 bits wide so that both signed and unsigned callers fit: an unsigned 0xFFFFFFFF
// arrives as 4294967295 and is refused by the upper bound, and a signed -1 by the lower one.
ITEM_RECORD CopyOfSlot(const std::array<ITEM_RECORD, CClientState::kEquipSlotCount>& records, int64_t slot) {
    if (slot < 0 || slot >= CClientState::kEquipSlotCount) return ITEM_RECORD(0);
    return records[static_cast<size_t>(slot)];
}

void ResetSlotIfInArray(std::array<ITEM_RECORD, CClientState::kEquipSlotCount>& records, int32_t slot) {
    if (IsArraySlot(slot)) records[static_cast<size_t>(slot)].Reset();
}

}  // namespace

// ---- Item types and location masks ----

bool CClientState::IsEquipItemType(int32_t type) {
    // Accepts 4, 5, 8, 9 and 11 to 15. Together with the consumable and etc predicates below, each
    // type from 0 to 19 belongs to exactly one group, so a type moved here must leave its old
    // group.
    return type >= 4 && type <= 15 && type != 6 && type != 7 && type != 10;
}

bool CClientState::IsConsumableItemType(int32_t type) {
    return type == 0 || type == 1 || type == 2 || type == 18;
}

bool CClientState::IsEtcItemType(int32_t type) {
    return type == 3 || type == 6 || type == 7 || type == 10 || type == 16 || type == 17 || type == 19;
}

bool CClientState::IsItemType18(int32_t type) { return type == 18; }

bool CClientState::IsPetEggItem(int32_t id) { return id >= 9001 && id <= 9499; }

bool CClientState::IsCostumeLocation(int32_t mask) {
    return std::any_of(std::begin(kCostumeLocations), std::end(kCostumeLocations),
                       [mask](const CostumeLocation& entry) { return entry.costume == mask; });
}

// A mask without a costume row comes back unchanged, so callers may pass ordinary equipment masks
// too.
int32_t CClientState::ToBaseLocation(int32_t mask) {
    for (const CostumeLocation& entry : kCostumeLocations) {
        if (entry.costume == mask) return entry.base;
    }
    return mask;
}

// Position 2 receives the lowest set bit, and higher bits follow at positions 1 and 0. Mask 34
// gives {-1, 5, 1} and mask 769 gives {9, 8, 0}. Callers rely on this: position 2 is the main
// slot, and -1 there means the mask names no slot.
CClientState::EquipSlots CClientState::GetSlotsFromMask(int32_t mask) {
    EquipSlots slots = {-1, -1, -1};
    int32_t position = 2;
    // The loop ends after three hits, so further bits of a mask are ignored.
    for (int32_t bit = 0; bit < kEquipSlotCount && position >= 0; ++bit) {
        if ((mask & (1 << bit)) == 0) continue;
        slots[static_cast<size_t>(position)] = bit;
        --position;
    }
    return slots;
}

CClientState::EquipSlots CClientState::GetEquipSlotsForLocation(int32_t mask) {
    // Tested before the bit search because this location stands for a single slot number of its
    // own, not for bits of the mask.
    if (mask == kExtraEquipLocation) return {-1, -1, kExtraEquipSlot};
    return GetSlotsFromMask(ToBaseLocation(mask));
}

// ---- Inventory ----

bool CClientState::AddItem(const ITEM_RECORD& record, bool refresh) {
    // The inventory index, not the item id, identifies a stack. Adding 2 pieces to an entry that
    // holds 3 leaves one entry with 5, and the return value false tells the caller that nothing
    // was appended.
    auto entry = FindByIndex(m_itemList, record.m_index);
    const bool appended = entry == m_itemList.end();
    if (appended) {
        m_itemList.push_back(record);
    } else {
        entry->m_count += record.m_count;
        // Both flags follow the newest arrival; the other fields of the existing entry stay as
        // they were.
        entry->m_flag2 = record.m_flag2;
        entry->m_flag = record.m_flag;
    }
    if (refresh) g_windowMgr.RefreshItemWindows();
    return appended;
}

// Unlike AddItem, this replaces the whole entry, count included, and a count of 0 erases an entry
// that exists.
void CClientState::SetItem(const ITEM_RECORD& record, bool refresh) {
    auto entry = FindByIndex(m_itemList, record.m_index);
    if (entry == m_itemList.end()) {
        m_itemList.push_back(record);
    } else if (record.m_count == 0) {
        m_itemList.erase(entry);
    } else {
        *entry = record;
    }
    if (refresh) g_windowMgr.RefreshItemWindows();
}

// Taking 2 from a stack of 5 leaves 3; taking 5 or more erases the entry, so a count never drops
// to 0 or below here.
void CClientState::RemoveItem(int32_t index, int32_t amount) {
    auto entry = FindByIndex(m_itemList, index);
    if (entry != m_itemList.end()) {
        if (amount < entry->m_count) {
            entry->m_count -= amount;
        } else {
            m_itemList.erase(entry);
        }
        // The entry is searched again by index because the iterator is invalid after an erase. If
        // the stack is gone, the call does nothing.
        SetNewMark(m_itemList, index, 0);
    }
    g_windowMgr.RefreshItemWindows();
}

void CClientState::ClearItems() {
    m_itemList.clear();
    g_windowMgr.RefreshItemWindows();
}

void CClientState::RemoveNonEquipItems() {
    m_itemList.remove_if([](const ITEM_RECORD& entry) { return !IsEquipItemType(entry.m_type); });
    g_windowMgr.RefreshItemWindows();
}

void CClientState::RemoveEquipItems() {
    m_itemList.remove_if([](const ITEM_RECORD& entry) { return IsEquipItemType(entry.m_type); });
    g_windowMgr.RefreshItemWindows();
}

// A missing index gives ITEM_RECORD(0), not an error, so callers that must tell the two apart ask
// HasItemIndex or look at the index of the result.
ITEM_RECORD CClientState::GetItemByIndex(int32_t index) const {
    auto entry = FindByIndex(m_itemList, index);
    return entry != m_itemList.end() ? *entry : ITEM_RECORD(0);
}

bool CClientState::HasItemIndex(int32_t index) const {
    return FindByIndex(m_itemList, index) != m_itemList.end();
}

// The first match in list order wins. With identifiedOnly set, unidentified entries are passed
// over and the search goes on behind them.
ITEM_RECORD CClientState::GetItemById(int32_t id, bool identifiedOnly) const {
    for (const ITEM_RECORD& entry : m_itemList) {
        if (ItemIdOf(entry) == id && (!identifiedOnly || entry.m_identified != 0)) return entry;
    }
    return ITEM_RECORD(0);
}

ITEM_RECORD CClientState::GetItemByOrder(int32_t n) const {
    // The range check is needed because stepping a list iterator past the end is undefined. The
    // walk is linear in n.
    if (n < 0 || n >= GetItemCount()) return ITEM_RECORD(0);
    return *std::next(m_itemList.begin(), n);
}

int32_t CClientState::GetItemCount() const { return static_cast<int32_t>(m_itemList.size()); }

// The result is the low 16 bits of the entry's m_index, not its position in the list; 0xFFFF means
// that no entry has the id.
uint16_t CClientState::FindItemOrderById(int32_t id) const {
    for (const ITEM_RECORD& entry : m_itemList) {
        if (ItemIdOf(entry) == id) return static_cast<uint16_t>(entry.m_index & 0xFFFF);
    }
    return 0xFFFF;
}

std::vector<int32_t> CClientState::GetItemIndexesById(int32_t id, bool identifiedOnly) const {
    std::vector<int32_t> indexes;
    for (const ITEM_RECORD& entry : m_itemList) {
        if (ItemIdOf(entry) == id && (!identifiedOnly || entry.m_identified != 0))
            indexes.push_back(entry.m_index);
    }
    return indexes;
}

// The tests go from strongest to weakest: an unidentified item is grey whatever else it has, then
// a non-zero colour from the record itself wins, then m_nameKind 2 gives yellow, and the rest is
// white.
uint32_t CClientState::GetItemNameColor(const ITEM_RECORD& record) const {
    if (record.m_identified == 0) return 0xFFAAAAAA;
    const uint32_t cardColour = record.GetNameColor();
    if (cardColour != 0) return cardColour;
    if (record.m_nameKind == 2) return 0xFFFFFF00;
    return 0xFFFFFFFF;
}

void CClientState::MarkNewItem(int32_t index) {
    auto entry = FindByIndex(m_itemList, index);
    // An unknown index returns before the refresh, so the windows are redrawn only when a mark was
    // set.
    if (entry == m_itemList.end()) return;
    entry->m_newMark = 1;
    g_windowMgr.RefreshItemWindows();
}

void CClientState::MarkNewMerchantItem(int32_t index) {
    auto entry = FindByIndex(m_merchantItemList, index);
    if (entry == m_merchantItemList.end()) return;
    entry->m_newMark = 1;
    g_windowMgr.RefreshItemWindows();
}

void CClientState::MarkNewStoreItem(int32_t index) {
    auto entry = FindByIndex(m_storeItemList, index);
    if (entry == m_storeItemList.end()) return;
    entry->m_newMark = 1;
    g_windowMgr.RefreshItemWindows();
}

void CClientState::ClearItemNewMarks() {
    for (ITEM_RECORD& entry : m_itemList) {
        // Works on m_flag2 and resets just the value 1; other values and m_newMark stay.
        if (entry.m_flag2 == 1) entry.m_flag2 = 0;
    }
}

void CClientState::ClearItemNewMark(int32_t index) { SetNewMark(m_itemList, index, 0); }

void CClientState::ClearMerchantItemNewMark(int32_t index) { SetNewMark(m_merchantItemList, index, 0); }

void CClientState::ClearStoreItemNewMark(int32_t index) { SetNewMark(m_storeItemList, index, 0); }

// ---- Equipment ----

void CClientState::PutSlotCopies(std::array<ITEM_RECORD, kEquipSlotCount>& slots, const ITEM_RECORD& record) {
    // A record with location 34 is written to slots 1 and 5. Unused positions hold -1 and are
    // skipped. Slots outside the mask keep what they had.
    for (int32_t slot : GetEquipSlotsForLocation(record.m_location)) {
        if (IsArraySlot(slot)) slots[static_cast<size_t>(slot)] = SlotCopy(record);
    }
}

void CClientState::SendItemChatLine(const ITEM_RECORD& record, int32_t messageId, uint32_t colour) {
    // The joined text needs a named variable, since c_str() must stay valid until SendMsg returns.
    const std::string line = record.GetDisplayName() + MsgStr(messageId);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, line.c_str(), colour, kItemChatKind);
}

void CClientState::SetExtraEquipStatusIcon(bool shown) {
    // Asking first keeps the status to one entry: showing it twice does not append a second
    // record, and hiding it when absent does nothing.
    const bool listed = m_playerStatusList.Contains(kExtraEquipStatusId);
    if (shown && !listed)
        m_playerStatusList.Append({.type = kExtraEquipStatusId, .endTime = PlayerStatusList::kNoEndTime});
    if (!shown && listed) {
        m_playerStatusList.RemoveFirstIf(
            [](const PlayerStatusRecord& record) { return record.type == kExtraEquipStatusId; });
    }
}

void CClientState::SetEquipItem(int32_t slot, const ITEM_RECORD& record) {
    if (IsArraySlot(slot)) m_equipItems[static_cast<size_t>(slot)] = record;
}

bool CClientState::PutEquipItemForLocation(const ITEM_RECORD& record) {
    // The extra item has no place in the array. It is followed through m_extraEquipIndex, which
    // SetExtraEquipIndex sets, but the windows are redrawn in either case.
    if (record.m_location != kExtraEquipLocation) PutSlotCopies(m_equipItems, record);
    RedrawMarkedWindows();
    return true;
}

void CClientState::ClearEquipItems() {
    ResetAll(m_equipItems);
    RedrawMarkedWindows();
}

ITEM_RECORD CClientState::GetEquipItem(int32_t slot) const {
    // The extra slot is resolved through the inventory on each call, so the result is empty once
    // the entry has left the list or the index is 0.
    if (slot == kExtraEquipSlot) return GetItemByIndex(m_extraEquipIndex);
    return CopyOfSlot(m_equipItems, slot);
}

ITEM_RECORD CClientState::FindEquipItemByIndex(int32_t index, int32_t* slot) const {
    return FindInArray(m_equipItems, index, slot);
}

ITEM_RECORD CClientState::FindCostumeItemByIndex(int32_t index, int32_t* slot) const {
    return FindInArray(m_costumeEquipItems, index, slot);
}

bool CClientState::IsEquippedItemIndex(int32_t index) const {
    // Index 0 means no item. Without this test it would equal m_extraEquipIndex whenever nothing
    // is worn there. Costume slots are not searched.
    if (index == 0) return false;
    if (index == m_extraEquipIndex) return true;
    return std::any_of(m_equipItems.begin(), m_equipItems.end(), [index](const ITEM_RECORD& record) {
        return record.m_count == 1 && record.m_index == index;
    });
}

// INT32_MIN is below or equal to any refine value, so the refine test passes and only the id
// decides.
bool CClientState::IsItemIdEquipped(int32_t id) const { return IsItemIdEquippedAtLeast(id, INT32_MIN); }

bool CClientState::IsItemIdEquippedAtLeast(int32_t id, int32_t refine) const {
    // The extra item is matched by id alone, without its refine value. HasItemIndex comes first so
    // that the empty record returned for a missing index is not compared.
    if (HasItemIndex(m_extraEquipIndex) && ItemIdOf(GetItemByIndex(m_extraEquipIndex)) == id) return true;
    const auto matches = [id, refine](const ITEM_RECORD& record) {
        return ItemIdOf(record) == id && record.m_refine >= refine;
    };
    return std::any_of(m_equipItems.begin(), m_equipItems.end(), matches) ||
           std::any_of(m_costumeEquipItems.begin(), m_costumeEquipItems.end(), matches);
}

// Finds the worn record to set against `item`. The pointer aims at the stored record, not at a
// copy: writes through it change the player's equipment, and it must not be kept beyond a change
// of the slot or the erasure of the list entry.
ITEM_RECORD* CClientState::GetEquipItemByLocation(const ITEM_RECORD* item) {
    if (item == nullptr) return nullptr;
    if (item->m_location != 0) {
        // An item that already has a location gets a counterpart only if it is meant for the extra
        // slot and is not itself the one in use.
        if (item->m_location != kExtraEquipLocation || m_extraEquipIndex == item->m_index) return nullptr;
        auto entry = FindByIndex(m_itemList, m_extraEquipIndex);
        return entry != m_itemList.end() ? &*entry : nullptr;
    }
    for (const WearMaskSlot& row : kWearMaskSlots) {
        if (row.wearMask != item->m_wearMask) continue;
        ITEM_RECORD& record =
            (row.costume ? m_costumeEquipItems : m_equipItems)[static_cast<size_t>(row.slot)];
        // A count of 0 marks an empty slot. The first row with the mask decides, so no further row
        // is tried after it.
        return record.m_count != 0 ? &record : nullptr;
    }
    return nullptr;
}

// The inventory is asked first, and the slots named by the location only when the index is not
// there. A costume mask leads to the same slot numbers as its base mask, so IsCostumeLocation has
// to choose the array.
ITEM_RECORD CClientState::GetItemByIndexAndLocation(int32_t index, int32_t location) const {
    if (index == 0) return ITEM_RECORD(0);
    if (HasItemIndex(index)) return GetItemByIndex(index);
    const EquipSlots slots = GetEquipSlotsForLocation(location);
    const bool costume = IsCostumeLocation(location);
    for (int32_t position = 2; position >= 0; --position) {
        const int32_t slot = slots[static_cast<size_t>(position)];
        if (slot == -1) continue;
        ITEM_RECORD record = costume ? GetCostumeEquipItem(slot) : GetEquipItem(slot);
        if (record.m_index == index) return record;
    }
    return ITEM_RECORD(0);
}

int32_t CClientState::CountDistinctEquipItems() const { return CountDistinctIndexes(m_equipItems); }

int32_t CClientState::CountDistinctCostumeItems() const { return CountDistinctIndexes(m_costumeEquipItems); }

// The actor subsystem adds message 44 to the status window of the player's
// actor here and in OnItemUnequipped.
void CClientState::SetExtraEquipIndex(int32_t index) {
    m_extraEquipIndex = index;
    RedrawMarkedWindows();
    SetExtraEquipStatusIcon(index != 0);
}

void CClientState::SetSwapExtraEquipIndex(int32_t index) {
    m_swapExtraEquipIndex = index;
    RedrawMarkedWindows();
    SetExtraEquipStatusIcon(index != 0);
}

void CClientState::SetEquipWndOption(int32_t value) {
    m_equipWndOption = value;
    g_windowMgr.SendMsgIfOpen(UIWindowMgr::kEquipWnd, kMsgEquipWndChanged);
}

// Call this with the location already set in the record, since the target slots are taken from it.
// For the extra location it neither copies nor removes anything; the index is set separately
// through SetExtraEquipIndex.
bool CClientState::OnItemEquipped(const ITEM_RECORD& record) {
    SendItemChatLine(record, kMsgEquipped, kEquippedColour);
    ITEM_RECORD worn = record;
    // The change is made on the copy that goes into the slot. GetItemNameColor shows kind 2 in
    // yellow when the record has no colour of its own.
    if (worn.m_nameKind == 1) worn.m_nameKind = 2;
    if (IsCostumeLocation(worn.m_location)) {
        PutCostumeItemForLocation(worn);
    } else if (worn.m_location != kExtraEquipLocation) {
        PutSlotCopies(m_equipItems, worn);
        RedrawMarkedWindows();
    }
    // One piece leaves the inventory, so a stack of 3 keeps 2. The extra item must stay in the
    // list, because GetEquipItem looks it up there by index.
    if (worn.m_location != kExtraEquipLocation) RemoveItem(worn.m_index, 1);
    g_windowMgr.SendMsgIfOpen(UIWindowMgr::kEquipWnd, kMsgEquipWndChanged);
    return true;
}

bool CClientState::OnItemUnequipped(int32_t location, int32_t index) {
    if (location == kExtraEquipLocation) {
        // The name for the chat line comes from the inventory entry, so no line is sent when that
        // entry is gone.
        if (HasItemIndex(index)) SendItemChatLine(GetItemByIndex(index), kMsgTakenOff, kTakenOffColour);
        m_extraEquipIndex = 0;
        RedrawMarkedWindows();
        SetExtraEquipStatusIcon(false);
    } else {
        const EquipSlots slots = GetEquipSlotsForLocation(location);
        if (IsArraySlot(slots[2])) {
            // Position 2 is enough to recover the item, since the slots of one item hold equal
            // copies. Returning each of them would add the item several times.
            ITEM_RECORD& worn = m_equipItems[static_cast<size_t>(slots[2])];
            SendItemChatLine(worn, kMsgTakenOff, kTakenOffColour);
            // The location is cleared before AddItem stores the record, so the inventory entry
            // does not count as worn. Reset comes last because `worn` refers to the slot itself
            // and would be empty by then.
            worn.m_location = 0;
            AddItem(worn, true);
            worn.Reset();
        }
        // The remaining copies of a two- or three-slot item are emptied here; positions with -1
        // are ignored.
        ResetSlotIfInArray(m_equipItems, slots[1]);
        ResetSlotIfInArray(m_equipItems, slots[0]);
    }
    RedrawMarkedWindows();
    g_windowMgr.SendMsgIfOpen(UIWindowMgr::kEquipWnd, kMsgEquipWndChanged);
    return true;
}

// ---- Costume ----

void CClientState::SetCostumeEquipItem(int32_t slot, const ITEM_RECORD& record) {
    if (IsArraySlot(slot)) m_costumeEquipItems[static_cast<size_t>(slot)] = record;
}

ITEM_RECORD CClientState::GetCostumeEquipItem(int32_t slot) const {
    return CopyOfSlot(m_costumeEquipItems, slot);
}

bool CClientState::PutCostumeItemForLocation(const ITEM_RECORD& record) {
    // Costume masks are reduced to their base slots, so mask 1024 becomes 256 and lands in slot 8
    // of the costume array, apart from slot 8 of the equipment.
    PutSlotCopies(m_costumeEquipItems, record);
    RedrawMarkedWindows();
    return true;
}

void CClientState::ClearCostumeEquipItems() { ResetAll(m_costumeEquipItems); }

bool CClientState::TakeOffCostumeItem(int32_t location) {
    if (location == kExtraEquipLocation) {
        SetExtraEquipIndex(0);
    } else {
        const EquipSlots slots = GetEquipSlotsForLocation(location);
        if (IsArraySlot(slots[2])) {
            // Same sequence as in OnItemUnequipped, on the costume array: chat line, location
            // cleared, record back into the inventory, then the slots reset.
            ITEM_RECORD& worn = m_costumeEquipItems[static_cast<size_t>(slots[2])];
            SendItemChatLine(worn, kMsgTakenOff, kTakenOffColour);
            worn.m_location = 0;
            AddItem(worn, true);
            worn.Reset();
            ResetSlotIfInArray(m_costumeEquipItems, slots[1]);
            ResetSlotIfInArray(m_costumeEquipItems, slots[0]);
        }
    }
    RedrawMarkedWindows();
    g_windowMgr.SendMsgIfOpen(UIWindowMgr::kItemParamChangeDisplayWnd, kMsgEquipWndChanged);
    return true;
}

// ---- Inspected character ----

bool CClientState::PutViewEquipItemForLocation(const ITEM_RECORD& record) {
    // The record is only shown, so the player's own inventory is left alone.
    PutSlotCopies(m_viewEquipItems, record);
    RedrawMarkedWindows();
    return true;
}

bool CClientState::PutViewCostumeItemForLocation(const ITEM_RECORD& record) {
    PutSlotCopies(m_viewCostumeItems, record);
    return true;
}

void CClientState::ClearViewEquipItems() { ResetAll(m_viewEquipItems); }

void CClientState::ClearViewCostumeItems() { ResetAll(m_viewCostumeItems); }

ITEM_RECORD CClientState::GetViewEquipItem(uint32_t slot) const { return CopyOfSlot(m_viewEquipItems, slot); }

ITEM_RECORD CClientState::GetViewCostumeItem(uint32_t slot) const {
    return CopyOfSlot(m_viewCostumeItems, slot);
}

// ---- Swap sets ----

bool CClientState::PutSwapEquipItemForLocation(const ITEM_RECORD& record) {
    if (record.m_location == kExtraEquipLocation) SetSwapExtraEquipIndex(record.m_index);
    const EquipSlots slots = GetEquipSlotsForLocation(record.m_location);
    for (int32_t position = 2; position >= 0; --position) {
        const int32_t slot = slots[static_cast<size_t>(position)];
        // Slots are filled from position 2 downwards, so the first one outside the array means
        // that no later position is used.
        if (!IsArraySlot(slot)) break;
        m_swapEquipItems[static_cast<size_t>(slot)] = SlotCopy(record);
    }
    g_windowMgr.SendMsgIfOpen(UIWindowMgr::kEquipWnd, kMsgSwapSetChanged);
    g_windowMgr.RefreshItemWindows();
    return true;
}

bool CClientState::PutSwapCostumeItemForLocation(const ITEM_RECORD& record) {
    PutSlotCopies(m_swapCostumeItems, record);
    g_windowMgr.SendMsgIfOpen(UIWindowMgr::kEquipWnd, kMsgSwapSetChanged);
    g_windowMgr.RefreshItemWindows();
    return true;
}

void CClientState::RemoveSwapEquipItem(const ITEM_RECORD& record) {
    if (record.m_location == kExtraEquipLocation) {
        // The full record is fetched because the chat line needs the item's name, and `record`
        // serves here only for its index and location.
        const ITEM_RECORD item = GetItemByIndexAndLocation(record.m_index, kExtraEquipLocation);
        if (item.m_index != 0) SendItemChatLine(item, kMsgTakenOff, kTakenOffColour);
        SetSwapExtraEquipIndex(0);
    } else {
        const EquipSlots slots = GetEquipSlotsForLocation(record.m_location);
        if (slots[2] < kEquipSlotCount) {
            // The swap set holds copies, so emptying its slots returns nothing to the inventory.
            ResetSlotIfInArray(m_swapEquipItems, slots[2]);
            ResetSlotIfInArray(m_swapEquipItems, slots[1]);
            ResetSlotIfInArray(m_swapEquipItems, slots[0]);
        }
    }
    g_windowMgr.SendMsgIfOpen(UIWindowMgr::kEquipWnd, kMsgSwapSetChanged);
    g_windowMgr.RefreshItemWindows();
}

void CClientState::RemoveSwapCostumeItem(const ITEM_RECORD& record) {
    if (record.m_location == kExtraEquipLocation) {
        SetSwapExtraEquipIndex(0);
    } else {
        const EquipSlots slots = GetEquipSlotsForLocation(record.m_location);
        if (slots[2] < kEquipSlotCount) {
            ResetSlotIfInArray(m_swapCostumeItems, slots[2]);
            ResetSlotIfInArray(m_swapCostumeItems, slots[1]);
            ResetSlotIfInArray(m_swapCostumeItems, slots[0]);
        }
    }
    g_windowMgr.SendMsgIfOpen(UIWindowMgr::kEquipWnd, kMsgSwapSetChanged);
    g_windowMgr.RefreshItemWindows();
}

ITEM_RECORD CClientState::GetSwapEquipItem(uint32_t slot) const {
    // As with worn equipment, the extra item is read from the inventory by its index and not from
    // the array.
    if (slot == kExtraEquipSlot) return GetItemByIndex(m_swapExtraEquipIndex);
    return CopyOfSlot(m_swapEquipItems, slot);
}

ITEM_RECORD CClientState::GetSwapCostumeItem(uint32_t slot) const {
    return CopyOfSlot(m_swapCostumeItems, slot);
}

void CClientState::ClearSwapEquipItems() {
    ResetAll(m_swapEquipItems);
    g_windowMgr.RefreshItemWindows();
}

void CClientState::ClearSwapCostumeItems() {
    ResetAll(m_swapCostumeItems);
    g_windowMgr.RefreshItemWindows();
}

bool CClientState::IsSwapEquipItem(int32_t index) const {
    // Index 0 is refused first, since it stands for an empty slot and would match one.
    if (index == 0) return false;
    const auto hasIndex = [index](const ITEM_RECORD& record) { return record.m_index == index; };
    return std::any_of(m_swapEquipItems.begin(), m_swapEquipItems.end(), hasIndex) ||
           std::any_of(m_swapCostumeItems.begin(), m_swapCostumeItems.end(), hasIndex);
}

// ---- The pet auto-feeding state that the server confirms ----

void CClientState::OnPetAutoFeedReply(uint8_t state) {
    // Message 2579 tells that auto-feeding is on, 2580 that it is off.
    constexpr int32_t kMsgAutoFeedOn = 2579;
    constexpr uint32_t kAutoFeedNoticeColour = 0x64FFFF;
    g_petRecord.autoFeed = state == 1 ? 1 : 0;
    // State 1 gives offset 0 and message 2579; state 0 gives offset 1 and message 2580.
    const auto offset = static_cast<uint8_t>(state ^ 1);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kMsgAutoFeedOn + offset),
                        static_cast<intptr_t>(kAutoFeedNoticeColour));
}
