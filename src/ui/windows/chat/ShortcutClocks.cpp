/*
 * Keeps the cooldown clocks drawn over shortcut slots in step with the running cooldown entries.
 * DrawCooldowns drives it: on each draw it erases ended entries, adds missing clocks for the drawn
 * slots and paints the list chosen by the member pointer. The bar and the quick slots have
 * separate lists inside the same entry, so erasing an entry drops the clocks of both. The remove
 * and shift functions adjust those lists when slots change between draws.
 */
#include "ui/windows/chat/ShortcutClocks.h"

#include "app/CClientState.h"
#include "data/CCooltimerMgr.h"

namespace shortcutclock {

namespace {

constexpr int32_t kBarSlotCount = 36;
constexpr int32_t kBarSlotsPerRow = 9;
constexpr int32_t kBarRowHeight = 33;

bool IsCompanionSkill(int32_t skillId) {
    const CClientState& state = GetClientState();
    return state.IsHomunSkill(skillId) || state.IsMercenarySkill(skillId);
}

// The member pointer selects the bar or quick list. The search ends at the first entry that had a
// clock on the slot; clocks of later entries on that slot stay.
void RemoveFirstTimer(std::list<SkillCooldown>& cooldowns, TimerList SkillCooldown::*timers, int32_t slot) {
    for (SkillCooldown& entry : cooldowns) {
        if (RemoveTimer(entry.*timers, slot)) return;
    }
}

}  // namespace

int32_t CooldownKeyOf(int32_t skillId) { return IsCompanionSkill(skillId) ? kCompanionCooldown : skillId; }

bool HasEnded(const SkillCooldown& entry, uint32_t now) {
    // Differences of the wrapping millisecond clock.
    return static_cast<int32_t>(now - entry.endTime) >= 0;
}

SkillCooldown* FindCooldown(std::list<SkillCooldown>& cooldowns, int32_t key) {
    for (SkillCooldown& entry : cooldowns) {
        if (entry.skillId == key) return &entry;
    }
    return nullptr;
}

CCooltimer* FindTimer(const TimerList& timers, int32_t slot) {
    for (const std::unique_ptr<CCooltimer>& timer : timers) {
        if (timer->GetSlotPosition() == slot) return timer.get();
    }
    return nullptr;
}

bool RemoveTimer(TimerList& timers, int32_t slot) { return RemoveClockOnSlot(timers, slot); }

void RemoveFirstBarTimer(std::list<SkillCooldown>& cooldowns, int32_t slot) {
    RemoveFirstTimer(cooldowns, &SkillCooldown::barTimers, slot);
}

void RemoveFirstQuickTimer(std::list<SkillCooldown>& cooldowns, int32_t slot) {
    RemoveFirstTimer(cooldowns, &SkillCooldown::quickTimers, slot);
}

void DropAllBarTimers(std::list<SkillCooldown>& cooldowns) {
    for (SkillCooldown& entry : cooldowns) entry.barTimers.clear();
}

bool CoversSkill(const SkillCooldown& entry, int32_t skillId) {
    const CClientState& state = GetClientState();
    if (entry.skillId == skillId) return true;
    // The shared entry covers mercenary skills too; only homunculus skills are left out.
    if (entry.skillId == kSharedCooldown && !state.IsHomunSkill(skillId)) return true;
    return entry.skillId == kCompanionCooldown && IsCompanionSkill(skillId);
}

void AddTimersForDrawnSlots(SkillCooldown& entry, TimerList& timers,
                            const std::list<ShortcutWindowEntry>& drawnSlots) {
    const auto total = static_cast<int32_t>(entry.endTime - entry.startTime);
    for (const ShortcutWindowEntry& drawn : drawnSlots) {
        if (!CoversSkill(entry, drawn.m_skillId)) continue;
        // This runs on every draw, so an existing clock is kept and not doubled.
        if (FindTimer(timers, drawn.m_slot) != nullptr) continue;
        // The clock starts at the entry's own start time, so one added late, after a bank change
        // for example, shows the right progress.
        timers.push_back(
            std::make_unique<CCooltimer>(drawn.m_slot, drawn.m_x, drawn.m_y, total, entry.startTime));
    }
}

void ShiftBarTimers(SkillCooldown& entry, int32_t rows) {
    for (std::unique_ptr<CCooltimer>& timer : entry.barTimers) {
        int32_t slot = timer->GetSlotPosition() - kBarSlotsPerRow * rows;
        int32_t y = timer->GetY() - kBarRowHeight * rows;
        // With rows = 1, slot 12 becomes 3 and y drops by 33; slot 3 becomes -6, wraps to 30 and
        // ends 99 pixels lower (-33 + 132). Only one wrap is applied, so rows must be from 0 to 4.
        if (slot < 0) {
            slot += kBarSlotCount;
            y += kBarRowHeight * (kBarSlotCount / kBarSlotsPerRow);
        }
        timer->SetSlotPosition(slot);
        timer->SetPosition(timer->GetX(), y);
    }
}

void DrawCooldowns(std::list<SkillCooldown>& cooldowns, TimerList SkillCooldown::*timers,
                   const std::list<ShortcutWindowEntry>& drawnSlots, int32_t clipHeight, int32_t originX,
                   int32_t originY) {
    CCooltimerMgr* clocks = CCooltimerMgr::GetInstance();
    const uint32_t now = CCooltimerMgr::Now();
    for (auto it = cooldowns.begin(); it != cooldowns.end();) {
        if (HasEnded(*it, now)) {
            // erase returns the next entry, so the loop must not advance again. Pointers from
            // FindCooldown to this entry are invalid afterwards.
            it = cooldowns.erase(it);
            continue;
        }
        TimerList& list = (*it).*timers;
        AddTimersForDrawnSlots(*it, list, drawnSlots);
        if (clocks != nullptr) {
            for (const std::unique_ptr<CCooltimer>& timer : list)
                clocks->DrawClock(0, 0, 12, 12, timer.get(), clipHeight, originX, originY);
        }
        ++it;
    }
}

}  // namespace shortcutclock
