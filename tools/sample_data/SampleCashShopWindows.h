#pragma once

#include <span>
#include <vector>

#include "sample_data/SampleClientFolder.h"
#include "sample_data/SampleGameWindows.h"

namespace sample_data {

// The pictures of the cash shop window ("cashshop": background, tabs,
// arrows, buttons, cells, cart and its rows, the banner) and of the lapine
// box windows ("lapine": backgrounds, buttons, slot shadow, notice mark,
// selected row and slim scroll bar), the larger ones captioned; the lapine
// box recipe script and the cash shop banner script.
void AddCashShopWindowFiles(std::vector<GeneratedFile>& files);

// The texts of the cash shop window (tabs, captions, balances and cells)
// and of the lapine box windows (heading and refusals).
std::span<const MessageText> CashShopWindowMessageTexts();

}  // namespace sample_data
