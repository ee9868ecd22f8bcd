/*
 * Checks the picture class: decoding of bitmaps, scrambled bitmaps, targas, PNG and JPEG, refusal
 * of damaged or oversized input, tinting, and loading by file name. Most tests write an image in
 * memory, pass it to the decoder under a name whose extension picks the format, and compare the
 * pixels, held top row first as 0xAARRGGBB. Damaged files come from tables of small functions that
 * spoil one property of a valid file. Real JPEG decoding is replaced by a fake codec, and error
 * boxes are recorded instead of shown. A refused file must leave the picture empty.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "platform/ByteStream.h"
#include "platform/PosixFileSystem.h"
#include "platform/Services.h"
#include "resource/CArchiveSet.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "support/DiskFiles.h"
#include "support/FakeImageCodec.h"
#include "support/ImageWriter.h"
#include "support/ManualClock.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

using testkit::PngKind;

// Alpha 0 with full red, the answer for a position outside the picture. Opaque red would be
// 0xFFFF0000, so the two cannot be confused.
constexpr uint32_t kOutside = 0xFF0000;

// A picture of distinct opaque colours, top row first.
std::vector<uint32_t> Picture(int32_t width, int32_t height) {
    std::vector<uint32_t> pixels;
    for (int32_t i = 0; i < width * height; ++i) {
        // The remainder is taken before the OR, so the colour is cut to 24 bits and the alpha
        // stays 0xFF: pixel 0 is 0xFF102030 and pixel 1 is 0xFF1B3D57. The factor is odd, so
        // colours do not repeat modulo 2^24. The product is a signed 32-bit value and stays in
        // range for pictures of up to 2947 pixels.
        pixels.push_back(0xFF000000u | static_cast<uint32_t>(i * 0x0B1D27 + 0x102030) % 0x1000000u);
    }
    return pixels;
}

// Holds one picture object together with the services that it may call. Several tests decode into
// that object repeatedly, which also checks that a new load replaces what was there.
class CBitmapResTest : public ::testing::Test {
protected:
    // Goes straight to the decoder, without disk or archives. The name serves to choose the format
    // and need not exist as a file.
    bool Decode(const std::string& name, const std::vector<uint8_t>& bytes, bool emblemCheck = false) {
        return m_bitmap.LoadFromBuffer(name, bytes.data(), bytes.size(), emblemCheck);
    }
    void ExpectPixels(const std::vector<uint32_t>& pixels, int32_t width, int32_t height) {
        EXPECT_EQ(m_bitmap.GetWidth(), width);
        EXPECT_EQ(m_bitmap.GetHeight(), height);
        EXPECT_EQ(m_bitmap.GetPixels(), pixels);
    }
    // Empty means more than having no pixels: the size must be zero too, and position (0, 0) must
    // count as outside.
    void ExpectEmpty() {
        EXPECT_EQ(m_bitmap.GetWidth(), 0);
        EXPECT_EQ(m_bitmap.GetHeight(), 0);
        EXPECT_TRUE(m_bitmap.GetPixels().empty());
        EXPECT_EQ(m_bitmap.GetPixel(0, 0), kOutside);
    }

    // The services point at the clock, boxes, files and codec, so those are declared first and
    // outlive them. The scoped archive set follows, which keeps file loads apart from the global
    // set.
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ManualClock m_clock;
    testkit::RecordingMessageBoxes m_boxes;
    testkit::FakeImageCodec m_codec;
    testkit::ScopedServices m_services{
        {.clock = &m_clock, .messageBoxes = &m_boxes, .files = &m_files, .imageCodec = &m_codec}};
    ScopedArchiveSet m_archives;
    CBitmapRes m_bitmap;
};

// --- Choice of decoder ---------------------------------------------------

TEST_F(CBitmapResTest, ChoosesTheDecoderByTheLastExtensionInAnyCase) {
    const std::vector<uint32_t> pixels = Picture(3, 2);
    EXPECT_TRUE(Decode("Skin.BMP", testkit::WriteBmp24(3, 2, pixels)));
    ExpectPixels(pixels, 3, 2);
    EXPECT_FALSE(m_bitmap.HasAlpha());

    // Only the part after the last dot counts, so ".bmp" in the middle is ignored. The alpha flag
    // is set although the targa has just 24 bits per pixel.
    EXPECT_TRUE(Decode("a.bmp.tga", testkit::WriteTga(3, 2, pixels, 24, false)));
    ExpectPixels(pixels, 3, 2);
    EXPECT_TRUE(m_bitmap.HasAlpha());

    // The content is not used to guess the format: a valid bitmap under a targa name goes to the
    // targa decoder and fails there, without a box.
    EXPECT_FALSE(Decode("a.tga", testkit::WriteBmp24(3, 2, pixels)));
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CBitmapResTest, ANameWithoutDotFailsWithoutMessage) {
    // The bytes are a valid bitmap, so the failure can only come from the name.
    EXPECT_FALSE(Decode("texture\\noextension", testkit::WriteBmp24(2, 2, Picture(2, 2))));
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CBitmapResTest, AnUnknownExtensionShowsTheErrorBox) {
    EXPECT_FALSE(Decode("picture.gif", testkit::WriteBmp24(2, 2, Picture(2, 2))));
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 1u);
    // The text and title are compared letter for letter, so any change of wording in the program
    // has to be made here as well.
    EXPECT_EQ(m_boxes.ShownBoxes()[0].text, "Unsupport fileformat!");
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "Error");
}

TEST_F(CBitmapResTest, AFailedDecodeLeavesNoPicture) {
    ASSERT_TRUE(Decode("a.bmp", testkit::WriteBmp24(4, 4, Picture(4, 4))));
    // A tinted copy exists before the failing load, so the test also shows that the failure
    // discards it instead of leaving the tint of an old picture.
    ASSERT_TRUE(m_bitmap.MakeTintedCopy(0));
    std::vector<uint8_t> cut = testkit::WriteBmp24(4, 4, Picture(4, 4));
    // Four pixels of three bytes make 12, a multiple of four, so these rows have no padding and
    // the missing byte is real pixel data.
    cut.resize(cut.size() - 1);
    EXPECT_FALSE(Decode("a.bmp", cut));
    ExpectEmpty();
    EXPECT_TRUE(m_bitmap.GetTintedCopy().empty());
}

// --- BMP ------------------------------------------------------------------

TEST_F(CBitmapResTest, Bmp24OfWidthFiveReadsPaddedBottomUpRows) {
    const std::vector<uint32_t> pixels = Picture(5, 3);
    const std::vector<uint8_t> file = testkit::WriteBmp24(5, 3, pixels);
    // Five pixels take 15 bytes, padded to 16 because bitmap rows end on a multiple of four. Three
    // rows and 54 bytes of headers make 102. A reader that forgot the padding would shift each row
    // after the first.
    ASSERT_EQ(file.size(), 54u + 3 * 16);
    ASSERT_TRUE(Decode("a.bmp", file));
    ExpectPixels(pixels, 5, 3);
    EXPECT_FALSE(m_bitmap.HasAlpha());
}

// The used-colours field is separate from the palette because the format lets it be 0, which
// stands for the full 256 colours of an 8-bit bitmap.
struct Bmp8Case {
    const char* what;
    std::vector<uint32_t> palette;
    uint32_t usedColoursField;
};

// Adds parameters to the shared fixture. The fixture is already a test class, so the parameter
// interface is mixed in instead of using the combined base class.
class CBitmapResBmp8Test : public CBitmapResTest, public ::testing::WithParamInterface<Bmp8Case> {};

TEST_P(CBitmapResBmp8Test, MapsIndicesThroughThePalette) {
    // Twelve indices for 6 x 2 pixels. The highest is 15, so each palette needs at least 16
    // entries: the expected colours are looked up below without a range check.
    const std::vector<uint8_t> indices = {0, 1, 2, 15, 3, 2, 1, 0, 9, 9, 9, 1};
    const std::vector<uint8_t> file =
        testkit::WriteBmp8(6, 2, GetParam().palette, indices, GetParam().usedColoursField);
    ASSERT_TRUE(Decode("a.bmp", file));
    std::vector<uint32_t> expected;
    for (uint8_t index : indices) expected.push_back(0xFF000000u | GetParam().palette[index]);
    ExpectPixels(expected, 6, 2);
}

std::vector<uint32_t> SixteenColours() {
    std::vector<uint32_t> palette;
    // No channel carries into the next: the last entry is 15 * 0x0F0D0B + 0x010203 = 0xE2C5A8. All
    // sixteen colours therefore differ and fit in 24 bits.
    for (uint32_t i = 0; i < 16; ++i) palette.push_back(i * 0x0F0D0B + 0x010203);
    return palette;
}

// The description becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Palettes, CBitmapResBmp8Test,
    ::testing::Values(Bmp8Case{"ZeroUsedColoursReadsAFullPalette", SixteenColours(), 0},
                      Bmp8Case{"SixteenUsedColoursRightBeforeThePixels", SixteenColours(), 16}),
    [](const ::testing::TestParamInfo<Bmp8Case>& param) { return std::string(param.param.what); });

TEST_F(CBitmapResTest, Bmp8IndexBeyondAShortPaletteIsOpaqueBlack) {
    // The palette has two colours, so indices 2 and 255 lie beyond it. They must give opaque black
    // instead of reading past the palette or failing the load.
    const std::vector<uint8_t> file = testkit::WriteBmp8(4, 1, {0xFF0000, 0x00FF00}, {0, 1, 2, 255}, 2);
    ASSERT_TRUE(Decode("a.bmp", file));
    ExpectPixels({0xFFFF0000u, 0xFF00FF00u, 0xFF000000u, 0xFF000000u}, 4, 1);
}

TEST_F(CBitmapResTest, Bmp8RowsUpTo4096BytesAreRead) {
    // 4096 is the longest row that is accepted; the table of damaged bitmaps holds the matching
    // case of 4097.
    const std::vector<uint8_t> indices(4096, 1);
    ASSERT_TRUE(Decode("a.bmp", testkit::WriteBmp8(4096, 1, {0, 0x123456}, indices, 2)));
    EXPECT_EQ(m_bitmap.GetPixel(4095, 0), 0xFF123456u);
}

TEST_F(CBitmapResTest, EmblemCheckAcceptsOnly24By24Bitmaps) {
    // Width and height must both be exactly 24. The cases below miss by one row or one column, and
    // the scrambled form is held to the same rule.
    EXPECT_TRUE(Decode("_emblem.bmp", testkit::WriteBmp24(24, 24, Picture(24, 24)), true));
    EXPECT_FALSE(Decode("_emblem.bmp", testkit::WriteBmp24(32, 32, Picture(32, 32)), true));
    EXPECT_FALSE(Decode("_emblem.bmp", testkit::WriteBmp24(24, 23, Picture(24, 23)), true));
    EXPECT_TRUE(Decode("_emblem.bmp", testkit::WriteScrambledBmp24(24, 24, Picture(24, 24)), true));
    EXPECT_FALSE(Decode("_emblem.bmp", testkit::WriteScrambledBmp24(25, 24, Picture(25, 24)), true));
    // The other decoders ignore the check.
    EXPECT_TRUE(Decode("_emblem.tga", testkit::WriteTga(32, 32, Picture(32, 32), 24, false), true));
}

TEST_F(CBitmapResTest, ScrambledContainerRoundTripsBothDepths) {
    const std::vector<uint32_t> pixels = Picture(5, 3);
    ASSERT_TRUE(Decode("a.bmp", testkit::WriteScrambledBmp24(5, 3, pixels)));
    ExpectPixels(pixels, 5, 3);
    EXPECT_FALSE(m_bitmap.HasAlpha());

    const std::vector<uint32_t> palette = {0x112233, 0xFF00FF, 0xA0B0C0};
    // Fifteen indices for 5 x 3 pixels, an odd width at which row padding would show if it were
    // handled wrongly.
    const std::vector<uint8_t> indices = {0, 1, 2, 2, 1, 0, 1, 1, 0, 2, 0, 1, 2, 2, 2};
    ASSERT_TRUE(Decode("a.bmp", testkit::WriteScrambledBmp8(5, 3, palette, indices)));
    std::vector<uint32_t> expected;
    for (uint8_t index : indices) expected.push_back(0xFF000000u | palette[index]);
    ExpectPixels(expected, 5, 3);
}

// A damaged bitmap: a name for the case and the bytes.
struct DamagedCase {
    const char* what;
    // A plain function pointer, to which lambdas without captures convert. The bytes are built
    // when the test runs, not while the tables are being set up.
    std::vector<uint8_t> (*make)();
};

// The valid 102-byte file that the 24-bit cases start from; each call returns a new copy to spoil.
std::vector<uint8_t> Bmp24() { return testkit::WriteBmp24(5, 3, Picture(5, 3)); }
// The valid 8-bit starting point: 54 bytes of headers, 16 colours of 4 bytes, then two rows of 6
// pixels padded to 8, which puts the pixels at 118.
std::vector<uint8_t> Bmp8() {
    return testkit::WriteBmp8(6, 2, SixteenColours(), std::vector<uint8_t>(12, 1), 16);
}
// Writes the low byte first, as bitmap headers store numbers: 55 becomes 37 00 00 00 in
// hexadecimal. Nothing checks the range, so the caller must make sure that four bytes exist at the
// position.
void Store32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

const DamagedCase kDamagedBitmaps[] = {
    {"NotABitmap",
     [] {
         return std::vector<uint8_t>{'X', 'M', 0, 0};
     }},
    {"OnlyTheMagic",
     [] {
         return std::vector<uint8_t>{'B', 'M'};
     }},
    {"HeaderCutShort",
     [] {
         auto b = Bmp24();
         // Ends inside the 54 bytes of headers, before all fields can be read.
         b.resize(40);
         return b;
     }},
    {"Bmp24PixelsCutShort",
     [] {
         auto b = Bmp24();
         // The last byte of this file is row padding, not a pixel. The file is refused all the
         // same, so the padding of the final row has to be present.
         b.resize(b.size() - 1);
         return b;
     }},
    {"Bmp24PixelOffsetPastTheHeaders",
     [] {
         auto b = Bmp24();
         // Offset 10 holds the start of the pixels. Moving it from 54 to 55 leaves 47 bytes for
         // rows that take 48.
         Store32(b, 10, 55);
         return b;
     }},
    {"Bmp24HugeHeight",
     [] {
         auto b = Bmp24();
         // Offset 22 holds the height. At 16 bytes a row the pixel data would need 0x7FFFFFFF0
         // bytes, which does not fit in 32 bits; cut to a signed 32-bit number it is -16, which
         // would slip under a simple length check.
         Store32(b, 22, 0x7FFFFFFF);
         return b;
     }},
    {"NegativeHeight",
     [] {
         auto b = Bmp24();
         // In the format a negative height marks rows stored from the top down. This decoder
         // refuses it instead of turning the picture.
         Store32(b, 22, static_cast<uint32_t>(-3));
         return b;
     }},
    {"NegativeWidth",
     [] {
         auto b = Bmp24();
         Store32(b, 18, static_cast<uint32_t>(-5));
         return b;
     }},
    {"SixteenBitDepth",
     [] {
         auto b = Bmp24();
         // Offset 28 holds the bits per pixel. Sixteen is a legal value of the format, but only 24
         // and 8 are decoded in these tests.
         b[28] = 16;
         return b;
     }},
    {"Bmp8PixelsCutShort",
     [] {
         auto b = Bmp8();
         b.resize(b.size() - 1);
         return b;
     }},
    {"Bmp8PixelOffsetPastThePalette",
     [] {
         auto b = Bmp8();
         // One byte past the end of the palette at 54 + 64 = 118, so the last row would run one
         // byte beyond the data.
         Store32(b, 10, 54 + 64 + 1);
         return b;
     }},
    {"Bmp8PalettePastTheData",
     [] {
         auto b = Bmp8();
         // Offset 46 holds the number of used colours. Times four bytes each, 0x40000000 is
         // exactly 2^32, which becomes 0 in 32 bits. The pixel offset of 54 set next fits such an
         // empty palette, so a wrapped product would look consistent.
         Store32(b, 46, 0x40000000);
         Store32(b, 10, 54);
         return b;
     }},
    {"Bmp8RowOver4096Bytes",
     [] { return testkit::WriteBmp8(4097, 1, {0}, std::vector<uint8_t>(4097, 0), 1); }},
    {"ScrambledCutShort",
     [] {
         auto b = testkit::WriteScrambledBmp24(5, 3, Picture(5, 3));
         b.resize(b.size() - 1);
         return b;
     }},
    {"ScrambledHeaderOnly",
     [] {
         auto b = testkit::WriteScrambledBmp24(5, 3, Picture(5, 3));
         // Stops just before the depth byte at offset 16, which the next case changes.
         b.resize(16);
         return b;
     }},
    {"ScrambledUnknownDepth",
     [] {
         auto b = testkit::WriteScrambledBmp24(5, 3, Picture(5, 3));
         b[16] = 2;
         return b;
     }},
    {"ScrambledHeightBelowZero",
     [] {
         auto b = testkit::WriteScrambledBmp24(0, 0, {});
         // The size field holds both width and height. 0xFFFF is -1 as a signed 16-bit number, and
         // the file was made without any pixels.
         Store32(b, 12, testkit::ScrambledSizeField(5, 0xFFFF));
         return b;
     }},
    {"ScrambledTooManyColours",
     [] {
         auto b = testkit::WriteScrambledBmp8(2, 1, {1, 2}, {0, 1});
         // An 8-bit index reaches 256 colours at most, so a count of 257 cannot be right.
         Store32(b, 17, 257);
         return b;
     }},
    {"ScrambledPaletteCutShort",
     [] {
         auto b = testkit::WriteScrambledBmp8(2, 1, {1, 2}, {0, 1});
         // The count of 200 is allowed in itself, but the file carries just two colours, so the
         // palette would run past the end.
         Store32(b, 17, 200);
         return b;
     }},
    {"Scrambled8RowsCutShort",
     [] {
         auto b = testkit::WriteScrambledBmp8(2, 2, {1, 2}, {0, 1, 1, 0});
         b.resize(b.size() - 1);
         return b;
     }},
};

class CBitmapResDamagedBmpTest : public CBitmapResTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(CBitmapResDamagedBmpTest, IsRefusedWithoutMessageBox) {
    // The extension is known, so nothing is shown to the user; the box is for names that no
    // decoder handles.
    EXPECT_FALSE(Decode("a.bmp", GetParam().make()));
    ExpectEmpty();
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CBitmapResDamagedBmpTest, ::testing::ValuesIn(kDamagedBitmaps),
                         [](const ::testing::TestParamInfo<DamagedCase>& param) {
                             return std::string(param.param.what);
                         });

// --- TGA ------------------------------------------------------------------

TEST_F(CBitmapResTest, Tga24HasAlphaFlagAndOpaquePixels) {
    const std::vector<uint32_t> pixels = Picture(4, 3);
    ASSERT_TRUE(Decode("a.tga", testkit::WriteTga(4, 3, pixels, 24, false)));
    ExpectPixels(pixels, 4, 3);
    EXPECT_TRUE(m_bitmap.HasAlpha());
}

TEST_F(CBitmapResTest, Tga32RunLengthKeepsAlphaAndRuns) {
    // Each row mixes a run with single pixels. The colour 0x123456 has alpha 0 and must survive as
    // it is, not be cleared for being invisible.
    std::vector<uint32_t> pixels = {0x80FF0000, 0x80FF0000, 0x80FF0000, 0x00123456, 0x11223344,
                                    0x7F00FF00, 0x7F00FF00, 0x7F00FF00, 0x7F00FF00, 0xFF000001};
    const std::vector<uint8_t> file = testkit::WriteTga(5, 2, pixels, 32, true);
    ASSERT_TRUE(Decode("a.tga", file));
    ExpectPixels(pixels, 5, 2);
    // Packed by rows, the pixels take 14 + 10 = 24 bytes where 40 would be needed unpacked.
    // Without this check a writer that stored everything raw would leave the run path untested.
    EXPECT_LT(file.size(), 18u + 4 + 10 * 4);  // the runs were packed
}

TEST_F(CBitmapResTest, TgaOfHeightZeroLoadsEmpty) {
    // A targa without rows counts as loaded, unlike the PNG of width zero further down, which is
    // refused.
    EXPECT_TRUE(Decode("a.tga", testkit::WriteTga(7, 0, {}, 24, false)));
    EXPECT_TRUE(m_bitmap.GetPixels().empty());
    EXPECT_EQ(m_bitmap.GetPixel(0, 0), kOutside);
}

std::vector<uint8_t> Tga() { return testkit::WriteTga(4, 2, Picture(4, 2), 24, false); }
// A 24-bit run-length targa whose packets are given.
std::vector<uint8_t> RunLengthTga(uint16_t width, uint16_t height, const std::vector<uint8_t>& packets) {
    platform::ByteWriter out;
    out.U8(0);
    out.U8(0);
    // Type 10 is run-length true colour. The nine zeros after it cover the colour map description
    // and the origin, and the whole header comes to 18 bytes.
    out.U8(10);
    out.Zeros(9);
    out.U16(width);
    out.U16(height);
    out.U8(24);
    out.U8(0);
    out.Append(packets);
    return out.Bytes();
}

const DamagedCase kDamagedTargas[] = {
    {"HeaderCutShort",
     [] {
         auto b = Tga();
         // One byte short of the 18-byte header.
         b.resize(17);
         return b;
     }},
    {"IdentificationPastTheData",
     [] {
         auto b = Tga();
         b.resize(20);
         // The first byte gives the length of the identification text that precedes the pixels.
         // With 200 the pixels would start at 218 in a file of 20 bytes.
         b[0] = 200;
         return b;
     }},
    {"PixelsCutShort",
     [] {
         auto b = Tga();
         b.resize(b.size() - 1);
         return b;
     }},
    {"ColourMapped",
     [] {
         auto b = Tga();
         // The third byte is the image type: 1 means colour-mapped and, in the next case, 3 means
         // greyscale. Neither is accepted.
         b[2] = 1;
         return b;
     }},
    {"Greyscale",
     [] {
         auto b = Tga();
         b[2] = 3;
         return b;
     }},
    {"HasAColourMap",
     [] {
         auto b = Tga();
         b[1] = 1;
         return b;
     }},
    {"RunPastTheRowEnd",
     [] {
         // In a run packet the low seven bits hold the count less one, so 0x84 repeats a pixel
         // five times while a row has four. A run may not continue into the next row.
         return RunLengthTga(4, 2, {0x84, 1, 2, 3, 0x84, 1, 2, 3});
     }},
    {"RawPacketPastTheRowEnd",
     [] {
         // 0x02 without the high bit announces three raw pixels, one more than the row holds.
         return RunLengthTga(2, 2, {0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0x81, 1, 2, 3});
     }},
    {"RunLengthCutInAPacket",
     [] {
         // The run needs three colour bytes, and the data ends after two.
         return RunLengthTga(4, 1, {0x83, 1, 2});
     }},
    {"RunLengthMissingRows",
     [] {
         // A run of four fills the first row exactly, and nothing is left for the second.
         return RunLengthTga(4, 2, {0x83, 1, 2, 3});
     }},
    {"HugeRunLengthPictureInFewBytes",
     [] {
         // 65535 x 65535 pixels at four bytes each is far beyond 32 bits, so the size must not be
         // computed in that width.
         return RunLengthTga(0xFFFF, 0xFFFF, {0xFF, 1, 2, 3});
     }},
    {"RunLengthPictureLargerThanItsData",
     [] {
         // A packet of four bytes yields at most 128 pixels, so 64,000,000 pixels need at least
         // 2,000,000 bytes of packets. Four are present, which can be seen before anything is
         // decoded.
         return RunLengthTga(8000, 8000, {0xFF, 1, 2, 3});
     }},
};

class CBitmapResDamagedTgaTest : public CBitmapResTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(CBitmapResDamagedTgaTest, IsRefused) {
    EXPECT_FALSE(Decode("a.tga", GetParam().make()));
    ExpectEmpty();
}

INSTANTIATE_TEST_SUITE_P(Cases, CBitmapResDamagedTgaTest, ::testing::ValuesIn(kDamagedTargas),
                         [](const ::testing::TestParamInfo<DamagedCase>& param) {
                             return std::string(param.param.what);
                         });

// --- PNG ------------------------------------------------------------------

struct PngCase {
    const char* what;
    PngKind kind;
    std::vector<uint32_t> pixels;  // written
    std::vector<uint32_t> expected;
};

class CBitmapResPngTest : public CBitmapResTest, public ::testing::WithParamInterface<PngCase> {};

TEST_P(CBitmapResPngTest, DeliversRedGreenBlueAlpha) {
    const PngCase& test = GetParam();
    ASSERT_TRUE(Decode("a.png", testkit::WritePng(3, 2, test.pixels, test.kind)));
    ExpectPixels(test.expected, 3, 2);
    // Holds for each kind in the list, even those stored without alpha, whose pixels all come back
    // opaque.
    EXPECT_TRUE(m_bitmap.HasAlpha());
}

const std::vector<uint32_t> kPngPixels = {0x80FF0000, 0xFF00FF00, 0x000000FF,
                                          0xFF123456, 0x40FFFFFF, 0xFF000000};
// The same colours with full alpha: what remains of the list above once a kind without an alpha
// channel has stored it.
const std::vector<uint32_t> kOpaquePngPixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                                0xFF123456, 0xFFFFFFFF, 0xFF000000};

// The grey kinds take their value from red. 0xFF123456 becomes 0xFF121212 with eight bits of grey
// and black with one bit, while pure green turns black in both.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CBitmapResPngTest,
    ::testing::Values(PngCase{"Rgba8", PngKind::Rgba8, kPngPixels, kPngPixels},
                      PngCase{"Interlaced", PngKind::Rgba8Interlaced, kPngPixels, kPngPixels},
                      PngCase{"Rgb8GetsOpaqueAlpha", PngKind::Rgb8, kPngPixels, kOpaquePngPixels},
                      PngCase{"Rgb16IsStripped", PngKind::Rgb16, kPngPixels, kOpaquePngPixels},
                      PngCase{"PaletteTransparencyBecomesAlpha", PngKind::PaletteTrns8, kPngPixels,
                              kPngPixels},
                      PngCase{"Grey1IsExpanded",
                              PngKind::Grey1,
                              kOpaquePngPixels,
                              {0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFF000000}},
                      PngCase{"GreyAlphaBecomesRgb",
                              PngKind::GreyAlpha8,
                              kPngPixels,
                              {0x80FFFFFF, 0xFF000000, 0x00000000, 0xFF121212, 0x40FFFFFF, 0xFF000000}}),
    [](const ::testing::TestParamInfo<PngCase>& param) { return std::string(param.param.what); });

// The PNG with its header chunk's width and height replaced (the chunk's
// check value recomputed, so that only the size is wrong).
std::vector<uint8_t> PngWithSize(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = testkit::WritePng(3, 2, kPngPixels, PngKind::Rgba8);
    auto big = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    };
    // After the 8-byte signature come the chunk's length and type, 4 bytes each, so the width is
    // at 16 and the height at 20, high byte first. The check value at 29 covers type and data, 4 +
    // 13 = 17 bytes from offset 12, so it must be computed after both sizes are written.
    big(16, width);
    big(20, height);
    big(29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)));
    return png;
}

// The huge picture claims 3,600,000,000 pixels, or 14.4 billion bytes decoded, and has a correct
// check value, so its size alone has to lead to the refusal.
const DamagedCase kDamagedPngs[] = {
    {"NotAPng", [] { return std::vector<uint8_t>(64, 0x33); }},
    {"SignatureOnly",
     [] {
         auto b = testkit::WritePng(3, 2, kPngPixels, PngKind::Rgba8);
         b.resize(8);
         return b;
     }},
    {"CutInHalf",
     [] {
         auto b = testkit::WritePng(3, 2, kPngPixels, PngKind::Rgba8);
         b.resize(b.size() / 2);
         return b;
     }},
    {"DamagedHeaderChunk",
     [] {
         auto b = testkit::WritePng(3, 2, kPngPixels, PngKind::Rgba8);
         // Changes the width from 3 to 0x4003 without updating the chunk's check value, so the
         // mismatch should be noticed.
         b[18] ^= 0x40;
         return b;
     }},
    {"HugeSize", [] { return PngWithSize(60000, 60000); }},
    {"ZeroWidth", [] { return PngWithSize(0, 2); }},
};

class CBitmapResDamagedPngTest : public CBitmapResTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(CBitmapResDamagedPngTest, IsRefused) {
    EXPECT_FALSE(Decode("a.png", GetParam().make()));
    ExpectEmpty();
}

INSTANTIATE_TEST_SUITE_P(Cases, CBitmapResDamagedPngTest, ::testing::ValuesIn(kDamagedPngs),
                         [](const ::testing::TestParamInfo<DamagedCase>& param) {
                             return std::string(param.param.what);
                         });

// --- Short files that claim huge pictures ----------------------------------

// The peak resident memory of this process, in kilobytes.
long PeakMemoryKb() {
    rusage usage{};
    // The figure is a high-water mark that never falls, so the difference between two calls is the
    // growth beyond the highest use so far, not the memory in use at the moment.
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A file of a few dozen bytes whose header claims 8192 x 8192 pixels (256 MB
// decoded).
struct HugeClaimCase {
    const char* what;
    const char* fileName;
    std::vector<uint8_t> (*make)();
};

// Takes the bytes by value and edits that copy. The offsets are those of width and height in a
// plain bitmap; the scrambled form keeps both in one field at 12.
std::vector<uint8_t> WithSize(std::vector<uint8_t> bytes, uint32_t width, uint32_t height) {
    Store32(bytes, 18, width);
    Store32(bytes, 22, height);
    return bytes;
}

std::vector<uint8_t> WithScrambledSize(std::vector<uint8_t> bytes, uint32_t width, uint32_t height) {
    Store32(bytes, 12, testkit::ScrambledSizeField(width, height));
    return bytes;
}

// These sizes are positive and cause no overflow, so only a comparison with the data present can
// expose them. The 24-bit claim needs 24,576 x 8192 = 201,326,592 bytes of rows, and the file has
// 48.
const HugeClaimCase kHugeClaims[] = {
    {"Bmp24", "a.bmp", [] { return WithSize(Bmp24(), 8192, 8192); }},
    {"Bmp8", "a.bmp", [] { return WithSize(Bmp8(), 8192, 8192); }},
    {"Scrambled24", "a.bmp",
     [] { return WithScrambledSize(testkit::WriteScrambledBmp24(1, 1, {0}), 8192, 8192); }},
    {"Scrambled8", "a.bmp",
     [] {
         return WithScrambledSize(testkit::WriteScrambledBmp8(2, 1, {1, 2}, {0, 1}), 8192, 8192);
     }},
    {"Png", "a.png", [] { return PngWithSize(8192, 8192); }},
};

class CBitmapResHugeClaimTest : public CBitmapResTest, public ::testing::WithParamInterface<HugeClaimCase> {};

TEST_P(CBitmapResHugeClaimTest, IsRefusedBeforeThePictureIsAllocated) {
    const std::vector<uint8_t> bytes = GetParam().make();
    // Measured after the input is built, so that making the file does not count against the
    // decoder.
    const long before = PeakMemoryKb();
    EXPECT_FALSE(Decode(GetParam().fileName, bytes));
    ExpectEmpty();
    // The limit is 64 MiB, a quarter of the decoded picture: ample for ordinary work, but crossed
    // if the whole picture is allocated and filled.
    EXPECT_LT(PeakMemoryKb() - before, 64 * 1024)
        << "the header's size was allocated before the data was checked";
}

INSTANTIATE_TEST_SUITE_P(Cases, CBitmapResHugeClaimTest, ::testing::ValuesIn(kHugeClaims),
                         [](const ::testing::TestParamInfo<HugeClaimCase>& param) {
                             return std::string(param.param.what);
                         });

// The counterpart of the refusals above: a check of file size against picture size must allow for
// strong compression. Here 1024 rows of 129 bytes, filter byte included, pack into less than 1024
// bytes and decode to 4 MiB.
TEST_F(CBitmapResTest, ATinyPngOfAMillionUniformPixelsStillLoads) {
    const std::vector<uint8_t> png =
        testkit::WritePng(1024, 1024, std::vector<uint32_t>(1024 * 1024, 0xFF000000), PngKind::Grey1);
    ASSERT_LT(png.size(), 1024u) << "the rows pack to a few hundred bytes";
    ASSERT_TRUE(Decode("a.png", png));
    EXPECT_EQ(m_bitmap.GetWidth(), 1024);
    EXPECT_EQ(m_bitmap.GetPixel(1023, 1023), 0xFF000000u);
}

// --- JPEG -----------------------------------------------------------------

TEST_F(CBitmapResTest, JpegTurnsNearMagentaTransparentAndKeepsOtherColours) {
    // Blue, green, red of four pixels.
    m_codec.SetPicture(2, 2, {254, 3, 255, /**/ 253, 0, 255, /**/ 255, 0, 255, /**/ 10, 20, 30});
    // The fake codec answers with the picture set above whatever the bytes are; they are kept to
    // prove that the decoder hands the file on unchanged.
    const std::vector<uint8_t> bytes = {0xFF, 0xD8, 1, 2, 3};
    ASSERT_TRUE(Decode("photo.JPG", bytes));
    // Blue 254 with green 3 counts as magenta, while blue 253 does not and is kept as 0xFFFF00FD.
    // Matches become 0x000A0A0A, a dark grey with alpha 0. The alpha flag stays off even so.
    ExpectPixels({0x000A0A0A, 0xFFFF00FD, 0x000A0A0A, 0xFF1E140A}, 2, 2);
    EXPECT_FALSE(m_bitmap.HasAlpha());
    ASSERT_EQ(m_codec.inputs.size(), 1u);
    EXPECT_EQ(m_codec.inputs[0], bytes);
}

