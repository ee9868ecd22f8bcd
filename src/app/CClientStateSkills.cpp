// Skill lists, skill levels, re-use times, the two shortcut bars and the two
// quick slots of the client state.

#include <algorithm>
#include <array>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/CLuaBridge.h"
#include "ui/UIWindowMgr.h"

namespace {

// Slots are numbered straight through the pages: page p covers 9 * p to 9 * p + 8, so page 2 holds
// slots 18 to 26. The page start, page shift and window number sums below all rest on this.
constexpr int32_t kSlotsPerPage = 9;
constexpr int32_t kPageCount = 4;
constexpr int32_t kQuickSlotCount = 2;
// Quick slots are slots 36 and 37 towards the game mode.
constexpr int32_t kFirstQuickSlotNumber = 36;
// A running re-use time of this skill blocks every skill.
constexpr int32_t kGlobalCooldownSkill = 577;
// Name stored for an emptied slot. The setters turn an empty text into this word, so a reader of
// the name table has to compare with it and not with an empty string.
constexpr const char* kEmptyShortcutName = "nothing";

// First skill ids of the level tables and the sizes of the companion and guild level tables.
constexpr int32_t kFirstHomunSkill = 8000;
constexpr int32_t kFirstMercenarySkill = 8200;
// Both ends belong to the guild range, which makes 20 ids. A guild level sits at id - 10000, so
// skill 10004 reads entry 4.
constexpr int32_t kFirstGuildSkill = 10000;
constexpr int32_t kLastGuildSkill = 10019;
// The tables cover ids from their first skill upwards: 8000 to 8044 for homun skills and 8200 to
// 8457 for mercenary skills. StoreLevel drops a level for an id outside them.
constexpr size_t kHomunSkillLevelCount = 45;
constexpr size_t kMercenarySkillLevelCount = 258;

// Window ids of the refreshed windows.
constexpr int kShortCutWnd = 36;
constexpr int kClientStateSkillsNewSkillListWnd = 37;
constexpr int kHomunSkillListWnd = 114;
constexpr int kMercenarySkillListWnd = 126;
constexpr int kQuickSlotWnd = 159;
constexpr int kMsgRefresh = 23;

bool IsGuildSkill(int32_t id) { return id >= kFirstGuildSkill && id <= kLastGuildSkill; }

// The "not found" answer of the list lookups. They return copies, so there is no null to test;
// callers recognise a miss by m_id being -1.
CSkillInfo NoSkill() {
    CSkillInfo none;
    none.m_id = -1;
    return none;
}

CSkillInfo FindInList(const std::list<CSkillInfo>& list, int32_t id) {
    for (const CSkillInfo& skill : list) {
        if (skill.m_id == id) return skill;
    }
    return NoSkill();
}

// Walks the list to the given zero-based position, so order 0 is the first entry. A negative
// order, or one at or past the end, gives the NoSkill record.
CSkillInfo EntryByOrder(const std::list<CSkillInfo>& list, int32_t order) {
    if (order < 0) return NoSkill();
    int32_t position = 0;
    for (const CSkillInfo& skill : list) {
        if (position == order) return skill;
        ++position;
    }
    return NoSkill();
}

// Copies the level, SP cost, range and upgradable flag of a reported skill,
// and with `takeType` its type too.
void CopyLevelValues(CSkillInfo& stored, const CSkillInfo& reported, bool takeType) {
    // The type is left out on request because some lists keep the type an entry was first added
    // with; AddSkill and UpdateSkill rely on that.
    if (takeType) stored.m_type = reported.m_type;
    stored.m_level = reported.m_level;
    stored.m_spCost = reported.m_spCost;
    stored.m_range = reported.m_range;
    stored.m_upgradable = reported.m_upgradable;
}

// Copies a reported skill over a stored record. The record keeps its place
// in the tree or in the extra list (its layout numbers and order), which the
// server does not know.
void CopyReportedSkill(CSkillInfo& stored, const CSkillInfo& reported) {
    stored.m_isValid = reported.m_isValid;
    stored.m_id = reported.m_id;
    CopyLevelValues(stored, reported, true);
    stored.m_idName = reported.m_idName;
    stored.m_level2 = reported.m_level2;
}

// Adds the skill, or updates the skill of the same id: level, the two values
// after it and the flag, and with `takeType` the type value too. True when added.
bool AddOrUpdate(std::list<CSkillInfo>& list, const CSkillInfo& skill, bool takeType) {
    for (CSkillInfo& entry : list) {
        if (entry.m_id != skill.m_id) continue;
        CopyLevelValues(entry, skill, takeType);
        return false;
    }
    // Reached when no entry had this id, which keeps ids unique in a list filled through this
    // function. The whole record is stored here, type included, whatever takeType says.
    list.push_back(skill);
    return true;
}

// Deletes the first shortcut-bar clock on `slot` of the first entry that
// matches and has one; the re-use time itself keeps running.
template <typename Matches>
void RemoveFirstBarClock(std::list<SkillCooldown>& cooldowns, int32_t slot, Matches matches) {
    for (SkillCooldown& cooldown : cooldowns) {
        // The order of the two tests matters: RemoveClockOnSlot changes barTimers, so it may run
        // just for entries the caller's condition accepts. An entry that matches but has no clock
        // on the slot does not end the search.
        if (matches(cooldown) && RemoveClockOnSlot(cooldown.barTimers, slot)) return;
    }
}

// Entry `index` of a level table; 0 outside it.
int32_t LevelAt(const std::vector<int32_t>& levels, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= levels.size()) return 0;
    return levels[static_cast<size_t>(index)];
}

