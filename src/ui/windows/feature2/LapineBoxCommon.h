#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemRecord.h"

class CBitmapRes;
class UIBitmapButton;
class UIWindow;
struct DragRecord;

// What the lapine box and the lapine upgrade box share: their buttons, the
// composed item names, the timed notice, the packets they send, and the
// item drags of their slots and list rows.
namespace lapine {

// Button ids.
constexpr int32_t kCancelButtonId = 186;
constexpr int32_t kMakeButtonId = 488;
constexpr int32_t kMoveItemButtonId = 490;
constexpr int32_t kUpgradeMakeButtonId = 494;

// Window messages of the boxes and their lists.
constexpr int32_t kMsgClick = 6;
constexpr int32_t kMsgBuildRows = 23;
constexpr int32_t kMsgSetTarget = 31;
constexpr int32_t kMsgLayout = 87;
constexpr int32_t kMsgTakeItem = 104;
constexpr int32_t kMsgNotice = 111;

// Drag kinds: out of a box slot, out of a list row.
constexpr int32_t kDragFromSlot = 26;
constexpr int32_t kDragFromRow = 27;

// The item description window and the message that shows a record in it.
constexpr int32_t kItemCollectionWnd = 12;
constexpr int32_t kMsgShowItem = 24;

constexpr uint32_t kNoticeMs = 3000;
constexpr int32_t kMaxRefine = 20;

// Layout shared by both windows.
constexpr int32_t kListX = 241;
constexpr int32_t kListY = 17;
constexpr int32_t kListWidth = 150;
constexpr int32_t kListHeight = 204;
constexpr int32_t kRowWidth = 136;
constexpr int32_t kRowHeight = 30;
constexpr int32_t kFirstRowY = 7;
constexpr uint32_t kListBackColour = 0xFFF7F7;  // (247, 247, 255), the lists and their rows
constexpr int32_t kListWheelPixels = 15;

// Notices of the lists that only warn about a chosen item.
constexpr int32_t kMsgStrRefineAboveNeed = 3645;
constexpr int32_t kMsgStrCardsOrEnchants = 3646;

// A button from "유저인터페이스\lapine\<base>_out.bmp" and its "_over",
// "_press" and "_dis" faces, at the size of its largest face.
UIBitmapButton* MakeButton(const char* base, int32_t id, int32_t x, int32_t y);
// Enables or disables a button, invalidating it and `owner` on a change.
void SetButtonDisabled(UIBitmapButton* button, bool disabled, UIWindow* owner);

// The item's composed display text; an identified item with random options
// gets the option count appended ("%s [%d옵션]").
std::string ComposeNameWithOptions(const ITEM_RECORD& item);

// True when a refusal rule keeps this inventory item out of the boxes: a
// damaged pet egg or an item worn by a swap-equipment set.
bool IsBarredItem(const ITEM_RECORD& item);
// The notice 3646 condition: a slotted, unsigned, ordinary item with a card
// or an enchantment in one of its first four slots.
bool HasCardsOrEnchants(const ITEM_RECORD& item);

// Sends a request as it stands; a playing replay sends nothing.
void SendPacket(const std::vector<uint8_t>& bytes);
// Sends the two-byte notice that a box window was closed.
void SendCloseNotice(uint16_t packetId);

uint32_t Now();
// Ends any item drag: game-mode message 18.
void EndItemDrag();
void BeginItemDrag(int32_t kind, const ITEM_RECORD& item, int32_t count);
// Opens the item description window on the record.
void ShowItemDescription(const ITEM_RECORD& item);

// A bitmap of "유저인터페이스\lapine\"; null when it cannot be loaded.
const CBitmapRes* LoadLapineBitmap(const std::string& name);
// Draws a bitmap of the lapine folder at (x, y) of `window`.
void DrawLapineBitmap(UIWindow& window, const char* name, int32_t x, int32_t y);

}  // namespace lapine
