#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../ModeCallLog.h"
#include "BasicWindowTestSupport.h"
#include "app/CMode.h"
#include "support/HotKeyScript.h"
#include "ui/controls/UITab.h"
#include "ui/controls/UITransBalloonText.h"
#include "ui/windows/basic/UICommandListWnd.h"

namespace {

constexpr uint32_t kCmdListTestLampOn = 0x20C040;
constexpr uint32_t kCmdListTestLampOff = 0x707070;

// The command list on an 800 x 600 screen. Tab 0 holds five on/off
// commands, in the order the scripts stored them: /effect (on), /fog (off),
// /snap (on), /itemsnap (off), /skillsnap (on); tab 1 the twenty quick
// commands of the client state.
class UICommandListWndTest : public basicwindowtest::BasicWindowTest {
protected:
    UICommandListWndTest() {
        CClientState& state = GetClientState();
        state.InitChatCommandTables();
        CGameMode::SetOnOffCommand("/effect", 1);
        CGameMode::SetOnOffCommand("/fog", 0);
        CGameMode::SetOnOffCommand("/snap", 1);
        CGameMode::SetOnOffCommand("/itemsnap", 0);
        CGameMode::SetOnOffCommand("/skillsnap", 1);
        WriteInterfaceBitmap("basic_interface/grp_online.bmp", 11, 11, kCmdListTestLampOn);
        WriteInterfaceBitmap("basic_interface/grp_offline.bmp", 11, 11, kCmdListTestLampOff);
        testkit::InstallHotKeyScript(
            "function l_GetCmdHelpMsg(name, value)\n"
            "  if name == '/fog' then return 'fog help ' .. value end\n"
            "  return ''\n"
            "end\n");
    }

