/*
 * Writes and reads tagged byte blocks with a six-byte header. The views returned by
 * ReadTaggedBlocks point into the input, so those bytes must stay alive while Text or Number is
 * used.
 */
#include "ui/windows/basic/TaggedBlock.h"

#include <algorithm>

#include "platform/ByteStream.h"

namespace {

constexpr size_t kTaggedBlockHeaderSize = 6;

}  // namespace

std::vector<uint8_t> MakeTaggedBlock(uint16_t tag, const std::vector<uint8_t>& payload) {
    platform::ByteWriter writer;
    writer.U16(tag);
    writer.U32(static_cast<uint32_t>(payload.size()));
    std::vector<uint8_t> block = writer.Bytes();
    block.insert(block.end(), payload.begin(), payload.end());
    return block;
}

std::string TaggedBlockView::Text(size_t maxBytes) const {
    const size_t limit = std::min(size, maxBytes);
    size_t length = 0;
    while (length < limit && payload[length] != 0) ++length;
    return std::string(reinterpret_cast<const char*>(payload), length);
}

uint32_t TaggedBlockView::Number(size_t width) const {
    uint32_t value = 0;
    // Capping at four bytes keeps each shift below 32. The payload 34 12 with width 4 uses two
    // bytes and gives 0x1234.
    const size_t used = std::min({size, width, sizeof(uint32_t)});
    for (size_t i = 0; i < used; ++i) value |= static_cast<uint32_t>(payload[i]) << (8 * i);
    return value;
}

std::vector<TaggedBlockView> ReadTaggedBlocks(const uint8_t* bytes, size_t length) {
    std::vector<TaggedBlockView> blocks;
    if (bytes == nullptr) return blocks;
    size_t at = 0;
    // The position never passes the length, so this subtraction cannot wrap: the header is checked
    // here and the payload below before either is stepped over.
    while (length - at >= kTaggedBlockHeaderSize) {
        const uint8_t* header = bytes + at;
        const uint16_t tag = static_cast<uint16_t>(header[0] | header[1] << 8);
        const uint32_t size = static_cast<uint32_t>(header[2]) | static_cast<uint32_t>(header[3]) << 8 |
                              static_cast<uint32_t>(header[4]) << 16 | static_cast<uint32_t>(header[5]) << 24;
        at += kTaggedBlockHeaderSize;
        if (size > length - at) break;
        blocks.push_back({tag, bytes + at, size});
        at += size;
    }
    return blocks;
}