// Stores a level in a table of `count` entries; an index outside is not stored.
void StoreLevel(std::vector<int32_t>& levels, size_t count, int32_t index, int32_t level) {
    if (index < 0 || static_cast<size_t>(index) >= count) return;
    // The table gets its full size at the first stored level, with 0 for the rest. Until then it
    // may be empty, and LevelAt answers 0 for every index.
    if (levels.size() < count) levels.resize(count, 0);
    levels[static_cast<size_t>(index)] = level;
}

// The % operator keeps the sign of the value, which would give a negative array index after a
// shift to the left. With modulus 36, -9 % 36 is -9 and becomes 27; 40 becomes 4.
int32_t PositiveModulo(int32_t value, int32_t modulus) {
    const int32_t rest = value % modulus;
    return rest < 0 ? rest + modulus : rest;
}

bool IsValidShortcutSlot(int32_t slot) { return slot >= 0 && slot < CClientState::kShortcutSlotCount; }

}  // namespace

// An update keeps the stored type, unlike the homun and mercenary versions, which take the
// reported one.
bool CClientState::AddSkill(const CSkillInfo& skill) { return AddOrUpdate(m_skillList, skill, false); }

// Returns true for a new entry, false for an update. With refresh false the windows keep their old
// content, so a caller that adds several skills can ask for the refresh with the last one.
bool CClientState::AddHomunSkill(const CSkillInfo& skill, bool refresh) {
    const bool added = AddOrUpdate(m_homunSkillList, skill, true);
    if (refresh) RefreshHomunSkillWindows();
    return added;
}

bool CClientState::AddMercenarySkill(const CSkillInfo& skill, bool refresh) {
    const bool added = AddOrUpdate(m_mercenarySkillList, skill, true);
    if (refresh) RefreshMercenarySkillWindows();
    return added;
}

void CClientState::ClearMercenarySkills() { m_mercenarySkillList.clear(); }

// Companion and guild skills come from the lists; every other skill from
// the skills the server reported to the bundle (the blank record when absent).
CSkillInfo CClientState::GetSkillInfoById(int32_t skillId) const {
    if (IsHomunSkill(skillId)) return GetHomunSkillInfo(skillId);
    if (IsMercenarySkill(skillId)) return GetMercenarySkillInfo(skillId);
    if (IsGuildSkill(skillId)) return GetPlayerSkillInfo(skillId);
    return m_skillBundle.m_owned.FindCopy(skillId);
}

CSkillInfo CClientState::GetPlayerSkillInfo(int32_t skillId) const {
    return FindInList(m_skillList, skillId);
}

