#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "sample_data/SampleClientFolder.h"

namespace sample_data {

// A text of the message table the client reads.
struct MessageText {
    int32_t id;
    const char* text;
};

// The pictures of the windows a player opens on the map: the basic
// information, status and skill windows, the shortcut bar and quick slots,
// the menu icons, the escape menu, the basic windows' buttons, the hotkey
// windows and the icons of the demo world's skills. Stand-ins of the sizes
// the windows lay out with.
void AddGameWindowPictures(std::vector<GeneratedFile>& files);

// The texts those windows show.
std::span<const MessageText> GameWindowMessageTexts();

}  // namespace sample_data
