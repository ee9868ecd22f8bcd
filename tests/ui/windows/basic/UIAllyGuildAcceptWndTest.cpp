/*
 * Checks the window that shows a guild's request and reports the player's answer to the game mode.
 * Open makes the window and hands it the requester's number and the guild name; an answer then
 * comes by button or key, and the logged mode shows what was sent. The tests also cover when the
 * window disappears and how a later request replaces the first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/UIWindowMgr.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/DialogTestSupport.h"
#include "ui/windows/ModeCallLog.h"
#include "ui/windows/basic/UIAllyGuildAcceptWnd.h"

namespace {

using uitest::ModeCallLog;

// Must come back unchanged as the first argument of the answer.
constexpr int32_t kRequester = 123456;

class UIAllyGuildAcceptWndTest : public uitest::DialogTest {
protected:
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The result may
    // be null, so each caller asserts it.
    UIAllyGuildAcceptWnd* Open(const char* guildName) {
        auto* window =
            dynamic_cast<UIAllyGuildAcceptWnd*>(g_windowMgr.MakeWindow(UIAllyGuildAcceptWnd::kWindowId));
        EXPECT_NE(window, nullptr);
        if (window != nullptr) {
            window->SendMsg(nullptr, UIAllyGuildAcceptWnd::kMsgSetRequest, kRequester,
                            reinterpret_cast<intptr_t>(guildName));
        }
        return window;
    }
    static std::string ViewerText(const UITextViewer& viewer) {
        std::string text(static_cast<size_t>(viewer.GetTextLength()), '\0');
        viewer.CopyText(text.data(), 0);
        return text;
    }
};

// The accepted value is compared only if a message was sent, so the 0 in the Escape row is not
// checked.
struct AnswerCase {
    const char* name;
    std::function<void(UIAllyGuildAcceptWnd&)> answer;
    std::vector<int> messages;
    intptr_t accepted;
    bool closes;
};

TEST_F(UIAllyGuildAcceptWndTest, OkAcceptsCancelRefusesEscapeDoesNothing) {
    // Accepting and refusing send the same message 120; the second argument, 1 or 0, tells them
    // apart.
    const std::vector<AnswerCase> cases = {
        {"OK",
         [this](UIAllyGuildAcceptWnd& w) { ClickChild(w, UIAllyGuildAcceptWnd::kOkId); },
         {120},
         1,
         true},
        {"Enter", [](UIAllyGuildAcceptWnd& w) { w.SendMsg(nullptr, kWndMsgEnter); }, {120}, 1, true},
        {"Cancel",
         [this](UIAllyGuildAcceptWnd& w) { ClickChild(w, UIAllyGuildAcceptWnd::kCancelId); },
         {120},
         0,
         true},
        {"Escape", [](UIAllyGuildAcceptWnd& w) { w.SendMsg(nullptr, kWndMsgEscape); }, {}, 0, false},
    };
    for (const AnswerCase& c : cases) {
        ModeCallLog log;
        bool open = false;
        bool registered = false;
        ModeCallLog::Run(MODE_GAME, log, [&] {
            UIAllyGuildAcceptWnd* window = Open("Lions");
            ASSERT_NE(window, nullptr);
            const int32_t serial = window->GetSerial();
            c.answer(*window);
            // Read before the next frame: a closing window must already be gone from the lookup by
            // id, while its removal is checked by serial after the frame.
            registered = g_windowMgr.GetWindow(UIAllyGuildAcceptWnd::kWindowId) != nullptr;
            NextFrame();
            open = IsOpen(serial);
            g_windowMgr.RemoveAllWindows();
        });
        EXPECT_EQ(open, !c.closes) << c.name;
        EXPECT_EQ(registered, !c.closes) << c.name;
        EXPECT_EQ(log.Messages(), c.messages) << c.name;
        // Escape sends nothing, so there is no first call to look at.
        if (log.calls.empty()) continue;
        EXPECT_EQ(log.calls[0].a1, kRequester) << c.name;
        EXPECT_EQ(log.calls[0].a2, c.accepted) << c.name;
    }
}

TEST_F(UIAllyGuildAcceptWndTest, ShowsTheGuildNameInBracketsBeforeTheRequestText) {
    UIAllyGuildAcceptWnd* window = Open("Lions");
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->m_textViewer, nullptr);
    EXPECT_EQ(ViewerText(*window->m_textViewer), "(Lions)" + Msg(393));
    // A second request replaces the text; a missing name shows empty brackets.
    window->SendMsg(nullptr, UIAllyGuildAcceptWnd::kMsgSetRequest, 9, 0);
    EXPECT_EQ(ViewerText(*window->m_textViewer), "()" + Msg(393));
    // The new request replaces the number as well, here 123456 by 9.
    EXPECT_EQ(window->m_targetId, 9);
}

}  // namespace
