#pragma once

#include <SDL2/SDL_messagebox.h>

#include <cstdint>
#include <string_view>

#include "platform/MessageBoxes.h"

namespace platform {

// The SDL form of a message box style: flags and buttons in Windows' order,
// each button's id being its answer (IDOK ...).
struct SdlMessageBoxLayout {
    uint32_t flags = 0;  // SDL_MessageBoxFlags
    int buttonCount = 0;
    SDL_MessageBoxButtonData buttons[3] = {};
};

// The buttons of `style` with the default button as the Return key's and the
// Cancel button (or the lone OK button) as the Escape key's; the icon flag
// from MB_ICON*.
SdlMessageBoxLayout MakeSdlMessageBoxLayout(uint32_t style);

// The answer when the box is closed without a button: Cancel, or OK for a
// box with only OK; a box without either keeps its default answer.
int SdlMessageBoxCloseAnswer(uint32_t style);

// Message boxes shown by SDL. Text and title are converted from their code
// pages to UTF-8. Without a display (no display server, or SDL's
// offscreen or dummy video driver) the box goes to standard error and takes
// its default answer, as HeadlessMessageBoxes does.
class SdlMessageBoxes final : public MessageBoxes {
public:
    using MessageBoxes::Show;
    int Show(std::string_view text, std::string_view title, uint32_t style, uint32_t textCodePage) override;
};

}  // namespace platform
