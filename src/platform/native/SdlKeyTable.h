#pragma once

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_scancode.h>

#include <cstdint>
#include <span>

namespace platform {

// How Windows reports a key on a US layout: the virtual key of the key
// messages, the set-1 scan code (without the 0xE0 prefix) and whether the key
// is an extended one (bit 24 of the key messages' lParam).
struct SdlKeyInfo {
    uint32_t virtualKey = 0;  // 0: a key that Windows does not report
    uint32_t scanCode = 0;
    bool extended = false;
};

struct SdlKeyTableEntry {
    SDL_Scancode sdlScancode;
    SdlKeyInfo key;
};

// Every key of a PC keyboard that SDL knows, one entry per SDL scancode. Keypad
// keys appear with NumLock on.
std::span<const SdlKeyTableEntry> SdlKeyTable();

// The Windows key for an SDL key event with the modifier state `modifiers`
// (SDL_Keymod). Applies what Windows does on top of the table: with NumLock
// off the keypad reports the navigation keys, and Ctrl+Pause is Ctrl+Break.
// Keys missing from the table give virtual key 0.
SdlKeyInfo LookupSdlKey(SDL_Scancode scancode, uint16_t modifiers);

}  // namespace platform
