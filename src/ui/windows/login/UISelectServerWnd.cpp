/*
 * Builds a server list with its buttons and carries the player's choice to the current mode. The
 * mode's configure message supplies the answer message and the registry value name, so it has to
 * arrive before the remembered row is selected or OK is pressed. OK sends the selected row index
 * under that answer message and then stores the index for the next visit. Every way out goes
 * through a posted removal, and the methods may still touch members after posting it.
 */
#include "ui/windows/login/UISelectServerWnd.h"

#include <optional>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/ClientInfoConfig.h"
#include "framework/CSoundMgr.h"
#include "net/CReplayFileMgr.h"
#include "net/CReplayMgr.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "script/MsgStr.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIServerListBox.h"

namespace {

using platform::RegistryRoot;

// One bitmap button of the window: three faces from "유저인터페이스\" + base
// name (+ "_a", "_b") + ".bmp", its id and where it goes.
struct ServerButtonSpec {
    const char* baseName;
    int32_t id;
    int32_t x;
    int32_t bottomOffset;  // the button's y is the window height minus this
};

// In creation order; the replay button is placed apart, outside the window.
constexpr ServerButtonSpec kServerButtons[] = {
    {"btn_ok", UISelectServerWnd::kOkId, 189, 24},
    {"btn_cancel", UISelectServerWnd::kCancelId, 234, 24},
    {"login_interface\\btn_exit", UISelectServerWnd::kExitId, 434, 24},
};
constexpr const char* kReplayButtonBase = "replay_interface\\btn_replay";
constexpr int32_t kReplayButtonPos = -100;

constexpr int32_t kListLeft = 12;
constexpr int32_t kListTop = 22;
constexpr int32_t kListBackColour = 240;

// The three faces are set before Create because the button's size is taken from the largest bitmap
// loaded so far. For "btn_ok" the hover face is "유저인터페이스\btn_ok_a.bmp". The result has no position
// or parent yet: the caller moves it and adds it as a child.
UIBitmapButton* MakeButton(const char* baseName, int32_t id) {
    const std::string base = std::string("유저인터페이스\\") + baseName;
    auto* button = new UIBitmapButton();
    button->SetBitmapName((base + ".bmp").c_str(), UIButton::kStateNormal);
    button->SetBitmapName((base + "_a.bmp").c_str(), UIButton::kStateHover);
    button->SetBitmapName((base + "_b.bmp").c_str(), UIButton::kStatePressed);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->m_id = id;
    return button;
}

// Without a current mode the message is dropped, and callers are not told.
void SelectServerSendToMode(int32_t message, intptr_t a1 = 0) {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(message, a1, 0, 0);
}

}  // namespace

UISelectServerWnd::UISelectServerWnd() : UIPlainFrameWnd("UISelectServerWnd", "") { m_defPushId = kOkId; }

UISelectServerWnd::~UISelectServerWnd() = default;

void UISelectServerWnd::OnCreate(int32_t w, int32_t h) {
    m_listBox = new UIServerListBox();
    // The list is inset by 12 on both sides, so a window 280 wide gets a list 256 wide. It starts
    // at 22 and is h - 55 high, so it ends at h - 33, which is 9 above the buttons at h - 24.
    m_listBox->Create(kListLeft, kListTop, w - 2 * kListLeft, h - 55, 0);
    m_listBox->m_backColorR = kListBackColour;
    m_listBox->m_backColorG = kListBackColour;
    m_listBox->m_backColorB = kListBackColour;
    // The list has the same id as the OK button, 169. OnCommand looks at the id alone, so a
    // command with this id answers the selection whichever control sent it.
    m_listBox->m_id = kListId;
    AddChild(m_listBox);

    for (const ServerButtonSpec& spec : kServerButtons) {
        UIBitmapButton* button = MakeButton(spec.baseName, spec.id);
        button->Move(spec.x, h - spec.bottomOffset);
        AddChild(button);
        // Kept because kMsgShowExitButton later moves this button from x 434 to x 234.
        if (spec.id == kExitId) m_exitButton = button;
    }
    UIBitmapButton* replay = MakeButton(kReplayButtonBase, kReplayId);
    replay->Move(kReplayButtonPos, kReplayButtonPos);
    AddChild(replay);
}

void UISelectServerWnd::OnDestroy() {}

void UISelectServerWnd::OnDraw() {
    const CMode* login = g_modeHost.GetLoginMode();
    // Without a login mode the ordinary title is used.
    const bool alternative = login != nullptr && login->GetSubState() == kAlternativeTitleSubState;
    DrawTitleBar(true, MsgStr(alternative ? kAlternativeTitleMsg : kTitleMsg), 0);
    DrawPanelBack(17, 0, nullptr);
    DrawButtonBar(2, 0, 1);
}

