/*
 * Builds small GIF files in memory with a GifWriter, loads them into a CGifRes and compares the
 * decoded frames and playback state with values worked out by hand. Screen and the image helpers
 * describe a file, Build turns it into bytes, and Load in the shared fixture passes these to the
 * decoder. Playback runs on a manual clock, so a test moves the time first and then calls Update
 * to see whether the frame switched. The cases cover decoding and composition, timing, damaged or
 * cut input, data that is not GIF, and loading through the resource cache.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/MessageBoxes.h"
#include "platform/PosixFileSystem.h"
#include "platform/Services.h"
#include "resource/CArchiveSet.h"
#include "resource/CGifRes.h"
#include "resource/CResourceCache.h"
#include "support/DiskFiles.h"
#include "support/GifWriter.h"
#include "support/ImageWriter.h"
#include "support/ManualClock.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

using testkit::GifImage;
using testkit::GifWriter;

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kGifResWhite = 0xFFFFFF;

// Decoded pixels are compared as 0xAARRGGBB with full alpha, so kRed, 0xFF0000, is expected as
// 0xFFFF0000.
uint32_t Opaque(uint32_t rgb) { return 0xFF000000u | rgb; }

// Indices 0 red, 1 green, 2 blue, 3 white.
const std::vector<uint32_t> kFourColours = {kRed, kGreen, kBlue, kGifResWhite};

// Indices run row by row from the top left and point into the colour table in use. Tests that set
// rawData or add the indices later pass an empty list here.
GifImage GifImageOf(uint16_t width, uint16_t height, std::vector<uint8_t> indices) {
    GifImage image;
    image.width = width;
    image.height = height;
    image.indices = std::move(indices);
    return image;
}

// The cast makes the multiplication run in size_t; two uint16_t values would otherwise be
// multiplied as int, which large sizes can overflow.
GifImage SolidImage(uint16_t width, uint16_t height, uint8_t index) {
    return GifImageOf(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, index));
}

// The delay is in hundredths of a second, so 10 means 100 ms. It is carried by the graphic control
// extension, which is why hasControl is set along with it; an image without the extension loads
// with delay 0.
GifImage Timed(GifImage image, uint16_t delay) {
    image.hasControl = true;
    image.delay = delay;
    return image;
}

// Starts a file with the four-colour global table and no images. A caller adds at least one image
// before Build if the load is meant to succeed.
GifWriter Screen(uint16_t width, uint16_t height) {
    GifWriter writer;
    writer.screenWidth = width;
    writer.screenHeight = height;
    writer.globalTable = kFourColours;
    return writer;
}

// The order of the members matters, because they are constructed from top to bottom and destroyed
// in reverse. The file system needs the folder's path, and the services need the clock, boxes and
// file system, so each comes after what it uses.
class CGifResTest : public ::testing::Test {
protected:
    // Runs while m_services is being constructed, so it may touch only members declared above that
    // one. The struct holds plain pointers into the fixture, which must outlive their use.
    platform::Services MakeServices() {
        platform::Services services;
        services.clock = &m_clock;
        services.messageBoxes = &m_boxes;
        services.files = &m_files;
        return services;
    }

    // The name matters only for data that is not a GIF, where its extension picks the decoder. One
    // test can call this repeatedly on the same m_gif, and each load must then replace what the
    // one before left.
    bool Load(const std::vector<uint8_t>& bytes, const std::string& name = "texture\\a.gif",
              bool emblemCheck = false) {
        return m_gif.LoadFromBuffer(name, bytes.data(), bytes.size(), emblemCheck);
    }

    // Moves the clock on and updates, as the resource cache does once a frame.
    void AdvanceAndUpdate(uint32_t milliseconds) {
        // The clock has to move before Update, which judges by the current tick whether the shown
        // frame has had its time.
        m_clock.AdvanceMilliseconds(milliseconds);
        m_gif.Update();
    }

    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ManualClock m_clock{10'000'000, 5000};
    testkit::RecordingMessageBoxes m_boxes;
    testkit::ScopedServices m_services{MakeServices()};
    ScopedArchiveSet m_archives;
    CGifRes m_gif;
};

TEST_F(CGifResTest, ASingleFrameDecodesItsColoursAndNeverSwitches) {
    GifWriter writer = Screen(3, 2);
    // Two rows: red, green, blue above white, white, red. The rows differ, so swapped rows or a
    // wrong row width would show in the comparison.
    writer.images.push_back(GifImageOf(3, 2, {0, 1, 2, 3, 3, 0}));

    ASSERT_TRUE(Load(writer.Build()));
    EXPECT_EQ(m_gif.GetWidth(), 3);
    EXPECT_EQ(m_gif.GetHeight(), 2);
    EXPECT_FALSE(m_gif.HasAlpha());
    const std::vector<uint32_t> expected = {Opaque(kRed),   Opaque(kGreen), Opaque(kBlue),
                                            Opaque(kGifResWhite), Opaque(kGifResWhite), Opaque(kRed)};
    EXPECT_EQ(m_gif.GetPixels(), expected);
    ASSERT_EQ(m_gif.GetFrameCount(), 1u);
    EXPECT_EQ(m_gif.GetFrame(0).delay, 0) << "no graphic control extension: delay 0";
    EXPECT_EQ(m_gif.GetLoopCount(), 0);

    // One frame is enough to count as animated, but it never switches.
    EXPECT_TRUE(m_gif.IsAnimated());
    AdvanceAndUpdate(10000);
    EXPECT_FALSE(m_gif.IsChanged());
    EXPECT_EQ(m_gif.GetCurrentFrame(), 0);
    EXPECT_EQ(m_gif.GetPixels(), expected);
}

TEST_F(CGifResTest, InterlacedRowsArePlacedByTheirPasses) {
    // Ten rows of one pixel each, stored in pass order: rows 0 and 8, then 4,
    // then 2 and 6, then 1, 3, 5, 7 and 9. Each row's index is its row number
    // modulo 4, so the decoded column reads 0 1 2 3 0 1 2 3 0 1 from the top.
    const std::vector<uint8_t> storedRows = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
    GifImage image = GifImageOf(1, 10, {});
    // The stored indices become 0 0 0 2 2 1 3 1 3 1. A decoder that ignored the interlace flag
    // would show them in that order, which differs from the expected column.
    for (const uint8_t row : storedRows) image.indices.push_back(static_cast<uint8_t>(row % 4));
    image.interlaced = true;
    GifWriter writer = Screen(1, 10);
    writer.images.push_back(image);

    ASSERT_TRUE(Load(writer.Build()));
    const std::vector<uint32_t> colours = {Opaque(kRed), Opaque(kGreen), Opaque(kBlue), Opaque(kGifResWhite)};
    std::vector<uint32_t> expected;
    for (int row = 0; row < 10; ++row) expected.push_back(colours[row % 4]);
    EXPECT_EQ(m_gif.GetPixels(), expected);
}

// Both values are hundredths of a second: the delay written to the file and the delay the loaded
// frame reports and plays.
struct DelayCase {
    uint16_t inFile;
    uint16_t played;
};

class CGifResDelayTest : public CGifResTest, public ::testing::WithParamInterface<DelayCase> {};

// With a written delay of 5 the frame reports 10, so nothing may change at 99 ms and the switch
// comes at 100 ms. With 25 the same two checks fall at 249 and 250 ms.
TEST_P(CGifResDelayTest, ShortDelaysPlayAsTenHundredths) {
    GifWriter writer = Screen(1, 1);
    writer.images.push_back(Timed(SolidImage(1, 1, 0), GetParam().inFile));
    writer.images.push_back(Timed(SolidImage(1, 1, 1), 10));

    ASSERT_TRUE(Load(writer.Build()));
    ASSERT_EQ(m_gif.GetFrameCount(), 2u);
    EXPECT_EQ(m_gif.GetFrame(0).delay, GetParam().played);

    // One hundredth is 10 ms, so the product is the full waiting time, and the update lands one
    // millisecond short of it.
    AdvanceAndUpdate(GetParam().played * 10u - 1);
    EXPECT_FALSE(m_gif.IsChanged());
    AdvanceAndUpdate(1);
    EXPECT_TRUE(m_gif.IsChanged());
    EXPECT_EQ(m_gif.GetCurrentFrame(), 1);
}

// 9 and 10 lie on either side of the limit: 9 is raised to 10, 10 stays as it is, and 25 shows
// that longer delays are not changed.
INSTANTIATE_TEST_SUITE_P(Delays, CGifResDelayTest,
                         ::testing::Values(DelayCase{0, 10}, DelayCase{5, 10}, DelayCase{9, 10},
                                           DelayCase{10, 10}, DelayCase{25, 25}));

TEST_F(CGifResTest, FramesSwitchAfterTheirOwnDelaysAndLoopForEver) {
    GifWriter writer = Screen(1, 1);
    writer.loopCount = 1;  // kept, but playback does not stop
    writer.images.push_back(Timed(SolidImage(1, 1, 0), 10));
    writer.images.push_back(Timed(SolidImage(1, 1, 1), 20));
    writer.images.push_back(Timed(SolidImage(1, 1, 2), 30));
    ASSERT_TRUE(Load(writer.Build()));
    ASSERT_EQ(m_gif.GetFrameCount(), 3u);
    EXPECT_EQ(m_gif.GetPixels()[0], Opaque(kRed));

    // Each pair holds the wait in milliseconds on the frame being shown and the colour that
    // follows it. The red frame has delay 10, so green appears after 100 ms; blue has delay 30, so
    // red returns after 300 ms.
    const std::vector<std::pair<uint32_t, uint32_t>> expectedRound = {
        {100, kGreen}, {200, kBlue}, {300, kRed}};
    // The second round shows that playback goes on from the first frame again with the same
    // delays, although the file asks for a limited number of loops.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [delay, colour] : expectedRound) {
            AdvanceAndUpdate(delay - 1);
            EXPECT_FALSE(m_gif.IsChanged()) << "switched before " << delay << " ms";
            AdvanceAndUpdate(1);
            EXPECT_TRUE(m_gif.IsChanged()) << "no switch after " << delay << " ms";
            EXPECT_EQ(m_gif.GetPixels()[0], Opaque(colour));
        }
    }
    AdvanceAndUpdate(1);
    EXPECT_FALSE(m_gif.IsChanged()) << "the changed flag lasts one update";
}

TEST_F(CGifResTest, AnimationGoesOnAcrossTheWrapOfTheMillisecondClock) {
    testkit::ManualClock wrappingClock{10'000'000, 0xFFFFFF00u};
    platform::Services services;
    services.clock = &wrappingClock;
    // Replaces the fixture's services until the end of this test. It must be in place before Load,
    // so that the first frame's time is counted from this clock and not from the fixture's.
    testkit::ScopedServices scoped{services};

    GifWriter writer = Screen(1, 1);
    writer.images.push_back(Timed(SolidImage(1, 1, 0), 50));
    writer.images.push_back(Timed(SolidImage(1, 1, 1), 50));
    ASSERT_TRUE(Load(writer.Build()));

    // 0xFFFFFF00 + 500 wraps to 244: the switch must still wait the full 500 ms.
    wrappingClock.AdvanceMilliseconds(16);
    m_gif.Update();
    EXPECT_FALSE(m_gif.IsChanged());
    wrappingClock.AdvanceMilliseconds(483);  // 499 ms, the tick wrapped to 243
    m_gif.Update();
    EXPECT_FALSE(m_gif.IsChanged());
    wrappingClock.AdvanceMilliseconds(1);
    m_gif.Update();
    EXPECT_TRUE(m_gif.IsChanged());
    EXPECT_EQ(m_gif.GetCurrentFrame(), 1);
}

// An empty inFile writes a file without a loop count; stored is the value GetLoopCount must then
// return.
struct LoopCase {
    std::optional<uint16_t> inFile;
    uint16_t stored;
};

class CGifResLoopTest : public CGifResTest, public ::testing::WithParamInterface<LoopCase> {};

// A count of 3 in the file is reported as 4, while 0 stays 0 and an absent count also gives 0. The
// two images after it must still load, which needs the reader to stop exactly at the end of the
// loop extension.
TEST_P(CGifResLoopTest, TheLoopCountIsStoredPlusOne) {
    GifWriter writer = Screen(1, 1);
    writer.loopCount = GetParam().inFile;
    writer.images.push_back(Timed(SolidImage(1, 1, 0), 10));
    writer.images.push_back(Timed(SolidImage(1, 1, 1), 10));
    ASSERT_TRUE(Load(writer.Build()));
    EXPECT_EQ(m_gif.GetLoopCount(), GetParam().stored);
    EXPECT_EQ(m_gif.GetFrameCount(), 2u) << "the extension's data is skipped whole";
}

// 0x3B00 is stored low byte first, as 0x00 and 0x3B, the values of a block terminator and of the
// GIF trailer. A reader that scanned the extension for these instead of using its length would end
// the file early and lose the images.
INSTANTIATE_TEST_SUITE_P(LoopCounts, CGifResLoopTest,
                         ::testing::Values(LoopCase{3, 4}, LoopCase{0, 0}, LoopCase{std::nullopt, 0},
                                           LoopCase{0x3B00, 0x3B01}));

TEST_F(CGifResTest, TransparentPixelsKeepThePreviousFrameExceptInTheFirst) {
    GifWriter writer = Screen(3, 1);
    // Index 2 is the transparent one, yet the first frame has no previous frame to show through,
    // so its left pixel is expected in blue.
    GifImage first = Timed(GifImageOf(3, 1, {2, 1, 0}), 10);
    first.transparent = true;
    first.transparentIndex = 2;
    writer.images.push_back(first);
    // Only the third pixel is drawn, in white; the first two keep blue and green from the first
    // frame.
    GifImage second = Timed(GifImageOf(3, 1, {2, 2, 3}), 10);
    second.transparent = true;
    second.transparentIndex = 2;
    writer.images.push_back(second);
    // The transparency setting stays in force for later images without their own extension.
    writer.images.push_back(GifImageOf(3, 1, {3, 2, 2}));

    ASSERT_TRUE(Load(writer.Build()));
    ASSERT_EQ(m_gif.GetFrameCount(), 3u);
    EXPECT_EQ(m_gif.GetFrame(0).pixels, (std::vector<uint32_t>{Opaque(kBlue), Opaque(kGreen), Opaque(kRed)}));
    EXPECT_EQ(m_gif.GetFrame(1).pixels,
              (std::vector<uint32_t>{Opaque(kBlue), Opaque(kGreen), Opaque(kGifResWhite)}));
    EXPECT_EQ(m_gif.GetFrame(2).pixels,
              (std::vector<uint32_t>{Opaque(kGifResWhite), Opaque(kGreen), Opaque(kGifResWhite)}));
}

// The comparison is by colour, not by index. Index 2 is declared transparent and is blue, so index
// 3, also blue, is skipped as well and both red pixels of the first frame remain.
TEST_F(CGifResTest, ThePixelsOfTheTransparentColourAreSkippedWhateverTheirIndex) {
    GifWriter writer = Screen(2, 1);
    writer.globalTable = {kRed, kGreen, kBlue, kBlue};  // indices 2 and 3 share a colour
    writer.images.push_back(GifImageOf(2, 1, {0, 0}));
    GifImage second = GifImageOf(2, 1, {2, 3});
    second.hasControl = true;
    second.transparent = true;
    second.transparentIndex = 2;
    writer.images.push_back(second);

    ASSERT_TRUE(Load(writer.Build()));
    ASSERT_EQ(m_gif.GetFrameCount(), 2u);
    EXPECT_EQ(m_gif.GetFrame(1).pixels, (std::vector<uint32_t>{Opaque(kRed), Opaque(kRed)}));
}

TEST_F(CGifResTest, EveryFrameStartsFromThePreviousWhateverItsDisposal) {
    GifWriter writer = Screen(2, 2);
    // White appears in none of the images, so a disposal that restored the background would show
    // up as a white pixel.
    writer.backgroundIndex = 3;
    writer.images.push_back(SolidImage(2, 2, 0));
    // Disposal 2 goes with a green pixel at the top left and disposal 3 with a blue one beside it.
    // The green pixel must still be there in the third frame, although disposal 2 asks for the
    // area to be cleared to the background.
    for (const uint8_t disposal : {2, 3}) {
        GifImage corner = Timed(SolidImage(1, 1, disposal == 2 ? 1 : 2), 10);
        corner.disposal = disposal;
        corner.left = disposal == 2 ? 0 : 1;
        writer.images.push_back(corner);
    }
    ASSERT_TRUE(Load(writer.Build()));
    ASSERT_EQ(m_gif.GetFrameCount(), 3u);
    const uint32_t red = Opaque(kRed);
    EXPECT_EQ(m_gif.GetFrame(1).pixels, (std::vector<uint32_t>{Opaque(kGreen), red, red, red}));
    EXPECT_EQ(m_gif.GetFrame(2).pixels, (std::vector<uint32_t>{Opaque(kGreen), Opaque(kBlue), red, red}));
}

TEST_F(CGifResTest, AnImageIsPlacedOnABackgroundWithItsLocalColours) {
    GifWriter writer = Screen(4, 3);
    // Index 1 is green in the global table and 0x202020 in the image's local table, so the
    // expected pixels show which of the two supplied the background.
    writer.backgroundIndex = 1;
    // Placed at column 1 of row 2, the image covers pixels 9 and 10 of the 4 x 3 screen. Its
    // second pixel has the same colour as the background, so only pixel 9 stands out.
    GifImage image = GifImageOf(2, 1, {0, 1});
    image.left = 1;
    image.top = 2;
    image.localTable = {0x101010, 0x202020};
    writer.images.push_back(image);
    writer.images.push_back(GifImageOf(1, 1, {2}));  // global colours again

    ASSERT_TRUE(Load(writer.Build()));
    ASSERT_EQ(m_gif.GetFrameCount(), 2u);
    // The background comes from the table in use: the local one.
    const uint32_t back = Opaque(0x202020);
    EXPECT_EQ(m_gif.GetFrame(0).pixels, (std::vector<uint32_t>{back, back, back, back,  //
                                                               back, back, back, back,  //
                                                               back, Opaque(0x101010), back, back}));
    // The image without a local table is drawn at the top left. Index 2 does not exist in the
    // two-entry local table, so blue proves that the table of the first image is not carried over.
    EXPECT_EQ(m_gif.GetFrame(1).pixels[0], Opaque(kBlue));
}

TEST_F(CGifResTest, AnImageReachingOutsideTheScreenIsClipped) {
    GifWriter writer = Screen(3, 2);
    writer.backgroundIndex = 3;
    // At offset 1, 1 on a 3 x 2 screen only the first two pixels of the top row fit. The right
    // column is green and the bottom row blue, so a pixel that wrapped into another row would be
    // seen at once.
    GifImage image = GifImageOf(3, 3,
                           {0, 0, 1,  //
                            0, 0, 1,  //
                            2, 2, 2});
    image.left = 1;
    image.top = 1;
    writer.images.push_back(image);
    // No part of this image reaches the screen, yet it still counts as a frame and repeats the
    // pixels of the one before.
    GifImage farAway = SolidImage(4, 4, 2);
    farAway.left = 60000;
    farAway.top = 60000;
    writer.images.push_back(farAway);

    ASSERT_TRUE(Load(writer.Build()));
    ASSERT_EQ(m_gif.GetFrameCount(), 2u);
    const uint32_t white = Opaque(kGifResWhite);
    const std::vector<uint32_t> expected = {white, white, white, white, Opaque(kRed), Opaque(kRed)};
    EXPECT_EQ(m_gif.GetFrame(0).pixels, expected);
    EXPECT_EQ(m_gif.GetFrame(1).pixels, expected);
}

TEST_F(CGifResTest, IndicesBeyondTheImageSizeAreDropped) {
    GifWriter writer = Screen(4, 2);
    writer.backgroundIndex = 3;
    GifImage image = GifImageOf(2, 1, {});
    // The stream decodes to 40 indices for an image of two pixels. The first two are used; if the
    // others were written too, red would spread over the white background of the wider screen.
    image.rawData = testkit::EncodeGifLzw(2, std::vector<uint8_t>(40, 0));
    writer.images.push_back(image);

    ASSERT_TRUE(Load(writer.Build()));
    ASSERT_EQ(m_gif.GetFrameCount(), 1u);
    const uint32_t red = Opaque(kRed);
    const uint32_t white = Opaque(kGifResWhite);
    EXPECT_EQ(m_gif.GetPixels(), (std::vector<uint32_t>{red, red, white, white, white, white, white, white}));
}

TEST_F(CGifResTest, IndicesBeyondTheColourTableAreBlack) {
    GifWriter writer = Screen(2, 1);
    writer.globalTable = {kRed, kGreen};
    // Index 7 lies past the two-entry table and must not read beyond it; it decodes to opaque
    // black. It needs three bits, hence the larger minimum code size on the next line.
    GifImage image = GifImageOf(2, 1, {1, 7});
    image.minCodeSize = 3;
    writer.images.push_back(image);

    ASSERT_TRUE(Load(writer.Build()));
    EXPECT_EQ(m_gif.GetPixels(), (std::vector<uint32_t>{Opaque(kGreen), Opaque(0)}));
}

// Large noisy images grow the codes to 12 bits and fill the table.
TEST_F(CGifResTest, LargeImagesDecodeWithClearedAndWithFullTables) {
    // The fixed seed gives the same noise in each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<uint8_t> indices(120 * 90);
    for (uint8_t& index : indices) index = static_cast<uint8_t>(random() % 4);
    std::vector<uint32_t> expected;
    for (const uint8_t index : indices) expected.push_back(Opaque(kFourColours[index]));

    // GIF codes end at 12 bits, which is 4096 table entries. One stream sends a clear code when
    // the table is full; the other sends none, and the decoder must then go on with 12-bit codes
    // and add no more entries. Both must give the same 10800 pixels.
    for (const bool clearWhenFull : {true, false}) {
        GifWriter writer = Screen(120, 90);
        GifImage image = GifImageOf(120, 90, {});
        image.rawData = testkit::EncodeGifLzw(2, indices, clearWhenFull);
        writer.images.push_back(image);
        ASSERT_TRUE(Load(writer.Build())) << "clear when full: " << clearWhenFull;
        EXPECT_EQ(m_gif.GetPixels(), expected) << "clear when full: " << clearWhenFull;
    }
}

// Damaged LZW streams (minimum code size 2: clear 4, end 5, first free 6).
struct DamagedStreamCase {
    const char* what;
    uint8_t minCodeSize;
    std::vector<uint8_t> data;
};

class CGifResDamagedStreamTest : public CGifResTest,
                                 public ::testing::WithParamInterface<DamagedStreamCase> {};

// The damaged image stands between a red and a green one. The load succeeds with two frames, and
// frame 1 is the green one, so the damage costs just that image and reading resumes at the next
// block.
TEST_P(CGifResDamagedStreamTest, ADamagedImageIsDroppedAndTheOthersStay) {
    GifWriter writer = Screen(2, 1);
    writer.images.push_back(Timed(SolidImage(2, 1, 0), 10));
    GifImage damaged = Timed(GifImageOf(2, 1, {}), 10);
    damaged.minCodeSize = GetParam().minCodeSize;
    damaged.rawData = GetParam().data;
    writer.images.push_back(damaged);
    writer.images.push_back(Timed(SolidImage(2, 1, 1), 10));

    ASSERT_TRUE(Load(writer.Build())) << GetParam().what;
    ASSERT_EQ(m_gif.GetFrameCount(), 2u) << GetParam().what;
    EXPECT_EQ(m_gif.GetFrame(0).pixels[0], Opaque(kRed));
    EXPECT_EQ(m_gif.GetFrame(1).pixels[0], Opaque(kGreen));
}

// Each pair given to PackGifCodes is a code and its width in bits. After clear 4 and first code 1
// the next free entry is 6, so 7 jumps ahead of the table; in the second stream 6 comes first,
// with no earlier code to build it from. The last two streams are packed for the sizes they
// declare: with size 9 the clear code is 512 and the end code 513, in 10 bits.
INSTANTIATE_TEST_SUITE_P(
    Streams, CGifResDamagedStreamTest,
    ::testing::Values(
        DamagedStreamCase{"code beyond the next free entry", 2,
                          testkit::PackGifCodes({{4, 3}, {1, 3}, {7, 3}})},
        DamagedStreamCase{"first code not yet in the table", 2, testkit::PackGifCodes({{4, 3}, {6, 3}})},
        DamagedStreamCase{
            "end code followed by two bytes", 2,
            [] {
                // The codes give both pixels and end properly; the two bytes after them make the
                // image count as damaged, while a single one is accepted. 0x3B and 0x2C are also
                // the GIF trailer and image separator, so the next image loads only if the rest of
                // this data is skipped as data.
                std::vector<uint8_t> data = testkit::PackGifCodes({{4, 3}, {0, 3}, {0, 3}, {5, 3}});
                data.push_back(0x3B);
                data.push_back(0x2C);
                return data;
            }()},
        DamagedStreamCase{"minimum code size 0", 0, testkit::PackGifCodes({{1, 1}, {0, 1}, {0, 1}})},
        DamagedStreamCase{"minimum code size 9", 9, testkit::PackGifCodes({{512, 10}, {0, 10}, {513, 10}})}));

TEST_F(CGifResTest, OneSpareByteAfterTheEndCodeAndDataWithoutEndCodeAreAccepted) {
    for (const bool spareByte : {true, false}) {
        // Both streams decode to index 1 twice, which fills the 2 x 1 image. Once it has its
        // pixels, a missing end code does not matter.
        std::vector<uint8_t> data = spareByte ? testkit::PackGifCodes({{4, 3}, {1, 3}, {1, 3}, {5, 3}})
                                              : testkit::PackGifCodes({{4, 3}, {1, 3}, {1, 3}});
        if (spareByte) data.push_back(0xAA);
        GifWriter writer = Screen(2, 1);
        GifImage image = GifImageOf(2, 1, {});
        image.rawData = data;
        writer.images.push_back(image);
        ASSERT_TRUE(Load(writer.Build())) << "spare byte: " << spareByte;
        EXPECT_EQ(m_gif.GetPixels(), (std::vector<uint32_t>{Opaque(kGreen), Opaque(kGreen)}));
    }
}

TEST_F(CGifResTest, EveryCutOfAFileFailsWithoutReadingPastIt) {
    // The file has a loop count, delays, a transparent image and a local table, so that cuts fall
    // inside each of these parts.
    GifWriter writer = Screen(4, 4);
    writer.loopCount = 2;
    writer.images.push_back(Timed(SolidImage(4, 4, 1), 10));
    GifImage second = Timed(GifImageOf(2, 2, {0, 1, 2, 3}), 20);
    second.localTable = kFourColours;
    second.transparent = true;
    writer.images.push_back(second);
    const std::vector<uint8_t> whole = writer.Build();
    ASSERT_TRUE(Load(whole));

    // Length 0 passes an empty buffer, and the last cut lacks only the final byte. Even then, with
    // both images complete, the load must fail.
    for (size_t length = 0; length < whole.size(); ++length) {
        // A copy of exactly the cut length, so that the sanitizer sees any read past it.
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(Load(cut)) << "cut at " << length;
    }
}

TEST_F(CGifResTest, AFileWithoutImagesOrWithoutTrailerFails) {
    GifWriter empty = Screen(2, 2);
    EXPECT_FALSE(Load(empty.Build()));
    EXPECT_FALSE(m_gif.IsAnimated());

    GifWriter noTrailer = Screen(2, 2);
    noTrailer.images.push_back(SolidImage(2, 2, 0));
    noTrailer.trailer = false;
    EXPECT_FALSE(Load(noTrailer.Build()));
    EXPECT_FALSE(m_gif.IsAnimated());
    // The image was complete, but without the trailer nothing of it may remain. Unlike an
    // unsupported format, a GIF that fails here shows no message box.
    EXPECT_TRUE(m_gif.GetPixels().empty());
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CGifResTest, StrayBytesBetweenBlocksAreSkipped) {
    GifWriter writer = Screen(1, 1);
    writer.images.push_back(SolidImage(1, 1, 2));
    std::vector<uint8_t> bytes = writer.Build();
    // The header and screen descriptor take 6 + 7 = 13 bytes and the four colours 3 bytes each, so
    // the stray bytes go in at offset 25, where the first block would start. None of them is a
    // block introducer.
    const size_t afterHeader = 13 + 4 * 3;
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(afterHeader), {0x00, 0x99, 0x00});
    ASSERT_TRUE(Load(bytes));
    EXPECT_EQ(m_gif.GetPixels()[0], Opaque(kBlue));
}

// The sizes are those of the GIF's screen; loads is the result expected with the emblem check on.
struct EmblemSizeCase {
    uint16_t width;
    uint16_t height;
    bool loads;
};

class CGifResEmblemTest : public CGifResTest, public ::testing::WithParamInterface<EmblemSizeCase> {};

TEST_P(CGifResEmblemTest, TheEmblemCheckAcceptsOnly24By24) {
    GifWriter writer = Screen(GetParam().width, GetParam().height);
    // The image stays 2 x 2 in all cases, so the check must go by the screen size. The name used
    // below ends in .bmp although the data is a GIF, which shows that GIF data is known by its
    // content.
    writer.images.push_back(SolidImage(2, 2, 0));
    EXPECT_EQ(Load(writer.Build(), "_emblem.bmp", true), GetParam().loads);
    EXPECT_TRUE(Load(writer.Build(), "_emblem.bmp", false)) << "without the check any size loads";
}

INSTANTIATE_TEST_SUITE_P(Sizes, CGifResEmblemTest,
                         ::testing::Values(EmblemSizeCase{24, 24, true}, EmblemSizeCase{32, 32, false},
                                           EmblemSizeCase{24, 23, false}, EmblemSizeCase{25, 24, false}));

TEST_F(CGifResTest, OtherDataIsDecodedByTheExtensionOfTheName) {
    const std::vector<uint32_t> pixels = {Opaque(kRed), Opaque(kGreen), Opaque(kBlue), Opaque(kGifResWhite)};
    const std::vector<uint8_t> bitmap = testkit::WriteBmp24(2, 2, pixels);

    ASSERT_TRUE(Load(bitmap, "texture\\still.BMP"));
    EXPECT_EQ(m_gif.GetPixels(), pixels);
    EXPECT_FALSE(m_gif.IsAnimated());
    EXPECT_EQ(m_gif.GetFrameCount(), 0u);
    // A still picture has no frames, so an update must leave its pixels alone and must not look
    // for a current frame.
    m_gif.Update();
    EXPECT_EQ(m_gif.GetPixels(), pixels);

    // A ".gif" name does not make non-GIF data a GIF.
    EXPECT_FALSE(Load(bitmap, "texture\\still.gif"));
    // Exactly one box: the bitmap that loaded showed none, and the failed load showed one.
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].text, "Unsupport fileformat!");
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "Error");
}

TEST_F(CGifResTest, TheCacheLoadsGifFilesFromTheTextureFolderAndAnimatesThem) {
    GifWriter writer = Screen(2, 1);
    writer.images.push_back(Timed(GifImageOf(2, 1, {3, 0}), 10));
    writer.images.push_back(Timed(GifImageOf(2, 1, {1, 1}), 10));
    const std::vector<uint8_t> bytes = writer.Build();
    // WriteDiskFile takes a string, so it is built from the iterator pair, which keeps the zero
    // bytes that would end a C string.
    testkit::WriteDiskFile(m_client.File("data/texture/anim.gif"), std::string(bytes.begin(), bytes.end()));
    CResourceCache cache;
    RegisterGifResType(cache);

    // The request has neither folder nor lower case; the name checked below shows that the cache
    // adds the texture folder and lowers the letters. The type must be registered before this
    // call, and the cast relies on that registration producing a CGifRes.
    CGifRes* gif = static_cast<CGifRes*>(cache.GetRes("Anim.GIF"));
    ASSERT_NE(gif, nullptr);
    EXPECT_EQ(gif->GetName(), "texture\\anim.gif");
    EXPECT_EQ(gif->GetPixels(), (std::vector<uint32_t>{Opaque(kGifResWhite), Opaque(kRed)}));
    // Delay 10 is 100 ms, so one pass over the animated resources is enough to show the second
    // frame.
    m_clock.AdvanceMilliseconds(100);
    cache.UpdateAnimated();
    EXPECT_EQ(gif->GetPixels(), (std::vector<uint32_t>{Opaque(kGreen), Opaque(kGreen)}));

    CGifRes missing;
    EXPECT_FALSE(missing.Load("texture\\missing.gif"));
    EXPECT_FALSE(missing.Load(""));
}

TEST_F(CGifResTest, CreateMakesOneWhiteStillFrameAndResetEmptiesEverything) {
    GifWriter writer = Screen(1, 1);
    writer.loopCount = 5;
    writer.images.push_back(Timed(SolidImage(1, 1, 0), 10));
    writer.images.push_back(Timed(SolidImage(1, 1, 1), 10));
    ASSERT_TRUE(Load(writer.Build()));
    // Create is called on an object with a loop count, two frames and the second one showing, so
    // state that it failed to clear would be visible in the checks below.
    AdvanceAndUpdate(100);
    ASSERT_EQ(m_gif.GetCurrentFrame(), 1);

    m_gif.Create(24, 24);
    EXPECT_EQ(m_gif.GetWidth(), 24);
    EXPECT_EQ(m_gif.GetHeight(), 24);
    EXPECT_EQ(m_gif.GetPixels(), std::vector<uint32_t>(24 * 24, 0xFFFFFFFFu));
    ASSERT_EQ(m_gif.GetFrameCount(), 1u);
    EXPECT_EQ(m_gif.GetFrame(0).delay, 0);
    EXPECT_EQ(m_gif.GetCurrentFrame(), 0);
    EXPECT_EQ(m_gif.GetLoopCount(), 0);
    // A created picture has one frame but does not count as animated, whereas a loaded GIF with
    // one frame does.
    EXPECT_FALSE(m_gif.IsAnimated());
    EXPECT_FALSE(m_gif.HasAlpha());

    m_gif.Reset();
    EXPECT_EQ(m_gif.GetFrameCount(), 0u);
    EXPECT_TRUE(m_gif.GetPixels().empty());
    EXPECT_EQ(m_gif.GetWidth(), 0);
    EXPECT_EQ(m_gif.GetHeight(), 0);
    EXPECT_FALSE(m_gif.IsAnimated());
}

}  // namespace
