/*
 * Writes and reads the id, length and payload records that snapshot chunks are made of. The write
 * functions share one header writer; a reader calls ReadReplayRecord in a loop and applies
 * payloads to existing values with ReplayPayloadOver.
 */
#include "net/ReplayRecords.h"

#include <algorithm>

namespace {

void WriteHeader(platform::ByteWriter& writer, uint16_t recordId, size_t size) {
    writer.U16(recordId);
    writer.U32(static_cast<uint32_t>(size));
}

}  // namespace

void WriteReplayMarker(platform::ByteWriter& writer, uint16_t recordId) { WriteHeader(writer, recordId, 0); }

void WriteReplayValue(platform::ByteWriter& writer, uint16_t recordId, uint32_t value, size_t size) {
    WriteHeader(writer, recordId, size);
    for (size_t i = 0; i < size; ++i) writer.U8(static_cast<uint8_t>(value >> (8 * i)));
}

void WriteReplayText(platform::ByteWriter& writer, uint16_t recordId, const std::string& text) {
    WriteReplayBytes(writer, recordId, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void WriteReplayBytes(platform::ByteWriter& writer, uint16_t recordId, const uint8_t* bytes, size_t size) {
    WriteHeader(writer, recordId, size);
    for (size_t i = 0; i < size; ++i) writer.U8(bytes[i]);
}

// The length is checked against the remaining bytes before the record is touched, so on false the
// record is unchanged, though the reader may have advanced. The payload is not copied and is valid
// only as long as the reader's bytes.
bool ReadReplayRecord(platform::ByteReader& reader, ReplayRecord& record) {
    const std::optional<uint16_t> id = reader.U16();
    const std::optional<uint32_t> size = id ? reader.U32() : std::nullopt;
    if (!size || *size > reader.Remaining()) return false;
    record.id = *id;
    record.size = *size;
    record.payload = reader.Bytes(*size);
    return true;
}

// With current 0x11223344, width 4 and payload AA BB the result is 0x1122BBAA. An offset at or
// past the payload's end returns current unchanged.
uint32_t ReplayPayloadOver(uint32_t current, const ReplayRecord& record, size_t width, size_t offset) {
    if (offset >= record.size) return current;
    const size_t count = std::min(width, record.size - offset);
    uint32_t value = current;
    for (size_t i = 0; i < count; ++i) {
        value &= ~(0xFFu << (8 * i));
        value |= static_cast<uint32_t>(record.payload[offset + i]) << (8 * i);
    }
    return value;
}
