#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/CRenderer.h"
#include "actor/CUIResourceMgr.h"
#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/CGuildInfoStore.h"
#include "data/CPlayerNameDictionary.h"
#include "framework/CConfigMgr.h"
#include "resource/CActRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "script/MsgStr.h"
#include "support/ActionWriter.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "support/SpriteWriter.h"
#include "ui/ScreenFixture.h"
#include "ui/UIResBitmap.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/NumberedMessageTable.h"
#include "ui/windows/guild/UIGuildMemberManageWnd.h"

namespace {

using windowtest::M;
using MemberTab = UIGuildMemberManageWnd;

constexpr int32_t kMemberTabOwnAid = 100;
constexpr int32_t kMemberTabOwnGid = 150;

// One request the tab made of the game mode, with the name it carried.
struct MemberTabCall {
    int message = 0;
    std::string name;
};

// A game mode for the member tab: it runs the test body, notes the
// requests and answers every modal box with `answer` after noting its text.
class MemberTabMode final : public CMode {
public:
    MemberTabMode(std::vector<MemberTabCall>& calls, std::vector<std::string>& boxes, int32_t answer,
                  std::function<void()> body)
        : m_calls(calls), m_boxes(boxes), m_answer(answer), m_body(std::move(body)) {}
    int Run() override {
        m_body();
        g_modeHost.Switch(-1, "");
        return 0;
    }
    void OnUpdate() override {
        if (auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.GetModalWindow())) m_boxes.push_back(box->m_shownText);
        g_windowMgr.m_modalAnswer = m_answer;
    }
    intptr_t SendMsg(int message, intptr_t a1, intptr_t /*a2*/, intptr_t /*a3*/, intptr_t /*a4*/) override {
        MemberTabCall call{message, {}};
        if ((message == 59 || message == 268) && a1 != 0) call.name = reinterpret_cast<const char*>(a1);
        m_calls.push_back(call);
        return 0;
    }

private:
    std::vector<MemberTabCall>& m_calls;
    std::vector<std::string>& m_boxes;
    int32_t m_answer;
    std::function<void()> m_body;
};

GUILD_MEMBER_RECORD MemberTabRecord(int32_t n, const std::string& name, int32_t position, int32_t online) {
    GUILD_MEMBER_RECORD record;
    record.accountId = 1000 + n;
    record.charId = 2000 + n;
    record.name = name;
    record.job = 1;
    record.sex = 1;
    record.headStyle = 7;
    record.positionId = position;
    record.online = online;
    return record;
}

std::vector<std::string> MemberTabNames(const MemberTab& window) {
    std::vector<std::string> names;
    for (const GUILD_MEMBER_RECORD& member : window.m_members) names.push_back(member.name);
    return names;
}

std::vector<std::string> StoreMemberNames() {
    std::vector<std::string> names;
    for (const GUILD_MEMBER_RECORD& member : g_guildInfoStore.m_members) names.push_back(member.name);
    return names;
}

// A GDI colour 0x00BBGGRR as the back buffer keeps it, 0x00RRGGBB.
uint32_t MemberTabSurfaceColour(uint32_t gdi) { return (gdi & 0xFF) << 16 | (gdi & 0xFF00) | (gdi >> 16 & 0xFF); }

std::vector<int32_t> MenuCommands(const MemberTab& window) {
    std::vector<int32_t> commands;
    for (const MenuEntry& entry : window.m_menu) commands.push_back(entry.command);
    return commands;
}

// The member tab as the window manager makes it (window id 61) on an
// 800 x 600 screen, with a numbered message table, the fake rasterizer's
// 6-pixel characters, a clock of its own and the player "Me" (account 100,
// character 150) in a guild whose master's name is known.
class GuildMemberTabTest : public controltest::ControlTest {
protected:
    GuildMemberTabTest() {
        WriteDataFile("msgStringTable.txt",
                      windowtest::NumberedMessageTable({{1330, "Invite %s"},
                                                        {2924, "Hand over to %s? (%s)"},
                                                        {3011, "%Y"},
                                                        {3012, "Last: %s"}}));
        LoadMsgStringTable();
        ResetClientStateForTests();
        State().m_aid = kMemberTabOwnAid;
        State().m_gid = kMemberTabOwnGid;
        State().m_charName = "Me";
        g_guildInfoStore.Clear();
        g_guildInfoStore.m_masterName = "Boss";
        g_guildInfoStore.m_positionNames = {{0, "Master"}, {1, "Elder"}, {2, "Knight"}, {3, "Page"}};
        MemberTab::s_onlineFirst = 0;
        WriteInterfaceBitmap("guild/guild_arrow_up.bmp", 4, 4, 0xFFFF0000);
        WriteInterfaceBitmap("guild/guild_arrow_down.bmp", 4, 4, 0xFF00FF00);
        WriteInterfaceBitmap("basic_interface/txtbox_btn_a.bmp", 12, 12, 0xFF0000FF);
        WriteInterfaceBitmap("btn_ok.bmp", 42, 20, 0xFF808080);
        WriteInterfaceBitmap("checkbox_0.bmp", 10, 10, 0xFF202020);
        WriteInterfaceBitmap("checkbox_1.bmp", 10, 10, 0xFF404040);
        m_clock.AdvanceMilliseconds(5000);
    }
    ~GuildMemberTabTest() override {
        g_windowMgr.RemoveAllWindows();
        g_guildInfoStore.Clear();
        MemberTab::s_onlineFirst = 0;
        ResetClientStateForTests();
        CPlayerNameDictionary::DestroyInstance();
    }

