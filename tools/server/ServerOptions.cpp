/*
 * Reads the command line into a ServerOptions and produces the help text. ParseServerOptions
 * checks each value as it meets it and stores it, while ListenPort and WebPort work out the
 * defaults later from what was or was not given. The help text takes the default ports, the crowd
 * limit and the demo logins from shared constants, so it follows a change to them.
 */
#include "server/ServerOptions.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "server/DemoWorld.h"

namespace demo_server {

namespace {

// Accepts decimal digits only. The first character is tested because strtoull itself skips spaces
// and takes a sign, so "-1" would come back as a huge number. On false, `value` may have been
// overwritten and is not to be used.
bool ParseUnsigned(const char* text, unsigned long long highest, unsigned long long& value) {
    if (text == nullptr || *text < '0' || *text > '9') return false;
    char* end = nullptr;
    // strtoull reports overflow through errno but does not clear it on success, so an old error
    // would otherwise reject a good number.
    errno = 0;
    value = std::strtoull(text, &end, 10);
    // The end check refuses trailing text such as "80x".
    return errno == 0 && *end == '\0' && value <= highest;
}

}  // namespace

uint16_t ServerOptions::ListenPort() const {
    if (accountPort) return *accountPort;
    return portFile.empty() ? kDefaultAccountPort : 0;
}

uint16_t ServerOptions::WebPort() const {
    if (webPort) return *webPort;
    // Compares the port in effect, so giving --account-port 6900 still yields 6980 here, while
    // 7000 or a lone --port-file yields 0.
    return ListenPort() == kDefaultAccountPort ? kDefaultWebPort : 0;
}

// Options are stored as they are read: a repeated option keeps its last value, and after a failure
// `options` holds those read before it.
bool ParseServerOptions(int argc, const char* const* argv, ServerOptions& options, std::string& error) {
    for (int index = 0; index < argc; ++index) {
        const std::string_view option = argv[index];
        if (option == "--help" || option == "-h") {
            options.help = true;
            // Parsing goes on after --help, so a later mistake still makes the call fail.
            continue;
        }
        // Options that take a value must be listed here as well as in the chain below. The last
        // branch has no test of its own, so a name listed here without a branch would be read as
        // --parent.
        if (option != "--port-file" && option != "--account-port" && option != "--web-port" &&
            option != "--log" && option != "--idle-exit" && option != "--parent" && option != "--crowd" &&
            option != "--crowd-kind") {
            error = "unknown option: " + std::string(option);
            return false;
        }
        if (index + 1 >= argc) {
            error = std::string(option) + " needs a value";
            return false;
        }
        // Takes the next argument whatever it looks like: "--log --crowd" names a log file
        // "--crowd".
        const char* value = argv[++index];
        unsigned long long number = 0;
        if ((option == "--port-file" || option == "--log") && *value == '\0') {
            error = std::string(option) + " needs a file name";
            return false;
        }
        if (option == "--port-file") {
            options.portFile = value;
        } else if (option == "--log") {
            options.logFile = value;
        } else if (option == "--account-port") {
            if (!ParseUnsigned(value, std::numeric_limits<uint16_t>::max(), number) || number == 0) {
                error = "--account-port needs a port from 1 to 65535";
                return false;
            }
            options.accountPort = static_cast<uint16_t>(number);
        } else if (option == "--web-port") {
            if (!ParseUnsigned(value, std::numeric_limits<uint16_t>::max(), number) || number == 0) {
                error = "--web-port needs a port from 1 to 65535";
                return false;
            }
            options.webPort = static_cast<uint16_t>(number);
        } else if (option == "--idle-exit") {
            // The limit is 4294967 seconds, so the same time in milliseconds still fits 32 bits.
            if (!ParseUnsigned(value, std::numeric_limits<uint32_t>::max() / 1000, number) || number == 0) {
                error = "--idle-exit needs a number of seconds above 0";
                return false;
            }
            options.idleExitSeconds = static_cast<uint32_t>(number);
        } else if (option == "--crowd") {
            // Zero is allowed here, unlike for the ports, the idle time and the process id.
            if (!ParseUnsigned(value, kMaxCrowd, number)) {
                error = "--crowd needs a number of monsters from 0 to " + std::to_string(kMaxCrowd);
                return false;
            }
            options.crowd = static_cast<uint32_t>(number);
        } else if (option == "--crowd-kind") {
            // Checks the name against the table in DemoWorld.cpp but stores the string, not the
            // kind found.
            if (FindCrowdKind(value) == nullptr) {
                error = "--crowd-kind needs slime or brawler";
                return false;
            }
            options.crowdKind = value;
        } else {
            if (!ParseUnsigned(value, std::numeric_limits<pid_t>::max(), number) || number == 0) {
                error = "--parent needs a process id";
                return false;
            }
            options.parentPid = static_cast<pid_t>(number);
        }
    }
    return true;
}

std::string ServerUsage() {
    // The first run of literals is made a std::string because + cannot join two character
    // pointers.
    return std::string(
               "Usage: morvania-server [--port-file FILE | --account-port N] [--log FILE]\n"
               "                       [--idle-exit SECONDS] [--parent PID] [--crowd N]\n"
               "                       [--crowd-kind slime|brawler]\n"
               "\n"
               "Serves the sample client folder's small world on 127.0.0.1: the account,\n"
               "character and map servers.\n"
               "\n"
               "  --account-port N       the account server's port (default ") +
           std::to_string(kDefaultAccountPort) +
           ", the port of the\n"
           "                         sample folder's client-info file)\n"
           "  --port-file FILE       write the account server's port into FILE once it\n"
           "                         listens; without --account-port a free port is taken\n"
           "  --web-port N           the web services' port on 127.0.0.1 (default " +
           std::to_string(kDefaultWebPort) +
           " with the\n"
           "                         default account port, else a free one)\n"
           "  --log FILE             write the log into FILE (default: standard output)\n"
           "  --idle-exit SECONDS    end after SECONDS without a packet from any client\n"
           "  --parent PID           end when process PID is gone\n"
           "  --crowd N              add N monsters in a square around the spawn point,\n"
           "                         wandering from there and fought like the others (at most " +
           std::to_string(kMaxCrowd) +
           ")\n"
           "  --crowd-kind KIND      the crowd's monsters: slime (the default) or brawler,\n"
           "                         which stand still and fight each other, never a player\n"
           "\n"
           "Log in with the demo account \"" +
           kDemoAccountName + "\", password \"" + kDemoPassword +
           "\", or, as a second player to chat with, \"" + kGuestAccountName + "\", password \"" +
           kGuestPassword +
           "\" (fixed demo settings).\n"
           "SIGINT and SIGTERM end the server.\n";
}

}  // namespace demo_server