CSkillInfo CClientState::GetHomunSkillInfo(int32_t skillId) const {
    return FindInList(m_homunSkillList, skillId);
}

CSkillInfo CClientState::GetMercenarySkillInfo(int32_t skillId) const {
    return FindInList(m_mercenarySkillList, skillId);
}

CSkillInfo CClientState::GetSkillByOrder(int32_t order) const { return EntryByOrder(m_skillList, order); }

CSkillInfo CClientState::GetHomunSkillByOrder(int32_t order) const {
    return EntryByOrder(m_homunSkillList, order);
}

CSkillInfo CClientState::GetMercenarySkillByOrder(int32_t order) const {
    return EntryByOrder(m_mercenarySkillList, order);
}

// Picks the table by id range, testing the player's use levels first. Those hold the level a skill
// is cast at, not the learned one. There is no mercenary case here; GetSkillLevelByAnyId covers
// those ids.
int32_t CClientState::GetSkillLevelById(int32_t skillId) const {
    if (skillId >= 1 && skillId < CPlayerSkillBundle::kUseLevelCount)
        return LevelAt(m_skillBundle.m_useLevels, skillId);
    if (skillId > kFirstGuildSkill) return LevelAt(m_guildSkillLevels, skillId - kFirstGuildSkill);
    if (IsHomunSkill(skillId)) return LevelAt(m_homunSkillLevels, skillId - kFirstHomunSkill);
    return 0;
}

// Companion ids are tested first and go to their own tables; what remains falls through to
// GetSkillLevelById.
int32_t CClientState::GetSkillLevelByAnyId(int32_t skillId) const {
    if (IsHomunSkill(skillId)) return GetHomunSkillLevel(skillId);
    if (IsMercenarySkill(skillId)) return GetMercenarySkillLevel(skillId);
    return GetSkillLevelById(skillId);
}

// The lower bound keeps the subtraction from going negative, and LevelAt handles the upper end. An
// unknown id therefore reads as level 0, the same as a skill that has not been learned.
int32_t CClientState::GetHomunSkillLevel(int32_t skillId) const {
    if (skillId < kFirstHomunSkill) return 0;
    return LevelAt(m_homunSkillLevels, skillId - kFirstHomunSkill);
}

int32_t CClientState::GetMercenarySkillLevel(int32_t skillId) const {
    if (skillId < kFirstMercenarySkill) return 0;
    return LevelAt(m_mercenarySkillLevels, skillId - kFirstMercenarySkill);
}

int32_t CClientState::GetGuildSkillLevel(int32_t skillId) const {
    if (skillId < kFirstGuildSkill) return 0;
    return LevelAt(m_guildSkillLevels, skillId - kFirstGuildSkill);
}

// Returns 1 when the skill was appended and 0 when an entry of that id was updated. An update
// leaves the stored type as it was.
int32_t CClientState::AddGuildSkill(const CSkillInfo& skill) {
    const auto found = std::find_if(m_guildSkillList.begin(), m_guildSkillList.end(),
                                    [&skill](const CSkillInfo& entry) { return entry.m_id == skill.m_id; });
    if (found == m_guildSkillList.end()) {
        m_guildSkillList.push_back(skill);
        return 1;
    }
    found->m_level = skill.m_level;
    found->m_spCost = skill.m_spCost;
    found->m_range = skill.m_range;
    found->m_upgradable = skill.m_upgradable;
    return 0;
}

// An id below 8000 turns into a negative index and one above 8044 into an index past the table;
// StoreLevel ignores both without a report to the caller.
void CClientState::SetHomunSkillLevel(int32_t skillId, int32_t level) {
    StoreLevel(m_homunSkillLevels, kHomunSkillLevelCount, skillId - kFirstHomunSkill, level);
}

void CClientState::SetMercenarySkillLevel(int32_t skillId, int32_t level) {
    StoreLevel(m_mercenarySkillLevels, kMercenarySkillLevelCount, skillId - kFirstMercenarySkill, level);
}

