#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GuildTabTestSupport.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "net/CReplayMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/guild/UIGuildSkillWnd.h"

namespace {

using Skill = UIGuildSkillWnd;

// A guild skill record as the guild skill packet leaves it.
CSkillInfo GuildSkill(int32_t id, int32_t level, int32_t upgradable, int32_t type = 1, int32_t spCost = 10) {
    CSkillInfo skill = CSkillInfo::MakeFull();
    skill.m_id = id;
    skill.m_level = level;
    skill.m_upgradable = upgradable;
    skill.m_type = type;
    skill.m_spCost = spCost;
    skill.m_idName = "GS" + std::to_string(id);
    return skill;
}

class UIGuildSkillWndTest : public guildtabtest::GuildTabTest {
protected:
    static void SetSkills(const std::vector<CSkillInfo>& skills, int32_t points) {
        CClientState& state = GetClientState();
        state.m_guildSkillList.assign(skills.begin(), skills.end());
        state.m_guildSkillPoints = points;
    }
    static std::vector<int32_t> ListedIds(const Skill& tab) {
        std::vector<int32_t> ids;
        for (const CSkillInfo& skill : tab.m_skills) ids.push_back(skill.m_id);
        return ids;
    }
    // The rows whose raise button stands at (78, 45 + 34 r).
    static std::vector<int32_t> RaiseRows(const Skill& tab) {
        std::vector<int32_t> rows;
        for (int32_t r = 0; r < Skill::kRaiseButtonCount; ++r) {
            const UIBitmapButton* button = tab.m_raiseButtons[static_cast<size_t>(r)];
            if (button->m_x == 78 && button->m_y == 45 + 34 * r) {
                rows.push_back(r);
            } else {
                EXPECT_EQ(button->m_x, -200);
                EXPECT_EQ(button->m_y, 17 + 34 * r);
            }
        }
        return rows;
    }
    // A point inside the list row r (0 to 6) of the tab.
    static int32_t RowY(int32_t r) { return 41 + 34 * r + 10; }
};

// The list keeps the present skills that have a level or can be raised.
TEST_F(UIGuildSkillWndTest, ListsPresentSkillsWithALevelOrThatCanBeRaised) {
    CSkillInfo missing = GuildSkill(10005, 3, 1);
    missing.m_isValid = 0;
    SetSkills({GuildSkill(10000, 1, 0), GuildSkill(10001, 0, 1), GuildSkill(10002, 0, 0), missing,
               GuildSkill(10004, 2, 1)},
              0);
    RunInGame([&] {
        Skill* tab = OpenTab<Skill>();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(ListedIds(*tab), (std::vector<int32_t>{10000, 10001, 10004}));
        // The guild skill packet's refill takes the new list.
        SetSkills({GuildSkill(10003, 1, 0)}, 0);
        g_windowMgr.SendMsgIfOpen(Skill::kWindowId, Skill::kMsgRefill);
        EXPECT_EQ(ListedIds(*tab), (std::vector<int32_t>{10003}));
    });
}

// Opening the tab asks for the basic information while the master's name is
// unknown, and always for the skills (kind 3), setting the skills' request flag.
TEST_F(UIGuildSkillWndTest, OpeningAsksTheServerForTheSkills) {
    struct Case {
        std::string masterName;
        std::vector<uint32_t> kinds;
    };
    for (const Case& c : {Case{"", {0, 3}}, Case{"Master", {3}}}) {
        SCOPED_TRACE("master name '" + c.masterName + "'");
        const size_t sentBefore = InfoRequests().size();
        g_guildInfoStore.m_masterName = c.masterName;
        g_guildInfoStore.m_infoFlag = 0;
        RunInGame([&] { ASSERT_NE(OpenTab<Skill>(), nullptr); });
        const std::vector<uint32_t> kinds = InfoRequests();
        EXPECT_EQ(std::vector<uint32_t>(kinds.begin() + static_cast<std::ptrdiff_t>(sentBefore), kinds.end()),
                  c.kinds);
        EXPECT_EQ(g_guildInfoStore.m_infoFlag, 1);
        g_windowMgr.RemoveAllWindows();
    }
}

// Raise buttons stand beside raisable skills only for the master with points.
TEST_F(UIGuildSkillWndTest, RaiseButtonsShowForTheMasterWithPointsBesideRaisableSkills) {
    struct Case {
        int32_t master;
        int32_t points;
        std::vector<int32_t> rows;
    };
    const std::vector<Case> cases = {{1, 2, {0, 2}}, {1, 0, {}}, {0, 2, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("master " + std::to_string(c.master) + ", points " + std::to_string(c.points));
        g_guildInfoStore.m_isMaster = c.master;
        SetSkills({GuildSkill(10000, 1, 1), GuildSkill(10001, 3, 0), GuildSkill(10002, 0, 1)}, c.points);
        RunInGame([&] {
            Skill* tab = OpenTab<Skill>();
            ASSERT_NE(tab, nullptr);
            EXPECT_EQ(RaiseRows(*tab), c.rows);
        });
        g_windowMgr.RemoveAllWindows();
    }
}

// A raise click sends the skill of its row to the server (0x0112); without
// points the request is never sent.
TEST_F(UIGuildSkillWndTest, ARaiseClickRaisesTheRowsSkillOnlyWithPoints) {
    SetSkills({GuildSkill(10000, 1, 1), GuildSkill(10004, 0, 1)}, 1);
    RunInGame([&] {
        Skill* tab = OpenTab<Skill>();
        ASSERT_NE(tab, nullptr);
        ClickButton(*tab, Skill::kFirstRaiseId + 1);
        GetClientState().m_guildSkillPoints = 0;
        tab->SendMsg(nullptr, kWndMsgCommand, Skill::kFirstRaiseId);
    });
    const auto raises = PacketsWithId(0x0112);
    ASSERT_EQ(raises.size(), 1u);
    ASSERT_EQ(raises[0].size(), 4u);
    EXPECT_EQ(raises[0][2] | raises[0][3] << 8, 10004);
}

// Row hits: x from 40, y from 41 to 40 + 34 x 7; a click elsewhere clears
// the selection.
TEST_F(UIGuildSkillWndTest, ClicksSelectTheRowUnderThePoint) {
    SetSkills({GuildSkill(10000, 1, 0), GuildSkill(10001, 1, 0), GuildSkill(10002, 1, 0)}, 0);
    RunInGame([&] {
        Skill* tab = OpenTab<Skill>();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->VisibleRows(), 7);
        struct Case {
            int32_t x;
            int32_t y;
            int32_t index;
        };
        // Rows 0 to 2 take y 41-74, 75-108 and 109-142; nothing is listed below.
        const std::vector<Case> cases = {{40, 41, 0},   {200, 74, 0},   {200, 75, 1}, {200, 108, 1},
                                         {200, 109, 2}, {200, 143, -1}, {39, 80, -1}, {200, 40, -1}};
        for (const Case& c : cases) EXPECT_EQ(tab->RowAt(c.x, c.y), c.index) << c.x << "," << c.y;
        ClickAt(*tab, 200, RowY(1));
        EXPECT_EQ(tab->m_selected, 1);
        ClickAt(*tab, 20, RowY(1));
        EXPECT_EQ(tab->m_selected, -1);
    });
}

// A press on a learned active skill starts a guild-skill drag (kind 8) at
// the stored level or, without one, the skill's level; passive and
// unlearned skills are not dragged, nor anything while the interface is locked.
TEST_F(UIGuildSkillWndTest, APressOnALearnedActiveSkillStartsADrag) {
    SetSkills({GuildSkill(10001, 3, 0), GuildSkill(10002, 2, 0, 0), GuildSkill(10003, 0, 1)}, 0);
    GetClientState().m_guildSkillLevels.assign(20, 0);
    GetClientState().m_guildSkillLevels[1] = 2;  // the stored value of 10001
    RunInGame([&] {
        Skill* tab = OpenTab<Skill>();
        ASSERT_NE(tab, nullptr);
        CGameMode& game = GameMode();
        for (int32_t row : {1, 2}) {
            game.m_dragItemInfo = DragRecord();
            ClickAt(*tab, 200, RowY(row));
            EXPECT_EQ(game.m_dragItemInfo.Source(), 0) << "row " << row;
        }
        ClickAt(*tab, 200, RowY(0));
        EXPECT_EQ(game.m_dragItemInfo.Kind(), DragRecord::kSkillDrag);
        EXPECT_EQ(game.m_dragItemInfo.Source(), 8);
        EXPECT_EQ(game.m_dragItemInfo.SkillId(), 10001);
        EXPECT_EQ(game.m_dragItemInfo.SkillLevel(), 2);
        EXPECT_EQ(game.m_dragItemInfo.texts[2], "GS10001");
        game.m_dragItemInfo = DragRecord();
        g_windowMgr.ReleaseCapture();
        CReplayMgr::GetInstance().SetSpeedMode(6);
        ClickAt(*tab, 200, RowY(0));
        CReplayMgr::GetInstance().SetSpeedMode(1);
        EXPECT_EQ(game.m_dragItemInfo.Source(), 0);
    });
}

// The use button hands the selected learned skill to the game mode (113)
// with its stored level; an unlearned skill is not used.
TEST_F(UIGuildSkillWndTest, TheUseButtonUsesTheSelectedLearnedSkill) {
    SetSkills({GuildSkill(10001, 3, 0), GuildSkill(10002, 0, 1)}, 0);
    GetClientState().m_guildSkillLevels.assign(20, 0);
    GetClientState().m_guildSkillLevels[1] = 2;  // the stored value of 10001
    RunInGame([&] {
        Skill* tab = OpenTab<Skill>();
        ASSERT_NE(tab, nullptr);
        CGameMode& game = GameMode();
        tab->OnRBtnDown(200, RowY(1));  // selects without dragging
        ClickButton(*tab, Skill::kUseId);
        EXPECT_EQ(game.m_targetingSkillId, 0);
        tab->OnRBtnDown(200, RowY(0));
        ClickButton(*tab, Skill::kUseId);
        EXPECT_EQ(game.m_targetingSkillId, 10001);
        EXPECT_EQ(game.m_targetingSkillLevel, 2);
    });
    int32_t uses = 0;
    for (const itemwndtest::ItemModeCall& call : m_calls) uses += call.message == 113 ? 1 : 0;
    EXPECT_EQ(uses, 1);
}

// Nine skills in seven rows scroll by at most two rows; the raise buttons
// follow the rows.
TEST_F(UIGuildSkillWndTest, NineSkillsScrollByTwoRows) {
    std::vector<CSkillInfo> skills;
    for (int32_t i = 0; i < 9; ++i) skills.push_back(GuildSkill(10000 + i, 1, i == 8 ? 1 : 0));
    SetSkills(skills, 1);
    RunInGame([&] {
        Skill* tab = OpenTab<Skill>();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->ScrollMaximum(), 2);
        EXPECT_EQ(RaiseRows(*tab), std::vector<int32_t>{});  // skill 8 is below the seventh row
        tab->OnWheel(-120);
        EXPECT_EQ(tab->FirstVisibleRow(), 2);
        EXPECT_EQ(RaiseRows(*tab), std::vector<int32_t>{6});
        EXPECT_EQ(tab->GetVisibleSkill(6).m_id, 10008);
        EXPECT_EQ(tab->SendMsg(nullptr, Skill::kMsgPageUp), -2);
        EXPECT_EQ(tab->FirstVisibleRow(), 0);
        tab->OnWheel(120);
        EXPECT_EQ(tab->FirstVisibleRow(), 0);
    });
}

