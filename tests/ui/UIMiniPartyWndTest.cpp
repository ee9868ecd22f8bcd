#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "framework/CConfigMgr.h"
#include "script/MsgStr.h"
#include "ui/PartyWindowLock.h"
#include "ui/ScreenFixture.h"
#include "ui/UIDragMiniPartyWnd.h"
#include "ui/UIMessageBox.h"
#include "ui/UIMiniPartyInfoWnd.h"
#include "ui/UIMiniPartyWnd.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UIGage.h"
#include "ui/windows/NumberedMessageTable.h"
#include "ui/windows/basic/UIMenuWnd.h"

namespace {

using windowtest::M;

// One request the windows made of the game mode, with its text argument.
struct MiniPartyModeCall {
    int message = 0;
    intptr_t a1 = 0;
    std::string text;
};

// The game mode while a test body runs: it notes the requests it gets and
// answers every modal box with `boxAnswer`, noting the box's text.
class MiniPartyTestMode : public CMode {
public:
    int Run() override {
        // The body runs within the mode's own Run, so g_modeHost has a current mode for as long as
        // the body lasts. StopRunning must follow it, so that the host's Run returns to the test
        // instead of going on.
        if (body) body();
        g_modeHost.StopRunning();
        return 1;
    }
    void OnUpdate() override {
        // The text is noted before the answer is set. One box gives one entry in `boxes`, which
        // lets the tests count questions by the vector's size. Modal windows of other types are
        // left alone.
        auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.GetModalWindow());
        if (box == nullptr) return;
        boxes->push_back(box->m_shownText);
        g_windowMgr.m_modalAnswer = boxAnswer;
    }
    intptr_t SendMsg(int message, intptr_t a1, intptr_t /*a2*/, intptr_t /*a3*/, intptr_t /*a4*/) override {
        MiniPartyModeCall call{message, a1, {}};
        // For these three messages a1 carries a pointer to text, which is copied at once because
        // the caller's string need not outlive the call. For others, such as 260, a1 is a plain
        // number (the account 7) and must not be read as a pointer. The null check is needed
        // because a std::string cannot be built from a null pointer.
        if ((message == 59 || message == 62 || message == 268) && a1 != 0)
            call.text = reinterpret_cast<const char*>(a1);
        calls->push_back(call);
        return 0;
    }

    std::function<void()> body;
    int32_t boxAnswer = kAnswerYes;
    std::vector<std::string>* boxes = nullptr;
    std::vector<MiniPartyModeCall>* calls = nullptr;
};

// Builds a valid record. Role 0 is the leader and any test wanting an ordinary member passes 1; a
// non-zero `offline` marks the member as away. The fixed job 4 and level 55 reappear in the
// drawing tests as "icon_jobs_4" and "Lv.55".
PARTY_MEMBER_RECORD PartyMember(int32_t aid, const std::string& name, int32_t role, int32_t offline) {
    PARTY_MEMBER_RECORD member;
    member.m_valid = 1;
    member.m_aid = aid;
    // The two ids differ on purpose of any check by account: member 7 gets 1007 here, so code that
    // looked a member up by the wrong id would not find it.
    member.m_gid = aid + 1000;
    member.m_name = name;
    member.m_role = role;
    member.m_offline = offline;
    member.m_job = 4;
    member.m_level = 55;
    return member;
}

