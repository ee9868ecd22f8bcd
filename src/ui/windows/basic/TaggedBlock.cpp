#include "ui/windows/basic/TaggedBlock.h"

#include "platform/ByteStream.h"

std::vector<uint8_t> MakeTaggedBlock(uint16_t tag, const std::vector<uint8_t>& payload) {
    platform::ByteWriter writer;
    writer.U16(tag);
    writer.U32(static_cast<uint32_t>(payload.size()));
    std::vector<uint8_t> block = writer.Bytes();
    block.insert(block.end(), payload.begin(), payload.end());
    return block;
}
