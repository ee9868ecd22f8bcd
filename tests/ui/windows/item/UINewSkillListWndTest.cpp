#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../controls/ControlTestSupport.h"
#include "../../ScreenFixture.h"
#include "../NumberedMessageTable.h"
#include "actor/CUIResourceMgr.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "data/CSkillInfo.h"
#include "framework/CConfigMgr.h"
#include "mode/CGameMode.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"
#include "resource/CActRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "support/ActionWriter.h"
#include "support/FakeServerConnection.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "support/SpriteWriter.h"
#include "ui/DragRecord.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBasicSkillCtrl.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITabControl.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/basic/UISkillDescribeWnd.h"
#include "ui/windows/item/UINewSkillListWnd.h"

namespace {

using windowtest::M;

// Skill names "S<id>", skill 5 cast at a chosen level, SP cost twice the
// level, tab names by key, and three-line descriptions.
constexpr const char* kSkillWndScript = R"(
function JobSkillTab_GetTabName(key)
  if key == 0 then return "Basic", "Second", "Third" end
  if key == 7 then return "Knight1", nil, "Knight3" end
  return nil, nil, nil
end
function GetSkillName(id) return "S" .. id end
function IsLevelUseSkill(id) return id == 5 end
function GetLevelUseSpAmount(id, level) return level * 2 end
)";

constexpr int32_t kSkillWndAnswerYes = 172;

// A back buffer keeps red in bits 16-23: the surface form of a 0x00BBGGRR colour.
constexpr uint32_t SkillWndSurfaceColour(uint32_t gdi) {
    return (gdi & 0xFF) << 16 | (gdi & 0xFF00) | (gdi >> 16 & 0xFF);
}
constexpr uint16_t kSkillRaisePacket = 0x0112;

// The game mode while a test body runs: the real message handling, with
// the modal boxes answered from a script and every message noted.
class SkillWndGameMode : public CGameMode {
public:
    SkillWndGameMode(std::function<void()> body, std::deque<int32_t>& answers, std::vector<int32_t>& messages)
        : m_body(std::move(body)), m_answers(answers), m_messages(messages) {}

    void OnInit(const char* /*worldName*/) override {}
    void OnExit() override {}
    int Run() override {
        m_body();
        g_modeHost.StopRunning();
        return 1;
    }
    void OnUpdate() override {
        auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.GetModalWindow());
        if (box == nullptr) return;
        if (m_answers.empty()) {
            ADD_FAILURE() << "a box nobody answers";
            g_sysQuit = 1;
            return;
        }
        const int32_t answer = m_answers.front();
        m_answers.pop_front();
        box->SendMsg(nullptr, kWndMsgCommand, answer);
    }
    intptr_t SendMsg(int32_t message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) override {
        m_messages.push_back(message);
        return CGameMode::SendMsg(message, a1, a2, a3, a4);
    }

private:
    std::function<void()> m_body;
    std::deque<int32_t>& m_answers;
    std::vector<int32_t>& m_messages;
};

class UINewSkillListWndTest : public controltest::ControlTest {
protected:
    UINewSkillListWndTest() {
        WriteDataFile("msgStringTable.txt", windowtest::NumberedMessageTable({{284, "Points %d"},
                                                                              {2343, "Pts:"},
                                                                              {3531, "cannot raise %s"}}));
        LoadMsgStringTable();
        EXPECT_TRUE(CConfigMgr::CreateInstance());
        ResetClientStateForTests();
        // The chosen cast levels are kept once the player's table is sized.
        GetClientState().m_skillBundle.m_useLevels.assign(CPlayerSkillBundle::kUseLevelCount, 0);
        m_bridge.Init();
        EXPECT_EQ(luaL_dostring(m_bridge.GetState(), kSkillWndScript), 0);
        GetClientState().m_luaState = &m_bridge;
        g_modeHost.Reset();
        g_sysQuit = 0;
        g_windowMgr.TakePendingChatLines();
    }
    ~UINewSkillListWndTest() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.TakePendingChatLines();
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
        g_sysQuit = 0;
        GetClientState().m_luaState = nullptr;
        ResetClientStateForTests();
        CConfigMgr::DestroyInstance();
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
    }

    // A tree skill: id, cell, maximum level, learnable value, learned
    // level, type (0 passive) and prerequisites.
    static CSkillInfo TreeSkill(int32_t id, int32_t cell, int32_t maxLevel, int32_t learned,
                                std::vector<std::pair<int32_t, int32_t>> needs = {}, int32_t learnable = 1) {
        CSkillInfo skill = CSkillInfo::MakeFull();
        skill.m_id = id;
        skill.m_idName = "icon" + std::to_string(id);
        skill.m_layout1 = cell;
        skill.m_layout2 = maxLevel;
        skill.m_order = learnable;
        skill.m_level = learned;
        skill.m_level2 = static_cast<int16_t>(learned);
        skill.m_type = 1;
        skill.m_spCost = 4;
        skill.m_upgradable = 1;
        skill.m_needSkillList = std::move(needs);
        return skill;
    }

    // Tab 0: skill 1 (cell 0, level 1 of 10), skill 2 (cell 1, not learned,
    // needs skill 1 at 3), skill 5 (cell 8, cast at a chosen level, level 4).
    static void AddBasicTree() {
        CPlayerSkillBundle& bundle = GetClientState().m_skillBundle;
        bundle.AddTreeSkill(0, TreeSkill(1, 0, 10, 1));
        bundle.AddTreeSkill(0, TreeSkill(2, 1, 5, 0, {{1, 3}}));
        bundle.AddTreeSkill(0, TreeSkill(5, 8, 5, 4));
    }

    static UINewSkillListWnd* Open() {
        return dynamic_cast<UINewSkillListWnd*>(g_windowMgr.MakeWindow(UINewSkillListWnd::kWindowId));
    }

    // Runs `body` inside the game mode; boxes get `answers`.
    void RunInGame(const std::function<void()>& body, std::deque<int32_t> answers = {}) {
        m_answers = std::move(answers);
        g_modeHost.SetModeFactory([this, &body](int) {
            return std::make_unique<SkillWndGameMode>(body, m_answers, m_modeMessages);
        });
        g_modeHost.Run(MODE_GAME, "");
        EXPECT_TRUE(m_answers.empty()) << "answers left over";
    }

    // The (packet id, skill id) pairs of the raise requests the server got.
    std::vector<std::pair<uint16_t, uint16_t>> SentRaises() {
        std::vector<std::pair<uint16_t, uint16_t>> raises;
        for (const std::vector<uint8_t>& packet : m_server.SentPackets()) {
            if (packet.size() != 4) continue;
            raises.emplace_back(static_cast<uint16_t>(packet[0] | packet[1] << 8),
                                static_cast<uint16_t>(packet[2] | packet[3] << 8));
        }
        return raises;
    }

    testkit::ScreenFixture m_screen{800, 600};
    testkit::FakeServerConnection m_server;
    CLuaBridge m_bridge;
    std::deque<int32_t> m_answers;
    std::vector<int32_t> m_modeMessages;
};

