/*
 * Turns the pseudo packets of a replay into typed events in two stages. ParseReplayEvent checks
 * the header and yields a view of the body; the parser for the event's kind then reads that body
 * from its start with a reader of its own. A body that ends too early gives nothing rather than a
 * half-filled result, while bytes after the last field are ignored. The view points into the
 * caller's packet, which must stay alive until the body is parsed; the parsed results hold copies.
 */
#include "mode/packets/ReplayEventPackets.h"

#include <algorithm>

#include "platform/ByteStream.h"

namespace {

// Id, kind and total length take two bytes each and the window id four: 2 + 2 + 2 + 4 = 10.
constexpr size_t kHeaderSize = 10;
constexpr size_t kTextFieldSize = 100;

// All kTextFieldSize bytes must be readable, so callers take the whole field from the reader
// first. Without a zero byte the text is the full 100 bytes.
std::string TextField(const uint8_t* bytes) {
    const uint8_t* end = std::find(bytes, bytes + kTextFieldSize, uint8_t{0});
    return std::string(bytes, end);
}

// On false the values before the short one are already stored, so callers discard the whole
// result.
bool ReadValues(platform::ByteReader& reader, int32_t (&values)[4]) {
    for (int32_t& value : values) {
        const std::optional<int32_t> read = reader.I32();
        if (!read) return false;
        value = *read;
    }
    return true;
}

}  // namespace

std::optional<ReplayEvent> ParseReplayEvent(const uint8_t* packet, size_t length) {
    if (packet == nullptr) return std::nullopt;
    platform::ByteReader reader(packet, length);
    const std::optional<uint16_t> id = reader.U16();
    const std::optional<uint16_t> kind = reader.U16();
    const std::optional<uint16_t> total = reader.U16();
    const std::optional<int32_t> windowId = reader.I32();
    // The window id is read last, so its presence vouches for the three fields before it. A total
    // of 26 leaves a 16-byte body, just what a click needs; a total of 10 leaves an empty one.
    if (!windowId || *id != kReplayEventPacket || *total < kHeaderSize || *total > length) return std::nullopt;
    return ReplayEvent{*kind, *windowId, packet + kHeaderSize, static_cast<size_t>(*total) - kHeaderSize};
}

std::optional<ReplayEventValues> ParseReplayClick(const ReplayEvent& event) {
    platform::ByteReader reader(event.body, event.bodySize);
    ReplayEventValues values;
    if (!ReadValues(reader, values.values)) return std::nullopt;
    return values;
}

std::optional<ReplayEventValues> ParseReplayMessage(const ReplayEvent& event) {
    platform::ByteReader reader(event.body, event.bodySize);
    ReplayEventValues values;
    if (!ReadValues(reader, values.values)) return std::nullopt;
    const std::optional<int32_t> message = reader.I32();
    if (!message) return std::nullopt;
    values.message = *message;
    return values;
}

std::optional<ReplayItemDrop> ParseReplayItemDrop(const ReplayEvent& event) {
    platform::ByteReader reader(event.body, event.bodySize);
    ReplayItemDrop drop;
    const std::optional<int32_t> x = reader.I32();
    const std::optional<int32_t> y = reader.I32();
    if (!y) return std::nullopt;
    drop.x = *x;
    drop.y = *y;
    DragRecord& drag = drop.drag;
    for (int32_t& value : drag.values) {
        const std::optional<int32_t> read = reader.I32();
        if (!read) return std::nullopt;
        value = *read;
    }
    const std::optional<uint8_t> flag = reader.U8();
    if (!flag) return std::nullopt;
    drag.flag = *flag;
    for (std::string& text : drag.texts) {
        const uint8_t* field = reader.Bytes(kTextFieldSize);
        if (field == nullptr) return std::nullopt;
        text = TextField(field);
    }
    // Each read runs only if the one before it succeeded, so the single test of optionCount covers
    // all four values dereferenced below.
    const std::optional<int32_t> extraValue = reader.I32();
    const uint8_t* slots = extraValue ? reader.Bytes(DragRecord::kSlotBytes) : nullptr;
    const std::optional<uint8_t> extraFlag = slots != nullptr ? reader.U8() : std::nullopt;
    const std::optional<int32_t> optionCount = extraFlag ? reader.I32() : std::nullopt;
    if (!optionCount) return std::nullopt;
    drag.extraValue = *extraValue;
    std::copy(slots, slots + DragRecord::kSlotBytes, drag.slots.begin());
    drag.extraFlag = *extraFlag;
    drag.optionCount = *optionCount;
    // The loop runs over the record's own options; optionCount is stored as read and does not
    // bound it.
    for (DragItemOption& option : drag.options) {
        const std::optional<int32_t> value = reader.I32();
        const std::optional<uint8_t> param = value ? reader.U8() : std::nullopt;
        if (!param) return std::nullopt;
        option.value = *value;
        option.param = *param;
    }
    return drop;
}

std::optional<ReplayTextEvent> ParseReplayText(const ReplayEvent& event) {
    platform::ByteReader reader(event.body, event.bodySize);
    ReplayTextEvent text;
    const std::optional<int32_t> value1 = reader.I32();
    if (!value1) return std::nullopt;
    text.value1 = *value1;
    // Other kinds leave value2 at 0, and their text starts at body offset 4 instead of 8.
    if (event.kind == kReplayEventText2) {
        const std::optional<int32_t> value2 = reader.I32();
        if (!value2) return std::nullopt;
        text.value2 = *value2;
    }
    const uint8_t* field = reader.Bytes(kTextFieldSize);
    if (field == nullptr) return std::nullopt;
    text.text = TextField(field);
    return text;
}
