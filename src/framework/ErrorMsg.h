#pragma once

#include <cstdint>
#include <string_view>

// The title of the client's error box.
inline constexpr const char* kErrorMsgTitle = "Error";

// The client's "Error" box with `text` (the program's own text, code page
// 949), the title "Error" and the buttons of `type` (platform::MB_OK ...).
// While a mode runs its frames, a box with only OK is drawn in the game and
// the call returns IDOK at once; each such text is shown once per run.
// Otherwise it is a modal message box, and the answer comes when the user
// closes it.
int ErrorMsg(std::string_view text, uint32_t type);

// Shows `number` as "%d\n" in the "Error" box with an OK button.
int ErrorMsgNumber(int number);