// Mini party windows on a 1024 x 768 screen without the menu icons (the
// grid starts at 230 and holds 10 rows in 5 columns), with a numbered
// message table and the player "Me" (account 1).
class UIMiniPartyWndTest : public controltest::ControlTest {
protected:
    // The numbered table must be on disk before LoadMsgStringTable reads it, and the client state
    // is reset before the account and name are set, or the reset would wipe them. With the
    // numbered table, a text compared with M(n) identifies the message by its number.
    UIMiniPartyWndTest() {
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable());
        LoadMsgStringTable();
        ResetClientStateForTests();
        EXPECT_TRUE(CConfigMgr::CreateInstance());  // the message boxes read it
        g_modeHost.Reset();
        g_sysQuit = 0;
        g_partyWindowLock = 0;
        CClientState& state = GetClientState();
        state.m_aid = 1;
        state.m_charName = "Me";
    }
    // Windows go first, while the configuration and client state they may use still exist;
    // ProcessInput then lets the manager finish the removal. The message table is emptied and
    // loaded again last, so that later tests in the same program do not see the numbered texts.
    ~UIMiniPartyWndTest() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.ProcessInput();
        g_windowMgr.TakePendingChatLines();
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
        g_partyWindowLock = 0;
        ResetClientStateForTests();
        CConfigMgr::DestroyInstance();
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
    }

    // Runs `body` while the test's game mode is the current mode.
    void InGame(const std::function<void()>& body) {
        // The lambda captures by reference, which holds because g_modeHost.Run finishes before
        // InGame returns; the factory is cleared right after for the same reason. `boxAnswer` is
        // copied when the mode is made, so a test must set m_boxAnswer before it calls InGame. The
        // vectors are passed as pointers because the mode is gone by the time a later run adds to
        // them.
        g_modeHost.SetModeFactory([&](int) -> std::unique_ptr<CMode> {
            auto mode = std::make_unique<MiniPartyTestMode>();
            mode->body = body;
            mode->boxAnswer = m_boxAnswer;
            mode->boxes = &m_boxes;
            mode->calls = &m_calls;
            return mode;
        });
        g_modeHost.Run(MODE_GAME, "test.rsw");
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
    }

    // A party member pinned in `slot` through the window manager, with its marker.
    static UIMiniPartyWnd& Pin(const PARTY_MEMBER_RECORD& member, int32_t slot) {
        GetClientState().AddPartyMember(member);
        UIMiniPartyWnd* window = g_windowMgr.MakeMiniPartyWnd(member, slot);
        GetClientState().AddMemberMarker(member.m_aid, slot);
        return *window;
    }
    // Gives -1 when the member has no marker: the local marker then keeps a state other than 1.
    // Callers use this to tell "not pinned" from slot 0.
    static int32_t MarkerSlot(int32_t aid) {
        MemberMarker marker;
        GetClientState().GetMemberMarker(aid, marker);
        return marker.state == 1 ? marker.value : -1;
    }
    // Presses on a mini party window, drags it to (x, y) and lets go there.
    void DragTo(const UIMiniPartyWnd& window, int32_t x, int32_t y) {
        // Press, move and release each get a frame of their own. The release carries no position,
        // so the drop happens where the mouse was last moved. The press point 40 right and 20 down
        // lies inside the window even at its smallest width of 64.
        Frame({Move(window.m_x + 40, window.m_y + 20), Message(platform::WM_LBUTTONDOWN)});
        Frame({Move(x, y)});
        Frame({Message(platform::WM_LBUTTONUP)});
    }

    testkit::ScreenFixture m_screen{1024, 768};
    int32_t m_boxAnswer = kAnswerYes;
    std::vector<std::string> m_boxes;
    std::vector<MiniPartyModeCall> m_calls;
};

// ---- The slot grid ----

TEST_F(UIMiniPartyWndTest, SlotGridOfA1024By768Screen) {
    const UIWindowMgr::MiniPartySlotGrid grid = g_windowMgr.GetMiniPartySlotGrid();
    EXPECT_EQ(grid.top, 230);      // 0.3 x 768
    EXPECT_EQ(grid.rows, 10);      // (768 - 230) / 40 - 3
    EXPECT_EQ(grid.columns, 5);    // 1024 x 0.9 / 154
    EXPECT_EQ(grid.usable, 50);
    // Slots count down a column first: 12 is column 12 / 10 = 1 and row 12 % 10 = 2, which gives x
    // = 1 x 154 + 20 = 174 and y = 230 + 2 x 40 = 310.
    const UIMiniPartyWnd& window = Pin(PartyMember(7, "Ann", 1, 0), 12);
    EXPECT_EQ(window.m_x, 174);
    EXPECT_EQ(window.m_y, 310);
}

