#pragma once

#include <cstdint>
#include <vector>

#include "platform/Clock.h"

namespace testkit {

// A clock that moves only when told to, or when something sleeps on it.
// Time is kept in nanoseconds; the millisecond tick, the counter and the
// calendar time all derive from it.
class ManualClock final : public platform::Clock {
public:
    // `counterFrequency` 0 stands for a machine without a high-resolution counter.
    explicit ManualClock(int64_t counterFrequency = 10'000'000, uint32_t startTick = 0,
                         int64_t startUnixTime = 1'700'000'000);

    uint32_t TimeGetTime() override;
    bool QueryPerformanceFrequency(int64_t& ticksPerSecond) override;
    bool QueryPerformanceCounter(int64_t& ticks) override;
    void Sleep(uint32_t milliseconds) override;
    int64_t UnixTime() override;

    void AdvanceNanoseconds(int64_t nanoseconds);
    void AdvanceMilliseconds(double milliseconds);

    // Every sleep requested so far, in milliseconds.
    const std::vector<uint32_t>& Sleeps() const { return m_sleeps; }
    void ClearSleeps() { m_sleeps.clear(); }

private:
    int64_t m_counterFrequency;
    uint32_t m_startTick;
    int64_t m_startUnixTime;
    int64_t m_nanoseconds = 0;
    std::vector<uint32_t> m_sleeps;
};

}  // namespace testkit
