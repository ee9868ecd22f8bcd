#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One tagged byte block of window save data and replay snapshots: the
// 16-bit tag, the 32-bit payload length, then the payload (little-endian).
std::vector<uint8_t> MakeTaggedBlock(uint16_t tag, const std::vector<uint8_t>& payload);

// A block read back: its tag and where its payload lies in the read bytes.
struct TaggedBlockView {
    uint16_t tag = 0;
    const uint8_t* payload = nullptr;
    size_t size = 0;

    // The payload as text, cut at its first zero byte and at `maxBytes`.
    std::string Text(size_t maxBytes) const;
    // The payload's first `width` bytes (1, 2 or 4) as a little-endian
    // number; missing bytes count as 0 and bytes beyond `width` are ignored.
    uint32_t Number(size_t width) const;
};

// The blocks of `bytes` in order. Reading stops before a block whose header
// or payload would pass the end, so a damaged snapshot yields its whole
// blocks only.
std::vector<TaggedBlockView> ReadTaggedBlocks(const uint8_t* bytes, size_t length);
