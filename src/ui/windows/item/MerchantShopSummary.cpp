/*
 * Turns the rows of a shop's set-up window into coloured chat lines. Both builders work alike: a
 * header, two lines per row (the item, then its commission), and a shared ending with the current
 * zido and a footer. Prices and amounts arrive as edit texts and pass through NumberOfEditText
 * first. Building and printing are separate steps, so the lines can be compared without a chat
 * window.
 */
#include "ui/windows/item/MerchantShopSummary.h"

#include <cerrno>
#include <cstdlib>

#include "ui/UIWindowMgr.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace merchantshop {

namespace {

// The threshold itself is still free: 10,000,000 gives rate 0, 10,000,001 gives 5.
constexpr int64_t kSummaryRateThreshold = 10'000'000;
constexpr int32_t kSummaryHighRate = 5;
constexpr const char* kSaleListHeader = "======================  SALE LIST  ======================";
constexpr const char* kBuyListHeader = "======================  BUY LIST  ======================";
constexpr const char* kSummaryFooter = "============================ ============================";
constexpr const char* kSummaryZidoLine = "                                          Current Zido : %s Z";

// Cuts only from above; the callers pass results of NumberOfEditText, which are never negative.
std::string SummaryGrouped(int64_t value, int64_t limit) {
    return shopwnd::GroupedNumber(value > limit ? limit : value);
}

SummaryLine CommissionLine(int64_t price) {
    const std::string commission = shopwnd::GroupedNumber(CommissionOf(price));
    return {shopwnd::Format("Commission : 1 EA = %s Zido", {commission.c_str()}), kSummaryItemColour};
}

void CloseSummary(std::vector<SummaryLine>& lines, int32_t zido) {
    const std::string grouped = shopwnd::GroupedNumber(zido);
    lines.push_back({shopwnd::Format(kSummaryZidoLine, {grouped.c_str()}), kSummaryZidoColour});
    lines.push_back({kSummaryFooter, kSummaryFrameColour});
}

}  // namespace

int32_t CommissionRate(int64_t amount) { return amount > kSummaryRateThreshold ? kSummaryHighRate : 0; }

int64_t CommissionOf(int64_t price) {
    // A price of 20,000,000 gives 1,000,000. The cast drops the fraction: 10,000,001 gives
    // 500,000.05, so 500,000.
    return static_cast<int64_t>(static_cast<double>(price) * (CommissionRate(price) * 0.01));
}

int64_t NumberOfEditText(const std::string& text) {
    std::string digits;
    for (const char c : text) {
        // Commas are dropped wherever they stand, so the grouped text "1,234,567" reads as
        // 1234567.
        if (c != ',') digits += c;
    }
    if (digits.empty()) return 0;
    // strtoll sets errno on overflow but does not reset it on success, so a value left by an
    // earlier call would make a good number read as 0.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(digits.c_str(), &end, 10);
    // An overflowing number gives 0 instead of the largest value strtoll returns. "12x" also gives
    // 0, because the parse stops before the end of the text.
    if (errno != 0 || end == digits.c_str() || *end != '\0' || value < 0) return 0;
    return value;
}

std::vector<SummaryLine> SaleListLines(const std::vector<ShopMakeRow>& rows, int32_t zido) {
    std::vector<SummaryLine> lines = {{kSaleListHeader, kSummaryFrameColour}};
    for (const ShopMakeRow& row : rows) {
        const int64_t price = NumberOfEditText(row.priceText);
        const std::string name = row.item.GetDisplayName();
        const std::string shown = SummaryGrouped(price, kSaleListPriceLimit);
        lines.push_back({shopwnd::Format("    %s  :  %s  Zido", {name.c_str(), shown.c_str()}), kSummaryItemColour});
        lines.push_back(CommissionLine(price));
    }
    CloseSummary(lines, zido);
    return lines;
}

std::vector<SummaryLine> BuyListLines(const std::vector<ShopMakeRow>& rows, int32_t zido) {
    std::vector<SummaryLine> lines = {{kBuyListHeader, kSummaryFrameColour}};
    for (const ShopMakeRow& row : rows) {
        const int64_t price = NumberOfEditText(row.priceText);
        const std::string name = row.item.GetDisplayName();
        const std::string shownPrice = SummaryGrouped(price, kBuyListPriceLimit);
        const std::string shownAmount = SummaryGrouped(NumberOfEditText(row.amountText), kBuyListAmountLimit);
        // The line's format comes from the message table, and all three arguments are strings, so
        // the format needs string fields for the numbers too.
        lines.push_back({shopwnd::FormatMsg(kMsgBuyListLine, {name.c_str(), shownPrice.c_str(), shownAmount.c_str()}),
                         kSummaryItemColour});
        lines.push_back(CommissionLine(price));
    }
    CloseSummary(lines, zido);
    return lines;
}

void PrintSummary(const std::vector<SummaryLine>& lines) {
    for (const SummaryLine& line : lines) g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, line.text.c_str(), line.colour);
}

}  // namespace merchantshop
