/*
 * Shows one text above a cancel button and passes a press of that button on to the current mode,
 * without closing itself.
 */
#include "ui/windows/basic/UIWaitWnd.h"

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "script/MsgStr.h"
#include "ui/DialogButton.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/basic/MessageBoxText.h"

namespace {

constexpr int32_t kWaitCancelTop = 50;
constexpr int32_t kWaitCancelLowMargin = 5;

}  // namespace

UIWaitWnd::UIWaitWnd() = default;

void UIWaitWnd::OnCreate(int32_t w, int32_t h) {
    m_cancelButton = AddDialogButton(*this, "btn_cancel", kCancelId, 0, kWaitCancelTop);
    // The button's width is known only once it exists, so it is made at x 0 and then centred: 280
    // wide with a 42 wide button gives x 119.
    m_cancelButton->Move((w - m_cancelButton->m_width) / 2, kWaitCancelTop);
    m_cancelButton->SetToolTip("");
    m_textViewer = AddMessageBoxViewer(*this, w, h, MsgStr(kMsgStrPleaseWait));
}

void UIWaitWnd::OnDraw() { DrawMessageBoxBack(*this); }

void UIWaitWnd::SetMessage(const char* text) {
    // Before OnCreate there is no viewer, and the text is dropped.
    if (m_textViewer != nullptr) ShowMessageBoxText(*m_textViewer, text);
}

intptr_t UIWaitWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t /*a2*/,
                            intptr_t /*a3*/, intptr_t /*a4*/) {
    if (message == kWndMsgCommand && a1 == kCancelId) {
        if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(kModeMsgCancel, 0, 0, 0, 0);
    } else if (message == kMsgLowerCancel && m_cancelButton != nullptr) {
        // Centres the button again, now 5 pixels above the lower edge.
        m_cancelButton->Move((m_width - m_cancelButton->m_width) / 2,
                             m_height - m_cancelButton->m_height - kWaitCancelLowMargin);
    }
    return 0;
}