TEST_F(UIMiniPartyWndTest, DroppingMovesTheWindowToTheSlotUnderTheMouse) {
    struct Case {
        int32_t x;
        int32_t y;
        int32_t slot;  // -1: the drop is ignored
    };
    // The row is (y - 230) / 40, so y = 315 gives 85 / 40 = 2. For x = 960 the column is 960 / 154
    // = 6 and the slot would be 61, past the 50 usable ones.
    const Case cases[] = {
        {171, 315, 2},   // 171 is not past the first column
        {172, 315, 12},  // 172 / 154 = column 1
        {60, 200, 0},    // above the grid: row 0
        {330, 235, 20},  // column 2, row 0
        {960, 300, -1},  // column 6 is beyond the usable slots
    };
    for (const Case& c : cases) {
        InGame([&] {
            // Starting in slot 5, which no case expects as its target, makes an ignored drop
            // distinct from one that moved the window.
            UIMiniPartyWnd& window = Pin(PartyMember(7, "Ann", 1, 0), 5);
            DragTo(window, c.x, c.y);
            const int32_t expected = c.slot >= 0 ? c.slot : 5;
            EXPECT_EQ(window.m_slot, expected) << c.x << "," << c.y;
            EXPECT_EQ(MarkerSlot(7), expected) << c.x << "," << c.y;
            // The position is checked against the slot and not against the mouse: after the drop
            // the window snaps to the corner of its slot, and a refused drop puts it back at the
            // corner of slot 5.
            EXPECT_EQ(window.m_x, expected / 10 * 154 + 20) << c.x << "," << c.y;
            EXPECT_EQ(window.m_y, 230 + expected % 10 * 40) << c.x << "," << c.y;
            EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
            // The cases share one fixture, so windows, markers and party must be emptied here; a
            // leftover marker or member 7 would otherwise carry over into the next case.
            g_windowMgr.RemoveAllWindows();
            GetClientState().ClearMemberMarkers();
            GetClientState().ClearParty();
        });
    }
}

TEST_F(UIMiniPartyWndTest, DropOnATakenSlotShiftsTheWindowsThere) {
    InGame([&] {
        UIMiniPartyWnd& ann = Pin(PartyMember(7, "Ann", 1, 0), 0);
        UIMiniPartyWnd& bob = Pin(PartyMember(8, "Bob", 1, 0), 4);
        UIMiniPartyWnd& cat = Pin(PartyMember(9, "Cat", 1, 0), 5);
        UIMiniPartyWnd& dan = Pin(PartyMember(10, "Dan", 1, 0), 7);
        // The drop at y = 395 is row 165 / 40 = 4. Ann takes slot 4, Bob moves from 4 to 5, Cat
        // from 5 to 6, and Dan keeps 7 because 6 was empty.
        DragTo(ann, 60, 230 + 4 * 40 + 5);  // onto slot 4
        EXPECT_EQ(ann.m_slot, 4);
        EXPECT_EQ(bob.m_slot, 5);
        EXPECT_EQ(cat.m_slot, 6);
        EXPECT_EQ(dan.m_slot, 7);  // slot 6 was free: the cascade stops there
        EXPECT_EQ((std::vector<int32_t>{MarkerSlot(7), MarkerSlot(8), MarkerSlot(9), MarkerSlot(10)}),
                  (std::vector<int32_t>{4, 5, 6, 7}));
        EXPECT_EQ(cat.m_y, 230 + 6 * 40);
        EXPECT_TRUE(m_boxes.empty());
    });
}

TEST_F(UIMiniPartyWndTest, DropOnTheTakenLastSlotIsRefused) {
    InGame([&] {
        UIMiniPartyWnd& ann = Pin(PartyMember(7, "Ann", 1, 0), 3);
        const UIMiniPartyWnd& bob = Pin(PartyMember(8, "Bob", 1, 0), 49);
        // x = 646 gives column 4 and y = 595 gives row 365 / 40 = 9. Bob in slot 49 has no slot
        // after him to shift into, so the whole drop is refused with one message box and Ann
        // returns to slot 3.
        DragTo(ann, 4 * 154 + 30, 230 + 9 * 40 + 5);  // column 4, row 9: slot 49
        EXPECT_EQ(m_boxes, (std::vector<std::string>{M(3145)}));
        EXPECT_EQ(ann.m_slot, 3);
        EXPECT_EQ(bob.m_slot, 49);
        EXPECT_EQ(MarkerSlot(7), 3);
        EXPECT_EQ(ann.m_y, 230 + 3 * 40);

        // The free last slot takes the window.
        g_windowMgr.RemoveAllWindows();
        // Removing the windows leaves the markers, so Bob's is dropped by hand; otherwise slot 49
        // would still be marked as his.
        GetClientState().RemoveMemberMarkers(8);
        UIMiniPartyWnd& again = Pin(PartyMember(11, "Cy", 1, 0), 3);
        DragTo(again, 4 * 154 + 30, 230 + 9 * 40 + 5);
        EXPECT_EQ(again.m_slot, 49);
    });
}

