#pragma once

#include <span>
#include <vector>

#include "sample_data/SampleClientFolder.h"
#include "sample_data/SampleGameWindows.h"

namespace sample_data {

// The pictures of the quest book, the quest detail window and the
// stopwatch: stand-ins of the sizes the windows lay out with, their tabs
// and buttons captioned.
void AddQuestWindowPictures(std::vector<GeneratedFile>& files);

// The texts the quest windows, the quest chat lines and the memorial
// dungeon window show.
std::span<const MessageText> QuestWindowMessageTexts();

}  // namespace sample_data
