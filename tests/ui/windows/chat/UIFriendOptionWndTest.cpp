/*
 * Opens the whisper option window through the window manager and checks it against the client
 * state that it shows and edits. The tests set the three whisper options before the window is
 * made, then compare the boxes with them, or click the boxes and read the options back. Text is 6
 * pixels a character here, so the label widths can be worked out by hand. The last test follows
 * the window's place through a layout record that outlives the window itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "../NumberedMessageTable.h"
#include "../basic/BasicWindowTestSupport.h"
#include "app/CClientState.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/windows/chat/UIFriendOptionWnd.h"

namespace {

using basicwindowtest::BasicWindowTest;
using windowtest::M;

class FriendOptionWndTest : public BasicWindowTest {
protected:
    // Gives null when no window is made or when it has another class, so each test asserts the
    // pointer before using it.
    static UIFriendOptionWnd* OpenOptions() {
        return dynamic_cast<UIFriendOptionWnd*>(g_windowMgr.MakeWindow(UIFriendOptionWnd::kWindowId));
    }
};

TEST_F(FriendOptionWndTest, TheBoxesShowTheClientStateOptions) {
    CClientState& state = GetClientState();
    state.m_isShowWhisperWnd = 1;
    // The friend option differs from the other two, so a friend box that read either of them would
    // show the wrong state.
    state.m_isShowWhisperWnd_Friend = 0;
    state.m_isPlayWhisperOpenSound = 1;
    UIFriendOptionWnd* window = OpenOptions();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_width, 213);
    EXPECT_EQ(window->m_height, 90);
    const struct {
        UICheckBox* box;
        int32_t label;
        int32_t y;
        int32_t state;
    } boxes[] = {{window->m_everyWhisperBox, 361, 21, 1},
                 {window->m_friendWhisperBox, 359, 37, 0},
                 {window->m_soundBox, 362, 53, 1}};
    for (const auto& expected : boxes) {
        SCOPED_TRACE(expected.label);
        ASSERT_NE(expected.box, nullptr);
        EXPECT_EQ(expected.box->m_label, M(expected.label));
        EXPECT_EQ(expected.box->m_x, 6);
        EXPECT_EQ(expected.box->m_y, expected.y);
        // "m36x" is 4 characters of 6 pixels; 12 more for the picture.
        EXPECT_EQ(expected.box->m_width, 4 * 6 + 12);
        EXPECT_EQ(expected.box->m_height, 12);
        EXPECT_EQ(expected.box->m_state, expected.state);
    }
    EXPECT_TRUE(HasText(DrawnTexts(*window), M(355)));
}

TEST_F(FriendOptionWndTest, ALongLabelIsCutToTheWindowWidthLessFifteen) {
    struct Case {
        const char* name;
        int32_t characters;
        int32_t width;
    };
    // 213 - 15 = 198 is the widest box: a label of 31 characters (186 + 12)
    // just fits, longer ones are cut.
    const Case cases[] = {{"fits", 31, 198}, {"one over", 32, 198}, {"far over", 60, 198}, {"short", 10, 72}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteDataFile("msgStringTable.txt",
                      windowtest::NumberedMessageTable({{361, std::string(static_cast<size_t>(c.characters), 'w')}}));
        LoadMsgStringTable();
        // Without this the window of the previous case would still be open, with its box sized for
        // the old label.
        g_windowMgr.RemoveAllWindows();
        UIFriendOptionWnd* window = OpenOptions();
        ASSERT_NE(window, nullptr);
        // The width is characters * 6 + 12 up to the limit: 10 characters give 72, while 32 would
        // give 204 and are cut to 198.
        EXPECT_EQ(window->m_everyWhisperBox->m_width, c.width);
        EXPECT_LE(window->m_everyWhisperBox->m_x + window->m_everyWhisperBox->m_width, window->m_width);
    }
}

TEST_F(FriendOptionWndTest, TickingABoxChangesItsOptionAtOnce) {
    CClientState& state = GetClientState();
    state.m_isShowWhisperWnd = 0;
    state.m_isShowWhisperWnd_Friend = 1;
    state.m_isPlayWhisperOpenSound = 0;
    UIFriendOptionWnd* window = OpenOptions();
    ASSERT_NE(window, nullptr);
    auto clickBox = [this, window](const UICheckBox* box) {
        // Box coordinates are relative to the window, so the two are added; 2 pixels in from the
        // corner lies inside the 12 pixel high box.
        Click(window->m_x + box->m_x + 2, window->m_y + box->m_y + 2);
    };
    clickBox(window->m_everyWhisperBox);
    EXPECT_EQ(state.m_isShowWhisperWnd, 1);
    // Ticking the box for every whisper leaves the friend option at 1: the options do not exclude
    // each other.
    EXPECT_EQ(state.m_isShowWhisperWnd_Friend, 1);
    EXPECT_EQ(state.m_isPlayWhisperOpenSound, 0);
    clickBox(window->m_friendWhisperBox);
    EXPECT_EQ(state.m_isShowWhisperWnd_Friend, 0);
    clickBox(window->m_soundBox);
    EXPECT_EQ(state.m_isPlayWhisperOpenSound, 1);
    clickBox(window->m_everyWhisperBox);
    EXPECT_EQ(state.m_isShowWhisperWnd, 0);
    // A box message from anything that is not one of the three boxes changes nothing.
    window->SendMsg(nullptr, kWndMsgCommand, UIFriendOptionWnd::kBoxId, 1);
    EXPECT_EQ(state.m_isShowWhisperWnd, 0);
    EXPECT_EQ(state.m_isShowWhisperWnd_Friend, 0);
    EXPECT_EQ(state.m_isPlayWhisperOpenSound, 1);
}

TEST_F(FriendOptionWndTest, TheCloseButtonClosesTheWindow) {
    UIFriendOptionWnd* window = OpenOptions();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->m_closeButton, nullptr);
    EXPECT_EQ(window->m_closeButton->m_x, 213 - 14);
    Press(*window, kCloseButtonId);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIFriendOptionWnd::kWindowId));
}

TEST_F(FriendOptionWndTest, TheWindowReopensWhereItWasLeft) {
    // The reference points into the manager's layout, not into the window, so it stays usable
    // after RemoveAllWindows.
    WindowPlacement& record = g_windowMgr.GetWindowLayout().friendOptionWnd;
    UIFriendOptionWnd* window = OpenOptions();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_x, 200);
    EXPECT_EQ(window->m_y, 120);
    window->Move(400, 300);
    window->SaveInfo();
    EXPECT_EQ(record.Rect(), (PlacementRect{400, 300, 213, 90}));
    g_windowMgr.RemoveAllWindows();

    window = OpenOptions();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_x, 400);
    EXPECT_EQ(window->m_y, 300);
    g_windowMgr.RemoveAllWindows();

    // A record that does not fit the screen goes back to the default.
    record.SetRect({700, 300, 213, 90});
    // The right edge would be at 700 + 213 = 913. Both coordinates fall back, y as well, although
    // y 300 was accepted above.
    window = OpenOptions();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_x, 200);
    EXPECT_EQ(window->m_y, 120);
}

}  // namespace
