/*
 * Checks that CPaletteRes turns a palette file into 256 16-bit colours while keeping the raw
 * bytes, and that a failed load leaves the earlier palette in place. Files are written below
 * data/palette in a temporary client folder and loaded by backslash names relative to data. Most
 * tests call Load directly; the last one goes through a CResourceCache with the palette type
 * registered. The fixture supplies the clock, message boxes and file system as services, so a
 * reported error can be read back.
 */
#include "resource/CPaletteRes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/PosixFileSystem.h"
#include "resource/CArchiveSet.h"
#include "resource/CResourceCache.h"
#include "support/DiskFiles.h"
#include "support/ManualClock.h"
#include "support/PaletteWriter.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

using testkit::WriteDiskFile;

class CPaletteResTest : public ::testing::Test {
protected:
    // Writes `bytes` as data/palette/<name>.
    void WritePalette(const std::string& name, const std::string& bytes) {
        WriteDiskFile(m_client.File("data/palette/" + name), bytes);
    }

    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::RecordingMessageBoxes m_boxes;
    testkit::ManualClock m_clock;  // the cache stamps each use
    // Stores the addresses of the three members above, so it has to be declared after them; it is
    // then also destroyed before them.
    testkit::ScopedServices m_services{{.clock = &m_clock, .messageBoxes = &m_boxes, .files = &m_files}};
    ScopedArchiveSet m_archives;
};

// One colour as stored in the file and the 16-bit value it should become: top bit set, then five
// bits each of red, green and blue.
struct ConversionCase {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint32_t expected;
};

TEST_F(CPaletteResTest, LoadConvertsEveryEntryTo1555AndKeepsTheRawBytes) {
    // Each channel loses its low three bits. For the first case 0x12, 0x34, 0x56 become 2, 6, 10,
    // and 0x8000 + (2 << 10) + (6 << 5) + 10 = 0x88CA. The colour key becomes 0x0421 with the top
    // bit clear; the last two cases miss it by one step and convert to ordinary magenta, 0xFC1F.
    const std::array<ConversionCase, 7> cases{{
        {0x12, 0x34, 0x56, 0x88CA},
        {0x00, 0x00, 0x00, 0x8000},
        {0xFF, 0xFF, 0xFF, 0xFFFF},
        {0xFF, 0x00, 0xFF, 0x0421},  // the colour key
        {0xFE, 0x03, 0xFE, 0x0421},  // the colour key's limits
        {0xFD, 0x00, 0xFF, 0xFC1F},  // red too dark for the key
        {0xFE, 0x04, 0xFE, 0xFC1F},  // green too bright for the key
    }};
    testkit::PaletteWriter writer;
    for (size_t i = 0; i < cases.size(); ++i) {
        // The last argument, 0x77, must not show up in the converted colours, but the raw copy has
        // to match the written bytes including it.
        writer.Colour(static_cast<uint8_t>(i), cases[i].red, cases[i].green, cases[i].blue, 0x77);
    }
    writer.Colour(255, 0x08, 0x10, 0x18);
    WritePalette("hair.pal", writer.Bytes());

    CPaletteRes palette;
    ASSERT_TRUE(palette.Load("palette\\hair.pal"));
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(palette.GetColours()[i], cases[i].expected) << "entry " << i;
    }
    EXPECT_EQ(palette.GetColours()[255], 0x8000u | (1u << 10) | (2u << 5) | 3u);

    std::array<uint8_t, CPaletteRes::kRawColourBytes> raw{};
    palette.CopyRawColours(raw);
    EXPECT_EQ(std::string(raw.begin(), raw.end()), writer.Bytes());
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CPaletteResTest, BytesAfterTheFirst1024AreIgnored) {
    // Entry 255 is left unset and converts to black, 0x8000. Had the 0xFF bytes behind the palette
    // been read into it, it would be 0xFFFF.
    const std::string palette = testkit::PaletteWriter().Colour(0, 0x12, 0x34, 0x56).Bytes();
    WritePalette("long.pal", palette + std::string(1024, '\xFF'));

    CPaletteRes resource;
    ASSERT_TRUE(resource.Load("palette\\long.pal"));
    EXPECT_EQ(resource.GetColours()[0], 0x88CAu);
    EXPECT_EQ(resource.GetColours()[255], 0x8000u);
}

TEST_F(CPaletteResTest, MissingFileIsReportedAndKeepsTheColours) {
    WritePalette("good.pal", testkit::PaletteWriter().Colour(3, 0x12, 0x34, 0x56).Bytes());
    CPaletteRes palette;
    ASSERT_TRUE(palette.Load("palette\\good.pal"));

    EXPECT_FALSE(palette.Load("palette\\none.pal"));
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].text, "CPaletteRes :: Cannot find File : palette\\none.pal");
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "Error");
    EXPECT_EQ(palette.GetColours()[3], 0x88CAu);
}

TEST_F(CPaletteResTest, FileShorterThanAPaletteIsRefusedAndKeepsTheColours) {
    WritePalette("good.pal", testkit::PaletteWriter().Colour(3, 0x12, 0x34, 0x56).Bytes());
    // One byte short of the 1024 that a palette needs, so a partial read must not count as
    // success.
    WritePalette("short.pal", testkit::PaletteWriter().Bytes().substr(0, 1023));
    WritePalette("empty.pal", "");
    CPaletteRes palette;
    ASSERT_TRUE(palette.Load("palette\\good.pal"));

    EXPECT_FALSE(palette.Load("palette\\short.pal"));
    EXPECT_FALSE(palette.Load("palette\\empty.pal"));
    EXPECT_EQ(palette.GetColours()[3], 0x88CAu);
    std::array<uint8_t, CPaletteRes::kRawColourBytes> raw{};
    palette.CopyRawColours(raw);
    // Entry 3 starts at byte 3 * 4 = 12 with its red value, so the raw bytes survived the refused
    // loads as well as the converted colours did.
    EXPECT_EQ(raw[12], 0x12);
}

TEST_F(CPaletteResTest, TheCacheLoadsPaletteFilesFromThePaletteFolder) {
    WritePalette("skin.pal", testkit::PaletteWriter().Colour(0, 0x12, 0x34, 0x56).Bytes());
    CResourceCache cache;
    RegisterPaletteResType(cache);

    // The bare upper-case name has to gain the palette folder and be lower-cased to reach the
    // file. The cast gives null both for a failed load and for a resource of another class.
    auto* palette = dynamic_cast<CPaletteRes*>(cache.GetRes("SKIN.PAL"));
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->GetName(), "palette\\skin.pal");
    EXPECT_EQ(palette->GetColours()[0], 0x88CAu);
}

}  // namespace
