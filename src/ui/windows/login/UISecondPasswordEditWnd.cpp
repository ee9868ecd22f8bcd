/*
 * Intercepts OK and Next in two entry steps and leaves every other message to the keypad window.
 */
#include "ui/windows/login/UISecondPasswordEditWnd.h"

intptr_t UISecondPasswordEditWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                          intptr_t a3, intptr_t a4) {
    const bool advance = message == kWndMsgCommand && (a1 == kOkId || a1 == kNextId);
    if (advance && m_entryState == kStateCurrentCode) {
        StartNewCode();
        // Going straight to UIFrameWnd keeps the keypad window's handler from running Advance on
        // the same click.
        return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
    if (advance && m_entryState == kStateConfirm && ConfirmationAgrees()) {
        SendRequest(kNewCodePacket, {3});
        return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
    return UISecondPasswordInputWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
