/*
 * Tests the skill list window in its homun and mercenary forms. Each test fills the client state,
 * opens a window through the window manager and drives it with messages or mouse calls, then
 * checks the window's fields, the drawn text and pixels, the client state or the packets the fake
 * server received. Tests that need a current game mode pass their body to RunInGame, which runs it
 * inside a mode that notes its messages; packets and messages are checked once that run has ended.
 * Time comes from a manual clock, so the one-second rule after a list change can be tested to the
 * millisecond.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../ScreenFixture.h"
#include "../../controls/ControlTestSupport.h"
#include "../NumberedMessageTable.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "data/CSkillInfo.h"
#include "framework/CConfigMgr.h"
#include "mode/CGameMode.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"
#include "support/FakeServerConnection.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "ui/DragRecord.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/item/UISkillListWnd.h"

namespace {

using windowtest::M;

// Skill names "S<id>"; skill 8002 is cast at a chosen level with an SP cost
// of three times the level.
constexpr const char* kCompanionSkillScript = R"(
function GetSkillName(id) return "S" .. id end
function IsLevelUseSkill(id) return id == 8002 end
function GetLevelUseSpAmount(id, level) return level * 3 end
)";

// The game mode while a test body runs: the real message handling, with
// every message noted.
class CompanionSkillGameMode : public CGameMode {
public:
    // The message list is held by reference, so it must outlive the mode; RunInGame passes a
    // fixture member, which can still be read when the run is over.
    CompanionSkillGameMode(std::function<void()> body, std::vector<int32_t>& messages)
        : m_body(std::move(body)), m_messages(messages) {}
    // The empty OnInit and OnExit keep the base class's own versions from running, so the body
    // starts without a loaded world.
    void OnInit(const char* /*worldName*/) override {}
    void OnExit() override {}
    // Runs the body once and then stops the host, so the run ends after a single pass. A failed
    // ASSERT in the body returns only from the body, so StopRunning is still reached.
    int Run() override {
        m_body();
        g_modeHost.StopRunning();
        return 1;
    }
    intptr_t SendMsg(int32_t message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) override {
        // Noted before the message is passed on, so messages sent while it is being handled come
        // later in the list.
        m_messages.push_back(message);
        return CGameMode::SendMsg(message, a1, a2, a3, a4);
    }

private:
    std::function<void()> m_body;
    std::vector<int32_t>& m_messages;
};

