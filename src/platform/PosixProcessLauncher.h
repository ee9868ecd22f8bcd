#pragma once

#include <string>
#include <vector>

#include "platform/ProcessLauncher.h"

namespace platform {

// Starts programs with posix_spawnp from an argument vector; no shell is ever
// involved. Web addresses are handed to the desktop's opener ("xdg-open")
// as its one argument, and only plain http or https addresses are accepted.
// Started children are reaped in the background, so none is left behind as
// a zombie; the caller never waits for them.
class PosixProcessLauncher final : public ProcessLauncher {
public:
    // `urlOpener` is the program that opens addresses (looked up in PATH).
    explicit PosixProcessLauncher(std::string urlOpener = "xdg-open");

    bool OpenUrl(const std::string& address) override;
    bool StartProgram(const std::vector<std::string>& arguments) override;

    // True for an http:// or https:// address (scheme in any case) with
    // something after the scheme and no spaces or control characters.
    static bool IsOpenableAddress(const std::string& address);

private:
    std::string m_urlOpener;
};

}  // namespace platform
