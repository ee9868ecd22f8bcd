/*
 * Implements three boxes that collect one line of text and pass it on when OK is pressed. Each
 * OnCreate builds the edit and its buttons, and each SendMsg picks out the button command; the
 * auto message and rename boxes also share the helpers for edit and prompt. The text ends up in
 * the client state, the current mode or the game mode. The rename and ground text boxes first need
 * message 68, which tells them what the text is for.
 */
#include "ui/windows/basic/UIOneLineInputWnds.h"

#include <algorithm>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/CSkillInfo.h"
#include "script/MsgStr.h"
#include "ui/DialogButton.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/windows/basic/UITalkboxTrapInputWnd.h"

namespace {

constexpr int32_t kLineBoxPromptX = 15;
constexpr int32_t kLineBoxPromptY = 6;
constexpr int32_t kLineBoxFontHeight = 12;
constexpr uint32_t kLineBoxBlack = 0x000000;
constexpr uint32_t kLineBoxWhite = 0xFFFFFF;

// The edit of the one-line family: (width - 77) x 16 at (15, 22).
UIEditCtrl* AddLineBoxEdit(UIWindow& box, int32_t w, int32_t maxLength) {
    auto* edit = new UIEditCtrl();
    // At a width of 280 the edit is 203 wide and ends at x 218, which leaves 7 pixels before the
    // OK button at 225.
    edit->Create(w - 77, 16);
    edit->Move(15, 22);
    edit->SetBackColor(232, 232, 232);
    edit->m_maxLength = maxLength;
    box.AddChild(edit);
    return edit;
}

void DrawLineBoxPrompt(UIFrameWnd& box, const char* prompt) {
    box.DrawSysBox(0, 0, 0, 0);
    box.DrawTextAt(kLineBoxPromptX, kLineBoxPromptY, prompt, 0, 0, kLineBoxFontHeight, kLineBoxBlack, 0, 0);
}

}  // namespace

// ---- UIAutoMessageWnd ----

UIAutoMessageWnd::UIAutoMessageWnd() = default;

UIAutoMessageWnd::~UIAutoMessageWnd() = default;

void UIAutoMessageWnd::OnCreate(int32_t w, int32_t h) {
    m_edit = AddLineBoxEdit(*this, w, kMaxLength);
    m_edit->SetText(GetClientState().m_autoReplyText.c_str());
    // Selecting comes after SetText so that the selection covers the loaded reply.
    m_edit->SelectAll();
    AddDialogButton(*this, "btn_ok", kOkId, w - 55, h - 32);
    m_defPushId = kOkId;
}

void UIAutoMessageWnd::OnDraw() { DrawLineBoxPrompt(*this, MsgStr(kMsgPrompt)); }

intptr_t UIAutoMessageWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    if (a1 != kOkId || m_edit == nullptr) return 0;
    const char* text = m_edit->GetText();
    // A null pointer must not reach std::string, so it becomes an empty reply; an empty edit
    // likewise clears the stored one.
    GetClientState().m_autoReplyText = text != nullptr ? text : "";
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kMsgStored), kStoredColour);
    g_windowMgr.FocusFirstEdit();
    g_windowMgr.DeleteWindow(kWindowId);
    return 0;
}

// ---- UISkillNameChangeWnd ----

UISkillNameChangeWnd::UISkillNameChangeWnd() = default;

UISkillNameChangeWnd::~UISkillNameChangeWnd() = default;

void UISkillNameChangeWnd::OnCreate(int32_t w, int32_t h) {
    m_edit = AddLineBoxEdit(*this, w, kMaxLength);
    g_windowMgr.SetFocusEdit(m_edit);
    m_edit->SelectAll();
    AddDialogButton(*this, "btn_ok", kOkId, w - 55, h - 32);
    m_defPushId = kOkId;
    // -1 means that no skill has been named yet. Because the id is reset here, message 68 has to
    // come after OnCreate, or OK sends no rename.
    m_skillId = -1;
}

void UISkillNameChangeWnd::OnDraw() { DrawLineBoxPrompt(*this, m_currentName.c_str()); }

intptr_t UISkillNameChangeWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
    if (message == kMsgSetSkill) {
        m_skillId = static_cast<int32_t>(a1);
        m_currentName = GetSkillNameById(m_skillId);
        if (m_edit != nullptr) {
            m_edit->SetText(m_currentName.c_str());
            g_windowMgr.SetFocusEdit(m_edit);
            m_edit->SelectAll();
        }
        // The prompt is drawn from m_currentName, so a new skill needs a repaint.
        Invalidate();
        return 0;
    }
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    if (a1 != kOkId) return 0;
    // Without a skill or any text nothing is sent. The text is not compared with the current name,
    // so pressing OK straight away sends that name back unchanged.
    if (m_skillId != -1 && m_edit != nullptr && m_edit->GetTextLength() > 0) {
        if (CMode* mode = g_modeHost.GetCurrentMode())
            mode->SendMsg(kModeMsgRenameSkill, m_skillId, reinterpret_cast<intptr_t>(m_edit->GetText()), 0);
    }
    // Closing comes after the message because the mode was handed a pointer obtained from the
    // edit.
    g_windowMgr.DeleteWindow(kWindowId);
    return 0;
}

// ---- UIGraffiStrboxWnd ----

UIGraffiStrboxWnd::UIGraffiStrboxWnd() = default;

UIGraffiStrboxWnd::~UIGraffiStrboxWnd() = default;

void UIGraffiStrboxWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    m_edit = new UIEditCtrl();
    m_edit->Create(240, 16);
    m_edit->Move(22, 50);
    m_edit->m_maxLength = kMaxLength;
    m_edit->SetBackColor(242, 242, 242);
    AddChild(m_edit);
    g_windowMgr.SetFocusEdit(m_edit);

    AddDialogButton(*this, "btn_ok", kOkId, 189, 96);
    AddDialogButton(*this, "btn_cancel", kCancelId, 234, 96);
    m_defPushId = kOkId;
}

void UIGraffiStrboxWnd::OnDraw() {
    const int32_t titleHeight = DrawTitleBar(false, "", 0);
    DrawPanelBack(titleHeight, 0, nullptr);
    DrawButtonBar(2, 0, 1);
    // White goes first, one pixel right and down; the black text then covers most of it and leaves
    // a light edge.
    DrawTextAt(17, 23, MsgStr(kMsgPrompt), 0, 0, kLineBoxFontHeight, kLineBoxWhite, 0, 0);
    DrawTextAt(16, 22, MsgStr(kMsgPrompt), 0, 0, kLineBoxFontHeight, kLineBoxBlack, 0, 0);
}

intptr_t UIGraffiStrboxWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    if (message == kMsgSetSkill) {
        // The caller must supply at least four values. They are copied, so its array need not
        // outlive the call; a null a1 keeps the values held so far.
        if (const auto* values = reinterpret_cast<const int32_t*>(a1))
            std::copy_n(values, m_skillValues.size(), m_skillValues.begin());
        return 0;
    }
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    if (a1 == kOkId) {
        if (CMode* gameMode = g_modeHost.GetGameMode()) {
            // The game mode reads the record during the call.
            TrapTextRequest request;
            request.values = m_skillValues;
            request.text = m_edit != nullptr ? m_edit->GetText() : "";
            gameMode->SendMsg(kModeMsgGroundText, reinterpret_cast<intptr_t>(&request), 0, 0);
        }
        // The box goes away even when there was no game mode to take the text.
        g_windowMgr.PostRemoveWindow(this);
    } else if (a1 == kCancelId) {
        g_windowMgr.PostRemoveWindow(this);
    }
    return 0;
}
