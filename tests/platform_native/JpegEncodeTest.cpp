#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/native/JpegImageCodec.h"

namespace {

// Blue, green, red bytes of a 0x00RRGGBB colour.
void PutColour(uint8_t* at, uint32_t colour) {
    at[0] = static_cast<uint8_t>(colour);
    at[1] = static_cast<uint8_t>(colour >> 8);
    at[2] = static_cast<uint8_t>(colour >> 16);
}

bool Near(uint8_t actual, uint8_t expected) { return std::abs(int{actual} - int{expected}) <= 6; }

// A 34 x 20 picture, red on the left half and blue on the right, in rows
// padded to 104 bytes (a screenshot's multiple of 4) with 0xEE in the padding.
TEST(JpegEncodeTest, PaddedBgrRowsRoundTripWithTheirSizeAndColours) {
    const int32_t width = 34;
    const int32_t height = 20;
    const size_t pitch = 104;
    std::vector<uint8_t> bgr(pitch * height, 0xEE);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            PutColour(bgr.data() + pitch * static_cast<size_t>(y) + static_cast<size_t>(x) * 3,
                      x < width / 2 ? 0xE02010 : 0x1030D0);
        }
    }
    platform::JpegImageCodec codec;
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(codec.EncodeJpeg(width, height, bgr.data(), pitch, 75, jpeg));
    ASSERT_GT(jpeg.size(), 2u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);

    platform::DecodedImage image;
    ASSERT_TRUE(codec.DecodeJpeg(jpeg.data(), jpeg.size(), image));
    EXPECT_EQ(image.width, width);
    EXPECT_EQ(image.height, height);
    // Away from the edge between the halves: red left, blue right (blue, green, red order).
    const uint8_t* left = image.bgr.data() + (10 * width + 4) * 3;
    const uint8_t* right = image.bgr.data() + (10 * width + 29) * 3;
    EXPECT_TRUE(Near(left[2], 0xE0) && Near(left[1], 0x20) && Near(left[0], 0x10))
        << int{left[2]} << " " << int{left[1]} << " " << int{left[0]};
    EXPECT_TRUE(Near(right[2], 0x10) && Near(right[1], 0x30) && Near(right[0], 0xD0))
        << int{right[2]} << " " << int{right[1]} << " " << int{right[0]};
}

TEST(JpegEncodeTest, BadSizesOrAShortPitchAreRefused) {
    platform::JpegImageCodec codec;
    std::vector<uint8_t> bgr(64 * 3, 0);
    std::vector<uint8_t> jpeg{1, 2, 3};
    EXPECT_FALSE(codec.EncodeJpeg(0, 1, bgr.data(), 3, 75, jpeg));
    EXPECT_TRUE(jpeg.empty());
    EXPECT_FALSE(codec.EncodeJpeg(8, -1, bgr.data(), 24, 75, jpeg));
    EXPECT_FALSE(codec.EncodeJpeg(8, 8, bgr.data(), 23, 75, jpeg));
    EXPECT_FALSE(codec.EncodeJpeg(8, 8, nullptr, 24, 75, jpeg));
    EXPECT_FALSE(codec.EncodeJpeg(9000, 9000, bgr.data(), 27000, 75, jpeg));
    // Out-of-range qualities are clamped, not refused.
    EXPECT_TRUE(codec.EncodeJpeg(8, 8, bgr.data(), 24, 500, jpeg));
}

}  // namespace
