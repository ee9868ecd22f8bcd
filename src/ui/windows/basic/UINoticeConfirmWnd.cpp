/*
 * Shows a question with two buttons and turns each click into a message for the current mode. The
 * OK message can be replaced beforehand, and what happens to the box afterwards is left to others.
 */
#include "ui/windows/basic/UINoticeConfirmWnd.h"

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "script/MsgStr.h"
#include "ui/DialogButton.h"
#include "ui/windows/basic/MessageBoxText.h"

UINoticeConfirmWnd::UINoticeConfirmWnd() = default;

void UINoticeConfirmWnd::OnCreate(int32_t w, int32_t h) {
    AddDialogButton(*this, "btn_ok", kOkId, 189, 96);
    AddDialogButton(*this, "btn_cancel", kCancelId, 234, 96);
    m_defPushId = kOkId;
    m_textViewer = AddMessageBoxViewer(*this, w, h, MsgStr(kMsgStrDoYouAgree));
}

void UINoticeConfirmWnd::OnDraw() { DrawMessageBoxBack(*this); }

intptr_t UINoticeConfirmWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
    if (message == kMsgSetOkMessage) {
        m_okMessage = static_cast<int32_t>(a1);
        return 0;
    }
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    CMode* mode = g_modeHost.GetCurrentMode();
    // Without a current mode a click is swallowed and the box stays as it is.
    if (mode == nullptr) return 0;
    // Other button ids match neither test and are dropped too.
    if (a1 == kOkId) mode->SendMsg(m_okMessage, 0, 0, 0, 0);
    if (a1 == kCancelId) mode->SendMsg(kModeMsgQuit, 0, 0, 0, 0);
    return 0;
}
