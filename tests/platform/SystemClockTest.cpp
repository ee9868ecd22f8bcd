#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <cstdint>
#include <thread>

#include "platform/SystemClock.h"

namespace {

using platform::SystemClock;

// The slack of the calling thread's timers, in nanoseconds.
int64_t TimerSlackOfThisThread() { return prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0); }

TEST(SystemClockTest, SleepLastsAtLeastTheMillisecondsAsked) {
    SystemClock clock;
    int64_t before = 0;
    int64_t after = 0;
    ASSERT_TRUE(clock.QueryPerformanceCounter(before));
    clock.Sleep(3);
    ASSERT_TRUE(clock.QueryPerformanceCounter(after));
    EXPECT_GE(after - before, 3'000'000);
}

// A sleeping thread wants to wake when it asked to: the pacer's frames grow
// by every late wake-up. The test sleeps on a thread of its own (a thread
// takes the slack of the one that starts it), set to Linux's default of 50
// microseconds first.
TEST(SystemClockTest, AThreadThatSleepsAsksForTheLeastTimerSlack) {
    constexpr unsigned long kDefaultSlack = 50'000;
    int64_t slackBefore = 0;
    int64_t slackAfter = 0;
    std::thread sleeper([&] {
        prctl(PR_SET_TIMERSLACK, kDefaultSlack, 0, 0, 0);
        slackBefore = TimerSlackOfThisThread();
        SystemClock clock;
        clock.Sleep(0);
        slackAfter = TimerSlackOfThisThread();
    });
    sleeper.join();
    EXPECT_EQ(slackBefore, 50'000);
    EXPECT_EQ(slackAfter, 1);
}

}  // namespace
