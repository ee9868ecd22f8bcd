/*
 * Checks CTimeStamp, a time held as signed 32-bit Unix seconds, against known moments written both
 * as seconds and as local calendar fields. The fixture controls the two outside inputs: the TZ
 * variable, which decides how seconds map to local fields, and a manual clock, which stands behind
 * SetNow and IsPast. A test that depends on the zone calls UseZone before it converts anything,
 * and the fixture's destructor puts the process zone back. The tests also pin the edge rules:
 * calendar reads treat a negative time as zero, while results that do not fit 32 bits become -1.
 */
#include "framework/CTimeStamp.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <optional>
#include <string>

#include "platform/Services.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace {

constexpr const char* kUtc = "UTC0";
// POSIX zone rule: standard time is UTC+1 (the sign is reversed in this syntax, so -1 means east),
// and summer time runs from the last Sunday in March to the last Sunday in October, ending at
// 03:00 local time. Spelling the rule out avoids depending on an installed zone database.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

// Sets the process time zone for one test and puts the old one back.
class TimeZoneTest : public ::testing::Test {
protected:
    ~TimeZoneTest() override {
        if (m_savedZone) {
            setenv("TZ", m_savedZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // The C library caches the zone, so a changed TZ has to be followed by tzset. Without it,
        // conversions in later tests could still use this test's zone.
        tzset();
    }

    void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

    // The third value is the wall time in Unix seconds that SetNow returns. The clock is declared
    // before the services that point to it, so it is built first and destroyed last.
    testkit::ManualClock clock{10'000'000, 0, 1'700'000'000};
    testkit::ScopedServices services{platform::Services{.clock = &clock}};

private:
    // Initialised while the fixture is constructed, before a test body can call UseZone, so it
    // holds the zone from before the test.
    std::optional<std::string> m_savedZone = SavedZone();

    static std::optional<std::string> SavedZone() {
        const char* zone = getenv("TZ");
        // An unset TZ becomes nullopt, because a std::string must not be built from null. The
        // destructor then removes the variable again.
        return zone ? std::optional<std::string>(zone) : std::nullopt;
    }
};

struct Fields {
    int year, month, day, hour, minute, second;
    bool operator==(const Fields&) const = default;
};

// Lets GoogleTest print readable dates when two Fields values differ.
std::ostream& operator<<(std::ostream& out, const Fields& f) {
    return out << f.year << '-' << f.month << '-' << f.day << ' ' << f.hour << ':' << f.minute << ':'
               << f.second;
}

Fields FieldsOf(const CTimeStamp& stamp) {
    return {stamp.GetYear(), stamp.GetMonth(),  stamp.GetDay(),
            stamp.GetHour(), stamp.GetMinute(), stamp.GetSecond()};
}

using CTimeStampTest = TimeZoneTest;

TEST_F(CTimeStampTest, GettersGiveLocalTime) {
    const CTimeStamp stamp(1'783'000'000);  // 2026-07-02 13:46:40 UTC
    UseZone(kUtc);
    EXPECT_EQ(FieldsOf(stamp), (Fields{2026, 7, 2, 13, 46, 40}));
    // The stamp was built before either zone was set. The same object now reads two hours later,
    // so conversion happens in the getters and not at construction.
    UseZone(kCentralEurope);
    EXPECT_EQ(FieldsOf(stamp), (Fields{2026, 7, 2, 15, 46, 40}));  // summer time, UTC+2

    uint16_t year = 0, month = 0, day = 0, hour = 0;
    stamp.GetDateHour(year, month, day, hour);
    EXPECT_EQ(year, 2026);
    EXPECT_EQ(month, 7);
    EXPECT_EQ(day, 2);
    EXPECT_EQ(hour, 15);
}

TEST_F(CTimeStampTest, GettersReadANegativeTimeAsZero) {
    UseZone(kCentralEurope);
    const CTimeStamp stamp(-5);
    EXPECT_EQ(FieldsOf(stamp), (Fields{1970, 1, 1, 1, 0, 0}));  // the epoch in UTC+1
    // The clamp to zero applies to what the getters show; the stored value stays negative.
    EXPECT_EQ(stamp.GetTime(), -5);
}

TEST_F(CTimeStampTest, SetDateHourConvertsLocalFields) {
    UseZone(kUtc);
    CTimeStamp stamp;
    EXPECT_EQ(stamp.SetDateHour(2026, 12, 31, 23), 1'798'758'000);
    EXPECT_EQ(stamp.GetTime(), 1'798'758'000);
    EXPECT_EQ(FieldsOf(stamp), (Fields{2026, 12, 31, 23, 0, 0}));
}

TEST_F(CTimeStampTest, SetDateHourLetsTheLibraryDecideSummerTime) {
    UseZone(kCentralEurope);
    CTimeStamp stamp;
    // July is summer time (UTC+2), January standard time (UTC+1).
    EXPECT_EQ(stamp.SetDateHour(2026, 7, 1, 12), 1'782'900'000);  // 10:00 UTC
    EXPECT_EQ(stamp.GetHour(), 12);
    EXPECT_EQ(stamp.SetDateHour(2026, 1, 1, 12), 1'767'265'200);  // 11:00 UTC
    EXPECT_EQ(stamp.GetHour(), 12);
}

TEST_F(CTimeStampTest, SetDateHourGivesMinusOneOutsideTheThirtyTwoBitRange) {
    UseZone(kUtc);
    CTimeStamp stamp(1'000);
    // The largest 32-bit time is 03:14:07 on this day, so 03:00 fits with 847 seconds to spare and
    // 04:00 does not.
    EXPECT_EQ(stamp.SetDateHour(2038, 1, 19, 3), 2'147'482'800);  // last hour that fits
    EXPECT_EQ(stamp.SetDateHour(2038, 1, 19, 4), -1);
    // A failed conversion also replaces the stored time, so the earlier good value is lost.
    EXPECT_EQ(stamp.GetTime(), -1);
    // The smallest 32-bit time is 20:45:52 on this day, so 20:00 falls below the range.
    EXPECT_EQ(stamp.SetDateHour(1901, 12, 13, 20), -1);
}

TEST_F(CTimeStampTest, SetFromFieldsPassesTheSummerTimeFlag) {
    UseZone(kCentralEurope);
    CTimeStamp stamp;
    // 12:00 on a summer day read as summer time, and as standard time (one hour later in UTC).
    stamp.SetFromFields(2026, 7, 1, 12, 30, 15, 1);
    EXPECT_EQ(stamp.GetTime(), 1'782'901'815);
    stamp.SetFromFields(2026, 7, 1, 12, 30, 15, 0);
    EXPECT_EQ(stamp.GetTime(), 1'782'905'415);
    // With -1 the library works out the summer time state itself. For July that matches flag 1:
    // 12:30:15 local is 10:30:15 UTC, while flag 0 gives 11:30:15 UTC, 3600 seconds more.
    stamp.SetFromFields(2026, 7, 1, 12, 30, 15, -1);
    EXPECT_EQ(stamp.GetTime(), 1'782'901'815);
}

TEST_F(CTimeStampTest, AddDurationCarriesIntoTheNextYear) {
    UseZone(kUtc);
    CTimeStamp stamp;
    stamp.SetDateHour(2026, 12, 31, 23);
    EXPECT_EQ(stamp.AddDuration(0, 2, 0), 1'798'765'200);
    EXPECT_EQ(FieldsOf(stamp), (Fields{2027, 1, 1, 1, 0, 0}));
}

TEST_F(CTimeStampTest, AddDurationAddsEachField) {
    UseZone(kUtc);
    struct Case {
        int days, hours, minutes;
        Fields expected;
    };
    // All cases start from 2026-02-28 10:20:00. The negative one goes back a day to the 27th at
    // 10:20, then 11 hours to the 26th at 23:20, then 20 minutes to 23:00.
    const Case cases[] = {
        {1, 0, 0, {2026, 3, 1, 10, 20, 0}},       // 2026 is no leap year
        {0, 25, 0, {2026, 3, 1, 11, 20, 0}},      // 25 hours carry into the next day
        {0, 0, 45, {2026, 2, 28, 11, 5, 0}},      // minutes carry into the hour
        {-1, -11, -20, {2026, 2, 26, 23, 0, 0}},  // negative amounts go back
        {365, 0, 0, {2027, 2, 28, 10, 20, 0}},    // a year of days
    };
    for (const Case& c : cases) {
        CTimeStamp stamp;
        stamp.SetFromFields(2026, 2, 28, 10, 20, 0, -1);
        stamp.AddDuration(c.days, c.hours, c.minutes);
        EXPECT_EQ(FieldsOf(stamp), c.expected) << c.days << " d " << c.hours << " h " << c.minutes << " min";
    }
}

TEST_F(CTimeStampTest, AddDurationKeepsTheSummerTimeStateOfTheStart) {
    UseZone(kCentralEurope);
    CTimeStamp stamp;
    // Noon on the Saturday before summer time starts; a day later the start's
    // standard time is kept, so the result is 24 hours on, at 13:00 summer time.
    const int32_t start = stamp.SetDateHour(2026, 3, 28, 12);
    // Noon standard time is 11:00 UTC. The same UTC time on the next day is 13:00 local, as the
    // offset has become two hours.
    EXPECT_EQ(stamp.AddDuration(1, 0, 0), start + 24 * 3600);
    EXPECT_EQ(stamp.GetHour(), 13);
}

TEST_F(CTimeStampTest, AddDurationStartsANegativeTimeFromZero) {
    UseZone(kUtc);
    CTimeStamp stamp(-100);
    // The start counts as 0, not -100; otherwise the sum would be 3500.
    EXPECT_EQ(stamp.AddDuration(0, 1, 0), 3600);
}

TEST_F(CTimeStampTest, AddDurationPastTheThirtyTwoBitRangeGivesMinusOne) {
    UseZone(kUtc);
    CTimeStamp stamp(2'147'000'000);
    // Ten days are 864,000 seconds, but only 483,647 remain before the 32-bit limit.
    EXPECT_EQ(stamp.AddDuration(10, 0, 0), -1);
    CTimeStamp huge(0);
    // INT32_MAX days alone are about 1.9e14 seconds, so the amounts must not wrap around into a
    // plausible time.
    EXPECT_EQ(huge.AddDuration(INT32_MAX, INT32_MAX, INT32_MAX), -1);
}

TEST_F(CTimeStampTest, SetNowReadsTheClock) {
    CTimeStamp stamp;
    EXPECT_EQ(stamp.SetNow(), 1'700'000'000);
    clock.AdvanceMilliseconds(2500);
    // The clock moved 2.5 seconds; the fraction is dropped, not rounded up.
    EXPECT_EQ(stamp.SetNow(), 1'700'000'002);
    EXPECT_EQ(stamp.GetTime(), 1'700'000'002);
}

TEST_F(CTimeStampTest, SetNowAfterTheThirtyTwoBitRangeGivesMinusOne) {
    // One second past INT32_MAX. The 64-bit literal matters, since the value does not fit in an
    // int. This clock takes the place of the fixture's for this test.
    testkit::ManualClock late(10'000'000, 0, int64_t{1} << 31);
    testkit::ScopedServices lateServices(platform::Services{.clock = &late});
    CTimeStamp stamp;
    EXPECT_EQ(stamp.SetNow(), -1);
}

TEST_F(CTimeStampTest, IsPastComparesWithTheClock) {
    const int32_t now = 1'700'000'000;
    EXPECT_FALSE(CTimeStamp(now + 1).IsPast());
    // The comparison is strict: a stamp equal to the current second is not past yet.
    EXPECT_FALSE(CTimeStamp(now).IsPast());
    EXPECT_TRUE(CTimeStamp(now - 1).IsPast());
    clock.AdvanceMilliseconds(2000);
    EXPECT_TRUE(CTimeStamp(now + 1).IsPast());
}

TEST_F(CTimeStampTest, IsBeforeComparesTheStoredTime) {
    const CTimeStamp stamp(1000);
    EXPECT_TRUE(stamp.IsBefore(1001));
    EXPECT_FALSE(stamp.IsBefore(1000));
    EXPECT_FALSE(stamp.IsBefore(999));
    // Here -1 is compared as an ordinary signed number, without the clamp to zero that the getters
    // apply.
    EXPECT_TRUE(CTimeStamp(-1).IsBefore(0));
}

TEST_F(CTimeStampTest, GetDatePartsFillsTheRecord) {
    UseZone(kCentralEurope);
    CTimeStamp stamp(1'783'000'000);
    CTimeStamp::DateParts parts;
    // Non-zero values show that GetDateParts writes zeros to the reserved fields itself.
    parts.reserved1 = parts.reserved2 = 99;
    stamp.GetDateParts(parts);
    EXPECT_EQ(parts.year, 2026);
    EXPECT_EQ(parts.month, 7);
    EXPECT_EQ(parts.day, 2);
    EXPECT_EQ(parts.hour, 15);
    EXPECT_EQ(parts.minute, 46);
    EXPECT_EQ(parts.second, 40);
    EXPECT_EQ(parts.reserved1, 0);
    EXPECT_EQ(parts.reserved2, 0);
    EXPECT_EQ(stamp.GetTime(), 1'783'000'000);
}

TEST_F(CTimeStampTest, GetDatePartsOnANegativeTimeGivesTheEpochAndStoresZero) {
    UseZone(kCentralEurope);
    CTimeStamp stamp(-86400);
    CTimeStamp::DateParts parts;
    stamp.GetDateParts(parts);
    // Unlike the getters, GetDateParts writes the clamped zero back into the stamp, so a negative
    // time does not survive this call.
    EXPECT_EQ(stamp.GetTime(), 0);
    EXPECT_EQ(parts.year, 1970);
    EXPECT_EQ(parts.month, 1);
    EXPECT_EQ(parts.day, 1);
    EXPECT_EQ(parts.hour, 1);  // local time of the epoch in UTC+1
    EXPECT_EQ(parts.minute, 0);
    EXPECT_EQ(parts.second, 0);
}

TEST_F(CTimeStampTest, CopyGivesTheSameTime) {
    const CTimeStamp stamp(12345);
    EXPECT_EQ(CTimeStamp::Copy(stamp).GetTime(), 12345);
}

}  // namespace