intptr_t UISelectServerWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    switch (message) {
        case kMsgConfigure:
            Configure(static_cast<int32_t>(a1), reinterpret_cast<const char*>(a2));
            return 0;
        case kMsgSelectLastChoice:
            // Selects whatever m_lastChoice holds at this moment: row 0 until Configure has run,
            // afterwards the saved or fallback choice.
            if (m_listBox != nullptr) m_listBox->SendMsg(this, UIListBox::kMsgSelectRow, m_lastChoice);
            return 0;
        case UIListBox::kMsgSelectUp:
        case UIListBox::kMsgSelectDown:
            return m_listBox != nullptr ? m_listBox->SendMsg(sender, message, a1, a2, a3, a4) : 0;
        case kMsgShowExitButton:
            // Only x changes; y stays where OnCreate put it, since it depends on the window
            // height.
            if (m_exitButton != nullptr) m_exitButton->Move(kExitButtonShownX, m_exitButton->m_y);
            Invalidate();
            return 0;
        case kWndMsgCommand:
            OnCommand(static_cast<int32_t>(a1));
            return 0;
        default:
            return UIPlainFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UISelectServerWnd::Configure(int32_t answerMessage, const char* registryValueName) {
    m_answerMessage = answerMessage;
    m_registryValueName = registryValueName != nullptr ? registryValueName : "";
    // The client's service type is the fallback and must be set first, because the early return
    // below leaves it in force. With service type 1 and a saved value of 3 the choice becomes 3;
    // with no key or no saved value it stays 1.
    m_lastChoice = GetClientState().m_serviceType;
    const platform::SettingsStore* store = platform::GetServices().settings;
    if (store == nullptr || !store->KeyExists(RegistryRoot::LocalMachine, kProductRegistryKey)) return;
    const std::optional<uint32_t> saved =
        platform::ReadDword(*store, RegistryRoot::LocalMachine, kProductRegistryKey, m_registryValueName);
    if (saved) m_lastChoice = static_cast<int32_t>(*saved);
}

void UISelectServerWnd::OnCommand(int32_t id) {
    switch (id) {
        case kOkId:
            AnswerSelection();
            break;
        case kCancelId:
            // The removal is only posted, so the window still exists while the mode handles the
            // message that follows.
            g_windowMgr.PostRemoveWindow(this);
            SelectServerSendToMode(kModeMsgBackFromList);
            break;
        case kExitId:
            AskToQuit();
            break;
        case kReplayId:
            StartReplayList();
            break;
        default:
            break;
    }
}

void UISelectServerWnd::AnswerSelection() {
    if (m_listBox == nullptr) return;
    // A list that holds no such row (an empty one still says row 0) has no
    // choice to answer.
    const int32_t selected = m_listBox->m_selected;
    // With three rows, 0 to 2 pass. Anything else returns before the removal is posted, so the
    // window stays open and nothing is sent or saved.
    if (selected < 0 || selected >= m_listBox->GetItemCount()) return;
    g_windowMgr.PostRemoveWindow(this);
    // The answer is the zero-based row index, sent under the message number that Configure stored.
    SelectServerSendToMode(m_answerMessage, selected);
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayWave(CSoundMgr::kButtonSoundName, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
    // Updated only after the range check, so a refused OK never replaces the remembered choice.
    m_lastChoice = selected;
    SaveLastChoice();
}

void UISelectServerWnd::AskToQuit() {
    // ModalMsgBox returns the player's answer, so nothing below runs until the box is closed. Any
    // answer but yes leaves the window as it was.
    if (g_windowMgr.ModalMsgBox(MsgStr(kExitQuestionMsg), 2, 1, 0, 0) != kAnswerYes) return;
    SelectServerSendToMode(kModeMsgQuit);
    g_windowMgr.PostRemoveWindow(this);
}

void UISelectServerWnd::StartReplayList() {
    CReplayFileMgr& files = CReplayFileMgr::GetInstance();
    // The replay manager, account id and sex are filled in before the mode is told, so they are
    // already in place when it handles the replay list message.
    files.SetReplayMgr(&CReplayMgr::GetInstance());
    CClientState& state = GetClientState();
    files.m_viewerAccountId = state.m_aid;
    files.m_viewerSex = state.GetSex();
    SelectServerSendToMode(kModeMsgReplayList);
    g_windowMgr.PostRemoveWindow(this);
}

void UISelectServerWnd::SaveLastChoice() const {
    platform::SettingsStore* store = platform::GetServices().settings;
    // Creating the key here lets the first save work on a machine where Configure found none. If
    // there is no store or the key cannot be made, the choice lives only in m_lastChoice.
    if (store == nullptr || !store->CreateKey(RegistryRoot::LocalMachine, kProductRegistryKey)) return;
    platform::WriteDword(*store, RegistryRoot::LocalMachine, kProductRegistryKey, m_registryValueName,
                         static_cast<uint32_t>(m_lastChoice));
}