class UISkillListWndTest : public controltest::ControlTest {
protected:
    // Uses EXPECT because ASSERT contains a return statement, which a constructor does not allow.
    // The client state is reset before its fields are filled, and the bridge is initialised before
    // its Lua state is used.
    UISkillListWndTest() {
        // Message 284 becomes a format with a readable start, so a test can look for "Points 4" or
        // for any text beginning with "Points".
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable({{284, "Points %d"}}));
        LoadMsgStringTable();
        EXPECT_TRUE(CConfigMgr::CreateInstance());
        ResetClientStateForTests();
        m_bridge.Init();
        EXPECT_EQ(luaL_dostring(m_bridge.GetState(), kCompanionSkillScript), 0);
        GetClientState().m_luaState = &m_bridge;
        GetClientState().m_homunId = 7;
        GetClientState().m_mercenaryId = 8;
        // These counters are static and outlive each window, so without this reset a change marked
        // in one test would affect raises and the title bar in the next.
        UISkillListWnd::s_recentChange = 0;
        UISkillListWnd::s_lastSkillCount = 0;
        UISkillListWnd::s_lastChangeTime = 0;
        UISkillListWnd::s_lastRaisedSkill = 0;
        g_modeHost.Reset();
        g_sysQuit = 0;
    }
    // The windows go first, while the Lua bridge, the client state and the configuration are still
    // there. The Lua pointer is cleared here because m_bridge is destroyed right after this body.
    ~UISkillListWndTest() override {
        g_windowMgr.RemoveAllWindows();
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
        GetClientState().m_luaState = nullptr;
        ResetClientStateForTests();
        CConfigMgr::DestroyInstance();
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
    }

    // A companion skill: id, level, upgradable flag, SP cost and type (0 passive).
    static CSkillInfo CompanionSkill(int32_t id, int32_t level, int32_t upgradable = 1, int32_t spCost = 5,
                                     int32_t type = 1) {
        CSkillInfo skill = CSkillInfo::MakeFull();
        skill.m_id = id;
        skill.m_idName = "c" + std::to_string(id);
        skill.m_level = level;
        skill.m_upgradable = upgradable;
        skill.m_spCost = spCost;
        skill.m_type = type;
        return skill;
    }
    // Keeps the list's order, so comparing the result checks the order of the rows as well as
    // which skills are there.
    static std::vector<int32_t> Ids(const std::list<CSkillInfo>& skills) {
        std::vector<int32_t> ids;
        for (const CSkillInfo& skill : skills) ids.push_back(skill.m_id);
        return ids;
    }
    // Gives null if the window made is not a UISkillListWnd, so callers assert on the result
    // before using it.
    static UISkillListWnd* Open(int32_t id) { return dynamic_cast<UISkillListWnd*>(g_windowMgr.MakeWindow(id)); }

    // The factory captures the body by reference, so it may only be called during this run; the
    // destructor removes it from the host.
    void RunInGame(const std::function<void()>& body) {
        g_modeHost.SetModeFactory(
            [this, &body](int) { return std::make_unique<CompanionSkillGameMode>(body, m_modeMessages); });
        g_modeHost.Run(MODE_GAME, "");
    }
    // The skill ids of the raise requests (packet 0x0112) the server got.
    std::vector<uint16_t> RaisedSkills() {
        std::vector<uint16_t> skills;
        for (const std::vector<uint8_t>& packet : m_server.SentPackets()) {
            // The size test comes first, so the byte reads stay in range. Both numbers are
            // little-endian: 0x12 0x01 is 0x0112, and skill 8005 (0x1F45) arrives as 0x45 0x1F,
            // giving 0x45 | 0x1F00.
            if (packet.size() == 4 && packet[0] == 0x12 && packet[1] == 0x01)
                skills.push_back(static_cast<uint16_t>(packet[2] | packet[3] << 8));
        }
        return skills;
    }
    std::vector<std::string> DrawnTexts(UIWindow& window) {
        // The first result is thrown away, so text recorded by earlier draws does not mix with
        // this one.
        TakeTextDraws();
        Draw(window);
        return TakeTextDraws();
    }
    // Compares whole records of the form text@x,y#colour, so a wrong position or colour fails just
    // like a wrong text.
    static bool Has(const std::vector<std::string>& draws, const std::string& draw) {
        return std::find(draws.begin(), draws.end(), draw) != draws.end();
    }

    testkit::ScreenFixture m_screen{800, 600};
    testkit::FakeServerConnection m_server;
    testkit::ManualClock m_clock{10'000'000, 5000};
    // Holds a pointer to m_clock and so must be declared after it: members are destroyed in
    // reverse order.
    testkit::ScopedServices m_clockService{platform::Services{.clock = &m_clock}};
    CLuaBridge m_bridge;
    std::vector<int32_t> m_modeMessages;
};

TEST_F(UISkillListWndTest, TheListHoldsLearnedOrRaisableSkillsAndFixesTheirCastLevels) {
    CClientState& state = GetClientState();
    // 8003 has level 0 and cannot be raised, so it is left out; 8004 also has level 0 but can be
    // raised, so it stays.
    state.m_homunSkillList = {CompanionSkill(8001, 2), CompanionSkill(8003, 0, 0), CompanionSkill(8002, 3),
                              CompanionSkill(8004, 0, 1)};
    // A cast level of 9 is above the learned level 3; opening the window must bring it down to 3.
    state.SetHomunSkillLevel(8002, 9);
    UISkillListWnd* window = Open(UISkillListWnd::kHomunWindowId);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_kind, UISkillListWnd::kHomunKind);
    EXPECT_EQ(Ids(window->m_skills), (std::vector<int32_t>{8001, 8002, 8004}));
    EXPECT_EQ(state.GetHomunSkillLevel(8002), 3);
    EXPECT_EQ(window->m_width, 280);
    // The record's height 240 in whole rows from 120: 120 + 3 x 32.
    EXPECT_EQ(window->m_height, 216);
    // The rows share the height left after 38 pixels: (216 - 38) / 32 = 5 in whole numbers.
    EXPECT_EQ(window->m_visibleRows, 5);

    UISkillListWnd* mercenary = Open(UISkillListWnd::kMercenaryWindowId);
    ASSERT_NE(mercenary, nullptr);
    EXPECT_EQ(mercenary->m_kind, UISkillListWnd::kMercenaryKind);
    // Only the homun list was filled, so an empty list here shows that the two kinds read separate
    // lists.
    EXPECT_TRUE(mercenary->m_skills.empty());
}

