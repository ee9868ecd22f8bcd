#pragma once

#include <cstdint>
#include <vector>

class UIItemBaseWnd;

// What the windows of another player's shop share: the customer's view of a
// vending shop (the owner sells, kind 0) or of a buying shop (the owner
// buys, kind 1). Window ids, drag source kinds, window and game-mode
// messages and the list geometry.
namespace merchantshop {

// The two kinds of player shop.
inline constexpr int32_t kVendingShop = 0;
inline constexpr int32_t kBuyingShop = 1;

// Window ids.
inline constexpr int32_t kVendingShopWnd = 43;
inline constexpr int32_t kVendingPurchaseWnd = 44;
inline constexpr int32_t kBuyingShopWnd = 177;
inline constexpr int32_t kBuyingSellWnd = 178;
inline constexpr int32_t kBuyingMirrorWnd = 179;
inline constexpr int32_t kConfirmWnd = 230;

// Drag source kinds.
inline constexpr int32_t kDragVendingShop = 12;
inline constexpr int32_t kDragVendingPurchase = 13;
inline constexpr int32_t kDragSellList = 21;
inline constexpr int32_t kDragBuyingMirror = 22;

// Window messages.
inline constexpr int32_t kMsgClick = 6;
inline constexpr int32_t kMsgResize = 14;
inline constexpr int32_t kMsgRefresh = 23;
inline constexpr int32_t kMsgShopIds = 28;
inline constexpr int32_t kMsgPlacement = 34;
inline constexpr int32_t kMsgTakeIn = 38;
inline constexpr int32_t kMsgBudget = 119;
inline constexpr int32_t kMsgRestore = 123;
// The direction of the resize a placement record asks for.
inline constexpr int32_t kPlacementResize = 3;

// Game-mode messages.
inline constexpr int32_t kModeCloseShop = 40;
inline constexpr int32_t kModeVendingPurchase = 83;
inline constexpr int32_t kModeBuyingShopSale = 273;

// Button ids.
inline constexpr int32_t kBuyButtonId = 169;
inline constexpr int32_t kCancelButtonId = 170;

// List geometry: one column of 32-pixel rows that grows to show every entry.
inline constexpr int32_t kMinRows = 4;
inline constexpr int32_t kRowTextX = 72;
inline constexpr int32_t kFontHeight = 12;

// The most pieces of one item a customer's list holds.
inline constexpr int32_t kPieceLimit = 30000;

// The size a placement record gives a list window: the proposal clamped
// (width to 232 .. maxWidth, height to 120 .. 336), then snapped toward
// 280 x 120 in whole 32-pixel steps.
int32_t PlacementWidth(int32_t proposed, int32_t maxWidth);
int32_t PlacementHeight(int32_t proposed);

// The frame of a list window: the title bar without a title, the edge strips
// and background, one row of the bottom bar, the slot background of every
// row in the first column and the background of the rows' text.
void DrawListFrame(UIItemBaseWnd& window);

// The rows a list window shows for `entries` entries: never fewer than four.
int32_t RowsToShow(int32_t entries);

// The most entries a shop of `shopKind` offers or wants: the largest item
// limit of its set-up (13 for a vending shop, 5 for a buying shop). The shop
// list window lists no more, so that a longer list from the server cannot
// grow it past the screen.
int32_t MostShopEntries(int32_t shopKind);

// A refusal or cut told as a red chat line: a message-table text, with its
// one number when `hasArgument` is set.
struct Notice {
    int32_t messageId = 0;
    int32_t argument = 0;
    bool hasArgument = false;

    bool operator==(const Notice&) const = default;
};

// What a customer asks to move into the list: `requested` pieces of an item
// of which `listed` are already listed and the shop offers (or wants)
// `offered`, at `unitPrice` each; the list is worth `listTotal` and the
// customer holds `zido`.
struct AddRequest {
    int32_t kind = kVendingShop;
    int32_t listed = 0;
    int32_t offered = 0;
    int32_t requested = 0;
    int32_t unitPrice = 0;
    int64_t listTotal = 0;
    int32_t zido = 0;
};

// The answer: the pieces that go into the list (0: nothing is added) and
// the lines to print, in order. A vending purchase must stay within the
// customer's zido; a sale must not take the customer's zido past the
// largest signed 32-bit amount. All sums are 64-bit.
struct AddDecision {
    int32_t count = 0;
    std::vector<Notice> notices;
};
AddDecision DecideAdd(const AddRequest& request);

// The seller's grid windows (cart, mirror, own shop) after a grip drag: the
// size snaps to whole cells within 232 x 120 to 320 x 240, and the grid, its
// grip and its scroll bar follow. Answers whether the size changed.
bool ResizeSellerGrid(UIItemBaseWnd& window, int32_t width, int32_t height);

}  // namespace merchantshop
