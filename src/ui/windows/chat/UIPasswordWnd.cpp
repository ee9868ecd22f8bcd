/*
 * Asks for the password of a chat room and passes it to the current mode with the room id. The
 * room arrives by message after OnCreate, and the OK command sends the request before it closes
 * the window.
 */
#include "ui/windows/chat/UIPasswordWnd.h"

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "script/MsgStr.h"
#include "ui/DialogButton.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStaticText.h"

namespace {

constexpr int32_t kPasswordWndPromptMsg = 15;
constexpr int32_t kPasswordWndModeMsgJoinChatRoom = 45;

}  // namespace

UIPasswordWnd::UIPasswordWnd() { m_id = kWindowId; }

UIPasswordWnd::~UIPasswordWnd() = default;

void UIPasswordWnd::SetShow(int32_t shown) { m_isShown = shown; }

void UIPasswordWnd::OnCreate(int32_t w, int32_t h) {
    m_passwordEdit = new UIEditCtrl();
    m_passwordEdit->Create(90, 16);
    m_passwordEdit->Move(15, 22);
    // Matches the width of the password field in the join request, so the input cannot outgrow it.
    m_passwordEdit->m_maxLength = kMaxPasswordLength;
    m_passwordEdit->m_maskChar = '*';
    m_passwordEdit->SetBackColor(232, 232, 232);
    AddChild(m_passwordEdit);
    g_windowMgr.SetFocusEdit(m_passwordEdit);

    m_label = new UIStaticText();
    m_label->Create(w - 30, 15);
    m_label->Move(15, 6);
    m_label->SetText(MsgStr(kPasswordWndPromptMsg), 0);
    AddChild(m_label);

    AddDialogButton(*this, "btn_ok", kOkId, w - 55, h - 32);
    // Makes OK the default button, which Enter presses.
    m_defPushId = kOkId;
    // Creation resets the room, so kMsgSetRoom has to come after it.
    m_roomId = 0;
}

void UIPasswordWnd::OnDraw() { DrawSysBox(0, 0, m_width, m_height); }

intptr_t UIPasswordWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
    switch (message) {
        case kMsgSetRoom:
            m_roomId = static_cast<int32_t>(a1);
            return 0;
        case kWndMsgCommand:
            if (a1 == kOkId) {
                // The password is read from the input, so the request must go out before the
                // window is deleted.
                SendJoinRequest();
                g_windowMgr.DeleteWindow(kWindowId);
            }
            // Other command ids are swallowed here and do not reach the base class.
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIPasswordWnd::SendJoinRequest() {
    CMode* mode = g_modeHost.GetCurrentMode();
    // Without a mode nothing is sent, yet the caller still closes the window.
    if (mode == nullptr) return;
    mode->SendMsg(kPasswordWndModeMsgJoinChatRoom, m_roomId,
                  reinterpret_cast<intptr_t>(m_passwordEdit->GetText()), 0, 0);
}
