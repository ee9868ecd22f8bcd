#pragma once

#include <cstdint>

#include "platform/LocalTime.h"

// A calendar time as a signed 32-bit count of seconds since 1 January 1970
// 00:00 UTC, with calendar questions answered in local time. A negative time
// cannot be broken down and reads as 0 (the epoch) in every getter.
class CTimeStamp {
public:
    // The fields GetDateParts fills; the last two are always 0.
    struct DateParts {
        uint16_t year = 0;   // four digits
        uint16_t month = 0;  // 1-12
        uint16_t day = 0;    // 1-31
        uint16_t hour = 0;   // 0-23
        uint16_t minute = 0;
        uint16_t second = 0;
        uint16_t reserved1 = 0;
        uint16_t reserved2 = 0;
    };

    explicit CTimeStamp(int32_t time = 0) : m_time(time) {}

    static CTimeStamp Copy(const CTimeStamp& other) { return other; }

    int32_t GetTime() const { return m_time; }

    // Local calendar fields to the time; `daylight` positive for summer time,
    // 0 for standard time, negative to let the conversion decide. Stores -1
    // when the fields cannot be converted.
    void SetFromFields(int year, int month, int day, int hour, int minute, int second, int daylight);
    // The local date and hour, minutes and seconds 0, summer time decided by
    // the conversion. Stores and returns the time, -1 when it cannot be converted.
    int32_t SetDateHour(int16_t year, int16_t month, int16_t day, int16_t hour);
    int32_t SetNow();
    // Adds to the local calendar fields and converts back: 25 hours is the next
    // day, and the summer-time state of the start is kept. Stores and returns
    // the result.
    int32_t AddDuration(int days, int hours, int minutes);

    bool IsPast() const;
    bool IsBefore(int32_t time) const;

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    void GetDateHour(uint16_t& year, uint16_t& month, uint16_t& day, uint16_t& hour) const;
    // Sets a negative time to 0 first.
    void GetDateParts(DateParts& parts);

private:
    // The local fields of the time, or of 0 when it is negative.
    platform::LocalDateTime LocalFields() const;

    int32_t m_time;
};
