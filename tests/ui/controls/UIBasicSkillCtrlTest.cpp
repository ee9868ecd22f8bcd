/*
 * Tests a skill slot through its whole use: taking a dragged skill, drawing icon and level,
 * showing a hover balloon, emptying on a double click and opening a description window. The slot
 * holds only a skill id and a level; the rest is looked up in the global client state, where each
 * test first adds the player's skills. Names and costs come from Lua functions reached through a
 * bridge the fixture installs there. Drops and hovers run inside a mode, since they send it
 * messages or show its balloon.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/CSkillInfo.h"
#include "script/CLuaBridge.h"
#include "ui/DragRecord.h"
#include "ui/ScreenFixture.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UIBasicSkillCtrl.h"

namespace {

using controltest::ControlTest;

constexpr int32_t kSkillWindowSource = 8;
// Looked for among the messages the mode received during a drop, and expected exactly once whether
// or not the skill was taken.
constexpr int32_t kModeMsgDragEnded = 18;
constexpr uint32_t kNoSkillColour = 0xFF404040;
constexpr uint32_t kIconColour = 0xFF20C020;

class UIBasicSkillCtrlTest : public ControlTest {
protected:
    UIBasicSkillCtrlTest() {
        ResetClientStateForTests();
        // Init comes before the client state is given the bridge, so nothing can reach it half set
        // up.
        m_bridge.Init();
        GetClientState().m_luaState = &m_bridge;
    }
    ~UIBasicSkillCtrlTest() override {
        // Cleared while m_bridge still exists: members are destroyed after this body, and the
        // global state would otherwise keep a dangling pointer.
        GetClientState().m_luaState = nullptr;
        ResetClientStateForTests();
    }

    // A skill the player has: present, with a level, a type (0 passive) and an icon name.
    static void AddSkill(int32_t id, int32_t level, int32_t type, const char* iconName = "bash") {
        CSkillInfo skill = CSkillInfo::MakeFull();
        skill.m_id = id;
        skill.m_level = level;
        skill.m_type = type;
        // The icon's file follows from this name: "bash" leads to item/bash.bmp in the drawing
        // test.
        skill.m_idName = iconName;
        GetClientState().m_skillBundle.AppendOwnedSkill(skill);
    }
    static DragRecord SkillDrag(int32_t skillId, int32_t level) {
        DragRecord drag;
        drag.flag = 1;
        drag.values[0] = kSkillWindowSource;
        drag.values[1] = skillId;
        drag.values[2] = level;
        return drag;
    }
    // A slot at (10, 20) of a top-level window at (100, 50).
    UIBasicSkillCtrl& AddSlot() {
        // Nesting the slot makes its own position differ from its screen position, (100 + 10, 50 +
        // 20) = (110, 70), which balloons and opened windows have to use.
        auto* frame = new UIWindow();
        frame->Create(200, 100);
        frame->Move(100, 50);
        g_windowMgr.AddWindow(frame);
        auto* slot = new UIBasicSkillCtrl();
        slot->Create();
        slot->Move(10, 20);
        frame->AddChild(slot);
        return *slot;
    }

    CLuaBridge m_bridge;
};

TEST_F(UIBasicSkillCtrlTest, OnlyALearnedActiveSkillIsTakenAndEveryDropEndsTheDrag) {
    AddSkill(5, 3, 1);
    AddSkill(6, 0, 1);  // not learned
    AddSkill(7, 2, 0);  // passive
    // Level and type would both pass, so only m_isValid 0 can cause the refusal.
    CSkillInfo absent = CSkillInfo::MakeFull();
    absent.m_isValid = 0;
    absent.m_id = 9;
    absent.m_level = 1;
    absent.m_type = 1;
    GetClientState().m_skillBundle.AppendOwnedSkill(absent);
    // Carries the same values as the accepted drag of skill 5; only the flag differs.
    DragRecord itemDrag = SkillDrag(5, 2);
    itemDrag.flag = DragRecord::kItemDrag;
    struct Case {
        const char* name;
        DragRecord drag;
        int32_t skillId;
        int32_t level;
    };
    // The slot stores the dragged level, not the learned one: skill 5 is learned at 3, yet a drag
    // of level 2 stores 2 and a drag of level 0 stores 0. A refused drop leaves the new slot at
    // skill -1 and level 0.
    const std::vector<Case> cases = {
        {"learned active skill", SkillDrag(5, 2), 5, 2},
        {"dragged level 0 keeps the skill's own", SkillDrag(5, 0), 5, 0},
        {"not learned", SkillDrag(6, 1), -1, 0},
        {"passive", SkillDrag(7, 1), -1, 0},
        {"not present", SkillDrag(9, 1), -1, 0},
        {"unknown id", SkillDrag(404, 1), -1, 0},
        {"an item drag", itemDrag, -1, 0},
    };
    for (const Case& c : cases) {
        UIBasicSkillCtrl& slot = AddSlot();
        const std::vector<int> modeMessages =
            testkit::RunInMode(MODE_LOGIN, [&] { slot.OnDrop(5, 5, &c.drag); });
        EXPECT_EQ(slot.m_skillId, c.skillId) << c.name;
        EXPECT_EQ(slot.m_level, c.level) << c.name;
        EXPECT_EQ(std::count(modeMessages.begin(), modeMessages.end(), kModeMsgDragEnded), 1) << c.name;
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(UIBasicSkillCtrlTest, DrawsTheIconWithAnOutlinedLevelOrTheNoSkillBitmap) {
    WriteInterfaceBitmap("basic_interface/no_skill.bmp", 24, 24, kNoSkillColour);
    WriteInterfaceBitmap("item/bash.bmp", 24, 24, kIconColour);
    AddSkill(5, 3, 1);
    AddSkill(6, 0, 1);
    UIBasicSkillCtrl& slot = AddSlot();
    struct Case {
        const char* name;
        int32_t skillId;
        int32_t level;
        uint32_t pixel;
        std::vector<std::string> texts;
    };
    // A slot level of 0 falls back to the player's level, so skill 5 shows 3; a nonzero one is
    // drawn as it is, so 12 shows although only 3 is learned. Skill 6 has 0 in both places and
    // draws its icon without a number. The second digit moves the start from x 17 to 11, which
    // keeps the right end in place.
    const std::vector<Case> cases = {
        {"empty", -1, 0, kNoSkillColour, {}},
        {"not the player's", 404, 2, kNoSkillColour, {}},
        {"the skill's own level",
         5,
         0,
         kIconColour,
         {"3@18,15#FFFFFF", "3@16,15#FFFFFF", "3@17,16#FFFFFF", "3@17,14#FFFFFF", "3@17,15#000000"}},
        {"the slot's level, two digits",
         5,
         12,
         kIconColour,
         {"12@12,15#FFFFFF", "12@10,15#FFFFFF", "12@11,16#FFFFFF", "12@11,14#FFFFFF", "12@11,15#000000"}},
        {"level 0 shows no number", 6, 0, kIconColour, {}},
    };
    for (const Case& c : cases) {
        slot.m_skillId = c.skillId;
        slot.m_level = c.level;
        // Drops texts recorded earlier, so the comparison below sees only this draw.
        TakeTextDraws();
        Draw(slot);
        EXPECT_EQ(Pixel(slot, 1, 1), c.pixel) << c.name;
        EXPECT_EQ(TakeTextDraws(), c.texts) << c.name;
    }
}

TEST_F(UIBasicSkillCtrlTest, HoverShowsNameLevelAndCostAndDoubleClickEmpties) {
    ASSERT_EQ(luaL_dostring(m_bridge.GetState(),
                            "function GetSkillName(id) return 'skill' .. id end\n"
                            "function GetLevelUseSpAmount(id, level) return level * 10 end\n"),
              0);
    testkit::ScreenFixture screen(640, 480);
    AddSkill(5, 3, 1);
    AddSkill(2039, 4, 1);
    UIBasicSkillCtrl& slot = AddSlot();
    std::vector<std::string> shown;
    testkit::RunInMode(MODE_LOGIN, [&] {
        CMode* mode = g_modeHost.GetCurrentMode();
        for (const int32_t skillId : {5, 2039, -1}) {
            // Without this the balloon of skill 2039 would still be there when the empty slot is
            // hovered, and "none" could not be told apart.
            mode->RemoveBalloon();
            slot.m_skillId = skillId;
            // Above both learned levels on purpose: the balloon shows 3 and 4, not 9, and the
            // costs 30 and 40 follow from those. Skill 2039 gets its cost with a percent sign.
            slot.m_level = 9;
            slot.OnMouseHover(2, 2);
            const UITransBalloonText* balloon = mode->GetBalloon();
            shown.push_back(balloon == nullptr
                                ? "none"
                                : controltest::BalloonText(*balloon) + "@" + std::to_string(balloon->m_x) +
                                      "," + std::to_string(balloon->m_y));
        }
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"skill5 Use Lv 3 (Sp : 30)@110,70",
                                               "skill2039 Use Lv 4 (Sp : 40%)@110,70", "none"}));

    slot.m_skillId = 5;
    slot.OnLBtnDblClk(2, 2);
    EXPECT_EQ(slot.m_skillId, UIBasicSkillCtrl::kNoSkill);
}

TEST_F(UIBasicSkillCtrlTest, ARightPressOpensTheSkillDescriptionBesideThePress) {
    AddSkill(5, 3, 1);
    UIBasicSkillCtrl& slot = AddSlot();
    // The slot is still empty, so this press must not open window 46.
    slot.OnRBtnDown(4, 6);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(46));
    slot.m_skillId = 5;
    slot.OnRBtnDown(4, 6);
    // The window opens 24 pixels right of the press and level with it: 110 + 4 + 24 = 138 and 70 +
    // 6 = 76.
    const UIWindow* description = g_windowMgr.GetWindow(46);
    ASSERT_NE(description, nullptr);
    // The slot stands at (110, 70) of the screen.
    EXPECT_EQ(description->m_x, 110 + 4 + 24);
    EXPECT_EQ(description->m_y, 70 + 6);
}

}  // namespace
