/*
 * Helpers that translate a control's own coordinates for its parent or the screen and pass
 * requests to the current mode.
 */
#include "ui/controls/ControlMouse.h"

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "ui/UIWindow.h"

void ForwardMouseToParent(UIWindow& child, void (UIWindow::*handler)(int32_t, int32_t), int32_t x, int32_t y) {
    UIWindow* parent = child.GetParent();
    if (parent == nullptr) return;
    (parent->*handler)(x + child.m_x, y + child.m_y);
}

void ShowControlBalloon(const UIWindow& control, const std::string& text, int32_t dx, int32_t dy) {
    if (text.empty()) return;
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    int32_t x = dx;
    int32_t y = dy;
    // Converts the offset in place.
    control.GetGlobalCoor(x, y);
    mode->ShowBalloonText(text.c_str(), x, y, 0xFFFFFFFF, 0);
}

void SetModeCursor(int32_t cursorAction) {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SetCursor(cursorAction);
}
