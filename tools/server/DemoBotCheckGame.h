#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

// One bot check the server can ask: the number the picture shows, the tries
// and the time the player gets.
struct DemoBotCheck {
    const char* number = "";
    uint8_t tries = 3;
    uint32_t limitMs = 60000;
};

// The bot checks of the demo world, asked in turn.
const std::vector<DemoBotCheck>& DemoBotChecks();

// The bot check of the demo world, asked when a player says "!botcheck" on
// the map. The server draws a 220 x 90 picture of the check's number,
// sends it compressed (0x0A58, then pieces of at most 1024 bytes in 0x0A59);
// once the client acknowledges it (0x0A5A) it sends the tries and the time
// (0x0A5B). A right answer (0x0A5C) ends the check (0x0A5D, 2); a wrong one
// costs a try and brings the limit again, and the last wrong try fails the
// check (0x0A5D, 0), which ends the player's connection. A bot report
// (0x0A56) is answered as received (0x0A57, 0), and an area query (0x0A6C)
// with the players within its square (0x0A6D).
class DemoBotCheckGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;

    static constexpr const char* kCommand = "!botcheck";
    static constexpr int32_t kPictureWidth = 220;
    static constexpr int32_t kPictureHeight = 90;

    DemoBotCheckGame(testkit::LoginTestServer& server, std::vector<DemoBotCheck> checks, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // The picture of a number as an 8-bit BMP file: light noise lines, and
    // the digits large and dark in the middle (other characters are left out).
    static std::vector<uint8_t> DrawNumberPicture(const std::string& number);

    // A check running for a player.
    struct Running {
        DemoBotCheck check;
        uint8_t triesLeft = 0;
        bool acknowledged = false;
    };
    // The check running for the account; null when none.
    const Running* RunningFor(uint32_t accountId) const;

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    void OnChat(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply);
    void Ask(const MapPlayer& player, const Reply& reply);
    void OnAcknowledged(const MapPlayer& player, const Reply& reply);
    void OnAnswer(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply);
    void OnAreaQuery(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply);

    testkit::LoginTestServer& m_server;
    std::vector<DemoBotCheck> m_checks;
    LogLine m_log;
    size_t m_nextCheck = 0;
    uint16_t m_nextKey = 1;
    std::map<uint32_t, Running> m_running;
};

}  // namespace demo_server
