#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// Calendar fields in the machine's local time zone. Fields are wide so that
// callers can add to them freely; the conversion normalises values outside
// their usual range (25 hours is the next day at 01).
struct LocalDateTime {
    int64_t year = 1970;  // four digits
    int64_t month = 1;    // 1-12
    int64_t day = 1;      // 1-31
    int64_t hour = 0;     // 0-23
    int64_t minute = 0;
    int64_t second = 0;
    // Positive: summer time; 0: standard time; negative: unknown (the
    // conversion decides).
    int daylight = -1;
};

// The local calendar fields of a time in seconds since 1970 UTC; nothing when
// the C library cannot break it down.
std::optional<LocalDateTime> BreakDownLocalTime(int64_t time);

// Local calendar fields to seconds since 1970 UTC (the C library's mktime),
// narrowed to the signed 32-bit time the game keeps: nothing when the fields
// cannot be converted or the result does not fit in 32 bits.
std::optional<int32_t> MakeLocalTime32(const LocalDateTime& fields);

}  // namespace platform
