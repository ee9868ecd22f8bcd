#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// A program the test starts, with its standard and error output written to a
// file. The process is killed when the object goes away while it still runs,
// so that a failed test leaves nothing behind.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts `arguments` (the program first) with the test's environment and
    // `extraEnvironment` ("NAME=value", replacing a variable of that name);
    // false with `error` set when it cannot be started.
    bool Start(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
               const std::string& outputFile, std::string& error);
    // Waits up to `timeout` for the process to end; its exit code (128 + the
    // signal for a process a signal ended), or nothing when it still runs.
    std::optional<int> WaitFor(std::chrono::milliseconds timeout);
    // Asks the process to end (SIGTERM), waits up to `grace`, then kills it.
    // The exit code, as WaitFor gives it.
    int Stop(std::chrono::milliseconds grace);
    bool IsRunning() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

// The whole of a text file ("" when it cannot be read).
std::string ReadTextFile(const std::string& path);

}  // namespace e2e
