#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

class DemoPlayerGame;

// A stylist of the demo world: who it is, where it stands and what a click
// on it opens.
struct DemoStylist {
    enum class Opens { kDressingRoom, kStylingShop };

    uint32_t id = 0;
    std::string name;
    std::string mapName;
    int32_t x = 0;
    int32_t y = 0;
    Opens opens = Opens::kDressingRoom;
};

// The demo world's stylists: one on the meadow south-east of the spawn point
// with the dressing room, and a hair stylist east of it with the styling shop.
const std::vector<DemoStylist>& DemoStylists();

// A click on a stylist (0x0090) opens the dressing room (0x0A02), where the
// player tries looks on a picture of their character, or the styling shop
// (0x0AE2, kind 1). A styling purchase (0x0AFC) is priced by the sample
// world's goods tables: when every named position exists and the player
// carries the sum, the money is taken and each change goes to the players
// on the map as a look change (0x01D7); otherwise nothing changes.
class DemoStylistGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;

    DemoStylistGame(testkit::LoginTestServer& server, DemoPlayerGame& players,
                    std::vector<DemoStylist> stylists, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

private:
    void OnContact(uint32_t accountId, uint32_t npcId, const Reply& reply);
    void OnPurchase(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply);
    void SendLookChange(const std::string& mapName, uint32_t accountId, uint8_t type, int32_t value);

    testkit::LoginTestServer& m_server;
    DemoPlayerGame& m_players;
    std::vector<DemoStylist> m_stylists;
    LogLine m_log;
};

}  // namespace demo_server
