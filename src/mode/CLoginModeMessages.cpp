// The login mode's messages: the requests of the login windows.

#include <algorithm>
#include <cstring>

#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "app/ClientInfoConfig.h"
#include "app/LaunchSettings.h"
#include "mode/CLoginMode.h"
#include "mode/packets/CharServerPackets.h"
#include "net/CMorConnection.h"
#include "net/CReplayFileMgr.h"
#include "net/CReplayMgr.h"

namespace {

// Message arguments carry pointers as integers; the sender must keep the text alive until SendMsg
// returns.
const char* TextOf(intptr_t arg) { return reinterpret_cast<const char*>(arg); }

// N is deduced from the field, so the limit handed to the copy follows the array's declared size:
// 5 for m_accountClass, 25 for m_password.
template <size_t N>
void Keep(std::array<char, N>& field, intptr_t text) {
    CopyBounded(field.data(), field.size(), TextOf(text));
}

}  // namespace

// Requests that only store or start something return 0. The getters return pointers to the mode's
// own data as integers, so these must not be used after the mode is gone. Messages without a case
// go on to CMode.
intptr_t CLoginMode::SendMsg(int message, intptr_t arg1, intptr_t arg2, intptr_t arg3, intptr_t /*arg4*/) {
    switch (message) {
        case kMsgBack:
            // With any other argument the message is accepted but changes nothing.
            if (arg1 == kLoginMsgBackToCharacterList) SetNextSubState(kSubStateCharSelect);
            return 0;
        case kMsgConnectionClosed:
        case kMsgDisconnect:
            // This shows a modal box, so the sender gets control back only after the user has
            // answered it.
            DropConnection();
            return 0;
        case kMsgGetCharacterRecord:
            return reinterpret_cast<intptr_t>(FindCharacterBySlot(static_cast<int32_t>(arg1)));
        case kMsgSendOneTimePassword:
            // No request of the account server carries the one-time password;
            // the mode waits for the server's answer to the login.
            StartWait();
            return 0;
        case kMsgServerChosen:
            // A row outside the list leaves both the chosen server and the sub-state as they are;
            // with three servers only 0 to 2 are accepted.
            if (GameSession& session = GetGameSession();
                arg1 >= 0 && static_cast<size_t>(arg1) < session.servers.size()) {
                session.chosenServer = session.servers[static_cast<size_t>(arg1)];
                SetNextSubState(kSubStateCharServer);
            }
            return 0;
        case kMsgZoneChosen:
            SetNextSubState(kSubStateCharServer);
            return 0;
        case kMsgBackFromList:
            // Closed first, so the account login does not start with the old server's connection
            // still open.
            CloseConnection();
            SetNextSubState(kSubStateAccountLogin);
            return 0;
        case kMsgKeepPassword:
            Keep(m_password, arg1);
            return 0;
        case kMsgKeepAccount:
            Keep(m_accountName, arg1);
            // The mode's own copy has room for one character more than the client state takes: a
            // 24-character name arrives there with 23, a shorter one ends at its zero.
            GetClientState().m_accountName.assign(m_accountName.data(),
                                                  strnlen(m_accountName.data(), kStateAccountNameLength));
            return 0;
        case kMsgDeleteCharacter:
            DeleteSelectedCharacter();
            return 0;
        case kMsgLeaveCharacterSelect:
            SetNextSubState(kSubStateCharServer);
            return 0;
        case kMsgKeepDeleteEmail:
            Keep(m_deleteEmail, arg1);
            return 0;
        case kMsgGetNewCharName:
            return reinterpret_cast<intptr_t>(m_newCharName.data());
        case kLoginMsgMakeCharacter:
            SetNextSubState(kSubStateMakeChar);
            return 0;
        case kLoginMsgStoreNewCharName:
            Keep(m_newCharName, arg1);
            return 0;
        case kLoginMsgGetMakeCharValues:
            // Returning 0 until values have been stored lets the window tell "nothing kept yet"
            // from eight values that are all zero.
            return m_hasMakeCharValues ? reinterpret_cast<intptr_t>(m_makeCharValues.data()) : 0;
        case kLoginMsgStoreMakeCharValues:
            // A null argument keeps the values stored earlier and does not mark any as present.
            if (arg1 == 0) return 0;
            // The sender must supply a full array of eight 32-bit values, since 32 bytes are read
            // whatever it points to.
            std::memcpy(m_makeCharValues.data(), reinterpret_cast<const int32_t*>(arg1),
                        sizeof(int32_t) * m_makeCharValues.size());
            m_hasMakeCharValues = true;
            return 0;
        case kMsgBackToConnectionChoice:
            CloseConnection();
            SetNextSubState(kSubStateConnectionChoice);
            return 0;
        case kMsgLanguageChosen:
            ChooseLanguage(static_cast<int32_t>(arg1));
            return 0;
        case kMsgConnectionChosen:
            ChooseConnection(static_cast<int32_t>(arg1));
            return 0;
        case kMsgKeepOneTimePassword:
            Keep(m_oneTimePassword, arg1);
            return 0;
        case kMsgBackFromReplayList:
            BackFromReplayList();
            return 0;
        case kMsgReplayList:
            SetNextSubState(kSubStateReplayList);
            return 0;
        case kMsgStartPlayback:
            StartPlayback();
            return 0;
        case kMsgNoticeStep:
            NoticeStep();
            return 0;
        case kMsgRequestSubState:
            // The number is not checked here; for one that OnChangeState does not know, no entry
            // action runs.
            SetNextSubState(static_cast<int>(arg1));
            return 0;
        case kMsgKeepAccountClass:
            Keep(m_accountClass, arg1);
            return 0;
        // Handled explicitly so that the message does not reach the base class.
        case kMsgNoticeOk:
            return 0;
        default:
            return CMode::SendMsg(message, arg1, arg2, arg3);
    }
}

