/*
 * Builds a dialog of three buttons and turns each button's id into an exit request, a quit request
 * or a plain close. Commands with other ids are ignored with 0, and messages that are not commands
 * go on to the base class.
 */
#include "ui/windows/basic/UIQuitWnd.h"

#include "ui/DialogButton.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/basic/GameExitRequests.h"

UIQuitWnd::UIQuitWnd() = default;

void UIQuitWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    AddLetterStateButton(*this, "esc_01", kCharacterSelectId, 29, 30);
    AddLetterStateButton(*this, "esc_03", kQuitId, 29, 61);
    AddLetterStateButton(*this, "esc_02", kCancelId, 29, 96);
    // Makes quit the default button, the one Enter presses.
    m_defPushId = kQuitId;
}

void UIQuitWnd::OnDraw() { DrawBitmap(0, 0, LoadUIBitmap(kMessageBoxBackground), false); }

intptr_t UIQuitWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    switch (a1) {
        case kCharacterSelectId:
            // The request comes first and closing last, so nothing runs on a deleted dialog.
            RequestGameExit(kExitKindCharacterSelect);
            g_windowMgr.DeleteWindow(kWindowId);
            break;
        case kQuitId:
            RequestQuit();
            g_windowMgr.DeleteWindow(kWindowId);
            break;
        case kCancelId:
            g_windowMgr.DeleteWindow(kWindowId);
            break;
        default:
            break;
    }
    return 0;
}
