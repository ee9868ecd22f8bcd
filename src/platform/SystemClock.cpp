#include "platform/SystemClock.h"

#include <sys/prctl.h>

#include <cerrno>
#include <ctime>

namespace platform {

namespace {
constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;
constexpr int64_t kNanosecondsPerMillisecond = 1'000'000;
// The timer slack a sleeping thread asks for, in nanoseconds: the least
// there is.
constexpr unsigned long kLeastTimerSlack = 1;

// By default Linux lets a sleep end up to 50 microseconds late, so that it
// can wake several sleepers at once. The frame pacer sleeps away the rest of
// every frame, and each late wake-up makes the frame that much longer; so a
// thread that sleeps through the clock asks once for the least slack.
void AskForLeastTimerSlack() {
    thread_local bool asked = false;
    if (asked) return;
    asked = true;
    prctl(PR_SET_TIMERSLACK, kLeastTimerSlack, 0, 0, 0);
}
}  // namespace

SystemClock::SystemClock() : m_startNanoseconds(MonotonicNanoseconds()) {}

int64_t SystemClock::MonotonicNanoseconds() const {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

uint32_t SystemClock::TimeGetTime() {
    const int64_t elapsed = MonotonicNanoseconds() - m_startNanoseconds;
    return static_cast<uint32_t>(elapsed / kNanosecondsPerMillisecond);
}

bool SystemClock::QueryPerformanceFrequency(int64_t& ticksPerSecond) {
    ticksPerSecond = kNanosecondsPerSecond;
    return true;
}

bool SystemClock::QueryPerformanceCounter(int64_t& ticks) {
    ticks = MonotonicNanoseconds();
    return true;
}

void SystemClock::Sleep(uint32_t milliseconds) {
    AskForLeastTimerSlack();
    timespec request{};
    request.tv_sec = static_cast<time_t>(milliseconds / 1000);
    request.tv_nsec = static_cast<long>(milliseconds % 1000) * kNanosecondsPerMillisecond;
    timespec remaining{};
    while (nanosleep(&request, &remaining) != 0 && errno == EINTR) {
        request = remaining;
    }
}

int64_t SystemClock::UnixTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec);
}

}  // namespace platform
