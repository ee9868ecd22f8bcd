#pragma once

#include <span>
#include <vector>

#include "sample_data/SampleClientFolder.h"
#include "sample_data/SampleGameWindows.h"

namespace sample_data {

// The tips and the pictures of the tip box, the tip of the day and the
// command list: the tip script "System/tipbox.lub", the tip-of-the-day file
// "tipOfTheday.txt", the tip box's pictures (its backs, buttons, arrows,
// markers and a tip's picture) and the command list's tabs.
void AddTipWindowFiles(std::vector<GeneratedFile>& files);

// The texts those windows and the chat-ban log show.
std::span<const MessageText> TipWindowMessageTexts();

}  // namespace sample_data
