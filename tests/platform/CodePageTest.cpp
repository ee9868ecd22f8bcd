/*
 * Checks the conversions between code-page bytes, UTF-8 and UTF-16, and the functions that find
 * where characters start in code-page text. Tables of cases drive most tests, and plain tests
 * cover fallback, long text, threads and offsets out of range. Conversions report no error: what
 * cannot be converted becomes '?', and the tests fix how many '?' each kind of damage gives. Lead
 * bytes connect the parts, since they decide both how bytes pair up when read and how far a step
 * goes.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::CodePageToUtf16;
using platform::CodePageToUtf8;
using platform::NextCharOffset;
using platform::PreviousCharOffset;
using platform::Utf16ToCodePage;
using platform::Utf16ToUtf8;
using platform::Utf8ToCodePage;
using platform::Utf8ToUtf16;

// Code-page bytes are written as escapes: this file is compiled as UTF-8.
struct RoundTripCase {
    // The three strings of a row are the same text and are converted in both directions, so a row
    // may hold only bytes that the code page also writes back unchanged.
    uint32_t codePage;
    std::string bytes;
    std::string utf8;
    std::u16string utf16;
};

// GoogleTest prints a failing parameter through this operator; without it the output would be a
// dump of the object's bytes.
std::ostream& operator<<(std::ostream& out, const RoundTripCase& c) {
    return out << "code page " << c.codePage << ", " << c.utf8;
}

class CodePageRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(CodePageRoundTripTest, ConvertsBothWaysThroughUtf8AndUtf16) {
    const RoundTripCase& c = GetParam();
    // All six directions between the three encodings are tested from the row's own values, not
    // from an earlier result, so one faulty conversion does not make the others fail.
    EXPECT_EQ(CodePageToUtf8(c.codePage, c.bytes), c.utf8);
    EXPECT_EQ(Utf8ToCodePage(c.codePage, c.utf8), c.bytes);
    EXPECT_EQ(CodePageToUtf16(c.codePage, c.bytes), c.utf16);
    EXPECT_EQ(Utf16ToCodePage(c.codePage, c.utf16), c.bytes);
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
}

// A hex escape takes in every hex digit that follows, so the 'd' of "Łódź" is written as \x64; a
// plain d would become part of \xF3. The last row requires that empty text stays empty in each
// direction.
INSTANTIATE_TEST_SUITE_P(
    RealText, CodePageRoundTripTest,
    ::testing::Values(RoundTripCase{949, "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA",
                                    "유저인터페이스", u"유저인터페이스"},
                      // Extended Hangul whose second bytes are ASCII letters.
                      RoundTripCase{949, "UI \x81\x41\x81\x61.txt", "UI 갂갵.txt", u"UI 갂갵.txt"},
                      // Second bytes 0x5C ('\') in "表" and "ソ".
                      RoundTripCase{932, "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x95\x5C\x83\x5C", "日本語の表ソ",
                                    u"日本語の表ソ"},
                      RoundTripCase{936, "\xD6\xD0\xCE\xC4\xBD\xE7\xC3\xE6", "中文界面", u"中文界面"},
                      RoundTripCase{950, "\xA4\xA4\xA4\xE5\xA4\xB6\xAD\xB1\xB3\x5C", "中文介面許",
                                    u"中文介面許"},
                      RoundTripCase{874, "\xC0\xD2\xC9\xD2\xE4\xB7\xC2", "ภาษาไทย", u"ภาษาไทย"},
                      RoundTripCase{1250, "\xA3\xF3\x64\x9F", "Łódź", u"Łódź"},
                      RoundTripCase{1251, "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет", u"Привет"},
                      RoundTripCase{1252, "Caf\xE9 \x80", "Café €", u"Café €"},
                      // EBCDIC: the same bytes read as 1252 would be "ÁŸ[à".
                      RoundTripCase{1145, "\xC1\x9F\x5B\xE0", "A€$\\", u"A€$\\"},
                      // 1258 writes "ệ" as a base letter and a combining mark; reading
                      // composes them again.
                      RoundTripCase{1258, "Vi\xEA\xF2t", "Việt", u"Việt"}, RoundTripCase{949, "", "", u""}));

TEST(CodePageTest, KeepsTheLastLetterOfACodePageThatWaitsForCombiningMarks) {
    // 1258 holds a base letter back until it knows what follows; the end of
    // the text must still write it.
    EXPECT_EQ(CodePageToUtf8(1258, "Vi\xEA"), "Viê");
    // F2 is the combining dot below. It joins the ê that was held back, so the two bytes become
    // the single character ệ.
    EXPECT_EQ(CodePageToUtf8(1258, "Vi\xEA\xF2"), "Việ");
}

TEST(CodePageTest, UnsupportedCodePageBehavesAs1252) {
    // 65001 is the number of UTF-8, yet it falls back like the others: E9 is read as é and not as
    // a broken sequence.
    for (const uint32_t codePage : {0u, 437u, 65001u, 1259u}) {
        EXPECT_FALSE(platform::IsSupportedCodePage(codePage)) << codePage;
        EXPECT_EQ(CodePageToUtf8(codePage, "Caf\xE9 \x80"), "Café €") << codePage;
        EXPECT_EQ(Utf8ToCodePage(codePage, "Café €"), "Caf\xE9 \x80") << codePage;
        // 0x81 is a lead byte in 932, 936 and 949 but not in 1252, so this would show a fallback
        // to the wrong page.
        EXPECT_FALSE(platform::IsLeadByte(codePage, 0x81)) << codePage;
    }
    for (const uint32_t codePage : {874u, 932u, 936u, 949u, 950u, 1145u, 1250u, 1255u, 1258u}) {
        EXPECT_TRUE(platform::IsSupportedCodePage(codePage)) << codePage;
    }
}

struct BadInputCase {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores
    // and must be unique in the suite.
    const char* name;
    uint32_t codePage;
    std::string bytes;
    std::string expectedUtf8;
};

std::ostream& operator<<(std::ostream& out, const BadInputCase& c) { return out << c.name; }

class CodePageBadInputTest : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(CodePageBadInputTest, ReplacesEachBadCharacterWithAQuestionMark) {
    const BadInputCase& c = GetParam();
    EXPECT_EQ(CodePageToUtf8(c.codePage, c.bytes), c.expectedUtf8);
    // Derived from the UTF-8 text so that each row states its result once. This relies on
    // Utf8ToUtf16, which the round-trip cases test by itself.
    std::u16string expectedUtf16 = Utf8ToUtf16(c.expectedUtf8);
    EXPECT_EQ(CodePageToUtf16(c.codePage, c.bytes), expectedUtf16);
}

// Literals are split before "B" and "b" because these are hex digits and would run into the
// escape. A bad byte uses up only itself, so reading finds the pairs again behind it: C0 AF, FF,
// C0 FA gives 유, ?, 저.
INSTANTIATE_TEST_SUITE_P(
    CodePageBytes, CodePageBadInputTest,
    ::testing::Values(BadInputCase{"BytesThatStartNoCharacter", 949,
                                   "A\xFF\x80"
                                   "B",
                                   "A??B"},
                      // A lead byte and a trail-range byte that name no character are one bad character.
                      BadInputCase{"UnknownPairIsOneCharacter", 949,
                                   "A\xC8\x41"
                                   "B",
                                   "A?B"},
                      // A lead byte before a space stands alone; the space is kept.
                      BadInputCase{"LeadByteBeforeSpace", 949, "\xC0 x", "? x"},
                      BadInputCase{"LeadByteAtTheEnd", 949, "\xC0\xAF\xC0", "유?"},
                      BadInputCase{"OnlyALeadByte", 932, "\x82", "?"},
                      BadInputCase{"UndefinedSingleByte", 1252,
                                   "a\x81"
                                   "b",
                                   "a?b"},
                      BadInputCase{"InvalidInTheMiddleOfKorean", 949, "\xC0\xAF\xFF\xC0\xFA", "유?저"}),
    [](const ::testing::TestParamInfo<BadInputCase>& param) { return std::string(param.param.name); });

TEST(CodePageTest, ReplacesBadUtf8AndCharactersTheCodePageLacks) {
    EXPECT_EQ(Utf8ToCodePage(949,
                             "a\xFF"
                             "b"),
              "a?b");
    // A well-formed character the code page cannot hold is one '?', whatever its length.
    EXPECT_EQ(Utf8ToCodePage(1252, "a한b"), "a?b");
    // The emoji has four bytes in UTF-8 but is one character, so it gives one '?'.
    EXPECT_EQ(Utf8ToCodePage(949, "a😀b"), "a?b");
    // A UTF-8 sequence cut off at the end, and an encoded surrogate.
    EXPECT_EQ(Utf8ToCodePage(949, "a\xED\x95"), "a?");
    // The number of '?' depends on the damage. ED 95 above is the beginning of a valid sequence
    // and counts once. After ED, the byte A0 is not allowed, so ED, A0 and 80 are each bad alone
    // and give three.
    EXPECT_EQ(Utf8ToUtf16("a\xED\xA0\x80"
                          "b"),
              u"a???b");
    // C0 cannot occur in UTF-8 and AF cannot start a character, so this long form of '/' gives two
    // '?' and not a slash.
    EXPECT_EQ(Utf8ToUtf16("a\xC0\xAF"
                          "b"),
              u"a??b");
}

TEST(CodePageTest, ReplacesBadUtf16) {
    const std::u16string loneHigh = std::u16string(u"a") + char16_t(0xD800) + u"b";
    const std::u16string loneLow = std::u16string(u"a") + char16_t(0xDC00);
    // The unit after a lone high surrogate is not part of it: 'b' must survive.
    EXPECT_EQ(Utf16ToUtf8(loneHigh), "a?b");
    EXPECT_EQ(Utf16ToUtf8(loneLow), "a?");
    EXPECT_EQ(Utf16ToCodePage(949, loneHigh), "a?b");
    // A valid pair the code page cannot hold is a single character.
    EXPECT_EQ(Utf16ToCodePage(949, u"a😀b"), "a?b");
    // Both halves of the pair must go into one four-byte sequence; converting them separately
    // would give two bad characters.
    EXPECT_EQ(Utf16ToUtf8(u"a😀b"), "a😀b");
}

TEST(CodePageTest, ConvertsLongTextThatGrowsBeyondTheFirstGuess) {
    // One byte of 1252 becomes three bytes of UTF-8 for '€'.
    const size_t count = 20000;
    // 20000 bytes grow to 60000 here, so an output buffer sized after the input is too small. The
    // way back shrinks the text by the same factor.
    std::string euros;
    for (size_t i = 0; i < count; ++i) euros += "€";
    EXPECT_EQ(CodePageToUtf8(1252, std::string(count, '\x80')), euros);
    EXPECT_EQ(Utf8ToCodePage(1252, euros), std::string(count, '\x80'));

    std::string korean;
    std::string koreanUtf8;
    for (size_t i = 0; i < count; ++i) {
        korean += "\xC0\xAF";
        koreanUtf8 += "유";
    }
    EXPECT_EQ(CodePageToUtf8(949, korean), koreanUtf8);
    // Every byte is an error here, so the conversion must recover 20000 times in one call without
    // losing or adding a character.
    EXPECT_EQ(CodePageToUtf8(949, std::string(count, '\xFF')), std::string(count, '?'));
}

TEST(CodePageTest, ConvertsOnSeveralThreadsAtOnce) {
    const std::string korean = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA";
    const std::string japanese = "\x93\xFA\x96\x7B\x8C\xEA";
    // Each thread counts in its own element, and the vector keeps its size while they run, so no
    // lock is needed. The counts are checked on the main thread afterwards.
    std::vector<int> failures(4, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < failures.size(); ++t) {
        // `t` is captured by value because the loop changes it while the thread runs. The
        // references stay valid since the threads are joined before the test returns.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                // Each round switches between 949 and 932, so converter state shared by threads or
                // kept from another page would show up as wrong text.
                if (Utf8ToCodePage(949, CodePageToUtf8(949, korean)) != korean) ++failures[t];
                if (CodePageToUtf8(932, japanese) != "日本語") ++failures[t];
                // A bad byte in the middle must not leave state behind for the next call.
                if (CodePageToUtf8(949, "\xC0") != "?") ++failures[t];
            }
        });
    }
    // Joining comes first: it makes the counts visible to this thread, and destroying a thread
    // that is still joinable would end the program.
    for (std::thread& thread : threads) thread.join();
    for (size_t t = 0; t < failures.size(); ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
}

struct LeadByteCase {
    uint32_t codePage;
    uint8_t byte;
    bool lead;
};

std::ostream& operator<<(std::ostream& out, const LeadByteCase& c) {
    // uint8_t is a character type to a stream, so the byte is printed as a number through int.
    return out << "code page " << c.codePage << ", byte " << int(c.byte);
}

class LeadByteTest : public ::testing::TestWithParam<LeadByteCase> {};

TEST_P(LeadByteTest, FollowsTheRangesOfEachCodePage) {
    const LeadByteCase& c = GetParam();
    EXPECT_EQ(platform::IsLeadByte(c.codePage, c.byte), c.lead);
}

// Rows stand on both sides of the range edges. Page 932 has two ranges, 81 to 9F and E0 to FC; the
// bytes between them, such as the half-width katakana B1, are characters of one byte. 874 and 1252
// are single-byte pages.
INSTANTIATE_TEST_SUITE_P(Ranges, LeadByteTest,
                         ::testing::Values(LeadByteCase{932, 0x80, false}, LeadByteCase{932, 0x81, true},
                                           LeadByteCase{932, 0x9F, true}, LeadByteCase{932, 0xA0, false},
                                           LeadByteCase{932, 0xB1, false}, LeadByteCase{932, 0xDF, false},
                                           LeadByteCase{932, 0xE0, true}, LeadByteCase{932, 0xFC, true},
                                           LeadByteCase{932, 0xFD, false}, LeadByteCase{936, 0x81, true},
                                           LeadByteCase{936, 0xFE, true}, LeadByteCase{936, 0xFF, false},
                                           LeadByteCase{949, 0x41, false}, LeadByteCase{949, 0x80, false},
                                           LeadByteCase{949, 0x81, true}, LeadByteCase{949, 0xC0, true},
                                           LeadByteCase{949, 0xFE, true}, LeadByteCase{949, 0xFF, false},
                                           LeadByteCase{950, 0x80, false}, LeadByteCase{950, 0xA4, true},
                                           LeadByteCase{950, 0xFE, true}, LeadByteCase{874, 0xC0, false},
                                           LeadByteCase{1252, 0x81, false}));

// The offsets at which characters start, walked forwards and backwards.
struct SteppingCase {
    const char* name;
    uint32_t codePage;
    std::string text;
    // In rising order, without the end of the text: empty text has no starts at all.
    std::vector<size_t> starts;
};

std::ostream& operator<<(std::ostream& out, const SteppingCase& c) { return out << c.name; }

class CharSteppingTest : public ::testing::TestWithParam<SteppingCase> {};

TEST_P(CharSteppingTest, StepsForwardOverWholeCharacters) {
    const SteppingCase& c = GetParam();
    std::vector<size_t> starts;
    // The loop ends only if each step moves forward, also over a lead byte with nothing behind it.
    for (size_t offset = 0; offset < c.text.size(); offset = NextCharOffset(c.codePage, c.text, offset)) {
        starts.push_back(offset);
    }
    EXPECT_EQ(starts, c.starts);
    // A step from the end stays there, so a caller cannot run past the text.
    EXPECT_EQ(NextCharOffset(c.codePage, c.text, c.text.size()), c.text.size());
}

TEST_P(CharSteppingTest, StepsBackOverWholeCharacters) {
    const SteppingCase& c = GetParam();
    std::vector<size_t> starts;
    size_t offset = c.text.size();
    // Going back is the harder direction, since a byte may be a trail or a lead. In B0 B0 'A' B0
    // B0 B0 B0 the last four bytes look alike, and only counting from the 'A' at 2 shows that
    // characters start at 3 and 5.
    while (offset > 0) {
        offset = PreviousCharOffset(c.codePage, c.text, offset);
        // Inserting at the front keeps the offsets rising, so both directions are compared with
        // the same list.
        starts.insert(starts.begin(), offset);
    }
    EXPECT_EQ(starts, c.starts);
    // At the beginning the offset stays 0; subtracting from it would wrap round to a huge number.
    EXPECT_EQ(PreviousCharOffset(c.codePage, c.text, 0), 0u);
}

// In the Japanese row the 5C at offset 2 belongs to "表", while the one at 3 is a real backslash. A
// search for path separators must step by character to tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Texts, CharSteppingTest,
    ::testing::Values(
        // "a", "가", "갂" (second byte 'A'), "b", a lead byte cut off at the end.
        SteppingCase{"KoreanMixedWithAscii",
                     949,
                     "a\xB0\xA1\x81\x41"
                     "b\xC0",
                     {0, 1, 3, 5, 6}},
        // "각" is B0 B0: its second byte is also a lead byte, then "A".
        SteppingCase{"TrailByteThatLooksLikeALead",
                     949,
                     "\xB0\xB0"
                     "A\xB0\xB0\xB0\xB0",
                     {0, 2, 3, 5}},
        // Half-width katakana (B1) is one byte; "表" has the second byte '\'.
        SteppingCase{"JapaneseHalfWidthAndBackslashTrail", 932, "\xB1\x95\x5C\\x", {0, 1, 3, 4}},
        SteppingCase{"ChineseTraditional",
                     950,
                     "\xB3\x5C"
                     "a",
                     {0, 2}},
        SteppingCase{"SingleBytePage", 1252, "\xE9\xB0\xA1", {0, 1, 2}}, SteppingCase{"Empty", 949, "", {}}),
    [](const ::testing::TestParamInfo<SteppingCase>& param) { return std::string(param.param.name); });

// The parameterized tests run under the name Texts/CharSteppingTest, so these plain tests can
// share the suite name without a clash.
TEST(CharSteppingTest, ClampsOffsetsPastTheEnd) {
    EXPECT_EQ(NextCharOffset(949, "ab", 7), 2u);
    // Offset 9 is treated as the end, 3, and the last character "가" starts at 1.
    EXPECT_EQ(PreviousCharOffset(949, "a\xB0\xA1", 9), 1u);
}

TEST(CharSteppingTest, PreviousFromInsideACharacterGivesItsStart) {
    // Offset 2 is the second byte of "가"; the character before it starts at 1.
    EXPECT_EQ(PreviousCharOffset(949,
                                 "a\xB0\xA1"
                                 "b",
                                 2),
              1u);
}

}  // namespace