    static CClientState& State() { return GetClientState(); }
    static MemberTab* Open() { return dynamic_cast<MemberTab*>(g_windowMgr.MakeWindow(MemberTab::kWindowId)); }
    static void AddMembers(const std::vector<GUILD_MEMBER_RECORD>& members) {
        for (const GUILD_MEMBER_RECORD& member : members) g_guildInfoStore.AddMember(member);
    }
    // Runs `body` in a game mode that answers modal boxes with `answer`.
    void RunInGame(int32_t answer, const std::function<void()>& body) {
        const bool madeConfig = CConfigMgr::CreateInstance();
        g_modeHost.SetModeFactory([this, answer, &body](int type) -> std::unique_ptr<CMode> {
            if (type != 1) return nullptr;
            return std::make_unique<MemberTabMode>(m_calls, m_boxes, answer, body);
        });
        g_modeHost.Run(1, "");
        g_modeHost.Reset();
        g_modeHost.SetModeFactory({});
        if (madeConfig) CConfigMgr::DestroyInstance();
    }
    std::vector<int> Messages() const {
        std::vector<int> messages;
        for (const MemberTabCall& call : m_calls) messages.push_back(call.message);
        return messages;
    }
    void ClickAt(const UIWindow& window, int32_t x, int32_t y) { Click(window.m_x + x, window.m_y + y); }

    testkit::ScreenFixture m_screen{800, 600};
    testkit::ManualClock m_clock;
    testkit::ScopedServices m_clockScope{platform::Services{.clock = &m_clock}};
    std::vector<MemberTabCall> m_calls;
    std::vector<std::string> m_boxes;
};

// ---- Creation and scrolling ----

TEST_F(GuildMemberTabTest, CreationAsksForTheMemberListAndCopiesIt) {
    AddMembers({MemberTabRecord(1, "Abe", 2, 0), MemberTabRecord(2, "Bo", 3, 0)});
    g_guildInfoStore.m_masterName.clear();
    MemberTab* window = nullptr;
    RunInGame(kAnswerYes, [&] { window = Open(); });
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_width, 400);
    EXPECT_EQ(window->m_height, 317);
    EXPECT_EQ(window->GetTabIndex(), 1);
    // The rights are unknown (-1 after a clear): the strip asks for them; the
    // master's name is missing: kind 0; then the member list, kind 1.
    EXPECT_EQ(g_guildInfoStore.m_membersFlag, 1);
    const std::vector<int> messages = Messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), 107), 2);
    EXPECT_EQ(MemberTabNames(*window), (std::vector<std::string>{"Abe", "Bo"}));
    // Not the master: no position buttons, no OK button in view.
    for (const auto& row : window->m_rows) EXPECT_EQ(row.positionButton, nullptr);
    EXPECT_EQ(window->m_okButton->m_x, -200);
    EXPECT_EQ(window->m_defPushId, MemberTab::kOkId);
}

TEST_F(GuildMemberTabTest, SevenMembersScrollTwoRowsAndTheWheelStopsThere) {
    std::vector<GUILD_MEMBER_RECORD> members;
    for (int32_t n = 0; n < 7; ++n) members.push_back(MemberTabRecord(n, "M" + std::to_string(n), 1, 0));
    AddMembers(members);
    MemberTab* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_scrollBar->m_maximum, 2);
    // A turn towards the user moves three rows down, stopped at the maximum.
    window->OnWheel(-120);
    EXPECT_EQ(window->m_firstRow, 2);
    window->OnWheel(-120);
    EXPECT_EQ(window->m_firstRow, 2);
    window->OnWheel(120);
    EXPECT_EQ(window->m_firstRow, 0);
    // A page is four rows.
    EXPECT_EQ(window->SendMsg(nullptr, MemberTab::kMsgPageDown), 2);
    EXPECT_EQ(window->SendMsg(nullptr, MemberTab::kMsgPageUp), -2);
}

TEST_F(GuildMemberTabTest, FiveMembersDoNotScroll) {
    std::vector<GUILD_MEMBER_RECORD> members;
    for (int32_t n = 0; n < 5; ++n) members.push_back(MemberTabRecord(n, "M" + std::to_string(n), 1, 0));
    AddMembers(members);
    MemberTab* window = Open();
    EXPECT_EQ(window->m_scrollBar->m_maximum, 0);
    window->OnWheel(-120);
    EXPECT_EQ(window->m_firstRow, 0);
}

// ---- Sorting ----

