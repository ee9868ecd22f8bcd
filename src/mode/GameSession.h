#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mode/PingLog.h"

// One world of the account server's list, as the login keeps it.
struct LoginServerEntry {
    std::string address;  // dotted text
    uint16_t port = 0;
    std::string name;
    uint16_t userCount = 0;
};

// The game state that outlives one map: a map change makes a new game mode,
// while these values must carry on until the player logs in anew. The login
// mode clears it when it starts a login.
struct GameSession {
    // The ping log: its switch, the keep-alives not yet answered and the
    // time the log started.
    PingLog pingLog;

    // The time the last packet was taken (map entry and every connect reset
    // it too); a link silent for too long is dropped.
    uint32_t lastReceiveTime = 0;

    // The shared count with its kind; a zone change raises a positive count
    // of kind 2 to kCountAfterZoneChange.
    static constexpr uint8_t kCountKindRaisedByZoneChange = 2;
    static constexpr int32_t kCountAfterZoneChange = 10001;
    int32_t sharedCount = 0;
    uint8_t sharedCountKind = 0;

    // Set once the first map of the program run was entered (the tip box
    // shows only before it); a new login keeps it.
    bool firstMapEntered = false;

    // The hour count of the last play-time notice (hours since the account
    // login); a new login keeps it.
    int32_t lastNotifiedPlayHours = 0;

    // The characters made in this run that have not entered a map yet: the
    // first entry plays the welcome movie (NewCharacterMovie.h). A new login
    // keeps them.
    std::vector<uint32_t> newCharacterIds;

    // The worlds of the account server's acceptance and the one chosen: a
    // return from the map to the character selection enters that world's
    // character server again with a new login mode.
    std::vector<LoginServerEntry> servers;
    std::optional<LoginServerEntry> chosenServer;

    // Back to the state of a new login.
    void Clear() {
        const bool entered = firstMapEntered;
        const int32_t notifiedHours = lastNotifiedPlayHours;
        std::vector<uint32_t> madeCharacters = std::move(newCharacterIds);
        *this = GameSession{};
        firstMapEntered = entered;
        lastNotifiedPlayHours = notifiedHours;
        newCharacterIds = std::move(madeCharacters);
    }
};

// The one game session of the process.
GameSession& GetGameSession();
