/*
 * Checks a window that lists the chat bans of one account on the current server and offers
 * commands on them. The fixture fills the client state with bans, a message names the account, and
 * the tests then read the drawn texts, the redraw flag and any window the commands open. Client
 * state and client info are shared by the whole program, so the fixture resets the client info
 * before and after a test. Which commands are allowed depends on whether account 500, the player's
 * own, is in the yellow or the admin list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../ModeCallLog.h"
#include "BasicWindowTestSupport.h"
#include "app/ClientInfoConfig.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIListBox.h"
#include "ui/windows/basic/UICntWnd.h"
#include "ui/windows/basic/UIComboBoxWnd.h"
#include "ui/windows/basic/UIProhibitListWnd.h"

namespace {

// A u8 literal is an array of char8_t and does not convert to const char*; the cast keeps its
// UTF-8 bytes unchanged for comparison with the drawn Korean text.
std::string ProhibitUtf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Date and time are packed fields: year << 16 | month << 8 | day, and hour << 16 | minute << 8 |
// second. So 13 << 16 | 4 << 8 | 9 is drawn as 13시 4분 9초.
CHAT_BAN_ENTRY ProhibitBan(uint32_t account, const char* name, const char* server, int32_t minutes,
                           uint32_t date, uint32_t time) {
    CHAT_BAN_ENTRY entry;
    entry.targetId = account;
    entry.minutes = minutes;
    entry.date = date;
    entry.time = time;
    std::strncpy(entry.targetName.data(), name, entry.targetName.size() - 1);
    std::strncpy(entry.serverName.data(), server, entry.serverName.size() - 1);
    return entry;
}

// The log of account 7 on server "Alpha" on an 800 x 600 screen.
class UIProhibitListWndTest : public basicwindowtest::BasicWindowTest {
protected:
    UIProhibitListWndTest() {
        ResetClientInfoConfig();
        CClientState& state = GetClientState();
        state.m_loginServerName = "Alpha";
        state.m_aid = 500;
        // For account 7 on "Alpha" only the first and the last entry match: the second fails by
        // its server, the third by its account. The two matches differ in name, which shows that
        // the heading takes "Bob" from the first.
        state.m_chatBanList = {
            ProhibitBan(7, "Bob", "Alpha", 10, 2020u << 16 | 10u << 8 | 5u, 13u << 16 | 4u << 8 | 9u),
            ProhibitBan(7, "Bob", "Beta", 20, 2021u << 16 | 1u << 8 | 1u, 0),
            ProhibitBan(8, "Eve", "Alpha", 40, 2021u << 16 | 2u << 8 | 2u, 0),
            ProhibitBan(7, "Bobby", "Alpha", 30, 2022u << 16 | 12u << 8 | 31u, 23u << 16 | 59u << 8 | 58u),
        };
    }
    ~UIProhibitListWndTest() override { ResetClientInfoConfig(); }

    // The account arrives by message after the window exists. A failed opening is passed on as
    // null, for the caller's ASSERT_NE to report.
    UIProhibitListWnd* OpenForAccount(int32_t account) {
        auto* window = Open<UIProhibitListWnd>();
        if (window != nullptr) window->SendMsg(nullptr, UIProhibitListWnd::kMsgSetAccount, account);
        return window;
    }
    // Looks through the open windows by type and gives null if none is a number input, which is
    // how the tests see that a command asked for no minutes.
    static UICntWnd* NumberInput() {
        for (UIWindow* window : g_windowMgr.GetWindowList()) {
            if (auto* input = dynamic_cast<UICntWnd*>(window)) return input;
        }
        return nullptr;
    }
    // rfind with position 0 can match only at the very start, so this counts draws by their
    // leading text, whatever their position or colour.
    static size_t Count(const std::vector<std::string>& draws, const std::string& start) {
        return static_cast<size_t>(
            std::count_if(draws.begin(), draws.end(),
                          [&start](const std::string& draw) { return draw.rfind(start, 0) == 0; }));
    }
};

TEST_F(UIProhibitListWndTest, ShowsTheAccountsBansOnThisServerOnly) {
    UIProhibitListWnd* window = OpenForAccount(7);
    ASSERT_NE(window, nullptr);
    // 100 + (800 - 640) / 2, 100 x 600 / 480; 500 x 400.
    EXPECT_EQ(window->m_x, 180);
    EXPECT_EQ(window->m_y, 125);
    EXPECT_EQ(window->m_width, 500);
    const std::vector<std::string> draws = DrawnTexts(*window);
    EXPECT_TRUE(Has(draws, At("AID : 7        CharacterName : Bob", 10, 25)));
    EXPECT_TRUE(Has(draws, At("ServerName : Alpha", 10, 41)));
    EXPECT_TRUE(Has(
        draws, At(ProhibitUtf8(u8"ProhibitTime : 10분   LogTime : 2020년 10월 5일   13시 4분 9초"), 10, 65)));
    // The two entries that are filtered out leave no gap: the second shown ban follows 18 pixels
    // below the first, 65 + 18 = 83.
    EXPECT_TRUE(
        Has(draws,
            At(ProhibitUtf8(u8"ProhibitTime : 30분   LogTime : 2022년 12월 31일   23시 59분 58초"), 10, 83)));
    // The checks above would also pass with extra lines drawn; the counts prove that the other two
    // bans are left out.
    EXPECT_EQ(Count(draws, "ProhibitTime"), 2u);
    EXPECT_EQ(Count(draws, "AID"), 1u);
    EXPECT_EQ(Count(draws, "ServerName"), 1u);

    // Nothing of another account.
    window->SendMsg(nullptr, UIProhibitListWnd::kMsgSetAccount, 9);
    const std::vector<std::string> none = DrawnTexts(*window);
    EXPECT_EQ(Count(none, "AID"), 0u);
    EXPECT_EQ(Count(none, "ProhibitTime"), 0u);
}

TEST_F(UIProhibitListWndTest, ANewRecordRedrawsTheWindowOnTheNextFrame) {
    UIProhibitListWnd* window = OpenForAccount(7);
    ASSERT_NE(window, nullptr);
    // This frame and draw bring the flag to 0, so the non-zero flag at the end can only come from
    // the changed list.
    g_windowMgr.ProcessWindows();
    Draw(*window);
    // The remembered count is the length of the whole list, not of the two bans shown.
    EXPECT_EQ(window->m_shownRecordCount, 4);
    EXPECT_EQ(window->m_needRedraw, 0);
    // A shorter list must trigger the redraw as well, so the window has to look for a different
    // length and not just for growth.
    GetClientState().m_chatBanList.pop_back();
    g_windowMgr.ProcessWindows();
    EXPECT_EQ(window->m_shownRecordCount, 3);
    EXPECT_NE(window->m_needRedraw, 0);
}

TEST_F(UIProhibitListWndTest, TheCommandButtonOpensTheThreeCommandsBesideIt) {
    UIProhibitListWnd* window = OpenForAccount(7);
    ASSERT_NE(window, nullptr);
    Press(*window, UIProhibitListWnd::kCommandButtonId);
    auto* list = dynamic_cast<UIComboBoxWnd*>(g_windowMgr.GetWindow(UIComboBoxWnd::kWindowId));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_x, window->m_x + 160);
    EXPECT_EQ(list->m_y, window->m_y + 44);
    EXPECT_EQ(list->m_width, 130);
    EXPECT_EQ(list->m_height, 48);
    ASSERT_NE(list->m_list, nullptr);
    EXPECT_EQ(list->m_list->GetItemCount(), 3);
    // The choice comes back to window 103.
    list->m_list->SendMsg(nullptr, UIListBox::kMsgSelectRow, 2);
    list->m_list->SendMsg(nullptr, kWndMsgEnter);
    EXPECT_EQ(NumberInput(), nullptr);  // account 500 is in neither list
}

TEST_F(UIProhibitListWndTest, EachCommandNeedsItsListAndAsksForTheMinutes) {
    UIProhibitListWnd* window = OpenForAccount(7);
    ASSERT_NE(window, nullptr);
    for (int32_t entry = 0; entry < 3; ++entry)
        window->SendMsg(nullptr, UIProhibitListWnd::kMsgChoice, entry);
    EXPECT_EQ(NumberInput(), nullptr);

    // The yellow list gives a ban of typed minutes (request 152).
    GetClientInfo().yellowAids = {500};
    // Choices 1 and 2 need the admin list; being in the yellow list alone opens nothing.
    window->SendMsg(nullptr, UIProhibitListWnd::kMsgChoice, 1);
    window->SendMsg(nullptr, UIProhibitListWnd::kMsgChoice, 2);
    EXPECT_EQ(NumberInput(), nullptr);
    window->SendMsg(nullptr, UIProhibitListWnd::kMsgChoice, 0);
    UICntWnd* input = NumberInput();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->m_requestMsg, UIProhibitListWnd::kModeMsgGiveBan);
    // 200 + (800 - 640) / 2, 200 x 600 / 480; 182 x 46.
    EXPECT_EQ(input->m_x, 280);
    EXPECT_EQ(input->m_y, 250);
    EXPECT_EQ(input->m_width, 182);
    EXPECT_TRUE(HasText(DrawnTexts(*input), "m390"));
    // Also removes the first number input, which NumberInput would otherwise find again below. The
    // window pointer is dead after this, so the window is opened anew.
    g_windowMgr.RemoveAllWindows();

    // The admin list takes minutes off (request 151).
    GetClientInfo().yellowAids.clear();
    GetClientInfo().adminAids = {500};
    window = OpenForAccount(7);
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UIProhibitListWnd::kMsgChoice, 2);
    input = NumberInput();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->m_requestMsg, UIProhibitListWnd::kModeMsgReduceBan);
    EXPECT_TRUE(HasText(DrawnTexts(*input), "m389"));
}

TEST_F(UIProhibitListWndTest, LiftingTheBanAsksTheModeForTheFullLength) {
    GetClientInfo().adminAids = {500};
    UIProhibitListWnd* window = OpenForAccount(7);
    ASSERT_NE(window, nullptr);
    uitest::ModeCallLog log;
    uitest::ModeCallLog::Run(MODE_GAME, log,
                             [window] { window->SendMsg(nullptr, UIProhibitListWnd::kMsgChoice, 1); });
    // Choice 1 uses the same request as choice 2 but sends it at once with the full length,
    // without asking for minutes.
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].message, UIProhibitListWnd::kModeMsgReduceBan);
    EXPECT_EQ(log.calls[0].a1, UIProhibitListWnd::kFullBanMinutes);
    EXPECT_EQ(NumberInput(), nullptr);
}

}  // namespace
