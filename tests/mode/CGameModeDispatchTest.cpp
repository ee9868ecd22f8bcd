/*
 * Tests how CGameMode::DispatchPackets drains the received bytes one frame at a time, and what
 * else that step does: the raw prefix, the play-time notice, echo replies, a lost link and replay
 * playback. Bytes are queued on a fake peer or recorded into a replay, DispatchPackets is called
 * by hand, and the result is read from the server tick count, the bytes still buffered and the
 * peer's writes. Time comes from the fixture's clock, so a deadline is reached only when a test
 * advances it. The connection, replay manager, session and client state are shared between tests,
 * so the fixture sets them up and puts them back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GameModeHarness.h"
#include "app/CModeHost.h"
#include "mode/CGameMode.h"
#include "mode/GameSession.h"
#include "mode/PacketDispatchTable.h"
#include "net/CMorConnection.h"
#include "net/CPacketLengthTable.h"
#include "net/CReplayFileMgr.h"
#include "net/CReplayMgr.h"
#include "platform/ByteStream.h"
#include "support/FakeSocket.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITransBalloonText.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One hour of play in milliseconds, the step between two play-time notices.
constexpr uint32_t kDispatchHourMs = 3600000;

// Builds the 6-byte packet (2-byte id, 4-byte tick) that the tests use as a probe: each one
// handled raises m_serverTickCount by one, which shows whether the bytes before it were consumed
// correctly.
Bytes DispatchTick(uint32_t tick) {
    platform::ByteWriter writer;
    writer.U16(0x007F);
    writer.U32(tick);
    return writer.Bytes();
}

// A packet of a variable-length id that holds only its id and length word.
Bytes DispatchBareVariable(uint16_t id) {
    platform::ByteWriter writer;
    writer.U16(id);
    // The length word counts the whole packet, id and itself included: 2 + 2 = 4.
    writer.U16(4);
    return writer.Bytes();
}

// Takes the first packet by value, so appending to it leaves the caller's bytes alone.
Bytes DispatchJoin(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A game mode (without a map) whose connection is on a fake peer.
class DispatchTest : public gamemodetest::GameModeFixture {
protected:
    DispatchTest() {
        GetGameSession().lastNotifiedPlayHours = 0;
        // Play time is measured from the login time. Starting it at the current clock puts each
        // test at zero hours, with the first notice a full hour away.
        GetClientState().m_loginTime = m_clock.TimeGetTime();
        // The peer has to be queued before Connect, which then finds it as the other end of the
        // connection.
        m_peer = m_sockets.QueuePeer();
        EXPECT_TRUE(Connection().Connect({"127.0.0.1", 6121, ""}));
    }
    ~DispatchTest() override {
        CReplayMgr::GetInstance().Reset();
        GetGameSession().lastNotifiedPlayHours = 0;
        GetClientState().m_loginTime = 0;
    }

    static CMorConnection& Connection() { return *CMorConnection::GetInstance(); }

    // Returns an empty list when no balloon is shown, so a caller must check for that before using
    // front().
    std::vector<std::string> NoticeLines() const {
        const UITransBalloonText* balloon = m_mode.GetNoticeBalloon();
        return balloon != nullptr ? balloon->m_lines : std::vector<std::string>{};
    }

    // Declared before m_netServices, which keeps its address: members are destroyed in reverse
    // order, so the factory outlives the services pointing to it.
    testkit::FakeSocketFactory m_sockets;
    testkit::ScopedServices m_netServices{
        platform::Services{.sockets = &m_sockets, .codePage = platform::GetServices().codePage}};
    std::shared_ptr<testkit::FakePeer> m_peer;
    CGameMode m_mode;
};

TEST_F(DispatchTest, TheRawPrefixIsDroppedOnlyOnceAllFourBytesHaveArrived) {
    Connection().m_rawPrefix = true;
    m_peer->Deliver({1, 2, 3});
    m_mode.DispatchPackets();
    EXPECT_TRUE(Connection().m_rawPrefix);
    EXPECT_EQ(Connection().GetReceivedByteCount(), 3u);

    // The buffer now holds 3 + 1 + 6 = 10 bytes. Dropping the 4-byte prefix leaves the 6 bytes of
    // the tick for the next call.
    m_peer->Deliver(DispatchJoin({4}, DispatchTick(777)));
    m_mode.DispatchPackets();
    // The step that drops the prefix dispatches nothing.
    EXPECT_FALSE(Connection().m_rawPrefix);
    EXPECT_EQ(m_mode.m_serverTickCount, 0);
    EXPECT_EQ(Connection().GetReceivedByteCount(), 6u);

    m_mode.DispatchPackets();
    EXPECT_EQ(m_mode.m_serverTickCount, 1);
    EXPECT_EQ(Connection().GetReceivedByteCount(), 0u);
}

TEST_F(DispatchTest, ThePlayTimeNoticeShowsOncePerHourMark) {
    g_windowMgr.SetScreenSize(800, 600);
    // One second short of the first hour, so no notice may appear yet.
    m_clock.AdvanceMilliseconds(kDispatchHourMs - 1000);
    m_mode.DispatchPackets();
    EXPECT_EQ(m_mode.GetNoticeBalloon(), nullptr);

    m_clock.AdvanceMilliseconds(1000);
    m_mode.DispatchPackets();
    const UITransBalloonText* balloon = m_mode.GetNoticeBalloon();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(NoticeLines(), (std::vector<std::string>{
                                 "1 시간이 경과했습니다.",
                                 "과도한 게임이용은 정상적인 일상생활에 지장을 줄 수 있습니다.",
                             }));
    EXPECT_EQ(balloon->m_textColor, 0x62B0FFu);
    EXPECT_EQ(balloon->m_y, 51);
    // With a width of 800 this is 80 + 320 = 400 less half the balloon's width, which centres the
    // balloon on the screen.
    EXPECT_EQ(balloon->m_x, (800 - 640) / 2 - balloon->m_width / 2 + 320);
    EXPECT_EQ(GetGameSession().lastNotifiedPlayHours, 1);

    // The same hour count again: nothing new is shown.
    g_windowMgr.RemoveWindowNow(m_mode.GetNoticeBalloon());
    // Play time is now 3,601,000 ms, still one whole hour. The old balloon was removed first, so
    // any balloon found here would be a new one.
    m_clock.AdvanceMilliseconds(1000);
    m_mode.DispatchPackets();
    EXPECT_EQ(m_mode.GetNoticeBalloon(), nullptr);

    // 3,601,000 + 3,599,000 = 7,200,000 ms, exactly the second hour mark.
    m_clock.AdvanceMilliseconds(kDispatchHourMs - 1000);
    m_mode.DispatchPackets();
    ASSERT_FALSE(NoticeLines().empty());
    EXPECT_EQ(NoticeLines().front(), "2 시간이 경과했습니다.");
}

// Pins the exact limit: one millisecond before the lifetime ends the balloon is still there, and
// at the lifetime itself it is gone.
TEST_F(DispatchTest, TheNoticeBalloonGoesTwentySecondsAfterItWasShown) {
    m_clock.AdvanceMilliseconds(kDispatchHourMs);
    m_mode.DispatchPackets();
    ASSERT_NE(m_mode.GetNoticeBalloon(), nullptr);
    m_clock.AdvanceMilliseconds(CGameMode::kNoticeBalloonLifetime - 1);
    m_mode.DispatchPackets();
    EXPECT_NE(m_mode.GetNoticeBalloon(), nullptr);
    m_clock.AdvanceMilliseconds(1);
    m_mode.DispatchPackets();
    EXPECT_EQ(m_mode.GetNoticeBalloon(), nullptr);
}

struct DispatchEchoCase {
    uint16_t id;
    uint16_t reply;
};

TEST_F(DispatchTest, EchoIdsAreAnsweredWithTheIdPlus2A) {
    const std::vector<DispatchEchoCase> cases = {
        {0x085A, 0x0884}, {0x0883, 0x08AD}, {0x0917, 0x0941}, {0x0940, 0x096A}};
    for (const DispatchEchoCase& row : cases) {
        // Cleared for each row, because the check below compares the whole list of writes with a
        // single reply.
        m_peer->writes.clear();
        m_peer->Deliver(DispatchBareVariable(row.id));
        m_mode.DispatchPackets();
        // The reply is one write of just two bytes, the id with its low byte first: 0x085A + 0x2A
        // = 0x0884 goes out as 84 08.
        EXPECT_EQ(m_peer->writes, (std::vector<Bytes>{{static_cast<uint8_t>(row.reply & 0xFF),
                                                       static_cast<uint8_t>(row.reply >> 8)}}))
            << std::hex << row.id;
    }
}

// A game mode run by the mode host that only takes `frames` network steps.
class NetworkStepsOnlyMode : public CGameMode {
public:
    // Keeps a reference to the caller's counter, which must outlive the mode.
    NetworkStepsOnlyMode(int frames, int32_t& ticksHandled)
        : m_frames(frames), m_ticksHandled(ticksHandled) {}
    // Left empty so that the base class's map entry and exit do not run.
    void OnInit(const char* /*worldName*/) override {}
    void OnExit() override {}
    // Takes all the frames without checking whether the link still stands, so the frames after the
    // loss are exercised too. The tick count is copied out because the host owns the mode and the
    // test cannot read it afterwards.
    int Run() override {
        for (int frame = 0; frame < m_frames; ++frame) DispatchPackets();
        m_ticksHandled = m_serverTickCount;
        g_modeHost.StopRunning();
        return 0;
    }

