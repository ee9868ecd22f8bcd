#pragma once

#include <cstdint>

// The requests with which the quit and restart dialogs leave the game; each
// goes to the game mode when one runs.

// Game-mode message 25 with `kind`: 0 restarts, 1 goes back to the character
// selection.
inline constexpr int32_t kExitKindRestart = 0;
inline constexpr int32_t kExitKindCharacterSelect = 1;
void RequestGameExit(int32_t kind);

// Game-mode message 88: ask the server whether the program may quit.
void RequestQuit();

// The message-box background that the small dialogs draw at (0, 0).
inline constexpr char kMessageBoxBackground[] = "유저인터페이스\\win_msgbox.bmp";
