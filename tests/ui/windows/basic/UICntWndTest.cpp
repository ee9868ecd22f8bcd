/*
 * Opens a small number window, sets its request, caption and start number by message, and answers
 * it by OK, Enter or Escape. A recording mode shows whether the request arrived and with which
 * number. Answering destroys the window, so tests keep its serial to ask afterwards whether it is
 * still open.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/DialogTestSupport.h"
#include "ui/windows/ModeCallLog.h"
#include "ui/windows/basic/UICntWnd.h"

namespace {

using uitest::ModeCallLog;

// The window sends this value as the message number of its answer, so it is what the log must
// list.
constexpr int32_t kRequest = 151;

class UICntWndTest : public uitest::DialogTest {
protected:
    // Opens the window as its openers do.
    UICntWnd* Open(int32_t startNumber) {
        auto* window = new UICntWnd();
        window->Create(182, 46);
        window->Move(200, 200);
        // The window is handed to the manager and not deleted here.
        g_windowMgr.AddWindow(window);
        window->SendMsg(nullptr, UICntWnd::kMsgSetRequest, kRequest);
        window->SendMsg(nullptr, UICntWnd::kMsgSetCaption, reinterpret_cast<intptr_t>("How many?"));
        window->SendMsg(nullptr, UICntWnd::kMsgSetNumber, startNumber);
        return window;
    }
};

// An empty `messages` means that nothing may be sent; `sentNumber` is then not compared.
struct CntWndAnswerCase {
    const char* name;
    const char* typed;  // null: the field as opened
    std::function<void(UICntWnd&)> answer;
    std::vector<int> messages;
    intptr_t sentNumber;
};

TEST_F(UICntWndTest, EachAnswerClosesTheWindowAndOnlyOkAndEnterSendTheNumber) {
    const auto clickOk = [this](UICntWnd& window) { ClickChild(window, UICntWnd::kOkId); };
    // The key is not aimed at a window: it reaches this one through the keyboard focus of its
    // number field.
    const auto pressEnter = [this](UICntWnd&) { PressKey(platform::VK_RETURN); };
    const auto escape = [](UICntWnd& window) { window.SendMsg(nullptr, kWndMsgEscape); };
    // Text that is not a number and an empty field are not refused: OK sends 0 and closes the
    // window as usual.
    const std::vector<CntWndAnswerCase> cases = {
        {"OK on the untouched field", nullptr, clickOk, {kRequest}, 1},
        {"OK on a typed number", "250", clickOk, {kRequest}, 250},
        {"Enter", "42", pressEnter, {kRequest}, 42},
        {"OK on text that is not a number", "abc", clickOk, {kRequest}, 0},
        {"OK on an empty field", "", clickOk, {kRequest}, 0},
        {"Escape", "42", escape, {}, 0},
    };
    for (const CntWndAnswerCase& c : cases) {
        ModeCallLog log;
        bool closed = false;
        ModeCallLog::Run(MODE_GAME, log, [&] {
            UICntWnd* window = Open(1);
            // Read before the answer, since the pointer must not be used once the window is
            // closed.
            const int32_t serial = window->GetSerial();
            // Null leaves the start number 1 in place, while "" clears the field and so leads to
            // 0.
            if (c.typed != nullptr) window->m_numberEdit->SetText(c.typed);
            c.answer(*window);
            NextFrame();
            closed = !IsOpen(serial);
        });
        EXPECT_TRUE(closed) << c.name;
        EXPECT_EQ(log.Messages(), c.messages) << c.name;
        if (!log.calls.empty()) {
            EXPECT_EQ(log.calls[0].a1, c.sentNumber) << c.name;
        }
    }
}

TEST_F(UICntWndTest, OpenerMessagesSetCaptionAndNumber) {
    UICntWnd* window = Open(1);
    EXPECT_EQ(window->m_caption->GetText(), "How many?");
    EXPECT_EQ(std::string(window->m_numberEdit->GetText()), "1");
    // A second number replaces the first, and a negative one keeps its sign.
    window->SendMsg(nullptr, UICntWnd::kMsgSetNumber, -35);
    EXPECT_EQ(std::string(window->m_numberEdit->GetText()), "-35");
    // The field starts with the keyboard focus.
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), window->m_numberEdit);
}

TEST_F(UICntWndTest, TheNumberFieldKeepsSixCharacters) {
    ModeCallLog log;
    ModeCallLog::Run(MODE_GAME, log, [&] {
        UICntWnd* window = Open(1);
        window->m_numberEdit->SetText("12345678");
        EXPECT_EQ(std::string(window->m_numberEdit->GetText()), "123456");
        ClickChild(*window, UICntWnd::kOkId);
    });
    ASSERT_EQ(log.calls.size(), 1u);
    // The number comes from the shortened text, so the two digits cut off do not reach the mode.
    EXPECT_EQ(log.calls[0].a1, 123456);
}

// Outside ModeCallLog::Run there is no mode to take the request, and OK must still close the
// window.
TEST_F(UICntWndTest, OkWithoutACurrentModeOnlyCloses) {
    UICntWnd* window = Open(1);
    const int32_t serial = window->GetSerial();
    ClickChild(*window, UICntWnd::kOkId);
    NextFrame();
    EXPECT_FALSE(IsOpen(serial));
}

}  // namespace
