// The guild start panel, the guild name input in its two modes, the guild
// tips and the two reason inputs, made through the window manager's factory
// as the game makes them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../basic/BasicWindowTestSupport.h"
#include "GuildRequestLog.h"
#include "data/CGuildInfoStore.h"
#include "platform/KeyboardState.h"
#include "platform/VirtualKeys.h"
#include "platform/WindowMessages.h"
#include "support/DiskFiles.h"
#include "support/HotKeyScript.h"
#include "support/SourceTree.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStaticText.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/guild/UICreateGuildWnd.h"
#include "ui/windows/guild/UIGuildHelperWnd.h"
#include "ui/windows/guild/UIGuildReasonDescWnds.h"
#include "ui/windows/guild/UIGuildTipWnd.h"

namespace {

using basicwindowtest::BasicWindowTest;
using guildtest::GuildRequest;
using guildtest::GuildRequestLog;
using windowtest::M;

// These are the ids passed to MakeWindow, GetWindow and DeleteWindow. The name input and the
// disband form have separate ids but are the same class, told apart by m_mode.
constexpr int32_t kStartPanel = 212;
constexpr int32_t kNameInput = 213;
constexpr int32_t kTips = 214;
constexpr int32_t kDisbandForm = 215;
constexpr int32_t kLeaveReason = 75;
constexpr int32_t kExpelReason = 76;
// Chat lines in pure red, as GDI colours.
constexpr uint32_t kRed = 0x0000FF;

// The window manager, tip store and keyboard state are globals that outlive a test, so the fixture
// resets them around each test to keep results independent of the order the tests run in.
class GuildSideWindowsTest : public BasicWindowTest {
protected:
    GuildSideWindowsTest() {
        // The result is dropped on purpose: taking the lines empties the queue, so chat printed
        // before this test cannot show up in PrintedLines.
        g_windowMgr.TakePendingChatLines();
        g_guildTipStore = GuildTipStore();
    }
    ~GuildSideWindowsTest() override {
        g_guildTipStore = GuildTipStore();
        // A test may leave a key marked as held, as the Alt+G test does. The keyboard is cleared
        // before the translation below so that the translation runs with nothing held.
        platform::GetKeyboardState().Clear();
        g_windowMgr.TranslateHotKey(0, 0);
    }

    // Asks with GetWindow, which does not open the window. MakeWindow would create it and make the
    // answer true every time.
    static bool IsOpen(int32_t id) { return g_windowMgr.GetWindow(id) != nullptr; }
    // The chat lines printed so far as "text#colour".
    static std::vector<std::string> PrintedLines() {
        // Reading also empties the queue, so each call returns just the lines printed since the
        // previous one. A red line "Hi" comes back as "Hi#255", since 0x0000FF is 255 in decimal.
        std::vector<std::string> lines;
        for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines())
            lines.push_back(line.text + "#" + std::to_string(line.colour));
        return lines;
    }
    // Builds the expected value in the same "text#colour" form as PrintedLines, so the two can be
    // compared as plain strings.
    static std::string Line(int32_t message, uint32_t colour) {
        return M(message) + "#" + std::to_string(colour);
    }
    // Gives null when the window made for the id is of another class. If the window is already
    // open, the same object comes back.
    static UICreateGuildWnd* OpenNameInput(int32_t id) {
        return dynamic_cast<UICreateGuildWnd*>(g_windowMgr.MakeWindow(id));
    }
};

// ---- Creation through the factory ----

struct MadeWindowCase {
    int32_t id;
    int32_t width;
    int32_t height;
    // Expected top left corner in screen pixels right after creation, before anything moves the
    // window.
    int32_t x;
    int32_t y;
};

