#pragma once

#include <cstdint>

namespace platform {

// Time as the game sees it: a wrapping millisecond tick, a high-resolution
// counter with its frequency, sleeping, and the calendar time in seconds.
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since an arbitrary start; wraps at 2^32.
    virtual uint32_t TimeGetTime() = 0;

    // Ticks per second of the high-resolution counter; false when there is none.
    virtual bool QueryPerformanceFrequency(int64_t& ticksPerSecond) = 0;
    // Current value of the high-resolution counter; false when there is none.
    virtual bool QueryPerformanceCounter(int64_t& ticks) = 0;

    virtual void Sleep(uint32_t milliseconds) = 0;

    // Seconds since 1 January 1970 00:00 UTC.
    virtual int64_t UnixTime() = 0;
};

}  // namespace platform
