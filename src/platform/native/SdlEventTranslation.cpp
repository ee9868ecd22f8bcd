#include "platform/native/SdlEventTranslation.h"

#include <SDL2/SDL_mouse.h>

#include <algorithm>
#include <string_view>

#include "platform/TextInput.h"
#include "platform/VirtualKeys.h"
#include "platform/native/SdlKeyTable.h"

namespace platform {

namespace {

bool IsHeld(uint16_t modifiers, uint16_t mask) { return (modifiers & mask) != 0; }

// Alt counts as held for the system keys only without Ctrl: Ctrl+Alt is how
// Windows types the AltGr characters, and those are ordinary keys.
bool AltWithoutCtrl(uint16_t modifiers) {
    return IsHeld(modifiers, KMOD_ALT) && !IsHeld(modifiers, KMOD_CTRL);
}

// The lParam of a key message: repeat count 1, scan code in bits 16-23, the
// extended-key flag in bit 24, the Alt context in bit 29, the previous key
// state in bit 30 and the transition state in bit 31.
intptr_t KeyLParam(const SdlKeyInfo& key, bool altContext, bool wasDown, bool released) {
    uint32_t bits = 1u;
    bits |= (key.scanCode & 0xFFu) << 16;
    if (key.extended) bits |= 1u << 24;
    if (altContext) bits |= 1u << 29;
    if (wasDown) bits |= 1u << 30;
    if (released) bits |= 1u << 31;
    return static_cast<intptr_t>(static_cast<int32_t>(bits));
}

// The character that TranslateMessage makes for a key that SDL delivers no
// text for, as the US layout defines it; 0 when there is none.
uint32_t ControlCharacter(uint32_t virtualKey, uint16_t modifiers) {
    if (IsHeld(modifiers, KMOD_ALT)) return 0;
    if (!IsHeld(modifiers, KMOD_CTRL)) {
        switch (virtualKey) {
            case VK_BACK:
                return 0x08;
            case VK_TAB:
                return 0x09;
            case VK_RETURN:
                return 0x0D;
            case VK_ESCAPE:
                return 0x1B;
            default:
                return 0;
        }
    }
    if (virtualKey >= VK_A && virtualKey <= VK_Z) return virtualKey - VK_A + 1;
    if (IsHeld(modifiers, KMOD_SHIFT)) return 0;
    switch (virtualKey) {
        case VK_CANCEL:
            return 0x03;
        case VK_RETURN:
            return 0x0A;
        case VK_BACK:
            return 0x7F;
        case VK_ESCAPE:
            return 0x1B;
        case VK_OEM_4:
            return 0x1B;
        case VK_OEM_5:
            return 0x1C;
        case VK_OEM_102:
            return 0x1C;
        case VK_OEM_6:
            return 0x1D;
        default:
            return 0;
    }
}

void TranslateKey(const SDL_KeyboardEvent& event, SdlInputState& state,
                  std::vector<WindowMessage>& messages) {
    const bool pressed = event.type == SDL_KEYDOWN;
    const SDL_Scancode scancode = event.keysym.scancode;
    const uint16_t modifiers = event.keysym.mod;
    state.keyModifiers = modifiers;

    bool wasDown = event.repeat != 0;
    const int index = static_cast<int>(scancode);
    if (index >= 0 && index < SDL_NUM_SCANCODES) {
        wasDown = wasDown || state.keysDown[index];
        state.keysDown[index] = pressed;
    }

    const SdlKeyInfo key = LookupSdlKey(scancode, modifiers);
    if (key.virtualKey == 0) return;

    // SDL reports the modifier state after the key changed it, as Windows
    // tests its key state: pressing Alt is already a system key.
    const bool altContext = AltWithoutCtrl(modifiers);
    const bool systemKey =
        key.virtualKey == VK_F10 || altContext || (key.virtualKey == VK_MENU && state.menuDownRecently);
    if (systemKey) state.menuDownRecently = pressed && key.virtualKey == VK_MENU;

    // Windows takes the press of Print Screen for itself; only the release
    // reaches the window.
    if (pressed && key.virtualKey == VK_SNAPSHOT) return;

    WindowMessage message;
    if (pressed) {
        message.message = systemKey ? WM_SYSKEYDOWN : WM_KEYDOWN;
    } else {
        message.message = systemKey ? WM_SYSKEYUP : WM_KEYUP;
    }
    message.wParam = key.virtualKey;
    message.lParam = KeyLParam(key, altContext, pressed ? wasDown : true, !pressed);
    messages.push_back(message);

    if (message.message != WM_KEYDOWN) return;
    const uint32_t character = ControlCharacter(key.virtualKey, modifiers);
    if (character != 0) messages.push_back({WM_CHAR, character, message.lParam});
}

void TranslateText(const SDL_TextInputEvent& event, SdlInputState& state,
                   std::vector<WindowMessage>& messages) {
    if (state.composing) {
        state.composing = false;
        state.composition.clear();
        state.committed = event.text;
        messages.push_back({WM_IME_COMPOSITION, 0, GCS_RESULTSTR});
        messages.push_back({WM_IME_ENDCOMPOSITION, 0, 0});
        return;
    }
    // With Alt held Windows turns typed characters into WM_SYSCHAR, which the
    // window leaves alone; SDL still reports them as text.
    if (AltWithoutCtrl(state.keyModifiers)) return;
    const std::string text = Utf8ToCodePage(state.codePage, std::string_view(event.text));
    for (const char byte : text) {
        messages.push_back({WM_CHAR, static_cast<unsigned char>(byte), 1});
    }
}

// SDL splits a long composition into several events: the first starts at
// character 0, the others continue it.
void TranslateTextEditing(const SDL_TextEditingEvent& event, SdlInputState& state,
                          std::vector<WindowMessage>& messages) {
    const std::string_view text(event.text);
    if (text.empty()) {
        if (!state.composing) return;
        state.composing = false;
        state.composition.clear();
        messages.push_back({WM_IME_ENDCOMPOSITION, 0, 0});
        return;
    }
    if (!state.composing) {
        state.composing = true;
        state.composition.clear();
        messages.push_back({WM_IME_STARTCOMPOSITION, 0, 0});
    }
    if (event.start == 0) state.composition.clear();
    state.composition += text;
    messages.push_back({WM_IME_COMPOSITION, 0, GCS_COMPSTR});
}

uint32_t MouseKeyState(const SdlInputState& state) {
    uint32_t keys = 0;
    if ((state.mouseButtons & SDL_BUTTON_LMASK) != 0) keys |= MK_LBUTTON;
    if ((state.mouseButtons & SDL_BUTTON_RMASK) != 0) keys |= MK_RBUTTON;
    if ((state.mouseButtons & SDL_BUTTON_MMASK) != 0) keys |= MK_MBUTTON;
    if (IsHeld(state.keyModifiers, KMOD_SHIFT)) keys |= MK_SHIFT;
    if (IsHeld(state.keyModifiers, KMOD_CTRL)) keys |= MK_CONTROL;
    return keys;
}

void TranslateMouseMotion(const SDL_MouseMotionEvent& event, SdlInputState& state,
                          std::vector<WindowMessage>& messages) {
    state.mouseButtons = event.state;
    messages.push_back({WM_MOUSEMOVE, MouseKeyState(state), MakeLParam(event.x, event.y)});
}

// The button messages; the double-click messages are never made, as the
// window class does not ask for them.
void TranslateMouseButton(const SDL_MouseButtonEvent& event, SdlInputState& state,
                          std::vector<WindowMessage>& messages) {
    const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
    uint32_t message = 0;
    switch (event.button) {
        case SDL_BUTTON_LEFT:
            message = pressed ? WM_LBUTTONDOWN : WM_LBUTTONUP;
            break;
        case SDL_BUTTON_RIGHT:
            message = pressed ? WM_RBUTTONDOWN : WM_RBUTTONUP;
            break;
        case SDL_BUTTON_MIDDLE:
            message = pressed ? WM_MBUTTONDOWN : WM_MBUTTONUP;
            break;
        default:
            return;
    }
    const uint32_t mask = SDL_BUTTON(event.button);
    if (pressed) {
        state.mouseButtons |= mask;
    } else {
        state.mouseButtons &= ~mask;
    }
    messages.push_back({message, MouseKeyState(state), MakeLParam(event.x, event.y)});
}

// The wheel message carries the signed distance in its high word, 120 per
// notch and positive away from the user, and the cursor in screen
// coordinates.
void TranslateMouseWheel(const SDL_MouseWheelEvent& event, const SdlInputState& state,
                         std::vector<WindowMessage>& messages) {
    int notches = event.y;
    if (event.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    if (notches == 0) return;
    // Keep the distance inside the 16 bits of the high word.
    constexpr int kMaxNotches = 32767 / WHEEL_DELTA;
    notches = std::clamp(notches, -kMaxNotches, kMaxNotches);
    const uint32_t distance = static_cast<uint32_t>(notches * WHEEL_DELTA);
    const uintptr_t wParam = MakeWParam(MouseKeyState(state), distance);
    const intptr_t lParam = MakeLParam(state.windowX + event.mouseX, state.windowY + event.mouseY);
    messages.push_back({WM_MOUSEWHEEL, wParam, lParam});
}

void TranslateWindowEvent(const SDL_WindowEvent& event, SdlInputState& state,
                          std::vector<WindowMessage>& messages) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            messages.push_back({WM_NCACTIVATE, 1, 0});
            messages.push_back({WM_ACTIVATE, WA_ACTIVE, 0});
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            messages.push_back({WM_NCACTIVATE, 0, 0});
            messages.push_back({WM_ACTIVATE, WA_INACTIVE, 0});
            break;
        case SDL_WINDOWEVENT_MOVED:
            state.windowX = event.data1;
            state.windowY = event.data2;
            messages.push_back({WM_MOVE, 0, MakeLParam(event.data1, event.data2)});
            break;
        case SDL_WINDOWEVENT_CLOSE:
            messages.push_back({WM_CLOSE, 0, 0});
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            messages.push_back({WM_PAINT, 0, 0});
            break;
        default:
            break;
    }
}

}  // namespace

void TranslateSdlEvent(const SDL_Event& event, SdlInputState& state, std::vector<WindowMessage>& messages) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TranslateKey(event.key, state, messages);
            break;
        case SDL_TEXTINPUT:
            TranslateText(event.text, state, messages);
            break;
        case SDL_TEXTEDITING:
            TranslateTextEditing(event.edit, state, messages);
            break;
        case SDL_MOUSEMOTION:
            TranslateMouseMotion(event.motion, state, messages);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            TranslateMouseButton(event.button, state, messages);
            break;
        case SDL_MOUSEWHEEL:
            TranslateMouseWheel(event.wheel, state, messages);
            break;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window, state, messages);
            break;
        case SDL_QUIT:
            messages.push_back({WM_CLOSE, 0, 0});
            break;
        default:
            break;
    }
}

}  // namespace platform