TEST(GuildMemberTabColumns, HeaderPointsFallInTheirColumns) {
    struct Case {
        int32_t x;
        int32_t column;
    };
    // Column 0 spans 6 to 104; each next column starts one pixel further and
    // is its width long: 105-170, 171-224, 225-264, 265-304, 305-381.
    const Case cases[] = {{5, -1},   {6, 0},   {104, 0}, {105, 1}, {170, 1}, {171, 2},
                          {224, 2},  {225, 3}, {264, 3}, {265, 4}, {304, 4}, {305, 5},
                          {381, 5},  {382, -1}};
    for (const Case& c : cases) EXPECT_EQ(MemberTab::ColumnAt(c.x), c.column) << "x " << c.x;
}

TEST_F(GuildMemberTabTest, HeaderClicksSortAscendingThenDescending) {
    GUILD_MEMBER_RECORD cid = MemberTabRecord(1, "Cid", 2, 0);
    cid.memberFigure = 30;
    cid.share = 10.0f;
    cid.contribution = 500;
    GUILD_MEMBER_RECORD abe = MemberTabRecord(2, "Abe", 3, 0);
    abe.memberFigure = 10;
    abe.share = 50.0f;
    abe.contribution = 100;
    GUILD_MEMBER_RECORD bo = MemberTabRecord(3, "Bo", 1, 0);
    bo.memberFigure = 20;
    bo.share = 40.0f;
    bo.contribution = 300;
    AddMembers({cid, abe, bo});
    MemberTab* window = Open();
    ASSERT_NE(window, nullptr);

    struct Case {
        int32_t headerX;
        std::vector<std::string> ascending;
    };
    // name; position id; the fourth column's figure; share; contribution.
    const Case cases[] = {{50, {"Abe", "Bo", "Cid"}},
                          {130, {"Bo", "Cid", "Abe"}},
                          {240, {"Abe", "Bo", "Cid"}},
                          {280, {"Cid", "Bo", "Abe"}},
                          {340, {"Abe", "Bo", "Cid"}}};
    // Clicks a second apart, so that no two make a double click.
    for (const Case& c : cases) {
        m_clock.AdvanceMilliseconds(1000);
        ClickAt(*window, c.headerX, 55);
        EXPECT_EQ(MemberTabNames(*window), c.ascending) << "x " << c.headerX;
        m_clock.AdvanceMilliseconds(1000);
        ClickAt(*window, c.headerX, 55);
        std::vector<std::string> descending(c.ascending.rbegin(), c.ascending.rend());
        EXPECT_EQ(MemberTabNames(*window), descending) << "x " << c.headerX;
    }
}

TEST_F(GuildMemberTabTest, TheSortHeaderIsShadedAndCarriesTheArrow) {
    AddMembers({MemberTabRecord(1, "Bo", 2, 0), MemberTabRecord(2, "Abe", 3, 0)});
    MemberTab* window = Open();
    window->SortByColumn(0);
    Draw(*window);
    // Column 0's header cell (6, 47, 98, 19) in (206, 216, 235); the arrow
    // after the header text "m407" (4 characters of 6 pixels from x 10) at y 53.
    EXPECT_EQ(Pixel(*window, 6, 48) & 0xFFFFFF, 0xCED8EBu);
    EXPECT_EQ(Pixel(*window, 103, 65) & 0xFFFFFF, 0xCED8EBu);
    EXPECT_EQ(Pixel(*window, 34, 53), 0xFFFF0000u);
    window->SortByColumn(0);
    Draw(*window);
    EXPECT_EQ(Pixel(*window, 34, 53), 0xFF00FF00u);
    // Column 1: its cell from x 105, its header text from x 109.
    window->SortByColumn(1);
    Draw(*window);
    EXPECT_EQ(Pixel(*window, 105, 48) & 0xFFFFFF, 0xCED8EBu);
    EXPECT_NE(Pixel(*window, 6, 48) & 0xFFFFFF, 0xCED8EBu);
    EXPECT_EQ(Pixel(*window, 133, 53), 0xFFFF0000u);
}

TEST_F(GuildMemberTabTest, OnlineFirstKeepsTheColumnOrderInEachGroup) {
    AddMembers({MemberTabRecord(1, "Cid", 2, 0), MemberTabRecord(2, "Bea", 2, 1), MemberTabRecord(3, "Abe", 2, 0),
                MemberTabRecord(4, "Dan", 2, 1)});
    MemberTab* window = Open();
    ASSERT_NE(window, nullptr);
    // The check box at (12, height - 18) turns the flag on.
    ClickAt(*window, 14, 317 - 18 + 3);
    EXPECT_EQ(MemberTab::s_onlineFirst, 1);
    window->SortByColumn(0);
    Draw(*window);
    EXPECT_EQ(MemberTabNames(*window), (std::vector<std::string>{"Bea", "Dan", "Abe", "Cid"}));
    window->SortByColumn(0);
    Draw(*window);
    EXPECT_EQ(MemberTabNames(*window), (std::vector<std::string>{"Dan", "Bea", "Cid", "Abe"}));
    // The flag belongs to the run, not to the window.
    g_windowMgr.DeleteWindow(MemberTab::kWindowId);
    Frame({});
    MemberTab* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_onlineFirstBox->m_state, 1);
}

// ---- Positions ----

