/*
 * Drives window 2, the login mode's choice list, through a real window manager and mode host, and
 * checks what it sends, stores, draws and closes. Tests that need a mode run their body inside a
 * scripted login mode, which collects the messages the window sends and hands them back once the
 * host has stopped. Modal boxes opened by such a body keep calling the mode's frame hook, and that
 * hook is how a test answers them while the click that opened the box is still in progress. The
 * remaining tests open the window directly. Settings go to an in-memory store owned by the
 * fixture, so a stored choice lasts no longer than one test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/ClientInfoConfig.h"
#include "framework/CConfigMgr.h"
#include "net/CReplayFileMgr.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SettingsStore.h"
#include "script/MsgStr.h"
#include "support/ScopedServices.h"
#include "ui/ScreenFixture.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIServerListBox.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/login/ButtonSound.h"
#include "ui/windows/login/UISelectServerWnd.h"

namespace {

using platform::RegistryRoot;

// The login mode while a test body runs: it records what it is sent, and
// each of its frames (the frames a modal box runs) calls `onFrame`.
class LoginScriptMode : public CMode {
public:
    // Runs the test body once and then asks the host to stop, so the host's run ends as soon as
    // the body returns. Frames happen only while the body itself causes them.
    int Run() override {
        if (body) body();
        g_modeHost.StopRunning();
        return 1;
    }
    void OnUpdate() override {
        // A modal loop that is never answered fails the test instead of hanging it.
        if (++frames > kFrameLimit) {
            ADD_FAILURE() << "the modal loop ran " << kFrameLimit << " frames";
            g_sysQuit = 1;
            return;
        }
        if (onFrame) onFrame();
    }
    // Keeps the message number and its first argument and drops the other three, so expectations
    // can't tell calls apart that differ only in those. The answer is 0 for every message.
    intptr_t SendMsg(int message, intptr_t arg1, intptr_t /*arg2*/, intptr_t /*arg3*/,
                     intptr_t /*arg4*/) override {
        sent.push_back({message, arg1});
        return 0;
    }
    // The factory calls this before the host runs the mode, so the body sees the chosen sub state
    // from its first line.
    void SetSubState(int subState) { m_subMode = subState; }

    // The count belongs to one mode object and isn't reset between boxes, so a body that opens
    // several shares one budget. Frame 1000 still calls the hook; frame 1001 records the failure
    // and raises the quit flag instead.
    static constexpr int kFrameLimit = 1000;

    struct Sent {
        int message;
        intptr_t a1;
        // Needed by the tests that compare whole vectors of sent messages: order, count, number
        // and argument must all agree.
        bool operator==(const Sent&) const = default;
    };
    int frames = 0;
    std::vector<Sent> sent;
    std::function<void()> body;
    std::function<void()> onFrame;
};

using Sent = LoginScriptMode::Sent;

// Window 2 made by the factory on a 640 x 480 screen, at (185, 220), inside
// a login mode, with a settings store, 40 x 20 button bitmaps and a message
// table that names the two titles and the exit question.
class UISelectServerWndTest : public controltest::ControlTest {
protected:
    static constexpr int32_t kLeft = 185;
    static constexpr int32_t kTop = 220;

    UISelectServerWndTest() {
        for (const char* base : {"btn_ok", "btn_cancel", "login_interface/btn_exit"}) {
            WriteInterfaceBitmap(std::string(base) + ".bmp", 40, 20, 0xFF3060A0);
        }
        // Writes one entry per id from 0 upward, each closed by '#', so the "-" fillers keep the
        // three real texts at the position that equals their id. The loop stops at the alternative
        // title, so an id above that one would get no entry.
        std::string table;
        for (int32_t id = 0; id <= UISelectServerWnd::kAlternativeTitleMsg; ++id) {
            const char* text = id == UISelectServerWnd::kExitQuestionMsg       ? "Quit?"
                               : id == UISelectServerWnd::kTitleMsg            ? "Servers"
                               : id == UISelectServerWnd::kAlternativeTitleMsg ? "Zones"
                                                                               : "-";
            table += std::string(text) + "#";
        }
        WriteDataFile("msgStringTable.txt", table);
        LoadMsgStringTable();
        GetClientState().m_serviceType = 0;
        // Modal boxes read the configuration.
        EXPECT_TRUE(CConfigMgr::CreateInstance());
    }
    // Undoes the global state the tests touch, since the window manager, mode host, quit flag,
    // message table, client state and configuration outlive the fixture. Windows go first, while
    // the message table and configuration are still in place. The quit flag must be cleared
    // because the frame limit may have raised it, which would otherwise carry over into the next
    // test.
    ~UISelectServerWndTest() override {
        g_windowMgr.RemoveAllWindows();
        // Pops the remembered active window ids one at a time until -1 reports that none is left.
        while (g_windowMgr.GetLastActiveWindowId() != -1)
            g_windowMgr.RemoveActiveWindowId(g_windowMgr.GetLastActiveWindowId());
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
        g_sysQuit = 0;
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
        ResetClientStateForTests();
        CConfigMgr::DestroyInstance();
    }

