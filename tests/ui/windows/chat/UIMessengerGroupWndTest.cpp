/*
 * Drives the messenger window (friend tab and party tab) through the global window manager and
 * checks its sizes, lists, buttons, menus, gauges and drawing against worked-out numbers. The
 * fixture resets the shared client state, window lock and saved placement around a test; a test
 * then fills the client state, opens the window and sends it messages as its buttons, menu and
 * mouse would. Commands that ask the player something or make a request run inside InGame, which
 * makes a small game mode current, runs the test body in it and returns the box texts and requests
 * it noted. Client state changed after opening reaches the window only with a refresh message, so
 * the tests send one before checking.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "world/CWorld.h"
#include "actor/CPc.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "framework/CConfigMgr.h"
#include "mode/CGameMode.h"
#include "script/MsgStr.h"
#include "support/PacketBuilder.h"
#include "ui/MenuEntry.h"
#include "ui/PartyWindowLock.h"
#include "ui/ScreenFixture.h"
#include "ui/UIMessageBox.h"
#include "ui/UIMiniPartyWnd.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIGage.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/NumberedMessageTable.h"
#include "ui/windows/chat/UIJobIconButton.h"
#include "ui/windows/chat/UIMessengerGroupWnd.h"

namespace {

using windowtest::M;
using Wnd = UIMessengerGroupWnd;

// Account ids. The fixture stores kOwnAid in the client state as the player's account, so the
// party record with this id is the player's own row; the other two stand for party members.
constexpr int32_t kOwnAid = 100;
constexpr int32_t kAnnAid = 201;
constexpr int32_t kBobAid = 202;

// One request the window made of the game mode; names copied while alive.
struct MessengerCall {
    int message = 0;
    intptr_t a1 = 0;
    intptr_t a2 = 0;
    std::string name;
};

// What a test run in the game mode saw.
struct MessengerRun {
    // Requests and box texts are kept in the order they came, and the tests compare whole lists,
    // so one request or box too many fails a test as surely as a missing one.
    std::vector<MessengerCall> calls;
    std::vector<std::string> boxes;
    int32_t answer = kAnswerYes;  // the answer every modal box gets
};

// A game mode that loads no map: it runs the test body, answers every modal
// box with the run's answer after noting its text, and notes the requests.
class MessengerTestMode final : public CGameMode {
public:
    // The run is held by reference and must outlive the mode, because OnUpdate and SendMsg write
    // into it. The body is a copy, moved into the member.
    MessengerTestMode(MessengerRun& run, std::function<void(MessengerTestMode&)> body)
        : m_run(run), m_body(std::move(body)) {}
    void OnInit(const char* /*worldName*/) override {}
    void OnExit() override {}
    // The whole test body runs inside this one call. Switching to -1 afterwards takes the host off
    // the game mode, so that g_modeHost.Run can return to InGame.
    int Run() override {
        m_body(*this);
        g_modeHost.Switch(-1, "");
        return 0;
    }
    // Works while a body is blocked in a modal box: the text is noted first, then the answer is
    // set. The answer is set on an update without a message box too, so other modal windows get it
    // as well.
    void OnUpdate() override {
        if (auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.GetModalWindow()))
            m_run.boxes.push_back(box->m_shownText);
        g_windowMgr.m_modalAnswer = m_run.answer;
    }
    // Stands in for the real request handling: it records the request, sends nothing on and
    // returns 0, so party and friend lists stay as the test made them.
    intptr_t SendMsg(int32_t message, intptr_t a1, intptr_t a2, intptr_t /*a3*/, intptr_t /*a4*/) override {
        MessengerCall call{message, a1, a2, {}};
        // In these three requests a1 is the address of a character string. In others it is a plain
        // number, such as account id 301 in request 176, and reading that as a pointer would
        // crash.
        if ((message == 59 || message == 62 || message == 268) && a1 != 0)
            call.name = reinterpret_cast<const char*>(a1);
        m_run.calls.push_back(call);
        return 0;
    }

private:
    MessengerRun& m_run;
    std::function<void(MessengerTestMode&)> m_body;
};

// Builds one party or friend record. The second id is the account id plus 1000, so friend 301 has
// 1301, which lets a test tell the two apart in a request. Role 0 is the leader and 1 a plain
// member. Job 4 and level 10 show up later in the icon names "icon_jobs_4" and in the drawn text
// "Lv.10".
PARTY_MEMBER_RECORD Record(int32_t aid, const std::string& name, int32_t role, int32_t offline) {
    PARTY_MEMBER_RECORD record;
    record.m_valid = 1;
    record.m_aid = aid;
    record.m_gid = aid + 1000;
    record.m_name = name;
    record.m_mapName = "alberta.rsw";
    record.m_role = role;
    record.m_offline = offline;
    record.m_job = 4;
    record.m_level = 10;
    return record;
}