bool CClientState::IsSkillReady(int32_t skillId) const {
    const uint32_t now = platform::GetClock().TimeGetTime();
    for (const SkillCooldown& cooldown : m_skillCooldownList) {
        if (cooldown.skillId != skillId && cooldown.skillId != kGlobalCooldownSkill) continue;
        // The end time itself already counts as ready. Entries may stay in the list after they
        // have run out, so the presence of an entry does not mean that the skill is blocked.
        return cooldown.endTime <= now;
    }
    return true;
}

// Brings three places in line with a reported skill: the tree or extra record, the level the skill
// is cast at, and the owned list that GetSkillInfoById reads. The refresh flag takes effect just
// when the skill is new to the owned list.
void CClientState::UpdateSkill(const CSkillInfo& skill, bool refresh, bool takeType) {
    // Works on a copy because the layout fields may be changed below. The changed copy is also
    // what goes into the owned list.
    CSkillInfo reported = skill;
    CSkillInfo* treeSkill = m_skillBundle.FindSkill(reported.m_id);
    if (treeSkill != nullptr) {
        CopyReportedSkill(*treeSkill, reported);
    } else if (reported.m_isValid != 0) {
        CSkillInfo* extraSkill = m_skillBundle.FindExtraSkill(reported.m_id);
        if (extraSkill != nullptr) {
            CopyReportedSkill(*extraSkill, reported);
        } else {
            // An extra skill has no place in the tree, so the layout numbers that came with the
            // report are overwritten before it is stored.
            reported.m_layout1 = -1;
            reported.m_order = 0;
            m_skillBundle.AddExtraSkill(reported);
        }
    }

    // Keeps the cast level within 1 and the learned level. With a cast level of 3, a report of
    // level 5 leaves it at 3, while a report of level 2 lowers it to 2. A cast level that is still
    // 0 starts at the learned level.
    if (reported.m_level != 0 && IsLevelUseSkill(reported.m_id)) {
        const int32_t useLevel = GetSkillLevelById(reported.m_id);
        if (useLevel < 1 || useLevel > reported.m_level)
            m_skillBundle.SetUseLevel(reported.m_id, reported.m_level);
    }

    CSkillInfo* owned = m_skillBundle.FindOwnedSkill(reported.m_id);
    if (owned == nullptr) {
        m_skillBundle.AppendOwnedSkill(reported);
        if (refresh) RefreshSkillWindows();
        return;
    }
    CopyLevelValues(*owned, reported, takeType);
    owned->m_level2 = reported.m_level2;
}

void CClientState::UpdateSkillRefresh(const CSkillInfo& skill, bool refresh) {
    UpdateSkill(skill, refresh, true);
}

// Puts the level of the owned record back into the tree record. A skill that is not in the tree is
// dropped from the extra list instead, and the windows are refreshed if something was removed.
void CClientState::RefreshSkillLevel(int32_t skillId) {
    CSkillInfo* treeSkill = m_skillBundle.FindSkill(skillId);
    if (treeSkill != nullptr) {
        const CSkillInfo* owned = m_skillBundle.FindOwnedSkill(skillId);
        if (owned != nullptr) treeSkill->m_level = owned->m_level;
        return;
    }
    if (m_skillBundle.RemoveExtraSkill(skillId)) RefreshSkillWindows();
}

// Points into the skill bundle, so a change through the pointer changes the stored record. It is
// null for an id that is not found; UpdateSkill relies on that too.
CSkillInfo* CClientState::FindPlayerSkill(int32_t skillId) { return m_skillBundle.FindSkill(skillId); }

// Asks the script whether a skill is cast at a chosen level. Without a script state the answer is
// false, which makes IsSameShortcutSkill ignore levels.
bool CClientState::IsLevelUseSkill(int32_t skillId) {
    bool levelUse = false;
    if (m_luaState != nullptr) m_luaState->CallFunc("IsLevelUseSkill", "d>b", skillId, &levelUse);
    return levelUse;
}