class GuildMemberTabMasterTest : public GuildMemberTabTest {
protected:
    GuildMemberTabMasterTest() {
        g_guildInfoStore.m_isMaster = 1;
        g_guildInfoStore.m_masterId = kMemberTabOwnGid;
    }
};

TEST_F(GuildMemberTabMasterTest, PositionChoicesThatChangeNothingAddNoPendingEntry) {
    struct Case {
        const char* what;
        int32_t current;
        int32_t chosen;
        bool kept;
    };
    const Case cases[] = {{"position 0 is never given", 2, 0, false},
                          {"the master's position is never taken", 0, 3, false},
                          {"the same position", 2, 2, false},
                          {"a new position", 2, 3, true}};
    for (const Case& c : cases) {
        g_guildInfoStore.ClearMembers();
        AddMembers({MemberTabRecord(1, "Abe", c.current, 0)});
        MemberTab* window = Open();
        window->SendMsg(nullptr, MemberTab::kMsgRefresh);
        window->m_selected = 0;
        window->SendMsg(nullptr, MemberTab::kMsgPositionChosen, c.chosen);
        if (c.kept) {
            ASSERT_EQ(window->m_pending.size(), 1u) << c.what;
            const MemberTab::PendingPosition& entry = window->m_pending.at(2001);
            EXPECT_EQ(entry.aid, 1001) << c.what;
            EXPECT_EQ(entry.gid, 2001) << c.what;
            EXPECT_EQ(entry.positionId, c.chosen) << c.what;
            EXPECT_EQ(window->m_members[0].positionTitle, "Page") << c.what;
            EXPECT_EQ(window->m_okButton->m_x, 400 - 61) << c.what;
            EXPECT_EQ(window->m_okButton->m_y, 317 - 23) << c.what;
        } else {
            EXPECT_TRUE(window->m_pending.empty()) << c.what;
            EXPECT_EQ(window->m_members[0].positionId, c.current) << c.what;
            EXPECT_EQ(window->m_okButton->m_x, -200) << c.what;
        }
    }
}

TEST_F(GuildMemberTabMasterTest, TheDropDownListsTheTitlesAndItsChoiceBecomesPending) {
    AddMembers({MemberTabRecord(1, "Abe", 2, 0)});
    MemberTab* window = Open();
    Draw(*window);
    // Row 0's position button stands at (150, 83 - 4).
    UIBitmapButton* button = window->m_rows[0].positionButton;
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->m_x, 150);
    EXPECT_EQ(button->m_y, 79);
    ClickAt(*window, 152, 81);
    UIWindow* list = g_windowMgr.GetWindow(26);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(window->m_selected, 0);
    // Four titles of 16 pixels, at most 80 high; at (88, 109) of the window plus 1.
    EXPECT_EQ(list->m_width, 150);
    EXPECT_EQ(list->m_height, 64);
    EXPECT_EQ(list->m_x, window->m_x + 89);
    EXPECT_EQ(list->m_y, window->m_y + 110);
    // Choosing the second entry (position 1) answers the owner, window 61.
    list->SendMsg(nullptr, 40, 1);
    list->SendMsg(nullptr, kWndMsgEnter);
    ASSERT_EQ(window->m_pending.size(), 1u);
    EXPECT_EQ(window->m_pending.at(2001).positionId, 1);
    EXPECT_EQ(window->m_members[0].positionTitle, "Elder");
}

TEST_F(GuildMemberTabMasterTest, OkSendsOneEntryPerMemberAndLocksForMoreThan400Ms) {
    AddMembers({MemberTabRecord(1, "Abe", 2, 0), MemberTabRecord(2, "Bo", 2, 0)});
    MemberTab* window = Open();
    RunInGame(kAnswerYes, [&] {
        window->m_selected = 0;
        window->SendMsg(nullptr, MemberTab::kMsgPositionChosen, 3);
        window->SendMsg(nullptr, MemberTab::kMsgPositionChosen, 1);
        window->m_selected = 1;
        window->SendMsg(nullptr, MemberTab::kMsgPositionChosen, 3);
        m_calls.clear();
        window->SendMsg(window->m_okButton, MemberTab::kMsgClick, MemberTab::kOkId);
    });
    EXPECT_EQ(Messages(), std::vector<int>{103});
    const auto& sent = g_guildInfoStore.m_pendingMemberPositions;
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.at(2001).positionId, 1);
    EXPECT_EQ(sent.at(2002).positionId, 3);
    EXPECT_TRUE(window->m_pending.empty());
    EXPECT_TRUE(window->m_okButton->m_disabled);
    m_clock.AdvanceMilliseconds(400);
    window->OnProcess();
    EXPECT_TRUE(window->m_okButton->m_disabled);
    m_clock.AdvanceMilliseconds(1);
    window->OnProcess();
    EXPECT_FALSE(window->m_okButton->m_disabled);
}