// The messenger as the window manager makes it on an 800 x 600 screen,
// with the player "Me" (account 100), a numbered message table and the
// fake rasterizer's 6-pixel characters.
class MessengerWndTest : public controltest::ControlTest {
protected:
    MessengerWndTest() {
        // The table must be written before it is loaded. Message 1330 gets a text with %s instead
        // of its numbered one, so that the invite entry of the row menu can be checked with the
        // name filled in, as "Invite Cat".
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable({{1330, "Invite %s"}}));
        LoadMsgStringTable();
        ResetClientStateForTests();
        State().m_aid = kOwnAid;
        State().m_charName = "Me";
        g_partyWindowLock = 0;
        // The placement record outlives a window and decides the tab and layout it opens with, so
        // it starts from the defaults; with those the window opens on the party tab in the full
        // layout.
        g_windowMgr.GetWindowLayout().messengerGroupWnd.SetDefault();
    }
    // The windows go first, while the client state they use is still filled. The placement is
    // reset last, so anything a closing window stores in it does not reach the next test.
    ~MessengerWndTest() override {
        g_windowMgr.RemoveAllWindows();
        g_partyWindowLock = 0;
        ResetClientStateForTests();
        g_windowMgr.GetWindowLayout().messengerGroupWnd.SetDefault();
    }

    static CClientState& State() { return GetClientState(); }
    static Wnd* Open() { return dynamic_cast<Wnd*>(g_windowMgr.MakeWindow(Wnd::kWindowId)); }
    // The radio command counts tabs from 1 while m_tab counts from 0, hence tab + 1: the friend
    // tab (0) is chosen with 1 and the party tab (1) with 2.
    static Wnd* OpenOnTab(int32_t tab) {
        Wnd* window = Open();
        window->SendMsg(nullptr, Wnd::kMsgCommand, Wnd::kTabRadioId, tab + 1);
        return window;
    }
    // The party Me (leader when `leader`), Ann online and Bob offline.
    static void MakeParty(bool leader) {
        State().AddPartyMember(Record(kOwnAid, "Me", leader ? 0 : 1, 0));
        State().AddPartyMember(Record(kAnnAid, "Ann", leader ? 1 : 0, 0));
        State().AddPartyMember(Record(kBobAid, "Bob", 1, 1));
        // Leadership is held twice: as the role in the records and as this flag. The invite
        // command and the row menu go by the flag, so some tests change it alone and leave the
        // roles as they are.
        State().m_partyFlag = leader ? 1 : 0;
    }
    // Adds friends named F<n> with account id 300 + n. A second call passes `first` to go on where
    // the last one stopped: (3) and then (17, 3) give F0 to F19 without duplicates.
    static void AddFriends(int32_t count, int32_t first = 0) {
        for (int32_t n = first; n < first + count; ++n)
            State().AddFriend(Record(300 + n, "F" + std::to_string(n), 1, 0));
    }
    // The window point of row `row` on its tab.
    static int32_t RowY(const Wnd& window, int32_t row) { return 17 + window.m_rowHeight * row + 2; }

    // Runs `body` while the test game mode is current.
    static MessengerRun InGame(int32_t answer, const std::function<void(MessengerTestMode&)>& body) {
        MessengerRun run;
        run.answer = answer;
        // Creates the configuration manager only if there is none yet, and takes down just the one
        // made here, so one set up earlier by somebody else survives.
        const bool madeConfig = CConfigMgr::CreateInstance();
        g_modeHost.SetModeFactory([&](int type) -> std::unique_ptr<CMode> {
            // Only the game mode can be made. For another type, such as the -1 that ends the run,
            // the host gets no mode.
            if (type != MODE_GAME) return nullptr;
            return std::make_unique<MessengerTestMode>(run, body);
        });
        g_modeHost.Run(MODE_GAME, "");
        g_modeHost.Reset();
        g_modeHost.SetModeFactory({});
        if (madeConfig) CConfigMgr::DestroyInstance();
        return run;
    }

    // Reduces a run to its request numbers, so that kind, count and order can be compared in one
    // step; arguments are checked separately where they matter.
    static std::vector<int> Messages(const MessengerRun& run) {
        std::vector<int> messages;
        for (const MessengerCall& call : run.calls) messages.push_back(call.message);
        return messages;
    }

    // As a member, the screen is ready before the constructor body runs and is destroyed only
    // after the destructor body, so it is still there while the windows are removed.
    testkit::ScreenFixture m_screen{800, 600};
};

// ---- Sizes ----

TEST_F(MessengerWndTest, HeightSnapsToWholeRowsAndAtMostTwelve) {
    // Worked out from the layout rule: width by layout, the minimum height,
    // at most 12 rows, then 58 plus whole rows.
    const struct {
        int32_t tab;
        int32_t layout;
        int32_t width;
        int32_t height;
        int32_t expectedWidth;
        int32_t expectedHeight;
    } cases[] = {
        {Wnd::kFriendTab, Wnd::kFullLayout, 273, 1000, 273, 334},   // 58 + 12 x 23
        {Wnd::kFriendTab, Wnd::kFullLayout, 273, 326, 273, 311},    // 58 + 11 x 23
        {Wnd::kFriendTab, Wnd::kFullLayout, 400, 100, 273, 311},    // below the minimum: 326 first
        {Wnd::kFriendTab, Wnd::kFullLayout, 273, 350, 273, 334},    // 292 / 23 = 12 rows
        {Wnd::kPartyTab, Wnd::kFullLayout, 273, 326, 273, 296},     // 58 + 7 x 34
        {Wnd::kPartyTab, Wnd::kFullLayout, 273, 1000, 273, 466},    // 58 + 12 x 34
        {Wnd::kPartyTab, Wnd::kCompactLayout, 300, 179, 243, 166},  // 58 + 4 x 27
        {Wnd::kPartyTab, Wnd::kCompactLayout, 243, 50, 243, 166},   // below the minimum: 179 first
        {Wnd::kPartyTab, Wnd::kCompactLayout, 243, 1000, 243, 382},
        {Wnd::kFriendTab, Wnd::kCompactLayout, 243, 179, 243, 173},  // 58 + 5 x 23
    };
    // SnapSize changes its last two arguments in place, so it gets copies. The result may be lower
    // than the minimum height, because the minimum is applied before rounding down to whole rows:
    // 100 becomes 326, and (326 - 58) / 23 = 11 rows give 311.
    for (const auto& item : cases) {
        int32_t width = item.width;
        int32_t height = item.height;
        Wnd::SnapSize(item.tab, item.layout, width, height);
        EXPECT_EQ(width, item.expectedWidth) << item.tab << " " << item.layout << " " << item.height;
        EXPECT_EQ(height, item.expectedHeight) << item.tab << " " << item.layout << " " << item.height;
    }
}

