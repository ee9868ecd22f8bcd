#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "data/CSkillInfo.h"

// The client's picture of the player's skills: the job's skill tree from the
// scripts, the skills the server reported, the owned skills outside the tree,
// the skills an item grants for one use, the temporary level raises the
// server announced, and the cast level chosen for each level-use skill.
class CPlayerSkillBundle {
public:
    // A temporary level raise of a tree skill.
    class lcEXCInfo {
    public:
        virtual ~lcEXCInfo() = default;
        int32_t m_baseLevel = 0;    // the tree level when the raise was announced
        int32_t m_raisedLevel = 0;  // the announced level
    };

    // The chosen cast levels cover skill ids 0 .. kUseLevelCount - 1.
    static constexpr int32_t kUseLevelCount = 5390;
    // The skill list window (it refreshes its extra skills on kMsgExtraSkillsChanged).
    static constexpr int kNewSkillListWnd = 37;
    static constexpr int kMsgExtraSkillsChanged = 161;

    CPlayerSkillBundle() = default;
    virtual ~CPlayerSkillBundle() = default;

    // ---- The skill tree ----
    // Appends a copy of the record to the tab's list, making the tab when it is new.
    void AddTreeSkill(int32_t tab, const CSkillInfo& skill);
    void ClearTree();
    // The first tree record of the id (tabs in ascending order, each list from
    // its front); null when absent. Callers may change the record in place.
    CSkillInfo* FindSkill(int32_t skillId);
    const CSkillInfo* FindSkill(int32_t skillId) const;
    int32_t GetTreeSkillLevel(int32_t skillId) const;
    // True for a tree skill whose second level value is below its level.
    bool IsLevelRaised(int32_t skillId) const;
    // The tab's list; one shared empty list for a tab never added.
    const CSkillInfoList& GetTabSkills(int32_t tab) const;
    int32_t GetTabSkillCount(int32_t tab) const;
    // Calls `visit` for every tree record in tree order until it answers false.
    void ForEachTreeSkill(const std::function<bool(const CSkillInfo&)>& visit) const;

    // ---- Skills the server reported ----
    // Appends a copy; answers the new count.
    int32_t AppendOwnedSkill(const CSkillInfo& skill);
    CSkillInfo* FindOwnedSkill(int32_t skillId);
    void RemoveOwnedSkill(int32_t skillId);

    // ---- Owned skills outside the tree ----
    // The caller sets the record's first layout number to -1 and its order to 0.
    void AddExtraSkill(const CSkillInfo& skill);
    CSkillInfo* FindExtraSkill(int32_t skillId);
    // True when a record was erased from the extra list.
    bool RemoveExtraSkill(int32_t skillId);
    // Each extra record's cell index (first layout number) becomes its
    // position in the list, from 0: the skill window lays the extra tab out by it.
    void NumberExtraSkills();
    void ClearExtraSkills();

    // ---- Temporary level raises ----
    void RecordLevelOverride(int32_t skillId, int32_t newLevel);
    // Rewrites the level of a record about to be stored while a raise still covers it.
    void ApplyLevelOverride(CSkillInfo& skill);
    // (found, base level) of the skill's raise; (false, 0) when there is none.
    std::pair<bool, int32_t> GetOverrideBaseLevel(int32_t skillId) const;
    // Sets the base level of the raise with the smallest skill id to 0.
    void ResetFirstOverrideBase();
    void MarkAllChanged();
    void ClearLevelOverrides();

    // ---- Chosen cast levels ----
    // Stores the level for ids 1 .. kUseLevelCount - 1; other ids change nothing.
    void SetUseLevel(int32_t skillId, int32_t level);

    // ---- Skills granted for one use by an item ----
    // Updates level, id, SP cost and the upgradable flag of a known id and
    // answers false; otherwise appends a copy and answers true.
    bool UpdateItemSkill(const CSkillInfo& skill);
    CSkillInfo GetItemSkillCopy(int32_t skillId) const;

    CSkillInfoList m_owned;
    std::map<int32_t, CSkillInfoList> m_tree;
    CSkillInfoList m_extra;
    std::vector<int32_t> m_extraOrder;
    std::map<int32_t, lcEXCInfo> m_overrides;
    std::map<int32_t, bool> m_changed;
    std::vector<int32_t> m_pendingRemoval;
    std::vector<int32_t> m_useLevels;
    CSkillInfoList m_itemSkills;

private:
    void SendExtraSkillsChanged() const;
};