TEST_F(GuildMemberTabMasterTest, OkWithNothingPendingSendsNothing) {
    AddMembers({MemberTabRecord(1, "Abe", 2, 0)});
    RunInGame(kAnswerYes, [&] {
        MemberTab* window = Open();
        m_calls.clear();
        window->SendMsg(window->m_okButton, MemberTab::kMsgClick, MemberTab::kOkId);
        EXPECT_FALSE(window->m_okButton->m_disabled);
    });
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(GuildMemberTabMasterTest, PositionUpdatesAreSortedByPositionAndWrittenBack) {
    AddMembers({MemberTabRecord(1, "Abe", 3, 0), MemberTabRecord(2, "Bo", 1, 0), MemberTabRecord(3, "Cid", 2, 0)});
    MemberTab* window = Open();
    window->SendMsg(nullptr, MemberTab::kMsgPositionsChanged);
    EXPECT_EQ(window->m_sortColumn, 1);
    EXPECT_EQ(StoreMemberNames(), (std::vector<std::string>{"Bo", "Cid", "Abe"}));
    for (const auto& row : window->m_rows) {
        ASSERT_NE(row.positionButton, nullptr);
        EXPECT_FALSE(row.positionButton->m_disabled);
    }
    // Sorted by position already, descending: the update keeps the direction.
    window->SortByColumn(1);
    window->SendMsg(nullptr, MemberTab::kMsgPositionsChanged);
    EXPECT_EQ(window->m_sortOrders[1], MemberTab::kDescending);
    EXPECT_EQ(StoreMemberNames(), (std::vector<std::string>{"Abe", "Cid", "Bo"}));
    // A player who is not the master gets the buttons switched off.
    g_guildInfoStore.m_isMaster = 0;
    window->SendMsg(nullptr, MemberTab::kMsgPositionsChanged);
    for (const auto& row : window->m_rows) EXPECT_TRUE(row.positionButton->m_disabled);
}

TEST_F(GuildMemberTabMasterTest, RefreshDropsPendingChanges) {
    AddMembers({MemberTabRecord(1, "Abe", 2, 0)});
    MemberTab* window = Open();
    window->m_selected = 0;
    window->SendMsg(nullptr, MemberTab::kMsgPositionChosen, 3);
    ASSERT_EQ(window->m_pending.size(), 1u);
    window->SendMsg(nullptr, MemberTab::kMsgRefresh);
    EXPECT_TRUE(window->m_pending.empty());
    EXPECT_EQ(window->m_members[0].positionId, 2);
    EXPECT_EQ(window->m_okButton->m_x, -200);
}

// ---- The member menu ----

struct MemberMenuCase {
    const char* what;
    int32_t masterId;
    const char* masterName;
    int32_t canExpel;
    bool ownRow;
    int32_t online;
    bool inParty;
    std::vector<int32_t> commands;
};

TEST_F(GuildMemberTabTest, TheMenuOffersWhatThePlayerMayDo) {
    const MemberMenuCase cases[] = {
        {"own row, another master", 2009, "Boss", 0, true, 1, false, {MemberTab::kCommandLeave}},
        {"own row as the master", kMemberTabOwnGid, "Me", 0, true, 1, false, {}},
        {"own row, master known by name only", 0, "Boss", 0, true, 1, false, {MemberTab::kCommandLeave}},
        {"own row, master by name is the player", 0, "Me", 0, true, 1, false, {}},
        {"the master on another's row",
         kMemberTabOwnGid, "Me", 0, false, 0, false,
         {MemberTab::kCommandExpel, MemberTab::kCommandHandOver, MemberTab::kCommandNameQuery}},
        {"the master by name on another's row",
         0, "Me", 0, false, 0, false,
         {MemberTab::kCommandExpel, MemberTab::kCommandHandOver, MemberTab::kCommandNameQuery}},
        {"a member with the expel right",
         2009, "Boss", 1, false, 1, false,
         {MemberTab::kCommandExpel, MemberTab::kCommandWhisper, MemberTab::kCommandNameQuery}},
        {"a member without rights", 2009, "Boss", 0, false, 0, false, {MemberTab::kCommandNameQuery}},
        {"an online member outside the player's party",
         2009, "Boss", 0, false, 1, true,
         {MemberTab::kCommandInvite, MemberTab::kCommandWhisper, MemberTab::kCommandNameQuery}},
    };
    for (const MemberMenuCase& c : cases) {
        g_windowMgr.RemoveAllWindows();
        g_guildInfoStore.ClearMembers();
        ResetClientStateForTests();
        State().m_aid = kMemberTabOwnAid;
        State().m_gid = kMemberTabOwnGid;
        State().m_charName = "Me";
        if (c.inParty) {
            PARTY_MEMBER_RECORD me;
            me.m_valid = 1;
            me.m_aid = kMemberTabOwnAid;
            me.m_name = "Me";
            State().AddPartyMember(me);
        }
        g_guildInfoStore.m_masterId = c.masterId;
        g_guildInfoStore.m_masterName = c.masterName;
        g_guildInfoStore.m_rightsBit4 = c.canExpel;
        GUILD_MEMBER_RECORD row = MemberTabRecord(1, "Abe", 2, c.online);
        if (c.ownRow) {
            row.accountId = kMemberTabOwnAid;
            row.charId = kMemberTabOwnGid;
            row.name = "Me";
        }
        AddMembers({row});
        MemberTab* window = Open();
        window->m_selected = 0;
        window->SendMsg(nullptr, MemberTab::kMsgOpenMenu);
        EXPECT_EQ(MenuCommands(*window), c.commands) << c.what;
        EXPECT_EQ(g_windowMgr.GetWindow(18) != nullptr, !c.commands.empty()) << c.what;
    }
}

TEST_F(GuildMemberTabTest, ARightClickOnAnotherMastersRowOffersNoExpel) {
    g_guildInfoStore.m_masterId = 2001;
    g_guildInfoStore.m_rightsBit4 = 1;
    AddMembers({MemberTabRecord(1, "Boss", 0, 0), MemberTabRecord(2, "Abe", 2, 0)});
    MemberTab* window = Open();
    // Row 0 lies from y 66 to 109.
    RightClick(window->m_x + 100, window->m_y + 80);
    EXPECT_EQ(window->m_selected, 0);
    EXPECT_EQ(MenuCommands(*window), std::vector<int32_t>{MemberTab::kCommandNameQuery});
    RightClick(window->m_x + 100, window->m_y + 120);
    EXPECT_EQ(window->m_selected, 1);
    EXPECT_EQ(MenuCommands(*window), (std::vector<int32_t>{MemberTab::kCommandExpel, MemberTab::kCommandNameQuery}));
    // Below the last member: nothing selected, no menu.
    RightClick(window->m_x + 100, window->m_y + 160);
    EXPECT_EQ(window->m_selected, -1);
    EXPECT_TRUE(window->m_menu.empty());
}

class GuildMemberTabMenuTest : public GuildMemberTabTest {
protected:
    GuildMemberTabMenuTest() {
        CPlayerNameDictionary::CreateInstance();
        g_guildInfoStore.m_isMaster = 1;
        g_guildInfoStore.m_masterId = kMemberTabOwnGid;
        g_guildInfoStore.m_masterName = "Me";
        PARTY_MEMBER_RECORD me;
        me.m_valid = 1;
        me.m_aid = kMemberTabOwnAid;
        me.m_name = "Me";
        State().AddPartyMember(me);
        AddMembers({MemberTabRecord(1, "Abe", 2, 1)});
    }
    // Opens the menu of row 0 and picks the entry with `command`.
    void Pick(MemberTab& window, int32_t command) {
        window.m_selected = 0;
        window.SendMsg(nullptr, MemberTab::kMsgOpenMenu);
        const auto found = std::find_if(window.m_menu.begin(), window.m_menu.end(),
                                        [command](const MenuEntry& entry) { return entry.command == command; });
        ASSERT_NE(found, window.m_menu.end());
        window.SendMsg(nullptr, MemberTab::kMsgMenuPick, found - window.m_menu.begin());
    }
};

TEST_F(GuildMemberTabMenuTest, AMemberWithoutAKnownNameCannotBeActedOn) {
    MemberTab* window = Open();
    g_windowMgr.TakePendingChatLines();
    RunInGame(kAnswerYes, [&] { Pick(*window, MemberTab::kCommandNameQuery); });
    EXPECT_TRUE(m_calls.empty());
    const auto lines = g_windowMgr.TakePendingChatLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, M(3041));
    EXPECT_EQ(lines[0].colour, 0x0000FFu);
}

