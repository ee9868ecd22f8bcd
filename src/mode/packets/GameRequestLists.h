#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct SHORTCUT_SLOT;

// Builders of the map-server requests that carry their whole length or a
// record of several fields: each answers the bytes to send, id first,
// little-endian.
namespace gamerequestlist {

// The longest text an NPC text answer carries, without its NUL.
inline constexpr size_t kNpcTextLimit = 361;

// 0x01D5: an answer typed into an NPC dialog. {u16 length = 8 + text + 1,
// u32 NPC id, text with its NUL}; the text is cut at its first NUL and at
// kNpcTextLimit bytes.
std::vector<uint8_t> NpcTextAnswer(uint32_t npcId, std::string_view text);

// 0x0B21: one shortcut slot changed. {u16 bank (1 for bank 1, else 0), u16
// slot index, u8 kind, u32 id, u16 level}.
std::vector<uint8_t> ShortcutSlotChanged(int32_t bank, int32_t slotIndex, const SHORTCUT_SLOT& slot);

}  // namespace gamerequestlist
