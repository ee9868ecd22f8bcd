#pragma once

#include <cstdint>

#include "app/CMode.h"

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
};
// ---- end of the character selection services ----

// ---- Language choice (stand-in: the login mode sets it when the player
// picks the service's own language rather than English) ----
inline uint8_t g_isLocalLanguage = 0;
// ---- end of the language choice ----
