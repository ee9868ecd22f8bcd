#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "QuestPacketHarness.h"
#include "mode/CGameMode.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/guild/CEntryQueueMgr.h"

namespace entryqueuepacketstest {

using questpackettest::Bytes;
using questpackettest::Pkt;
using Lines = std::vector<std::string>;

constexpr int32_t kWaitingWnd = 209;
constexpr int32_t kReadyWnd = 210;
constexpr int32_t kBattleQueueWnd = 157;

Bytes ApplyResult(uint8_t result, const std::string& name) {
    return Pkt(0x08D8).U8(result).Field(name, 24).Bytes();
}
Bytes QueueStatus(const std::string& name, int32_t waiting) {
    return Pkt(0x08D9).Field(name, 24).U32(static_cast<uint32_t>(waiting)).Bytes();
}
Bytes CancelResult(uint8_t result) { return Pkt(0x08DB).U8(result).Zeros(24).Bytes(); }
Bytes ResultNotice(uint8_t code) { return Pkt(0x08DE).U8(code).Zeros(24).Bytes(); }
Bytes Ready(const std::string& queue, const std::string& ready) {
    return Pkt(0x08DF).Field(queue, 24).Field(ready, 24).Bytes();
}

// The quest packets' game mode with the entry queue manager; the waiting and
// ready windows are recording windows where a case needs them open.
class EntryQueuePacketsTest : public questpackettest::QuestPacketFixture {
protected:
    EntryQueuePacketsTest() { EXPECT_TRUE(CEntryQueueMgr::CreateInstance()); }
    ~EntryQueuePacketsTest() override { CEntryQueueMgr::DestroyInstance(); }

    void Deliver(const Bytes& packet) {
        m_server.Peer().Deliver(packet);
        m_mode.DispatchPackets();
    }

    std::vector<std::string> NewBoxTexts() {
        std::vector<std::string> texts;
        for (UIWindow* window : g_windowMgr.GetWindowList()) {
            auto* box = dynamic_cast<UIMessageBox*>(window);
            if (box != nullptr && m_seenBoxes.insert(box).second) texts.push_back(box->m_shownText);
        }
        return texts;
    }

    static CEntryQueueMgr& Queue() { return *CEntryQueueMgr::GetInstance(); }

    std::set<UIWindow*> m_seenBoxes;
};

// An accepted application toggles the waiting window, keeps the queue's
// name, prints its line and sets the state.
TEST_F(EntryQueuePacketsTest, AnAcceptedApplicationTogglesTheWaitingWindowAndSetsTheState) {
    Deliver(ApplyResult(1, "Arena of Thirty Characters Long"));
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(kWaitingWnd));
    EXPECT_EQ(Queue().GetState(), 1);
    EXPECT_EQ(Queue().GetQueueName(), "Arena of Thirty Characte");
    EXPECT_EQ(m_lines, Lines{"[]M2099|4763ff|0"});

    Deliver(ApplyResult(1, "Arena"));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kWaitingWnd));
    EXPECT_EQ(Queue().GetQueueName(), "Arena");
    EXPECT_EQ(Queue().GetState(), 1);
    EXPECT_TRUE(NewBoxTexts().empty());
}

TEST_F(EntryQueuePacketsTest, RefusedApplicationsShowTheirBoxes) {
    const struct {
        uint8_t result;
        std::vector<std::string> boxes;
    } cases[] = {
        {2, {"M2100"}},  {3, {"M2101"}}, {8, {"M2106"}}, {9, {"M2108"}}, {10, {"M2107"}},
        {15, {"M2109"}}, {0, {}},        {11, {}},       {14, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int{c.result});
        Deliver(ApplyResult(c.result, "Arena"));
        EXPECT_EQ(NewBoxTexts(), c.boxes);
    }
    EXPECT_EQ(Queue().GetState(), 0);
    EXPECT_TRUE(m_lines.empty());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kWaitingWnd));
}

TEST_F(EntryQueuePacketsTest, AQueueStatusOpensTheWaitingWindowAndClosesTheQueueList) {
    Record(kBattleQueueWnd);
    Deliver(QueueStatus("Arena", 12));
    EXPECT_EQ(Queue().GetState(), 1);
    EXPECT_EQ(Queue().GetWaitingCount(), 12);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(kWaitingWnd));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kBattleQueueWnd));
    UIWindow* waiting = g_windowMgr.GetWindow(kWaitingWnd);
    Deliver(QueueStatus("Arena", 11));
    EXPECT_EQ(g_windowMgr.GetWindow(kWaitingWnd), waiting);
    EXPECT_EQ(Queue().GetWaitingCount(), 11);
}

