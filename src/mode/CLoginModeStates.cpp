// The entry actions of the login mode's sub-states.

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "app/LaunchSettings.h"
#include "contents/emblem/CEmblemDataMgr.h"
#include "contents/userdata/CAccountLinkedUserDataMgr.h"
#include "contents/userdata/CCharacterLinkedUserDataMgr.h"
#include "framework/CPacketKeyGen.h"
#include "mode/CLoginMode.h"
#include "mode/GameSession.h"
#include "mode/packets/AccountServerPackets.h"
#include "mode/packets/CharServerPackets.h"
#include "net/CMorConnection.h"
#include "net/CReplayFileMgr.h"
#include "net/CReplayMgr.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "resource/CXmlNode.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIServerListBox.h"
#include "ui/windows/feature1/CQuoroSystemMgr.h"
#include "ui/windows/login/UISelectServerWnd.h"
#include "ui/windows/replay/UISelectReplayDataWnd.h"

namespace {

// Window messages of the login windows.
constexpr int32_t kWndMsgSetOkMessage = 80;
constexpr int32_t kWndMsgButton = 6;
constexpr int32_t kSecondPasswordChangeButton = 277;
constexpr int32_t kSecondPasswordOkButton = 169;
// The second-password state codes of the character server.
constexpr int32_t kSecondPasswordAccepted = 0;
constexpr int32_t kSecondPasswordAsk = 2;
constexpr int32_t kSecondPasswordAskOrChange = 3;
constexpr int32_t kSecondPasswordMakeAndChange = 4;
constexpr int32_t kSecondPasswordMake = 5;
// The service type whose connection choice is a choice of language.
constexpr int32_t kTwoLanguageServiceType = 19;
// The client type byte of the login requests.
constexpr uint8_t kClientType = 0;

// The rows of the connection choice: each "connection" entry's domain, or
// its address when it has no domain.
std::vector<std::string> ConnectionRows() {
    std::vector<std::string> rows;
    CXmlNode* root = GetClientInfoRoot();
    if (root == nullptr) return rows;
    for (CXmlNode* entry = root->FindChild("connection"); entry != nullptr;
         entry = entry->FindSibling("connection")) {
        CXmlNode* domain = entry->FindChild("domain");
        CXmlNode* address = entry->FindChild("address");
        if (domain != nullptr && !domain->GetText().empty()) {
            rows.push_back(domain->GetText());
        } else {
            rows.push_back(address != nullptr ? address->GetText() : std::string());
        }
    }
    return rows;
}

// The account server's port from the client-info text; 0 when it is no port.
uint16_t ToPort(const std::string& text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > 0xFFFF) return 0;
    return static_cast<uint16_t>(value);
}

}  // namespace

void CLoginMode::EnterNotice() {
    if (UIWindow* notice = g_windowMgr.MakeWindow(kNoticeConfirmWnd))
        notice->SendMsg(nullptr, kWndMsgSetOkMessage, kMsgNoticeStep);
}

void CLoginMode::EnterAgreement() { g_windowMgr.MakeWindow(kAgreementWnd); }

void CLoginMode::EnterConnectionChoice() {
    const std::vector<std::string> rows = ConnectionRows();
    if (rows.size() <= 1) {
        SetNextSubState(kSubStateAccountLogin);
        return;
    }
    const bool languages = GetClientState().m_serviceType == kTwoLanguageServiceType;
    OpenListWindow(languages ? kMsgLanguageChosen : kMsgConnectionChosen, "NUMACCOUNT", rows);
}

void CLoginMode::EnterAccountLogin() {
    EndWait();
    // The web services' records of the previous login are forgotten.
    if (CAccountLinkedUserDataMgr* account = CAccountLinkedUserDataMgr::GetInstance()) account->LoadServiceUrls();
    if (CCharacterLinkedUserDataMgr* character = CCharacterLinkedUserDataMgr::GetInstance())
        character->SelectServiceUrls();
    if (CEmblemDataMgr* emblems = CEmblemDataMgr::GetInstance()) emblems->LoadServiceUrls();
    GetClientState().m_storeInfoBackup.Reset();
    if (GetLaunchSettings().autoLogin) {
        SetNextSubState(kSubStateConnecting);
        return;
    }
    g_windowMgr.MakeWindow(kLoginWnd);
}

