#pragma once

#include <span>
#include <vector>

#include "sample_data/SampleClientFolder.h"
#include "sample_data/SampleGameWindows.h"

namespace sample_data {

// The pictures of the rebirth menu, the account-limited tool, the mileage
// badge and the slot machine: captioned buttons and panels of the sizes the
// windows lay out with, and the slot machine's sprite and action files
// (eight frames of three reels; frame 7 shows three sevens).
void AddServiceWindowPictures(std::vector<GeneratedFile>& files);

// The texts of those windows, of the wanted-job list and of the note.
std::span<const MessageText> ServiceWindowMessageTexts();

}  // namespace sample_data