    // Runs `body` in the login mode; answers what the mode was sent.
    std::vector<Sent> RunInLoginMode(const std::function<void()>& body, std::function<void()> onFrame = {},
                                     int subState = 0) {
        // The factory lambda holds references to these locals and to the parameters, so it must be
        // taken out of the host before this function returns.
        std::vector<Sent> sent;
        bool ran = false;
        g_modeHost.SetModeFactory([&](int) -> std::unique_ptr<CMode> {
            auto mode = std::make_unique<LoginScriptMode>();
            mode->SetSubState(subState);
            mode->onFrame = onFrame;
            LoginScriptMode* self = mode.get();
            // The messages are copied out as the last step of the body, while the mode that holds
            // them still exists. A failed ASSERT inside the test's lambda leaves only that lambda:
            // the copy still happens and the caller's later checks still run.
            mode->body = [&, self] {
                ran = true;
                body();
                sent = self->sent;
            };
            return mode;
        });
        g_modeHost.Run(MODE_LOGIN, "login.rsw");
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
        // Catches a host that never got as far as the body; without it, a test expecting no
        // messages could pass without having tested anything.
        EXPECT_TRUE(ran);
        return sent;
    }

    // Window 2 configured as the login mode does, holding `rows` rows.
    static UISelectServerWnd* Open(int32_t answer, const char* valueName, int32_t rows) {
        auto* window = dynamic_cast<UISelectServerWnd*>(g_windowMgr.MakeWindow(UISelectServerWnd::kWindowId));
        // EXPECT with a separate return stands here because the ASSERT macros work only in
        // functions that return void. Callers therefore have to check for null themselves.
        EXPECT_NE(window, nullptr);
        if (window == nullptr) return nullptr;
        // Hands over two independent settings: the message number the mode will receive for a
        // choice, and the registry value name the choice is stored under. The name travels as a
        // raw pointer; the callers pass string literals, which stay valid for the whole run.
        window->SendMsg(nullptr, UISelectServerWnd::kMsgConfigure, answer,
                        reinterpret_cast<intptr_t>(valueName));
        for (int32_t row = 0; row < rows; ++row)
            window->GetListBox()->AddItem(("Row " + std::to_string(row)).c_str());
        return window;
    }

    // The id alone isn't enough: the list box and the OK button both carry 169. The cast to a
    // bitmap button picks the button, and the result is null if no button has the id.
    static UIWindow* Child(const UIWindow& window, int32_t id) {
        for (UIWindow* child : window.GetChildren()) {
            if (child->m_id == id && dynamic_cast<UIBitmapButton*>(child) != nullptr) return child;
        }
        return nullptr;
    }

    // A click on the middle of a button of the window.
    void ClickButton(const UIWindow& window, int32_t id) {
        const UIWindow* button = Child(window, id);
        ASSERT_NE(button, nullptr);
        // Child positions are relative to the window, and 20 and 10 are half of the 40 x 20
        // bitmaps. For OK at (189, 176) the click lands at 185 + 189 + 20 = 394 and 220 + 176 + 10
        // = 406.
        Click(window.m_x + button->m_x + 20, window.m_y + button->m_y + 10);
    }

    // The screen point of a list row (rows are 16 pixels high).
    static int32_t RowY(int32_t row) { return kTop + 22 + row * 16 + 8; }

    bool IsOpen() const { return g_windowMgr.GetWindow(UISelectServerWnd::kWindowId) != nullptr; }

