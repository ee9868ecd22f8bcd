/*
 * Tests a formatter that takes a printf format and a list of typed arguments and answers a
 * mismatch with a status. One parameterized suite lists formats with their exact output, the other
 * lists refused formats with the reason and position. Single tests cover a null format, output
 * that overlaps the input, and long text.
 */
#include "script/CheckedFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// The C++ type of each argument decides its kind: 5 is an int, 2.0 a double, int64_t{1} a 64-bit
// integer and "a" a text.
struct FormattedCase {
    const char* format;
    std::vector<FormatArg> args;
    std::string expected;
};

class CheckedFormatFormatsTest : public ::testing::TestWithParam<FormattedCase> {};

TEST_P(CheckedFormatFormatsTest, GivesWhatPrintfGives) {
    const FormattedCase& row = GetParam();
    // Old content shows that the output is replaced and not appended to, also when the result is
    // empty.
    std::string out = "previous";
    const FormatResult result = CheckedFormat(out, row.format, row.args);
    EXPECT_TRUE(result.IsOk()) << row.format << ": " << DescribeFormatStatus(result.status);
    EXPECT_EQ(out, row.expected) << row.format;
}

// Short types keep the low bits: 300 under %hhd gives 300 - 256 = 44, and 70000 under %hd gives
// 70000 - 65536 = 4464. A negative '*' width aligns left, and a negative '*' precision counts as
// absent, giving six digits. The last row shows that percent signs inside a text argument are not
// interpreted again.
INSTANTIATE_TEST_SUITE_P(
    Conversions, CheckedFormatFormatsTest,
    ::testing::Values(
        FormattedCase{"plain text", {}, "plain text"}, FormattedCase{"", {}, ""},
        FormattedCase{"NO MSG : %d", {3809}, "NO MSG : 3809"},
        FormattedCase{"[%5d|%-5d|%05d]", {42, 42, 42}, "[   42|42   |00042]"},
        FormattedCase{"%+d % d %i", {7, 7, -7}, "+7  7 -7"},
        FormattedCase{"%x %X %o %#x", {255, 255, 8, 255}, "ff FF 10 0xff"},
        // An Int is a 32-bit value, also under 'l' as in the data's Windows origin.
        FormattedCase{"%u %lu %lx", {-1, -1, -1}, "4294967295 4294967295 ffffffff"},
        FormattedCase{"%lld %ld", {int64_t{-5000000000}, int64_t{1} << 40}, "-5000000000 1099511627776"},
        FormattedCase{
            "%llu %jx", {int64_t{-1}, uint64_t{0xABCDEF012345}}, "18446744073709551615 abcdef012345"},
        FormattedCase{"%lld", {INT_MIN}, "-2147483648"},
        FormattedCase{"%hhd %hd %hhu", {300, 70000, -1}, "44 4464 255"},
        FormattedCase{"%c%c", {'O', 'K'}, "OK"},
        FormattedCase{"%s, %.2s, %5s|%-4s|", {"abc", "abcdef", "ab", "x"}, "abc, ab,    ab|x   |"},
        FormattedCase{"%10.3f|%e|%g|%lf|%.f",
                      {3.14159, 1500.0, 0.0001, 1.5, 2.5},
                      "     3.142|1.500000e+03|0.0001|1.500000|2"},
        FormattedCase{"%a %G", {1.0, 1e-10}, "0x1p+0 1E-10"}, FormattedCase{"%d%% 100%%", {50}, "50% 100%"},
        FormattedCase{"[%*d]", {5, 42}, "[   42]"}, FormattedCase{"[%*d]", {-5, 42}, "[42   ]"},
        FormattedCase{"%.*f %.*f", {2, 3.14159, -1, 3.14159}, "3.14 3.141590"},
        FormattedCase{"%*.*s|", {6, 2, "abcdef"}, "    ab|"},
        FormattedCase{"%1024d", {1}, std::string(1023, ' ') + "1"},
        FormattedCase{"%s님의 %d번째", {"홍길동", 3}, "홍길동님의 3번째"},
        FormattedCase{"%s", {"%d %n %s"}, "%d %n %s"}));

// offset is the byte position of the refused conversion's '%', or the length of the format when
// arguments are left over. argument counts from 0, and a '*' uses up an argument of its own.
struct RefusedCase {
    const char* format;
    std::vector<FormatArg> args;
    FormatStatus status;
    size_t offset;
    size_t argument;
};

class CheckedFormatRefusesTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CheckedFormatRefusesTest, SaysWhyAndWhereAndLeavesNoText) {
    const RefusedCase& row = GetParam();
    // A refusal has to clear this text, so a caller that ignores the status does not show a stale
    // or half-built string.
    std::string out = "previous";
    const FormatResult result = CheckedFormat(out, row.format, row.args);
    EXPECT_EQ(result.status, row.status) << row.format << ": " << DescribeFormatStatus(result.status)
                                         << " instead of " << DescribeFormatStatus(row.status);
    EXPECT_EQ(result.offset, row.offset) << row.format;
    EXPECT_EQ(result.argument, row.argument) << row.format;
    EXPECT_FALSE(result.IsOk());
    EXPECT_EQ(out, "");
}