// An 800 x 600 screen: the 640 x 480 layout is centred by (80, 60) and the
// reason inputs' y is scaled by 600 / 480. The start panel then moves to its
// record, whose default is (230, 0).
TEST_F(GuildSideWindowsTest, TheFactoryMakesEachWindowAtItsSizeAndPlace) {
    // The name input's (280, 180) is (200, 120) in the 640 x 480 layout plus (80, 60). A reason
    // input has the same x, but its y is 120 * 600 / 480 = 150.
    const MadeWindowCase cases[] = {
        {kStartPanel, 200, 100, 230, 0},    {kNameInput, 150, 100, 280, 180},
        {kDisbandForm, 150, 100, 280, 180}, {kTips, 330, 230, 0, 0},
        {kLeaveReason, 280, 80, 280, 150},  {kExpelReason, 280, 80, 280, 150},
    };
    for (const MadeWindowCase& c : cases) {
        SCOPED_TRACE(c.id);
        UIWindow* window = g_windowMgr.MakeWindow(c.id);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_width, c.width);
        EXPECT_EQ(window->m_height, c.height);
        EXPECT_EQ(window->m_x, c.x);
        EXPECT_EQ(window->m_y, c.y);
        EXPECT_EQ(g_windowMgr.MakeWindow(c.id), window) << "an open window is only shown again";
        // Closing here lets the checks after the loop make new windows instead of getting these
        // back.
        g_windowMgr.DeleteWindow(c.id);
    }
    EXPECT_NE(dynamic_cast<UIGuildHelperWnd*>(g_windowMgr.MakeWindow(kStartPanel)), nullptr);
    EXPECT_EQ(OpenNameInput(kNameInput)->m_mode, UICreateGuildWnd::kCreateMode);
    EXPECT_EQ(OpenNameInput(kDisbandForm)->m_mode, UICreateGuildWnd::kDisbandMode);
    EXPECT_NE(dynamic_cast<UIGuildTipWnd*>(g_windowMgr.MakeWindow(kTips)), nullptr);
    EXPECT_NE(dynamic_cast<UIGuildBanReasonDescWnd*>(g_windowMgr.MakeWindow(kExpelReason)), nullptr);
    auto* leave = g_windowMgr.MakeWindow(kLeaveReason);
    EXPECT_NE(dynamic_cast<UIGuildLeaveReasonDescWnd*>(leave), nullptr);
    // The cast would also succeed if the expel class were a base of the leave class, so this pins
    // down that a leave window cannot be taken for an expel window.
    EXPECT_EQ(dynamic_cast<UIGuildBanReasonDescWnd*>(leave), nullptr);
}

struct PlacementCase {
    const char* name;
    // Written as x, y, width, height and put into the layout record before the panel is made.
    PlacementRect saved;
    int32_t x;
    int32_t y;
};

TEST_F(GuildSideWindowsTest, TheStartPanelTakesAValidSavedPlaceAndKeepsItsPlaceWhenClosed) {
    // Only the first rectangle is usable. In the third, 700 + 200 = 900 passes the 800 pixel
    // screen width. Each refused rectangle sends the panel to its default of (230, 0).
    const PlacementCase cases[] = {
        {"valid", {100, 50, 200, 100}, 100, 50},
        {"no size", {100, 50, 0, 0}, 230, 0},
        {"off the right edge", {700, 50, 200, 100}, 230, 0},
        {"negative y", {100, -1, 200, 100}, 230, 0},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        // This has to be a reference: closing the panel writes to the manager's own record, and a
        // copy would still hold the saved rectangle when it is checked below.
        WindowPlacement& record = g_windowMgr.GetWindowLayout().guildHelperWnd;
        record.SetRect(c.saved);
        UIWindow* panel = g_windowMgr.MakeWindow(kStartPanel);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->m_x, c.x);
        EXPECT_EQ(panel->m_y, c.y);
        // The new place differs from every saved place and from the default, so the record can
        // match it only if closing the panel stored it.
        panel->Move(120, 140);
        g_windowMgr.DeleteWindow(kStartPanel);
        // The size stored is the panel's own 200 x 100, even in the case where the saved size was
        // zero.
        EXPECT_EQ(record.Rect(), (PlacementRect{120, 140, 200, 100}));
    }
}

