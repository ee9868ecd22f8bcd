#include <gtest/gtest.h>

#include <string>

#include "app/CClientState.h"
#include "data/CSkillInfo.h"
#include "script/CLuaBridge.h"
#include "support/ManualClock.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"

namespace {

// The main script state of the client state runs the given script.
class CSkillInfoTest : public ::testing::Test {
protected:
    CSkillInfoTest() {
        ResetClientStateForTests();
        m_bridge.Init();
        GetClientState().m_luaState = &m_bridge;
    }
    ~CSkillInfoTest() override {
        GetClientState().m_luaState = nullptr;
        ResetClientStateForTests();
    }

    void UseScript(const char* script) { ASSERT_EQ(luaL_dostring(m_bridge.GetState(), script), 0); }
    int32_t ScriptNumber(const char* name) { return m_bridge.GetGlobalNumber(name); }

    testkit::ManualClock m_clock;
    testkit::RecordingMessageBoxes m_boxes;
    testkit::ScopedServices m_services{platform::Services{.clock = &m_clock, .messageBoxes = &m_boxes}};
    CLuaBridge m_bridge;
};

// Answers "name<id>" and "ID_<id>", remembers the ids it was asked for, and
// costs 10 SP per level plus the id.
constexpr const char* kRecordingScript =
    "askedName = -1\n"
    "askedIdName = -1\n"
    "function GetSkillName(id) askedName = id return 'name' .. id end\n"
    "function GetSkillIdName(id) askedIdName = id return 'ID_' .. id end\n"
    "function GetLevelUseSpAmount(id, level) return id + level * 10 end\n"
    "function IsLevelUseSkill(id) return id == 28 end\n";

TEST_F(CSkillInfoTest, FullAndBlankRecordsAndCopies) {
    const CSkillInfo blank;
    EXPECT_EQ(blank.m_isValid, 0);
    EXPECT_EQ(blank.m_id, 0);
    EXPECT_EQ(blank.m_level, 0);
    EXPECT_EQ(blank.m_idName, "Unknown-Skill");
    EXPECT_EQ(blank.m_level2, 0);

    CSkillInfo full = CSkillInfo::MakeFull();
    EXPECT_EQ(full.m_isValid, 1);
    EXPECT_EQ(full.m_id, 0);
    EXPECT_EQ(full.m_idName, "");
    for (int32_t value : {full.m_type, full.m_spCost, full.m_upgradable, full.m_range, full.m_layout1,
                          full.m_layout2, full.m_order, static_cast<int32_t>(full.m_level2)}) {
        EXPECT_EQ(value, 0);
    }

    full = {};
    full.m_isValid = 1;
    full.m_id = 28;
    full.m_type = 2;
    full.m_level = 3;
    full.m_spCost = 4;
    full.m_upgradable = 1;
    full.m_range = 5;
    full.m_idName = "AL_HEAL";
    full.m_layout1 = 6;
    full.m_layout2 = 7;
    full.m_order = 8;
    full.m_level2 = 9;
    CSkillInfo copy(full);
    CSkillInfo assigned;
    assigned = full;
    full.m_idName = "changed";
    for (const CSkillInfo* skill : {&copy, &assigned}) {
        EXPECT_EQ(skill->m_isValid, 1);
        EXPECT_EQ(skill->m_id, 28);
        EXPECT_EQ(skill->m_type, 2);
        EXPECT_EQ(skill->m_level, 3);
        EXPECT_EQ(skill->m_spCost, 4);
        EXPECT_EQ(skill->m_upgradable, 1);
        EXPECT_EQ(skill->m_range, 5);
        EXPECT_EQ(skill->m_idName, "AL_HEAL");
        EXPECT_EQ(skill->m_layout1, 6);
        EXPECT_EQ(skill->m_layout2, 7);
        EXPECT_EQ(skill->m_order, 8);
        EXPECT_EQ(skill->m_level2, 9);
    }
}

TEST_F(CSkillInfoTest, DisplayNamesOfTwoSkillsComeFromTheSkillsTheyStandFor) {
    UseScript(kRecordingScript);
    struct Case {
        int32_t id;
        int32_t askedName;
    };
    const Case cases[] = {{5042, 5028}, {5043, 5036}, {5028, 5028}, {7, 7}, {-2, -2}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetSkillNameById(c.id), "name" + std::to_string(c.askedName)) << c.id;
        EXPECT_EQ(ScriptNumber("askedName"), c.askedName) << c.id;
        // Id names are asked for the id itself.
        EXPECT_EQ(GetSkillIdNameById(c.id), "ID_" + std::to_string(c.id)) << c.id;
        EXPECT_EQ(ScriptNumber("askedIdName"), c.id) << c.id;
    }