    // Empty when nothing is stored under the name, which lets tests tell "never written" from a
    // stored 0.
    std::optional<uint32_t> Saved(const char* name) const {
        return platform::ReadDword(m_store, RegistryRoot::LocalMachine, kProductRegistryKey, name);
    }
    // Creates the key before writing the value. Tests that don't call this start with a store that
    // lacks even the key.
    void Save(const char* name, uint32_t value) {
        ASSERT_TRUE(m_store.CreateKey(RegistryRoot::LocalMachine, kProductRegistryKey));
        ASSERT_TRUE(
            platform::WriteDword(m_store, RegistryRoot::LocalMachine, kProductRegistryKey, name, value));
    }

    testkit::ScreenFixture m_screen{640, 480};
    // Must stay declared before the services below, which take its address: members are built in
    // this order and destroyed in reverse, so the store outlives its use.
    platform::MemorySettingsStore m_store;
    testkit::ScopedServices m_settings{platform::Services{.settings = &m_store}};
};

TEST_F(UISelectServerWndTest, TheFactoryMakesTheListWindowWithItsControls) {
    UISelectServerWnd* window = Open(10003, "NUMSERVER", 0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_x, kLeft);
    EXPECT_EQ(window->m_y, kTop);
    EXPECT_EQ(window->m_defPushId, 169);
    EXPECT_EQ(window->m_defCancelPushId, kNoWindowId);

    const UIServerListBox* list = window->GetListBox();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_id, 169);
    EXPECT_EQ(list->m_x, 12);
    EXPECT_EQ(list->m_y, 22);
    EXPECT_EQ(list->m_width, 256);
    EXPECT_EQ(list->m_height, 145);
    EXPECT_EQ(list->m_backColorR, 240);
    EXPECT_EQ(list->m_transparent, 0);

    struct Place {
        int32_t id;
        int32_t x;
        int32_t y;
    };
    // The exit button lies beyond the 280-wide window; the replay button
    // lies outside it for good.
    for (const Place& place :
         {Place{169, 189, 176}, Place{170, 234, 176}, Place{206, 434, 176}, Place{385, -100, -100}}) {
        SCOPED_TRACE(place.id);
        const UIWindow* button = Child(*window, place.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->m_x, place.x);
        EXPECT_EQ(button->m_y, place.y);
    }
}

// One starting state, stored value plus service type, and the row that should end up selected in a
// list of six.
struct PreselectCase {
    const char* name;
    const char* storedName;  // null: nothing stored, not even the key
    uint32_t storedValue;
    int32_t serviceType;
    int32_t selected;
};

class UISelectServerWndPreselectTest : public UISelectServerWndTest,
                                       public testing::WithParamInterface<PreselectCase> {};

// Stored value and service type are put in place before the window is opened and told to select.
// The window is configured for "NUMSERVER" in each case, so a value stored under another name must
// not count.
TEST_P(UISelectServerWndPreselectTest, MessageFortySelectsTheRememberedRow) {
    const PreselectCase& c = GetParam();
    if (c.storedName != nullptr) Save(c.storedName, c.storedValue);
    GetClientState().m_serviceType = c.serviceType;
    UISelectServerWnd* window = Open(10003, "NUMSERVER", 6);
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UISelectServerWnd::kMsgSelectLastChoice);
    EXPECT_EQ(window->GetListBox()->m_selected, c.selected);
}

// The numbers are picked so the source of the result shows: stored 4 against service type 1 must
// give 4, while 5 stored under "NUMZONE" must give service type 1. With rows 0 to 5, a stored 40
// ends at 5, and 0xFFFFFFFF, which is -1 as a signed number, ends at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, UISelectServerWndPreselectTest,
    testing::Values(PreselectCase{"StoredValue", "NUMSERVER", 3, 0, 3},
                    PreselectCase{"NameIsCaseInsensitive", "numserver", 4, 1, 4},
                    PreselectCase{"NoKeyTakesServiceType", nullptr, 0, 2, 2},
                    PreselectCase{"OtherValueTakesServiceType", "NUMZONE", 5, 1, 1},
                    // A remembered row the list does not hold any more ends at its last row.
                    PreselectCase{"BeyondTheList", "NUMSERVER", 40, 0, 5},
                    PreselectCase{"NegativeValue", "NUMSERVER", 0xFFFFFFFF, 0, 0}),
    [](const testing::TestParamInfo<PreselectCase>& param) { return std::string(param.param.name); });

