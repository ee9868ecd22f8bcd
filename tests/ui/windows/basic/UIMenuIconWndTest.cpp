/*
 * Checks the icon bar in its folded and unfolded states, its new marks, and what its icons do when
 * pressed. Whether the bar is unfolded is static state shared by successive bars, while the marks
 * belong to one bar. Messages change either of them, and the tests draw the bar before they read
 * which buttons and icons are shown. Icon presses are followed to the window manager or to the
 * packets sent to the server.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BasicWindowTestSupport.h"
#include "app/CClientState.h"
#include "ui/windows/basic/UIMenuIconWnd.h"

namespace {

using basicwindowtest::BasicWindowTest;

class UIMenuIconWndTest : public BasicWindowTest {
protected:
    UIMenuIconWndTest() {
        // The unfolded state outlives a bar, so it is reset here and again in the destructor;
        // otherwise one test would decide how the next one's bar starts.
        UIMenuIconWnd::SetMenuOpen(false);
        WriteInterfaceBitmap("menu_icon/bt_menu_normal.bmp", 40, 16, 0xFF203040);
        // 20 high where the other two menu buttons are 16, so the hit test can tell which height
        // the folded strip takes.
        WriteInterfaceBitmap("menu_icon/bt_menu_new_normal.bmp", 40, 20, 0xFF203040);
        WriteInterfaceBitmap("menu_icon/bt_menu_close_normal.bmp", 40, 16, 0xFF203040);
        WriteInterfaceBitmap("menu_icon/bt_status.bmp", 36, 36, 0xFF405060);
        WriteInterfaceBitmap("menu_icon/bt_status_press.bmp", 36, 36, 0xFF405060);
        WriteInterfaceBitmap("menu_icon/bt_mail_new.bmp", 36, 36, 0xFF405060);
    }
    ~UIMenuIconWndTest() override { UIMenuIconWnd::SetMenuOpen(false); }

    UIMenuIconWnd* OpenBar() {
        auto* bar = Open<UIMenuIconWnd>();
        // Drawn once here so that the shown flags are read after a drawing, as after Mark. A null
        // bar is passed on for the caller's ASSERT_NE.
        if (bar != nullptr) Draw(*bar);
        return bar;
    }
    // The entry is an icon's id; 1 sets its mark and 0 clears it.
    static void Mark(UIMenuIconWnd& bar, int32_t entry, int32_t set) {
        bar.SendMsg(nullptr, kWndMsgCommand, UIMenuIconWnd::kMarkCommand, entry, set);
        Draw(bar);
    }
    // Which of the three folded-bar buttons is shown: 0 menu, 1 menu with
    // marks, 2 fold; -1 when not exactly one is.
    static int32_t ShownMenuButton(const UIMenuIconWnd& bar) {
        const bool shown[] = {bar.m_menuButton->m_isShown != 0, bar.m_menuNewButton->m_isShown != 0,
                              bar.m_closeButton->m_isShown != 0};
        int32_t which = -1;
        for (int32_t i = 0; i < 3; ++i) {
            if (!shown[i]) continue;
            // A second visible button makes the answer -1 at once, so an overlap is not taken for
            // a valid state.
            if (which != -1) return -1;
            which = i;
        }
        return which;
    }
};

TEST_F(UIMenuIconWndTest, NineteenIconsFillTheGridFiveToARow) {
    UIMenuIconWnd* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->m_width, 220);
    EXPECT_EQ(bar->m_height, 197);
    EXPECT_EQ(bar->m_y, 225 - 4);
    EXPECT_EQ(bar->m_icons.size(), 19u);
    EXPECT_EQ(bar->m_newIcons.size(), 5u);
    // These ids get no icon in the grid.
    for (int32_t id : {364, 497, 503}) EXPECT_EQ(bar->m_icons.count(id), 0u) << id;
    // The first icon, the eleventh ("option") and the nineteenth.
    EXPECT_EQ(bar->m_icons.at(177)->m_x, 9);
    EXPECT_EQ(bar->m_icons.at(177)->m_y, 23);
    EXPECT_EQ(bar->m_newIcons.at(177)->m_y, 17);
    EXPECT_EQ(bar->m_icons.at(178)->m_x, 9);
    EXPECT_EQ(bar->m_icons.at(178)->m_y, 109);
    // Columns are 42 apart and rows 43, from (9, 23). The nineteenth icon has index 18, so row 3
    // and column 3: 9 + 3 x 42 = 135 and 23 + 3 x 43 = 152. The eleventh opens row 2: 23 + 2 x 43
    // = 109.
    EXPECT_EQ(bar->m_icons.at(529)->m_x, 135);
    EXPECT_EQ(bar->m_icons.at(529)->m_y, 152);
    EXPECT_EQ(bar->m_icons.at(177)->m_normalBitmap, "유저인터페이스\\menu_icon\\bt_status.bmp");
    EXPECT_EQ(bar->m_icons.at(177)->m_pressedBitmap, "유저인터페이스\\menu_icon\\bt_status_press.bmp");
    EXPECT_EQ(bar->m_newIcons.at(461)->m_normalBitmap, "유저인터페이스\\menu_icon\\bt_mail_new.bmp");
}

TEST_F(UIMenuIconWndTest, MarksSwitchTheFoldedMenuButton) {
    UIMenuIconWnd* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(ShownMenuButton(*bar), 0);
    Mark(*bar, 179, 1);
    EXPECT_EQ(ShownMenuButton(*bar), 1);
    // Setting a mark twice keeps one entry, so the single clear further down is enough to empty
    // the list.
    Mark(*bar, 179, 1);
    EXPECT_EQ(bar->m_newMarks, (std::vector<int32_t>{179}));
    Mark(*bar, 461, 0);  // clearing an absent mark changes nothing
    EXPECT_EQ(bar->m_newMarks, (std::vector<int32_t>{179}));
    Mark(*bar, 179, 0);
    EXPECT_TRUE(bar->m_newMarks.empty());
    EXPECT_EQ(ShownMenuButton(*bar), 0);
    // Folded, no icon is shown.
    for (const auto& [id, icon] : bar->m_icons) EXPECT_EQ(icon->m_isShown, 0) << id;
}

TEST_F(UIMenuIconWndTest, UnfoldedTheMarkedEntriesShowTheirNewVariant) {
    UIMenuIconWnd* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    Mark(*bar, 458, 1);
    bar->SendMsg(nullptr, UIMenuIconWnd::kMsgToggle);
    Draw(*bar);
    EXPECT_EQ(ShownMenuButton(*bar), 2);
    // A marked entry swaps its plain icon for the new variant, and an unmarked one does the
    // reverse, so just one of the pair is shown.
    EXPECT_EQ(bar->m_icons.at(458)->m_isShown, 0);
    EXPECT_EQ(bar->m_newIcons.at(458)->m_isShown, 1);
    EXPECT_EQ(bar->m_icons.at(177)->m_isShown, 1);
    EXPECT_EQ(bar->m_newIcons.at(177)->m_isShown, 0);
    // Message 60 again folds the bar back to its first state.
    bar->SendMsg(nullptr, UIMenuIconWnd::kMsgToggle);
    Draw(*bar);
    EXPECT_FALSE(UIMenuIconWnd::IsMenuOpen());
    // The mark on 458 survived unfolding and folding, hence button 1 and not 0.
    EXPECT_EQ(ShownMenuButton(*bar), 1);
}

TEST_F(UIMenuIconWndTest, ANewBarKeepsTheUnfoldedStateButNotTheMarks) {
    UIMenuIconWnd* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    Mark(*bar, 179, 1);
    // Unfolds the bar by its own button instead of the toggle message.
    Press(*bar, UIMenuIconWnd::kMenuButtonId);
    g_windowMgr.RemoveAllWindows();
    // The first bar is gone with the other windows, so only the new pointer may be used from here
    // on.
    UIMenuIconWnd* again = OpenBar();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->m_newMarks.empty());
    EXPECT_EQ(ShownMenuButton(*again), 2);
}

TEST_F(UIMenuIconWndTest, AClickInTheFoldedTopStripPressesTheVisibleMenuButton) {
    UIMenuIconWnd* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    // Folded, the strip is the new-mark button's height (20) across the bar.
    EXPECT_EQ(bar->HitTest(bar->m_x + 200, bar->m_y + 19), bar->m_menuButton);
    // The strip covers rows 0 to 19, so row 20 is the first that hits nothing.
    EXPECT_EQ(bar->HitTest(bar->m_x + 200, bar->m_y + 20), nullptr);
    Mark(*bar, 181, 1);
    // Once a mark is set, the same strip answers with the button that is now visible.
    EXPECT_EQ(bar->HitTest(bar->m_x + 1, bar->m_y), bar->m_menuNewButton);
}

TEST_F(UIMenuIconWndTest, IconsToggleTheirWindowsAndClearTheirMarkWhenOpening) {
    UIMenuIconWnd* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    Mark(*bar, 177, 1);
    // The first press opens window 11 and clears the mark on 177; the second press closes the
    // window again.
    Press(*bar, 177);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(11));
    EXPECT_TRUE(bar->m_newMarks.empty());
    Press(*bar, 177);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(11));

    struct Case {
        int32_t icon;
        int32_t window;
    };
    // Icon ids and window ids are separate numbers: icon 180, for example, toggles window 10.
    const Case cases[] = {{180, 10}, {179, 8}, {181, 37}, {346, 321}, {204, 140}, {178, 155}, {496, 315}};
    for (const Case& c : cases) {
        Press(*bar, c.icon);
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(c.window)) << c.icon;
        Press(*bar, c.icon);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(c.window)) << c.icon;
        g_windowMgr.ProcessInput();
    }
}

TEST_F(UIMenuIconWndTest, TheBankAndAttendanceIconsSendTheirRequests) {
    GetClientState().m_aid = 0x01020304;
    UIMenuIconWnd* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    Press(*bar, 446);
    Press(*bar, 525);
    ASSERT_EQ(m_server.SentPackets().size(), 2u);
    // Numbers go out low byte first: the account value 0x01020304 ends the packet as 04 03 02 01.
    // The second packet holds no account value, only its two leading bytes and a 5.
    EXPECT_EQ(m_server.SentPackets()[0], (std::vector<uint8_t>{0xAB, 0x09, 0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ(m_server.SentPackets()[1], (std::vector<uint8_t>{0x68, 0x0A, 5}));
}

}  // namespace
