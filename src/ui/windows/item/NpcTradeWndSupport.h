#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/ItemRecord.h"
#include "script/CheckedFormat.h"

class CGameMode;
class UIBitmapButton;
class UIFrameWnd;
class UIWindow;
struct DragRecord;

// Pieces the NPC exchange and para shop windows share: their window and
// message numbers, the size snapping of the one-column shop windows, the
// record a shop drag carries, refusal notices and the balloon of a row.
namespace npctradewnd {

// Windows these windows open or ask.
inline constexpr int32_t kItemInfoWnd = 12;
inline constexpr int32_t kCountWnd = 15;
inline constexpr int32_t kTradeWnd = 31;
// The count window's message that sets its purpose.
inline constexpr int32_t kCountMsgPurpose = 13;
// The quick-move check box.
inline constexpr int32_t kQuickMoveBoxId = 198;
// Drag source kinds.
inline constexpr int32_t kDragFromShop = 3;
inline constexpr int32_t kDragFromPurchase = 4;
inline constexpr int32_t kDragFromSell = 5;
// Buttons.
inline constexpr int32_t kOkButtonId = 169;
inline constexpr int32_t kCancelButtonId = 170;
// Modal box answers.
inline constexpr int32_t kAnswerYes = 172;
// Refusal notices are red chat lines.
inline constexpr uint32_t kRefusalColour = 0x0000FF;
// The shop row layout.
inline constexpr int32_t kRowHighlightX = 72;
inline constexpr int32_t kRowHighlightWidth = 191;
inline constexpr int32_t kRowHighlightHeight = 28;
inline constexpr int32_t kRowIconX = 44;
inline constexpr int32_t kRowNameX = 76;
inline constexpr int32_t kRowPriceInset = 18;
inline constexpr int32_t kRowFontHeight = 12;
// The most pieces of one item a purchase may hold.
inline constexpr int32_t kPieceLimit = 30000;

// The game mode, or null outside the game.
CGameMode* GameMode();
// Ends the current item drag (game-mode message 18).
void EndDrag();
// A message-table text formatted with `args`; the bare text when the
// arguments do not fit the format.
std::string MsgText(int32_t id, std::initializer_list<FormatArg> args);
// A text formatted with `args`; empty when they do not fit.
std::string Format(const char* format, std::initializer_list<FormatArg> args);
// Brings up the chat window and adds `text` as a red line.
void ShowRefusal(const std::string& text);
// The amount with a comma before every group of three digits.
std::string Grouped(int64_t amount);

// The record a shop drag carries, rebuilt from the game mode's drag data.
ITEM_RECORD RecordFromDrag(const DragRecord& drag);

// The shop windows' grip snapping: the width becomes 248, 280 or 312, the
// height 120 + 32k up to 312.
int32_t SnapShopWidth(int32_t proposed);
int32_t SnapShopHeight(int32_t proposed);

// A button sized to its bitmaps "유저인터페이스\\" + name + ".bmp", "_a.bmp"
// (hover) and "_b.bmp" (pressed).
UIBitmapButton* MakeShopButton(const char* name, int32_t id);
// Shows the count window with a purpose.
void AskCount(UIWindow* sender, int32_t purpose);
// Opens the item description window with `item` (and `extra` as its second
// argument).
void ShowItemInfo(UIWindow* sender, const ITEM_RECORD& item, intptr_t extra);
// The mode's balloon over the row cell under (x, y) of `window`, in the
// item's name colour.
void ShowRowBalloon(const UIWindow& window, int32_t x, int32_t y, const std::string& text,
                    const ITEM_RECORD& item);
// " 1,234 Z" or " 900 -> 1,234 Z": a shop row's price in the short unit.
std::string RowPriceText(const ITEM_RECORD& item, const char* unit);
// True when the replay being played back drives the windows.
bool IsReplayPlaying();

// One block of a window's saved replay state: a 16-bit tag and its payload.
struct SnapshotBlock {
    uint16_t tag = 0;
    std::vector<uint8_t> payload;
};
// Appends a block as {16-bit tag, 32-bit length, payload}, little-endian.
void AppendSnapshotBlock(std::vector<uint8_t>& bytes, uint16_t tag, const std::vector<uint8_t>& payload = {});
// The blocks of saved state in order; a block whose header or payload runs
// past the end ends the list (saved state from a replay file is outside
// input).
std::vector<SnapshotBlock> ReadSnapshotBlocks(const uint8_t* bytes, size_t length);

}  // namespace npctradewnd