// ---- Opening and tabs ----

TEST_F(UINewSkillListWndTest, TheWindowManagerMakesItAtItsPlaceWithTheJobTabsAndTheExtraTab) {
    GetClientState().m_job = 4008;  // tab key 7
    CPlayerSkillBundle& bundle = GetClientState().m_skillBundle;
    bundle.AddTreeSkill(0, TreeSkill(1, 0, 10, 1));
    bundle.AddTreeSkill(1, TreeSkill(60, 0, 10, 1));

    UINewSkillListWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_width, 560);
    EXPECT_EQ(window->m_height, 400);
    // The saved layout holds no record that fits: the record's defaults are used.
    EXPECT_EQ(window->m_x, 360);
    EXPECT_EQ(window->m_y, 200);
    // Tab 1 has no name for key 7: the default name of key 0 stands in.
    EXPECT_EQ(window->m_tabCtrl->m_captions, (std::vector<std::string>{"Knight1", "Second", M(1093)}));
    EXPECT_EQ(window->m_currentTab, 1);
    EXPECT_EQ(window->m_tabCtrl->m_selectedTab, 1);
    EXPECT_TRUE(window->IsExtraTab(2));
    EXPECT_EQ(&window->GetTabList(2, false), &bundle.m_extra);
    EXPECT_EQ(window->m_columns, 7);
    EXPECT_EQ(window->m_visibleRows, 6);

    // A window with three tabs adds none after a job change.
    bundle.AddTreeSkill(2, TreeSkill(2001, 0, 10, 1));
    window->SendMsg(nullptr, UINewSkillListWnd::kMsgJobChanged);
    EXPECT_EQ(window->m_tabCtrl->GetTabCount(), 3);
}

TEST_F(UINewSkillListWndTest, AJobChangeAddsTheNewJobTabBehindTheExtraTab) {
    GetClientState().m_job = 4008;
    CPlayerSkillBundle& bundle = GetClientState().m_skillBundle;
    bundle.AddTreeSkill(0, TreeSkill(1, 0, 10, 1));
    UINewSkillListWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_tabCtrl->m_captions, (std::vector<std::string>{"Knight1", M(1093)}));

    bundle.AddTreeSkill(2, TreeSkill(2001, 0, 10, 1));
    window->SendMsg(nullptr, UINewSkillListWnd::kMsgJobChanged);
    EXPECT_EQ(window->m_tabCtrl->m_captions, (std::vector<std::string>{"Knight1", M(1093), "Knight3"}));
    EXPECT_EQ(window->m_currentTab, 2);
    // The last tab is the one that shows the extra list.
    EXPECT_TRUE(window->IsExtraTab(2));
    EXPECT_EQ(&window->GetTabList(2, false), &bundle.m_extra);
}

TEST_F(UINewSkillListWndTest, JobsShareTheTabKeysOfTheirTable) {
    const std::pair<int32_t, int32_t> cases[] = {
        {0, 0},     {4001, 0},  {4023, 0},  {4054, 7},     {4096, 7},    {4063, 8},    {4015, 14},
        {13, 13},   {4014, 4014}, {4190, 23}, {4229, 24},   {4224, 25},   {4225, 4046}, {4241, 4047},
        {4242, 4049}, {4108, 17}, {4050, 4050},
    };
    for (const auto& [job, key] : cases) EXPECT_EQ(UINewSkillListWnd::TabKeyOfJob(job), key) << job;
}

