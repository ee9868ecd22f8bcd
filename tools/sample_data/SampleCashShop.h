#pragma once

// The sample world's cash shop and lapine box, shared by the folder's
// generator (which writes the box recipe script and the shop's pictures)
// and the sample server (which sells the goods, keeps the balances and
// makes the box). Header only: constants.

#include <array>
#include <cstdint>

#include "sample_data/SampleItems.h"

namespace sample_world {

// One good of the cash shop: the tab it is listed on, the item and its price
// in cash.
struct CashShopGood {
    int32_t tab;
    int32_t itemId;
    int32_t price;
};

inline constexpr std::array<CashShopGood, 4> kCashShopGoods = {{
    {0, kLapineBoxId, 120},
    {6, kRedTonicId, 30},
    {6, kAppleId, 10},
    {7, kFeltCapId, 200},
}};

// What every account holds when the server starts.
inline constexpr int32_t kStartingCash = 1000;
inline constexpr int32_t kStartingFreeCash = 50;

// The windows write some texts in white (balances, totals, prices, the
// box's counts): their pictures are this dark colour (0xRRGGBB) behind them.
inline constexpr uint32_t kWhiteTextPlateColour = 0x2C3450;

// The lapine box recipe: two apples in one portion make a red tonic.
inline constexpr int32_t kLapineIngredientId = kAppleId;
inline constexpr int32_t kLapineIngredientCount = 2;
inline constexpr int32_t kLapineNeedCount = 1;
inline constexpr int32_t kLapineProductId = kRedTonicId;
inline constexpr int32_t kLapineProductCount = 1;
inline constexpr const char* kLapineSourceText = "Two apples make a red tonic.";

}  // namespace sample_world
