#pragma once

#include <span>
#include <vector>

#include "sample_data/SampleClientFolder.h"
#include "sample_data/SampleGameWindows.h"

namespace sample_data {

// The pictures of the achievement windows ("achievement_re") and of the
// attendance window ("check_attendance"): panels, rows, badges and buttons
// of the sizes the windows lay out with, the larger ones captioned.
void AddAchievementWindowPictures(std::vector<GeneratedFile>& files);

// The texts of the achievement window (its categories and sub-categories,
// the summary's labels, the filter and the completion notice) and of the
// attendance window (its title, period, days and status lines).
std::span<const MessageText> AchievementWindowMessageTexts();

}  // namespace sample_data
