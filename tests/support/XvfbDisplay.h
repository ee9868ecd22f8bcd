#pragma once

#include <sys/types.h>

#include <string>

namespace testkit {

// An X server of the test's own (Xvfb, 1024 x 768 x 24, no TCP), on a
// display number the server picks itself. It stops when this goes.
class XvfbDisplay {
public:
    XvfbDisplay();
    ~XvfbDisplay();

    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // False when Xvfb is not installed or did not start in time.
    bool IsRunning() const { return !m_name.empty(); }
    // ":N"; empty when it is not running.
    const std::string& Name() const { return m_name; }

private:
    pid_t m_server = -1;
    std::string m_name;
};

}  // namespace testkit
