/*
 * Collects window messages into raw position, wheel and button flags, which Update turns into one
 * snapshot per frame. Move and wheel messages touch only the raw side, so position, movement and
 * wheel as read by the game stay the same between two updates. Button states come from comparing
 * this frame's down flag with the last frame's wasDown.
 */
#include "framework/CMouse.h"

#include "3dlib/C3dDevice.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "platform/WindowMessages.h"

CMouse g_mouse;

void CMouse::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // The first message after the window was marked inactive drops the old button flags, so a
    // release that never arrived here cannot leave a button held.
    if (!m_inWindow) {
        ClearButtons();
        m_inWindow = true;
    }
    const auto low = static_cast<uintptr_t>(lParam);
    switch (message) {
        case platform::WM_MOUSEMOVE:
            // The int16_t cast keeps the sign: a low word of 0xFFFB becomes -5, a position left of
            // the client area.
            m_rawXPos = static_cast<int16_t>(platform::LowWord(low));
            m_rawYPos = static_cast<int16_t>(platform::HighWord(low));
            break;
        case platform::WM_LBUTTONDOWN:
            m_left.down = true;
            m_captured = true;
            break;
        case platform::WM_LBUTTONUP:
            m_left.down = false;
            m_captured = false;
            break;
        case platform::WM_RBUTTONDOWN:
            m_right.down = true;
            break;
        case platform::WM_RBUTTONUP:
            m_right.down = false;
            break;
        case platform::WM_MOUSEWHEEL:
            // The last message of the frame wins; values are not summed.
            m_rawWheel = static_cast<int16_t>(platform::HighWord(wParam));
            break;
        default:
            break;
    }
}

void CMouse::Update() {
    if (!m_inWindow) return;
    m_xDelta = m_rawXPos - m_xPos;
    m_yDelta = m_rawYPos - m_yPos;
    m_xPos = m_rawXPos;
    m_yPos = m_rawYPos;

    const uint32_t now = platform::GetClock().TimeGetTime();
    const bool moved = m_xDelta != 0 || m_yDelta != 0;
    UpdateButton(m_left, now, moved);
    UpdateButton(m_right, now, moved);

    m_wheel = m_rawWheel;
    m_rawWheel = 0;
    // Must follow both UpdateButton calls, which still need the previous frame's wasDown to tell a
    // press from a hold.
    m_left.wasDown = m_left.down;
    m_right.wasDown = m_right.down;
}

void CMouse::UpdateButton(Button& button, uint32_t now, bool moved) const {
    // A move between two presses prevents a double click.
    if (moved) button.pressCounted = false;
    if (!button.down) {
        button.state = button.wasDown ? BTN_RELEASED : BTN_UP;
        return;
    }
    if (button.wasDown) {
        button.state = BTN_HELD;
        return;
    }
    // The elapsed time in wrapping arithmetic, so that the tick's wrap does
    // not make a double click.
    if (button.pressCounted && now - button.pressTime < m_dblClickTime) {
        // Presses at 1000 and 1400 without movement between them end here, since 400 < 500; a
        // second press at 1500 does not.
        button.state = BTN_DBLCLK;
        // A third press starts a new pair.
        button.pressCounted = false;
        return;
    }
    button.state = BTN_PRESSED;
    button.pressTime = now;
    button.pressCounted = true;
}

void CMouse::ClearButtons() {
    m_left.state = BTN_UP;
    m_right.state = BTN_UP;
    m_left.down = false;
    m_left.wasDown = false;
    m_right.down = false;
    m_right.wasDown = false;
}

// Raw and frame position are set together, so the jump itself gives no delta in the next Update.
void CMouse::Centre() {
    const C3dDevice& device = GetC3dDevice();
    m_rawXPos = static_cast<int>(device.GetWidth() / 2);
    m_xPos = m_rawXPos;
    m_rawYPos = static_cast<int>(device.GetHeight() / 2);
    m_yPos = m_rawYPos;
}

void CMouse::SetXPos(int x) {
    m_rawXPos = x;
    m_xPos = x;
}

void CMouse::SetYPos(int y) {
    m_rawYPos = y;
    m_yPos = y;
}
