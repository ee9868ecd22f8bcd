/*
 * Builds, sorts and searches the item lists of the storage windows and turns drops, drags and
 * clicks into game-mode messages. StorageRecords copies the client state's records, so sorting and
 * filtering change the caller's vector and leave the stored order alone. Name sort and search both
 * depend on ComposeSortNames filling m_nameText before any comparison. A drop passes through
 * DropIntoStorage, which sends kMsgTakeIn to the target window or asks for a count; TakeInDragged
 * then reads the drag back from the game mode, so the drag must still be running at that point.
 */
#include "ui/windows/item/UIItemStoreCommon.h"

#include <algorithm>

#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "data/CItemInfoMgr.h"
#include "framework/CLanguage.h"
#include "ui/UIGameModeLink.h"
#include "platform/CodePage.h"
#include "platform/KeyboardState.h"
#include "platform/VirtualKeys.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/basic/ItemTextSegments.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace storewnd {

namespace {

constexpr int32_t kStoreMsgGuildInUse = 2498;
constexpr int32_t kStoreMsgNoPermission = 2501;
constexpr int32_t kStoreMsgOptionName = 2600;
// The count question of putting a stack into storage.
constexpr int32_t kStorePurposeIntoStorage = 7;

// The category of an item type by the type table; -1 for a type in no row.
int32_t StoreCategoryOfType(int32_t type) {
    // No row yields 4, the costume category, because IsInCategory settles costumes by item id
    // before it asks for the type. An item whose type gives -1 fits none of the categories 0 to 7
    // but still appears in StorageRecords.
    switch (type) {
        case 0:
        case 1:
        case 2:
            return 0;
        case 18:
            return 1;
        case 4:
        case 11:
        case 12:
        case 13:
        case 14:
            return 2;
        case 5:
        case 8:
        case 9:
        case 15:
            return 3;
        case 10:
        case 16:
        case 17:
        case 19:
            return 5;
        case 6:
            return 6;
        case 3:
        case 7:
            return 7;
        default:
            return -1;
    }
}

// Without an item table no id counts as a costume, and items are then placed by type alone.
bool IsStoreCostumeId(int32_t itemId) {
    CItemInfoMgr* info = CItemInfoMgr::GetInstance();
    return info != nullptr && info->IsCostume(itemId) != 0;
}

// The casts keep the order independent of whether char is signed: byte 0xB0 sorts after 'z'
// (0x7A), where a signed comparison would put it first.
bool StoreNameLess(const ITEM_RECORD& a, const ITEM_RECORD& b) {
    return std::lexicographical_compare(a.m_nameText.begin(), a.m_nameText.end(), b.m_nameText.begin(),
                                        b.m_nameText.end(), [](char x, char y) {
                                            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
                                        });
}

}  // namespace

// Built on the first call and handed out by reference, so a sort mode written by one window is
// what the others read at their next sort.
StorageSharedState& SharedState() {
    static StorageSharedState state;
    return state;
}

// The ids are searched because they do not form one run: 150 gives 4 and 152 gives 6, but 309
// gives 7.
int32_t CategoryOfWindowId(int32_t windowId) {
    for (int32_t n = 0; n < kCategoryCount; ++n)
        if (kCategoryWindowIds[static_cast<size_t>(n)] == windowId) return n;
    return -1;
}

// A type 4 item is listed in category 2, but if the item table calls it a costume it appears in
// category 4 alone.
bool IsInCategory(const ITEM_RECORD& item, int32_t category) {
    if (IsStoreCostumeId(ItemIdOf(item))) return category == kCostumeCategory;
    return StoreCategoryOfType(item.m_type) == category;
}

bool ComposeSortNames(std::vector<ITEM_RECORD>& items) {
    if (items.empty()) return false;
    for (ITEM_RECORD& item : items) {
        ItemTextSegments text;
        ComposeItemText(nullptr, item, text, false, false);
        item.SetNameText(std::string(text.Text(), text.Length()));
    }
    return true;
}

// Equal names keep the order they have in the list at the time of the call, so ties follow the
// server order only when the list was freshly loaded.
void SortByName(std::vector<ITEM_RECORD>& items) {
    if (!ComposeSortNames(items)) return;
    std::stable_sort(items.begin(), items.end(), StoreNameLess);
}

// Reversing also turns ties round: A1, A2, B with equal names for the two As becomes B, A2, A1.
void SortByNameDescending(std::vector<ITEM_RECORD>& items) {
    SortByName(items);
    std::reverse(items.begin(), items.end());
}

void SortByMode(std::vector<ITEM_RECORD>& items, int32_t mode) {
    if (mode == kSortNameAscending) SortByName(items);
    if (mode == kSortNameDescending) SortByNameDescending(items);
}