TEST_F(CBitmapResTest, JpegFailsWhenTheCodecFailsOrAnswersAWrongSize) {
    const std::vector<uint8_t> bytes = {0xFF, 0xD8};
    // No picture has been given to the codec yet, so it reports failure.
    EXPECT_FALSE(Decode("a.jpg", bytes));
    ExpectEmpty();
    // A 2 x 2 picture needs 12 bytes and the codec delivers 3; the length must be checked before
    // the pixels are converted.
    m_codec.SetPicture(2, 2, {1, 2, 3});
    EXPECT_FALSE(Decode("a.jpg", bytes));
    ExpectEmpty();
}

// --- Pixels, tint, create -------------------------------------------------

TEST_F(CBitmapResTest, GetPixelOutsideThePictureIsTransparentRed) {
    ASSERT_TRUE(Decode("a.bmp", testkit::WriteBmp24(3, 2, Picture(3, 2))));
    // Column 2 of row 1 at width 3 is index 1 * 3 + 2 = 5, the last pixel.
    EXPECT_EQ(m_bitmap.GetPixel(2, 1), Picture(3, 2)[5]);
    // The first position beyond each of the four edges: -1 on the near sides, and the width or
    // height itself on the far sides.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}}) {
        EXPECT_EQ(m_bitmap.GetPixel(x, y), kOutside) << x << "," << y;
    }
}