TEST_F(MessengerWndTest, DefaultSizesOnTheFriendTabAndInCompactPartyMode) {
    // A reference into the window manager's layout, not a copy: the test sets the tab here before
    // opening and reads here what closing has stored.
    MessengerGroupPlacement& record = g_windowMgr.GetWindowLayout().messengerGroupWnd;
    record.radio = 0;
    // The window is made through the tab window id and then looked up by its own id, so both ids
    // must lead to the same messenger window.
    g_windowMgr.MakeWindow(Wnd::kTabWindowId);
    auto* window = dynamic_cast<Wnd*>(g_windowMgr.GetWindow(Wnd::kWindowId));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_tab, Wnd::kFriendTab);
    EXPECT_EQ(window->m_width, 273);
    EXPECT_EQ(window->m_height, 311);
    EXPECT_EQ(window->m_rowHeight, 23);
    // 131 / 23 is 5 in whole numbers, so 10 rows are visible on the friend tab. In the compact
    // party layout below it is 4 rows, from 166 - 58 = 108 pixels of list.
    EXPECT_EQ(window->m_visibleRows, (311 - 180) / 23 + 5);

    // The party tab has to be chosen before the small-layout button is pressed, since the expected
    // row height of 27 belongs to the compact party list; friend rows stay 23 high.
    window->SendMsg(nullptr, Wnd::kMsgCommand, Wnd::kTabRadioId, 2);
    window->SendMsg(nullptr, Wnd::kMsgCommand, kMiniButtonId);
    EXPECT_EQ(window->m_layoutMode, Wnd::kCompactLayout);
    EXPECT_EQ(window->m_width, 243);
    EXPECT_EQ(window->m_height, 166);
    EXPECT_EQ(window->m_rowHeight, 27);
    EXPECT_EQ(window->m_visibleRows, 108 / 27);
    EXPECT_EQ(window->m_maximiseButton->m_isShown, 1);
    EXPECT_EQ(window->m_minimiseButton->m_isShown, 0);

    // Closing through 69 saves the tab and the layout into the record.
    g_windowMgr.DeleteWindow(Wnd::kTabWindowId);
    EXPECT_EQ(record.radio, Wnd::kPartyTab);
    EXPECT_EQ(record.sizeMode, Wnd::kCompactLayout);
    EXPECT_EQ(record.h, 166);
}

TEST_F(MessengerWndTest, SavedLayoutOutsideTheTwoModesOpensFull) {
    MessengerGroupPlacement& record = g_windowMgr.GetWindowLayout().messengerGroupWnd;
    record.sizeMode = 2;  // the record accepts it, but there is no third layout
    Wnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_layoutMode, Wnd::kFullLayout);
    EXPECT_EQ(window->m_width, 273);
}

// ---- Scrolling ----

TEST_F(MessengerWndTest, WheelScrollsOnlyALongFriendList) {
    // Three friends fit into the visible rows, so the list is not scrollable and the wheel must
    // leave the first row at 0.
    AddFriends(3);
    Wnd* window = OpenOnTab(Wnd::kFriendTab);
    ASSERT_EQ(window->m_members.size(), 3u);
    EXPECT_EQ(window->m_scrollable, 0);
    window->OnWheel(-120);
    EXPECT_EQ(window->m_scrollRow, 0);

    AddFriends(17, 3);
    // The window keeps its own member list, so the 17 new friends show up, and the list becomes
    // scrollable, only after this refresh.
    window->SendMsg(nullptr, Wnd::kMsgRefresh);
    ASSERT_EQ(window->m_members.size(), 20u);
    EXPECT_EQ(window->m_scrollable, 1);
    window->OnWheel(-120);
    EXPECT_EQ(window->m_scrollRow, 3);
    // One wheel step moves three rows. From 3, three more steps would reach 12, but with 10 of 20
    // rows visible the last page starts at row 10, so the scroll stops there.
    window->OnWheel(-120);
    window->OnWheel(-120);
    window->OnWheel(-120);
    EXPECT_EQ(window->m_scrollRow, 20 - window->m_visibleRows);  // held at the last page
    window->OnWheel(120);
    EXPECT_EQ(window->m_scrollRow, 20 - window->m_visibleRows - 3);
    // A page up from row 7 would pass the top and is held at 0.
    window->SendMsg(nullptr, Wnd::kMsgPageUp);
    EXPECT_EQ(window->m_scrollRow, 0);
}

// The window takes at most 40 friends in the order they were added, so F0 to F39 stay and F40 to
// F44 are left out. The title counts the rows shown, not the 45 friends stored.
TEST_F(MessengerWndTest, FriendListKeepsTheFirstFortyEntries) {
    AddFriends(45);
    Wnd* window = OpenOnTab(Wnd::kFriendTab);
    EXPECT_EQ(window->m_members.size(), 40u);
    EXPECT_EQ(window->m_members.back().m_name, "F39");
    EXPECT_EQ(window->m_title->GetText(), M(102) + "(40/40)");
}

// ---- The lock ----

