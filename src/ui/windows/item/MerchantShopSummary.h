#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemRecord.h"

// The summary blocks printed into the chat when the player's own shop has
// opened: the sale list of a vending shop and the buy list of a buying shop,
// made from the set-up window's rows (the item and the texts of its price
// and amount edits).
namespace merchantshop {

// Chat colours of the blocks.
inline constexpr uint32_t kSummaryFrameColour = 0x96FFFF;
inline constexpr uint32_t kSummaryItemColour = 0x5AFFFF;
inline constexpr uint32_t kSummaryZidoColour = 0x78FFFF;
// The message-table format of a buy-list line: (name, price, amount).
inline constexpr int32_t kMsgBuyListLine = 1732;

// The highest prices and amount the blocks print; a larger value prints as
// the limit.
inline constexpr int64_t kSaleListPriceLimit = 1'000'000'000;
inline constexpr int64_t kBuyListPriceLimit = 99'990'000;
inline constexpr int64_t kBuyListAmountLimit = 9'999;

struct SummaryLine {
    std::string text;
    uint32_t colour = 0;

    bool operator==(const SummaryLine&) const = default;
};

// One row of the set-up window: the item and its edits' texts.
struct ShopMakeRow {
    ITEM_RECORD item;
    std::string priceText;
    std::string amountText;  // buying shop only
};

// The commission in percent the server takes of an amount: 5 above
// 10,000,000, else 0.
int32_t CommissionRate(int64_t amount);
// The commission of one piece: trunc(price × rate × 0.01).
int64_t CommissionOf(int64_t price);
// An edit's text read as a decimal number after its commas are dropped; 0
// when it is not a number or is negative.
int64_t NumberOfEditText(const std::string& text);

std::vector<SummaryLine> SaleListLines(const std::vector<ShopMakeRow>& rows, int32_t zido);
std::vector<SummaryLine> BuyListLines(const std::vector<ShopMakeRow>& rows, int32_t zido);
// Adds the lines to the chat window.
void PrintSummary(const std::vector<SummaryLine>& lines);

}  // namespace merchantshop