enum class Confirm { OkButton, EnterKey, DoubleClick };

struct ConfirmCase {
    const char* name;
    Confirm how;
    int32_t answer;
    const char* valueName;
};

class UISelectServerWndConfirmTest : public UISelectServerWndTest,
                                     public testing::WithParamInterface<ConfirmCase> {};

// Whichever way the choice is confirmed, the outcome must be the same: one message with the
// configured number and row 2, the row stored under the configured name, one button sound and a
// closed window.
TEST_P(UISelectServerWndConfirmTest, TheChosenRowIsAnsweredRememberedAndTheWindowCloses) {
    const ConfirmCase& c = GetParam();
    const logintest::ButtonSound sound(m_client);
    // Starts as true so that a body cut short by a failed ASSERT can't pass for a closed window.
    bool openAfterPass = true;
    const std::vector<Sent> sent = RunInLoginMode([&] {
        UISelectServerWnd* window = Open(c.answer, c.valueName, 4);
        ASSERT_NE(window, nullptr);
        Click(kLeft + 50, RowY(2));
        ASSERT_EQ(window->GetListBox()->m_selected, 2);
        switch (c.how) {
            case Confirm::OkButton:
                ClickButton(*window, 169);
                break;
            case Confirm::EnterKey:
                window->SendMsg(nullptr, kWndMsgEnter);
                break;
            case Confirm::DoubleClick:
                // The click that selected the row was the first half; this second press and
                // release, with no pointer move between, completes the double click.
                Frame({Message(platform::WM_LBUTTONDOWN)});
                Frame({Message(platform::WM_LBUTTONUP)});
                break;
        }
        // Gives the window one more pass before looking, so the test asks that it is gone by the
        // end of that pass, not at the very moment of the click.
        Frame({});
        openAfterPass = IsOpen();
    });
    EXPECT_EQ(sent, (std::vector<Sent>{{c.answer, 2}}));
    EXPECT_FALSE(openAfterPass);
    EXPECT_EQ(Saved(c.valueName), 2u);
    EXPECT_EQ(sound.PlayedCount(), 1u);
}

// "NUMACCOUNT" appears with two different message numbers, 10022 and 10019, which shows that the
// number sent doesn't depend on the value name.
INSTANTIATE_TEST_SUITE_P(
    Ways, UISelectServerWndConfirmTest,
    testing::Values(ConfirmCase{"OkButtonServer", Confirm::OkButton, 10003, "NUMSERVER"},
                    ConfirmCase{"EnterAccount", Confirm::EnterKey, 10022, "NUMACCOUNT"},
                    ConfirmCase{"DoubleClickZone", Confirm::DoubleClick, 10028, "NUMZONE"},
                    ConfirmCase{"OkButtonLanguage", Confirm::OkButton, 10019, "NUMACCOUNT"}),
    [](const testing::TestParamInfo<ConfirmCase>& param) { return std::string(param.param.name); });

// Covers two ways to have no choice: a filled list whose selection is forced to -1, and an empty
// list left as it is. OK and Enter are both tried, and neither may send, store, sound or close.
TEST_F(UISelectServerWndTest, OkWithoutAChosenRowDoesNothing) {
    struct Case {
        const char* name;
        int32_t rows;
        bool clearSelection;
    };
    const logintest::ButtonSound sound(m_client);
    for (const Case& c : {Case{"NothingSelected", 3, true}, Case{"EmptyList", 0, false}}) {
        SCOPED_TRACE(c.name);
        bool open = false;
        const std::vector<Sent> sent = RunInLoginMode([&] {
            UISelectServerWnd* window = Open(10003, "NUMSERVER", c.rows);
            ASSERT_NE(window, nullptr);
            if (c.clearSelection) window->GetListBox()->m_selected = -1;
            ClickButton(*window, 169);
            window->SendMsg(nullptr, kWndMsgEnter);
            Frame({});
            open = IsOpen();
        });
        EXPECT_TRUE(sent.empty());
        EXPECT_TRUE(open);
        EXPECT_EQ(sound.PlayedCount(), 0u);
        EXPECT_EQ(Saved("NUMSERVER"), std::nullopt);
        // The window is expected to be still open here, so it is removed to let the next case
        // start with a new one.
        g_windowMgr.RemoveAllWindows();
    }
}

