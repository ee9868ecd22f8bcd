/*
 * Runs a one-field guild name form whose mode, fixed at construction, selects the window id, the
 * title and prompt, and the message sent to the game mode. A press on OK arrives in SendMsg, which
 * calls SendName; there the text is read, cut to length, judged by RefusalOf, and either refused
 * in the chat or handed to the current CMode. Cancel deletes the window by the id that the mode
 * gives. OnCreate has to run before SendName, which uses m_nameField without a null check.
 */
#include "ui/windows/guild/UICreateGuildWnd.h"

#include <string_view>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "script/MsgStr.h"
#include "ui/DialogButton.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowTextScan.h"
#include "ui/controls/UIEditCtrl.h"

namespace {

constexpr int32_t kCreateMsgTitle = 2076;
constexpr int32_t kCreateMsgPrompt = 2077;
constexpr int32_t kDisbandMsgTitle = 2088;
constexpr int32_t kDisbandMsgPrompt = 2089;
constexpr int32_t kMsgNoGuildName = 2080;
constexpr int32_t kMsgNameHasItemLink = 2812;

constexpr int32_t kGuildNamePromptX = 16;
constexpr int32_t kGuildNamePromptY = 23;
constexpr int32_t kGuildNameFontHeight = 12;
constexpr uint32_t kGuildNamePromptColour = 0x000000;
// Chat lines are GDI colours 0x00BBGGRR: pure red.
constexpr uint32_t kGuildNameRefusalColour = 0x0000FF;

constexpr std::string_view kGuildNameItemLinkCloseTag = "</ITEML>";

// Whether `tag` starts at a character boundary of `text` (double-byte
// characters are stepped over whole, so a tag is never found inside one).
bool GuildNameHoldsTag(std::string_view text, std::string_view tag) {
    for (size_t offset = 0; offset < text.size(); offset = NextServiceChar(text, offset)) {
        // Near the end substr returns fewer bytes than the tag has, so a cut-off tag compares
        // unequal instead of reading past the text. In "ab</ITEML>" offsets 0 and 1 fail and
        // offset 2 matches.
        if (text.substr(offset, tag.size()) == tag) return true;
    }
    return false;
}

}  // namespace

// Any value other than kDisbandMode becomes kCreateMode (7 becomes 0), so the rest of the class
// can test for disband alone.
UICreateGuildWnd::UICreateGuildWnd(int32_t mode) : m_mode(mode == kDisbandMode ? kDisbandMode : kCreateMode) {
    m_id = OwnWindowId();
}

UICreateGuildWnd::~UICreateGuildWnd() = default;

int32_t UICreateGuildWnd::OwnWindowId() const {
    return m_mode == kDisbandMode ? kDisbandWindowId : kCreateWindowId;
}

void UICreateGuildWnd::SaveInfo() {}
void UICreateGuildWnd::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {}
void UICreateGuildWnd::OnMouseMove(int32_t /*x*/, int32_t /*y*/) {}
void UICreateGuildWnd::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) {}

void UICreateGuildWnd::OnCreate(int32_t w, int32_t h) {
    m_nameField = new UIEditCtrl();
    m_nameField->Create(124, 20);
    m_nameField->Move(13, 42);
    m_nameField->m_maxLength = kMaxNameLength;
    m_nameField->SetBackColor(230, 230, 230);
    AddChild(m_nameField);
    AddDialogButton(*this, "btn_ok", kOkId, w - 92, h - 24);
    AddDialogButton(*this, "btn_cancel", kCancelId, w - 46, h - 24);
    g_windowMgr.SetFocusEdit(m_nameField);
    m_defPushId = kOkId;
}

void UICreateGuildWnd::OnDraw() {
    const bool disband = m_mode == kDisbandMode;
    DrawGuildSideFrame(disband ? kDisbandMsgTitle : kCreateMsgTitle);
    DrawTextAt(kGuildNamePromptX, kGuildNamePromptY, MsgStr(disband ? kDisbandMsgPrompt : kCreateMsgPrompt), 0, 0, kGuildNameFontHeight,
               kGuildNamePromptColour, 0, 0);
}

intptr_t UICreateGuildWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
    if (message == kWndMsgCommand && a1 == kOkId) {
        SendName();
        return 0;
    }
    if (message == kWndMsgCommand && a1 == kCancelId) {
        g_windowMgr.DeleteWindow(OwnWindowId());
        return 0;
    }
    // Messages not handled here must still reach the base window.
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

int32_t UICreateGuildWnd::RefusalOf(const std::string& name) {
    if (name.empty()) return kMsgNoGuildName;
    if (GuildNameHoldsTag(name, kItemLinkTag) || GuildNameHoldsTag(name, kGuildNameItemLinkCloseTag))
        return kMsgNameHasItemLink;
    return 0;
}

void UICreateGuildWnd::SendName() {
    std::string name = m_nameField->GetText();
    // Runs before the checks, so a refused name is left selected too.
    m_nameField->SelectAll();
    // The request's name field holds 23 bytes and the terminator; a longer
    // text (pasted past the field's limit) is cut on a whole character.
    name.resize(WholeCharPrefix(name, kMaxNameLength));
    if (const int32_t refusal = RefusalOf(name); refusal != 0) {
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(refusal),
                            static_cast<intptr_t>(kGuildNameRefusalColour));
        return;
    }
    const int32_t modeMessage = m_mode == kDisbandMode ? kModeMsgDisbandGuild : kModeMsgCreateGuild;
    // The message carries a pointer into the local string, which is valid only until SendName
    // returns.
    if (CMode* mode = g_modeHost.GetCurrentMode())
        mode->SendMsg(modeMessage, reinterpret_cast<intptr_t>(name.c_str()), 0, 0, 0);
    // Deletes the window this method runs in, so it stays the last step and no member is read
    // after it.
    if (m_mode == kDisbandMode) g_windowMgr.DeleteWindow(kDisbandWindowId);
}
