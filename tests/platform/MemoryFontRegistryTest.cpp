/*
 * Checks which byte sequences pass as a font, then follows fonts through adding, finding and
 * removing in a registry keyed by family name. AddFont returns a result code and hands out a
 * handle through its last argument. Fonts are found by name but removed by handle, and handle 0
 * stands for no font.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/MemoryFontRegistry.h"
#include "support/EmbeddedOpenTypeBuilder.h"

namespace {

using platform::FontAddResult;
using platform::FontHandle;

TEST(MemoryFontRegistryTest, SfntHeaderCheck) {
    const std::vector<uint8_t> font = testkit::MinimalSfntHeader();
    EXPECT_TRUE(platform::HasSfntHeader(font));

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool expected;
    };
    // Each entry is just too short: 11 bytes is one less than the fixed sfnt header, and the other
    // lacks the last byte of the table directory.
    std::vector<Case> cases = {
        {"empty", {}, false},
        {"short", std::vector<uint8_t>(font.begin(), font.begin() + 11), false},
        {"table directory cut", std::vector<uint8_t>(font.begin(), font.end() - 1), false},
    };
    for (const uint32_t version : {0x74727565u, 0x4F54544Fu, 0x74746366u, 0x00020000u}) {
        std::vector<uint8_t> bytes = font;
        // The version is stored with its high byte first: 0x4F54544F becomes the bytes 4F 54 54
        // 4F, which read "OTTO".
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(version >> (24 - 8 * i));
        // 'true' and 'OTTO' are fonts; a collection ('ttcf') and other versions are not.
        cases.push_back({"version", bytes, version == 0x74727565u || version == 0x4F54544Fu});
    }
    std::vector<uint8_t> noTables = font;
    // Bytes 4 and 5 hold the table count, high byte first, so this clears its low byte.
    noTables[5] = 0;
    cases.push_back({"no tables", noTables, false});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::HasSfntHeader(c.bytes), c.expected);
    }
}

TEST(MemoryFontRegistryTest, AddsFindsAndRemovesFontsByFamilyName) {
    platform::MemoryFontRegistry registry;
    const std::vector<uint8_t> font = testkit::MinimalSfntHeader();
    FontHandle first = 0;
    ASSERT_EQ(registry.AddFont("RixKid_10.eot", font, first), FontAddResult::Added);
    EXPECT_NE(first, 0u);
    const auto found = registry.FindFont("rixkid_10.EOT");
    EXPECT_EQ(std::vector<uint8_t>(found.begin(), found.end()), font);

    // The same family again, even with other data, is already present.
    std::vector<uint8_t> other = font;
    other.push_back(0);
    // Starts at a value other than 0, so that the check below proves AddFont resets the handle
    // when it adds nothing.
    FontHandle second = 7;
    EXPECT_EQ(registry.AddFont("RIXKID_10.eot", other, second), FontAddResult::AlreadyPresent);
    EXPECT_EQ(second, 0u);
    // The size shows that the first data was kept: the refused copy is one byte longer.
    EXPECT_EQ(registry.FindFont("RixKid_10.eot").size(), font.size());

    FontHandle invalid = 7;
    EXPECT_EQ(registry.AddFont("Broken", std::vector<uint8_t>{1, 2, 3}, invalid), FontAddResult::InvalidData);
    EXPECT_EQ(invalid, 0u);
    EXPECT_TRUE(registry.FindFont("Broken").empty());

    EXPECT_TRUE(registry.RemoveFont(first));
    EXPECT_TRUE(registry.FindFont("RixKid_10.eot").empty());
    EXPECT_FALSE(registry.RemoveFont(first));
    EXPECT_FALSE(registry.RemoveFont(0));
    FontHandle again = 0;
    EXPECT_EQ(registry.AddFont("RixKid_10.eot", font, again), FontAddResult::Added);
    // A removed font's handle isn't given to the next one, so an old handle can't remove a font
    // added later under the same name.
    EXPECT_NE(again, first);
}

}  // namespace
