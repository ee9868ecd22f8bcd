/*
 * Feeds key presses to the global window manager g_windowMgr and checks which window, mode or edit
 * reacts. Most tests post key messages into a queued pump and drain it at once, so a press has
 * taken full effect when the helper returns; others call the manager directly to read its return
 * value. Windows opened through RecordingWindows log the messages they receive, and the tests
 * compare that log. The manager, mode host, client state and keyboard state are globals, so the
 * fixture resets them around each test. Numeric window ids matter: the manager picks its receiver
 * by id and open state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/MainWindow.h"
#include "platform/KeyboardState.h"
#include "platform/QueuedEventPump.h"
#include "platform/VirtualKeys.h"
#include "platform/WindowMessages.h"
#include "support/BodyMode.h"
#include "support/HotKeyScript.h"
#include "support/RecordingWindows.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

using testkit::RecordingWindow;
using testkit::ReceivedWindowMessage;

// Bit 30 of a key message's data says the key was already down before this message, which marks an
// auto-repeat on a key-down.
constexpr intptr_t kWasDown = intptr_t{1} << 30;

// Keys reach the manager the way the game gets them: key messages go into
// the event pump and the window procedure hands them on.
// Every letter key presses shortcut slot 9 (the shortcut window gets message 41).
constexpr const char* kSlotNineScript = R"(
function GetBehaviorOfHotKey2(set, key, modifier)
  if key >= 65 and key <= 90 then return 9 end
  return -1
end
)";

// Gives each test a fresh pump and cleared global state, plus helpers to press keys and read the
// log.
class UIWindowMgrKeysTest : public ::testing::Test {
protected:
    testkit::RecordingWindows m_windows;
    platform::QueuedEventPump m_pump;
    std::vector<int> m_modeMessages;

    UIWindowMgrKeysTest() {
        SetMainEventPump(&m_pump);
        g_modeHost.Reset();
        g_sysQuit = 0;
        ResetClientStateForTests();
        platform::GetKeyboardState().Clear();
    }
    // This body runs before the members are destroyed, so the manager drops its windows and the
    // pump pointer is cleared while m_windows and m_pump still exist.
    ~UIWindowMgrKeysTest() override {
        g_windowMgr.RemoveAllWindows();
        // The list of activated ids is emptied separately from the windows; -1 means no id is
        // left, which ends the loop.
        while (g_windowMgr.GetLastActiveWindowId() != -1)
            g_windowMgr.RemoveActiveWindowId(g_windowMgr.GetLastActiveWindowId());
        g_windowMgr.m_chatInputOpen = 0;
        g_windowMgr.m_changeChatMode = 0;
        g_windowMgr.ResetStandIns();
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
        SetMainEventPump(nullptr);
        platform::GetKeyboardState().Clear();
        // Nothing held: the captured key and modifier go back to none.
        g_windowMgr.TranslateHotKey(0, 0);
        ResetClientStateForTests();
    }

    // Runs `body` while a mode of `modeType` is the current mode.
    void InMode(int modeType, const std::function<void()>& body) {
        // The mode's messages are stored only after the body has returned, so tests must read
        // m_modeMessages after InMode or InGame, not inside the body.
        m_modeMessages = testkit::MessageIds(testkit::RunBodyInMode(modeType, [&](CMode&) { body(); }));
    }
    void InGame(const std::function<void()>& body) { InMode(MODE_GAME, body); }

    // A key-down; `scanCode` goes into bits 16 to 23 of the key data.
    void Press(uint32_t key, uint32_t scanCode = 0, bool repeat = false) {
        // The low word is a repeat count of 1. Press('S', 0x1F) gives 0x001F0001, and with
        // `repeat` set it gives 0x401F0001.
        const intptr_t data = static_cast<intptr_t>(scanCode << 16) + 1 + (repeat ? kWasDown : 0);
        m_pump.PostMessage({platform::WM_KEYDOWN, key, data});
        PumpWindowMessages();
    }
    void Release(uint32_t key) {
        m_pump.PostMessage({platform::WM_KEYUP, key, kWasDown | 1});
        PumpWindowMessages();
    }

    // Returns copies in arrival order, so a result stays valid after the log is cleared or grows.
    std::vector<ReceivedWindowMessage> MessagesTo(int32_t id) const {
        std::vector<ReceivedWindowMessage> found;
        for (const ReceivedWindowMessage& message : m_windows.log.messages) {
            if (message.windowId == id) found.push_back(message);
        }
        return found;
    }
    // A focusable control (an edit) in `parent`.
    RecordingWindow& AddEdit(UIWindow& parent, const std::string& name, int32_t x = 5, int32_t y = 5) {
        // With the default position, a second edit needs its own y: one at y 5 ends at 17, so one
        // at y 30 does not overlap it.
        RecordingWindow& edit = m_windows.AddChild(parent, name, x, y, 50, 12);
        edit.focusable = true;
        return edit;
    }
};

// ---- Translation of keys and modifiers ----

struct HotKeyCase {
    // One row of the translation table: the key and its data go in with the `held` keys down, and
    // the last three fields are what the manager must report. The rows use status 0 for Escape, 2
    // for a modifier alone, 3 for a refused pair and 4 for a usable key.
    uint32_t key;
    uint32_t keyData;
    std::vector<uint32_t> held;
    uint32_t capturedKey;
    uint32_t capturedModifier;
    int32_t status;
};

class UIWindowMgrHotKeyTest : public UIWindowMgrKeysTest, public ::testing::WithParamInterface<HotKeyCase> {};

TEST_P(UIWindowMgrHotKeyTest, KeyAndHeldModifierGiveTheCapturedKeyAndStatus) {
    const HotKeyCase& c = GetParam();
    // The held state is set directly, without key messages, so TranslateHotKey is the only manager
    // call that can change the captured values.
    for (uint32_t key : c.held) platform::GetKeyboardState().SetKeyHeld(key, true);
    EXPECT_EQ(g_windowMgr.TranslateHotKey(c.key, c.keyData), c.status);
    EXPECT_EQ(g_windowMgr.GetCapturedKey(), c.capturedKey);
    EXPECT_EQ(g_windowMgr.GetCapturedModifier(), c.capturedModifier);
}

constexpr uint32_t kAlt = platform::VK_MENU;
constexpr uint32_t kShift = platform::VK_SHIFT;
constexpr uint32_t kCtrl = platform::VK_CONTROL;
constexpr uint32_t kTab = platform::VK_TAB;

// For key 229 the scan code decides, but only with a repeat count of 1: 0x00100001 is scan code
// 0x10 and gives 'Q', while 0x00100002 has count 2 and stays 229. Scan code 0x02 has no mapping
// and stays 229 too. In a swapped pair the result no longer depends on which key came last:
// Control pressed while Tab is held and Tab pressed while Control is held both give key Tab with
// modifier Control.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIWindowMgrHotKeyTest,
    ::testing::Values(HotKeyCase{'A', 0x001E0001, {}, 'A', 0, 4},
                      // Escape ignores the modifiers.
                      HotKeyCase{platform::VK_ESCAPE, 0x00010001, {kShift}, platform::VK_ESCAPE, 0, 0},
                      // The input-method key gives the key of its scan code.
                      HotKeyCase{229, 0x00100001, {}, 'Q', 0, 4}, HotKeyCase{229, 0x00260001, {}, 'L', 0, 4},
                      HotKeyCase{229, 0x00320001, {}, 'M', 0, 4}, HotKeyCase{229, 0x00330001, {}, 188, 0, 4},
                      HotKeyCase{229, 0x00340001, {}, 190, 0, 4}, HotKeyCase{229, 0x00100002, {}, 229, 0, 4},
                      HotKeyCase{229, 0x00020001, {}, 229, 0, 4},
                      // Modifiers alone.
                      HotKeyCase{kTab, 0, {}, kTab, 0, 2}, HotKeyCase{kShift, 0, {kShift}, kShift, 0, 2},
                      HotKeyCase{kAlt, 0, {kAlt}, kAlt, 0, 2},
                      // Alt is taken before Shift, Shift before Control.
                      HotKeyCase{'A', 0, {kCtrl, kShift, kAlt}, 'A', kAlt, 4},
                      HotKeyCase{'A', 0, {kCtrl, kShift}, 'A', kShift, 4},
                      HotKeyCase{'A', 0, {kTab}, 'A', kTab, 4},
                      // Combinations that are not allowed.
                      HotKeyCase{kTab, 0, {kShift}, kTab, kShift, 3}, HotKeyCase{kTab, 0, {kAlt}, kTab, kAlt, 3},
                      HotKeyCase{kAlt, 0, {kTab}, kAlt, kTab, 3}, HotKeyCase{kShift, 0, {kTab}, kShift, kTab, 3},
                      HotKeyCase{kTab, 0, {kCtrl}, kTab, kCtrl, 4},
                      // Swapped pairs: the modifier becomes the key.
                      HotKeyCase{kAlt, 0, {kCtrl}, kCtrl, kAlt, 4}, HotKeyCase{kAlt, 0, {kShift}, kShift, kAlt, 4},
                      HotKeyCase{kCtrl, 0, {kShift}, kShift, kCtrl, 4},
                      HotKeyCase{kCtrl, 0, {kTab}, kTab, kCtrl, 4}));

TEST_F(UIWindowMgrKeysTest, HeldModifiersFollowTheKeyMessages) {
    InGame([&] {
        Press(kCtrl);
        Press(kAlt);
        // Alt is the second key down, yet Control is reported as the key: this is the swapped pair
        // from the table, reached here through real key messages.
        EXPECT_EQ(g_windowMgr.GetCapturedKey(), kCtrl);
        EXPECT_EQ(g_windowMgr.GetCapturedModifier(), kAlt);
        EXPECT_EQ(g_windowMgr.GetHotKeyStatus(), UIWindowMgr::kHotKeyKey);
        // Both modifiers must be released, or 'B' would be captured together with the one still
        // held.
        Release(kCtrl);
        Release(kAlt);
        Press('B');
        EXPECT_EQ(g_windowMgr.GetCapturedModifier(), 0u);
    });
}

TEST_F(UIWindowMgrKeysTest, SystemKeys) {
    // The accepted codes are Tab, Enter, Shift, Control, Alt, Caps Lock, Insert and the ends of
    // the F1 to F12 range, 112 and 123. The refused codes 111 and 124 lie just outside that range.
    for (uint32_t key : {9u, 13u, 16u, 17u, 18u, 20u, 45u, 112u, 123u}) EXPECT_TRUE(UIWindowMgr::IsSystemKey(key)) << key;
    for (uint32_t key : {8u, 27u, 32u, 46u, 111u, 124u, 65u}) EXPECT_FALSE(UIWindowMgr::IsSystemKey(key)) << key;
}

// ---- Tab ----

TEST_F(UIWindowMgrKeysTest, TabFocusesTheFirstControlOfTheBackmostShownWindowAndControlTabDoesNothing) {
    // Opened first, this window is the backmost one, so only its cleared shown flag makes Tab pass
    // over it.
    RecordingWindow& hidden = m_windows.Open(30, 0, 0, 100, 100, "hidden");
    AddEdit(hidden, "hiddenEdit");
    hidden.m_isShown = 0;
    RecordingWindow& back = m_windows.Open(31, 0, 0, 100, 100, "back");
    RecordingWindow& first = AddEdit(back, "first");
    RecordingWindow& second = AddEdit(back, "second", 5, 30);
    m_windows.Open(32, 0, 0, 100, 100, "front");

    // Control stays held during the next Tab, so no edit gets the focus. It is released afterwards
    // so that the following Tab counts as a plain one.
    Press(kCtrl);
    Press(kTab);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), nullptr);
    Release(kCtrl);

    Press(kTab);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), &first);
    Press(kTab);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), &second);
    // Past the last control the focus wraps to the first.
    Press(kTab);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), &first);
    // Shift+Tab goes backwards and wraps to the last.
    Press(kShift);
    // Shift is still down and the focus is on the first edit, so stepping backwards must wrap to
    // the second. Tab with Shift has status 3 in the translation table, yet it still moves the
    // focus.
    Press(kTab);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), &second);
}

TEST_F(UIWindowMgrKeysTest, TabGoesToTheWorldMapOrTheSkillListFirst) {
    RecordingWindow& window = m_windows.Open(31, 0, 0, 100, 100);
    AddEdit(window, "edit");
    // Window 37 takes Tab as a command with value 201, so the edit in window 31 never gets the
    // focus.
    m_windows.Open(37);
    Press(kTab);
    ASSERT_EQ(MessagesTo(37).size(), 1u);
    EXPECT_EQ(MessagesTo(37)[0].message, kWndMsgCommand);
    EXPECT_EQ(MessagesTo(37)[0].values[0], 201);

    // Window 37 is still open here. The world map window outranks it and gets value 177, and the
    // count for 37 stays at 1.
    m_windows.Open(UIWindowMgr::kWorldMapWnd);
    Press(kTab);
    ASSERT_EQ(MessagesTo(UIWindowMgr::kWorldMapWnd).size(), 1u);
    EXPECT_EQ(MessagesTo(UIWindowMgr::kWorldMapWnd)[0].values[0], 177);
    EXPECT_EQ(MessagesTo(37).size(), 1u);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), nullptr);
}

// ---- Enter ----

TEST_F(UIWindowMgrKeysTest, EnterPressesTheQuitWindowBeforeAFocusedChatInput) {
    RecordingWindow& chat = m_windows.Open(UIWindowMgr::kChatWnd, 0, 0, 200, 50);
    RecordingWindow& input = AddEdit(chat, "chatInput");
    m_windows.Open(48);
    // The chat input has the focus and is marked open, so it would be a candidate for Enter;
    // window 48 must still win.
    g_windowMgr.SetFocusEdit(&input);
    g_windowMgr.m_chatInputOpen = 1;
    InGame([&] { Press(platform::VK_RETURN); });
    ASSERT_EQ(MessagesTo(48).size(), 1u);
    EXPECT_EQ(MessagesTo(48)[0].message, kWndMsgEnter);
    // The edit was added without an id, so anything sent to it would be found under kNoWindowId.
    EXPECT_TRUE(MessagesTo(kNoWindowId).empty());
}

TEST_F(UIWindowMgrKeysTest, EnterFollowsThePriorityChain) {
    // Window 53 is opened first but gets nothing in either step, so opening order does not decide
    // who receives Enter.
    m_windows.Open(53);
    m_windows.Open(26);
    m_windows.Open(260);
    EXPECT_TRUE(g_windowMgr.PressEnter());
    // The combo box comes before the id-list combo window.
    ASSERT_EQ(m_windows.log.messages.size(), 1u);
    EXPECT_EQ(m_windows.log.messages[0].windowId, 26);
    EXPECT_EQ(m_windows.log.messages[0].message, kWndMsgEnter);

    g_windowMgr.DeleteWindow(26);
    // Clearing the log lets the next size check count only what the second Enter sent.
    m_windows.log.messages.clear();
    EXPECT_TRUE(g_windowMgr.PressEnter());
    ASSERT_EQ(m_windows.log.messages.size(), 1u);
    EXPECT_EQ(m_windows.log.messages[0].windowId, 260);
    // Window 260 gets message 19 instead of the Enter message. It is the same number the Down
    // arrow sends to window 17 in the arrow test.
    EXPECT_EQ(m_windows.log.messages[0].message, 19);
}

TEST_F(UIWindowMgrKeysTest, EnterInTheChatInputIsLeftToTheChatWindowInChatMode) {
    RecordingWindow& chat = m_windows.Open(UIWindowMgr::kChatWnd, 0, 0, 200, 50);
    RecordingWindow& input = AddEdit(chat, "chatInput");
    g_windowMgr.SetFocusEdit(&input);
    // With the chat mode flag set, PressEnter returns false and sends nothing, even though the
    // chat input has the focus. With the flag cleared, the same focus gives one Enter message and
    // true.
    g_windowMgr.m_changeChatMode = 1;
    EXPECT_FALSE(g_windowMgr.PressEnter());
    EXPECT_TRUE(m_windows.log.messages.empty());

    g_windowMgr.m_changeChatMode = 0;
    EXPECT_TRUE(g_windowMgr.PressEnter());
    ASSERT_EQ(m_windows.log.messages.size(), 1u);
    EXPECT_EQ(m_windows.log.messages[0].message, kWndMsgEnter);
}

TEST_F(UIWindowMgrKeysTest, EnterWithoutChainOrFocusGoesToEveryFrameWindow) {
    m_windows.Open(30).frameWnd = true;
    m_windows.Open(31);
    m_windows.Open(32).frameWnd = true;
    // The result is false although two windows got a message: sending to the frame windows does
    // not count as handling the key. Window 31 is not a frame window and is skipped.
    EXPECT_FALSE(g_windowMgr.PressEnter());
    ASSERT_EQ(m_windows.log.messages.size(), 2u);
    EXPECT_EQ(m_windows.log.messages[0].windowId, 30);
    EXPECT_EQ(m_windows.log.messages[1].windowId, 32);

    // Window 277 belongs to the chain, so it alone gets Enter, the result becomes true and the
    // frame windows are left out.
    m_windows.Open(277);
    m_windows.log.messages.clear();
    EXPECT_TRUE(g_windowMgr.PressEnter());
    ASSERT_EQ(m_windows.log.messages.size(), 1u);
    EXPECT_EQ(m_windows.log.messages[0].windowId, 277);
}

// ---- Escape ----

TEST_F(UIWindowMgrKeysTest, EscapeWithTheChatInputOpenInChatModeOnlyClosesIt) {
    RecordingWindow& chat = m_windows.Open(UIWindowMgr::kChatWnd, 0, 0, 200, 50);
    g_windowMgr.SetFocusEdit(&AddEdit(chat, "chatInput"));
    m_windows.Open(25);
    m_windows.Open(155);
    // Window 25 is tracked and window 155 is open, so an Escape that went past the chat input
    // would cancel the first or toggle the second. Both must stay untouched.
    g_windowMgr.PushActiveWindowId(25);
    g_windowMgr.m_chatInputOpen = 1;
    g_windowMgr.m_changeChatMode = 1;
    // Opening windows may already have logged redraw requests; after this only those caused by
    // Escape remain.
    m_windows.log.invalidated.clear();
    InGame([&] { Press(platform::VK_ESCAPE); });
    EXPECT_EQ(g_windowMgr.m_chatInputOpen, 0);
    EXPECT_EQ(m_windows.log.invalidated, std::vector<int32_t>{UIWindowMgr::kChatWnd});
    EXPECT_TRUE(MessagesTo(25).empty());
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(155));
}

TEST_F(UIWindowMgrKeysTest, EscapeOnAChatEditConfirmsItsParent) {
    RecordingWindow& chat = m_windows.Open(UIWindowMgr::kChatWnd, 0, 0, 200, 50);
    // The panel sits between the chat window and the edit, so the edit's parent is not the chat
    // window itself. That is the case in which Escape confirms the parent.
    RecordingWindow& panel = m_windows.AddChild(chat, "panel", 0, 30, 200, 20);
    RecordingWindow& input = AddEdit(panel, "chatInput");
    g_windowMgr.SetFocusEdit(&input);
    InGame([&] { Press(platform::VK_ESCAPE); });
    // The parent's confirmation, then the key shown to the focused edit (message 256).
    ASSERT_EQ(m_windows.log.messages.size(), 2u);
    EXPECT_EQ(m_windows.log.messages[1].message, 256);
    m_windows.log.messages.pop_back();
    EXPECT_EQ(m_windows.log.messages[0].windowId, panel.m_id);
    EXPECT_EQ(m_windows.log.messages[0].message, kWndMsgEnter);
    EXPECT_EQ(m_windows.log.messages[0].values[0], 1);

    // A parent moved off screen (x -100) is not confirmed.
    m_windows.log.messages.clear();
    // The focus is unchanged; only the panel's position makes the call return false.
    panel.m_x = -100;
    EXPECT_FALSE(g_windowMgr.ConfirmChatInputParent());
    EXPECT_TRUE(m_windows.log.messages.empty());
}

TEST_F(UIWindowMgrKeysTest, EscapeOnTheChatWindowsOwnInputSendsTheChatWindowNothing) {
    RecordingWindow& chat = m_windows.Open(UIWindowMgr::kChatWnd, 0, 0, 200, 50);
    // Here the edit is a direct child of the chat window, so its parent is the chat window, which
    // must not be confirmed.
    g_windowMgr.SetFocusEdit(&AddEdit(chat, "chatInput"));
    EXPECT_FALSE(g_windowMgr.ConfirmChatInputParent());
    EXPECT_TRUE(m_windows.log.messages.empty());
}

// A window id and the command value that Escape must send to it.
struct CancelCase {
    int32_t id;
    intptr_t code;
};

class UIWindowMgrEscapeCancelTest : public UIWindowMgrKeysTest, public ::testing::WithParamInterface<CancelCase> {};

// A listed window is asked to cancel by one command and stays open. Window 30 in a later test is
// not listed and is closed by the manager instead.
TEST_P(UIWindowMgrEscapeCancelTest, EscapeCancelsTheLastActivatedTrackedWindow) {
    const CancelCase& c = GetParam();
    m_windows.Open(c.id);
    g_windowMgr.PushActiveWindowId(c.id);
    InGame([&] { Press(platform::VK_ESCAPE); });
    ASSERT_EQ(m_windows.log.messages.size(), 1u);
    EXPECT_EQ(m_windows.log.messages[0].windowId, c.id);
    EXPECT_EQ(m_windows.log.messages[0].message, kWndMsgCommand);
    EXPECT_EQ(m_windows.log.messages[0].values[0], c.code);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(c.id));
}

// Ids 25, 41 and 44 are cancelled with value 170, and ids 132, 184 and 326 with value 186.
INSTANTIATE_TEST_SUITE_P(Ids, UIWindowMgrEscapeCancelTest,
                         ::testing::Values(CancelCase{25, 170}, CancelCase{41, 170}, CancelCase{44, 170},
                                           CancelCase{132, 186}, CancelCase{184, 186}, CancelCase{326, 186}));

TEST_F(UIWindowMgrKeysTest, CancelByIdAnswersForTheListedOpenWindowsOnly) {
    m_windows.Open(22);
    m_windows.Open(203);
    m_windows.Open(30);
    EXPECT_TRUE(g_windowMgr.CancelWindowById(22));
    EXPECT_TRUE(g_windowMgr.CancelWindowById(203));
    // Window 30 is open but not listed, and window 23 was never opened; both give false and add
    // nothing to the log. The two entries left are 170 for window 22 and 186 for window 203.
    EXPECT_FALSE(g_windowMgr.CancelWindowById(30));
    EXPECT_FALSE(g_windowMgr.CancelWindowById(23));
    ASSERT_EQ(m_windows.log.messages.size(), 2u);
    EXPECT_EQ(m_windows.log.messages[0].values[0], 170);
    EXPECT_EQ(m_windows.log.messages[1].values[0], 186);
}

TEST_F(UIWindowMgrKeysTest, EscapeClosesTheLastActivatedWindowElseTogglesTheEscapeOptions) {
    m_windows.Open(30);
    m_windows.Open(155);
    // Only window 30 is tracked. The first Escape therefore closes it and leaves window 155 alone.
    g_windowMgr.PushActiveWindowId(30);
    InGame([&] {
        Press(platform::VK_ESCAPE);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(30));
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(155));
        // With no open tracked window the options window toggles (closes here).
        Press(platform::VK_ESCAPE);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(155));
    });
}

TEST_F(UIWindowMgrKeysTest, EscapeDoesNotToggleTheOptionsWhileTheNpcDialogIsOpen) {
    m_windows.Open(16);
    m_windows.Open(155);
    // No window is tracked, so without window 16 this press would close window 155, as the second
    // Escape does in the test before.
    InGame([&] { Press(platform::VK_ESCAPE); });
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(155));
}

// ---- Typing, repeats, arrows, pages and screen keys ----

TEST_F(UIWindowMgrKeysTest, TypingFlagFollowsTheFocusInTheGame) {
    testkit::InstallHotKeyScript(kSlotNineScript);
    m_windows.Open(36);
    RecordingWindow& window = m_windows.Open(30, 0, 0, 100, 100);
    RecordingWindow& edit = AddEdit(window, "edit");
    InGame([&] {
        // Nothing has the focus, so 'A' (65) goes to the script, which answers 9, and window 36
        // gets its single message.
        Press('A');
        EXPECT_FALSE(g_windowMgr.IsTextEntry());
        g_windowMgr.SetFocusEdit(&edit);
        Press('A');
        EXPECT_TRUE(g_windowMgr.IsTextEntry());
        // A letter typed into the edit is not a hot key.
        EXPECT_EQ(MessagesTo(36).size(), 1u);
        // The edit keeps the focus, but its window is hidden, and that alone ends text entry.
        window.m_isShown = 0;
        Press('A');
        EXPECT_FALSE(g_windowMgr.IsTextEntry());
    });
    // Outside the game every key leaves the typing flag set.
    g_windowMgr.SetFocusEdit(nullptr);
    Press('A');
    EXPECT_TRUE(g_windowMgr.IsTextEntry());
}

TEST_F(UIWindowMgrKeysTest, AutoRepeatedKeysNeverReachTheHotKeys) {
    testkit::InstallHotKeyScript(kSlotNineScript);
    m_windows.Open(36);
    InGame([&] {
        // The data is 0x401F0001. The same key without bit 30, 0x001F0001, reaches the script and
        // window 36.
        Press('S', 0x1F, true);
        EXPECT_TRUE(MessagesTo(36).empty());
        Press('S', 0x1F);
        EXPECT_EQ(MessagesTo(36).size(), 1u);
    });
}

TEST_F(UIWindowMgrKeysTest, AHotKeyThatRanConsumesTheKey) {
    testkit::InstallHotKeyScript(kSlotNineScript);
    // A true result means the key was consumed. 'S' lies in the script's range of 65 to 90, and it
    // is consumed even though window 36 is not open. F5 (116) gets -1 from the script and stays
    // unconsumed.
    InGame([&] { EXPECT_TRUE(g_windowMgr.OnKeyEvent('S', 0x001F0001, 1)); });
    InGame([&] { EXPECT_FALSE(g_windowMgr.OnKeyEvent(platform::VK_F5, 0x003F0001, 1)); });
}

TEST_F(UIWindowMgrKeysTest, TheKeySettingsWindowKeepsTheKeyUnconsumed) {
    testkit::InstallHotKeyScript(kSlotNineScript);
    m_windows.Open(156);
    m_windows.Open(36);
    InGame([&] {
        Press(kShift);
        // With window 156 open the key is only captured: the script would answer 9 for 'K', but
        // window 36 gets nothing. The captured key and Shift can still be read after the mode has
        // ended.
        EXPECT_FALSE(g_windowMgr.OnKeyEvent('K', 0x00250001, 1));
    });
    EXPECT_FALSE(g_windowMgr.IsTextEntry());
    EXPECT_TRUE(MessagesTo(36).empty());
    EXPECT_EQ(g_windowMgr.GetCapturedKey(), static_cast<uint32_t>('K'));
    EXPECT_EQ(g_windowMgr.GetCapturedModifier(), kShift);
}

TEST_F(UIWindowMgrKeysTest, ArrowsGoToTheFirstOpenListElseToEveryFrameWindow) {
    m_windows.Open(30).frameWnd = true;
    Press(platform::VK_UP);
    Press(platform::VK_RIGHT);
    ASSERT_EQ(MessagesTo(30).size(), 2u);
    // The four arrows map to messages 18 for Up, 19 for Down, 20 for Left and 21 for Right.
    EXPECT_EQ(MessagesTo(30)[0].message, 18);
    EXPECT_EQ(MessagesTo(30)[1].message, 21);

    m_windows.Open(39);
    m_windows.Open(17);
    m_windows.Open(106);
    Press(platform::VK_DOWN);
    Press(platform::VK_LEFT);
    // Down and Left go to different lists: window 17 takes Down and window 106 takes Left. Window
    // 39 was opened before both and gets neither. Once a list takes the key, frame window 30 gets
    // nothing more, so its count stays at 2.
    ASSERT_EQ(MessagesTo(17).size(), 1u);
    EXPECT_EQ(MessagesTo(17)[0].message, 19);
    EXPECT_TRUE(MessagesTo(39).empty());
    ASSERT_EQ(MessagesTo(106).size(), 1u);
    EXPECT_EQ(MessagesTo(106)[0].message, 20);
    EXPECT_EQ(MessagesTo(30).size(), 2u);
}

TEST_F(UIWindowMgrKeysTest, PageKeysGoToTheActiveRootAndItsChildren) {
    RecordingWindow& root = m_windows.Open(30, 0, 0, 100, 100);
    m_windows.AddChild(root, "child", 0, 0, 10, 10);
    m_windows.Open(31);
    g_windowMgr.SetActiveRoot(&root);
    Press(platform::VK_NEXT);
    // Two messages mean the root and its child; window 31 is open but is not the active root. The
    // root's message comes first.
    ASSERT_EQ(m_windows.log.messages.size(), 2u);
    EXPECT_EQ(m_windows.log.messages[0].windowId, 30);
    EXPECT_EQ(m_windows.log.messages[0].message, kWndMsgPageDown);
    EXPECT_EQ(m_windows.log.messages[1].message, kWndMsgPageDown);
    Press(platform::VK_PRIOR);
    ASSERT_EQ(m_windows.log.messages.size(), 4u);
    EXPECT_EQ(m_windows.log.messages[2].message, kWndMsgPageUp);
}

TEST_F(UIWindowMgrKeysTest, PrintScreenAndScrollLockGoToTheCurrentModeOnFirstPress) {
    InGame([&] {
        // Windows reports Print Screen by a key-up only, so this test posts one instead of calling
        // Press.
        m_pump.PostMessage({platform::WM_KEYUP, platform::VK_SNAPSHOT, kWasDown | 1});
        PumpWindowMessages();
        Press(145);
        Press(145, 0, true);
    });
    // Print Screen gives one 68 and the first Scroll Lock (145) gives the other. The repeated
    // Scroll Lock adds none.
    EXPECT_EQ(m_modeMessages, (std::vector<int>{68, 68}));
}

// ---- The key bar ----

TEST_F(UIWindowMgrKeysTest, KeyBarKeysSelectShortcutSlotsByScanCode) {
    m_windows.Open(36);
    CClientState& state = GetClientState();
    // Outside battle mode the key bar ignores a valid scan code, returns false and sends nothing.
    EXPECT_FALSE(g_windowMgr.KeyBarByScanCode('Q', 0x00100001));
    EXPECT_TRUE(m_windows.log.messages.empty());

    state.m_battleMode = 1;
    g_windowMgr.KeyBarByScanCode('Q', 0x00100001);
    g_windowMgr.KeyBarByScanCode('L', 0x00260001);
    g_windowMgr.KeyBarByScanCode(190, 0x00340001);
    g_windowMgr.KeyBarByScanCode('P', 0x00190001);   // not on the bar
    g_windowMgr.KeyBarByScanCode('Q', 0x40100001);   // not a plain press
    g_windowMgr.KeyBarByChar('z');
    g_windowMgr.KeyBarByChar('<');
    ASSERT_EQ(m_windows.log.messages.size(), 5u);
    // The first number is the key's place in its row and the second is the row: 0 for the row of
    // Z, 1 for that of Q and 2 for that of A. 'L' is the ninth key of its row, hence {8, 2}, and
    // '<' shares the comma key, hence {7, 0}. 'P' is the tenth key of its row, past the last
    // place. The press with bit 30 set is skipped too.
    const std::vector<std::pair<intptr_t, intptr_t>> slots = {{0, 1}, {8, 2}, {8, 0}, {0, 0}, {7, 0}};
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(m_windows.log.messages[i].message, 41);
        EXPECT_EQ(m_windows.log.messages[i].values[0], slots[i].first) << i;
        EXPECT_EQ(m_windows.log.messages[i].values[1], slots[i].second) << i;
    }

    // Battle mode is still on, but the suspended flag blocks the bar, so the count stays at 5.
    state.m_battleModeSuspended = 1;
    g_windowMgr.KeyBarByScanCode('Q', 0x00100001);
    EXPECT_EQ(m_windows.log.messages.size(), 5u);
}

}  // namespace