private:
    int m_frames;
    int32_t& m_ticksHandled;
};

TEST_F(DispatchTest, ALostLinkIsDroppedAndShownOnceWithThePacketsBeforeItHandled) {
    m_peer->Deliver(DispatchTick(777));
    m_peer->closesAfterIncoming = true;
    // Tells a mode that never ran (-1) from one that ran but handled no tick (0).
    int32_t ticksHandled = -1;
    g_modeHost.SetModeFactory([&](int type) -> std::unique_ptr<CMode> {
        if (type != 1) return nullptr;
        return std::make_unique<NetworkStepsOnlyMode>(5, ticksHandled);
    });
    g_modeHost.Run(1, "");
    // The factory captures a local variable by reference, so it is taken away before the test
    // returns.
    g_modeHost.SetModeFactory({});
    g_modeHost.Reset();

    EXPECT_EQ(ticksHandled, 1);
    EXPECT_FALSE(Connection().HasSocket());
    EXPECT_TRUE(m_peer->socketClosed);
    std::vector<const UIWindow*> disconnected;
    for (const UIWindow* window : g_windowMgr.GetWindowList())
        if (window->m_id == CGameMode::kDisconnectedWnd) disconnected.push_back(window);
    // Five frames ran on the closed link, yet there is just one window: the loss is reported once,
    // not per frame.
    ASSERT_EQ(disconnected.size(), 1u);
    EXPECT_EQ(disconnected[0]->m_isShown, 1);
}