// A slot holds the same skill when id, level and kind match, or, for a skill
// that is not cast at a chosen level, when the id (and, on the bars, the
// kind) match. Empty slots hold no skill.
bool CClientState::IsSameShortcutSkill(const SHORTCUT_SLOT& slot, int32_t kind, int32_t id, int32_t level,
                                       bool compareKindForAnyLevel) {
    if (slot.m_id == 0 || slot.m_id != id) return false;
    // The arguments are narrowed the same way as when a slot is written, so a stored entry
    // compares equal to the values it came from.
    if (slot.m_count == static_cast<int16_t>(level) && slot.m_isSkill == static_cast<uint8_t>(kind))
        return true;
    // Level 3 and level 5 of a level-use skill are two different shortcuts and may stand side by
    // side. For other skills the level does not count, so the older slot is treated as a
    // duplicate.
    if (IsLevelUseSkill(slot.m_id)) return false;
    return !compareKindForAnyLevel || slot.m_isSkill == static_cast<uint8_t>(kind);
}

// Tells the game mode that a slot changed. Outside the game there may be no such mode, and the
// change then stays in the stored slots without a message.
void CClientState::SendShortcutChanged(int32_t slot, int32_t bar) const {
    CMode* gameMode = g_modeHost.GetGameMode();
    if (gameMode != nullptr) gameMode->SendMsg(kMsgShortcutChanged, slot, bar, 0);
}

int32_t CClientState::ShortcutPageShift(int32_t bar) const {
    return bar == 0 ? m_shortCutPageShift1 : m_shortCutPageShift2;
}

// Turns a window's slot number into the index of the stored slot. With a page shift of 1, window
// slot 4 becomes 4 + 9 = 13. Numbers of other bars pass through unchanged.
int32_t CClientState::ShortcutSlotWithPage(int32_t slot, int32_t bar) const {
    if (bar != 0 && bar != 1) return slot;
    return PositiveModulo(slot + kSlotsPerPage * ShortcutPageShift(bar), kShortcutSlotCount);
}

// Cooldown clocks are placed by the slot number that the bar window gives
// (before the page shift). Clearing a slot deletes the clock drawn on that
// number; moving a skill deletes the clock of the slot it leaves while the
// skill still cools down.
void CClientState::SetShortCutSlot(int32_t kind, int32_t id, int32_t level, int32_t slot, int32_t bar) {
    const int32_t target = ShortcutSlotWithPage(slot, bar);
    // Only bars 0 and 1 have stored slots here. For another bar the change is passed on to the
    // game mode and nothing is written.
    if (bar != 0 && bar != 1) {
        SendShortcutChanged(target, bar);
        return;
    }
    std::array<SHORTCUT_SLOT, kShortcutSlotCount>& slots = bar == 0 ? m_shortCutSlots : m_shortCutSlots2;
    if (id == 0 && kind != 0) {
        RemoveFirstBarClock(m_skillCooldownList, slot, [](const SkillCooldown&) { return true; });
    }
    // Duplicates have to go before the target is written; afterwards the new entry would match
    // itself and be erased. The search covers the nine slots of the page that the bar shows, so
    // the same skill may remain on other pages.
    if (id != 0) {
        const int32_t pageStart =
            PositiveModulo((m_shortcutPage + ShortcutPageShift(bar)) * kSlotsPerPage, kShortcutSlotCount);
        for (int32_t offset = 0; offset < kSlotsPerPage; ++offset) {
            const int32_t index = pageStart + offset;
            SHORTCUT_SLOT& held = slots[static_cast<size_t>(index)];
            if (!IsSameShortcutSkill(held, kind, id, level, true)) continue;
            // Needs the id that is still in the slot, so it runs before the slot is emptied.
            // Clocks are filed under window numbers, hence the conversion of the stored index.
            RemoveRunningOverlay(held.m_id, WindowSlotNumber(index, bar));
            held = SHORTCUT_SLOT();
            SendShortcutChanged(index, bar);
        }
    }
    SHORTCUT_SLOT& entry = slots[static_cast<size_t>(target)];
    // The slot is emptied in any case, and filled again just for a real id. Id 0 is therefore the
    // way to clear a slot.
    entry = SHORTCUT_SLOT();
    if (id != 0) {
        entry.m_isSkill = static_cast<uint8_t>(kind);
        entry.m_id = id;
        entry.m_count = static_cast<int16_t>(level);
    }
    SendShortcutChanged(target, bar);
}

