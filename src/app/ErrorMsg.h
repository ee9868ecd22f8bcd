#pragma once

#include <cstdint>
#include <string_view>

// The client's "Error" box: a modal message box with `text`, the title
// "Error" and the buttons of `type` (platform::MB_OK ...). Returns the
// answer when the user closes it.
int ErrorMsg(std::string_view text, uint32_t type);

// Shows `number` as "%d\n" in the "Error" box with an OK button.
int ErrorMsgNumber(int number);