TEST_F(GuildSideWindowsTest, EachWindowDrawsItsTitleAndPrompt) {
    struct DrawCase {
        int32_t id;
        std::string title;
        // Left empty for a window whose prompt is not checked, which the loop tests before looking
        // for it.
        std::string prompt;
    };
    const DrawCase cases[] = {
        {kStartPanel, M(2074), At(M(2075), 15, 32)},
        {kNameInput, M(2076), At(M(2077), 16, 23)},
        {kDisbandForm, M(2088), At(M(2089), 16, 23)},
        {kTips, M(2078), ""},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.id);
        UIWindow* window = g_windowMgr.MakeWindow(c.id);
        ASSERT_NE(window, nullptr);
        const std::vector<std::string> draws = DrawnTexts(*window);
        EXPECT_TRUE(HasText(draws, c.title));
        if (!c.prompt.empty()) {
            EXPECT_TRUE(Has(draws, c.prompt));
        }
    }
    // The prompts of the reason inputs are held by a static text control of their own, so they are
    // read from that control and not from the drawn texts.
    auto* expel = dynamic_cast<UIGuildBanReasonDescWnd*>(g_windowMgr.MakeWindow(kExpelReason));
    auto* leave = dynamic_cast<UIGuildLeaveReasonDescWnd*>(g_windowMgr.MakeWindow(kLeaveReason));
    ASSERT_NE(expel, nullptr);
    ASSERT_NE(leave, nullptr);
    EXPECT_EQ(leave->m_prompt->GetText(), M(523));
    EXPECT_EQ(expel->m_prompt->GetText(), M(524));
}

// ---- How a player reaches the panel ----

// The sample client's key script binds Alt+G to the guild window: a player
// without a guild gets the start panel, and the key closes it again; a
// player in a guild does not.
TEST_F(GuildSideWindowsTest, SampleAltGOpensTheStartPanelOnlyForAPlayerWithoutAGuild) {
    // The binding comes from the sample client's real script, so changing Alt+G there changes the
    // outcome of this test.
    testkit::InstallHotKeyScript(testkit::ReadDiskFile(
        testkit::SourcePath("tools/sample-client/data/LuaFiles514/Lua Files/HotKey.lua")));
    m_windows.Open(UIWindowMgr::kBasicInfoWnd);
    // Alt is not an argument of TranslateHotKey, which gets just 'G' and 0 here, so it has to be
    // held in the shared keyboard state first.
    platform::GetKeyboardState().SetKeyHeld(platform::VK_MENU, true);
    ASSERT_EQ(g_windowMgr.TranslateHotKey('G', 0), UIWindowMgr::kHotKeyKey);

    EXPECT_TRUE(g_windowMgr.RunHotKeyBehavior(UIWindowMgr::kHotKeyKey));
    EXPECT_NE(dynamic_cast<UIGuildHelperWnd*>(g_windowMgr.GetWindow(kStartPanel)), nullptr);
    EXPECT_TRUE(g_windowMgr.RunHotKeyBehavior(UIWindowMgr::kHotKeyKey));
    EXPECT_FALSE(IsOpen(kStartPanel));

    // The panel was closed by the second key press, so finding it closed after the next one shows
    // that the key did not open it for a guild member.
    GetClientState().m_isInGuild = 1;
    EXPECT_TRUE(g_windowMgr.RunHotKeyBehavior(UIWindowMgr::kHotKeyKey));
    EXPECT_FALSE(IsOpen(kStartPanel));
}

// ---- The start panel's buttons ----

