/*
 * Runs the login mode frame by frame and holds the connection and waiting steps its other code
 * shares. Each update handles input and windows first, then packets, time-outs and pings, and
 * draws last. A change of sub-state lands in OnChangeState, which resets the login state and runs
 * the matching entry action. Requests to a server are bracketed by StartWait and EndWait, and
 * CheckTimeouts drops the connection when the stamp they share grows too old. OnInit and OnExit
 * form a pair: the language setting saved by one is put back by the other.
 */
#include "mode/CLoginMode.h"

#include <algorithm>
#include <cstring>

#include "3dlib/CRenderer.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "app/LaunchSettings.h"
#include "app/MainWindow.h"
#include "data/CPlayerNameDictionary.h"
#include "framework/CFrameCtrl.h"
#include "framework/CLanguage.h"
#include "framework/CMouse.h"
#include "framework/CPacketKeyGen.h"
#include "framework/CTimeScheduler.h"
#include "mode/ModeInternals.h"
#include "net/CMorConnection.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/guild/CEntryQueueMgr.h"

namespace {

constexpr int32_t kLongWaitServiceTypeA = 5;
constexpr int32_t kLongWaitServiceTypeB = 7;

}  // namespace

CLoginMode::CLoginMode() = default;

// Repeats the wipe of OnExit, so the passwords are also cleared when the mode is destroyed without
// having been exited.
CLoginMode::~CLoginMode() { WipeSecrets(); }

void CLoginMode::KeepPendingNameChange(uint32_t characterId, const std::string& name) {
    m_pendingNameChange.characterId = characterId;
    // Clearing the whole array first removes the tail of an earlier, longer name: after
    // "Alexander", storing "Bob" leaves three letters and zeros, not "Bobxander".
    m_pendingNameChange.name.fill(0);
    std::copy_n(name.begin(), std::min(name.size(), m_pendingNameChange.name.size()),
                m_pendingNameChange.name.begin());
}

int CLoginMode::Run() { return RunFrameLoop(true); }

void CLoginMode::OnInit(const char* /*worldName*/) {
    GetModeFrameCtrl().Reset();
    CClientState& state = GetClientState();
    state.PreloadCommonSprites();
    LanguageSettings& language = GetLanguageSettings();
    // The setting is global, so its old value must be read before the next line clears it; OnExit
    // restores it for the modes that follow.
    m_savedLayoutCodePage = language.layoutCodePage;
    language.layoutCodePage = false;
    state.ResetBodyOverrides(true, true, true);
    g_bDealReturnEnabled = 0;
    if (CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance()) queue->ClearCurrent();
    SetNextSubState(GetLaunchSettings().loginFirstSubState);
}

void CLoginMode::OnExit() {
    if (g_renderer != nullptr) g_renderer->ReleaseSpritePages();
    GetLanguageSettings().layoutCodePage = m_savedLayoutCodePage;
    g_windowMgr.DeleteWindow(kWaitWnd);
    // After a hand-over to the map server the game mode goes on using the connection, so it is
    // closed only when m_keepConnection is unset.
    if (!m_keepConnection) CloseConnection();
    WipeSecrets();
}

void CLoginMode::OnUpdate() {
    PumpWindowMessages();
    g_mouse.Update();
    g_windowMgr.ProcessInput();
    g_windowMgr.ProcessWindows();
    // A modal box runs frames of this mode: the server's packets and the
    // time-outs wait until it is answered, so that no second box opens
    // inside the first.
    if (!g_windowMgr.IsModalBoxOpen() && !m_handedOver) {
        PollPackets();
        CheckTimeouts();
        SendCharServerPing();
    }
    if (CTimeScheduler* scheduler = CTimeScheduler::GetInstance()) scheduler->Run();
    ExpireBalloon();
    Draw();
}

void CLoginMode::Draw() {
    if (g_renderer == nullptr) return;
    g_renderer->ClearScreen(true);
    g_windowMgr.DrawLoginBackdrop();
    g_windowMgr.DrawLoginCodeText();
    g_windowMgr.RenderWallpaper();
    g_windowMgr.Render();
    DrawCursor();
    DrawFadeIn();
    // Without a visible screen (a headless run) the frame's draws are dropped
    // instead of rasterised: nobody sees them, and rasterising the whole login
    // screen in software every frame would keep an idle run busy.
    if (!g_modeHost.IsScreenShown()) {
        g_renderer->ClearRenderLists();
    } else if (g_renderer->DrawScene()) {
        g_renderer->Flip(false);
    }
    if (IsScreenshotPending()) TakeScreenshot();
}

