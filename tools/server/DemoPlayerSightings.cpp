/*
 * Shows the players of a map to each other by comparing the server's live player list with m_seen,
 * the map and cell at which each player was last announced. Tick drives this: it first drops
 * players who left or changed map, then announces arrivals and walks, and m_seen changes only
 * there. OnMapLoaded reads m_seen to send a newcomer the players already announced and leaves the
 * rest to the next Tick. Name requests are answered from the live list alone.
 */
#include "server/DemoPlayerSightings.h"

#include <algorithm>
#include <utility>

#include "net/PackedPosition.h"
#include "platform/ByteStream.h"

namespace demo_server {

namespace {

constexpr uint16_t kNameRequest = 0x0368;
constexpr uint16_t kActorName = 0x0095;
constexpr uint16_t kCharacterNameRequest = 0x0369;
constexpr uint16_t kCharacterName = 0x0194;
constexpr uint16_t kActorStand = 0x0078;
constexpr uint16_t kActorMove = 0x0086;
constexpr uint16_t kActorVanish = 0x0080;

constexpr size_t kNameSize = 24;
constexpr size_t kStandLength = 55;
constexpr uint8_t kPlayerObject = 0;
constexpr int16_t kPlayerMsPerCell = 150;
// A player who left the map is out of sight (not dead).
constexpr uint8_t kOutOfSight = 0;
constexpr int32_t kCellMiddle = 8;

// 0x0078 of a player character: object type, id, speed, states, job, hair,
// the worn looks (none), sex, cell and level.
std::vector<uint8_t> PlayerStandPacket(const testkit::LoginTestServer::MapPlayer& player) {
    platform::ByteWriter writer;
    writer.U16(kActorStand);
    writer.U8(kPlayerObject);
    writer.U32(player.accountId);
    writer.U16(static_cast<uint16_t>(kPlayerMsPerCell));
    writer.Zeros(6);  // body, health and effect states
    writer.U16(static_cast<uint16_t>(player.job));
    writer.U16(static_cast<uint16_t>(player.hairStyle));
    writer.Zeros(26);  // weapon, headgear, shield, palettes, head turn, guild, marks
    writer.U8(0);
    writer.U8(player.sex);
    for (const uint8_t byte : ::PackPosition(player.x, player.y, 0)) writer.U8(byte);
    writer.Zeros(3);
    writer.U16(static_cast<uint16_t>(player.baseLevel));
    // The fields besides the packed position take 52 bytes, so a three-byte position fills the
    // packet exactly. Fields added above must keep Size() within kStandLength, or the unsigned
    // subtraction wraps to a huge count.
    writer.Zeros(kStandLength - writer.Size());
    return std::move(writer.Bytes());
}

std::vector<uint8_t> PlayerMovePacket(uint32_t accountId, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                      uint32_t nowMs) {
    platform::ByteWriter writer;
    writer.U16(kActorMove);
    writer.U32(accountId);
    for (const uint8_t byte : ::PackMove({x0, y0, x1, y1, kCellMiddle, kCellMiddle})) writer.U8(byte);
    writer.U32(nowMs);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> VanishPacket(uint32_t accountId) {
    platform::ByteWriter writer;
    writer.U16(kActorVanish);
    writer.U32(accountId);
    writer.U8(kOutOfSight);
    return std::move(writer.Bytes());
}

}  // namespace

DemoPlayerSightings::DemoPlayerSightings(testkit::LoginTestServer& server) : m_server(server) {}

// The newcomer gets the players the map already knows; those that came
// since the last tick reach everyone at the next one.
void DemoPlayerSightings::OnMapLoaded(uint32_t accountId, const Reply& reply) {
    const std::optional<MapPlayer> newcomer = m_server.FindMapPlayer(accountId);
    if (!newcomer) return;
    // A player without a sighting on this map is skipped, even one still recorded on the previous
    // map: the next Tick announces that player to everyone here, and sending it now would show it
    // twice.
    for (const MapPlayer& other : m_server.MapPlayers()) {
        const auto seen = m_seen.find(other.accountId);
        if (other.accountId != accountId && other.mapName == newcomer->mapName && seen != m_seen.end() &&
            seen->second.mapName == other.mapName)
            reply(PlayerStandPacket(other));
    }
}

void DemoPlayerSightings::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    platform::ByteReader reader(packet.data(), packet.size());
    const std::optional<uint16_t> id = reader.U16();
    const std::optional<uint32_t> named = reader.U32();
    // Handled before the checks below because this number is a character id and must not be
    // compared with accountId. A packet too short for both fields leaves named empty and gets no
    // answer.
    if (id && *id == kCharacterNameRequest && named) return AnswerCharacterName(*named, reply);
    if (!id || *id != kNameRequest || !named || *named == accountId) return;
    const std::optional<MapPlayer> asker = m_server.FindMapPlayer(accountId);
    const std::optional<MapPlayer> other = m_server.FindMapPlayer(*named);
    // Names by account id are given only within the asker's map, while the lookup by character id
    // covers all maps.
    if (!asker || !other || other->mapName != asker->mapName) return;
    platform::ByteWriter writer;
    writer.U16(kActorName);
    writer.U32(other->accountId);
    // The name field has a fixed size: a five-letter name is followed by 19 zeros, and a name of
    // 24 or more letters fills it without a closing zero.
    for (size_t at = 0; at < kNameSize; ++at)
        writer.U8(at < other->characterName.size() ? static_cast<uint8_t>(other->characterName[at]) : 0);
    reply(writer.Bytes());
}

// A character's name by its character id, for guild lists, sale logs and
// the like: known while that character plays.
void DemoPlayerSightings::AnswerCharacterName(uint32_t characterId, const Reply& reply) const {
    for (const MapPlayer& player : m_server.MapPlayers()) {
        if (player.characterId != characterId) continue;
        platform::ByteWriter writer;
        writer.U16(kCharacterName);
        writer.U32(characterId);
        for (size_t at = 0; at < kNameSize; ++at)
            writer.U8(at < player.characterName.size() ? static_cast<uint8_t>(player.characterName[at]) : 0);
        reply(writer.Bytes());
        return;
    }
}

void DemoPlayerSightings::Tick(uint32_t nowMs) {
    // Both passes work on this one snapshot, so a player dropped by the first for changing map is
    // found again by the second.
    const std::vector<MapPlayer> players = m_server.MapPlayers();
    for (auto seen = m_seen.begin(); seen != m_seen.end();) {
        const uint32_t accountId = seen->first;
        const auto player = std::find_if(players.begin(), players.end(),
                                         [accountId](const MapPlayer& each) { return each.accountId == accountId; });
        if (player == players.end() || player->mapName != seen->second.mapName) {
            // The vanish packet goes to the map the player was last seen on, not the one it is on
            // now. Erasing the entry makes the second pass treat a map change as a new arrival.
            ShowOthers(seen->second.mapName, accountId, VanishPacket(accountId));
            seen = m_seen.erase(seen);
        } else {
            ++seen;
        }
    }
    for (const MapPlayer& player : players) {
        // try_emplace leaves an existing sighting untouched, so the old cell is still there to
        // compare with.
        const auto [seen, isNew] = m_seen.try_emplace(player.accountId, Sighting{player.mapName, player.x, player.y});
        if (isNew) {
            // Two players who arrive in the same tick each get the other's stand packet, since
            // ShowOthers goes by the live list.
            ShowOthers(player.mapName, player.accountId, PlayerStandPacket(player));
        } else if (seen->second.x != player.x || seen->second.y != player.y) {
            // The packet must be built before the sighting is updated. Seen at 10,20 and now at
            // 14,20, the player walks from 10,20 to 14,20; with 14,20 stored, the next tick sends
            // nothing unless the player moves again.
            ShowOthers(player.mapName, player.accountId,
                       PlayerMovePacket(player.accountId, seen->second.x, seen->second.y, player.x, player.y, nowMs));
            seen->second.x = player.x;
            seen->second.y = player.y;
        }
    }
}

void DemoPlayerSightings::ShowOthers(const std::string& mapName, uint32_t accountId,
                                     const std::vector<uint8_t>& packet) {
    for (const MapPlayer& other : m_server.MapPlayers()) {
        if (other.accountId != accountId && other.mapName == mapName) m_server.SendToMapPlayer(other.accountId, packet);
    }
}

}  // namespace demo_server
