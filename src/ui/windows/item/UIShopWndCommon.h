#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/ItemRecord.h"
#include "script/CheckedFormat.h"

class UIBitmapButton;
class UICheckBox;
class UIFrameWnd;
class UIItemBaseWnd;
class UIStaticText;
class UIWindow;
class WindowPlacement;
struct DragRecord;

// What the NPC shop windows share: the NPC shop, purchase and sell windows,
// the NPC exchange pair and the para shop windows. Their window and message
// numbers, the size snapping of their grips, the record a drag carries, the
// price and unit texts of a row, the drawing of a row, refusal notices,
// the count and description windows they open, the balloon of a row and
// the blocks of their saved replay state.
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

// Window messages the shop windows share.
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

// The quick-move check box of the shop lists.
inline constexpr int32_t kQuickMoveBoxId = 198;
// The answer of a yes/no box's yes.
inline constexpr int32_t kAnswerYes = 172;

// Game-mode messages.
inline constexpr int32_t kModeEndDrag = 18;
inline constexpr int32_t kModeNpcPurchase = 34;
inline constexpr int32_t kModeNpcSale = 35;
inline constexpr int32_t kModeEndNpcDeal = 40;
inline constexpr int32_t kModePointPurchase = 249;

// The most pieces of one item a purchase list holds.
inline constexpr int32_t kPieceLimit = 30000;

// The layout of a shop row.
inline constexpr int32_t kRowHighlightX = 72;
inline constexpr int32_t kRowHighlightWidth = 191;
inline constexpr int32_t kRowHighlightHeight = 28;
inline constexpr int32_t kRowIconX = 44;
inline constexpr int32_t kRowNameX = 76;
inline constexpr int32_t kRowPriceInset = 18;
inline constexpr int32_t kRowFontHeight = 12;

// Keeps the window's rectangle in its placement record, when it has one.
void SavePlacement(const UIWindow& window, WindowPlacement* placement);
// Places the window by its record: an invalid record first takes its
// defaults; the window gets the grip resize (message 14) of
// `gripDirection` to the record's size and moves to its corner.
void ApplyPlacement(UIWindow& window, WindowPlacement& placement, int32_t gripDirection);

// A title of `width` pixels with a one-pixel shadow at (16, 2).
UIStaticText* MakeShadowTitle(UIWindow& window, int32_t width, const char* text);
// The resize grip at the corner of a w × h shop window, growing toward
// `direction` (a UIResizer direction).
void MakeShopGrip(UIItemBaseWnd& window, int32_t w, int32_t h, int32_t direction);
// The vertical scroll bar of `length` pixels at (w - 15, 14).
void MakeShopScrollBar(UIItemBaseWnd& window, int32_t w, int32_t length);
// The controls of a one-column shop list window (the NPC shop and the
// exchange list) of w × h: the title with message 167 at (16, 2), the
// corner grip, the quick-move check box at (12, h - 20) showing the
// option, and the scroll bar of `listLength` pixels at (w - 15, 14).
void CreateShopListControls(UIItemBaseWnd& window, int32_t w, int32_t h, int32_t listLength,
                            UIStaticText*& title, UICheckBox*& checkBox);
// A grip's resize of a one-column shop list whose list leaves `belowList`
// pixels of the height to the title and the bottom lines: the size snaps;
// when it changed, the rows that fit, the grip and the scroll bar follow.
// Answers whether the size changed.
bool FitListToSize(UIItemBaseWnd& window, int32_t width, int32_t height, int32_t belowList);
// The corner grip's resize of a shop list window whose list leaves
// `belowList` pixels of the height to the title and the bottom lines: the
// size snaps; when it changed, one column of the rows that fit, the grip,
// the scroll bar and the check box follow. The new rectangle is recorded.
void ResizeShopList(UIItemBaseWnd& window, int32_t width, int32_t height, int32_t belowList,
                    UICheckBox* checkBox);
// The client state's shop list as the rows of a window.
std::vector<ITEM_RECORD> ShopListRows();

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

// The price column of a row: " <price2> <unit>" when both prices are
// equal, else " <price> -> <price2> <unit>", price2 grouped.
std::string RowPriceText(const ITEM_RECORD& item, const std::string& unit);

// A message-table text formatted with the arguments; the bare text when the
// arguments do not fit its conversions.
std::string FormatMsg(int32_t id, std::initializer_list<FormatArg> args);
// A text formatted with the arguments; empty when they do not fit.
std::string Format(const char* format, std::initializer_list<FormatArg> args);

// Shows the chat window and adds the line in red.
void ShowNotice(const std::string& text);

// Sends the game mode 18 (the drag ended).
void EndDrag();
// True while a replay being played back drives the windows with its
// recorded window events (the replay's interface lock): the shop windows
// then start no drags of their own.
bool IsReplayDrivingWindows();

// Shows the count window and asks it the question of `purpose`.
void AskCount(UIWindow* sender, int32_t purpose);
// Opens the item description window with `item` (and `extra` as its second
// argument).
void ShowItemInfo(UIWindow* sender, const ITEM_RECORD& item, intptr_t extra);

// A button sized to its bitmaps "유저인터페이스\\" + name + ".bmp", "_a.bmp"
// (hover) and "_b.bmp" (pressed).
UIBitmapButton* MakeShopButton(const char* name, int32_t id);

// The record a drag carries, rebuilt as a shop list entry.
ITEM_RECORD RecordFromDrag(const DragRecord& drag);

// The side edges and the two background strips beside a list of
// `listLength` pixels under the title.
void DrawListFrame(UIFrameWnd& window, int32_t listLength);

// The selection highlight of a row whose icon stands at `iconY`.
void DrawRowHighlight(UIFrameWnd& window, int32_t iconY);
// The item's name on one line at (x, y), in the row font.
void DrawItemNameLine(UIFrameWnd& window, int32_t x, int32_t y, const ITEM_RECORD& item);
// The item's name within `width`: one line when it fits, else two lines
// 13 pixels apart, the second cut short with "..." when it still does not
// fit.
void DrawItemNameInWidth(UIFrameWnd& window, int32_t x, int32_t y, int32_t width, const ITEM_RECORD& item);
// The price text right-aligned at the window's width - 18.
void DrawRowPrice(UIFrameWnd& window, int32_t y, const std::string& priceText);

// One row of a shop list: the highlight when selected, the icon with its
// count at (44, 21 + 32r), the name within `nameWidth` at (76, 29 + 32r)
// and the price right-aligned at width - 18.
void DrawShopRow(UIFrameWnd& window, int32_t row, const ITEM_RECORD& item, bool selected, int32_t nameWidth,
                 const std::string& priceText);

// The balloon text of an item held in a list: the message `optionsMessage`
// with the name, the option count and the pieces for an identified item
// with options, else "<name> <pieces> <amount word>".
std::string CountBalloonText(const ITEM_RECORD& item, int32_t optionsMessage);

// The mode's balloon over the row cell under (x, y) of `window`, in the
// item's name colour.
void ShowRowBalloon(const UIWindow& window, int32_t x, int32_t y, const std::string& text,
                    const ITEM_RECORD& item);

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
// A replay snapshot of two empty blocks.
std::vector<uint8_t> EmptySnapshot(uint16_t beginTag, uint16_t endTag);
// Whether snapshot bytes start with `beginTag` and hold a block `endTag`
// among the blocks that follow byte 6.
bool SnapshotHasEnd(const uint8_t* bytes, size_t length, uint16_t beginTag, uint16_t endTag);

}  // namespace shopwnd
