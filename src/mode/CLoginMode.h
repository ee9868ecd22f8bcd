#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "app/CMode.h"
#include "mode/CharacterRecord.h"

// ---- Character selection services (stand-in: the login mode subsystem adds
// the mode itself, its packets and its windows) ----

// The fields of a character record that the character selection slots read.
struct CharacterSlotRecord {
    int16_t job = 0;
    // Seconds since 1970 UTC; 0 for none.
    int32_t time = 0;
    int32_t counter1 = 0;
    int32_t counter2 = 0;
};

// The login mode. Its SendMsg with kMsgGetCharacterRecord and a slot number
// answers a pointer to the character record of that slot, or 0.
class CLoginMode : public CMode {
public:
    static constexpr int32_t kMsgGetCharacterRecord = 8;

    // The number of the account's characters; 0 while it has none.
    int32_t m_numChar = 0;

    // ---- Account login services (stand-in: the requests of the login and
    // one-time password windows; the mode acts on them once it is built) ----
    // Requests sub-state a (kSubStateConnecting on login).
    static constexpr int32_t kMsgRequestSubState = 10037;
    static constexpr int32_t kSubStateConnecting = 38;
    // Keep the text of a: the password, the account name, the account class
    // ("G000" or "G007"), the one-time password.
    static constexpr int32_t kMsgKeepPassword = 10007;
    static constexpr int32_t kMsgKeepAccount = 10008;
    static constexpr int32_t kMsgKeepAccountClass = 10038;
    static constexpr int32_t kMsgKeepOneTimePassword = 10024;
    // Sends the kept one-time password to the account server.
    static constexpr int32_t kMsgSendOneTimePassword = 39;
    // Back to the connection choice.
    static constexpr int32_t kMsgBackToConnectionChoice = 10018;
    // The clock time (ms) at which the mode entered its current waiting state.
    uint32_t m_stateTime = 0;
    // ---- end of the account login services ----

    // ---- Fields the login windows read (stand-in: the login mode fills them) ----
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
    // ---- end of the fields the login windows read ----
};
// ---- end of the character selection services ----

// ---- Character creation services (stand-in: the login mode subsystem adds
// the requests' handling) ----

// The login mode's messages of the character creation window.
inline constexpr int32_t kLoginMsgBackToCharacterList = 10004;  // a1 of message 0
inline constexpr int32_t kLoginMsgMakeCharacter = 10005;
inline constexpr int32_t kLoginMsgStoreNewCharName = 10015;
// Answers a pointer to the eight stored values (six base values, hair
// colour, hair style), or 0 while none are stored.
inline constexpr int32_t kLoginMsgGetMakeCharValues = 10016;
inline constexpr int32_t kLoginMsgStoreMakeCharValues = 10017;

// The bytes of one character record of the character server.
inline constexpr size_t kCharacterRecordSize = 155;
// The record the make request is sent from; its byte 118 holds the slot
// chosen in the character selection window.
inline std::array<uint8_t, kCharacterRecordSize> g_newCharacterRecord{};
// ---- end of the character creation services ----
// ---- Language choice (stand-in: the login mode sets it when the player
// picks the service's own language rather than English) ----
inline uint8_t g_isLocalLanguage = 0;
// ---- end of the language choice ----
