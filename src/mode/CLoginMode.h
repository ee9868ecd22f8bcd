#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/CMode.h"
#include "data/CharacterRecord.h"
#include "mode/GameSession.h"
#include "ui/UILoginModeLink.h"

class CMorConnection;

// The login mode: account login, the choice of world, the second password,
// the character selection, creation, deletion and rename, the hand-over to
// the map server, and the replay list. It runs a machine of sub-states; the
// login windows send it their requests through SendMsg, and it reads the
// answers of the account, character and map servers itself each frame.
class CLoginMode : public CMode, public UILoginModeLink {
public:
    // ---- sub-states ----
    static constexpr int32_t kSubStateNotice = 0;
    static constexpr int32_t kSubStateAgreement = 1;
    static constexpr int32_t kSubStateConnectionChoice = 2;
    static constexpr int32_t kSubStateAccountLogin = 3;
    static constexpr int32_t kSubStateOneTimePassword = 4;
    static constexpr int32_t kSubStateCharServer = 5;
    static constexpr int32_t kSubStateCharSelect = 7;
    static constexpr int32_t kSubStateUnifiedServer = 8;
    static constexpr int32_t kSubStateMakeChar = 10;
    static constexpr int32_t kSubStateMapServer = 12;
    static constexpr int32_t kSubStateReplayList = 29;
    static constexpr int32_t kSubStateZoneList = 30;
    static constexpr int32_t kSubStateServerList = 31;
    static constexpr int32_t kSubStateReplayFile = 33;

    // ---- messages (SendMsg) ----
    // a1 = kLoginMsgBackToCharacterList: back to the character list.
    static constexpr int32_t kMsgBack = 0;
    static constexpr int32_t kMsgConnectionClosed = 1;
    // kMsgGetCharacterRecord and the messages the login windows send are
    // those of UILoginModeLink.
    static constexpr int32_t kMsgNoticeOk = 28;
    static constexpr int32_t kMsgServerChosen = 10003;
    static constexpr int32_t kMsgBackFromList = 10006;
    static constexpr int32_t kMsgDeleteCharacter = 10010;
    static constexpr int32_t kMsgLeaveCharacterSelect = 10011;
    static constexpr int32_t kMsgKeepDeleteEmail = 10012;
    static constexpr int32_t kMsgGetNewCharName = 10014;
    static constexpr int32_t kMsgLanguageChosen = 10019;
    static constexpr int32_t kMsgDisconnect = 10021;
    static constexpr int32_t kMsgConnectionChosen = 10022;
    static constexpr int32_t kMsgBackFromReplayList = 10025;
    static constexpr int32_t kMsgReplayList = 10026;
    static constexpr int32_t kMsgStartPlayback = 10027;
    static constexpr int32_t kMsgZoneChosen = 10028;
    static constexpr int32_t kMsgNoticeStep = 10031;

    // ---- windows it opens ----
    static constexpr int32_t kServerListWnd = 2;
    static constexpr int32_t kLoginWnd = 3;
    static constexpr int32_t kMakeCharWnd = 4;
    static constexpr int32_t kWaitWnd = 6;
    static constexpr int32_t kAgreementWnd = 16;
    static constexpr int32_t kNoticeConfirmWnd = 20;
    static constexpr int32_t kUnifiedServerWnd = 127;
    static constexpr int32_t kOneTimePasswordWnd = 180;
    static constexpr int32_t kReplayListWnd = 186;
    static constexpr int32_t kSecondPasswordInputWnd = 199;
    static constexpr int32_t kSecondPasswordEditWnd = 200;
    static constexpr int32_t kCharSelectWnd = 277;

    // ---- texts ----
    static constexpr int32_t kMsgStrConnectFailed = 1;  // "서버 연결 실패"