TEST_F(GuildMemberTabMenuTest, CommandsGoToTheGameModeWithTheMembersName) {
    CPlayerNameDictionary::GetInstance()->SetName(2001, "Abe");
    MemberTab* window = Open();
    RunInGame(kAnswerYes, [&] {
        Pick(*window, MemberTab::kCommandInvite);
        Pick(*window, MemberTab::kCommandNameQuery);
    });
    ASSERT_EQ(m_calls.size(), 2u);
    EXPECT_EQ(m_calls[0].message, 59);
    EXPECT_EQ(m_calls[0].name, "Abe");
    EXPECT_EQ(m_calls[1].message, 268);
    EXPECT_EQ(m_calls[1].name, "Abe");
    // The invitation line names the member.
    EXPECT_EQ(window->m_menu[2].text, "Invite Abe");
}

TEST_F(GuildMemberTabMenuTest, HandingOverNeedsAYes) {
    CPlayerNameDictionary::GetInstance()->SetName(2001, "Abe");
    struct Case {
        int32_t answer;
        bool sent;
    };
    // Only yes goes on; a no, or a box refused while another runs, does not.
    const Case cases[] = {{kAnswerYes, true}, {kAnswerNo, false}, {170, false}};
    for (const Case& c : cases) {
        g_windowMgr.RemoveAllWindows();
        g_guildInfoStore.m_pendingMemberPositions.clear();
        m_calls.clear();
        m_boxes.clear();
        MemberTab* window = Open();
        RunInGame(c.answer, [&] { Pick(*window, MemberTab::kCommandHandOver); });
        ASSERT_EQ(m_boxes.size(), 1u) << c.answer;
        EXPECT_EQ(m_boxes[0], "Hand over to Abe? (Abe)");
        if (!c.sent) {
            EXPECT_TRUE(m_calls.empty()) << c.answer;
            EXPECT_TRUE(g_guildInfoStore.m_pendingMemberPositions.empty()) << c.answer;
            continue;
        }
        EXPECT_EQ(Messages(), std::vector<int>{103});
        ASSERT_EQ(g_guildInfoStore.m_pendingMemberPositions.size(), 1u);
        const auto& entry = g_guildInfoStore.m_pendingMemberPositions.at(2001);
        EXPECT_EQ(entry.aid, 1001);
        EXPECT_EQ(entry.positionId, 0);
    }
}

