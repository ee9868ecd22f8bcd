#pragma once

#include <cstdint>

// Button states of one frame.
inline constexpr int BTN_UP = 0;
inline constexpr int BTN_PRESSED = 1;
inline constexpr int BTN_HELD = 2;
inline constexpr int BTN_RELEASED = 3;
inline constexpr int BTN_DBLCLK = 4;

// The mouse as the game sees it: the window procedure feeds it the main
// window's mouse messages, and once per frame Update turns them into the
// frame's position, movement, button states (with a double click detected
// here) and wheel movement.
class CMouse {
public:
    CMouse() = default;
    virtual ~CMouse() = default;

    // Takes one mouse message of the main window (positions in client
    // coordinates, as the event pump delivers them).
    void OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // Once per frame.
    void Update();
    void ClearButtons();
    // Puts the cursor in the middle of the 3D device's screen.
    void Centre();
    // Moves the cursor without reporting a movement.
    void SetXPos(int x);
    void SetYPos(int y);

    int GetXPos() const { return m_xPos; }
    int GetYPos() const { return m_yPos; }
    int GetXDelta() const { return m_xDelta; }
    int GetYDelta() const { return m_yDelta; }
    int GetLBtn() const { return m_left.state; }
    int GetRBtn() const { return m_right.state; }
    int GetWheel() const { return m_wheel; }
    // True while the left button holds the mouse capture for the window.
    bool IsCaptured() const { return m_captured; }

    // Cleared while the main window is not active.
    bool IsInWindow() const { return m_inWindow; }
    void SetInWindow(bool inWindow) { m_inWindow = inWindow; }

private:
    struct Button {
        int state = BTN_UP;
        bool wasDown = false;
        bool down = false;
        // Time of the last counted press; a second press within the
        // double-click time of it is a double click.
        uint32_t pressTime = 0;
        bool pressCounted = false;
    };

    void UpdateButton(Button& button, uint32_t now, bool moved) const;

    int m_xPos = 0;
    int m_yPos = 0;
    int m_xDelta = 0;
    int m_yDelta = 0;
    int m_wheel = 0;
    int m_rawXPos = 0;
    int m_rawYPos = 0;
    int m_rawWheel = 0;
    Button m_left;
    Button m_right;
    uint32_t m_dblClickTime = 500;
    bool m_inWindow = true;
    bool m_captured = false;
};

// The process-wide mouse.
extern CMouse g_mouse;