TEST_F(UIMiniPartyWndTest, LockedWindowsDoNotMove) {
    InGame([&] {
        UIMiniPartyWnd& ann = Pin(PartyMember(7, "Ann", 1, 0), 0);
        g_partyWindowLock = 1;
        // This same point moves an unlocked window to slot 12 in the drop cases above, so staying
        // in slot 0 is due to the lock alone.
        DragTo(ann, 172, 315);
        EXPECT_EQ(ann.m_slot, 0);
        EXPECT_EQ(ann.m_x, 20);
    });
}

// ---- Size modes ----

TEST_F(UIMiniPartyWndTest, RequestedWidthChoosesTheSizeMode) {
    struct Case {
        int32_t width;
        int32_t mode;
    };
    // Up to 64 gives mode 2, 65 to 101 mode 1, and 102 to 174 mode 0. A width of 175 is out of
    // range and yields the second argument, the mode to keep, here 1.
    for (const Case c : {Case{64, 2}, Case{65, 1}, Case{101, 1}, Case{102, 0}, Case{174, 0}, Case{175, 1}})
        EXPECT_EQ(UIMiniPartyWnd::SizeModeForWidth(c.width, 1), c.mode) << c.width;

    UIMiniPartyWnd& ann = Pin(PartyMember(7, "Ann", 1, 0), 0);
    UIMiniPartyWnd& bob = Pin(PartyMember(8, "Bob", 1, 0), 1);
    // The request goes to Ann only, yet both windows and their info windows change: the size mode
    // applies to all pinned members together.
    ann.SendMsg(nullptr, UIMiniPartyWnd::kMsgResize, UIMiniPartyWnd::kCodeResize, 64);
    for (const UIMiniPartyWnd* window : {&ann, &bob}) {
        EXPECT_EQ(window->m_sizeMode, 2);
        EXPECT_EQ(window->m_width, 64);
        EXPECT_EQ(window->GetInfoWnd()->m_width, 64);
        EXPECT_EQ(window->m_background, "유저인터페이스\\renewalparty\\img_partymini_bg_maxmini.tga");
    }
    // An out-of-range width keeps the present mode, so the windows stay at 64 rather than falling
    // back to a default.
    bob.SendMsg(nullptr, UIMiniPartyWnd::kMsgResize, UIMiniPartyWnd::kCodeResize, 175);
    EXPECT_EQ(ann.m_width, 64);
    bob.SendMsg(nullptr, UIMiniPartyWnd::kMsgResize, UIMiniPartyWnd::kCodeResize, 101);
    EXPECT_EQ(ann.m_width, 101);
    EXPECT_EQ(ann.m_background, "유저인터페이스\\renewalparty\\img_partymini_bg_mini.tga");
}

// ---- Member record and HP ----

TEST_F(UIMiniPartyWndTest, HpOfAnotherOrAnOfflineMemberChangesNothing) {
    UIMiniPartyWnd& ann = Pin(PartyMember(7, "Ann", 1, 0), 0);
    UIMiniPartyWnd& bob = Pin(PartyMember(8, "Bob", 1, 1), 1);
    const UIPcGage& annGauge = *ann.GetInfoWnd()->GetGauge();
    const UIPcGage& bobGauge = *bob.GetInfoWnd()->GetGauge();
    // Handing over the record placed the gauges: no actor of theirs is in view.
    EXPECT_EQ(annGauge.m_x, -100);
    // Both gauges are moved to a known place so that any new placement shows: with no actor in
    // view it would put x back to -100. An unchanged 35 therefore proves that the HP message went
    // no further.
    ann.GetInfoWnd()->GetGauge()->Move(35, 23);
    bob.GetInfoWnd()->GetGauge()->Move(35, 23);

    // Ann ignores this because account 8 is not hers. Bob's account matches, but he is offline, so
    // his gauge keeps both its place and its HP of 0.
    ann.SendMsg(nullptr, UIMiniPartyWnd::kMsgCommand, UIMiniPartyWnd::kCodeHp, 8, 50, 100);
    bob.SendMsg(nullptr, UIMiniPartyWnd::kMsgCommand, UIMiniPartyWnd::kCodeHp, 8, 50, 100);
    EXPECT_EQ(annGauge.m_x, 35);
    EXPECT_EQ(bobGauge.m_x, 35);
    EXPECT_EQ(bobGauge.m_hp, 0);

    // The member's own HP reaches the info window, which finds no actor in view.
    ann.SendMsg(nullptr, UIMiniPartyWnd::kMsgCommand, UIMiniPartyWnd::kCodeHp, 7, 50, 100);
    EXPECT_EQ(annGauge.m_x, -100);
}