using S = FormatStatus;

// Kinds are not converted: int64_t{1} is refused for %d although the value would fit. In "ok %d
// %s" the %s starts at byte 6 and meets argument 1, the double. "%d" with two arguments reports
// offset 2, the end of the format, and argument 1, the first one unused.
INSTANTIATE_TEST_SUITE_P(
    Mismatches, CheckedFormatRefusesTest,
    ::testing::Values(
        RefusedCase{"%s", {5}, S::WrongKind, 0, 0}, RefusedCase{"ok %d %s", {1, 2.0}, S::WrongKind, 6, 1},
        RefusedCase{"%d", {2.5}, S::WrongKind, 0, 0}, RefusedCase{"%f", {2}, S::WrongKind, 0, 0},
        RefusedCase{"%d", {int64_t{1}}, S::WrongKind, 0, 0},
        RefusedCase{"%hd", {int64_t{1}}, S::WrongKind, 0, 0}, RefusedCase{"%c", {"a"}, S::WrongKind, 0, 0},
        RefusedCase{"%*d", {int64_t{5}, 1}, S::WrongKind, 0, 0},
        RefusedCase{"%.*s", {"a", "b"}, S::WrongKind, 0, 0},
        RefusedCase{"%s", {static_cast<const char*>(nullptr)}, S::NullText, 0, 0},
        RefusedCase{"%d %d", {1}, S::MissingArgument, 3, 1},
        RefusedCase{"%*d", {5}, S::MissingArgument, 0, 1}, RefusedCase{"%d", {1, 2}, S::ExtraArgument, 2, 1},
        RefusedCase{"no conversion", {"a"}, S::ExtraArgument, 13, 0},
        RefusedCase{"%%", {1}, S::ExtraArgument, 2, 0}));

// The limit for width and precision is 1024: %1024d is accepted in the other suite, %1025d is
// refused here. INT_MIN as a '*' width is a special case, since its positive counterpart does not
// fit in an int.
INSTANTIATE_TEST_SUITE_P(
    BadConversions, CheckedFormatRefusesTest,
    ::testing::Values(
        RefusedCase{"x%n", {1}, S::Forbidden, 1, 0},
        // %n is refused before the arguments are looked at.
        RefusedCase{"%s %hn", {}, S::Forbidden, 3, 0}, RefusedCase{"%p", {1}, S::Unsupported, 0, 0},
        RefusedCase{"%ls", {"a"}, S::Unsupported, 0, 0}, RefusedCase{"%lc", {1}, S::Unsupported, 0, 0},
        RefusedCase{"%Lf", {1.0}, S::Unsupported, 0, 0}, RefusedCase{"%1$d", {1}, S::Unsupported, 0, 0},
        RefusedCase{"abc %", {}, S::Malformed, 4, 0}, RefusedCase{"%-", {1}, S::Malformed, 0, 0},
        RefusedCase{"%y", {1}, S::Malformed, 0, 0}, RefusedCase{"%I64d", {int64_t{1}}, S::Malformed, 0, 0},
        RefusedCase{"%'d", {1}, S::Malformed, 0, 0}, RefusedCase{"%5%", {}, S::Malformed, 0, 0},
        RefusedCase{"%hf", {1.0}, S::Malformed, 0, 0}, RefusedCase{"%Ld", {1}, S::Malformed, 0, 0},
        RefusedCase{"%1025d", {1}, S::FieldTooLarge, 0, 0},
        RefusedCase{"%.2000f", {1.0}, S::FieldTooLarge, 0, 0},
        RefusedCase{"%99999999999999999999d", {1}, S::FieldTooLarge, 0, 0},
        RefusedCase{"%*d", {5000, 1}, S::FieldTooLarge, 0, 0},
        RefusedCase{"%*d", {INT_MIN, 1}, S::FieldTooLarge, 0, 0}));

TEST(CheckedFormatTest, NullFormatIsRefused) {
    std::string out = "previous";
    // A null format gives a status like any other bad format, and the output is cleared as well.
    EXPECT_EQ(CheckedFormat(out, nullptr, {}).status, FormatStatus::Malformed);
    EXPECT_EQ(out, "");
}

TEST(CheckedFormatTest, OutputMayBeItsOwnArgumentOrFormat) {
    std::string text = "name";
    // The argument points into the output string itself, so the result has to be complete before
    // the output is changed.
    ASSERT_TRUE(CheckedFormat(text, "[%s]", {text.c_str()}).IsOk());
    EXPECT_EQ(text, "[name]");

    std::string format = "%d apples";
    // Here the format is the output's own buffer, which must stay readable until the last
    // conversion is done.
    ASSERT_TRUE(CheckedFormat(format, format.c_str(), {3}).IsOk());
    EXPECT_EQ(format, "3 apples");
}

TEST(CheckedFormatTest, KeepsLongTextsWhole) {
    // Ten thousand characters are far above the 1024 limit, which applies to width and precision
    // and not to the length of a text.
    const std::string longText(10000, 'x');
    std::string out;
    ASSERT_TRUE(CheckedFormat(out, "<%s>", {longText.c_str()}).IsOk());
    EXPECT_EQ(out, "<" + longText + ">");
}

}  // namespace