TEST_F(UINewSkillListWndTest, TheSimpleListOpensNarrowWithTheSavedHeightInRowSteps) {
    GetClientState().m_isSimpleSkillWnd = 1;
    AddBasicTree();
    UINewSkillListWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_width, 280);
    // The record's default height 240 is a whole number of rows below 400.
    EXPECT_EQ(window->m_height, 240);
    EXPECT_EQ(window->m_columns, 1);
    EXPECT_EQ(window->m_visibleRows, (window->m_height - 62) / 32);

    const std::pair<int32_t, int32_t> heights[] = {{390, 400}, {367, 368}, {500, 400}, {300, 304}};
    for (const auto& [asked, given] : heights) {
        window->SendMsg(nullptr, UINewSkillListWnd::kMsgResize, 3, 280, asked);
        EXPECT_EQ(window->m_height, given) << asked;
    }
    window->SendMsg(nullptr, UINewSkillListWnd::kMsgResize, 3, 280, 1);
    EXPECT_EQ(window->m_height, 400 + 32 * ((window->m_tabCtrl->m_height + 12 - 400) / 32));
}

// ---- Hit tests ----

TEST_F(UINewSkillListWndTest, ACellAnswersOnlyNearItsIconCorner) {
    AddBasicTree();
    UINewSkillListWnd* window = Open();
    ASSERT_NE(window, nullptr);
    struct Case {
        int32_t x, y, cell;
    };
    const Case grid[] = {
        {76, 44, 0},  {100, 58, 0}, {101, 44, -1}, {76, 59, -1}, {76, 20, 0},   {75, 44, -1},
        {144, 44, 1}, {484, 44, 6}, {505, 44, -1}, {76, 100, 7}, {100, 338, 35}, {76, 380, -1},
    };
    for (const Case& c : grid) EXPECT_EQ(window->CellAt(c.x, c.y), c.cell) << c.x << "," << c.y;

    GetClientState().m_isSimpleSkillWnd = 1;
    window->SendMsg(nullptr, UINewSkillListWnd::kMsgRefresh);
    const Case list[] = {{40, 34, 0}, {200, 65, 0}, {40, 66, 1}, {39, 66, -1}, {40, 20, 0}, {40, 19, -1}};
    for (const Case& c : list) EXPECT_EQ(window->CellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
}

// ---- Planning and applying ----

TEST_F(UINewSkillListWndTest, AClickPlansThePrerequisitesFirstAndApplySendsOneRaisePerLevel) {
    GetClientState().SetStatusValue(CClientState::kStatusSkillPoints, 5);
    AddBasicTree();
    RunInGame(
        [&] {
            UINewSkillListWnd* window = Open();
            ASSERT_NE(window, nullptr);
            window->OnMouseHover(144, 44);  // skill 2
            EXPECT_EQ(window->m_requirements, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {2, 0}}));
            window->OnLBtnUp(144, 44);
            EXPECT_EQ(window->m_plan, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {2, 1}}));
            EXPECT_EQ(window->m_pointsLeft, 2);
            EXPECT_EQ(window->m_planPending, 1);
            EXPECT_FALSE(window->m_applyButton->m_disabled);
            // While a plan waits, no skill is dragged.
            window->OnLBtnDown(76, 44);
            EXPECT_EQ(dynamic_cast<CGameMode*>(g_modeHost.GetCurrentMode())->m_dragItemInfo.SkillId(), 0);

            window->SendMsg(nullptr, kWndMsgCommand, UINewSkillListWnd::kApplyId);
            EXPECT_TRUE(window->m_plan.empty());
            EXPECT_EQ(window->m_planPending, 0);
            // The server has not answered: message 23 gave every point back.
            EXPECT_EQ(window->m_pointsLeft, 5);
        },
        {kSkillWndAnswerYes});
    const std::vector<std::pair<uint16_t, uint16_t>> expected = {
        {kSkillRaisePacket, 1}, {kSkillRaisePacket, 1}, {kSkillRaisePacket, 2}};
    EXPECT_EQ(SentRaises(), expected);
}

TEST_F(UINewSkillListWndTest, ApplyAnsweredNoKeepsThePlanAndSendsNothing) {
    GetClientState().SetStatusValue(CClientState::kStatusSkillPoints, 2);
    AddBasicTree();
    RunInGame(
        [&] {
            UINewSkillListWnd* window = Open();
            ASSERT_NE(window, nullptr);
            window->OnMouseHover(76, 44);
            window->OnLBtnUp(76, 44);
            window->SendMsg(nullptr, kWndMsgCommand, UINewSkillListWnd::kApplyId);
            EXPECT_EQ(window->m_plan, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));
            EXPECT_EQ(window->m_planPending, 1);
            // The reset button drops the plan.
            window->SendMsg(nullptr, kWndMsgCommand, UINewSkillListWnd::kResetId);
            EXPECT_TRUE(window->m_plan.empty());
            EXPECT_EQ(window->m_pointsLeft, 2);
        },
        {173});
    EXPECT_TRUE(SentRaises().empty());
}

