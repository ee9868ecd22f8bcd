#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "../NumberedMessageTable.h"
#include "../basic/BasicWindowTestSupport.h"
#include "app/CClientState.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/windows/chat/UIMemorialDunWnd.h"

namespace {

using MemorialTexts = std::vector<std::string>;

// The date format reads "T" whatever the time zone, so that the drawn times
// are known.
const std::map<int32_t, std::string> kMemorialTexts = {
    {1260, "T"},
    {1337, "Wait %s"},
    {1338, "Ready %s"},
    {1339, "Open %s"},
    {1342, "Place %d"},
    {1343, "By %s"},
    {1344, "Ends at"},
};

class UIMemorialDunWndTest : public basicwindowtest::BasicWindowTest {
protected:
    UIMemorialDunWndTest() {
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable(kMemorialTexts));
        LoadMsgStringTable();
        GetClientState().m_memorialDungeonName = "Nest";
        g_windowMgr.GetWindowLayout().memorialDunX = -1;
        g_windowMgr.GetWindowLayout().memorialDunY = -1;
    }

    static MemorialDungeonBlock& Dungeon() { return GetClientState().m_memorialDungeon; }

    // The window made for a dungeon in `state`, with the two times.
    static UIMemorialDunWnd* OpenIn(int32_t state, int32_t destroyTime = 0, int32_t enterLimit = 0) {
        Dungeon().m_state = state;
        Dungeon().m_values[0] = destroyTime;
        Dungeon().m_values[1] = enterLimit;
        auto* window = Open<UIMemorialDunWnd>();
        if (window != nullptr) window->SendMsg(nullptr, UIMemorialDunWnd::kMsgLayOut);
        return window;
    }

    // A drawn text and its place, whatever its colour.
    static std::string Place(const std::string& text, int32_t x, int32_t y) {
        return text + "@" + std::to_string(x) + "," + std::to_string(y) + "#";
    }
    static bool HasPlaced(const MemorialTexts& drawn, const std::string& placed) {
        return std::any_of(drawn.begin(), drawn.end(),
                           [&placed](const std::string& draw) { return draw.rfind(placed, 0) == 0; });
    }

    static std::string LeaderButtonPlace(const UIMemorialDunWnd& window) {
        return std::to_string(window.m_leaderButton->m_x) + "," + std::to_string(window.m_leaderButton->m_y);
    }
};

TEST_F(UIMemorialDunWndTest, OpensAtItsFallbackPlaceWithTheSizeOfItsKind) {
    UIMemorialDunWnd* window = OpenIn(UIMemorialDunWnd::kStateWaiting);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_width, 200);
    EXPECT_EQ(window->m_height, 150);
    EXPECT_EQ(window->m_x, 0);
    EXPECT_EQ(window->m_y, 310);
    EXPECT_EQ(GetClientState().m_gameWindowFlags.memorialOpen, 1);
}

// A place beyond the screen's right or bottom edge (after a resolution
// change) comes back at x 0 or y 310; every place is kept for the next map.
TEST_F(UIMemorialDunWndTest, APlaceOffTheScreenComesBackAtXZeroOrY310AndIsKept) {
    UIMemorialDunWnd* window = OpenIn(UIMemorialDunWnd::kStateWaiting);
    ASSERT_NE(window, nullptr);
    struct Case {
        int32_t x, y, wantX, wantY;
    };
    for (const Case& c : {Case{600, 450, 600, 450}, Case{601, 40, 0, 40}, Case{30, 451, 30, 310},
                          Case{900, 700, 0, 310}}) {
        window->Move(c.x, c.y);
        EXPECT_EQ(window->m_x, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(window->m_y, c.wantY) << c.x << "," << c.y;
        EXPECT_EQ(g_windowMgr.GetWindowLayout().memorialDunX, c.wantX);
        EXPECT_EQ(g_windowMgr.GetWindowLayout().memorialDunY, c.wantY);
    }
}

TEST_F(UIMemorialDunWndTest, TheLeaderButtonShowsOnlyToThePartyLeaderWhileTheDungeonWaitsForEntry) {
    struct Case {
        int32_t state;
        int32_t leader;
        const char* place;
    };
    for (const Case& c : {Case{0, 1, "-100,-100"}, Case{1, 1, "41,115"}, Case{1, 0, "-100,-100"},
                          Case{2, 1, "-100,-100"}}) {
        GetClientState().m_partyFlag = c.leader;
        UIMemorialDunWnd* window = OpenIn(c.state, 1000, c.state == 1 ? 2000 : 0);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(LeaderButtonPlace(*window), c.place) << c.state << " " << c.leader;
        EXPECT_EQ(window->m_leaderButton->m_id, UIMemorialDunWnd::kLeaderButtonId);
        EXPECT_EQ(window->m_leaderButton->m_width, 125);
        g_windowMgr.RemoveAllWindows();
    }
}

// The leader's button sends the dungeon command (0x02CF with 3) through
// the game mode; a member's click sends nothing.
TEST_F(UIMemorialDunWndTest, TheLeadersClickSendsTheDungeonCommand) {
    for (int32_t leader : {0, 1}) {
        GetClientState().m_partyFlag = leader;
        RunInGameMode([&] {
            UIMemorialDunWnd* window = OpenIn(UIMemorialDunWnd::kStateEnterLimit, 1000, 2000);
            ASSERT_NE(window, nullptr);
            Press(*window, UIMemorialDunWnd::kLeaderButtonId);
        });
        const std::vector<std::vector<uint8_t>> sent = m_server.SentPackets();
        if (leader == 0) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], (std::vector<uint8_t>{0xCF, 0x02, 3, 0, 0, 0}));
    }
}