TEST_F(UIMiniPartyWndTest, InvalidRecordIsNotTaken) {
    UIMiniPartyWnd& ann = Pin(PartyMember(7, "Ann", 1, 0), 0);
    PARTY_MEMBER_RECORD empty;
    ann.SendMsg(nullptr, UIMiniPartyWnd::kMsgMember, reinterpret_cast<intptr_t>(&empty));
    ann.SendMsg(nullptr, UIMiniPartyWnd::kMsgMember, 0);
    EXPECT_EQ(ann.m_member.m_name, "Ann");
    PARTY_MEMBER_RECORD renamed = PartyMember(7, "Annie", 1, 0);
    ann.SendMsg(nullptr, UIMiniPartyWnd::kMsgMember, reinterpret_cast<intptr_t>(&renamed));
    EXPECT_EQ(ann.m_member.m_name, "Annie");
}

// ---- Drawing ----

TEST_F(UIMiniPartyWndTest, BackgroundIsQueuedThreeTimesOnlineAndOnceOffline) {
    UIMiniPartyWnd& ann = Pin(PartyMember(7, "Ann", 1, 0), 0);
    ann.OnDraw();
    EXPECT_EQ(ann.GetQuads().size(), 3u);
    ann.m_member.m_offline = 1;
    // The second draw leaves one quad and not four, so OnDraw empties the queue before it fills
    // it.
    ann.OnDraw();
    EXPECT_EQ(ann.GetQuads().size(), 1u);
}

TEST_F(UIMiniPartyWndTest, InfoWindowDrawsIconsAndTextAtTheirPlaces) {
    constexpr uint32_t kJob = 0x2040C0;
    constexpr uint32_t kCrown = 0x10E0E0;
    WriteInterfaceBitmap("renewalparty/icon_jobs_4.bmp", 20, 20, kJob);
    WriteInterfaceBitmap("renewalparty/icon_jobs_4_die.bmp", 20, 20, 0x000080);
    WriteInterfaceBitmap("renewalparty/ico_partyCrown.bmp", 10, 6, kCrown);
    const std::string map = GetClientState().GetMapDisplayName("a.rsw");

    // A member: the job icon at (7, 6), no crown; "Lv.55 Ann(map)" at (35, 9) in white.
    PARTY_MEMBER_RECORD ann = PartyMember(7, "Ann", 1, 0);
    ann.m_mapName = "a.rsw";
    UIMiniPartyWnd& window = Pin(ann, 0);
    UIMiniPartyInfoWnd& info = *window.GetInfoWnd();
    Draw(info);
    // The 20 x 20 icon covers x 7 to 26 and y 6 to 25. The checks take its first and last pixel
    // and a neighbour outside each, which must still show the key colour.
    EXPECT_EQ(Pixel(info, 7, 5) & 0xFFFFFF, controltest::kKey & 0xFFFFFF);
    EXPECT_EQ(Pixel(info, 7, 6) & 0xFFFFFF, kJob);
    EXPECT_EQ(Pixel(info, 26, 25) & 0xFFFFFF, kJob);
    EXPECT_EQ(Pixel(info, 27, 25) & 0xFFFFFF, controltest::kKey & 0xFFFFFF);
    EXPECT_EQ(Pixel(info, 9, 0) & 0xFFFFFF, controltest::kKey & 0xFFFFFF);
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"Lv.55 Ann(" + map + ")@35,9#FFFFFF"}));
    EXPECT_EQ(info.GetGauge()->m_x, 35);
    EXPECT_EQ(info.GetGauge()->m_y, 23);

    // The leader: the crown at (9, 0) over the job icon, which moves to (7, 8).
    window.m_member.m_role = 0;
    Draw(info);
    EXPECT_EQ(Pixel(info, 9, 0) & 0xFFFFFF, kCrown);
    EXPECT_EQ(Pixel(info, 18, 5) & 0xFFFFFF, kCrown);
    EXPECT_EQ(Pixel(info, 7, 7) & 0xFFFFFF, controltest::kKey & 0xFFFFFF);
    EXPECT_EQ(Pixel(info, 7, 8) & 0xFFFFFF, kJob);
    // Empties the recorded texts, so that the offline check below sees only the line of its own
    // draw.
    TakeTextDraws();

    // Offline: the icons turn grey and the text 0xAAAAAA.
    window.m_member.m_offline = 1;
    Draw(info);
    const uint32_t greyJob = Pixel(info, 7, 8) & 0xFFFFFF;
    EXPECT_NE(greyJob, kJob);
    // Grey means three equal channels. The job colour 0x2040C0 has three different ones, so an
    // unconverted icon could not pass.
    EXPECT_EQ(greyJob & 0xFF, (greyJob >> 8) & 0xFF);
    EXPECT_EQ(greyJob & 0xFF, (greyJob >> 16) & 0xFF);
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"Lv.55 Ann(" + map + ")@35,9#AAAAAA"}));

    // The small mode shows the name alone and hides the gauge; the smallest no text.
    window.m_member.m_offline = 0;
    window.SetSizeMode(UIMiniPartyWnd::kSizeSmall);
    Draw(info);
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"Ann@35,9#FFFFFF"}));
    EXPECT_EQ(info.GetGauge()->m_x, -1000);
    window.SetSizeMode(UIMiniPartyWnd::kSizeSmallest);
    Draw(info);
    EXPECT_TRUE(TakeTextDraws().empty());

    // A dead member shows the other picture.
    window.m_member.m_dead = 1;
    Draw(info);
    EXPECT_EQ(Pixel(info, 7, 8) & 0xFFFFFF, 0x000080u);
}

