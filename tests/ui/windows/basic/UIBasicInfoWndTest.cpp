/*
 * Tests the basic info window, which shows the character's values from the global client state in
 * an expanded layout, 134 high, or a folded one, 55 high. The fixture fills the client state, the
 * tests open the window through the factory, and button 187 switches between the layouts. Drawing
 * is checked by comparing the recorded texts with their expected place and colour. Other tests
 * follow the effects outside the window: the bars below it, the windows its buttons toggle and the
 * saved placement record.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BasicWindowTestSupport.h"
#include "app/CClientState.h"
#include "data/CMapPropertyMgr.h"
#include "ui/UIWindow.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBarGraph.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/basic/UIBasicInfoWnd.h"
#include "ui/windows/basic/UIMenuIconWnd.h"

namespace {

using basicwindowtest::BasicWindowTest;
using windowtest::M;

// Several values sit next to a limit, so that one step changes the result: HP 24 of 100 is just
// under the 25 % mark, and weight 500 of 1000 is exactly on the 50 % mark. Tests that alter one
// value rely on the others staying as set here.
class UIBasicInfoWndTest : public BasicWindowTest {
protected:
    UIBasicInfoWndTest() {
        CClientState& state = GetClientState();
        state.m_charName = "Hero";
        state.m_job = 0;
        state.m_baseLevel = 12;
        state.SetStatusValue(CClientState::kStatusJobLevel, 5);
        state.m_maxBaseLevel = 99;
        state.m_maxJobLevelNovice = 10;
        state.m_baseExp = 1234;
        state.m_baseExpNeeded = 10000;
        state.m_jobExp = 40;
        state.m_jobExpNeeded = 80;
        state.SetStatusValue(CClientState::kStatusHp, 24);
        state.SetStatusValue(CClientState::kStatusMaxHp, 100);
        state.SetStatusValue(CClientState::kStatusSp, 50);
        state.SetStatusValue(CClientState::kStatusMaxSp, 60);
        state.m_money = 1234567;
        state.SetStatusValue(CClientState::kStatusWeight, 500);
        state.SetStatusValue(CClientState::kStatusMaxWeight, 1000);
        state.m_overWeightPercent = 50;
    }

    // Window 0 as the factory makes it (expanded by its default record).
    UIBasicInfoWnd* OpenBasicInfo() { return Open<UIBasicInfoWnd>(); }
    // Button 187 toggles, so it is pressed only if the window is expanded; otherwise the press
    // would unfold it. A null window is passed on for the caller to assert.
    UIBasicInfoWnd* OpenFolded() {
        UIBasicInfoWnd* window = OpenBasicInfo();
        if (window != nullptr && window->IsExpanded()) Press(*window, 187);
        return window;
    }
    // Asked from the client state, so the expected lines follow whatever name it gives for job 0,
    // the job set in the constructor.
    static std::string JobName() { return GetClientState().GetJobName(0, -1); }
    // The long level line of the folded layout.
    static std::string LevelLine(int32_t base, int32_t job, const std::string& percent) {
        // Levels below 10 get a leading space. Levels 12 and 5 with "12.3" give "Lv.12 / ", the
        // job name, then " / Lv. 5 / Exp. 12.3 %".
        auto level = [](int32_t value) { return value < 10 ? " " + std::to_string(value) : std::to_string(value); };
        return "Lv." + level(base) + " / " + JobName() + " / Lv." + level(job) + " / Exp. " + percent + " %";
    }
};

// ---- Making and layout ----

TEST_F(UIBasicInfoWndTest, TheFactoryMakesItWithTheMenuIconBarUnderIt) {
    UIBasicInfoWnd* window = OpenBasicInfo();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_width, 220);
    EXPECT_EQ(window->m_height, 134);
    auto* menu = dynamic_cast<UIMenuIconWnd*>(g_windowMgr.GetWindow(UIMenuIconWnd::kWindowId));
    ASSERT_NE(menu, nullptr);
    // The bar keeps itself four pixels above the place it is moved to.
    EXPECT_EQ(menu->m_x, window->m_x);
    EXPECT_EQ(menu->m_y, window->m_y + 134 - 4);
    // Folding must take the bar along: its offset from the window's top goes from 130 to 51.
    Press(*window, 187);
    EXPECT_EQ(window->m_height, 55);
    EXPECT_EQ(menu->m_y, window->m_y + 55 - 4);
}

TEST_F(UIBasicInfoWndTest, AnyOtherHeightMovesOnlyTheMenuIconWindow) {
    UIBasicInfoWnd* window = OpenBasicInfo();
    ASSERT_NE(window, nullptr);
    // The button bar is built by the window script; a plain window stands in for it.
    auto* buttonBar = new UIWindow();
    buttonBar->Create(220, 20);
    g_windowMgr.AddWindow(buttonBar);
    g_windowMgr.RegisterWindow(182, buttonBar);
    const UIWindow* menu = g_windowMgr.GetWindow(UIMenuIconWnd::kWindowId);
    ASSERT_NE(menu, nullptr);
    // A place where no layout of the window at (40, 50) would put the bar, so an unwanted move
    // shows up.
    buttonBar->Move(300, 310);
    window->Move(40, 50);
    // 80 is neither the expanded nor the folded height. The check below reads the window's height
    // back and so does not depend on what becomes of the 80.
    window->ApplyLayout(80);
    EXPECT_EQ(menu->m_x, 40);
    EXPECT_EQ(menu->m_y, 50 + window->m_height - 4);
    EXPECT_EQ(buttonBar->m_x, 300);
    EXPECT_EQ(buttonBar->m_y, 310);
    // The folded height moves both.
    window->ApplyLayout(55);
    EXPECT_EQ(buttonBar->m_x, 40);
    EXPECT_EQ(buttonBar->m_y, 50 + 55);
    EXPECT_EQ(menu->m_y, 50 + 55 - 4);
}

TEST_F(UIBasicInfoWndTest, TheGaugesAndBarsTakeTheirPlacesInEachLayout) {
    UIBasicInfoWnd* window = OpenBasicInfo();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_hpGauge->m_x, 35);
    EXPECT_EQ(window->m_hpGauge->m_y, 53);
    EXPECT_EQ(window->m_spGauge->m_y, 68);
    EXPECT_EQ(window->m_baseExpBar->m_x, 85);
    EXPECT_EQ(window->m_baseExpBar->m_y, 89);
    EXPECT_EQ(window->m_jobExpBar->m_x, 85);
    EXPECT_EQ(window->m_jobExpBar->m_y, 101);
    // The bar holds the raw experience and the amount needed, not a percentage.
    EXPECT_EQ(window->m_baseExpBar->m_value, 1234);
    EXPECT_EQ(window->m_baseExpBar->m_maximum, 10000);
    EXPECT_EQ(window->m_nameText->m_x, 9);
    EXPECT_EQ(window->m_nameText->m_y, 22);

    Press(*window, 187);
    // The casts give the list one element type; the gauges and bars are of different classes, and
    // the loop could not deduce a type from a mixture.
    for (const UIWindow* gauge : {static_cast<const UIWindow*>(window->m_hpGauge),
                                  static_cast<const UIWindow*>(window->m_spGauge),
                                  static_cast<const UIWindow*>(window->m_baseExpBar),
                                  static_cast<const UIWindow*>(window->m_jobExpBar)}) {
        // In the folded layout the gauges still exist and are moved off the window, so their
        // pointers stay usable.
        EXPECT_EQ(gauge->m_x, -100);
        EXPECT_EQ(gauge->m_y, -100);
    }
    EXPECT_EQ(window->m_nameText->m_x, 17);
    EXPECT_EQ(window->m_nameText->m_y, 3);
}

TEST_F(UIBasicInfoWndTest, TheExperienceBarsHideAtTheMaximumLevelsOnTheClientStateRefresh) {
    UIBasicInfoWnd* window = OpenBasicInfo();
    ASSERT_NE(window, nullptr);
    CClientState& state = GetClientState();
    // Both levels are raised to the maxima set by the fixture, 99 and 10, while the window is
    // already open.
    state.m_baseLevel = 99;
    state.SetStatusValue(CClientState::kStatusJobLevel, 10);
    // The refresh starts at the client state, so this also checks that it reaches the open window.
    state.RefreshBasicInfoLayout();
    // Hidden means moved far to the left. The y values differ from the 89 and 101 of the visible
    // bars.
    EXPECT_EQ(window->m_baseExpBar->m_x, -200);
    EXPECT_EQ(window->m_baseExpBar->m_y, 78);
    EXPECT_EQ(window->m_jobExpBar->m_x, -200);
    EXPECT_EQ(window->m_jobExpBar->m_y, 88);
}

// ---- Values ----

TEST_F(UIBasicInfoWndTest, ExperiencePercentKeepsOneDecimalCutTowardZero) {
    struct Case {
        int64_t experience;
        int64_t next;
        bool atMax;
        double percent;
    };
    // Cutting matters in the second row: 9999 of 10000 is 99.99 %, which rounding would show as
    // 100.0 before the level is complete. The last row uses amounts beyond 32 bits, where narrower
    // arithmetic would lose the value.
    const Case cases[] = {
        {1234, 10000, false, 12.3}, {9999, 10000, false, 99.9}, {0, 100, false, 0.0},
        {5, 0, false, 83.3},         // next 0 counts as experience + 1: 5 / 6
        {-5, 100, false, 0.0},       // negative experience counts as 0
        {0, -7, false, 0.0},         // 0 / 1
        {1234, 10000, true, 100.0},  // the maximum base level shows 100
        {int64_t{3} << 40, int64_t{4} << 40, false, 75.0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(UIBasicInfoWnd::ExperiencePercent(c.experience, c.next, c.atMax), c.percent, 1e-9)
            << c.experience << " / " << c.next;
    }
}

TEST_F(UIBasicInfoWndTest, GaugeAndWeightColourThresholds) {
    // The low mark is exclusive: 24 % is low and 25 % is not. A maximum of 0 does not count as
    // low.
    EXPECT_TRUE(UIBasicInfoWnd::IsLowGauge(24, 100));
    EXPECT_FALSE(UIBasicInfoWnd::IsLowGauge(25, 100));
    EXPECT_TRUE(UIBasicInfoWnd::IsLowGauge(1, 5));  // 20 %
    EXPECT_FALSE(UIBasicInfoWnd::IsLowGauge(0, 0));

    // The weight limit is inclusive, unlike the gauge's: 500 of 1000 is exactly 50 % and counts,
    // while 499 is 49.9 % and does not.
    EXPECT_TRUE(UIBasicInfoWnd::IsOverWeight(500, 1000, 50));
    EXPECT_FALSE(UIBasicInfoWnd::IsOverWeight(499, 1000, 50));
    EXPECT_TRUE(UIBasicInfoWnd::IsOverWeight(900, 1000, 90));
    // A maximum below 2 counts as 1.
    EXPECT_TRUE(UIBasicInfoWnd::IsOverWeight(1, 0, 50));
    EXPECT_FALSE(UIBasicInfoWnd::IsOverWeight(0, 1, 50));
}

// ---- Drawing ----

TEST_F(UIBasicInfoWndTest, TheFoldedLayoutShowsLevelsExperienceHpAndSp) {
    UIBasicInfoWnd* window = OpenFolded();
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> draws = DrawnTexts(*window);
    EXPECT_TRUE(Has(draws, At(LevelLine(12, 5, "12.3"), 9, 20))) << ::testing::PrintToString(draws);
    // HP at 24 % is red; the separator and SP follow it.
    EXPECT_TRUE(Has(draws, At("HP. 24 / 100", 9, 36, "0000FF")));
    // Each part starts where the text before it ends, so the expected x is the left margin 9 plus
    // the width of everything already drawn.
    EXPECT_TRUE(Has(draws, At(" | ", 9 + WidthOf("HP. 24 / 100"), 36)));
    EXPECT_TRUE(Has(draws, At("SP. 50 / 60", 9 + WidthOf("HP. 24 / 100 | "), 36)));

    // The window is not reopened, so the second drawing must pick up the new values from the
    // client state. HP 25 of 100 is no longer low and loses its red, and level 99 shows 100.0
    // although the experience is still 1234 of 10000.
    GetClientState().SetStatusValue(CClientState::kStatusHp, 25);
    GetClientState().m_baseLevel = 99;
    const std::vector<std::string> again = DrawnTexts(*window);
    EXPECT_TRUE(Has(again, At("HP. 25 / 100", 9, 36)));
    EXPECT_TRUE(Has(again, At(LevelLine(99, 5, "100.0"), 9, 20)));
}

TEST_F(UIBasicInfoWndTest, AWideLevelLineTakesTheShortFormCentred) {
    CClientState& state = GetClientState();
    state.m_baseLevel = 1234567;
    state.SetStatusValue(CClientState::kStatusJobLevel, 7654321);
    const std::string longLine = LevelLine(1234567, 7654321, "12.3");
    const std::string shortLine = "Lv1234567 / " + JobName() + " / Lv7654321 / Exp12.3%";
    // These two conditions make the case valid: the long line with its margin of 9 must overflow
    // the width of 220, and the short one must fit. With other font widths the test stops here and
    // does not check the wrong form.
    ASSERT_GT(WidthOf(longLine) + 9, 220);
    ASSERT_LE(WidthOf(shortLine), 220);
    const int32_t x = (220 - WidthOf(shortLine)) / 2;
    UIBasicInfoWnd* window = OpenFolded();
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> draws = DrawnTexts(*window);
    EXPECT_TRUE(Has(draws, At(shortLine, x, 20))) << ::testing::PrintToString(draws);
    EXPECT_TRUE(Has(draws, At("HP 24 / 100", x, 36, "0000FF")));
    EXPECT_TRUE(Has(draws, At("SP 50 / 60", x + WidthOf("HP 24 / 100 | "), 36)));
}

TEST_F(UIBasicInfoWndTest, NoMaximumHpDrawsNoHpPart) {
    // HP itself stays at 24, so the zero maximum alone must suppress the part.
    GetClientState().SetStatusValue(CClientState::kStatusMaxHp, 0);
    UIBasicInfoWnd* window = OpenFolded();
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> folded = DrawnTexts(*window);
    EXPECT_FALSE(HasText(folded, "HP. 24 / 0"));
    // The separator belongs to the HP part and goes with it, which lets SP move to the left
    // margin.
    EXPECT_FALSE(HasText(folded, " | "));
    EXPECT_TRUE(Has(folded, At("SP. 50 / 60", 9, 36)));
    Press(*window, 187);
    const std::vector<std::string> expanded = DrawnTexts(*window);
    // Expanded, the label remains and just the percentage is left out. SP is unaffected: 50 of 60
    // is 83.3 %, shown as 83%.
    EXPECT_TRUE(Has(expanded, At("HP", 17, 51)));
    EXPECT_FALSE(HasText(expanded, "24%"));
    EXPECT_TRUE(Has(expanded, At("83%", 173, 65)));
}

TEST_F(UIBasicInfoWndTest, TheExpandedLayoutShowsLevelsMoneyAndWeight) {
    UIBasicInfoWnd* window = OpenBasicInfo();
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> draws = DrawnTexts(*window);
    const std::string money = "Zido : 1,234,567";
    // The title M(238) is expected twice, once in white one pixel to the right and below the
    // other. The weight is placed from the money text: it ends 10 pixels left of 220 minus the
    // money's width, so a longer amount pushes it to the left.
    const std::vector<std::string> expected = {
        At(M(238), 18, 3, "FFFFFF"), At(M(238), 17, 2),   At("HP", 17, 51),          At("SP", 17, 65),
        At("24%", 173, 51),          At("83%", 173, 65),  At("Base Lv. 12", 17, 84), At("Job Lv. 5", 17, 96),
        RightAt(money, 215, 116),
        // 500 of 1000 reaches the overweight threshold of 50 %.
        RightAt("Weight : 500 / 1000", 220 - WidthOf(money) - 10, 116, "0000FF")};
    for (const std::string& draw : expected) EXPECT_TRUE(Has(draws, draw)) << draw;

    // One unit less is 49.9 %, below the limit, so the same text position is expected without the
    // red.
    GetClientState().SetStatusValue(CClientState::kStatusWeight, 499);
    EXPECT_TRUE(Has(DrawnTexts(*window), RightAt("Weight : 499 / 1000", 220 - WidthOf(money) - 10, 116)));
}

// ---- Buttons ----

TEST_F(UIBasicInfoWndTest, EachButtonTogglesItsWindow) {
    struct Case {
        int32_t button;
        int32_t window;
    };
    // Pairs of a button's control id and the id of the window it toggles.
    const Case cases[] = {{177, 11}, {178, 155}, {179, 8}, {180, 10}, {181, 37}, {204, 140}, {346, 321}};
    UIBasicInfoWnd* window = OpenBasicInfo();
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases) {
        Press(*window, c.button);
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(c.window)) << c.button;
        Press(*window, c.button);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(c.window)) << c.button;
        // An input pass between the cases, so that a window just closed does not linger into the
        // next one.
        g_windowMgr.ProcessInput();
    }
}

TEST_F(UIBasicInfoWndTest, TheStatusKeyOpensAndClosesTheStatusWindow) {
    ASSERT_NE(OpenBasicInfo(), nullptr);
    // Behaviour 147 of the key table is the status window's key.
    EXPECT_TRUE(g_windowMgr.RunBehavior(147));
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(11));
    EXPECT_TRUE(g_windowMgr.RunBehavior(147));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(11));
}

TEST_F(UIBasicInfoWndTest, CloseAllClosesTheMainWindowsAndFolds) {
    UIBasicInfoWnd* window = OpenBasicInfo();
    ASSERT_NE(window, nullptr);
    // These windows are made directly through the manager, so button 207 must close them without
    // having opened them itself.
    g_windowMgr.MakeWindow(11);
    g_windowMgr.MakeWindow(8);
    g_windowMgr.MakeWindow(37);
    Press(*window, 207);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(11));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(8));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(37));
    EXPECT_EQ(window->m_height, 55);
}

TEST_F(UIBasicInfoWndTest, TheCartButtonOpensTheCartOnlyWithACart) {
    // The cart window opens only on maps that allow it (property 40).
    ASSERT_TRUE(CMapPropertyMgr::CreateInstance());
    // Allowed before the first press, so the refusal that follows comes from the missing cart and
    // not from the map.
    CMapPropertyMgr::GetInstance()->SetProperty(GetClientState().m_curMapId, 40, 1);
    UIBasicInfoWnd* window = OpenBasicInfo();
    ASSERT_NE(window, nullptr);
    Press(*window, 232);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(40));
    // Any change here takes effect at the next press; the window stays open throughout.
    GetClientState().m_cartValue = 1;
    Press(*window, 232);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(40));
    Press(*window, 232);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(40));
    // Nothing while the item merge window is open.
    g_windowMgr.MakeWindow(227);
    // The cart window is closed at this point and the cart is present, so without the merge window
    // this press would open it.
    Press(*window, 232);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(40));
    // The property manager is a global instance made by this test, so it is released here and
    // later tests do not see the changed map property.
    CMapPropertyMgr::DestroyInstance();
}

TEST_F(UIBasicInfoWndTest, ChatRoomCreationWaitsUntilThePlayerLeavesTheRoom) {
    UIBasicInfoWnd* window = OpenBasicInfo();
    ASSERT_NE(window, nullptr);
    // The flag is read at each press: the same button does nothing at 1 and toggles window 27 at
    // 0.
    g_windowMgr.m_inChatRoom = 1;
    Press(*window, 199);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(27));
    g_windowMgr.m_inChatRoom = 0;
    Press(*window, 199);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(27));
    Press(*window, 199);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(27));
}

TEST_F(UIBasicInfoWndTest, OnlyTheTitleRowFoldsOnADoubleClick) {
    UIBasicInfoWnd* window = OpenBasicInfo();
    ASSERT_NE(window, nullptr);
    // y 16 is the last row that reacts and 17 the first that does not, so both sides of the edge
    // are tested.
    window->OnLBtnDblClk(50, 17);
    EXPECT_EQ(window->m_height, 134);
    window->OnLBtnDblClk(50, 16);
    EXPECT_EQ(window->m_height, 55);
    window->OnLBtnDblClk(50, 16);
    EXPECT_EQ(window->m_height, 134);
}

TEST_F(UIBasicInfoWndTest, ThePlacementKeepsTheFoldedLayoutAndTheButtonBarFlag) {
    // A reference into the manager's own layout data, so what SaveInfo writes can be read through
    // it afterwards.
    BasicInfoPlacement& record = g_windowMgr.GetWindowLayout().basicInfoWnd;
    // The defaults come first because they would overwrite the values set below. All of this must
    // happen before the window is opened, since it takes its height and position from the record
    // when it is made.
    record.SetDefault();
    record.h = 55;
    record.x = 30;
    record.isShow = 1;
    UIBasicInfoWnd* window = OpenBasicInfo();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_height, 55);
    EXPECT_EQ(window->m_x, 30);
    Press(*window, 187);
    // The record must now hold the unfolded height, 134 in place of 55, while the button bar flag
    // keeps its 1.
    window->SaveInfo();
    EXPECT_EQ(record.h, 134);
    EXPECT_EQ(record.isShow, 1);
}

}  // namespace
