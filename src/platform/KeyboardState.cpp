/*
 * Records held keys in a table indexed by virtual key, which key messages write and IsKeyHeld
 * reads.
 */
#include "platform/KeyboardState.h"

#include "platform/WindowMessages.h"

namespace platform {

void KeyboardState::OnKeyMessage(uint32_t message, uintptr_t virtualKey) {
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) SetKeyHeld(static_cast<uint32_t>(virtualKey), true);
    if (message == WM_KEYUP || message == WM_SYSKEYUP) SetKeyHeld(static_cast<uint32_t>(virtualKey), false);
}

bool KeyboardState::IsKeyHeld(uint32_t virtualKey) const { return virtualKey < m_held.size() && m_held[virtualKey]; }

void KeyboardState::SetKeyHeld(uint32_t virtualKey, bool held) {
    // A code past the table is ignored here and reads as not held in IsKeyHeld.
    if (virtualKey < m_held.size()) m_held[virtualKey] = held;
}

KeyboardState& GetKeyboardState() {
    static KeyboardState state;
    return state;
}

}  // namespace platform
