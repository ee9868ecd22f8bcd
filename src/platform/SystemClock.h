#pragma once

#include "platform/Clock.h"

namespace platform {

// The machine's clocks: CLOCK_MONOTONIC for ticks and the counter
// (nanosecond frequency), CLOCK_REALTIME for calendar time.
class SystemClock final : public Clock {
public:
    SystemClock();

    uint32_t TimeGetTime() override;
    bool QueryPerformanceFrequency(int64_t& ticksPerSecond) override;
    bool QueryPerformanceCounter(int64_t& ticks) override;
    void Sleep(uint32_t milliseconds) override;
    int64_t UnixTime() override;

private:
    int64_t MonotonicNanoseconds() const;

    int64_t m_startNanoseconds;
};

}  // namespace platform
