#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

// The players of a map see each other, each by its account id: a player who
// loads a map gets the other players there (the stand packet 0x0078 of a
// character), and a name request (0x0368) for one of them is answered with
// its character's name (0x0095). Tick() tells the others of each player that
// came (0x0078), walked (0x0086 from its last cell) or left the map (0x0080).
// Where a player stands is where its last walk ends.
class DemoPlayerSightings : public testkit::LoginTestServer::MapGame {
public:
    explicit DemoPlayerSightings(testkit::LoginTestServer& server);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // Called with the server clock after the requests are served.
    void Tick(uint32_t nowMs);

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    // Where the others last saw a player.
    struct Sighting {
        std::string mapName;
        int32_t x = 0;
        int32_t y = 0;
    };

    // Answers a name request by character id (0x0369) with 0x0194.
    void AnswerCharacterName(uint32_t characterId, const Reply& reply) const;
    // Sends `packet` to every player of `mapName` but `accountId`.
    void ShowOthers(const std::string& mapName, uint32_t accountId, const std::vector<uint8_t>& packet);

    testkit::LoginTestServer& m_server;
    std::map<uint32_t, Sighting> m_seen;  // by account id
};

}  // namespace demo_server