TEST_F(MessengerWndTest, LockPairActsBySender) {
    // Lock and unlock are two buttons with the same command id at the same place; the one not in
    // use is parked at x = -100 instead of being hidden. The window tells them apart by the
    // sender's address, so a press has to pass the button itself.
    Wnd* window = Open();
    UIBitmapButton* unlock = window->m_buttons[Wnd::kUnlockButton];
    UIBitmapButton* lock = window->m_buttons[Wnd::kLockButton];
    const int32_t barY = window->m_height - 40;
    EXPECT_EQ(lock->m_x, 135);
    EXPECT_EQ(unlock->m_x, -100);

    window->SendMsg(lock, Wnd::kMsgCommand, Wnd::kLockId);
    EXPECT_EQ(g_partyWindowLock, 1);
    EXPECT_EQ(unlock->m_x, 135);
    EXPECT_EQ(unlock->m_y, barY);
    EXPECT_EQ(lock->m_x, -100);

    // An id 362 from anything else changes nothing.
    window->SendMsg(nullptr, Wnd::kMsgCommand, Wnd::kLockId);
    window->SendMsg(window->m_buttons[0], Wnd::kMsgCommand, Wnd::kLockId);
    EXPECT_EQ(g_partyWindowLock, 1);

    window->SendMsg(unlock, Wnd::kMsgCommand, Wnd::kLockId);
    EXPECT_EQ(g_partyWindowLock, 0);
    EXPECT_EQ(lock->m_x, 135);
    EXPECT_EQ(unlock->m_x, -100);
    window->SendMsg(lock, Wnd::kMsgCommand, Wnd::kLockId);
    EXPECT_EQ(g_partyWindowLock, 1);
    // A new layout keeps the pair as the lock says.
    window->SendMsg(nullptr, Wnd::kMsgLayout, Wnd::kLayoutDirection, 273, 326);
    EXPECT_EQ(unlock->m_x, 135);
    EXPECT_EQ(lock->m_x, -100);
}

// ---- Buttons 7 to 9 ----

TEST_F(MessengerWndTest, PartyButtonsFollowTheTabAndTheParty) {
    // Creating, leaving and inviting share the space from x 161 on: without a party "create"
    // stands there, and for a leader "invite" takes its place with "leave" beside it at 187. The
    // friend tab hides the three of them.
    Wnd* window = Open();
    const int32_t barY = window->m_height - 40;
    UIBitmapButton* create = window->m_buttons[Wnd::kCreatePartyButton];
    UIBitmapButton* leave = window->m_buttons[Wnd::kLeavePartyButton];
    UIBitmapButton* invite = window->m_buttons[Wnd::kInviteButton];
    EXPECT_EQ(create->m_id, 430);
    EXPECT_EQ(leave->m_id, 431);
    EXPECT_EQ(invite->m_id, 432);
    // Party tab, no party: only "create", at x 161.
    EXPECT_EQ(create->m_isShown, 1);
    EXPECT_EQ(create->m_x, 161);
    EXPECT_EQ(create->m_y, barY);
    EXPECT_EQ(leave->m_isShown, 0);
    EXPECT_EQ(invite->m_isShown, 0);

    MakeParty(true);
    window->SendMsg(nullptr, Wnd::kMsgRefresh);
    EXPECT_EQ(create->m_isShown, 0);
    EXPECT_EQ(invite->m_isShown, 1);
    EXPECT_EQ(invite->m_x, 161);
    EXPECT_EQ(leave->m_isShown, 1);
    EXPECT_EQ(leave->m_x, 187);

    window->SendMsg(nullptr, Wnd::kMsgCommand, Wnd::kTabRadioId, 1);
    EXPECT_EQ(create->m_isShown, 0);
    EXPECT_EQ(leave->m_isShown, 0);
    EXPECT_EQ(invite->m_isShown, 0);
    // The tooltips of buttons 3 and 4 follow the tab.
    EXPECT_EQ(window->m_buttons[3]->m_toolTip, M(355));
    EXPECT_EQ(window->m_buttons[4]->m_toolTip, M(351));
    // Button 0 is disabled while its own tab, the friend tab, is open.
    EXPECT_TRUE(window->m_buttons[0]->m_disabled);
}

// ---- Commands ----

TEST_F(MessengerWndTest, RemovingAFriendAsksAndThenSends) {
    AddFriends(2);
    // 173 stands for an answer other than yes: the box must still appear, but no request may
    // follow. The request does not touch the friend list itself, so the second run finds the same
    // friend on row 1.
    for (const int32_t answer : {kAnswerYes, 173}) {
        const MessengerRun run = InGame(answer, [](MessengerTestMode&) {
            Wnd* window = OpenOnTab(Wnd::kFriendTab);
            // Called for its side effect: it records the row under the mouse, and the remove
            // command that follows acts on that row. The returned member is not needed.
            window->GetRowMember(10, RowY(*window, 1));
            window->SendMsg(nullptr, Wnd::kMsgCommand, Wnd::kRemoveId);
        });
        ASSERT_EQ(run.boxes, std::vector<std::string>{M(356)});
        if (answer == kAnswerYes) {
            ASSERT_EQ(Messages(run), std::vector<int>{176});
            EXPECT_EQ(run.calls[0].a1, 301);
            EXPECT_EQ(run.calls[0].a2, 1301);
        } else {
            EXPECT_TRUE(run.calls.empty());
        }
    }
}

// Removing works on another member's row and leaving on the player's own. The wrong pairing must
// do nothing at all, not even open a box.
TEST_F(MessengerWndTest, ExpelAndLeaveActOnlyOnTheirRows) {
    MakeParty(true);
    // Row 0 is the player, row 1 Ann.
    const struct {
        int32_t row;
        int32_t button;
        std::vector<std::string> boxes;
        std::vector<int> messages;
    } cases[] = {
        {1, Wnd::kRemoveId, {M(363)}, {62}}, {0, Wnd::kRemoveId, {}, {}},  {0, Wnd::kLeaveId, {M(357)}, {61}},
        {1, Wnd::kLeaveId, {}, {}},          {-1, Wnd::kRemoveId, {}, {}},  // no row under the mouse
    };
    for (const auto& item : cases) {
        const MessengerRun run = InGame(kAnswerYes, [&](MessengerTestMode&) {
            Wnd* window = Open();
            // y = 5 lies above the first row, which starts at 17, so for row -1 the window has no
            // member under the mouse.
            window->GetRowMember(10, item.row < 0 ? 5 : RowY(*window, item.row));
            window->SendMsg(nullptr, Wnd::kMsgCommand, item.button);
        });
        EXPECT_EQ(run.boxes, item.boxes) << item.row << " " << item.button;
        EXPECT_EQ(Messages(run), item.messages) << item.row << " " << item.button;
        if (!item.messages.empty() && item.messages[0] == 62) {
            // Expelling identifies the member by name, which travels as a string in the first
            // argument; removing a friend sends the two ids instead.
            EXPECT_EQ(run.calls[0].name, "Ann");
        }
    }
}

