#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/ItemRecord.h"

// The entry layouts of the server's item lists (inventory, equipment, cart,
// storage and the inspected character's equipment) and how one entry fills
// an ITEM_RECORD. Entries follow each other without gaps; numbers are
// little-endian. Every entry starts with the signed 16-bit index and the
// 32-bit item id.
enum class ItemEntryFormat : uint8_t {
    // 12 bytes: type, identified, signed 16-bit count, 16-bit wear location.
    Simple12,
    // Simple12 and four cards: 28 bytes.
    Carded28,
    // Carded28 and the expiry time: 32 bytes.
    Expiring32,
    // 32 bytes: type, signed 16-bit count, 16-bit wear location, cards,
    // expiry, flags (bit 0 identified, bit 1 favourite tab).
    Flagged32,
    // 30 bytes: type, identified, 16-bit location, 16-bit wear location,
    // damaged, refine, cards.
    Equip30,
    // Equip30 and the expiry time: 34 bytes.
    Equip34,
    // Equip34, the bind-on-equip word and the look id: 38 bytes.
    Equip38,
    // 37 bytes: 16-bit locations, refine, cards, expiry, bind word, look id,
    // flags (bit 0 identified, bit 1 damaged, bit 2 favourite tab).
    Equip37,
    // As Equip37 with 32-bit locations: 41 bytes.
    Equip41,
    // Equip41 with five random options before the flags: 67 bytes.
    Equip67,
    // 34 bytes: type, signed 16-bit count, 32-bit wear location, cards,
    // expiry, flags (bit 0 identified, bit 1 favourite tab).
    Normal34,
};

// The size of one entry of the format.
size_t ItemEntrySize(ItemEntryFormat format);

// True for the formats of wearable items: their records always count 1.
bool IsEquipEntryFormat(ItemEntryFormat format);

// A fresh record filled from the entry at `entry`, which holds at least
// ItemEntrySize(format) bytes. The location is the mask of the slots the
// item can be worn in (m_wearMask), the wear location the mask it is worn in
// now (m_location). Fields the format does not carry keep the values of a
// fresh record. Random options: the entries whose id is not 0, in slot
// order (ITEM_RECORD::SetRandomOptions).
ITEM_RECORD DecodeItemEntry(ItemEntryFormat format, const uint8_t* entry);

// The records of the whole entries of a list packet of `length` bytes whose
// entries start at `firstEntryAt`: (length - firstEntryAt) / entry size of
// them; the bytes of a last partial entry are ignored. None for a packet
// shorter than `firstEntryAt`.
std::vector<ITEM_RECORD> DecodeItemEntries(ItemEntryFormat format, const uint8_t* packet, int32_t length,
                                           size_t firstEntryAt);

// Why an entry is refused by the list handlers: nothing for a good entry.
// An entry is refused when its index is below 1 (an index of 0 is the empty
// record of a failed look-up), its count is negative, or its item id is
// refused (FindItemIdFault).
std::optional<const char*> FindItemEntryFault(const ITEM_RECORD& record);

// Why the item id of a record from a packet is refused: nothing for an id of
// the item table. An id of 0 or below (or one that does not fit a signed
// 32-bit number) and an id the table does not know are refused: a window
// would look up pictures for an item that does not exist.
std::optional<const char*> FindItemIdFault(const ITEM_RECORD& record);

// Writes the log line of an entry that a list packet's handler leaves out.
void LogRefusedItemEntry(uint16_t packetId, const ITEM_RECORD& record, const char* reason);

// True when the record's item id is not refused; otherwise the entry's log
// line is written. For the shop and trade lists, which leave such entries out.
bool AcceptsItemId(uint16_t packetId, const ITEM_RECORD& record);
