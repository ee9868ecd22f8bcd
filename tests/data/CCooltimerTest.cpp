/*
 * Checks how far a cooldown has run and how its clock is drawn over an icon. DrawClock puts a
 * clock into the manager's queue, RenderQueuedClocks passes the queue on or drops it, and the
 * scene draw then yields triangle fans, which DrawFrame collects as vertex lists. Timers can be
 * made directly or kept in the manager by id. Time comes from the game clock, or from the replay
 * clock during playback.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "3dlib/CRenderer.h"
#include "3dlib/RenderPrim.h"
#include "data/CCooltimer.h"
#include "data/CCooltimerMgr.h"
#include "net/CReplayMgr.h"
#include "support/GraphicsFixture.h"

namespace {

// The game clock is moved this far ahead, so a timer started at this tick has run only for the
// elapsed time given to it.
constexpr uint32_t kCooltimerGameTick = 5'000'000;

TEST(CCooltimerFractionTest, ElapsedFractionCountsFromTheStartPlusWhatHadGone) {
    struct Case {
        int32_t total;
        uint32_t start;
        int32_t elapsed;
        uint32_t now;
        float fraction;
    };
    // The fraction is the earlier elapsed time plus the time since the start, over the total: (250
    // + 250) / 1000 = 0.5. A time before the start adds nothing, so 750 of 1000 stays 0.75.
    // Results stop at 1, and a total of zero or less counts as finished. The last case crosses the
    // 32-bit wrap: 0x100 - 0xFFFFFF00 is 512, half of 1024.
    const Case cases[] = {
        {1000, 5000, 0, 5000, 0.0f},          {1000, 5000, 0, 5500, 0.5f}, {1000, 5000, 0, 6000, 1.0f},
        {1000, 5000, 0, 9000, 1.0f},          {1000, 5000, 0, 4000, 0.0f}, {1000, 5000, 250, 5250, 0.5f},
        {1000, 5000, 750, 4000, 0.75f},       {0, 5000, 0, 5000, 1.0f},    {-20, 5000, 0, 5000, 1.0f},
        {1024, 0xFFFFFF00u, 0, 0x100u, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " " << c.start << " " << c.elapsed << " " << c.now);
        const CCooltimer timer(3, 16, 4, c.total, c.start, c.elapsed, 0);
        EXPECT_FLOAT_EQ(timer.GetElapsedFraction(c.now), c.fraction);
    }
}

class CCooltimerMgrTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        m_clock.AdvanceMilliseconds(kCooltimerGameTick);
        ASSERT_TRUE(CCooltimerMgr::CreateInstance());
    }
    void TearDown() override {
        // The manager goes before the graphics it draws with.
        CCooltimerMgr::DestroyInstance();
        GraphicsFixture::TearDown();
    }

    CCooltimerMgr& Mgr() { return *CCooltimerMgr::GetInstance(); }

    // The clock fans drawn by the frame, as vertex lists.
    std::vector<std::vector<TLVERTEX>> DrawFrame(bool suppressed = false) {
        Mgr().RenderQueuedClocks(suppressed);
        // Discards the draws recorded so far, so that only those of the coming scene are read.
        Device().TakeDraws();
        EXPECT_TRUE(g_renderer->DrawScene());
        std::vector<std::vector<TLVERTEX>> fans;
        for (const platform::RecordedDraw& draw : Device().TakeDraws()) {
            if (draw.type != platform::PrimitiveType::TriangleFan) continue;
            std::vector<TLVERTEX> vertices(static_cast<size_t>(draw.vertexCount));
            EXPECT_EQ(draw.vertexBytes.size(), vertices.size() * sizeof(TLVERTEX));
            // The size check above does not stop the test, so the copy is held to the smaller size
            // to stay inside both buffers.
            std::memcpy(vertices.data(), draw.vertexBytes.data(),
                        std::min(draw.vertexBytes.size(), vertices.size() * sizeof(TLVERTEX)));
            fans.push_back(vertices);
        }
        return fans;
    }

    static void ExpectPoint(const TLVERTEX& vertex, float x, float y) {
        EXPECT_NEAR(vertex.x, x, 1e-3);
        EXPECT_NEAR(vertex.y, y, 1e-3);
    }
};

TEST_F(CCooltimerMgrTest, OnlyOneManagerIsMade) { EXPECT_FALSE(CCooltimerMgr::CreateInstance()); }

// A 24 x 24 icon at (100, 50): the callers pass half its size. The dark fan
// covers the part still to run, from the hand clockwise back to 12 o'clock.
TEST_F(CCooltimerMgrTest, ClockCoversThePartStillToRun) {
    struct Case {
        int32_t elapsed;  // of 1000 ms
        bool drawn;
        float firstX, firstY;    // where the hand stands
        float middleX, middleY;  // the edge point half way round the fan
    };
    const Case cases[] = {
        {0, true, 112, 50, 112, 74},
        {500, true, 112, 74, 100, 62},
        {1000, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        // The timer starts at the present tick, so the fraction is simply elapsed / 1000.
        const CCooltimer timer(0, 100, 50, 1000, kCooltimerGameTick, c.elapsed, 0);
        Mgr().DrawClock(0, 0, 12, 12, &timer);
        const std::vector<std::vector<TLVERTEX>> fans = DrawFrame();
        if (!c.drawn) {
            EXPECT_TRUE(fans.empty());
            continue;
        }
        ASSERT_EQ(fans.size(), 1u);
        const std::vector<TLVERTEX>& fan = fans[0];
        ASSERT_EQ(fan.size(), static_cast<size_t>(CCooltimerMgr::kClockVertexCount));
        // Vertex 0 is the centre, 100 + 12 and 50 + 12. Vertices 1 to 23 run along the edge from
        // the hand to 12 o'clock, which makes 12 the middle one. At half time the hand is at 6
        // o'clock, and the middle lies at 9 o'clock, (100, 62).
        ExpectPoint(fan[0], 112, 62);
        ExpectPoint(fan[1], c.firstX, c.firstY);
        ExpectPoint(fan[12], c.middleX, c.middleY);
        ExpectPoint(fan[23], 112, 50);
        for (size_t i = 0; i < fan.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(fan[i].diffuse, CCooltimerMgr::kClockColour);
            if (i == 0) continue;
            // The edge points must lie on the border of the square icon and not on a circle, so
            // that the corners are covered as well.
            const bool onSide = std::abs(fan[i].x - 100) < 1e-3 || std::abs(fan[i].x - 124) < 1e-3;
            const bool onTopOrBottom = std::abs(fan[i].y - 50) < 1e-3 || std::abs(fan[i].y - 74) < 1e-3;
            EXPECT_TRUE(onSide || onTopOrBottom) << fan[i].x << ", " << fan[i].y;
            EXPECT_GE(fan[i].x, 100 - 1e-3);
            EXPECT_LE(fan[i].x, 124 + 1e-3);
            EXPECT_GE(fan[i].y, 50 - 1e-3);
            EXPECT_LE(fan[i].y, 74 + 1e-3);
        }
    }
}

// The bars pass their window's place and the height of their shown rows:
// timers on hidden rows are left out.
TEST_F(CCooltimerMgrTest, ClockSitsAtWindowPlusTimerPlusOffsetAndSkipsHiddenRows) {
    struct Case {
        int32_t timerY;
        int32_t limit;
        bool drawn;
    };
    // A timer is hidden when its y has reached the limit, so 37 is left out at limit 37 but drawn
    // at 70. A limit of 0 means no limit.
    const Case cases[] = {{4, 37, true}, {37, 37, false}, {37, 70, true}, {70, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timerY << " " << c.limit);
        const CCooltimer timer(9, 45, c.timerY, 1000, kCooltimerGameTick, 0, 0);
        Mgr().DrawClock(2, 3, 12, 12, &timer, c.limit, 200, 300);
        const std::vector<std::vector<TLVERTEX>> fans = DrawFrame();
        ASSERT_EQ(fans.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            // For timer y 4 the centre is at x 200 + 45 + 2 + 12 = 259 and y 300 + 4 + 3 + 12 =
            // 319.
            ExpectPoint(fans[0][0], 200 + 45 + 2 + 12, static_cast<float>(300 + c.timerY + 3 + 12));
        }
    }
}

TEST_F(CCooltimerMgrTest, SuppressedClocksAreDroppedAndTheQueueEmpties) {
    const CCooltimer timer(0, 10, 10, 1000, kCooltimerGameTick, 0, 0);
    Mgr().DrawClock(0, 0, 16, 16, &timer);
    // A null timer is ignored and adds nothing to the queue.
    Mgr().DrawClock(0, 0, 16, 16, nullptr);
    EXPECT_EQ(Mgr().GetQueuedClockCount(), 1u);
    EXPECT_TRUE(DrawFrame(true).empty());
    EXPECT_EQ(Mgr().GetQueuedClockCount(), 0u);
    // Suppressed clocks are gone for good and do not turn up in the next frame.
    EXPECT_TRUE(DrawFrame().empty());
}

TEST_F(CCooltimerMgrTest, StatusTimersAreKeptByIdAndMayGoWhileTheirClockIsQueued) {
    Mgr().StartTimer(7, 4000, kCooltimerGameTick, 1000);
    // Starting id 7 again replaces its timer instead of adding a second one.
    Mgr().StartTimer(7, 2000, kCooltimerGameTick, 1000);
    CCooltimer* timer = Mgr().FindTimer(7);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GetTotal(), 2000);
    EXPECT_EQ(timer->GetElapsed(), 1000);
    EXPECT_EQ(Mgr().FindTimer(8), nullptr);

    timer->SetPosition(30, 40);
    Mgr().DrawClock(0, 0, 16, 16, timer);
    // The queued clock must not depend on the timer still existing. The local pointer is not used
    // after this, and erasing an absent id does nothing.
    Mgr().EraseTimer(7);
    Mgr().EraseTimer(7);
    EXPECT_EQ(Mgr().FindTimer(7), nullptr);
    const std::vector<std::vector<TLVERTEX>> fans = DrawFrame();
    ASSERT_EQ(fans.size(), 1u);
    ExpectPoint(fans[0][0], 46, 56);
    ExpectPoint(fans[0][1], 46, 72);  // half gone: the hand at 6 o'clock
}

// While a replay plays, cooldowns run on the replay clock, which stands
// far from the game clock.
TEST_F(CCooltimerMgrTest, ReplayClockMeasuresCooldownsDuringPlayback) {
    CReplayMgr& replay = CReplayMgr::GetInstance();
    replay.SetSpeed(1.0f);
    replay.SetSpeedMode(CReplayMgr::kModePlaying);
    const uint32_t replayStart = replay.GetReplayTime();
    const CCooltimer timer(0, 0, 0, 1000, replayStart, 0, 0);
    // Both clocks move on by 250 ms, but only the replay clock is near the timer's start.
    m_clock.AdvanceMilliseconds(250);
    EXPECT_EQ(CCooltimerMgr::Now(), replayStart + 250);
    // The fraction is settled here and not at render time: the clock queued during playback still
    // shows a quarter although the mode changes before the frame is drawn.
    Mgr().DrawClock(0, 0, 10, 10, &timer);
    // Also puts the shared replay manager back to live mode, so that playback does not last beyond
    // this test.
    replay.SetSpeedMode(CReplayMgr::kModeLive);
    EXPECT_EQ(CCooltimerMgr::Now(), kCooltimerGameTick + 250);
    Mgr().DrawClock(0, 0, 10, 10, &timer);

    const std::vector<std::vector<TLVERTEX>> fans = DrawFrame();
    ASSERT_EQ(fans.size(), 1u) << "on the game clock the cooldown has long ended";
    ExpectPoint(fans[0][1], 20, 10);  // a quarter gone: the hand at 3 o'clock
}

}  // namespace
