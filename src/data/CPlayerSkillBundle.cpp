/*
 * Stores the player's skill records in separate lists, for the tree, owned, extra and item-granted
 * skills, and looks them up by skill id. Changes to the extra skills also keep a parallel list of
 * ids and notify the skill list window. Level raises work in two steps: RecordLevelOverride notes
 * the tree level and the announced level, and ApplyLevelOverride later adjusts an incoming record
 * or ends the raise.
 */
#include "data/CPlayerSkillBundle.h"

#include <algorithm>

#include "ui/UIWindowMgr.h"

namespace {

// Erases the first record with the skill id; true when one was erased.
bool EraseFirst(CSkillInfoList& list, int32_t skillId) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->m_id != skillId) continue;
        // Erasing invalidates the iterator, so the function has to leave the loop straight away.
        list.erase(it);
        return true;
    }
    return false;
}

}  // namespace

void CPlayerSkillBundle::AddTreeSkill(int32_t tab, const CSkillInfo& skill) { m_tree[tab].push_back(skill); }

void CPlayerSkillBundle::ClearTree() { m_tree.clear(); }

CSkillInfo* CPlayerSkillBundle::FindSkill(int32_t skillId) {
    for (auto& [tab, skills] : m_tree) {
        CSkillInfo* skill = skills.Find(skillId);
        if (skill != nullptr) return skill;
    }
    return nullptr;
}

const CSkillInfo* CPlayerSkillBundle::FindSkill(int32_t skillId) const {
    for (const auto& [tab, skills] : m_tree) {
        const CSkillInfo* skill = skills.Find(skillId);
        if (skill != nullptr) return skill;
    }
    return nullptr;
}

int32_t CPlayerSkillBundle::GetTreeSkillLevel(int32_t skillId) const {
    const CSkillInfo* skill = FindSkill(skillId);
    // A result of 0 means either an absent skill or one at level 0; use FindSkill to tell them
    // apart.
    return skill != nullptr ? skill->m_level : 0;
}

bool CPlayerSkillBundle::IsLevelRaised(int32_t skillId) const {
    const CSkillInfo* skill = FindSkill(skillId);
    return skill != nullptr && skill->m_level2 < skill->m_level;
}

const CSkillInfoList& CPlayerSkillBundle::GetTabSkills(int32_t tab) const {
    // The list is static because the method returns a reference, which must stay valid after the
    // call; a lookup of an unknown tab also adds nothing to the tree.
    static const CSkillInfoList kNoSkills;
    const auto it = m_tree.find(tab);
    return it != m_tree.end() ? it->second : kNoSkills;
}

int32_t CPlayerSkillBundle::GetTabSkillCount(int32_t tab) const {
    return static_cast<int32_t>(GetTabSkills(tab).size());
}

void CPlayerSkillBundle::ForEachTreeSkill(const std::function<bool(const CSkillInfo&)>& visit) const {
    for (const auto& [tab, skills] : m_tree) {
        for (const CSkillInfo& skill : skills) {
            // Returning ends both loops, whereas a break would only move on to the next tab.
            if (!visit(skill)) return;
        }
    }
}

int32_t CPlayerSkillBundle::AppendOwnedSkill(const CSkillInfo& skill) {
    m_owned.push_back(skill);
    return static_cast<int32_t>(m_owned.size());
}

CSkillInfo* CPlayerSkillBundle::FindOwnedSkill(int32_t skillId) { return m_owned.Find(skillId); }

void CPlayerSkillBundle::RemoveOwnedSkill(int32_t skillId) { EraseFirst(m_owned, skillId); }

void CPlayerSkillBundle::AddExtraSkill(const CSkillInfo& skill) {
    m_extraOrder.push_back(skill.m_id);
    // The message goes out between the two appends, so code that runs during the send finds the
    // new id in m_extraOrder but not yet its record in m_extra.
    SendExtraSkillsChanged();
    m_extra.push_back(skill);
}

CSkillInfo* CPlayerSkillBundle::FindExtraSkill(int32_t skillId) { return m_extra.Find(skillId); }

bool CPlayerSkillBundle::RemoveExtraSkill(int32_t skillId) {
    if (!EraseFirst(m_extra, skillId)) return false;
    const auto it = std::find(m_extraOrder.begin(), m_extraOrder.end(), skillId);
    // The window is told only when the id was in the order list as well; the result depends on the
    // record alone.
    if (it != m_extraOrder.end()) {
        m_extraOrder.erase(it);
        SendExtraSkillsChanged();
    }
    return true;
}

