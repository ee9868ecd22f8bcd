#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ByteStream.h"

// The tagged records of replay snapshots: a 16-bit record id, a 32-bit
// payload length and the payload, little-endian, one after another.

// A record without payload (begin and end markers).
void WriteReplayMarker(platform::ByteWriter& writer, uint16_t recordId);
// A record whose payload is `size` bytes of `value`, low byte first (1, 2 or 4).
void WriteReplayValue(platform::ByteWriter& writer, uint16_t recordId, uint32_t value, size_t size);
// A record whose payload is the bytes of `text` without terminator.
void WriteReplayText(platform::ByteWriter& writer, uint16_t recordId, const std::string& text);
// A record whose payload is `size` raw bytes.
void WriteReplayBytes(platform::ByteWriter& writer, uint16_t recordId, const uint8_t* bytes, size_t size);

// One record read back: its id and its payload inside the reader's bytes.
struct ReplayRecord {
    uint16_t id = 0;
    const uint8_t* payload = nullptr;
    size_t size = 0;
};

// Reads the next record; false when the bytes end before its header or its
// whole payload.
bool ReadReplayRecord(platform::ByteReader& reader, ReplayRecord& record);

// `current` with its low bytes replaced by the payload's bytes from `offset`
// on, little-endian, at most `width` (1 to 4) of them: a shorter payload
// leaves the upper bytes as they were, a longer one is cut to the width.
uint32_t ReplayPayloadOver(uint32_t current, const ReplayRecord& record, size_t width, size_t offset = 0);