TEST_F(UISkillListWndTest, TheGripSnapsTheSizeToWholeRowsAndColumns) {
    UISkillListWnd* window = Open(UISkillListWnd::kHomunWindowId);
    ASSERT_NE(window, nullptr);
    const struct {
        int32_t width, height, givenWidth, givenHeight;
    } cases[] = {{300, 200, 280, 184}, {400, 400, 312, 280}, {100, 100, 248, 120}, {280, 152, 280, 152}};
    // One window goes through all the cases, so a result that depended on the previous size would
    // show up.
    for (const auto& c : cases) {
        window->SendMsg(nullptr, UISkillListWnd::kMsgResize, 3, c.width, c.height);
        EXPECT_EQ(window->m_width, c.givenWidth) << c.width;
        EXPECT_EQ(window->m_height, c.givenHeight) << c.height;
        EXPECT_EQ(window->m_visibleRows, (c.givenHeight - 38) / 32);
        EXPECT_EQ(window->m_closeButton->m_x, c.givenWidth - 61);
    }
}

TEST_F(UISkillListWndTest, ARaiseSendsItsRequestAtOnceAndAfterAListChangeOnlyForTheSameSkill) {
    CClientState& state = GetClientState();
    state.m_homunSkillList = {CompanionSkill(8001, 1), CompanionSkill(8005, 1)};
    RunInGame([&] {
        UISkillListWnd* window = Open(UISkillListWnd::kHomunWindowId);
        ASSERT_NE(window, nullptr);
        // The first refresh gives the count without marking a change.
        EXPECT_EQ(UISkillListWnd::s_recentChange, 0);
        // Without points nothing is sent and no raise button is shown.
        EXPECT_EQ(window->m_raiseButtons[0]->m_x, -200);
        // The command is sent directly although the button is off the window, so the handler
        // itself must check the points.
        window->SendMsg(nullptr, kWndMsgCommand, UISkillListWnd::kFirstRaiseId);

        state.m_homunSkillPoints = 2;
        window->SendMsg(nullptr, UISkillListWnd::kMsgRefresh);
        EXPECT_EQ(window->m_raiseButtons[1]->m_x, 78);
        // Each row lies 32 below the one before, so the button of row 1 is at 34 + 32 - 13 = 53.
        EXPECT_EQ(window->m_raiseButtons[1]->m_y, 34 + 32 - 13);
        window->SendMsg(nullptr, kWndMsgCommand, UISkillListWnd::kFirstRaiseId + 1);  // 8005

        // The answer lists a new skill: for a second only 8005 may be raised.
        m_clock.AdvanceMilliseconds(100);
        // The new skill goes to the end, so the raise ids of rows 0 and 1 still mean 8001 and
        // 8005. The count going from 2 to 3 is what the refresh marks as a change.
        state.m_homunSkillList.push_back(CompanionSkill(8006, 1));
        window->SendMsg(nullptr, UISkillListWnd::kMsgRefresh);
        EXPECT_EQ(UISkillListWnd::s_recentChange, 1);
        window->SendMsg(nullptr, kWndMsgCommand, UISkillListWnd::kFirstRaiseId);      // 8001: refused
        window->SendMsg(nullptr, kWndMsgCommand, UISkillListWnd::kFirstRaiseId + 1);  // 8005
        m_clock.AdvanceMilliseconds(1000);
        window->SendMsg(nullptr, kWndMsgCommand, UISkillListWnd::kFirstRaiseId);  // refused: not more than 1000 ms
        EXPECT_EQ(UISkillListWnd::s_recentChange, 1);
        m_clock.AdvanceMilliseconds(1);
        window->SendMsg(nullptr, kWndMsgCommand, UISkillListWnd::kFirstRaiseId);  // the second is over
        // The mark was still 1 before this command, with the time already over, so handling the
        // command is what clears it.
        EXPECT_EQ(UISkillListWnd::s_recentChange, 0);
    });
    // Three requests go out although the points were set to 2 once, so sending a request does not
    // itself use up a point.
    EXPECT_EQ(RaisedSkills(), (std::vector<uint16_t>{8005, 8005, 8001}));
}

