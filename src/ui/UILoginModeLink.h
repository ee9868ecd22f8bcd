#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/CharacterRecord.h"

// What the login windows ask of the login mode: the messages they send it
// and the few answers of the servers that the mode keeps and a window reads.
// The login mode implements it; the login windows reach it through
// GetLoginModeLink() and never include the login mode.
class UILoginModeLink {
public:
    // The login mode's sub-state while it connects.
    static constexpr int32_t kSubStateConnecting = 38;
    // Login-mode messages that the windows send. kMsgGetCharacterRecord with
    // a slot number answers a pointer to the CharacterRecord of that slot, or 0.
    static constexpr int32_t kMsgGetCharacterRecord = 8;
    static constexpr int32_t kMsgSendOneTimePassword = 39;
    // Keep the text of a: the password, the account name, the account class
    // ("G000" or "G007"), the one-time password.
    static constexpr int32_t kMsgKeepPassword = 10007;
    static constexpr int32_t kMsgKeepAccount = 10008;
    static constexpr int32_t kMsgBackToConnectionChoice = 10018;
    static constexpr int32_t kMsgKeepOneTimePassword = 10024;
    // Requests sub-state a (kSubStateConnecting on login).
    static constexpr int32_t kMsgRequestSubState = 10037;
    static constexpr int32_t kMsgKeepAccountClass = 10038;

    UILoginModeLink() = default;
    UILoginModeLink(const UILoginModeLink&) = delete;
    UILoginModeLink& operator=(const UILoginModeLink&) = delete;
    virtual ~UILoginModeLink() = default;

    // The number of the account's characters; 0 while it has none.
    virtual int32_t GetCharacterCount() const = 0;
    // The clock time (ms) at which the mode entered its current waiting state.
    virtual uint32_t GetStateTime() const = 0;
    // The character server's second-password announcement: the keypad seed,
    // the value echoed in the requests, the state code, the new-password flag.
    virtual uint32_t GetSecondPasswordSeed() const = 0;
    virtual uint32_t GetSecondPasswordValue() const = 0;
    virtual int32_t GetSecondPasswordCode() const = 0;
    virtual bool IsNewSecondPassword() const = 0;
    // True once the server accepted the second password.
    virtual bool IsSecondPasswordAccepted() const = 0;
    // True while the character selection asks before Escape leaves it.
    virtual bool IsCharSelectAskingBeforeLeave() const = 0;
    // Keeps the rename that the name-change window sent, for the server's answer.
    virtual void KeepPendingNameChange(uint32_t characterId, const std::string& name) = 0;
};

// The login mode the login windows talk to: the mode host's live mode when it
// is the login mode, else null.
UILoginModeLink* GetLoginModeLink();

// ---- Character creation services: the login mode's messages of the
// character creation window ----
inline constexpr int32_t kLoginMsgBackToCharacterList = 10004;  // a1 of message 0
inline constexpr int32_t kLoginMsgMakeCharacter = 10005;
inline constexpr int32_t kLoginMsgStoreNewCharName = 10015;
// Answers a pointer to the eight stored values (six base values, hair
// colour, hair style), or 0 while none are stored.
inline constexpr int32_t kLoginMsgGetMakeCharValues = 10016;
inline constexpr int32_t kLoginMsgStoreMakeCharValues = 10017;

// The bytes of one character record of the character server.
inline constexpr size_t kCharacterRecordSize = CharacterRecord::kSize;
// The record the make request is sent from, a named global that the login
// mode and the character windows share; its byte 118 holds the slot
// chosen in the character selection window (also the slot that selecting
// and deleting act on).
inline std::array<uint8_t, kCharacterRecordSize> g_newCharacterRecord{};

// 1 when the player of service type 19 picked the service's own language,
// 0 for English: a named global that the login mode sets and the chat reads.
inline uint8_t g_isLocalLanguage = 0;