TEST_F(MessengerWndTest, InviteIsRefusedToAMemberWhoIsNotTheLeader) {
    MakeParty(false);
    const MessengerRun refused = InGame(kAnswerYes, [](MessengerTestMode&) {
        Wnd* window = Open();
        window->SendMsg(nullptr, Wnd::kMsgCommand, Wnd::kInviteId);
        EXPECT_EQ(g_windowMgr.GetWindow(208), nullptr);
    });
    EXPECT_EQ(refused.boxes, std::vector<std::string>{M(2070)});

    // Only the flag changes; the player's record still has the role of a plain member. That the
    // invitation now opens shows that the flag decides.
    State().m_partyFlag = 1;
    const MessengerRun allowed = InGame(kAnswerYes, [](MessengerTestMode&) {
        Wnd* window = Open();
        window->SendMsg(nullptr, Wnd::kMsgCommand, Wnd::kInviteId);
        EXPECT_NE(g_windowMgr.GetWindow(208), nullptr);
        // A second press closes the invitation window again.
        window->SendMsg(nullptr, Wnd::kMsgCommand, Wnd::kInviteId);
        EXPECT_EQ(g_windowMgr.GetWindow(208), nullptr);
    });
    EXPECT_TRUE(allowed.boxes.empty());
}

// Creating a party only opens window 207 and makes no request of its own. Leaving through the
// button asks the same question and makes the same request 61 as leaving from the player's own
// row.
TEST_F(MessengerWndTest, LeavePartyAsksAndCreatePartyOpensTheMakeWindow) {
    const MessengerRun create = InGame(kAnswerYes, [](MessengerTestMode&) {
        Wnd* window = Open();
        window->SendMsg(nullptr, Wnd::kMsgCommand, Wnd::kCreatePartyId);
        EXPECT_NE(g_windowMgr.GetWindow(207), nullptr);
    });
    EXPECT_TRUE(create.calls.empty());

    MakeParty(false);
    // Declining comes first. One box is expected in both runs, and the request only after yes.
    for (const int32_t answer : {173, kAnswerYes}) {
        const MessengerRun leave = InGame(answer, [](MessengerTestMode&) {
            Wnd* window = Open();
            window->SendMsg(nullptr, Wnd::kMsgCommand, Wnd::kLeavePartyId);
        });
        EXPECT_EQ(leave.boxes, std::vector<std::string>{M(357)});
        EXPECT_EQ(Messages(leave), answer == kAnswerYes ? std::vector<int>{61} : std::vector<int>{});
    }
}

TEST_F(MessengerWndTest, LockedWindowIgnoresRowCommands) {
    MakeParty(true);
    g_partyWindowLock = 1;
    const MessengerRun run = InGame(kAnswerYes, [](MessengerTestMode&) {
        Wnd* window = Open();
        // Puts a valid row under the mouse, with the player as leader. Unlocked, removing, leaving
        // and inviting would now act, so the silence checked below comes from the lock alone.
        window->GetRowMember(10, RowY(*window, 1));
        for (int32_t id : {Wnd::kRemoveId, Wnd::kLeavePartyId, Wnd::kInviteId, Wnd::kWhisperId})
            window->SendMsg(nullptr, Wnd::kMsgCommand, id);
        window->OnRBtnUp(10, RowY(*window, 1));
        EXPECT_EQ(g_windowMgr.GetWindow(18), nullptr);
        EXPECT_EQ(g_windowMgr.GetWindow(208), nullptr);
    });
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_TRUE(run.calls.empty());
}

// ---- The row menu ----

std::vector<std::string> MenuLines(const Wnd& window) {
    std::vector<std::string> lines;
    for (const MenuEntry& entry : window.m_menu)
        lines.push_back(entry.text + "/" + std::to_string(entry.command));
    return lines;
}

// The menu depends on the tab, the leader flag, whether the row is the player and whether the
// member is online. Pinning is offered only for online party members. The invite entry needs the
// leader flag and an online friend who is not in the party, which here fits Cat alone.
TEST_F(MessengerWndTest, RowMenuEntriesByTabRoleAndRow) {
    State().AddPartyMember(Record(kOwnAid, "Me", 0, 0));
    State().AddPartyMember(Record(kAnnAid, "Ann", 1, 0));
    State().AddPartyMember(Record(kBobAid, "Bob", 1, 1));
    State().AddFriend(Record(kAnnAid, "Ann", 1, 0));  // already in the party
    State().AddFriend(Record(400, "Cat", 1, 0));
    State().AddFriend(Record(401, "Dan", 1, 1));
    const std::string query = M(2808) + "/58";
    const std::string whisper = M(360) + "/7";
    const std::string pin = M(3101) + "/60";
    const std::string unpin = M(3102) + "/61";
    const struct {
        int32_t tab;
        int32_t leader;
        int32_t row;
        std::vector<std::string> lines;
    } cases[] = {
        {Wnd::kPartyTab, 1, 0, {query, M(96) + "/9", pin, unpin}},
        {Wnd::kPartyTab, 1, 1, {query, whisper, M(97) + "/0", M(1532) + "/43", pin, unpin}},
        {Wnd::kPartyTab, 0, 1, {query, whisper, pin, unpin}},
        {Wnd::kPartyTab, 1, 2, {query, whisper, M(97) + "/0", M(1532) + "/43"}},  // offline
        {Wnd::kFriendTab, 1, 1, {whisper, query, M(351) + "/19", "Invite Cat/5"}},
        {Wnd::kFriendTab, 1, 0, {whisper, query, M(351) + "/19"}},  // in the party already
        {Wnd::kFriendTab, 1, 2, {whisper, query, M(351) + "/19"}},  // offline
        {Wnd::kFriendTab, 0, 1, {whisper, query, M(351) + "/19"}},  // not the leader
    };
    for (const auto& item : cases) {
        State().m_partyFlag = item.leader;
        Wnd* window = OpenOnTab(item.tab);
        window->OnRBtnUp(10, RowY(*window, item.row));
        EXPECT_EQ(MenuLines(*window), item.lines) << item.tab << " " << item.leader << " " << item.row;
        EXPECT_NE(g_windowMgr.GetWindow(18), nullptr);
        // Removes the menu and the messenger, so the next case opens a fresh window under its own
        // leader flag and cannot pass on a menu window left from this one.
        g_windowMgr.RemoveAllWindows();
    }
    // No row under the mouse: no menu.
    Wnd* window = Open();
    // Both lists hold three members, so row 5 is empty whichever tab the window opens on.
    window->OnRBtnUp(10, RowY(*window, 5));
    EXPECT_TRUE(window->m_menu.empty());
    EXPECT_EQ(g_windowMgr.GetWindow(18), nullptr);
}

