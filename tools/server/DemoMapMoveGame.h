#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

// A destination of the map-move service: the map (without ".gat"), the
// name its menu shows, and the cell a player arrives on.
struct DemoMapMoveDestination {
    std::string mapName;
    std::string menuName;
    int32_t x = 0;
    int32_t y = 0;
};

// The map-move service NPC of the demo world, on the meadow west of the
// spawn point: it moves a player to the grove or the glade, where their
// portals from the meadow and the grove arrive.
struct DemoMapMover {
    uint32_t id = 0;
    std::string mapName;
    std::vector<DemoMapMoveDestination> destinations;
};
DemoMapMover DemoMapMoverOfTheMeadow();

// The map-move service. A click on its NPC (0x0090) sends the warp list
// 0x0ABF with the destinations' map file names ("grove.gat") and "cancel", and a menu 0x00B7
// of their names and "Cancel". A choice (0x00B8) of a destination ends the
// talk (0x00B6) and moves the player there with 0x0A4B; the cancel entry
// (its last entry, or 255) only ends the talk. A choice for another NPC, or
// without a menu shown, is logged and changes nothing.
class DemoMapMoveGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;

    DemoMapMoveGame(testkit::LoginTestServer& server, DemoMapMover mover, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    void Offer(const MapPlayer& player, const Reply& reply);
    void Choose(const MapPlayer& player, uint32_t npcId, uint8_t choice, const Reply& reply);

    testkit::LoginTestServer& m_server;
    DemoMapMover m_mover;
    LogLine m_log;
    // The players whose menu is shown, by account id.
    std::set<uint32_t> m_offered;
};

}  // namespace demo_server
