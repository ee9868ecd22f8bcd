#include "platform/native/SdlKeyTable.h"

#include <array>

#include "platform/VirtualKeys.h"

namespace platform {

namespace {

constexpr bool kExtended = true;
constexpr bool kPlain = false;

constexpr SdlKeyTableEntry Key(SDL_Scancode sdlScancode, uint32_t virtualKey, uint32_t scanCode,
                               bool extended) {
    return {sdlScancode, {virtualKey, scanCode, extended}};
}

// Scan codes are the set-1 make codes Windows puts into bits 16-23 of a key
// message; keys sent with the 0xE0 prefix are marked extended.
constexpr auto kKeyTable = std::to_array<SdlKeyTableEntry>({
    // Letters.
    Key(SDL_SCANCODE_A, VK_A, 0x1E, kPlain),
    Key(SDL_SCANCODE_B, VK_B, 0x30, kPlain),
    Key(SDL_SCANCODE_C, VK_C, 0x2E, kPlain),
    Key(SDL_SCANCODE_D, VK_D, 0x20, kPlain),
    Key(SDL_SCANCODE_E, VK_E, 0x12, kPlain),
    Key(SDL_SCANCODE_F, VK_F, 0x21, kPlain),
    Key(SDL_SCANCODE_G, VK_G, 0x22, kPlain),
    Key(SDL_SCANCODE_H, VK_H, 0x23, kPlain),
    Key(SDL_SCANCODE_I, VK_I, 0x17, kPlain),
    Key(SDL_SCANCODE_J, VK_J, 0x24, kPlain),
    Key(SDL_SCANCODE_K, VK_K, 0x25, kPlain),
    Key(SDL_SCANCODE_L, VK_L, 0x26, kPlain),
    Key(SDL_SCANCODE_M, VK_M, 0x32, kPlain),
    Key(SDL_SCANCODE_N, VK_N, 0x31, kPlain),
    Key(SDL_SCANCODE_O, VK_O, 0x18, kPlain),
    Key(SDL_SCANCODE_P, VK_P, 0x19, kPlain),
    Key(SDL_SCANCODE_Q, VK_Q, 0x10, kPlain),
    Key(SDL_SCANCODE_R, VK_R, 0x13, kPlain),
    Key(SDL_SCANCODE_S, VK_S, 0x1F, kPlain),
    Key(SDL_SCANCODE_T, VK_T, 0x14, kPlain),
    Key(SDL_SCANCODE_U, VK_U, 0x16, kPlain),
    Key(SDL_SCANCODE_V, VK_V, 0x2F, kPlain),
    Key(SDL_SCANCODE_W, VK_W, 0x11, kPlain),
    Key(SDL_SCANCODE_X, VK_X, 0x2D, kPlain),
    Key(SDL_SCANCODE_Y, VK_Y, 0x15, kPlain),
    Key(SDL_SCANCODE_Z, VK_Z, 0x2C, kPlain),

    // Digit row.
    Key(SDL_SCANCODE_1, VK_1, 0x02, kPlain),
    Key(SDL_SCANCODE_2, VK_2, 0x03, kPlain),
    Key(SDL_SCANCODE_3, VK_3, 0x04, kPlain),
    Key(SDL_SCANCODE_4, VK_4, 0x05, kPlain),
    Key(SDL_SCANCODE_5, VK_5, 0x06, kPlain),
    Key(SDL_SCANCODE_6, VK_6, 0x07, kPlain),
    Key(SDL_SCANCODE_7, VK_7, 0x08, kPlain),
    Key(SDL_SCANCODE_8, VK_8, 0x09, kPlain),
    Key(SDL_SCANCODE_9, VK_9, 0x0A, kPlain),
    Key(SDL_SCANCODE_0, VK_0, 0x0B, kPlain),

    // Main block controls and punctuation.
    Key(SDL_SCANCODE_RETURN, VK_RETURN, 0x1C, kPlain),
    Key(SDL_SCANCODE_ESCAPE, VK_ESCAPE, 0x01, kPlain),
    Key(SDL_SCANCODE_BACKSPACE, VK_BACK, 0x0E, kPlain),
    Key(SDL_SCANCODE_TAB, VK_TAB, 0x0F, kPlain),
    Key(SDL_SCANCODE_SPACE, VK_SPACE, 0x39, kPlain),
    Key(SDL_SCANCODE_MINUS, VK_OEM_MINUS, 0x0C, kPlain),
    Key(SDL_SCANCODE_EQUALS, VK_OEM_PLUS, 0x0D, kPlain),
    Key(SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, 0x1A, kPlain),
    Key(SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, 0x1B, kPlain),
    Key(SDL_SCANCODE_BACKSLASH, VK_OEM_5, 0x2B, kPlain),
    // The ISO key left of Enter is the same key as the US backslash.
    Key(SDL_SCANCODE_NONUSHASH, VK_OEM_5, 0x2B, kPlain),
    Key(SDL_SCANCODE_SEMICOLON, VK_OEM_1, 0x27, kPlain),
    Key(SDL_SCANCODE_APOSTROPHE, VK_OEM_7, 0x28, kPlain),
    Key(SDL_SCANCODE_GRAVE, VK_OEM_3, 0x29, kPlain),
    Key(SDL_SCANCODE_COMMA, VK_OEM_COMMA, 0x33, kPlain),
    Key(SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, 0x34, kPlain),
    Key(SDL_SCANCODE_SLASH, VK_OEM_2, 0x35, kPlain),
    Key(SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, 0x3A, kPlain),

    // Function keys.
    Key(SDL_SCANCODE_F1, VK_F1, 0x3B, kPlain),
    Key(SDL_SCANCODE_F2, VK_F2, 0x3C, kPlain),
    Key(SDL_SCANCODE_F3, VK_F3, 0x3D, kPlain),
    Key(SDL_SCANCODE_F4, VK_F4, 0x3E, kPlain),
    Key(SDL_SCANCODE_F5, VK_F5, 0x3F, kPlain),
    Key(SDL_SCANCODE_F6, VK_F6, 0x40, kPlain),
    Key(SDL_SCANCODE_F7, VK_F7, 0x41, kPlain),
    Key(SDL_SCANCODE_F8, VK_F8, 0x42, kPlain),
    Key(SDL_SCANCODE_F9, VK_F9, 0x43, kPlain),
    Key(SDL_SCANCODE_F10, VK_F10, 0x44, kPlain),
    Key(SDL_SCANCODE_F11, VK_F11, 0x57, kPlain),
    Key(SDL_SCANCODE_F12, VK_F12, 0x58, kPlain),

    // Print Screen, Scroll Lock, Pause. Windows reports Pause with scan code
    // 0x45 not extended, and NumLock with 0x45 extended.
    Key(SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT, 0x37, kExtended),
    Key(SDL_SCANCODE_SCROLLLOCK, VK_SCROLL, 0x46, kPlain),
    Key(SDL_SCANCODE_PAUSE, VK_PAUSE, 0x45, kPlain),

    // Navigation block.
    Key(SDL_SCANCODE_INSERT, VK_INSERT, 0x52, kExtended),
    Key(SDL_SCANCODE_HOME, VK_HOME, 0x47, kExtended),
    Key(SDL_SCANCODE_PAGEUP, VK_PRIOR, 0x49, kExtended),
    Key(SDL_SCANCODE_DELETE, VK_DELETE, 0x53, kExtended),
    Key(SDL_SCANCODE_END, VK_END, 0x4F, kExtended),
    Key(SDL_SCANCODE_PAGEDOWN, VK_NEXT, 0x51, kExtended),
    Key(SDL_SCANCODE_RIGHT, VK_RIGHT, 0x4D, kExtended),
    Key(SDL_SCANCODE_LEFT, VK_LEFT, 0x4B, kExtended),
    Key(SDL_SCANCODE_DOWN, VK_DOWN, 0x50, kExtended),
    Key(SDL_SCANCODE_UP, VK_UP, 0x48, kExtended),

    // Keypad, NumLock on.
    Key(SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, 0x45, kExtended),
    Key(SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, 0x35, kExtended),
    Key(SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, 0x37, kPlain),
    Key(SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, 0x4A, kPlain),
    Key(SDL_SCANCODE_KP_PLUS, VK_ADD, 0x4E, kPlain),
    Key(SDL_SCANCODE_KP_ENTER, VK_RETURN, 0x1C, kExtended),
    Key(SDL_SCANCODE_KP_1, VK_NUMPAD1, 0x4F, kPlain),
    Key(SDL_SCANCODE_KP_2, VK_NUMPAD2, 0x50, kPlain),
    Key(SDL_SCANCODE_KP_3, VK_NUMPAD3, 0x51, kPlain),
    Key(SDL_SCANCODE_KP_4, VK_NUMPAD4, 0x4B, kPlain),
    Key(SDL_SCANCODE_KP_5, VK_NUMPAD5, 0x4C, kPlain),
    Key(SDL_SCANCODE_KP_6, VK_NUMPAD6, 0x4D, kPlain),
    Key(SDL_SCANCODE_KP_7, VK_NUMPAD7, 0x47, kPlain),
    Key(SDL_SCANCODE_KP_8, VK_NUMPAD8, 0x48, kPlain),
    Key(SDL_SCANCODE_KP_9, VK_NUMPAD9, 0x49, kPlain),
    Key(SDL_SCANCODE_KP_0, VK_NUMPAD0, 0x52, kPlain),
    Key(SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, 0x53, kPlain),

    // The extra key of 102-key keyboards, between left Shift and Z.
    Key(SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102, 0x56, kPlain),
    Key(SDL_SCANCODE_APPLICATION, VK_APPS, 0x5D, kExtended),

    // F13 to F24 of the extended keyboards.
    Key(SDL_SCANCODE_F13, VK_F13, 0x64, kPlain),
    Key(SDL_SCANCODE_F14, VK_F14, 0x65, kPlain),
    Key(SDL_SCANCODE_F15, VK_F15, 0x66, kPlain),
    Key(SDL_SCANCODE_F16, VK_F16, 0x67, kPlain),
    Key(SDL_SCANCODE_F17, VK_F17, 0x68, kPlain),
    Key(SDL_SCANCODE_F18, VK_F18, 0x69, kPlain),
    Key(SDL_SCANCODE_F19, VK_F19, 0x6A, kPlain),
    Key(SDL_SCANCODE_F20, VK_F20, 0x6B, kPlain),
    Key(SDL_SCANCODE_F21, VK_F21, 0x6C, kPlain),
    Key(SDL_SCANCODE_F22, VK_F22, 0x6D, kPlain),
    Key(SDL_SCANCODE_F23, VK_F23, 0x6E, kPlain),
    Key(SDL_SCANCODE_F24, VK_F24, 0x76, kPlain),

    // Volume keys. Both SDL mute codes are the one Windows mute key.
    Key(SDL_SCANCODE_MUTE, VK_VOLUME_MUTE, 0x20, kExtended),
    Key(SDL_SCANCODE_VOLUMEUP, VK_VOLUME_UP, 0x30, kExtended),
    Key(SDL_SCANCODE_VOLUMEDOWN, VK_VOLUME_DOWN, 0x2E, kExtended),

    // The Brazilian keypad '.' key.
    Key(SDL_SCANCODE_KP_COMMA, VK_ABNT_C2, 0x7E, kPlain),

    // Japanese keys, as the Japanese layout reports them: Ro, Katakana/
    // Hiragana, Yen, Henkan, Muhenkan, and the separate Katakana and Hiragana
    // keys of some keyboards.
    Key(SDL_SCANCODE_INTERNATIONAL1, VK_OEM_102, 0x73, kPlain),
    Key(SDL_SCANCODE_INTERNATIONAL2, VK_DBE_HIRAGANA, 0x70, kPlain),
    Key(SDL_SCANCODE_INTERNATIONAL3, VK_OEM_5, 0x7D, kPlain),
    Key(SDL_SCANCODE_INTERNATIONAL4, VK_CONVERT, 0x79, kPlain),
    Key(SDL_SCANCODE_INTERNATIONAL5, VK_NONCONVERT, 0x7B, kPlain),

    // Korean Hangul and Hanja keys.
    Key(SDL_SCANCODE_LANG1, VK_HANGUL, 0x72, kPlain),
    Key(SDL_SCANCODE_LANG2, VK_HANJA, 0x71, kPlain),
    Key(SDL_SCANCODE_LANG3, VK_DBE_KATAKANA, 0x78, kPlain),
    Key(SDL_SCANCODE_LANG4, VK_DBE_HIRAGANA, 0x77, kPlain),

    // Modifiers. Key messages carry the generic Shift, Ctrl and Alt keys; the
    // right-hand Ctrl and Alt are extended, the right Shift is not.
    Key(SDL_SCANCODE_LCTRL, VK_CONTROL, 0x1D, kPlain),
    Key(SDL_SCANCODE_LSHIFT, VK_SHIFT, 0x2A, kPlain),
    Key(SDL_SCANCODE_LALT, VK_MENU, 0x38, kPlain),
    Key(SDL_SCANCODE_LGUI, VK_LWIN, 0x5B, kExtended),
    Key(SDL_SCANCODE_RCTRL, VK_CONTROL, 0x1D, kExtended),
    Key(SDL_SCANCODE_RSHIFT, VK_SHIFT, 0x36, kPlain),
    Key(SDL_SCANCODE_RALT, VK_MENU, 0x38, kExtended),
    Key(SDL_SCANCODE_RGUI, VK_RWIN, 0x5C, kExtended),

    // Media, browser and launch keys.
    Key(SDL_SCANCODE_AUDIONEXT, VK_MEDIA_NEXT_TRACK, 0x19, kExtended),
    Key(SDL_SCANCODE_AUDIOPREV, VK_MEDIA_PREV_TRACK, 0x10, kExtended),
    Key(SDL_SCANCODE_AUDIOSTOP, VK_MEDIA_STOP, 0x24, kExtended),
    Key(SDL_SCANCODE_AUDIOPLAY, VK_MEDIA_PLAY_PAUSE, 0x22, kExtended),
    Key(SDL_SCANCODE_AUDIOMUTE, VK_VOLUME_MUTE, 0x20, kExtended),
    Key(SDL_SCANCODE_MEDIASELECT, VK_LAUNCH_MEDIA_SELECT, 0x6D, kExtended),
    Key(SDL_SCANCODE_MAIL, VK_LAUNCH_MAIL, 0x6C, kExtended),
    Key(SDL_SCANCODE_CALCULATOR, VK_LAUNCH_APP2, 0x21, kExtended),
    Key(SDL_SCANCODE_COMPUTER, VK_LAUNCH_APP1, 0x6B, kExtended),
    Key(SDL_SCANCODE_AC_SEARCH, VK_BROWSER_SEARCH, 0x65, kExtended),
    Key(SDL_SCANCODE_AC_HOME, VK_BROWSER_HOME, 0x32, kExtended),
    Key(SDL_SCANCODE_AC_BACK, VK_BROWSER_BACK, 0x6A, kExtended),
    Key(SDL_SCANCODE_AC_FORWARD, VK_BROWSER_FORWARD, 0x69, kExtended),
    Key(SDL_SCANCODE_AC_STOP, VK_BROWSER_STOP, 0x68, kExtended),
    Key(SDL_SCANCODE_AC_REFRESH, VK_BROWSER_REFRESH, 0x67, kExtended),
    Key(SDL_SCANCODE_AC_BOOKMARKS, VK_BROWSER_FAVORITES, 0x66, kExtended),
    Key(SDL_SCANCODE_SLEEP, VK_SLEEP, 0x5F, kExtended),
});

// With NumLock off the keypad digits and '.' report the navigation keys, not
// extended, on their own scan codes; keypad 5 becomes VK_CLEAR.
uint32_t NumLockOffVirtualKey(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_KP_1:
            return VK_END;
        case SDL_SCANCODE_KP_2:
            return VK_DOWN;
        case SDL_SCANCODE_KP_3:
            return VK_NEXT;
        case SDL_SCANCODE_KP_4:
            return VK_LEFT;
        case SDL_SCANCODE_KP_5:
            return VK_CLEAR;
        case SDL_SCANCODE_KP_6:
            return VK_RIGHT;
        case SDL_SCANCODE_KP_7:
            return VK_HOME;
        case SDL_SCANCODE_KP_8:
            return VK_UP;
        case SDL_SCANCODE_KP_9:
            return VK_PRIOR;
        case SDL_SCANCODE_KP_0:
            return VK_INSERT;
        case SDL_SCANCODE_KP_PERIOD:
            return VK_DELETE;
        default:
            return 0;
    }
}

}  // namespace

std::span<const SdlKeyTableEntry> SdlKeyTable() { return kKeyTable; }

SdlKeyInfo LookupSdlKey(SDL_Scancode scancode, uint16_t modifiers) {
    SdlKeyInfo key;
    for (const SdlKeyTableEntry& entry : kKeyTable) {
        if (entry.sdlScancode == scancode) {
            key = entry.key;
            break;
        }
    }
    if ((modifiers & KMOD_NUM) == 0) {
        const uint32_t navigationKey = NumLockOffVirtualKey(scancode);
        if (navigationKey != 0) key.virtualKey = navigationKey;
    }
    // Ctrl turns Pause into Break, which Windows reports as VK_CANCEL on the
    // extended scan code 0x46.
    if (scancode == SDL_SCANCODE_PAUSE && (modifiers & KMOD_CTRL) != 0) {
        key = {VK_CANCEL, 0x46, true};
    }
    return key;
}

}  // namespace platform
