/*
 * Feeds hand-built achievement and name card packets to the game mode and checks what they leave
 * behind in the client state, the balloon, the windows and the name cards. Builder functions lay
 * out the bytes, and the fixture's Handle passes them on, optionally with a shorter length than
 * the bytes have. Windows named to Record have their messages logged as text in m_windowLog, so
 * Record has to come before the packet whose messages a test expects. The client state and the
 * achievement manager are shared singletons, which is why the fixture installs and removes its own
 * achievement entry.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "QuestPacketHarness.h"
#include "actor/CActorNameCard.h"
#include "app/CClientState.h"
#include "data/CAchievementMgr.h"
#include "mode/CGameMode.h"
#include "support/DiskFiles.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"
#include "ui/controls/UITransBalloonText.h"

namespace achievementpacketstest {

using questpackettest::Bytes;
using questpackettest::Pkt;

constexpr int32_t kAchievementWnd = 270;
constexpr int32_t kTraceWnd = 271;

// One achievement as it travels: 4 bytes of id, 1 completed, ten 4-byte counters, 4 of time and 1
// reward, which makes 50 bytes.
struct Record50 {
    int32_t id;
    uint8_t completed;
    int32_t firstCounter;  // the counters run firstCounter, firstCounter + 1, ...
    uint32_t time;
    uint8_t reward;
};

// Appends at the packet's current end, so the same record layout serves after the list header and
// after the update header.
void WriteRecord(Pkt& packet, const Record50& record) {
    packet.U32(static_cast<uint32_t>(record.id)).U8(record.completed);
    for (int32_t k = 0; k < 10; ++k) packet.U32(static_cast<uint32_t>(record.firstCounter + k));
    packet.U32(record.time).U8(record.reward);
}

// The count is passed apart from the records so that a test can make the two disagree. The header
// takes 22 bytes: id, length word, then 4 + 4 + 2 + 4 + 4.
Bytes AchievementList(uint32_t count, const std::vector<Record50>& records) {
    Pkt packet(0x0A23);
    packet.Var().U32(count).U32(100).U16(2).U32(3).U32(4);
    for (const Record50& record : records) WriteRecord(packet, record);
    return packet.Bytes();
}

// A fixed-size packet of 66 bytes: 16 of id and summary values, then one 50-byte record.
Bytes AchievementUpdate(const Record50& record) {
    Pkt packet(0x0A24);
    packet.U32(500).U16(6).U32(7).U32(8);
    WriteRecord(packet, record);
    return packet.Bytes();
}

Bytes RewardAnswer(uint8_t result, int32_t id) { return Pkt(0x0A26).U8(result).U32(static_cast<uint32_t>(id)).Bytes(); }

class AchievementPacketsTest : public questpackettest::QuestPacketFixture {
protected:
    AchievementPacketsTest() {
        // The list file has to be on the disk before the manager is created on the next line.
        testkit::WriteDiskFile(m_client.File("system/Achievement_list.lub"), "function main() return true, 'good' end");
        CAchievementMgr::CreateInstance();
        AchieveInfo info;
        info.name = "Slime Slayer";
        info.uiType = 1;
        info.resources.push_back({"Slimes", 3, 0});
        // Entry 20 is what the tests name: its title ends up in the balloon, and its resource's 3
        // is the goal in the traced line.
        CAchievementMgr::GetInstance()->m_infos[20] = info;
    }
    // Without this the manager, and entry 20 with it, would outlive the test.
    ~AchievementPacketsTest() override { CAchievementMgr::DestroyInstance(); }

    static AchievementState StateOf(int32_t id) { return GetClientState().GetAchievementInfo(id); }
};

TEST_F(AchievementPacketsTest, TheListStoresSummaryRecordsAndTakenRewards) {
    Record(kAchievementWnd);
    // The count claims three records; the packet holds two.
    Handle(AchievementList(3, {{10, 1, 1, 1'700'000'000, 1}, {11, 0, 0, 0, 0}}));
    // The four values after the count fill the summary in packet order; the count itself is not
    // stored there.
    EXPECT_EQ(GetClientState().m_achievementSummary, (std::array<int32_t, 4>{100, 2, 3, 4}));
    const AchievementState first = StateOf(10);
    EXPECT_EQ(first.m_achieved, 1);
    EXPECT_EQ(first.m_state, 1);
    // WriteRecord counts up from firstCounter, so 1 becomes 1 to 10 and a shifted or skipped
    // counter would show.
    EXPECT_EQ(first.m_progress, (std::array<int32_t, 10>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(first.m_timeStamp, 1'700'000'000);
    // This time lies at 22:13:20 UTC, so the expected day is the UTC one.
    EXPECT_EQ((std::vector<int>{first.m_year, first.m_month, first.m_day}), (std::vector<int>{2023, 11, 14}));
    // The claimed third record must not appear as an empty entry: reading stops where the bytes
    // end.
    EXPECT_EQ(GetClientState().m_achievementMap.size(), 2u);
    EXPECT_EQ(GetClientState().m_rewardedAchievementIds, std::vector<int32_t>{10});
    EXPECT_EQ(m_windowLog, std::vector<std::string>{"270:60:0:0:0:0"});
}

TEST_F(AchievementPacketsTest, AFirstCompletionShowsTheBalloonAndMarksTheMenuIconOnce) {
    Record(kMenuIconWnd);
    Record(kAchievementWnd);
    // Achievement 20 has no stored record yet, so completed = 1 counts as a first completion.
    Handle(AchievementUpdate({20, 1, 3, 1'700'000'000, 0}));
    EXPECT_EQ(GetClientState().m_achievementSummary, (std::array<int32_t, 4>{500, 6, 7, 8}));
    EXPECT_EQ(StateOf(20).m_achieved, 1);
    EXPECT_EQ(StateOf(20).m_progress[0], 3);
    UIAchBalloonText* balloon = m_mode.m_achievementBalloon;
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->m_lines, std::vector<std::string>{"Achieved Slime Slayer"});
    EXPECT_EQ(balloon->m_textColor, 0xFFFFFFu);
    EXPECT_EQ((std::vector<int>{balloon->m_x, balloon->m_y}), (std::vector<int>{0, 50}));
    const uint32_t shownAt = m_mode.m_achievementBalloonStart;
    // The order matters in this comparison: the menu icon window hears of it before the
    // achievement window, which gets the id 20 as its value.
    EXPECT_EQ(m_windowLog, (std::vector<std::string>{"307:6:271:458:1:0", "270:60:20:0:0:0"}));

    // The same achievement reported completed again: the record follows,
    // nothing is shown.
    m_windowLog.clear();
    // Moves the time on, since a balloon shown again at the same instant would leave the same
    // start value and go unnoticed.
    m_clock.AdvanceMilliseconds(1000);
    // The counter goes from 3 to 9 so that the stored record can be seen to change while the
    // balloon does not.
    Handle(AchievementUpdate({20, 1, 9, 1'700'000'000, 0}));
    EXPECT_EQ(StateOf(20).m_progress[0], 9);
    EXPECT_EQ(m_mode.m_achievementBalloonStart, shownAt);
    EXPECT_EQ(m_windowLog, std::vector<std::string>{"270:60:20:0:0:0"});
}

TEST_F(AchievementPacketsTest, AnUpdateOfATracedAchievementRewritesItsLinesAndMakesTheTracingWindow) {
    // An update of an achievement that is not traced stores the record but must not open the
    // tracing window.
    Handle(AchievementUpdate({20, 0, 1, 0, 0}));
    EXPECT_EQ(g_windowMgr.GetWindow(kTraceWnd), nullptr);
    ASSERT_TRUE(GetClientState().ToggleAchievementTrace(20));
    Handle(AchievementUpdate({20, 0, 2, 0, 0}));
    ASSERT_EQ(GetClientState().m_achievementTraceList.size(), 1u);
    // The 2 comes from the record's first counter and the 3 from the resource set in the fixture.
    EXPECT_EQ(GetClientState().m_achievementTraceList.front().m_lines.at(0).m_text, "- Slimes (2/3)");
    EXPECT_NE(g_windowMgr.GetWindow(kTraceWnd), nullptr);
}

TEST_F(AchievementPacketsTest, RewardAnswers) {
    // Sent before Record, so the window message of this update stays out of the log checked below.
    Handle(AchievementUpdate({20, 1, 3, 0, 0}));
    Record(kAchievementWnd);
    // A failed request changes nothing, not even the window.
    Handle(RewardAnswer(1, 20));
    EXPECT_TRUE(m_windowLog.empty());
    EXPECT_TRUE(GetClientState().m_rewardedAchievementIds.empty());
    EXPECT_EQ(StateOf(20).m_state, 0);
    Handle(RewardAnswer(0, 20));
    // The stored state shows the reward taken, so the window hides its button.
    EXPECT_EQ(StateOf(20).m_state, 1);
    // A repeated answer must not list the id a second time, though the window is still told.
    Handle(RewardAnswer(0, 20));
    // An achievement without a state record is not listed.
    Handle(RewardAnswer(0, 99));
    EXPECT_EQ(GetClientState().m_rewardedAchievementIds, std::vector<int32_t>{20});
    EXPECT_EQ(GetClientState().m_achievementRewardNotices, std::vector<int32_t>{0});
    // Three successful answers give three equal messages, the repeated one and the one for the
    // unknown id 99 included.
    EXPECT_EQ(m_windowLog, std::vector<std::string>(3, "270:60:0:0:0:0"));
}

TEST_F(AchievementPacketsTest, NameCardTextsKeepAWholeTwentyFourByteNameAndTakeTheTitle) {
    // Fills the whole field and leaves no room for a terminating zero, so the reader has to stop
    // at 24 bytes by itself.
    const std::string name24(24, 'n');
    Pkt packet(0x0A30);
    packet.U32(77).Raw(name24).Field("Party", 24).Field("Guild", 24).Field("Chief", 24).U32(5);
    Handle(packet.Bytes());
    EXPECT_EQ(GetClientState().m_currentTitleId, 5);
    CActorNameCardHolder& cards = m_mode.GetNameCards();
    ASSERT_TRUE(cards.HasCard(77));
    const CActorNameCard& card = cards.GetCard(77);
    EXPECT_EQ(card.name, name24);
    EXPECT_EQ(card.partyName, "Party");
    EXPECT_EQ(card.guildName, "Guild");
    EXPECT_EQ(card.positionName, "Chief");
    // Compared with the client state's own lookup, so the test does not depend on the wording of
    // title 5.
    EXPECT_EQ(card.titleName, GetClientState().GetTitleString(5));
}

TEST_F(AchievementPacketsTest, ASingleNameCardTextSetsOrEmptiesTheFourthText) {
    Pkt texts(0x0A30);
    texts.U32(77).Field("Ann", 24).Field("Party", 24).Field("Guild", 24).Field("Chief", 24).U32(0);
    Handle(texts.Bytes());
    // This text has no fixed width: it runs from offset 8 to the end of the packet.
    Handle(Pkt(0x0AFD).Var().U32(77).Raw("Second").Bytes());
    EXPECT_EQ(m_mode.GetNameCards().GetCard(77).positionName, "Second");
    // With no bytes after the id the text is empty, which clears the earlier one rather than
    // keeping it.
    Handle(Pkt(0x0AFD).Var().U32(77).Bytes());
    EXPECT_EQ(m_mode.GetNameCards().GetCard(77).positionName, "");
    EXPECT_EQ(m_mode.GetNameCards().GetCard(77).name, "Ann");
}

TEST_F(AchievementPacketsTest, DamagedAchievementAndNameCardPacketsAreDroppedAndChangeNothing) {
    Bytes lyingList = AchievementList(1, {{10, 1, 1, 0, 1}});
    // Lowers the length word to 30 while the packet is 72 bytes long (22 of header and 50 of
    // record). Its high byte is already zero.
    lyingList[2] = 30;
    const struct {
        const char* name;
        Bytes packet;
        // The length told to the handler. Apart from the lying list it is one byte below the
        // needed size: 21 of 22, 65 of 66, 6 of 7, 105 of 106 and 7 of 8.
        int32_t length;
    } cases[] = {
        {"list", AchievementList(0, {}), 21},
        {"list with a lying length", lyingList, static_cast<int32_t>(lyingList.size())},
        {"update", AchievementUpdate({20, 1, 1, 0, 0}), 65},
        {"reward", RewardAnswer(0, 20), 6},
        {"name card", Pkt(0x0A30).U32(77).Zeros(100).Bytes(), 105},
        {"name card text", Pkt(0x0AFD).Var().U32(77).Bytes(), 7},
    };
    int32_t dropped = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Handle(c.packet, c.length);
        // The running total shows that every case is dropped exactly once.
        EXPECT_EQ(m_mode.GetDroppedPacketCount(), ++dropped);
    }
    EXPECT_TRUE(GetClientState().m_achievementMap.empty());
    EXPECT_EQ(m_mode.m_achievementBalloon, nullptr);
    EXPECT_FALSE(m_mode.GetNameCards().HasCard(77));
}

}  // namespace achievementpacketstest