// A tint kind, a colour as 0xRRGGBB and the tinted pixel expected for it.
struct TintCase {
    int32_t kind;
    uint32_t pixel;
    uint32_t expected;
};

class CBitmapResTintTest : public CBitmapResTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(CBitmapResTintTest, TintsOnePixel) {
    // The fake codec takes blue, green, red, so the low byte goes first. Going through it allows
    // any single colour to be loaded without writing an image file.
    m_codec.SetPicture(1, 1,
                       {static_cast<uint8_t>(GetParam().pixel), static_cast<uint8_t>(GetParam().pixel >> 8),
                        static_cast<uint8_t>(GetParam().pixel >> 16)});
    ASSERT_TRUE(Decode("a.jpg", {0}));
    ASSERT_TRUE(m_bitmap.MakeTintedCopy(GetParam().kind));
    ASSERT_EQ(m_bitmap.GetTintedCopy().size(), 1u);
    EXPECT_EQ(m_bitmap.GetTintedCopy()[0], GetParam().expected);
    // The tint goes to a separate copy, and the picture itself keeps its colour.
    EXPECT_EQ(m_bitmap.GetPixels()[0], 0xFF000000u | GetParam().pixel);
}

// The expected values follow the average of the three channels, raised to at least 120 for kind 0
// and 100 for the others; kinds 1, 2 and 3 have red, green or blue at 200. For 0xFF00FD the
// average is 508 / 3 = 169, or 0xA9, and its blue of 253 is just too low for the pixel to be made
// transparent on loading.
INSTANTIATE_TEST_SUITE_P(Kinds, CBitmapResTintTest,
                         ::testing::Values(TintCase{2, 0x000000, 0xFF64C864},    // black, green tint
                                           TintCase{0, 0x000000, 0xFF787878},    // grey at least 120
                                           TintCase{1, 0xD2D2D2, 0xFFC8D2D2},    // bright stays bright
                                           TintCase{3, 0x0060C0, 0xFF6464C8},    // average 96 -> 100
                                           TintCase{0, 0xFF00FD, 0xFFA9A9A9}));  // near magenta is tinted

