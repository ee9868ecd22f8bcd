#pragma once

#include <string>
#include <vector>

namespace platform {

// Starts other programs and opens web pages. Programs are started from an
// argument vector, never through a shell, so no text given here can change
// what runs.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;

    // Opens an http or https address in the user's browser; false for any
    // other kind of address or when the opener cannot be started.
    virtual bool OpenUrl(const std::string& address) = 0;
    // Starts a program with its arguments (arguments[0] is the program);
    // false when it cannot be started. Does not wait for it.
    virtual bool StartProgram(const std::vector<std::string>& arguments) = 0;
};

}  // namespace platform
