/*
 * Turns server events into lines of text on one stream. OnEvent tallies each packet in m_counts
 * but logs just the first of its kind, and WriteCounts prints the totals. All output goes through
 * Line, and names from events pass through Printable first, so that a line break in a name cannot
 * start a line of its own.
 */
#include "server/ServerLog.h"

namespace demo_server {

namespace {

// The result, such as "0x0064", is six characters long, so eight bytes leave room for the
// terminating null.
std::string PacketId(uint16_t id) {
    char text[8];
    std::snprintf(text, sizeof(text), "0x%04X", static_cast<unsigned>(id));
    return text;
}

// A name from a client, with control bytes shown as '?' so that it stays on
// its line.
std::string Printable(std::string text) {
    for (char& byte : text) {
        // The cast matters where char is signed: a byte such as 0xC3 would be negative, count as
        // below 0x20 and turn letters outside ASCII into '?'.
        if (static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F) byte = '?';
    }
    return text;
}

}  // namespace

const char* RoleName(testkit::ServerRole role) {
    switch (role) {
        case testkit::ServerRole::kAccount:
            return "account";
        case testkit::ServerRole::kCharacter:
            return "character";
        case testkit::ServerRole::kMap:
            return "map";
    }
    return "?";
}

ServerLog::ServerLog(std::FILE* file) : m_file(file) {}

void ServerLog::Line(const std::string& text) {
    // One write per line: the web service's thread logs too.
    std::fputs((text + "\n").c_str(), m_file);
    std::fflush(m_file);
}

void ServerLog::OnEvent(const testkit::LoginTestServer::Event& event) {
    using Kind = testkit::LoginTestServer::EventKind;
    switch (event.kind) {
        case Kind::kPacketReceived:
        case Kind::kPacketSent: {
            const bool sent = event.kind == Kind::kPacketSent;
            // A new key starts at 0 and the old value is compared, so the first packet goes on to
            // be logged. Later ones return here but have already been counted.
            if (m_counts[{sent, event.role, event.packetId}]++ != 0) return;
            Line(std::string(RoleName(event.role)) + (sent ? " server sent " : " server received ") +
                 PacketId(event.packetId) + " (" + std::to_string(event.size) + " bytes)");
            return;
        }
        case Kind::kBadPacket:
            Line(std::string(RoleName(event.role)) + " server closed a connection: packet " +
                 PacketId(event.packetId) + " cannot be read");
            return;
        case Kind::kPlayerAt:
            Line("player " + Printable(event.playerName) + " at " + std::to_string(event.x) + "," +
                 std::to_string(event.y));
            return;
        case Kind::kPlayerWarped:
        case Kind::kPlayerRestarted:
            Line(Printable(event.playerName) + (event.kind == Kind::kPlayerWarped ? " warps to " : " restarts at ") +
                 Printable(event.mapName) + " " + std::to_string(event.x) + "," + std::to_string(event.y));
            return;
        case Kind::kPlayerQuit:
            Line(Printable(event.playerName) + " quits");
            return;
        case Kind::kPlayerLeft:
            Line(Printable(event.playerName) + " leaves the game at " + Printable(event.mapName) + " " +
                 std::to_string(event.x) + "," + std::to_string(event.y) + " (connection closed)");
            return;
        // For this event `size` is the unread backlog, not the length of one packet.
        case Kind::kSendOverflow:
            Line(std::string(RoleName(event.role)) + " server closed a connection: " + std::to_string(event.size) +
                 " bytes waiting that the client does not read");
            return;
    }
}

void ServerLog::WriteCounts() {
    // The map is ordered by its key, and false sorts before true, so received packets come before
    // sent ones, then by role and id.
    for (const auto& [kind, count] : m_counts) {
        const auto& [sent, role, id] = kind;
        Line(std::string(RoleName(role)) + (sent ? " server sent " : " server received ") + PacketId(id) +
             " x " + std::to_string(count));
    }
}

}  // namespace demo_server