TEST_F(UINewSkillListWndTest, PlanningStopsAtTheRulesOfTheTree) {
    CPlayerSkillBundle& bundle = GetClientState().m_skillBundle;
    bundle.AddTreeSkill(0, TreeSkill(1, 0, 3, 1));
    bundle.AddTreeSkill(0, TreeSkill(2, 1, 5, 0, {{1, 3}}));
    bundle.AddTreeSkill(0, TreeSkill(3, 2, 5, 0, {{1, 2}}, 0));  // not learnable here
    bundle.AddTreeSkill(0, TreeSkill(4, 3, 2, 2));                 // at its maximum
    bundle.AddTreeSkill(0, TreeSkill(6, 4, 5, 0, {{4, 2}, {1, 3}}));

    struct Case {
        const char* name;
        int32_t points;
        int32_t x;  // the cell's icon corner in the first row
        bool answer;
        std::vector<std::pair<int32_t, int32_t>> plan;
        int32_t left;
    };
    const Case cases[] = {
        {"too few points for the skill itself", 2, 144, true, {{1, 3}}, 0},
        {"no points", 0, 144, false, {}, 0},
        {"skill not learnable here", 5, 212, false, {{1, 2}}, 4},
        {"skill at its maximum", 5, 280, false, {}, 5},
        {"prerequisite at its level is skipped", 5, 348, true, {{1, 3}, {6, 1}}, 2},
    };
    for (const Case& c : cases) {
        GetClientState().SetStatusValue(CClientState::kStatusSkillPoints, c.points);
        UINewSkillListWnd* window = Open();
        ASSERT_NE(window, nullptr);
        g_windowMgr.TakePendingChatLines();
        window->OnMouseHover(c.x, 44);
        EXPECT_EQ(window->PlanRaise(window->GetSkillAt(window->m_hoverIndex, false).m_id), c.answer) << c.name;
        EXPECT_EQ(window->m_plan, c.plan) << c.name;
        EXPECT_EQ(window->m_pointsLeft, c.left) << c.name;
        g_windowMgr.DeleteWindow(UINewSkillListWnd::kWindowId);
        g_windowMgr.ProcessInput();
    }
}

TEST_F(UINewSkillListWndTest, ASkillNotLearnableHereIsNamedInRedInTheChat) {
    GetClientState().SetStatusValue(CClientState::kStatusSkillPoints, 5);
    GetClientState().m_skillBundle.AddTreeSkill(0, TreeSkill(3, 0, 5, 0, {}, 0));
    UINewSkillListWnd* window = Open();
    ASSERT_NE(window, nullptr);
    g_windowMgr.TakePendingChatLines();
    window->OnMouseHover(76, 44);
    window->OnLBtnUp(76, 44);
    // A learnable value of 0 is refused before planning.
    EXPECT_TRUE(g_windowMgr.TakePendingChatLines().empty());

    GetClientState().m_skillBundle.FindSkill(3)->m_order = -1;
    window->SendMsg(nullptr, UINewSkillListWnd::kMsgRefresh);
    window->OnLBtnUp(76, 44);
    const std::vector<UIWindowMgr::PendingChatLine> lines = g_windowMgr.TakePendingChatLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "cannot raise S3");
    EXPECT_EQ(lines[0].colour, 0x0000FFu);
    EXPECT_EQ(window->m_planPending, 0);
}

TEST_F(UINewSkillListWndTest, ASkillUpdateFromTheClientStateDropsThePlan) {
    GetClientState().SetStatusValue(CClientState::kStatusSkillPoints, 1);
    AddBasicTree();
    UINewSkillListWnd* window = Open();
    ASSERT_NE(window, nullptr);
    window->OnMouseHover(76, 44);
    window->OnLBtnUp(76, 44);
    ASSERT_EQ(window->m_pointsLeft, 0);
    ASSERT_EQ(window->m_planPending, 1);
    GetClientState().SetStatusValue(CClientState::kStatusSkillPoints, 2);
    GetClientState().RefreshSkillWindows();
    EXPECT_TRUE(window->m_plan.empty());
    EXPECT_EQ(window->m_planPending, 0);
    EXPECT_EQ(window->m_pointsLeft, 2);
    EXPECT_TRUE(window->m_applyButton->m_disabled);
}

TEST_F(UINewSkillListWndTest, TheSimpleListRaisesItsCopyAndApplySendsTheDifference) {
    GetClientState().m_isSimpleSkillWnd = 1;
    GetClientState().SetStatusValue(CClientState::kStatusSkillPoints, 2);
    AddBasicTree();
    RunInGame(
        [&] {
            UINewSkillListWnd* window = Open();
            ASSERT_NE(window, nullptr);
            // Rows: skill 1 (raisable), skill 2, skill 5.
            EXPECT_EQ(window->m_raiseButtons[0]->m_x, 78);
            EXPECT_EQ(window->m_raiseButtons[0]->m_y, 34);
            window->SendMsg(nullptr, kWndMsgCommand, UINewSkillListWnd::kFirstRaiseId);
            window->SendMsg(nullptr, kWndMsgCommand, UINewSkillListWnd::kFirstRaiseId);
            EXPECT_EQ(window->m_pointsLeft, 0);
            EXPECT_EQ(window->m_tabLists[0].Find(1)->m_level, 3);
            EXPECT_EQ(GetClientState().m_skillBundle.FindSkill(1)->m_level, 1);
            // Without points the raise buttons go out of sight.
            EXPECT_EQ(window->m_raiseButtons[0]->m_x, -200);
            window->SendMsg(nullptr, kWndMsgCommand, UINewSkillListWnd::kApplyId);
        },
        {kSkillWndAnswerYes});
    const std::vector<std::pair<uint16_t, uint16_t>> expected = {{kSkillRaisePacket, 1}, {kSkillRaisePacket, 1}};
    EXPECT_EQ(SentRaises(), expected);
}

