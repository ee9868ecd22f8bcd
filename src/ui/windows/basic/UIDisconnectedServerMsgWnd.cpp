/*
 * Shows a fixed message with one OK button and passes the click on to the game mode; the box does
 * not close itself here.
 */
#include "ui/windows/basic/UIDisconnectedServerMsgWnd.h"

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "script/MsgStr.h"
#include "ui/DialogButton.h"
#include "ui/windows/basic/MessageBoxText.h"

UIDisconnectedServerMsgWnd::UIDisconnectedServerMsgWnd() = default;

void UIDisconnectedServerMsgWnd::OnCreate(int32_t w, int32_t h) {
    AddDialogButton(*this, "btn_ok", kOkId, 234, 96);
    m_defPushId = kOkId;
    // The message box helper builds the text view from the window's size, while the button
    // position above is fixed.
    m_textViewer = AddMessageBoxViewer(*this, w, h, MsgStr(kMsgStrConnectionLost));
}

void UIDisconnectedServerMsgWnd::OnDraw() { DrawMessageBoxBack(*this); }

intptr_t UIDisconnectedServerMsgWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                             intptr_t a3, intptr_t a4) {
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    if (a1 == kOkId) {
        // Without a game mode the click has no effect.
        if (CMode* mode = g_modeHost.GetGameMode()) mode->SendMsg(kGameMsgBackToLogin, 0, 0, 0, 0);
    }
    return 0;
}
