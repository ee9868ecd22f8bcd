#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SecondPasswordTestSupport.h"
#include "ui/controls/UIStaticText.h"

namespace {

using secondpasswordtest::Announcement;
using secondpasswordtest::Bytes;

class UISecondPasswordEditWndTest : public secondpasswordtest::SecondPasswordTest {
protected:
    UISecondPasswordEditWnd* OpenEdit(const Announcement& announcement) {
        auto* window = dynamic_cast<UISecondPasswordEditWnd*>(Open(UISecondPasswordEditWnd::kWindowId, announcement));
        EXPECT_NE(window, nullptr);
        return window;
    }
};

TEST_F(UISecondPasswordEditWndTest, OpensAtTheNewCodeWithChangeGreyed) {
    RunInLoginMode([&] {
        UISecondPasswordEditWnd* window = OpenEdit({.code = 5, .newPassword = 1});
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->m_entryState, UISecondPasswordEditWnd::kStateNewCode);
        EXPECT_EQ(window->m_mode, 1);
        EXPECT_EQ(window->m_prompt->GetText(), "m1905");
        EXPECT_TRUE(window->m_changeButton->m_disabled);
        EXPECT_NE(window->m_changeButton->m_isShown, 0);
        EXPECT_NE(window->m_nextButton->m_isShown, 0);
        EXPECT_EQ(window->m_okButton->m_isShown, 0);
    });
}

struct EditCase {
    const char* name;
    Announcement announcement;
    // What the login mode clicks for the state code before the player enters.
    std::vector<int32_t> modeClicks;
};

TEST_F(UISecondPasswordEditWndTest, AnAgreedNewCodeSendsTheValueAndTheConfirmation) {
    const EditCase cases[] = {
        {"code 5", {.code = 5, .seed = 0x0000'3039, .value = 0x0102'0304, .newPassword = 1}, {}},
        {"code 4 skips the current code",
         {.code = 4, .seed = 0xFFFF'FFFF, .value = 9, .newPassword = 1},
         {UISecondPasswordEditWnd::kChangeId, UISecondPasswordEditWnd::kOkId}},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t sentBefore = m_server.SentPackets().size();
        RunInLoginMode([&] {
            UISecondPasswordEditWnd* window = OpenEdit(c.announcement);
            ASSERT_NE(window, nullptr);
            for (const int32_t id : c.modeClicks) window->SendMsg(nullptr, kWndMsgCommand, id);
            EXPECT_EQ(window->m_entryState, UISecondPasswordEditWnd::kStateNewCode);
            ClickDigits(*window, "4711");
            ClickAdvance(*window);
            ClickDigits(*window, "4711");
            ClickAdvance(*window);
            EXPECT_TRUE(window->m_okButton->m_disabled);
            EXPECT_TRUE(window->m_digitKeys[0]->m_disabled);
        });
        EXPECT_TRUE(m_boxTexts.empty());
        ASSERT_EQ(m_server.SentPackets().size(), sentBefore + 1);
        EXPECT_EQ(m_server.SentPackets().back(),
                  Request(0x08BA, c.announcement.value, {Positions(c.announcement.seed, "4711")}));
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UISecondPasswordEditWndTest, ADifferentConfirmationStartsTheNewCodeAgain) {
    const Announcement announcement{.code = 5, .newPassword = 1};
    RunInLoginMode([&] {
        UISecondPasswordEditWnd* window = OpenEdit(announcement);
        ASSERT_NE(window, nullptr);
        ClickDigits(*window, "1234");
        ClickAdvance(*window);
        ClickDigits(*window, "1235");
        ClickAdvance(*window);
        EXPECT_EQ(window->m_entryState, UISecondPasswordEditWnd::kStateNewCode);
        EXPECT_EQ(Entries(*window), (std::vector<std::string>{"", "", ""}));
        EXPECT_NE(window->m_nextButton->m_isShown, 0);
        ClickDigits(*window, "2222");
        ClickAdvance(*window);
        ClickDigits(*window, "2222");
        ClickAdvance(*window);
    });
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"m1016"});
    EXPECT_EQ(
        m_server.SentPackets(),
        (std::vector<Bytes>{Request(0x08BA, announcement.value, {Positions(announcement.seed, "2222")})}));
}

}  // namespace