// ---- Cast levels, use and drag ----

TEST_F(UINewSkillListWndTest, TheArrowsKeepTheCastLevelBetweenOneAndTheSkillLevel) {
    AddBasicTree();
    UINewSkillListWnd* window = Open();
    ASSERT_NE(window, nullptr);
    // Skill 5 sits in cell 8: its arrows stand under its icon.
    EXPECT_EQ(window->m_levelDownButtons[8]->m_x, 68 * 1 + 56);
    EXPECT_EQ(window->m_levelDownButtons[8]->m_y, 56 * 1 + 70);
    EXPECT_EQ(window->m_levelUpButtons[8]->m_x, 68 * 1 + 111);
    EXPECT_EQ(window->m_levelDownButtons[0]->m_x, -200);

    CPlayerSkillBundle& bundle = GetClientState().m_skillBundle;
    const std::pair<int32_t, int32_t> lowered[] = {{4, 3}, {1, 1}, {0, 1}};
    for (const auto& [from, to] : lowered) {
        bundle.SetUseLevel(5, from);
        window->SendMsg(nullptr, kWndMsgCommand, 8);
        EXPECT_EQ(GetClientState().GetSkillLevelById(5), to) << from;
    }
    const std::pair<int32_t, int32_t> raised[] = {{3, 4}, {4, 4}};
    for (const auto& [from, to] : raised) {
        bundle.SetUseLevel(5, from);
        window->SendMsg(nullptr, kWndMsgCommand, UINewSkillListWnd::kLevelUpFirstId + 8);
        EXPECT_EQ(GetClientState().GetSkillLevelById(5), to) << from;
    }
    EXPECT_EQ(GetClientState().m_characterOptions[7], 1);
}

TEST_F(UINewSkillListWndTest, APressOnALearnedActiveSkillStartsASkillDragThatASkillSlotTakes) {
    AddBasicTree();
    GetClientState().m_skillBundle.AppendOwnedSkill(TreeSkill(5, 8, 5, 4));
    RunInGame([&] {
        auto* game = dynamic_cast<CGameMode*>(g_modeHost.GetCurrentMode());
        ASSERT_NE(game, nullptr);
        UINewSkillListWnd* window = Open();
        ASSERT_NE(window, nullptr);
        window->OnLBtnDown(144, 44);  // skill 2 is not learned
        EXPECT_EQ(game->m_dragItemInfo.SkillId(), 0);

        GetClientState().m_skillBundle.SetUseLevel(5, 2);
        window->OnLBtnDown(144, 100);  // skill 5, cell 8
        const DragRecord& drag = game->m_dragItemInfo;
        EXPECT_EQ(drag.Kind(), DragRecord::kSkillDrag);
        EXPECT_EQ(drag.Source(), UINewSkillListWnd::kDragSource);
        EXPECT_EQ(drag.SkillId(), 5);
        EXPECT_EQ(drag.SkillLevel(), 2);
        EXPECT_EQ(drag.Aux(), -1);
        EXPECT_EQ(drag.texts[2], "icon5");

        // The drop machinery hands the record to the window under the point.
        auto* frame = new UIWindow();
        frame->Create(100, 100);
        frame->Move(700, 10);
        g_windowMgr.AddWindow(frame);
        auto* slot = new UIBasicSkillCtrl();
        slot->Create();
        frame->AddChild(slot);
        DragRecord dropped = drag;
        EXPECT_TRUE(g_windowMgr.DropOnWindow(705, 15, dropped));
        EXPECT_EQ(slot->m_skillId, 5);
        EXPECT_EQ(slot->m_level, 2);
    });
}

TEST_F(UINewSkillListWndTest, ADoubleClickUsesTheSkillAtItsCastLevel) {
    AddBasicTree();
    RunInGame([&] {
        UINewSkillListWnd* window = Open();
        ASSERT_NE(window, nullptr);
        window->OnMouseHover(144, 100);  // skill 5
        window->OnLBtnDblClk(144, 100);
        window->OnMouseHover(144, 44);  // not learned
        window->OnLBtnDblClk(144, 44);
        GetClientState().m_characterOptions[5] = 1;
        window->OnMouseHover(76, 44);
        window->OnLBtnDblClk(76, 44);
    });
    EXPECT_EQ(std::count(m_modeMessages.begin(), m_modeMessages.end(), UINewSkillListWnd::kModeMsgUseSkill), 1);
}

// ---- Tabs, requirements and scrolling ----

TEST_F(UINewSkillListWndTest, TheExtraTabIsMarkedNewUntilItIsShown) {
    AddBasicTree();
    UINewSkillListWnd* window = Open();
    ASSERT_NE(window, nullptr);
    CSkillInfo extra = CSkillInfo::MakeFull();
    extra.m_id = 3000;
    extra.m_layout1 = -1;
    GetClientState().m_skillBundle.AddExtraSkill(extra);
    EXPECT_TRUE(window->m_tabCtrl->m_newMarks[1]);

    window->SendMsg(nullptr, UINewSkillListWnd::kMsgRefresh);
    EXPECT_EQ(GetClientState().m_skillBundle.FindExtraSkill(3000)->m_layout1, 0);
    window->m_tabCtrl->SelectTab(1);
    EXPECT_EQ(window->m_currentTab, 1);
    EXPECT_FALSE(window->m_tabCtrl->m_newMarks[1]);
    EXPECT_TRUE(GetClientState().m_skillBundle.m_extraOrder.empty());
    EXPECT_EQ(window->GetSkillAt(0, false).m_id, 3000);
}

