/*
 * Supplies the shared real clock, built on first use, and thread names from Linux /proc, empty
 * when unreadable.
 */
#include "support/RealThreads.h"

#include <fstream>

namespace testkit {

platform::SystemClock& RealClock() {
    static platform::SystemClock clock;
    return clock;
}

std::string ReadThreadName(uint32_t threadId) {
    std::ifstream comm("/proc/self/task/" + std::to_string(threadId) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

}  // namespace testkit
