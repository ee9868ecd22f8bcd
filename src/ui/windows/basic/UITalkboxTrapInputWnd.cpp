/*
 * Collects one short text and pairs it with four numbers that the opener puts in m_context
 * beforehand. Until kMsgSetContext arrives those numbers are zero, so the opener has to send it
 * before the user confirms. On OK the text goes from the edit control through SendTrapText to the
 * game mode, and the window asks the manager for its removal afterwards.
 */
#include "ui/windows/basic/UITalkboxTrapInputWnd.h"

#include <algorithm>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/DialogButton.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

}  // namespace

UITalkboxTrapInputWnd::UITalkboxTrapInputWnd() : UIPlainFrameWnd("UITalkboxTrapInputWnd", "") {}

UITalkboxTrapInputWnd::~UITalkboxTrapInputWnd() = default;

void UITalkboxTrapInputWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    m_textEdit = new UIEditCtrl();
    m_textEdit->Create(240, 16);
    m_textEdit->Move(22, 50);
    m_textEdit->m_maxLength = kMaxTextLength;
    m_textEdit->SetBackColor(242, 242, 242);
    AddChild(m_textEdit);
    g_windowMgr.SetFocusEdit(m_textEdit);

    AddDialogButton(*this, "btn_ok", kOkId, 189, 96);
    AddDialogButton(*this, "btn_cancel", kCancelId, 234, 96);
    m_defPushId = kOkId;
}

void UITalkboxTrapInputWnd::OnDraw() {
    const int32_t titleHeight = DrawTitleBar(false, "", 0);
    DrawPanelBack(titleHeight, 0, nullptr);
    DrawButtonBar(2, 0, 1);
    // The white copy lies one pixel right of and below the black one and has to be drawn first, so
    // that it shows only as a light edge.
    DrawTextAt(17, 3, MsgStr(kTitleMsg), 0, 0, 12, kWhite, 0, 0);
    DrawTextAt(16, 2, MsgStr(kTitleMsg), 0, 0, 12, kBlack, 0, 0);
    DrawTextAt(17, 23, MsgStr(kPromptMsg), 0, 0, 12, kWhite, 0, 0);
    DrawTextAt(16, 22, MsgStr(kPromptMsg), 0, 0, 12, kBlack, 0, 0);
}

intptr_t UITalkboxTrapInputWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                        intptr_t a3, intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            if (a1 == kOkId) {
                SendTrapText();
                g_windowMgr.PostRemoveWindow(this);
            } else if (a1 == kCancelId) {
                g_windowMgr.PostRemoveWindow(this);
            }
            return 0;
        case kMsgSetContext:
            // A null pointer leaves the values set earlier in place.
            if (const auto* values = reinterpret_cast<const int32_t*>(a1)) {
                std::copy_n(values, m_context.size(), m_context.begin());
            }
            return 0;
        default:
            return UIPlainFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UITalkboxTrapInputWnd::SendTrapText() {
    CMode* gameMode = g_modeHost.GetGameMode();
    if (gameMode == nullptr) return;
    // The request lives on the stack and its text is the edit control's pointer, so a receiver
    // that needs either after SendMsg returns must copy it.
    TrapTextRequest request;
    request.values = m_context;
    request.text = m_textEdit->GetText();
    gameMode->SendMsg(kMsgTrapText, reinterpret_cast<intptr_t>(&request), 0, 0);
}
