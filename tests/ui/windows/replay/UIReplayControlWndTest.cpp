/*
 * Tests the replay control window through real clicks and direct messages, against the
 * process-wide replay player and a test mode that records what it is sent. Button clicks run
 * inside RunInMode, which makes that mode current for one call of the body and hands back the
 * record. The player holds speed, position and length; the window copies them into its labels and
 * bar on a refresh or a frame, so tests set the player first and then trigger one of these. A seek
 * stays pending until ApplyPendingSeek, which the tests call themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIReplayBarGraph.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/replay/ReplayWindowTestSupport.h"
#include "ui/windows/replay/UIReplayButton.h"
#include "ui/windows/replay/UIReplayControlWnd.h"

namespace {

using replaywndtest::SentModeMsg;

class UIReplayControlWndTest : public replaywndtest::ReplayWindowTest {
protected:
    // The constructor can't stop the test with ASSERT_NE, so the test bodies repeat the null check
    // before they use the window.
    UIReplayControlWndTest() {
        m_window = dynamic_cast<UIReplayControlWnd*>(g_windowMgr.MakeWindow(kWindowId));
        EXPECT_NE(m_window, nullptr);
    }
    // The live game mode may be a local object of the test body, so the pointer to it is dropped
    // here too.
    ~UIReplayControlWndTest() override {
        SetLiveGameMode(nullptr);
        g_windowMgr.RemoveAllWindows();
    }

    static constexpr int32_t kWindowId = 187;

    // Owned by the window manager; it must not be used once the window has closed.
    UIReplayControlWnd* m_window = nullptr;
};

TEST_F(UIReplayControlWndTest, TheFactoryPutsItInTheBottomRightCorner) {
    ASSERT_NE(m_window, nullptr);
    EXPECT_EQ(m_window->m_x, 800 - 197);
    EXPECT_EQ(m_window->m_y, 600 - 138);
    EXPECT_EQ(m_window->m_width, 197);
    EXPECT_EQ(m_window->m_height, 138);
    EXPECT_TRUE(m_window->WantsFullRedraw());
    EXPECT_EQ(m_window->m_playButton->m_x, 5);
    // The pause button waits at x -100, off to the side, while play holds the visible place.
    EXPECT_EQ(m_window->m_pauseButton->m_x, -100);
}

TEST_F(UIReplayControlWndTest, PlayAndPauseTakeEachOthersPlace) {
    ASSERT_NE(m_window, nullptr);
    std::vector<std::string> shown;
    // Logs the x of both buttons as "play,pause", so one string shows which of them is in place.
    auto note = [&] {
        shown.push_back(std::to_string(m_window->m_playButton->m_x) + "," +
                        std::to_string(m_window->m_pauseButton->m_x));
    };
    const replaywndtest::ModeRecord record = RunInMode([&] {
        note();
        ClickChild(*m_window->m_playButton);
        note();
        ClickChild(*m_window->m_pauseButton);
        note();
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"5,-100", "-100,5", "5,-100"}));
    // Play sends 276 and pause 277, once per click.
    EXPECT_EQ(record.sent, (std::vector<SentModeMsg>{{276, 0}, {277, 0}}));
}

TEST_F(UIReplayControlWndTest, AReleaseOutsideTheButtonDoesNothing) {
    ASSERT_NE(m_window, nullptr);
    UIReplayButton& play = *m_window->m_playButton;
    const replaywndtest::ModeRecord record = RunInMode([&] {
        // Two pixels into the button is 603 + 5 + 2 = 610 on the screen. The release at 600 is
        // left of the button, so the press is dropped: no message, no swap, and the mouse capture
        // is given back.
        int32_t x = 2;
        int32_t y = 2;
        play.GetGlobalCoor(x, y);
        Frame({Move(x, y), Message(platform::WM_LBUTTONDOWN)});
        Frame({Move(x - 10, y), Message(platform::WM_LBUTTONUP)});
    });
    EXPECT_TRUE(record.sent.empty());
    EXPECT_EQ(play.m_x, 5);
    EXPECT_EQ(play.m_state, UIButton::kStateNormal);
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
}

TEST_F(UIReplayControlWndTest, CommandButtonsDriveTheModeAndThePlayer) {
    ASSERT_NE(m_window, nullptr);
    // The button is a pointer to member, so one loop can reach it in the window.
    struct Case {
        const char* name;
        UIBitmapButton* UIReplayControlWnd::*button;
        int message;
        float speedAfter;
        bool closes;
    };
    // Every case starts at speed 4. Stop and end set it back to 1 themselves; faster and slower
    // leave it at 4, because they just send a message and the test mode doesn't act on it. The end
    // case must stay last, since it closes the window the others click in.
    const Case cases[] = {
        {"stop", &UIReplayControlWnd::m_stopButton, 278, 1.0f, false},
        {"faster", &UIReplayControlWnd::m_fasterButton, 279, 4.0f, false},
        {"slower", &UIReplayControlWnd::m_slowerButton, 280, 4.0f, false},
        {"end", &UIReplayControlWnd::m_endButton, 281, 1.0f, true},
    };
    for (const Case& c : cases) {
        Replay().SetSpeed(4.0f);
        UIBitmapButton& button = *(m_window->*c.button);
        const replaywndtest::ModeRecord record = RunInMode([&] { ClickChild(button); });
        EXPECT_EQ(record.sent, (std::vector<SentModeMsg>{{c.message, 0}})) << c.name;
        EXPECT_EQ(Replay().GetSpeed(), c.speedAfter) << c.name;
        // The window is looked up after one more input pass, so a close that takes effect there is
        // counted.
        g_windowMgr.ProcessInput();
        EXPECT_EQ(g_windowMgr.GetWindow(kWindowId) == nullptr, c.closes) << c.name;
    }
}

TEST_F(UIReplayControlWndTest, TheSpeedLineFollowsTheSpeedButtons) {
    ASSERT_NE(m_window, nullptr);
    EXPECT_EQ(m_window->m_speedLabel->GetText(), "x1");
    // The mode changes the speed on 279 and 280; the line is read again at once.
    Replay().SetSpeed(16.0f);
    // The test mode leaves the speed alone, so the label can change to x16 here just because the
    // click made the window read the player again.
    RunInMode([&] { ClickChild(*m_window->m_fasterButton); });
    EXPECT_EQ(m_window->m_speedLabel->GetText(), "x16");
    Replay().SetSpeed(0.5f);
    RunInMode([&] { ClickChild(*m_window->m_slowerButton); });
    EXPECT_EQ(m_window->m_speedLabel->GetText(), "x0.5");
}

// The speeds with a text of their own are the powers of two from 0.25 to 16; one between them,
// such as 3, or beyond them, such as 32, shows "x?".
TEST_F(UIReplayControlWndTest, EachSpeedHasItsLine) {
    ASSERT_NE(m_window, nullptr);
    const std::pair<float, const char*> cases[] = {{0.25f, "x0.25"}, {0.5f, "x0.5"}, {1.0f, "x1"},
                                                   {2.0f, "x2"},     {4.0f, "x4"},   {8.0f, "x8"},
                                                   {16.0f, "x16"},   {3.0f, "x?"},   {32.0f, "x?"}};
    for (const auto& [speed, text] : cases) {
        Replay().SetSpeed(speed);
        m_window->SendMsg(nullptr, UIReplayControlWnd::kMsgRefreshTexts);
        EXPECT_EQ(m_window->m_speedLabel->GetText(), text) << speed;
    }
}

TEST_F(UIReplayControlWndTest, TheTimeLineShowsThePositionAndTheLength) {
    ASSERT_NE(m_window, nullptr);
    // 3,725 seconds are 1 h 2 min 5 s. The position is 3,661.999 seconds, and its fraction is cut,
    // not rounded, giving 1:01:01.
    LoadReplayOfLength(3'725'000);
    Replay().SeekTo(3'661'999);
    Replay().ApplyPendingSeek();
    m_window->SendMsg(nullptr, UIReplayControlWnd::kMsgRefreshTexts);
    EXPECT_EQ(m_window->m_timeLabel->GetText(), "1:01:01 / 1:02:05");
}

TEST_F(UIReplayControlWndTest, TheLocationLineComesFromTheGameMode) {
    ASSERT_NE(m_window, nullptr);
    CGameMode game;
    GetClientState().m_curMapName = "harbour";
    // The mode is kept by address, so it has to be unset before game goes out of scope.
    SetLiveGameMode(&game);
    m_window->RefreshTexts();
    // No map is loaded here, so there is no player and the cell is (0, 0).
    EXPECT_EQ(m_window->m_locationLabel->GetText(), "Location: harbour ( 0 , 0 )");
    // The map name is shared client state and would otherwise carry over into later tests.
    GetClientState().m_curMapName.clear();
    SetLiveGameMode(nullptr);
    m_window->RefreshTexts();
    EXPECT_EQ(m_window->m_locationLabel->GetText(), "");
}

TEST_F(UIReplayControlWndTest, SeeksGoOnlyForwardAndStopShortOfTheEnd) {
    ASSERT_NE(m_window, nullptr);
    struct Case {
        intptr_t clicked;
        intptr_t current;
        uint32_t expected;  // 0: no seek
    };
    // Positions are in thousandths of the length: 500 of 600,000 ms is 300,000. Both 1000 and 991
    // end at 594,000, six seconds short of the end, though 991 alone would give 594,600. A click
    // behind or exactly on the current position does nothing.
    const Case cases[] = {
        {500, 100, 300'000}, {1000, 0, 594'000}, {991, 0, 594'000}, {100, 500, 0}, {400, 400, 0},
    };
    for (const Case& c : cases) {
        // Loading again puts the player back at 0, so a case without a seek must read 0 at the
        // end.
        LoadReplayOfLength(600'000);
        m_window->SendMsg(nullptr, UIReplayControlWnd::kMsgSeek, c.clicked, c.current);
        EXPECT_EQ(Replay().HasPendingSeek(), c.expected != 0) << c.clicked << " " << c.current;
        Replay().ApplyPendingSeek();
        EXPECT_EQ(Replay().GetReplayTime(), c.expected) << c.clicked << " " << c.current;
    }
}

TEST_F(UIReplayControlWndTest, ClickingTheBarSeeksOnlyInLongReplays) {
    ASSERT_NE(m_window, nullptr);
    // The limit is 300,000 ms and counts as long; one millisecond less and the click is ignored.
    const std::pair<uint32_t, uint32_t> cases[] = {{600'000, 300'000}, {300'000, 150'000}, {299'999, 0}};
    for (const auto& [length, expected] : cases) {
        LoadReplayOfLength(length);
        // Lets the window pick up the new length before the click; otherwise it would still hold
        // the values of the previous case.
        g_windowMgr.ProcessWindows();
        UIReplayBarGraph& bar = *m_window->m_progressBar;
        int32_t x = (bar.m_width - 2) / 2;
        int32_t y = 5;
        bar.GetGlobalCoor(x, y);
        Click(x, y);
        EXPECT_EQ(Replay().HasPendingSeek(), expected != 0) << length;
        Replay().ApplyPendingSeek();
        EXPECT_EQ(Replay().GetReplayTime(), expected) << length;
    }
}

// No refresh message is sent: one pass of the window manager is enough to bring position and
// length over, both in milliseconds.
TEST_F(UIReplayControlWndTest, TheBarReadsThePlayerEveryFrame) {
    ASSERT_NE(m_window, nullptr);
    LoadReplayOfLength(600'000);
    Replay().SeekTo(120'000);
    Replay().ApplyPendingSeek();
    g_windowMgr.ProcessWindows();
    EXPECT_EQ(m_window->m_position, 120'000);
    EXPECT_EQ(m_window->m_totalLength, 600'000);
}

}  // namespace
