#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/UITextViewer.h"

namespace {

using Lines = std::vector<std::string>;

struct WrapCase {
    const char* name;
    std::string text;
    int32_t maxBytes;
    Lines expected;
};

class WrapTextToLinesTest : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapTextToLinesTest, SplitsAsExpected) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(WrapTextToLines(c.text, c.maxBytes), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTextToLinesTest,
    testing::Values(WrapCase{"ShortTextIsOneLine", "hello", 10, {"hello"}},
                    WrapCase{"BreaksAfterTheLastSpace", "one two three", 9, {"one two ", "three"}},
                    WrapCase{"CutsAWordWithoutSpaces", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
                    WrapCase{"LineFeedEndsALine", "ab\ncd", 10, {"ab", "cd"}},
                    WrapCase{"EmptyLinesOfLineFeedsStay", "a\n\nb", 10, {"a", "", "b"}},
                    // Two double-byte characters (4 bytes) and one more: the third
                    // character does not fit into 5 bytes and is not cut.
                    WrapCase{"DoubleByteCharactersAreNotCut",
                             "\xC7\xD1\xB1\xDB\xC7\xD1",
                             5,
                             {"\xC7\xD1\xB1\xDB", "\xC7\xD1"}},
                    WrapCase{"EmptyText", "", 10, {}}),
    [](const testing::TestParamInfo<WrapCase>& param) { return std::string(param.param.name); });

}  // namespace
