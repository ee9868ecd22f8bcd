#include "framework/CTimeStamp.h"

#include <limits>

#include "platform/Clock.h"
#include "platform/Services.h"

namespace {

constexpr int32_t kCannotConvert = -1;

int32_t ConvertOrFail(const platform::LocalDateTime& fields) {
    return platform::MakeLocalTime32(fields).value_or(kCannotConvert);
}

}  // namespace

platform::LocalDateTime CTimeStamp::LocalFields() const {
    const int32_t time = m_time < 0 ? 0 : m_time;
    return platform::BreakDownLocalTime(time).value_or(platform::LocalDateTime{});
}

void CTimeStamp::SetFromFields(int year, int month, int day, int hour, int minute, int second, int daylightSaving) {
    m_time = ConvertOrFail({year, month, day, hour, minute, second, daylightSaving});
}

int32_t CTimeStamp::SetDateHour(int16_t year, int16_t month, int16_t day, int16_t hour) {
    m_time = ConvertOrFail({year, month, day, hour, 0, 0, -1});
    return m_time;
}

int32_t CTimeStamp::SetNow() {
    const int64_t now = platform::GetClock().UnixTime();
    // A time past the 32-bit range reads as -1, as the 32-bit clock call gives.
    const bool fits =
        now >= std::numeric_limits<int32_t>::min() && now <= std::numeric_limits<int32_t>::max();
    m_time = fits ? static_cast<int32_t>(now) : kCannotConvert;
    return m_time;
}

int32_t CTimeStamp::AddDuration(int days, int hours, int minutes) {
    platform::LocalDateTime fields = LocalFields();
    fields.day += days;
    fields.hour += hours;
    fields.minute += minutes;
    m_time = ConvertOrFail(fields);
    return m_time;
}

bool CTimeStamp::IsPast() const {
    const double secondsAhead =
        static_cast<double>(m_time) - static_cast<double>(platform::GetClock().UnixTime());
    return secondsAhead < 0.0;
}

bool CTimeStamp::IsBefore(int32_t time) const { return m_time < time; }

int CTimeStamp::GetYear() const { return static_cast<int>(LocalFields().year); }
int CTimeStamp::GetMonth() const { return static_cast<int>(LocalFields().month); }
int CTimeStamp::GetDay() const { return static_cast<int>(LocalFields().day); }
int CTimeStamp::GetHour() const { return static_cast<int>(LocalFields().hour); }
int CTimeStamp::GetMinute() const { return static_cast<int>(LocalFields().minute); }
int CTimeStamp::GetSecond() const { return static_cast<int>(LocalFields().second); }

void CTimeStamp::GetDateHour(uint16_t& year, uint16_t& month, uint16_t& day, uint16_t& hour) const {
    const platform::LocalDateTime fields = LocalFields();
    year = static_cast<uint16_t>(fields.year);
    month = static_cast<uint16_t>(fields.month);
    day = static_cast<uint16_t>(fields.day);
    hour = static_cast<uint16_t>(fields.hour);
}

void CTimeStamp::GetDateParts(DateParts& parts) {
    if (m_time < 0) {
        m_time = 0;
    }
    const platform::LocalDateTime fields = LocalFields();
    parts = DateParts{};
    parts.year = static_cast<uint16_t>(fields.year);
    parts.month = static_cast<uint16_t>(fields.month);
    parts.day = static_cast<uint16_t>(fields.day);
    parts.hour = static_cast<uint16_t>(fields.hour);
    parts.minute = static_cast<uint16_t>(fields.minute);
    parts.second = static_cast<uint16_t>(fields.second);
}
