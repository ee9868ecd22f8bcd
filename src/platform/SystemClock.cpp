#include "platform/SystemClock.h"

#include <cerrno>
#include <ctime>

namespace platform {

namespace {
constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;
constexpr int64_t kNanosecondsPerMillisecond = 1'000'000;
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