TEST_F(CBitmapResTest, TintedCopyKeepsMagentaAndAlphaAndIsMadeOnce) {
    EXPECT_FALSE(m_bitmap.MakeTintedCopy(0));  // no pixels
    // Magenta is the transparent colour and passes through untouched, with its own alpha. The
    // second pixel is black, so its channels rise to 120 (0x78) while its alpha of 0x40 stays.
    const std::vector<uint32_t> pixels = {0x7FFF00FF, 0x40000000};
    ASSERT_TRUE(Decode("a.tga", testkit::WriteTga(2, 1, pixels, 32, false)));
    ASSERT_TRUE(m_bitmap.MakeTintedCopy(0));
    EXPECT_EQ(m_bitmap.GetTintedCopy(), (std::vector<uint32_t>{0x7FFF00FF, 0x40787878}));
    // An existing copy is not replaced, even for another kind. To change the tint, the old copy
    // has to be freed first.
    EXPECT_FALSE(m_bitmap.MakeTintedCopy(1));
    m_bitmap.FreeTintedCopy();
    EXPECT_TRUE(m_bitmap.GetTintedCopy().empty());
    EXPECT_TRUE(m_bitmap.MakeTintedCopy(1));
}

TEST_F(CBitmapResTest, CreateMakesOpaqueWhiteWithoutAlphaAndResetKeepsTheFlag) {
    ASSERT_TRUE(Decode("a.tga", testkit::WriteTga(1, 1, {0x10203040}, 32, false)));
    // Resetting drops the pixels and the size but leaves the alpha flag from the targa; creating a
    // new picture is what clears it.
    m_bitmap.Reset();
    EXPECT_TRUE(m_bitmap.HasAlpha());
    ExpectEmpty();
    m_bitmap.Create(3, 2);
    ExpectPixels(std::vector<uint32_t>(6, 0xFFFFFFFF), 3, 2);
    EXPECT_FALSE(m_bitmap.HasAlpha());
}