TEST_F(DispatchTest, AnIdWithoutAnEntryThrowsAwayEveryBufferedByte) {
    // The bytes 84 08 read as id 0x0884. The valid tick behind it is lost as well, so all 8 bytes
    // go and the tick count stays 0.
    m_peer->Deliver(DispatchJoin({0x84, 0x08}, DispatchTick(777)));
    m_mode.DispatchPackets();
    EXPECT_EQ(m_mode.m_serverTickCount, 0);
    EXPECT_EQ(Connection().GetReceivedByteCount(), 0u);
    EXPECT_TRUE(m_peer->writes.empty());
}

TEST_F(DispatchTest, AnIgnoredIdIsTakenAndThePacketsBehindItAreDispatched) {
    m_peer->Deliver(DispatchJoin(DispatchBareVariable(0x0075), DispatchTick(777)));
    m_mode.DispatchPackets();
    EXPECT_EQ(m_mode.m_serverTickCount, 1);
    EXPECT_EQ(Connection().GetReceivedByteCount(), 0u);
    EXPECT_TRUE(m_peer->writes.empty());
}

TEST_F(DispatchTest, AnIdWhoseHandlerIsNotWrittenIsTakenWithoutResettingTheQueues) {
    // 0x0086 (an actor's move, 16 bytes) has an entry of its own.
    Bytes move(16, 0);
    // The high byte stays zero, so the id reads as 0x0086. Had the queue been reset, the tick
    // behind the move would be lost and the count would stay 0.
    move[0] = 0x86;
    m_peer->Deliver(DispatchJoin(move, DispatchTick(777)));
    m_mode.DispatchPackets();
    EXPECT_EQ(m_mode.m_serverTickCount, 1);
}

// Calls each handler directly through its table entry, since dispatch itself would wait for a
// complete packet instead of passing on a short one.
TEST_F(DispatchTest, EveryHandlerDropsAndCountsAPacketCutShort) {
    const CPacketLengthTable& lengths = CPacketLengthTable::GetInstance();
    int32_t expected = 0;
    for (const PacketHandlerList list : {TimePacketHandlers(), ZonePacketHandlers()}) {
        for (const PacketHandlerEntry& entry : list) {
            // The packet below is cut to one byte under the minimum length, which is sure to be
            // too short only when the length is fixed.
            ASSERT_FALSE(lengths.IsVariable(entry.id)) << std::hex << entry.id;
            // Exactly the bytes given, so that a read past them is caught.
            Bytes packet(static_cast<size_t>(lengths.MinLength(entry.id) - 1), 0);
            const uint8_t idBytes[] = {static_cast<uint8_t>(entry.id & 0xFF),
                                       static_cast<uint8_t>(entry.id >> 8)};
            for (size_t index = 0; index < packet.size() && index < 2; ++index)
                packet[index] = idBytes[index];
            (m_mode.*entry.handler)(packet.data(), static_cast<int32_t>(packet.size()));
            (m_mode.*entry.handler)(packet.data(), 0);
            // One drop for the packet a byte short and one for the same packet given with length
            // 0.
            expected += 2;
            EXPECT_EQ(m_mode.GetDroppedPacketCount(), expected) << std::hex << entry.id;
        }
    }
    EXPECT_TRUE(m_mode.IsRunning());
    EXPECT_TRUE(Connection().HasSocket());
    EXPECT_TRUE(m_peer->writes.empty());
}