// The close button only hides the window; after the dungeon's destroy time
// is shown it also stops the window from coming back on the next map.
TEST_F(UIMemorialDunWndTest, TheCloseButtonHidesTheWindowAndForgetsItOnlyInStateTwo) {
    for (int32_t state : {1, 2}) {
        UIMemorialDunWnd* window = OpenIn(state, 1000, state == 1 ? 2000 : 0);
        ASSERT_NE(window, nullptr);
        Press(*window, kCloseButtonId);
        EXPECT_EQ(window->m_isShown, 0);
        EXPECT_EQ(g_windowMgr.GetWindow(UIMemorialDunWnd::kWindowId), window);
        EXPECT_EQ(GetClientState().m_gameWindowFlags.memorialOpen, state == 1 ? 1 : 0) << state;
        g_windowMgr.RemoveAllWindows();
    }
}

// The texts of each state, with the fake font's 6 pixels a character: the
// heading centred at y 30 by its coloured width (the whole text's width less
// twice the width of a colour code less 3: for "Wait ^4169E1[Nest]^000000",
// 25 characters, 150 - 2 * (42 - 3) = 72) with the name in blue, then the
// queue place centred at y (150 - 17) / 2, the enter limit centred at y 55,
// or the destroy time's label at (10, 55) and the time in red centred at
// y 75 by its coloured width ("^ff0000T^ffffff": 90 - 78 = 12).
TEST_F(UIMemorialDunWndTest, EachStateDrawsItsHeadingAndItsLine) {
    struct Case {
        int32_t state;
        int32_t destroyTime;
        int32_t enterLimit;
        MemorialTexts expected;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, {Place("Wait ", 64, 30), Place("[Nest]", 94, 30), Place("Place 3", 79, 66)}},
        {1, 1000, 2000, {Place("Ready ", 61, 30), Place("[Nest]", 97, 30), Place("By T", 88, 55)}},
        {2, 1000, 0, {Place("Open ", 64, 30), Place("[Nest]", 94, 30), Place("Ends at", 10, 55), Place("T", 94, 75)}},
    };
    for (const Case& c : cases) {
        Dungeon().m_number = 3;
        UIMemorialDunWnd* window = OpenIn(c.state, c.destroyTime, c.enterLimit);
        ASSERT_NE(window, nullptr);
        const MemorialTexts drawn = DrawnTexts(*window);
        for (const std::string& text : c.expected)
            EXPECT_TRUE(HasPlaced(drawn, text)) << c.state << ": " << text << " in " << ::testing::PrintToString(drawn);
        // The name is blue, the heading's other words black.
        EXPECT_FALSE(HasPlaced(drawn, At("[Nest]", c.state == 1 ? 97 : 94, 30)));
        g_windowMgr.RemoveAllWindows();
    }
}

// An enter-limit text longer than a line (180 pixels, 30 characters) is
// drawn at x 10, 17 pixels apart, from y (150 - 2 * 17 - 72) / 2 + 40.
TEST_F(UIMemorialDunWndTest, ALongEnterLimitTextIsDrawnAsLinesFromTheLeft) {
    WriteDataFile("msgStringTable.txt",
                  windowtest::NumberedMessageTable({{1260, "T"}, {1343, "Enter the dungeon before %s or lose it"}}));
    LoadMsgStringTable();
    UIMemorialDunWnd* window = OpenIn(UIMemorialDunWnd::kStateEnterLimit, 1000, 2000);
    ASSERT_NE(window, nullptr);
    const MemorialTexts drawn = DrawnTexts(*window);
    EXPECT_TRUE(HasPlaced(drawn, Place("Enter the dungeon before T or", 10, 62)) ||
                HasPlaced(drawn, Place("Enter the dungeon before T or ", 10, 62)))
        << ::testing::PrintToString(drawn);
    EXPECT_TRUE(HasPlaced(drawn, Place("lose it", 10, 79))) << ::testing::PrintToString(drawn);
}

// Folded to its title bar, the window draws the title and nothing more.
TEST_F(UIMemorialDunWndTest, AFoldedWindowDrawsOnlyItsTitle) {
    UIMemorialDunWnd* window = OpenIn(UIMemorialDunWnd::kStateWaiting);
    ASSERT_NE(window, nullptr);
    window->Resize(200, 17);
    const MemorialTexts drawn = DrawnTexts(*window);
    EXPECT_TRUE(HasText(drawn, windowtest::M(1336)));
    EXPECT_FALSE(HasText(drawn, "Wait ["));
    EXPECT_FALSE(HasText(drawn, "Place 3"));
}

}  // namespace
