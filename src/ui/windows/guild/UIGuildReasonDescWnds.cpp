/*
 * Collects a one-line reason before the player leaves the guild or expels a member, and passes it
 * to the current game mode. The leave window builds the controls and the expel window reuses them,
 * changing the prompt and answering its own commands. Both read the text through Reason(). OK and
 * cancel both close the window, and with no current mode OK closes it without sending a request.
 */
#include "ui/windows/guild/UIGuildReasonDescWnds.h"

#include <string>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "script/MsgStr.h"
#include "ui/DialogButton.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowTextScan.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStaticText.h"

namespace {

constexpr int32_t kGuildLeaveMsgPrompt = 523;
constexpr int32_t kGuildExpelMsgPrompt = 524;

}  // namespace

UIGuildLeaveReasonDescWnd::UIGuildLeaveReasonDescWnd() { m_id = kWindowId; }

UIGuildLeaveReasonDescWnd::~UIGuildLeaveReasonDescWnd() = default;

void UIGuildLeaveReasonDescWnd::OnCreate(int32_t w, int32_t h) {
    m_reasonField = new UIEditCtrl();
    m_reasonField->Create(w - 32, 16);
    m_reasonField->Move(15, 22);
    m_reasonField->m_maxLength = kMaxReasonLength;
    m_reasonField->SetBackColor(232, 232, 232);
    m_reasonField->SetText("");
    AddChild(m_reasonField);
    g_windowMgr.SetFocusEdit(m_reasonField);

    m_prompt = new UIStaticText();
    m_prompt->Create(w - 30, 15);
    m_prompt->Move(15, 6);
    m_prompt->SetText(MsgStr(kGuildLeaveMsgPrompt), 0);
    AddChild(m_prompt);

    AddDialogButton(*this, "btn_ok", kOkId, w - 101, h - 32);
    AddDialogButton(*this, "btn_cancel", kCancelId, w - 55, h - 32);
    m_defPushId = kOkId;
}

void UIGuildLeaveReasonDescWnd::OnDraw() { DrawSysBox(0, 0, 0, 0); }

std::string UIGuildLeaveReasonDescWnd::Reason() const {
    std::string reason = m_reasonField->GetText();
    // WholeCharPrefix gives a byte count that splits no character: if byte 39 is the first half of
    // a two-byte character, the text is cut to 38 bytes.
    reason.resize(WholeCharPrefix(reason, kMaxReasonLength));
    return reason;
}

intptr_t UIGuildLeaveReasonDescWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                            intptr_t a3, intptr_t a4) {
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    if (a1 == kOkId) {
        const std::string reason = Reason();
        // The mode gets a pointer into the local string, which is good only until this handler
        // returns.
        if (CMode* mode = g_modeHost.GetCurrentMode())
            mode->SendMsg(kModeMsgLeaveGuild, reinterpret_cast<intptr_t>(reason.c_str()), 0, 0, 0);
        g_windowMgr.DeleteWindow(kWindowId);
    } else if (a1 == kCancelId) {
        g_windowMgr.DeleteWindow(kWindowId);
    }
    return 0;
}

// ---- The expel reason ----

UIGuildBanReasonDescWnd::UIGuildBanReasonDescWnd() { m_id = kWindowId; }

UIGuildBanReasonDescWnd::~UIGuildBanReasonDescWnd() = default;

void UIGuildBanReasonDescWnd::OnCreate(int32_t w, int32_t h) {
    // The base call comes first because it creates m_prompt, whose text is replaced here.
    UIGuildLeaveReasonDescWnd::OnCreate(w, h);
    m_prompt->SetText(MsgStr(kGuildExpelMsgPrompt), 0);
}

intptr_t UIGuildBanReasonDescWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                          intptr_t a3, intptr_t a4) {
    if (message == kMsgMemberIds) {
        // The three ids are copied, so the sender's array need not outlive the call. A null
        // pointer leaves the earlier ids in place.
        if (const auto* ids = reinterpret_cast<const int32_t*>(a1)) m_memberIds = {ids[0], ids[1], ids[2]};
        return 0;
    }
    // Goes straight to UIFrameWnd, since the leave window's handler would answer OK with a leave
    // request.
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    if (a1 == kOkId) {
        // Closing only queues the window for removal: its ids and reason
        // stay readable for the request below.
        g_windowMgr.DeleteWindow(kWindowId);
        const std::string reason = Reason();
        if (CMode* mode = g_modeHost.GetCurrentMode())
            mode->SendMsg(kModeMsgExpelMember, reinterpret_cast<intptr_t>(m_memberIds.data()),
                          reinterpret_cast<intptr_t>(reason.c_str()), 0, 0);
    } else if (a1 == kCancelId) {
        g_windowMgr.DeleteWindow(kWindowId);
    }
    return 0;
}
