#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/ItemRecord.h"
#include "script/CheckedFormat.h"

class CGameMode;
class UIFrameWnd;
struct DragRecord;

// What the NPC shop window, the purchase window and the sell window share:
// the size snapping of their grips, the unit words of Zido and point
// prices, the price texts of a row, the drawing of one shop row and the
// chat notice of a refusal.
namespace shopwnd {

// Window ids the shop windows work with.
inline constexpr int32_t kShopWnd = 22;
inline constexpr int32_t kPurchaseWnd = 23;
inline constexpr int32_t kSellWnd = 24;
inline constexpr int32_t kCountWnd = 15;
inline constexpr int32_t kItemInfoWnd = 12;
inline constexpr int32_t kExchangeWnd = 31;

// Drag source kinds of the shop windows.
inline constexpr int32_t kDragShop = 3;
inline constexpr int32_t kDragPurchase = 4;
inline constexpr int32_t kDragSell = 5;

// Window messages the three windows share.
inline constexpr int32_t kMsgClick = 6;
inline constexpr int32_t kMsgResize = 14;
inline constexpr int32_t kMsgRefresh = 23;
inline constexpr int32_t kMsgSetItem = 24;
inline constexpr int32_t kMsgPlacement = 34;
inline constexpr int32_t kMsgSetMode = 36;
inline constexpr int32_t kMsgTakeIn = 38;
inline constexpr int32_t kMsgRestore = 123;
// The count window's message that sets the purpose of its question.
inline constexpr int32_t kMsgCountPurpose = 13;

// Game-mode messages.
inline constexpr int32_t kModeEndDrag = 18;
inline constexpr int32_t kModeNpcPurchase = 34;
inline constexpr int32_t kModeNpcSale = 35;
inline constexpr int32_t kModeEndNpcDeal = 40;
inline constexpr int32_t kModePointPurchase = 249;

// The most pieces of one item a purchase list holds.
inline constexpr int32_t kPieceLimit = 30000;

// Width snap of the shop grips: 248, 280 or 312.
int32_t SnapShopWidth(int32_t proposed);
// Height snap of the shop grips: 120 + 32k, at most 312.
int32_t SnapShopHeight(int32_t proposed);

// The decimal text with a "," before every group of three digits.
std::string GroupedNumber(int64_t value);

// The unit word of hover texts and purchase rows: "Zido" outside points
// mode, else the point word of the service type and billing kind.
std::string UnitWord(bool pointsMode);
// The unit letter of shop rows: "Z", or the points letter.
const char* UnitLetter(bool pointsMode);

// The price column of a row: one price when both are equal, else the list
// price, "->" and the charged price.
std::string RowPriceText(const ITEM_RECORD& item, const std::string& unit);

// A message-table text formatted with the arguments; the bare text when the
// arguments do not fit its conversions.
std::string FormatMsg(int32_t id, std::initializer_list<FormatArg> args);

// Shows the chat window and adds the line in red.
void ShowNotice(const std::string& text);

// The game mode while it runs, else null; EndDrag sends it 18.
CGameMode* GameMode();
void EndDrag();

// Shows the count window and asks it the question of `purpose`.
void AskCount(int32_t purpose);

// The side edges and the two background strips beside a list of
// `listLength` pixels under the title.
void DrawListFrame(UIFrameWnd& window, int32_t listLength);

// A replay snapshot of two empty records {u16 tag, u32 length 0}.
std::vector<uint8_t> EmptySnapshot(uint16_t beginTag, uint16_t endTag);
// Whether snapshot bytes start with `beginTag` and hold a record `endTag`
// in the records that follow byte 6. A record whose header or payload
// would run past the end stops the walk.
bool SnapshotHasEnd(const uint8_t* bytes, intptr_t length, uint16_t beginTag, uint16_t endTag);

// The record a drag carries, rebuilt as a shop list entry.
ITEM_RECORD RecordFromDrag(const DragRecord& drag);

// One row of a shop list: the highlight when selected, the icon with its
// count at (44, 21 + 32r), the name within `nameWidth` at (76, 29 + 32r)
// and the price right-aligned at width - 18.
void DrawShopRow(UIFrameWnd& window, int32_t row, const ITEM_RECORD& item, bool selected, int32_t nameWidth,
                 const std::string& priceText);

// The screen point of a hover balloon over the cell under (x, y).
void BalloonPoint(const UIFrameWnd& window, int32_t x, int32_t y, int32_t& screenX, int32_t& screenY);

}  // namespace shopwnd
