/*
 * Opens the login window against faked settings, input, clock and clipboard, and compares what it
 * shows, stores and asks of the running mode. Tests of the window's own state make it directly and
 * advance it with ProcessWindows. Tests that expect message boxes or mode requests act inside
 * RunInLoginMode and read m_boxTexts and m_requests once it has returned. Stored settings have to
 * be seeded before the window is made, because they decide its first text, focus and check box.
 * Client state and client info are globals shared with other tests, so the fixture saves the three
 * values it may change and puts them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "platform/SettingsStore.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIComboBoxDefWnd.h"
#include "ui/windows/login/UILoginWnd.h"
#include "ui/windows/login/UIRPImageWnd2.h"
#include "LoginWindowTestSupport.h"

namespace {

using logintest::BoxAnswer;
using logintest::ModeRequest;
using platform::RegistryRoot;

constexpr const char* kKey = kProductRegistryKey;

// The pictures are written in the constructor, so they exist before a test body or a derived
// parameterised test makes the window.
class UILoginWndTest : public logintest::LoginWindowTest {
protected:
    UILoginWndTest() {
        // The cast is needed where u8 literals have the type char8_t, which std::string does not
        // accept. The folder name is plain ASCII, so its bytes are the same either way.
        const std::string folder = reinterpret_cast<const char*>(u8"login_interface/");
        const struct {
            const char* name;
            int32_t w;
            int32_t h;
            uint32_t colour;
        } faces[] = {{"bt_close", 70, 20, 0x808080}, {"bt_join", 70, 20, 0x4080C0}, {"bt_start", 90, 60, 0x20A040},
                     {"bt_close2", 16, 16, 0xC04040}, {"btn_dropdown", 14, 22, 0x303030}};
        // Writes one picture per face and state, for example bt_close_normal.bmp,
        // bt_close_over.bmp, bt_close_press.bmp and bt_close_out.bmp: twenty files for the five
        // faces.
        for (const auto& face : faces) {
            for (const char* state : {"_normal", "_over", "_press", "_out"}) {
                WriteInterfaceBitmap(folder + face.name + state + ".bmp", face.w, face.h, face.colour);
            }
        }
        WriteInterfaceBitmap(folder + "checkbox_on.bmp", 12, 12, 0x000000);
        WriteInterfaceBitmap(folder + "checkbox_off.bmp", 12, 12, 0xE0E0E0);
        m_savedServiceType = GetClientState().m_serviceType;
        m_savedChannelCop = GetClientState().m_channelCopId;
        m_savedRegistration = GetClientInfo().registrationWeb;
    }
    // Restoring in the destructor also covers a test that stops early at a failed ASSERT, since
    // gtest still destroys the fixture then.
    ~UILoginWndTest() override {
        GetClientState().m_serviceType = m_savedServiceType;
        GetClientState().m_channelCopId = m_savedChannelCop;
        GetClientInfo().registrationWeb = m_savedRegistration;
    }

    // Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function
    // that returns a pointer. On failure the caller gets null, so the tests that use the result
    // directly follow up with their own ASSERT_NE.
    UILoginWnd* MakeLoginWindow() {
        auto* window = dynamic_cast<UILoginWnd*>(g_windowMgr.MakeWindow(UILoginWnd::kWindowId));
        EXPECT_NE(window, nullptr);
        return window;
    }

    // An empty optional leaves that registry value absent, which is a different case from a stored
    // 0 or a stored empty string. The key itself is created in either case.
    void StoreLogin(std::optional<uint32_t> checkSave, std::optional<std::string> account) {
        // A failure here leaves this helper and not the calling test, which goes on with nothing
        // stored.
        ASSERT_TRUE(m_settings.CreateKey(RegistryRoot::LocalMachine, kKey));
        if (checkSave) platform::WriteDword(m_settings, RegistryRoot::LocalMachine, kKey, "CHECKSAVE", *checkSave);
        if (account) platform::WriteString(m_settings, RegistryRoot::LocalMachine, kKey, "ID", *account);
    }

    // The account and password typed into their fields, as a player does it:
    // the account field has the focus at first, a click moves to the password.
    void TypeLogin(UILoginWnd& window, const std::string& account, const std::string& password) {
        g_windowMgr.ProcessWindows();
        // Focus is set by hand because the window may have put it elsewhere: with a remembered
        // account it starts in the password field.
        g_windowMgr.SetFocusEdit(window.m_accountEdit);
        Type(account);
        ClickOn(*window.m_passwordEdit);
        // The frames between the click and the typing let the window handle the change of focus.
        // An unfocused empty password field holds the word PASSWORD, which has to be gone before
        // the letters arrive.
        g_windowMgr.ProcessWindows();
        g_windowMgr.ProcessWindows();
        Type(password);
    }

    // Gives the raw value instead of decoded text, so a test can check the stored size and the
    // zero bytes behind the account.
    std::optional<platform::RegistryValue> Stored(const char* name) const {
        return m_settings.QueryValue(RegistryRoot::LocalMachine, kKey, name);
    }

    // Looks through direct children and returns the first match, or null when no child has the id.
    // It does not go down into children of children.
    UIWindow* ChildWithId(const UIWindow& window, int32_t id) const {
        for (UIWindow* child : window.GetChildren()) {
            if (child->m_id == id) return child;
        }
        return nullptr;
    }

    int32_t m_savedServiceType = 0;
    int32_t m_savedChannelCop = 0;
    std::string m_savedRegistration;
};

TEST_F(UILoginWndTest, FactoryMakesTheWindowOverItsBackgroundPicture) {
    UILoginWnd* window = MakeLoginWindow();
    ASSERT_NE(window, nullptr);
    auto* background = dynamic_cast<UIRPImageWnd2*>(g_windowMgr.GetWindow(UILoginWnd::kBackgroundWindowId));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(window->m_background, background);
    EXPECT_EQ(background->m_imageName, "유저인터페이스\\login_interface\\bg_login.tga");
    EXPECT_EQ(background->m_copies, 5);
    const auto& list = g_windowMgr.GetWindowList();
    // Turns a window into its index in the list. A window that is not in the list gets the list's
    // size, so a missing background fails the comparison below instead of passing by accident.
    const auto order = [&](const UIWindow* w) { return std::find(list.begin(), list.end(), w) - list.begin(); };
    EXPECT_LT(order(background), order(window)) << "the picture lies under the window";
    EXPECT_EQ(window->m_defPushId, UILoginWnd::kStartButtonId);
    // With no cancel button set, Escape has nothing to push. OtherCommandsAndKeys relies on this
    // when it sends Escape and expects no effect.
    EXPECT_EQ(window->m_defCancelPushId, kNoWindowId);
}

TEST_F(UILoginWndTest, ChildrenLieWhereTheLayoutPutsThem) {
    UILoginWnd* window = MakeLoginWindow();
    ASSERT_NE(window, nullptr);
    // Each row holds id, x, y, width and height. The height 22 of the first two differs from their
    // pictures, which are 20 high, so it is a layout value; the other three rows have the size of
    // their pictures.
    const struct {
        int32_t id;
        int32_t x, y, w, h;
    } buttons[] = {{270, 13, 104, 70, 22}, {252, 87, 104, 70, 22}, {171, 192, 32, 90, 60}, {206, 273, 15, 16, 16},
                   {198, 56, 85, 12, 12}};
    for (const auto& b : buttons) {
        const UIWindow* child = ChildWithId(*window, b.id);
        ASSERT_NE(child, nullptr) << b.id;
        // Comparing the four numbers as one vector makes a failure print the whole rectangle.
        EXPECT_EQ((std::vector<int32_t>{child->m_x, child->m_y, child->m_width, child->m_height}),
                  (std::vector<int32_t>{b.x, b.y, b.w, b.h}))
            << b.id;
    }
    EXPECT_EQ(window->m_accountEdit->m_x, 15);
    EXPECT_EQ(window->m_accountEdit->m_y, 40);
    EXPECT_EQ(window->m_passwordEdit->m_y, 64);
    EXPECT_EQ(window->m_accountEdit->m_maxLength, 24);
    EXPECT_EQ(window->m_passwordEdit->m_maxLength, 24);
    // No message table is written in this test, and the text then has the form m3250, like the m17
    // and m3336 expected by the box tests.
    EXPECT_EQ(window->m_accountClassCombo->GetSelectedText(), "m3250");
    EXPECT_STREQ(window->m_accountClass, "G000");
}

TEST_F(UILoginWndTest, PixelsOfTheControls) {
    StoreLogin(1, "alice");
    UILoginWnd* window = MakeLoginWindow();
    ASSERT_NE(window, nullptr);
    g_windowMgr.ProcessWindows();
    // The children are drawn before their images are composed, after one frame has given the
    // fields their text. An empty string from the comparison means a match; otherwise the text is
    // printed as the failure.
    for (UIWindow* child : window->GetChildren()) Draw(*child);
    EXPECT_EQ(MatchExpectedImage(ComposeChildren(*window), "login_window.png"), "");
}

struct SavedLoginCase {
    // Becomes the suffix of the gtest name, so it must be unique in the suite and hold no blanks
    // or punctuation.
    const char* name;
    bool keyExists;
    // Empty means that the value is not written at all. CheckSaveMissing uses this to show that a
    // missing value counts as off.
    std::optional<uint32_t> checkSave;
    std::optional<std::string> account;
    // After the first frame.
    const char* accountText;
    uint32_t accountColour;
    bool accountFocused;
    const char* passwordText;
    // Checked apart from the text, because the same word PASSWORD goes with mask 0 in NoKey and
    // with '*' in NotRemembered.
    int32_t passwordMask;
    uint32_t passwordColour;
    int32_t saveFlag;
};

class UILoginWndSavedTest : public UILoginWndTest, public testing::WithParamInterface<SavedLoginCase> {};

TEST_P(UILoginWndSavedTest, FirstFrameShowsTheRememberedAccountOrThePlaceholders) {
    const SavedLoginCase& c = GetParam();
    if (c.keyExists) StoreLogin(c.checkSave, c.account);
    UILoginWnd* window = MakeLoginWindow();
    ASSERT_NE(window, nullptr);
    g_windowMgr.ProcessWindows();
    EXPECT_EQ(window->m_saveAccount, c.saveFlag);
    EXPECT_EQ(window->m_saveCheckBox->m_state, c.saveFlag);
    EXPECT_STREQ(window->m_accountEdit->GetText(), c.accountText);
    EXPECT_EQ(window->m_accountEdit->m_textColor, c.accountColour);
    // The cast gives the conditional the common type UIWindow*, whichever field is expected to
    // have the focus.
    EXPECT_EQ(g_windowMgr.GetFocusEdit(),
              c.accountFocused ? static_cast<UIWindow*>(window->m_accountEdit) : window->m_passwordEdit);
    EXPECT_STREQ(window->m_passwordEdit->GetText(), c.passwordText);
    EXPECT_EQ(window->m_passwordEdit->m_maskChar, c.passwordMask);
    EXPECT_EQ(window->m_passwordEdit->m_textColor, c.passwordColour);
}

// Colour of the placeholder words. Text that the player typed or that came from the settings has
// colour 0, which is how the tests tell the two apart.
constexpr uint32_t kGrey = 0x9C9C9C;
// Sixty characters are more than the 51 bytes the window writes for an ID. The expected result is
// an empty account field and not one cut to length.
const std::string kLongAccount(60, 'x');

// The flag is on just for a stored 1: with 2 the account alice is ignored and the flag reads 0.
// Remembered is the one case that starts in the password field. A stored "ID" equals the
// placeholder word and is treated like an empty account, yet the save flag stays 1 because
// CHECKSAVE is still 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, UILoginWndSavedTest,
    testing::Values(
        SavedLoginCase{"NoKey", false, {}, {}, "", 0, true, "PASSWORD", 0, kGrey, 0},
        SavedLoginCase{"Remembered", true, 1u, "alice", "alice", 0, false, "", '*', 0, 1},
        SavedLoginCase{"StoredPlaceholder", true, 1u, "ID", "", 0, true, "PASSWORD", 0, kGrey, 1},
        SavedLoginCase{"StoredEmpty", true, 1u, "", "", 0, true, "PASSWORD", 0, kGrey, 1},
        SavedLoginCase{"NotRemembered", true, 0u, "alice", "", 0, true, "PASSWORD", '*', kGrey, 0},
        SavedLoginCase{"CheckSaveTwoIsOff", true, 2u, "alice", "", 0, true, "PASSWORD", '*', kGrey, 0},
        SavedLoginCase{"CheckSaveMissing", true, {}, "alice", "", 0, true, "PASSWORD", '*', kGrey, 0},
        SavedLoginCase{"AccountTooLongReadsEmpty", true, 1u, kLongAccount, "", 0, true, "PASSWORD", 0, kGrey, 1}),
    [](const testing::TestParamInfo<SavedLoginCase>& param) { return std::string(param.param.name); });

TEST_F(UILoginWndTest, UnfocusedEmptyAccountShowsTheGreyPlaceholder) {
    UILoginWnd* window = MakeLoginWindow();
    ASSERT_NE(window, nullptr);
    ClickOn(*window->m_passwordEdit);
    g_windowMgr.ProcessWindows();
    EXPECT_STREQ(window->m_accountEdit->GetText(), "ID");
    EXPECT_EQ(window->m_accountEdit->m_textColor, kGrey);
    // The flag marks the word ID as a placeholder, because a player could also type those letters
    // as an account.
    EXPECT_EQ(window->m_accountPlaceholder, 1);
    // Back in the field the placeholder goes, and typing starts from empty.
    ClickOn(*window->m_accountEdit);
    g_windowMgr.ProcessWindows();
    EXPECT_STREQ(window->m_accountEdit->GetText(), "");
    Type("bob");
    // The flag and the colour are read after another frame, so the window has had the chance to
    // react to the typed letters.
    g_windowMgr.ProcessWindows();
    EXPECT_STREQ(window->m_accountEdit->GetText(), "bob");
    EXPECT_EQ(window->m_accountPlaceholder, 0);
    EXPECT_EQ(window->m_accountEdit->m_textColor, 0u);
}

struct LoginInputCase {
    const char* name;
    std::string account;
    std::string password;
    const char* box;  // null: accepted
};

class UILoginWndInputTest : public UILoginWndTest, public testing::WithParamInterface<LoginInputCase> {};

// The account needs at least 4 characters and the password at least 6. A rejected login shows one
// box, sends nothing to the mode and leaves the window open; an accepted one shows no box and
// closes it.
TEST_P(UILoginWndInputTest, EnterChecksTheLengthsBeforeLoggingIn) {
    const LoginInputCase& c = GetParam();
    // The window puts the required length in place of %d, so the first text appears as "account
    // needs 4". Using two different texts shows which of the checks failed.
    WriteMessageTable({{3029, "account needs %d"}, {3030, "password needs %d"}});
    // Declared outside the lambda so that the rejected branch can compare it later. It is compared
    // but not dereferenced after the run, since an accepted login has removed the window by then.
    UILoginWnd* window = nullptr;
    RunInLoginMode([&] {
        window = MakeLoginWindow();
        TypeLogin(*window, c.account, c.password);
        PressKey(platform::VK_RETURN);
    });
    if (c.box != nullptr) {
        EXPECT_EQ(m_boxTexts, std::vector<std::string>{c.box});
        EXPECT_TRUE(m_requests.empty());
        EXPECT_EQ(g_windowMgr.GetWindow(UILoginWnd::kWindowId), window);
        return;
    }
    EXPECT_TRUE(m_boxTexts.empty());
    // The order of the four requests is part of the check. Other tests pick entries by index: 2 is
    // the account and 3 is the account class.
    EXPECT_EQ(m_requests, (std::vector<ModeRequest>{{10037, 38, ""},
                                                     {10007, 0, c.password},
                                                     {10008, 0, c.account},
                                                     {10038, 0, "G000"}}));
    EXPECT_EQ(g_windowMgr.GetWindow(UILoginWnd::kWindowId), nullptr);
}

// The cases sit on both sides of each limit: 3 and 4 letters for the account, 5 for the password.
// With both too short, the account's box is the one expected, which fixes the order of the checks.
// The 24 letters fill the account field to its maximum length and must arrive uncut.
INSTANTIATE_TEST_SUITE_P(
    Cases, UILoginWndInputTest,
    testing::Values(LoginInputCase{"ShortestAccepted", "abcd", "secret", nullptr},
                    LoginInputCase{"AccountTooShort", "abc", "secret", "account needs 4"},
                    LoginInputCase{"BothTooShortNamesTheAccount", "abc", "12", "account needs 4"},
                    LoginInputCase{"PasswordTooShort", "abcd", "12345", "password needs 6"},
                    LoginInputCase{"LongestAccountReachesTheModeWhole", std::string(24, 'a'), "secret", nullptr}),
    [](const testing::TestParamInfo<LoginInputCase>& param) { return std::string(param.param.name); });

// Both %s and %n expect a pointer, so a printf-style call that passes a number for them is
// undefined. The window has to show such a text unchanged. The two-letter account "ab" is there to
// bring up message 3029.
TEST_F(UILoginWndTest, AMessageFormatThatDoesNotTakeANumberIsShownAsItIs) {
    WriteMessageTable({{3029, "account %s %n"}});
    RunInLoginMode([&] {
        UILoginWnd* window = MakeLoginWindow();
        TypeLogin(*window, "ab", "secret");
        PressKey(platform::VK_RETURN);
    });
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"account %s %n"});
}

TEST_F(UILoginWndTest, TickingAndUntickingTheBoxSavesAtOnceButNeverThePassword) {
    RunInLoginMode([&] {
        UILoginWnd* window = MakeLoginWindow();
        TypeLogin(*window, "carol", "hunter22");
        ClickOn(*window->m_saveCheckBox);
    });
    ASSERT_TRUE(Stored("ID").has_value());
    // The account is stored as a block of 51 bytes whatever its length; "carol" fills five of them
    // and ReadString stops at the zero that follows.
    EXPECT_EQ(Stored("ID")->data.size(), 51u);
    EXPECT_EQ(platform::ReadString(m_settings, RegistryRoot::LocalMachine, kKey, "ID"), "carol");
    EXPECT_EQ(platform::ReadDword(m_settings, RegistryRoot::LocalMachine, kKey, "CHECKSAVE"), 1u);
    EXPECT_EQ(platform::ReadDword(m_settings, RegistryRoot::LocalMachine, kKey, "BITWISE"), 1u);

    // A second click this soon would be a double click.
    m_clock.AdvanceMilliseconds(2000);
    RunInLoginMode([&] {
        // The window from the first run is still open, so it is looked up and not made again. That
        // keeps the typed account and password in the fields for the second click.
        auto* window = dynamic_cast<UILoginWnd*>(g_windowMgr.GetWindow(UILoginWnd::kWindowId));
        ASSERT_NE(window, nullptr);
        ClickOn(*window->m_saveCheckBox);
    });
    // Unticking overwrites the account with zeros at full size; the value is not deleted. An empty
    // read alone would not show that no old letters remain.
    EXPECT_EQ(Stored("ID")->data, std::vector<uint8_t>(51, 0));
    EXPECT_EQ(platform::ReadDword(m_settings, RegistryRoot::LocalMachine, kKey, "CHECKSAVE"), 0u);
    // Goes through each value under the key, so a password saved under some other name would be
    // found as well.
    for (const std::string& name : m_settings.ListValues(RegistryRoot::LocalMachine, kKey)) {
        const std::optional<platform::RegistryValue> value = Stored(name.c_str());
        // Built from a pair of iterators, the string keeps embedded zeros, and find searches
        // beyond them to the end of the data.
        const std::string bytes(value->data.begin(), value->data.end());
        EXPECT_EQ(bytes.find("hunter22"), std::string::npos) << name;
    }
}

TEST_F(UILoginWndTest, LoginRemembersTheAccountWhenTicked) {
    StoreLogin(1, "dave");
    RunInLoginMode([&] {
        UILoginWnd* window = MakeLoginWindow();
        g_windowMgr.ProcessWindows();
        // The stored account sends the first focus to the password field. The test types nothing
        // but the password, so this must hold before the letters go out.
        ASSERT_EQ(g_windowMgr.GetFocusEdit(), window->m_passwordEdit);
        Type("secret1");
        PressKey(platform::VK_RETURN);
    });
    // Stops the test before the indexing below if the login did not send its four requests.
    ASSERT_EQ(m_requests.size(), 4u);
    EXPECT_EQ(m_requests[2].text, "dave");
    EXPECT_EQ(platform::ReadString(m_settings, RegistryRoot::LocalMachine, kKey, "ID"), "dave");
}

TEST_F(UILoginWndTest, PasswordIsNeverCopiedInTheClear) {
    RunInLoginMode([&] {
        UILoginWnd* window = MakeLoginWindow();
        g_windowMgr.ProcessWindows();
        // Focused while it shows the unmasked placeholder.
        ClickOn(*window->m_passwordEdit);
        g_windowMgr.ProcessWindows();
        Type("hunter22");
        g_windowMgr.ProcessWindows();
        // The first modifier with Home selects from the caret back to the start, and the second
        // with C copies the selection. Both are cleared afterwards so that they do not affect
        // later keys.
        m_textInput.modifiers = {true, false};
        PressKey(platform::VK_HOME);
        m_textInput.modifiers = {false, true};
        PressKey(platform::VK_C);
        m_textInput.modifiers = {};
        EXPECT_TRUE(window->m_passwordEdit->IsPasswordField());
    });
    // Eight mask characters, one for each letter of hunter22. The clipboard must get what the
    // field shows, not what it holds.
    EXPECT_EQ(m_clipboard.text, "********");
}

TEST_F(UILoginWndTest, QuitAsksFirst) {
    for (const BoxAnswer answer : {BoxAnswer::Escape, BoxAnswer::Enter}) {
        // The answer is queued before the click, because the box opens and is answered while the
        // click is being handled.
        m_answers = {answer};
        UILoginWnd* window = nullptr;
        RunInLoginMode([&] {
            window = MakeLoginWindow();
            ClickOn(*ChildWithId(*window, UILoginWnd::kQuitButtonId));
        });
        // The same single text is expected on the second pass, so the list must cover one run and
        // not add up over both.
        EXPECT_EQ(m_boxTexts, std::vector<std::string>{"m17"});
        EXPECT_TRUE(Stored("CHECKSAVE").has_value()) << "saved before asking";
        if (answer == BoxAnswer::Enter) {
            EXPECT_EQ(m_requests, (std::vector<ModeRequest>{{MM_QUIT, 0, ""}}));
        } else {
            EXPECT_TRUE(m_requests.empty());
        }
        // The window closes with the next round of input, not at once, so the lookup below has to
        // come after this call.
        g_windowMgr.ProcessInput();
        EXPECT_EQ(g_windowMgr.GetWindow(UILoginWnd::kWindowId) == window, answer == BoxAnswer::Escape);
        // Clears the window that the Escape pass leaves open, so the next pass starts with a new
        // one.
        g_windowMgr.RemoveAllWindows();
    }
}

struct JoinCase {
    const char* name;
    int32_t serviceType;
    int32_t channelCop;
    // Empty means that no question may appear, and therefore no answer is queued.
    std::optional<BoxAnswer> answer;  // the question of the main service
    std::vector<std::string> opened;
    bool hostStopped;
};

class UILoginWndJoinTest : public UILoginWndTest, public testing::WithParamInterface<JoinCase> {};

TEST_P(UILoginWndJoinTest, JoinOpensTheSignUpPage) {
    const JoinCase& c = GetParam();
    GetClientState().m_serviceType = c.serviceType;
    GetClientState().m_channelCopId = c.channelCop;
    GetClientInfo().registrationWeb = "https://join.example/";
    if (c.answer) m_answers = {*c.answer};
    bool hostRunning = true;
    RunInLoginMode([&] {
        UILoginWnd* window = MakeLoginWindow();
        ClickOn(*ChildWithId(*window, UILoginWnd::kJoinButtonId));
        // Read inside the run, directly after the click, so that it reflects the button and not
        // the end of the run.
        hostRunning = g_modeHost.IsRunning();
    });
    EXPECT_EQ(m_launcher.OpenedUrls(), c.opened);
    // Tests whether an answer is present, not which one it is: Escape and Enter both mean that the
    // question was shown.
    EXPECT_EQ(m_boxTexts, c.answer ? std::vector<std::string>{"m3336"} : std::vector<std::string>{});
    EXPECT_EQ(!hostRunning, c.hostStopped);
    // Signing up stops the mode host without sending the mode a request, unlike the quit button.
    EXPECT_TRUE(m_requests.empty());
}

// The channel value matters for service type 0: with 1 the partner page opens without a question,
// with 0 the box comes first. OtherServiceAtOnce also has channel 1 but service type 5, and gets
// the configured registration page. Declining opens nothing and leaves the host running.
INSTANTIATE_TEST_SUITE_P(
    Cases, UILoginWndJoinTest,
    testing::Values(JoinCase{"PartnerPortal", 0, 1, {}, {"https://partner.morvania.example/signup"}, true},
                    JoinCase{"MainServiceConfirmed", 0, 0, BoxAnswer::Enter, {"https://join.example/"}, true},
                    JoinCase{"MainServiceDeclined", 0, 0, BoxAnswer::Escape, {}, false},
                    JoinCase{"OtherServiceAtOnce", 5, 1, {}, {"https://join.example/"}, true}),
    [](const testing::TestParamInfo<JoinCase>& param) { return std::string(param.param.name); });

TEST_F(UILoginWndTest, AccountClassChoices) {
    RunInLoginMode([&] {
        UILoginWnd* window = MakeLoginWindow();
        window->SendMsg(window->m_accountClassCombo, UILoginWnd::kMsgComboChoice, 1);
        EXPECT_STREQ(window->m_accountClass, "G007");
        // From any other sender the choice means nothing.
        window->SendMsg(nullptr, UILoginWnd::kMsgComboChoice, 0);
        // Choice 7 from the edit field also checks that the sender is tested before the number.
        // Taken as a real choice, a number outside the list would bring up the error box and quit.
        window->SendMsg(window->m_accountEdit, UILoginWnd::kMsgComboChoice, 7);
        EXPECT_STREQ(window->m_accountClass, "G007");
        // Asks the live mode object because the run has not finished; m_requests is read after it.
        EXPECT_TRUE(m_mode->requests.empty());
        TypeLogin(*window, "erin", "secret");
        PressKey(platform::VK_RETURN);
    });
    ASSERT_EQ(m_requests.size(), 4u);
    EXPECT_EQ(m_requests[3], (ModeRequest{10038, 0, "G007"}));
}

TEST_F(UILoginWndTest, UnknownAccountClassQuits) {
    UILoginWnd* window = nullptr;
    RunInLoginMode([&] {
        window = MakeLoginWindow();
        // Choice 2 lies beyond the choices that are accepted. The window reports it and asks the
        // mode to quit instead of going on with the old class.
        window->SendMsg(window->m_accountClassCombo, UILoginWnd::kMsgComboChoice, 2);
    });
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"unknown account class found!"});
    EXPECT_EQ(m_requests, (std::vector<ModeRequest>{{MM_QUIT, 0, ""}}));
    g_windowMgr.ProcessInput();
    EXPECT_EQ(g_windowMgr.GetWindow(UILoginWnd::kWindowId), nullptr);
}

TEST_F(UILoginWndTest, OtherCommandsAndKeys) {
    UILoginWnd* window = nullptr;
    RunInLoginMode([&] {
        window = MakeLoginWindow();
        // Escape from a field reaches the window, which has no cancel button.
        window->m_accountEdit->SendMsg(nullptr, kWndMsgEscape);
        // This click accounts for the single request expected below, so Escape, the ignored
        // message and the cancel command must each send nothing.
        ClickOn(*ChildWithId(*window, UILoginWnd::kCloseButtonId));
        window->SendMsg(nullptr, UILoginWnd::kMsgIgnored, 1, 2);
        window->SendMsg(nullptr, kWndMsgCommand, UILoginWnd::kCancelId);
    });
    EXPECT_EQ(m_requests, (std::vector<ModeRequest>{{10018, 0, ""}}));
    EXPECT_TRUE(m_boxTexts.empty());
    EXPECT_EQ(g_windowMgr.GetWindow(UILoginWnd::kWindowId), window);
}

TEST_F(UILoginWndTest, TheWindowCannotBeDragged) {
    UILoginWnd* window = MakeLoginWindow();
    ASSERT_NE(window, nullptr);
    const int32_t x = window->m_x;
    const int32_t y = window->m_y;
    // Presses near the top of the window, then moves 60 right and 55 down with the button held. A
    // window that followed the pointer would end up at a different position.
    Frame({Move(x + 200, y + 5), Message(platform::WM_LBUTTONDOWN)});
    Frame({Move(x + 260, y + 60)});
    Frame({Message(platform::WM_LBUTTONUP)});
    EXPECT_EQ(window->m_x, x);
    EXPECT_EQ(window->m_y, y);
}

}  // namespace