// A replay of two server ticks, 500 ms apart, played back.
class DispatchReplayTest : public DispatchTest {
protected:
    // Records the replay through the real manager, then lists, selects and opens the file before
    // playback starts. The list must be refreshed after recording stops, or the new file would not
    // be there to select.
    DispatchReplayTest() {
        CReplayMgr& replay = CReplayMgr::GetInstance();
        replay.Reset();
        replay.SetSnapshotSources({});
        CReplayFileMgr& files = CReplayFileMgr::GetInstance();
        files.SetReplayMgr(&replay);
        files.SetFileName("");
        m_files.CreateDirectories(kReplayFolder);
        GetClientState().m_curMapName = "sample";
        EXPECT_TRUE(replay.StartRecording());
        EXPECT_TRUE(replay.RecordPacketBytes(DispatchTick(100), CReplayMgr::kStampNow, 0));
        // Both packets are stamped with the current time, so this advance becomes the 500 ms gap
        // between them in playback.
        m_clock.AdvanceMilliseconds(500);
        EXPECT_TRUE(replay.RecordPacketBytes(DispatchTick(200), CReplayMgr::kStampNow, 0));
        replay.StopRecording();
        files.RefreshFileList();
        EXPECT_TRUE(files.SelectEntry(0));
        EXPECT_EQ(files.OpenReplayFile(), 1);
        EXPECT_TRUE(replay.StartPlayback());
    }
};

TEST_F(DispatchReplayTest, PlaybackTakesPacketsOnlyFromTheReplayFileWhenTheirTimeHasCome) {
    ASSERT_TRUE(CReplayMgr::GetInstance().IsPlaying());
    // Makes an hour's notice due at once, so its absence below shows that playback holds it back
    // and not that it is too early.
    GetClientState().m_loginTime = m_clock.TimeGetTime() - kDispatchHourMs;
    Connection().m_rawPrefix = true;
    m_peer->Deliver(DispatchTick(999));

    m_mode.DispatchPackets();
    EXPECT_EQ(m_mode.m_serverTickCount, 1);
    // Neither the connection nor the play-time notice nor the raw prefix is
    // touched during playback.
    EXPECT_EQ(m_peer->incoming.size(), 1u);
    EXPECT_EQ(m_mode.GetNoticeBalloon(), nullptr);
    EXPECT_TRUE(Connection().m_rawPrefix);

    // The second tick is due at 500 ms: at 499 it is held back, and one millisecond later it is
    // handled.
    m_clock.AdvanceMilliseconds(499);
    m_mode.DispatchPackets();
    EXPECT_EQ(m_mode.m_serverTickCount, 1);
    m_clock.AdvanceMilliseconds(1);
    m_mode.DispatchPackets();
    EXPECT_EQ(m_mode.m_serverTickCount, 2);
    EXPECT_EQ(m_peer->incoming.size(), 1u);
}

TEST_F(DispatchReplayTest, AFrameWithoutPacketsStillAppliesAPendingSeek) {
    CReplayMgr& replay = CReplayMgr::GetInstance();
    m_mode.DispatchPackets();
    ASSERT_EQ(m_mode.m_serverTickCount, 1);
    // SeekTo only notes the target. The next DispatchPackets applies it, even though no packet is
    // due in that frame.
    replay.SeekTo(400);
    ASSERT_TRUE(replay.HasPendingSeek());
    m_mode.DispatchPackets();
    EXPECT_FALSE(replay.HasPendingSeek());
    EXPECT_EQ(m_mode.m_serverTickCount, 1);
    // The clock jumped to 400 ms: the second tick is due 100 ms later.
    m_clock.AdvanceMilliseconds(100);
    m_mode.DispatchPackets();
    EXPECT_EQ(m_mode.m_serverTickCount, 2);
}

}  // namespace
