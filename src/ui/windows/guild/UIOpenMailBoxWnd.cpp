/*
 * Puts up a mail icon button whose click toggles the inbox window. OnCreate adds the button and
 * SendMsg handles its command, refusing with a red chat line while window 295 is open.
 */
#include "ui/windows/guild/UIOpenMailBoxWnd.h"

#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/guild/UIOpenRoulletteWnd.h"

namespace {

constexpr const char* kMailIconBitmap = "유저인터페이스\\basic_interface\\quorosystem\\renewal\\icon_noti_gotmail.bmp";
constexpr int32_t kMailIconInboxWnd = 263;
constexpr int32_t kMailIconRefiningWnd = 295;
constexpr int32_t kMsgStrNoMailWhileRefining = 2992;
constexpr uint32_t kMailIconRefusalColour = 0x0000FF;  // red

}  // namespace

UIOpenMailBoxWnd::UIOpenMailBoxWnd() { m_id = kWindowId; }

UIOpenMailBoxWnd::~UIOpenMailBoxWnd() = default;

void UIOpenMailBoxWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    AddServiceIconButton(*this, kMailIconBitmap, kIconButtonId);
}

void UIOpenMailBoxWnd::OnDraw() {}

intptr_t UIOpenMailBoxWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
    if (message != kWndMsgCommand) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    // Commands from other ids end here and do not reach the base class.
    if (a1 != kIconButtonId) return 0;
    if (g_windowMgr.IsWindowOpen(kMailIconRefiningWnd)) {
        const std::string text = MsgStr(kMsgStrNoMailWhileRefining);
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text.c_str(), static_cast<intptr_t>(kMailIconRefusalColour));
        return 0;
    }
    // The state has to be read before DeleteWindow: read afterwards, the inbox would look closed
    // and a click meant to close it would open it again.
    const bool inboxWasOpen = g_windowMgr.IsWindowOpen(kMailIconInboxWnd);
    g_windowMgr.DeleteWindow(kMailIconInboxWnd);
    if (!inboxWasOpen) g_windowMgr.MakeWindow(kMailIconInboxWnd);
    return 0;
}