    // ---- times (ms) ----
    static constexpr uint32_t kWaitTimeout = 15000;
    // Service types 5 and 7 wait longer.
    static constexpr uint32_t kLongWaitTimeout = 120000;
    static constexpr uint32_t kOneTimePasswordTimeout = 60000;
    static constexpr uint32_t kCharServerPingInterval = 12000;
    static constexpr uint32_t kFirstKeepAliveDelay = 1000;

    // ---- sizes of the kept texts (with room for the terminating zero) ----
    static constexpr size_t kPasswordSize = 24;
    static constexpr size_t kAccountNameSize = 24;
    // The client state keeps at most this many bytes of the account name.
    static constexpr size_t kStateAccountNameLength = 23;
    static constexpr size_t kAccountClassSize = 5;
    static constexpr size_t kOneTimePasswordSize = 9;
    static constexpr size_t kEmailSize = 40;
    static constexpr size_t kMakeCharValueCount = 8;

    CLoginMode();
    ~CLoginMode() override;

    int Run() override;
    void OnInit(const char* worldName) override;
    void OnExit() override;
    void OnUpdate() override;
    intptr_t SendMsg(int message, intptr_t arg1 = 0, intptr_t arg2 = 0, intptr_t arg3 = 0,
                     intptr_t arg4 = 0) override;
    void OnChangeState(int subState) override;

    // The record of the character in `slot`, or null.
    const CharacterRecord* FindCharacterBySlot(int32_t slot) const;
    const std::vector<CharacterRecord>& GetCharacters() const { return m_characters; }
    const std::vector<LoginServerEntry>& GetServers() const { return GetGameSession().servers; }
    // True while a request waits for the server's answer (the wait window is up).
    bool IsWaiting() const { return m_waiting; }
    // Whether the map server's connection carries on into the game mode.
    bool KeepsConnection() const { return m_keepConnection; }

    // The number of the account's characters; 0 while it has none.
    int32_t m_numChar = 0;
    // The clock time (ms) at which the mode entered its current waiting state.
    uint32_t m_stateTime = 0;

    // The character server's second-password announcement: the keypad seed,
    // the value echoed in the requests, the state code, the new-password flag.
    uint32_t m_secondPasswordSeed = 0;
    uint32_t m_secondPasswordValue = 0;
    int32_t m_secondPasswordCode = 0;
    uint8_t m_newSecondPassword = 0;
    // 1 once the server accepted the second password (the character
    // selection window enables its start and delete buttons only then).
    int32_t m_secondPasswordState = 0;
    // 1 while the character selection asks before Escape leaves it.
    int32_t m_charSelectStateFlag = 0;
    // The rename that the name-change window sent, read by the answer.
    struct PendingNameChange {
        uint32_t characterId = 0;
        std::array<char, CharacterRecord::kNameSize> name{};
    };
    PendingNameChange m_pendingNameChange;

    // What the login windows read and keep (UILoginModeLink).
    int32_t GetCharacterCount() const override { return m_numChar; }
    uint32_t GetStateTime() const override { return m_stateTime; }
    uint32_t GetSecondPasswordSeed() const override { return m_secondPasswordSeed; }
    uint32_t GetSecondPasswordValue() const override { return m_secondPasswordValue; }
    int32_t GetSecondPasswordCode() const override { return m_secondPasswordCode; }
    bool IsNewSecondPassword() const override { return m_newSecondPassword != 0; }
    bool IsSecondPasswordAccepted() const override { return m_secondPasswordState == 1; }
    bool IsCharSelectAskingBeforeLeave() const override { return m_charSelectStateFlag == 1; }
    // The name is cut to the record's name size and zero-filled.
    void KeepPendingNameChange(uint32_t characterId, const std::string& name) override;

private:
    // CLoginModeStates.cpp: the entry actions of the sub-states.
    void EnterNotice();
    void EnterAgreement();
    void EnterConnectionChoice();
    void EnterAccountLogin();
    void EnterOneTimePassword();
    void EnterConnecting();
    void EnterServerList(int32_t answerMessage, const char* registryValue);
    void EnterCharServer();
    void EnterCharSelect();
    void EnterMakeChar();
    void EnterMapServer();
    void EnterReplayList();
    void EnterReplayFile();
    // The windows of a second-password state code (0: accepted).
    void ApplySecondPasswordCode(int32_t code);
    void OpenListWindow(int32_t answerMessage, const char* registryValue,
                        const std::vector<std::string>& rows);