TEST_F(UINewSkillListWndTest, PrerequisitesOnAnotherTabColourThatTabAndARightClickPinsThem) {
    CPlayerSkillBundle& bundle = GetClientState().m_skillBundle;
    bundle.AddTreeSkill(0, TreeSkill(1, 0, 10, 1));
    bundle.AddTreeSkill(1, TreeSkill(60, 0, 10, 0, {{1, 5}, {61, 1}, {1, 2}}));
    bundle.AddTreeSkill(1, TreeSkill(61, 1, 10, 0));
    UINewSkillListWnd* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->m_currentTab, 1);
    window->OnMouseHover(76, 44);
    // Repeated prerequisites keep the larger level; the hovered skill ends the list.
    EXPECT_EQ(window->m_requirements, (std::vector<std::pair<int32_t, int32_t>>{{1, 5}, {61, 1}, {60, 0}}));
    EXPECT_EQ(window->m_tabCtrl->m_tabFillColours[0], 0xE1E7FC);
    EXPECT_EQ(window->RequiredLevelText(*bundle.FindSkill(1)), "5");

    window->OnRBtnUp(76, 44);
    EXPECT_EQ(window->m_pinned, 1);
    window->OnMouseHover(144, 44);
    EXPECT_EQ(window->m_requirements.back().first, 60);
    GetClientState().SetStatusValue(CClientState::kStatusSkillPoints, 3);
    window->SendMsg(nullptr, UINewSkillListWnd::kMsgRefresh);
    EXPECT_FALSE(window->PlanRaise(61));  // pinned: nothing is planned
    window->OnRBtnUp(300, 300);
    EXPECT_EQ(window->m_pinned, 0);
    EXPECT_TRUE(window->m_requirements.empty());
    EXPECT_EQ(window->m_tabCtrl->m_tabFillColours[0], -1);
}

TEST_F(UINewSkillListWndTest, TheWheelScrollsThreeRowsOfALongList) {
    GetClientState().m_isSimpleSkillWnd = 1;
    CPlayerSkillBundle& bundle = GetClientState().m_skillBundle;
    for (int32_t i = 0; i < 20; ++i) bundle.AddTreeSkill(0, TreeSkill(100 + i, i, 5, 1));
    UINewSkillListWnd* window = Open();
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, UINewSkillListWnd::kMsgResize, 3, 280, 400);
    ASSERT_EQ(window->m_visibleRows, 10);
    EXPECT_EQ(window->m_scrollActive, 1);
    window->OnWheel(-120);
    EXPECT_EQ(window->m_firstRow, 3);
    EXPECT_EQ(window->m_scrollBar->m_pos, 3);
    EXPECT_EQ(window->SendMsg(nullptr, UINewSkillListWnd::kMsgScroll, 50), 7);  // clamped at 20 - 10
    window->OnWheel(120);
    EXPECT_EQ(window->m_firstRow, 7);
}

// ---- Drawing ----

TEST_F(UINewSkillListWndTest, TheTreeGridDrawsNamesLevelsAndThePointsLine) {
    GetClientState().SetStatusValue(CClientState::kStatusSkillPoints, 5);
    AddBasicTree();
    WriteInterfaceBitmap("item/icon1.bmp", 24, 24, 0xFF102030);
    UINewSkillListWnd* window = Open();
    ASSERT_NE(window, nullptr);
    window->OnMouseHover(144, 44);
    window->OnLBtnUp(144, 44);  // plans skill 1 to 3 and skill 2 to 1: 2 points left
    TakeTextDraws();
    Draw(*window);
    const std::vector<std::string> draws = TakeTextDraws();
    const auto drew = [&draws](const std::string& draw) {
        return std::find(draws.begin(), draws.end(), draw) != draws.end();
    };
    const int32_t bottom = window->m_height - 23;
    EXPECT_TRUE(drew(M(283) + "@41,6#FFFFFF"));
    EXPECT_TRUE(drew(M(283) + "@40,5#000000"));
    // "Pts:" black, 2 left in blue, 3 planned in red, the total black.
    EXPECT_TRUE(drew("Pts:@80," + std::to_string(bottom) + "#000000"));
    EXPECT_TRUE(drew("2@104," + std::to_string(bottom) + "#FF0000"));
    EXPECT_TRUE(drew("(@110," + std::to_string(bottom) + "#000000"));
    EXPECT_TRUE(drew("3@116," + std::to_string(bottom) + "#0000FF"));
    EXPECT_TRUE(drew(") / 5@122," + std::to_string(bottom) + "#000000"));
    // Skill 1 in cell 0 (X 72, Y 0): name centred over 48 pixels, its level
    // centred under the icon, the planned raise in red beside the icon.
    EXPECT_TRUE(drew("S1@82,30#666666"));
    EXPECT_TRUE(drew("1@85,70#666666"));
    EXPECT_TRUE(drew("+2@102,44#0000FF"));
    // Skill 2 is not learned: no level numbers; neither its icon nor the
    // fall-back icon exists, so it has no planned mark either.
    EXPECT_TRUE(drew("S2@150,30#666666"));
    EXPECT_FALSE(drew("+1@170,44#0000FF"));
    EXPECT_FALSE(drew("0@153,70#666666"));
    // Skill 5 is cast at a chosen level: "4 / 4" centred on 24 pixels.
    EXPECT_TRUE(drew("4@141,126#666666"));
    EXPECT_TRUE(drew(" / @147,126#666666"));
    EXPECT_TRUE(drew("4@165,126#666666"));

    // The boxes: skills in the requirement display pink, the others blue-grey
    // while points are left; the icon of skill 1 drawn tinted red.
    EXPECT_EQ(Pixel(*window, 72 + 3, 43) & 0xFFFFFF, SkillWndSurfaceColour(0xCCC0FF));
    EXPECT_EQ(Pixel(*window, 72 + 2, 42) & 0xFFFFFF, SkillWndSurfaceColour(0xC1B6FF));
    EXPECT_EQ(Pixel(*window, 140 + 3, 56 + 43) & 0xFFFFFF, SkillWndSurfaceColour(0xF0C4AF));
    EXPECT_NE(Pixel(*window, 76, 44) & 0xFFFFFF, 0x102030u);
}

