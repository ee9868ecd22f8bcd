/*
 * Drives the dialog opened as window 84 with clicks, key presses and messages, then compares what
 * reaches the current mode with the text and context it was given. The tests that look at mode
 * calls run their steps inside ModeCallLog::Run and check the log afterwards, while the drawing
 * test needs no mode. Describe tells the log how to read the pointer that comes with the text
 * message.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/windows/DialogTestSupport.h"
#include "ui/windows/ModeCallLog.h"
#include "ui/windows/basic/UITalkboxTrapInputWnd.h"

namespace {

using uitest::ModeCallLog;

constexpr int32_t kTrapWnd = 84;

class UITalkboxTrapInputWndTest : public uitest::DialogTest {
protected:
    // A failed cast is reported here but null is still returned, as ASSERT macros need a void
    // function; callers therefore assert again before they use the pointer.
    UITalkboxTrapInputWnd* Open() {
        auto* window = dynamic_cast<UITalkboxTrapInputWnd*>(g_windowMgr.MakeWindow(kTrapWnd));
        EXPECT_NE(window, nullptr);
        return window;
    }
    static ModeCallLog::Pointee Describe(int message, int32_t& /*count*/) {
        return message == UITalkboxTrapInputWnd::kMsgTrapText ? ModeCallLog::Pointee::kTrapRecord
                                                              : ModeCallLog::Pointee::kNone;
    }
};

struct TalkboxTrapInputWndAnswerCase {
    const char* name;
    std::function<void(UITalkboxTrapInputWnd&)> answer;
    // Sending and closing are separate expectations because Cancel closes the window without
    // sending.
    bool sends;
    bool closes;
};

TEST_F(UITalkboxTrapInputWndTest, OkAndEnterSendTheTextWithTheContextCancelClosesEscapeDoesNothing) {
    // Four different values show a swapped field, and two of them show a 16-bit one: -2 would come
    // back as 65534 if unsigned, 65535 as -1 if signed.
    const std::array<int32_t, 4> context = {7, -2, 65535, 300};
    const std::vector<TalkboxTrapInputWndAnswerCase> cases = {
        {"OK", [this](UITalkboxTrapInputWnd& w) { ClickChild(w, UITalkboxTrapInputWnd::kOkId); }, true, true},
        {"Enter", [this](UITalkboxTrapInputWnd&) { PressKey(platform::VK_RETURN); }, true, true},
        {"Cancel", [this](UITalkboxTrapInputWnd& w) { ClickChild(w, UITalkboxTrapInputWnd::kCancelId); },
         false, true},
        {"Escape", [](UITalkboxTrapInputWnd& w) { w.SendMsg(nullptr, kWndMsgEscape); }, false, false},
        {"another button id", [](UITalkboxTrapInputWnd& w) { w.SendMsg(nullptr, kWndMsgCommand, 186); },
         false, false},
    };
    for (const TalkboxTrapInputWndAnswerCase& c : cases) {
        ModeCallLog log;
        log.describe = Describe;
        bool open = false;
        ModeCallLog::Run(MODE_GAME, log, [&] {
            UITalkboxTrapInputWnd* window = Open();
            ASSERT_NE(window, nullptr);
            // The serial is taken while the window exists, because after a closing answer the
            // pointer may no longer be used.
            const int32_t serial = window->GetSerial();
            window->SendMsg(nullptr, UITalkboxTrapInputWnd::kMsgSetContext,
                            reinterpret_cast<intptr_t>(context.data()));
            window->m_textEdit->SetText("Hello there");
            c.answer(*window);
            // A close may only be queued by the answer, so one frame passes before the window is
            // looked up.
            NextFrame();
            open = IsOpen(serial);
            g_windowMgr.RemoveAllWindows();
        });
        EXPECT_EQ(open, !c.closes) << c.name;
        if (!c.sends) {
            EXPECT_TRUE(log.calls.empty()) << c.name;
            // Skips the checks below, which would index an empty call list.
            continue;
        }
        ASSERT_EQ(log.calls.size(), 1u) << c.name;
        EXPECT_EQ(log.calls[0].message, UITalkboxTrapInputWnd::kMsgTrapText) << c.name;
        EXPECT_EQ(log.calls[0].values, std::vector<int32_t>(context.begin(), context.end())) << c.name;
        EXPECT_EQ(log.calls[0].text, "Hello there") << c.name;
    }
}

TEST_F(UITalkboxTrapInputWndTest, AnEmptyTextIsSentAndTheFieldKeeps78Characters) {
    ModeCallLog log;
    log.describe = Describe;
    std::string kept;
    ModeCallLog::Run(MODE_GAME, log, [&] {
        UITalkboxTrapInputWnd* window = Open();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(g_windowMgr.GetFocusEdit(), window->m_textEdit);
        window->m_textEdit->SetText(std::string(90, 'x').c_str());
        // Copied into a string of its own before the field is emptied: of the 90 characters
        // offered, 78 must remain.
        kept = window->m_textEdit->GetText();
        window->m_textEdit->SetText("");
        ClickChild(*window, UITalkboxTrapInputWnd::kOkId);
    });
    EXPECT_EQ(kept, std::string(78, 'x'));
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].text, "");
    // Without a context message the four values are 0.
    EXPECT_EQ(log.calls[0].values, std::vector<int32_t>(4, 0));
}

TEST_F(UITalkboxTrapInputWndTest, OkOnTheLoginSideSendsNothingToTheLoginMode) {
    ModeCallLog log;
    log.describe = Describe;
    ModeCallLog::Run(MODE_LOGIN, log, [&] {
        UITalkboxTrapInputWnd* window = Open();
        ASSERT_NE(window, nullptr);
        ClickChild(*window, UITalkboxTrapInputWnd::kOkId);
    });
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(UITalkboxTrapInputWndTest, DrawsItsTwoTextsOutlinedInWhiteUnderBlack) {
    UITalkboxTrapInputWnd* window = Open();
    ASSERT_NE(window, nullptr);
    // Throws away draws recorded while the window opened, so that the list below holds those of
    // Draw alone.
    TakeTextDraws();
    Draw(*window);
    const std::vector<std::string> draws = TakeTextDraws();
    // Order counts: the white copy comes first, one pixel right and down, and the black one goes
    // over it.
    const std::vector<std::string> expected = {Msg(435) + "@17,3#FFFFFF", Msg(435) + "@16,2#000000",
                                               Msg(436) + "@17,23#FFFFFF", Msg(436) + "@16,22#000000"};
    EXPECT_EQ(draws, expected);
}

}  // namespace
