/*
 * Feeds navigation, service move, warp list and airplane packets through a fake connection into
 * CGameMode and checks what each leaves behind. Small builders write the bytes, Dispatch hands
 * them to the fake peer and lets the mode read them at once, and the tests then look at the client
 * state, the replay records or the window manager. Cut packets go straight to their handler, and
 * the dropped packet count tells that they were refused. The client state, window manager and mode
 * host are shared by the process, so tests reset what they use.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameModeHarness.h"
#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "mode/CGameMode.h"
#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "support/FakeSocket.h"
#include "support/LoginRecords.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/navigation/NaviTestSupport.h"
#include "ui/windows/navigation/NaviWorldBuilder.h"
#include "ui/windows/navigation/UIPrivateAirplaneWnd.h"

namespace navipacketstest {

using Bytes = std::vector<uint8_t>;

// 0x08E2: u8 kind, u8 option digits, u8 value, char name[16], int16 x3.
Bytes GuideStartPacket(uint8_t kind, uint8_t digits, uint8_t value, const std::string& name, int16_t first,
                       int16_t second, int16_t third) {
    platform::ByteWriter writer;
    writer.U16(0x08E2);
    writer.U8(kind);
    writer.U8(digits);
    writer.U8(value);
    testkit::WriteFixedText(writer, name, 16);
    // The casts keep the bit pattern, so a negative value would go out in two's complement. The
    // whole packet is 2 + 3 + 16 + 6 = 27 bytes.
    writer.U16(static_cast<uint16_t>(first));
    writer.U16(static_cast<uint16_t>(second));
    writer.U16(static_cast<uint16_t>(third));
    return writer.Bytes();
}

// 0x0A4B and 0x0A4C: char name[16], u16 x, u16 y (and u32 address, u16 port).
Bytes ServiceMovePacket(uint16_t id, const std::string& name, uint16_t x, uint16_t y, uint16_t port) {
    platform::ByteWriter writer;
    writer.U16(id);
    testkit::WriteFixedText(writer, name, 16);
    writer.U16(x);
    writer.U16(y);
    // The shorter form ends after the cell at 22 bytes and ignores port. The longer one adds four
    // address bytes and the port, 28 in all. The address is written byte by byte, so its order
    // does not depend on how the writer stores a word.
    if (id == 0x0A4C) {
        for (const uint8_t part : {127, 0, 0, 1}) writer.U8(part);
        writer.U16(port);
    }
    return writer.Bytes();
}

// A game mode on the first generated map whose connection is on a fake peer.
class NaviPacketsTest : public gamemodetest::GameModeFixture {
protected:
    NaviPacketsTest() {
        GetClientState().m_curMapName = "sample";
        m_peer = m_sockets.QueuePeer();
        // EXPECT is used because ASSERT returns from the function, which a constructor does not
        // allow. The peer has to be queued before this call so that the connection finds it.
        EXPECT_TRUE(CMorConnection::GetInstance()->Connect({"127.0.0.1", 6121, ""}));
        m_mode.OnInit(gamemodetest::kFirstWorld);
        m_peer->writes.clear();
    }
    ~NaviPacketsTest() override {
        // The body of the destructor runs before any member is destroyed, so the mode leaves its
        // map while the sockets and services still exist.
        m_mode.OnExit();
        GetClientState().m_mapMoveFlag = 0;
    }

    void Dispatch(const Bytes& packet) {
        m_peer->Deliver(packet);
        m_mode.DispatchPackets();
    }

    testkit::FakeSocketFactory m_sockets;
    // Holds a pointer to m_sockets, so it must stay declared after it: members die in reverse
    // order and the services go first. The code page is carried over from the services in force at
    // this moment.
    testkit::ScopedServices m_netServices{
        platform::Services{.sockets = &m_sockets, .codePage = platform::GetServices().codePage}};
    std::shared_ptr<testkit::FakePeer> m_peer;
    CGameMode m_mode;
};

TEST_F(NaviPacketsTest, TheServerStartsAGuideWithTheSwitchesOfItsOptionDigits) {
    navitest::NaviInstanceScope navi;
    navitest::NaviWorldBuilder(navi.navi).Map("marsh");
    // The player stands on the goal cell: every start succeeds at once.
    navi.StandAt("marsh", 7, 8);
    navitest::ReplayRecordLog replay;
    struct Case {
        uint8_t digits;
        int32_t options;
    };
    // The decimal digits act as switches: hundreds give 1, tens give 2, ones give 4. So 101 is 1 +
    // 4 = 5 and 11 is 2 + 4 = 6, while 111 sets all three and gives 7.
    const Case cases[] = {{101, 5}, {11, 6}, {0, 0}, {111, 7}, {100, 1}, {10, 2}, {1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.digits));
        // The log is shared by all passes, so it is emptied for the count of one start to hold in
        // each.
        replay.records.clear();
        Dispatch(GuideStartPacket(0, c.digits, 1, "marsh", 7, 8, 1002));
        ASSERT_EQ(replay.GuideStarts().size(), 1u);
        const navitest::GuideStart start = replay.GuideStarts()[0];
        EXPECT_EQ(start.map, "marsh");
        EXPECT_EQ(start.kind, 0);
        EXPECT_EQ(start.options, c.options);
        EXPECT_TRUE(start.hidden);
        EXPECT_EQ(start.x, 7);
        EXPECT_EQ(start.y, 8);
        EXPECT_EQ(start.id, 1002);
    }
    // One byte short: dropped, no guide.
    replay.records.clear();
    Bytes shortPacket = GuideStartPacket(0, 0, 1, "marsh", 7, 8, 1002);
    shortPacket.pop_back();
    // Called directly so that the handler is told the cut length, 26 bytes instead of 27.
    m_mode.OnNavigationStart(shortPacket.data(), static_cast<int32_t>(shortPacket.size()));
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 1);
    EXPECT_TRUE(replay.records.empty());
}

TEST_F(NaviPacketsTest, AServiceMoveOnThisServerIsAMapChange) {
    // The map name arrives with its .gat ending. The client state keeps the bare name and the mode
    // host gets the same name with .rsw.
    Dispatch(ServiceMovePacket(0x0A4B, "grove.gat", 10, 20, 0));
    EXPECT_EQ(GetClientState().m_mapMoveFlag, 1);
    EXPECT_EQ(GetClientState().m_curMapName, "grove");
    EXPECT_EQ(GetClientState().m_enterPosX, 10);
    EXPECT_EQ(GetClientState().m_enterPosY, 20);
    EXPECT_EQ(std::string(g_modeHost.GetNextWorldName()), "grove.rsw");
}

TEST_F(NaviPacketsTest, AServiceMoveToAnotherServerChangesTheZone) {
    // The fixture's connection has used up the first peer, so the move to the other server needs
    // one of its own.
    m_sockets.QueuePeer();
    Dispatch(ServiceMovePacket(0x0A4C, "grove.gat", 3, 5, 6222));
    EXPECT_EQ(GetClientState().m_mapMoveFlag, 1);
    EXPECT_EQ(GetClientState().m_curMapName, "grove");
    EXPECT_EQ(GetClientState().m_zoneChangeCellX, 3);
    EXPECT_EQ(GetClientState().m_zoneChangeCellY, 5);
    EXPECT_EQ(m_sockets.Requests().back(), (std::pair<std::string, uint16_t>{"127.0.0.1", 6222}));
}

TEST_F(NaviPacketsTest, ShortServiceMovesAreDropped) {
    for (const uint16_t id : {uint16_t{0x0A4B}, uint16_t{0x0A4C}}) {
        Bytes packet = ServiceMovePacket(id, "grove.gat", 3, 5, 6222);
        packet.pop_back();
        const int32_t before = m_mode.GetDroppedPacketCount();
        // The lengths are 21 of 22 bytes here and 27 of 28 for the other id.
        if (id == 0x0A4B) m_mode.OnServiceMapMove(packet.data(), static_cast<int32_t>(packet.size()));
        if (id == 0x0A4C) m_mode.OnServiceMapServerMove(packet.data(), static_cast<int32_t>(packet.size()));
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), before + 1);
    }
    EXPECT_EQ(GetClientState().m_mapMoveFlag, 0);
    EXPECT_EQ(GetClientState().m_curMapName, "sample");
}

TEST_F(NaviPacketsTest, AWarpListOpensTheWarpListWindowAndADamagedOneDoesNot) {
    constexpr int32_t kWarpListWnd = 308;
    // The manager outlives a single test, so a window left open earlier would spoil the check that
    // none opens.
    g_windowMgr.DeleteWindow(kWarpListWnd);
    // A length beyond the packet: dropped, no window.
    const Bytes damaged = {0xBF, 0x0A, 0x40, 0x00, 'a', 0};
    m_mode.OnWarpNameList(damaged.data(), static_cast<int32_t>(damaged.size()));
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 1);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kWarpListWnd));

    platform::ByteWriter writer;
    writer.U16(0x0ABF);
    // The length is the 4 byte header plus two names of 16. The second name is as long as its
    // field, which leaves no room for a terminator.
    writer.U16(36);
    testkit::WriteFixedText(writer, "meadow", 16);
    testkit::WriteFixedText(writer, "abcdefghijklmnop", 16);
    Dispatch(writer.Bytes());
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 1);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(kWarpListWnd));
    g_windowMgr.DeleteWindow(kWarpListWnd);
}

// 0x0A4A: u32 kind.
Bytes AirplaneAnswerPacket(uint32_t kind) {
    platform::ByteWriter writer;
    writer.U16(0x0A4A);
    writer.U32(kind);
    return writer.Bytes();
}

// What happens while the airplane window waits: the answers the server
// gives, one a frame, the notice shown after each, and the run's answer.
struct AirplaneWait {
    std::function<void(const Bytes&)> deliver;
    std::vector<uint32_t> kinds;
    size_t next = 0;
    std::vector<std::string> notices;
    int32_t answer = 0;
};

// The current mode while the airplane window waits for the server: each
// frame hands the next answer to the game mode's packet dispatch.
class AirplaneWaitMode : public CMode {
public:
    explicit AirplaneWaitMode(AirplaneWait& wait) : m_wait(wait) {}
    int Run() override {
        // Open does not return until the window has its answer, and OnUpdate runs meanwhile.
        // Stopping the host afterwards lets the test's call to Run return.
        m_wait.answer = UIPrivateAirplaneWnd::Open();
        g_modeHost.StopRunning();
        return 1;
    }
    void OnUpdate() override {
        if (m_wait.next >= m_wait.kinds.size()) {
            // Every answer given and the run still going: end it as a failure.
            g_windowMgr.m_modalAnswer = -1;
            return;
        }
        m_wait.deliver(AirplaneAnswerPacket(m_wait.kinds[m_wait.next++]));
        // Asked again in each frame because the answer just delivered may have ended the wait.
        // Even after kind 0 the window is still found here, which is why the last notice repeats
        // "m3352".
        const UIPrivateAirplaneWnd* waiting = UIPrivateAirplaneWnd::Waiting();
        m_wait.notices.push_back(waiting != nullptr ? waiting->m_notice : "<none>");
    }

private:
    AirplaneWait& m_wait;
};

TEST_F(NaviPacketsTest, AirplaneAnswersGoToTheWaitingWindowAndKindZeroEndsItsRun) {
    AirplaneWait wait;
    // Packets go to the fixture's game mode, while the host runs the AirplaneWaitMode made by the
    // factory.
    wait.deliver = [this](const Bytes& packet) { Dispatch(packet); };
    wait.kinds = {1, 2, 3, 4, 5, 9, 0};
    g_modeHost.SetModeFactory([&wait](int) -> std::unique_ptr<CMode> { return std::make_unique<AirplaneWaitMode>(wait); });
    g_modeHost.Run(MODE_GAME, "sample.rsw");
    // The factory refers to the local wait, so it is taken out before that goes out of scope.
    g_modeHost.SetModeFactory(nullptr);
    EXPECT_EQ(wait.answer, UIPrivateAirplaneWnd::kAnswerClose);
    // Kinds 1 to 5 put up their notices; an unknown kind changes nothing.
    EXPECT_EQ(wait.notices,
              (std::vector<std::string>{"m2825", "m3333", "m3332", "m3331", "m3352", "m3352", "m3352"}));
    EXPECT_EQ(UIPrivateAirplaneWnd::Waiting(), nullptr);
    g_modeHost.Reset();
}

TEST_F(NaviPacketsTest, AirplaneAnswersWithoutAWaitingWindowChangeNothing) {
    // Sets a known value, so that any answer stored by kind 0 or 3 would show.
    g_windowMgr.m_modalAnswer = 0;
    for (const uint32_t kind : {0u, 3u}) Dispatch(AirplaneAnswerPacket(kind));
    EXPECT_EQ(g_windowMgr.m_modalAnswer, 0);
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 0);
    // One byte short: dropped.
    Bytes packet = AirplaneAnswerPacket(0);
    packet.pop_back();
    m_mode.OnNavigationNotice(packet.data(), static_cast<int32_t>(packet.size()));
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 1);
}

}  // namespace navipacketstest
