#pragma once

#include <span>
#include <vector>

#include "sample_data/SampleClientFolder.h"
#include "sample_data/SampleGameWindows.h"

namespace sample_data {

// The pictures of the route guide: the navigation window's buttons, fields
// and icons, the route and road-icon windows, the list rows' icons and
// scroll bar, the private airplane window, the stand-in pictures of a
// target, the maps' guide pictures and the ground arrows and goal marker
// the guide draws on the map. Buttons carry a caption or a symbol.
void AddNavigationWindowPictures(std::vector<GeneratedFile>& files);

// The texts the route guide's windows and chat lines show.
std::span<const MessageText> NavigationMessageTexts();

}  // namespace sample_data
