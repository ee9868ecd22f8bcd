/*
 * Fills surfaces with pictures whose colours encode their own coordinates, then reads single
 * pixels back to learn which source pixel landed where. Pictures go in through Update and are
 * checked either on the surface itself or, after a draw, on the back buffer. The tests on 32-bit
 * pixels mask out the top byte before comparing, while the 16-bit test compares the whole packed
 * value. The last test needs the shared device to be closed, so it uses no fixture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CSurface.h"
#include "support/GraphicsFixture.h"

namespace {

constexpr uint32_t kMagenta = 0xFFFF00FF;

class CSurfaceTest : public testkit::GraphicsFixture {};

// A picture whose pixel value tells its position: 0xFF00YYXX.
std::vector<uint32_t> PositionPicture(int32_t width, int32_t height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Both coordinates must stay below 256, or x would spill into the byte that holds y.
            // Pixel (3, 2) becomes 0xFF000203.
            pixels[static_cast<size_t>(y * width + x)] = 0xFF000000u | static_cast<uint32_t>(y << 8 | x);
        }
    }
    return pixels;
}

TEST_F(CSurfaceTest, RoundsTheSizeUpToMultiplesOfFourWithAMagentaKey) {
    CSurface surface(13, 7);
    EXPECT_EQ(surface.GetWidth(), 16);
    EXPECT_EQ(surface.GetHeight(), 8);
    ASSERT_NE(surface.GetDeviceSurface(), nullptr);
    EXPECT_EQ(surface.GetDeviceSurface()->GetWidth(), 16);
    EXPECT_EQ(surface.GetDeviceSurface()->GetHeight(), 8);
    EXPECT_TRUE(surface.GetDeviceSurface()->HasColourKey());
}

TEST_F(CSurfaceTest, UpdateCopies32BitPixelsWithAPitch) {
    CSurface surface(8, 8);
    const std::vector<uint32_t> pixels = PositionPicture(6, 3);
    // The last argument is the source row length in pixels, here 6 although only 4 columns are
    // copied. Surface pixel (4, 4) is therefore source (3, 2), index 2 * 6 + 3 = 15; stepping by
    // the copied width would reach index 11, which is (5, 1).
    surface.Update(1, 2, 4, 3, pixels.data(), false, 6);
    EXPECT_EQ(ReadPixel(*surface.GetDeviceSurface(), 1, 2) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(ReadPixel(*surface.GetDeviceSurface(), 4, 4) & 0xFFFFFF, 0x000203u);
}

TEST_F(CSurfaceTest, ClearFillsWithTheColour) {
    CSurface surface(8, 8);
    // The last two numbers are an exclusive right and bottom, not a size: (3, 3) is filled and (4,
    // 4) is not.
    const platform::SurfaceRect rect{2, 2, 4, 4};
    surface.Clear(nullptr, 0x00000000);
    surface.Clear(&rect, 0xFF102030);
    EXPECT_EQ(ReadPixel(*surface.GetDeviceSurface(), 3, 3) & 0xFFFFFF, 0x102030u);
    EXPECT_EQ(ReadPixel(*surface.GetDeviceSurface(), 4, 4) & 0xFFFFFF, 0u);
}

TEST_F(CSurfaceTest, DrawLeftOfTheScreenShowsTheRightPartOnly) {
    CSurface surface(32, 4);
    const std::vector<uint32_t> pixels = PositionPicture(32, 4);
    surface.Update(0, 0, 32, 4, pixels.data(), false, 0);
    GetC3dDevice().ClearTarget(0);
    // Screen column c shows picture column c + 10, so the 32 columns end at screen column 21.
    // Column 22 keeps the cleared background.
    surface.Draw(-10, 5, 32, 4, 0xFFFFFFFF);
    platform::Surface& back = Device().GetBackBuffer();
    EXPECT_EQ(ReadPixel(back, 0, 5) & 0xFFFFFF, 0x00000Au);   // column 10 of the picture
    EXPECT_EQ(ReadPixel(back, 21, 8) & 0xFFFFFF, 0x00031Fu);  // its last column
    EXPECT_EQ(ReadPixel(back, 22, 5) & 0xFFFFFF, 0u);
}

TEST_F(CSurfaceTest, DrawIsClippedAtTheRightAndBottomEdges) {
    CSurface surface(16, 16);
    const std::vector<uint32_t> pixels = PositionPicture(16, 16);
    surface.Update(0, 0, 16, 16, pixels.data(), false, 0);
    // Only 10 columns and 10 rows fit on the screen, so its last pixel shows picture pixel (9, 9).
    surface.Draw(630, 470, 16, 16, 0xFFFFFFFF);
    EXPECT_EQ(ReadPixel(Device().GetBackBuffer(), 639, 479) & 0xFFFFFF, 0x000909u);
    surface.Draw(700, 0, 16, 16, 0xFFFFFFFF);  // wholly outside: nothing
}

TEST_F(CSurfaceTest, DrawKeepsTheScreenUnderMagentaPixels) {
    CSurface surface(4, 4);
    std::vector<uint32_t> pixels(16, 0xFF00FF00);
    // Index 5 in a picture 4 wide is pixel (1, 1), where the blue background must remain.
    pixels[5] = kMagenta;
    surface.Update(0, 0, 4, 4, pixels.data(), false, 0);
    GetC3dDevice().ClearTarget(0x000000FF);
    surface.Draw(0, 0, 4, 4, 0xFFFFFFFF);
    EXPECT_EQ(ReadPixel(Device().GetBackBuffer(), 0, 0) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(ReadPixel(Device().GetBackBuffer(), 1, 1) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(CSurfaceTest, DrawStretchScalesTheWholeSurface) {
    CSurface surface(4, 4);
    const std::vector<uint32_t> pixels = PositionPicture(4, 4);
    surface.Update(0, 0, 4, 4, pixels.data(), false, 0);
    // Each source pixel doubles, so (7, 7) comes from (3, 3) and (2, 0) from (1, 0). The result is
    // expected at the screen's top left corner, whatever the first two arguments say.
    surface.DrawStretch(100, 100, 8, 8);
    EXPECT_EQ(ReadPixel(Device().GetBackBuffer(), 7, 7) & 0xFFFFFF, 0x000303u);
    EXPECT_EQ(ReadPixel(Device().GetBackBuffer(), 2, 0) & 0xFFFFFF, 0x000001u);
}

TEST_F(CSurfaceTest, WallpaperScalesThePictureOntoTheWholeSurface) {
    CSurfaceWallpaper wallpaper(8, 8);
    const std::vector<uint32_t> pixels = PositionPicture(2, 2);
    // The position 5, 5 does not shift the picture: each of its pixels covers a 4 x 4 block,
    // counted from the surface's corner.
    wallpaper.Update(5, 5, 2, 2, pixels.data(), false, 0);
    platform::Surface& surface = *wallpaper.GetDeviceSurface();
    EXPECT_EQ(ReadPixel(surface, 0, 0) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(ReadPixel(surface, 7, 0) & 0xFFFFFF, 0x000001u);
    EXPECT_EQ(ReadPixel(surface, 7, 7) & 0xFFFFFF, 0x000101u);
}

class CSurface565Test : public testkit::GraphicsFixture {
protected:
    void ConfigureFactory(platform::RecordingRenderDeviceFactory& factory) override {
        factory.SetScreenFormat(platform::kFormatRgb565);
    }
};

TEST_F(CSurface565Test, UpdatePacksChannelsAndSkipsMagenta) {
    CSurface surface(4, 4);
    ASSERT_EQ(surface.GetDeviceSurface()->GetPixelFormat().bitCount, 16u);
    surface.Clear(nullptr, 0xFF0000FF);
    // The third pixel has zero alpha and is still written, since only the magenta colour is
    // skipped. Its green 0xFC keeps the top six bits, 0x3F, which shifted left by 5 give 0x07E0.
    const std::vector<uint32_t> pixels = {0xFFFF0000, kMagenta, 0x0000FC00, 0xFFFFFFFF};
    surface.Update(0, 0, 4, 1, pixels.data(), false, 0);
    platform::Surface& device = *surface.GetDeviceSurface();
    EXPECT_EQ(ReadPixel(device, 0, 0), 0xF800u);
    EXPECT_EQ(ReadPixel(device, 1, 0), 0x001Fu);  // kept: magenta is not written
    EXPECT_EQ(ReadPixel(device, 2, 0), 0x07E0u);
    EXPECT_EQ(ReadPixel(device, 3, 0), 0xFFFFu);
}

TEST(CSurfaceWithoutDeviceTest, HasNoSurfaceAndIgnoresEveryOperation) {
    ASSERT_FALSE(GetC3dDevice().IsOpen());
    CSurface surface(5, 5);
    EXPECT_EQ(surface.GetDeviceSurface(), nullptr);
    // The size is rounded up even though no device surface was made.
    EXPECT_EQ(surface.GetWidth(), 8);
    const uint32_t pixel = 0xFFFFFFFF;
    surface.Update(0, 0, 1, 1, &pixel, false, 0);
    surface.Clear(nullptr, 0);
    surface.Draw(0, 0, 8, 8, 0);
    surface.DrawStretch(0, 0, 8, 8);
}

}  // namespace
