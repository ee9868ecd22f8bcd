/*
 * Asks the player for a number and passes it to the current mode together with the id of the NPC.
 * The control building, the mail check and the text reading are separate helpers so that the text
 * dialog can use them too. The window is created first, then given the NPC id by message 28, and
 * OK sends the answer and closes it.
 */
#include "ui/windows/basic/UINpcEditDialogWnd.h"

#include <cstdlib>
#include <limits>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "script/MsgStr.h"
#include "ui/DialogButton.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl.h"

namespace {

constexpr int32_t kNpcEditPromptX = 15;
constexpr int32_t kNpcEditPromptY = 6;
constexpr int32_t kNpcEditFontHeight = 12;

}  // namespace

UINpcEditDialogWnd::UINpcEditDialogWnd() = default;

UINpcEditDialogWnd::~UINpcEditDialogWnd() = default;

void UINpcEditDialogWnd::OnCreate(int32_t w, int32_t h) { BuildControls(w, h, kNumberMaxLength, "0"); }

void UINpcEditDialogWnd::BuildControls(int32_t w, int32_t h, int32_t maxLength, const char* text) {
    m_edit = new UIEditCtrl();
    m_edit->Create(w - 77, 16);
    m_edit->Move(15, 22);
    m_edit->m_maxLength = maxLength;
    m_edit->SetBackColor(232, 232, 232);
    m_edit->SetText(text);
    AddChild(m_edit);
    g_windowMgr.SetFocusEdit(m_edit);
    // With the preset selected and the edit focused, the first key typed replaces the preset.
    m_edit->SelectAll();

    AddDialogButton(*this, "btn_ok", kOkId, w - 55, h - 32);
    // Creation resets the id, so message 28 has to come after it; an id set earlier would be lost.
    m_npcId = -1;
    m_defPushId = kOkId;
}

void UINpcEditDialogWnd::OnDraw() {
    DrawSysBox(0, 0, 0, 0);
    const char* prompt =
        GetClientState().m_serviceType == kPortugueseServiceType ? "Insira o Numero" : "Input number ";
    DrawTextAt(kNpcEditPromptX, kNpcEditPromptY, prompt, 0, 0, kNpcEditFontHeight, 0, 0, 0);
}

intptr_t UINpcEditDialogWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
    // The check runs ahead of the switch, so message 28 is dropped as well while the mail window
    // is open.
    if (RefuseWhileMailIsOpen()) return 0;
    switch (message) {
        case kWndMsgCommand: {
            // Each command that passes the mail check is recorded, even one that then does
            // nothing.
            RecordReplayEvent(static_cast<int32_t>(a1), 0, 0, 0);
            const std::string text = EditText();
            if (a1 != kOkId || text.empty()) return 0;
            // Without a current mode the number is discarded, but the dialog still closes.
            if (CMode* mode = g_modeHost.GetCurrentMode())
                mode->SendMsg(kModeMsgNpcNumber, m_npcId, LeadingNumber(text.c_str()), 0);
            g_windowMgr.DeleteWindow(kWindowId);
            return 0;
        }
        case kMsgSetNpcId:
            m_npcId = static_cast<int32_t>(a1);
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

int32_t UINpcEditDialogWnd::LeadingNumber(const char* text) {
    if (text == nullptr) return 0;
    // Twelve digits can exceed 32 bits, hence the wider type: "999999999999" becomes 2147483647.
    // "12abc" gives 12 and "abc" gives 0.
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

bool UINpcEditDialogWnd::RefuseWhileMailIsOpen() {
    if (!g_windowMgr.IsWindowOpen(kMailComposeWnd)) return false;
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kMsgCloseMailFirst), kRefusalColour);
    return true;
}

std::string UINpcEditDialogWnd::EditText() const {
    // Before OnCreate there is no edit, and callers then see an empty text.
    if (m_edit == nullptr) return {};
    const char* text = m_edit->GetText();
    return text != nullptr ? text : "";
}
