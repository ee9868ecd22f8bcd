/*
 * Tests the battlefield entry queue from choosing a queue to answering the call, with the queue
 * list supplied by a small Lua script. The application window sets the manager's current queue,
 * its apply buttons run local checks and send 0x08D7, and the manager's OnApplyResult and OnReady
 * stand in for the server's replies that lead to the waiting and ready windows. Tests look at
 * window contents, recorded message boxes and sent packets. The client state, guild store, map
 * properties and window manager are global, so the fixture resets them around each test and some
 * loops do so for each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <lua.hpp>
#include <string>
#include <vector>

#include "../item/ItemWindowTestSupport.h"
#include "app/PlayerStatusList.h"
#include "data/CGuildInfoStore.h"
#include "data/CMapPropertyMgr.h"
#include "script/CLuaBridge.h"
#include "ui/controls/UIStaticText.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/basic/UIMenuIconWnd.h"
#include "ui/windows/chat/UIButtonsOfBasicWnd.h"
#include "ui/windows/guild/CEntryQueueMgr.h"
#include "ui/windows/guild/UIEntryQueueHelpWnd.h"
#include "ui/windows/guild/UIEntryQueueListBox.h"
#include "ui/windows/guild/UIEntryQueueRequestWnd.h"
#include "ui/windows/guild/UIEntryQueueStandByWnd.h"
#include "ui/windows/guild/UIEntryQueueWnd.h"

namespace entryqueuewndtest {

using windowtest::M;
using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

// Queues 7, 3, 12 and 20; 20 carries the title of 3. Queue 3 (limit 5) has
// info kind 3 and a picture; queue 12 has the limit -1.
constexpr const char* kQueueScript = R"(
function ReadEntryQueueList()
  AddEntryQueue(7, "seven", "Seven", 2, 2, 0, 0, 0, 0, 1, 30, 0, "", "", "", "", "")
  AddEntryQueue(3, "three", "Three", 5, 2, 0, 0, 0, 0, 3, 10, 20, "goal", "rules", "reward", "kind", "q3.bmp")
  AddEntryQueue(12, "twelve", "Twelve", -1, 0, 0, 0, 0, 0, 0, 0, 0, "", "", "", "", "")
  AddEntryQueue(20, "twenty", "Three", 9, 9, 0, 0, 0, 0, 0, 0, 0, "", "", "", "", "")
end
)";

constexpr uint32_t kQueuePictureColour = 0x2060A0;  // 0xRRGGBB
// The player's own id; LeadAParty counts the ids of the other members up from it.
constexpr int32_t kOwnAid = 2000;
// With this property set to 1 on the current map, the apply buttons refuse with message 2155.
constexpr int32_t kMapProperty19 = 19;
constexpr int32_t kBlockingStatus = 668;
// The two answers a test can give to the question box shown before an application is sent.
constexpr int32_t kAnswerYes = 172;
constexpr int32_t kAnswerNo = 173;

// Builds the fixed 24-byte name of the packets: "three" becomes five letters and 19 zero bytes.
// The name must fit, since the copy has no bound of its own.
Bytes NameField(const std::string& name) {
    Bytes field(24, 0);
    std::copy(name.begin(), name.end(), field.begin());
    return field;
}

class EntryQueueWindowsTest : public itemwndtest::ItemWindowTest {
protected:
    EntryQueueWindowsTest() {
        // These messages take values. The others appear as a text made from their number, such as
        // "m2139", which M() gives to the expectations.
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable({{2126, "Called %s"},
                                                                              {2134, "%d s"},
                                                                              {2136, "Queue %s"},
                                                                              {2137, "Total %d"},
                                                                              {2138, "Number %d"},
                                                                              {2150, "%d vs %d"},
                                                                              {2151, "from %d"},
                                                                              {2153, "%d-%d"}}));
        LoadMsgStringTable();
        for (const char* name :
             {"battle_field/apply_individual", "battle_field/apply_party", "battle_field/apply_guild"})
            WriteFaces(name, 88, 20);
        WriteFaces("battle_field/btn_help", 42, 20);
        WriteFaces("cancel_waiting", 70, 20);
        WriteFaces("btn_close", 42, 20);
        WriteFaces("btn_ok", 42, 20);
        WriteFaces("btn_cancel", 42, 20);
        // The size matters to the drawing test, which probes the last pixel inside 40 x 30 and the
        // first one outside.
        WriteInterfaceBitmap("battle_field/q3.bmp", 40, 30, kQueuePictureColour);

        CClientState& state = GetClientState();
        m_lua.Init();
        state.m_luaState = &m_lua;
        state.m_aid = kOwnAid;
        // Running the script only defines ReadEntryQueueList; the AddEntryQueue calls happen when
        // that function is called. It is therefore loaded before the manager is created.
        EXPECT_EQ(luaL_dostring(m_lua.GetState(), kQueueScript), 0);
        EXPECT_TRUE(CEntryQueueMgr::CreateInstance());
        // The guild store is a global object, so a guild left by another test would change the
        // result of the guild checks.
        g_guildInfoStore = CGuildInfoStore();
    }
    ~EntryQueueWindowsTest() override {
        g_windowMgr.RemoveAllWindows();
        CEntryQueueMgr::DestroyInstance();
        // Only the battle map cases create this instance, so the call also runs when there is
        // none.
        CMapPropertyMgr::DestroyInstance();
        g_guildInfoStore = CGuildInfoStore();
        // m_lua is destroyed with the fixture after this body, and the global client state must
        // not keep a pointer to it.
        GetClientState().m_luaState = nullptr;
    }

    // A button needs three pictures: the plain name and the endings _a and _b. Their size decides
    // the button places the tests expect.
    void WriteFaces(const std::string& base, int32_t width, int32_t height) {
        for (const char* ending : {".bmp", "_a.bmp", "_b.bmp"})
            WriteInterfaceBitmap(base + ending, width, height, 0x808080);
    }

    // A new client state (the script state is the test's own: it must not
    // be freed with the old state) without party or guild.
    void ResetPlayer() {
        GetClientState().m_luaState = nullptr;
        ResetClientStateForTests();
        GetClientState().m_luaState = &m_lua;
        // The new state needs the id again, so that a party member added with kOwnAid stands for
        // the player.
        GetClientState().m_aid = kOwnAid;
        g_guildInfoStore = CGuildInfoStore();
    }
    // A frame without input, run between closing a window and opening one with the same id again.
    void NextFrame() { Frame({}); }

    static CEntryQueueMgr& Queue() { return *CEntryQueueMgr::GetInstance(); }
    static UIEntryQueueWnd* OpenApplyWindow() {
        return dynamic_cast<UIEntryQueueWnd*>(g_windowMgr.MakeWindow(UIEntryQueueWnd::kWindowId));
    }
    static std::string CurrentTitle() {
        const ENTRY_QUEUE_INFO* current = Queue().GetCurrentQueue();
        return current != nullptr ? current->title : "none";
    }
    // Looks at direct children only and returns the first with the id, or null.
    static const UIWindow* Child(const UIWindow& window, int32_t id) {
        for (const UIWindow* child : window.GetChildren()) {
            if (child->m_id == id) return child;
        }
        return nullptr;
    }
    static std::pair<int32_t, int32_t> PlaceOf(const UIWindow& window, int32_t id) {
        const UIWindow* child = Child(window, id);
        // A missing child gives (-1, -1), which fails the comparison with a readable value instead
        // of reading through null.
        return child != nullptr ? std::pair{child->m_x, child->m_y} : std::pair{-1, -1};
    }
    // Role 0 marks the leader. The record stores offline, the reverse of the parameter.
    static void AddPartyMember(int32_t aid, int32_t role, bool online) {
        PARTY_MEMBER_RECORD member;
        member.m_valid = 1;
        member.m_aid = aid;
        member.m_role = role;
        member.m_offline = online ? 0 : 1;
        GetClientState().m_partyList.push_back(member);
    }
    // A party led by the player with `online` members online and one offline.
    static void LeadAParty(int32_t online) {
        AddPartyMember(kOwnAid, 0, true);
        // Starts at 1 because the player already counts as online: LeadAParty(5) adds 2001 to 2004
        // here, which makes five online and, with the offline member, six records.
        for (int32_t i = 1; i < online; ++i) AddPartyMember(kOwnAid + i, 1, true);
        AddPartyMember(kOwnAid + 99, 1, false);
    }
    // Presses an apply button of a new application window with `queueId`
    // chosen inside the game mode, the boxes answered with `answer`.
    void PressApply(int32_t button, uint32_t queueId, int32_t answer) {
        // The answer is fixed before the run starts, because the box is raised and answered inside
        // the button's SendMsg.
        RunInGame(
            [&] {
                UIEntryQueueWnd* window = OpenApplyWindow();
                // A failed ASSERT leaves only this lambda; the test that called PressApply goes
                // on.
                ASSERT_NE(window, nullptr);
                // Makes the queue current without going through the list; the application then
                // carries this queue's name.
                window->ShowQueueInfo(CEntryQueueMgr::FindQueue(queueId));
                window->SendMsg(nullptr, kWndMsgCommand, button);
            },
            answer);
    }

    // Owned by the fixture; the client state only borrows its address.
    CLuaBridge m_lua;
};

// ---- The application window ----

// Queues 7, 3 and 12 list as 3, 7, 12; 20 shares the title of 3 and gets no
// line. The first queue is current and its seven value lines stand right of
// their labels (a label "m2139" is 5 x 6 pixels wide).
TEST_F(EntryQueueWindowsTest, OpeningListsTheTitlesInIdOrderAndShowsTheFirstQueue) {
    UIEntryQueueWnd* window = OpenApplyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_width, 350);
    EXPECT_EQ(window->m_height, 350);
    EXPECT_EQ(window->GetQueueList()->m_items, (Lines{"Three", "Seven", "Twelve"}));
    EXPECT_EQ(CurrentTitle(), "Three");

    // Traced from the script's queue 3: limit 5 and the value 2 give "5 vs 2", and info kind 3
    // formats both 10 and 20 through message 2153 as "10-20".
    const Lines values = {"Three", "kind", "5 vs 2", "10-20", "goal", "rules", "reward"};
    for (int32_t i = 0; i < UIEntryQueueWnd::kInfoLines; ++i) {
        SCOPED_TRACE(i);
        const UIStaticText* label = window->GetLabel(i);
        const UIStaticText* value = window->GetValue(i);
        ASSERT_NE(label, nullptr);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(label->GetText(), M(2139 + i));
        EXPECT_EQ(label->m_x, 157);
        EXPECT_EQ(label->m_y, 165 + 20 * i);
        EXPECT_EQ(value->GetText(), values[static_cast<size_t>(i)]);
        // Label x, then five letters of 6 pixels, then a gap of 5: the value starts at 192.
        EXPECT_EQ(value->m_x, 157 + 30 + 5);
        EXPECT_EQ(value->m_y, 165 + 20 * i);
    }
    // The three apply buttons are 88 wide with 5 between them, so 8 is followed by 101 and 194.
    EXPECT_EQ(PlaceOf(*window, 0), std::pair(8, 326));
    EXPECT_EQ(PlaceOf(*window, 1), std::pair(101, 326));
    EXPECT_EQ(PlaceOf(*window, 2), std::pair(194, 326));
    EXPECT_EQ(PlaceOf(*window, 3), std::pair(288, 326));
}

// The info line 3 by kind, and a line click that shows another queue.
TEST_F(EntryQueueWindowsTest, ALineReleasedOnShowsItsQueue) {
    UIEntryQueueWnd* window = OpenApplyWindow();
    UIEntryQueueListBox* list = window->GetQueueList();
    // The release acts on m_selected and not on its coordinates: the same (5, 5) is used below
    // with three selections and three outcomes.
    list->m_selected = 1;
    list->OnLBtnUp(5, 5);
    EXPECT_EQ(CurrentTitle(), "Seven");
    // Queue 7 has info kind 1, which shows only its first number, 30, through message 2151.
    EXPECT_EQ(window->GetValue(3)->GetText(), "from 30");
    EXPECT_EQ(window->GetValue(2)->GetText(), "2 vs 2");
    // This is the line in the list, not the queue id, which is 7.
    EXPECT_EQ(window->GetSelectedQueue(), 1);

    // The shared title stands for the queue that brought it first.
    list->m_selected = 0;
    list->OnLBtnUp(5, 5);
    EXPECT_EQ(CurrentTitle(), "Three");
    EXPECT_STREQ(Queue().GetCurrentQueue()->name, "three");
    EXPECT_EQ(list->GetItemQueueId(0), 3);
    // Queue 20 got no line, so index 3 is already past the end and gives -1, as a negative index
    // does.
    EXPECT_EQ(list->GetItemQueueId(3), -1);
    EXPECT_EQ(list->GetItemQueueId(-1), -1);

    // A release outside the lines changes nothing.
    list->m_selected = -1;
    list->OnLBtnUp(5, 5);
    EXPECT_EQ(CurrentTitle(), "Three");
}

TEST_F(EntryQueueWindowsTest, AnInvalidSavedPlacementOpensTheWindowAt350And150) {
    // A reference into the live layout: each SetRect below changes what the next opened window
    // reads.
    WindowPlacement& record = g_windowMgr.GetWindowLayout().battlefieldWnd;
    record.SetRect({40, 60, 280, 360});
    UIEntryQueueWnd* window = OpenApplyWindow();
    EXPECT_EQ(std::pair(window->m_x, window->m_y), std::pair(40, 60));
    g_windowMgr.DeleteWindow(UIEntryQueueWnd::kWindowId);
    NextFrame();

    // One width of 0 and one x of 900, beyond the 800-pixel screen. Either makes the whole saved
    // place invalid, including the y of 60.
    for (const PlacementRect rect : {PlacementRect{40, 60, 0, 360}, PlacementRect{900, 60, 280, 360}}) {
        record.SetRect(rect);
        window = OpenApplyWindow();
        EXPECT_EQ(std::pair(window->m_x, window->m_y), std::pair(350, 150));
        window->Move(70, 80);
        window->SaveInfo();
        // Saving writes the window's real size of 350 x 350, not the 280 wide and 360 high that
        // were in the record.
        EXPECT_EQ(record.Rect(), (PlacementRect{70, 80, 350, 350}));
        g_windowMgr.DeleteWindow(UIEntryQueueWnd::kWindowId);
        NextFrame();
    }
}

TEST_F(EntryQueueWindowsTest, TheHelpButtonTogglesTheHelpAndTheCloseButtonsCloseTheWindow) {
    UIEntryQueueWnd* window = OpenApplyWindow();
    window->SendMsg(nullptr, kWndMsgCommand, UIEntryQueueWnd::kHelpId);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIEntryQueueHelpWnd::kWindowId));
    window->SendMsg(nullptr, kWndMsgCommand, UIEntryQueueWnd::kHelpId);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIEntryQueueHelpWnd::kWindowId));

    for (const int32_t id : {kCloseButtonId, UIEntryQueueWnd::kCloseId}) {
        SCOPED_TRACE(id);
        window = OpenApplyWindow();
        // A command that belongs to no button must not count as a close.
        window->SendMsg(nullptr, kWndMsgCommand, 99);
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIEntryQueueWnd::kWindowId));
        window->SendMsg(nullptr, kWndMsgCommand, id);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIEntryQueueWnd::kWindowId));
        NextFrame();
    }
}

// The current queue's picture at (157, 25); the list's heading at (10, 23)
// in black over its grey shadow.
TEST_F(EntryQueueWindowsTest, TheWindowDrawsTheQueuesPictureAndTheHeading) {
    UIEntryQueueWnd* window = OpenApplyWindow();
    // Throws away text drawn so far, so that the list taken below holds this Draw alone.
    TakeTextDraws();
    Draw(*window);
    // The probes are a point inside, the last pixel at offset (39, 29), and (40, 30) just past the
    // corner, which together pin the place and size.
    EXPECT_TRUE(SameColour(Pixel(*window, 157 + 2, 25 + 2), kQueuePictureColour));
    EXPECT_TRUE(SameColour(Pixel(*window, 157 + 39, 25 + 29), kQueuePictureColour));
    EXPECT_FALSE(SameColour(Pixel(*window, 157 + 40, 25 + 30), kQueuePictureColour));
    const Lines draws = TakeTextDraws();
    // Recorded draws have the form text@x,y#colour, so one string comparison checks text, place
    // and colour.
    const auto drawn = [&](const std::string& text) {
        return std::find(draws.begin(), draws.end(), text) != draws.end();
    };
    EXPECT_TRUE(drawn(M(2149) + "@10,23#000000")) << testing::PrintToString(draws);
    EXPECT_TRUE(drawn(M(2149) + "@11,24#C0C0C0")) << testing::PrintToString(draws);

    // Queue 7 has no picture: the place shows the panel.
    window->ShowQueueInfo(CEntryQueueMgr::FindQueue(7));
    Draw(*window);
    EXPECT_FALSE(SameColour(Pixel(*window, 157 + 2, 25 + 2), kQueuePictureColour));
}

// ---- Applying ----

struct ApplyCase {
    // One press of an apply button: setUp prepares the player after a reset, and boxes lists the
    // exact message boxes expected.
    const char* name;
    // Button 0 applies alone, 1 for the party and 2 for the guild; the sending test also uses it
    // as an index into its packet kinds.
    int32_t button;
    uint32_t queueId;
    std::function<void()> setUp;
    Lines boxes;
};

// The local checks in their order; every refusal is a notice box and
// sends nothing.
TEST_F(EntryQueueWindowsTest, EachApplyButtonChecksTheMapTheStateThePartyAndTheGuildInOrder) {
    // The order shows where two refusals hold at once: the box that appears belongs to the earlier
    // check.
    const auto onBattleMap = [] {
        CMapPropertyMgr::CreateInstance();
        CMapPropertyMgr::GetInstance()->SetProperty(GetClientState().m_curMapId, kMapProperty19, 1);
        // The blocking status is set as well, so getting 2155 and not 2156 proves that the map is
        // checked before the status.
        GetClientState().GetPlayerStatusList().Append(PlayerStatusRecord{kBlockingStatus});
    };
    const auto blocked = [] {
        GetClientState().GetPlayerStatusList().Append(PlayerStatusRecord{kBlockingStatus});
    };
    const auto guildOf = [](int32_t id, int32_t master, int32_t members) {
        // Captures by value, because the returned function runs in the case loop, long after
        // guildOf has returned.
        return [=] {
            g_guildInfoStore.m_guildId = id;
            g_guildInfoStore.m_isMaster = master;
            g_guildInfoStore.m_memberCount = members;
        };
    };
    // Queue 3 has the limit 5, so six is the first count refused. The case without a party but
    // with a guild master shows that a guild does not help the party button.
    const std::vector<ApplyCase> cases = {
        {"alone on a battle map", 0, 3, onBattleMap, {M(2155)}},
        {"party on a battle map", 1, 3, onBattleMap, {M(2155)}},
        {"guild on a battle map", 2, 3, onBattleMap, {M(2155)}},
        {"alone in status 668", 0, 3, blocked, {M(2156)}},
        {"party in status 668", 1, 3, blocked, {M(2156)}},
        {"guild in status 668", 2, 3, blocked, {M(2156)}},
        {"no party", 1, 3, [] {}, {M(2157)}},
        {"no party and a guild master", 1, 3, guildOf(4, 1, 2), {M(2157)}},
        {"not the leader",
         1,
         3,
         [] {
             // The player has role 1 and someone else has role 0, so the party exists but is led
             // by another.
             AddPartyMember(kOwnAid, 1, true);
             AddPartyMember(9, 0, true);
         },
         {M(2158)}},
        {"six online for five", 1, 3, [] { LeadAParty(6); }, {M(2159)}},
        {"no guild", 2, 3, [] {}, {M(2160)}},
        {"not the master", 2, 3, guildOf(4, 0, 2), {M(2161)}},
        {"six members for five", 2, 3, guildOf(4, 1, 6), {M(2162)}},
    };
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetPlayer();
        // A battle map left by an earlier case would answer the status cases with 2155. Both
        // resets must come before setUp, which writes into the fresh state.
        CMapPropertyMgr::DestroyInstance();
        m_boxes.clear();
        c.setUp();
        // Answering yes makes the missing packet meaningful: a refusal is only a notice, and
        // agreeing to it does not apply.
        PressApply(c.button, c.queueId, kAnswerYes);
        EXPECT_EQ(m_boxes, c.boxes);
        EXPECT_TRUE(PacketsWithId(0x08D7).empty());
        g_windowMgr.RemoveAllWindows();
    }
}

// Five online fit a limit of five; a limit of -1 fits every party and
// guild. A yes sends the application with the kind and the queue's name.
TEST_F(EntryQueueWindowsTest, AnApplicationThatPassesTheChecksIsSentAfterAYes) {
    // LeadAParty(5) also adds an offline member, so passing a limit of five with six records shows
    // that only online members count. For a guild the stored member count is compared.
    const std::vector<ApplyCase> cases = {
        {"alone", 0, 3, [] {}, {"Three " + M(2146)}},
        {"five online for five", 1, 3, [] { LeadAParty(5); }, {"Three " + M(2147)}},
        {"a hundred online for -1", 1, 12, [] { LeadAParty(100); }, {"Twelve " + M(2147)}},
        {"five members for five",
         2,
         3,
         [] {
             g_guildInfoStore.m_guildId = 4;
             g_guildInfoStore.m_isMaster = 1;
             g_guildInfoStore.m_memberCount = 5;
         },
         {"Three " + M(2148)}},
        {"a thousand members for -1",
         2,
         12,
         [] {
             g_guildInfoStore.m_guildId = 4;
             g_guildInfoStore.m_isMaster = 1;
             g_guildInfoStore.m_memberCount = 1000;
         },
         {"Twelve " + M(2148)}},
    };
    // Indexed by button: alone is 1, party 2 and guild 4, so the kind is not simply the button
    // plus one.
    const uint16_t kinds[] = {1, 2, 4};
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetPlayer();
        c.setUp();
        m_boxes.clear();
        // The no comes first, while no packet has been sent for this case, so an empty list proves
        // that declining sends nothing.
        PressApply(c.button, c.queueId, kAnswerNo);
        EXPECT_EQ(m_boxes, c.boxes);
        EXPECT_TRUE(PacketsWithId(0x08D7).empty());

        PressApply(c.button, c.queueId, kAnswerYes);
        const std::vector<Bytes> sent = PacketsWithId(0x08D7);
        ASSERT_EQ(sent.size(), 1u);
        // The packet is 28 bytes: the id 0x08D7 with its low byte first, a 2-byte kind and the
        // 24-byte name. The name is the internal "three", while the box shows the title "Three".
        Bytes expected = {0xD7, 0x08, static_cast<uint8_t>(kinds[c.button]), 0x00};
        const Bytes name = NameField(CEntryQueueMgr::FindQueue(c.queueId)->name);
        expected.insert(expected.end(), name.begin(), name.end());
        EXPECT_EQ(sent[0], expected);
        // Recorded packets pile up across cases; without this the next case would fail its empty
        // check.
        m_server.Peer().writes.clear();
        g_windowMgr.RemoveAllWindows();
    }
}

// ---- The battle buttons ----

// While not applied the battle buttons of the button bar and of the menu
// open and close the application window; while applied they ask the server
// for the queue.
TEST_F(EntryQueueWindowsTest, TheBattleButtonsToggleTheWindowOrAskForTheQueue) {
    constexpr int32_t kBattleButton = 361;
    UIButtonsOfBasicWnd buttonBar;
    UIMenuIconWnd menu;
    Bytes expected = {0x0A, 0x09};
    const Bytes name = NameField("seven");
    expected.insert(expected.end(), name.begin(), name.end());
    // Both senders must react alike. The casts give the list one common pointer type.
    for (UIWindow* sender : {static_cast<UIWindow*>(&buttonBar), static_cast<UIWindow*>(&menu)}) {
        SCOPED_TRACE(sender == &menu ? "menu" : "button bar");
        // The pass before left queue 7 applied; clearing it brings back the state in which the
        // button toggles the window.
        Queue().ClearCurrent();
        sender->SendMsg(nullptr, kWndMsgCommand, kBattleButton);
        EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIEntryQueueWnd::kWindowId));
        sender->SendMsg(nullptr, kWndMsgCommand, kBattleButton);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIEntryQueueWnd::kWindowId));
        EXPECT_TRUE(PacketsWithId(0x090A).empty());

        // The result names the queue that was made current just before, and 1 puts the manager
        // into the applied state.
        Queue().SetCurrentQueue(CEntryQueueMgr::FindQueue(7));
        Queue().OnApplyResult(1, "seven");
        sender->SendMsg(nullptr, kWndMsgCommand, kBattleButton);
        EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIEntryQueueWnd::kWindowId));
        EXPECT_EQ(PacketsWithId(0x090A), std::vector<Bytes>{expected});
        m_server.Peer().writes.clear();
        g_windowMgr.RemoveAllWindows();
    }
}

// ---- The waiting window ----

TEST_F(EntryQueueWindowsTest, TheWaitingWindowsCancelAsksToLeaveAndKeepsTheWindow) {
    auto* waiting =
        dynamic_cast<UIEntryQueueStandByWnd*>(g_windowMgr.MakeWindow(UIEntryQueueStandByWnd::kWindowId));
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(std::pair(waiting->m_width, waiting->m_height), std::pair(280, 120));
    // The place is relative to a 640 x 480 area centred on the 800 x 600 screen: 80 + 185 = 265
    // and 60 + 180 = 240.
    EXPECT_EQ(std::pair(waiting->m_x, waiting->m_y), std::pair((800 - 640) / 2 + 185, (600 - 480) / 2 + 180));
    // Close is 42 wide and ends 4 pixels before the right edge of 280; cancel is 70 wide and ends
    // 5 pixels before close.
    EXPECT_EQ(PlaceOf(*waiting, UIEntryQueueStandByWnd::kCancelId), std::pair(159, 96));
    EXPECT_EQ(PlaceOf(*waiting, UIEntryQueueStandByWnd::kCloseId), std::pair(234, 96));

    // The cancel packet names the current queue, so one has to be set before the click.
    Queue().SetCurrentQueue(CEntryQueueMgr::FindQueue(3));
    waiting->SendMsg(nullptr, kWndMsgCommand, UIEntryQueueStandByWnd::kCancelId);
    Bytes expected = {0xDA, 0x08};
    const Bytes name = NameField("three");
    expected.insert(expected.end(), name.begin(), name.end());
    EXPECT_EQ(PacketsWithId(0x08DA), std::vector<Bytes>{expected});
    // Cancel only asks the server to leave, so the window stays until something else closes it.
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIEntryQueueStandByWnd::kWindowId));

    waiting->SendMsg(nullptr, kWndMsgCommand, UIEntryQueueStandByWnd::kCloseId);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIEntryQueueStandByWnd::kWindowId));
    // Still the one packet from cancel: closing the window does not leave the queue.
    EXPECT_EQ(PacketsWithId(0x08DA).size(), 1u);
}

TEST_F(EntryQueueWindowsTest, SetQueueReplacesTheThreeLines) {
    auto* waiting =
        dynamic_cast<UIEntryQueueStandByWnd*>(g_windowMgr.MakeWindow(UIEntryQueueStandByWnd::kWindowId));
    waiting->SetQueue("three", 7, 2);
    // The second call shows that lines are replaced and not appended: three lines remain, with the
    // values of this call.
    waiting->SetQueue("seven", 4, 1);
    EXPECT_EQ(waiting->GetViewer()->m_items, (Lines{"Queue seven", "Total 4", "Number 1"}));
    EXPECT_EQ(waiting->GetTotal(), 4);
    EXPECT_EQ(waiting->GetWaitingNumber(), 1);
}

// ---- The ready window ----

class ReadyWindowTest : public EntryQueueWindowsTest {
protected:
    // Applied to queue 3 and called in: both windows open.
    UIEntryQueueRequestWnd* CallIn() {
        // Follows the course of a real application: choose the queue, get it accepted, then be
        // called. Afterwards the manager is in state 1.
        Queue().SetCurrentQueue(CEntryQueueMgr::FindQueue(3));
        Queue().OnApplyResult(1, "three");
        Queue().OnReady("three", "Team A");
        return dynamic_cast<UIEntryQueueRequestWnd*>(
            g_windowMgr.GetWindow(UIEntryQueueRequestWnd::kWindowId));
    }
    // One frame's process pass `ms` after the last, and its draw.
    void Step(UIEntryQueueRequestWnd& ready, double ms) {
        // The clock moves before OnProcess, which measures the time passed since the last counted
        // step.
        m_clock.AdvanceMilliseconds(ms);
        ready.OnProcess();
        Draw(ready);
    }
    // The packet is 51 bytes: the id, one answer byte and two 24-byte names. The answer is 1 to
    // accept and 2 to refuse.
    static Bytes Answer(uint8_t answer) {
        Bytes expected = {0xE0, 0x08, answer};
        for (const char* name : {"three", "Team A"}) {
            const Bytes field = NameField(name);
            expected.insert(expected.end(), field.begin(), field.end());
        }
        return expected;
    }
    static bool BothOpen() {
        return g_windowMgr.IsWindowOpen(UIEntryQueueStandByWnd::kWindowId) &&
               g_windowMgr.IsWindowOpen(UIEntryQueueRequestWnd::kWindowId);
    }
    // Not the opposite of BothOpen: with just one of the windows open, both functions return
    // false.
    static bool NoneOpen() {
        return !g_windowMgr.IsWindowOpen(UIEntryQueueStandByWnd::kWindowId) &&
               !g_windowMgr.IsWindowOpen(UIEntryQueueRequestWnd::kWindowId);
    }
};

TEST_F(ReadyWindowTest, TheReadyWindowExplainsTheCall) {
    UIEntryQueueRequestWnd* ready = CallIn();
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(std::pair(ready->m_width, ready->m_height), std::pair(300, 250));
    EXPECT_EQ(std::pair(ready->m_x, ready->m_y), std::pair(265, 240));
    // OnReady was given the name "three", but the first line shows the title of that queue.
    EXPECT_EQ(ready->GetViewer()->m_items,
              (Lines{"Called Three", M(2127), "", M(2128), M(2129), M(2130), M(2131)}));
    EXPECT_EQ(PlaceOf(*ready, UIEntryQueueRequestWnd::kOkId), std::pair(209, 226));
    EXPECT_EQ(PlaceOf(*ready, UIEntryQueueRequestWnd::kCancelId), std::pair(254, 226));
    EXPECT_EQ(std::pair(ready->GetCountdownText()->m_x, ready->GetCountdownText()->m_y), std::pair(10, 230));
}

// The first frame counts a step at once; a step needs more than 1000 ms,
// and a gap of 5 s counts one step only. At 0 the window refuses.
TEST_F(ReadyWindowTest, TheCountdownRefusesByItselfWhenItRunsOut) {
    UIEntryQueueRequestWnd* ready = CallIn();
    ASSERT_NE(ready, nullptr);
    Step(*ready, 0);
    EXPECT_EQ(ready->GetCountdownText()->GetText(), "19 s");
    // Exactly 1000 ms is not enough, so the count stays at 19. The 1 ms of the next step brings
    // the gap to 1001, which shows that uncounted time is kept.
    Step(*ready, 1000);
    EXPECT_EQ(ready->GetRemainingSeconds(), 19);
    Step(*ready, 1);
    EXPECT_EQ(ready->GetCountdownText()->GetText(), "18 s");
    Step(*ready, 5000);
    EXPECT_EQ(ready->GetCountdownText()->GetText(), "17 s");
    // Sixteen steps take 17 down to 1, the last value at which nothing has been sent and both
    // windows are open.
    for (int32_t step = 0; step < 16; ++step) Step(*ready, 1001);
    EXPECT_EQ(ready->GetCountdownText()->GetText(), "1 s");
    EXPECT_TRUE(PacketsWithId(0x08E0).empty());
    EXPECT_TRUE(BothOpen());

    Step(*ready, 1001);
    // Running out sends the same answer as the cancel button and returns the manager to state 0.
    EXPECT_EQ(PacketsWithId(0x08E0), std::vector<Bytes>{Answer(2)});
    EXPECT_EQ(Queue().GetState(), 0);
    EXPECT_TRUE(NoneOpen());
}

TEST_F(ReadyWindowTest, OkAcceptsAndCancelRefuses) {
    itemwndtest::ChatLineCatcher& chat = CatchChatLines();
    UIEntryQueueRequestWnd* ready = CallIn();
    // Lines written while the call came in are dropped, so only what the OK click writes is
    // compared.
    chat.lines.clear();
    ready->SendMsg(nullptr, kWndMsgCommand, UIEntryQueueRequestWnd::kOkId);
    EXPECT_EQ(PacketsWithId(0x08E0), std::vector<Bytes>{Answer(1)});
    // Accepting keeps state 1, unlike the refusal below, which goes back to 0.
    EXPECT_EQ(Queue().GetState(), 1);
    EXPECT_TRUE(NoneOpen());
    EXPECT_EQ(chat.lines, Lines{M(2132)});
    NextFrame();

    // Forgets the accept packet, because the check below expects the refusal to be the only one.
    m_server.Peer().writes.clear();
    ready = CallIn();
    ready->SendMsg(nullptr, kWndMsgCommand, UIEntryQueueRequestWnd::kCancelId);
    EXPECT_EQ(PacketsWithId(0x08E0), std::vector<Bytes>{Answer(2)});
    EXPECT_EQ(Queue().GetState(), 0);
    EXPECT_TRUE(NoneOpen());
}

TEST_F(ReadyWindowTest, TheTitleBarsCloseButtonDoesNothing) {
    UIEntryQueueRequestWnd* ready = CallIn();
    // The close button in the title bar must not count as a refusal: no answer goes out, and the
    // player can still decide.
    ready->SendMsg(nullptr, kWndMsgCommand, kCloseButtonId);
    EXPECT_TRUE(PacketsWithId(0x08E0).empty());
    EXPECT_TRUE(BothOpen());
    EXPECT_EQ(Queue().GetState(), 1);
}

// ---- The help window ----

TEST_F(EntryQueueWindowsTest, TheHelpWindowShowsNineLinesAndCloses) {
    auto* help = dynamic_cast<UIEntryQueueHelpWnd*>(g_windowMgr.MakeWindow(UIEntryQueueHelpWnd::kWindowId));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(std::pair(help->m_width, help->m_height), std::pair(280, 280));
    Lines expected;
    // Both ends are included, so 2116 to 2124 gives nine lines.
    for (int32_t id = 2116; id <= 2124; ++id) expected.push_back(M(id));
    EXPECT_EQ(help->GetViewer()->m_items, expected);
    EXPECT_EQ(PlaceOf(*help, UIEntryQueueHelpWnd::kCloseId), std::pair(234, 256));
    help->SendMsg(nullptr, kWndMsgCommand, UIEntryQueueHelpWnd::kCloseId);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIEntryQueueHelpWnd::kWindowId));
}

}  // namespace entryqueuewndtest