void CLoginMode::OnChangeState(int subState) {
    // Both resets run for every sub-state, even for a number the switch does not know, and come
    // before the entry action so that they cannot undo what it sets up.
    GetClientState().ResetLoginState();
    if (CPlayerNameDictionary* names = CPlayerNameDictionary::GetInstance()) names->Clear();
    switch (subState) {
        case kSubStateNotice:
            return EnterNotice();
        case kSubStateAgreement:
            return EnterAgreement();
        case kSubStateConnectionChoice:
            return EnterConnectionChoice();
        case kSubStateAccountLogin:
            return EnterAccountLogin();
        case kSubStateOneTimePassword:
            return EnterOneTimePassword();
        case kSubStateConnecting:
            return EnterConnecting();
        case kSubStateServerList:
            // The server and zone lists share one entry action; they differ in the message that
            // reports the chosen row and in the registry value name.
            return EnterServerList(kMsgServerChosen, "NUMSERVER");
        case kSubStateZoneList:
            return EnterServerList(kMsgZoneChosen, "NUMZONE");
        case kSubStateCharServer:
            return EnterCharServer();
        case kSubStateCharSelect:
            return EnterCharSelect();
        case kSubStateUnifiedServer:
            g_windowMgr.MakeWindow(kUnifiedServerWnd);
            return;
        case kSubStateMakeChar:
            return EnterMakeChar();
        case kSubStateMapServer:
            return EnterMapServer();
        case kSubStateReplayList:
            return EnterReplayList();
        case kSubStateReplayFile:
            return EnterReplayFile();
        default:
            return;
    }
}

const CharacterRecord* CLoginMode::FindCharacterBySlot(int32_t slot) const {
    for (const CharacterRecord& record : m_characters) {
        // The pointer refers into m_characters, so it is valid only until that vector is changed;
        // callers should use it at once and not store it.
        if (record.Slot() == slot) return &record;
    }
    return nullptr;
}

bool CLoginMode::ConnectTo(const std::string& address, uint16_t port, const std::string& domain,
                           int32_t keyKind) {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return false;
    CloseConnection();
    // Counted before the attempt, so a failed connect also changes the number and a packet loop
    // can tell that its old connection is gone.
    ++m_connectCount;
    ConnectionTarget& target = GetClientState().m_connectionTarget;
    // Overlong texts are cut to the target's limits rather than refused; an empty one passes
    // through unchanged.
    target.address = address.substr(0, ConnectionTarget::kMaxAddressLength);
    target.port = port;
    target.domain = domain.substr(0, ConnectionTarget::kMaxDomainLength);
    if (!connection->Connect(target)) {
        CloseConnection();
        return false;
    }
    // The key sequence is restarted only once the connect has succeeded, and before the caller can
    // send its first packet.
    if (CPacketKeyGen* keys = InstanceCPacketKeyGen()) keys->NextKey(keyKind);
    return true;
}

// Without a connection object the packet is dropped silently; a wait begun for its answer then
// ends through CheckTimeouts.
void CLoginMode::SendPacket(const std::vector<uint8_t>& packet) {
    if (CMorConnection* connection = CMorConnection::GetInstance())
        connection->Send(static_cast<int32_t>(packet.size()), packet.data());
}

void CLoginMode::StartWait() {
    g_windowMgr.MakeWindow(kWaitWnd);
    // The stamp restarts with each wait, so a second request gets the full time again.
    m_stateTime = Now();
    m_waiting = true;
}

void CLoginMode::EndWait() {
    g_windowMgr.DeleteWindow(kWaitWnd);
    m_waiting = false;
}

uint32_t CLoginMode::WaitTimeout() const {
    const int32_t serviceType = GetClientState().m_serviceType;
    const bool longWait = serviceType == kLongWaitServiceTypeA || serviceType == kLongWaitServiceTypeB;
    return longWait ? kLongWaitTimeout : kWaitTimeout;
}

void CLoginMode::CheckTimeouts() {
    // Unsigned subtraction stays right when the millisecond clock wraps: a stamp of 0xFFFFFFF0 and
    // a clock of 0x10 give 32 ms.
    const uint32_t elapsed = Now() - m_stateTime;
    // The 60-second limit covers the user's typing only. Once the password is sent, m_waiting is
    // set and the wait limit applies instead, counted from the new stamp.
    const bool oneTimePasswordExpired =
        m_subMode == kSubStateOneTimePassword && !m_waiting && elapsed >= kOneTimePasswordTimeout;
    const bool waitExpired = m_waiting && elapsed >= WaitTimeout();
    if (oneTimePasswordExpired || waitExpired) DropConnection();
}

void CLoginMode::CloseConnection() {
    // Cleared ahead of the null test, so the ping schedule is reset even when there is no
    // connection object.
    m_nextPingTime = 0;
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    // Held packets are discarded and holding is switched off before the disconnect, so neither
    // carries over to the next server.
    connection->DiscardHeld();
    connection->SetHoldSend(false);
    connection->Disconnect();
}

void CLoginMode::DropConnection() {
    // The wait must end before the box opens: with m_waiting still set, the same time-out would
    // fire again in a later frame.
    EndWait();
    CloseConnection();
    if (g_windowMgr.ModalMsgBox(MsgStr(kMsgStrConnectFailed)) != kStayAnswer)
        SetNextSubState(kSubStateAccountLogin);
}

// Unlike DropConnection this leaves the connection open, so the user can correct the input and try
// again on the same server.
void CLoginMode::Refuse(const std::string& text, int32_t subState) {
    EndWait();
    g_windowMgr.ModalMsgBox(text.c_str());
    if (subState >= 0) SetNextSubState(subState);
}

void CLoginMode::OnMalformedPacket() { DropConnection(); }

void CLoginMode::WipeSecrets() {
    // Volatile stores so that the clearing of a dying object is kept.
    auto wipe = [](char* bytes, size_t size) {
        volatile char* target = bytes;
        for (size_t i = 0; i < size; ++i) target[i] = 0;
    };
    wipe(m_password.data(), m_password.size());
    wipe(m_oneTimePassword.data(), m_oneTimePassword.size());
}