// Cancel must send exactly one message, with argument 0, and leave the store without a value even
// though the list has rows.
TEST_F(UISelectServerWndTest, CancelGoesBackAndCloses) {
    bool open = true;
    const std::vector<Sent> sent = RunInLoginMode([&] {
        UISelectServerWnd* window = Open(10003, "NUMSERVER", 3);
        ASSERT_NE(window, nullptr);
        ClickButton(*window, 170);
        Frame({});
        open = IsOpen();
    });
    EXPECT_EQ(sent, (std::vector<Sent>{{UISelectServerWnd::kModeMsgBackFromList, 0}}));
    EXPECT_FALSE(open);
    EXPECT_EQ(Saved("NUMSERVER"), std::nullopt);
}

// The exit button starts at x 434, past the window's right edge, and moves to (234, 176), the spot
// where button 170 is placed when the window is made. The replay button must stay where it was at
// -100.
TEST_F(UISelectServerWndTest, MessageEightyNineBringsTheExitButtonIntoView) {
    UISelectServerWnd* window = Open(10003, "NUMSERVER", 1);
    ASSERT_NE(window, nullptr);
    const UIWindow* exit = Child(*window, 206);
    ASSERT_NE(exit, nullptr);
    EXPECT_GE(exit->m_x, window->m_width);
    window->SendMsg(nullptr, UISelectServerWnd::kMsgShowExitButton);
    EXPECT_EQ(exit->m_x, 234);
    EXPECT_EQ(exit->m_y, 176);
    EXPECT_EQ(Child(*window, 385)->m_x, -100);
}

