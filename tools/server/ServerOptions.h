#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace demo_server {

// The account server's port that the sample folder's client-info file names
// (tools/sample-client/data/vclientinfo.xml).
constexpr uint16_t kDefaultAccountPort = 6900;
// The web services' port that the sample folder's client-info file names.
constexpr uint16_t kDefaultWebPort = 6980;
// The most monsters --crowd adds.
constexpr uint32_t kMaxCrowd = 20000;

// The command line of morvania-server.
struct ServerOptions {
    bool help = false;
    // Where to write the account server's port once it listens; with no
    // fixed port, the system picks a free one.
    std::string portFile;
    std::optional<uint16_t> accountPort;
    std::optional<uint16_t> webPort;
    // Empty: standard output.
    std::string logFile;
    // End after this many seconds without a packet from any client.
    std::optional<uint32_t> idleExitSeconds;
    // End when this process is gone.
    std::optional<pid_t> parentPid;
    // Monsters added to the demo world's own, and their kind's name (see
    // FindCrowdKind).
    uint32_t crowd = 0;
    std::string crowdKind = "slime";

    // The port to listen on: the fixed one, 0 (any) with a port file, else
    // the default.
    uint16_t ListenPort() const;
    // The web services' port: the fixed one, else the default when the
    // account server has its default port too, else 0 (any).
    uint16_t WebPort() const;
};

// Reads the arguments after the program name. False, with `error` set, on an
// unknown option, a missing value or a value out of range.
bool ParseServerOptions(int argc, const char* const* argv, ServerOptions& options, std::string& error);

// The --help text.
std::string ServerUsage();

}  // namespace demo_server