// ---- Drawing ----

TEST_F(GuildMemberTabTest, RowsShowTheMembersFiguresAndDates) {
    GUILD_MEMBER_RECORD abe = MemberTabRecord(1, "Abe<NAMELESS>", 2, 0);
    abe.positionTitle = "Knight";
    abe.memberFigure = 42;
    abe.share = 12.4f;
    abe.contribution = INT_MAX;
    abe.timeStamp = 1'688'000'000;  // the summer of 2023 in every time zone
    GUILD_MEMBER_RECORD bo = MemberTabRecord(2, "Bo", 3, 0);
    bo.contribution = 7;
    AddMembers({abe, bo});
    MemberTab* window = Open();
    window->m_selected = 1;
    TakeTextDraws();
    Draw(*window);
    const std::vector<std::string> texts = TakeTextDraws();
    const auto drawn = [&](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    // Row 0 at y0 = 83: the figures right-aligned at 260, 300 and 377 (6
    // pixels a character); the largest contribution in red; the date line at
    // (8, y0 + 17) in (64, 64, 64).
    EXPECT_TRUE(drawn("42@248,83#000000")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(drawn(" 12%@276,83#000000")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(drawn("2147483647@317,83#0000FF")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(drawn("Last: 2023@8,100#404040")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(drawn("7@371,127#000000")) << ::testing::PrintToString(texts);
    // The name without its tag at (43, y0 - 4), the title at (109, y0).
    EXPECT_EQ(window->m_rows[0].name->m_fullText, "Abe");
    EXPECT_EQ(window->m_rows[0].name->m_x, 43);
    EXPECT_EQ(window->m_rows[0].name->m_y, 79);
    EXPECT_EQ(window->m_rows[0].position->GetText(), "Knight");
    EXPECT_EQ(window->m_rows[0].position->m_x, 109);
    // Rows without a member keep their texts out of view.
    EXPECT_EQ(window->m_rows[2].name->m_x, -200);
    // The selected row 1 filled from (6, 111) with colour chip (6, 2); the
    // grid lines in chip (14, 6): the outline, the header line and the line
    // after column 0 at x 104.
    const uint32_t selected = GetColorChipGdi(6, 2);
    const uint32_t line = GetColorChipGdi(14, 6);
    EXPECT_EQ(Pixel(*window, 200, 112) & 0xFFFFFF, MemberTabSurfaceColour(selected));
    EXPECT_EQ(Pixel(*window, 5, 200) & 0xFFFFFF, MemberTabSurfaceColour(line));
    EXPECT_EQ(Pixel(*window, 200, 66) & 0xFFFFFF, MemberTabSurfaceColour(line));
    EXPECT_EQ(Pixel(*window, 104, 200) & 0xFFFFFF, MemberTabSurfaceColour(line));
    EXPECT_EQ(Pixel(*window, 200, 286) & 0xFFFFFF, MemberTabSurfaceColour(line));
}

// The head files of a Swordman (job 1) with hair style 7 below "data/sprite/":
// an action whose first motion has clip 1 on image 0, and one 4 x 4 image.
class GuildMemberTabHeadTest : public GuildMemberTabTest {
protected:
    GuildMemberTabHeadTest() {
        static CActRes actType;
        static CSprRes sprType;
        CResourceCache::GetInstance().RegisterType("act", "sprite\\", &actType);
        CResourceCache::GetInstance().RegisterType("spr", "sprite\\", &sprType);
        GetClientState().InitSpriteNameTables();
        CUIResourceMgr::CreateInstance();
        testkit::ActionFileMotion head;
        testkit::ActionFileClip none;
        none.clip.spriteIndex = -1;
        testkit::ActionFileClip image;
        image.clip.spriteIndex = 0;
        image.clip.x = 9;
        image.clip.y = 9;
        head.clips = {none, image};
        const std::string name = "sprite/" + std::string(reinterpret_cast<const char*>(u8"인간족/머리통/남/6_남"));
        WriteDataFile(name + ".act", testkit::ActionWriter(0x0205).Action({head}).Bytes());
        WriteDataFile(name + ".spr",
                      testkit::SpriteWriter(0x0101).RawImage(4, 4, std::vector<uint8_t>(16, 1)).Bytes());
    }
    ~GuildMemberTabHeadTest() override {
        CUIResourceMgr::DestroyInstance();
        CResourceCache::GetInstance().ReleaseAll();
    }
};

TEST_F(GuildMemberTabHeadTest, OnlineMembersShowTheirHeadAndThoseWithoutHeadFilesShowNone) {
    GUILD_MEMBER_RECORD hatless = MemberTabRecord(1, "Hatless", 2, 1);
    hatless.headStyle = 99;  // no files for this hair style
    AddMembers({hatless, MemberTabRecord(2, "Abe", 2, 1), MemberTabRecord(3, "Bo", 2, 0)});
    MemberTab* window = Open();
    g_renderer->ClearRenderLists();
    Draw(*window);
    window->FlushSpriteQuads();
    // A missing head file hides no member: Hatless keeps row 0, unportrayed.
    EXPECT_EQ(window->m_rows[0].name->m_fullText, "Hatless");
    EXPECT_EQ(window->m_rows[1].name->m_fullText, "Abe");
    EXPECT_EQ(window->m_rows[2].name->m_fullText, "Bo");
    // Online rows in (226, 255, 228), Bo's offline row not.
    EXPECT_EQ(Pixel(*window, 200, 68) & 0xFFFFFF, 0xE2FFE4u);
    EXPECT_EQ(Pixel(*window, 200, 112) & 0xFFFFFF, 0xE2FFE4u);
    EXPECT_NE(Pixel(*window, 200, 156) & 0xFFFFFF, 0xE2FFE4u);
    // One head quad, Abe's, its corner at ((44 - 4) / 2 + 6, 70 + 44) of the window.
    std::vector<std::pair<float, float>> corners;
    for (int32_t list = 0; list < RL_COUNT; ++list) {
        const auto id = static_cast<RenderListId>(list);
        for (size_t index = 0; index < g_renderer->GetListSize(id); ++index) {
            const TLVERTEX* vertices = g_renderer->GetListEntry(id, index)->vertices;
            corners.emplace_back(vertices[0].x, vertices[0].y);
        }
    }
    // The renderer may shift a quad by less than a pixel.
    ASSERT_EQ(corners.size(), 1u);
    const float dx = corners[0].first - static_cast<float>(window->m_x + 26);
    const float dy = corners[0].second - static_cast<float>(window->m_y + 70 + 44);
    EXPECT_GE(dx, 0.0f);
    EXPECT_LT(dx, 1.0f);
    EXPECT_GE(dy, 0.0f);
    EXPECT_LT(dy, 1.0f);
}

// A head of one clip per frame has no portrait frame: its member is listed
// without a portrait rather than hidden.
TEST_F(GuildMemberTabHeadTest, OnlineMembersWhoseHeadHasOneClipShowNoPortrait) {
    testkit::ActionFileMotion head;
    testkit::ActionFileClip image;
    image.clip.spriteIndex = 0;
    head.clips = {image};
    const std::string name = "sprite/" + std::string(reinterpret_cast<const char*>(u8"인간족/머리통/남/6_남"));
    WriteDataFile(name + ".act", testkit::ActionWriter(0x0205).Action({head}).Bytes());
    AddMembers({MemberTabRecord(1, "Abe", 2, 1)});
    MemberTab* window = Open();
    g_renderer->ClearRenderLists();
    Draw(*window);
    window->FlushSpriteQuads();
    EXPECT_EQ(window->m_rows[0].name->m_fullText, "Abe");
    EXPECT_EQ(window->MemberAtRow(0), 0);
    size_t quads = 0;
    for (int32_t list = 0; list < RL_COUNT; ++list) quads += g_renderer->GetListSize(static_cast<RenderListId>(list));
    EXPECT_EQ(quads, 0u);
}

// A head whose first frame names no image leaves its online member out; the
// rows and clicks then follow the members shown.
TEST_F(GuildMemberTabHeadTest, OnlineMembersWhoseHeadHasNoFrameAreLeftOut) {
    testkit::ActionFileMotion head;
    testkit::ActionFileClip none;
    none.clip.spriteIndex = -1;
    head.clips = {none, none};
    const std::string name = "sprite/" + std::string(reinterpret_cast<const char*>(u8"인간족/머리통/남/6_남"));
    WriteDataFile(name + ".act", testkit::ActionWriter(0x0205).Action({head}).Bytes());
    AddMembers({MemberTabRecord(1, "Faceless", 2, 1), MemberTabRecord(2, "Abe", 2, 0),
                MemberTabRecord(3, "Bo", 2, 0)});
    MemberTab* window = Open();
    Draw(*window);
    EXPECT_EQ(window->m_rows[0].name->m_fullText, "Abe");
    EXPECT_EQ(window->m_rows[1].name->m_fullText, "Bo");
    EXPECT_NE(Pixel(*window, 200, 68) & 0xFFFFFF, 0xE2FFE4u);
    // A click selects the member shown in the row, not the one left out.
    EXPECT_EQ(window->MemberAtRow(0), 1);
    EXPECT_EQ(window->MemberAtRow(1), 2);
    EXPECT_EQ(window->MemberAtRow(2), -1);
    Click(window->m_x + 300, window->m_y + 120);
    EXPECT_EQ(window->m_selected, 2);
    Draw(*window);
    EXPECT_EQ(Pixel(*window, 200, 112) & 0xFFFFFF, MemberTabSurfaceColour(GetColorChipGdi(6, 2)));
}

}  // namespace
