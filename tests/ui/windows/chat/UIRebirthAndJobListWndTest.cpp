/*
 * Checks two dialogs: the rebirth menu, whose buttons turn into game mode calls and packets, and
 * the list of wanted jobs behind the party booking window. The menu tests send button ids inside
 * RunInGame and then compare the recorded calls and the bytes written. The job list tests work on
 * the wanted-job map in the client state: the map fills the check boxes, and OK writes the ticks
 * back and sends them. Both the map and the window layout outlive a window, so the tests set the
 * values they depend on first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "../item/ItemWindowTestSupport.h"
#include "app/CClientState.h"
#include "data/CSeekPartyData.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/chat/UIJobListWnd.h"
#include "ui/windows/chat/UIRebirthWnd.h"
#include "ui/windows/chat/UISeekPartyWnd.h"

namespace rebirthjoblisttest {

using itemwndtest::ItemModeCall;
using windowtest::M;
using Bytes = std::vector<uint8_t>;

constexpr int32_t kRouletteWnd = 269;

class UIRebirthAndJobListWndTest : public itemwndtest::ItemWindowTest {
protected:
    // The client state is global, so the booking data is reset here to keep a test's wanted jobs
    // out of the next one.
    ~UIRebirthAndJobListWndTest() override { GetClientState().m_seekPartyData = CSeekPartyData(); }

    // Gives the live map by reference, so tests can assign to it directly. Keys are job codes; the
    // value is 1 for a ticked job and 0 for one that is listed but not ticked.
    static std::map<int16_t, uint8_t>& Wanted() { return GetClientState().m_seekPartyData.m_wantedJobs; }
    static UIJobListWnd* OpenJobList() {
        return dynamic_cast<UIJobListWnd*>(g_windowMgr.MakeWindow(UIJobListWnd::kWindowId));
    }
    static std::vector<std::string> ShownBoxTexts() {
        std::vector<std::string> texts;
        for (UIWindow* window : g_windowMgr.GetWindowList())
            if (auto* box = dynamic_cast<UIMessageBox*>(window)) texts.push_back(box->m_shownText);
        return texts;
    }
    // The own booking window draws its animation at random.
    testkit::ScriptedRandom m_random{2};
    // Holds the address of m_random, so it must be declared after it: members are built in this
    // order and destroyed in reverse, which keeps the generator alive as long as the service uses
    // it.
    testkit::ScopedServices m_randomService{platform::Services{.random = &m_random}};

    // Puts a bare UIWindow under the given id, enough for code that only asks whether that id is
    // open or closes it.
    static void OpenPlainWindow(int32_t id) {
        auto* window = new UIWindow();
        g_windowMgr.AddWindow(window);
        g_windowMgr.RegisterWindow(id, window);
    }
};

// ---- The rebirth menu ----

TEST_F(UIRebirthAndJobListWndTest, TheMenuStandsBelowTheMiddleOfTheScreen) {
    UIWindow* menu = g_windowMgr.MakeWindow(UIRebirthWnd::kWindowId);
    ASSERT_NE(dynamic_cast<UIRebirthWnd*>(menu), nullptr);
    EXPECT_EQ(menu->m_width, 280);
    EXPECT_EQ(menu->m_height, 143);
    EXPECT_EQ(menu->m_x, 185 + (800 - 640) / 2);
    // 300 * 600 / 480 is 375. The multiplication has to come first, as 600 / 480 alone is 1 in
    // integer arithmetic.
    EXPECT_EQ(menu->m_y, 300 * 600 / 480);
    // Five buttons, all at x 29.
    int32_t buttons = 0;
    for (const UIWindow* child : menu->GetChildren()) {
        EXPECT_EQ(child->m_x, 29);
        ++buttons;
    }
    EXPECT_EQ(buttons, 5);
}

// Each button sends its request through the game mode and closes the menu;
// the third (also the Enter button) closes the roulette board too.
TEST_F(UIRebirthAndJobListWndTest, EachButtonSendsItsRequestAndClosesTheMenu) {
    // Buttons 205 and 237 use the same message and packet and differ in the argument, 0 or 1,
    // which becomes the last packet byte. Button 236 makes two calls but is expected to send one
    // packet with its id. Button 170 makes no call and just closes the menu.
    const struct {
        int32_t button;
        std::vector<ItemModeCall> calls;
        uint16_t packetId;
        Bytes packet;
        bool rouletteClosed;
    } cases[] = {
        {338, {{250, 0, 0, 0}}, 0x0292, {0x92, 0x02}, false},
        {205, {{25, 0, 0, 0}}, 0x00B2, {0xB2, 0x00, 0x00}, false},
        {237, {{25, 1, 0, 0}}, 0x00B2, {0xB2, 0x00, 0x01}, true},
        {236, {{88, 0, 0, 0}, {128, 0, 0, 0}}, 0x018A, {0x8A, 0x01, 0x00, 0x00}, false},
        {170, {}, 0, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The fixture lives through the whole loop, so calls and written bytes of the previous
        // button have to be dropped first.
        m_calls.clear();
        m_server.Peer().writes.clear();
        RunInGame([&] {
            OpenPlainWindow(kRouletteWnd);
            UIWindow* menu = g_windowMgr.MakeWindow(UIRebirthWnd::kWindowId);
            ASSERT_NE(menu, nullptr);
            menu->SendMsg(nullptr, kWndMsgCommand, c.button);
            EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIRebirthWnd::kWindowId));
            // The plain window was opened anew for this case, so finding it gone means that this
            // button closed it.
            EXPECT_EQ(g_windowMgr.IsWindowOpen(kRouletteWnd), !c.rouletteClosed);
            g_windowMgr.RemoveAllWindows();
        });
        std::vector<ItemModeCall> calls;
        // Only the message and its first argument are compared; the last two are set to 0 to match
        // the table.
        for (const ItemModeCall& call : m_calls) calls.push_back({call.message, call.a1, 0, 0});
        EXPECT_EQ(calls, c.calls);
        // Id 0 marks the row without a packet, so there is nothing to look up.
        if (c.packetId != 0) {
            EXPECT_EQ(PacketsWithId(c.packetId), std::vector<Bytes>{c.packet});
        }
    }
}

TEST_F(UIRebirthAndJobListWndTest, EnterRestartsOnTheSpot) {
    RunInGame([&] {
        UIWindow* menu = g_windowMgr.MakeWindow(UIRebirthWnd::kWindowId);
        ASSERT_NE(menu, nullptr);
        menu->SendMsg(nullptr, kWndMsgEnter);
    });
    // The same bytes as for button 237, with 1 at the end. The outer parentheses keep the commas
    // inside the braces from splitting the macro's arguments.
    EXPECT_EQ(PacketsWithId(0x00B2), (std::vector<Bytes>{{0xB2, 0x00, 0x01}}));
}

TEST_F(UIRebirthAndJobListWndTest, TheRebirthCommandOpensTheMenu) {
    RunInGame([&] {
        int32_t kind = 0;
        std::array<std::string, 3> args;
        GetClientState().ParseChatCommand("/rebirth", kind, args);
        EXPECT_EQ(kind, 260);
        // The parsed kind and arguments are handed on as chat input would be, so the test covers
        // both the command's name and what it opens.
        GameMode().ProcessTextCommand(kind, args[0], args[1], args[2]);
        EXPECT_NE(dynamic_cast<UIRebirthWnd*>(g_windowMgr.GetWindow(UIRebirthWnd::kWindowId)), nullptr);
    });
}

// ---- The wanted-job list ----

TEST_F(UIRebirthAndJobListWndTest, TheRewriteButtonOpensTheListWithABoxPerWantedJob) {
    // Written out of order on purpose of the check below: the map sorts by key, so the boxes come
    // as 3, 12, 40.
    Wanted() = {{12, 1}, {3, 0}, {40, 1}};
    auto* own = dynamic_cast<UISeekPartyWnd*>(g_windowMgr.MakeWindow(UISeekPartyWnd::kWindowId));
    ASSERT_NE(own, nullptr);
    own->SendMsg(nullptr, kWndMsgCommand, UISeekPartyWnd::kRewriteId);
    auto* jobs = dynamic_cast<UIJobListWnd*>(g_windowMgr.GetWindow(UIJobListWnd::kWindowId));
    ASSERT_NE(jobs, nullptr);
    EXPECT_EQ(jobs->GetTitle()->GetText(), "Job List");
    // In job order: codes below 5 are named from 1711, the others from 1624.
    const struct {
        std::string label;
        int32_t state;
    } expected[] = {{M(1711 + 3), 0}, {M(1624 + 12), 1}, {M(1624 + 40), 1}};
    // Runs over the full number of box slots: the first three hold boxes 25 pixels apart, at y 25,
    // 50 and 75, and a slot without a job must give null.
    for (size_t i = 0; i < UIJobListWnd::kJobBoxes; ++i) {
        SCOPED_TRACE(i);
        const UICheckBox* box = jobs->GetJobBox(i);
        if (i >= 3) {
            EXPECT_EQ(box, nullptr);
            continue;
        }
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->m_label, expected[i].label);
        EXPECT_EQ(box->m_state, expected[i].state);
        EXPECT_EQ(box->m_x, 10);
        EXPECT_EQ(box->m_y, 25 + 25 * static_cast<int32_t>(i));
    }
}

TEST_F(UIRebirthAndJobListWndTest, OkSendsTheTickedJobsInTheirSlotsAndClosesTheList) {
    Wanted() = {{3, 1}, {7, 1}, {12, 1}};
    UIJobListWnd* jobs = OpenJobList();
    ASSERT_NE(jobs, nullptr);
    // Making the window directly does not go through the booking window's rewrite button, so the
    // boxes are filled from the map by hand here.
    jobs->FillWantedJobs();
    // Box 1 belongs to job 7, the second key in the map.
    jobs->GetJobBox(1)->SetCheckSilent(0);
    jobs->SendMsg(nullptr, kWndMsgCommand, UIJobListWnd::kOkId);
    // After the packet id come six 16-bit slots, low byte first, with 0xFFFF for an empty one.
    // Unticking job 7 leaves a gap in slot 1, and job 12 stays in slot 2 instead of moving up.
    const Bytes expected = {0x08, 0x08, 3, 0, 0xFF, 0xFF, 12, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(PacketsWithId(0x0808), std::vector<Bytes>{expected});
    // The unticked job keeps its entry with the value 0, so it would still be listed on the next
    // opening.
    EXPECT_EQ(Wanted(), (std::map<int16_t, uint8_t>{{3, 1}, {7, 0}, {12, 1}}));
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIJobListWnd::kWindowId));
    EXPECT_TRUE(ShownBoxTexts().empty());
}

TEST_F(UIRebirthAndJobListWndTest, OkWithNothingTickedSendsNothingAndSaysSo) {
    Wanted() = {{3, 1}, {7, 1}};
    UIJobListWnd* jobs = OpenJobList();
    ASSERT_NE(jobs, nullptr);
    jobs->FillWantedJobs();
    jobs->GetJobBox(0)->SetCheckSilent(0);
    jobs->GetJobBox(1)->SetCheckSilent(0);
    jobs->SendMsg(nullptr, kWndMsgCommand, UIJobListWnd::kOkId);
    EXPECT_TRUE(PacketsWithId(0x0808).empty());
    EXPECT_EQ(ShownBoxTexts(), std::vector<std::string>{M(1767)});
    // The list stays open after the refusal, so the player can still tick a job.
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIJobListWnd::kWindowId));
}

TEST_F(UIRebirthAndJobListWndTest, AStoredPlaceTooNarrowFallsBackToTheDefault) {
    // A reference to the live layout record: the window reads its place from it on opening and
    // SaveInfo writes to it.
    WindowPlacement& record = g_windowMgr.GetWindowLayout().bookingMbCheckWnd;
    // The smallest accepted size is 152 x 199. A width of 150 or a height of 198 discards the
    // whole rectangle, position included, so 40, 50 becomes 510, 360; a record of exactly the
    // smallest size is kept.
    const struct {
        PlacementRect stored;
        PlacementRect used;
    } cases[] = {
        {{40, 50, 150, 199}, {510, 360, 152, 199}},
        {{40, 50, 152, 198}, {510, 360, 152, 199}},
        {{40, 50, 152, 199}, {40, 50, 152, 199}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.w);
        // The window of the previous case is removed before the record is set, so the list is made
        // anew from the stored rectangle.
        g_windowMgr.RemoveAllWindows();
        record.SetRect(c.stored);
        UIJobListWnd* jobs = OpenJobList();
        ASSERT_NE(jobs, nullptr);
        EXPECT_EQ(record.Rect(), c.used);
        EXPECT_EQ(jobs->m_x, c.used.x);
        EXPECT_EQ(jobs->m_y, c.used.y);
        // Closing writes the window's place back.
        jobs->Move(70, 80);
        jobs->SaveInfo();
        EXPECT_EQ(record.Rect(), (PlacementRect{70, 80, 152, 199}));
    }
}

}  // namespace rebirthjoblisttest
