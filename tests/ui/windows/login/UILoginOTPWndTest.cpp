/*
 * Tests the one-time code window of the login: its one-minute countdown, the entry and sending of
 * the code, masking, clearing, cancelling and label layout. Most tests run their steps inside a
 * recording login mode and afterwards compare the requests and box texts that were kept. The
 * countdown tests move a fake clock and then let the window manager process its windows, as the
 * label changes only there. Windows stay in the manager when the mode ends, so several tests look
 * them up after the run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/login/UILoginOTPWnd.h"
#include "LoginWindowTestSupport.h"

namespace {

using logintest::BoxAnswer;
using logintest::ModeRequest;

class UILoginOTPWndTest : public logintest::LoginWindowTest {
protected:
    // A failure is recorded here without ending the test, since a function that returns a value
    // cannot use ASSERT; the result may be null.
    UILoginOTPWnd* MakeOtpWindow() {
        auto* window = dynamic_cast<UILoginOTPWnd*>(g_windowMgr.MakeWindow(UILoginOTPWnd::kWindowId));
        EXPECT_NE(window, nullptr);
        return window;
    }
};

struct CountdownCase {
    const char* name;
    // Time that passes between the start of the waiting state and the only update of the label.
    double elapsedMs;
    const char* shown;
};

class UILoginOTPWndCountdownTest : public UILoginOTPWndTest, public testing::WithParamInterface<CountdownCase> {};

TEST_P(UILoginOTPWndCountdownTest, CountsTheMinuteFromTheWaitingState) {
    const CountdownCase& c = GetParam();
    std::string shown;
    RunInLoginMode([&] {
        // The countdown is measured from the mode's state time, so that is set to the fake clock's
        // present value before any time passes.
        m_mode->m_stateTime = m_clock.TimeGetTime();
        UILoginOTPWnd* window = MakeOtpWindow();
        // Until the first processing pass the label still holds its message text.
        EXPECT_EQ(window->m_countdown->GetText(), "m3410");
        m_clock.AdvanceMilliseconds(c.elapsedMs);
        g_windowMgr.ProcessWindows();
        shown = window->m_countdown->GetText();
    });
    EXPECT_EQ(shown, c.shown);
}

// The remaining time is cut to whole seconds, not rounded: after 100 ms 59.9 s are left and show
// as 59, after 29,500 ms 30.5 s show as 30, and after 59,999 ms the last millisecond shows as 00.
// Beyond the minute the label stays at zero and does not go negative.
INSTANTIATE_TEST_SUITE_P(Cases, UILoginOTPWndCountdownTest,
                         testing::Values(CountdownCase{"Start", 0, "01 : 00"},
                                         CountdownCase{"TenthOfASecondCutsToFiftyNine", 100, "00 : 59"},
                                         CountdownCase{"LastSecond", 59'999, "00 : 00"},
                                         CountdownCase{"MinuteOver", 60'000, "00 : 00"},
                                         CountdownCase{"PastTheMinuteStaysAtZero", 75'000, "00 : 00"},
                                         CountdownCase{"HalfTheMinute", 29'500, "00 : 30"}),
                         [](const testing::TestParamInfo<CountdownCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(UILoginOTPWndTest, CountdownSurvivesTheClockWrapping) {
    std::string shown;
    RunInLoginMode([&] {
        // The window must still find 30,500 ms elapsed across the wrap, which leaves 29.5 s and
        // shows as 29.
        m_mode->m_stateTime = m_clock.TimeGetTime() - 30'500;  // before the wrap of the tick
        UILoginOTPWnd* window = MakeOtpWindow();
        g_windowMgr.ProcessWindows();
        shown = window->m_countdown->GetText();
    });
    EXPECT_EQ(shown, "00 : 29");
}

TEST_F(UILoginOTPWndTest, CountdownRunsOnlyInTheLoginMode) {
    std::string shown;
    g_modeHost.Reset();
    // RunInLoginMode always starts MODE_LOGIN, so this test installs its own factory. The mode
    // object is of the same class as elsewhere and only the mode number given to Run differs;
    // m_mode stays null here.
    g_modeHost.SetModeFactory([&](int) {
        auto mode = std::make_unique<logintest::RecordingLoginMode>();
        mode->body = [&] {
            UILoginOTPWnd* window = MakeOtpWindow();
            g_windowMgr.ProcessWindows();
            shown = window->m_countdown->GetText();
        };
        return mode;
    });
    g_modeHost.Run(MODE_GAME, "");
    EXPECT_EQ(shown, "m3410");
}

struct CodeCase {
    const char* name;
    std::string typed;
    // What the request must carry, which can be shorter than the typed text.
    std::string sent;  // empty: refused
};

class UILoginOTPWndCodeTest : public UILoginOTPWndTest, public testing::WithParamInterface<CodeCase> {};

TEST_P(UILoginOTPWndCodeTest, EnterSendsOnlyAnEightCharacterCode) {
    const CodeCase& c = GetParam();
    // Declared outside the body so that the window can be compared with the manager's entry after
    // the mode has ended.
    UILoginOTPWnd* window = nullptr;
    RunInLoginMode([&] {
        window = MakeOtpWindow();
        // Typed characters go to the focused edit field, so the code field must have the focus
        // without a click.
        ASSERT_EQ(g_windowMgr.GetFocusEdit(), window->m_codeEdit);
        Type(c.typed);
        PressKey(platform::VK_RETURN);
    });
    if (c.sent.empty()) {
        EXPECT_EQ(m_boxTexts, std::vector<std::string>{"m3249"});
        EXPECT_TRUE(m_requests.empty());
        // The lookup shows that the refused window is still registered, which the next line relies
        // on when it reads the field.
        EXPECT_EQ(g_windowMgr.GetWindow(UILoginOTPWnd::kWindowId), window);
        EXPECT_EQ(window->m_codeEdit->m_text, c.typed) << "the text stays";
        return;
    }
    EXPECT_TRUE(m_boxTexts.empty());
    // Order matters: the code is handed over first, as the text of request 10024, and request 39
    // follows with no value.
    EXPECT_EQ(m_requests, (std::vector<ModeRequest>{{10024, 0, c.sent}, {39, 0, ""}}));
    EXPECT_EQ(g_windowMgr.GetWindow(UILoginOTPWnd::kWindowId), nullptr);
}

// Seven characters are refused, eight are sent. With nine typed the field ignores the last one, so
// the first eight go out.
INSTANTIATE_TEST_SUITE_P(Cases, UILoginOTPWndCodeTest,
                         testing::Values(CodeCase{"Empty", "", ""}, CodeCase{"Seven", "1234567", ""},
                                         CodeCase{"Eight", "12345678", "12345678"},
                                         CodeCase{"TypingStopsAtEight", "123456789", "12345678"}),
                         [](const testing::TestParamInfo<CodeCase>& param) { return std::string(param.param.name); });

TEST_F(UILoginOTPWndTest, TheCodeIsMaskedAndKeptFromTheClipboard) {
    RunInLoginMode([&] {
        UILoginOTPWnd* window = MakeOtpWindow();
        Type("87654321");
        // The first flag makes Home select back to the start of the text; the second, set below,
        // turns C into a copy of that selection.
        m_textInput.modifiers = {true, false};
        PressKey(platform::VK_HOME);
        m_textInput.modifiers = {false, true};
        PressKey(platform::VK_C);
        m_textInput.modifiers = {};
        EXPECT_EQ(window->m_codeEdit->m_maskChar, '*');
        EXPECT_TRUE(window->m_codeEdit->IsPasswordField());
    });
    // The copy does happen, but it yields one mask character for each of the eight digits and not
    // the code.
    EXPECT_EQ(m_clipboard.text, "********");
}

TEST_F(UILoginOTPWndTest, ClearMessageOnlyEmptiesTheField) {
    UILoginOTPWnd* window = nullptr;
    RunInLoginMode([&] {
        window = MakeOtpWindow();
        Type("1234");
        // Clearing goes through the window's message and must neither open a box nor send the mode
        // a request.
        EXPECT_EQ(window->SendMsg(nullptr, UILoginOTPWnd::kMsgClearCode), 0);
        EXPECT_STREQ(window->m_codeEdit->GetText(), "");
    });
    EXPECT_TRUE(m_requests.empty());
    EXPECT_TRUE(m_boxTexts.empty());
    EXPECT_EQ(g_windowMgr.GetWindow(UILoginOTPWnd::kWindowId), window);
}

TEST_F(UILoginOTPWndTest, CancelAsksBeforeQuitting) {
    // Both answers are tried: Escape keeps the window and sends nothing, Enter sends the quit
    // request and closes it.
    for (const BoxAnswer answer : {BoxAnswer::Escape, BoxAnswer::Enter}) {
        m_answers = {answer};
        UILoginOTPWnd* window = nullptr;
        RunInLoginMode([&] {
            window = MakeOtpWindow();
            window->SendMsg(nullptr, kWndMsgCommand, UILoginOTPWnd::kCancelId);
        });
        EXPECT_EQ(m_boxTexts, std::vector<std::string>{"m17"});
        const std::vector<ModeRequest> expected =
            answer == BoxAnswer::Enter ? std::vector<ModeRequest>{{MM_QUIT, 0, ""}} : std::vector<ModeRequest>{};
        EXPECT_EQ(m_requests, expected);
        // A closed window is only queued for removal, so one input pass has to run before the
        // lookup can tell the two answers apart.
        g_windowMgr.ProcessInput();
        EXPECT_EQ(g_windowMgr.GetWindow(UILoginOTPWnd::kWindowId) == window, answer == BoxAnswer::Escape);
        // Clears away the window that Escape left open, so the next round makes a new one.
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UILoginOTPWndTest, LabelsAreLaidOutByTheirTextWidths) {
    UILoginOTPWnd* window = MakeOtpWindow();
    ASSERT_NE(window, nullptr);
    // The fake rasterizer draws 6 pixels per character: "m3410" is 30 wide.
    std::vector<std::vector<int32_t>> labels;
    // Labels are gathered in child order, so the expected list checks that order along with the
    // positions.
    for (const UIWindow* child : window->GetChildren()) {
        if (dynamic_cast<const UIStaticText*>(child) != nullptr) labels.push_back({child->m_x, child->m_y});
    }
    EXPECT_EQ(labels, (std::vector<std::vector<int32_t>>{{111, 67}, {150, 66}, {126, 28}, {126, 42}, {44, 98}}));
    EXPECT_EQ(window->m_defPushId, UILoginOTPWnd::kOkButtonId);
}

}  // namespace
