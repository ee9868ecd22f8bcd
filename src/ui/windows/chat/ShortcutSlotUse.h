#pragma once

#include <cstdint>

class CSkillInfo;

// What the shortcut bar and the quick slots share: the character options
// they read, the game-mode requests they send and how a slot is used.
namespace shortcutslot {

// Character options: the counter of skill 2036 (4), slot use held back
// while at least 1 (5), the shown bar bank (10).
inline constexpr int32_t kOptionSkillCounter = 4;
inline constexpr int32_t kOptionUseHeld = 5;
inline constexpr int32_t kOptionBank = 10;

// Game-mode messages.
inline constexpr int32_t kModeEquip = 19;
inline constexpr int32_t kModeBeforeAmmunition = 20;
inline constexpr int32_t kModeUseItem = 27;
inline constexpr int32_t kModeEquipAmmunition = 87;
inline constexpr int32_t kModeUseSkill = 113;

// The skill that counts its uses in option 4 instead of sending the queued
// state request; the item that asks before it is used.
inline constexpr int32_t kCountingSkill = 2036;
inline constexpr int32_t kConfirmedItem = 12802;
// The drag source kind of the shop windows, whose items no slot takes.
inline constexpr int32_t kShopDragSource = 6;

int32_t CharOption(int32_t index);
// Sends a request to the game mode, when one runs.
void SendToGameMode(int32_t message, intptr_t a1 = 0, intptr_t a2 = 0);

// A skill's record that a bar slot may draw, drag and use at `level`:
// valid, learned and at least at that level.
bool IsUsableAt(const CSkillInfo& skill, int32_t level);
// True for the item kinds a slot takes.
bool AcceptsItemKind(int32_t type, int32_t wearMask);
// Uses the inventory item of `itemId` as a slot does. The quick slots pass
// `fromQuickSlot`: they send message 20 (15) ahead of the ammunition request
// and do not ask before item 12802.
void UseItemSlot(int32_t itemId, bool fromQuickSlot);

}  // namespace shortcutslot
