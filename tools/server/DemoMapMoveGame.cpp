/*
 * Offers a player a list of maps at one NPC and moves them to the one they pick. OnRequest decodes
 * a packet and passes a click to Offer, which records the account in m_offered and sends the warp
 * list and the menu. A later choice from a recorded account goes to Choose, which drops the
 * record, ends the talk and, for a destination, has the server move the player. Offer and Choose
 * both follow the order of m_mover.destinations, which ties a menu number to its map.
 */
#include "server/DemoMapMoveGame.h"

#include <optional>
#include <utility>

#include "platform/ByteStream.h"
#include "sample_data/SampleWorld.h"

namespace demo_server {

namespace {

// Requests the service answers.
constexpr uint16_t kContactNpc = 0x0090;
constexpr uint16_t kMenuChoice = 0x00B8;

// Packets it sends.
constexpr uint16_t kSayClose = 0x00B6;
constexpr uint16_t kShowMenu = 0x00B7;
constexpr uint16_t kWarpList = 0x0ABF;
constexpr uint16_t kServiceMapMove = 0x0A4B;

constexpr size_t kMapNameSize = 16;
constexpr size_t kWarpListHeaderSize = 4;
constexpr size_t kMenuHeaderSize = 8;
constexpr uint8_t kMenuCancelled = 255;
// The word the warp list shows as its cancel entry, and the menu's entry.
constexpr const char* kWarpListCancel = "cancel";
constexpr const char* kMenuCancel = "Cancel";

// Writes exactly `size` bytes whatever the text's length, so the fields after it keep their
// offsets. Shorter text is padded with NULs; text of `size` bytes or more is cut and gets no NUL.
void WriteFixedText(platform::ByteWriter& writer, const std::string& text, size_t size) {
    for (size_t at = 0; at < size; ++at) writer.U8(at < text.size() ? static_cast<uint8_t>(text[at]) : 0);
}

// 0x0ABF: {u16 length, names of 16 bytes}: map file names, or "cancel".
std::vector<uint8_t> WarpListPacket(const std::vector<std::string>& names) {
    platform::ByteWriter writer;
    writer.U16(kWarpList);
    // The length counts the packet id and itself: two destinations and the cancel word give 4 + 16
    // * 3 = 52.
    writer.U16(static_cast<uint16_t>(kWarpListHeaderSize + kMapNameSize * names.size()));
    for (const std::string& name : names) WriteFixedText(writer, name, kMapNameSize);
    return std::move(writer.Bytes());
}

// 0x00B7: {u16 length, u32 NPC id, the entries separated by ':'}.
std::vector<uint8_t> MenuPacket(uint32_t npcId, const std::string& text) {
    platform::ByteWriter writer;
    writer.U16(kShowMenu);
    // "Sample Grove:Sample Glade:Cancel" has 32 characters, so the length is 8 + 32 = 40; no NUL
    // follows the text.
    writer.U16(static_cast<uint16_t>(kMenuHeaderSize + text.size()));
    writer.U32(npcId);
    for (const char c : text) writer.U8(static_cast<uint8_t>(c));
    return std::move(writer.Bytes());
}

std::vector<uint8_t> ClosePacket(uint32_t npcId) {
    platform::ByteWriter writer;
    writer.U16(kSayClose);
    writer.U32(npcId);
    return std::move(writer.Bytes());
}

// 0x0A4B: {16 bytes map file name, u16 x, u16 y}.
std::vector<uint8_t> MapMovePacket(const DemoMapMoveDestination& destination) {
    platform::ByteWriter writer;
    writer.U16(kServiceMapMove);
    WriteFixedText(writer, destination.mapName + ".gat", kMapNameSize);
    writer.U16(static_cast<uint16_t>(destination.x));
    writer.U16(static_cast<uint16_t>(destination.y));
    return std::move(writer.Bytes());
}

// The arrival cell of the first portal into `mapName`.
DemoMapMoveDestination ArrivalOf(const char* mapName, const char* menuName) {
    for (const sample_world::WarpPortal& portal : sample_world::kWarpPortals) {
        // `mapName` is a plain pointer; the std::string on the left makes == compare characters,
        // not addresses.
        if (std::string(portal.toMapName) == mapName) return {mapName, menuName, portal.toX, portal.toY};
    }
    // A map that no portal leads to gets cell (0, 0).
    return {mapName, menuName, 0, 0};
}

}  // namespace

// The order here is the menu's order: the grove is choice 1, the glade choice 2.
DemoMapMover DemoMapMoverOfTheMeadow() {
    return {sample_world::kMapMoverId,
            sample_world::kMapName,
            {ArrivalOf(sample_world::kGroveMapName, "Sample Grove"),
             ArrivalOf(sample_world::kGladeMapName, "Sample Glade")}};
}

DemoMapMoveGame::DemoMapMoveGame(testkit::LoginTestServer& server, DemoMapMover mover, LogLine log)
    : m_server(server), m_mover(std::move(mover)), m_log(std::move(log)) {}

void DemoMapMoveGame::OnMapLoaded(uint32_t accountId, const Reply& /*reply*/) { m_offered.erase(accountId); }

void DemoMapMoveGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    platform::ByteReader reader(packet.data(), packet.size());
    const std::optional<uint16_t> id = reader.U16();
    const std::optional<uint32_t> npcId = reader.U32();
    if (!id || !npcId) return;
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    // The id alone is not enough: the player must also be on the NPC's map.
    if (*id == kContactNpc && *npcId == m_mover.id && player->mapName == m_mover.mapName) {
        Offer(*player, reply);
    } else if (*id == kMenuChoice && m_offered.contains(accountId)) {
        // The choice is the byte after the NPC id; a packet that ends before it is ignored and the
        // menu stays open.
        if (const std::optional<uint8_t> choice = reader.U8()) Choose(*player, *npcId, *choice, reply);
    }
}

