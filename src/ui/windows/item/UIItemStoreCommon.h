#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemRecord.h"

class UIFrameWnd;
class UIItemBaseWnd;
class UIWindow;
struct DragRecord;

// What the storage window and its category and search windows share: their
// window ids, the item categories, the client-wide sort mode and guild
// storage state, the name sort and search, and the item actions (drops,
// drags, the balloon, the description window and the Alt quick move).
namespace storewnd {

inline constexpr int32_t kStoreWnd = 33;
inline constexpr int32_t kFindWnd = 153;
inline constexpr int32_t kInventoryWnd = 8;
inline constexpr int32_t kCartWnd = 40;
inline constexpr int32_t kTradeWnd = 31;
inline constexpr int32_t kCategoryCount = 8;
// The check box ids of the categories, which are also their sub windows' ids.
inline constexpr std::array<int32_t, kCategoryCount> kCategoryWindowIds = {146, 147, 148, 149,
                                                                          150, 151, 152, 309};
// The message-table texts naming the categories.
inline constexpr std::array<int32_t, kCategoryCount> kCategoryTitleMsgs = {1465, 1466, 1467, 1468,
                                                                          3151, 1469, 1470, 1471};
inline constexpr int32_t kCostumeCategory = 4;

// Drag source kinds.
inline constexpr int32_t kDragInventory = 1;
inline constexpr int32_t kDragStorage = 6;
inline constexpr int32_t kDragCart = 9;

// Window messages.
inline constexpr int32_t kMsgClick = 6;
inline constexpr int32_t kMsgResize = 14;
inline constexpr int32_t kMsgRefresh = 23;
// The client state stored one more item while the window is open.
inline constexpr int32_t kMsgItemStored = 24;
inline constexpr int32_t kMsgPlacement = 34;
inline constexpr int32_t kMsgTakeIn = 38;
inline constexpr int32_t kMsgSortChoice = 39;
inline constexpr int32_t kMsgCount = 55;
inline constexpr int32_t kMsgRestore = 123;
inline constexpr int32_t kMsgReload = 231;
inline constexpr int32_t kMsgResort = 349;
inline constexpr int32_t kMsgSearch = 350;

// Game-mode messages.
inline constexpr int32_t kModeEndDrag = 18;
inline constexpr int32_t kModeIntoStorage = 55;
inline constexpr int32_t kModeFromStorage = 56;
inline constexpr int32_t kModeCloseStorage = 57;
inline constexpr int32_t kModeStorageToCart = 78;
inline constexpr int32_t kModeCartToStorage = 79;

// The sort modes of the storage lists.
inline constexpr int32_t kSortServerOrder = 0;
inline constexpr int32_t kSortNameAscending = 1;
inline constexpr int32_t kSortNameDescending = 2;

// State the storage windows, the game mode and the packet handlers share for
// as long as the program runs.
struct StorageSharedState {
    int32_t sortMode = kSortServerOrder;
    // The open guild storage's permission (0: nothing may be put in).
    uint16_t guildStoragePermission = 0;
    // Another guild member uses the guild storage.
    uint8_t guildStorageInUse = 0;
};
StorageSharedState& SharedState();

// The category of a sub window id (146..152, 309), or -1.
int32_t CategoryOfWindowId(int32_t windowId);
// Whether a record is listed in `category`: a costume by the item table only
// in the costume category, any other item by its type.
bool IsInCategory(const ITEM_RECORD& item, int32_t category);

// Stores every record's composed display text as its name text; false when
// the list is empty.
bool ComposeSortNames(std::vector<ITEM_RECORD>& items);
// Stable sort by name text, bytes unsigned, a prefix first.
void SortByName(std::vector<ITEM_RECORD>& items);
// SortByName, then the whole list reversed.
void SortByNameDescending(std::vector<ITEM_RECORD>& items);
// Sorts by the mode (nothing for server order).
void SortByMode(std::vector<ITEM_RECORD>& items, int32_t mode);
// Whether `text` occurs in `name` starting on a character boundary of the
// text code page (bytes compared, case matters). An empty text matches.
bool ContainsOnCharacter(const std::string& name, const std::string& text);
// Keeps the records whose composed name contains the text; false when the
// list was empty.
bool FilterBySearchText(std::vector<ITEM_RECORD>& items, const std::string& text);

// The current game mode's message; nothing outside the game.
void SendModeMsg(int32_t message, intptr_t a1 = 0, intptr_t a2 = 0);
// Shows a message-table text as a red chat line.
void ShowRefusal(int32_t messageId);

// A drop on a storage list: the guild refusals, the trade window, the
// source kind and the reserved extra-equipment item, then the take-in
// (message 38 to `target`) for a single piece or the count question.
// `guildChecks` is false for the sub windows, which start at the trade test.
void DropIntoStorage(UIWindow& target, const DragRecord& drag, bool guildChecks);
// Message 38: the request of the dragged item's source, then the drag's end.
void TakeInDragged();

// The storage record of a shown copy dragged out of storage.
void BeginStorageDrag(const ITEM_RECORD& shown);
// The name balloon of a row under (x, y).
void ShowItemBalloon(const UIWindow& window, int32_t x, int32_t y, const ITEM_RECORD& item);
// The balloon text: the display name, or message 2600 with the option count.
std::string BalloonText(const ITEM_RECORD& item);
// The description window, or with Alt held the quick move of the whole stack
// to the inventory or the cart.
void OnItemRightClick(UIWindow* sender, const ITEM_RECORD& item);

// The list of the client state's storage, records with index 0 left out.
std::vector<ITEM_RECORD> StorageRecords();

}  // namespace storewnd
