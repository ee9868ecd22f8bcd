#pragma once

#include <string>
#include <string_view>

namespace platform {

// A box's text and title as UTF-8. The text is in the game's code page (it
// may come from the data); the title is always one of the program's own
// texts, in code page 949 whatever the game's code page is.
std::string MessageBoxTextToUtf8(std::string_view text);
std::string MessageBoxTitleToUtf8(std::string_view title);

}  // namespace platform