    // CLoginModeMessages.cpp: the requests of the windows.
    void ChooseConnection(int32_t row);
    void ChooseLanguage(int32_t row);
    void DeleteSelectedCharacter();
    void StartPlayback();
    void BackFromReplayList();
    void NoticeStep();

    // CLoginModePackets.cpp: the server's packets.
    void PollPackets();
    void HandlePacket(const uint8_t* packet, int32_t length);
    void OnAcceptLogin(const uint8_t* packet, int32_t length);
    void OnRefuseLogin(const uint8_t* packet, int32_t length);
    void OnAcceptEnter(const uint8_t* packet, int32_t length);
    void OnRefuseEnter(const uint8_t* packet, int32_t length);
    void OnSecondPassword(const uint8_t* packet, int32_t length);
    void OnAcceptMakeChar(const uint8_t* packet, int32_t length);
    void OnRefuseMakeChar(const uint8_t* packet, int32_t length);
    void OnAcceptDeleteChar(const uint8_t* packet, int32_t length);
    void OnRefuseDeleteChar(const uint8_t* packet, int32_t length);
    void OnChangeNameResult(const uint8_t* packet, int32_t length);
    void OnNotifyZoneServer(const uint8_t* packet, int32_t length);
    void OnMapEnter(const uint8_t* packet, int32_t length);
    void OnMapRefused(const uint8_t* packet, int32_t length);
    void SendCharServerPing();

    // CLoginMode.cpp: shared steps.
    // Connects to `target` and resets the key sequence with `keyKind`; false
    // (after dropping the connection) when the connect failed.
    bool ConnectTo(const std::string& address, uint16_t port, const std::string& domain, int32_t keyKind);
    void SendPacket(const std::vector<uint8_t>& packet);
    // Opens the wait window and stamps the state time; the answer must come
    // within WaitTimeout().
    void StartWait();
    void EndWait();
    uint32_t WaitTimeout() const;
    void CheckTimeouts();
    // Drops the connection and everything queued or held for it.
    void CloseConnection();
    // Drops the connection and shows "connection failed"; unless the box
    // answers 254, back to the account login (message 10021).
    void DropConnection();
    // Shows `text` in a modal box and goes to `subState` (-1: stays).
    void Refuse(const std::string& text, int32_t subState);
    // A packet that does not parse: the server is not trusted further.
    void OnMalformedPacket();
    void Draw();
    void WipeSecrets();
    // A map name without its ".gat" or ".rsw", and "<that>.rsw".
    static std::string MapBaseName(const std::string& mapName);
    static std::string WorldNameOf(const std::string& mapName);

    std::vector<CharacterRecord> m_characters;
    std::array<char, kPasswordSize + 1> m_password{};
    std::array<char, kAccountNameSize + 1> m_accountName{};
    std::array<char, kAccountClassSize> m_accountClass{};
    std::array<char, kOneTimePasswordSize> m_oneTimePassword{};
    std::array<char, kEmailSize + 1> m_deleteEmail{};
    std::array<char, CharacterRecord::kNameSize + 1> m_newCharName{};
    std::array<int32_t, kMakeCharValueCount> m_makeCharValues{};
    bool m_hasMakeCharValues = false;
    bool m_waiting = false;
    uint32_t m_nextPingTime = 0;
    bool m_keepConnection = false;
    bool m_handedOver = false;
    // Counts the connects, so that a packet loop sees a change of server.
    int32_t m_connectCount = 0;
    bool m_savedLayoutCodePage = false;
};