void CLoginMode::EnterOneTimePassword() {
    m_stateTime = platform::GetClock().TimeGetTime();
    g_windowMgr.MakeWindow(kOneTimePasswordWnd);
}

void CLoginMode::EnterConnecting() {
    GetGameSession().Clear();
    StartWait();
    const ClientInfo& info = GetClientInfo();
    if (!ConnectTo(info.serverAddress, ToPort(info.serverPort), info.domain,
                   CPacketKeyGen::kResetLoginServer)) {
        DropConnection();
        return;
    }
    const LaunchSettings& launch = GetLaunchSettings();
    const int32_t serviceType = GetClientState().m_serviceType;
    std::optional<std::vector<uint8_t>> request;
    if (launch.autoLogin) {
        request = BuildTokenLoginRequest({static_cast<uint32_t>(info.version), launch.autoLoginAccount,
                                          launch.autoLoginToken, serviceType, kClientType, launch.pcFlag});
    } else {
        request = BuildLoginRequest({static_cast<uint32_t>(info.version), m_accountName.data(),
                                     m_password.data(), serviceType, kClientType, launch.pcFlag});
    }
    // The password is not needed again: a new login asks for it anew.
    WipeSecrets();
    if (!request) {
        DropConnection();
        return;
    }
    SendPacket(*request);
    std::fill(request->begin(), request->end(), uint8_t{0});
}

void CLoginMode::EnterServerList(int32_t answerMessage, const char* registryValue) {
    EndWait();
    std::vector<std::string> rows;
    for (const LoginServerEntry& server : GetGameSession().servers) {
        rows.push_back(server.name + " (" + std::to_string(server.userCount) + ")");
    }
    OpenListWindow(answerMessage, registryValue, rows);
}

void CLoginMode::OpenListWindow(int32_t answerMessage, const char* registryValue,
                                const std::vector<std::string>& rows) {
    UIWindow* window = g_windowMgr.MakeWindow(kServerListWnd);
    if (window == nullptr) return;
    window->SendMsg(nullptr, UISelectServerWnd::kMsgConfigure, answerMessage,
                    reinterpret_cast<intptr_t>(registryValue));
    if (auto* list = dynamic_cast<UISelectServerWnd*>(window);
        list != nullptr && list->GetListBox() != nullptr) {
        for (const std::string& row : rows) list->GetListBox()->AddItem(row.c_str());
    }
    window->SendMsg(nullptr, UISelectServerWnd::kMsgSelectLastChoice);
    window->SendMsg(nullptr, UISelectServerWnd::kMsgShowExitButton);
}

void CLoginMode::EnterCharServer() {
    g_windowMgr.DeleteWindow(kCharSelectWnd);
    m_characters.clear();
    m_numChar = 0;
    m_secondPasswordState = 0;
    StartWait();
    // The chosen world outlives the login mode: a return from the map
    // enters the same character server.
    const std::optional<LoginServerEntry>& server = GetGameSession().chosenServer;
    if (!server) {
        DropConnection();
        return;
    }
    CClientState& state = GetClientState();
    state.m_serverName = server->name;
    state.m_loginServerName = server->name;
    if (!ConnectTo(server->address, server->port, "", CPacketKeyGen::kResetLoginServer)) {
        DropConnection();
        return;
    }
    CMorConnection::GetInstance()->m_rawPrefix = true;
    SendPacket(BuildCharServerEnter(static_cast<uint32_t>(state.m_aid), state.m_loginCode1,
                                    state.m_loginCode2, static_cast<uint8_t>(state.m_sex)));
    if (CAccountLinkedUserDataMgr* account = CAccountLinkedUserDataMgr::GetInstance())
        account->RequestLoad(static_cast<uint32_t>(state.m_aid), state.m_serverName);
    m_nextPingTime = platform::GetClock().TimeGetTime() + kCharServerPingInterval;
}

