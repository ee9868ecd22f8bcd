#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A box's text and title as UTF-8. The text is in `textCodePage` (the game's
// code page for a text that may come from the data, 949 for the program's
// own texts and file names); the title is always one of the program's own
// texts, in code page 949 whatever the game's code page is.
std::string MessageBoxTextToUtf8(std::string_view text, uint32_t textCodePage);
std::string MessageBoxTitleToUtf8(std::string_view title);

}  // namespace platform
