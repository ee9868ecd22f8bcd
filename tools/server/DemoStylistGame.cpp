#include "server/DemoStylistGame.h"

#include <optional>
#include <utility>

#include "platform/ByteStream.h"
#include "sample_data/SampleWorld.h"

namespace demo_server {

namespace {

constexpr uint16_t kContactNpc = 0x0090;
// The dressing room's opening: the id and two bytes the client does not read.
constexpr uint16_t kOpenDressRoom = 0x0A02;

}  // namespace

const std::vector<DemoStylist>& DemoStylists() {
    static const std::vector<DemoStylist> stylists = {
        {110304, "Stylist", sample_world::kMapName, sample_world::kSpawnCellX + 1, sample_world::kSpawnCellY + 3},
    };
    return stylists;
}

DemoStylistGame::DemoStylistGame(testkit::LoginTestServer& server, std::vector<DemoStylist> stylists)
    : m_server(server), m_stylists(std::move(stylists)) {}

void DemoStylistGame::OnMapLoaded(uint32_t /*accountId*/, const Reply& /*reply*/) {}

void DemoStylistGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    platform::ByteReader reader(packet.data(), packet.size());
    const std::optional<uint16_t> id = reader.U16();
    const std::optional<uint32_t> npcId = reader.U32();
    if (!id || !npcId || *id != kContactNpc) return;
    const std::optional<testkit::LoginTestServer::MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    for (const DemoStylist& stylist : m_stylists) {
        if (stylist.id != *npcId || stylist.mapName != player->mapName) continue;
        platform::ByteWriter writer;
        writer.U16(kOpenDressRoom);
        writer.U16(0);
        reply(std::move(writer.Bytes()));
        return;
    }
}

}  // namespace demo_server
