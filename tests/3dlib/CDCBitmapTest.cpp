/*
 * Draws into small in-memory bitmaps of 32-bit pixels and compares single pixels with values
 * worked out by hand. The first half needs no device: clearing, brightening, copying, scaling and
 * lending the pixels all work on the array behind GetPixels. The second half runs on
 * GraphicsFixture, where DrawToScreen uploads the pixels into textures and queues quads in
 * g_renderer's RL_SCREEN list. Two pixel rules recur. In alpha mode 0 a pixel equal to kKey is
 * skipped and drawn pixels come out opaque, while in alpha mode 1 the pixel's own alpha is blended
 * or kept.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CDCBitmap.h"
#include "3dlib/CDCSurface.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "support/GraphicsFixture.h"

namespace {

// Opaque magenta in ARGB. CreateDCBitmap fills a new bitmap with it, and Brighten, DrawBitmap and
// DrawPixels with its flag set pass over pixels of exactly this value, alpha included.
constexpr uint32_t kKey = 0xFFFF00FF;

// Rows lie one after another without padding, so (2, 1) in a bitmap 3 wide is index 1 * 3 + 2 = 5.
// Nothing is checked here: x and y must lie inside the bitmap, and an empty bitmap has no array to
// index.
uint32_t PixelAt(const CDCBitmap& bitmap, uint32_t x, uint32_t y) {
    return bitmap.GetPixels()[y * bitmap.GetWidth() + x];
}

// Writes the array directly, so the pixel arrives exactly as given. Clear would swap its red and
// blue first, which is why tests that need an exact ARGB background use this instead.
void Fill(CDCBitmap& bitmap, uint32_t pixel) {
    for (uint32_t i = 0; i < bitmap.GetWidth() * bitmap.GetHeight(); ++i) bitmap.GetPixels()[i] = pixel;
}

// Clear takes its colour with red and blue the other way round from the stored ARGB. 0x80112233 is
// stored as 0x80332211: the bytes 11 and 33 trade places while alpha 80 and green 22 stay.
TEST(CDCBitmapTest, ClearSwapsRedAndBlueOfItsColour) {
    CDCBitmap bitmap(3, 2);
    bitmap.Clear(nullptr, 0x80112233);
    for (uint32_t y = 0; y < 2; ++y) {
        for (uint32_t x = 0; x < 3; ++x) EXPECT_EQ(PixelAt(bitmap, x, y), 0x80332211u);
    }
    // The rectangle is left, top, right, bottom, with right and bottom excluded. {1, 1, 3, 2}
    // therefore covers columns 1 and 2 of row 1, and (0, 1) keeps the colour of the first Clear.
    const platform::SurfaceRect rect{1, 1, 3, 2};
    bitmap.Clear(&rect, 0xFF0000FF);
    EXPECT_EQ(PixelAt(bitmap, 0, 1), 0x80332211u);
    EXPECT_EQ(PixelAt(bitmap, 1, 1), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(bitmap, 2, 1), 0xFFFF0000u);
}

TEST(CDCBitmapTest, ClearCutsARectangleReachingOutsideTheBitmap) {
    CDCBitmap bitmap(4, 4);
    bitmap.Clear(nullptr, 0);
    // Cut to the 4 x 4 bitmap this leaves columns 0 to 3 of rows 2 and 3. Row 1 must still be 0,
    // and the far corner (3, 3) must be filled.
    const platform::SurfaceRect rect{-5, 2, 100, 100};
    bitmap.Clear(&rect, 0xFFFFFFFF);
    EXPECT_EQ(PixelAt(bitmap, 0, 1), 0u);
    EXPECT_EQ(PixelAt(bitmap, 0, 2), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(bitmap, 3, 3), 0xFFFFFFFFu);
}

// One pixel before and after Brighten, with the signed amount added to red, green and blue.
struct BrightenCase {
    uint32_t before;
    int32_t delta;
    uint32_t after;
};

class CDCBitmapBrightenTest : public ::testing::TestWithParam<BrightenCase> {};

// The key pixel lies inside the brightened rectangle, next to the pixel under test, so it has to
// survive because of its value and not because of its place.
TEST_P(CDCBitmapBrightenTest, AddsToEachChannelClampedAndLeavesTheKeyAlone) {
    const BrightenCase& c = GetParam();
    CDCBitmap bitmap(2, 1);
    bitmap.GetPixels()[0] = c.before;
    bitmap.GetPixels()[1] = kKey;
    bitmap.Brighten(0, 0, 2, 1, c.delta);
    EXPECT_EQ(PixelAt(bitmap, 0, 0), c.after);
    EXPECT_EQ(PixelAt(bitmap, 1, 0), kKey);
}

// 0x10 + 300 is held at 255 and 0x10 - 300 at 0. Adding 16 turns 10, 20, 30 into 20, 30, 40 in
// hex, and 0xF0 + 20 = 260 is held at 255, not wrapped to 4. The result's alpha is FF whether the
// pixel came in with 00 or 80.
INSTANTIATE_TEST_SUITE_P(Cases, CDCBitmapBrightenTest,
                         ::testing::Values(BrightenCase{0x00102030, 300, 0xFFFFFFFF},
                                           BrightenCase{0x80102030, -300, 0xFF000000},
                                           BrightenCase{0x00102030, 16, 0xFF203040},
                                           BrightenCase{0x00F0F0F0, 20, 0xFFFFFFFF}));

TEST(CDCBitmapTest, BrightenCutsAtTheEdgeAndIgnoresARectangleOutside) {
    CDCBitmap bitmap(2, 2);
    Fill(bitmap, 0xFF101010);
    // A size running past the edge is cut: from (1, 1) in a 2 x 2 bitmap, 50 x 50 leaves a single
    // pixel.
    bitmap.Brighten(1, 1, 50, 50, 1);
    EXPECT_EQ(PixelAt(bitmap, 1, 1), 0xFF111111u);
    EXPECT_EQ(PixelAt(bitmap, 0, 1), 0xFF101010u);
    // A start left of the bitmap is refused as a whole, not cut. The part from (-1, 0) that
    // overlaps column 0 would otherwise have raised (0, 0) to 0xFF111111. The next call has a
    // width of 0 and changes nothing either.
    bitmap.Brighten(-1, 0, 2, 2, 1);
    bitmap.Brighten(0, 0, 0, 2, 1);
    EXPECT_EQ(PixelAt(bitmap, 0, 0), 0xFF101010u);
}

// The source stays in its default alpha mode, 0, so its alpha byte does not count as transparency.
// Black with alpha 0, as GDI leaves it, is drawn and stored as 0xFF000000, and the key pixel lets
// the target's 0xFF123456 show.
TEST(CDCBitmapTest, DrawBitmapFromAKeyedSourceMakesGdiPixelsOpaqueAndSkipsTheKey) {
    CDCBitmap source(2, 1);
    source.GetPixels()[0] = 0x00000000;
    source.GetPixels()[1] = kKey;
    CDCBitmap target(2, 1);
    Fill(target, 0xFF123456);
    target.DrawBitmap(0, 0, 2, 1, &source);
    EXPECT_EQ(PixelAt(target, 0, 0), 0xFF000000u);
    EXPECT_EQ(PixelAt(target, 1, 0), 0xFF123456u);
    EXPECT_TRUE(target.IsDirty());
}

TEST(CDCBitmapTest, DrawBitmapFromAnAlphaSourceBlendsEachChannel) {
    CDCBitmap source(1, 1);
    // The mode of the source decides how it is drawn. The target keeps its default mode and is
    // blended into all the same.
    source.SetAlphaMode(1);
    source.GetPixels()[0] = 0x80FF0000;  // half-opaque red
    CDCBitmap target(1, 1);
    target.GetPixels()[0] = 0x400000FF;  // blue, alpha 0x40
    target.DrawBitmap(0, 0, 1, 1, &source);
    // red: 0 * 127 / 255 + 255 * 128 / 255 = 128; blue: 255 * 127 / 255 = 127; alpha the larger.
    EXPECT_EQ(PixelAt(target, 0, 0), 0x8080007Fu);
}

TEST(CDCBitmapTest, DrawBitmapIsCutAtBothBitmapsAndRefusesAStartOutside) {
    CDCBitmap source(3, 3);
    Fill(source, 0x00010203);  // GDI-drawn: alpha 0
    CDCBitmap target(4, 4);
    Fill(target, 0);
    // 10 x 10 from (2, 2) is cut to the 2 x 2 corner the target has left, which the 3 x 3 source
    // can fill.
    target.DrawBitmap(2, 2, 10, 10, &source);
    EXPECT_EQ(PixelAt(target, 3, 3), 0xFF010203u);
    EXPECT_EQ(PixelAt(target, 1, 1), 0u);
    // Starts at -1 and at 4, the first column past a target 4 wide, draw nothing. Were the first
    // one cut instead, a source pixel would land on (0, 0).
    target.DrawBitmap(-1, 0, 2, 2, &source);
    target.DrawBitmap(4, 0, 2, 2, &source);
    EXPECT_EQ(PixelAt(target, 0, 0), 0u);
    // A wide target and a small source: nothing is read past the source.
    CDCBitmap wide(8, 8);
    Fill(wide, 0);
    wide.DrawBitmap(0, 0, 8, 8, &source);
    EXPECT_EQ(PixelAt(wide, 2, 2), 0xFF010203u);
    EXPECT_EQ(PixelAt(wide, 3, 3), 0u);
}

// DrawPixels takes a bare array, so whether the key is skipped comes from its last argument and
// not from an alpha mode.
TEST(CDCBitmapTest, DrawPixelsSkipsKeyedPixelsOnlyWithTheFlagAndNeverWritesOutside) {
    CDCBitmap bitmap(3, 1);
    Fill(bitmap, 0);
    const uint32_t pixels[2] = {kKey, 0xFF00FF00};
    bitmap.DrawPixels(0, 0, 2, 1, pixels, true);
    EXPECT_EQ(PixelAt(bitmap, 0, 0), 0u);
    EXPECT_EQ(PixelAt(bitmap, 1, 0), 0xFF00FF00u);
    // Without the flag the key is copied like any other value, over the 0 that the first call left
    // in place.
    bitmap.DrawPixels(0, 0, 2, 1, pixels, false);
    EXPECT_EQ(PixelAt(bitmap, 0, 0), kKey);
    const uint32_t square[4] = {1, 2, 3, 4};
    // Unlike DrawBitmap, a negative start is cut here. Row -1 falls away, so the array's second
    // row lands on row 0, and its first pixel, index 1 * 2 + 0 = 2 with value 3, lands on column
    // 2. Its neighbour would be column 3 and is dropped.
    bitmap.DrawPixels(2, -1, 2, 2, square, false);
    EXPECT_EQ(PixelAt(bitmap, 2, 0), 3u);
}

// A strip of source pixels, its length, the length to scale it to, and the strip expected. The
// expected strip also sets the size of the bitmaps, so it has to be as long as targetWidth.
struct ScaleCase {
    std::vector<uint32_t> source;
    int32_t sourceWidth;
    int32_t targetWidth;
    std::vector<uint32_t> expected;
};

class CDCBitmapScaleTest : public ::testing::TestWithParam<ScaleCase> {};

// The same strip is drawn once as a row and once as a column, so both axes have to pick the same
// source pixels. The values are small numbers with alpha 0, and they must arrive unchanged,
// without being made opaque.
TEST_P(CDCBitmapScaleTest, PicksNearestColumnsHorizontallyAndRowsVertically) {
    const ScaleCase& c = GetParam();
    const auto count = static_cast<int32_t>(c.expected.size());
    CDCBitmap row(static_cast<int32_t>(count), 1);
    row.DrawScaledPixels(0, 0, c.sourceWidth, 1, c.targetWidth, 1, c.source.data(), 0);
    CDCBitmap column(1, count);
    column.DrawScaledPixels(0, 0, 1, c.sourceWidth, 1, c.targetWidth, c.source.data(), 0);
    for (int32_t i = 0; i < count; ++i) {
        EXPECT_EQ(PixelAt(row, static_cast<uint32_t>(i), 0), c.expected[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(PixelAt(column, 0, static_cast<uint32_t>(i)), c.expected[static_cast<size_t>(i)]) << i;
    }
}

// Halving keeps the first pixel of each pair and doubling repeats each pixel. The 2 to 5 case pins
// the rounding: truncating i * 2 / 5 would give 10, 10, 10, 11, 11, but the switch to 11 is
// expected already at index 2.
INSTANTIATE_TEST_SUITE_P(Cases, CDCBitmapScaleTest,
                         ::testing::Values(ScaleCase{{10, 11, 12, 13}, 4, 2, {10, 12}},
                                           ScaleCase{{10, 11}, 2, 4, {10, 10, 11, 11}},
                                           ScaleCase{{10, 11, 12}, 3, 3, {10, 11, 12}},
                                           ScaleCase{{10, 11}, 2, 5, {10, 10, 11, 11, 11}}));

TEST(CDCBitmapTest, ScaledPixelsBeyondTheBitmapAreSkipped) {
    CDCBitmap bitmap(2, 2);
    Fill(bitmap, 0);
    const uint32_t pixels[2] = {1, 2};
    // The scaled picture would cover 8 x 4 pixels from (1, 1), and just its top left one is inside
    // the bitmap. That one comes from source pixel 0, value 1.
    bitmap.DrawScaledPixels(1, 1, 2, 1, 8, 4, pixels, 0);
    EXPECT_EQ(PixelAt(bitmap, 1, 1), 1u);
    EXPECT_EQ(PixelAt(bitmap, 0, 0), 0u);
}

TEST(CDCBitmapTest, ResizeOnlyGrowsAndDropsTheTilesWhenItDoes) {
    CDCBitmap bitmap(10, 10);
    // 5 x 5 fits into 10 x 10, so the call changes nothing.
    bitmap.Resize(5, 5);
    EXPECT_EQ(bitmap.GetWidth(), 10u);
    EXPECT_EQ(bitmap.GetHeight(), 10u);
    // As soon as one side is larger, both sides are taken as given: the width grows to 12 while
    // the height drops from 10 to 4. The textures that go with the old size are looked at in the
    // alpha bitmap test below, which has a device.
    bitmap.Resize(12, 4);
    EXPECT_EQ(bitmap.GetWidth(), 12u);
    EXPECT_EQ(bitmap.GetHeight(), 4u);
}

// One side of 0 is enough for there to be no pixel array, even with a height of 5. Clear and
// Brighten must return without touching the null pointer, and a refused GetDC leaves dc.bits null.
TEST(CDCBitmapTest, AnEmptyBitmapHasNoPixelsAndDrawsNothing) {
    CDCBitmap bitmap(0, 5);
    EXPECT_EQ(bitmap.GetPixels(), nullptr);
    bitmap.Clear(nullptr, 0);
    bitmap.Brighten(0, 0, 1, 1, 5);
    DCPixels dc;
    EXPECT_FALSE(bitmap.GetDC(dc));
    EXPECT_EQ(dc.bits, nullptr);
}

TEST(CDCBitmapTest, GetDCLendsTopDownPixelsAndMarksTheBitmapDirty) {
    CDCBitmap bitmap(5, 3);
    // The flag has to be down before GetDC, or the IsDirty check at the end would prove nothing.
    bitmap.UpdateTextures();  // no device: nothing to upload, dirty cleared
    EXPECT_FALSE(bitmap.IsDirty());
    DCPixels dc;
    ASSERT_TRUE(bitmap.GetDC(dc));
    // The caller gets the bitmap's own memory and not a copy, so what it writes is in the bitmap
    // at once. That is why lending alone marks the bitmap as changed. The pitch counts pixels, not
    // bytes: 5 for a width of 5.
    EXPECT_EQ(dc.bits, bitmap.GetPixels());
    EXPECT_EQ(dc.width, 5);
    EXPECT_EQ(dc.height, 3);
    EXPECT_EQ(dc.pitch, 5);
    EXPECT_TRUE(bitmap.IsDirty());
}

TEST(CDCBitmapTest, CopyFromCopiesARectangleAndAlphaFromBrightnessKeepsTheColour) {
    CDCBitmap source(3, 3);
    Fill(source, 0xFF000000);
    source.GetPixels()[4] = 0x00306090;  // (1, 1)
    CDCBitmap target(2, 2);
    Fill(target, 0);
    // The arguments are the target corner, the source corner, then the size. Source (1, 1) lands
    // on (0, 0) with its alpha of 0, so this is a raw copy that applies neither key nor opacity.
    target.CopyFrom(0, 0, 1, 1, 2, 2, source);
    EXPECT_EQ(PixelAt(target, 0, 0), 0x00306090u);
    EXPECT_EQ(PixelAt(target, 1, 1), 0xFF000000u);
    // mean 0x60 = 96; 96 / 128 * 255 = 191.25 -> 191
    target.AlphaFromBrightness(128.0f);
    // 191 is 0xBF, put in front of the unchanged colour 306090. Black has a mean of 0, so its
    // alpha falls from FF to 0.
    EXPECT_EQ(PixelAt(target, 0, 0), 0xBF306090u);
    EXPECT_EQ(PixelAt(target, 1, 1), 0x00000000u);
    // A level of 0 changes nothing.
    target.AlphaFromBrightness(0.0f);
    EXPECT_EQ(PixelAt(target, 0, 0), 0xBF306090u);
}

// For the tests that create textures or read the renderer's lists; the fixture supplies the device
// and g_renderer.
class CDCBitmapDeviceTest : public testkit::GraphicsFixture {};

TEST_F(CDCBitmapDeviceTest, CreateDCBitmapIsClearedToTheTransparentColour) {
    // The device hands over ownership, so the unique_ptr has to delete the bitmap. Its 7 * 3 = 21
    // pixels are then checked one by one.
    std::unique_ptr<CDCBitmap> bitmap(GetC3dDevice().CreateDCBitmap(7, 3));
    ASSERT_NE(bitmap->GetPixels(), nullptr);
    for (uint32_t i = 0; i < 21; ++i) EXPECT_EQ(bitmap->GetPixels()[i], kKey);
    EXPECT_EQ(bitmap->GetAlphaMode(), 0);
}

TEST_F(CDCBitmapDeviceTest, AKeyedBitmapIsShownThroughTilesOf256RowByRow) {
    // 300 = 256 + 44, so the width needs two tiles, and 40 rows fit into one row of tiles.
    CDCBitmap bitmap(300, 40);
    Fill(bitmap, 0x00102030);
    bitmap.DrawToScreen(5, 6, 300, 40, 0xFFFFFFFF);
    ASSERT_EQ(bitmap.GetTiles().size(), 2u);
    EXPECT_EQ(bitmap.GetTiles()[0]->GetUsedWidth(), 256u);
    EXPECT_EQ(bitmap.GetTiles()[0]->GetUsedHeight(), 40u);
    EXPECT_EQ(bitmap.GetTiles()[1]->GetUsedWidth(), 44u);
    EXPECT_EQ(bitmap.GetTiles()[0]->GetPixelKind(), PIXELKIND_1555);
    // The upload made every pixel opaque.
    EXPECT_EQ(PixelAt(bitmap, 0, 0), 0xFF102030u);
    EXPECT_FALSE(bitmap.IsDirty());
    ASSERT_EQ(g_renderer->GetListSize(RL_SCREEN), 2u);
    EXPECT_EQ(g_renderer->GetListEntry(RL_SCREEN, 0)->texture, bitmap.GetTiles()[0].get());
    // One quad is queued per tile, each moved by its tile's offset: the second starts at x = 5 +
    // 256 = 261.
    EXPECT_EQ(g_renderer->GetListEntry(RL_SCREEN, 1)->vertices[0].x, 5.0f + 256.0f);
    // The picture is uploaded once per change.
    const CTexture* first = bitmap.GetTiles()[0].get();
    bitmap.DrawToScreen(5, 6, 300, 40, 0xFFFFFFFF);
    EXPECT_EQ(bitmap.GetTiles()[0].get(), first);
}

// The size of a bitmap that ends up with one texture, and the quad expected for it.
struct OneTileCase {
    int32_t width;
    int32_t height;
    // Uploaded first as one texture in alpha mode, then shown keyed.
    bool alphaFirst;
    // The quad the keyed bitmap gives: its corner at the place given.
    float quadWidth;
    float quadHeight;
};

// GraphicsFixture brings no parameter of its own, so the parameter interface is added as a second
// base.
class CDCBitmapOneTileTest : public testkit::GraphicsFixture, public ::testing::WithParamInterface<OneTileCase> {};

// A keyed bitmap with a single texture shows it as the first tile of the
// grid: at the place given, at most 256 x 256 of it.
TEST_P(CDCBitmapOneTileTest, ASingleTextureIsTheTileAtTheCorner) {
    const OneTileCase& c = GetParam();
    CDCBitmap bitmap(c.width, c.height);
    Fill(bitmap, 0x00102030);
    // Alpha mode uploads the whole 300 x 40 picture as one texture, where keyed mode would make
    // two tiles. Going back to mode 0 and marking the area as changed makes the next draw upload
    // again, and that draw has to cope with the single wide texture it finds.
    if (c.alphaFirst) {
        bitmap.SetAlphaMode(1);
        bitmap.UpdateTextures();
        bitmap.SetAlphaMode(0);
        bitmap.MarkChanged({0, 0, c.width, c.height});
    }
    // The size of 999 x 999 has no influence on a keyed bitmap: its quad is as large as the tile's
    // part of the picture, not stretched. The colour goes into the vertices as it is.
    bitmap.DrawToScreen(7, 9, 999, 999, 0x80FFFFFF);
    ASSERT_EQ(bitmap.GetTiles().size(), 1u);
    ASSERT_EQ(g_renderer->GetListSize(RL_SCREEN), 1u);
    const RPRIM* quad = g_renderer->GetListEntry(RL_SCREEN, 0);
    EXPECT_EQ(quad->texture, bitmap.GetTiles()[0].get());
    EXPECT_EQ(quad->vertices[0].x, 7.0f);
    EXPECT_EQ(quad->vertices[0].y, 9.0f);
    EXPECT_EQ(quad->vertices[3].x, 7.0f + c.quadWidth);
    EXPECT_EQ(quad->vertices[3].y, 9.0f + c.quadHeight);
    EXPECT_EQ(quad->vertices[3].diffuse, 0x80FFFFFFu);
}

// 256 x 256 is the largest picture that one tile holds. In the last case the texture is 300 wide,
// yet the quad stops at 256.
INSTANTIATE_TEST_SUITE_P(Sizes, CDCBitmapOneTileTest,
                         ::testing::Values(OneTileCase{180, 140, false, 180.0f, 140.0f},
                                           OneTileCase{256, 256, false, 256.0f, 256.0f},
                                           OneTileCase{1, 1, false, 1.0f, 1.0f},
                                           OneTileCase{300, 40, true, 256.0f, 40.0f}));

// The same 300 x 40 that takes two tiles when keyed takes one texture here. Its pixels keep alpha
// 0x40, where the keyed upload rewrites them to FF.
TEST_F(CDCBitmapDeviceTest, AnAlphaBitmapIsOneTextureOfKind4KeepingItsAlpha) {
    CDCBitmap bitmap(300, 40);
    bitmap.SetAlphaMode(1);
    Fill(bitmap, 0x40102030);
    bitmap.DrawToScreen(0, 0, 300, 40, 0xFFFFFFFF);
    ASSERT_EQ(bitmap.GetTiles().size(), 1u);
    EXPECT_EQ(bitmap.GetTiles()[0]->GetPixelKind(), PIXELKIND_8888);
    EXPECT_EQ(PixelAt(bitmap, 0, 0), 0x40102030u);
    // Growing the bitmap drops the textures.
    bitmap.Resize(400, 40);
    EXPECT_TRUE(bitmap.GetTiles().empty());
}

// A 2 x 2 ARGB1555 texture: opaque red, transparent, opaque white, opaque blue.
std::unique_ptr<CTexture> Make1555Texture() {
    std::unique_ptr<CTexture> texture(CTextureCache::GetInstance().CreateTexture(2, 2, PIXELKIND_1555));
    const uint32_t pixels[4] = {0xFFFF0000, 0x00000000, 0xFFFFFFFF, 0xFF0000FF};
    texture->Update(0, 0, 2, 2, pixels, false, 2);
    return texture;
}

TEST_F(CDCBitmapDeviceTest, DrawTextureScalesTintsAndMirrorsInsideTheClipRectangle) {
    std::unique_ptr<CTexture> texture = Make1555Texture();
    ASSERT_EQ(texture->GetDeviceSurface()->GetPixelFormat(), platform::kFormatArgb1555);
    CDCBitmap bitmap(6, 6);
    Fill(bitmap, 0xFF000000);
    // Zoom 2, full colour: each texel becomes 2 x 2 pixels.
    bitmap.DrawTexture(0, 0, 6, 6, texture.get(), 2, 2, 2.0f, 2.0f, 0xFFFFFFFF, false, 0, 0, 0, 0);
    EXPECT_EQ(PixelAt(bitmap, 1, 1), 0xFFF80000u);
    EXPECT_EQ(PixelAt(bitmap, 2, 0), 0xFF000000u);  // transparent texel
    EXPECT_EQ(PixelAt(bitmap, 3, 3), 0xFF0000F8u);
    EXPECT_EQ(PixelAt(bitmap, 4, 4), 0xFF000000u);  // outside the drawn size

    Fill(bitmap, 0xFF000000);
    // Mirrored at zoom 1, column 0 and column 1 change places: red moves to (1, 0) and blue to (0,
    // 1).
    bitmap.DrawTexture(0, 0, 6, 6, texture.get(), 2, 2, 1.0f, 1.0f, 0xFFFFFFFF, true, 0, 0, 0, 0);
    EXPECT_EQ(PixelAt(bitmap, 1, 0), 0xFFF80000u);
    EXPECT_EQ(PixelAt(bitmap, 0, 1), 0xFF0000F8u);

    // Half alpha, green only: red keeps half the target, the texel is scaled by 0.
    Fill(bitmap, 0xFF808080);
    // The clip rectangle is a corner and a size, and its corner is also where the picture starts.
    // Pixel (1, 2) thus shows texel (0, 1), the white one. Its red is 128 * 127 / 255 = 63 from
    // the target plus 0 from the texel, and the result stays opaque.
    bitmap.DrawTexture(1, 1, 2, 2, texture.get(), 2, 2, 1.0f, 1.0f, 0x8000FF00, false, 0, 0, 0, 0);
    const uint32_t white = PixelAt(bitmap, 1, 2);
    EXPECT_EQ((white >> 16) & 0xFF, 63u);
    EXPECT_EQ(white >> 24, 0xFFu);
    EXPECT_EQ(PixelAt(bitmap, 0, 0), 0xFF808080u);  // outside the clip rectangle
}

// The calls share one bitmap filled with 0, so a pixel drawn by any of them shows up in the single
// sweep at the end. A clip rectangle 5 wide on a bitmap 4 wide is refused as a whole, not cut.
TEST_F(CDCBitmapDeviceTest, DrawTextureWithColourZeroZoomZeroOrABadClipDrawsNothing) {
    std::unique_ptr<CTexture> texture = Make1555Texture();
    CDCBitmap bitmap(4, 4);
    Fill(bitmap, 0);
    bitmap.DrawTexture(0, 0, 4, 4, texture.get(), 2, 2, 1.0f, 1.0f, 0, false, 0, 0, 0, 0);
    bitmap.DrawTexture(0, 0, 4, 4, texture.get(), 2, 2, 0.0f, 1.0f, 0xFFFFFFFF, false, 0, 0, 0, 0);
    bitmap.DrawTexture(0, 0, 5, 4, texture.get(), 2, 2, 1.0f, 1.0f, 0xFFFFFFFF, false, 0, 0, 0, 0);
    bitmap.DrawTexture(0, 0, 4, 4, nullptr, 2, 2, 1.0f, 1.0f, 0xFFFFFFFF, false, 0, 0, 0, 0);
    // An area claiming more texels than the surface holds reads none beyond it.
    bitmap.DrawTexture(0, 0, 4, 4, texture.get(), 2, 2, 1.0f, 1.0f, 0xFFFFFFFF, false, 0, 0, 0, 7);
    for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(bitmap.GetPixels()[i], 0u) << i;
}

TEST_F(CDCBitmapDeviceTest, DrawTextureBlocksDrawsEachTexelAsABlock) {
    std::unique_ptr<CTexture> texture = Make1555Texture();
    CDCBitmap bitmap(5, 5);
    Fill(bitmap, 0);
    // From (1, 1) with blocks of 2 x 2, one texel column covers x = 1 to 2 and the other x = 3 to
    // 4, and the rows divide the same way. Mirroring swaps the columns of texels, not the pixels
    // within a block.
    bitmap.DrawTextureBlocks(1, 1, texture.get(), 0, 0, 2, 2, true, 2, 2);
    // Mirrored: the red texel (column 0) lands in the right block.
    EXPECT_EQ(PixelAt(bitmap, 3, 1), 0xFFF80000u);
    EXPECT_EQ(PixelAt(bitmap, 4, 2), 0xFFF80000u);
    EXPECT_EQ(PixelAt(bitmap, 1, 1), 0u);           // transparent texel skipped
    EXPECT_EQ(PixelAt(bitmap, 1, 3), 0xFF0000F8u);  // blue (column 1) on the left
    EXPECT_EQ(PixelAt(bitmap, 4, 4), 0xFFF8F8F8u);  // white block cut at the edge
}

class CDCSurface16BitTest : public testkit::GraphicsFixture {
protected:
    // The format is set on the factory, so the back buffer that the device hands out has 16 bits
    // per pixel.
    void ConfigureFactory(platform::RecordingRenderDeviceFactory& factory) override {
        factory.SetScreenFormat(platform::kFormatRgb565);
    }
};

TEST_F(CDCSurface16BitTest, ASixteenBitBackBufferIsLentAs32BitPixelsAndPackedBack) {
    platform::Surface& back = Device().GetBackBuffer();
    // The value is in the surface's own format: the top five bits of 565 are red. Widened to 32
    // bits they become 0xF8, and the check masks out the alpha byte.
    back.Fill(nullptr, 0xF800);  // red
    CDCSurface dc(kScreenWidth, kScreenHeight, &back);
    DCPixels pixels;
    ASSERT_TRUE(dc.GetDC(pixels));
    EXPECT_EQ(pixels.width, kScreenWidth);
    EXPECT_EQ(pixels.pitch, kScreenWidth);
    EXPECT_EQ(pixels.bits[0] & 0xFFFFFF, 0xF80000u);
    DCPixels second;
    EXPECT_FALSE(dc.GetDC(second));                  // lent once at a time
    // Row 3, column 2, counted in pixels. The lent pixels are 32 bits wide while the surface holds
    // 16, so the change reaches it when ReleaseDC packs them back: green 255 becomes 63 in six
    // bits, 63 << 5 = 0x07E0. The untouched red has to survive the trip both ways as 0xF800.
    pixels.bits[3 * pixels.pitch + 2] = 0x0000FF00;  // green, as text leaves it (alpha 0)
    dc.ReleaseDC(pixels);
    EXPECT_EQ(ReadPixel(back, 2, 3), 0x07E0u);
    EXPECT_EQ(ReadPixel(back, 0, 0), 0xF800u);
}

}  // namespace