    CSkillInfo skill = CSkillInfo::MakeFull();
    skill.m_id = 5043;
    EXPECT_EQ(skill.GetSkillName(), "name5036");
    EXPECT_EQ(skill.GetSkillIdName(), "ID_5043");
    EXPECT_EQ(skill.GetLevelUseSpAmount(3), 5043 + 30);
    EXPECT_TRUE(IsLevelUseSkillById(28));
    EXPECT_FALSE(IsLevelUseSkillById(29));
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CSkillInfoTest, FailedScriptCallsGiveTheFixedAnswers) {
    // No functions at all, then functions that answer nothing usable.
    CSkillInfo skill = CSkillInfo::MakeFull();
    skill.m_id = 28;
    EXPECT_EQ(GetSkillNameById(28), "Unknown-Skill");
    EXPECT_EQ(skill.GetSkillName(), "Unknown-Skill");
    EXPECT_EQ(GetSkillIdNameById(28), "Zero Skill");
    EXPECT_EQ(skill.GetSkillIdName(), "Zero Skill");
    EXPECT_EQ(skill.GetLevelUseSpAmount(2), 0);
    EXPECT_FALSE(IsLevelUseSkillById(28));

    UseScript(
        "function GetSkillName(id) return nil end\n"
        "function GetSkillIdName(id) error('broken') end\n");
    EXPECT_EQ(GetSkillNameById(28), "Unknown-Skill");
    EXPECT_EQ(GetSkillIdNameById(28), "Zero Skill");

    // Without a script state nothing is asked.
    GetClientState().m_luaState = nullptr;
    const size_t boxes = m_boxes.ShownBoxes().size();
    EXPECT_EQ(GetSkillNameById(28), "Unknown-Skill");
    EXPECT_EQ(GetSkillIdNameById(28), "Zero Skill");
    EXPECT_EQ(skill.GetLevelUseSpAmount(2), 0);
    EXPECT_FALSE(IsLevelUseSkillById(28));
    EXPECT_EQ(m_boxes.ShownBoxes().size(), boxes);
}

TEST(CSkillInfoIdSets, FixedIdSets) {
    struct Case {
        int32_t id;
        bool shiftTarget;
        bool shiftOnlyTarget;
        bool launchesUseEffect;
    };
    const Case cases[] = {
        {4, true, false, true},      {28, true, true, true},    {29, true, true, false},
        {30, false, true, false},    {445, true, false, true},  {446, true, false, true},
        {458, true, false, true},    {459, false, false, true}, {463, true, true, true},
        {466, false, true, true},    {577, true, false, true},  {8240, true, false, true},
        {8241, false, false, true},  {8221, false, true, true}, {11, false, false, false},
        {21, false, false, false},   {22, false, false, true},  {2535, false, false, true},
        {5004, false, false, false}, {0, false, false, true},   {-7, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsShiftTargetSkill(c.id), c.shiftTarget) << c.id;
        EXPECT_EQ(IsShiftOnlyTargetSkill(c.id), c.shiftOnlyTarget) << c.id;
        EXPECT_EQ(LaunchesSkillUseEffect(c.id), c.launchesUseEffect) << c.id;
    }
}

TEST(CSkillInfoListTest, FindAnswersTheFirstRecordAndFindCopyTheBlankOneWhenAbsent) {
    CSkillInfoList list;
    CSkillInfo first = CSkillInfo::MakeFull();
    first.m_id = 5;
    first.m_level = 1;
    CSkillInfo second = first;
    second.m_level = 2;
    list.push_back(first);
    list.push_back(second);

    ASSERT_NE(list.Find(5), nullptr);
    EXPECT_EQ(list.Find(5)->m_level, 1);
    EXPECT_EQ(list.FindCopy(5).m_level, 1);
    EXPECT_EQ(list.Find(6), nullptr);
    const CSkillInfo absent = list.FindCopy(6);
    EXPECT_EQ(absent.m_isValid, 0);
    EXPECT_EQ(absent.m_id, 0);
    EXPECT_EQ(absent.m_idName, "Unknown-Skill");
}

}  // namespace