TEST_F(GuildSideWindowsTest, PanelButtonsToggleTheTipsAndTheNameInputBesideThePanel) {
    UIWindow* panel = g_windowMgr.MakeWindow(kStartPanel);
    ASSERT_NE(panel, nullptr);
    // Moving the panel off its default place shows that the input takes its position from the
    // panel and not from a fixed point.
    panel->Move(100, 40);

    Press(*panel, UIGuildHelperWnd::kCreateId);
    UIWindow* input = g_windowMgr.GetWindow(kNameInput);
    ASSERT_NE(input, nullptr);
    // The panel's x, its width of 200 and a gap of 2 put the input at x 302, with its top level
    // with the panel's.
    EXPECT_EQ(input->m_x, 100 + 200 + 2);
    EXPECT_EQ(input->m_y, 40);
    Press(*panel, UIGuildHelperWnd::kHelpId);
    EXPECT_TRUE(IsOpen(kTips));

    Press(*panel, UIGuildHelperWnd::kHelpId);
    EXPECT_FALSE(IsOpen(kTips));
    Press(*panel, UIGuildHelperWnd::kCreateId);
    EXPECT_FALSE(IsOpen(kNameInput));
}

TEST_F(GuildSideWindowsTest, PanelOkClosesTheTipsTheNameInputAndItself) {
    UIWindow* panel = g_windowMgr.MakeWindow(kStartPanel);
    ASSERT_NE(panel, nullptr);
    Press(*panel, UIGuildHelperWnd::kHelpId);
    Press(*panel, UIGuildHelperWnd::kCreateId);
    // Both windows must be open before OK is pressed, or the checks that they are closed would
    // pass without OK doing anything.
    ASSERT_TRUE(IsOpen(kTips));
    ASSERT_TRUE(IsOpen(kNameInput));

    Press(*panel, UIGuildHelperWnd::kOkId);
    EXPECT_FALSE(IsOpen(kTips));
    EXPECT_FALSE(IsOpen(kNameInput));
    EXPECT_FALSE(IsOpen(kStartPanel));
}

// ---- Dragging the panel with the mouse ----

TEST_F(GuildSideWindowsTest, OnlyTheTitleBarDragsThePanelAndTheNameInputFollowsFaded) {
    UIWindow* panel = g_windowMgr.MakeWindow(kStartPanel);
    ASSERT_NE(panel, nullptr);
    // With the panel at (200, 150), the mouse point (210, 180) used below is (10, 30) inside the
    // panel, and (210, 158) is (10, 8).
    panel->Move(200, 150);
    Press(*panel, UIGuildHelperWnd::kCreateId);
    UIWindow* input = g_windowMgr.GetWindow(kNameInput);
    ASSERT_NE(input, nullptr);

    // Below the title bar (y 30 of the panel): no drag.
    Frame({Move(210, 180), Message(platform::WM_LBUTTONDOWN)});
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
    EXPECT_EQ(input->m_targetAlpha, 255u);
    // The button is released so that the next button down counts as a new press in the title bar.
    Frame({Message(platform::WM_LBUTTONUP)});

    // In the title bar (y 8): the panel drags and the input fades to half.
    Frame({Move(210, 158), Message(platform::WM_LBUTTONDOWN)});
    EXPECT_EQ(g_windowMgr.GetCapture(), panel);
    EXPECT_EQ(input->m_targetAlpha, 128u);
    Frame({Move(290, 258)});
    // The exact distance dragged is left open. What matters is that the panel moved and that the
    // input still sits 2 pixels to its right at the same height.
    EXPECT_NE(panel->m_x, 200);
    EXPECT_EQ(input->m_x, panel->m_x + panel->m_width + 2);
    EXPECT_EQ(input->m_y, panel->m_y);
    Frame({Message(platform::WM_LBUTTONUP)});
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
    EXPECT_EQ(input->m_targetAlpha, 255u);
}

// ---- The guild name input ----

struct NameCase {
    const char* name;
    std::string typed;
    // Otherwise the number of the message expected in red in the chat, with no request sent.
    int32_t refusal;  // 0: sent
};

