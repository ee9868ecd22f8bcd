/*
 * Checks a pixel surface held in CPU memory: locking, filling, copying, scaling, format
 * conversion, colour keys, mip levels and the hooks for a backend. The tests write pixels with
 * one-pixel fills or through a lock, run an operation, and read the result back through one-pixel
 * read-only locks. That path needs the surface unlocked, since a surface allows one lock at a
 * time. Rectangles include left and top and exclude right and bottom; one that is empty or leaves
 * the surface is refused, not clipped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PixelFormats.h"
#include "platform/SoftwareSurface.h"

namespace {

using platform::LockAccess;
using platform::LockedPixels;
using platform::PixelFormat;
using platform::SoftwareSurface;
using platform::SurfaceKind;
using platform::SurfaceRect;
using ::testing::ElementsAre;

// Reads one pixel through a read-only lock.
uint32_t PixelAt(SoftwareSurface& surface, int32_t x, int32_t y) {
    // Right and bottom are exclusive, so x + 1 and y + 1 make a rectangle of one pixel.
    const SurfaceRect one{x, y, x + 1, y + 1};
    LockedPixels locked;
    // EXPECT and not ASSERT: ASSERT leaves the function without a value, which does not compile in
    // one that returns a number.
    EXPECT_TRUE(surface.Lock(&one, LockAccess::ReadOnly, locked));
    uint32_t value = 0;
    const int32_t bytes = platform::BytesPerPixel(surface.GetPixelFormat());
    // Puts the bytes together with the lowest first, so one loop serves 16-bit and 32-bit pixels:
    // the bytes 34 12 give 0x1234.
    for (int32_t i = bytes - 1; i >= 0; --i) value = (value << 8) | locked.bits[i];
    // Without this the next PixelAt on the same surface would be refused its lock.
    surface.Unlock();
    return value;
}

// Gives raw pixel values in the surface's own format, so expected values differ between a 565 and
// a 32-bit surface.
std::vector<uint32_t> Row(SoftwareSurface& surface, int32_t y) {
    std::vector<uint32_t> row;
    for (int32_t x = 0; x < surface.GetWidth(); ++x) row.push_back(PixelAt(surface, x, y));
    return row;
}

// Sets pixels from the left edge on, one fill each; a list shorter than the row leaves the rest as
// it was. The ASSERT ends only this helper, while the failure is still recorded for the test.
void SetRow(SoftwareSurface& surface, int32_t y, const std::vector<uint32_t>& values) {
    for (size_t x = 0; x < values.size(); ++x) {
        const SurfaceRect one{static_cast<int32_t>(x), y, static_cast<int32_t>(x) + 1, y + 1};
        ASSERT_TRUE(surface.Fill(&one, values[x]));
    }
}

// Remembers the hook calls of a backend.
class HookRecorder : public SoftwareSurface {
public:
    using SoftwareSurface::SoftwareSurface;

    // Calls for the top level and for its mip levels end up in this one list, in the order they
    // were made, so a test can compare both order and level.
    std::vector<std::string> calls;

protected:
    // Only notes the level; the pixels in CPU memory are left as they are.
    void MakeCpuPixelsCurrent(int32_t level) override { calls.push_back("current " + std::to_string(level)); }
    // The rectangle is written as left,top,right,bottom in pixels of the given level, so a whole 2
    // by 2 level gives 0,0,2,2.
    void CpuPixelsChanged(int32_t level, const SurfaceRect& rect) override {
        calls.push_back("changed " + std::to_string(level) + " " + std::to_string(rect.left) + "," +
                        std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
                        std::to_string(rect.bottom));
    }
};

TEST(SoftwareSurfaceTest, LockOfASubRectanglePointsAtItsFirstPixel) {
    for (const PixelFormat& format : {platform::kFormatXrgb8888, platform::kFormatRgb565}) {
        SoftwareSurface surface(16, 8, format, SurfaceKind::Plain);
        const int32_t bytes = platform::BytesPerPixel(format);
        // Rows are packed without padding: 16 pixels take 64 bytes at 32 bits and 32 bytes at 16
        // bits.
        EXPECT_EQ(surface.GetPitch(), 16 * bytes);
        const SurfaceRect rect{2, 3, 6, 5};
        LockedPixels locked;
        ASSERT_TRUE(surface.Lock(&rect, LockAccess::ReadWrite, locked));
        // Three full rows down and two pixels in: 3 * 64 + 2 * 4 = 200 bytes at 32 bits, 3 * 32 +
        // 2 * 2 = 100 at 16 bits.
        EXPECT_EQ(locked.bits, surface.GetRawPixels() + 3 * 16 * bytes + 2 * bytes);
        // The pitch stays that of the whole surface, because the next row of a sub-rectangle lies
        // a full surface row further on.
        EXPECT_EQ(locked.pitch, 16 * bytes);
        // Only the lowest byte is written. A new surface starts as zeros, so the pixel reads as
        // 0x7E in both formats.
        locked.bits[0] = 0x7E;
        surface.Unlock();
        EXPECT_EQ(PixelAt(surface, 2, 3), 0x7Eu);
    }
}

TEST(SoftwareSurfaceTest, RefusesRectanglesOutsideTheSurfaceAndEmptyOnes) {
    SoftwareSurface surface(16, 8, platform::kFormatXrgb8888, SurfaceKind::Plain);
    // One step past each of the four edges, then no width, left and right swapped, and no height.
    const SurfaceRect bad[] = {
        {-1, 0, 4, 4}, {0, -1, 4, 4}, {0, 0, 17, 4}, {0, 0, 4, 9}, {4, 4, 4, 8}, {5, 0, 3, 4}, {0, 6, 4, 6},
    };
    for (const SurfaceRect& rect : bad) {
        SCOPED_TRACE(std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
                     std::to_string(rect.right) + "," + std::to_string(rect.bottom));
        // The pitch of 77 is a marker that a refused lock must leave alone, so writing it before
        // the rectangle is checked would show.
        LockedPixels locked{nullptr, 77};
        EXPECT_FALSE(surface.Lock(&rect, LockAccess::ReadWrite, locked));
        EXPECT_EQ(locked.bits, nullptr);
        EXPECT_EQ(locked.pitch, 77);
        EXPECT_FALSE(surface.Fill(&rect, 1));
        // A refused lock must not count as a lock, or the next round of this loop would be refused
        // for the wrong reason.
        EXPECT_FALSE(surface.IsLocked());
    }
    // Several of the refused fills touch row 0, and none of them may leave a mark, not even in the
    // part that lies inside the surface.
    EXPECT_THAT(Row(surface, 0), ::testing::Each(0u));
}

TEST(SoftwareSurfaceTest, RefusesASecondLockAndBlitsWhileLocked) {
    SoftwareSurface surface(4, 4, platform::kFormatXrgb8888, SurfaceKind::Plain);
    SoftwareSurface other(4, 4, platform::kFormatXrgb8888, SurfaceKind::Plain);
    LockedPixels first;
    ASSERT_TRUE(surface.Lock(nullptr, LockAccess::ReadWrite, first));
    LockedPixels second;
    // Even read-only access is refused while another lock is open.
    EXPECT_FALSE(surface.Lock(nullptr, LockAccess::ReadOnly, second));
    EXPECT_EQ(second.bits, nullptr);
    EXPECT_FALSE(surface.Fill(nullptr, 1));
    // The lock on the source is enough to refuse the blit, although the destination is free.
    EXPECT_FALSE(other.BltFast(0, 0, surface, nullptr, false));
    surface.Unlock();
    // One Unlock frees the surface again; the refused lock above needs no Unlock of its own.
    EXPECT_TRUE(surface.Lock(nullptr, LockAccess::ReadOnly, second));
    surface.Unlock();
}

TEST(SoftwareSurfaceTest, FillsOnlyTheRectangle) {
    SoftwareSurface surface(4, 3, platform::kFormatRgb565, SurfaceKind::Plain);
    // Covers x 1 and 2 of row 1 only, as 3 and 2 are the exclusive ends.
    const SurfaceRect rect{1, 1, 3, 2};
    ASSERT_TRUE(surface.Fill(&rect, 0x12345678));  // a 16-bit surface keeps the low half
    EXPECT_THAT(Row(surface, 0), ElementsAre(0u, 0u, 0u, 0u));
    EXPECT_THAT(Row(surface, 1), ElementsAre(0u, 0x5678u, 0x5678u, 0u));
    EXPECT_THAT(Row(surface, 2), ElementsAre(0u, 0u, 0u, 0u));
}

TEST(SoftwareSurfaceTest, FillsEveryRowOfTheRectangleAndNothingBesideIt) {
    // A 32-bit surface with a pattern, so that a row copied from the wrong
    // place or with the wrong width shows.
    SoftwareSurface surface(5, 4, platform::kFormatXrgb8888, SurfaceKind::Plain);
    for (int32_t y = 0; y < 4; ++y) {
        const uint32_t base = static_cast<uint32_t>(y) * 0x10u;
        // Each pixel gets its own value, the row in the high digit and the column + 1 in the low
        // one: x 3 of row 2 is 0x24.
        SetRow(surface, y, {base + 1, base + 2, base + 3, base + 4, base + 5});
    }
    // Reaches the last row, since bottom equals the height, and leaves one column free on each
    // side.
    const SurfaceRect rect{1, 1, 4, 4};
    ASSERT_TRUE(surface.Fill(&rect, 0x00ABCDEFu));
    EXPECT_THAT(Row(surface, 0), ElementsAre(0x01u, 0x02u, 0x03u, 0x04u, 0x05u));
    EXPECT_THAT(Row(surface, 1), ElementsAre(0x11u, 0xABCDEFu, 0xABCDEFu, 0xABCDEFu, 0x15u));
    EXPECT_THAT(Row(surface, 2), ElementsAre(0x21u, 0xABCDEFu, 0xABCDEFu, 0xABCDEFu, 0x25u));
    EXPECT_THAT(Row(surface, 3), ElementsAre(0x31u, 0xABCDEFu, 0xABCDEFu, 0xABCDEFu, 0x35u));
}

// Fills whose pixel repeats one byte, and a neighbour that does not, on a
// patterned surface: a band as wide as the surface and a rectangle inside
// it, each checked against the rows around it.
TEST(SoftwareSurfaceTest, FillsOfOneRepeatedByteStayInsideTheirRectangle) {
    // value is what Fill is given, stored what one pixel must read afterwards; they differ where a
    // 16-bit surface drops the upper half.
    struct Case {
        const char* name;
        PixelFormat format;
        uint32_t value;
        uint32_t stored;  // the pixel the surface keeps
        SurfaceRect rect;
    };
    // The band takes rows 1 and 2 in full, so there are no pixels to keep between them, while
    // inner has one to keep at both ends of each row.
    const SurfaceRect band{0, 1, 4, 3};
    const SurfaceRect inner{1, 1, 3, 3};
    // Whether one byte repeats depends on the stored pixel, not on the whole value: 0x12344444 is
    // cut to 0x4444 and repeats 0x44, while 0x7F7F7F7E differs in its lowest byte and cannot be
    // written as one byte over and over.
    const std::vector<Case> cases = {
        {"32-bit zero band", platform::kFormatXrgb8888, 0x00000000u, 0x00000000u, band},
        {"32-bit repeated band", platform::kFormatXrgb8888, 0x7F7F7F7Fu, 0x7F7F7F7Fu, band},
        {"32-bit repeated inner", platform::kFormatXrgb8888, 0xFFFFFFFFu, 0xFFFFFFFFu, inner},
        {"32-bit one byte apart", platform::kFormatXrgb8888, 0x7F7F7F7Eu, 0x7F7F7F7Eu, band},
        {"16-bit keeps the low half", platform::kFormatRgb565, 0x12344444u, 0x4444u, band},
        {"16-bit zero low half", platform::kFormatRgb565, 0xABCD0000u, 0x0000u, inner},
        {"16-bit low half apart", platform::kFormatRgb565, 0x00004544u, 0x4544u, inner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoftwareSurface surface(4, 4, c.format, SurfaceKind::Plain);
        for (int32_t y = 0; y < 4; ++y) {
            // With y + 1 the pattern runs from 0x11 to 0x44. It holds no zero and no value that a
            // case fills with, so a pixel that was wrongly filled or wrongly skipped shows.
            const uint32_t base = static_cast<uint32_t>(y + 1) * 0x10u;
            SetRow(surface, y, {base + 1, base + 2, base + 3, base + 4});
        }
        ASSERT_TRUE(surface.Fill(&c.rect, c.value));
        for (int32_t y = 0; y < 4; ++y) {
            const uint32_t base = static_cast<uint32_t>(y + 1) * 0x10u;
            for (int32_t x = 0; x < 4; ++x) {
                const bool inside = x >= c.rect.left && x < c.rect.right && y >= c.rect.top && y < c.rect.bottom;
                // Outside the rectangle the pattern is worked out again from x and y: x 3 of row 0
                // must still be 0x14.
                const uint32_t expected = inside ? c.stored : base + static_cast<uint32_t>(x) + 1;
                EXPECT_EQ(PixelAt(surface, x, y), expected) << "at " << x << "," << y;
            }
        }
    }
}

TEST(SoftwareSurfaceTest, ColourKeyedBltFastSkipsKeyedPixels) {
    SoftwareSurface source(5, 1, platform::kFormatRgb565, SurfaceKind::Plain);
    // The values sit on the key range and just beside it: both ends of the range are skipped,
    // while 0xF81E, one below it, must be copied.
    SetRow(source, 0, {0x1111, 0xF81F, 0x2222, 0xF820, 0xF81E});
    source.SetColourKey(0xF81F, 0xF820);  // a range of two values
    SoftwareSurface keyed(5, 1, platform::kFormatRgb565, SurfaceKind::Plain);
    // A background that does not occur in the source, so a skipped pixel can be told from a copied
    // one.
    ASSERT_TRUE(keyed.Fill(nullptr, 0xAAAA));
    SoftwareSurface unkeyed(5, 1, platform::kFormatRgb565, SurfaceKind::Plain);
    ASSERT_TRUE(unkeyed.Fill(nullptr, 0xAAAA));

    // The key belongs to the source, but the last argument decides whether it is used: with false
    // the keyed pixels are copied like the others.
    ASSERT_TRUE(keyed.BltFast(0, 0, source, nullptr, true));
    ASSERT_TRUE(unkeyed.BltFast(0, 0, source, nullptr, false));

    EXPECT_THAT(Row(keyed, 0), ElementsAre(0x1111u, 0xAAAAu, 0x2222u, 0xAAAAu, 0xF81Eu));
    EXPECT_THAT(Row(unkeyed, 0), ElementsAre(0x1111u, 0xF81Fu, 0x2222u, 0xF820u, 0xF81Eu));
}

TEST(SoftwareSurfaceTest, BltFastCopiesASourceRectangleToAPosition) {
    SoftwareSurface source(4, 2, platform::kFormatXrgb8888, SurfaceKind::Plain);
    SetRow(source, 0, {1, 2, 3, 4});
    SetRow(source, 1, {5, 6, 7, 8});
    SoftwareSurface dest(4, 3, platform::kFormatXrgb8888, SurfaceKind::Plain);
    const SurfaceRect part{1, 0, 3, 2};
    // The part is 2 by 2 pixels and just fits: 2 + 2 = 4 is the width and 1 + 2 = 3 the height of
    // dest.
    ASSERT_TRUE(dest.BltFast(2, 1, source, &part, false));
    EXPECT_THAT(Row(dest, 0), ElementsAre(0u, 0u, 0u, 0u));
    EXPECT_THAT(Row(dest, 1), ElementsAre(0u, 0u, 2u, 3u));
    EXPECT_THAT(Row(dest, 2), ElementsAre(0u, 0u, 6u, 7u));

    // Past the right edge: refused, nothing written.
    EXPECT_FALSE(dest.BltFast(3, 0, source, &part, false));
    // x 3 plus a width of 2 makes 5 in a surface 4 wide. The copy is dropped as a whole, even the
    // column that would fit.
    EXPECT_THAT(Row(dest, 0), ElementsAre(0u, 0u, 0u, 0u));
    // Here the destination has room, but the right edge of 5 lies past the source's width of 4.
    const SurfaceRect outside{3, 0, 5, 1};
    EXPECT_FALSE(dest.BltFast(0, 0, source, &outside, false));
}

TEST(SoftwareSurfaceTest, ScaledBltSamplesPoints) {
    SoftwareSurface wide(1024, 1, platform::kFormatXrgb8888, SurfaceKind::Plain);
    LockedPixels locked;
    ASSERT_TRUE(wide.Lock(nullptr, LockAccess::WriteOnly, locked));
    for (uint32_t x = 0; x < 1024; ++x) {
        // Stores x as the pixel value, lowest byte first: x 1000 becomes the bytes E8 03 00 00.
        for (int32_t i = 0; i < 4; ++i) locked.bits[x * 4 + i] = static_cast<uint8_t>(x >> (8 * i));
    }
    wide.Unlock();
    SoftwareSurface narrow(256, 1, platform::kFormatXrgb8888, SurfaceKind::Plain);
    // A null rectangle means the whole surface on either side, so the scale follows from the two
    // sizes: 1024 to 256 takes one pixel in four.
    ASSERT_TRUE(narrow.Blt(nullptr, wide, nullptr, false));
    // The first pixel of each group of four is taken, without averaging: pixel 10 holds 40, not
    // the mean 41.5.
    for (int32_t x = 0; x < 256; ++x) ASSERT_EQ(PixelAt(narrow, x, 0), static_cast<uint32_t>(4 * x));

    // Enlarging repeats pixels, in both directions.
    SoftwareSurface small(2, 2, platform::kFormatXrgb8888, SurfaceKind::Plain);
    SetRow(small, 0, {1, 2});
    SetRow(small, 1, {3, 4});
    SoftwareSurface big(4, 4, platform::kFormatXrgb8888, SurfaceKind::Plain);
    ASSERT_TRUE(big.Blt(nullptr, small, nullptr, false));
    EXPECT_THAT(Row(big, 0), ElementsAre(1u, 1u, 2u, 2u));
    EXPECT_THAT(Row(big, 1), ElementsAre(1u, 1u, 2u, 2u));
    EXPECT_THAT(Row(big, 3), ElementsAre(3u, 3u, 4u, 4u));
}

TEST(SoftwareSurfaceTest, BlitsConvertBetweenFormats) {
    SoftwareSurface source(2, 1, platform::kFormatArgb8888, SurfaceKind::Plain);
    SetRow(source, 0, {0x80123456, 0xFFFF00FF});
    SoftwareSurface to4444(2, 1, platform::kFormatArgb4444, SurfaceKind::Texture);
    SoftwareSurface to565(2, 1, platform::kFormatRgb565, SurfaceKind::Plain);
    ASSERT_TRUE(to4444.BltFast(0, 0, source, nullptr, false));
    ASSERT_TRUE(to565.BltFast(0, 0, source, nullptr, false));
    // Each channel keeps its high hex digit: alpha 0x80, red 0x12, green 0x34 and blue 0x56 become
    // 8, 1, 3 and 5.
    EXPECT_THAT(Row(to4444, 0), ElementsAre(0x8135u, 0xFF0Fu));
    // Red and blue keep 5 bits and green 6: 0x12 >> 3 = 2, 0x34 >> 2 = 13 and 0x56 >> 3 = 10,
    // packed as 2 << 11 | 13 << 5 | 10 = 0x11AA. Alpha is lost.
    EXPECT_THAT(Row(to565, 0), ElementsAre(0x11AAu, 0xF81Fu));

    SoftwareSurface back(2, 1, platform::kFormatXrgb8888, SurfaceKind::Plain);
    ASSERT_TRUE(back.BltFast(0, 0, to565, nullptr, false));
    // The values match a channel whose high bits are repeated in its empty low bits: blue 10 gives
    // 10 << 3 | 10 >> 2 = 0x52, and a full 31 gives 0xFF. The unused top byte is 0.
    EXPECT_THAT(Row(back, 0), ElementsAre(0x00103452u, 0x00FF00FFu));
}

TEST(SoftwareSurfaceTest, OverlappingCopyWithinOneSurfaceReadsTheOldPixels) {
    SoftwareSurface surface(8, 1, platform::kFormatXrgb8888, SurfaceKind::Plain);
    SetRow(surface, 0, {0, 1, 2, 3, 4, 5, 6, 7});
    const SurfaceRect first6{0, 0, 6, 1};
    // A plain copy from left to right would read pixels it had just written and leave 0 1 0 1 0 1
    // 0 1.
    ASSERT_TRUE(surface.BltFast(2, 0, surface, &first6, false));
    EXPECT_THAT(Row(surface, 0), ElementsAre(0u, 1u, 0u, 1u, 2u, 3u, 4u, 5u));
}

TEST(SoftwareSurfaceTest, MipChainHalvesDownToOnePixel) {
    // Halving 256 down to 1 takes 8 steps, which with the full size makes 9 levels. The height
    // reaches 1 at level 6 and stays there while the width goes on.
    SoftwareSurface full(256, 64, platform::kFormatArgb1555, SurfaceKind::Texture, 9);
    ASSERT_EQ(full.GetMipLevelCount(), 9);
    std::vector<std::string> sizes;
    for (int32_t level = 0; level < full.GetMipLevelCount(); ++level) {
        const platform::Surface* surface = full.GetMipLevel(level);
        ASSERT_NE(surface, nullptr);
        sizes.push_back(std::to_string(surface->GetWidth()) + "x" + std::to_string(surface->GetHeight()));
        EXPECT_EQ(surface->GetPixelFormat(), platform::kFormatArgb1555);
    }
    EXPECT_THAT(sizes, ElementsAre("256x64", "128x32", "64x16", "32x8", "16x4", "8x2", "4x1", "2x1", "1x1"));
    // Level 0 is the surface itself, not a copy. An index outside the chain gives null, so callers
    // have to keep below the level count or check the pointer.
    EXPECT_EQ(full.GetMipLevel(0), &full);
    EXPECT_EQ(full.GetMipLevel(9), nullptr);
    EXPECT_EQ(full.GetMipLevel(-1), nullptr);
    // A level has no chain of its own: it counts itself as its one level, yet still knows its
    // place in the texture.
    EXPECT_EQ(full.GetMipLevel(3)->GetMipLevelCount(), 1);
    EXPECT_EQ(full.GetMipLevel(3)->GetMipLevel(1), nullptr);
    EXPECT_EQ(full.GetSoftwareLevel(3)->GetLevelIndex(), 3);

    // A chain may stop before 1x1: with 7 levels the last is 256 >> 6 = 4 by 64 >> 6 = 1.
    SoftwareSurface seven(256, 64, platform::kFormatArgb1555, SurfaceKind::Texture, 7);
    EXPECT_EQ(seven.GetMipLevelCount(), 7);
    EXPECT_EQ(seven.GetMipLevel(6)->GetWidth(), 4);
    EXPECT_EQ(seven.GetMipLevel(6)->GetHeight(), 1);

    // A request beyond the full chain is cut to its length, and one of 0 still leaves the top
    // level.
    EXPECT_EQ(
        SoftwareSurface(256, 64, platform::kFormatArgb1555, SurfaceKind::Texture, 40).GetMipLevelCount(), 9);
    EXPECT_EQ(SoftwareSurface(8, 8, platform::kFormatArgb1555, SurfaceKind::Texture, 0).GetMipLevelCount(),
              1);
}

TEST(SoftwareSurfaceTest, ColourKeyOfATextureReachesItsLevels) {
    SoftwareSurface texture(8, 8, platform::kFormatArgb1555, SurfaceKind::Texture, 3);
    // Low and high are equal, so the key is a single value. It is set once on the texture, and the
    // levels, which are surfaces of their own, have to report it too.
    texture.SetColourKey(0x7C1F, 0x7C1F);
    EXPECT_TRUE(texture.GetMipLevel(2)->HasColourKey());
    EXPECT_EQ(texture.GetSoftwareLevel(2)->GetColourKeyLow(), 0x7C1Fu);
}

TEST(SoftwareSurfaceTest, HooksRunOnTheTopLevelAroundCpuWork) {
    HookRecorder texture(8, 8, platform::kFormatArgb8888, SurfaceKind::Texture, 3, true);
    EXPECT_TRUE(texture.IsTexture());
    EXPECT_TRUE(texture.IsRenderTarget());

    LockedPixels locked;
    const SurfaceRect rect{1, 2, 3, 4};
    ASSERT_TRUE(texture.Lock(&rect, LockAccess::ReadOnly, locked));
    texture.Unlock();
    ASSERT_TRUE(texture.Lock(&rect, LockAccess::ReadWrite, locked));
    texture.Unlock();
    // The level is a separate surface, but the call reaches the hooks of the texture it belongs
    // to, with the level number 2. Even a fill that covers the whole level asks for current pixels
    // first.
    ASSERT_TRUE(texture.GetMipLevel(2)->Fill(nullptr, 0));
    // Source and destination are levels of one texture, 8 by 8 scaled into 4 by 4, and only the
    // destination is reported as changed.
    ASSERT_TRUE(texture.GetMipLevel(1)->Blt(nullptr, texture, nullptr, false));

    EXPECT_THAT(texture.calls, ElementsAre("current 0",                       // read-only lock: no change
                                           "current 0", "changed 0 1,2,3,4",  // writing lock
                                           "current 2", "changed 2 0,0,2,2",  // fill of level 2
                                           "current 0", "current 1",  // blit: source, then destination
                                           "changed 1 0,0,4,4"));
}

TEST(SoftwareSurfaceTest, SizesAndFormatsThatCanBeMade) {
    EXPECT_TRUE(SoftwareSurface::CanCreate(1, 1, platform::kFormatRgb565));
    EXPECT_FALSE(SoftwareSurface::CanCreate(0, 1, platform::kFormatRgb565));
    EXPECT_FALSE(SoftwareSurface::CanCreate(1, -3, platform::kFormatRgb565));
    // Complete colour masks are not enough: this format of 8 bits per pixel is refused.
    EXPECT_FALSE(SoftwareSurface::CanCreate(4, 4, PixelFormat{8, 0xE0, 0x1C, 0x03, 0}));
    // Both ends count: 256, 128, 64, 32, 16, 8, 4, 2 and 1 are 9 sizes.
    EXPECT_EQ(SoftwareSurface::FullMipChainLength(256, 256), 9);
    EXPECT_EQ(SoftwareSurface::FullMipChainLength(1, 1), 1);
}

}  // namespace
