/*
 * Writes small font files into a temporary folder, loads them through CEmbedFont, and checks both
 * the returned code and what ends up in an in-memory registry. The fixture installs its own file
 * system and registry as the platform services, so a load reads from the folder and registers
 * where the test can look. CEmbedFont is a singleton that outlives a single call, so it is torn
 * down after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "framework/CEmbedFont.h"
#include "platform/EmbeddedOpenType.h"
#include "platform/MemoryFontRegistry.h"
#include "platform/PosixFileSystem.h"
#include "platform/Services.h"
#include "support/EmbeddedOpenTypeBuilder.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

class CEmbedFontTest : public ::testing::Test {
protected:
    // This body runs before the members are destroyed, so the singleton goes away while the
    // registry and the services are still in place.
    ~CEmbedFontTest() override { CEmbedFont::DestroyInstance(); }

    // A failed ASSERT here returns from this helper only, and the calling test goes on. The stream
    // closes on return, so the bytes are on disk before a load reads them.
    void WriteFontFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(files.CreateDirectories("System\\Font"));
        std::ofstream out(folder.File("System/Font/" + name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    static std::vector<uint8_t> ValidEot(uint32_t flags = 0) {
        testkit::EmbeddedOpenTypeBuilder builder;
        builder.flags = flags;
        builder.fontData = testkit::MinimalSfntHeader();
        return builder.Build();
    }

    testkit::TempFolder folder;
    platform::PosixFileSystem files{folder.Path()};
    platform::MemoryFontRegistry registry;
    // Holds pointers to files and registry, so it must stay declared after them: members are
    // destroyed in reverse order.
    testkit::ScopedServices services{platform::Services{.files = &files, .fonts = &registry}};
};

TEST_F(CEmbedFontTest, LoadsAFontUnderItsFileName) {
    WriteFontFile("RixKid_10.eot", ValidEot(platform::kEotFlagXorEncrypted));
    ASSERT_TRUE(CEmbedFont::CreateInstance());
    EXPECT_FALSE(CEmbedFont::CreateInstance());

    CEmbedFont::FontReference reference = 0;
    EXPECT_EQ(CEmbedFont::LoadGameFont(reference, "RixKid_10.eot"), CEmbedFont::kLoaded);
    EXPECT_NE(reference, 0u);
    const auto font = registry.FindFont("RixKid_10.eot");
    // The file is flagged as XOR encrypted, yet the registry must hold the plain header bytes.
    EXPECT_EQ(std::vector<uint8_t>(font.begin(), font.end()), testkit::MinimalSfntHeader());

    // Loading it again counts as success.
    CEmbedFont::FontReference again = 0;
    EXPECT_EQ(CEmbedFont::LoadGameFont(again, "RixKid_10.eot"), CEmbedFont::kAlreadyPresent);

    // One delete with the first reference removes the font, even after the second load.
    CEmbedFont::GetInstance()->DeleteEmbeddedFont(reference);
    EXPECT_TRUE(registry.FindFont("RixKid_10.eot").empty());
}

TEST_F(CEmbedFontTest, BadFontFilesGiveInvalidFontData) {
    testkit::EmbeddedOpenTypeBuilder compressed;
    compressed.flags = platform::kEotFlagCompressed;
    compressed.fontData = {1, 2, 3, 4};
    testkit::EmbeddedOpenTypeBuilder notAFont;
    // Same four bytes as the compressed case but without the flag, so here the payload itself has
    // to be rejected.
    notAFont.fontData = {1, 2, 3, 4};
    std::vector<uint8_t> cut = ValidEot();
    cut.resize(cut.size() - 3);

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"compressed.eot", compressed.Build()},
        {"notafont.eot", notAFont.Build()},
        {"cut.eot", cut},
        {"empty.eot", {}},
        {"text.eot", {'h', 'e', 'l', 'l', 'o'}},
    };
    ASSERT_TRUE(CEmbedFont::CreateInstance());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFontFile(c.name, c.bytes);
        // Starts at a nonzero value so that the check for 0 proves the failed load wrote to it.
        CEmbedFont::FontReference reference = 5;
        EXPECT_EQ(CEmbedFont::LoadGameFont(reference, c.name), CEmbedFont::kInvalidFontData);
        EXPECT_EQ(reference, 0u);
        EXPECT_TRUE(registry.FindFont(c.name).empty());
    }
}

TEST_F(CEmbedFontTest, StartUpGoesOnPastAMissingFont) {
    for (const char* name : CEmbedFont::kGameFontFiles) {
        if (std::string(name) != "RixDiary_10.eot") WriteFontFile(name, ValidEot());
    }
    testing::internal::CaptureStderr();
    CEmbedFont::LoadGameFonts();
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_NE(log.find("System\\Font\\RixDiary_10.eot"), std::string::npos) << log;
    for (const char* name : CEmbedFont::kGameFontFiles) {
        SCOPED_TRACE(name);
        // Compares two booleans: the missing font must be absent and every other one present.
        EXPECT_EQ(registry.FindFont(name).empty(), std::string(name) == "RixDiary_10.eot");
    }
    // The reference of the last load, RixJJangu_10.eot.
    EXPECT_NE(CEmbedFont::GetLastFontReference(), 0u);
}

TEST_F(CEmbedFontTest, WithoutARegistryNothingLoads) {
    // The file is valid, so the missing registry is what makes the load fail.
    WriteFontFile("RixKid_10.eot", ValidEot());
    platform::Services noFonts = platform::GetServices();
    noFonts.fonts = nullptr;
    platform::GetServices() = noFonts;  // the fixture's ScopedServices puts the set back

    ASSERT_TRUE(CEmbedFont::CreateInstance());
    CEmbedFont::FontReference reference = 0;
    EXPECT_EQ(CEmbedFont::LoadGameFont(reference, "RixKid_10.eot"), CEmbedFont::kNotOpened);
    EXPECT_EQ(reference, 0u);
    EXPECT_TRUE(registry.FindFont("RixKid_10.eot").empty());
}

}  // namespace