TEST_F(MessengerWndTest, RightClickOnAJobIconOpensTheRowMenu) {
    MakeParty(true);
    Wnd* window = Open();
    // The drawing pass puts icon 1 in front of row 1.
    Draw(*window);
    UIJobIconButton* icon = window->m_jobIcons[1];
    EXPECT_EQ(icon->m_x, 5);
    EXPECT_EQ(icon->m_y, 5 + 17 + 34);
    // The point is relative to the icon: (3, 4) on an icon at (5, 56) is (8, 60) in the window,
    // inside row 1, which covers y 51 to 84. The menu that opens is the leader's six-entry one for
    // an online member.
    icon->OnRBtnUp(3, 4);
    EXPECT_EQ(window->m_hoveredIndex, 1);
    EXPECT_EQ(MenuLines(*window).size(), 6u);
    EXPECT_NE(g_windowMgr.GetWindow(18), nullptr);
}

TEST_F(MessengerWndTest, MenuPicksSendTheirRequests) {
    State().AddFriend(Record(400, "Cat", 1, 0));
    State().AddFriend(Record(401, "", 1, 0));  // name not known yet
    // No party is made; the flag alone is enough for the invite entry to be offered for Cat.
    State().m_partyFlag = 1;
    const MessengerRun run = InGame(kAnswerYes, [](MessengerTestMode&) {
        Wnd* window = OpenOnTab(Wnd::kFriendTab);
        window->OnRBtnUp(10, RowY(*window, 0));
        // The picks below are positions in this menu: whisper 0, query 1, remove 2, invite 3. With
        // another size they would hit other entries, so the body stops here if it differs.
        ASSERT_EQ(window->m_menu.size(), 4u);
        window->SendMsg(nullptr, Wnd::kMsgMenuPick, 3);  // invite
        window->SendMsg(nullptr, Wnd::kMsgMenuPick, 1);  // name query
        window->SendMsg(nullptr, Wnd::kMsgMenuPick, 9);  // no such entry
        window->OnRBtnUp(10, RowY(*window, 1));
        // Whispering to a friend whose name is still empty brings message 3041 and makes no
        // request, which is why the run ends with two requests and one box.
        window->SendMsg(nullptr, Wnd::kMsgMenuPick, 0);
    });
    ASSERT_EQ(Messages(run), (std::vector<int>{59, 268}));
    EXPECT_EQ(run.calls[0].name, "Cat");
    EXPECT_EQ(run.calls[1].name, "Cat");
    EXPECT_EQ(run.boxes, std::vector<std::string>{M(3041)});
}

// Position 3 of the leader's menu is the same entry for Ann and Bob. Online Ann brings a question
// and, after yes, request 260 with her account id; offline Bob brings neither, so both lists hold
// only Ann's entry.
TEST_F(MessengerWndTest, LeaderMenuAsksForAnOnlineMemberAndTellsTheChatForAnOffline) {
    MakeParty(true);
    const MessengerRun run = InGame(kAnswerYes, [](MessengerTestMode&) {
        Wnd* window = Open();
        window->OnRBtnUp(10, RowY(*window, 1));  // Ann
        window->SendMsg(nullptr, Wnd::kMsgMenuPick, 3);
        window->OnRBtnUp(10, RowY(*window, 2));  // Bob, offline
        window->SendMsg(nullptr, Wnd::kMsgMenuPick, 3);
    });
    EXPECT_EQ(run.boxes, std::vector<std::string>{M(1533)});
    ASSERT_EQ(Messages(run), std::vector<int>{260});
    EXPECT_EQ(run.calls[0].a1, kAnnAid);
}

// ---- HP and the row drag ----

