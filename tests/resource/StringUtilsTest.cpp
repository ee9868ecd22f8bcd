/*
 * Pins down the text helpers of StringUtils: digit grouping, printf-style formatting, unescaping,
 * lowercasing by code page, character search and hex parsing. Tables of cases drive the
 * parameterized tests, and each case type has a stream operator so that a failure names its input.
 * The remaining tests cover buffer sizes, null input and the code page, which is read from the
 * installed services.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

#include "platform/CodePage.h"
#include "platform/Services.h"
#include "resource/StringUtils.h"
#include "support/ScopedServices.h"

namespace {

// The value is 64 bits wide so that one table serves both formatters, but it must fit in int32_t
// because the test also casts it down.
struct CommaCase {
    int64_t value;
    const char* text;
};

// GoogleTest prints parameters through this operator; without it, a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const CommaCase& c) { return out << c.value; }

class FormatNumberCommaTest : public ::testing::TestWithParam<CommaCase> {};

TEST_P(FormatNumberCommaTest, GroupsDigitsOnly) {
    const CommaCase& c = GetParam();
    char buffer[kNumberCommaBufferSize];
    EXPECT_STREQ(FormatNumberComma(static_cast<int32_t>(c.value), buffer), c.text);
    // The result is the caller's own buffer, so it lives only as long as that buffer does.
    EXPECT_EQ(FormatNumberComma(static_cast<int32_t>(c.value), buffer), buffer);

    char wide[32];
    EXPECT_STREQ(FormatInt64Comma(c.value, wide, sizeof(wide)), c.text);
}

// The minus sign is not a digit: -100 stays "-100", never "-,100".
INSTANTIATE_TEST_SUITE_P(Values, FormatNumberCommaTest,
                         ::testing::Values(CommaCase{0, "0"}, CommaCase{999, "999"}, CommaCase{1000, "1,000"},
                                           CommaCase{123456, "123,456"}, CommaCase{1234567, "1,234,567"},
                                           CommaCase{-1, "-1"}, CommaCase{-100, "-100"},
                                           CommaCase{-999, "-999"}, CommaCase{-1000, "-1,000"},
                                           CommaCase{-123456, "-123,456"},
                                           CommaCase{std::numeric_limits<int32_t>::max(), "2,147,483,647"},
                                           CommaCase{std::numeric_limits<int32_t>::min(), "-2,147,483,648"}));

// The lowest value is the hard one: its magnitude, 9223372036854775808, does not fit in int64_t,
// so simply negating it would overflow. Its text has 19 digits, 6 commas and a sign, 26 characters
// in all, which fit in the buffer with the terminator.
TEST(FormatInt64CommaTest, FormatsTheWholeRange) {
    char buffer[32];
    EXPECT_STREQ(FormatInt64Comma(std::numeric_limits<int64_t>::min(), buffer, sizeof(buffer)),
                 "-9,223,372,036,854,775,808");
    EXPECT_STREQ(FormatInt64Comma(std::numeric_limits<int64_t>::max(), buffer, sizeof(buffer)),
                 "9,223,372,036,854,775,807");
}

TEST(FormatInt64CommaTest, GivesTheEmptyTextWhenTheGroupedNumberDoesNotFit) {
    // "1,234,567" has 9 characters, so 10 bytes are just enough with the terminator and 9 are one
    // too few.
    char exact[10];
    EXPECT_STREQ(FormatInt64Comma(1234567, exact, sizeof(exact)), "1,234,567") << "fits with its terminator";
    char small[9];
    // The filler makes a stray write visible: a partly written number would replace the 'x' at
    // index 1.
    std::memset(small, 'x', sizeof(small));
    EXPECT_STREQ(FormatInt64Comma(1234567, small, sizeof(small)), "");
    EXPECT_EQ(small[1], 'x') << "nothing written past the empty text";
}

// The format %05.1f rounds 3.14159 to 3.1 and pads it with zeros to five characters, giving 003.1.
// Comparing addresses shows that the returned reference is the output string itself.
TEST(FormatStringTest, FormatsAndReplacesTheOutput) {
    std::string out = "old content";
    EXPECT_EQ(&FormatString(out, "%s=%d (%05.1f)", "hp", 42, 3.14159), &out);
    EXPECT_EQ(out, "hp=42 (003.1)");
}

TEST(FormatStringTest, KeepsTextsLongerThanTheUsualBuffer) {
    const std::string longText(5000, 'a');
    std::string out;
    FormatString(out, "<%s>", longText.c_str());
    EXPECT_EQ(out, "<" + longText + ">");
}

// Both texts are C++ literals, so "\\n" is a backslash and a letter n, while "\n" is one line
// feed.
struct UnescapeCase {
    const char* input;
    const char* output;
};

std::ostream& operator<<(std::ostream& out, const UnescapeCase& c) { return out << '"' << c.input << '"'; }

class UnescapeTextTest : public ::testing::TestWithParam<UnescapeCase> {};

TEST_P(UnescapeTextTest, ReplacesTheThreeEscapes) {
    std::string text = GetParam().input;
    UnescapeText(text);
    EXPECT_EQ(text, GetParam().output);
}

// In the last case three backslashes and a quote shrink to a lone quote in three replacements,
// each removing one backslash.
INSTANTIATE_TEST_SUITE_P(Texts, UnescapeTextTest,
                         ::testing::Values(UnescapeCase{"a\\nb", "a\nb"}, UnescapeCase{"a\\r\\nb", "a\r\nb"},
                                           UnescapeCase{"say \\\"hi\\\"", "say \"hi\""},
                                           UnescapeCase{"end\\", "end\\"},
                                           UnescapeCase{"\\t stays", "\\t stays"}, UnescapeCase{"", ""},
                                           // A backslash before a backslash is not special.
                                           UnescapeCase{"\\\\n", "\\\n"},
                                           // Each replacement searches from the start again, so a
                                           // quote that lands after a backslash is taken once more.
                                           UnescapeCase{"\\\\\"", "\""}, UnescapeCase{"\\\\\\\"", "\""}));

TEST(MakeLowerStringTest, LowersAsciiAndSkipsDoubleByteCharacters) {
    // "\x81\x41" is one double-byte character of code page 949 whose second byte is 'A'.
    std::string text = "ABC\x81\x41Z.SPR";
    // No services are installed here, so the default code page applies. Lowering the second byte
    // 0x41 to 0x61 would turn the pair into another character, yet the Z right after it must still
    // be lowered.
    MakeLowerString(text);
    EXPECT_EQ(text, "abc\x81\x41z.spr");
}

// In code page 949 the byte 0xC9 lies in the lead byte range, which would shield the 'A' after it.
// In 1252 it stands alone, so the 'A' is lowered, while the accented letter stays as it is because
// only ASCII letters change.
TEST(MakeLowerStringTest, SingleByteCodePagesHaveNoDoubleByteCharacters) {
    platform::Services services;
    services.codePage = 1252;
    testkit::ScopedServices scoped(services);
    std::string text = "\xC9\x41";  // an accented letter, then 'A'
    MakeLowerString(text);
    EXPECT_EQ(text, "\xC9\x61");
}

TEST(FindLastCharTest, FindsTheLastOccurrence) {
    const char* text = "sprite\\a.b.spr";
    // The dots are at offsets 8 and 10, so a search that stopped at the first would give 8.
    EXPECT_EQ(FindLastChar(text, '.'), text + 10);
    EXPECT_EQ(FindLastChar(text, '/'), nullptr);
    EXPECT_EQ(FindLastChar(nullptr, '.'), nullptr);
}

struct HexCase {
    const char* text;
    uint32_t value;
};

std::ostream& operator<<(std::ostream& out, const HexCase& c) {
    // Streaming a null const char* is undefined, and the table has a null case.
    return out << '"' << (c.text ? c.text : "(null)") << '"';
}

class HexTextToIntTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexTextToIntTest, ReadsTheDigitsAfterTheFirstTwoCharacters) {
    EXPECT_EQ(HexTextToInt(GetParam().text), GetParam().value);
}

// The first two characters are skipped unread, so "zz12" gives 0x12, and texts shorter than that
// give 0. In "0x1Z" the Z still takes a place: 1 * 16 + 0 = 0x10.
INSTANTIATE_TEST_SUITE_P(Texts, HexTextToIntTest,
                         ::testing::Values(HexCase{"0x1F", 31}, HexCase{"0x1f", 31}, HexCase{"0x", 0},
                                           HexCase{"", 0}, HexCase{"0", 0}, HexCase{nullptr, 0},
                                           HexCase{"0xFFFFFFFF", 0xFFFFFFFFu},
                                           HexCase{"0x1FFFFFFFF", 0xFFFFFFFFu}, HexCase{"zz12", 0x12},
                                           // Other characters count as a zero digit in their place.
                                           HexCase{"0x1Z", 0x10}, HexCase{"0xZ1", 0x1}));

}  // namespace