// Limited to a re-use time that is still running, so the clock of an entry that has ended is left
// alone.
void CClientState::RemoveRunningOverlay(int32_t skillId, int32_t slotPosition) {
    const uint32_t now = platform::GetClock().TimeGetTime();
    RemoveFirstBarClock(m_skillCooldownList, slotPosition, [&](const SkillCooldown& cooldown) {
        return cooldown.skillId == skillId && now < cooldown.endTime;
    });
}

// The reverse of ShortcutSlotWithPage: with a page shift of 1, stored index 13 leads back to
// window slot 4. Both must use the same shift and modulus to stay inverse.
int32_t CClientState::WindowSlotNumber(int32_t index, int32_t bar) const {
    return PositiveModulo(index - kSlotsPerPage * ShortcutPageShift(bar), kShortcutSlotCount);
}

// Works like SetShortCutSlot without pages or clocks: a duplicate in either quick slot goes first,
// then the target is written. Id 0 matches no slot and just empties the target. The game mode
// hears of quick slot 1 as slot 37 on bar 0.
void CClientState::SetQuickSlot(int32_t kind, int32_t id, int32_t level, int32_t quickSlot) {
    if (quickSlot < 0 || quickSlot >= kQuickSlotCount) return;
    for (int32_t number = 0; number < kQuickSlotCount; ++number) {
        if (!IsSameShortcutSkill(m_quickSlots[static_cast<size_t>(number)], kind, id, level, false)) continue;
        m_quickSlots[static_cast<size_t>(number)] = SHORTCUT_SLOT();
        SendShortcutChanged(kFirstQuickSlotNumber + number, 0);
    }
    SHORTCUT_SLOT& entry = m_quickSlots[static_cast<size_t>(quickSlot)];
    entry = SHORTCUT_SLOT();
    if (id != 0) {
        entry.m_isSkill = static_cast<uint8_t>(kind);
        entry.m_id = id;
        entry.m_count = static_cast<int16_t>(level);
    }
    SendShortcutChanged(kFirstQuickSlotNumber + quickSlot, 0);
}

// Like the other clearing functions below it, this empties the store without telling the game
// mode.
void CClientState::ClearShortcutSlots() { m_shortCutSlots.fill(SHORTCUT_SLOT()); }

void CClientState::ClearExtraShortcutSlots() { m_shortCutSlots2.fill(SHORTCUT_SLOT()); }

void CClientState::ClearShortcutSkillLevels() { m_shortcutSkillLevels.fill(0); }

void CClientState::ClearQuickSlots() { m_quickSlots.fill(SHORTCUT_SLOT()); }

// SetShortCutSlot takes a slot number as a window gives it and moves it by
// the bar's page shift, so each stored slot is handed over as the number
// that leads back to it.
void CClientState::ClearGuildSkillShortcuts() {
    for (int32_t bar = 0; bar < 2; ++bar) {
        const std::array<SHORTCUT_SLOT, kShortcutSlotCount>& slots =
            bar == 0 ? m_shortCutSlots : m_shortCutSlots2;
        for (int32_t index = 0; index < kShortcutSlotCount; ++index) {
            const SHORTCUT_SLOT& slot = slots[static_cast<size_t>(index)];
            // The kind is tested as well as the id, because an entry that is not a skill may carry
            // a number within 10000 to 10019.
            if (slot.m_isSkill == 0 || !IsGuildSkill(slot.m_id)) continue;
            // The kind is passed on although the id is 0: a kind other than 0 makes
            // SetShortCutSlot delete the clock on that slot too.
            SetShortCutSlot(slot.m_isSkill, 0, 0, WindowSlotNumber(index, bar), bar);
        }
    }
}

// Moves a name to a slot: every match on the current page is emptied first, then the target is
// written. The slot is an index over all pages, not a position on the page. The skill levels are
// not touched.
void CClientState::SetShortcutItemName(const char* name, int32_t slot) {
    const std::string text = name != nullptr ? name : "";
    const int32_t pageStart = m_shortcutPage * kSlotsPerPage;
    for (int32_t index = pageStart; index < pageStart + kSlotsPerPage && index < kShortcutSlotCount;
         ++index) {
        if (m_shortcutItemNames[static_cast<size_t>(index)] == text) {
            m_shortcutItemNames[static_cast<size_t>(index)] = kEmptyShortcutName;
        }
    }
    // Checked after the page was searched, so a slot outside the range still takes the name off
    // the current page.
    if (!IsValidShortcutSlot(slot)) return;
    m_shortcutItemNames[static_cast<size_t>(slot)] = text.empty() ? kEmptyShortcutName : text;
}