void DemoMapMoveGame::Offer(const MapPlayer& player, const Reply& reply) {
    m_log(player.characterName + " asks the " + sample_world::kMapMoverName + " for a move");
    std::vector<std::string> names;
    std::string menu;
    for (const DemoMapMoveDestination& destination : m_mover.destinations) {
        names.push_back(destination.mapName + ".gat");
        menu += destination.menuName + ":";
    }
    names.push_back(kWarpListCancel);
    menu += kMenuCancel;
    // A repeated click leaves the one record in place and sends both packets again.
    m_offered.insert(player.accountId);
    reply(WarpListPacket(names));
    reply(MenuPacket(m_mover.id, menu));
}

void DemoMapMoveGame::Choose(const MapPlayer& player, uint32_t npcId, uint8_t choice, const Reply& reply) {
    if (npcId != m_mover.id) {
        m_log(player.characterName + " answers NPC " + std::to_string(npcId) +
              " while at the map-move service");
        return;
    }
    // Dropped for a cancel as well as a move, so one menu takes one answer; a second choice needs
    // a new click.
    m_offered.erase(player.accountId);
    reply(ClosePacket(m_mover.id));
    // With two destinations, 1 and 2 move the player; 3 is the Cancel entry, which falls past the
    // list and ends here like 0 and 255.
    if (choice == kMenuCancelled || choice == 0 ||
        static_cast<size_t>(choice) > m_mover.destinations.size()) {
        m_log(player.characterName + " stays");
        return;
    }
    const DemoMapMoveDestination& destination = m_mover.destinations[choice - 1U];
    m_log(player.characterName + " takes the map-move service to " + destination.mapName);
    // The map name goes to the server without ".gat", while the packet passed along carries it
    // with the suffix.
    m_server.MovePlayerToMap(player.accountId, destination.mapName, destination.x, destination.y,
                             MapMovePacket(destination));
}

}  // namespace demo_server