// ---- The member menu ----

TEST_F(UIMiniPartyWndTest, MemberMenuEntriesFollowTheRoles) {
    struct Case {
        const char* name;
        int32_t partyLeader;
        std::vector<int32_t> commands;
        std::vector<std::string> texts;
    };
    // A leader looking at another member gets two more entries, 0 and 43. On the player's own
    // window, account 1, entry 9 takes the place of 7 and those two are absent even for the
    // leader.
    const Case cases[] = {
        {"Ann", 0, {58, 7, 61}, {M(2808), M(360), M(3102)}},
        {"Ann", 1, {58, 7, 0, 43, 61}, {M(2808), M(360), M(97), M(1532), M(3102)}},
        {"Me", 1, {58, 9, 61}, {M(2808), M(96), M(3102)}},
    };
    for (const Case& c : cases) {
        GetClientState().m_partyFlag = c.partyLeader;
        UIMiniPartyWnd& window = Pin(PartyMember(c.name == std::string("Me") ? 1 : 7, c.name, 1, 0), 3);
        RightClick(window.m_x + 40, window.m_y + 20);
        std::vector<int32_t> commands;
        for (const MenuEntry& entry : window.GetInfoWnd()->GetMenu()) commands.push_back(entry.command);
        EXPECT_EQ(commands, c.commands) << c.name << " " << c.partyLeader;
        auto* menu = dynamic_cast<UIMenuWnd*>(g_windowMgr.GetWindow(UIMenuWnd::kWindowId));
        ASSERT_NE(menu, nullptr);
        // A text item fills two rows of the menu.
        std::vector<std::string> texts;
        for (size_t row = 0; row < menu->m_rows.size(); row += 2) texts.push_back(menu->m_rows[row]);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(menu->m_targetId, 301);
        // The menu remembers the slot of the window it was opened from; that slot is how a pick
        // finds its way back.
        EXPECT_EQ(menu->m_targetSlot, 3);
        g_windowMgr.RemoveAllWindows();
        GetClientState().ClearMemberMarkers();
        GetClientState().ClearParty();
    }

    // Locked windows open no menu.
    g_partyWindowLock = 1;
    const UIMiniPartyWnd& window = Pin(PartyMember(7, "Ann", 1, 0), 3);
    RightClick(window.m_x + 40, window.m_y + 20);
    EXPECT_EQ(g_windowMgr.GetWindow(UIMenuWnd::kWindowId), nullptr);
}

