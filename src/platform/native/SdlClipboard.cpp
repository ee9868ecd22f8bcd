/*
 * Copies text to and from the SDL clipboard.
 */
#include "platform/native/SdlClipboard.h"

#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_stdinc.h>

namespace platform {

bool SdlClipboard::SetText(std::string_view utf8) {
    // A string_view need not end in a zero, which SDL requires.
    const std::string text(utf8);
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::optional<std::string> SdlClipboard::GetText() const {
    if (SDL_HasClipboardText() != SDL_TRUE) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return std::nullopt;
    std::string result(text);
    // SDL allocated the text, so SDL must free it.
    SDL_free(text);
    return result;
}

}  // namespace platform
