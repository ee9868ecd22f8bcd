/*
 * Checks how CTokenizer cuts a text line into tokens, whether the line is handed over with Split
 * or read from a stream with ReadLine. Both replace the tokens of the line before, and the tests
 * then read them by count and index. The limits are covered too: tokens and lines of 1023 bytes,
 * the end of the stream, and an index without a token, which is reported in message boxes.
 */
#include "resource/CTokenizer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"

namespace {

// Stays below the token count, so the index operator never shows its error boxes here.
std::vector<std::string> Tokens(const CTokenizer& tokenizer) {
    std::vector<std::string> tokens;
    for (size_t i = 0; i < tokenizer.GetTokenCount(); ++i) tokens.push_back(tokenizer[static_cast<int>(i)]);
    return tokens;
}

struct SplitCase {
    std::string line;
    std::vector<std::string> tokens;
};

class CTokenizerSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CTokenizerSplitTest, SplitsAtWhiteSpaceAndStopsAtAComment) {
    CTokenizer tokenizer;
    // Fills the tokenizer first, so that tokens kept from an earlier line would show up in the
    // comparison, above all in the cases that expect none.
    tokenizer.Split("left over from an earlier line");
    tokenizer.Split(GetParam().line);
    EXPECT_EQ(Tokens(tokenizer), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(Lines, CTokenizerSplitTest,
                         ::testing::Values(SplitCase{"#action 3 5 7", {"#action", "3", "5", "7"}},
                                           SplitCase{"  #shadowzoom 0.5  // comment", {"#shadowzoom", "0.5"}},
                                           SplitCase{"\t a \t\r\n b \r", {"a", "b"}},
                                           // A "//" drops the token it stands in.
                                           SplitCase{"#interiorzoom//2", {}},
                                           SplitCase{"one two//three", {"one"}}, SplitCase{"a //", {"a"}},
                                           SplitCase{"//whole line", {}},
                                           // A single '/' is an ordinary byte.
                                           SplitCase{"a/b c/", {"a/b", "c/"}}, SplitCase{"", {}},
                                           SplitCase{"  \t ", {}},
                                           // Bytes 0x80-0xFF are never white space (0x85 and 0xA0
                                           // are in some locales).
                                           SplitCase{"\xC7\xA0\x85x y", {"\xC7\xA0\x85x", "y"}}));

// The surplus of an overlong token is skipped up to the next white space. It does not start a
// token of its own, so "b" is still token 1.
TEST(CTokenizerTest, TokensKeepTheirFirst1023Bytes) {
    CTokenizer tokenizer;
    tokenizer.Split(std::string(2000, 'a') + " b");
    ASSERT_EQ(tokenizer.GetTokenCount(), 2u);
    EXPECT_EQ(tokenizer[0], std::string(CTokenizer::kMaxTokenLength, 'a'));
    EXPECT_EQ(tokenizer[1], "b");
}

TEST(CTokenizerTest, ReadLineSplitsOneLineAfterTheOther) {
    std::istringstream stream("one two\r\n\nthree");
    CTokenizer tokenizer;
    tokenizer.ReadLine(stream);
    EXPECT_EQ(Tokens(tokenizer), (std::vector<std::string>{"one", "two"}));
    // The empty line gives no tokens but does not fail the stream, so a count of 0 alone does not
    // mean the end of the file.
    tokenizer.ReadLine(stream);
    EXPECT_EQ(tokenizer.GetTokenCount(), 0u);
    tokenizer.ReadLine(stream);
    EXPECT_EQ(Tokens(tokenizer), (std::vector<std::string>{"three"}));
    // The last line has no line end and is still read without a failure. Only the next call, which
    // finds nothing, fails the stream and leaves the tokenizer empty.
    EXPECT_FALSE(stream.fail());
    tokenizer.ReadLine(stream);
    EXPECT_TRUE(stream.fail());
    EXPECT_EQ(tokenizer.GetTokenCount(), 0u);
}

TEST(CTokenizerTest, ALineLongerThan1023BytesFailsTheStreamAfterItsStart) {
    std::istringstream stream(std::string(1023, 'x') + "\nnext\n" + std::string(1030, 'y') + "\nlast\n");
    CTokenizer tokenizer;
    tokenizer.ReadLine(stream);
    EXPECT_FALSE(stream.fail());  // exactly 1023 bytes fit
    EXPECT_EQ(Tokens(tokenizer), (std::vector<std::string>{std::string(1023, 'x')}));
    tokenizer.ReadLine(stream);
    EXPECT_EQ(Tokens(tokenizer), (std::vector<std::string>{"next"}));
    tokenizer.ReadLine(stream);
    // The line of 1030 bytes still gives its first 1023 as a token, but the stream has failed, so
    // a loop that runs until failure never gets to "last".
    EXPECT_TRUE(stream.fail());
    EXPECT_EQ(Tokens(tokenizer), (std::vector<std::string>{std::string(1023, 'y')}));
}

TEST(CTokenizerTest, AMissingTokenShowsTheLineAndAnswersAnEmptyToken) {
    testkit::RecordingMessageBoxes boxes;
    testkit::ScopedServices services{{.messageBoxes = &boxes}};
    CTokenizer tokenizer;
    tokenizer.Split("#interiorframes 3");

    // The line has two tokens, so 2 is the first index past the end and -1 lies below the start.
    for (int index : {2, -1}) {
        EXPECT_EQ(tokenizer[index], "");
    }
    // Each bad index shows three boxes: the message and then one for each of the two tokens. The
    // groups therefore start at box 0 and box 3.
    ASSERT_EQ(boxes.ShownBoxes().size(), 6u);
    for (size_t first : {0u, 3u}) {
        EXPECT_EQ(boxes.ShownBoxes()[first].text, "Error in CTokenizer :: operator []");
        EXPECT_EQ(boxes.ShownBoxes()[first].title, "Error");
        EXPECT_EQ(boxes.ShownBoxes()[first + 1].text, "#interiorframes");
        EXPECT_EQ(boxes.ShownBoxes()[first + 2].text, "3");
    }
}

}  // namespace
