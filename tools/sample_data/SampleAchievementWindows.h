#pragma once

#include <vector>

#include "sample_data/SampleClientFolder.h"

namespace sample_data {

// The pictures of the achievement windows ("achievement_re") and of the
// attendance window ("check_attendance"): panels, rows, badges and buttons
// of the sizes the windows lay out with, the larger ones captioned.
void AddAchievementWindowPictures(std::vector<GeneratedFile>& files);

}  // namespace sample_data
