/*
 * Asks CFontTable for fonts and reads what it passed on to a fake rasterizer, which records a
 * FontSpec for every font created. The font kind decides the route: a system face picked by asking
 * which faces are installed, a web font of fixed size, or a private font file whose family name is
 * read out of the file itself. The table is a singleton that works through the installed services,
 * so each test puts its own services in place and destroys the table afterwards. The last tests
 * call ReadFontFamilyName directly on font files built in memory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "3dlib/CFontTable.h"
#include "platform/CodePage.h"
#include "platform/MemoryFontRegistry.h"
#include "platform/PosixFileSystem.h"
#include "support/FakeTextRasterizer.h"
#include "support/ScopedServices.h"
#include "support/SfntWriter.h"
#include "support/TempFolder.h"

namespace {

// The services hold plain pointers to the rasterizer, the file system and the registry. They are
// therefore declared last, so that they are built after those objects and go away before them.
class CFontTableTest : public ::testing::Test {
protected:
    // The destructor body runs before the members are destroyed, so the table can still remove its
    // private fonts from the registry and drop fonts of the rasterizer.
    ~CFontTableTest() override { CFontTable::DestroyInstance(); }

    CFontTable& Table() { return CFontTable::GetInstance(); }

    // The folder created is fixed, so relative has to name a file directly inside system/font. A
    // failed assertion leaves just this helper, not the calling test.
    void WriteClientFile(const std::string& relative, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(files.CreateDirectories("system\\font"));
        std::ofstream out(folder.File(relative), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    testkit::FakeTextRasterizer rasterizer;
    testkit::TempFolder folder;
    platform::PosixFileSystem files{folder.Path()};
    platform::MemoryFontRegistry registry;
    testkit::ScopedServices services{
        platform::Services{.files = &files, .fonts = &registry, .text = &rasterizer}};
};

// The arguments are kind, height, charset, bold and italic. A repeated request has to return the
// same pointer without a further creation, and a difference in italic alone makes a second entry.
TEST_F(CFontTableTest, EachCombinationIsCreatedOnce) {
    platform::TextFont* plain = Table().GetFont(1, 12, 0, 0, 0);
    platform::TextFont* italic = Table().GetFont(1, 12, 0, 0, 1);
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain, italic);
    EXPECT_EQ(Table().GetFont(1, 12, 0, 0, 0), plain);
    EXPECT_EQ(Table().GetFont(1, 12, 0, 0, 1), italic);
    EXPECT_EQ(rasterizer.created.size(), 2u);
    EXPECT_EQ(Table().GetEntries().size(), 2u);
}

TEST_F(CFontTableTest, SystemFontsTakeTheRequestedCellHeightWeightAndCharset) {
    Table().GetFont(7, 14, 0, 1, 1);
    ASSERT_EQ(rasterizer.created.size(), 1u);
    const platform::FontSpec& fontSpec = rasterizer.created[0];
    EXPECT_EQ(fontSpec.faceName, "Verdana");
    // A positive height means the height of the character cell, and a negative one the height of
    // the characters without internal leading, as in a Windows font request. System faces use the
    // first form; web and private fonts use the second.
    EXPECT_EQ(fontSpec.height, 14);
    EXPECT_EQ(fontSpec.weight, platform::kFontWeightBold);
    EXPECT_TRUE(fontSpec.italic);
    EXPECT_EQ(fontSpec.charset, 0);
}

// Entries are told apart by what was asked for, not by the font that results. Heights 18 and 12
// give two entries and two fonts, although both specs come out the same.
TEST_F(CFontTableTest, WebFontsAreThirteenPixelsRegularWhateverIsAsked) {
    platform::TextFont* first = Table().GetFont(23, 18, 129, 1, 1);
    platform::TextFont* second = Table().GetFont(23, 12, 129, 1, 1);
    EXPECT_NE(first, second);
    ASSERT_EQ(rasterizer.created.size(), 2u);
    for (const platform::FontSpec& fontSpec : rasterizer.created) {
        EXPECT_EQ(fontSpec.faceName, "RixDiary_10.eot");
        EXPECT_EQ(fontSpec.height, -13);
        EXPECT_EQ(fontSpec.weight, platform::kFontWeightNormal);
        EXPECT_FALSE(fontSpec.italic);
        EXPECT_EQ(fontSpec.charset, platform::kCharsetDefault);
    }
    Table().GetFont(20, 12, 0, 0, 0);
    Table().GetFont(28, 12, 0, 0, 0);
    EXPECT_EQ(rasterizer.created[2].faceName, "RixSquirrel_10.eot");
    EXPECT_EQ(rasterizer.created[3].faceName, "RixJJangu_10.eot");
}

// The faces counted as installed and the face name that has to be chosen from them.
struct FaceCase {
    std::set<std::string> installed;
    std::string expected;
};

class SystemFaceTest : public CFontTableTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(SystemFaceTest, NativeFaceFirstThenLatinThenNone) {
    const FaceCase& c = GetParam();
    std::vector<uint8_t> charsetsAsked;
    // Replaces the question of what is installed, so the result does not depend on the machine.
    // The function refers to locals of this test, so GetFont must not be called on this table once
    // the test body has ended.
    Table().SetFaceQuery([&](std::string_view face, uint8_t charset) {
        charsetsAsked.push_back(charset);
        return c.installed.count(std::string(face)) != 0;
    });
    Table().GetFont(0, 12, 129, 0, 0);
    ASSERT_EQ(rasterizer.created.size(), 1u);
    EXPECT_EQ(rasterizer.created[0].faceName, c.expected);
    for (const uint8_t charset : charsetsAsked) EXPECT_EQ(charset, 129);
}

const std::string kGulimUtf8 = platform::Utf16ToUtf8(u"굴림");

// With both names installed the native one wins, with just the Latin one that is taken, and with
// neither the name stays empty. A font is created in all three cases.
INSTANTIATE_TEST_SUITE_P(Cases, SystemFaceTest,
                         ::testing::Values(FaceCase{{kGulimUtf8, "Gulim"}, kGulimUtf8},
                                           FaceCase{{"Gulim"}, "Gulim"}, FaceCase{{"Arial"}, ""}));

TEST_F(CFontTableTest, NativeFacesAreTheirLanguagesNames) {
    // Nearly every face counts as installed, so each kind settles on the native name it tries
    // first.
    Table().SetFaceQuery([](std::string_view face, uint8_t) { return face != "MS Gothic"; });
    Table().GetFont(2, 12, 128, 0, 0);
    Table().GetFont(3, 12, 134, 0, 0);
    Table().GetFont(4, 12, 136, 0, 0);
    ASSERT_EQ(rasterizer.created.size(), 3u);
    EXPECT_EQ(rasterizer.created[0].faceName, platform::Utf16ToUtf8(u"ＭＳ Ｐゴシック"));
    EXPECT_EQ(rasterizer.created[1].faceName, platform::Utf16ToUtf8(std::u16string{0x5B8B, 0x4F53}));
    EXPECT_EQ(rasterizer.created[2].faceName, platform::Utf16ToUtf8(u"細明體"));
}

// An unknown kind is no error: the font is still created, with an empty face name that leaves the
// choice to the rasterizer.
TEST_F(CFontTableTest, KindsWithoutAFaceRowNameNoFace) {
    Table().GetFont(15, 12, 0, 0, 0);
    Table().GetFont(40, 12, 0, 0, 0);
    ASSERT_EQ(rasterizer.created.size(), 2u);
    EXPECT_EQ(rasterizer.created[0].faceName, "");
    EXPECT_EQ(rasterizer.created[1].faceName, "");
}

// The requests come in mixed order. Sorted, they are kind 1 height 12 charset 0, the same with
// charset 129, kind 1 height 14, then kind 5, so kind weighs most and charset least.
TEST_F(CFontTableTest, EntriesStaySortedByKindHeightAndCharset) {
    Table().GetFont(5, 12, 0, 0, 0);
    Table().GetFont(1, 14, 0, 0, 0);
    Table().GetFont(1, 12, 129, 0, 0);
    Table().GetFont(1, 12, 0, 0, 0);
    const auto& entries = Table().GetEntries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0]->charset, 0);
    EXPECT_EQ(entries[1]->charset, 129);
    EXPECT_EQ(entries[2]->height, 14);
    EXPECT_EQ(entries[3]->kind, 5);
}

// Two entries use the same file and each reports its own successful add, so the table has two
// additions to take back before the name disappears from the registry.
TEST_F(CFontTableTest, PrivateFontIsAddedPerEntryAndRemovedAtTheEnd) {
    WriteClientFile("system/font/SCDream4.otf", testkit::BuildSfntWithNames({{.text = u"Dream Four"}}));
    Table().GetFont(29, 15, 129, 0, 1);
    Table().GetFont(29, 12, 129, 0, 0);
    ASSERT_EQ(rasterizer.created.size(), 2u);
    const platform::FontSpec& fontSpec = rasterizer.created[0];
    EXPECT_EQ(fontSpec.faceName, "Dream Four");
    EXPECT_EQ(fontSpec.height, -15);
    EXPECT_EQ(fontSpec.weight, platform::kFontWeightNormal);
    EXPECT_TRUE(fontSpec.italic);
    EXPECT_EQ(fontSpec.charset, 129);
    EXPECT_FALSE(registry.FindFont("Dream Four").empty());
    for (const auto& entry : Table().GetEntries()) EXPECT_EQ(entry->privateResult, 1);

    // The fixture's destructor destroys the table once more, so destroying it twice in a row has
    // to be harmless.
    CFontTable::DestroyInstance();
    EXPECT_TRUE(registry.FindFont("Dream Four").empty());
}

// Both files are present, so the face name shows which of them was read.
TEST_F(CFontTableTest, BoldPrivateFontComesFromTheBoldFile) {
    WriteClientFile("system/font/SCDream4.otf", testkit::BuildSfntWithNames({{.text = u"Dream Four"}}));
    WriteClientFile("system/font/SCDream6.otf", testkit::BuildSfntWithNames({{.text = u"Dream Six"}}));
    Table().GetFont(29, 12, 129, 1, 0);
    ASSERT_EQ(rasterizer.created.size(), 1u);
    EXPECT_EQ(rasterizer.created[0].faceName, "Dream Six");
    EXPECT_EQ(rasterizer.created[0].weight, platform::kFontWeightBold);
}

// The first request finds no file. The second finds one whose only name record has id 4, the full
// name, where the family name is needed. Both fall back to the system rule, visible in the
// positive height of 12 in place of -12.
TEST_F(CFontTableTest, MissingOrNamelessPrivateFontFallsBackToTheSystemRule) {
    Table().GetFont(29, 12, 129, 0, 0);
    WriteClientFile("system/font/SCDream6.otf",
                    testkit::BuildSfntWithNames({{.nameId = 4, .text = u"Full"}}));
    Table().GetFont(29, 12, 129, 1, 0);
    ASSERT_EQ(rasterizer.created.size(), 2u);
    for (const platform::FontSpec& fontSpec : rasterizer.created) {
        EXPECT_EQ(fontSpec.faceName, "");
        EXPECT_EQ(fontSpec.height, 12);
    }
    for (const auto& entry : Table().GetEntries()) EXPECT_EQ(entry->privateResult, 0);
}

// 36 letters go in, and the 26 capitals plus abcde make 31. A Windows face name has room for 32
// characters including the closing zero.
TEST_F(CFontTableTest, LongPrivateFamilyNamesAreCutTo31Bytes) {
    const std::u16string longName = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij";
    WriteClientFile("system/font/SCDream4.otf", testkit::BuildSfntWithNames({{.text = longName}}));
    Table().GetFont(29, 12, 129, 0, 0);
    ASSERT_EQ(rasterizer.created.size(), 1u);
    EXPECT_EQ(rasterizer.created[0].faceName, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde");
}

// The records are listed with the least wanted first, so taking the first one found would fail.
// 0x0412 is the Windows language id for Korean.
TEST(ReadFontFamilyNameTest, PrefersWindowsEnglishThenAnyWindowsThenMacintosh) {
    using testkit::SfntName;
    EXPECT_EQ(ReadFontFamilyName(
                  testkit::BuildSfntWithNames({{.platform = 1, .encoding = 0, .language = 0, .text = u"Mac"},
                                               {.language = 0x0412, .text = u"Korean"},
                                               {.text = u"English"}})),
              "English");
    EXPECT_EQ(ReadFontFamilyName(
                  testkit::BuildSfntWithNames({{.platform = 1, .encoding = 0, .language = 0, .text = u"Mac"},
                                               {.language = 0x0412, .text = u"Ko"}})),
              "Ko");
    EXPECT_EQ(ReadFontFamilyName(testkit::BuildSfntWithNames(
                  {{.platform = 1, .encoding = 0, .language = 0, .text = u"Mac"}})),
              "Mac");
}

TEST(ReadFontFamilyNameTest, KoreanNamesComeInTheGamesCodePage) {
    platform::Services services;
    services.codePage = platform::kCodePageKorean;
    testkit::ScopedServices scoped(services);
    EXPECT_EQ(ReadFontFamilyName(testkit::BuildSfntWithNames({{.text = u"에스코어"}})), "에스코어");
}

TEST(ReadFontFamilyNameTest, DamagedFilesGiveNoName) {
    const std::vector<uint8_t> good = testkit::BuildSfntWithNames({{.text = u"Name"}});
    EXPECT_EQ(ReadFontFamilyName(good), "Name");
    // Every shorter length is tried, including an empty file, so each read has to be checked
    // against the end of the data. No cut may yield part of the name.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        const std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(ReadFontFamilyName(truncated), "") << "cut at " << cut;
    }
    std::vector<uint8_t> badOffset = good;
    // A font file starts with a 12 byte header followed by table records of 16 bytes. The table
    // offset is at byte 8 of its record, high byte first, so this sets its lowest byte.
    badOffset[12 + 8 + 3] = 0xF0;  // the name table's offset points past the end
    EXPECT_EQ(ReadFontFamilyName(badOffset), "");
    std::vector<uint8_t> badCount = good;
    // With one table record the name table starts at 12 + 16 = 28, and its record count is in
    // bytes 2 and 3. The count is wrong but the first record is sound, so its name is still found.
    badCount[28 + 3] = 40;  // more name records than the table holds
    EXPECT_EQ(ReadFontFamilyName(badCount), "Name");
}

}  // namespace
