/*
 * Starts Xvfb as a child process and reads the display number it chose from a pipe. The
 * constructor blocks until the number is complete, the pipe ends or the time limit passes; an
 * empty name is the sign of failure. The destructor stops and reaps the child.
 */
#include "support/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

extern char** environ;

namespace testkit {

namespace {

// The server writes its display number to this descriptor once it listens.
constexpr int kXvfbDisplayDescriptor = 3;
constexpr std::chrono::seconds kXvfbStartLimit{30};

}  // namespace

XvfbDisplay::XvfbDisplay() {
    int ends[2] = {-1, -1};
    // Close-on-exec keeps the original ends out of the server; the copy made on descriptor 3 stays
    // open there.
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], kXvfbDisplayDescriptor);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> arguments{"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    // These pointers lead into `arguments`, which must stay unchanged until the spawn.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&m_server, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy open, a server that dies early would never show as end of file.
    close(ends[1]);
    if (spawned != 0) {
        m_server = -1;
        close(ends[0]);
        return;
    }
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + kXvfbStartLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd readable{ends[0], POLLIN, 0};
        // Short waits let the loop check the deadline again.
        if (poll(&readable, 1, 100) <= 0) continue;
        char c = 0;
        const ssize_t count = read(ends[0], &c, 1);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0 || c == '\n') break;
        number.push_back(c);
    }
    close(ends[0]);
    // After a time-out m_server stays set, so the destructor still ends the process.
    if (!number.empty()) m_name = ":" + number;
}

XvfbDisplay::~XvfbDisplay() {
    if (m_server <= 0) return;
    kill(m_server, SIGTERM);
    int status = 0;
    while (waitpid(m_server, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace testkit
