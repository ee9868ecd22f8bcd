/*
 * Presses the stopwatch window's buttons against a clock the test moves by hand, then checks the
 * record lines, the button places, folding and what outlives the window. The run, its records and
 * the fold flag sit in the static state behind Stopwatch(), not in the window, so the fixture
 * clears that state before and after a test. The tests that follow a running clock call Draw
 * before they read its text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../basic/BasicWindowTestSupport.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/chat/UIStopWatchWnd.h"

namespace {

using Lines = std::vector<std::string>;

class UIStopWatchWndTest : public basicwindowtest::BasicWindowTest {
protected:
    // The state is static and would carry a run, its records or an open list into the next test.
    UIStopWatchWndTest() { UIStopWatchWnd::Stopwatch() = UIStopWatchWnd::State(); }
    ~UIStopWatchWndTest() override { UIStopWatchWnd::Stopwatch() = UIStopWatchWnd::State(); }

    static UIStopWatchWnd* OpenStopwatch() { return Open<UIStopWatchWnd>(); }
    // Where a button stands and whether it can be pressed, as "x,y,on|off".
    static std::string PlaceOf(const UIStopWatchWnd& window, UIStopWatchWnd::ButtonIndex index) {
        const UIBitmapButton* button = window.m_buttons[static_cast<size_t>(index)];
        return std::to_string(button->m_x) + "," + std::to_string(button->m_y) + "," +
               (button->m_disabled ? "off" : "on");
    }

    // Must stay declared before m_clockServices, which holds its address: members are destroyed in
    // reverse order, so the clock outlives the services that point to it.
    testkit::ManualClock m_clock{10'000'000, 1000};
    testkit::ScopedServices m_clockServices{platform::Services{.clock = &m_clock}};
};

TEST_F(UIStopWatchWndTest, RecordsReadTheirClockAndTheirLap) {
    UIStopWatchWnd* window = OpenStopwatch();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_x, 800 - 167);
    // The place leaves room for the unfolded height of 93, although the window opens folded at 34.
    EXPECT_EQ(window->m_y, 600 - 93);
    EXPECT_EQ(window->m_clock->GetText(), "00:00:00:00");
    Press(*window, UIStopWatchWnd::kStartId);
    m_clock.AdvanceMilliseconds(61500);
    Press(*window, UIStopWatchWnd::kRecordId);
    m_clock.AdvanceMilliseconds(10000);
    Press(*window, UIStopWatchWnd::kRecordId);
    // 61500 ms reads as 1 minute, 1 second and 50 hundredths. The second record falls at 71500 ms
    // and its lap is the 10000 ms since the first; the first lap counts from the start.
    EXPECT_EQ(window->m_list->m_items, (Lines{"(01)00:01:01:50 -01:01:50", "(02)00:01:11:50 -00:10:00"}));
}

TEST_F(UIStopWatchWndTest, ALapLongerThanAnHourShowsItsMinutesModuloSixty) {
    // A lap has no hours field: 3723450 ms is 1 h 2 min 3.45 s, and the lap keeps only 02:03:45.
    // For entry 1 the lap is 3724460 - 1000 = 3723460 ms.
    EXPECT_EQ(UIStopWatchWnd::RecordText({3723450}, 0), "01:02:03:45 -02:03:45");
    EXPECT_EQ(UIStopWatchWnd::RecordText({1000, 3724460}, 1), "01:02:04:46 -02:03:46");
}

TEST_F(UIStopWatchWndTest, TheButtonsFollowTheState) {
    UIStopWatchWnd* window = OpenStopwatch();
    EXPECT_EQ(PlaceOf(*window, UIStopWatchWnd::kStart), "83,5,on");
    EXPECT_EQ(PlaceOf(*window, UIStopWatchWnd::kRecord), "109,5,off");
    // A button the state does not offer is both disabled and parked off the window. Start, Stop
    // and Restart take turns in the slot at x 83, Record and Reset in the one at x 109.
    EXPECT_EQ(PlaceOf(*window, UIStopWatchWnd::kStop), "-100,-100,off");
    EXPECT_EQ(PlaceOf(*window, UIStopWatchWnd::kExit), "135,5,on");
    Press(*window, UIStopWatchWnd::kStartId);
    EXPECT_EQ(PlaceOf(*window, UIStopWatchWnd::kStop), "83,5,on");
    EXPECT_EQ(PlaceOf(*window, UIStopWatchWnd::kRecord), "109,5,on");
    EXPECT_EQ(PlaceOf(*window, UIStopWatchWnd::kStart), "-100,-100,off");
    Press(*window, UIStopWatchWnd::kStopId);
    EXPECT_EQ(PlaceOf(*window, UIStopWatchWnd::kRestart), "83,5,on");
    EXPECT_EQ(PlaceOf(*window, UIStopWatchWnd::kResetButton), "109,5,on");
    EXPECT_EQ(PlaceOf(*window, UIStopWatchWnd::kRecord), "-100,-100,off");
}

TEST_F(UIStopWatchWndTest, RestartGoesOnFromTheStoppedTime) {
    UIStopWatchWnd* window = OpenStopwatch();
    Press(*window, UIStopWatchWnd::kStartId);
    m_clock.AdvanceMilliseconds(5000);
    Draw(*window);
    Press(*window, UIStopWatchWnd::kStopId);
    m_clock.AdvanceMilliseconds(3000);
    Press(*window, UIStopWatchWnd::kRestartId);
    m_clock.AdvanceMilliseconds(1000);
    Draw(*window);
    // 5 s before the stop plus 1 s after the restart; the 3 s spent stopped do not count.
    EXPECT_EQ(window->m_clock->GetText(), "00:00:06:00");
}

TEST_F(UIStopWatchWndTest, FoldingHidesTheListAndItsPanel) {
    UIStopWatchWnd* window = OpenStopwatch();
    EXPECT_EQ(window->m_height, 34);
    EXPECT_EQ(window->m_list->m_x, -100);
    EXPECT_EQ(window->m_buttons[UIStopWatchWnd::kListOn]->m_isShown, 1);
    Draw(*window);
    EXPECT_EQ(Pixel(*window, 0, 0), 0xFFFF00FFu);  // the cut corner
    Press(*window, UIStopWatchWnd::kListOnId);
    EXPECT_EQ(window->m_height, 93);
    EXPECT_EQ(window->m_list->m_x, 6);
    EXPECT_EQ(window->m_list->m_y, 40);
    EXPECT_EQ(window->m_buttons[UIStopWatchWnd::kListOn]->m_isShown, 0);
    EXPECT_EQ(window->m_buttons[UIStopWatchWnd::kListOff]->m_isShown, 1);
    // The fold flag is kept in the shared state, which is how a remade window knows to open
    // unfolded.
    EXPECT_TRUE(UIStopWatchWnd::Stopwatch().listShown);
    Draw(*window);
    EXPECT_NE(Pixel(*window, 80, 60) & 0xFFFFFF, 0xFF00FFu);
}

TEST_F(UIStopWatchWndTest, AWindowRemadeWhileRunningShowsTheClockAndTheLinesWithoutNumbers) {
    UIStopWatchWnd* window = OpenStopwatch();
    Press(*window, UIStopWatchWnd::kListOnId);
    Press(*window, UIStopWatchWnd::kStartId);
    m_clock.AdvanceMilliseconds(61500);
    Press(*window, UIStopWatchWnd::kRecordId);
    // Deleting the window, unlike pressing Exit, leaves the run going in the shared state.
    g_windowMgr.DeleteWindow(UIStopWatchWnd::kWindowId);
    g_windowMgr.ProcessInput();
    ASSERT_EQ(g_windowMgr.GetWindow(UIStopWatchWnd::kWindowId), nullptr);

    window = OpenStopwatch();
    ASSERT_NE(window, nullptr);
    // Lines rebuilt from the stored records lack the "(01)" prefix that a fresh press of Record
    // adds.
    EXPECT_EQ(window->m_list->m_items, (Lines{"00:01:01:50 -01:01:50"}));
    EXPECT_EQ(window->m_height, 93);
    m_clock.AdvanceMilliseconds(1000);
    Draw(*window);
    EXPECT_EQ(window->m_clock->GetText(), "00:01:02:50");
    EXPECT_EQ(PlaceOf(*window, UIStopWatchWnd::kStop), "83,5,on");
}

TEST_F(UIStopWatchWndTest, ExitEndsTheRunAndANewWindowStartsCleared) {
    UIStopWatchWnd* window = OpenStopwatch();
    Press(*window, UIStopWatchWnd::kStartId);
    m_clock.AdvanceMilliseconds(2000);
    Press(*window, UIStopWatchWnd::kRecordId);
    Press(*window, UIStopWatchWnd::kExitId);
    g_windowMgr.ProcessInput();
    EXPECT_EQ(g_windowMgr.GetWindow(UIStopWatchWnd::kWindowId), nullptr);
    EXPECT_EQ(UIStopWatchWnd::Stopwatch().state, UIStopWatchWnd::kReset);

    window = OpenStopwatch();
    EXPECT_EQ(window->m_clock->GetText(), "00:00:00:00");
    EXPECT_TRUE(window->m_list->m_items.empty());
    EXPECT_TRUE(UIStopWatchWnd::Stopwatch().recorded.empty());
}

}  // namespace
