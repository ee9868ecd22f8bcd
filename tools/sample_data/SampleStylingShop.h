#pragma once

#include <span>
#include <vector>

#include "sample_data/SampleClientFolder.h"
#include "sample_data/SampleGameWindows.h"

namespace sample_data {

// The styling shop's files: its pictures (tabs, buttons, chips, shadows and
// backgrounds, the tabs and buttons captioned), the goods script made from
// the shared goods tables, and the hair colours' palette files.
void AddStylingShopFiles(std::vector<GeneratedFile>& files);

// The texts of the styling shop.
std::span<const MessageText> StylingShopMessageTexts();

}  // namespace sample_data