void CPlayerSkillBundle::NumberExtraSkills() {
    int32_t position = 0;
    for (CSkillInfo& skill : m_extra) {
        // Three records get 0, 1 and 2. Removing the middle one leaves 0 and 2 until this runs
        // again.
        skill.m_layout1 = position;
        ++position;
    }
}

void CPlayerSkillBundle::ClearExtraSkills() {
    m_extra.clear();
    m_extraOrder.clear();
}

// A raise is kept only for a tree skill whose tree level lies below the
// announced level.
void CPlayerSkillBundle::RecordLevelOverride(int32_t skillId, int32_t newLevel) {
    if (newLevel == 0) return;
    const CSkillInfo* skill = FindSkill(skillId);
    if (skill == nullptr || skill->m_level >= newLevel) return;
    // With a tree level of 3 and an announced level of 5, the raise holds base 3 and raised 5, and
    // the tree record itself is not changed. A second announcement for the same skill overwrites
    // the first.
    lcEXCInfo& raise = m_overrides[skillId];
    raise.m_baseLevel = skill->m_level;
    raise.m_raisedLevel = newLevel;
    m_changed[skillId] = true;
}

// An incoming level equal to the base or past the raise ends the raise; a
// level between the two becomes the new base while the record keeps the
// raised level.
void CPlayerSkillBundle::ApplyLevelOverride(CSkillInfo& skill) {
    const auto it = m_overrides.find(skill.m_id);
    if (it != m_overrides.end()) {
        lcEXCInfo& raise = it->second;
        // With base 3 and raised 5, an incoming 4 makes the base 4 and the record is rewritten to
        // 5. An incoming 3 or 6 ends the raise and keeps its own level. An incoming 5 matches
        // neither branch, so record and raise stay as they are.
        const int32_t incoming = skill.m_level;
        if (incoming == raise.m_baseLevel || raise.m_raisedLevel < incoming) {
            m_pendingRemoval.push_back(skill.m_id);
        } else if (raise.m_baseLevel < incoming && incoming < raise.m_raisedLevel) {
            raise.m_baseLevel = incoming;
            skill.m_level = raise.m_raisedLevel;
        }
    }
    // Erasing waits until here because raise refers into m_overrides and would dangle after the
    // erase. The changed flag goes with the raise, which keeps the two maps on the same ids.
    for (int32_t skillId : m_pendingRemoval) {
        m_overrides.erase(skillId);
        m_changed.erase(skillId);
    }
    m_pendingRemoval.clear();
}

std::pair<bool, int32_t> CPlayerSkillBundle::GetOverrideBaseLevel(int32_t skillId) const {
    const auto it = m_overrides.find(skillId);
    if (it == m_overrides.end()) return {false, 0};
    // The flag is needed beside the level because a base of 0 is a possible value, for example
    // after ResetFirstOverrideBase.
    return {true, it->second.m_baseLevel};
}

void CPlayerSkillBundle::ResetFirstOverrideBase() {
    if (!m_overrides.empty()) m_overrides.begin()->second.m_baseLevel = 0;
}

void CPlayerSkillBundle::MarkAllChanged() {
    for (auto& [skillId, changed] : m_changed) changed = true;
}

void CPlayerSkillBundle::ClearLevelOverrides() {
    m_overrides.clear();
    m_changed.clear();
    m_pendingRemoval.clear();
}

void CPlayerSkillBundle::SetUseLevel(int32_t skillId, int32_t level) {
    if (skillId < 1 || skillId >= kUseLevelCount) return;
    const size_t index = static_cast<size_t>(skillId);
    // The player reset sizes the table; until then a level is not stored.
    if (index >= m_useLevels.size()) return;
    m_useLevels[index] = level;
}

bool CPlayerSkillBundle::UpdateItemSkill(const CSkillInfo& skill) {
    CSkillInfo* known = m_itemSkills.Find(skill.m_id);
    if (known == nullptr) {
        m_itemSkills.push_back(skill);
        return true;
    }
    // Only these four fields are refreshed; the others keep the values from when the record was
    // first appended.
    known->m_level = skill.m_level;
    known->m_id = skill.m_id;
    known->m_spCost = skill.m_spCost;
    known->m_upgradable = skill.m_upgradable;
    return false;
}

CSkillInfo CPlayerSkillBundle::GetItemSkillCopy(int32_t skillId) const {
    return m_itemSkills.FindCopy(skillId);
}

void CPlayerSkillBundle::SendExtraSkillsChanged() const {
    g_windowMgr.SendMsgIfOpen(kNewSkillListWnd, kMsgExtraSkillsChanged);
}