TEST_F(UIMiniPartyWndTest, MenuPicksRunTheirCommandsOnTheMember) {
    GetClientState().m_partyFlag = 1;
    InGame([&] {
        UIMiniPartyWnd& ann = Pin(PartyMember(7, "Ann", 1, 0), 3);
        Pin(PartyMember(8, "Bob", 1, 0), 4);
        UIMiniPartyInfoWnd& info = *ann.GetInfoWnd();
        // The menu answers the mini party window of its slot with the row index.
        info.SendMsg(nullptr, UIMiniPartyWnd::kMsgMemberMenu);
        ASSERT_EQ(info.GetMenu().size(), 5u);
        // Picks are row indexes into the leader's menu 58, 7, 0, 43, 61, not command numbers. Row
        // 0 runs 58 and sends request 268; row 2 runs command 0, which asks with a box and, on
        // Yes, sends 62.
        g_windowMgr.FindMiniPartyWnd(3)->SendMsg(nullptr, UIMiniPartyWnd::kMsgMenuPick, 0);  // 58
        info.SendMsg(nullptr, UIMiniPartyWnd::kMsgMenuPick, 2);                               // expel, asked
        ASSERT_EQ(m_calls.size(), 2u);
        EXPECT_EQ(m_calls[0].message, 268);
        EXPECT_EQ(m_calls[0].text, "Ann");
        EXPECT_EQ(m_calls[1].message, 62);
        EXPECT_EQ(m_calls[1].text, "Ann");
        EXPECT_EQ(m_boxes, (std::vector<std::string>{M(363)}));

        // Leave is refused for another member; the leader request asks first.
        info.SendMsg(nullptr, kWndMsgCommand, UIMiniPartyInfoWnd::kCmdLeave);
        info.SendMsg(nullptr, UIMiniPartyWnd::kMsgMenuPick, 3);
        ASSERT_EQ(m_calls.size(), 3u);
        EXPECT_EQ(m_calls[2].message, 260);
        EXPECT_EQ(m_calls[2].a1, 7);

        // Unpinning drops the marker; the window goes with the next input pass.
        info.SendMsg(nullptr, UIMiniPartyWnd::kMsgMenuPick, 4);
        EXPECT_EQ(MarkerSlot(7), -1);
        g_windowMgr.ProcessInput();
        EXPECT_EQ(g_windowMgr.FindMiniPartyWndByMember(7), nullptr);
        EXPECT_NE(g_windowMgr.FindMiniPartyWndByMember(8), nullptr);
    });
}

TEST_F(UIMiniPartyWndTest, AnsweredNoOrLockedCommandsSendNothing) {
    m_boxAnswer = kAnswerNo;
    InGame([&] {
        UIMiniPartyWnd& ann = Pin(PartyMember(7, "Ann", 1, 0), 0);
        UIMiniPartyInfoWnd& info = *ann.GetInfoWnd();
        info.SendMsg(nullptr, kWndMsgCommand, UIMiniPartyInfoWnd::kCmdExpel);
        EXPECT_EQ(m_boxes.size(), 1u);
        g_partyWindowLock = 1;
        info.SendMsg(nullptr, kWndMsgCommand, UIMiniPartyInfoWnd::kCmdExpel);
        // The lock is still set for the rest of this body: it stops the expel command before its
        // box appears, but the empty-menu notice below is shown all the same.
        info.SendMsg(nullptr, kWndMsgCommand, UIMiniPartyInfoWnd::kCmdUnavailable);
        EXPECT_EQ(m_boxes.size(), 1u);
        EXPECT_TRUE(m_calls.empty());
        // A pick before any menu was built tells that there is nothing to pick.
        info.SendMsg(nullptr, UIMiniPartyWnd::kMsgMenuPick, 0);
        EXPECT_EQ(m_boxes.back(), M(3236));
    });
}

// ---- The drag ghost ----

