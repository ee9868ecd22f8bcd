/*
 * Feeds real and damaged font bytes to a FreeTypeFontRegistry and checks the result code, the
 * handle and what FindFont returns afterwards. Both tests read DejaVu Sans from the host and stop
 * early when it is missing. The second test first sends the bytes through an embedded OpenType
 * container, which ParseEmbeddedOpenType unwraps before the registry sees them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/EmbeddedOpenType.h"
#include "platform/native/FreeTypeFontRegistry.h"
#include "support/EmbeddedOpenTypeBuilder.h"

namespace {

using platform::FontAddResult;
using platform::FontHandle;

// Installed with fonts-dejavu-core (scripts/install-deps.sh).
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(FreeTypeFontRegistryTest, AcceptsARealFontAndRefusesDamagedOnes) {
    platform::FreeTypeFontRegistry registry;
    ASSERT_TRUE(registry.IsReady());
    const std::vector<uint8_t> font = testkit::ReadHostFile(kDejaVuSans);
    ASSERT_FALSE(font.empty()) << kDejaVuSans << " is missing";

    FontHandle handle = 0;
    ASSERT_EQ(registry.AddFont("RixKid_10.eot", font, handle), FontAddResult::Added);
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(registry.FindFont("RixKid_10.eot").size(), font.size());
    // The name is taken by the call above, so a second add under it is reported as already
    // present.
    EXPECT_EQ(registry.AddFont("RixKid_10.eot", font, handle), FontAddResult::AlreadyPresent);

    // A valid sfnt header with nothing behind it passes the header check
    // but not FreeType.
    FontHandle other = 0;
    EXPECT_EQ(registry.AddFont("HeaderOnly", testkit::MinimalSfntHeader(), other),
              FontAddResult::InvalidData);
    // A font whose table directory is cut off.
    const std::vector<uint8_t> cut(font.begin(), font.begin() + 40);
    EXPECT_EQ(registry.AddFont("Cut", cut, other), FontAddResult::InvalidData);
    // Both refused calls were given this variable, so a zero here means that neither left a handle
    // behind.
    EXPECT_EQ(other, 0u);
    EXPECT_TRUE(registry.FindFont("Cut").empty());
}

TEST(FreeTypeFontRegistryTest, TakesTheFontOfAnObfuscatedEmbeddedOpenTypeFile) {
    platform::FreeTypeFontRegistry registry;
    testkit::EmbeddedOpenTypeBuilder builder;
    builder.version = platform::kEotVersion22;
    builder.flags = platform::kEotFlagXorEncrypted;
    builder.fontData = testkit::ReadHostFile(kDejaVuSans);
    ASSERT_FALSE(builder.fontData.empty()) << kDejaVuSans << " is missing";

    platform::EmbeddedOpenType eot;
    ASSERT_EQ(platform::ParseEmbeddedOpenType(builder.Build(), eot), platform::EotError::None);
    FontHandle handle = 0;
    EXPECT_EQ(registry.AddFont("RixMagic_10.eot", eot.fontData, handle), FontAddResult::Added);

    // Without the XOR step the bytes are no font.
    std::vector<uint8_t> scrambled = builder.fontData;
    // XOR with the same byte is its own inverse, so this gives the scrambled form that a parser
    // would have to turn back.
    for (uint8_t& byte : scrambled) byte ^= platform::kEotXorKey;
    EXPECT_EQ(registry.AddFont("Scrambled", scrambled, handle), FontAddResult::InvalidData);
}

}  // namespace