void CClientState::SetShortcutItem(const char* name, int32_t skillLevel, int32_t slot) {
    const std::string text = name != nullptr ? name : "";
    const int32_t pageStart = m_shortcutPage * kSlotsPerPage;
    for (int32_t index = pageStart; index < pageStart + kSlotsPerPage && index < kShortcutSlotCount;
         ++index) {
        const size_t at = static_cast<size_t>(index);
        // Name and level must both match, so the same skill can stay on the page at another level.
        if (m_shortcutItemNames[at] != text || m_shortcutSkillLevels[at] != skillLevel) continue;
        m_shortcutItemNames[at] = kEmptyShortcutName;
        m_shortcutSkillLevels[at] = 0;
    }
    if (!IsValidShortcutSlot(slot)) return;
    const size_t at = static_cast<size_t>(slot);
    m_shortcutItemNames[at] = text.empty() ? kEmptyShortcutName : text;
    // An emptied slot also loses its level, so that no level is left behind beside the empty name.
    m_shortcutSkillLevels[at] = text.empty() ? 0 : skillLevel;
}

void CClientState::SetShortcutSkillLevel(int32_t level, int32_t slot) {
    if (IsValidShortcutSlot(slot)) m_shortcutSkillLevels[static_cast<size_t>(slot)] = level;
}

void CClientState::ResetShortcutPageNames() {
    for (int32_t index = 0; index < kSlotsPerPage; ++index) {
        m_shortcutItemNames[static_cast<size_t>(index)] = kEmptyShortcutName;
    }
}

// A slot outside the range gives an empty string, whereas an emptied slot gives "nothing".
std::string CClientState::GetShortcutItemName(int32_t slot) const {
    if (!IsValidShortcutSlot(slot)) return std::string();
    return m_shortcutItemNames[static_cast<size_t>(slot)];
}

int32_t CClientState::GetShortcutSkillLevel(int32_t slot) const {
    if (!IsValidShortcutSlot(slot)) return 0;
    return m_shortcutSkillLevels[static_cast<size_t>(slot)];
}

void CClientState::RefreshSkillWindows() {
    g_windowMgr.SendMsgIfOpen(kClientStateSkillsNewSkillListWnd, kMsgRefresh);
    g_windowMgr.SendMsgIfOpen(kShortCutWnd, kMsgRefresh);
    g_windowMgr.SendMsgIfOpen(kQuickSlotWnd, kMsgRefresh);
}

void CClientState::RefreshHomunSkillWindows() {
    g_windowMgr.SendMsgIfOpen(kHomunSkillListWnd, kMsgRefresh);
    g_windowMgr.SendMsgIfOpen(kShortCutWnd, kMsgRefresh);
}

void CClientState::RefreshMercenarySkillWindows() {
    g_windowMgr.SendMsgIfOpen(kMercenarySkillListWnd, kMsgRefresh);
    g_windowMgr.SendMsgIfOpen(kShortCutWnd, kMsgRefresh);
}

// For a tree skill, takes back a raised level if the bundle reports one. A skill outside the tree
// is removed from the owned and the extra list. The windows are refreshed unless the extra list
// did not hold it.
void CClientState::UpdateSkillEntry(int32_t skillId) {
    if (CSkillInfo* treeSkill = m_skillBundle.FindSkill(skillId)) {
        const auto [raised, baseLevel] = m_skillBundle.GetOverrideBaseLevel(skillId);
        if (raised) treeSkill->m_level = baseLevel;
    } else {
        m_skillBundle.RemoveOwnedSkill(skillId);
        if (!m_skillBundle.RemoveExtraSkill(skillId)) return;
    }
    RefreshSkillWindows();
}
