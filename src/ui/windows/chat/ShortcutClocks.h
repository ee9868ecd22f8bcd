#pragma once

#include <cstdint>
#include <list>

#include "app/ClientStateRecords.h"

// The cooldown clocks of the shortcut bar and the quick slots. Every running
// cooldown entry keeps one clock per slot of each window that shows its
// skill; the windows add the clocks while they draw and move or drop them
// when slots change.
namespace shortcutclock {

using TimerList = CooltimerList;

// The entry that covers every homunculus and mercenary skill.
inline constexpr int32_t kCompanionCooldown = 9999;
// The entry that covers every skill that is not a homunculus skill.
inline constexpr int32_t kSharedCooldown = 577;

// The skill id under which the cooldown of `skillId` is kept: 9999 for
// homunculus and mercenary skills, else the skill's own id.
int32_t CooldownKeyOf(int32_t skillId);
// True when the entry's re-use time is over at `now`.
bool HasEnded(const SkillCooldown& entry, uint32_t now);
// The entry kept under `key`, or null.
SkillCooldown* FindCooldown(std::list<SkillCooldown>& cooldowns, int32_t key);
// The clock of a slot in a list, or null.
CCooltimer* FindTimer(const TimerList& timers, int32_t slot);
// Drops the clock of `slot`; true when there was one.
bool RemoveTimer(TimerList& timers, int32_t slot);
// Drops the clock of `slot` from the first entry that has one.
void RemoveFirstBarTimer(std::list<SkillCooldown>& cooldowns, int32_t slot);
void RemoveFirstQuickTimer(std::list<SkillCooldown>& cooldowns, int32_t slot);
// Drops the bar clocks of every entry (the bar shows another bank).
void DropAllBarTimers(std::list<SkillCooldown>& cooldowns);
// True when the entry's clocks belong over a drawn slot of `skillId`.
bool CoversSkill(const SkillCooldown& entry, int32_t skillId);
// Adds a clock over every drawn slot that the entry covers and that has
// none yet.
void AddTimersForDrawnSlots(SkillCooldown& entry, TimerList& timers,
                            const std::list<ShortcutWindowEntry>& drawnSlots);
// Drops the entries whose re-use time is over, adds the clocks of the drawn
// slots to the entries' `timers` list and draws every clock of it, placed
// from the window's screen origin; `clipHeight` is the clock manager's
// clip value for the window.
void DrawCooldowns(std::list<SkillCooldown>& cooldowns, TimerList SkillCooldown::*timers,
                   const std::list<ShortcutWindowEntry>& drawnSlots, int32_t clipHeight, int32_t originX,
                   int32_t originY);
// Moves the clocks of the bar up by `rows` rows: display slot -= 9 x rows,
// y -= 33 x rows, wrapping below slot 0 to the bottom of the 36 slots.
void ShiftBarTimers(SkillCooldown& entry, int32_t rows);

}  // namespace shortcutclock
