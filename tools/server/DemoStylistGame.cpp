/*
 * Opens a styling window when a player clicks a stylist, and sells look changes bought in the
 * styling shop. OnRequest sends a click to OnContact, which matches the stylist by id and map, and
 * a purchase to OnPurchase. A purchase is priced and checked as a whole, then paid through the
 * player game, and only then shown to the players on the map. The class keeps no state per player,
 * so entering a map needs no work.
 */
#include "server/DemoStylistGame.h"

#include <optional>
#include <utility>

#include "platform/ByteStream.h"
#include "sample_data/SampleStyling.h"
#include "sample_data/SampleWorld.h"
#include "server/DemoPlayerGame.h"

namespace demo_server {

namespace {

constexpr uint16_t kContactNpc = 0x0090;
constexpr uint16_t kStylingPurchase = 0x0AFC;
// Two bytes of id and seven 16-bit positions, one for each entry of kLookTypes: 2 + 7 * 2 = 16.
constexpr size_t kStylingPurchaseLength = 16;
// The dressing room's opening: the id and two bytes the client does not read.
constexpr uint16_t kOpenDressRoom = 0x0A02;
// A window opened by kind and value: kind 1 is the styling shop.
constexpr uint16_t kOpenUiByKind = 0x0AE2;
constexpr uint8_t kOpenUiStylingShop = 1;
constexpr uint16_t kLookChange = 0x01D7;

// The look type of each kind of change (0: the kind changes no look here).
constexpr uint8_t kLookTypes[] = {6, 1, 7, 4, 5, 3, 13};

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<DemoStylist>& DemoStylists() {
    static const std::vector<DemoStylist> stylists = {
        {110304, "Stylist", sample_world::kMapName, sample_world::kSpawnCellX + 1,
         sample_world::kSpawnCellY + 3, DemoStylist::Opens::kDressingRoom},
        {110305, "Hair Stylist", sample_world::kMapName, sample_world::kSpawnCellX + 3,
         sample_world::kSpawnCellY + 1, DemoStylist::Opens::kStylingShop},
    };
    return stylists;
}

DemoStylistGame::DemoStylistGame(testkit::LoginTestServer& server, DemoPlayerGame& players,
                                 std::vector<DemoStylist> stylists, LogLine log)
    : m_server(server), m_players(players), m_stylists(std::move(stylists)), m_log(std::move(log)) {}

void DemoStylistGame::OnMapLoaded(uint32_t /*accountId*/, const Reply& /*reply*/) {}

void DemoStylistGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    platform::ByteReader reader(packet.data(), packet.size());
    const std::optional<uint16_t> id = reader.U16();
    if (!id) return;
    // A purchase is passed on as the whole packet, because OnPurchase checks its exact length and
    // reads the positions itself.
    if (*id == kStylingPurchase) {
        OnPurchase(accountId, packet, reply);
        return;
    }
    const std::optional<uint32_t> npcId = reader.U32();
    if (*id == kContactNpc && npcId) OnContact(accountId, *npcId, reply);
}

void DemoStylistGame::OnContact(uint32_t accountId, uint32_t npcId, const Reply& reply) {
    const std::optional<testkit::LoginTestServer::MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    for (const DemoStylist& stylist : m_stylists) {
        // The map must match as well as the id, so a click naming a stylist on another map opens
        // nothing.
        if (stylist.id != npcId || stylist.mapName != player->mapName) continue;
        platform::ByteWriter writer;
        if (stylist.opens == DemoStylist::Opens::kStylingShop) {
            writer.U16(kOpenUiByKind);
            writer.U8(kOpenUiStylingShop);
            writer.U32(0);
        } else {
            writer.U16(kOpenDressRoom);
            writer.U16(0);
        }
        reply(std::move(writer.Bytes()));
        return;
    }
}

void DemoStylistGame::OnPurchase(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    const std::optional<testkit::LoginTestServer::MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player || packet.size() != kStylingPurchaseLength) return;
    platform::ByteReader reader(packet.data() + 2, packet.size() - 2);
    int64_t price = 0;
    std::vector<std::pair<size_t, int32_t>> changes;
    for (size_t kind = 0; kind < sample_world::kStylingTables.size(); ++kind) {
        // Positions count from 1 and 0 leaves that kind as it is. Position 3 takes goods[2] of the
        // table for its kind.
        const int32_t position = reader.U16().value_or(0);
        if (position == 0) continue;
        const sample_world::StylingTable& table = sample_world::kStylingTables[kind];
        // One bad position refuses the whole purchase. Nothing has been paid or sent by then,
        // since this loop only collects the changes and adds up the price.
        if (position > table.count || kLookTypes[kind] == 0) {
            m_log("account " + std::to_string(accountId) + " asks for styling goods that are not sold");
            return;
        }
        price += table.zido;
        changes.emplace_back(kind, table.goods[static_cast<size_t>(position - 1)]);
    }
    // The order matters: a purchase that names nothing never reaches the purse, and when the money
    // cannot be taken no look is sent. The price is negated because ChangeMoney adds the amount it
    // is given.
    if (changes.empty() || !m_players.ChangeMoney(accountId, -price, reply)) return;
    for (const auto& [kind, value] : changes)
        SendLookChange(player->mapName, accountId, kLookTypes[kind], value);
    m_log("account " + std::to_string(accountId) + " buys " + std::to_string(changes.size()) +
          " styling changes for " + std::to_string(price) + " zido");
}

void DemoStylistGame::SendLookChange(const std::string& mapName, uint32_t accountId, uint8_t type,
                                     int32_t value) {
    // The packet is written once and the same bytes go to everyone on the map, the buyer included,
    // whose client learns of its new look this way.
    platform::ByteWriter writer;
    writer.U16(kLookChange);
    writer.U32(accountId);
    writer.U8(type);
    writer.U32(static_cast<uint32_t>(value));
    writer.U32(0);
    for (const testkit::LoginTestServer::MapPlayer& other : m_server.MapPlayers()) {
        if (other.mapName == mapName) m_server.SendToMapPlayer(other.accountId, writer.Bytes());
    }
}

}  // namespace demo_server
