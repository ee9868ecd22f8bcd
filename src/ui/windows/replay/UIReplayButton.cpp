/*
 * Handles the mouse release of a replay button, reporting the click before asking for the swap.
 */
#include "ui/windows/replay/UIReplayButton.h"

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "ui/UIWindowMgr.h"

void UIReplayButton::OnLBtnUp(int32_t x, int32_t y) {
    // A release counts if this button holds the capture.
    if (m_disabled || !HoldsCapture()) return;
    if (IsInside(x, y)) {
        m_state = kStateHover;
        if (m_parent != nullptr) {
            m_parent->SendMsg(this, kWndMsgCommand, m_id, m_clickParam, 0, 0);
            m_parent->SendMsg(this, kMsgSwapButtons, 0, 0, 0, 0);
        } else if (CMode* mode = g_modeHost.GetCurrentMode()) {
            mode->SendMsg(0, m_id, m_clickParam, 0);
        }
    } else {
        // Releasing outside cancels the click, but the capture is still given up below.
        m_state = kStateNormal;
    }
    Invalidate();
    g_windowMgr.ReleaseCapture();
}
