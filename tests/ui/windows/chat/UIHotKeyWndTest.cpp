/*
 * Drives the hotkey window with simulated clicks and keys and checks what it shows, what it draws
 * and what it changes. An edit goes through two stages: it is first held in the window's
 * m_pendingEdits, which Shown sees, and reaches the client state, which InForce reads, only on OK.
 * Tests that may raise a modal box run their body inside InGame, where a test mode answers the box
 * during its update. The fixture installs the hotkey script and creates the managers before each
 * test, and clears the shared globals afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../ScreenFixture.h"
#include "../../controls/ControlTestSupport.h"
#include "../NumberedMessageTable.h"
#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/MainWindow.h"
#include "data/CUserHotkeyMgr.h"
#include "framework/CConfigMgr.h"
#include "platform/KeyboardState.h"
#include "platform/VirtualKeys.h"
#include "platform/WindowMessages.h"
#include "support/DiskFiles.h"
#include "support/HotKeyScript.h"
#include "support/SourceTree.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UITabControl.h"
#include "ui/controls/UITransBalloonText.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/windows/chat/UIHotKeyWnd.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

using windowtest::M;

// The game mode while a test body runs; a modal box that comes up is
// answered with `boxAnswer` and its text recorded.
class HotKeyWndTestMode : public CMode {
public:
    // Runs the body once and then stops the host, so that g_modeHost.Run comes back to the test. A
    // mode without a body just stops.
    int Run() override {
        if (body) body();
        g_modeHost.StopRunning();
        return 1;
    }
    void OnUpdate() override {
        if (!g_windowMgr.IsModalBoxOpen()) return;
        // This counts updates that find a box open, not boxes. A count of 1 for one question
        // relies on the answer closing the box before the next update.
        ++boxCount;
        g_windowMgr.m_modalAnswer = boxAnswer;
    }

    std::function<void()> body;
    // The same value as kAnswerNo, so a box nobody planned for is declined.
    int32_t boxAnswer = 173;
    int32_t boxCount = 0;
};

constexpr int32_t kHotKeyWndX = 100;
constexpr int32_t kHotKeyWndY = 128;
constexpr int32_t kAnswerYes = 172;
constexpr int32_t kAnswerNo = 173;

// Window 156 of the sample hotkey script, 460 x 470 and placed at (100, 128)
// of a 1024 x 768 layout, on a 1024 x 768 screen.
class UIHotKeyWndTest : public controltest::ControlTest {
protected:
    UIHotKeyWndTest() {
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable({{1489, "in use by %s"}}));
        LoadMsgStringTable();
        for (const char* name : {"btn_ok", "btn_cancel", "btn_reset", "btn_close"}) {
            for (const char* suffix : {".bmp", "_a.bmp", "_b.bmp"})
                WriteInterfaceBitmap(std::string(name) + suffix, 40, 20, 0x808080);
        }
        for (const char* piece : {"titlebar_left.bmp", "titlebar_mid.bmp", "titlebar_right.bmp"})
            WriteInterfaceBitmap(std::string("basic_interface/") + piece, 10, 17, 0x506070);
        // The user key file is kept in this directory; the restart test loads it from there after
        // OK.
        std::filesystem::create_directories(m_client.File("SaveData"));
        ResetClientStateForTests();
        EXPECT_TRUE(CUserHotkeyMgr::CreateInstance());
        EXPECT_TRUE(CConfigMgr::CreateInstance());  // the message boxes read it
        InstallScript();
        g_modeHost.Reset();
        g_sysQuit = 0;
        platform::GetKeyboardState().Clear();
        // Taking the lines empties the queue, so ChatLines later gives only what the test itself
        // caused.
        g_windowMgr.TakePendingChatLines();
    }
    ~UIHotKeyWndTest() override {
        // The windows go first, while the managers and the client state they work with still
        // exist.
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.ClearSavedWindowRects();  // closing saved their places
        g_windowMgr.TakePendingChatLines();
        g_windowMgr.m_changeChatMode = 0;
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
        platform::GetKeyboardState().Clear();
        g_windowMgr.TranslateHotKey(0, 0);
        ResetClientStateForTests();
        CUserHotkeyMgr::DestroyInstance();
        CConfigMgr::DestroyInstance();
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
    }

    static void InstallScript() {
        // In Lua a later definition of a global function replaces an earlier one, so the appended
        // GetWindowInfo is the one in force. It gives window 156 its size and place and four zeros
        // for other ids. The newline in front keeps it off the script's last line.
        testkit::InstallHotKeyScript(testkit::ReadDiskFile(testkit::SourcePath(
                                         "tools/sample-client/data/LuaFiles514/Lua Files/HotKey.lua")) +
                                     "\nfunction GetWindowInfo(id) if id == 156 then return 460, 470, 100, "
                                     "128 end return 0, 0, 0, 0 end\n");
    }

    // Runs `body` while the game mode is the current mode.
    void InGame(const std::function<void()>& body) {
        g_modeHost.SetModeFactory([&](int) -> std::unique_ptr<CMode> {
            auto mode = std::make_unique<HotKeyWndTestMode>();
            mode->body = body;
            mode->boxAnswer = m_boxAnswer;
            // A borrowed pointer: the host owns the mode, so BoxCount is meant to be called only
            // inside the body.
            m_mode = mode.get();
            return mode;
        });
        g_modeHost.Run(MODE_GAME, "test.rsw");
        // The factory holds references to this call's locals, so it must be gone before InGame
        // returns.
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
    }
    int32_t BoxCount() const { return m_mode->boxCount; }

    UIHotKeyWnd& Open() {
        auto* window = dynamic_cast<UIHotKeyWnd*>(g_windowMgr.MakeWindow(UIHotKeyWnd::kWindowId));
        EXPECT_NE(window, nullptr);
        Draw(*window);  // the title bar answers its height
        return *window;
    }

    // A click on row `row` of the left (column 0) or right column.
    void ClickEntry(const UIHotKeyWnd& window, int32_t row, int32_t column = 0) {
        // The right column starts at half the width: for 460 pixels the click lands at x 460 / 2 +
        // 60 = 290.
        const int32_t x = column == 0 ? 60 : window.m_width / 2 + 60;
        // Rows are 20 pixels high and the 10 aims at the middle of one: row 3 is hit 3 * 20 + 10 =
        // 70 pixels below the top of the list. The title height is known only after a draw, which
        // Open does.
        const int32_t y = window.m_titleHeight + window.m_tabHeight + window.m_listInset + row * 20 + 10;
        Frame({Move(-50, -50)});  // a second press on the same spot would be a double click
        Click(window.m_x + x, window.m_y + y);
    }
    void Press(uint32_t key, uint32_t modifier = 0) {
        // The modifier is only marked as held in the keyboard state; no key message is sent for
        // it. It is let go after the frame, so that the next Press starts without it.
        if (modifier != 0) platform::GetKeyboardState().SetKeyHeld(modifier, true);
        Frame({{platform::WM_KEYDOWN, key, 1}, {platform::WM_KEYUP, key, 1}});
        if (modifier != 0) platform::GetKeyboardState().SetKeyHeld(modifier, false);
    }
    // One more input pass: windows queued for removal go.
    void NextFrame() { Frame({}); }
    // Tab order is not set order: tabs 0, 1, 2 and 3 show the sets 0, 3, 1 and 2.
    static void SelectTab(UIHotKeyWnd& window, int32_t tab) { window.m_tabs->SelectTab(tab); }

    // What the window shows for an entry of a set: "key,modifier,key text,description".
    static std::string Shown(UIHotKeyWnd& window, int32_t set, int32_t entry) {
        CClientState::HOTKEY_RECORD record;
        // GetEntry includes the pending edits, so this can differ from InForce until OK. An entry
        // without a key reads "0,0,," and then its description.
        window.GetEntry(set, entry, record);
        return std::to_string(record.keyCode) + "," + std::to_string(record.modifier) + "," + record.keyName +
               "," + record.description;
    }
    static std::string InForce(int32_t set, int32_t position) {
        // Reads the client state and not the window; `position` is the place in the set's records,
        // which need not equal the index in the window's list.
        const CClientState::HOTKEY_RECORD record = GetClientState().GetHotKey(set, position);
        return std::to_string(record.keyCode) + "," + std::to_string(record.modifier) + "," + record.keyName +
               "," + record.description;
    }
    static std::vector<std::string> ChatLines() {
        std::vector<std::string> lines;
        for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines())
            lines.push_back(line.text);
        return lines;
    }
    void ClickButton(const UIWindow& window, int32_t id) {
        // Only direct children are searched, and the first one with the id is clicked in its
        // middle. GetGlobalCoor turns its place in the window into the screen place that Click
        // needs.
        for (const UIWindow* child : window.GetChildren()) {
            if (child->m_id != id) continue;
            int32_t x = 0;
            int32_t y = 0;
            child->GetGlobalCoor(x, y);
            Click(x + child->m_width / 2, y + child->m_height / 2);
            return;
        }
        ADD_FAILURE() << "no button " << id;
    }

    // InGame copies this into the mode when the mode is made, so a test has to set it before
    // calling InGame.
    int32_t m_boxAnswer = kAnswerNo;
    HotKeyWndTestMode* m_mode = nullptr;
};

TEST_F(UIHotKeyWndTest, IsMadeByIdWithTheScriptsSizeAndPlaceOnTheFirstTab) {
    testkit::ScreenFixture screen(1024, 768);
    UIHotKeyWnd& window = Open();
    EXPECT_EQ(window.m_width, 460);
    EXPECT_EQ(window.m_height, 470);
    EXPECT_EQ(window.m_x, kHotKeyWndX);
    EXPECT_EQ(window.m_y, kHotKeyWndY);
    // Asking for an open window again gives the same object, not a second one.
    EXPECT_EQ(g_windowMgr.MakeWindow(UIHotKeyWnd::kWindowId), &window);
    EXPECT_EQ(window.m_currentSet, 0);
    EXPECT_EQ(window.m_tabs->m_captions, (std::vector<std::string>{M(1491), M(3595), M(1492), M(1493)}));
    EXPECT_EQ(window.m_keyBalloon->m_isShown, 0);
}

TEST_F(UIHotKeyWndTest, AKeyPressedOnAnEntryIsPendingUntilOkAndHoldsAfterARestart) {
    testkit::ScreenFixture screen(1024, 768);
    InGame([&] {
        UIHotKeyWnd& window = Open();
        ClickEntry(window, 0);
        EXPECT_EQ(window.m_selected, 0);
        EXPECT_EQ(window.m_keyBalloon->m_isShown, 1);
        EXPECT_EQ(controltest::BalloonText(*window.m_keyBalloon), M(1486));

        Press('Q', platform::VK_CONTROL);
        // 'Q' is key code 81 and VK_CONTROL is 17. The client state checked next still has F1,
        // code 112.
        EXPECT_EQ(Shown(window, 0, 0), "81,17,Ctrl+Q,Skill bar 1 1");
        EXPECT_EQ(InForce(0, 0), "112,0,F1,Skill bar 1 1");

        ClickButton(window, UIHotKeyWnd::kOkId);
        // OK only queues the window for removal; this pass takes it away, so that GetWindow gives
        // null below.
        NextFrame();
    });
    EXPECT_EQ(g_windowMgr.GetWindow(UIHotKeyWnd::kWindowId), nullptr);
    EXPECT_EQ(CUserHotkeyMgr::GetInstance()->m_changeCount, 1);
    EXPECT_EQ(InForce(0, 0), "81,17,Ctrl+Q,Skill bar 1 1");
    EXPECT_EQ(ChatLines(), std::vector<std::string>{M(3572)});

    // A restart: a new manager and client state, the script from its
    // defaults, then the user key file as start-up runs it.
    ResetClientStateForTests();
    CUserHotkeyMgr::DestroyInstance();
    ASSERT_TRUE(CUserHotkeyMgr::CreateInstance());
    // The script's defaults have to be in place before the user key file is loaded over them; the
    // other way round they would replace the saved Ctrl+Q with F1.
    InstallScript();
    ASSERT_TRUE(GetClientState().LoadSavedSettingsScript("SaveData\\UserKeys_s"));
    EXPECT_EQ(InForce(0, 0), "81,17,Ctrl+Q,Skill bar 1 1");
    // The neighbouring entry still has its default key after the load.
    EXPECT_EQ(InForce(0, 1), "113,0,F2,Skill bar 1 2");
}

TEST_F(UIHotKeyWndTest, EscapeRemovesTheKeyAndRejectedKeysOnlyChangeThePrompt) {
    testkit::ScreenFixture screen(1024, 768);
    InGame([&] {
        UIHotKeyWnd& window = Open();
        ClickEntry(window, 2);
        Press(platform::VK_SHIFT);  // a modifier alone
        EXPECT_EQ(controltest::BalloonText(*window.m_keyBalloon), M(1487));
        EXPECT_EQ(window.m_keyBalloon->m_textColor, 0xFFFFu);
        EXPECT_EQ(Shown(window, 0, 2), "114,0,F3,Skill bar 1 3");

        // A rejected key leaves the entry selected, so Escape works on it without another click.
        // The edit clears the key code and key text but keeps the description.
        Press(platform::VK_ESCAPE);
        EXPECT_EQ(Shown(window, 0, 2), "0,0,,Skill bar 1 3");
        EXPECT_EQ(controltest::BalloonText(*window.m_keyBalloon), M(1486));
        EXPECT_EQ(InForce(0, 2), "114,0,F3,Skill bar 1 3");

        // Cancel drops the edit and keeps the window.
        ClickButton(window, UIHotKeyWnd::kCancelId);
        EXPECT_EQ(Shown(window, 0, 2), "114,0,F3,Skill bar 1 3");
        EXPECT_EQ(window.m_selected, -1);
        NextFrame();
        EXPECT_EQ(g_windowMgr.GetWindow(UIHotKeyWnd::kWindowId), &window);
    });
}

TEST_F(UIHotKeyWndTest, AKeyOfAnotherEntryIsMovedOnlyOnYes) {
    testkit::ScreenFixture screen(1024, 768);
    // Both answers run in one fixture. This works because OK is never pressed here, so the client
    // state still has the default keys when the second round starts.
    for (const int32_t answer : {kAnswerNo, kAnswerYes}) {
        SCOPED_TRACE(answer);
        m_boxAnswer = answer;
        InGame([&] {
            UIHotKeyWnd& window = Open();
            ClickEntry(window, 0);
            Press(platform::VK_F2);  // entry 1's key
            // The box has come and been answered by the time Press returns, so the count can be
            // checked at once.
            EXPECT_EQ(BoxCount(), 1);
            if (answer == kAnswerYes) {
                EXPECT_EQ(Shown(window, 0, 0), "113,0,F2,Skill bar 1 1");
                EXPECT_EQ(Shown(window, 0, 1), "0,0,,Skill bar 1 2");
            } else {
                EXPECT_EQ(Shown(window, 0, 0), "112,0,F1,Skill bar 1 1");
                EXPECT_EQ(Shown(window, 0, 1), "113,0,F2,Skill bar 1 2");
            }
            // The key the entry has now asks nothing.
            Press(answer == kAnswerYes ? platform::VK_F2 : platform::VK_F1);
            EXPECT_EQ(BoxCount(), 1);
            // The window is removed within the round, so that the next one opens a new window
            // without the pending edits of this one.
            g_windowMgr.DeleteWindow(UIHotKeyWnd::kWindowId);
            NextFrame();
        });
    }
}

TEST_F(UIHotKeyWndTest, TheOwnKeyOfTheEntryAsksNothing) {
    testkit::ScreenFixture screen(1024, 768);
    InGame([&] {
        UIHotKeyWnd& window = Open();
        ClickEntry(window, 4);
        Press(platform::VK_F5);
        EXPECT_EQ(BoxCount(), 0);
        EXPECT_EQ(Shown(window, 0, 4), "116,0,F5,Skill bar 1 5");
        // Pressing the key an entry already has stores no edit at all, rather than an edit with
        // the same value.
        EXPECT_TRUE(window.m_pendingEdits[0].empty());
    });
}

TEST_F(UIHotKeyWndTest, TheTwoSkillBarSetsShareKeysButAKeyTakenFromTheFirstLeavesBoth) {
    testkit::ScreenFixture screen(1024, 768);
    // Gives entry 2 of the second bar the key that entry 2 of the first bar has by default, so
    // that F3 has two owners before the window opens.
    ASSERT_TRUE(CUserHotkeyMgr::GetInstance()->ChangeHotkey(3, 2, platform::VK_F3, 0, "Skill bar 2 3"));
    m_boxAnswer = kAnswerYes;
    InGame([&] {
        UIHotKeyWnd& window = Open();
        SelectTab(window, 1);  // the second skill-bar set
        ASSERT_EQ(window.m_currentSet, 3);
        ClickEntry(window, 0);
        Press(platform::VK_F1);  // the first bar's key: no question
        EXPECT_EQ(BoxCount(), 0);
        EXPECT_EQ(Shown(window, 3, 0), "112,0,F1,Skill bar 2 1");

        SelectTab(window, 3);  // the emotion set
        ASSERT_EQ(window.m_currentSet, 2);
        ClickEntry(window, 0);
        Press(platform::VK_F3);
        // One question covers both owners, and the Yes takes F3 from each of them. The pending F1
        // of set 3 is not touched.
        EXPECT_EQ(BoxCount(), 1);
        EXPECT_EQ(Shown(window, 2, 0), "114,0,F3,Emotion 1");
        EXPECT_EQ(Shown(window, 0, 2), "0,0,,Skill bar 1 3");
        EXPECT_EQ(Shown(window, 3, 2), "0,0,,Skill bar 2 3");
        EXPECT_EQ(Shown(window, 3, 0), "112,0,F1,Skill bar 2 1");
    });
}

TEST_F(UIHotKeyWndTest, ResetPutsBackOnlyChangedDefaultsAndOkWritesThem) {
    testkit::ScreenFixture screen(1024, 768);
    CUserHotkeyMgr& manager = *CUserHotkeyMgr::GetInstance();
    // 'W' is key code 87 and 18 is Alt; the default of this entry is F4, code 115.
    ASSERT_TRUE(manager.ChangeHotkey(0, 3, 'W', 18, "Skill bar 1 4"));
    InGame([&] {
        UIHotKeyWnd& window = Open();
        ClickButton(window, UIHotKeyWnd::kResetId);
        // Only the entry that differs from its default gets an edit; the rest of the set adds
        // none.
        EXPECT_EQ(window.m_pendingEdits[0].size(), 1u);
        EXPECT_EQ(Shown(window, 0, 3), "115,0,F4,Skill bar 1 4");
        EXPECT_EQ(InForce(0, 3), "87,18,Alt+W,Skill bar 1 4");
        ClickButton(window, UIHotKeyWnd::kOkId);
        NextFrame();
    });
    EXPECT_EQ(InForce(0, 3), "115,0,F4,Skill bar 1 4");
    EXPECT_EQ(manager.m_changeCount, 1);
}

TEST_F(UIHotKeyWndTest, LongSetsArePagedAndARowOnPageTwoIsEntry36PlusTheRow) {
    testkit::ScreenFixture screen(1024, 768);
    InGame([&] {
        UIHotKeyWnd& window = Open();
        SelectTab(window, 2);  // the interface set: 52 entries
        ASSERT_EQ(window.m_currentSet, 1);
        EXPECT_TRUE(window.m_paging);
        // A page holds 36 entries, 18 rows in two columns, so 52 entries need two pages: 36 and
        // 16. Page numbers start at 1.
        EXPECT_EQ(window.m_pageCount, 2);
        // A button counts as usable when it is shown and not disabled, so the check accepts either
        // way of switching it off at the first page.
        EXPECT_FALSE(window.m_prevPageButton->m_isShown != 0 && !window.m_prevPageButton->m_disabled);
        EXPECT_TRUE(window.m_nextPageButton->m_isShown != 0 && !window.m_nextPageButton->m_disabled);

        window.SendMsg(nullptr, kWndMsgCommand, UIHotKeyWnd::kNextPageId);
        EXPECT_EQ(window.m_page, 2);
        EXPECT_TRUE(window.m_prevPageButton->m_isShown != 0 && !window.m_prevPageButton->m_disabled);
        EXPECT_FALSE(window.m_nextPageButton->m_isShown != 0 && !window.m_nextPageButton->m_disabled);

        // Row 3 of the left column on page two is entry 36 + 3 = 39.
        ClickEntry(window, 3);
        Press('K', platform::VK_CONTROL);
        // Pending edits are keyed by the position in the set's records, not by the index in the
        // list, so entry 39 is translated first; -1 means there is no such position.
        const int32_t position = GetClientState().GetHotKeyListPos(1, 39);
        ASSERT_NE(position, -1);
        ASSERT_EQ(window.m_pendingEdits[1].size(), 1u);
        EXPECT_EQ(window.m_pendingEdits[1].begin()->first, position);
        // "75,17,Ctrl+K" is 12 characters long, so the cut leaves the description out of the
        // comparison.
        EXPECT_EQ(Shown(window, 1, 39).substr(0, 12), "75,17,Ctrl+K");
    });
}

// The drawn list: key boxes in the set's colour, the selected entry's
// backing, the texts of the entries and the frame lines.
TEST_F(UIHotKeyWndTest, DrawsTheEntriesOfTheCurrentSet) {
    testkit::ScreenFixture screen(1024, 768);
    InGame([&] {
        UIHotKeyWnd& window = Open();
        ClickEntry(window, 1);
        Draw(window);
        const int32_t top = window.m_titleHeight + window.m_tabHeight + window.m_listInset;
        const int32_t half = window.m_width / 2;
        const auto rgb = [](uint32_t colorref) {
            // Swaps the red and blue bytes, as a COLORREF has red lowest and the pixel has it
            // highest: 0xFFEFD6 becomes 0xD6EFFF. Green stays where it is.
            return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
        };
        // Key box of entry 0 (left column) and of entry 18 (right column, row 0): none drawn there.
        EXPECT_EQ(Pixel(window, half - 40, top + 5) & 0xFFFFFF, rgb(0xFFEFD6));
        EXPECT_EQ(Pixel(window, half - 40, top + 20 + 5) & 0xFFFFFF, rgb(0xFFEFD6));
        // The selected entry's backing left of its key box, and not on entry 0.
        EXPECT_EQ(Pixel(window, 20, top + 20 + 5) & 0xFFFFFF, rgb(0xE1E1FF));
        EXPECT_NE(Pixel(window, 20, top + 5) & 0xFFFFFF, rgb(0xE1E1FF));
        // Underline and the line left of the key box.
        EXPECT_EQ(Pixel(window, half - 100, top + 19) & 0xFFFFFF, rgb(0xC0C0C0));
        EXPECT_EQ(Pixel(window, half - 81, top + 5) & 0xFFFFFF, rgb(0xC0C0C0));
        // The middle line of the list.
        EXPECT_EQ(Pixel(window, half, top + 300) & 0xFFFFFF, rgb(0xC0C0C0));

        // The texts are taken before another tab is selected, so they belong to the first set
        // alone.
        const std::vector<std::string> texts = TakeTextDraws();
        const auto drawn = [&](const std::string& prefix) {
            for (const std::string& text : texts) {
                // A drawn text is followed by "@" and its place. The "@" in the prefix ends the
                // text, so "Skill bar 1 1@" does not match the draw of "Skill bar 1 18".
                if (text.rfind(prefix, 0) == 0) return true;
            }
            return false;
        };
        EXPECT_TRUE(drawn("Skill bar 1 1@"));
        EXPECT_TRUE(drawn("F9@"));
        EXPECT_TRUE(drawn("Skill bar 1 18@"));
        EXPECT_TRUE(drawn(M(1518) + "@"));  // entries 9 to 17 have no key

        // The key boxes have a colour for each set; the same pixel is read again for set 3 here
        // and for set 2 below.
        SelectTab(window, 1);
        Draw(window);
        EXPECT_EQ(Pixel(window, half - 40, top + 5) & 0xFFFFFF, rgb(0xEFD6FF));
        SelectTab(window, 3);
        Draw(window);
        EXPECT_EQ(Pixel(window, half - 40, top + 5) & 0xFFFFFF, rgb(0xDFFFFE));
    });
}

TEST_F(UIHotKeyWndTest, TheCheckBoxSetsTheEnterToChatFlag) {
    testkit::ScreenFixture screen(1024, 768);
    // Set before the window is made, because the check box takes its first state from this flag.
    g_windowMgr.m_changeChatMode = 1;
    UIHotKeyWnd& window = Open();
    EXPECT_EQ(window.m_chatInputCheck->m_state, 1);
    // The flag follows the box at once, without OK, unlike the key edits.
    window.m_chatInputCheck->SetCheck(0);
    EXPECT_EQ(g_windowMgr.m_changeChatMode, 0);
    // A message 6 with id 198 from anyone else changes nothing.
    window.SendMsg(nullptr, kWndMsgCommand, UIHotKeyWnd::kChatInputCheckId, 1);
    EXPECT_EQ(g_windowMgr.m_changeChatMode, 0);
}

TEST_F(UIHotKeyWndTest, ClearingTheCheckBoxShowsTheChatInputAtOnce) {
    testkit::ScreenFixture screen(1024, 768);
    g_windowMgr.m_changeChatMode = 1;
    g_windowMgr.m_chatInputOpen = 0;
    auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.MakeWindow(UIWindowMgr::kChatWnd));
    ASSERT_NE(chat, nullptr);
    UIHotKeyWnd& window = Open();
    // With the box ticked the input stays closed and parked off the screen; only clearing it below
    // opens the input, moves it to x 110 and gives it the focus.
    window.m_chatInputCheck->SetCheck(1);
    EXPECT_EQ(g_windowMgr.m_chatInputOpen, 0);
    EXPECT_EQ(chat->GetInput(0)->m_x, -100);  // the input bar is parked
    window.m_chatInputCheck->SetCheck(0);
    EXPECT_EQ(g_windowMgr.m_chatInputOpen, 1);
    EXPECT_EQ(chat->GetInput(0)->m_x, 110);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), chat->GetInput(0));
    // The fixture's destructor resets m_changeChatMode but not this flag, so the test puts it back
    // itself.
    g_windowMgr.m_chatInputOpen = 0;
}

}  // namespace