TEST_F(UISkillListWndTest, TheMercenaryWindowRaisesWithTheMercenaryPointsAndShowsNoPointsLine) {
    CClientState& state = GetClientState();
    state.m_mercenarySkillList = {CompanionSkill(8201, 1)};
    // Homun points are set while the mercenary has none, so the first raise below would wrongly
    // send a packet if the window read the homun points.
    state.m_homunSkillPoints = 3;
    RunInGame([&] {
        UISkillListWnd* window = Open(UISkillListWnd::kMercenaryWindowId);
        ASSERT_NE(window, nullptr);
        window->SendMsg(nullptr, kWndMsgCommand, UISkillListWnd::kFirstRaiseId);
        state.m_mercenarySkillPoints = 1;
        // No refresh comes between setting the point and this command, so the points are read when
        // the command is handled.
        window->SendMsg(nullptr, kWndMsgCommand, UISkillListWnd::kFirstRaiseId);
        const std::vector<std::string> draws = DrawnTexts(*window);
        EXPECT_TRUE(Has(draws, M(1262) + "@16,3#000000"));
        EXPECT_FALSE(std::any_of(draws.begin(), draws.end(),
                                 [](const std::string& draw) { return draw.rfind("Points", 0) == 0; }));
    });
    EXPECT_EQ(RaisedSkills(), (std::vector<uint16_t>{8201}));
}

TEST_F(UISkillListWndTest, TheArrowsKeepTheCastLevelBetweenOneAndTheLevel) {
    CClientState& state = GetClientState();
    state.m_homunSkillList = {CompanionSkill(8002, 3)};
    UISkillListWnd* window = Open(UISkillListWnd::kHomunWindowId);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_levelDownButtons[0]->m_x, 112);
    EXPECT_EQ(window->m_levelUpButtons[0]->m_x, 192);
    // There is only one skill, so the arrows of row 1 are parked outside the window at -200.
    EXPECT_EQ(window->m_levelUpButtons[1]->m_x, -200);
    const struct {
        int32_t from, button, to;
    } cases[] = {{3, UISkillListWnd::kFirstLevelDownId, 2},
                 {1, UISkillListWnd::kFirstLevelDownId, 1},
                 {0, UISkillListWnd::kFirstLevelDownId, 1},
                 {2, UISkillListWnd::kFirstLevelUpId, 3},
                 {3, UISkillListWnd::kFirstLevelUpId, 3},
                 {-1, UISkillListWnd::kFirstLevelUpId, 1}};
    // The result is clamped to 1 to 3 after the step: from 0, down gives -1 and becomes 1; from
    // -1, up gives 0 and becomes 1; from 3, up stays at 3.
    for (const auto& c : cases) {
        state.SetHomunSkillLevel(8002, c.from);
        window->SendMsg(nullptr, kWndMsgCommand, c.button);
        EXPECT_EQ(state.GetHomunSkillLevel(8002), c.to) << c.from << " " << c.button;
    }
    EXPECT_EQ(state.m_characterOptions[8], 1);
}

TEST_F(UISkillListWndTest, APressOnTheIconDragsTheSkillAndADoubleClickUsesOnlyActiveSkills) {
    CClientState& state = GetClientState();
    state.m_homunSkillList = {CompanionSkill(8002, 3), CompanionSkill(8001, 2, 1, 0)};
    RunInGame([&] {
        auto* game = dynamic_cast<CGameMode*>(g_modeHost.GetCurrentMode());
        UISkillListWnd* window = Open(UISkillListWnd::kHomunWindowId);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(game, nullptr);
        // A cast level below the learned level 3 lets the drag check below tell which of the two
        // the record carries.
        state.SetHomunSkillLevel(8002, 2);
        window->OnLBtnDown(100, 20);  // the row, not the icon
        EXPECT_EQ(window->m_hoverIndex, 0);
        EXPECT_EQ(game->m_dragItemInfo.SkillId(), 0);
        window->OnLBtnDown(50, 20);
        EXPECT_EQ(game->m_dragItemInfo.Kind(), DragRecord::kSkillDrag);
        EXPECT_EQ(game->m_dragItemInfo.SkillId(), 8002);
        EXPECT_EQ(game->m_dragItemInfo.SkillLevel(), 2);
        EXPECT_EQ(game->m_dragItemInfo.texts[2], "c8002");

        window->OnLBtnDblClk(50, 20);
        // At y = 60 the press is on row 1, 32 below row 0.
        window->OnLBtnDown(100, 60);  // 8001 has no SP cost
        window->OnLBtnDblClk(100, 60);
    });
    // Two double clicks but one message 113: the one on 8002 sent it, and the one on 8001, with SP
    // cost 0, did not.
    EXPECT_EQ(std::count(m_modeMessages.begin(), m_modeMessages.end(), 113), 1);
}