TEST_F(UINewSkillListWndTest, TheSimpleListDrawsOneRowPerSkill) {
    GetClientState().m_isSimpleSkillWnd = 1;
    GetClientState().SetStatusValue(CClientState::kStatusSkillPoints, 1);
    AddBasicTree();
    WriteInterfaceBitmap("item/icon2.bmp", 24, 24, 0xFF102030);
    UINewSkillListWnd* window = Open();
    ASSERT_NE(window, nullptr);
    TakeTextDraws();
    Draw(*window);
    const std::vector<std::string> draws = TakeTextDraws();
    const auto drew = [&draws](const std::string& draw) {
        return std::find(draws.begin(), draws.end(), draw) != draws.end();
    };
    EXPECT_TRUE(drew("Points 1@30," + std::to_string(window->m_height - 23) + "#000000"));
    // Row 0, skill 1: name, "Lv :", level, SP.
    EXPECT_TRUE(drew("S1@112,35#000000"));
    EXPECT_TRUE(drew("Lv :@113,47#000000"));
    EXPECT_TRUE(drew("1@137,47#000000"));
    EXPECT_TRUE(drew("Sp : 2@212,47#000000"));
    // Row 1, skill 2, not learned: only its name, grey beside its grey icon.
    EXPECT_TRUE(drew("S2@112,67#787878"));
    EXPECT_FALSE(drew("Lv :@113,79#000000"));
    // Row 2, skill 5, cast at a chosen level: no cast level stored yet, so
    // its level and its SP cost are shown.
    EXPECT_TRUE(drew("Lv :@124,111#000000"));
    EXPECT_TRUE(drew(" 4@149,111#000000"));
    EXPECT_TRUE(drew("Sp : 4@212,111#000000"));
    // Cast at 3 of 4: the cast level in red and the SP cost of level 3.
    GetClientState().m_skillBundle.SetUseLevel(5, 3);
    Draw(*window);
    const std::vector<std::string> again = TakeTextDraws();
    EXPECT_NE(std::find(again.begin(), again.end(), " 3@149,111#0000FF"), again.end());
    EXPECT_NE(std::find(again.begin(), again.end(), "Sp : 6@212,111#000000"), again.end());
}

// ---- Description on hover ----

TEST_F(UINewSkillListWndTest, HoveringShowsTheDescriptionBesideThePointerWhileTheOptionIsOn) {
    AddBasicTree();
    ASSERT_EQ(luaL_dostring(m_bridge.GetState(),
                            "function GetSkillDescript(job, id, flag) return 'About ' .. id .. ' ' .. flag end"),
              0);
    UINewSkillListWnd* window = Open();
    ASSERT_NE(window, nullptr);
    window->OnMouseHover(76, 44);
    EXPECT_EQ(g_windowMgr.GetWindow(UISkillDescribeWnd::kWindowId), nullptr);

    window->SendMsg(nullptr, kWndMsgCommand, UINewSkillListWnd::kDescribeCheckId);
    ASSERT_EQ(GetClientState().m_bShowSkillDescript, 1);
    window->OnMouseHover(144, 44);
    auto* description = dynamic_cast<UISkillDescribeWnd*>(g_windowMgr.GetWindow(UISkillDescribeWnd::kWindowId));
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->m_lastSkillId, 2);
    EXPECT_EQ(description->m_viewer->m_items, (std::vector<std::string>{"About 2 0"}));
    // 24 pixels right of the pointer would leave the 800-pixel screen: it
    // goes 48 pixels plus its width back.
    ASSERT_GT(window->m_x + 144 + 24 + description->m_width, 800);
    EXPECT_EQ(description->m_x, window->m_x + 144 + 24 - 48 - description->m_width);
    EXPECT_EQ(description->m_y, window->m_y + 44);
    EXPECT_EQ(description->m_isShown, 1);
    EXPECT_EQ(description->m_closeButton->m_x, -100);

    window->OnMouseHover(60, 44);  // outside the skill area
    EXPECT_EQ(description->m_isShown, 0);
}