// --- Loading files --------------------------------------------------------

TEST_F(CBitmapResTest, LoadReadsTheFileThroughTheDataFolder) {
    const std::vector<uint32_t> pixels = Picture(3, 3);
    const std::vector<uint8_t> file = testkit::WriteBmp24(3, 3, pixels);
    // The file lies under "data", but the name passed to the load leaves that folder out, so the
    // load has to add it.
    testkit::WriteDiskFile(m_client.File("data/texture/skin.bmp"), std::string(file.begin(), file.end()));
    ASSERT_TRUE(m_bitmap.Load("texture\\skin.bmp"));
    ExpectPixels(pixels, 3, 3);

    CBitmapRes other;
    // A missing file and an empty name both fail quietly, before any decoder could complain about
    // the extension.
    EXPECT_FALSE(other.Load("texture\\missing.bmp"));
    EXPECT_FALSE(other.Load(""));
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CBitmapResTest, TheResourceCacheMakesPicturesFromAPrototype) {
    const std::vector<uint32_t> pixels = {0xFF0A0B0C, 0xFF010203};
    const std::vector<uint8_t> file = testkit::WritePng(2, 1, pixels, PngKind::Rgb8);
    testkit::WriteDiskFile(m_client.File("data/texture/item.png"), std::string(file.begin(), file.end()));
    // The cache is given the prototype's address, so the prototype is declared first and outlives
    // the cache.
    CBitmapRes prototype;
    CResourceCache cache;
    cache.RegisterType("png", "texture\\", &prototype);
    // The name has neither folder nor matching case: the folder registered for the extension is
    // put in front, and the disk lookup ignores case. The cast confirms that the prototype's type
    // was the one created.
    CBitmapRes* loaded = dynamic_cast<CBitmapRes*>(cache.GetRes("Item.png"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetPixels(), pixels);
    // The picture was loaded into a new object, so the prototype stays empty and can serve for the
    // next one.
    EXPECT_TRUE(prototype.GetPixels().empty());
}

}  // namespace