TEST_F(UIMiniPartyWndTest, GhostDroppedOutsideTheMessengerPinsTheMember) {
    struct Case {
        int32_t x;
        int32_t y;
        int32_t slot;  // -1: nothing is pinned
    };
    // Bob holds slot 0, so the first free slot is 1. The messenger covers x 500 to 772 and y 50 to
    // 360, which places (600, 100) inside it.
    const Case cases[] = {
        {100, 315, 2},   // the first column takes the row under the drop
        {300, 315, 1},   // further right: the first free slot
        {100, 200, 1},   // above the grid: the first free slot
        {600, 100, -1},  // inside the messenger
    };
    for (const Case& c : cases) {
        m_windows.Open(UIWindowMgr::kMessengerGroupWnd, 500, 50, 273, 311);
        Pin(PartyMember(8, "Bob", 1, 0), 0);
        GetClientState().AddPartyMember(PartyMember(7, "Ann", 1, 0));

        auto* ghost = new UIDragMiniPartyWnd();
        ghost->m_member = PartyMember(7, "Ann", 1, 0);
        ghost->Create(273, 34);
        // From here on the ghost is in the window manager's hands; the test does not delete it.
        g_windowMgr.BeginMiniPartyDrag(ghost);
        ghost->m_x = c.x - 10;
        ghost->m_y = c.y - 5;
        // The release point is relative to the ghost, which is why its corner was set 10 left and
        // 5 above the wanted drop point on the screen.
        ghost->OnLBtnUp(10, 5);

        EXPECT_FALSE(g_windowMgr.IsMiniPartyDragging());
        const UIMiniPartyWnd* pinned = g_windowMgr.FindMiniPartyWndByMember(7);
        if (c.slot < 0) {
            EXPECT_EQ(pinned, nullptr);
            EXPECT_EQ(MarkerSlot(7), -1);
        } else {
            ASSERT_NE(pinned, nullptr) << c.x << "," << c.y;
            EXPECT_EQ(pinned->m_slot, c.slot) << c.x << "," << c.y;
            EXPECT_EQ(MarkerSlot(7), c.slot);
            EXPECT_EQ(pinned->m_member.m_name, "Ann");
        }
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.ProcessInput();
        GetClientState().ClearMemberMarkers();
        GetClientState().ClearParty();
    }
}

TEST_F(UIMiniPartyWndTest, GhostOfAPinnedOrDepartedMemberPinsNothing) {
    m_windows.Open(UIWindowMgr::kMessengerGroupWnd, 500, 50, 273, 311);
    Pin(PartyMember(7, "Ann", 1, 0), 4);
    for (int32_t aid : {7, 9}) {  // already pinned; no longer in the party
        auto* ghost = new UIDragMiniPartyWnd();
        ghost->m_member = PartyMember(aid, "X", 1, 0);
        ghost->Create(273, 34);
        g_windowMgr.BeginMiniPartyDrag(ghost);
        ghost->OnLBtnUp(100, 315);
    }
    // Account 7 already has slot 4 and account 9 was never added to the party, so only the first
    // window and its marker remain.
    EXPECT_EQ(g_windowMgr.GetMiniPartyWnds().size(), 1u);
    EXPECT_EQ(GetClientState().m_memberMarkerList.size(), 1u);
}

TEST_F(UIMiniPartyWndTest, GhostDrawsTheRowOfItsLayoutMode) {
    constexpr uint32_t kJob = 0x2040C0;
    constexpr uint32_t kStatus = 0x30A030;
    WriteInterfaceBitmap("renewalparty/icon_jobs_4.bmp", 20, 20, kJob);
    WriteInterfaceBitmap("renewalparty/icon_party_on.bmp", 8, 8, kStatus);
    const std::string map = GetClientState().GetMapDisplayName("");

    UIDragMiniPartyWnd ghost;
    ghost.m_member = PartyMember(7, "Ann", 1, 0);
    ghost.m_layoutMode = 1;
    ghost.Create(200, 34);
    ASSERT_NE(ghost.GetGauge(), nullptr);
    ghost.GetGauge()->SetHp(30, 90);
    Draw(ghost);
    // Layout mode 1 puts the row at (4, 1): the icon there, the text at (32, 4).
    EXPECT_EQ(Pixel(ghost, 3, 1), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(ghost, 4, 1) & 0xFFFFFF, kJob);
    EXPECT_EQ(Pixel(ghost, 160, 20) & 0xFFFFFF, kStatus);  // (200 x 0.8, 25 - 5)
    EXPECT_EQ(TakeTextDraws(),
              (std::vector<std::string>{"55 Ann(" + map + ")@32,4#B07F72", "30/90@120,21#000000"}));

    // Without the gauge the HP text and the status icon both disappear, and only the name line is
    // drawn.
    ghost.RemoveGauge();
    Draw(ghost);
    EXPECT_EQ(TakeTextDraws().size(), 1u);
    EXPECT_EQ(Pixel(ghost, 160, 20), 0xFFFFFFFFu);
}

}  // namespace
