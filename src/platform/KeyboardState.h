#pragma once

#include <array>
#include <cstdint>

namespace platform {

// Which keys are held down, as the main window's key messages report them.
// Key routing asks it for the held modifiers (Alt, Shift, Control, Tab).
class KeyboardState {
public:
    // Key-down messages (WM_KEYDOWN, WM_SYSKEYDOWN) mark `virtualKey` held,
    // key-up messages release it; other messages are ignored.
    void OnKeyMessage(uint32_t message, uintptr_t virtualKey);
    bool IsKeyHeld(uint32_t virtualKey) const;
    void SetKeyHeld(uint32_t virtualKey, bool held);
    // Releases every key (the window lost the keyboard).
    void Clear() { m_held.fill(false); }

private:
    std::array<bool, 256> m_held{};
};

// The keyboard state of the main window.
KeyboardState& GetKeyboardState();

}  // namespace platform
