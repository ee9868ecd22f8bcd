#include <gtest/gtest.h>

#include <vector>

#include "platform/EmbeddedOpenType.h"
#include "support/EmbeddedOpenTypeBuilder.h"

namespace {

using platform::EmbeddedOpenType;
using platform::EotError;
using platform::ParseEmbeddedOpenType;

// The count matters as well as the content: the damage test finds the start of the font data by
// subtracting these eight bytes from the file size.
const std::vector<uint8_t> kFontBytes = {0x00, 0x01, 0x00, 0x00, 0x50, 0xAF, 0x12, 0x34};

// Overwrites four existing bytes, lowest first, so 0x00030000 is written as 00 00 03 00. The
// caller must make sure that offset + 4 does not pass the end of the vector.
void PutLittleEndian32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

TEST(EmbeddedOpenTypeTest, ReadsEveryVersionPlainAndObfuscated) {
    for (const uint32_t version :
         {platform::kEotVersion1, platform::kEotVersion21, platform::kEotVersion22}) {
        for (const uint32_t flags : {0u, platform::kEotFlagXorEncrypted | platform::kEotFlagSubset}) {
            SCOPED_TRACE(testing::Message() << "version " << std::hex << version << " flags " << flags);
            testkit::EmbeddedOpenTypeBuilder builder;
            builder.version = version;
            builder.flags = flags;
            builder.familyName = u"RixKid";
            builder.styleName = u"Bold";
            builder.fontData = kFontBytes;

            EmbeddedOpenType font;
            ASSERT_EQ(ParseEmbeddedOpenType(builder.Build(), font), EotError::None);
            EXPECT_EQ(font.version, version);
            EXPECT_EQ(font.flags, flags);
            EXPECT_EQ(font.familyName, u"RixKid");
            EXPECT_EQ(font.styleName, u"Bold");
            EXPECT_EQ(font.fontData, kFontBytes);
        }
    }
}

TEST(EmbeddedOpenTypeTest, CompressedFontDataIsRefused) {
    testkit::EmbeddedOpenTypeBuilder builder;
    builder.flags = platform::kEotFlagCompressed;
    builder.fontData = kFontBytes;
    EmbeddedOpenType font;
    EXPECT_EQ(ParseEmbeddedOpenType(builder.Build(), font), EotError::Compressed);
    EXPECT_TRUE(font.fontData.empty());
}

TEST(EmbeddedOpenTypeTest, DamagedHeadersGiveClearErrors) {
    testkit::EmbeddedOpenTypeBuilder builder;
    builder.version = platform::kEotVersion22;
    builder.fontData = kFontBytes;
    const std::vector<uint8_t> good = builder.Build();
    const size_t fontStart = good.size() - kFontBytes.size();

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        EotError expected;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, EotError::Truncated});
    cases.push_back({"cut in the fixed header", std::vector<uint8_t>(good.begin(), good.begin() + 30),
                     EotError::Truncated});
    cases.push_back(
        {"cut in the names", std::vector<uint8_t>(good.begin(), good.begin() + 90), EotError::Truncated});
    cases.push_back(
        {"cut in the font data", std::vector<uint8_t>(good.begin(), good.end() - 1), EotError::Truncated});
    // Each case below starts again from the good file, so a single wrong field accounts for the
    // expected error.
    std::vector<uint8_t> bytes = good;
    bytes[34] = 0x4D;
    cases.push_back({"magic number", bytes, EotError::BadMagicNumber});
    bytes = good;
    PutLittleEndian32(bytes, 8, 0x00030000);
    cases.push_back({"version", bytes, EotError::UnsupportedVersion});
    bytes = good;
    // The size field says 9 while 8 bytes follow. The file is complete by its own total, hence
    // BadSize and not Truncated.
    PutLittleEndian32(bytes, 4, static_cast<uint32_t>(kFontBytes.size() + 1));
    cases.push_back({"font data size beyond the file", bytes, EotError::BadSize});
    bytes = good;
    // The largest 32-bit value would wrap around if it were added to an offset in 32-bit
    // arithmetic and could then pass a bounds check.
    PutLittleEndian32(bytes, 4, 0xFFFFFFFF);
    cases.push_back({"huge font data size", bytes, EotError::BadSize});
    bytes = good;
    PutLittleEndian32(bytes, 4, 0);
    cases.push_back({"no font data", bytes, EotError::BadSize});
    bytes = good;
    PutLittleEndian32(bytes, 0, static_cast<uint32_t>(good.size() + 1));
    cases.push_back({"file size beyond the file", bytes, EotError::Truncated});
    bytes = good;
    // The signature size of the 2.2 header now reaches past the end.
    // Behind it: the signature (2), EUDC flags (4), EUDC size (4) and EUDC data (3).
    const size_t signatureSize = fontStart - 3 - 4 - 4 - 2 - 2;
    // The size field sits 15 bytes before the font data, and FF FF makes it 65535, far more than
    // what remains.
    bytes[signatureSize] = 0xFF;
    bytes[signatureSize + 1] = 0xFF;
    cases.push_back({"signature size", bytes, EotError::Truncated});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmbeddedOpenType font;
        // Starts out filled, so the emptiness check below proves that a failed parse clears old
        // output.
        font.fontData = {1};
        EXPECT_EQ(ParseEmbeddedOpenType(c.bytes, font), c.expected);
        EXPECT_TRUE(font.fontData.empty());
        EXPECT_TRUE(font.familyName.empty());
    }
}

}  // namespace
