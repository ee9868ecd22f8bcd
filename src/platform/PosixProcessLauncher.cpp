/*
 * Starts other programs without waiting for them. OpenUrl checks the address and passes it to
 * StartProgram, which spawns the child and leaves it to a detached thread that collects its exit
 * status.
 */
#include "platform/PosixProcessLauncher.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/AsciiCase.h"

// POSIX leaves this declaration to the program. It must stay outside the namespace to name the C
// library's variable.
extern char** environ;

namespace platform {

namespace {

bool HasPrefixIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

bool IsSpaceOrControl(char c) {
    // Where char is signed, bytes from 0x80 up would be negative and pass as control characters
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
}

// Waits for the child on a detached thread, so that its exit status is
// collected without making the caller wait.
void ReapInBackground(pid_t child) {
    std::thread([child] {
        int status = 0;
        // Waits for this one child only, and again if a signal interrupts the wait.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

PosixProcessLauncher::PosixProcessLauncher(std::string urlOpener) : m_urlOpener(std::move(urlOpener)) {}

bool PosixProcessLauncher::IsOpenableAddress(const std::string& address) {
    size_t schemeLength = 0;
    if (HasPrefixIgnoringCase(address, "http://")) {
        schemeLength = std::strlen("http://");
    } else if (HasPrefixIgnoringCase(address, "https://")) {
        schemeLength = std::strlen("https://");
    } else {
        return false;
    }
    if (address.size() == schemeLength) return false;
    for (char c : address) {
        if (IsSpaceOrControl(c)) return false;
    }
    return true;
}

bool PosixProcessLauncher::OpenUrl(const std::string& address) {
    if (!IsOpenableAddress(address)) return false;
    return StartProgram({m_urlOpener, address});
}

bool PosixProcessLauncher::StartProgram(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments[0].empty()) return false;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        // An embedded zero would silently cut the argument short.
        if (argument.find('\0') != std::string::npos) return false;
        // The pointers lead into `arguments`, which must outlive the spawn call.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // The null pointer marks the end of the list for posix_spawnp.
    argv.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    ReapInBackground(child);
    // True means that the child was started; how it ended is not reported.
    return true;
}

}  // namespace platform