    static UICommandListWnd* OpenList() { return Open<UICommandListWnd>(); }
    static std::vector<std::string> Names(const UICommandListWnd& window) {
        std::vector<std::string> names;
        for (const UICommandListWnd::Entry& entry : window.CurrentEntries()) names.push_back(entry.name);
        return names;
    }
    // A click at the window point (x, y).
    void ClickAt(const UIWindow& window, int32_t x, int32_t y) { Click(window.m_x + x, window.m_y + y); }
    static void ChooseTab(UICommandListWnd& window, int32_t tab) {
        window.m_tab->SendMsg(nullptr, UITab::kMsgSelectTab, tab);
        window.SendMsg(window.m_tab, UITab::kMsgTabChanged, tab);
    }
};

TEST_F(UICommandListWndTest, TheOnOffTabShowsEachCommandWithItsLamp) {
    UICommandListWnd* window = OpenList();
    ASSERT_NE(window, nullptr);
    // 400 + (800 - 640) / 2, 200 x 600 / 480; 250 x 200: (200 - 38) / 20 = 8 rows.
    EXPECT_EQ(window->m_x, 480);
    EXPECT_EQ(window->m_y, 250);
    EXPECT_EQ(window->m_visibleRows, 8);
    EXPECT_EQ(Names(*window),
              (std::vector<std::string>{"/effect", "/fog", "/snap", "/itemsnap", "/skillsnap"}));
    const std::vector<std::string> draws = DrawnTexts(*window);
    // Two columns of (250 - 40) / 2 = 105 pixels: names at 105 c + 50, 20 r + 22.
    EXPECT_TRUE(Has(draws, At("/effect", 50, 22)));
    EXPECT_TRUE(Has(draws, At("/fog", 155, 22)));
    EXPECT_TRUE(Has(draws, At("/snap", 50, 42)));
    EXPECT_TRUE(Has(draws, At("/itemsnap", 155, 42)));
    EXPECT_TRUE(Has(draws, At("/skillsnap", 50, 62)));
    EXPECT_TRUE(Has(draws, At("Command List", 17, 2, "FFFFFF")));
    // The lamps at 105 c + 27, 20 r + 22.
    EXPECT_EQ(Pixel(*window, 29, 24) & 0xFFFFFF, kCmdListTestLampOn);
    EXPECT_EQ(Pixel(*window, 134, 24) & 0xFFFFFF, kCmdListTestLampOff);
}

TEST_F(UICommandListWndTest, AClickRunsTheCommandThroughTheGameModeAndTheLampFollows) {
    GetClientState().m_fog = 0;
    RunInGameMode([this] {
        UICommandListWnd* window = OpenList();
        ASSERT_NE(window, nullptr);
        ClickAt(*window, 100, 8);  // the title strip: no command
        EXPECT_EQ(GetClientState().m_fog, 0);
        ClickAt(*window, 200, 25);  // column 1, row 0: /fog
        EXPECT_EQ(window->m_hoveredEntry, 1);
        EXPECT_EQ(GetClientState().m_fog, 1);
        Draw(*window);
        EXPECT_EQ(Pixel(*window, 134, 24) & 0xFFFFFF, kCmdListTestLampOn);
        ClickAt(*window, 200, 65);  // column 1, row 2: past the last entry
        EXPECT_EQ(window->m_hoveredEntry, -1);
        EXPECT_EQ(GetClientState().m_fog, 1);
    });
}

TEST_F(UICommandListWndTest, EntriesAreFoundInsideTheRowsOnly) {
    UICommandListWnd* window = OpenList();
    ASSERT_NE(window, nullptr);
    ChooseTab(*window, 1);
    struct Case {
        int32_t x;
        int32_t y;
        int32_t entry;
    };
    // Columns of 250 / 2 = 125 pixels, rows of 20 from y 17, eight rows.
    const Case cases[] = {{-1, 30, -1},   {10, 16, -1},  {10, 17, 0}, {130, 17, 1},
                          {130, 176, 15}, {10, 177, -1}, {124, 40, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(window->GetEntryAt(c.x, c.y), c.entry);
    }
    // Sixteen of the twenty quick commands show; the sixteenth at
    // 105 + 40, 20 x 7 + 22.
    const std::vector<std::string> draws = DrawnTexts(*window);
    EXPECT_TRUE(Has(draws, At("/taekwon", 40, 22)));
    EXPECT_TRUE(Has(draws, At("/bingbing", 145, 162)));
    EXPECT_FALSE(HasText(draws, "/ex"));
}

TEST_F(UICommandListWndTest, ScrollingIsClampedToTheCurrentTab) {
    UICommandListWnd* window = OpenList();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->m_scrollEnabled);  // three rows fit
    ChooseTab(*window, 1);
    // Ten rows, eight shown: the first row goes up to 2.
    EXPECT_EQ(window->SendMsg(nullptr, 7, 5), 2);
    EXPECT_EQ(window->m_firstRow, 2);
    EXPECT_TRUE(window->m_scrollEnabled);
    EXPECT_EQ(window->SendMsg(nullptr, 7, 0), 0);
    EXPECT_EQ(window->SendMsg(nullptr, 9), -2);  // page up: 7 rows
    EXPECT_EQ(window->SendMsg(nullptr, 10), 2);  // page down
    // The tab change keeps the row; the next scroll clamps it to tab 0.
    ChooseTab(*window, 0);
    EXPECT_EQ(window->m_firstRow, 2);
    EXPECT_TRUE(HasText(DrawnTexts(*window), "/skillsnap"));
    EXPECT_EQ(window->SendMsg(nullptr, 7, -1), -2);
    EXPECT_EQ(window->m_firstRow, 0);
    EXPECT_FALSE(window->m_scrollEnabled);
    window->OnWheel(-120);
    EXPECT_EQ(window->m_firstRow, 0);
}

TEST_F(UICommandListWndTest, TheWheelStepsThreeRowsOrOneLessThanTheRowsShown) {
    struct Case {
        int32_t height;
        int32_t step;
    };
    // (98 - 38) / 20 = 3 rows: steps of 2; (118 - 38) / 20 = 4 rows: steps of 3.
    for (const Case c : {Case{98, 2}, Case{118, 3}}) {
        SCOPED_TRACE(c.height);
        UICommandListWnd window;
        window.Create(250, c.height);
        window.m_tab->SendMsg(nullptr, UITab::kMsgSelectTab, 1);
        window.UpdateScrollRange();
        window.OnWheel(-120);
        EXPECT_EQ(window.m_firstRow, c.step);
        window.OnWheel(120);
        EXPECT_EQ(window.m_firstRow, 0);
    }
}

TEST_F(UICommandListWndTest, PointingAtACommandShowsItsHelpInABalloon) {
    uitest::ModeCallLog log;
    uitest::ModeCallLog::Run(MODE_GAME, log, [this] {
        UICommandListWnd* window = OpenList();
        ASSERT_NE(window, nullptr);
        CMode* mode = g_modeHost.GetCurrentMode();
        ASSERT_NE(mode, nullptr);
        window->OnMouseHover(10, 25);  // /effect: its help is empty
        EXPECT_EQ(window->m_hoveredEntry, 0);
        EXPECT_EQ(mode->GetBalloon(), nullptr);
        window->OnMouseHover(200, 25);  // /fog: not command 105, so -1
        ASSERT_NE(mode->GetBalloon(), nullptr);
        EXPECT_EQ(controltest::BalloonText(*mode->GetBalloon()), "fog help -1");
    });
}

}  // namespace
