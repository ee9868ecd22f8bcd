#pragma once

#include <cstdint>
#include <string>

#include "platform/SystemClock.h"

namespace testkit {

// Helpers for tests of real threads, which run on the machine's clock.

// Long enough for any wait that should succeed, even on a loaded machine
// under the sanitizers.
inline constexpr uint32_t kGenerousWaitMs = 10000;

platform::SystemClock& RealClock();

// Polls `condition` every millisecond until it holds (true) or
// kGenerousWaitMs have passed (false).
template <typename Condition>
bool WaitUntil(Condition condition) {
    const uint32_t start = RealClock().TimeGetTime();
    while (!condition()) {
        if (RealClock().TimeGetTime() - start >= kGenerousWaitMs) return false;
        RealClock().Sleep(1);
    }
    return true;
}

// The name the kernel holds for a thread of this process.
std::string ReadThreadName(uint32_t threadId);

}  // namespace testkit
