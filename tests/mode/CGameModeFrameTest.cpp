/*
 * Runs single frames and keep-alive checks of a game mode under a clock that the tests move by
 * hand. One test mode swaps the frame steps for notes in a trace, so the order of OnUpdate can be
 * compared as a list; another leaves only the logic step real. The frame tests measure a made-up
 * long frame with the shared frame controller first and then call OnUpdate, which catches up on
 * it. The keep-alive tests pass their times straight to RunKeepAlive and look at the bytes on the
 * fake socket. The connection, frame controller, replay manager and quit flag are shared, so
 * TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CMode.h"
#include "app/MainWindow.h"
#include "effect/CEffectMgr.h"
#include "framework/CConfigMgr.h"
#include "framework/CFrameCtrl.h"
#include "mode/CGameMode.h"
#include "mode/GameSession.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/QueuedEventPump.h"
#include "platform/WindowMessages.h"
#include "support/ClientFolderTest.h"
#include "support/FakeSocket.h"
#include "support/FakeTextRasterizer.h"
#include "ui/UIWindowMgr.h"

namespace {

// SetUp moves the clock on by this many milliseconds, and the tests count their times from here.
constexpr uint32_t kFrameConnectTime = 100000;

// A game mode whose frame steps write their names into a trace instead of
// running; the keep-alive shows in the trace when its packet left.
class FrameTraceGameMode : public CGameMode {
public:
    explicit FrameTraceGameMode(testkit::FakeSocketFactory& sockets) : m_sockets(sockets) {}

    std::vector<std::string> trace;

protected:
    void RunNetworkStep() override { Note("network"); }
    void RestoreSurfacesIfAsked() override { Note("surfaces"); }
    void ProcessFrameInput() override { Note("input"); }
    void RunLogicStep() override { Note("logic"); }
    void UpdateMapEnvironment() override { Note("environment"); }
    void RunFrameServices() override { Note("services"); }
    void DrawFrame() override { Note("draw"); }

private:
    // Notices a send by the growth of the peer's byte count since the last note, so "keep-alive"
    // lands in front of the step that runs next. Any other bytes sent would be noted under the
    // same name. A peer must exist, so the link has to be connected before the first frame.
    void Note(const char* step) {
        const size_t sent = m_sockets.LastPeer()->SentBytes().size();
        if (sent != m_sentBefore) trace.push_back("keep-alive");
        m_sentBefore = sent;
        trace.push_back(step);
    }

    testkit::FakeSocketFactory& m_sockets;
    size_t m_sentBefore = 0;
};

// A game mode that runs only its logic steps (no world, no view).
class LogicStepGameMode : public CGameMode {
protected:
    void RunNetworkStep() override {}
    void RestoreSurfacesIfAsked() override {}
    void ProcessFrameInput() override {}
    void UpdateMapEnvironment() override {}
    void RunFrameServices() override {}
    void DrawFrame() override {}
};

// A connected map-server link over a fake socket, with unscrambled ids.
class GameModeFrameTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(CConfigMgr::CreateInstance());
        ASSERT_TRUE(CMorConnection::CreateInstance());
        m_connection = CMorConnection::GetInstance();
        // Set ahead of Connect. With a key of 0 the packet ids leave unchanged, which
        // KeepAliveBytes relies on.
        m_connection->SetKeySource([] { return 0; });
        ASSERT_TRUE(m_connection->Connect({"127.0.0.1", 5121, ""}));
        m_clock.AdvanceMilliseconds(kFrameConnectTime);
        // The reset follows the clock jump, so the jump itself cannot count as one very long
        // frame.
        GetModeFrameCtrl().Reset();
    }

    void TearDown() override {
        // The pump is a local of the test that set it and is gone by now, so the pointer to it
        // must not stay behind.
        SetMainEventPump(nullptr);
        // A close message leaves this set, and it would end the frames of the next test early.
        g_sysQuit = 0;
        g_windowMgr.RemoveAllWindows();
        CReplayMgr::GetInstance().SetSpeedMode(CReplayMgr::kModeLive);
        CMorConnection::DestroyInstance();
        CConfigMgr::DestroyInstance();
        GetModeFrameCtrl().Reset();
    }

    std::vector<uint8_t> SentBytes() const { return m_sockets.LastPeer()->SentBytes(); }

    static std::vector<uint8_t> KeepAliveBytes(uint32_t time) {
        // The id 0x0360 and the time both go low byte first. For the time 101000, which is
        // 0x18A88, the four bytes are 88 8A 01 00.
        return {0x60,
                0x03,
                static_cast<uint8_t>(time),
                static_cast<uint8_t>(time >> 8),
                static_cast<uint8_t>(time >> 16),
                static_cast<uint8_t>(time >> 24)};
    }

    testkit::FakeSocketFactory m_sockets;
    // Holds the address of m_sockets, so it is declared after it: it is then built later and
    // destroyed earlier.
    testkit::ScopedServices m_socketServices{platform::Services{.sockets = &m_sockets}};
    // The box of a dropped link lays out its text.
    testkit::FakeTextRasterizer m_text;
    testkit::ScopedServices m_textServices{
        platform::Services{.text = &m_text, .codePage = platform::GetServices().codePage}};
    CMorConnection* m_connection = nullptr;
};

TEST_F(GameModeFrameTest, FrameRunsItsStepsInOrderWithOneLogicStepPerCarriedFrame) {
    FrameTraceGameMode mode(m_sockets);
    // The delay is taken off the start time, so the keep-alive is due at exactly the current time.
    mode.ScheduleFirstKeepAlive(kFrameConnectTime - CGameMode::kFirstKeepAliveDelay);
    // A frame that overran by two and a half frame times carries two frames.
    CFrameCtrl& frames = GetModeFrameCtrl();
    frames.BeginFrame();
    m_clock.AdvanceMilliseconds(CFrameCtrl::kTargetFrameTime * 3.5);
    frames.EndFrame();

    mode.OnUpdate();
    // One logic step belongs to the frame itself and two to the carried frames. The other steps
    // run once however many frames are carried, and the keep-alive leaves right after the network
    // step.
    EXPECT_EQ(mode.trace, (std::vector<std::string>{"network", "keep-alive", "surfaces", "input", "logic",
                                                    "logic", "logic", "environment", "services", "draw"}));

    // The next frame carries nothing, and the keep-alive is not due again.
    mode.trace.clear();
    mode.OnUpdate();
    EXPECT_EQ(mode.trace, (std::vector<std::string>{"network", "surfaces", "input", "logic", "environment",
                                                    "services", "draw"}));
}

TEST_F(GameModeFrameTest, ALongOverrunIsCaughtUpWithFourStepsAndThenForgotten) {
    FrameTraceGameMode mode(m_sockets);
    mode.ScheduleFirstKeepAlive(kFrameConnectTime);
    // Half a second over: thirty frames behind. The game catches up with
    // four and drops the rest, so the frames after it are ordinary ones.
    CFrameCtrl& frames = GetModeFrameCtrl();
    frames.BeginFrame();
    m_clock.AdvanceMilliseconds(CFrameCtrl::kTargetFrameTime * 31);
    frames.EndFrame();

    // Empties the trace before the frame, so the count covers one OnUpdate.
    const auto logicSteps = [&mode] {
        mode.trace.clear();
        mode.OnUpdate();
        return std::count(mode.trace.begin(), mode.trace.end(), "logic");
    };
    EXPECT_EQ(logicSteps(), 1 + CFrameCtrl::kMaxCarriedFrames);
    EXPECT_EQ(logicSteps(), 1);
    EXPECT_EQ(logicSteps(), 1);
}

TEST_F(GameModeFrameTest, AQuitAmongTheFramesMessagesEndsTheFrameThere) {
    FrameTraceGameMode mode(m_sockets);
    mode.ScheduleFirstKeepAlive(kFrameConnectTime);
    CFrameCtrl& frames = GetModeFrameCtrl();
    frames.BeginFrame();
    // This frame overran by two, so the empty trace shows that carried logic steps are skipped by
    // a quit as well.
    m_clock.AdvanceMilliseconds(CFrameCtrl::kTargetFrameTime * 3);
    frames.EndFrame();
    platform::QueuedEventPump pump;
    SetMainEventPump(&pump);
    pump.PostMessage({platform::WM_CLOSE, 0, 0});

    mode.OnUpdate();
    EXPECT_NE(g_sysQuit, 0);
    // Not even the network step is noted, so the messages are handled before the first step of the
    // frame.
    EXPECT_EQ(mode.trace, std::vector<std::string>{});
}

TEST_F(GameModeFrameTest, AScreenshotAskedForWithTheQuitIsStillTaken) {
    FrameTraceGameMode mode(m_sockets);
    mode.ScheduleFirstKeepAlive(kFrameConnectTime);
    platform::QueuedEventPump pump;
    SetMainEventPump(&pump);
    pump.PostMessage({platform::WM_CLOSE, 0, 0});
    mode.SendMsg(MM_SCREENSHOT);

    mode.OnUpdate();
    EXPECT_NE(g_sysQuit, 0);
    // Drawing is checked as the last step, since the picture can only be taken from a drawn frame.
    EXPECT_EQ(mode.trace.back(), "draw");
}

TEST_F(GameModeFrameTest, KeepAliveLeavesOneSecondAfterTheConnectThenEveryTwelveSeconds) {
    CGameMode mode;
    const uint32_t connect = kFrameConnectTime;
    mode.ScheduleFirstKeepAlive(connect);
    struct Step {
        uint32_t time;
        bool sends;
    };
    // Each pair stands one millisecond before and exactly on a due time: 1000, then 1000 + 12000 =
    // 13000, then 25000.
    const Step steps[] = {
        {connect, false},         {connect + 999, false},  {connect + 1000, true},   {connect + 1001, false},
        {connect + 12999, false}, {connect + 13000, true}, {connect + 24999, false}, {connect + 25000, true},
    };
    for (const Step& step : steps) {
        // Packets keep arriving, so the link stays alive.
        GetGameSession().lastReceiveTime = step.time;
        const std::vector<uint8_t> before = SentBytes();
        mode.RunKeepAlive(step.time);
        const std::vector<uint8_t> after = SentBytes();
        // Takes only the bytes added by this call, as the peer keeps all bytes sent since the
        // connect.
        const std::vector<uint8_t> sent(after.begin() + static_cast<std::ptrdiff_t>(before.size()),
                                        after.end());
        EXPECT_EQ(sent, step.sends ? KeepAliveBytes(step.time) : std::vector<uint8_t>{}) << step.time;
        if (step.sends) {
            EXPECT_EQ(mode.m_tickRequestTime, step.time);
        }
    }
    EXPECT_TRUE(m_connection->HasSocket());
}

TEST_F(GameModeFrameTest, KeepAliveIsNotSentWithoutALink) {
    CGameMode mode;
    mode.ScheduleFirstKeepAlive(kFrameConnectTime);
    m_connection->Disconnect();
    mode.RunKeepAlive(kFrameConnectTime + CGameMode::kFirstKeepAliveDelay);
    // The keep-alive was due, but without a socket its time is not even noted. A link that is
    // already closed does not bring up the disconnect window either.
    EXPECT_EQ(mode.m_tickRequestTime, 0u);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(CGameMode::kDisconnectedWnd));
}

TEST_F(GameModeFrameTest, SilentLinkIsDroppedAfterSixtySecondsUnlessAReplayPlays) {
    struct Case {
        const char* name;
        int32_t replayMode;
        uint32_t silence;
        bool dropped;
    };
    // The limit itself still counts as alive: 60000 passes and 60001 drops the link. Recording is
    // treated like live play; only playback, where no server answers, is let off.
    const Case cases[] = {
        {"at the limit", CReplayMgr::kModeLive, 60000, false},
        {"past the limit", CReplayMgr::kModeLive, 60001, true},
        {"while recording", CReplayMgr::kModeRecording, 60001, true},
        {"during playback", CReplayMgr::kModePlaying, 120000, false},
    };
    for (const Case& c : cases) {
        // A case that dropped the link leaves no socket, so the next one connects again before it
        // starts.
        if (!m_connection->HasSocket()) {
            ASSERT_TRUE(m_connection->Connect({"127.0.0.1", 5121, ""}));
        }
        g_windowMgr.RemoveAllWindows();
        CReplayMgr::GetInstance().SetSpeedMode(c.replayMode);
        CGameMode mode;
        mode.ScheduleFirstKeepAlive(kFrameConnectTime);
        mode.RunKeepAlive(kFrameConnectTime + c.silence);
        EXPECT_EQ(m_connection->HasSocket(), !c.dropped) << c.name;
        EXPECT_EQ(g_windowMgr.IsWindowOpen(CGameMode::kDisconnectedWnd), c.dropped) << c.name;
        CReplayMgr::GetInstance().SetSpeedMode(CReplayMgr::kModeLive);
    }
}

TEST_F(GameModeFrameTest, NewGameModeCountsTheSilenceFromItsCreation) {
    CGameMode mode;  // made at kFrameConnectTime
    mode.RunKeepAlive(kFrameConnectTime + CGameMode::kDeadLinkTime);
    EXPECT_TRUE(m_connection->HasSocket());
    mode.RunKeepAlive(kFrameConnectTime + CGameMode::kDeadLinkTime + 1);
    EXPECT_FALSE(m_connection->HasSocket());
}

TEST_F(GameModeFrameTest, ConnectRestartsTheSilenceCount) {
    CGameMode mode;
    mode.ScheduleFirstKeepAlive(kFrameConnectTime);
    const uint32_t reconnect = kFrameConnectTime + 50000;
    mode.ScheduleFirstKeepAlive(reconnect);
    // Counted from the first connect, 70000 would be past the limit of 60000. From the reconnect
    // it is only 20000.
    mode.RunKeepAlive(kFrameConnectTime + 70000);
    EXPECT_TRUE(m_connection->HasSocket());
    EXPECT_EQ(m_connection->m_nextKeepAliveTime, kFrameConnectTime + 70000 + CGameMode::kKeepAlivePeriod);
}

TEST_F(GameModeFrameTest, EveryLogicStepAdvancesTheEffects) {
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    // The effect kind must be registered before it can be launched, and a placeholder is enough
    // because only the frame count is read.
    CEffectMgr::GetInstance()->Register(12, MakePlaceholderAllocator(12));
    CEffect* effect =
        CEffectMgr::GetInstance()->LaunchEffect(CEffectMgr::kNoOwner, 12, 0.0f, 0.0f, 0.0f, 0, -1, false);
    ASSERT_NE(effect, nullptr);
    LogicStepGameMode mode;
    // One step of the frame and two carried frames.
    CFrameCtrl& frames = GetModeFrameCtrl();
    frames.BeginFrame();
    m_clock.AdvanceMilliseconds(CFrameCtrl::kTargetFrameTime * 3.5);
    frames.EndFrame();

    mode.OnUpdate();

    EXPECT_EQ(effect->m_frameCount, 3);
    // TearDown does not destroy this manager, so the test that made it does.
    CEffectMgr::DestroyInstance();
}

}  // namespace
