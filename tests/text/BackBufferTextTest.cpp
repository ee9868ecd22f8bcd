/*
 * Checks text drawing, text measuring and screenshots by looking at actual pixels. The text test
 * fills the back buffer with one colour, draws, and finds the box of changed pixels to compare
 * with the position and the measured size. The screenshot test paints known areas, saves through
 * the renderer into a temporary client folder, decodes the file and samples points in it. The
 * fixture supplies files, codec and rasteriser through scoped services.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "3dlib/BackBufferText.h"
#include "3dlib/C3dDevice.h"
#include "3dlib/CFontTable.h"
#include "3dlib/CRenderer.h"
#include "platform/PosixFileSystem.h"
#include "platform/native/FreeTypeTextRasterizer.h"
#include "platform/native/JpegImageCodec.h"
#include "resource/CArchiveSet.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "support/DiskFiles.h"
#include "support/GraphicsFixture.h"
#include "support/ImageWriter.h"
#include "support/ScopedLanguageSettings.h"
#include "support/TempFolder.h"

namespace {

// The edges are inclusive. The box starts inside out, so the first pixel found sets all four
// edges, and a box with no pixel still has right < left.
struct InkBox {
    int32_t left = 1 << 30;
    int32_t top = 1 << 30;
    int32_t right = -1;
    int32_t bottom = -1;
    uint32_t colour = 0;
    bool Empty() const { return right < left; }
};

// Text and screenshots on the back buffer of a recording device, with the
// real font rasteriser and JPEG codec.
class BackBufferTextTest : public testkit::GraphicsFixture {
protected:
    // The font table and the resource cache are shared objects that outlast a test, so they are
    // emptied here to keep one test's contents from the next, and before the base fixture shuts
    // down.
    void TearDown() override {
        CFontTable::DestroyInstance();
        CResourceCache::GetInstance().ReleaseAll();
        testkit::GraphicsFixture::TearDown();
    }

    void FillBackBuffer(uint32_t colour) {
        platform::Surface& back = Device().GetBackBuffer();
        back.Fill(nullptr, GetC3dDevice().PackColour(colour));
    }

    // The box of back-buffer pixels that differ from `background` (colours compared without alpha).
    InkBox Ink(uint32_t background) {
        platform::Surface& back = Device().GetBackBuffer();
        InkBox box;
        for (int32_t y = 0; y < back.GetHeight(); ++y) {
            for (int32_t x = 0; x < back.GetWidth(); ++x) {
                const uint32_t pixel = ReadPixel(back, x, y);
                // The background is packed as FillBackBuffer packs it, so both sides of the
                // comparison are in the device's pixel format.
                if (pixel == GetC3dDevice().PackColour(background)) continue;
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
                // Overwritten at each hit, so it ends as the colour of the rightmost changed pixel
                // in the lowest changed row.
                box.colour = pixel;
            }
        }
        return box;
    }

    // The order of these members matters: m_files is built from the folder's path, and
    // m_textServices holds pointers to the files, codec and rasteriser above it. Destruction runs
    // in reverse, so the services go before what they point to.
    platform::FreeTypeTextRasterizer m_rasterizer{nullptr};
    platform::JpegImageCodec m_codec;
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ScopedServices m_textServices{
        platform::Services{.files = &m_files, .imageCodec = &m_codec, .text = &m_rasterizer}};
    ScopedArchiveSet m_archives;
    testkit::ScopedLanguageSettings m_korean{0, 0, false};
};

TEST_F(BackBufferTextTest, TheDateLineIsDrawnAtItsPlaceInItsColourWithinTheMeasuredSize) {
    // Without a usable font nothing would be drawn, and the later checks would fail for a
    // misleading reason.
    ASSERT_TRUE(m_rasterizer.IsReady());
    FillBackBuffer(0xFF000000);
    DrawTextOnBackBuffer(10, 20, "2024-03-05 14:00:00", 0x0000FF);  // red, as 0x00BBGGRR
    const InkBox ink = Ink(0xFF000000);
    ASSERT_FALSE(ink.Empty());
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 20);
    // The colour was given with red in the low byte, and the pixel has red in the high one:
    // 0x0000FF turns into 0xFF0000. The mask drops the alpha.
    EXPECT_EQ(ink.colour & 0xFFFFFF, 0xFF0000u);

    int32_t width = 0;
    int32_t height = 0;
    // Has to be the same text and the size the drawing uses, or the bounds below mean nothing. A
    // length of 0 measures the whole string.
    MeasureTextOnBackBuffer("2024-03-05 14:00:00", 0, 0, 12, 0, width, height);
    EXPECT_GT(width, 60);
    EXPECT_GT(height, 8);
    // `right` is the last inked column, so text that fills its width ends at 10 + width - 1; the
    // check leaves one pixel to spare.
    EXPECT_LE(ink.right, 10 + width);
    EXPECT_LE(ink.bottom, 20 + height);
}

TEST_F(BackBufferTextTest, MeasuringTakesTheLengthAndGivesZeroForNoText) {
    int32_t whole = 0;
    int32_t part = 0;
    int32_t height = 0;
    MeasureTextOnBackBuffer("WWWW", 0, 0, 12, 0, whole, height);
    // Two of four equal letters must measure more than nothing and less than the whole, which
    // shows that the length is used.
    MeasureTextOnBackBuffer("WWWW", 2, 0, 12, 0, part, height);
    EXPECT_GT(part, 0);
    EXPECT_LT(part, whole);
    // Starting from 5 shows that the zeros are written by the call and not left over.
    int32_t width = 5;
    height = 5;
    MeasureTextOnBackBuffer(nullptr, 0, 0, 12, 0, width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    width = 5;
    MeasureTextOnBackBuffer("", 0, 0, 12, 0, width, height);
    EXPECT_EQ(width, 0);
}

TEST_F(BackBufferTextTest, AScreenshotIsARealJpegOfTheScreenWithTheStamp) {
    // Left half dark blue, right half light grey; a 100 x 30 green stamp with a magenta left column.
    platform::Surface& back = Device().GetBackBuffer();
    back.Fill(nullptr, GetC3dDevice().PackColour(0xFF202080));
    const platform::SurfaceRect right{kScreenWidth / 2, 0, kScreenWidth, kScreenHeight};
    back.Fill(&right, GetC3dDevice().PackColour(0xFFC0C0C0));
    // Row by row, 100 pixels each: columns 0 to 19 become magenta and 20 to 99 stay green.
    std::vector<uint32_t> stamp(100 * 30, 0xFF00C000);
    for (int32_t y = 0; y < 30; ++y) {
        for (int32_t x = 0; x < 20; ++x) stamp[static_cast<size_t>(y * 100 + x)] = 0xFFFF00FF;
    }
    // Static because the cache is given its address, and the cache outlives this test body.
    static CBitmapRes bitmapType;
    CResourceCache::GetInstance().RegisterType("bmp", "texture\\", &bitmapType);
    const std::vector<uint8_t> bmp = testkit::WriteBmp24(100, 30, stamp);
    testkit::WriteDiskFile(m_client.File("data/texture/scr_logo.bmp"), std::string(bmp.begin(), bmp.end()));
    // Puts the ScreenShot folder in place beforehand, so the test does not depend on the save
    // creating it.
    testkit::WriteDiskFile(m_client.File("ScreenShot/.keep"), "");

    // The game's backslash path is used here, and the file is then read from disk with a forward
    // slash, so the path translation is covered as well.
    ASSERT_TRUE(g_renderer->SaveScreenshot("ScreenShot\\screen000.jpg", "scr_logo.bmp"));
    const std::string file = testkit::ReadDiskFile(m_client.File("ScreenShot/screen000.jpg"));
    platform::DecodedImage image;
    ASSERT_TRUE(m_codec.DecodeJpeg(reinterpret_cast<const uint8_t*>(file.data()), file.size(), image));
    ASSERT_EQ(image.width, kScreenWidth);
    ASSERT_EQ(image.height, kScreenHeight);
    const auto colourAt = [&image](int32_t x, int32_t y) {
        // The decoded image has three bytes a pixel, blue first, with no padding between rows. The
        // result is turned round to red, green, blue.
        const uint8_t* at = image.bgr.data() + (static_cast<size_t>(y) * image.width + x) * 3;
        return std::vector<int>{at[2], at[1], at[0]};
    };
    // JPEG is lossy, so each channel may be off by 8: 0xC0, which is 192, accepts 184 to 200. The
    // sampled points should lie in flat areas, since edges blur more.
    const auto near = [](const std::vector<int>& actual, std::vector<int> expected) {
        for (size_t i = 0; i < 3; ++i) {
            if (std::abs(actual[i] - expected[i]) > 8) return false;
        }
        return true;
    };
    EXPECT_TRUE(near(colourAt(100, 100), {0x20, 0x20, 0x80}));
    EXPECT_TRUE(near(colourAt(500, 100), {0xC0, 0xC0, 0xC0}));
    // This point must fall in the stamp's green columns and the next one in its 20 magenta
    // columns. A change of the stamp's size or place, or of the screen size, needs new points.
    EXPECT_TRUE(near(colourAt(600, 470), {0x00, 0xC0, 0x00}));  // the stamp
    EXPECT_TRUE(near(colourAt(545, 465), {0xC0, 0xC0, 0xC0}));  // its magenta part shows the screen
}

}  // namespace
