#include "platform/LocalTime.h"

#include <climits>
#include <ctime>
#include <limits>

namespace platform {

namespace {

// Stores `value` into a tm field when it fits an int.
bool Narrow(int64_t value, int& field) {
    if (value < INT_MIN || value > INT_MAX) {
        return false;
    }
    field = static_cast<int>(value);
    return true;
}

}  // namespace

std::optional<LocalDateTime> BreakDownLocalTime(int64_t time) {
    // localtime_r need not look at TZ again by itself; tzset makes it follow
    // the current setting, as mktime does.
    tzset();
    const time_t value = static_cast<time_t>(time);
    std::tm fields{};
    if (localtime_r(&value, &fields) == nullptr) {
        return std::nullopt;
    }
    LocalDateTime local;
    local.year = static_cast<int64_t>(fields.tm_year) + 1900;
    local.month = fields.tm_mon + 1;
    local.day = fields.tm_mday;
    local.hour = fields.tm_hour;
    local.minute = fields.tm_min;
    local.second = fields.tm_sec;
    local.daylight = fields.tm_isdst;
    return local;
}

std::optional<int32_t> MakeLocalTime32(const LocalDateTime& local) {
    std::tm fields{};
    const bool fits = Narrow(local.year - 1900, fields.tm_year) && Narrow(local.month - 1, fields.tm_mon) &&
                      Narrow(local.day, fields.tm_mday) && Narrow(local.hour, fields.tm_hour) &&
                      Narrow(local.minute, fields.tm_min) && Narrow(local.second, fields.tm_sec);
    if (!fits) {
        return std::nullopt;
    }
    fields.tm_isdst = local.daylight;
    // mktime sets tm_wday on success only: the marker tells a failure from a
    // valid time of -1.
    fields.tm_wday = -1;
    const time_t converted = mktime(&fields);
    if (fields.tm_wday == -1) {
        return std::nullopt;
    }
    if (converted < std::numeric_limits<int32_t>::min() || converted > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(converted);
}

}  // namespace platform
