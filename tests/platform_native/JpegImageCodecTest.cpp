/*
 * Encodes small pictures in memory with libjpeg, decodes them through JpegImageCodec and compares
 * size and colours within a tolerance. The damage cases start from the same red and blue picture,
 * spoil its bytes with one function per case and expect a refusal that also empties the output
 * image.
 */
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/native/JpegImageCodec.h"

namespace {

// A JPEG made with libjpeg from rows of interleaved samples (3 a pixel for
// colour, 1 for grey), at the best quality.
std::vector<uint8_t> EncodeJpeg(int width, int height, const std::vector<uint8_t>& samples, bool grey) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager must be in place before jpeg_create_compress, which already reports
    // through it. The standard one exits the process on a fatal error, so a failed encode ends the
    // whole test program.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer itself; pointer and size are final only after
    // jpeg_finish_compress, and the caller must free the memory.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality comes after, or the
    // defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t stride = static_cast<size_t>(width) * info.input_components;
    while (info.next_scanline < info.image_height) {
        // libjpeg wants a non-const row but only reads it. Each write advances next_scanline,
        // which ends the loop.
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + stride * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// A 16 x 8 picture: the left half red, the right half blue (RGB samples).
std::vector<uint8_t> RedBlueSamples() {
    std::vector<uint8_t> samples;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The halves meet at x = 8, on the border between two 8 x 8 JPEG blocks.
            const bool left = x < 8;
            samples.insert(samples.end(),
                           {static_cast<uint8_t>(left ? 250 : 0), 0, static_cast<uint8_t>(left ? 0 : 250)});
        }
    }
    return samples;
}

void ExpectNear(const platform::DecodedImage& image, int x, int y, int blue, int green, int red) {
    // Rows have no padding: in a 16-pixel-wide image, pixel (15, 7) starts at (7 * 16 + 15) * 3 =
    // 381, the last three of 384 bytes.
    const size_t at = (static_cast<size_t>(y) * image.width + x) * 3;
    // JPEG is lossy even at quality 100, so each channel may be off by up to 6.
    EXPECT_NEAR(image.bgr[at], blue, 6) << "blue at " << x << "," << y;
    EXPECT_NEAR(image.bgr[at + 1], green, 6) << "green at " << x << "," << y;
    EXPECT_NEAR(image.bgr[at + 2], red, 6) << "red at " << x << "," << y;
}

TEST(JpegImageCodecTest, DecodesColourToBlueGreenRedRowsTopFirst) {
    const std::vector<uint8_t> jpeg = EncodeJpeg(16, 8, RedBlueSamples(), false);
    platform::JpegImageCodec codec;
    platform::DecodedImage image;
    ASSERT_TRUE(codec.DecodeJpeg(jpeg.data(), jpeg.size(), image));
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 8);
    ASSERT_EQ(image.bgr.size(), 16u * 8u * 3u);
    ExpectNear(image, 0, 0, 0, 0, 250);
    ExpectNear(image, 15, 7, 250, 0, 0);
}

TEST(JpegImageCodecTest, DecodesGreyToEqualChannels) {
    std::vector<uint8_t> samples(8 * 8);
    // The first 32 samples are the top four rows of eight, so the two corners checked below fall
    // in different shades.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = i < 32 ? 40 : 200;
    const std::vector<uint8_t> jpeg = EncodeJpeg(8, 8, samples, true);
    platform::JpegImageCodec codec;
    platform::DecodedImage image;
    ASSERT_TRUE(codec.DecodeJpeg(jpeg.data(), jpeg.size(), image));
    ASSERT_EQ(image.bgr.size(), 8u * 8u * 3u);
    ExpectNear(image, 0, 0, 40, 40, 40);
    ExpectNear(image, 7, 7, 200, 200, 200);
}

// The size of the picture in the start-of-frame segment (marker FF C0):
// height then width, big-endian, after length and precision.
void PatchFrameSize(std::vector<uint8_t>& jpeg, uint16_t width, uint16_t height) {
    // Stopping at i + 8 keeps the last patched byte inside the data. The size starts at i + 5: two
    // marker bytes, two of length and one of precision come before it. A height of 60000 is
    // 0xEA60, written as EA then 60.
    for (size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = static_cast<uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<uint8_t>(height);
            jpeg[i + 7] = static_cast<uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<uint8_t>(width);
            return;
        }
    }
    ADD_FAILURE() << "no start-of-frame marker";
}

struct DamagedCase {
    const char* what;
    void (*damage)(std::vector<uint8_t>&);
};

class JpegImageCodecDamageTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(JpegImageCodecDamageTest, FailsCleanlyAndLeavesNoPicture) {
    std::vector<uint8_t> jpeg = EncodeJpeg(16, 8, RedBlueSamples(), false);
    GetParam().damage(jpeg);
    platform::JpegImageCodec codec;
    platform::DecodedImage image;
    // Stale contents are put in first, so the checks below show that a failed decode clears them.
    image.width = 3;
    image.bgr.assign(9, 1);
    EXPECT_FALSE(codec.DecodeJpeg(jpeg.data(), jpeg.size(), image));
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    EXPECT_TRUE(image.bgr.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JpegImageCodecDamageTest,
    ::testing::Values(
        DamagedCase{"CutInHalf", [](std::vector<uint8_t>& jpeg) { jpeg.erase(jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2), jpeg.end()); }},
        DamagedCase{"CutBeforeTheEndMarker",
                    [](std::vector<uint8_t>& jpeg) { jpeg.erase(jpeg.end() - 40, jpeg.end()); }},
        DamagedCase{"OnlyTheStartMarker", [](std::vector<uint8_t>& jpeg) { jpeg.resize(2); }},
        DamagedCase{"NotAJpeg", [](std::vector<uint8_t>& jpeg) { jpeg.assign(64, 0x5A); }},
        DamagedCase{"Empty", [](std::vector<uint8_t>& jpeg) { jpeg.clear(); }},
        DamagedCase{"HugeFrameSize", [](std::vector<uint8_t>& jpeg) { PatchFrameSize(jpeg, 60000, 60000); }},
        DamagedCase{"ZeroWidth", [](std::vector<uint8_t>& jpeg) { PatchFrameSize(jpeg, 0, 8); }}),
    [](const ::testing::TestParamInfo<DamagedCase>& param) { return std::string(param.param.what); });

}  // namespace
