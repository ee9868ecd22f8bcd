/*
 * Checks how text drawing recognises its inline codes: a bar with two hex digits for a charset,
 * and a caret with six for a colour. The charset tests switch tags on or off through
 * ScopedLanguageSettings, since a bar code counts as a code only while tags are on.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "3dlib/TextDrawing.h"
#include "support/ScopedLanguageSettings.h"

namespace {

// withTags is the index of the first whole code, or the length itself when there is none.
struct FindCase {
    const char* text;
    int32_t length;
    int32_t withTags;
};

class FindCharsetCodeTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindCharsetCodeTest, FindsTheFirstWholeCodeOnlyWithTagsOn) {
    const FindCase& c = GetParam();
    {
        // The inner block ends this setting before the one with tags off is made, so the two never
        // overlap.
        testkit::ScopedLanguageSettings tags(0, 0, true);
        EXPECT_EQ(FindCharsetCode(c.text, c.length), c.withTags) << c.text;
    }
    testkit::ScopedLanguageSettings noTags(0, 0, false);
    EXPECT_EQ(FindCharsetCode(c.text, c.length), c.length) << c.text;
}

// In "A|g1|a0" the bar at 1 is rejected for its g and the search goes on to the bar at 4. In
// "||81" the first bar fails because a bar follows it, so the answer is 1. After an embedded
// terminator the result is still the full length, 6, not the place where the scan stopped.
INSTANTIATE_TEST_SUITE_P(Cases, FindCharsetCodeTest,
                         ::testing::Values(FindCase{"AB|81CD|82EF", 12, 2}, FindCase{"|81", 3, 0},
                                           FindCase{"AB|8", 4, 4},     // cut by the end
                                           FindCase{"AB|81", 4, 4},    // cut by the length
                                           FindCase{"A|AB", 4, 1},     // upper-case digits
                                           FindCase{"A|g1|a0", 7, 4},  // not a hex digit
                                           FindCase{"AB\0|81", 6, 6},  // stops at the C string's end
                                           FindCase{"", 0, 0}, FindCase{"||81", 4, 1}));

// Upper-case digits are accepted when a code is searched for but add nothing to its value: "|a2"
// is 10 x 16 + 2 = 0xA2, while "|A2" is 0 x 16 + 2 = 2.
TEST(CharsetCodeValueTest, LowerCaseDigitsCountAndUpperCaseCountZero) {
    EXPECT_EQ(CharsetCodeValue("|81"), 0x81);
    EXPECT_EQ(CharsetCodeValue("|de"), 0xDE);
    EXPECT_EQ(CharsetCodeValue("|a2"), 0xA2);
    EXPECT_EQ(CharsetCodeValue("|AB"), 0);
    EXPECT_EQ(CharsetCodeValue("|A2"), 2);
}

TEST(IsHexDigitTest, AcceptsBothCasesOnly) {
    for (const char digit : std::string("0123456789abcdefABCDEF")) EXPECT_TRUE(IsHexDigit(digit)) << digit;
    // These include the direct neighbours of the digit ranges, such as / and : around 0 to 9, and
    // a byte above 0x7F, which is negative where char is signed.
    for (const char other : std::string("gG/:@`| \xB0")) EXPECT_FALSE(IsHexDigit(other)) << other;
    EXPECT_FALSE(IsHexDigit('\0'));
}

// No length is passed, so the terminator has to stop the check in "|8" and "|", and null is
// answered with false.
TEST(IsCharsetCodeStartTest, RecognisesCodesWhereTheTextDrawingDoes) {
    testkit::ScopedLanguageSettings tags(0, 0, true);
    EXPECT_TRUE(IsCharsetCodeStart("|81abc"));
    EXPECT_TRUE(IsCharsetCodeStart("|81"));
    EXPECT_FALSE(IsCharsetCodeStart("|8"));
    EXPECT_FALSE(IsCharsetCodeStart("|"));
    EXPECT_FALSE(IsCharsetCodeStart(""));
    EXPECT_FALSE(IsCharsetCodeStart("x|81"));
    EXPECT_FALSE(IsCharsetCodeStart("|8z"));
    EXPECT_FALSE(IsCharsetCodeStart(nullptr));
}

TEST(IsCharsetCodeStartTest, WithTagsOffACodeIsPlainText) {
    testkit::ScopedLanguageSettings noTags(0, 0, false);
    EXPECT_FALSE(IsCharsetCodeStart("|81abc"));
}

// The second pointer is one past the last readable character. A code takes seven characters, so an
// end at 7 just fits and an end at 6 cuts off the last digit.
TEST(IsColourCodeTest, NeedsACaretSixDigitsAndRoomForThem) {
    const char* coded = "^ff0000red";
    EXPECT_TRUE(IsColourCode(coded, coded + std::strlen(coded)));
    EXPECT_TRUE(IsColourCode(coded, coded + 7));
    EXPECT_FALSE(IsColourCode(coded, coded + 6));
    const char* short5 = "^ff00";
    EXPECT_FALSE(IsColourCode(short5, short5 + 5));
    const char* badDigit = "^ff00g0";
    EXPECT_FALSE(IsColourCode(badDigit, badDigit + 7));
    const char* noCaret = "#ff0000";
    EXPECT_FALSE(IsColourCode(noCaret, noCaret + 7));
}

}  // namespace
