/*
 * Checks the container for all the skills of a player: the tree in tabs, the owned, extra and item
 * skills, temporary level raises and the chosen use levels. The parts are tested one by one on a
 * fresh bundle, often by reading its public members directly. Extra skills also notify a window,
 * so a recording window manager stands behind the fixture. Level raises depend on the tree, so
 * those tests add tree skills first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CPlayerSkillBundle.h"
#include "support/RecordingWindows.h"
#include "ui/UIWindowMgr.h"

namespace {

// Builds a record whose name contains its id, so a found skill can be told from the
// "Unknown-Skill" record that stands for a missing one.
CSkillInfo Skill(int32_t id, int32_t level, int32_t level2 = 0) {
    CSkillInfo skill = CSkillInfo::MakeFull();
    skill.m_id = id;
    skill.m_level = level;
    skill.m_level2 = static_cast<int16_t>(level2);
    skill.m_idName = "SKILL_" + std::to_string(id);
    return skill;
}

std::vector<int32_t> Ids(const CSkillInfoList& list) {
    std::vector<int32_t> ids;
    for (const CSkillInfo& skill : list) ids.push_back(skill.m_id);
    return ids;
}

class CPlayerSkillBundleTest : public ::testing::Test {
protected:
    testkit::RecordingWindows m_windows;
    // The window manager is global, so it is reset before and after each test to keep window state
    // from passing between tests.
    CPlayerSkillBundleTest() { g_windowMgr.ResetStandIns(); }
    ~CPlayerSkillBundleTest() override { g_windowMgr.ResetStandIns(); }

    // How often the skill list window was told that the extra skills changed.
    int ExtraSkillMessages() const {
        int count = 0;
        for (const auto& call : m_windows.log.messages) {
            if (call.windowId == 37 && call.message == 161) ++count;
        }
        return count;
    }

    CPlayerSkillBundle m_bundle;
};

// Skill 10 is in two tabs. Tab 2 was filled first, but tab 1 is searched first, so level 3 is
// found and not 7.
TEST_F(CPlayerSkillBundleTest, TreeIsSearchedTabByTabInAscendingOrder) {
    m_bundle.AddTreeSkill(2, Skill(10, 7));
    m_bundle.AddTreeSkill(2, Skill(11, 1));
    m_bundle.AddTreeSkill(1, Skill(12, 2, 2));
    m_bundle.AddTreeSkill(1, Skill(10, 3, 1));

    ASSERT_NE(m_bundle.FindSkill(10), nullptr);
    EXPECT_EQ(m_bundle.FindSkill(10)->m_level, 3);
    EXPECT_EQ(m_bundle.FindSkill(99), nullptr);
    // The pointer leads into the tree itself, so a change made through it shows in later lookups.
    m_bundle.FindSkill(11)->m_level = 4;
    EXPECT_EQ(m_bundle.GetTreeSkillLevel(11), 4);
    EXPECT_EQ(m_bundle.GetTreeSkillLevel(99), 0);

    EXPECT_TRUE(m_bundle.IsLevelRaised(10));   // second level 1 below level 3
    EXPECT_FALSE(m_bundle.IsLevelRaised(12));  // second level equal to the level
    EXPECT_FALSE(m_bundle.IsLevelRaised(99));

    std::vector<int32_t> visited;
    // The callback returns true to go on and false to stop. It stops at 10 in tab 1, so tab 2 is
    // never visited.
    m_bundle.ForEachTreeSkill([&](const CSkillInfo& skill) {
        visited.push_back(skill.m_id);
        return skill.m_id != 10;
    });
    EXPECT_EQ(visited, (std::vector<int32_t>{12, 10}));

    EXPECT_EQ(Ids(m_bundle.GetTabSkills(2)), (std::vector<int32_t>{10, 11}));
    EXPECT_EQ(m_bundle.GetTabSkillCount(1), 2);
    m_bundle.ClearTree();
    EXPECT_EQ(m_bundle.FindSkill(10), nullptr);
    EXPECT_EQ(m_bundle.GetTabSkillCount(1), 0);
}

// The addresses are compared to prove that one empty list serves all missing tabs, even in another
// bundle. Callers may hold the reference, and reading a missing tab must not create it: the tree
// still has one tab at the end.
TEST_F(CPlayerSkillBundleTest, TabsNeverAddedShareOneEmptyList) {
    m_bundle.AddTreeSkill(1, Skill(12, 2));
    const CSkillInfoList& first = m_bundle.GetTabSkills(5);
    const CSkillInfoList& again = m_bundle.GetTabSkills(5);
    const CPlayerSkillBundle other;
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(&first, &m_bundle.GetTabSkills(-1));
    EXPECT_EQ(&first, &other.GetTabSkills(1));
    EXPECT_EQ(m_bundle.GetTabSkillCount(5), 0);
    EXPECT_EQ(m_bundle.m_tree.size(), 1u);
}

// Appending returns the new number of skills and accepts an id that is already there. Lookup and
// removal both take the first match, so after one removal of 5 the later record with level 3 is
// found. Removing an absent id changes nothing.
TEST_F(CPlayerSkillBundleTest, OwnedSkillsAreAppendedFoundAndRemovedOneAtATime) {
    EXPECT_EQ(m_bundle.AppendOwnedSkill(Skill(5, 1)), 1);
    EXPECT_EQ(m_bundle.AppendOwnedSkill(Skill(6, 2)), 2);
    EXPECT_EQ(m_bundle.AppendOwnedSkill(Skill(5, 3)), 3);
    ASSERT_NE(m_bundle.FindOwnedSkill(6), nullptr);
    EXPECT_EQ(m_bundle.FindOwnedSkill(6)->m_level, 2);
    EXPECT_EQ(m_bundle.m_owned.FindCopy(7).m_idName, "Unknown-Skill");

    m_bundle.RemoveOwnedSkill(5);
    EXPECT_EQ(m_bundle.FindOwnedSkill(5)->m_level, 3);
    m_bundle.RemoveOwnedSkill(7);
    EXPECT_EQ(Ids(m_bundle.m_owned), (std::vector<int32_t>{6, 5}));
}

// Extra skills are kept twice, as records and as a list of ids in order, and both must change
// together. The window is told about each addition or successful removal, but only while it is
// open.
TEST_F(CPlayerSkillBundleTest, ExtraSkillsKeepTheirOrderAndTellTheSkillListWindow) {
    m_bundle.AddExtraSkill(Skill(30, 1));
    EXPECT_EQ(ExtraSkillMessages(), 0);  // the window is not open

    m_windows.Open(37);
    m_bundle.AddExtraSkill(Skill(31, 1));
    m_bundle.AddExtraSkill(Skill(32, 1));
    EXPECT_EQ(ExtraSkillMessages(), 2);
    EXPECT_EQ(m_bundle.m_extraOrder, (std::vector<int32_t>{30, 31, 32}));
    ASSERT_NE(m_bundle.FindExtraSkill(31), nullptr);
    EXPECT_EQ(m_bundle.FindExtraSkill(33), nullptr);

    // A failed removal returns false, sends no message and leaves the order alone.
    EXPECT_FALSE(m_bundle.RemoveExtraSkill(33));
    EXPECT_EQ(ExtraSkillMessages(), 2);
    EXPECT_EQ(m_bundle.m_extraOrder.size(), 3u);

    EXPECT_TRUE(m_bundle.RemoveExtraSkill(31));
    EXPECT_EQ(ExtraSkillMessages(), 3);
    EXPECT_EQ(m_bundle.m_extraOrder, (std::vector<int32_t>{30, 32}));
    EXPECT_EQ(Ids(m_bundle.m_extra), (std::vector<int32_t>{30, 32}));

    // Positions are given out from 0 in the current order. With 31 gone, 32 gets 1, so no gap
    // remains.
    m_bundle.NumberExtraSkills();
    EXPECT_EQ(m_bundle.FindExtraSkill(30)->m_layout1, 0);
    EXPECT_EQ(m_bundle.FindExtraSkill(32)->m_layout1, 1);

    m_bundle.ClearExtraSkills();
    EXPECT_TRUE(m_bundle.m_extra.empty());
    EXPECT_TRUE(m_bundle.m_extraOrder.empty());
}

// A raise counts only for a skill in the tree and only above its level there. With a tree level of
// 3, the values 0 and 3 are ignored and leave no change mark either.
TEST_F(CPlayerSkillBundleTest, RaisesAreRecordedOnlyAboveTheTreeLevel) {
    m_bundle.AddTreeSkill(0, Skill(40, 3));
    m_bundle.RecordLevelOverride(40, 0);
    m_bundle.RecordLevelOverride(41, 5);  // not in the tree
    m_bundle.RecordLevelOverride(40, 3);  // not above the tree level
    EXPECT_TRUE(m_bundle.m_overrides.empty());
    EXPECT_TRUE(m_bundle.m_changed.empty());

    m_bundle.RecordLevelOverride(40, 4);
    // A second raise moves only the raised level, from 4 to 5; the base stays at 3.
    m_bundle.RecordLevelOverride(40, 5);
    // The count is asserted first because operator[] would create a missing entry and hide its
    // absence.
    ASSERT_EQ(m_bundle.m_overrides.count(40), 1u);
    EXPECT_EQ(m_bundle.m_overrides[40].m_baseLevel, 3);
    EXPECT_EQ(m_bundle.m_overrides[40].m_raisedLevel, 5);
    EXPECT_TRUE(m_bundle.m_changed[40]);
    // The first value tells whether a raise exists, since a base of 0 alone could also belong to a
    // real one.
    EXPECT_EQ(m_bundle.GetOverrideBaseLevel(40), std::make_pair(true, 3));
    EXPECT_EQ(m_bundle.GetOverrideBaseLevel(41), std::make_pair(false, 0));
}

TEST_F(CPlayerSkillBundleTest, IncomingLevelsEndKeepOrNarrowARaise) {
    // An incoming level with the level the record must hold afterwards, whether the raise
    // survives, and its base. For an ended raise the base is 0, as GetOverrideBaseLevel gives for
    // no raise.
    struct Case {
        int32_t incoming;
        int32_t stored;
        bool kept;
        int32_t base;
    };
    // A raise {base 3, raised 5}.
    const Case cases[] = {
        {4, 5, true, 4}, {3, 3, false, 0}, {6, 6, false, 0}, {5, 5, true, 3}, {2, 2, true, 3},
    };
    // Level 4 lies between base and raise, so the record is lifted to 5 and the base becomes 4.
    // Level 3 equals the base and 6 exceeds the raise: both end it and keep the incoming level.
    // Level 5 equals the raise and 2 is below the base: both pass unchanged and leave the raise as
    // it was.
    for (const Case& c : cases) {
        // An ended or narrowed raise would affect the next row, so each row gets its own bundle.
        CPlayerSkillBundle bundle;
        bundle.AddTreeSkill(0, Skill(40, 3));
        bundle.RecordLevelOverride(40, 5);
        CSkillInfo incoming = Skill(40, c.incoming);
        bundle.ApplyLevelOverride(incoming);
        EXPECT_EQ(incoming.m_level, c.stored) << c.incoming;
        EXPECT_EQ(bundle.GetOverrideBaseLevel(40), std::make_pair(c.kept, c.base)) << c.incoming;
        // The change mark lives and dies with the raise, so ending one must remove both.
        EXPECT_EQ(bundle.m_changed.count(40), c.kept ? 1u : 0u) << c.incoming;
        if (c.kept) {
            EXPECT_EQ(bundle.m_overrides[40].m_raisedLevel, 5) << c.incoming;
        }
        EXPECT_TRUE(bundle.m_pendingRemoval.empty()) << c.incoming;
    }

    // A record without a raise passes unchanged.
    m_bundle.AddTreeSkill(0, Skill(40, 3));
    m_bundle.RecordLevelOverride(40, 5);
    CSkillInfo other = Skill(41, 7);
    m_bundle.ApplyLevelOverride(other);
    EXPECT_EQ(other.m_level, 7);
    EXPECT_EQ(m_bundle.m_overrides.size(), 1u);
}

// The first raise is the one with the lowest id, not the oldest: 45 was recorded after 50, yet its
// base is the one set to 0.
TEST_F(CPlayerSkillBundleTest, FirstRaiseBaseResetAllChangedAndClear) {
    m_bundle.AddTreeSkill(0, Skill(50, 2));
    m_bundle.AddTreeSkill(0, Skill(45, 1));
    m_bundle.RecordLevelOverride(50, 4);
    m_bundle.RecordLevelOverride(45, 3);
    // Recording sets the marks to true, so they are cleared by hand; otherwise MarkAllChanged
    // would have nothing visible to do.
    m_bundle.m_changed[45] = false;
    m_bundle.m_changed[50] = false;

    m_bundle.ResetFirstOverrideBase();
    EXPECT_EQ(m_bundle.GetOverrideBaseLevel(45), std::make_pair(true, 0));
    EXPECT_EQ(m_bundle.GetOverrideBaseLevel(50), std::make_pair(true, 2));
    m_bundle.MarkAllChanged();
    EXPECT_TRUE(m_bundle.m_changed[45]);
    EXPECT_TRUE(m_bundle.m_changed[50]);

    m_bundle.ClearLevelOverrides();
    EXPECT_TRUE(m_bundle.m_overrides.empty());
    EXPECT_TRUE(m_bundle.m_changed.empty());
    m_bundle.ResetFirstOverrideBase();  // nothing to reset
    EXPECT_TRUE(m_bundle.m_overrides.empty());
}

// SetUseLevel never resizes the table, so a value set before the table has its size is dropped.
TEST_F(CPlayerSkillBundleTest, UseLevelsAreStoredOnlyForIdsOneTo5389) {
    m_bundle.SetUseLevel(5, 2);  // the table is not sized yet
    EXPECT_TRUE(m_bundle.m_useLevels.empty());

    m_bundle.m_useLevels.assign(CPlayerSkillBundle::kUseLevelCount, 0);
    // Slot 0 exists in the table but id 0 is still refused. 5390 is the first id past the end,
    // because the table has 5390 slots.
    for (int32_t id : {0, -1, -5000, 5390, 5391, 100000}) m_bundle.SetUseLevel(id, 9);
    EXPECT_EQ(m_bundle.m_useLevels, std::vector<int32_t>(5390, 0));
    m_bundle.SetUseLevel(1, 3);
    m_bundle.SetUseLevel(5389, 4);
    EXPECT_EQ(m_bundle.m_useLevels[1], 3);
    EXPECT_EQ(m_bundle.m_useLevels[5389], 4);
}

// The result tells whether the skill was new: true for the first call, false for the update. An
// update takes over level, cost and the upgradable flag but keeps type, range and name from the
// first grant, so the second record differs in all six.
TEST_F(CPlayerSkillBundleTest, ItemSkillUpdatesKeepTypeRangeAndName) {
    CSkillInfo granted = Skill(60, 1);
    granted.m_type = 4;
    granted.m_range = 9;
    granted.m_spCost = 10;
    EXPECT_TRUE(m_bundle.UpdateItemSkill(granted));

    CSkillInfo again = Skill(60, 5);
    again.m_type = 7;
    again.m_range = 1;
    again.m_spCost = 30;
    again.m_upgradable = 1;
    again.m_idName = "OTHER";
    EXPECT_FALSE(m_bundle.UpdateItemSkill(again));

    ASSERT_EQ(m_bundle.m_itemSkills.size(), 1u);
    const CSkillInfo stored = m_bundle.GetItemSkillCopy(60);
    EXPECT_EQ(stored.m_level, 5);
    EXPECT_EQ(stored.m_spCost, 30);
    EXPECT_EQ(stored.m_upgradable, 1);
    EXPECT_EQ(stored.m_type, 4);
    EXPECT_EQ(stored.m_range, 9);
    EXPECT_EQ(stored.m_idName, "SKILL_60");

    // An absent id gives a placeholder copy marked as not valid, so callers need to look at
    // m_isValid before using the rest.
    const CSkillInfo absent = m_bundle.GetItemSkillCopy(61);
    EXPECT_EQ(absent.m_isValid, 0);
    EXPECT_EQ(absent.m_idName, "Unknown-Skill");
}

}  // namespace
