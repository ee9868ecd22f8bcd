#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemRecord.h"

class UIItemBaseWnd;
struct BarterItemEntry;

// What the two barter market windows share: the market window (334) lists
// the offers of the barter manager, the purchase window (335) the chosen
// lines. Both draw one entry per 32-pixel row from their manager list, find
// the entry under a point the same way, and show the material an entry
// costs in a balloon.
namespace barterwnd {

inline constexpr int32_t kMarketWnd = 334;
inline constexpr int32_t kPurchaseWnd = 335;
inline constexpr int32_t kTradeWnd = 31;

// Drag source kinds: an offer from the market, a line from the purchase list.
inline constexpr int32_t kDragMarketOffer = 31;
inline constexpr int32_t kDragPurchaseLine = 4;

// Count window purposes: an amount given back, an amount to add.
inline constexpr int32_t kCountPurposeGiveBack = 23;
inline constexpr int32_t kCountPurposeAdd = 24;

// Window messages the barter windows answer.
inline constexpr int32_t kMsgClick = 6;
inline constexpr int32_t kMsgResize = 14;
inline constexpr int32_t kMsgRefresh = 23;
inline constexpr int32_t kMsgPlacement = 34;
inline constexpr int32_t kMsgTakeIn = 38;

// The most pieces of one item a purchase or the inventory may hold.
inline constexpr int32_t kPieceLimit = 30000;

// Message-table texts.
inline constexpr int32_t kMsgMaterialCost = 3553;
inline constexpr int32_t kMsgOfferGone = 3554;

// The list height under the title: the market keeps a 29-pixel bottom area.
inline constexpr int32_t kMarketBelowList = 46;
inline constexpr int32_t kPurchaseBelowList = 38;

// The market's offers or the purchase lines; empty without a manager.
const std::vector<BarterItemEntry>& ListOf(bool purchase);

// The window's `items`: one record per entry of the list.
std::vector<ITEM_RECORD> RowsOf(const std::vector<BarterItemEntry>& list);

// The material units an entry costs as shown: the units per item in the
// market, the units per item times the chosen amount in the purchase list.
int64_t MaterialCost(const BarterItemEntry& entry, bool purchase);

// "<material name> <amount>" of message 3553 for a material item.
std::string MaterialCostText(uint32_t materialId, int64_t amount);

// The entry on the row under (x, y); null when the point is off the list
// or the list is shorter.
const BarterItemEntry* EntryAt(const UIItemBaseWnd& window, const std::vector<BarterItemEntry>& list,
                               int32_t x, int32_t y);

// What a right click at (x, y) describes: the offered item left of x = 72,
// the material item (as type 20) right of it; false when no entry lies there.
bool DescriptionAt(const UIItemBaseWnd& window, const std::vector<BarterItemEntry>& list, int32_t x,
                   int32_t y, ITEM_RECORD& described);

// The balloon of the material an entry under (x, y) costs.
void ShowCostBalloon(const UIItemBaseWnd& window, const std::vector<BarterItemEntry>& list, int32_t x,
                     int32_t y, bool purchase);

// The title, side edges, strips, button bar and slot column of a list of
// `listLength` pixels, then the visible rows of `list`.
void DrawBarterWindow(UIItemBaseWnd& window, const std::vector<BarterItemEntry>& list, bool purchase,
                      int32_t selectedIndex, int32_t listLength);

// A chat line in red; with the chat window brought up first when `showChat`.
void ChatLine(const std::string& text, bool showChat);

}  // namespace barterwnd
