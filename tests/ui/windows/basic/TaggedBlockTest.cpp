/*
 * Checks the byte form of tagged blocks: a 16-bit tag, a 32-bit length, then the payload, with
 * both numbers little-endian. MakeTaggedBlock writes one block, and ReadTaggedBlocks splits a
 * buffer into views that read their payload as text or as a number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/basic/TaggedBlock.h"

namespace {

TEST(TaggedBlockTest, TheTagAndTheLengthComeBeforeThePayload) {
    // 22353 is 0x5751, so 0x51 comes first. An empty payload still has its six header bytes.
    EXPECT_EQ(MakeTaggedBlock(22353, {}), (std::vector<uint8_t>{0x51, 0x57, 0, 0, 0, 0}));
    EXPECT_EQ(MakeTaggedBlock(0x1234, {7, 8, 9}), (std::vector<uint8_t>{0x34, 0x12, 3, 0, 0, 0, 7, 8, 9}));
    const std::vector<uint8_t> big(300, 0xAB);
    const std::vector<uint8_t> block = MakeTaggedBlock(13002, big);
    // Six header bytes plus 300. The length 300 is 0x012C, stored as 2C 01.
    ASSERT_EQ(block.size(), 306u);
    EXPECT_EQ(block[2], 0x2C);
    EXPECT_EQ(block[3], 0x01);
    EXPECT_EQ(block[305], 0xAB);
}

TEST(TaggedBlockTest, ReadingStopsBeforeABlockThatPassesTheEnd) {
    // {1: "ab"}, {2: none}, then a header claiming 9 bytes with 2 left.
    const std::vector<uint8_t> bytes = {1, 0, 2, 0, 0, 0, 'a', 'b', 2, 0, 0, 0, 0, 0, 3, 0, 9, 0, 0, 0, 'x', 'y'};
    const std::vector<TaggedBlockView> blocks = ReadTaggedBlocks(bytes.data(), bytes.size());
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].tag, 1);
    EXPECT_EQ(blocks[0].Text(259), "ab");
    EXPECT_EQ(blocks[1].tag, 2);
    EXPECT_EQ(blocks[1].size, 0u);
    // A header cut short and a length near the top of 32 bits read nothing.
    EXPECT_TRUE(ReadTaggedBlocks(bytes.data(), 5).empty());
    // In 32-bit arithmetic this length plus the six header bytes would wrap to 5 and seem to fit
    // into the 7 bytes.
    const std::vector<uint8_t> huge = {1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0};
    EXPECT_TRUE(ReadTaggedBlocks(huge.data(), huge.size()).empty());
    EXPECT_TRUE(ReadTaggedBlocks(nullptr, 10).empty());
}

TEST(TaggedBlockTest, PayloadsReadAsBoundedTextAndLittleEndianNumbers) {
    const std::vector<uint8_t> bytes = {9, 0, 5, 0, 0, 0, 'n', 'a', 0, 'z', 'z'};
    const TaggedBlockView block = ReadTaggedBlocks(bytes.data(), bytes.size()).at(0);
    // Text ends at the zero byte, although the payload goes on, or at the given limit if that
    // comes first.
    EXPECT_EQ(block.Text(259), "na");
    EXPECT_EQ(block.Text(1), "n");
    // 'n' is 0x6E and 'a' is 0x61; the first byte is the lowest.
    EXPECT_EQ(block.Number(2), 0x616Eu);
    EXPECT_EQ(block.Number(1), 0x6Eu);
    // Missing bytes count as 0.
    const std::vector<uint8_t> shortBlock = {9, 0, 1, 0, 0, 0, 0x2A};
    EXPECT_EQ(ReadTaggedBlocks(shortBlock.data(), shortBlock.size()).at(0).Number(4), 0x2Au);
}

}  // namespace
