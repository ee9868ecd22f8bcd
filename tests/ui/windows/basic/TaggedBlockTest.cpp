#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ui/windows/basic/TaggedBlock.h"

namespace {

TEST(TaggedBlockTest, TheTagAndTheLengthComeBeforeThePayload) {
    EXPECT_EQ(MakeTaggedBlock(22353, {}), (std::vector<uint8_t>{0x51, 0x57, 0, 0, 0, 0}));
    EXPECT_EQ(MakeTaggedBlock(0x1234, {7, 8, 9}), (std::vector<uint8_t>{0x34, 0x12, 3, 0, 0, 0, 7, 8, 9}));
    const std::vector<uint8_t> big(300, 0xAB);
    const std::vector<uint8_t> block = MakeTaggedBlock(13002, big);
    ASSERT_EQ(block.size(), 306u);
    EXPECT_EQ(block[2], 0x2C);
    EXPECT_EQ(block[3], 0x01);
    EXPECT_EQ(block[305], 0xAB);
}

}  // namespace
