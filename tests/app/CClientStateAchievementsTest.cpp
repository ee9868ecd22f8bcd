/*
 * Checks how the client state stores achievement reports, ranks and tracks achievements, and
 * builds the text lines of traced ones. The trace tests put definitions straight into the manager
 * and progress into the client state, toggle a trace and then read the entries it left. A line
 * needs both halves: the objective's name and target come from the manager, its progress from the
 * last report. Client state, manager and window manager are global, so the fixture resets them on
 * both sides of a test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "data/CAchievementMgr.h"
#include "platform/LocalTime.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "support/RecordingWindows.h"
#include "ui/UIWindowMgr.h"

namespace {

class CClientStateAchievementsTest : public testkit::ClientFolderTest {
protected:
    testkit::RecordingWindows m_windows;
    // The list file is written before the manager is created, and the fatal assertion keeps a test
    // from running without an instance, because Manager() dereferences the pointer unchecked.
    void SetUp() override {
        ResetClientStateForTests();
        g_windowMgr.ResetStandIns();
        testkit::WriteDiskFile(m_client.File("system/Achievement_list.lub"),
                               "function main() return true, 'good' end");
        ASSERT_TRUE(CAchievementMgr::CreateInstance());
    }
    void TearDown() override {
        CAchievementMgr::DestroyInstance();
        g_windowMgr.ResetStandIns();
        ResetClientStateForTests();
    }

    static CAchievementMgr& Manager() { return *CAchievementMgr::GetInstance(); }

    // An achievement of `kind` with one objective per name, each with `target`.
    static void DefineAchievement(int32_t id, int32_t kind, const std::vector<std::string>& names,
                                  int32_t target = 0) {
        AchieveInfo info;
        info.name = "Title " + std::to_string(id);
        info.uiType = kind;
        // All objectives of one achievement share the same target; tests tell them apart by name
        // and by their index in the progress array.
        for (const std::string& name : names) info.resources.push_back({name, target, 0});
        // Plain assignment, so defining an id again replaces its record while traces built from
        // the old one stay as they are. BuildRewritesTheExistingLinesInPlace depends on this.
        Manager().m_infos[id] = info;
    }

    // Goes through UpdateAchievement, the same entry point the first test checks. Entry k of
    // `progress` belongs to objective k; slots beyond the list keep the default of
    // AchievementUpdate. The list must not be longer than m_progress, as the loop has no bound of
    // its own.
    static void Report(int32_t id, std::vector<int32_t> progress, uint8_t achieved = 0, int32_t score = 0,
                       uint8_t stateByte = 0) {
        AchievementUpdate update;
        update.m_id = id;
        update.m_achieved = achieved;
        update.m_state = stateByte;
        for (size_t k = 0; k < progress.size(); ++k) update.m_progress[k] = progress[k];
        update.m_score = score;
        GetClientState().UpdateAchievement(update);
    }

    // Returns an empty list both for an id that is not traced and for a traced one without lines,
    // so a test that cares about the difference must also ask IsAchievementTraced.
    static std::vector<std::string> LineTexts(int32_t id) {
        std::vector<std::string> texts;
        for (const AchievementTraceEntry& entry : GetClientState().m_achievementTraceList) {
            if (entry.m_achievementId != id) continue;
            for (const AchievementTraceLine& line : entry.m_lines) texts.push_back(line.m_text);
        }
        return texts;
    }
};

TEST_F(CClientStateAchievementsTest, UpdateInsertsThenReplacesAndSplitsTheDate) {
    // The stamp is made from local time because the date is split in local time too; a fixed
    // number would give another day in some time zones.
    const int32_t stamp = *platform::MakeLocalTime32({2021, 3, 4, 5, 6, 7});
    AchievementUpdate update;
    update.m_id = 12;
    update.m_state = 2;
    update.m_progress[7] = 40;
    update.m_timeStamp = stamp;
    update.m_score = 30;
    GetClientState().UpdateAchievement(update);
    // Only the score changes between the two calls. One map entry with score 35 then shows that
    // the second report replaced the first instead of being added or ignored.
    update.m_score = 35;
    GetClientState().UpdateAchievement(update);

    ASSERT_EQ(GetClientState().m_achievementMap.size(), 1u);
    const AchievementState state = GetClientState().GetAchievementInfo(12);
    EXPECT_EQ(state.m_score, 35);
    EXPECT_EQ(state.m_state, 2);
    EXPECT_EQ(state.m_progress[7], 40);
    EXPECT_EQ(state.m_year, 2021);
    EXPECT_EQ(state.m_month, 3);
    EXPECT_EQ(state.m_day, 4);
    // Asking for an id that was never reported yields a record with score 0, not an error.
    EXPECT_EQ(GetClientState().GetAchievementInfo(13).m_score, 0);
}

TEST_F(CClientStateAchievementsTest, SplitDateOfANegativeStampIsTheDateOfStampZero) {
    int16_t year = 0;
    int16_t month = 0;
    int16_t day = 0;
    CClientState::SplitDate(0, year, month, day);
    const std::vector<int16_t> zero = {year, month, day};
    // 400 days before stamp 0. The product is -34,560,000, which fits in 32 bits, so the equal
    // dates come from the handling of negative stamps and not from overflow.
    CClientState::SplitDate(-86400 * 400, year, month, day);
    EXPECT_EQ((std::vector<int16_t>{year, month, day}), zero);
    EXPECT_TRUE(year == 1970 || year == 1969);  // stamp 0 in any time zone
}

TEST_F(CClientStateAchievementsTest, TopTwoAmongAchievedByScoreEarlierWinsTies) {
    Report(1, {}, 1, 50);
    Report(2, {}, 0, 99);  // not achieved
    Report(3, {}, 1, 70);
    Report(4, {}, 1, 50);
    Report(5, {}, 1, 70);
    int32_t second = -1;
    int32_t first = -1;
    // The runner-up is the first argument and the winner the second. Ids 3 and 5 both have 70
    // points, so 3 wins as the earlier one and 5 follows; id 2 has 99 but is not achieved and does
    // not count.
    GetClientState().GetTopTwoAchievements(second, first);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 5);

    ResetClientStateForTests();
    // A score of 0 still takes first place when the achievement is achieved. With no other
    // candidate the second id becomes 0, which also overwrites the 5 left from the call above.
    Report(8, {}, 1, 0);
    GetClientState().GetTopTwoAchievements(second, first);
    EXPECT_EQ(first, 8);
    EXPECT_EQ(second, 0);
}

TEST_F(CClientStateAchievementsTest, TrackingAddsEachTrackableIdOnceAndRefreshesTheList) {
    // Maps an achievement id to the id that is tracked and returned: 100 gives 30 and 101 gives
    // 10. An id without a mapping, such as 102, or one already tracked gives -1.
    Manager().m_trackableIds = {{100, 30}, {101, 10}};
    m_windows.Open(10);
    EXPECT_EQ(GetClientState().AddTrackedAchievement(100), 30);
    EXPECT_EQ(GetClientState().AddTrackedAchievement(101), 10);
    EXPECT_EQ(GetClientState().AddTrackedAchievement(100), -1);
    EXPECT_EQ(GetClientState().AddTrackedAchievement(102), -1);
    // 30 was added first, yet 10 stands in front: the list is kept in ascending order, not in
    // order of arrival.
    EXPECT_EQ(GetClientState().m_trackedAchievementIds, (std::vector<int32_t>{10, 30}));
    // Four calls but two messages: only a successful add notifies the open window.
    ASSERT_EQ(m_windows.log.messages.size(), 2u);
    EXPECT_EQ(m_windows.log.messages[0].windowId, 10);
    EXPECT_EQ(m_windows.log.messages[0].message, 60);
}

TEST_F(CClientStateAchievementsTest, NewIdsAreKeptOnce) {
    GetClientState().AddNewAchievementId(4);
    GetClientState().AddNewAchievementId(2);
    GetClientState().AddNewAchievementId(4);
    // Unlike the tracked ids, these stay in order of arrival, and the repeated 4 neither moves nor
    // appears twice.
    EXPECT_EQ(GetClientState().m_newAchievementIds, (std::vector<int32_t>{4, 2}));
}

TEST_F(CClientStateAchievementsTest, OnceObjectiveLinesKeepFortyBytes) {
    const std::string forty(40, 'a');
    // The names are 40, 41 and 5 bytes long. The limit applies to the name alone, without the
    // leading "- ", so only the 41-byte name loses its last byte and gains "...".
    DefineAchievement(1, 0, {forty, forty + "b", "short"});
    Report(1, {0, 3, 0});
    EXPECT_TRUE(GetClientState().ToggleAchievementTrace(1));
    EXPECT_EQ(LineTexts(1), (std::vector<std::string>{"- " + forty, "- " + forty + "...", "- short"}));
    const AchievementTraceEntry& entry = GetClientState().m_achievementTraceList.front();
    EXPECT_EQ(entry.m_title, "Title 1");
    // The target here is 0, so comparing progress with target would mark this line done as well.
    // For this kind a line is done only once progress is not zero: 0 is open, 3 is done.
    EXPECT_EQ(entry.m_lines[0].m_done, 0);
    EXPECT_EQ(entry.m_lines[1].m_done, 1);
}

TEST_F(CClientStateAchievementsTest, CounterObjectiveLinesCutTheNameToFitTheCounter) {
    // "(1/10)" is 6 characters: a name of 34 bytes fits, one of 35 is cut to 34.
    const std::string name34(34, 'n');
    // Name and counter share 40 characters: 34 + 6. In the cut line the dots take the place of the
    // space before the counter.
    DefineAchievement(2, 1, {name34, name34 + "x", "kill"}, 10);
    Report(2, {1, 1, 10});
    GetClientState().ToggleAchievementTrace(2);
    EXPECT_EQ(LineTexts(2), (std::vector<std::string>{"- " + name34 + " (1/10)", "- " + name34 + "...(1/10)",
                                                      "- kill (10/10)"}));
    const AchievementTraceEntry& entry = GetClientState().m_achievementTraceList.front();
    EXPECT_EQ(entry.m_lines[0].m_done, 0);
    // Done means the counter has reached its target: 10 of 10 is done, while 1 of 10 in the first
    // line is not.
    EXPECT_EQ(entry.m_lines[2].m_done, 1);
}

TEST_F(CClientStateAchievementsTest, AFourthTraceIsRefusedAndTheLastRemovalClosesTheWindow) {
    for (int32_t id = 1; id <= 4; ++id) DefineAchievement(id, 0, {"o"});
    m_windows.Open(UIWindowMgr::kAchievementTraceWnd);
    // Lines that earlier tests of the program reported are not this test's.
    g_windowMgr.TakePendingChatLines();
    for (int32_t id = 1; id <= 3; ++id) EXPECT_TRUE(GetClientState().ToggleAchievementTrace(id));
    // The result tells whether anything is still traced, not whether this id was added. The
    // refused fourth toggle therefore returns true, and only the removal of the last trace returns
    // false.
    EXPECT_TRUE(GetClientState().ToggleAchievementTrace(4));
    EXPECT_FALSE(GetClientState().IsAchievementTraced(4));
    const std::vector<UIWindowMgr::PendingChatLine> lines = g_windowMgr.TakePendingChatLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].colour, 0x64FFFFu);

    EXPECT_TRUE(GetClientState().ToggleAchievementTrace(2));
    EXPECT_TRUE(GetClientState().ToggleAchievementTrace(1));
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIWindowMgr::kAchievementTraceWnd));
    EXPECT_FALSE(GetClientState().ToggleAchievementTrace(3));
    EXPECT_FALSE(GetClientState().HasTracedAchievements());
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIWindowMgr::kAchievementTraceWnd));
}

TEST_F(CClientStateAchievementsTest, BuildRewritesTheExistingLinesInPlace) {
    DefineAchievement(5, 1, {"a", "b"}, 2);
    // Traced before any progress is reported, so the entry gets its two lines now and the later
    // rebuild has something to rewrite.
    GetClientState().ToggleAchievementTrace(5);
    Report(5, {2, 1}, 0, 0, 7);
    // The manager's record gains an objective that the entry has no line for.
    DefineAchievement(5, 1, {"a", "b", "c"}, 2);
    GetClientState().BuildAchievementTraceLines(5);
    GetClientState().BuildAchievementTraceLines(6);  // not traced: nothing happens

    const AchievementTraceEntry& entry = GetClientState().m_achievementTraceList.front();
    EXPECT_EQ(entry.m_state, 7);
    // The texts show the reported progress 2 and 1 against target 2. Objective "c" has no line,
    // since a rebuild fills the existing lines and adds none.
    EXPECT_EQ(LineTexts(5), (std::vector<std::string>{"- a (2/2)", "- b (1/2)"}));
    EXPECT_EQ(entry.m_lines[0].m_done, 1);
    EXPECT_EQ(entry.m_lines[1].m_done, 0);
}

TEST_F(CClientStateAchievementsTest, OtherKindsAndUnknownAchievementsHaveNoLines) {
    DefineAchievement(7, 2, {"a"});
    GetClientState().ToggleAchievementTrace(7);
    // Id 8 has no definition in the manager. It is still accepted as a trace, only without lines.
    GetClientState().ToggleAchievementTrace(8);
    EXPECT_TRUE(LineTexts(7).empty());
    EXPECT_TRUE(GetClientState().IsAchievementTraced(8));
    EXPECT_TRUE(LineTexts(8).empty());
}

}  // namespace
