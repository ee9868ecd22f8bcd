/*
 * Exercises CTexture on a recording device: how a requested size is fitted to the device limits,
 * how pixels are converted and sampled down, and how the texture is queued for drawing. Update
 * writes into the device surface, which the tests read back pixel by pixel, while the draw calls
 * add quads to the renderer's screen list. The texture's size and its used size are separate
 * values, and the used shares are the quotient of the two. Creation can fail without an exception,
 * leaving a texture with no surface.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "platform/RecordingRenderDevice.h"
#include "resource/CSprRes.h"
#include "support/GraphicsFixture.h"

namespace {

class CTextureTest : public testkit::GraphicsFixture {};

// Width 300 is cut to the limit of 256 and height 20 goes up to 32. The used size is worked out
// separately: 300 is halved once to 150, which fits, and 20 already fits.
TEST_F(CTextureTest, TheSizeIsFittedAndTheUsedSizeHalvedUntilItFits) {
    GetC3dDevice().SetTextureLimits({1, 1, 256, 256, 8});
    CTexture texture(300, 20, PIXELKIND_1555);
    EXPECT_EQ(texture.GetWidth(), 256);
    EXPECT_EQ(texture.GetHeight(), 32);
    ASSERT_NE(texture.GetDeviceSurface(), nullptr);
    EXPECT_EQ(texture.GetDeviceSurface()->GetWidth(), 256);
    EXPECT_EQ(texture.GetDeviceSurface()->GetPixelFormat(), platform::kFormatArgb1555);
    EXPECT_EQ(texture.GetUsedWidth(), 150u);
    EXPECT_EQ(texture.GetUsedHeight(), 20u);
}

TEST_F(CTextureTest, EachKindTakesItsFormat) {
    const std::vector<std::pair<int32_t, platform::PixelFormat>> kinds = {
        {PIXELKIND_1555, platform::kFormatArgb1555},
        {PIXELKIND_4444, platform::kFormatArgb4444},
        {PIXELKIND_8888, platform::kFormatArgb8888},
    };
    for (const auto& [kind, format] : kinds) {
        CTexture texture(8, 8, kind);
        ASSERT_NE(texture.GetDeviceSurface(), nullptr) << kind;
        EXPECT_EQ(texture.GetDeviceSurface()->GetPixelFormat(), format) << kind;
        EXPECT_EQ(texture.GetPixelKind(), kind);
    }
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

// The constructor cannot return a failure, so callers have to look at GetDeviceSurface. The object
// stays usable: Update does nothing, Recreate with another unsupported kind returns false, and
// Recreate with a supported one gives it a surface.
TEST_F(CTextureTest, AnUnsupportedKindShowsABoxAndMakesNoSurface) {
    CTexture texture(8, 8, 2);
    EXPECT_EQ(texture.GetDeviceSurface(), nullptr);
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].text, "Create Texture::Unsupported pixelformat");
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "Error");
    const uint32_t pixel = 0xFFFFFFFF;
    texture.Update(0, 0, 1, 1, &pixel, false, 0);  // nothing to write into
    EXPECT_FALSE(texture.Recreate(8, 8, 3));
    EXPECT_TRUE(texture.Recreate(8, 8, PIXELKIND_4444));
    EXPECT_NE(texture.GetDeviceSurface(), nullptr);
}

// The kind is written as its number: 0 converts to 1555, 1 to 4444, and 4 keeps the 32-bit pixel.
struct ConversionCase {
    int32_t kind;
    uint32_t argb;
    bool blackKey;
    uint32_t expected;
};

class CTextureConversionTest : public testkit::GraphicsFixture,
                               public ::testing::WithParamInterface<ConversionCase> {};

// Writes one pixel into a 4 x 4 texture and reads it back raw. The texture also remembers the
// black key of its last update.
TEST_P(CTextureConversionTest, ConvertsThePixel) {
    const ConversionCase& item = GetParam();
    CTexture texture(4, 4, item.kind);
    texture.Update(0, 0, 1, 1, &item.argb, item.blackKey, 0);
    EXPECT_EQ(ReadPixel(*texture.GetDeviceSurface(), 0, 0), item.expected);
    EXPECT_EQ(texture.GetBlackKey(), item.blackKey);
}

// For 0x80123456 in kind 0, red 0x12 becomes 2, green 0x34 becomes 6 and blue 0x56 becomes 10, so
// with the alpha bit 0x8000 + 0x800 + 0xC0 + 0xA = 0x88CA. The two kinds treat magenta
// differently: kind 0 clears it when it is opaque, kind 1 also at alpha 0x80. Kind 4 ignores the
// black key.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CTextureConversionTest,
    ::testing::Values(ConversionCase{0, 0xFFFF0000, false, 0xFC00},       // opaque red
                      ConversionCase{0, 0x7F00FF00, false, 0x03E0},       // alpha below 0x80: clear bit
                      ConversionCase{0, 0x80123456, false, 0x88CA},       // top five bits of each channel
                      ConversionCase{0, 0xFFFF00FF, false, 0x0000},       // opaque magenta is transparent
                      ConversionCase{0, 0x00FF00FF, false, 0x7C1F},       // clear magenta stays
                      ConversionCase{0, 0xFF070707, false, 0x8000},       // near black stays without the key
                      ConversionCase{0, 0xFF070707, true, 0x0000},        // and goes with it
                      ConversionCase{1, 0xFF123456, false, 0xF135},       // 4 bits each
                      ConversionCase{1, 0x80FF00FF, false, 0x0000},       // magenta, any alpha
                      ConversionCase{1, 0xFF0F0F0F, false, 0xF000},       // near black stays without the key
                      ConversionCase{1, 0xFF0F0F0F, true, 0x0000},        // and goes with it
                      ConversionCase{4, 0x12345678, true, 0x12345678}));  // as it is

// 1024 columns into 256 gives a step of 4, so column 1 shows source column 4 and column 255 shows
// 1020. Pixels are picked, not averaged. The used width is 1024 halved twice.
TEST_F(CTextureTest, ALargerPictureIsSampledDown) {
    GetC3dDevice().SetTextureLimits({1, 1, 256, 256, 0});
    CTexture texture(1024, 4, PIXELKIND_8888);
    ASSERT_EQ(texture.GetWidth(), 256);
    std::vector<uint32_t> pixels(1024 * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i % 1024);
    texture.Update(0, 0, 1024, 4, pixels.data(), false, 0);
    EXPECT_EQ(texture.GetUsedWidth(), 256u);
    platform::Surface& surface = *texture.GetDeviceSurface();
    EXPECT_EQ(ReadPixel(surface, 0, 0), 0u);
    EXPECT_EQ(ReadPixel(surface, 1, 0), 4u);
    EXPECT_EQ(ReadPixel(surface, 255, 3), 1020u);
}

// The step is a whole number and need not be a power of two: columns 0, 3, 6 and 9 are taken. The
// used width is found by halving alone, 13 to 6 to 3, so it can differ from the number of columns
// written.
TEST_F(CTextureTest, AnOddOversizeTakesTheNextStep) {
    GetC3dDevice().SetTextureLimits({1, 1, 4, 4, 0});
    CTexture texture(4, 4, PIXELKIND_8888);
    std::vector<uint32_t> pixels(13);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i);
    texture.Update(0, 0, 13, 1, pixels.data(), false, 0);  // 13 / 2 > 4: step 3, 4 pixels
    EXPECT_EQ(ReadPixel(*texture.GetDeviceSurface(), 1, 0), 3u);
    EXPECT_EQ(ReadPixel(*texture.GetDeviceSurface(), 3, 0), 9u);
    EXPECT_EQ(texture.GetUsedWidth(), 3u);  // 13 halved until it fits
}

// The first check relies on the global flags being clear when the test starts. Once they are set,
// the count follows the shorter side, halved until it reaches 1 and with a minimum of one level:
// 64 gives 6, and 2 gives 1.
TEST_F(CTextureTest, MipLevelCounts) {
    EXPECT_EQ(CTexture::MipLevelsFor(256, 256), 1);  // no mipmaps asked for
    g_mipmapCapsFlags = 0x400008;
    EXPECT_EQ(CTexture::MipLevelsFor(256, 256), 8);
    EXPECT_EQ(CTexture::MipLevelsFor(256, 64), 6);
    EXPECT_EQ(CTexture::MipLevelsFor(2, 256), 1);
    EXPECT_EQ(CTexture::MipLevelsFor(1, 1), 1);
}

TEST_F(CTextureTest, UpdateFillsEveryMipLevelFromTheTop) {
    g_mipmapCapsFlags = 0x400008;
    CTexture texture(8, 8, PIXELKIND_8888);
    // Three levels: 8 x 8, 4 x 4 and 2 x 2.
    ASSERT_EQ(texture.GetDeviceSurface()->GetMipLevelCount(), 3);
    std::vector<uint32_t> pixels(64, 0xFF00FF00);
    // A single red pixel in the corner. It reaches the smaller levels as pure red, which shows
    // that they are sampled; averaging would mix in the green around it.
    pixels[0] = 0xFFFF0000;
    texture.Update(0, 0, 8, 8, pixels.data(), false, 0);
    platform::Surface& top = *texture.GetDeviceSurface();
    EXPECT_EQ(ReadPixel(*top.GetMipLevel(1), 0, 0), 0xFFFF0000u);
    EXPECT_EQ(ReadPixel(*top.GetMipLevel(1), 3, 3), 0xFF00FF00u);
    EXPECT_EQ(ReadPixel(*top.GetMipLevel(2), 0, 0), 0xFFFF0000u);
}

// The first list has two formats with four bits per channel, and the earlier one wins although its
// channel order is reversed. Swapping the list afterwards has no effect on the second texture,
// because the choice is remembered and not made again per texture.
TEST_F(CTextureTest, TheFormatIsChosenOnceFromTheFirstMatch) {
    const platform::PixelFormat abgr4444{16, 0x000F, 0x00F0, 0x0F00, 0xF000};
    Device().SetTextureFormats({platform::kFormatRgb565, abgr4444, platform::kFormatArgb4444});
    CTexture first(4, 4, PIXELKIND_4444);
    ASSERT_NE(first.GetDeviceSurface(), nullptr);
    EXPECT_EQ(first.GetDeviceSurface()->GetPixelFormat(), abgr4444);
    Device().SetTextureFormats({platform::kFormatArgb4444, abgr4444});
    CTexture second(4, 4, PIXELKIND_4444);
    ASSERT_NE(second.GetDeviceSurface(), nullptr);
    EXPECT_EQ(second.GetDeviceSurface()->GetPixelFormat(), abgr4444);
}

// No format offered here fits kind 4444. The test depends on a format remembered in an earlier
// test not being carried over, or creation would not search the list.
TEST_F(CTextureTest, AVideoSystemWithoutTheFormatShowsTheBox) {
    Device().SetTextureFormats({platform::kFormatRgb565, platform::kFormatArgb1555});
    const size_t before = m_boxes.ShownBoxes().size();
    CTexture texture(4, 4, PIXELKIND_4444);
    EXPECT_EQ(texture.GetDeviceSurface(), nullptr);
    ASSERT_EQ(m_boxes.ShownBoxes().size(), before + 1);
    EXPECT_EQ(m_boxes.ShownBoxes().back().text, "ZPX 를 구동할 수 없는 비디오시스템입니다");
}

// The quad is not clipped at the left edge, so x stays at -10. Its corners run top left, top
// right, bottom left, bottom right. Texture coordinates are shifted by half a texel: the left edge
// is 0.5 / 64 and the right (40 + 0.5) / 64, so 40 texels cover 40 pixels.
TEST_F(CTextureTest, DrawAddsAScreenQuadShowingTexelsOneToOne) {
    CTexture texture(64, 32, PIXELKIND_1555);
    texture.Draw(-10, 20, 40, 16, 0x80FFFFFF);
    ASSERT_EQ(g_renderer->GetListSize(RL_SCREEN), 1u);
    const RPRIM* prim = g_renderer->GetListEntry(RL_SCREEN, 0);
    EXPECT_EQ(prim->texture, &texture);
    ASSERT_EQ(prim->vertexCount, 4);
    const TLVERTEX* v = prim->vertices;
    EXPECT_EQ(v[0].x, -10.0f);
    EXPECT_EQ(v[0].y, 20.0f);
    EXPECT_EQ(v[1].x, 30.0f);
    EXPECT_EQ(v[2].y, 36.0f);
    EXPECT_EQ(v[3].x, 30.0f);
    EXPECT_EQ(v[3].y, 36.0f);
    EXPECT_FLOAT_EQ(v[0].tu, 0.5f / 64.0f);
    EXPECT_FLOAT_EQ(v[0].tv, 0.5f / 32.0f);
    EXPECT_FLOAT_EQ(v[3].tu, 40.5f / 64.0f);
    EXPECT_FLOAT_EQ(v[3].tv, 16.5f / 32.0f);
    uint32_t zBits = 0;
    uint32_t rhwBits = 0;
    // Compares the exact bits of z and rhw, so even a rounding difference fails. Copying the bytes
    // reads them without breaking the aliasing rules.
    std::memcpy(&zBits, &v[0].z, 4);
    std::memcpy(&rhwBits, &v[0].rhw, 4);
    EXPECT_EQ(zBits, 0x3727C5ACu);
    EXPECT_EQ(rhwBits, 0x3F7FFF58u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].diffuse, 0x80FFFFFFu);
        EXPECT_EQ(v[i].specular, 0xFFFFFFFFu);
    }
}

// Both calls map the 48 x 24 used area, not the whole 64 x 64 texture, onto the target rectangle,
// so the far corner is at 48.5 / 64 and 24.5 / 64. DrawStretch without a colour argument draws in
// opaque white.
TEST_F(CTextureTest, DrawStretchAndDrawAtShowTheUsedArea) {
    CTexture texture(64, 64, PIXELKIND_1555);
    std::vector<uint32_t> pixels(48 * 24, 0xFFFFFFFF);
    texture.Update(0, 0, 48, 24, pixels.data(), false, 0);
    texture.DrawStretch(0, 0, 640, 480);
    texture.DrawAt(5, 5, 10, 10, 0x40FFFFFF);
    ASSERT_EQ(g_renderer->GetListSize(RL_SCREEN), 2u);
    const TLVERTEX* stretch = g_renderer->GetListEntry(RL_SCREEN, 0)->vertices;
    EXPECT_FLOAT_EQ(stretch[3].tu, 48.5f / 64.0f);
    EXPECT_FLOAT_EQ(stretch[3].tv, 24.5f / 64.0f);
    EXPECT_EQ(stretch[3].x, 640.0f);
    EXPECT_EQ(stretch[0].diffuse, 0xFFFFFFFFu);
    const TLVERTEX* at = g_renderer->GetListEntry(RL_SCREEN, 1)->vertices;
    EXPECT_FLOAT_EQ(at[3].tu, 48.5f / 64.0f);
    EXPECT_EQ(at[3].x, 15.0f);
    EXPECT_EQ(at[2].diffuse, 0x40FFFFFFu);
}

TEST_F(CTextureTest, UploadSpriteDecodesThroughThePaletteAndClearsTheSlot) {
    CTexture page(256, 256, PIXELKIND_1555);
    // Fills the page with a value that the upload does not produce, so pixels outside the slot can
    // be checked for being untouched.
    page.Clear(nullptr, 0xFFFFFFFF);
    // 3 x 2 indices; the zero run crosses the end of the first row.
    const uint8_t indices[] = {1, 0, 0, 0, 2, 3};
    CSprImage image;
    image.width = 3;
    image.height = 2;
    image.data = CSprRes::EncodeZeroRuns(indices, 3, 2);
    std::vector<uint32_t> palette(256, 0);
    // Entries already hold texels in the page's 16-bit format. The upper half is dropped:
    // 0x12348001 is written as 0x8001.
    palette[1] = 0x12348001;
    palette[2] = 0x0000FC00;
    palette[3] = 0x00000421;
    // The slot is 4 x 3 and the picture 3 x 2, so the last column and the last row have no source
    // pixels and must be cleared to 0.
    page.UploadSprite(32, 64, 4, 3, image, palette.data());

    platform::Surface& surface = *page.GetDeviceSurface();
    const uint32_t expected[3][4] = {{0x8001, 0, 0, 0}, {0, 0xFC00, 0x0421, 0}, {0, 0, 0, 0}};
    for (int32_t row = 0; row < 3; ++row) {
        for (int32_t column = 0; column < 4; ++column) {
            EXPECT_EQ(ReadPixel(surface, 32 + column, 64 + row), expected[row][column])
                << row << "," << column;
        }
    }
    // The slot covers columns 32 to 35 and rows 64 to 66; these are the first pixels to its right
    // and below it.
    EXPECT_EQ(ReadPixel(surface, 36, 64), 0xFFFFu);  // outside the slot
    EXPECT_EQ(ReadPixel(surface, 32, 67), 0xFFFFu);
}

TEST_F(CTextureTest, UploadSpriteOfADamagedBlockWritesOnlyInsideTheSlot) {
    CTexture page(256, 256, PIXELKIND_1555);
    page.Clear(nullptr, 0xFFFFFFFF);
    CSprImage image;
    image.width = 8;
    image.height = 8;
    // Two pixels of index 5, then a zero whose run length is missing. Decoding has to stop at the
    // end of the data.
    image.data = {5, 5, 0};  // ends inside a run
    std::vector<uint32_t> palette(256, 0x8421);
    page.UploadSprite(0, 0, 8, 8, image, palette.data());
    EXPECT_EQ(ReadPixel(*page.GetDeviceSurface(), 1, 0), 0x8421u);
    // The palette holds 0x8421 at index 0 too, so a 0 here shows that pixels left undecoded are
    // cleared and not looked up.
    EXPECT_EQ(ReadPixel(*page.GetDeviceSurface(), 7, 7), 0u);
    EXPECT_EQ(ReadPixel(*page.GetDeviceSurface(), 8, 0), 0xFFFFu);
    // 250 + 8 = 258 exceeds 256. The upload is refused as a whole, not cut at the edge, so the
    // corner pixel keeps its old value.
    page.UploadSprite(250, 250, 8, 8, image, palette.data());  // slot past the edge: refused
    EXPECT_EQ(ReadPixel(*page.GetDeviceSurface(), 255, 255), 0xFFFFu);
}

TEST_F(CTextureTest, CopyRectScalesAndCopyFromSurfaceCopiesTheSameRectangle) {
    CTexture source(4, 4, PIXELKIND_8888);
    std::vector<uint32_t> pixels(16);
    for (size_t i = 0; i < 16; ++i) pixels[i] = static_cast<uint32_t>(i);
    source.Update(0, 0, 4, 4, pixels.data(), false, 0);
    CTexture target(8, 8, PIXELKIND_8888);
    // Scales a 2 x 2 source area to 4 x 4, so target (3, 3) comes from source (1, 1), whose value
    // is 1 * 4 + 1 = 5.
    EXPECT_TRUE(target.CopyRect(source, 0, 0, 2, 2, 0, 0, 4, 4));
    EXPECT_EQ(ReadPixel(*target.GetDeviceSurface(), 3, 3), 5u);
    // 6 + 4 = 10 lies past the width of 8, and the call returns false.
    EXPECT_FALSE(target.CopyRect(source, 0, 0, 2, 2, 6, 6, 4, 4));  // past the edge

    // The rectangle has the same position in both surfaces. Target (2, 2) held 5 from the scaled
    // copy and now gets source (2, 2), 2 * 4 + 2 = 10.
    EXPECT_TRUE(target.CopyFromSurface(*source.GetDeviceSurface(), {1, 1, 3, 3}));
    EXPECT_EQ(ReadPixel(*target.GetDeviceSurface(), 2, 2), 10u);
    CTexture empty(4, 4, 2);
    EXPECT_FALSE(empty.CopyRect(source, 0, 0, 2, 2, 0, 0, 2, 2));
}

// The NoSurface tag makes a texture that has a size but nothing on the device. Two uses less one
// leave a count of 1, and counting uses stamps the clock's time. A name longer than the field is
// cut to 255 characters instead of overrunning it.
TEST_F(CTextureTest, UseCountNameAndNoSurfaceTexture) {
    CTexture texture(1, 1, PIXELKIND_1555, CTexture::NoSurface{});
    EXPECT_EQ(texture.GetDeviceSurface(), nullptr);
    EXPECT_EQ(texture.GetWidth(), 1);
    m_clock.AdvanceMilliseconds(1234);
    texture.AddRef();
    texture.AddRef();
    texture.Release();
    EXPECT_EQ(texture.GetUseCount(), 1);
    EXPECT_EQ(texture.GetLastUse(), 1234u);
    EXPECT_STREQ(texture.GetName(), "");
    texture.SetName(std::string(300, 'a').c_str());
    EXPECT_EQ(std::strlen(texture.GetName()), 255u);
    texture.SetName("texture\\a.bmp");
    EXPECT_STREQ(texture.GetName(), "texture\\a.bmp");
}

// Recreate changes size and kind but not the used size, which can then exceed the new width, here
// 32 against 8. If the device fails, the former surface is gone as well, so after a false result
// the texture cannot be drawn from its old contents.
TEST_F(CTextureTest, RecreateKeepsTheUsedSizeUntilTheNextUpdate) {
    CTexture texture(32, 32, PIXELKIND_1555);
    EXPECT_EQ(texture.GetUsedWidth(), 32u);
    EXPECT_TRUE(texture.Recreate(8, 8, PIXELKIND_8888));
    EXPECT_EQ(texture.GetWidth(), 8);
    EXPECT_EQ(texture.GetPixelKind(), PIXELKIND_8888);
    EXPECT_EQ(texture.GetUsedWidth(), 32u);
    Device().FailNextCreateTexture();
    EXPECT_FALSE(texture.Recreate(8, 8, PIXELKIND_8888));
    EXPECT_EQ(texture.GetDeviceSurface(), nullptr);
}

// The shares are the used size over the size, worked out here by hand for
// sizes whose quotients are exact.
TEST_F(CTextureTest, TheUsedSharesFollowEveryChangeOfTheSizeOrTheUsedSize) {
    GetC3dDevice().SetTextureLimits({1, 1, 256, 256, 8});
    CTexture texture(300, 20, PIXELKIND_1555);  // 256 x 32, 150 x 20 used
    // 150 / 256 and 20 / 32. The quotients in this test are exact in binary, so plain equality is
    // enough.
    EXPECT_EQ(texture.GetUsedWidthShare(), 0.5859375f);
    EXPECT_EQ(texture.GetUsedHeightShare(), 0.625f);

    const std::vector<uint32_t> pixels(64 * 8, 0xFFFFFFFF);
    texture.Update(0, 0, 64, 8, pixels.data(), false, 0);
    EXPECT_EQ(texture.GetUsedWidthShare(), 0.25f);
    EXPECT_EQ(texture.GetUsedHeightShare(), 0.25f);

    // The used size stays across Recreate; the size it is shared out of does not.
    EXPECT_TRUE(texture.Recreate(128, 16, PIXELKIND_8888));
    EXPECT_EQ(texture.GetUsedWidthShare(), 0.5f);
    EXPECT_EQ(texture.GetUsedHeightShare(), 0.5f);
    Device().FailNextCreateTexture();
    EXPECT_FALSE(texture.Recreate(32, 64, PIXELKIND_8888));
    // The failed Recreate has still taken the new size of 32 x 64, so the shares become 64 / 32 =
    // 2 and 8 / 64 = 0.125. A share may therefore be larger than 1.
    EXPECT_EQ(texture.GetUsedWidthShare(), 2.0f);
    EXPECT_EQ(texture.GetUsedHeightShare(), 0.125f);
}

// A texture without a surface starts with a used size of 0, so 0 / 4 gives a share of 0. With a
// height of 0 there is nothing to divide by, and both shares are 1, the width's too although the
// width is 4.
TEST_F(CTextureTest, ATextureWithoutSurfaceSharesNothingUnlessItHasNoSize) {
    const CTexture sized(4, 2, PIXELKIND_1555, CTexture::NoSurface{});
    EXPECT_EQ(sized.GetUsedWidthShare(), 0.0f);
    EXPECT_EQ(sized.GetUsedHeightShare(), 0.0f);
    const CTexture sizeless(4, 0, PIXELKIND_1555, CTexture::NoSurface{});
    EXPECT_EQ(sizeless.GetUsedWidthShare(), 1.0f);
    EXPECT_EQ(sizeless.GetUsedHeightShare(), 1.0f);
}

}  // namespace
