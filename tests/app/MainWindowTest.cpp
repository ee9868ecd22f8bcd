/*
 * Drives the main window's message procedure, its pump, its placement and its creation without a
 * real window. Tests call WndProc directly or queue messages for PumpWindowMessages, then read the
 * effects from process-wide objects such as g_sysQuit, g_mouse and g_windowMgr, and from objects
 * that record the system calls, boxes and opened pages. Those globals outlive a test, so the
 * MainWindowTest fixture resets them in its constructor and again in its destructor. The tests
 * near the end work in frames, a pump call followed by a mouse update, because button changes are
 * counted per frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/MainWindow.h"
#include "contents/userdata/CAccountLinkedUserDataMgr.h"
#include "framework/CLanguage.h"
#include "framework/CMouse.h"
#include "platform/KeyboardState.h"
#include "platform/PosixFileSystem.h"
#include "platform/QueuedEventPump.h"
#include "platform/RecordingRenderDevice.h"
#include "platform/ScriptedEventPump.h"
#include "platform/VirtualKeys.h"
#include "platform/Window.h"
#include "platform/WindowMessages.h"
#include "support/BodyMode.h"
#include "support/FakeTextInput.h"
#include "support/FakeTextRasterizer.h"
#include "support/ManualClock.h"
#include "support/RecordingMessageBoxes.h"
#include "support/RecordingProcessLauncher.h"
#include "support/HotKeyScript.h"
#include "support/RecordingWindows.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/windows/basic/UICandidateWnd.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

using platform::WindowMessage;

// Windows system command codes, which arrive in wParam. Windows uses the low four bits for itself,
// so the code has to be compared without them; a row below sends SC_MOVE | 0x2 for that reason.
constexpr uint32_t SC_MOVE = 0xF010;
constexpr uint32_t SC_SIZE = 0xF000;
constexpr uint32_t SC_MINIMIZE = 0xF020;
constexpr uint32_t SC_MAXIMIZE = 0xF030;
constexpr uint32_t SC_CLOSE = 0xF060;
constexpr uint32_t SC_KEYMENU = 0xF100;
constexpr uint32_t SC_RESTORE = 0xF120;
// Bit 30 of a key message's lParam: the key was down before.
constexpr intptr_t kWasDown = intptr_t{1} << 30;

// Records what the window procedure asks of the system.
class RecordingWindowSystem final : public MainWindowSystem {
public:
    intptr_t DefWindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        defaults.push_back({message, wParam, lParam});
        // Differs from the 0 and 1 that handled messages return, so a 77 from WndProc shows that
        // default processing was asked and its answer passed back.
        return 77;
    }
    void ShowWindow(Show command) override { shows.push_back(command); }
    void SetSystemCursorVisible(bool visible) override { cursorVisible.push_back(visible); }
    void ClipCursorToClient(bool clip) override { clips.push_back(clip); }
    void SetNormalPriority(bool normal) override { priorities.push_back(normal); }
    // The answer is set by a test through the field; it decides whether the end of a move or menu
    // loop makes the application active again.
    bool IsMinimisedBehindOther() override { return minimisedBehindOther; }

    std::vector<WindowMessage> defaults;
    std::vector<Show> shows;
    std::vector<bool> cursorVisible;
    std::vector<bool> clips;
    std::vector<bool> priorities;
    bool minimisedBehindOther = false;
};

// A window that records where it was asked to open.
class RecordingWindow final : public platform::Window {
public:
    bool Create(std::string_view title, int x, int y, int width, int height) override {
        // Fails before anything is recorded, so created keeps its start values.
        if (failCreate) return false;
        created = {std::string(title), x, y, width, height};
        open = true;
        return true;
    }
    // The recorded title and place stay readable after the window is gone.
    void Destroy() override { open = false; }
    bool IsOpen() const override { return open; }
    Size GetScreenSize() override { return screen; }
    Point GetPosition() const override { return {created.x, created.y}; }

    struct Created {
        std::string title;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    Created created;
    Size screen{1920, 1080};
    bool open = false;
    bool failCreate = false;
};

// The input-method candidate window: keeps a copy of every page it is given.
class CandidateWindow final : public testkit::RecordingWindow {
public:
    using RecordingWindow::RecordingWindow;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                     intptr_t a4) override {
        // a1 carries a pointer to the sender's page, which need not live on after the call, so the
        // page is copied. Messages of this and other kinds then go on to the base class.
        if (message == UIWindowMgr::kMsgCandidates)
            pages.push_back(*reinterpret_cast<const CandidatePage*>(a1));
        return RecordingWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }
    std::vector<CandidatePage> pages;
};

// Registers the window under the candidate window's id, so that the procedure finds this one open
// instead of making its own.
CandidateWindow* OpenCandidateWindow(testkit::RecordingWindows& windows) {
    auto* window = new CandidateWindow(windows.log);
    g_windowMgr.RegisterWindow(UIWindowMgr::kCandidateWnd, window);
    g_windowMgr.AddWindow(window);
    return window;
}

// Makes the chat window and gives its chat line the focus with `text` in it.
UIEditCtrl& FocusChatLine(const char* text) {
    auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.MakeWindow(UIWindowMgr::kChatWnd));
    // EXPECT and not ASSERT: a failed ASSERT returns without a value, which does not compile in a
    // function that returns a reference.
    EXPECT_NE(chat, nullptr);
    UIEditCtrl& line = *chat->GetInput(0);
    line.SetText(text);
    g_windowMgr.SetFocusEdit(&line);
    return line;
}

// The window procedure with every process-wide value it touches at its start
// value, the system and the launcher recorded.
class MainWindowTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the services are in place when the window
    // manager and the mode host are reset.
    MainWindowTest() {
        ResetClientStateForTests();
        g_windowMgr.ResetStandIns();
        g_windowMgr.m_chatInputOpen = 0;  // a chat window made by a test opens its input bar
        g_mouse = CMouse();
        g_sysQuit = 0;
        g_isAppActive = 1;
        g_restoreSurfacesReq = 0;
        g_modeHost.Reset();
        SetHomePage("");
        // The address of a member is stored globally, so the destructor has to take it back.
        SetMainWindowSystem(&m_system);
    }
    // Members are destroyed after this body, so m_system still exists here. A pump or a CLanguage
    // of a test was a local of its body and is gone by now; the globals that point to them are set
    // to null before anything below could use them.
    ~MainWindowTest() override {
        SetMainWindowSystem(nullptr);
        SetMainEventPump(nullptr);
        GetLanguageSettings().current = nullptr;
        CAccountLinkedUserDataMgr::DestroyInstance();
        // The device was opened from m_factory, so it is released while that member still exists.
        if (GetC3dDevice().IsOpen()) GetC3dDevice().Release();
        // OpenDevice switches calibration off for the whole process; this puts it back for later
        // tests.
        GetC3dDevice().SetCalibrationEnabled(true);
        g_sysQuit = 0;
        g_isAppActive = 1;
        g_windowMgr.ResetStandIns();
        g_windowMgr.m_chatInputOpen = 0;
        ResetClientStateForTests();
    }

    // Runs `body` while a mode of `modeType` is current; its messages land in m_modeMessages.
    void InMode(int modeType, const std::function<void()>& body) {
        // The mode itself is not passed on, since the bodies act through WndProc and the globals.
        m_modeMessages = testkit::MessageIds(testkit::RunBodyInMode(modeType, [&](CMode&) { body(); }));
    }

    // Opens the process-wide device full screen (flags 7) or in a window (6).
    void OpenDevice(bool fullScreen) {
        GetC3dDevice().SetCalibrationEnabled(false);
        // A failed ASSERT in this helper leaves the helper alone; the test body that called it
        // goes on.
        ASSERT_EQ(GetC3dDevice().Open(m_factory, DisplayModeDesc{640, 480, 32, 0}, fullScreen ? 7 : 6), 0);
    }

    testkit::ManualClock m_clock;
    testkit::RecordingMessageBoxes m_boxes;
    testkit::RecordingProcessLauncher m_launcher;
    testkit::FakeTextInput m_textInput;
    // The candidate window measures its candidates, the chat window its lines.
    testkit::FakeTextRasterizer m_rasterizer;
    platform::RecordingRenderDeviceFactory m_factory;
    // The chat window loads its bitmaps from a client folder.
    testkit::TempFolder m_client;
    // Takes its root from m_client, so it has to stay below that member.
    platform::PosixFileSystem m_files{m_client.Path()};
    // Holds pointers to the members above. Declared after them, it is built once they exist and
    // destroyed before they go; a service added here needs its object further up.
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock,
                                                          .messageBoxes = &m_boxes,
                                                          .files = &m_files,
                                                          .textInput = &m_textInput,
                                                          .text = &m_rasterizer,
                                                          .processes = &m_launcher}};
    RecordingWindowSystem m_system;
    std::vector<int> m_modeMessages;
};

TEST_F(MainWindowTest, CloseSetsTheQuitFlagAndQueuesTheAccountSaveWithoutDestroying) {
    ASSERT_TRUE(CAccountLinkedUserDataMgr::CreateInstance());
    // A loaded account record whose emotion texts were never stored: the save goes out.
    CAccountLinkedUserDataMgr::GetInstance()->m_loaded = true;
    SetHomePage("https://home.example/");

    // The 0 shows that the answer is not that of default processing, which on Windows would
    // destroy the window on WM_CLOSE.
    EXPECT_EQ(WndProc(platform::WM_CLOSE, 0, 0), 0);

    EXPECT_EQ(g_sysQuit, 1);
    EXPECT_EQ(CAccountLinkedUserDataMgr::GetInstance()->GetPendingSaveCount(), 1);
    // The home page opens only when the window is destroyed.
    EXPECT_TRUE(m_launcher.OpenedUrls().empty());
}

TEST_F(MainWindowTest, CloseOpensThePortalPageOnlyForServiceType11) {
    WndProc(platform::WM_CLOSE, 0, 0);
    EXPECT_TRUE(m_launcher.OpenedUrls().empty());

    // The first close opened nothing, so the one page counted below belongs to this service type.
    GetClientState().m_serviceType = 11;
    WndProc(platform::WM_CLOSE, 0, 0);
    ASSERT_EQ(m_launcher.OpenedUrls().size(), 1u);
    // rfind with position 0 can match at the very start alone, which makes it a prefix test; the
    // rest of the address is left open.
    EXPECT_EQ(m_launcher.OpenedUrls()[0].rfind("https://", 0), 0u);
}

TEST_F(MainWindowTest, DestroyOpensTheHomePageWhenOneIsConfigured) {
    // The fixture has set an empty home page, so the first destroy has nothing to open.
    EXPECT_EQ(WndProc(platform::WM_DESTROY, 0, 0), 0);
    EXPECT_TRUE(m_launcher.OpenedUrls().empty());

    SetHomePage("https://home.example/start");
    WndProc(platform::WM_DESTROY, 0, 0);
    EXPECT_EQ(m_launcher.OpenedUrls(), std::vector<std::string>{"https://home.example/start"});
}

TEST_F(MainWindowTest, HomePageIsCutToItsBuffer) {
    SetHomePage(std::string(400, 'a').c_str());
    EXPECT_EQ(GetHomePage().size(), kMaxHomePageLength);
    // Null counts as no home page and clears the text set before.
    SetHomePage(nullptr);
    EXPECT_TRUE(GetHomePage().empty());
}

TEST_F(MainWindowTest, CloseMainWindowPumpsDestroysAndOpensTheHomePage) {
    platform::QueuedEventPump pump;
    SetMainEventPump(&pump);
    RecordingWindow window;
    ASSERT_EQ(CreateMainWindow(window, MainWindowPlacement{}), 1);
    SetHomePage("https://home.example/");
    // Left waiting on purpose: nothing in this test pumps, so the empty queue afterwards shows
    // that CloseMainWindow did.
    pump.PostMessage({platform::WM_CLOSE, 0, 0});

    CloseMainWindow();

    EXPECT_EQ(g_sysQuit, 1);
    EXPECT_EQ(pump.Pending(), 0u);
    EXPECT_FALSE(window.IsOpen());
    // The window is a local of this test, so the global pointer must not keep its address.
    EXPECT_EQ(GetMainWindow(), nullptr);
    // One opening in all, although a close message and the destruction of the window both took
    // place.
    EXPECT_EQ(m_launcher.OpenedUrls().size(), 1u);
}

// defaultProcessing tells whether the command is passed on; the result is then 77, and otherwise
// the command is swallowed with 0.
struct SysCommandCase {
    uint32_t command;
    intptr_t lParam;
    bool fullScreen;
    bool defaultProcessing;
};

class MainWindowSysCommandTest : public MainWindowTest,
                                 public ::testing::WithParamInterface<SysCommandCase> {};

TEST_P(MainWindowSysCommandTest, FiltersSystemCommands) {
    const SysCommandCase& c = GetParam();
    OpenDevice(c.fullScreen);
    const intptr_t result = WndProc(platform::WM_SYSCOMMAND, c.command, c.lParam);
    EXPECT_EQ(m_system.defaults.size(), c.defaultProcessing ? 1u : 0u);
    EXPECT_EQ(result, c.defaultProcessing ? 77 : 0);
}

// Minimise and restore pass in a window and are swallowed in full screen; size and maximise are
// swallowed even in a window. SC_KEYMENU passes with lParam 32, the blank that opens the system
// menu together with Alt, and is swallowed with 0. The SC_MOVE row has a low bit set and must
// still be recognised.
INSTANTIATE_TEST_SUITE_P(
    Commands, MainWindowSysCommandTest,
    ::testing::Values(SysCommandCase{SC_MINIMIZE, 0, false, true},
                      SysCommandCase{SC_MINIMIZE, 0, true, false}, SysCommandCase{SC_RESTORE, 0, false, true},
                      SysCommandCase{SC_RESTORE, 0, true, false},
                      SysCommandCase{SC_MOVE | 0x2, 0, false, true}, SysCommandCase{SC_CLOSE, 0, true, true},
                      SysCommandCase{SC_KEYMENU, 32, false, true}, SysCommandCase{SC_KEYMENU, 32, true, true},
                      SysCommandCase{SC_KEYMENU, 0, false, false}, SysCommandCase{SC_SIZE, 0, false, false},
                      SysCommandCase{SC_MAXIMIZE, 0, false, false}));

TEST_F(MainWindowTest, PrintScreenReleaseReachesTheCurrentModeAsFirstPress) {
    InMode(MODE_LOGIN, [&] {
        // Windows reports the Print Screen key by its release, so the release has to do the work
        // of a press, even with bit 30 set. The release of an ordinary key after it adds no
        // message.
        WndProc(platform::WM_KEYUP, platform::VK_SNAPSHOT, kWasDown | 0x1);
        WndProc(platform::WM_KEYUP, 'A', kWasDown);
    });
    EXPECT_EQ(m_modeMessages, std::vector<int>{68});
}

TEST_F(MainWindowTest, KeyUpSendsTheQueuedStateRequestOnce) {
    // The first number of entry 2 is the waiting request. Sending it puts the number back to 0, so
    // a later key-up finds nothing to send.
    GetClientState().m_instantVar.m_map[2] = {5, 1};
    WndProc(platform::WM_KEYUP, 'A', kWasDown);
    EXPECT_EQ(GetClientState().m_instantVar.m_map[2].first, 0);
}

TEST_F(MainWindowTest, KeyDownGoesToTheVideoWindowAlone) {
    testkit::RecordingWindows windows;
    windows.Open(UIWindowMgr::kVideoWnd);
    windows.Open(UIWindowMgr::kWorldMapWnd);
    // The world map window and the focused line are here to show who does not get the key: the log
    // ends up with a single message, the one for the video window.
    UIEditCtrl& line = FocusChatLine("typed");
    WndProc(platform::WM_KEYDOWN, platform::VK_MENU, 0);
    ASSERT_EQ(windows.log.messages.size(), 1u);
    EXPECT_EQ(windows.log.messages[0].windowId, UIWindowMgr::kVideoWnd);
    EXPECT_EQ(windows.log.messages[0].message, 0);
    EXPECT_EQ(windows.log.messages[0].values[0], static_cast<intptr_t>(platform::VK_MENU));
    EXPECT_STREQ(line.GetText(), "typed");  // the key left the line alone
    // Empties the manager while the local recorder still exists, since the open windows log into
    // it.
    g_windowMgr.RemoveAllWindows();
}

// The script maps 'A' to shortcut slot 0 (the shortcut window gets message 41).
constexpr const char* kSlotZeroScript = R"(
function GetBehaviorOfHotKey2(set, key, modifier)
  if key == 65 then return 0 end
  return -1
end
)";

TEST_F(MainWindowTest, KeyDownFirstPressFollowsBit30) {
    testkit::InstallHotKeyScript(kSlotZeroScript);
    testkit::RecordingWindows windows;
    // Id 36 is the shortcut window, where the slot of a hot key arrives.
    windows.Open(36);
    InMode(MODE_GAME, [&] {
        WndProc(platform::WM_KEYDOWN, 'A', 0);
        // Stands for the repeats that Windows sends while a key is held down; if they counted, a
        // held hot key would fire over and over.
        WndProc(platform::WM_KEYDOWN, 'A', kWasDown);
    });
    // Only the first press reaches the hot keys.
    ASSERT_EQ(windows.log.messages.size(), 1u);
    EXPECT_EQ(windows.log.messages[0].message, 41);
    g_windowMgr.RemoveAllWindows();
}

TEST_F(MainWindowTest, KeyDownWithoutTextEntryResetsTheChatInput) {
    InMode(MODE_GAME, [&] {
        UIEditCtrl& line = FocusChatLine("typed");
        // Making the chat window opened the bar, so it has to be closed again to get the state
        // under test: a focused line without text entry.
        g_windowMgr.m_chatInputOpen = 0;  // the chat input bar is closed
        WndProc(platform::WM_KEYDOWN, 'A', 0);
        EXPECT_FALSE(g_windowMgr.IsTextEntry());
        EXPECT_STREQ(line.GetText(), "");

        // A key that a hot key used is done with.
        testkit::InstallHotKeyScript(kSlotZeroScript);
        // The same key once more, now mapped by the script. The text stays this time, so the reset
        // is skipped when a hot key has taken the key.
        line.SetText("typed");
        WndProc(platform::WM_KEYDOWN, 'A', 0);
        EXPECT_STREQ(line.GetText(), "typed");
    });
    g_windowMgr.RemoveAllWindows();
}

TEST_F(MainWindowTest, KeyDownInTheChatInputSelectsAKeyBarSlotAndStillEditsTheText) {
    CLanguage language;
    GetLanguageSettings().current = &language;
    language.InsertText("ab");
    testkit::RecordingWindows windows;
    testkit::RecordingWindow& chat = windows.Open(UIWindowMgr::kChatWnd, 0, 0, 200, 50);
    testkit::RecordingWindow& input = windows.AddChild(chat, "input", 5, 5, 100, 12);
    windows.Open(36);
    g_windowMgr.SetFocusEdit(&input);
    // The lParam sent below holds the repeat count 1 in its low word and the scan code 0x10 in
    // bits 16 to 23. The slot is chosen by that scan code and the caret moves by the virtual key,
    // so this one message can show both effects.
    GetClientState().m_battleMode = 1;

    // Home on the Q key's scan code: the shortcut window gets slot (0, 1).
    WndProc(platform::WM_KEYDOWN, platform::VK_HOME, 0x00100001);
    int anchor = -1;
    int caret = -1;
    language.GetSelection(anchor, caret);
    // Inserting ab left the caret at 2; Home has moved it to the start.
    EXPECT_EQ(caret, 0);
    // The key bar slot, then the key shown to the focused edit (message 256).
    ASSERT_EQ(windows.log.messages.size(), 2u);
    EXPECT_EQ(windows.log.messages[1].message, 256);
    // Removes the edit's message, so that one entry is left and the next press can be judged by
    // what it adds.
    windows.log.messages.pop_back();
    EXPECT_EQ(windows.log.messages[0].windowId, 36);
    EXPECT_EQ(windows.log.messages[0].message, 41);
    EXPECT_EQ(windows.log.messages[0].values[0], 0);
    EXPECT_EQ(windows.log.messages[0].values[1], 1);

    // Service type 15 has no key bar.
    GetClientState().m_serviceType = 15;
    WndProc(platform::WM_KEYDOWN, platform::VK_HOME, 0x00100001);
    // The slot message from before plus the key shown to the edit: no second slot message was
    // sent.
    ASSERT_EQ(windows.log.messages.size(), 2u);
    EXPECT_EQ(windows.log.messages[1].message, 256);
    g_windowMgr.RemoveAllWindows();
}

TEST_F(MainWindowTest, TheFocusedEditSeesAKeyFirstAndMayHoldItBack) {
    CLanguage language;
    GetLanguageSettings().current = &language;
    language.InsertText("ab");
    testkit::RecordingWindows windows;
    testkit::RecordingWindow& form = windows.Open(20, 0, 0, 200, 50);
    testkit::RecordingWindow& input = windows.AddChild(form, "input", 5, 5, 100, 12);
    g_windowMgr.SetFocusEdit(&input);

    // With the answer 3 the edit holds the key back, so the caret stays at 2, behind ab.
    input.answer = 3;
    WndProc(platform::WM_KEYDOWN, platform::VK_HOME, 0x00470001);
    int anchor = -1;
    int caret = -1;
    language.GetSelection(anchor, caret);
    EXPECT_EQ(caret, 2);
    ASSERT_EQ(windows.log.messages.size(), 1u);
    EXPECT_EQ(windows.log.messages[0].message, 256);
    EXPECT_EQ(windows.log.messages[0].values[0], static_cast<intptr_t>(platform::VK_HOME));
    // The edit gets lParam as it came, scan code and repeat count included.
    EXPECT_EQ(windows.log.messages[0].values[1], 0x00470001);

    // With the answer 0 the same key goes on to the language object, and Home takes effect.
    input.answer = 0;
    WndProc(platform::WM_KEYDOWN, platform::VK_HOME, 0x00470001);
    language.GetSelection(anchor, caret);
    EXPECT_EQ(caret, 0);
    g_windowMgr.RemoveAllWindows();
}

TEST_F(MainWindowTest, BattleModeClearsTheChatInputAfterAKey) {
    CLanguage language;
    GetLanguageSettings().current = &language;
    GetClientState().m_battleMode = 1;
    UIEditCtrl& line = FocusChatLine("typed");
    // Outside the game every key leaves the typing flag set.
    WndProc(platform::WM_KEYDOWN, 'A', 0);
    EXPECT_STREQ(line.GetText(), "");

    // While battle mode is suspended the same key leaves the text alone.
    GetClientState().m_battleModeSuspended = 1;
    line.SetText("typed");
    WndProc(platform::WM_KEYDOWN, 'A', 0);
    EXPECT_STREQ(line.GetText(), "typed");
    g_windowMgr.RemoveAllWindows();
}

TEST_F(MainWindowTest, KeyMessagesKeepTheHeldKeysUntilTheWindowIsDeactivated) {
    platform::KeyboardState& keys = platform::GetKeyboardState();
    // The keyboard state is process-wide, so keys held in an earlier test could otherwise count
    // here.
    keys.Clear();
    WndProc(platform::WM_KEYDOWN, platform::VK_CONTROL, 0x001D0001);
    // Windows reports Alt by WM_SYSKEYDOWN and not by WM_KEYDOWN, so both messages have to feed
    // the held keys.
    WndProc(platform::WM_SYSKEYDOWN, platform::VK_MENU, 0x20380001);
    EXPECT_TRUE(keys.IsKeyHeld(platform::VK_CONTROL));
    EXPECT_TRUE(keys.IsKeyHeld(platform::VK_MENU));
    WndProc(platform::WM_KEYUP, platform::VK_CONTROL, kWasDown | 0x1);
    EXPECT_FALSE(keys.IsKeyHeld(platform::VK_CONTROL));
    // Keys let go while another window has the keyboard send no key-up.
    WndProc(platform::WM_ACTIVATE, platform::WA_INACTIVE, 0);
    EXPECT_FALSE(keys.IsKeyHeld(platform::VK_MENU));
}

TEST_F(MainWindowTest, CharactersReachTheTextOnlyWhileTextEntryIsOn) {
    CLanguage language;
    GetLanguageSettings().current = &language;
    // In the game without a focused edit the typing flag goes off.
    InMode(MODE_GAME, [&] { WndProc(platform::WM_KEYDOWN, 'A', 0); });
    WndProc(platform::WM_CHAR, 'x', 0);
    EXPECT_EQ(language.GetText(), "");

    // Sent outside a mode this time, where a key switches text entry on again; the x that follows
    // therefore arrives.
    WndProc(platform::WM_KEYDOWN, 'A', 0);
    WndProc(platform::WM_CHAR, 'x', 0);
    EXPECT_EQ(language.GetText(), "x");

    testkit::RecordingWindows windows;
    // An open video window keeps characters from the text although text entry is still on.
    windows.Open(UIWindowMgr::kVideoWnd);
    WndProc(platform::WM_CHAR, 'y', 0);
    EXPECT_EQ(language.GetText(), "x");
}

TEST_F(MainWindowTest, CandidateWindowShowsThePageAroundTheSelection) {
    CLanguage language;
    GetLanguageSettings().current = &language;
    for (int index = 0; index < 20; ++index)
        m_textInput.candidates.candidates.push_back("c" + std::to_string(index));
    // With pages of 9, selection 12 lies on page 12 / 9 = 1 at place 12 % 9 = 3. That page runs
    // from c9 to c17, and 20 candidates end on page 19 / 9 = 2.
    m_textInput.candidates.selection = 12;
    m_textInput.candidates.pageSize = 9;

    testkit::RecordingWindows windows;
    CandidateWindow* window = OpenCandidateWindow(windows);
    WndProc(platform::WM_IME_NOTIFY, platform::IMN_OPENCANDIDATE, 0);

    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIWindowMgr::kCandidateWnd));
    ASSERT_EQ(window->pages.size(), 1u);
    const CandidatePage& page = window->pages[0];
    EXPECT_EQ(page.indexOnPage, 3);
    EXPECT_EQ(page.page, 1);
    EXPECT_EQ(page.lastPage, 2);
    EXPECT_EQ(page.countOnPage, 9);
    EXPECT_EQ(page.texts[0], "c9");
    EXPECT_EQ(page.texts[8], "c17");
    // An input-method message goes no further.
    EXPECT_TRUE(m_system.defaults.empty());

    WndProc(platform::WM_IME_NOTIFY, platform::IMN_CLOSECANDIDATE, 0);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIWindowMgr::kCandidateWnd));
}

TEST_F(MainWindowTest, LastCandidatePageHoldsTheRest) {
    CLanguage language;
    GetLanguageSettings().current = &language;
    for (int index = 0; index < 20; ++index)
        m_textInput.candidates.candidates.push_back("c" + std::to_string(index));
    // 19 / 9 = 2 and 19 % 9 = 1. Page 2 starts at candidate 18, so 20 - 18 = 2 candidates are left
    // for it.
    m_textInput.candidates.selection = 19;

    testkit::RecordingWindows windows;
    CandidateWindow* window = OpenCandidateWindow(windows);
    WndProc(platform::WM_IME_NOTIFY, platform::IMN_OPENCANDIDATE, 0);

    ASSERT_EQ(window->pages.size(), 1u);
    const CandidatePage& page = window->pages[0];
    EXPECT_EQ(page.indexOnPage, 1);
    EXPECT_EQ(page.page, 2);
    EXPECT_EQ(page.lastPage, 2);
    EXPECT_EQ(page.countOnPage, 2);
    EXPECT_EQ(page.texts[1], "c19");
    // Places behind the last candidate are blank.
    EXPECT_EQ(page.texts[2], "");
}

// Pages of nine, both numbers counted from 0: the page that holds the
// selection and the last page.
TEST_F(MainWindowTest, CandidatePagesAreCountedFromZero) {
    struct PageCase {
        int count;
        int selection;
        int page;
        int lastPage;
    };
    // Selections 8 and 9, and 17 and 18, lie on both sides of a page end. Nine candidates fill one
    // page, as 8 / 9 = 0, and the tenth starts a second one, as 9 / 9 = 1.
    constexpr PageCase kCases[] = {{20, 0, 0, 2}, {20, 1, 0, 2}, {20, 8, 0, 2}, {20, 9, 1, 2},
                                   {20, 17, 1, 2}, {20, 18, 2, 2}, {9, 8, 0, 0}, {10, 9, 1, 1},
                                   {1, 0, 0, 0}};
    CLanguage language;
    GetLanguageSettings().current = &language;
    testkit::RecordingWindows windows;
    CandidateWindow* window = OpenCandidateWindow(windows);
    for (const PageCase& test : kCases) {
        m_textInput.candidates.candidates.clear();
        for (int index = 0; index < test.count; ++index)
            m_textInput.candidates.candidates.push_back("c" + std::to_string(index));
        m_textInput.candidates.selection = test.selection;
        // The window stays open over the cases, so its pages are emptied for the count below to
        // mean this case alone.
        window->pages.clear();
        // A change of the list has to send a page just as the opening does.
        WndProc(platform::WM_IME_NOTIFY, platform::IMN_CHANGECANDIDATE, 0);
        ASSERT_EQ(window->pages.size(), 1u);
        EXPECT_EQ(window->pages[0].page, test.page) << test.count << " " << test.selection;
        EXPECT_EQ(window->pages[0].lastPage, test.lastPage) << test.count << " " << test.selection;
    }
}

// Without an open candidate window the factory makes one, which the
// closing notification removes again.
TEST_F(MainWindowTest, CandidateWindowIsMadeWhenNoneIsOpen) {
    CLanguage language;
    GetLanguageSettings().current = &language;
    m_textInput.candidates.candidates = {"c0", "c1"};

    WndProc(platform::WM_IME_NOTIFY, platform::IMN_OPENCANDIDATE, 0);
    const UIWindow* window = g_windowMgr.GetWindow(UIWindowMgr::kCandidateWnd);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_id, UIWindowMgr::kCandidateWnd);
    // The Korean list is one row, 34 pixels high.
    EXPECT_EQ(window->m_height, 34);
    // Both candidates are on the first page, which is the last one too.
    const auto* candidates = dynamic_cast<const UICandidateWnd*>(window);
    ASSERT_NE(candidates, nullptr);
    EXPECT_EQ(candidates->m_page, 0);
    EXPECT_EQ(candidates->m_lastPage, 0);

    WndProc(platform::WM_IME_NOTIFY, platform::IMN_CLOSECANDIDATE, 0);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIWindowMgr::kCandidateWnd));
    g_windowMgr.RemoveAllWindows();
}

TEST_F(MainWindowTest, MouseMessagesReachTheMouseAndDefaultProcessing) {
    WndProc(platform::WM_MOUSEMOVE, 0, platform::MakeLParam(120, 45));
    // The position is read after Update, as a frame would do it.
    g_mouse.Update();
    EXPECT_EQ(g_mouse.GetXPos(), 120);
    EXPECT_EQ(g_mouse.GetYPos(), 45);
    // The mouse takes note of the message without swallowing it.
    EXPECT_EQ(m_system.defaults.size(), 1u);
}

TEST_F(MainWindowTest, DeactivationClearsTheMouseAndActivationRequestsRestore) {
    WndProc(platform::WM_ACTIVATE, platform::WA_INACTIVE, 0);
    EXPECT_FALSE(g_mouse.IsInWindow());

    // WA_CLICKACTIVE, activation by a mouse click, counts as activation just as WA_ACTIVE does.
    EXPECT_EQ(WndProc(platform::WM_ACTIVATE, platform::WA_CLICKACTIVE, 0), 1);
    EXPECT_TRUE(g_mouse.IsInWindow());
    EXPECT_EQ(g_restoreSurfacesReq, 1);
}

TEST_F(MainWindowTest, FullScreenActivationMaximisesAndDeactivationMinimises) {
    OpenDevice(true);
    WndProc(platform::WM_ACTIVATE, platform::WA_ACTIVE, 0);
    // On Windows, WM_NCACTIVATE comes before WM_ACTIVATE and would have cleared this flag; no such
    // message is sent here, so it is cleared by hand.
    g_isAppActive = 0;
    WndProc(platform::WM_ACTIVATE, platform::WA_INACTIVE, 0);
    EXPECT_EQ(m_system.shows, (std::vector<MainWindowSystem::Show>{MainWindowSystem::Show::Maximize,
                                                                   MainWindowSystem::Show::Minimize}));
}

TEST_F(MainWindowTest, NonClientActivationSetsTheActivationFlag) {
    // With an exclusive mouse the cursor is tied to the client area, so the clip calls must follow
    // activation: released first, clipped again on return.
    GetClientState().m_mouseExclusive = 1;
    GetClientState().m_instantVar.m_map[2] = {7, 0};

    WndProc(platform::WM_NCACTIVATE, 0, 0);
    EXPECT_FALSE(IsAppActive());
    // Losing activation sends the waiting state request, as a key-up does.
    EXPECT_EQ(GetClientState().m_instantVar.m_map[2].first, 0);

    WndProc(platform::WM_NCACTIVATE, 1, 0);
    EXPECT_TRUE(IsAppActive());
    EXPECT_EQ(m_system.priorities, (std::vector<bool>{false, true}));
    EXPECT_EQ(m_system.clips, (std::vector<bool>{false, true}));
    // Both messages also reach default processing, which on Windows redraws the title bar as
    // active or inactive.
    EXPECT_EQ(m_system.defaults.size(), 2u);
}

TEST_F(MainWindowTest, MenuAndMoveLoopsFollowActivation) {
    // Windows runs a message loop of its own while the user drags the frame, so the application
    // counts as inactive until that loop ends.
    WndProc(platform::WM_ENTERSIZEMOVE, 0, 0);
    EXPECT_FALSE(IsAppActive());
    WndProc(platform::WM_EXITSIZEMOVE, 0, 0);
    EXPECT_TRUE(IsAppActive());

    // The flag is on at this point. The end of a menu loop works it out anew, so a window that is
    // minimised behind another one becomes inactive.
    m_system.minimisedBehindOther = true;
    WndProc(platform::WM_EXITMENULOOP, 0, 0);
    EXPECT_FALSE(IsAppActive());
}

TEST_F(MainWindowTest, SystemCursorIsHiddenOverTheGameArea) {
    // The Windows hit-test codes for the client area and the title bar, which WM_SETCURSOR carries
    // in the low word of lParam.
    constexpr int kHitClient = 1;
    constexpr int kHitCaption = 2;
    g_mouse.SetXPos(50);
    WndProc(platform::WM_SETCURSOR, 0, platform::MakeLParam(kHitClient, 0));
    WndProc(platform::WM_SETCURSOR, 0, platform::MakeLParam(kHitCaption, 0));
    EXPECT_EQ(m_system.cursorVisible, (std::vector<bool>{false, true}));
    // After the hit on the title bar the game's own pointer sits left of the picture, so it does
    // not show beside the system cursor.
    EXPECT_EQ(g_mouse.GetXPos(), -100);
}

TEST_F(MainWindowTest, InputMethodContextShowsNoWindowsOfItsOwn) {
    WndProc(platform::WM_IME_SETCONTEXT, 0, 0x7);
    ASSERT_EQ(m_system.defaults.size(), 1u);
    // The message goes on with changed values: wParam 0 becomes 1, and lParam 7 becomes 0. The
    // lParam bits name the input-method windows to show, so clearing them asks for none.
    EXPECT_EQ(m_system.defaults[0], (WindowMessage{platform::WM_IME_SETCONTEXT, 1, 0}));
}

TEST_F(MainWindowTest, UnexpectedMessagesGoToDefaultProcessing) {
    // A message number the procedure does not handle, with all bits of both values set, must pass
    // through and bring back the default answer.
    EXPECT_EQ(WndProc(0x7FFF, ~uintptr_t{0}, -1), 77);
    // The answer 1 tells Windows that the background is taken care of, so it does not paint over
    // the picture.
    EXPECT_EQ(WndProc(platform::WM_ERASEBKGND, 0, 0), 1);
}

struct PlacementCase {
    // In the rows below, the window size comes first, then the size of the previous run, a flag,
    // and the saved x and y, which may be absent.
    MainWindowPlacement placement;
    int expectedX;
    int expectedY;
};

class MainWindowPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(MainWindowPlacementTest, PlacesTheWindow) {
    const PlacementCase& c = GetParam();
    EXPECT_EQ(GetMainWindowPosition(c.placement, 1920, 1080), (std::array<int, 2>{c.expectedX, c.expectedY}));
}

// Centring is half the space left over: (1920 - 1024) / 2 = 448 and (1080 - 768) / 2 = 156. The
// two axes are settled apart: x 1500 + 1024 runs past 1920 and is centred, while y -40 becomes 0
// in the same row. With the flag true, the saved position is ignored for 0, 0. A width of 2560
// would give (1920 - 2560) / 2 = -320, which is raised to 0.
INSTANTIATE_TEST_SUITE_P(Positions, MainWindowPlacementTest,
                         ::testing::Values(
                             // The saved position is used when the size is the previous run's.
                             PlacementCase{{1024, 768, 1024, 768, false, 100, 50}, 100, 50},
                             // Without a saved position the window is centred.
                             PlacementCase{
                                 {1024, 768, 1024, 768, false, std::nullopt, std::nullopt}, 448, 156},
                             // Another size than last time: the saved position is ignored.
                             PlacementCase{{1280, 1024, 1024, 768, false, 100, 50}, 320, 28},
                             // Beyond the right edge: centred; negative: 0.
                             PlacementCase{{1024, 768, 1024, 768, false, 1500, -40}, 448, 0},
                             PlacementCase{{1024, 768, 1024, 768, true, 100, 50}, 0, 0},
                             // Larger than the screen: never negative.
                             PlacementCase{{2560, 1440, 0, 0, false, std::nullopt, std::nullopt}, 0, 0}));

TEST_F(MainWindowTest, CreateMainWindowOpensTheWindowAtItsPlace) {
    RecordingWindow window;
    MainWindowPlacement placement;
    placement.height = 600;  // below 664: 1024 x 768
    ASSERT_EQ(CreateMainWindow(window, placement), 1);
    EXPECT_EQ(window.created.title, "Morvania");
    EXPECT_EQ(window.created.width, 1024);
    EXPECT_EQ(window.created.height, 768);
    // (1920 - 1024) / 2, worked out from the replaced width and the screen size that
    // RecordingWindow reports.
    EXPECT_EQ(window.created.x, 448);
    EXPECT_EQ(GetMainWindow(), &window);
    // Takes the address of the local window out of the global before the window is destroyed.
    CloseMainWindow();
}

TEST_F(MainWindowTest, FailedCreationShowsTheBox) {
    RecordingWindow window;
    // Makes Create return false, which has to end in a result of 0 and a box.
    window.failCreate = true;
    EXPECT_EQ(CreateMainWindow(window, MainWindowPlacement{}), 0);
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].text, "Window Creation Failed");
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "ERROR");
}

TEST_F(MainWindowTest, PumpHandsEveryWaitingMessageToTheProcedure) {
    platform::QueuedEventPump pump;
    SetMainEventPump(&pump);
    pump.PostMessage({platform::WM_MOUSEMOVE, 0, platform::MakeLParam(3, 4)});
    pump.PostMessage({platform::WM_CLOSE, 0, 0});
    // One call is enough for both messages, as neither of them is a button change that would have
    // to wait for another frame.
    PumpWindowMessages();
    EXPECT_EQ(pump.Pending(), 0u);
    EXPECT_EQ(g_sysQuit, 1);
}

// ---- Mouse buttons: one change per button and frame ----

// One frame of a mode: the pump, then the mouse's per-frame update; the
// frame's left and right button states.
std::pair<int, int> MouseFrame() {
    // The order matters: Update turns what the pump has just handed over into the button states of
    // this frame.
    PumpWindowMessages();
    g_mouse.Update();
    return {g_mouse.GetLBtn(), g_mouse.GetRBtn()};
}

struct ButtonFramesCase {
    const char* name;
    std::vector<uint32_t> messages;  // all waiting before the first frame
    // Expected left and right states, one pair for each frame; the length also sets how many
    // frames are run.
    std::vector<std::pair<int, int>> frames;
};

class MainWindowButtonFramesTest : public MainWindowTest, public ::testing::WithParamInterface<ButtonFramesCase> {};

// The mouse makes one state per button and frame from what the pump handed
// it; a press and its release waiting together still show as pressed, then
// released (and a second quick press as a double click).
TEST_P(MainWindowButtonFramesTest, EveryButtonChangeShowsInItsOwnFrameInOrder) {
    const ButtonFramesCase& c = GetParam();
    platform::QueuedEventPump pump;
    SetMainEventPump(&pump);
    for (const uint32_t message : c.messages) pump.PostMessage({message, 0, platform::MakeLParam(10, 10)});
    std::vector<std::pair<int, int>> frames;
    // In these rows the last frame shows both buttons up, which proves that a released state lasts
    // a single frame.
    for (size_t frame = 0; frame < c.frames.size(); ++frame) frames.push_back(MouseFrame());
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(pump.Pending(), 0u);
}

// In the double-click row four changes of one button take four frames, and a fifth shows the
// button at rest. With both buttons, the two presses share the first frame because they concern
// different buttons; the left release would be a second change of the left one, so it waits, and
// the right release behind it waits too.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainWindowButtonFramesTest,
    ::testing::Values(
        ButtonFramesCase{"QuickLeftClick",
                         {platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP},
                         {{BTN_PRESSED, BTN_UP}, {BTN_RELEASED, BTN_UP}, {BTN_UP, BTN_UP}}},
        ButtonFramesCase{"QuickRightClick",
                         {platform::WM_RBUTTONDOWN, platform::WM_RBUTTONUP},
                         {{BTN_UP, BTN_PRESSED}, {BTN_UP, BTN_RELEASED}, {BTN_UP, BTN_UP}}},
        // The right press goes with the left one; the right release waits
        // behind the left release.
        ButtonFramesCase{"BothButtons",
                         {platform::WM_LBUTTONDOWN, platform::WM_RBUTTONDOWN, platform::WM_LBUTTONUP,
                          platform::WM_RBUTTONUP},
                         {{BTN_PRESSED, BTN_PRESSED}, {BTN_RELEASED, BTN_RELEASED}, {BTN_UP, BTN_UP}}},
        // The clock stands still: the second press is within the double-click time.
        ButtonFramesCase{"QuickDoubleClick",
                         {platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP, platform::WM_LBUTTONDOWN,
                          platform::WM_LBUTTONUP},
                         {{BTN_PRESSED, BTN_UP},
                          {BTN_RELEASED, BTN_UP},
                          {BTN_DBLCLK, BTN_UP},
                          {BTN_RELEASED, BTN_UP},
                          {BTN_UP, BTN_UP}}}),
    [](const ::testing::TestParamInfo<ButtonFramesCase>& param) { return std::string(param.param.name); });

TEST_F(MainWindowTest, MessagesBehindAHeldButtonMessageWaitWithIt) {
    platform::QueuedEventPump pump;
    SetMainEventPump(&pump);
    pump.PostMessage({platform::WM_MOUSEMOVE, 0, platform::MakeLParam(3, 4)});
    pump.PostMessage({platform::WM_LBUTTONDOWN, 0, platform::MakeLParam(3, 4)});
    // The second change of the left button, so the pump holds it back after the first frame. The
    // move to 30, 40 and the close stay behind it, which keeps the messages in order.
    pump.PostMessage({platform::WM_LBUTTONUP, 0, platform::MakeLParam(3, 4)});
    pump.PostMessage({platform::WM_MOUSEMOVE, 0, platform::MakeLParam(30, 40)});
    pump.PostMessage({platform::WM_CLOSE, 0, 0});

    EXPECT_EQ(MouseFrame(), std::make_pair(BTN_PRESSED, BTN_UP));
    // Still the place of the press; had the later move slipped past the held release, this would
    // be 30.
    EXPECT_EQ(g_mouse.GetXPos(), 3);
    EXPECT_EQ(g_sysQuit, 0) << "the close request came after the release";

    EXPECT_EQ(MouseFrame(), std::make_pair(BTN_RELEASED, BTN_UP));
    EXPECT_EQ(g_mouse.GetXPos(), 30);
    EXPECT_EQ(g_sysQuit, 1);
}

// A scripted run wraps the real queue: a press and release that arrive
// together through it are still two frames apart.
TEST_F(MainWindowTest, AQuickClickThroughTheInputScriptPumpIsNotLost) {
    // The script is empty, so the host has no step to follow, and its answers simply say that
    // nothing has happened yet.
    struct NoHost final : platform::InputScriptHost {
        bool IsMapEntered(const std::string&) override { return false; }
        bool HasShownChatLine(const std::string&) override { return false; }
        bool IsPlayerOnCell(int, int) override { return false; }
        bool IsItemOnCell(int, int) override { return false; }
        bool IsActorOnCell(int, int) override { return false; }
        bool IsCharacterSelectionShown() override { return false; }
        bool RequestScreenshot(const std::string&) override { return false; }
        bool IsScreenshotTaken() override { return false; }
        uint32_t NowMs() override { return 0; }
        void OnStepStarted(const platform::InputScriptStep&) override {}
        void OnStepFailed(const platform::InputScriptStep&, const std::string&) override {}
    } host;
    platform::QueuedEventPump inner;
    platform::ScriptedEventPump scripted(inner, {}, host);
    SetMainEventPump(&scripted);
    // Posted to the inner queue, so the messages have to pass through the scripted pump to reach
    // the window procedure.
    inner.PostMessage({platform::WM_LBUTTONDOWN, 0, 0});
    inner.PostMessage({platform::WM_LBUTTONUP, 0, 0});
    EXPECT_EQ(MouseFrame(), std::make_pair(BTN_PRESSED, BTN_UP));
    EXPECT_EQ(MouseFrame(), std::make_pair(BTN_RELEASED, BTN_UP));
}

// Changing the queue drops a message held back from the old one.
TEST_F(MainWindowTest, ANewQueueStartsWithoutTheOldQueuesHeldMessage) {
    platform::QueuedEventPump first;
    SetMainEventPump(&first);
    first.PostMessage({platform::WM_LBUTTONDOWN, 0, 0});
    first.PostMessage({platform::WM_LBUTTONUP, 0, 0});
    // After this frame the release is the message held back, and it belongs to the first queue.
    EXPECT_EQ(MouseFrame(), std::make_pair(BTN_PRESSED, BTN_UP));
    platform::QueuedEventPump second;
    SetMainEventPump(&second);
    second.PostMessage({platform::WM_CLOSE, 0, 0});
    // Runs one frame on the new queue; the old release must not turn up in it.
    MouseFrame();
    EXPECT_EQ(g_sysQuit, 1);
    // The release went with its queue, so the button still counts as down from the press and has
    // moved on from pressed to held.
    EXPECT_EQ(g_mouse.GetLBtn(), BTN_HELD);
}

}  // namespace
