/*
 * Runs a child program through posix_spawn, polls for its end and collects its exit code. The
 * process id is the object's one piece of state: positive while a child is still to be collected,
 * -1 otherwise. Whatever collects the child sets it back to -1, so a later call cannot signal or
 * wait for an id the system has given to another process.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

constexpr std::chrono::milliseconds kWaitSlice{20};

// A process ended by SIGKILL (9) gives 137, as in a shell.
int ExitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// The test's environment with `extra` replacing the variables it names.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> merged;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        // Names are compared up to the '=', so "A=2" in `extra` drops "A=1" but keeps "AB=1".
        for (const std::string& other : extra)
            replaced = replaced || other.substr(0, other.find('=')) == name;
        if (!replaced) merged.push_back(entry);
    }
    merged.insert(merged.end(), extra.begin(), extra.end());
    return merged;
}

// The pointers lead into `strings`, which must stay alive and unchanged while they are used. The
// null at the end marks where the list stops.
std::vector<char*> PointersOf(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildProcess::~ChildProcess() {
    if (m_pid > 0) Stop(std::chrono::milliseconds(0));
}

bool ChildProcess::Start(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& extraEnvironment, const std::string& outputFile,
                         std::string& error) {
    std::vector<std::string> argumentCopy = arguments;
    std::vector<std::string> environment = MergedEnvironment(extraEnvironment);
    std::vector<char*> argv = PointersOf(argumentCopy);
    std::vector<char*> envp = PointersOf(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child performs these in order: standard output must be open before standard error is
    // made a copy of it. Sharing one open file keeps both streams from overwriting each other.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int result = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number instead of setting errno.
    if (result != 0) {
        error = "cannot start " + arguments[0] + ": " + std::strerror(result);
        return false;
    }
    m_pid = pid;
    return true;
}

std::optional<int> ChildProcess::WaitFor(std::chrono::milliseconds timeout) {
    if (m_pid <= 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        // Checked before the deadline, so a timeout of 0 still polls once.
        const pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            m_pid = -1;
            return ExitCodeOf(status);
        }
        // There is no child to collect, so the id is forgotten.
        if (done < 0 && errno != EINTR) {
            m_pid = -1;
            return -1;
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(kWaitSlice);
    }
}

int ChildProcess::Stop(std::chrono::milliseconds grace) {
    if (m_pid <= 0) return -1;
    kill(m_pid, SIGTERM);
    if (const std::optional<int> code = WaitFor(grace)) return *code;
    // SIGKILL cannot be caught or ignored, so the wait after it needs no time limit.
    kill(m_pid, SIGKILL);
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    return ExitCodeOf(status);
}

std::string ReadTextFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

}  // namespace e2e
