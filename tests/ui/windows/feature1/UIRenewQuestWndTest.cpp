/*
 * Opens the quest book over quests planted in the manager and checks its three lists, its
 * scrolling, its row boxes and the detail window that follows the selection. Tests plant the
 * quests first and open the book afterwards, because a quest added later reaches a list only when
 * that list is rebuilt. Actions then arrive as window messages or mouse calls, and results are
 * read back from the book's fields, the drawn texts, the packets the test server received and the
 * saved files.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "QuestWindowTestSupport.h"
#include "support/DiskFiles.h"
#include "ui/controls/UICheckBox.h"
#include "ui/windows/feature1/UIRenewDetailQuestInfoWnd.h"
#include "ui/windows/feature1/UIRenewQuestScrollBar.h"
#include "ui/windows/feature1/UIRenewQuestWnd.h"

namespace {

using questwindowtest::QuestWindowTest;
using Ids = std::vector<uint32_t>;

class UIRenewQuestWndTest : public QuestWindowTest {
protected:
    // The flag is static and outlives each book, so without this reset the first-visit test would
    // depend on which tests ran before it.
    UIRenewQuestWndTest() { UIRenewQuestWnd::s_recommendedTabSeen = false; }

    static UIRenewQuestWnd* OpenBook() { return Open<UIRenewQuestWnd>(); }
    // Looks the window up anew on each call, so a test can watch it appear and vanish. The cast
    // keeps a null result null, which here means that no detail window is open.
    static UIRenewDetailQuestInfoWnd* Detail() {
        return dynamic_cast<UIRenewDetailQuestInfoWnd*>(g_windowMgr.GetWindow(UIRenewDetailQuestInfoWnd::kWindowId));
    }
    // Ids start at 101, so the quest at list index n has id 101 + n: index 9 is quest 110.
    static void AddActiveQuests(uint32_t count) {
        for (uint32_t id = 1; id <= count; ++id) AddOngoing(100 + id, 1);
    }
    // Clicks box `id` of the window as the user would: the box toggles and
    // reports its new state.
    static void ClickBox(UICheckBox& box) { box.OnLBtnDown(1, 1); }
};

TEST_F(UIRenewQuestWndTest, TheFactoryCentresTheBookAndItsTabsListTheQuestsAsTheManagerHoldsThem) {
    AddOngoing(9, 1);
    AddOngoing(3, 0);
    AddOngoing(5, 1);
    AddRecommended(4, 1);
    AddRecommended(2, 0);
    AddRecommended(7, 1);
    AddRecommended(8, 5);
    UIRenewQuestWnd* book = OpenBook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->m_x, (800 - 381) / 2);
    EXPECT_EQ(book->m_y, (600 - 466) / 2);
    EXPECT_EQ(book->List(0), (Ids{5, 9}));
    // The second argument of AddRecommended groups this list: 4 and 7, added with 1, come before
    // 2, added with 0, while 8, added with 5, is left out.
    EXPECT_EQ(book->List(1), (Ids{4, 7, 2}));
    EXPECT_EQ(book->List(2), (Ids{3}));

    const std::vector<std::string> draws = DrawnTexts(*book);
    EXPECT_TRUE(Has(draws, At("Q5", 80, 30, "E47B2E")));
    EXPECT_TRUE(Has(draws, At("S5", 80, 48, "38302E")));
    // Rows lie 46 pixels apart, so the second title is drawn at 30 + 46 = 76.
    EXPECT_TRUE(Has(draws, At("Q9", 80, 76, "955322")));
    EXPECT_FALSE(HasText(draws, "Q3"));
    EXPECT_FALSE(book->m_lockBoxes[0]->m_hidden);
    EXPECT_FALSE(book->m_checkBoxes[1]->m_hidden);
    // Two quests fill rows 0 and 1; row 2 has no quest behind it, so both of its boxes are hidden.
    EXPECT_TRUE(book->m_lockBoxes[2]->m_hidden);
    EXPECT_TRUE(book->m_checkBoxes[2]->m_hidden);

    book->SendMsg(nullptr, UIRenewQuestWnd::kMsgShowTab, 2);
    EXPECT_TRUE(Has(DrawnTexts(*book), At("Q3", 80, 30, "E47B2E")));
}

TEST_F(UIRenewQuestWndTest, NineQuestsDoNotScrollAndTenScrollByOne) {
    AddActiveQuests(9);
    UIRenewQuestWnd* book = OpenBook();
    EXPECT_EQ(book->m_scrollable, 0);
    EXPECT_EQ(book->SendMsg(nullptr, UIRenewQuestWnd::kMsgScroll, 3), 0);

    AddOngoing(200, 1);
    // Adding to the manager alone leaves an open book unchanged; the notification makes it rebuild
    // the list and the scroll range, now 10 - 9 = 1.
    Quests().NotifyQuestWindows();
    EXPECT_EQ(book->List(0).size(), 10u);
    EXPECT_EQ(book->m_scrollable, 1);
    EXPECT_EQ(book->m_scrollBar->m_maximum, 1);
    // Three rows are asked for but only one is left, so the answer is the distance really moved.
    EXPECT_EQ(book->SendMsg(nullptr, UIRenewQuestWnd::kMsgScroll, 3), 1);
    EXPECT_EQ(book->m_scrollPos, 1);
}

// One scroll message sent from a known position. The answer is a signed change, so it also gives
// the expected end position, start + answer.
struct ScrollCase {
    int32_t message;
    intptr_t rows;
    int32_t start;
    int32_t answer;
};

class UIRenewQuestWndScrollTest : public UIRenewQuestWndTest, public testing::WithParamInterface<ScrollCase> {};

// Twelve quests: the position runs from 0 to 3.
TEST_P(UIRenewQuestWndScrollTest, AScrollAnswersTheClampedChange) {
    const ScrollCase& c = GetParam();
    AddActiveQuests(12);
    UIRenewQuestWnd* book = OpenBook();
    // The start is reached through the scroll message itself, so it must lie within 0 to 3; the
    // assertion stops a case that would begin elsewhere.
    book->SendMsg(nullptr, UIRenewQuestWnd::kMsgScroll, c.start);
    ASSERT_EQ(book->m_scrollPos, c.start);
    EXPECT_EQ(book->SendMsg(nullptr, c.message, c.rows), c.answer);
    EXPECT_EQ(book->m_scrollPos, c.start + c.answer);
}

// Both ends of the range are hit: 5 rows down from 1 would reach 6, is held at 3 and answers 2; 2
// rows up from 1 is held at 0 and answers -1. The page messages carry 0 as their row count.
INSTANTIATE_TEST_SUITE_P(Moves, UIRenewQuestWndScrollTest,
                         testing::Values(ScrollCase{UIRenewQuestWnd::kMsgScroll, 2, 0, 2},
                                         ScrollCase{UIRenewQuestWnd::kMsgScroll, 5, 1, 2},
                                         ScrollCase{UIRenewQuestWnd::kMsgScroll, -2, 1, -1},
                                         ScrollCase{UIRenewQuestWnd::kMsgPageDown, 0, 0, 3},
                                         ScrollCase{UIRenewQuestWnd::kMsgPageUp, 0, 3, -3},
                                         ScrollCase{UIRenewQuestWnd::kMsgPageUp, 0, 0, 0}));

// Twenty quests leave room for 11 rows of scrolling, so neither wheel step is cut short by the end
// of the range.
TEST_F(UIRenewQuestWndTest, TheWheelMovesThreeRowsAgainstItsDirection) {
    AddActiveQuests(20);
    UIRenewQuestWnd* book = OpenBook();
    book->OnWheel(-120);
    EXPECT_EQ(book->m_scrollPos, 3);
    book->OnWheel(120);
    EXPECT_EQ(book->m_scrollPos, 0);
}

TEST_F(UIRenewQuestWndTest, AClickAtTheLowestRowEdgeSelectsTheTenthRowAndShowsItsQuest) {
    AddActiveQuests(10);
    UIRenewQuestWnd* book = OpenBook();
    // The book has not been scrolled, so index 9 comes from the height of the click alone.
    book->OnLBtnDown(100, 438);
    EXPECT_EQ(book->m_selected, 9);
    EXPECT_EQ(book->m_pressed, 1);
    ASSERT_NE(Detail(), nullptr);
    EXPECT_EQ(Detail()->m_questId, 110u);
    EXPECT_EQ(Detail()->m_recommended, 0);
    book->OnLBtnUp(100, 438);
    EXPECT_EQ(book->m_pressed, 0);

    // Both points lie at the height of another row but just outside the rows' left and right
    // edges, so the selection must stay at 9.
    book->OnLBtnDown(37, 100);
    book->OnLBtnDown(369, 100);
    EXPECT_EQ(book->m_selected, 9);
}

TEST_F(UIRenewQuestWndTest, AnOngoingLockBoxAsksTheServerAndLeavesTheListsAlone) {
    AddOngoing(5, 1);
    AddOngoing(9, 1);
    UIRenewQuestWnd* book = OpenBook();
    ClickBox(*book->m_lockBoxes[1]);
    ASSERT_EQ(m_server.SentPackets().size(), 1u);
    // The packet is the id 0x02B6 with its low byte first, the quest id 9 in four bytes and one
    // closing byte. The quest stays active locally, since the click only sends the request.
    EXPECT_EQ(m_server.SentPackets()[0], (std::vector<uint8_t>{0xB6, 0x02, 9, 0, 0, 0, 0}));
    EXPECT_EQ(book->List(0), (Ids{5, 9}));
    EXPECT_EQ(Quests().GetQuestInfo(9).active, 1);
}

TEST_F(UIRenewQuestWndTest, AnOngoingCheckBoxChangesTheTrackerViewAndSavesIt) {
    AddOngoing(5, 1);
    AddOngoing(9, 1);
    UIRenewQuestWnd* book = OpenBook();
    ClickBox(*book->m_checkBoxes[1]);
    EXPECT_EQ(Quests().GetQuestInfo(9).simpleView, 0);
    EXPECT_EQ(Quests().GetQuestInfo(5).simpleView, 1);
    // The saved list names quest 9 right after its simpleView dropped to 0; this choice is kept on
    // disk and no packet is sent for it.
    EXPECT_NE(testkit::ReadDiskFile(m_client.File("SaveData/OngoingSimpleViewList.lua")).find("\t9,\r\n"),
              std::string::npos);
    EXPECT_TRUE(m_server.SentPackets().empty());
}

TEST_F(UIRenewQuestWndTest, ARecommendedLockBoxRebuildsOnlyTheRecommendedListAndKeepsTheTab) {
    AddRecommended(4, 1);
    AddRecommended(7, 1);
    AddOngoing(5, 1);
    UIRenewQuestWnd* book = OpenBook();
    book->SendMsg(nullptr, UIRenewQuestWnd::kMsgShowTab, 1);
    AddOngoing(6, 1);  // not in the ongoing list until it is rebuilt
    ClickBox(*book->m_lockBoxes[0]);
    EXPECT_EQ(Quests().GetRecommendedInfo(4).inactive, 0);
    EXPECT_EQ(book->m_tab, 1);
    // Quest 4 has lost its `inactive` mark and so moves behind 7, which still has it.
    EXPECT_EQ(book->List(1), (Ids{7, 4}));
    EXPECT_EQ(book->List(0), (Ids{5}));
    EXPECT_NE(testkit::ReadDiskFile(m_client.File("SaveData/RecommendedActiveList.lua")).find("\t4,\r\n"),
              std::string::npos);
    EXPECT_TRUE(book->m_checkBoxes[0]->m_hidden);
}

TEST_F(UIRenewQuestWndTest, TheFirstVisitOfTheRecommendedTabShortensTheTextsOnce) {
    AddRecommended(4, 1).title = std::string(60, 'x');
    AddRecommended(7, 0);
    UIRenewQuestWnd* book = OpenBook();
    book->SendMsg(nullptr, UIRenewQuestWnd::kMsgShowTab, 1);
    const std::string shortened = Quests().GetRecommendedInfo(4).title;
    EXPECT_LT(shortened.size(), 60u);
    // At 6 pixels a character a limit of 250 pixels leaves at most 41 characters (246 pixels).
    EXPECT_LE(static_cast<int32_t>(shortened.size()) * 6, 250);
    ASSERT_NE(Detail(), nullptr);
    EXPECT_EQ(Detail()->m_questId, 7u);
    EXPECT_EQ(Detail()->m_recommended, 1);

    // A fresh long title shows whether a second visit shortens again. Tab 0 is shown in between so
    // that the return to tab 1 counts as a new visit.
    Quests().RecommendedEntryFor(4).title = std::string(60, 'y');
    book->SendMsg(nullptr, UIRenewQuestWnd::kMsgShowTab, 0);
    book->SendMsg(nullptr, UIRenewQuestWnd::kMsgShowTab, 1);
    EXPECT_EQ(Quests().GetRecommendedInfo(4).title, std::string(60, 'y'));
}

TEST_F(UIRenewQuestWndTest, RefreshWithAQuestIdSelectsItsTabAndRowAndShowsIt) {
    AddActiveQuests(12);
    AddOngoing(3, 0);
    UIRenewQuestWnd* book = OpenBook();
    book->SendMsg(nullptr, UIRenewQuestWnd::kMsgRefresh, UIRenewQuestWnd::kRebuildAll, 111);
    EXPECT_EQ(book->m_tab, 0);
    EXPECT_EQ(book->m_selected, 10);
    // Quest 111 is at index 10. With nine rows in view, position 2 shows indexes 2 to 10 and is
    // the smallest that brings it into sight.
    EXPECT_EQ(book->m_scrollPos, 2);
    ASSERT_NE(Detail(), nullptr);
    EXPECT_EQ(Detail()->m_questId, 111u);

    // Quest 3 was added with 0 and is listed under tab 2, so the refresh has to change the tab as
    // well as the row.
    book->SendMsg(nullptr, UIRenewQuestWnd::kMsgRefresh, UIRenewQuestWnd::kRebuildAll, 3);
    EXPECT_EQ(book->m_tab, 2);
    EXPECT_EQ(book->m_selected, 0);
    EXPECT_EQ(Detail()->m_questId, 3u);
}

TEST_F(UIRenewQuestWndTest, TheTrackerBoxMirrorsAndSwitchesTheTracker) {
    UIRenewQuestWnd* book = OpenBook();
    UIWindow* tracker = g_windowMgr.GetWindow(UIRenewQuestWnd::kTrackerWnd);
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(book->m_trackerBox->m_state, tracker->m_isShown != 0 ? 1 : 0);
    book->SendMsg(nullptr, kWndMsgCommand, UIRenewQuestWnd::kTrackerBoxId, 0);
    EXPECT_EQ(tracker->m_isShown, 0);
    book->SendMsg(nullptr, kWndMsgCommand, UIRenewQuestWnd::kTrackerBoxId, 1);
    EXPECT_EQ(tracker->m_isShown, 1);
}

TEST_F(UIRenewQuestWndTest, ClosingTheBookClosesTheDetailWindow) {
    AddOngoing(5, 1);
    UIRenewQuestWnd* book = OpenBook();
    book->OnLBtnDown(100, 30);
    ASSERT_NE(Detail(), nullptr);
    Press(*book, kCloseButtonId);
    // The windows are checked after two rounds of input processing. From here on `book` may point
    // to a destroyed window, so the checks go by window id.
    g_windowMgr.ProcessInput();
    g_windowMgr.ProcessInput();
    EXPECT_EQ(g_windowMgr.GetWindow(UIRenewQuestWnd::kWindowId), nullptr);
    EXPECT_EQ(Detail(), nullptr);
}

}  // namespace
