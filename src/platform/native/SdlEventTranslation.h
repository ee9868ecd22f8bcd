#pragma once

#include <SDL2/SDL_events.h>

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/WindowMessages.h"

namespace platform {

// What the translation of SDL events into window messages remembers from one
// event to the next.
struct SdlInputState {
    // Keys held down, by SDL scancode: the previous-state bit of key messages.
    std::bitset<SDL_NUM_SCANCODES> keysDown;
    // The modifier state (SDL_Keymod) of the latest key event.
    uint16_t keyModifiers = 0;
    // Alt went down as a system key and no system key followed it yet: its
    // release is then a system key too (Windows' menu activation by Alt).
    bool menuDownRecently = false;
    // The mouse buttons held (SDL_BUTTON_LMASK ...).
    uint32_t mouseButtons = 0;
    // Screen position of the window's client area, for the wheel message.
    int windowX = 0;
    int windowY = 0;
    // The code page that text input is converted to.
    uint32_t codePage = kCodePageKorean;
    // An input method composition runs: editing text came and neither
    // committed text nor an empty edit followed yet.
    bool composing = false;
    // The composition and the latest committed text of the input method
    // (UTF-8), which the window procedure asks for while it handles the
    // composition messages.
    std::string composition;
    std::string committed;
};

// Appends to `messages` the window messages that Windows would post to the
// main window for `event`, and updates `state`:
// - keys: WM_KEYDOWN / WM_KEYUP, or WM_SYSKEYDOWN / WM_SYSKEYUP for F10, for
//   keys pressed with Alt (without Ctrl) and for Alt itself, with the virtual
//   key in wParam and Windows' lParam bits; after a WM_KEYDOWN, the control
//   characters that Windows' TranslateMessage makes as WM_CHAR (Enter,
//   Backspace, Tab, Escape, Ctrl+letter ...). Print Screen comes only as its
//   key-up, as Windows keeps the press for itself.
// - text input: one WM_CHAR per byte of the text in the state's code page;
//   none while Alt (without Ctrl) is held, where Windows makes WM_SYSCHAR.
// - input method: the first editing text makes WM_IME_STARTCOMPOSITION, each
//   editing text WM_IME_COMPOSITION with GCS_COMPSTR; text committed while
//   composing makes WM_IME_COMPOSITION with GCS_RESULTSTR (in place of the
//   WM_CHARs) and WM_IME_ENDCOMPOSITION, as does an empty editing text
//   without the result. The strings themselves are kept in the state.
// - mouse: WM_MOUSEMOVE, WM_L/R/MBUTTONDOWN/UP with client coordinates and
//   WM_MOUSEWHEEL with screen coordinates, wParam holding the MK_* state.
// - window: activation, move, close and paint messages; SDL_QUIT is WM_CLOSE.
// Other events give no message.
void TranslateSdlEvent(const SDL_Event& event, SdlInputState& state, std::vector<WindowMessage>& messages);

}  // namespace platform
