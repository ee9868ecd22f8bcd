#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

// One skill as the client knows it: id, level, costs and the numbers that
// place it in the skill tree. Server data and the skill tree scripts build
// full records; every lookup that finds nothing answers the blank record.
class CSkillInfo {
public:
    static constexpr const char* kUnknownSkillName = "Unknown-Skill";

    // The blank record: not valid, id 0, named "Unknown-Skill".
    CSkillInfo();
    virtual ~CSkillInfo() = default;
    CSkillInfo(const CSkillInfo&) = default;
    CSkillInfo& operator=(const CSkillInfo&) = default;
    CSkillInfo(CSkillInfo&&) = default;
    CSkillInfo& operator=(CSkillInfo&&) = default;

    // The record the packet handlers start from: valid, everything else 0 and no name.
    static CSkillInfo MakeFull();

    // The texts and the SP cost that the data scripts give for this record's
    // skill; the failure answers are "Unknown-Skill", "Zero Skill" and 0.
    std::string GetSkillName() const;
    std::string GetSkillIdName() const;
    int32_t GetLevelUseSpAmount(int32_t level) const;

    int32_t m_isValid = 0;
    int32_t m_id = 0;
    int32_t m_type = 0;    // drawn as an SP cost by the skill list only when not 0
    int32_t m_level = 0;   // 0 while not learned
    int32_t m_spCost = 0;  // SP cost at the current level
    int32_t m_upgradable = 0;
    int32_t m_range = 0;
    std::string m_idName;   // a copy of the id name, so it stays valid
    int32_t m_layout1 = 0;  // -1 for an owned skill outside the tree
    int32_t m_layout2 = 0;
    int32_t m_order = 0;   // for an extra skill its position in the extra list
    int16_t m_level2 = 0;  // the level repeated by the newer skill packets
    // The skills (id, level) needed before this one can be raised.
    std::vector<std::pair<int32_t, int32_t>> m_needSkillList;
};

// An ordered list of skill records, held by value.
class CSkillInfoList : public std::list<CSkillInfo> {
public:
    using std::list<CSkillInfo>::list;

    // A copy of the first record with the skill id; the blank record when absent.
    CSkillInfo FindCopy(int32_t skillId) const;
    // The first record with the skill id; null when absent.
    CSkillInfo* Find(int32_t skillId);
    const CSkillInfo* Find(int32_t skillId) const;
};

// Skill texts by id from the data scripts of the main script state.
// GetSkillNameById asks for 5028 in place of 5042 and for 5036 in place of 5043.
std::string GetSkillNameById(int32_t skillId);
std::string GetSkillIdNameById(int32_t skillId);
// True when the scripts cast the skill at a chosen level; false when they cannot tell.
bool IsLevelUseSkillById(int32_t skillId);

// Skills that may pick their target while Shift is not held.
bool IsShiftTargetSkill(int32_t skillId);
// Skills that pick their target only while Shift is held (or the game mode's option is set).
bool IsShiftOnlyTargetSkill(int32_t skillId);
// Skills whose use shows the skill's use effect on the caster.
bool LaunchesSkillUseEffect(int32_t skillId);