// Every cancel answer prints the red line; 1 and 14 also end the wait.
TEST_F(EntryQueuePacketsTest, CancelAnswersShowTheirBoxesAndEndTheWaitWhereTheySaySo) {
    const struct {
        uint8_t result;
        std::vector<std::string> boxes;
        bool waitEnds;
    } cases[] = {
        {3, {"M2111"}, false}, {11, {"M2112"}, false}, {7, {}, false},
        {1, {"M2110"}, true},  {14, {"M2113"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int{c.result});
        Record(kWaitingWnd);
        Deliver(QueueStatus("Arena", 3));
        m_lines.clear();
        Deliver(CancelResult(c.result));
        EXPECT_EQ(NewBoxTexts(), c.boxes);
        EXPECT_EQ(m_lines, Lines{"[]M2114|ff|0"});
        EXPECT_EQ(g_windowMgr.IsWindowOpen(kWaitingWnd), !c.waitEnds);
        EXPECT_EQ(Queue().GetState(), c.waitEnds ? 0 : 1);
        g_windowMgr.DeleteWindow(kWaitingWnd);
    }
}

TEST_F(EntryQueuePacketsTest, ResultNoticesThreeAndElevenShowBoxes) {
    Deliver(ResultNotice(3));
    Deliver(ResultNotice(11));
    Deliver(ResultNotice(4));
    EXPECT_EQ(NewBoxTexts(), (std::vector<std::string>{"M2111", "M2112"}));
    EXPECT_TRUE(m_lines.empty());
}

// A ready notice opens the ready window with its line; a second one while
// it is open only closes it. Both keep the names.
TEST_F(EntryQueuePacketsTest, AReadyNoticeOpensTheReadyWindowAndASecondOneClosesIt) {
    Deliver(Ready("Arena", "Team A"));
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(kReadyWnd));
    EXPECT_EQ(m_lines, Lines{"[]M2115|4763ff|0"});
    EXPECT_EQ(Queue().GetQueueName(), "Arena");
    EXPECT_EQ(Queue().GetReadyName(), "Team A");

    Deliver(Ready("Field", "Team B"));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kReadyWnd));
    EXPECT_EQ(m_lines.size(), 1u);
    EXPECT_EQ(Queue().GetQueueName(), "Field");
    EXPECT_EQ(Queue().GetReadyName(), "Team B");
}

TEST_F(EntryQueuePacketsTest, TheClearPacketEndsTheStateAndTheIgnoredOneChangesNothing) {
    Deliver(QueueStatus("Arena", 3));
    Deliver(Pkt(0x08DC).Zeros(24).Bytes());
    EXPECT_EQ(Queue().GetState(), 1);
    Deliver(Pkt(0x08E1).U8(2).Zeros(48).Bytes());
    EXPECT_EQ(Queue().GetState(), 1);
    Deliver(Pkt(0x090E).Bytes());
    EXPECT_EQ(Queue().GetState(), 0);
    EXPECT_EQ(m_mode.GetDroppedPacketCount(), 0);
}

TEST_F(EntryQueuePacketsTest, DamagedEntryQueuePacketsAreDropped) {
    Deliver(QueueStatus("Arena", 3));
    const struct {
        const char* name;
        Bytes packet;
    } cases[] = {
        {"apply", ApplyResult(1, "Field")},
        {"status", QueueStatus("Field", 9)},
        {"cancel", CancelResult(1)},
        {"ignored", Pkt(0x08DC).Zeros(24).Bytes()},
        {"notice", ResultNotice(3)},
        {"ready", Ready("Field", "Team")},
        {"move", Pkt(0x08E1).U8(1).Zeros(48).Bytes()},
        {"clear", Pkt(0x090E).Bytes()},
    };
    int32_t dropped = 0;
    m_lines.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Handle(c.packet, static_cast<int32_t>(c.packet.size()) - 1);
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), ++dropped);
    }
    EXPECT_EQ(Queue().GetState(), 1);
    EXPECT_EQ(Queue().GetWaitingCount(), 3);
    EXPECT_EQ(Queue().GetQueueName(), "");
    EXPECT_TRUE(NewBoxTexts().empty());
    EXPECT_TRUE(m_lines.empty());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(kReadyWnd));
}

}  // namespace entryqueuepacketstest
