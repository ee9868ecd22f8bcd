#include "framework/CFrameCtrl.h"

#include <gtest/gtest.h>

#include "framework/CConfigMgr.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"

namespace {

// A frame loop on a manual clock: the CConfigMgr singleton exists for the
// length of each test.
class FrameCtrlTest : public ::testing::Test {
protected:
    explicit FrameCtrlTest(int64_t counterFrequency = 10'000'000)
        : m_clock(counterFrequency, 5000), m_services(MakeServices(&m_clock)) {
        EXPECT_TRUE(CConfigMgr::CreateInstance());
    }
    ~FrameCtrlTest() override { CConfigMgr::DestroyInstance(); }

    static platform::Services MakeServices(platform::Clock* clock) {
        platform::Services services;
        services.clock = clock;
        return services;
    }

    // One frame as a mode loop runs it: work, the 1 ms sleep, the pacing.
    void RunFrame(double workMilliseconds) {
        m_frame.BeginFrame();
        m_clock.AdvanceMilliseconds(workMilliseconds);
        m_clock.Sleep(1);
        m_clock.ClearSleeps();
        m_frame.EndFrame();
    }

    testkit::ManualClock m_clock;
    testkit::ScopedServices m_services;
    CFrameCtrl m_frame;
};

class FrameCtrlWithoutCounterTest : public FrameCtrlTest {
protected:
    FrameCtrlWithoutCounterTest() : FrameCtrlTest(0) {}
};

TEST_F(FrameCtrlTest, QuickFrameSleepsTheTruncatedRest) {
    RunFrame(4.2);  // 5.2 ms with the 1 ms sleep
    ASSERT_EQ(m_clock.Sleeps().size(), 1u);
    EXPECT_EQ(m_clock.Sleeps()[0], 11u);  // 16.67 - 5.2 = 11.47, truncated
    EXPECT_DOUBLE_EQ(m_frame.GetCarriedOverrun(), 0.0);
}

// The call before the sleep (the swap of a picture left for later) runs only
// when the frame has time left, before the sleep, and is given that time;
// the sleep is what is left after it, and a frame that it takes past the
// target sleeps not at all and carries the overrun.
TEST_F(FrameCtrlTest, TheCallBeforeTheSleepRunsFirstAndOnlyWhenTimeIsLeft) {
    struct Case {
        double work;         // the frame's work, before EndFrame
        double beforeSleep;  // what the call takes
        bool called;
        double timeGiven;
        int64_t sleep;  // -1: no sleep
        double overrun;
    };
    constexpr double kFrame = CFrameCtrl::kTargetFrameTime;
    const Case cases[] = {
        {4.2, 3.0, true, kFrame - 4.2, 9, 0.0},      // 16.67 - 7.2 = 9.47
        {20.0, 3.0, false, 0.0, -1, 20.0 - kFrame},  // no time left: not called
        {10.0, 10.0, true, kFrame - 10.0, -1, 20.0 - kFrame},  // the call uses the time up
    };
    for (const Case& c : cases) {
        m_frame.Reset();
        m_clock.ClearSleeps();
        bool called = false;
        double timeGiven = 0.0;
        size_t sleepsWhenCalled = 0;
        m_frame.BeginFrame();
        m_clock.AdvanceMilliseconds(c.work);
        m_frame.EndFrame([&](double millisecondsLeft) {
            called = true;
            timeGiven = millisecondsLeft;
            sleepsWhenCalled = m_clock.Sleeps().size();
            m_clock.AdvanceMilliseconds(c.beforeSleep);
        });
        EXPECT_EQ(called, c.called) << c.work;
        EXPECT_NEAR(timeGiven, c.timeGiven, 1e-6) << c.work;
        EXPECT_EQ(sleepsWhenCalled, 0u) << c.work;
        if (c.sleep < 0) {
            EXPECT_TRUE(m_clock.Sleeps().empty()) << c.work;
        } else {
            ASSERT_EQ(m_clock.Sleeps().size(), 1u) << c.work;
            EXPECT_EQ(m_clock.Sleeps()[0], static_cast<uint32_t>(c.sleep)) << c.work;
        }
        EXPECT_NEAR(m_frame.GetCarriedOverrun(), c.overrun, 1e-6) << c.work;
    }
}

TEST_F(FrameCtrlTest, OverrunIsCarriedAndTakenInWholeFrames) {
    RunFrame(39.0);  // 40 ms in all
    EXPECT_TRUE(m_clock.Sleeps().empty());
    EXPECT_NEAR(m_frame.GetCarriedOverrun(), 40.0 - CFrameCtrl::kTargetFrameTime, 1e-6);

    EXPECT_EQ(m_frame.TakeCarriedFrames(), 1);
    EXPECT_NEAR(m_frame.GetCarriedOverrun(), 40.0 - 2 * CFrameCtrl::kTargetFrameTime, 1e-6);
    EXPECT_EQ(m_frame.TakeCarriedFrames(), 0);
}

TEST_F(FrameCtrlTest, OverrunsAddUpAcrossFrames) {
    RunFrame(24.0);  // 25 ms: 8.33 over
    RunFrame(24.0);
    RunFrame(24.0);  // 25 ms over in all
    EXPECT_EQ(m_frame.TakeCarriedFrames(), 1);
    EXPECT_NEAR(m_frame.GetCarriedOverrun(), 25.0 - CFrameCtrl::kTargetFrameTime, 1e-6);
}

TEST_F(FrameCtrlTest, CatchingUpStopsAtFourFramesAndDropsALongerOverrun) {
    constexpr double kFrame = CFrameCtrl::kTargetFrameTime;
    struct Case {
        double overrunFrames;  // the overrun of one frame, in target frames
        int taken;
        double keptFrames;  // what stays carried for later frames
    };
    // Up to four whole frames are caught up with and a part frame is kept;
    // from five frames on, four are caught up with and the rest is dropped.
    const Case cases[] = {{3.5, 3, 0.5}, {4.5, 4, 0.5}, {5.2, 4, 0.0}, {30.0, 4, 0.0}};
    for (const Case& c : cases) {
        m_frame.Reset();
        RunFrame(kFrame * (1.0 + c.overrunFrames) - 1.0);  // the 1 ms sleep makes it whole
        EXPECT_EQ(m_frame.TakeCarriedFrames(), c.taken) << c.overrunFrames;
        EXPECT_NEAR(m_frame.GetCarriedOverrun(), kFrame * c.keptFrames, 1e-3) << c.overrunFrames;
        EXPECT_EQ(m_frame.TakeCarriedFrames(), 0) << c.overrunFrames;
    }
}

TEST_F(FrameCtrlTest, OverrunsPilingUpOverFramesAreCappedWhenTaken) {
    // Ten frames of three frame times each, nothing taken in between: the
    // twenty frames of overrun give four catch-up frames, then nothing.
    for (int frame = 0; frame < 10; ++frame) RunFrame(CFrameCtrl::kTargetFrameTime * 3.0 - 1.0);
    EXPECT_NEAR(m_frame.GetCarriedOverrun(), CFrameCtrl::kTargetFrameTime * 20.0, 1e-3);
    EXPECT_EQ(m_frame.TakeCarriedFrames(), CFrameCtrl::kMaxCarriedFrames);
    EXPECT_EQ(m_frame.TakeCarriedFrames(), 0);
}

TEST_F(FrameCtrlTest, FramesPerSecondIsPublishedOncePerSecond) {
    // The first frame publishes: the period starts at 0, long before now.
    RunFrame(0.0);
    EXPECT_EQ(m_frame.GetFramesPerSecond(), 1);

    // Idle frames last 16 ms (1 ms sleep, then 15 ms of pacing). The count
    // stays until a frame begins 1000 ms or more after the publication: the
    // 63rd frame begins at 1008 ms and publishes the 63 frames begun.
    for (int frame = 1; frame <= 62; ++frame) {
        RunFrame(0.0);
        ASSERT_EQ(m_frame.GetFramesPerSecond(), 1) << "frame " << frame;
    }
    RunFrame(0.0);
    EXPECT_EQ(m_frame.GetFramesPerSecond(), 63);
}

TEST_F(FrameCtrlTest, ResetClearsCountsButKeepsTarget) {
    RunFrame(39.0);
    ASSERT_EQ(m_frame.GetFramesPerSecond(), 1);
    m_frame.Reset();
    EXPECT_EQ(m_frame.GetFramesPerSecond(), 0);
    EXPECT_DOUBLE_EQ(m_frame.GetCarriedOverrun(), 0.0);
    EXPECT_DOUBLE_EQ(m_frame.GetTargetFrameTime(), 1000.0 / 60.0);
}

TEST_F(FrameCtrlTest, ConfigKnowsTheCounter) {
    const CConfigMgr* config = InstanceCConfigMgr();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->IsCounterAvailable());
    EXPECT_EQ(config->GetFrequency(), 10'000'000);
    EXPECT_EQ(config->GetTicksPerFrame(), 166'666);
    EXPECT_FALSE(CConfigMgr::CreateInstance());  // exists already
    EXPECT_EQ(InstanceCConfigMgr(), config);
}

TEST_F(FrameCtrlWithoutCounterTest, FallsBackToMillisecondTicks) {
    const CConfigMgr* config = InstanceCConfigMgr();
    EXPECT_FALSE(config->IsCounterAvailable());
    EXPECT_EQ(config->GetFrequency(), 1'000'000);
    EXPECT_EQ(config->GetTicksPerFrame(), 16'666);

    int64_t value = 0;
    EXPECT_NE(QueryCounter(value), 0);
    EXPECT_EQ(value, 5'000'000);  // the 5000 ms tick times 1000

    RunFrame(4.2);  // the millisecond tick drops the fraction: 5 ms
    ASSERT_EQ(m_clock.Sleeps().size(), 1u);
    EXPECT_EQ(m_clock.Sleeps()[0], 11u);
}

TEST(FrameCtrlWrapTest, MillisecondCounterWrapDoesNotStallTheLoop) {
    // Without a counter the reading is the tick times 1000 in 32 bits, which
    // wraps every 4294.967 s. A frame across the wrap must still see its few
    // milliseconds, not a huge negative time that would sleep for an hour.
    testkit::ManualClock clock(0, 4'294'960u);
    platform::Services services;
    services.clock = &clock;
    testkit::ScopedServices scoped(services);
    ASSERT_TRUE(CConfigMgr::CreateInstance());

    CFrameCtrl frame;
    frame.BeginFrame();
    clock.AdvanceMilliseconds(10.0);  // the product wraps inside this frame
    frame.EndFrame();
    ASSERT_EQ(clock.Sleeps().size(), 1u);
    EXPECT_EQ(clock.Sleeps()[0], 6u);

    CConfigMgr::DestroyInstance();
    EXPECT_EQ(InstanceCConfigMgr(), nullptr);
}

}  // namespace