void CLoginMode::ChooseConnection(int32_t row) {
    SelectConnection(row);
    SetNextSubState(kSubStateAccountLogin);
}

void CLoginMode::ChooseLanguage(int32_t row) {
    // Row 0 is the service's own language, row 1 English.
    g_isLocalLanguage = row == 0 ? 1 : 0;
    CClientState& state = GetClientState();
    state.m_rightToLeftText = g_isLocalLanguage;
    // The language flag and text direction are set before the reload, so the tables are read with
    // the new choice already in place.
    state.ReloadLanguageTables();
    // The same row then selects the connection, so the language list must be in the order of the
    // connections.
    ChooseConnection(row);
}

void CLoginMode::DeleteSelectedCharacter() {
    // Only the slot is taken from the shared record; the character id comes from the account's own
    // list. With no character in that slot, nothing is sent and no wait begins.
    const CharacterRecord* record = FindCharacterBySlot(g_newCharacterRecord[CharacterRecord::kSlotOffset]);
    if (record == nullptr) return;
    StartWait();
    // The e-mail is the one kept by an earlier kMsgKeepDeleteEmail, so that message must come
    // before the delete request.
    SendPacket(BuildDeleteCharacter(record->CharacterId(), m_deleteEmail.data()));
}

void CLoginMode::StartPlayback() {
    CReplayMgr& replay = CReplayMgr::GetInstance();
    // Playback is paused before the mode switch, so it does not run on while the game mode is
    // being set up.
    replay.SetSpeedMode(CReplayMgr::kModePaused);
    CReplayFileMgr& files = CReplayFileMgr::GetInstance();
    CClientState& state = GetClientState();
    // The game mode is entered as the recorded viewer: account id and sex come from the replay
    // file, not from a login.
    state.m_aid = files.m_viewerAccountId;
    state.SetSex(files.m_viewerSex);
    // From here on, OnUpdate skips packets, time-outs and pings in any frame this mode still runs.
    m_handedOver = true;
    g_modeHost.Switch(MODE_GAME, WorldNameOf(replay.GetFileInfo().mapName).c_str());
}

void CLoginMode::BackFromReplayList() {
    // A client launched for replays has no server list to go back to, so leaving the list quits;
    // the return keeps a new sub-state from being requested as well.
    if (GetLaunchSettings().replayMode) {
        SendMsg(MM_QUIT);
        return;
    }
    SetNextSubState(kSubStateServerList);
}

void CLoginMode::NoticeStep() {
    const CClientState& state = GetClientState();
    // The first sub-state is worked out again from the service and server types. Only the
    // agreement is singled out; every other result, the notice included, leads on to the
    // connection choice.
    const bool agreement =
        ChooseLoginFirstSubState(state.m_serviceType, state.m_serverType) == kSubStateAgreement;
    SetNextSubState(agreement ? kSubStateAgreement : kSubStateConnectionChoice);
}
