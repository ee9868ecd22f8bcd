/*
 * Keeps a captured button pressed through drag and release, then, if the window flag permits,
 * sends its id and click parameter to the parent as a command.
 */
#include "ui/windows/feature1/styleshop/UIStylingShopButton.h"

#include "ui/UIWindowMgr.h"

namespace {
constexpr int32_t kReplayUsableFlag = 3;
}  // namespace

void UIStylingShopButton::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) {
    if (m_disabled || !HoldsCapture()) return;
    // Set before SendMsg, so that the parent's handler can still reset it.
    m_state = kStatePressed;
    if (m_parent != nullptr && g_windowMgr.GetWindowFlag(kReplayUsableFlag, m_parent->m_id) != 0)
        m_parent->SendMsg(this, kWndMsgCommand, m_id, m_clickParam, 0, 0);
    Invalidate();
    g_windowMgr.ReleaseCapture();
}

void UIStylingShopButton::OnMouseMove(int32_t x, int32_t y) {
    if (m_disabled || !HoldsCapture() || !IsInside(x, y) || m_state == kStatePressed) return;
    m_state = kStatePressed;
    Invalidate();
}