TEST_F(MessengerWndTest, HpUpdateMatchesAnOnlineMemberByAccountId) {
    MakeParty(true);
    InGame(kAnswerYes, [](MessengerTestMode& mode) {
        // The world lives in this lambda, and the mode only borrows its address. The windows are
        // therefore removed and the pointer cleared at the end, before the world goes out of
        // scope.
        CWorld world{&mode};
        mode.m_world = &world;
        // Bob gets an actor as well, so his update can be refused only because he is offline, not
        // because nobody with his id is in the world.
        for (int32_t aid : {kAnnAid, kBobAid}) {
            auto* pc = new CPc();
            pc->m_id = static_cast<uint32_t>(aid);
            world.AddActor(pc);
        }
        Wnd* window = Open();
        const struct {
            int32_t aid;
            intptr_t answer;
        } cases[] = {{kAnnAid, 1}, {kBobAid, 0}, {999, 0}};
        // The update answers 1 when a member took it and 0 otherwise: Ann is online, Bob is
        // offline and 999 is in no list. Bob's gauge must then still read 0.
        for (const auto& item : cases)
            EXPECT_EQ(window->SendMsg(nullptr, Wnd::kMsgCommand, Wnd::kCodeHpUpdate, item.aid, 70, 140),
                      item.answer)
                << item.aid;
        EXPECT_EQ(window->m_gauges[1]->m_hp, 70);
        EXPECT_EQ(window->m_gauges[1]->m_maxHp, 140);
        EXPECT_EQ(window->m_gauges[2]->m_hp, 0);  // Bob is offline
        // Ann's gauge stands on her row; the offline member's is away.
        EXPECT_EQ(window->m_gauges[1]->m_x, 47);
        EXPECT_EQ(window->m_gauges[1]->m_y, 25 + 34 + 17);
        EXPECT_EQ(window->m_gauges[2]->m_x, -100);
        // The friend tab takes no HP.
        window->SendMsg(nullptr, Wnd::kMsgCommand, Wnd::kTabRadioId, 1);
        // The same update that Ann accepted on the party tab is answered with 0 here, because
        // friends have no HP gauges.
        EXPECT_EQ(window->SendMsg(nullptr, Wnd::kMsgCommand, Wnd::kCodeHpUpdate, kAnnAid, 1, 2), 0);
        g_windowMgr.RemoveAllWindows();
        mode.m_world = nullptr;
    });
}

// A member's HP arrives once (0x080E) and is sent again only when it
// changes; the window, refreshed by every party change or opened later, must
// keep showing it rather than 0/0.
TEST_F(MessengerWndTest, AMembersHpFromTheServerSurvivesARefreshAndALaterOpening) {
    MakeParty(true);
    // Runs both orders: the window is already open when the HP packet comes, or it is opened only
    // afterwards. In either case the values must come from what was stored, not from a message to
    // the window.
    for (const bool openBeforeHp : {true, false}) {
        InGame(kAnswerYes, [openBeforeHp](MessengerTestMode& mode) {
            CWorld world{&mode};
            mode.m_world = &world;
            auto* ann = new CPc();
            ann->m_id = static_cast<uint32_t>(kAnnAid);
            world.AddActor(ann);
            if (openBeforeHp) Open();
            // The packet carries account id, current HP and maximum HP, and goes through the
            // mode's own handler as one from the server would.
            const std::vector<uint8_t> hp = testkit::PacketBuilder(0x080E).I32(kAnnAid).U32(300).U32(420).Bytes();
            mode.OnPartyMemberHpLong(hp.data(), static_cast<int32_t>(hp.size()));
            Wnd* window = Open();
            window->SendMsg(nullptr, Wnd::kMsgRefresh);
            EXPECT_EQ(window->m_gauges[1]->m_hp, 300) << openBeforeHp;
            EXPECT_EQ(window->m_gauges[1]->m_maxHp, 420) << openBeforeHp;
            g_windowMgr.RemoveAllWindows();
            mode.m_world = nullptr;
        });
    }
}

TEST_F(MessengerWndTest, JobIconsShowTheJobGreyWhenOfflineAndTheDeadFace) {
    MakeParty(true);
    // Marks Ann as dead. Only her picture changes to the "_die" one; offline Bob keeps the normal
    // picture and is told apart by the grey flag.
    State().SetPartyMemberFlag(kAnnAid, 1);
    InGame(kAnswerYes, [](MessengerTestMode& mode) {
        const std::string folder = "유저인터페이스\\renewalparty\\";
        Wnd* window = Open();
        EXPECT_EQ(window->m_jobIcons[0]->m_normalBitmap, folder + "icon_jobs_4.bmp");
        EXPECT_EQ(window->m_jobIcons[1]->m_normalBitmap, folder + "icon_jobs_4_die.bmp");
        EXPECT_EQ(window->m_jobIcons[2]->m_normalBitmap, folder + "icon_jobs_4.bmp");
        EXPECT_EQ(window->m_jobIcons[0]->m_grey, 0);
        EXPECT_EQ(window->m_jobIcons[1]->m_grey, 0);
        EXPECT_EQ(window->m_jobIcons[2]->m_grey, 1);  // Bob is offline
        // The player's own death comes from the game mode.
        mode.m_playerDead = 1;
        window->SendMsg(nullptr, Wnd::kMsgRefresh);
        EXPECT_EQ(window->m_jobIcons[0]->m_pressedBitmap, folder + "icon_jobs_4_die.bmp");
    });
}

// The refused presses come first, while no ghost exists yet, so a null ghost after them shows that
// the press made none. The last press is the one that must succeed.
TEST_F(MessengerWndTest, DragGhostOnlyForAnOnlineUnpinnedMember) {
    MakeParty(true);
    InGame(kAnswerYes, [](MessengerTestMode&) {
        Wnd* window = Open();
        // Bob is offline: no ghost.
        window->OnLBtnDown(30, RowY(*window, 2));
        EXPECT_EQ(g_windowMgr.GetMiniPartyDragWnd(), nullptr);

        // Ann has a mini party window already: no ghost.
        auto* pinned = new UIMiniPartyWnd();
        pinned->Create(UIMiniPartyWnd::kWidth, UIMiniPartyWnd::kHeight);
        pinned->m_slot = 0;
        g_windowMgr.AddMiniPartyWnd(pinned);
        const PARTY_MEMBER_RECORD ann = window->GetMemberAt(1);
        // The address of the local copy is passed as a number, so `ann` has to live until the call
        // returns. From here on the manager knows a mini window for her account.
        pinned->SendMsg(nullptr, UIMiniPartyWnd::kMsgMember, reinterpret_cast<intptr_t>(&ann));
        window->OnLBtnDown(30, RowY(*window, 1));
        EXPECT_EQ(g_windowMgr.GetMiniPartyDragWnd(), nullptr);

        // While locked: no ghost either.
        g_partyWindowLock = 1;
        // Row 0 is the row that does give a ghost once unlocked, as the press below shows, so only
        // the lock can refuse it here.
        window->OnLBtnDown(30, RowY(*window, 0));
        EXPECT_EQ(g_windowMgr.GetMiniPartyDragWnd(), nullptr);
        g_partyWindowLock = 0;

        // The player's own row: a ghost with the row's member, grabbed where pressed.
        window->OnLBtnDown(30, 17 + 10);
        UIDragMiniPartyWnd* ghost = g_windowMgr.GetMiniPartyDragWnd();
        ASSERT_NE(ghost, nullptr);
        EXPECT_EQ(ghost->m_member.m_name, "Me");
        EXPECT_EQ(ghost->m_grabX, 30);
        EXPECT_EQ(ghost->m_grabY, 10);
        EXPECT_EQ(ghost->m_width, window->m_width);
        EXPECT_EQ(ghost->m_height, 34);
        // Releasing the button ends the drag and removes the ghost, even where the mouse has not
        // moved.
        window->OnLBtnUp(30, 27);
        EXPECT_EQ(g_windowMgr.GetMiniPartyDragWnd(), nullptr);
    });
}