// ---- The figure ----

// A female novice whose body action file has two motions in the figure's
// action 23: image 0 (green) and then image 1 (grey), each 4 x 4, 40 pixels
// above the figure's feet, inside the box the cheap redraw repaints. Their
// colours keep 4 bits a channel, as sprite images are drawn.
class UINewSkillListWndFigureTest : public UINewSkillListWndTest {
protected:
    static constexpr int32_t kFigureClipY = -40;

    UINewSkillListWndFigureTest() {
        static CActRes actType;
        static CSprRes sprType;
        CResourceCache::GetInstance().RegisterType("act", "sprite\\", &actType);
        CResourceCache::GetInstance().RegisterType("spr", "sprite\\", &sprType);
        GetClientState().InitSpriteNameTables();
        CUIResourceMgr::CreateInstance();
        GetClientState().m_sex = 0;
        std::vector<std::vector<testkit::ActionFileMotion>> actions(24);
        for (int32_t image = 0; image < 2; ++image) {
            testkit::ActionFileMotion motion;
            testkit::ActionFileClip clip;
            clip.clip.spriteIndex = image;
            clip.clip.spriteType = CSprRes::kTrueColourList;
            clip.clip.y = kFigureClipY;
            motion.clips = {clip};
            actions[23].push_back(motion);
        }
        testkit::ActionWriter writer(0x0205);
        for (const auto& motions : actions) writer.Action(motions);
        WriteDataFile(reinterpret_cast<const char*>(u8"sprite/인간족/몸통/여/초보자_여.act"), writer.Bytes());
        WriteDataFile(reinterpret_cast<const char*>(u8"sprite/인간족/몸통/여/초보자_여.spr"),
                      testkit::SpriteWriter(0x0200)
                          .TrueColourImage(4, 4, std::vector<uint32_t>(16, 0xFF00F000))
                          .TrueColourImage(4, 4, std::vector<uint32_t>(16, 0xFF808080))
                          .Bytes());
    }

    ~UINewSkillListWndFigureTest() override { CUIResourceMgr::DestroyInstance(); }

    // The colour the figure's clip origin shows after a draw.
    uint32_t FigurePixel(UINewSkillListWnd& window) {
        Draw(window);
        return Pixel(window, 48, window.m_height - 25 + kFigureClipY) & 0xFFFFFF;
    }

    // One frame of the window manager as the game runs it: the input pass,
    // every window's step, the drawing; then the figure's colour.
    uint32_t FigurePixelAfterFrame(UINewSkillListWnd& window) {
        Frame({});
        g_windowMgr.ProcessWindows();
        g_windowMgr.Render();
        return Pixel(window, 48, window.m_height - 25 + kFigureClipY) & 0xFFFFFF;
    }

    testkit::ManualClock m_figureClock{10'000'000, 20'000};
    testkit::ScopedServices m_figureClockService{platform::Services{.clock = &m_figureClock}};
};

TEST_F(UINewSkillListWndFigureTest, TheFigureStepsEveryMotionCountTimesThreeHundredMsAndStartsOverAfterTheThird) {
    UINewSkillListWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(FigurePixel(*window), 0x00F000u);
    EXPECT_EQ(window->m_fullRedraw, 0);
    // Two motions: each step lasts 600 ms.
    m_figureClock.AdvanceMilliseconds(599);
    EXPECT_EQ(FigurePixel(*window), 0x00F000u);
    m_figureClock.AdvanceMilliseconds(1);
    EXPECT_EQ(FigurePixel(*window), 0x808080u);
    // The third step (from 1200 ms) has no motion of its own: nothing is drawn.
    m_figureClock.AdvanceMilliseconds(600);
    EXPECT_EQ(FigurePixel(*window), 0xFFFFFFu);
    // From 1800 ms the figure starts over.
    m_figureClock.AdvanceMilliseconds(600);
    EXPECT_EQ(FigurePixel(*window), 0x00F000u);
    EXPECT_EQ(window->m_animStart, m_figureClock.TimeGetTime());
}

// The window repaints itself only when the figure moves on, yet every step,
// the start over and a change of the player's look reach its back buffer
// through the frames alone.
TEST_F(UINewSkillListWndFigureTest, EveryFigureChangeReachesTheWindowThroughTheFrames) {
    UINewSkillListWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(FigurePixelAfterFrame(*window), 0x00F000u);
    m_figureClock.AdvanceMilliseconds(599);
    EXPECT_EQ(FigurePixelAfterFrame(*window), 0x00F000u);
    m_figureClock.AdvanceMilliseconds(1);
    EXPECT_EQ(FigurePixelAfterFrame(*window), 0x808080u);
    m_figureClock.AdvanceMilliseconds(600);
    EXPECT_EQ(FigurePixelAfterFrame(*window), 0xFFFFFFu);
    m_figureClock.AdvanceMilliseconds(600);
    EXPECT_EQ(FigurePixelAfterFrame(*window), 0x00F000u);
    EXPECT_EQ(window->m_animStart, m_figureClock.TimeGetTime());
    // A male novice has no sprite in the folder: the figure goes.
    GetClientState().m_sex = 1;
    EXPECT_EQ(FigurePixelAfterFrame(*window), 0xFFFFFFu);
}

}  // namespace
