/*
 * Draws two lines of text, a name above a job name, that SetInfo stores in the window. Its close
 * button deletes the window through the window manager; other messages go on to the frame.
 */
#include "ui/windows/feature1/UIMacroUserInfoWnd.h"

#include "ui/UIWindowMgr.h"

namespace {

constexpr uint32_t kUserInfoBackground = 0xFFFAFAFA;
constexpr uint32_t kUserInfoText = 0x000000;

}  // namespace

UIMacroUserInfoWnd::UIMacroUserInfoWnd() { m_id = kWindowId; }

UIMacroUserInfoWnd::~UIMacroUserInfoWnd() = default;

bool UIMacroUserInfoWnd::IsMouseTransparent() { return true; }

void UIMacroUserInfoWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) { MakeCloseButton("", 0); }

void UIMacroUserInfoWnd::OnDraw() {
    ClearDC(kUserInfoBackground);
    DrawTextAt(5, 5, m_name.c_str(), 0, 0, 12, kUserInfoText, 1, 0);
    DrawTextAt(5, 20, m_jobName.c_str(), 0, 0, 12, kUserInfoText, 0, 0);
}

intptr_t UIMacroUserInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
    if (message == kWndMsgCommand && a1 == kCloseButtonId) {
        // The window is gone after this call, so the handler returns without going on to the base
        // class.
        g_windowMgr.DeleteWindow(kWindowId);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

// Call this after the window has been made: until then both lines are empty. The redraw is
// requested here.
void UIMacroUserInfoWnd::SetInfo(const std::string& name, const std::string& jobName) {
    m_name = name;
    m_jobName = jobName;
    Invalidate();
}
