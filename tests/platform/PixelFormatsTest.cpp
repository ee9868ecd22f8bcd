/*
 * Checks conversion between packed pixels and ARGB8888 colours in both directions. One table of
 * exact pairs is run each way, picked lossy colours show what narrowing drops, and a full sweep of
 * 16-bit values shows that widening and narrowing again loses nothing. The last tests cover how a
 * mask becomes a shift and a width, and which formats are accepted.
 */
#include <gtest/gtest.h>

#include "platform/PixelFormats.h"

namespace {

using platform::ArgbToPixel;
using platform::PixelFormat;
using platform::PixelToArgb;

// Widening also fills the low bits of a channel: in 565 grey 0x8410, the five-bit 0x10 becomes
// 0x84 and the six-bit 0x20 becomes 0x82.
struct ConversionCase {
    const char* name;
    PixelFormat format;
    uint32_t pixel;
    uint32_t argb;
};

// Pixels and the ARGB8888 colours they stand for; each also converts back exactly.
const ConversionCase kExactCases[] = {
    {"1555 opaque magenta", platform::kFormatArgb1555, 0xFC1F, 0xFFFF00FF},
    {"1555 red without alpha", platform::kFormatArgb1555, 0x7C00, 0x00FF0000},
    {"1555 ones", platform::kFormatArgb1555, 0x0421, 0x00080808},
    {"4444 mixed", platform::kFormatArgb4444, 0x8135, 0x88113355},
    {"4444 white", platform::kFormatArgb4444, 0xFFFF, 0xFFFFFFFF},
    {"565 red", platform::kFormatRgb565, 0xF800, 0xFFFF0000},
    {"565 green", platform::kFormatRgb565, 0x07E0, 0xFF00FF00},
    {"565 blue", platform::kFormatRgb565, 0x001F, 0xFF0000FF},
    {"565 grey", platform::kFormatRgb565, 0x8410, 0xFF848284},
    {"bgr565 red in the low bits", platform::kFormatBgr565, 0x001F, 0xFFFF0000},
    {"8888", platform::kFormatArgb8888, 0x12345678, 0x12345678},
    {"xrgb8888 reads opaque", platform::kFormatXrgb8888, 0x00345678, 0xFF345678},
};

TEST(PixelFormatsTest, ConvertsKnownPixelsBothWays) {
    for (const ConversionCase& c : kExactCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PixelToArgb(c.format, c.pixel), c.argb);
        EXPECT_EQ(ArgbToPixel(c.format, c.argb), c.pixel);
    }
}

TEST(PixelFormatsTest, NarrowingKeepsTheTopBitsOfEachChannel) {
    EXPECT_EQ(ArgbToPixel(platform::kFormatArgb4444, 0x80123456), 0x8135u);
    // Alpha 0x80 keeps its top bit; 0x12, 0x34 and 0x56 shifted right by 3 give 2, 6 and 10,
    // packed as 0x8000 + 0x800 + 0xC0 + 0xA.
    EXPECT_EQ(ArgbToPixel(platform::kFormatArgb1555, 0x80123456), 0x88CAu);
    // Alpha 0x7F is just below the threshold, so the single alpha bit stays clear.
    EXPECT_EQ(ArgbToPixel(platform::kFormatArgb1555, 0x7FFFFFFF), 0x7FFFu);
    EXPECT_EQ(ArgbToPixel(platform::kFormatRgb565, 0x00808080), 0x8410u);
    EXPECT_EQ(ArgbToPixel(platform::kFormatXrgb8888, 0x12345678), 0x00345678u);
    // A format without alpha leaves its spare bit at zero, even for an opaque colour.
    EXPECT_EQ(ArgbToPixel(platform::kFormatXrgb1555, 0xFFFFFFFF), 0x7FFFu);
}

TEST(PixelFormatsTest, EverySixteenBitPixelSurvivesARoundTrip) {
    for (const PixelFormat& format : {platform::kFormatArgb1555, platform::kFormatArgb4444,
                                      platform::kFormatRgb565, platform::kFormatBgr565}) {
        for (uint32_t pixel = 0; pixel <= 0xFFFF; ++pixel) {
            ASSERT_EQ(ArgbToPixel(format, PixelToArgb(format, pixel)), pixel) << std::hex << pixel;
        }
    }
}

TEST(PixelFormatsTest, DescribesChannelMasks) {
    EXPECT_EQ(platform::DescribeChannel(0x07E0).shift, 5u);
    EXPECT_EQ(platform::DescribeChannel(0x07E0).width, 6u);
    EXPECT_EQ(platform::DescribeChannel(0xFF000000).shift, 24u);
    EXPECT_EQ(platform::DescribeChannel(0xFF000000).width, 8u);
    // An empty mask means the channel is absent, which must give width 0.
    EXPECT_EQ(platform::DescribeChannel(0).width, 0u);
}

TEST(PixelFormatsTest, OnlySixteenAndThirtyTwoBitFormatsAreSupported) {
    EXPECT_TRUE(platform::IsSupportedPixelFormat(platform::kFormatRgb565));
    EXPECT_TRUE(platform::IsSupportedPixelFormat(platform::kFormatXrgb8888));
    EXPECT_FALSE(platform::IsSupportedPixelFormat(PixelFormat{24, 0xFF0000, 0xFF00, 0xFF, 0}));
    EXPECT_FALSE(platform::IsSupportedPixelFormat(PixelFormat{}));
}

}  // namespace