// A right click opens the menu with the description entry; choosing it
// shows the skill's description.
TEST_F(UIGuildSkillWndTest, TheMenuOpensTheSkillDescription) {
    SetSkills({GuildSkill(10000, 1, 0), GuildSkill(10006, 2, 0)}, 0);
    RunInGame([&] {
        Skill* tab = OpenTab<Skill>();
        ASSERT_NE(tab, nullptr);
        RightClick(tab->m_x + 20, tab->m_y + RowY(1));  // outside the list: no selection, no menu
        EXPECT_EQ(g_windowMgr.GetWindow(18), nullptr);
        RightClick(tab->m_x + 200, tab->m_y + RowY(1));
        EXPECT_EQ(tab->m_selected, 1);
        ASSERT_EQ(tab->m_menu.size(), 1u);
        EXPECT_EQ(tab->m_menu[0].text, windowtest::M(322));
        ASSERT_NE(g_windowMgr.GetWindow(18), nullptr);
        tab->SendMsg(nullptr, Skill::kMsgMenuChoice, 0);
        EXPECT_NE(g_windowMgr.GetWindow(46), nullptr);
    });
}

// Rows as drawn: icon, name (grey while unlearned), level and SP cost or
// the passive text, the selection fill, and the guild's skill points.
TEST_F(UIGuildSkillWndTest, DrawsEachRowAndTheSkillPoints) {
    constexpr uint32_t kRowIconColour = 0x3060C0;
    constexpr uint32_t kRowSelectionColour = 0x40A060;
    WriteDataFile(testkit::InterfaceBitmapDataPath("colorchip.bmp"),
                  testkit::ColorChipFile({{6, 2, 0xFF000000 | kRowSelectionColour}}));
    WriteInterfaceBitmap("item/GS10000.bmp", 24, 24, kRowIconColour);
    SetSkills({GuildSkill(10000, 3, 0, 1, 12), GuildSkill(10001, 2, 0, 0), GuildSkill(10002, 0, 1)}, 5);
    RunInGame([&] {
        Skill* tab = OpenTab<Skill>();
        ASSERT_NE(tab, nullptr);
        tab->OnRBtnDown(200, RowY(0));
        const std::vector<std::string> draws = DrawAndTakeTexts(*tab);
        const std::string name = CSkillInfo::kUnknownSkillName;
        for (const std::string& draw :
             {std::string("Lv : 3@113,58#000000"), std::string("Sp : 12@212,58#000000"),
              name + "@112,46#000000", std::string("Lv : 2@113,92#000000"),
              windowtest::M(286) + "@212,92#000000", name + "@112,80#000000", name + "@112,114#787878",
              std::string("SkillPoint : 5@300,297#000000")}) {
            EXPECT_TRUE(Has(draws, draw)) << draw;
        }
        for (const std::string& draw : draws) EXPECT_EQ(draw.find("@113,126"), std::string::npos) << draw;
        // The icon at (44, 45) and the selection fill of row 0 at (104, 43, 164, 28).
        EXPECT_EQ(Pixel(*tab, 44 + 12, 45 + 12) & 0xFFFFFF, kRowIconColour);
        EXPECT_EQ(Pixel(*tab, 104 + 82, 43 + 1) & 0xFFFFFF, kRowSelectionColour);
        EXPECT_NE(Pixel(*tab, 104 + 82, 34 + 43 + 1) & 0xFFFFFF, kRowSelectionColour);
    });
}

}  // namespace
