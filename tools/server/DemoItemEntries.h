#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ByteStream.h"
#include "sample_data/SampleItems.h"

namespace demo_server {

// One item as the client's item lists (bag, cart, storage) carry it.
struct DemoListedItem {
    int16_t index = 0;
    int32_t itemId = 0;
    int32_t count = 0;
    uint32_t wornAt = 0;
    uint8_t refine = 0;
};

// Wearable kinds go into the 41-byte lists, the others into the 34-byte ones.
bool IsWearableKind(const sample_world::SampleItemKind& kind);
// An unknown kind (null) is not wearable.
bool IsWearableKind(const sample_world::SampleItemKind* kind);

// The weight (tenths) of `count` items of `itemId`; 0 for a kind the sample
// world does not know.
int64_t ItemWeight(int32_t itemId, int64_t count);

// Four empty card slots.
void WriteEmptyCards(platform::ByteWriter& writer);

// Appends one entry, identified: 34 bytes for a stackable kind, 41 for a
// wearable one.
void WriteItemListEntry(platform::ByteWriter& entries, const DemoListedItem& item,
                        const sample_world::SampleItemKind& kind);

// A list packet: its id, its length, `blankBytes` zero bytes, the entries.
std::vector<uint8_t> ItemListPacket(uint16_t packetId, size_t blankBytes,
                                    const std::vector<uint8_t>& entries);

}  // namespace demo_server
