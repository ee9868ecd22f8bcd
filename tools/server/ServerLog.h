#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>

#include "support/LoginTestServer.h"

namespace demo_server {

// The server's log: one line for the first packet of each kind (direction,
// server and id), every player's cell when it changes, and what the server
// does; at the end, how many packets of each kind went each way. Lines are
// flushed as they are written, so that a reader of the file sees them at
// once. No line carries a packet's contents (no password, no login code).
class ServerLog {
public:
    // Writes to `file` (not owned; it stays open while the log is used).
    explicit ServerLog(std::FILE* file);

    void Line(const std::string& text);
    void OnEvent(const testkit::LoginTestServer::Event& event);
    // One line per packet kind with its count.
    void WriteCounts();

private:
    using PacketKind = std::tuple<bool, testkit::ServerRole, uint16_t>;  // sent?, server, id

    std::FILE* m_file;
    std::map<PacketKind, uint64_t> m_counts;
};

// "account", "character" or "map".
const char* RoleName(testkit::ServerRole role);

}  // namespace demo_server