TEST_F(GuildSideWindowsTest, NamesAreCheckedBeforeTheCreateRequest) {
    // 23 letters are the longest name that fits a 24 byte field with its terminating zero. The
    // double-byte name is two characters in four bytes and must arrive unchanged.
    const NameCase cases[] = {
        {"empty", "", 2080},
        {"item link", "Our<ITEML>Guild", 2812},
        {"closing item link", "Guild</ITEML>", 2812},
        {"23 characters", std::string(23, 'g'), 0},
        {"plain", "Oak Hall", 0},
        {"double-byte", "\xB1\xE6\xB5\xE5", 0},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        GuildRequestLog log;
        // Run makes the logging mode current, calls the body from inside it and returns once that
        // mode has ended. A failing ASSERT in the lambda leaves the lambda alone, so the checks
        // after Run still execute.
        log.Run([&c] {
            UICreateGuildWnd* input = OpenNameInput(kNameInput);
            ASSERT_NE(input, nullptr);
            input->m_nameField->SetText(c.typed.c_str());
            Press(*input, UICreateGuildWnd::kOkId);
        });
        EXPECT_TRUE(IsOpen(kNameInput)) << "the input stays open for the server's answer";
        if (c.refusal != 0) {
            EXPECT_TRUE(log.requests.empty());
            EXPECT_EQ(PrintedLines(), (std::vector<std::string>{Line(c.refusal, kRed)}));
        } else {
            EXPECT_EQ(log.requests,
                      (std::vector<GuildRequest>{{GuildRequestLog::kModeMsgCreate, c.typed, {}}}));
            EXPECT_TRUE(PrintedLines().empty());
        }
        // The input stays open after OK, so it is closed here to give the next case a newly made
        // window.
        g_windowMgr.DeleteWindow(kNameInput);
    }
}

TEST_F(GuildSideWindowsTest, TheNameFieldKeepsTheRequestsTwentyFourByteFieldOnWholeCharacters) {
    GuildRequestLog log;
    // 22 letters and a double-byte character: the character would end at
    // byte 24 and is dropped whole.
    const std::string typed = std::string(22, 'a') + "\xB1\xE6";
    log.Run([&typed] {
        UICreateGuildWnd* input = OpenNameInput(kNameInput);
        ASSERT_NE(input, nullptr);
        input->m_nameField->SetText(typed.c_str());
        Press(*input, UICreateGuildWnd::kOkId);
    });
    ASSERT_EQ(log.requests.size(), 1u);
    // Cutting at 23 bytes would have left the lead byte 0xB1 at the end. The expected 22 letters
    // show that half a character is not sent.
    EXPECT_EQ(log.requests[0].text, std::string(22, 'a'));
}

TEST_F(GuildSideWindowsTest, TheDisbandFormSendsTheNameAndClosesAndEnterIsOk) {
    GuildRequestLog log;
    log.Run([] {
        UICreateGuildWnd* form = OpenNameInput(kDisbandForm);
        ASSERT_NE(form, nullptr);
        form->m_nameField->SetText("Oak Hall");
        // Enter reaches the form as a window message without a sender, and has to do the same as
        // pressing the OK button.
        form->SendMsg(nullptr, kWndMsgEnter);
    });
    EXPECT_EQ(log.requests, (std::vector<GuildRequest>{{GuildRequestLog::kModeMsgDisband, "Oak Hall", {}}}));
    EXPECT_FALSE(IsOpen(kDisbandForm));
}

TEST_F(GuildSideWindowsTest, CancelClosesEitherModeWithoutARequest) {
    for (const int32_t id : {kNameInput, kDisbandForm}) {
        SCOPED_TRACE(id);
        GuildRequestLog log;
        log.Run([id] {
            UICreateGuildWnd* input = OpenNameInput(id);
            ASSERT_NE(input, nullptr);
            // A valid name is typed first, so the absence of a request is due to Cancel and not to
            // the check for an empty name.
            input->m_nameField->SetText("Oak Hall");
            Press(*input, UICreateGuildWnd::kCancelId);
        });
        EXPECT_TRUE(log.requests.empty());
        EXPECT_FALSE(IsOpen(id));
    }
}

// ---- The guild tips ----

