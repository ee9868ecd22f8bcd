/*
 * Checks how CSprRes reads .spr sprite files: the zero-run coding of palette pictures, the halving
 * of pictures at load, the palette, the refusal of damaged files and the textures of true-colour
 * pictures. Most loading tests build a file in memory with SpriteWriter, write it under
 * data/sprite of a temporary client folder, load it by its backslash name and look at the images
 * kept in m_sprite. The halving flags are global state that CSprRes reads while loading, so a test
 * sets them before Load, and a ScopedFullSizeSprites puts them back afterwards. The first fixture
 * has no open device, so true-colour images keep their pixels; the second opens a recording
 * device, so they become textures instead.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/CTexture.h"
#include "platform/PosixFileSystem.h"
#include "resource/CArchiveSet.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "resource/SpriteHalving.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "support/GraphicsFixture.h"
#include "support/SpriteWriter.h"
#include "support/TempFolder.h"

namespace {

using testkit::HexBytes;
using testkit::SpriteWriter;

// Hands the success flag back through ok, so that a test can compare the pixels and the verdict
// separately. The pixels mean something only when ok comes back true.
std::vector<uint8_t> Decode(const std::vector<uint8_t>& block, int width, int height, bool& ok) {
    std::vector<uint8_t> pixels;
    ok = CSprRes::DecodeZeroRuns(block.data(), block.size(), width, height, pixels);
    return pixels;
}

// --- zero-run coding --------------------------------------------------------

struct DecodeCase {
    // Printed when a check fails, since the block alone does not tell which rule was broken.
    const char* what;
    // Hex digits, two per byte. A byte other than 00 is one pixel; 00 is followed by a count byte
    // and stands for that many zero pixels.
    const char* block;
    int width;
    int height;
    bool ok;
    const char* pixels;  // expected when ok
};

class ZeroRunDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// The pixels are compared only for blocks that should decode; what a refused block leaves in the
// output is not fixed by this test.
TEST_P(ZeroRunDecodeTest, DecodesOrRefuses) {
    const DecodeCase& test = GetParam();
    bool ok = false;
    const std::vector<uint8_t> pixels = Decode(HexBytes(test.block), test.width, test.height, ok);
    ASSERT_EQ(ok, test.ok) << test.what;
    if (test.ok) {
        EXPECT_EQ(pixels, HexBytes(test.pixels)) << test.what;
    }
}

// The picture size decides where decoding stops, not the block size. In 01 00 02 05 05 at 2 x 2
// the pixels are 1, two zeros and 5; that makes four, so the last 05 is never used. The zero run
// there covers the end of row 0 and the start of row 1, because rows have no marker of their own.
// A run of 5 in a picture of 4 pixels is refused rather than clipped, and 00 ff yields at most 255
// pixels, far below the 40000 of a 200 x 200 picture.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZeroRunDecodeTest,
    ::testing::Values(DecodeCase{"plain indices", "0102ff", 3, 1, true, "0102ff"},
                      DecodeCase{"count 0 is one zero pixel", "00000707", 3, 1, true, "000707"},
                      DecodeCase{"count 3", "0003", 3, 1, true, "000000"},
                      DecodeCase{"run crosses the row end", "0100020505", 2, 2, true, "01000005"},
                      DecodeCase{"run ends at a row end, next run goes on", "0001000201", 2, 2, true,
                                 "00000001"},
                      DecodeCase{"bytes after the picture are ignored", "0509", 1, 1, true, "05"},
                      DecodeCase{"empty picture", "", 0, 0, true, ""},
                      DecodeCase{"run past the picture", "0005", 2, 2, false, ""},
                      DecodeCase{"run past the picture after pixels", "010104", 2, 2, false, ""},
                      DecodeCase{"data ends early", "01", 1, 2, false, ""},
                      DecodeCase{"count byte missing", "0100", 1, 3, false, ""},
                      DecodeCase{"no data at all", "", 1, 1, false, ""},
                      DecodeCase{"picture larger than the block can fill", "00ff", 200, 200, false, ""},
                      DecodeCase{"negative size", "01", -1, 1, false, ""}));

// A count is a single byte, so a run longer than 255 is split: 300 zeros become 00 ff (255) and 00
// 2d (45), and 256 become 00 ff and 00 01. A lone zero still takes two bytes, so 0, 3, 0 grows
// from three bytes to five. An empty picture gives an empty block.
TEST(ZeroRunEncodeTest, CodesRunsAsDocumented) {
    const struct {
        std::vector<uint8_t> pixels;
        const char* coded;
    } cases[] = {
        {std::vector<uint8_t>(300, 0), "00ff002d"},
        {std::vector<uint8_t>(255, 0), "00ff"},
        {std::vector<uint8_t>(256, 0), "00ff0001"},
        {{1, 0, 0, 2}, "01000202"},
        {{0, 3, 0}, "0001030001"},
        {{}, ""},
    };
    for (const auto& test : cases) {
        // The pixels are passed as one row of height 1, which is enough because runs take no
        // notice of row ends.
        const std::vector<uint8_t> coded =
            CSprRes::EncodeZeroRuns(test.pixels.data(), static_cast<int>(test.pixels.size()), 1);
        EXPECT_EQ(coded, HexBytes(test.coded)) << test.coded;
    }
}

TEST(ZeroRunEncodeTest, DecodingGivesThePictureBack) {
    // Rows of mixed runs: long zero runs across row ends, single zeros, indices.
    const int width = 37;
    const int height = 11;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
    // In each stretch of 97 pixels the first 60 are zero, which is longer than a row of 37, so
    // runs must cross row ends. Beyond those, each index divisible by 5 is zero too, which mixes
    // short runs with plain indices.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (i % 97 < 60 || i % 5 == 0) ? 0 : static_cast<uint8_t>(i);
    const std::vector<uint8_t> coded = CSprRes::EncodeZeroRuns(pixels.data(), width, height);
    bool ok = false;
    EXPECT_EQ(Decode(coded, width, height, ok), pixels);
    EXPECT_TRUE(ok);
}

// The halved size is rounded down: 5 x 3 becomes 2 x 1, so the odd last column and the odd last
// row are lost.
TEST(HalveImageTest, KeepsTheTopLeftPixelOfEachBlock) {
    // 5 x 3, pixel value = 10 * row + column + 1.
    std::vector<uint8_t> pixels;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column)
            pixels.push_back(static_cast<uint8_t>(10 * row + column + 1));
    }
    // Columns 0 and 2 of each row stay: 1 and 3, 11 and 13, 21 and 23. Column 4 has no partner and
    // is dropped.
    EXPECT_EQ(CSprRes::HalveImage(pixels.data(), 5, 3, true, false), HexBytes("01030b0d1517"));
    // Three rows give one block of two rows, so only row 0 is left and row 2 is dropped.
    EXPECT_EQ(CSprRes::HalveImage(pixels.data(), 5, 3, false, true), HexBytes("0102030405"));
    EXPECT_EQ(CSprRes::HalveImage(pixels.data(), 5, 3, true, true), HexBytes("0103"));
    EXPECT_EQ(CSprRes::HalveImage(pixels.data(), 5, 3, false, false), pixels);
}

// --- halving flags ----------------------------------------------------------

TEST(SpriteHalvingTest, SpriteModeSetsTheFlags) {
    // ApplySpriteMode changes global flags; this object puts the earlier ones back when the test
    // ends, so later tests do not load halved sprites.
    const ScopedFullSizeSprites restore;
    // Mode 0 halves both ways and mode 1 only the height. Mode 2 keeps full size, and so does 7, a
    // larger value.
    const struct {
        int mode;
        bool horizontal;
        bool vertical;
    } cases[] = {{0, true, true}, {1, false, true}, {2, false, false}, {7, false, false}};
    for (const auto& test : cases) {
        ApplySpriteMode(test.mode);
        EXPECT_EQ(GetSpriteHalving().horizontal, test.horizontal) << test.mode;
        EXPECT_EQ(GetSpriteHalving().vertical, test.vertical) << test.mode;
    }
}

// The scopes nest: each one clears both flags when it is made and on leaving brings back what it
// found, not simply full size. Here the inner scope has to give mode 1 back, which is vertical
// halving alone.
TEST(SpriteHalvingTest, FullSizeScopeClearsAndRestores) {
    const ScopedFullSizeSprites outer;
    EXPECT_FALSE(GetSpriteHalving().horizontal);
    EXPECT_FALSE(GetSpriteHalving().vertical);
    ApplySpriteMode(1);
    {
        const ScopedFullSizeSprites inner;
        EXPECT_FALSE(GetSpriteHalving().vertical);
    }
    EXPECT_FALSE(GetSpriteHalving().horizontal);
    EXPECT_TRUE(GetSpriteHalving().vertical);
}

// --- loading ----------------------------------------------------------------

class CSprResTest : public testkit::ClientFolderTest {
protected:
    void WriteSprite(const std::string& name, const std::string& bytes) {
        testkit::WriteDiskFile(m_client.File("data/sprite/" + name), bytes);
    }

    // Writes the file and loads it into m_sprite.
    bool Load(const std::string& bytes) {
        WriteSprite("a.spr", bytes);
        return m_sprite.Load("sprite\\a.spr");
    }

    // Checks the title of each box on the way, so tests need to compare only the texts. The order
    // is the order in which the boxes were shown.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : m_boxes.ShownBoxes()) {
            EXPECT_EQ(box.title, "Error");
            texts.push_back(box.text);
        }
        return texts;
    }

    // Images are kept in coded form whatever the file version, so a test that wants pixels has to
    // decode them with the stored, perhaps halved, size. A missing image gives an empty vector.
    std::vector<uint8_t> DecodedImage(int index) const {
        const CSprImage* image = m_sprite.GetImage(CSprRes::kIndexedList, index);
        if (image == nullptr) return {};
        bool ok = false;
        std::vector<uint8_t> pixels = Decode(image->data, image->width, image->height, ok);
        EXPECT_TRUE(ok);
        return pixels;
    }

    // Makes each test start at full size and undoes any SetSpriteHalving call the test makes.
    ScopedFullSizeSprites m_fullSize;
    CSprRes m_sprite;
};

// Version 0x0100 stores plain pixels, but the loader codes them, so later code meets one form
// only: 1, 0, 0, 0 is kept as 01 00 03. The second image has no zeros and its coded form equals
// its pixels. With no palette in the file, the entries stay 0.
TEST_F(CSprResTest, FirstVersionHasRawImagesAndNoPalette) {
    ASSERT_TRUE(Load(SpriteWriter(0x0100).RawImage(2, 2, {1, 0, 0, 0}).RawImage(3, 1, {4, 5, 6}).Bytes()));
    EXPECT_EQ(m_sprite.GetIndexedCount(), 2);
    ASSERT_EQ(m_sprite.GetImageCount(CSprRes::kIndexedList), 2u);
    EXPECT_EQ(m_sprite.GetImageCount(CSprRes::kTrueColourList), 0u);
    const CSprImage* first = m_sprite.GetImage(CSprRes::kIndexedList, 0);
    EXPECT_EQ(first->width, 2);
    EXPECT_EQ(first->height, 2);
    EXPECT_EQ(first->data, HexBytes("010003"));  // coded at load
    EXPECT_EQ(first->texture, nullptr);
    EXPECT_EQ(DecodedImage(1), HexBytes("040506"));
    for (uint32_t colour : m_sprite.GetPalette()) EXPECT_EQ(colour, 0u);
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

// The 13 bytes of padding stand between the last image and the palette; a loader that read the
// palette straight after the images would get shifted colours.
TEST_F(CSprResTest, PaletteComesFromTheLastBytesAndIsConverted) {
    const std::string file = SpriteWriter(0x0101)
                                 .RawImage(1, 1, {1})
                                 .Padding(13)
                                 .PaletteEntry(1, 0x12, 0x34, 0x56)
                                 .PaletteEntry(2, 0xFE, 0x03, 0xFF)
                                 .PaletteEntry(3, 0xFE, 0x04, 0xFF)
                                 .Bytes();
    ASSERT_TRUE(Load(file));
    // Black from the file still gets the top bit, so an ordinary black entry differs from an empty
    // one.
    EXPECT_EQ(m_sprite.GetPalette()[0], 0x8000u);
    // Each colour keeps its upper five bits below the top bit: 0x12, 0x34 and 0x56 shrink to 2, 6
    // and 10, and 0x8000 + 0x0800 + 0x00C0 + 0x000A is 0x88CA.
    EXPECT_EQ(m_sprite.GetPalette()[1], 0x88CAu);
    // FE 03 FF is taken as the key colour and stored without the top bit. Raising green to 4, as
    // in the next entry, is enough to make it an ordinary colour, so these two entries mark the
    // border of the match.
    EXPECT_EQ(m_sprite.GetPalette()[2], 0x0421u);  // colour key
    EXPECT_EQ(m_sprite.GetPalette()[3], 0xFC1Fu);
}

TEST_F(CSprResTest, CodedBlocksAreKeptByteForByte) {
    // The count-0 pair is kept as it is, though the encoder would not write it.
    const std::vector<uint8_t> block = HexBytes("0000070002");
    ASSERT_TRUE(Load(SpriteWriter(0x0201).CodedImage(2, 2, block).Bytes()));
    EXPECT_EQ(m_sprite.GetImage(CSprRes::kIndexedList, 0)->data, block);
    EXPECT_EQ(DecodedImage(0), HexBytes("00070000"));
}

TEST_F(CSprResTest, TrueColourImagesAreTurnedUpright) {
    // Top row: 0x80302010, 0x01020304; bottom row: 0xFF0000FF, 0x00000000.
    const std::vector<uint32_t> pixels = {0x80302010, 0x01020304, 0xFF0000FF, 0x00000000};
    const std::string file = SpriteWriter(0x0200).RawImage(1, 1, {9}).TrueColourImage(2, 2, pixels).Bytes();
    // The file holds the bottom row first, each pixel alpha, blue, green, red.
    EXPECT_EQ(file.substr(8 + 5 + 4, 4), std::string("\xFF\xFF\x00\x00", 4));
    ASSERT_TRUE(Load(file));
    const CSprImage* image = m_sprite.GetImage(CSprRes::kTrueColourList, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    // Without an open device no texture is made and the image keeps its pixels.
    EXPECT_EQ(image->trueColourPixels, pixels);
    EXPECT_EQ(image->texture, nullptr);
    // Only indexed images are counted here, although the file also holds a true-colour one.
    EXPECT_EQ(m_sprite.GetIndexedCount(), 1);
}

// One file version with one pair of flags, and the stored size and pixels that should come out.
struct HalvingCase {
    uint16_t version;
    bool horizontal;
    bool vertical;
    int16_t width;
    int16_t height;
    const char* pixels;
};

// Takes the loading helpers from CSprResTest and adds the parameter, so both file forms go through
// the same checks.
class CSprResHalvingTest : public CSprResTest, public ::testing::WithParamInterface<HalvingCase> {};

// A 5 x 3 picture, pixel value = 10 * row + column + 1 except two zero
// pixels, so that the coded form has a run.
TEST_P(CSprResHalvingTest, StoresTheHalvedPicture) {
    const HalvingCase& test = GetParam();
    const std::vector<uint8_t> raw = HexBytes(
        "0102030405"
        "0000131415"
        "15161718191a");
    // Only the first 15 bytes belong to the 5 x 3 picture; the last byte of raw is left out.
    const std::vector<uint8_t> picture(raw.begin(), raw.begin() + 15);
    SpriteWriter writer(test.version);
    // From version 0x0201 on, indexed images are stored coded in the file. The loader then has to
    // decode, halve and code again, while older files start from plain pixels; the results must
    // agree.
    if (test.version >= 0x0201) {
        writer.CodedImage(5, 3, CSprRes::EncodeZeroRuns(picture.data(), 5, 3));
    } else {
        writer.RawImage(5, 3, picture);
    }
    // Must come before Load, because the flags act while the file is read and the image keeps the
    // outcome.
    SetSpriteHalving({test.horizontal, test.vertical});
    ASSERT_TRUE(Load(writer.Bytes()));
    const CSprImage* image = m_sprite.GetImage(CSprRes::kIndexedList, 0);
    EXPECT_EQ(image->width, test.width);
    EXPECT_EQ(image->height, test.height);
    EXPECT_EQ(image->halvedX, test.horizontal ? 1 : 0);
    EXPECT_EQ(image->halvedY, test.vertical ? 1 : 0);
    // The drawn size is the stored size doubled again, not the size in the file: a width of 5 is
    // stored as 2 and drawn as 4, and a height of 3 is stored as 1 and drawn as 2.
    EXPECT_EQ(image->DrawnWidth(), test.horizontal ? 4 : 5);
    EXPECT_EQ(image->DrawnHeight(), test.vertical ? 2 : 3);
    EXPECT_EQ(DecodedImage(0), HexBytes(test.pixels));
}

INSTANTIATE_TEST_SUITE_P(Cases, CSprResHalvingTest,
                         ::testing::Values(HalvingCase{0x0100, false, false, 5, 3,
                                                       "010203040500001314151516171819"},
                                           HalvingCase{0x0100, true, false, 2, 3, "010300131517"},
                                           HalvingCase{0x0100, false, true, 5, 1, "0102030405"},
                                           HalvingCase{0x0201, true, true, 2, 1, "0103"},
                                           HalvingCase{0x0201, true, false, 2, 3, "010300131517"},
                                           HalvingCase{0x0201, false, true, 5, 1, "0102030405"}));

// Without a device there is no texture to shrink, so width says 2 while the pixels still cover 5
// columns. Code that walks trueColourPixels must use trueColourWidth as the row length, not width.
TEST_F(CSprResTest, TrueColourHalvingHalvesTheStoredSizeOnly) {
    const std::vector<uint32_t> pixels(5 * 3, 0xFF112233);
    SetSpriteHalving({true, false});
    ASSERT_TRUE(Load(SpriteWriter(0x0201).TrueColourImage(5, 3, pixels).Bytes()));
    const CSprImage* image = m_sprite.GetImage(CSprRes::kTrueColourList, 0);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 3);
    EXPECT_EQ(image->halvedX, 1);
    EXPECT_EQ(image->halvedY, 0);
    EXPECT_EQ(image->trueColourWidth, 5);
    EXPECT_EQ(image->trueColourPixels, pixels);
}

// A missing file gives a single box with the name inside the text, unlike a file of the wrong
// format, which gives two.
TEST_F(CSprResTest, MissingFileIsReported) {
    EXPECT_FALSE(m_sprite.Load("sprite\\none.spr"));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Spr :: Cannot find File : sprite\\none.spr"});
}

// Only the second byte of the magic is changed, so both bytes have to be compared. The error comes
// as two boxes, first the reason and then the name as it was asked for.
TEST_F(CSprResTest, WrongMagicIsReportedWithTheName) {
    std::string file = SpriteWriter(0x0101).RawImage(1, 1, {1}).Bytes();
    file[1] = 'Q';
    EXPECT_FALSE(Load(file));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Illegal File Format", "sprite\\a.spr"}));
    EXPECT_EQ(m_sprite.GetImageCount(CSprRes::kIndexedList), 0u);
}

// 0x0202 is one above the highest version used in these tests. The file is refused outright, with
// a box of its own that does not name the file.
TEST_F(CSprResTest, NewerVersionIsRefused) {
    EXPECT_FALSE(Load(SpriteWriter(0x0202).Bytes()));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Unsupported Version. Content may be corrupted"});
}

struct SprDamageCase {
    const char* what;
    std::string file;
};

// Each case needs a fresh sprite, because the test checks that nothing was added to an empty one.
class CSprResDamageTest : public CSprResTest, public ::testing::WithParamInterface<SprDamageCase> {};

// Loading is all or nothing: images read before the damage must be gone as well, and the indexed
// count must be back at 0, so a caller never sees half a sprite.
TEST_P(CSprResDamageTest, DamagedFileFailsAndAddsNothing) {
    ASSERT_FALSE(Load(GetParam().file)) << GetParam().what;
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Illegal File Format", "sprite\\a.spr"}));
    EXPECT_EQ(m_sprite.GetImageCount(CSprRes::kIndexedList), 0u);
    EXPECT_EQ(m_sprite.GetImageCount(CSprRes::kTrueColourList), 0u);
    EXPECT_EQ(m_sprite.GetIndexedCount(), 0);
}

std::string CutSprFile(const std::string& file, size_t length) { return file.substr(0, length); }

// Takes the file by value and changes the copy. Byte 4 is the low byte of the indexed image count,
// after two bytes of magic and two of version.
std::string WithIndexedCount(std::string file, uint8_t count) {
    file[4] = static_cast<char>(count);
    return file;
}

// The cuts end inside different parts of the file. Cutting the 2 x 2 true-colour file to 20 bytes
// leaves 8 bytes of header, 4 of size and two of its four pixels. For the palette, 1000 bytes are
// fewer than the 1024 it needs. In the last case the height is 0, so no pixels can be missing and
// the width of 0x8000, one above the 16-bit signed limit of 32767, is what has to be refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, CSprResDamageTest,
    ::testing::Values(
        SprDamageCase{"header cut", CutSprFile(SpriteWriter(0x0100).Bytes(), 5)},
        SprDamageCase{"true-colour count cut", CutSprFile(SpriteWriter(0x0200).Bytes(), 7)},
        SprDamageCase{
            "raw image cut",
            CutSprFile(SpriteWriter(0x0100).RawImage(3, 3, std::vector<uint8_t>(9, 1)).Bytes(), 12)},
        SprDamageCase{"more images counted than present",
                      WithIndexedCount(SpriteWriter(0x0100).RawImage(1, 1, {1}).Bytes(), 2)},
        SprDamageCase{"too short for the palette", CutSprFile(SpriteWriter(0x0101).Bytes(), 1000)},
        SprDamageCase{"coded block longer than the file",
                      CutSprFile(SpriteWriter(0x0201).CodedImage(4, 4, HexBytes("0010")).Bytes(), 12)},
        SprDamageCase{"coded run past the image",
                      SpriteWriter(0x0201).CodedImage(2, 2, HexBytes("0005")).Bytes()},
        SprDamageCase{"coded block ends early",
                      SpriteWriter(0x0201).CodedImage(2, 2, HexBytes("0102")).Bytes()},
        SprDamageCase{
            "true-colour pixels cut",
            CutSprFile(SpriteWriter(0x0200).TrueColourImage(2, 2, std::vector<uint32_t>(4)).Bytes(), 20)},
        SprDamageCase{"width beyond 16-bit signed", SpriteWriter(0x0100).RawImage(0x8000, 0, {}).Bytes()}));

// After Reset the lists are empty while GetIndexedCount still answers 1, so the count is no proof
// that an image can be fetched; GetImage then returns null.
TEST_F(CSprResTest, ResetFreesImagesButKeepsPaletteAndCount) {
    ASSERT_TRUE(Load(SpriteWriter(0x0201)
                         .CodedImage(1, 1, {5})
                         .TrueColourImage(1, 1, {1})
                         .PaletteEntry(5, 8, 8, 8)
                         .Bytes()));
    m_sprite.Reset();
    EXPECT_EQ(m_sprite.GetImageCount(CSprRes::kIndexedList), 0u);
    EXPECT_EQ(m_sprite.GetImageCount(CSprRes::kTrueColourList), 0u);
    EXPECT_EQ(m_sprite.GetImage(CSprRes::kIndexedList, 0), nullptr);
    EXPECT_EQ(m_sprite.GetIndexedCount(), 1);
    // 8, 8, 8 shrinks to 1, 1, 1, which gives 0x0421 plus the top bit. Only that bit tells this
    // dark grey from the stored colour key.
    EXPECT_EQ(m_sprite.GetPalette()[5], 0x8421u);
}

// A bad list or index is answered with null rather than read out of bounds. List 2 is refused
// although index 0 would exist in the indexed list.
TEST_F(CSprResTest, ImageLookupRefusesOtherListsAndIndexes) {
    ASSERT_TRUE(Load(SpriteWriter(0x0100).RawImage(1, 1, {1}).Bytes()));
    EXPECT_NE(m_sprite.GetImage(CSprRes::kIndexedList, 0), nullptr);
    EXPECT_EQ(m_sprite.GetImage(CSprRes::kIndexedList, 1), nullptr);
    EXPECT_EQ(m_sprite.GetImage(CSprRes::kIndexedList, -1), nullptr);
    EXPECT_EQ(m_sprite.GetImage(2, 0), nullptr);
}

TEST_F(CSprResTest, CacheLoadsSpritesFromTheSpriteFolder) {
    CResourceCache cache;
    // Has to come before GetRes, which learns from it how to make a sprite and in which folder to
    // look.
    RegisterSprResType(cache);
    WriteSprite("b.spr", SpriteWriter(0x0100).RawImage(1, 1, {7}).Bytes());
    // The name is given without the folder and with a capital B, and the file b.spr is still
    // found. The cast gives null if the cache made a resource of another type.
    auto* sprite = dynamic_cast<CSprRes*>(cache.GetRes("B.spr"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetImage(CSprRes::kIndexedList, 0)->data, HexBytes("07"));
}

// --- true-colour textures ---------------------------------------------------

// Sprites loaded with the device open on a recording device, so that
// true-colour images get their textures.
class CSprResTextureTest : public testkit::GraphicsFixture {
protected:
    // The base class goes first, and the file services are laid over what it installed; TearDown
    // takes the two away in the opposite order.
    void SetUp() override {
        GraphicsFixture::SetUp();
        m_fileServices = std::make_unique<testkit::ScopedServices>(platform::Services{.files = &m_files});
    }

    // The textures go before the device does.
    void TearDown() override {
        m_sprite.Reset();
        m_fileServices.reset();
        GraphicsFixture::TearDown();
    }

    bool Load(const std::string& bytes) {
        testkit::WriteDiskFile(m_client.File("data/sprite/a.spr"), bytes);
        return m_sprite.Load("sprite\\a.spr");
    }

    // Declared before m_files, whose constructor needs the path of this folder.
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    // A pointer, so that the services can be installed in SetUp and removed in TearDown instead of
    // living as long as the fixture.
    std::unique_ptr<testkit::ScopedServices> m_fileServices;
    ScopedArchiveSet m_archives;
    ScopedFullSizeSprites m_fullSize;
    CSprRes m_sprite;
};

// The size is the one expected of both the texture and the stored image.
struct TextureHalvingCase {
    bool horizontal;
    bool vertical;
    int32_t width;
    int32_t height;
};

class CSprResTextureHalvingTest : public CSprResTextureTest,
                                  public ::testing::WithParamInterface<TextureHalvingCase> {};

// A 4 x 2 picture whose colours survive the conversion to 4444 exactly; the
// texture keeps the top-left pixel of each halved block.
TEST_P(CSprResTextureHalvingTest, TheTextureHoldsTheStoredSizeInKind4444) {
    const TextureHalvingCase& test = GetParam();
    const std::vector<uint32_t> pixels = {0xF0102030, 0x80405060, 0xC0708090, 0x10A0B0C0,
                                          0x20D0E0F0, 0x30112233, 0xFF00FF00, 0x40302010};
    // The full picture after conversion: each channel keeps its upper four bits, so 0xF0102030
    // becomes 0xF123. Halved cases pick their pixels out of this same table.
    const uint32_t expected[2][4] = {{0xF123, 0x8456, 0xC789, 0x1ABC}, {0x2DEF, 0x3123, 0xF0F0, 0x4321}};
    SetSpriteHalving({test.horizontal, test.vertical});
    ASSERT_TRUE(Load(SpriteWriter(0x0200).TrueColourImage(4, 2, pixels).Bytes()));

    const CSprImage* image = m_sprite.GetImage(CSprRes::kTrueColourList, 0);
    ASSERT_NE(image, nullptr);
    // Fatal, because the next line dereferences the texture.
    ASSERT_NE(image->texture, nullptr);
    const CTexture& texture = *image->texture;
    EXPECT_EQ(texture.GetPixelKind(), PIXELKIND_4444);
    EXPECT_FALSE(texture.GetBlackKey());
    EXPECT_EQ(texture.GetWidth(), test.width);
    EXPECT_EQ(texture.GetHeight(), test.height);
    EXPECT_EQ(texture.GetUsedWidth(), static_cast<uint32_t>(test.width));
    EXPECT_EQ(texture.GetUsedHeight(), static_cast<uint32_t>(test.height));
    EXPECT_EQ(image->width, test.width);
    EXPECT_EQ(image->height, test.height);
    EXPECT_TRUE(image->trueColourPixels.empty()) << "the texture holds the picture now";
    // The full size of the file stays known even when the texture is smaller and the pixels have
    // been given up.
    EXPECT_EQ(image->trueColourWidth, 4);
    EXPECT_EQ(image->trueColourHeight, 2);

    platform::Surface& surface = *texture.GetDeviceSurface();
    EXPECT_EQ(surface.GetPixelFormat().alphaMask, 0xF000u);
    // Step from one kept pixel to the next in the full picture. With both flags set, texture pixel
    // (1, 0) must equal expected[0][2], which is 0xC789.
    const int32_t stepX = test.horizontal ? 2 : 1;
    const int32_t stepY = test.vertical ? 2 : 1;
    for (int32_t y = 0; y < test.height; ++y) {
        for (int32_t x = 0; x < test.width; ++x) {
            EXPECT_EQ(ReadPixel(surface, x, y), expected[y * stepY][x * stepX]) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CSprResTextureHalvingTest,
                         ::testing::Values(TextureHalvingCase{false, false, 4, 2},
                                           TextureHalvingCase{true, false, 2, 2},
                                           TextureHalvingCase{false, true, 4, 1},
                                           TextureHalvingCase{true, true, 2, 1}));

TEST_F(CSprResTextureTest, EveryTrueColourImageGetsItsOwnTextureAndIndexedImagesNone) {
    ASSERT_TRUE(Load(SpriteWriter(0x0201)
                         .CodedImage(1, 1, {5})
                         .TrueColourImage(1, 1, {0xFF102030})
                         .TrueColourImage(2, 1, {0xFF405060, 0xFF708090})
                         .Bytes()));
    EXPECT_EQ(m_sprite.GetImage(CSprRes::kIndexedList, 0)->texture, nullptr);
    const CSprImage* first = m_sprite.GetImage(CSprRes::kTrueColourList, 0);
    const CSprImage* second = m_sprite.GetImage(CSprRes::kTrueColourList, 1);
    ASSERT_NE(first->texture, nullptr);
    ASSERT_NE(second->texture, nullptr);
    EXPECT_NE(first->texture, second->texture);
    // Reads the second pixel of the second image, 0xFF708090, to show that this texture holds its
    // own picture and not that of the first.
    EXPECT_EQ(ReadPixel(*second->texture->GetDeviceSurface(), 1, 0), 0xF789u);

    // Reset deletes both textures (the leak check of the sanitizer run sees it).
    m_sprite.Reset();
    EXPECT_EQ(m_sprite.GetImageCount(CSprRes::kTrueColourList), 0u);
}

// The textures of the images read before the damage go with them.
TEST_F(CSprResTextureTest, ADamagedFileKeepsNoTexture) {
    const std::string file =
        SpriteWriter(0x0200).TrueColourImage(1, 1, {0xFF102030}).TrueColourImage(2, 2, {1, 2, 3, 4}).Bytes();
    // Cuts off the 1024 bytes of palette and one 4-byte pixel. The first image is then complete
    // and the second lacks its last pixel, so the load fails after one image was already read.
    EXPECT_FALSE(Load(file.substr(0, file.size() - 1024 - 4)));
    EXPECT_EQ(m_sprite.GetImageCount(CSprRes::kTrueColourList), 0u);
}

}  // namespace
