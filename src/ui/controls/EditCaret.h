#pragma once

#include <cstdint>

#include "platform/Clock.h"
#include "platform/Services.h"
#include "ui/UIWindowMgr.h"

// The caret rules of the edit boxes, shared with the window manager, which
// repaints the focused box when they change what it shows.

// The caret blinks in half-second phases; it shows in the even ones.
inline bool IsEditCaretBlinkOn() {
    constexpr uint32_t kBlinkPhaseMs = 500;
    return (platform::GetClock().TimeGetTime() / kBlinkPhaseMs) % 2 == 0;
}

// The caret is not shown in the chat window's inputs while chat input is off.
inline bool IsEditCaretHidden() { return g_windowMgr.m_chatInputOpen == 0 && g_windowMgr.IsChatInputFocused(); }
