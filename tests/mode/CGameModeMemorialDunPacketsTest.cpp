/*
 * Drives the memorial dungeon packets through the quest packet fixture and checks the dungeon
 * block, the window, the chat lines and the connection. The queue and info packets store their
 * values and open the window; a negative place, a notice of a kind other than 0 or the end packet
 * closes it. Whether the window exists, is visible and is wanted are checked apart, because a
 * window the user has closed must stay away until a packet brings an enter limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "QuestPacketHarness.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "net/CMorConnection.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"

namespace memorialdunpacketstest {

using questpackettest::Bytes;
using questpackettest::Pkt;

// Two bytes of id, 61 of name and two of number make 65. A negative number is sent as its bit
// pattern, so -1 goes out as FF FF.
Bytes Queued(const std::string& name, int16_t number) {
    return Pkt(0x02CB).Field(name, 61).U16(static_cast<uint16_t>(number)).Bytes();
}
Bytes WaitNumber(int16_t number) { return Pkt(0x02CC).U16(static_cast<uint16_t>(number)).Bytes(); }
Bytes Info(const std::string& name, uint32_t destroyTime, uint32_t enterLimit) {
    return Pkt(0x02CD).Field(name, 61).U32(destroyTime).U32(enterLimit).Bytes();
}
Bytes Notice(uint32_t kind, uint32_t enterLimit) { return Pkt(0x02CE).U32(kind).U32(enterLimit).Bytes(); }

class MemorialDunPacketsTest : public questpackettest::QuestPacketFixture {
protected:
    static MemorialDungeonBlock& Dungeon() { return GetClientState().m_memorialDungeon; }
    static bool WindowOpen() { return g_windowMgr.GetWindow(kMemorialDunWnd) != nullptr; }
    // False both for a window that does not exist and for one that is hidden; WindowOpen tells
    // just whether it exists.
    static bool WindowShown() {
        const UIWindow* window = g_windowMgr.GetWindow(kMemorialDunWnd);
        return window != nullptr && window->m_isShown != 0;
    }
    static bool WindowWanted() { return GetClientState().m_gameWindowFlags.memorialOpen != 0; }
};

TEST_F(MemorialDunPacketsTest, QueueingStoresTheNameAndPlaceAndOpensTheWindow) {
    Handle(Queued("Nest", 3));
    EXPECT_EQ(GetClientState().m_memorialDungeonName, "Nest");
    EXPECT_EQ(Dungeon().m_number, 3);
    EXPECT_EQ(Dungeon().m_state, 0);
    EXPECT_TRUE(WindowOpen());
    EXPECT_TRUE(WindowWanted());
}

// The open window hears message 60 from each queue and dungeon packet.
TEST_F(MemorialDunPacketsTest, QueueAndDungeonPacketsRefreshTheOpenWindow) {
    // Recording starts before the first packet so that all four messages are in the log.
    Record(kMemorialDunWnd);
    Handle(Queued("Nest", 3));
    Handle(WaitNumber(2));
    Handle(Info("Nest", 1000, 2000));
    Handle(Notice(0, 3000));
    EXPECT_EQ(m_windowLog, std::vector<std::string>(4, "137:60:0:0:0:0"));
    EXPECT_EQ(Dungeon().m_number, 2);
    EXPECT_EQ(Dungeon().m_values[0], 1000);
    // The notice of kind 0 replaced the limit 2000 from the info packet and left the 1000 beside
    // it alone.
    EXPECT_EQ(Dungeon().m_values[1], 3000);
    EXPECT_EQ(Dungeon().m_state, 1);
}

TEST_F(MemorialDunPacketsTest, ANegativePlaceClosesTheWindowWithALine) {
    Handle(Queued("Nest", 3));
    Handle(WaitNumber(-1));
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(m_lines, std::vector<std::string>{"M1345|64ffff|0"});
}

// Without a name the window cannot be made: the number is only stored.
TEST_F(MemorialDunPacketsTest, ANegativePlaceWithoutADungeonNameOnlyStoresTheNumber) {
    Handle(WaitNumber(-1));
    EXPECT_EQ(Dungeon().m_number, -1);
    EXPECT_FALSE(WindowOpen());
    EXPECT_TRUE(m_lines.empty());
}

// State 2 (no enter limit) staying 2 does not bring back a window that the
// user closed; an enter limit does.
TEST_F(MemorialDunPacketsTest, ADungeonWithoutEnterLimitDoesNotReopenAWindowTheUserClosed) {
    Handle(Info("Nest", 1000, 0));
    EXPECT_EQ(Dungeon().m_state, 2);
    UIWindow* window = g_windowMgr.GetWindow(kMemorialDunWnd);
    ASSERT_NE(window, nullptr);
    // Closes the window as its own button would. This clears the wanted flag, which the packet
    // with the limit 500 sets again at the end.
    window->SendMsg(nullptr, kWndMsgCommand, kCloseButtonId);
    ASSERT_FALSE(WindowWanted());
    EXPECT_FALSE(WindowShown());
    Handle(Info("Nest", 1000, 0));
    Handle(Info("Nest", 1000, 0));
    EXPECT_FALSE(WindowShown());
    Handle(Info("Nest", 1000, 500));
    EXPECT_EQ(Dungeon().m_state, 1);
    EXPECT_TRUE(WindowShown());
    EXPECT_TRUE(WindowWanted());
}

TEST_F(MemorialDunPacketsTest, NoticesOfOtherKindsCloseTheWindowAndKindsOneToThreeTellTheChat) {
    struct Case {
        uint32_t kind;
        std::vector<std::string> lines;
    };
    for (const Case& c : {Case{1, {"M1346|64ffff|0"}}, Case{2, {"M1347|64ffff|0"}}, Case{3, {"M1348|64ffff|0"}},
                          Case{4, {}}}) {
        SCOPED_TRACE(c.kind);
        m_lines.clear();
        // Each round queues anew, because the notice before it closed the window and cleared the
        // name.
        Handle(Queued("Nest", 1));
        ASSERT_TRUE(WindowOpen());
        Handle(Notice(c.kind, 0));
        EXPECT_FALSE(WindowOpen());
        // Closing the window through the manager reset the dungeon's status.
        EXPECT_EQ(Dungeon().m_state, 0);
        EXPECT_TRUE(GetClientState().m_memorialDungeonName.empty());
        EXPECT_EQ(m_lines, c.lines);
    }
}

TEST_F(MemorialDunPacketsTest, TheDungeonsEndClosesTheWindowDisconnectsAndAsks) {
    Handle(Queued("Nest", 1));
    // Without a connection here, the check for a closed one below would prove nothing.
    ASSERT_TRUE(CMorConnection::GetInstance()->HasSocket());
    Handle(Pkt(0x02D5).Bytes());
    EXPECT_FALSE(WindowOpen());
    EXPECT_FALSE(CMorConnection::GetInstance()->HasSocket());
    const auto& windows = g_windowMgr.GetWindowList();
    const auto box = std::find_if(windows.begin(), windows.end(),
                                  [](UIWindow* window) { return dynamic_cast<UIMessageBox*>(window) != nullptr; });
    ASSERT_NE(box, windows.end());
    EXPECT_EQ(static_cast<UIMessageBox*>(*box)->m_shownText, "M1349");
}

TEST_F(MemorialDunPacketsTest, TheDungeonsEndWhileTheWindowIsClosedDoesNothing) {
    Handle(Pkt(0x02D5).Bytes());
    EXPECT_TRUE(CMorConnection::GetInstance()->HasSocket());
    const auto& windows = g_windowMgr.GetWindowList();
    EXPECT_TRUE(std::none_of(windows.begin(), windows.end(),
                             [](UIWindow* window) { return dynamic_cast<UIMessageBox*>(window) != nullptr; }));
}

TEST_F(MemorialDunPacketsTest, DamagedDungeonPacketsAreDroppedAndChangeNothing) {
    // Each length is one byte short of the whole packet: 64 of 65, 3 of 4, 70 of 71, 9 of 10 and 1
    // of 2. The dropped count has to rise by exactly one for each.
    const struct {
        Bytes packet;
        int32_t length;
    } cases[] = {
        {Queued("Nest", 1), 64}, {WaitNumber(1), 3}, {Info("Nest", 1, 1), 70}, {Notice(1, 1), 9}, {Pkt(0x02D5).Bytes(), 1},
    };
    int32_t dropped = 0;
    for (const auto& c : cases) {
        Handle(c.packet, c.length);
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), ++dropped);
    }
    // No handler may store part of a short packet: the name and number are still at their starting
    // values.
    EXPECT_TRUE(GetClientState().m_memorialDungeonName.empty());
    EXPECT_EQ(Dungeon().m_number, 0);
    EXPECT_FALSE(WindowOpen());
}

}  // namespace memorialdunpacketstest
