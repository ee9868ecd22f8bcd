/*
 * Shows a prompt with a masked edit and reports the outcome through the window manager's
 * m_modalAnswer. A command's id becomes that answer, and the OK id also passes the edit's text to
 * the current mode. SendMsg does not remove the window; it just leaves the answer to be read.
 */
#include "ui/windows/login/UIEmailAddressWnd.h"

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIEditCtrl.h"

namespace {

constexpr int32_t kMsgPrompt = 299;
constexpr int32_t kMsgPromptMainService = 1815;
constexpr int32_t kMainServiceType = 0;
constexpr int32_t kPromptX = 15;
constexpr int32_t kPromptY = 6;
constexpr int32_t kPromptHeight = 12;
constexpr uint32_t kPromptColour = 0x000000;
constexpr int32_t kMask = '*';

}  // namespace

UIEmailAddressWnd::UIEmailAddressWnd() { m_defPushId = kOkId; }

UIEmailAddressWnd::~UIEmailAddressWnd() = default;

void UIEmailAddressWnd::OnCreate(int32_t w, int32_t h) {
    m_edit = new UIEditCtrl();
    // At the declared width of 280 the edit is 203 wide and ends at x 218, which leaves 7 pixels
    // before the OK button at x 225.
    m_edit->Create(w - 77, 16);
    m_edit->Move(15, 22);
    m_edit->SetBackColor(232, 232, 232);
    m_edit->m_maxLength = kMaxLength;
    m_edit->m_maskChar = kMask;
    AddChild(m_edit);

    auto* ok = new UIBitmapButton();
    ok->SetBitmapName("유저인터페이스\\btn_ok.bmp", UIButton::kStateNormal);
    ok->SetBitmapName("유저인터페이스\\btn_ok_a.bmp", UIButton::kStateHover);
    ok->SetBitmapName("유저인터페이스\\btn_ok_b.bmp", UIButton::kStatePressed);
    // The size comes from the button's bitmaps, so they are named first.
    ok->Create(ok->m_maxBitmapWidth, ok->m_maxBitmapHeight);
    ok->Move(w - 55, h - 28);
    ok->m_id = kOkId;
    AddChild(ok);

    g_windowMgr.SetFocusEdit(m_edit);
    m_edit->SelectAll();
}

void UIEmailAddressWnd::OnDraw() {
    DrawSysBox(0, 0, 0, 0);
    const int32_t prompt =
        GetClientState().m_serviceType == kMainServiceType ? kMsgPromptMainService : kMsgPrompt;
    DrawTextAt(kPromptX, kPromptY, MsgStr(prompt), 0, 0, kPromptHeight, kPromptColour, 0, 0);
}

intptr_t UIEmailAddressWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    // Set for any command id, so a command other than OK also leaves an answer but stores no text.
    g_windowMgr.m_modalAnswer = static_cast<int32_t>(a1);
    if (a1 == kOkId && m_edit != nullptr) {
        if (CMode* mode = g_modeHost.GetCurrentMode()) {
            mode->SendMsg(kModeMsgStoreEmail, reinterpret_cast<intptr_t>(m_edit->GetText()), 0, 0);
        }
    }
    return 0;
}
