#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

// A stylist of the demo world: who it is and where it stands.
struct DemoStylist {
    uint32_t id = 0;
    std::string name;
    std::string mapName;
    int32_t x = 0;
    int32_t y = 0;
};

// The demo world's stylists: one on the meadow south-east of the spawn point.
const std::vector<DemoStylist>& DemoStylists();

// A click on a stylist (0x0090) opens the dressing room (0x0A02), where the
// player tries looks on a picture of their character; nothing comes back.
class DemoStylistGame : public testkit::LoginTestServer::MapGame {
public:
    DemoStylistGame(testkit::LoginTestServer& server, std::vector<DemoStylist> stylists);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

private:
    testkit::LoginTestServer& m_server;
    std::vector<DemoStylist> m_stylists;
};

}  // namespace demo_server