TEST_F(MessengerWndTest, PinAndUnpinFromTheMenu) {
    MakeParty(true);
    InGame(kAnswerYes, [](MessengerTestMode&) {
        Wnd* window = Open();
        window->OnRBtnUp(10, RowY(*window, 1));
        // Picks are positions in the leader's six-entry menu for Ann, where pin is 4 and unpin 5.
        // The menu keeps its entries after a pick, so three picks follow one right click.
        window->SendMsg(nullptr, Wnd::kMsgMenuPick, 4);  // pin
        EXPECT_TRUE(g_windowMgr.HasMiniPartyWnd(kAnnAid));
        MemberMarker marker;
        State().GetMemberMarker(kAnnAid, marker);
        EXPECT_EQ(marker.state, 1);
        EXPECT_EQ(marker.value, 0);
        // Pinning again makes no second window.
        window->SendMsg(nullptr, Wnd::kMsgMenuPick, 4);
        // The second pin finds the member's mini window and leaves it as it is, so there is still
        // exactly one.
        EXPECT_EQ(g_windowMgr.GetMiniPartyWnds().size(), 1u);
        window->SendMsg(nullptr, Wnd::kMsgMenuPick, 5);  // unpin
        State().GetMemberMarker(kAnnAid, marker);
        EXPECT_EQ(marker.state, 0);
    });
}

// ---- Drawing ----

TEST_F(MessengerWndTest, PartyTabDrawsItsRowsAtTheirPlaces) {
    // Solid pictures for the row decorations.
    WriteInterfaceBitmap("renewalparty/ico_partyCrown.bmp", 12, 8, 0xFFFF0000);
    WriteInterfaceBitmap("renewalparty/icon_party_me.bmp", 10, 10, 0xFF00FF00);
    WriteInterfaceBitmap("renewalparty/icon_party_on.bmp", 10, 10, 0xFF0000FF);
    State().AddPartyMember(Record(kOwnAid, "Me", 0, 0));
    PARTY_MEMBER_RECORD ann = Record(kAnnAid, "Ann", 1, 0);
    // Without a map name Ann's row shows the bare name, so the two rows cover both forms of the
    // name text.
    ann.m_mapName.clear();
    State().AddPartyMember(ann);
    State().m_partyName = "Crew";
    Wnd* window = Open();
    // The counter's position is worked out from the window's bottom edge: y is 296 - 16 = 280.
    // With another height the checks below would mean nothing, so the test stops here.
    ASSERT_EQ(window->m_height, 296);
    // Throws away text drawn so far, so that the list read below holds only what this one Draw
    // wrote.
    TakeTextDraws();
    Draw(*window);

    const std::vector<std::string> texts = TakeTextDraws();
    // Looks for an exact "text@x,y#colour" entry, so a right text at a wrong place or in a wrong
    // colour does not count. The order of drawing is left open.
    const auto drawn = [&](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    // Row 0 at y0 = 17, row 1 at y0 = 51; the full layout's rows start at
    // (5, 5): level at (x0 + 28, 5 + y0 + 3), the name 33 pixels right of x0
    // plus the level's width (5 characters of 6 pixels).
    EXPECT_TRUE(drawn("Lv.10@33,25#493A37")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(drawn("Lv.10@33,59#493A37")) << ::testing::PrintToString(texts);
    // The record colours 0xFF0A3278 and 0xFF007878 with the low and high bytes exchanged.
    // A member with a map shows "name(map display name)" (no map table here:
    // an empty display name); one without a map only the name.
    EXPECT_TRUE(drawn("Me()@68,25#78320A")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(drawn("Ann@68,59#787800")) << ::testing::PrintToString(texts);
    // The counter at (width - 96, height - 16) and (width - 51, height - 16).
    EXPECT_TRUE(drawn(M(3231) + "@177,280#000000")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(drawn("2/12@222,280#FFFFFF")) << ::testing::PrintToString(texts);

    // The leader's crown at (x0 + 2, 5 + y0 - 8); the status icons at
    // (width x 0.8, row height x 0.65 + y0).
    EXPECT_EQ(Pixel(*window, 7, 14), 0xFFFF0000u);
    // 273 x 0.8 is 218.4 and 34 x 0.65 is 22.1, both cut to whole pixels. The player's row shows
    // the "me" picture in green, the other online member the "on" picture in blue.
    EXPECT_EQ(Pixel(*window, 218, 22 + 17), 0xFF00FF00u);
    EXPECT_EQ(Pixel(*window, 218, 22 + 51), 0xFF0000FFu);
    // The title holds the party name.
    EXPECT_EQ(window->m_title->GetText(), M(103) + "(Crew)");
}

}  // namespace