// The click on the exit button opens a modal box and returns only after the box has been answered.
// Its frames reach the mode's frame hook, which calls the answering function below from inside
// that click.
TEST_F(UISelectServerWndTest, ExitAsksAndQuitsOnlyWhenConfirmed) {
    // The box's Enter answers OK (172), its Escape cancel (173).
    struct Case {
        int32_t key;
        std::vector<Sent> sent;
        bool open;
    };
    for (const Case& c :
         {Case{kWndMsgEnter, {{UISelectServerWnd::kModeMsgQuit, 0}}, false}, Case{kWndMsgEscape, {}, true}}) {
        SCOPED_TRACE(c.key);
        std::vector<std::string> question;
        bool open = false;
        // Called on every mode frame, so it has to do nothing while no box is up. The question
        // text is copied before the key is sent, because the answer may take the box away.
        const auto answerBox = [&] {
            UIWindow* box = g_windowMgr.GetModalWindow();
            if (box == nullptr) return;
            auto* messageBox = dynamic_cast<UIMessageBox*>(box);
            if (messageBox != nullptr) question = messageBox->m_textViewer->m_items;
            box->SendMsg(nullptr, c.key);
        };
        const std::vector<Sent> sent = RunInLoginMode(
            [&] {
                UISelectServerWnd* window = Open(10003, "NUMSERVER", 2);
                ASSERT_NE(window, nullptr);
                window->SendMsg(nullptr, UISelectServerWnd::kMsgShowExitButton);
                ClickButton(*window, 206);
                Frame({});
                open = IsOpen();
            },
            answerBox);
        EXPECT_EQ(question, (std::vector<std::string>{"Quit?"}));
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(open, c.open);
        // After Escape the window is still open; it must not be left for a following case.
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UISelectServerWndTest, ReplayHandsThePlayerToTheReplayListAndCloses) {
    CClientState& state = GetClientState();
    state.m_aid = 2000123;
    state.m_charSex = 1;
    CReplayFileMgr& files = CReplayFileMgr::GetInstance();
    // Both fields are zeroed first, so the account id and sex checked at the end can only have
    // come from the client state during the command. They are zeroed again afterwards because the
    // fixture's cleanup doesn't reset this shared manager.
    files.m_viewerAccountId = 0;
    files.m_viewerSex = 0;
    bool open = true;
    const std::vector<Sent> sent = RunInLoginMode([&] {
        UISelectServerWnd* window = Open(10003, "NUMSERVER", 2);
        ASSERT_NE(window, nullptr);
        // The replay button lies outside the window: the command comes as a click would send it.
        window->SendMsg(Child(*window, 385), kWndMsgCommand, UISelectServerWnd::kReplayId);
        Frame({});
        open = IsOpen();
    });
    EXPECT_EQ(sent, (std::vector<Sent>{{UISelectServerWnd::kModeMsgReplayList, 0}}));
    EXPECT_FALSE(open);
    EXPECT_EQ(files.m_viewerAccountId, 2000123);
    EXPECT_EQ(files.m_viewerSex, 1);
    files.m_viewerAccountId = 0;
    files.m_viewerSex = 0;
}

// From row 1, two steps down reach 3, the last of four rows, and one step up gives 2. The messages
// go to the window, so this also checks that it passes them on to its list.
TEST_F(UISelectServerWndTest, UpAndDownMoveTheListSelection) {
    UISelectServerWnd* window = Open(10003, "NUMSERVER", 4);
    ASSERT_NE(window, nullptr);
    UIServerListBox* list = window->GetListBox();
    list->m_selected = 1;
    window->SendMsg(nullptr, UIListBox::kMsgSelectDown);
    window->SendMsg(nullptr, UIListBox::kMsgSelectDown);
    EXPECT_EQ(list->m_selected, 3);
    window->SendMsg(nullptr, UIListBox::kMsgSelectUp);
    EXPECT_EQ(list->m_selected, 2);
}

// The title depends on the mode's sub state, so the window is drawn inside the mode's run: 30 must
// give the alternative title, while 31 stands for the ordinary one.
TEST_F(UISelectServerWndTest, TheTitleNamesTheZoneListInSubStateThirty) {
    struct Case {
        int subState;
        const char* title;
    };
    for (const Case& c : {Case{31, "Servers"}, Case{30, "Zones"}}) {
        SCOPED_TRACE(c.subState);
        std::vector<std::string> texts;
        RunInLoginMode(
            [&] {
                UISelectServerWnd* window = Open(10003, "NUMSERVER", 0);
                ASSERT_NE(window, nullptr);
                // Throws away text recorded so far, so the second call returns just what drawing
                // this window produced and its first entry is the title.
                TakeTextDraws();
                Draw(*window);
                texts = TakeTextDraws();
            },
            {}, c.subState);
        // Has to come before the next check, since front() on an empty vector is undefined.
        ASSERT_FALSE(texts.empty());
        // The part of the entry before '@' is compared; the rest of the recorded draw is ignored.
        // An entry without '@' would be compared whole.
        EXPECT_EQ(texts.front().substr(0, texts.front().find('@')), c.title);
        g_windowMgr.RemoveAllWindows();
    }
}

// Compares the drawn window with a stored picture. The skin bitmaps get flat colours, with the
// middle pieces of the title and button bars differing from their ends, so a misplaced piece
// changes the picture. They are written before the window is opened.
TEST_F(UISelectServerWndTest, WindowPicture) {
    WriteDataFile(testkit::InterfaceBitmapDataPath("colorchip.bmp"),
                  testkit::ColorChipFile({{2, 2, 0xFFE8E0D0}, {14, 6, 0xFF506070}}));
    WriteInterfaceBitmap("basic_interface/titlebar_left.bmp", 12, 17, 0xFF304080);
    WriteInterfaceBitmap("basic_interface/titlebar_mid.bmp", 10, 17, 0xFF5060A0);
    WriteInterfaceBitmap("basic_interface/titlebar_right.bmp", 8, 17, 0xFF304080);
    WriteInterfaceBitmap("basic_interface/sys_base_off.bmp", 9, 9, 0xFFF0C020);
    WriteInterfaceBitmap("basic_interface/btnbar_left2.bmp", 6, 28, 0xFF203040);
    WriteInterfaceBitmap("basic_interface/btnbar_mid2.bmp", 10, 28, 0xFF405060);
    WriteInterfaceBitmap("basic_interface/btnbar_right2.bmp", 6, 28, 0xFF203040);
    UISelectServerWnd* window = Open(10003, "NUMSERVER", 3);
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UISelectServerWnd::kMsgShowExitButton);
    // Selects a row in the middle so the picture holds both a selected row and unselected ones
    // above and below it.
    window->GetListBox()->m_selected = 1;
    window->InvalidateAll();
    window->UpdateSurface(1);
    EXPECT_EQ(MatchExpected(*window, "select_server_window.png"), "");
}

}  // namespace
