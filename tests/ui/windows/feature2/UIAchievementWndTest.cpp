/*
 * Drives the achievement window through messages, tab selections and mouse clicks, then checks the
 * fields of its panes and the texts they draw. The usual path is to put progress into the client
 * state with Report, open the window, select a category or jump to an achievement, and read the
 * list, detail and upper panes that follow that selection. The client state is shared by the
 * achievement window and the tracing window, and a report made while the achievement window is
 * open shows up there after a refresh or a new selection. The reward test also needs a running
 * game mode, because it goes through a sent packet and a dispatched answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AchievementWindowTestSupport.h"
#include "mode/CGameMode.h"
#include "mode/PacketDispatchTable.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIRadioBtn.h"
#include "ui/controls/UITextButton.h"
#include "ui/windows/feature2/UIAchListWnd.h"
#include "ui/windows/feature2/UIAchScrollBar.h"
#include "ui/windows/feature2/UIAchSummaryWnd.h"
#include "ui/windows/feature2/UIAchTV.h"
#include "ui/windows/feature2/UIAchTab.h"
#include "ui/windows/feature2/UIAchTracingWnd.h"
#include "ui/windows/feature2/UIAchUpperWnd.h"
#include "ui/windows/feature2/UIAchViewWnd.h"
#include "ui/windows/feature2/UIToolTipBitmapWnd.h"
#include "ui/windows/feature2/UICustomGageBar.h"

namespace {

using achievementwindowtest::AchievementWindowTest;
using AchievementIds = std::vector<int32_t>;

// Adds two shortcuts to the shared fixture. Both go through SendMsg instead of setting fields, so
// the tests run the window's own handling of a filter change and a refresh.
class UIAchievementWndTest : public AchievementWindowTest {
protected:
    // Chooses the list filter as a click on its radio button does.
    static void ChooseFilter(UIAchievementWnd& window, int32_t filter) {
        // The filter number doubles as the index into the button row and is not range-checked, so
        // it has to name an existing button.
        UIRadioBtn* button = window.m_upper->m_filterButtons[static_cast<size_t>(filter)];
        // The id sent is the same default for whichever filter is chosen, so the sender is what
        // tells the upper pane which filter was meant.
        window.m_upper->SendMsg(button, kWndMsgCommand, UIRadioBtn::kDefaultId);
    }
    // Report changes the client state alone. An open window needs this message before its panes
    // show the new progress.
    static void Refresh(UIAchievementWnd& window) { window.SendMsg(nullptr, UIAchievementWnd::kMsgRefresh); }
};

TEST_F(UIAchievementWndTest, OpensOnceCentredOnTheSummaryAndClosesByItsButton) {
    UIAchievementWnd* window = OpenAchievements();
    ASSERT_NE(window, nullptr);
    // A second open hands back the same window; it neither builds another one nor closes the
    // first.
    EXPECT_EQ(OpenAchievements(), window);
    // On the 800 by 600 test screen this gives x 25 and y 66.
    EXPECT_EQ(window->m_x, (800 - 750) / 2);
    EXPECT_EQ(window->m_y, (600 - 468) / 2);
    EXPECT_EQ(window->m_width, 750);
    EXPECT_EQ(window->m_height, 468);
    // The summary and the list with its detail take turns: on opening, the summary is visible and
    // the other two are hidden.
    EXPECT_EQ(window->m_summary->m_isShown, 1);
    EXPECT_EQ(window->m_list->m_isShown, 0);
    EXPECT_EQ(window->m_detail->m_isShown, 0);
    EXPECT_EQ(window->m_upper->m_title, M(2679));
    // Sub-category indexes start at 0, so 5 is the sixth and last one of category 2.
    EXPECT_EQ(window->m_tab->GetTabTitle(2, 5), M(2667));

    Press(*window, UIAchievementWnd::kCloseButtonId);
    EXPECT_EQ(g_windowMgr.GetWindow(UIAchievementWnd::kWindowId), nullptr);
}

TEST_F(UIAchievementWndTest, TheSummaryCountsEachCategoryAndShowsTheLatestCompletionOnTheLeft) {
    // Two completions at times 100 and 200 and one report that is still incomplete. The third must
    // not raise a count, which is why gauge 0 reads 2 and not 3.
    Report(101, 1, 100);
    Report(102, 1, 200);
    Report(201, 0);
    // These numbers are set independently of the reports above. 12 and 3 appear as drawn numbers
    // and 40 of 90 as the total gauge, so the upper pane cannot be counting achievements itself.
    GetClientState().m_achievementSummary = {12, 3, 40, 90};
    UIAchievementWnd* window = OpenAchievements();
    UIAchSummaryWnd& summary = *window->m_summary;
    // Gauge 0 spans all categories, and a higher gauge number is the category's own number: 10
    // achievements overall, 3 in category 1 and 6 in category 2.
    EXPECT_EQ(summary.GetGaugeValue(0), 2);
    EXPECT_EQ(summary.GetGaugeMax(0), 10);
    EXPECT_EQ(summary.GetGaugeValue(1), 2);
    EXPECT_EQ(summary.GetGaugeMax(1), 3);
    EXPECT_EQ(summary.GetGaugeMax(2), 6);
    EXPECT_EQ(summary.GetGaugeValue(7), 0);
    ASSERT_EQ(summary.m_recent.size(), 2u);
    // The recent list runs from older to newer, so the latest completion is at the back. The left
    // button takes that one and the right button the one before it.
    EXPECT_EQ(summary.m_recent.back().id, 102);
    EXPECT_EQ(summary.m_leftButton->m_caption, "A102");
    // The button id is the achievement id itself.
    EXPECT_EQ(summary.m_leftButton->m_id, 102);
    EXPECT_EQ(summary.m_rightButton->m_caption, "A101");

    const std::vector<std::string> draws = DrawnTexts(summary);
    const std::string count = Colour(165, 90, 99);
    // The overall count stands on its own line at y 28. The category counts come in two columns
    // 304 pixels apart, so categories 1 and 2 share y 108.
    EXPECT_TRUE(Has(draws, RightAt("2/10", 600, 28, count.c_str())));
    EXPECT_TRUE(Has(draws, RightAt("2/3", 296, 108, count.c_str())));
    EXPECT_TRUE(Has(draws, RightAt("0/6", 304 + 296, 108, count.c_str())));
    EXPECT_TRUE(Has(draws, At(M(2661), 302 + 82, 107, Colour(57, 82, 165).c_str())));
    // The latest at x0 260, the one before at 576.
    EXPECT_TRUE(Has(draws, At("20", 283, 325, Colour(57, 82, 165).c_str())));
    // The left text starts 241 pixels before its x0 of 260, hence 19. The numbers beside it sit 23
    // pixels after their x0: 283 and 599.
    EXPECT_TRUE(Has(draws, At("S102", 19, 365, Colour(125, 151, 201).c_str())));
    EXPECT_TRUE(Has(draws, At("10", 599, 325, Colour(57, 82, 165).c_str())));

    // The upper pane: the total progress and the summary numbers.
    const std::vector<std::string> upper = DrawnTexts(*window->m_upper);
    EXPECT_TRUE(Has(upper, RightAt("40/90", 130, 13)));
    // Centring depends on the text width, counted here as 6 pixels a character: "12" in a field of
    // 46 starts at 353 + 17 = 370, and "3" in a field of 15 at 16 + 4 = 20, the half pixel being
    // dropped.
    EXPECT_TRUE(Has(upper, At("12", 353 + (46 - 12) / 2, 6, Colour(8, 39, 88).c_str())));
    EXPECT_TRUE(Has(upper, At("3", 16 + (15 - 6) / 2, 19, Colour(88, 76, 4).c_str())));
    // Text 3106 goes with an open category, where the empty-category test finds it at 169, 11. The
    // summary must leave it out.
    EXPECT_FALSE(HasText(upper, M(3106)));
    EXPECT_EQ(window->m_upper->m_totalGauge->m_value, 40);
    EXPECT_EQ(window->m_upper->m_totalGauge->m_maximum, 90);
}

TEST_F(UIAchievementWndTest, WithOneCompletionTheSummaryShowsItAloneOnTheLeftAndNoneShowsNothing) {
    UIAchievementWnd* window = OpenAchievements();
    // The window is opened before anything is reported, so this covers the state with no
    // completion: both buttons exist but have empty captions.
    EXPECT_TRUE(window->m_summary->m_recent.empty());
    EXPECT_EQ(window->m_summary->m_leftButton->m_caption, "");
    EXPECT_EQ(window->m_summary->m_rightButton->m_caption, "");

    Report(401, 1, 5);
    // Without the refresh the summary would still hold the empty list it read on opening.
    Refresh(*window);
    ASSERT_EQ(window->m_summary->m_recent.size(), 1u);
    const std::vector<std::string> draws = DrawnTexts(*window->m_summary);
    EXPECT_TRUE(Has(draws, At("5", 283, 325, Colour(57, 82, 165).c_str())));
    EXPECT_TRUE(Has(draws, At("S401", 260 - 241, 365, Colour(125, 151, 201).c_str())));
    EXPECT_EQ(window->m_summary->m_leftButton->m_caption, "A401");
}

TEST_F(UIAchievementWndTest, ACategoryListsCompletedAchievementsFirstByTimeAndTheFilterKeepsTheCategory) {
    // Completion times 50 and 80 give the order 103, 101. The unreported 102 counts as incomplete
    // and follows them. The earliest completion leads here, while the summary puts the latest
    // first.
    Report(103, 1, 50);
    Report(101, 1, 80);
    UIAchievementWnd* window = OpenAchievements();
    // A sub-category of -1 selects the whole category.
    window->m_tab->Select(1, -1);
    EXPECT_EQ(window->m_list->m_ids, (AchievementIds{103, 101, 102}));
    EXPECT_EQ(window->m_upper->m_title, M(2657));
    EXPECT_EQ(window->m_upper->m_categoryValue, 2);
    EXPECT_EQ(window->m_upper->m_categoryMax, 3);
    // Selecting a tab also selects the first row, so the detail pane is filled without a click.
    EXPECT_EQ(window->m_detail->m_achievementId, 103);

    // Filter 1: completed with a reward waiting (101), then the incomplete ones.
    ChooseFilter(*window, 1);
    EXPECT_EQ(window->m_upper->m_filter, 1);
    EXPECT_EQ(window->m_upper->m_filterButtons[1]->m_state, 1);
    EXPECT_EQ(window->m_upper->m_filterButtons[0]->m_state, 0);
    EXPECT_EQ(window->m_main, 1);
    // 103 drops out although it is completed, since it has no reward waiting.
    EXPECT_EQ(window->m_list->m_ids, (AchievementIds{101, 102}));

    // The fourth argument marks the reward as received, which takes 101 out of filter 1 as well.
    Report(101, 1, 80, 1);
    // Choosing the filter that is already active builds the list anew. A plain refresh would not
    // do here, because it keeps the list as it stands.
    ChooseFilter(*window, 1);
    EXPECT_EQ(window->m_list->m_ids, (AchievementIds{102}));
    // The scroll range follows the category's three achievements: a click on
    // the empty second row selects nothing.
    window->m_list->OnLBtnDown(40, 81 + 10);
    // The index moves to 1 although the list holds one id, so code that uses the selected index
    // has to compare it with the list size first. The detail pane shows this state as id -1 with
    // no info.
    EXPECT_EQ(window->m_list->m_selectedIndex, 1);
    EXPECT_EQ(window->m_detail->m_achievementId, -1);
    EXPECT_EQ(window->m_detail->m_info, nullptr);
    // The mouse press has no matching release, so the capture it may have taken in the global
    // window manager is given back by hand, before it can reach another test.
    g_windowMgr.ReleaseCapture();
}

TEST_F(UIAchievementWndTest, ARefreshKeepsTheListOrderUntilTheNextTabSelection) {
    Report(103, 1, 50);
    UIAchievementWnd* window = OpenAchievements();
    window->m_tab->Select(1, -1);
    ASSERT_EQ(window->m_list->m_ids, (AchievementIds{103, 101, 102}));
    // Time 10 is earlier than 103's 50, so a new sort would put 102 first. The refresh updates the
    // count from 1 to 2 but leaves the rows where the player last saw them.
    Report(102, 1, 10);
    Refresh(*window);
    EXPECT_EQ(window->m_list->m_ids, (AchievementIds{103, 101, 102}));
    EXPECT_EQ(window->m_upper->m_categoryValue, 2);
    // Selecting the same tab again is enough to sort anew: 102 at 10, 103 at 50, then the
    // incomplete 101.
    window->m_tab->Select(1, -1);
    EXPECT_EQ(window->m_list->m_ids, (AchievementIds{102, 103, 101}));
}

TEST_F(UIAchievementWndTest, AnEmptyCategoryShowsNothingAndCountsNoneOfNone) {
    UIAchievementWnd* window = OpenAchievements();
    window->m_tab->Select(6, -1);
    EXPECT_TRUE(window->m_list->m_ids.empty());
    EXPECT_EQ(window->m_detail->m_info, nullptr);
    EXPECT_EQ(window->m_upper->m_categoryMax, 0);
    const std::vector<std::string> upper = DrawnTexts(*window->m_upper);
    EXPECT_TRUE(Has(upper, RightAt("(0/0)", 737, 15, Colour(8, 39, 88).c_str())));
    EXPECT_TRUE(Has(upper, At(M(2678), 614, 15, Colour(8, 39, 88).c_str())));
    EXPECT_TRUE(Has(upper, At(M(3106), 169, 11)));
    // The gauge stays visible with a maximum of 0, so a fill computed from value over maximum has
    // to allow for that.
    EXPECT_EQ(window->m_upper->m_categoryGauge->m_isShown, 1);
}

// A point in the tab pane and what it should hit. A sub of -1 means the category's own row;
// category and sub are not compared when hit is false.
struct TabHitCase {
    int32_t x;
    int32_t y;
    bool hit;
    int32_t category;
    int32_t sub;
};

class UIAchTabHitTest : public UIAchievementWndTest, public testing::WithParamInterface<TabHitCase> {};

// Category 2 selected: its six sub-categories show three rows of 26 under
// its row (y 120 to 197); the categories after it move down by 78.
TEST_P(UIAchTabHitTest, PointsHitTheCategoriesAndTheShownSubRows) {
    const TabHitCase& c = GetParam();
    UIAchievementWnd* window = OpenAchievements();
    window->m_tab->Select(2, -1);
    // Scrolling by one puts sub-category 1 into the first of the three rows, so the hit test must
    // add the scroll position to the row number.
    window->m_tab->SendMsg(nullptr, UIScrollBar::kMsgScrollVertical, 1);
    const UIAchTab::Hit hit = window->m_tab->HitTest(c.x, c.y);
    EXPECT_EQ(hit.hit, c.hit);
    if (!c.hit) return;
    EXPECT_EQ(hit.category, c.category);
    EXPECT_EQ(hit.sub, c.sub);
}

// Category rows are 40 high, so category 2 ends at y 119. Its sub rows cover 120 to 197, category
// 3 starts at 198, and category 6 ends at 198 + 4 x 40 - 1 = 357. The points sit on both sides of
// these edges and of the x range 0 to 102.
INSTANTIATE_TEST_SUITE_P(Points, UIAchTabHitTest,
                         testing::Values(TabHitCase{5, 0, true, 0, -1}, TabHitCase{5, 119, true, 2, -1},
                                         TabHitCase{5, 120, true, 2, 1}, TabHitCase{5, 197, true, 2, 3},
                                         TabHitCase{5, 198, true, 3, -1}, TabHitCase{102, 357, true, 6, -1},
                                         TabHitCase{5, 358, false, 0, 0}, TabHitCase{-1, 10, false, 0, 0},
                                         TabHitCase{103, 10, false, 0, 0}));

TEST_F(UIAchievementWndTest, SixSubCategoriesScrollAndAnotherCategoryStartsAtItsFirst) {
    UIAchievementWnd* window = OpenAchievements();
    UIAchTab& tab = *window->m_tab;
    tab.Select(2, -1);
    EXPECT_EQ(tab.m_scrollable, 1);
    // Six sub-categories less the three shown leave 3 as the furthest scroll position.
    EXPECT_EQ(tab.m_scrollBar->m_maximum, 3);
    EXPECT_EQ(tab.m_scrollBar->m_y, 120);
    // The return value is the distance really moved: from 0 by 2, then from 2 by 1 of the 5 asked
    // for, because 3 is the end.
    EXPECT_EQ(tab.SendMsg(nullptr, UIScrollBar::kMsgScrollVertical, 2), 2);
    EXPECT_EQ(tab.SendMsg(nullptr, UIScrollBar::kMsgScrollVertical, 5), 1);
    EXPECT_EQ(tab.m_firstSub, 3);
    const std::vector<std::string> draws = DrawnTexts(tab);
    // At position 3 the rows show sub-categories 3 to 5, with texts 2665 to 2667. Text 2664
    // belongs to the one just scrolled out.
    EXPECT_TRUE(HasText(draws, M(2665)));
    EXPECT_TRUE(HasText(draws, M(2667)));
    EXPECT_FALSE(HasText(draws, M(2664)));

    // A click on the first pixel row under the category's row: its first shown sub-category.
    tab.OnLBtnDown(30, 120);
    g_windowMgr.ReleaseCapture();
    EXPECT_EQ(window->m_main, 2);
    EXPECT_EQ(window->m_sub, 3);
    EXPECT_EQ(window->m_upper->m_title, M(2665));
    EXPECT_EQ(window->m_list->m_ids, (AchievementIds{204}));

    // Another category clears the scroll position, and it is not remembered on the way back to
    // category 2. A kept position of 3 would point past the end of a shorter category.
    tab.Select(5, -1);
    EXPECT_EQ(tab.m_firstSub, 0);
    EXPECT_EQ(tab.m_scrollable, 0);
    EXPECT_EQ(tab.m_scrollBar->m_maximum, 0);
    tab.Select(2, -1);
    EXPECT_EQ(tab.m_firstSub, 0);
    // A click below the last category selects nothing.
    tab.OnLBtnDown(30, 500);
    // The sub-category is still the -1 of the last Select, so the click changed neither value.
    EXPECT_EQ(window->m_main, 2);
    EXPECT_EQ(window->m_sub, -1);
}

TEST_F(UIAchievementWndTest, TheDetailShowsConditionsWithProgressAndTheReceiveButtonFollowsTheState) {
    // Progress 3 and 4 against goals of 10 and 4: the second condition is met while the
    // achievement as a whole is not.
    Report(101, 0, 0, 0, {3, 4});
    UIAchievementWnd* window = OpenAchievements();
    window->JumpToAchievement(101);
    UIAchViewWnd& detail = *window->m_detail;
    ASSERT_EQ(detail.m_achievementId, 101);
    // A jump selects the achievement's own sub-category, unlike a category click, which leaves -1.
    EXPECT_EQ(window->m_sub, 0);

    UIAchTV& first = *detail.m_conditions[0];
    EXPECT_EQ(first.m_items, std::vector<std::string>{"c1 ( 3 / 10 )"});
    EXPECT_EQ(first.m_achTextColour, 65u << 16 | 137u << 8 | 230u);
    EXPECT_EQ(first.m_strikeThrough, 0);
    EXPECT_EQ((std::vector<int32_t>{first.m_x, first.m_y}), (std::vector<int32_t>{28, 105}));
    UICustomGageBar& gauge = *detail.m_conditionGauges[0];
    EXPECT_EQ(gauge.m_isShown, 1);
    EXPECT_EQ(gauge.m_y, 123);
    // 3 of 10 is 30 percent, and 30 x 254 / 100 is 76 in whole pixels.
    EXPECT_EQ(gauge.FillWidth(), 30 * 254 / 100);
    UIAchTV& second = *detail.m_conditions[1];
    EXPECT_EQ(second.m_items, std::vector<std::string>{"c2 ( 4 / 4 )"});
    // The strike-through follows the single condition, not the state of the achievement.
    EXPECT_EQ(second.m_strikeThrough, 1);
    EXPECT_EQ(second.m_y, 105 + 36);
    // Condition controls without a condition are hidden but still exist.
    EXPECT_EQ(detail.m_conditions[2]->m_isShown, 0);
    EXPECT_EQ(detail.m_description->m_items, std::vector<std::string>{"D101"});
    EXPECT_EQ(detail.m_itemIcon->m_isShown, 1);
    EXPECT_EQ(detail.m_itemIcon->m_itemId, 501);
    EXPECT_EQ(detail.m_titleIcon->m_isShown, 0);

    // Incomplete with a reward: shown, disabled.
    EXPECT_EQ(detail.m_receiveButton->m_isShown, 1);
    EXPECT_TRUE(detail.m_receiveButton->m_disabled);
    // The references taken above stay in use after this refresh, so it has to update the controls
    // in place and not replace them.
    Report(101, 1, 9, 0, {10, 4});
    Refresh(*window);
    EXPECT_FALSE(detail.m_receiveButton->m_disabled);
    EXPECT_EQ(first.m_strikeThrough, 1);
    // Once the reward is received the button is hidden, not disabled. Disabled is for a reward
    // that has not been earned yet.
    Report(101, 1, 9, 1, {10, 4});
    Refresh(*window);
    EXPECT_EQ(detail.m_receiveButton->m_isShown, 0);
}

TEST_F(UIAchievementWndTest, ALinkedConditionJumpsAndAnUnlinkedOneDoesNothing) {
    UIAchievementWnd* window = OpenAchievements();
    window->JumpToAchievement(101);
    window->m_detail->m_conditions[0]->OnLBtnDown(2, 2);  // link -1
    EXPECT_EQ(window->m_detail->m_achievementId, 101);
    // The description keeps the default id, which no category files.
    window->m_detail->m_description->OnLBtnDown(2, 2);
    EXPECT_EQ(window->m_detail->m_achievementId, 101);

    window->JumpToAchievement(102);
    // With nothing completed the order is by id, so 102 is the second row.
    EXPECT_EQ(window->m_list->m_selectedIndex, 1);
    // A condition control carries the linked achievement as its id, and a click jumps to that id.
    EXPECT_EQ(window->m_detail->m_conditions[0]->m_id, 201);
    EXPECT_EQ(window->m_detail->m_conditions[0]->m_y, 97);
    window->m_detail->m_conditions[0]->OnLBtnDown(2, 2);
    // The link leads out of category 1, so the jump has to change the tab as well as the detail.
    EXPECT_EQ(window->m_main, 2);
    EXPECT_EQ(window->m_sub, 0);
    EXPECT_EQ(window->m_detail->m_achievementId, 201);
    EXPECT_EQ(window->m_detail->m_titleIcon->m_isShown, 1);

    // An id no category files leaves the window as it was.
    window->JumpToAchievement(999);
    EXPECT_EQ(window->m_main, 2);
    EXPECT_EQ(window->m_detail->m_achievementId, 201);
}

TEST_F(UIAchievementWndTest, ThreePinsMakeTheTracingWindowAFourthIsRefusedAndTheLastUnpinClosesIt) {
    UIAchievementWnd* window = OpenAchievements();
    window->m_tab->Select(2, -1);
    UIAchListWnd& list = *window->m_list;
    // The row number travels as the command id. The later calls pass no sender and work alike, so
    // the id alone decides.
    for (int32_t row = 0; row < 3; ++row) list.SendMsg(list.m_rowButtons[static_cast<size_t>(row)], kWndMsgCommand, row);
    EXPECT_NE(g_windowMgr.GetWindow(UIAchTracingWnd::kWindowId), nullptr);
    g_windowMgr.TakePendingChatLines();
    list.SendMsg(nullptr, kWndMsgCommand, 3);
    // Three is the limit: the fourth request leaves the list unchanged.
    EXPECT_EQ(GetClientState().m_achievementTraceList.size(), 3u);
    EXPECT_FALSE(GetClientState().IsAchievementTraced(list.m_ids[3]));
    // A row past the end of the list does nothing.
    list.SendMsg(nullptr, kWndMsgCommand, 4);
    list.SendMsg(nullptr, kWndMsgCommand, 9);
    EXPECT_EQ(GetClientState().m_achievementTraceList.size(), 3u);
    // The same message toggles, so sending it again for the three rows unpins them, and the empty
    // trace list closes the window.
    for (int32_t row = 0; row < 3; ++row) list.SendMsg(nullptr, kWndMsgCommand, row);
    EXPECT_EQ(g_windowMgr.GetWindow(UIAchTracingWnd::kWindowId), nullptr);
}

TEST_F(UIAchievementWndTest, TheTracingWindowDrawsIncompleteEntriesFirstOnTheirOwnPairsAndItsGoButtonOpensTheAchievement) {
    Report(101, 1, 5);
    // Traced before the window exists, so it has to read the list from the client state when it is
    // made. The order gives 101 pair 0 and 102 pair 1.
    ASSERT_TRUE(GetClientState().ToggleAchievementTrace(101));
    ASSERT_TRUE(GetClientState().ToggleAchievementTrace(102));
    g_windowMgr.GetWindowLayout().achTracingWnd.x = 0;  // not strictly inside the screen
    auto* tracing = dynamic_cast<UIAchTracingWnd*>(g_windowMgr.MakeWindow(UIAchTracingWnd::kWindowId));
    ASSERT_NE(tracing, nullptr);
    // A stored position that is refused gives way to the default one: x 450 at the right edge and
    // y 225 in the middle.
    EXPECT_EQ((std::vector<int32_t>{tracing->m_x, tracing->m_y}), (std::vector<int32_t>{800 - 350, (600 - 150) / 2}));
    EXPECT_EQ(tracing->m_layer, 5);

    const std::vector<std::string> draws = DrawnTexts(*tracing);
    // 102 (incomplete, pair 1) at y 10, then 101 (completed, pair 0) at 10 + 15 + 5.
    EXPECT_EQ(tracing->m_nameButtons[1]->m_y, 10);
    // A button pair keeps its trace index while its place on screen follows completion. Code that
    // maps a position to a pair must not take the two orders as equal.
    EXPECT_EQ(tracing->m_nameButtons[0]->m_y, 30);
    EXPECT_EQ(tracing->m_nameButtons[0]->m_caption, "\xA1\xDC [A101]");
    EXPECT_EQ(tracing->m_goButtons[0]->m_x, 300 - 20);
    const int32_t nameWidth = tracing->m_nameButtons[0]->m_width;
    // The number of folded conditions is drawn twice, one pixel apart down and to the right, with
    // FFFFFF as the second colour.
    EXPECT_TRUE(Has(draws, At("(+2)", nameWidth + 15, 30)));
    EXPECT_TRUE(Has(draws, At("(+2)", nameWidth + 16, 31, "FFFFFF")));
    EXPECT_EQ(tracing->m_nameButtons[2]->m_isShown, 0);

    // Unfolding 101 draws its lines under its name.
    tracing->SendMsg(nullptr, UITextButton::kMsgLeftClick, UIAchTracingWnd::kNameButtonId, 101);
    const std::vector<std::string> unfolded = DrawnTexts(*tracing);
    // The first line stands 15 below the name at y 30, and the next one 15 further down at 60,
    // whose second draw is shifted by one to 21, 61. The progress reads 0 because 101 was reported
    // without counts; its completion comes from the state, not from them.
    EXPECT_TRUE(Has(unfolded, At("- c1 (0/10)", 20, 45, "FFFFFF")));
    EXPECT_TRUE(Has(unfolded, At("- c2 (0/4)", 21, 61)));

    // No achievement window is open yet, so the button has to make it before jumping.
    tracing->SendMsg(nullptr, UITextButton::kMsgLeftClick, UIAchTracingWnd::kGoButtonId, 102);
    auto* window = dynamic_cast<UIAchievementWnd*>(g_windowMgr.GetWindow(UIAchievementWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_main, 1);
    EXPECT_EQ(window->m_detail->m_achievementId, 102);
}

TEST_F(UIAchievementWndTest, TheReceiveButtonAsksTheServerAndItsAnswerHidesTheButton) {
    Report(101, 1, 5);
    RunInGameMode([&] {
        UIAchievementWnd* window = OpenAchievements();
        window->JumpToAchievement(101);
        UIAchViewWnd& detail = *window->m_detail;
        ASSERT_EQ(detail.m_receiveButton->m_isShown, 1);
        // A hidden or disabled button would make the command below meaningless, so these are
        // assertions that stop the test.
        ASSERT_FALSE(detail.m_receiveButton->m_disabled);
        detail.SendMsg(detail.m_receiveButton, kWndMsgCommand, UIAchViewWnd::kReceiveButtonId);
        ASSERT_EQ(m_server.SentPackets().size(), 1u);
        // The id 0x0A25 comes low byte first, followed by the achievement id in four bytes.
        EXPECT_EQ(m_server.SentPackets()[0], (std::vector<uint8_t>{0x25, 0x0A, 101, 0, 0, 0}));

        // The server's answer, through the game mode's dispatch.
        auto* mode = dynamic_cast<CGameMode*>(g_modeHost.GetCurrentMode());
        ASSERT_NE(mode, nullptr);
        // One byte stands between the packet id and the achievement id, so the achievement id
        // starts at offset 3.
        const uint8_t answer[] = {0x26, 0x0A, 0, 101, 0, 0, 0};
        // The entry kind is checked first because the member pointer called next belongs to
        // handler entries.
        const PacketDispatchEntry& entry = PacketDispatchTable::GetInstance().Find(0x0A26);
        ASSERT_EQ(entry.kind, PacketEntryKind::Handler);
        (mode->*entry.handler)(answer, static_cast<int32_t>(sizeof answer));
        EXPECT_EQ(GetClientState().GetAchievementInfo(101).m_state, 1);
        // No refresh is sent here: handling the answer must update the open window by itself, and
        // the achievement stays completed.
        EXPECT_EQ(detail.m_receiveButton->m_isShown, 0);
    });
}

}  // namespace