TEST_F(UISkillListWndTest, RowsShowLevelsSpCostsAndTheChangedTitleBar) {
    CClientState& state = GetClientState();
    state.m_homunSkillPoints = 4;
    state.m_homunSkillList = {CompanionSkill(8001, 2), CompanionSkill(8002, 3), CompanionSkill(8003, 1, 1, 0, 0),
                              CompanionSkill(8004, 0)};
    // The two bitmaps differ in colour, so the pixel at 0,0 tells which title bar was drawn.
    WriteInterfaceBitmap("basic_interface/titlebar_left2.bmp", 12, 17, 0xFF00FF00);
    WriteInterfaceBitmap("basic_interface/titlebar_left.bmp", 12, 17, 0xFF808080);
    UISkillListWnd* window = Open(UISkillListWnd::kHomunWindowId);
    ASSERT_NE(window, nullptr);
    // A height of 184 gives (184 - 38) / 32 = 4 rows, enough to show all four skills.
    window->SendMsg(nullptr, UISkillListWnd::kMsgResize, 3, 280, 184);
    state.SetHomunSkillLevel(8002, 2);
    const std::vector<std::string> draws = DrawnTexts(*window);
    EXPECT_TRUE(Has(draws, M(937) + "@17,4#FFFFFF"));
    EXPECT_TRUE(Has(draws, "Points 4@16,164#000000"));
    EXPECT_TRUE(Has(draws, "S8001@112,22#000000"));
    EXPECT_TRUE(Has(draws, "Lv : 2@113,34#000000"));
    EXPECT_TRUE(Has(draws, "Sp : 5@212,34#000000"));
    // Row 1, cast at 2 of 3: the cast level in red, SP of the cast level.
    EXPECT_TRUE(Has(draws, "Lv :@124,66#000000"));
    EXPECT_TRUE(Has(draws, " 2@149,66#0000FF"));
    EXPECT_TRUE(Has(draws, "/  3@168,66#000000"));
    // The cost comes from the Lua function, 2 x 3 = 6, and not from the 5 stored in the skill
    // record.
    EXPECT_TRUE(Has(draws, "Sp : 6@212,66#000000"));
    // Row 2, passive; row 3, not learned: grey name, no level.
    EXPECT_TRUE(Has(draws, M(286) + "@212,98#000000"));
    EXPECT_TRUE(Has(draws, "S8004@112,118#787878"));
    // Row 3 would have its level at y = 34 + 3 x 32 = 130, so this is where a level 0 would have
    // appeared.
    EXPECT_FALSE(Has(draws, "Lv : 0@113,130#000000"));
    EXPECT_EQ(Pixel(*window, 0, 0) & 0xFFFFFF, 0x808080u);

    // A changed list draws the second title bar until its second is over.
    m_clock.AdvanceMilliseconds(10);
    // The list shrinks from 4 to 3 here, so a removed skill must count as a change just as an
    // added one does.
    state.m_homunSkillList.pop_back();
    window->SendMsg(nullptr, UISkillListWnd::kMsgRefresh);
    Draw(*window);
    EXPECT_EQ(Pixel(*window, 0, 0) & 0xFFFFFF, 0x00FF00u);
    // The limit is more than 1000 ms, so 1001 is the first value at which the mark may go.
    m_clock.AdvanceMilliseconds(1001);
    window->OnMouseHover(0, 0);
    Draw(*window);
    EXPECT_EQ(Pixel(*window, 0, 0) & 0xFFFFFF, 0x808080u);
}

}  // namespace
