/*
 * Checks that ObjectTimeFrame::Now() reads the clock on every call while no frame object is alive,
 * and otherwise returns the reading of the outermost live frame until that frame's scope ends.
 */
#include <gtest/gtest.h>

#include "actor/ObjectTimeFrame.h"
#include "platform/Services.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace {

platform::Services ClockServices(platform::Clock* clock) {
    platform::Services services;
    services.clock = clock;
    services.codePage = platform::GetServices().codePage;
    return services;
}

class ObjectTimeFrameTest : public ::testing::Test {
protected:
    // Declared before m_services, whose services point to it, so the clock is built first and
    // destroyed last.
    testkit::ManualClock m_clock{10'000'000, 1'000};
    testkit::ScopedServices m_services{ClockServices(&m_clock)};
};

TEST_F(ObjectTimeFrameTest, WithoutAFrameTheClockIsReadEachTime) {
    EXPECT_EQ(ObjectTimeFrame::Now(), 1'000u);
    m_clock.AdvanceMilliseconds(7);
    EXPECT_EQ(ObjectTimeFrame::Now(), 1'007u);
}

TEST_F(ObjectTimeFrameTest, AnOpenFrameKeepsItsReadingAndANestedFrameKeepsTheOuterOne) {
    {
        const ObjectTimeFrame outer;
        m_clock.AdvanceMilliseconds(5);
        EXPECT_EQ(ObjectTimeFrame::Now(), 1'000u);
        {
            const ObjectTimeFrame inner;
            EXPECT_EQ(ObjectTimeFrame::Now(), 1'000u);
        }
        m_clock.AdvanceMilliseconds(5);
        EXPECT_EQ(ObjectTimeFrame::Now(), 1'000u);
    }
    // The two hidden 5 ms advances show up together once the outer frame is gone.
    EXPECT_EQ(ObjectTimeFrame::Now(), 1'010u);
    const ObjectTimeFrame next;
    m_clock.AdvanceMilliseconds(1);
    EXPECT_EQ(ObjectTimeFrame::Now(), 1'010u);
}

}  // namespace