TEST_F(GuildSideWindowsTest, TipsShowEveryLineOfTheTipFileAndOnlyTheCloseButtonCloses) {
    // The file must exist before the window is made, because the viewer's lines are checked right
    // after creation.
    testkit::WriteDiskFile(m_client.File("GuildTip.txt"),
                           "Found a guild\nwith a name#Invite friends#left over");
    auto* tips = dynamic_cast<UIGuildTipWnd*>(g_windowMgr.MakeWindow(kTips));
    ASSERT_NE(tips, nullptr);
    // Each '#' ends a tip and a newline splits a tip into lines, so two tips give three items.
    // "left over" has no closing '#' and is not shown.
    EXPECT_EQ(tips->m_tipViewer->m_items,
              (std::vector<std::string>{"Found a guild", "with a name", "Invite friends"}));

    tips->SendMsg(nullptr, kWndMsgEscape);
    tips->SendMsg(nullptr, kWndMsgEnter);
    EXPECT_TRUE(IsOpen(kTips));
    Press(*tips, UIGuildTipWnd::kCloseId);
    EXPECT_FALSE(IsOpen(kTips));
}

TEST_F(GuildSideWindowsTest, TipsWithoutATipFileOpenEmpty) {
    auto* tips = dynamic_cast<UIGuildTipWnd*>(g_windowMgr.MakeWindow(kTips));
    ASSERT_NE(tips, nullptr);
    // This relies on the fixture having reset the tip store, since tips loaded by an earlier test
    // would otherwise still be there.
    EXPECT_TRUE(tips->m_tipViewer->m_items.empty());
}

// ---- The reason inputs ----

TEST_F(GuildSideWindowsTest, LeaveReasonGoesWithTheLeaveRequestAndTheWindowCloses) {
    GuildRequestLog log;
    log.Run([] {
        auto* window = dynamic_cast<UIGuildLeaveReasonDescWnd*>(g_windowMgr.MakeWindow(kLeaveReason));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_reasonField->m_maxLength, 39);
        window->m_reasonField->SetText("moving on");
        Press(*window, UIGuildLeaveReasonDescWnd::kOkId);
    });
    EXPECT_EQ(log.requests, (std::vector<GuildRequest>{{GuildRequestLog::kModeMsgLeave, "moving on", {}}}));
    EXPECT_FALSE(IsOpen(kLeaveReason));
}

TEST_F(GuildSideWindowsTest, ExpelReasonGoesWithTheMembersIdsAfterTheWindowCloses) {
    GuildRequestLog log;
    log.Run([] {
        auto* window = dynamic_cast<UIGuildBanReasonDescWnd*>(g_windowMgr.MakeWindow(kExpelReason));
        ASSERT_NE(window, nullptr);
        const int32_t ids[3] = {7001, 2000123, 150042};
        // The ids travel as a pointer cast to an integer, and must be set before Enter sends the
        // request. The array stays in scope until after that message.
        window->SendMsg(nullptr, UIGuildBanReasonDescWnd::kMsgMemberIds, reinterpret_cast<intptr_t>(ids));
        window->m_reasonField->SetText("spamming");
        window->SendMsg(nullptr, kWndMsgEnter);
    });
    // The log copies three ids from the first argument and the reason from the second while the
    // request is being sent, so they can still be compared after the window is gone.
    EXPECT_EQ(
        log.requests,
        (std::vector<GuildRequest>{{GuildRequestLog::kModeMsgExpel, "spamming", {7001, 2000123, 150042}}}));
    EXPECT_FALSE(IsOpen(kExpelReason));
}

TEST_F(GuildSideWindowsTest, CancellingAReasonSendsNothing) {
    for (const int32_t id : {kLeaveReason, kExpelReason}) {
        SCOPED_TRACE(id);
        GuildRequestLog log;
        log.Run([id] {
            UIWindow* window = g_windowMgr.MakeWindow(id);
            ASSERT_NE(window, nullptr);
            // The leave window's button id is used for both windows, so the expel window has to
            // answer to the same cancel id.
            Press(*window, UIGuildLeaveReasonDescWnd::kCancelId);
        });
        EXPECT_TRUE(log.requests.empty());
        EXPECT_FALSE(IsOpen(id));
    }
}

}  // namespace
