/*
 * Builds the byte layouts that item lists share. A caller appends entries with WriteItemListEntry
 * to one writer, then hands the bytes to ItemListPacket, which puts the header in front. Whether a
 * kind has a wear location decides the entry's layout, so one list must not mix the two.
 */
#include "server/DemoItemEntries.h"

#include <utility>

namespace demo_server {

namespace {
constexpr uint8_t kListedIdentified = 1;
}  // namespace

bool IsWearableKind(const sample_world::SampleItemKind& kind) { return kind.location != 0; }

bool IsWearableKind(const sample_world::SampleItemKind* kind) {
    return kind != nullptr && IsWearableKind(*kind);
}

// Widened to 64 bits before multiplying, so a large count cannot overflow 32 bits.
int64_t ItemWeight(int32_t itemId, int64_t count) {
    const sample_world::SampleItemKind* kind = sample_world::FindSampleItem(itemId);
    return kind != nullptr ? int64_t{kind->weight} * count : 0;
}

void WriteEmptyCards(platform::ByteWriter& writer) {
    for (int slot = 0; slot < 4; ++slot) writer.U32(0);
}

void WriteItemListEntry(platform::ByteWriter& entries, const DemoListedItem& item,
                        const sample_world::SampleItemKind& kind) {
    entries.U16(static_cast<uint16_t>(item.index));
    entries.U32(static_cast<uint32_t>(item.itemId));
    entries.U8(kind.type);
    if (IsWearableKind(kind)) {
        entries.U32(kind.location);
        entries.U32(item.wornAt);
        entries.U8(item.refine);
        WriteEmptyCards(entries);
        entries.U32(0);  // never expires
        entries.U16(0);
        entries.U16(kind.look);
    } else {
        entries.U16(static_cast<uint16_t>(item.count));
        entries.U32(0);  // not worn
        WriteEmptyCards(entries);
        entries.U32(0);  // never expires
    }
    entries.U8(kListedIdentified);
}

// The length counts the whole packet, its 4 header bytes included: two 34-byte entries without
// blanks give 72.
std::vector<uint8_t> ItemListPacket(uint16_t packetId, size_t blankBytes,
                                    const std::vector<uint8_t>& entries) {
    platform::ByteWriter writer;
    writer.U16(packetId);
    writer.U16(static_cast<uint16_t>(4 + blankBytes + entries.size()));
    for (size_t byte = 0; byte < blankBytes; ++byte) writer.U8(0);
    writer.Append(entries);
    return std::move(writer.Bytes());
}

}  // namespace demo_server
