/*
 * Asks the player for a line of text, which may contain item links, and sends it to the current
 * mode with the NPC id. OK runs the text through a series of checks, and the first failure ends
 * the attempt with the dialog still open. Link data comes either from the edit's own tagged text
 * or from m_itemTag, which exists only while there are links added through AddItemLink. Both are
 * worked out again from the edit before sending.
 */
#include "ui/windows/basic/UINpcTextEditDialogWnd.h"

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/ItemRecord.h"
#include "net/CReplayMgr.h"
#include "script/MsgStr.h"
#include "ui/CTagMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIItemTagOnMegaPhone.h"
#include "ui/windows/chat/CMannerFilter.h"

namespace {

// What the edit shows when OK is replayed.
constexpr const char* kNpcTextReplayText = "임시";

}  // namespace

UINpcTextEditDialogWnd::UINpcTextEditDialogWnd() = default;

UINpcTextEditDialogWnd::~UINpcTextEditDialogWnd() = default;

void UINpcTextEditDialogWnd::OnCreate(int32_t w, int32_t h) {
    BuildControls(w, h, kTextMaxLength, "");
    // BuildControls creates the edit, so the id can only be set after it.
    m_edit->m_id = kEditId;
}

void UINpcTextEditDialogWnd::OnDraw() {
    DrawSysBox(0, 0, 0, 0);
    RefreshItemTags();
}

void UINpcTextEditDialogWnd::RefreshItemTags() {
    if (m_itemTag == nullptr || m_edit == nullptr) return;
    m_itemTag->SetSourceText(m_edit->GetText(), m_edit->m_width);
    m_itemTag->BuildDisplayText();
    // Once the player has deleted the last link from the text the object is dropped, so a null
    // m_itemTag means there are no links.
    if (m_itemTag->m_tags.empty()) m_itemTag.reset();
}

intptr_t UINpcTextEditDialogWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                         intptr_t a3, intptr_t a4) {
    // Commands are taken before the mail check, which therefore holds back only the other
    // messages.
    if (message == kWndMsgCommand) {
        OnCommand(a1);
        return 0;
    }
    if (RefuseWhileMailIsOpen()) return 0;
    if (message == kMsgSetNpcId) {
        m_npcId = static_cast<int32_t>(a1);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

void UINpcTextEditDialogWnd::OnCommand(intptr_t buttonId) {
    RecordReplayEvent(static_cast<int32_t>(buttonId), 0, 0, 0);
    if (m_edit == nullptr) return;
    // The substitution comes before the text is read, so the checks below run on the replacement.
    if (CReplayMgr::GetInstance().m_mode == CReplayMgr::kModePlaying) m_edit->SetText(kNpcTextReplayText);
    std::string text = EditText();
    if (buttonId != kOkId || text.empty()) return;

    // Only the first line counts: "ab\ncd" becomes "ab". The edit is cut as well, because the
    // links are rebuilt from its contents further down.
    const size_t lineFeed = text.find('\n');
    if (lineFeed != std::string::npos) {
        text.resize(lineFeed);
        m_edit->SetText(text.c_str());
    }
    if (!CMannerFilter::GetInstance().IsCleanText(text)) {
        // Unlike the other refusals, this one leaves the text in place, coloured red, for the
        // player to correct.
        m_edit->SetTextColor(255, 0, 0, -1);
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kMsgBadWord), kRedColour);
        return;
    }
    // Tests the plain text for link tags, before either source of link data is looked at.
    if (CTagMgr::HasLinkTag(text)) {
        RefuseText(kMsgForbiddenContent);
        return;
    }
    // The coded text is built from what the edit holds now.
    RefreshItemTags();
    const std::string codedText = m_itemTag != nullptr ? m_itemTag->m_sendText : std::string();
    const std::string taggedText = m_edit->GetTaggedText();
    // Only one source of links may be in use. Both together are refused, and with neither the
    // answer goes out with a null link text.
    if (!taggedText.empty()) {
        if (!codedText.empty()) {
            RefuseText(kMsgForbiddenContent);
            return;
        }
        SendAnswer(text, taggedText.c_str());
        return;
    }
    if (codedText.empty()) {
        SendAnswer(text, nullptr);
        return;
    }
    // The check has told the chat window about a link to an unknown item.
    if (CTagMgr::ValidateItemLinks(codedText)) {
        m_edit->SetText("");
        return;
    }
    SendAnswer(text, codedText.c_str());
}

void UINpcTextEditDialogWnd::RefuseText(int32_t msgId) {
    m_edit->SetText("");
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(msgId), kRedColour);
}

// The mode receives bare pointers into the caller's strings, which are good only during the call,
// so a receiver must copy what it wants to keep.
void UINpcTextEditDialogWnd::SendAnswer(const std::string& text, const char* linkText) {
    if (CMode* mode = g_modeHost.GetCurrentMode()) {
        mode->SendMsg(kModeMsgNpcText, m_npcId, reinterpret_cast<intptr_t>(text.c_str()),
                      reinterpret_cast<intptr_t>(linkText));
    }
    g_windowMgr.DeleteWindow(kWindowId);
}

void UINpcTextEditDialogWnd::AddItemLink(const ITEM_RECORD& item) {
    if (m_edit == nullptr) return;
    if (m_itemTag == nullptr) m_itemTag = std::make_unique<UIItemTagOnMegaPhone>();
    const std::string name = item.GetDisplayName();
    if (!m_itemTag->CanAddTag(name, m_edit->m_width)) {
        // An object just made for a link that does not fit is dropped again, while one that
        // already holds links stays.
        if (m_itemTag->m_tags.empty()) m_itemTag.reset();
        return;
    }
    // The source is first brought up to date with the edit, so that the name is appended to what
    // the player has typed since. The edit gets the new text before the tag itself is registered.
    m_itemTag->SetSourceText(m_edit->GetText(), m_edit->m_width);
    m_edit->SetText(m_itemTag->AppendTagText(name).c_str());
    m_edit->MoveCaretToEnd();
    m_itemTag->AddItemTag(item, UIItemTagOnMegaPhone::kTagColour);
}
