/*
 * Builds a dialog of four buttons and turns a click on one into a request to the game. OnCreate
 * gives each button its id, and SendMsg switches on that id when the command message comes in.
 * Other messages go on to the frame window.
 */
#include "ui/windows/basic/UIRestartWnd.h"

#include "ui/DialogButton.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/basic/GameExitRequests.h"

namespace {

// The roulette window goes with the dialog when the player leaves for the
// character selection.
constexpr int32_t kRestartRouletteWnd = 269;

}  // namespace

UIRestartWnd::UIRestartWnd() = default;

void UIRestartWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    AddLetterStateButton(*this, "esc_04", kRestartId, 29, 22);
    AddLetterStateButton(*this, "esc_01", kCharacterSelectId, 29, 45);
    AddLetterStateButton(*this, "esc_03", kQuitId, 29, 68);
    AddLetterStateButton(*this, "esc_02", kCancelId, 29, 96);
    m_defPushId = kCharacterSelectId;
}

void UIRestartWnd::OnDraw() { DrawBitmap(0, 0, LoadUIBitmap(kMessageBoxBackground), false); }

intptr_t UIRestartWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
    // A command with an id outside the four is swallowed with 0 and does not reach the frame
    // window.
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    switch (a1) {
        case kRestartId:
            RequestGameExit(kExitKindRestart);
            g_windowMgr.DeleteWindow(kWindowId);
            break;
        case kCharacterSelectId:
            RequestGameExit(kExitKindCharacterSelect);
            // After this call the code uses constants and the global manager, no member of this
            // window, so it holds even if the call destroys the object at once.
            g_windowMgr.DeleteWindow(kWindowId);
            g_windowMgr.DeleteWindow(kRestartRouletteWnd);
            break;
        case kQuitId:
            g_windowMgr.DeleteWindow(kWindowId);
            RequestQuit();
            break;
        case kCancelId:
            g_windowMgr.DeleteWindow(kWindowId);
            break;
        default:
            break;
    }
    return 0;
}
