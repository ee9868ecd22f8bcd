/*
 * Saves screenshots through g_renderer and checks the pixels that reach the image encoder and the
 * file that results. A test paints the recording device's back buffer, optionally writes a stamp
 * bitmap into a temporary client folder, calls SaveScreenshot or SaveScreenRect, and then reads
 * the last call kept by the fake codec. The helpers share that codec and folder, so painting and
 * stamping must come before the save, and EncodedColour after it. A derived fixture repeats the
 * stamp check on a 16-bit screen.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "3dlib/CRenderer.h"
#include "platform/PosixFileSystem.h"
#include "resource/CArchiveSet.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "support/DiskFiles.h"
#include "support/FakeImageCodec.h"
#include "support/GraphicsFixture.h"
#include "support/ImageWriter.h"
#include "support/TempFolder.h"

namespace {

constexpr uint32_t kScreenColour = 0x336699;
constexpr uint32_t kStampColour = 0xFF00C000;

// The renderer on a recording device whose back buffer the test paints, a
// client folder for the stamp and the screenshots, and a fake JPEG codec
// that keeps what it is asked to encode.
class CRendererScreenshotTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        testkit::GraphicsFixture::SetUp();
        // The cache is handed the address of this object, so it is static and outlives both this
        // function and the release in TearDown.
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("bmp", "texture\\", &bitmapType);
        // Writing an empty file makes the ScreenShot folder exist, which the saves below need: a
        // save into a folder that does not exist fails.
        testkit::WriteDiskFile(m_client.File("ScreenShot/.keep"), "");
    }

    void TearDown() override {
        // Resources loaded by a test are released first, before the base fixture takes down its
        // own part.
        CResourceCache::GetInstance().ReleaseAll();
        testkit::GraphicsFixture::TearDown();
    }

    // Paints the whole back buffer in `colour`.
    void PaintBackBuffer(uint32_t colour) {
        platform::Surface& back = Device().GetBackBuffer();
        platform::LockedPixels pixels;
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(back.Lock(nullptr, platform::LockAccess::WriteOnly, pixels));
        for (int32_t y = 0; y < back.GetHeight(); ++y) {
            // The pitch counts bytes, so the row start is found on the byte pointer before the
            // cast to 32-bit pixels. This helper therefore fits only a 32-bit back buffer.
            auto* row = reinterpret_cast<uint32_t*>(pixels.bits + static_cast<ptrdiff_t>(y) * pixels.pitch);
            for (int32_t x = 0; x < back.GetWidth(); ++x) row[x] = colour;
        }
        back.Unlock();
    }

    void SetBackBufferPixel(int32_t x, int32_t y, uint32_t colour) {
        platform::Surface& back = Device().GetBackBuffer();
        platform::LockedPixels pixels;
        // ReadWrite rather than WriteOnly, because the other pixels painted earlier must survive
        // this lock.
        ASSERT_TRUE(back.Lock(nullptr, platform::LockAccess::ReadWrite, pixels));
        reinterpret_cast<uint32_t*>(pixels.bits + static_cast<ptrdiff_t>(y) * pixels.pitch)[x] = colour;
        back.Unlock();
    }

    // A stamp of width x height in kStampColour with a magenta top-left pixel.
    void WriteStamp(int32_t width, int32_t height) {
        // Both sizes must be at least 1, since the first pixel is written without a check.
        std::vector<uint32_t> pixels(static_cast<size_t>(width * height), kStampColour);
        pixels[0] = 0xFFFF00FF;
        const std::vector<uint8_t> bmp = testkit::WriteBmp24(width, height, pixels);
        testkit::WriteDiskFile(m_client.File("data/texture/scr_logo.bmp"),
                               std::string(bmp.begin(), bmp.end()));
    }

    // The 0x00RRGGBB colour of pixel (x, y) of what was encoded last.
    uint32_t EncodedColour(int32_t x, int32_t y) const {
        // Needs at least one earlier encode; back() on an empty vector is undefined.
        const testkit::FakeImageCodec::EncodeCall& call = m_codec.encodes.back();
        const uint8_t* at =
            call.bgr.data() + call.rowPitch * static_cast<size_t>(y) + static_cast<size_t>(x) * 3;
        // Bytes are stored blue, green, red: 99 66 33 in memory reads back as 0x336699.
        return static_cast<uint32_t>(at[2] << 16 | at[1] << 8 | at[0]);
    }

    testkit::TempFolder m_client;
    // Declaration order matters from here on: the file system is built from the folder's path, and
    // the services hold pointers to the file system and the codec. Members are destroyed in
    // reverse, so the pointers never outlive their targets.
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::FakeImageCodec m_codec;
    testkit::ScopedServices m_fileServices{platform::Services{.files = &m_files, .imageCodec = &m_codec}};
    ScopedArchiveSet m_archives;
};

TEST_F(CRendererScreenshotTest, AFullScreenshotCarriesTheStampInTheLowerRightCornerExceptItsMagenta) {
    PaintBackBuffer(kScreenColour);
    // On the 640 x 480 screen a 100 x 30 stamp starts at x = 640 - 100 = 540 and y = 480 - 30 =
    // 450.
    WriteStamp(100, 30);
    ASSERT_TRUE(g_renderer->SaveScreenshot("ScreenShot\\shot0001.jpg", "scr_logo.bmp"));

    ASSERT_EQ(m_codec.encodes.size(), 1u);
    const testkit::FakeImageCodec::EncodeCall& call = m_codec.encodes[0];
    EXPECT_EQ(call.width, kScreenWidth);
    EXPECT_EQ(call.height, kScreenHeight);
    // 640 * 3 = 1920 is already a multiple of four, so full rows carry no padding.
    EXPECT_EQ(call.rowPitch, static_cast<size_t>(kScreenWidth * 3));
    EXPECT_EQ(call.quality, 75);
    EXPECT_EQ(EncodedColour(0, 0), kScreenColour);
    // This pixel lies just left of the stamp's bottom row, and the next one just above its right
    // column.
    EXPECT_EQ(EncodedColour(539, 479), kScreenColour);
    EXPECT_EQ(EncodedColour(639, 449), kScreenColour);
    EXPECT_EQ(EncodedColour(540, 450), kScreenColour);  // the stamp's magenta pixel
    EXPECT_EQ(EncodedColour(541, 450), kStampColour & 0xFFFFFF);
    EXPECT_EQ(EncodedColour(639, 479), kStampColour & 0xFFFFFF);
    EXPECT_EQ(testkit::ReadDiskFile(m_client.File("ScreenShot/shot0001.jpg")), "JPG");
}

TEST_F(CRendererScreenshotTest, AMissingStampLeavesTheScreenAsItIs) {
    PaintBackBuffer(kScreenColour);
    // The marked pixel sits in the corner that a stamp would cover, so any drawing there would
    // show.
    SetBackBufferPixel(639, 479, 0x00ABCDEF);
    ASSERT_TRUE(g_renderer->SaveScreenshot("ScreenShot\\a.jpg", "nothing.bmp"));
    EXPECT_EQ(EncodedColour(639, 479), 0xABCDEFu);
}

TEST_F(CRendererScreenshotTest, ARectangleIsCopiedRowByRowWithRowsPaddedToFourBytes) {
    PaintBackBuffer(0);
    SetBackBufferPixel(10, 20, 0x00010203);
    SetBackBufferPixel(14, 22, 0x00040506);
    SetBackBufferPixel(15, 22, 0x00FFFFFF);  // right edge, excluded
    // Right and bottom are exclusive: 15 - 10 = 5 pixels by 23 - 20 = 3 rows. A row takes 5 * 3 =
    // 15 bytes and is padded to 16.
    ASSERT_TRUE(g_renderer->SaveScreenRect("ScreenShot\\r.jpg", platform::SurfaceRect{10, 20, 15, 23}));
    const testkit::FakeImageCodec::EncodeCall& call = m_codec.encodes.back();
    EXPECT_EQ(call.width, 5);
    EXPECT_EQ(call.height, 3);
    EXPECT_EQ(call.rowPitch, 16u);
    EXPECT_EQ(EncodedColour(0, 0), 0x010203u);
    // Screen pixel (14, 22) less the corner (10, 20) gives (4, 2), the last one inside.
    EXPECT_EQ(EncodedColour(4, 2), 0x040506u);
    EXPECT_EQ(call.bgr[15], 0);  // padding byte of the first row
}

TEST_F(CRendererScreenshotTest, ARectangleOutsideTheScreenIsRefused) {
    // In turn: a negative left edge, a right edge past 640, a rectangle of no width, and a bottom
    // edge past 480.
    const platform::SurfaceRect rects[] = {
        {-1, 0, 10, 10}, {0, 0, 641, 10}, {5, 5, 5, 10}, {0, 400, 10, 481}};
    for (const platform::SurfaceRect& rect : rects) {
        EXPECT_FALSE(g_renderer->SaveScreenRect("ScreenShot\\r.jpg", rect));
    }
    EXPECT_TRUE(m_codec.encodes.empty());
}

TEST_F(CRendererScreenshotTest, AFailedEncodeOrAFileThatCannotBeWrittenGivesFalse) {
    // The folder is what makes this fail; the stamp is absent too, but a missing stamp alone does
    // not stop a save.
    EXPECT_FALSE(g_renderer->SaveScreenshot("NoSuchFolder\\x.jpg", "scr_logo.bmp"));
    // With no bytes to return, the fake codec stands for a failed encode. No file may be left
    // behind then.
    m_codec.encoded.clear();
    EXPECT_FALSE(g_renderer->SaveScreenshot("ScreenShot\\x.jpg", "scr_logo.bmp"));
    EXPECT_FALSE(std::filesystem::exists(m_client.File("ScreenShot/x.jpg")));
}

class CRendererScreenshot16BitTest : public CRendererScreenshotTest {
protected:
    // The format belongs to the factory, so it is chosen here, ahead of the device, and not in a
    // test body.
    void ConfigureFactory(platform::RecordingRenderDeviceFactory& factory) override {
        factory.SetScreenFormat(platform::kFormatRgb565);
    }
};

TEST_F(CRendererScreenshot16BitTest, SixteenBitPixelsAreWidenedThroughTheChannelFormats) {
    // PaintBackBuffer writes 32-bit pixels, so this test fills the 16-bit buffer itself.
    platform::Surface& back = Device().GetBackBuffer();
    platform::LockedPixels pixels;
    ASSERT_TRUE(back.Lock(nullptr, platform::LockAccess::WriteOnly, pixels));
    for (int32_t y = 0; y < back.GetHeight(); ++y) {
        auto* row = reinterpret_cast<uint16_t*>(pixels.bits + static_cast<ptrdiff_t>(y) * pixels.pitch);
        for (int32_t x = 0; x < back.GetWidth(); ++x) row[x] = 0xF81F;  // 565 magenta
    }
    back.Unlock();
    WriteStamp(4, 4);
    ASSERT_TRUE(g_renderer->SaveScreenshot("ScreenShot\\s.jpg", "scr_logo.bmp"));
    // Red and blue are 31 in five bits; 31 << 3 = 248 = 0xF8, with the low bits left zero rather
    // than filled up to 0xFF.
    EXPECT_EQ(EncodedColour(0, 0), 0xF800F8u);
    EXPECT_EQ(EncodedColour(636, 476), 0xF800F8u);  // stamp magenta stays transparent when packed
    // Green 0xC0 survives six bits unchanged: 192 >> 2 = 48 and 48 << 2 = 192.
    EXPECT_EQ(EncodedColour(637, 476), kStampColour & 0xFFFFFF);
}

}  // namespace