bool ContainsOnCharacter(const std::string& name, const std::string& text) {
    if (text.empty()) return true;
    const uint32_t codePage = GetLanguageSettings().codePage;
    const std::string_view view(name);
    // Stepping by whole characters avoids matches that begin on a trail byte. In code page 949 the
    // name B0 A1 B3 AA is tested at offsets 0 and 2, so the text A1 B3 is not found although its
    // bytes occur at offset 1. Near the end compare sees a shorter piece, which cannot equal the
    // text.
    for (size_t offset = 0; offset < view.size(); offset = platform::NextCharOffset(codePage, view, offset)) {
        if (view.compare(offset, text.size(), text) == 0) return true;
    }
    return false;
}

bool FilterBySearchText(std::vector<ITEM_RECORD>& items, const std::string& text) {
    if (!ComposeSortNames(items)) return false;
    std::erase_if(items, [&](const ITEM_RECORD& item) { return !ContainsOnCharacter(item.m_nameText, text); });
    // True means the names were composed and tested, even if no record was left or none was
    // removed.
    return true;
}

void SendModeMsg(int32_t message, intptr_t a1, intptr_t a2) {
    if (UIGameModeLink* mode = GetGameModeLink()) mode->SendMsg(message, a1, a2);
}

void ShowRefusal(int32_t messageId) {
    shopwnd::ShowNotice(MsgStr(messageId));
}

void DropIntoStorage(UIWindow& target, const DragRecord& drag, bool guildChecks) {
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    // The in-use state is tested first, so its message is the one shown when both refusals apply.
    if (guildChecks && mode->IsGuildStorageOpen()) {
        const StorageSharedState& shared = SharedState();
        if (shared.guildStorageInUse != 0) return ShowRefusal(kStoreMsgGuildInUse);
        if (shared.guildStoragePermission == 0) return ShowRefusal(kStoreMsgNoPermission);
    }
    if (g_windowMgr.IsWindowOpen(kTradeWnd) || (drag.Source() != kDragInventory && drag.Source() != kDragCart)) {
        mode->SendMsg(kModeEndDrag);
        return;
    }
    if (drag.Source() == kDragInventory && mode->CheckReservedDrag(drag)) return;
    // A single piece needs no question. Any other count goes to the count window, with the purpose
    // telling the target which question is being answered.
    if (drag.Count() == 1) {
        target.SendMsg(&target, kMsgTakeIn);
    } else {
        shopwnd::AskCount(&target, kStorePurposeIntoStorage);
    }
}

void TakeInDragged() {
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    const DragRecord drag = mode->GetDragItemInfo();
    if (drag.Source() == kDragInventory) mode->SendMsg(kModeIntoStorage, drag.ItemIndex(), drag.Count());
    if (drag.Source() == kDragCart) mode->SendMsg(kModeCartToStorage, drag.ItemIndex(), drag.Count());
    // Sent whatever the source was, and last, since the requests above take their index and count
    // from the drag.
    mode->SendMsg(kModeEndDrag);
}

void BeginStorageDrag(const ITEM_RECORD& shown) {
    if (shown.m_index == 0 || shown.m_noPickUp != 0) return;
    UIGameModeLink* mode = GetGameModeLink();
    if (mode == nullptr) return;
    // The shown record is a copy that may be out of date, so the drag starts from the current one
    // and takes its present count. Index 0 here means the item has left storage.
    const ITEM_RECORD current = GetClientState().GetStoreItemByIndex(shown.m_index);
    if (current.m_index == 0) return;
    mode->BeginItemDrag(kDragStorage, current, current.m_count, -1);
}

std::string BalloonText(const ITEM_RECORD& item) {
    const std::string name = item.GetDisplayName();
    if (item.m_identified == 1 && item.m_optionCount != 0)
        return shopwnd::FormatMsg(kStoreMsgOptionName, {name.c_str(), item.m_optionCount});
    return name;
}

void ShowItemBalloon(const UIWindow& window, int32_t x, int32_t y, const ITEM_RECORD& item) {
    if (item.m_index == 0) return;
    shopwnd::ShowRowBalloon(window, x, y, BalloonText(item), item);
}

void OnItemRightClick(UIWindow* sender, const ITEM_RECORD& item) {
    if (item.m_index == 0) return;
    if (!platform::GetKeyboardState().IsKeyHeld(platform::VK_MENU)) {
        shopwnd::ShowItemInfo(sender, item, 0);
        return;
    }
    // The inventory wins when both windows are open; with neither open the Alt click does nothing.
    if (g_windowMgr.IsWindowOpen(kInventoryWnd)) {
        SendModeMsg(kModeFromStorage, item.m_index, item.m_count);
    } else if (g_windowMgr.IsWindowOpen(kCartWnd)) {
        SendModeMsg(kModeStorageToCart, item.m_index, item.m_count);
    }
}

std::vector<ITEM_RECORD> StorageRecords() {
    std::vector<ITEM_RECORD> records;
    const CClientState& state = GetClientState();
    for (int32_t n = 0; n < state.GetStoreItemListSize(); ++n) {
        ITEM_RECORD item = state.GetStoreItemByOrder(n);
        if (item.m_index != 0) records.push_back(std::move(item));
    }
    return records;
}

}  // namespace storewnd