void CLoginMode::EnterCharSelect() {
    EndWait();
    // The mailbox of the character the player leaves is forgotten.
    if (CQuoroSystemMgr* mail = CQuoroSystemMgr::GetInstance()) mail->Clear();
    g_windowMgr.MakeWindow(kCharSelectWnd);
}

void CLoginMode::EnterMakeChar() {
    StartWait();
    SendPacket(BuildMakeCharacter(g_newCharacterRecord, static_cast<uint8_t>(GetClientState().m_sex)));
}

void CLoginMode::EnterMapServer() {
    const uint8_t slot = g_newCharacterRecord[CharacterRecord::kSlotOffset];
    const CharacterRecord* record = FindCharacterBySlot(slot);
    if (record == nullptr) {
        SetNextSubState(kSubStateCharSelect);
        return;
    }
    g_windowMgr.ResetShowFlags(record->bytes.data(), record->bytes.size());
    StartWait();
    SendPacket(BuildSelectCharacter(slot));
    const CClientState& state = GetClientState();
    if (CCharacterLinkedUserDataMgr* character = CCharacterLinkedUserDataMgr::GetInstance())
        character->RequestLoad(static_cast<uint32_t>(state.m_aid), record->CharacterId(), state.m_serverName);
}

void CLoginMode::EnterReplayList() {
    CReplayFileMgr& files = CReplayFileMgr::GetInstance();
    files.SetReplayMgr(&CReplayMgr::GetInstance());
    files.RefreshFileList();
    auto* window = dynamic_cast<UISelectReplayDataWnd*>(g_windowMgr.MakeWindow(kReplayListWnd));
    if (window == nullptr || window->m_list == nullptr) return;
    for (const std::string& name : files.GetFileList()) window->m_list->AddItem(name.c_str());
}

void CLoginMode::EnterReplayFile() {
    CReplayFileMgr& files = CReplayFileMgr::GetInstance();
    files.SetReplayMgr(&CReplayMgr::GetInstance());
    files.RefreshFileList();
    const std::vector<std::string>& list = files.GetFileList();
    const std::string& wanted = GetLaunchSettings().replayFileName;
    int32_t found = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == wanted) found = static_cast<int32_t>(i);
    }
    if (found < 0 || !files.SelectEntry(found) || files.OpenReplayFile() != 1) {
        SetNextSubState(kSubStateReplayList);
        return;
    }
    StartPlayback();
}

void CLoginMode::ApplySecondPasswordCode(int32_t code) {
    g_windowMgr.DeleteWindow(kSecondPasswordInputWnd);
    if (code == kSecondPasswordAccepted) {
        m_secondPasswordState = 1;
        return;
    }
    UIWindow* window = nullptr;
    switch (code) {
        case kSecondPasswordAsk:
            g_windowMgr.MakeWindow(kSecondPasswordInputWnd);
            break;
        case kSecondPasswordAskOrChange:
            window = g_windowMgr.MakeWindow(kSecondPasswordInputWnd);
            if (window != nullptr) window->SendMsg(nullptr, kWndMsgButton, kSecondPasswordChangeButton);
            break;
        case kSecondPasswordMakeAndChange:
            m_newSecondPassword = 1;
            window = g_windowMgr.MakeWindow(kSecondPasswordEditWnd);
            if (window != nullptr) {
                window->SendMsg(nullptr, kWndMsgButton, kSecondPasswordChangeButton);
                window->SendMsg(nullptr, kWndMsgButton, kSecondPasswordOkButton);
            }
            break;
        case kSecondPasswordMake:
            m_newSecondPassword = 1;
            g_windowMgr.MakeWindow(kSecondPasswordEditWnd);
            break;
        default:
            break;
    }
}
