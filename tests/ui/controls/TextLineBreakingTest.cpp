/*
 * Pins down the exact lines that the plain breaker and the item-tag breaker cut from a text, and
 * what the scanners for item markers and colour codes accept. Both breakers read the global
 * language settings: the code page decides whether bytes are stepped singly or in pairs, and a
 * second flag decides whether a font code is carried on to later lines. The tables therefore set
 * the code page before each call, and the fixture puts the settings and item descriptions back
 * after each test. Both breakers append to the caller's list.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/ItemDesc.h"
#include "framework/CLanguage.h"
#include "platform/CodePage.h"
#include "ui/controls/TextLineBreaking.h"

namespace {

using Lines = std::vector<std::string>;

// Korean (code page 949) bytes: each syllable is one double-byte character.
#define GA "\xB0\xA1"
#define NA "\xB3\xAA"
#define DA "\xB4\xD9"
#define RA "\xB6\xF3"
// Thai (code page 874), single bytes; several of them are lead bytes in 949.
#define SAWATDI "\xCA\xC7\xD1\xCA\xB4\xD5"
#define KHRAP "\xA4\xC3\xD1\xBA"

class TextLineBreakingTest : public testing::Test {
protected:
    // The copy is taken in the initialiser list, before the body overwrites the globals; the
    // destructor depends on it holding the earlier values.
    TextLineBreakingTest() : m_saved(GetLanguageSettings()) {
        GetLanguageSettings().codePage = platform::kCodePageKorean;
        GetLanguageSettings().current = nullptr;
        GetLanguageSettings().layoutCodePage = false;
    }
    ~TextLineBreakingTest() override {
        GetLanguageSettings() = m_saved;
        // Item names are global too; without this, item 501 would still have its name in later
        // tests.
        ClearItemDescs();
    }

    // Starts from an empty list, so the result is exactly what one call adds.
    static Lines Wrap(const char* text, int32_t budget) {
        Lines lines;
        WrapTextToLines(text, lines, budget);
        return lines;
    }
    // With crFlag set, a carriage return ends the line and is dropped; otherwise it stays in the
    // line as text.
    static Lines WrapItemTags(const char* text, int32_t budget, bool crFlag) {
        Lines lines;
        WrapItemTagTextToLines(text, lines, budget, crFlag);
        return lines;
    }

private:
    LanguageSettings m_saved;
};

// The budget counts bytes, not characters, so a Korean syllable uses two. A line may still exceed
// it, through trailing blanks or codes that do not count.
struct LineBreakWrapCase {
    const char* name;
    uint32_t codePage;
    const char* text;
    int32_t budget;
    Lines expected;
};

// Blanks after a word stay with it even past the budget: "a   b" with budget 2 gives a first line
// of four bytes. In the Korean blank case the first line is 2 + 2 + 1 = 5 bytes, and the next
// syllable would make 7 against a budget of 6, so the break falls after the blank.
TEST_F(TextLineBreakingTest, WrapTextToLinesTable) {
    const std::vector<LineBreakWrapCase> cases = {
        {"BudgetLargerThanText", 949, "hello", 10, {"hello"}},
        {"BlanksStayAtTheLineEnd", 949, "one two three", 8, {"one two ", "three"}},
        {"WordLongerThanBudgetIsCut", 949, "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"LineFeedStartsTheNextLine", 949, "ab\ncd", 10, {"ab", "\ncd"}},
        {"EveryLineFeedStartsALine", 949, "a\n\nb", 10, {"a", "\n", "\nb"}},
        {"RunOfBlanksGoesWithTheLine", 949, "a   b", 2, {"a   ", "b"}},
        {"ExactFit", 949, "abcd", 4, {"abcd"}},
        {"EmptyText", 949, "", 10, {}},
        // The double-byte character crossing the budget stays whole: one byte over.
        {"KoreanCharacterCrossingTheBudget", 949, "A" GA NA, 2, {"A" GA, NA}},
        {"KoreanBreaksAfterTheBlank", 949, GA NA " " DA RA, 6, {GA NA " ", DA RA}},
        {"LeadByteAtTheEnd", 949, "ab\xB0", 2, {"ab", "\xB0"}},
        {"ThaiBreaksAfterTheBlank", 874, SAWATDI " " KHRAP, 8, {SAWATDI " ", KHRAP}},
        // Code page 874 steps single bytes...
        {"ThaiIsCutByBytes", 874, SAWATDI, 4, {"\xCA\xC7\xD1\xCA", "\xB4\xD5"}},
        // ...where 949 takes the same bytes as pairs.
        {"SameBytesAsKorean", 949, SAWATDI, 3, {"\xCA\xC7\xD1\xCA", "\xB4\xD5"}},
        {"ThaiOddBudget", 874, SAWATDI, 3, {"\xCA\xC7\xD1", "\xCA\xB4\xD5"}},
        // A budget of 0 or less still moves on: one character a line.
        {"ZeroBudget", 949, "ab" GA, 0, {"a", "b", GA}},
        {"NegativeBudget", 949, "ab", -5, {"a", "b"}},
    };
    for (const LineBreakWrapCase& c : cases) {
        GetLanguageSettings().codePage = c.codePage;
        EXPECT_EQ(Wrap(c.text, c.budget), c.expected) << c.name;
    }
}

// A null text must leave the list untouched, and a real text must add behind what is already
// there: "ab " fills the budget of 3 and "cd" follows.
TEST_F(TextLineBreakingTest, NullTextAddsNothingAndLinesAreAppended) {
    Lines lines = {"kept"};
    WrapTextToLines(nullptr, lines, 5);
    WrapItemTagTextToLines(nullptr, lines, 5, true);
    EXPECT_EQ(lines, Lines{"kept"});
    WrapTextToLines("ab cd", lines, 3);
    EXPECT_EQ(lines, (Lines{"kept", "ab ", "cd"}));
}

// The three bytes of the font code count towards the budget in the plain breaker. In "|01one two
// three" with budget 8, "|01one " takes 7, so "two " moves down, although "one two " alone would
// have fitted exactly.
TEST_F(TextLineBreakingTest, FontCodeIsRepeatedOnEveryFollowingLineWhileCharsetTagsAreOn) {
    EXPECT_EQ(Wrap("|01one two three", 8), (Lines{"|01one ", "two ", "three"}));
    GetLanguageSettings().layoutCodePage = true;
    EXPECT_EQ(Wrap("|01one two three", 8), (Lines{"|01one ", "|01two ", "|01three"}));
    // Only the lines of this call get the code.
    Lines lines = {"before"};
    // The code here is "|0a", and the "ab" after it is text; "|0aab " fills the budget of 6.
    WrapTextToLines("|0aab cd", lines, 6);
    EXPECT_EQ(lines, (Lines{"before", "|0aab ", "|0acd"}));
    // The item-aware breaker puts it after a leading colour code.
    EXPECT_EQ(WrapItemTags("|01abc\n^FF0000def", 20, false), (Lines{"|01abc\n", "^FF0000|01def"}));
}

// An item marker closes the line before it, even an empty one, and its name gets a line of its own
// whatever the budget. The breaker leaves letters after the digits as text, so "501xyz" gives the
// name and then "xyz". A bracket span moves down whole if it fits on a line: "abcd[name]" needs 4
// + 6 = 10 of 8, so "[name]" moves. A span longer than the budget is cut where it stands.
TEST_F(TextLineBreakingTest, WrapItemTagTextToLinesTable) {
    ITEM_DESC potion;
    potion.identifiedDisplayName = "Red Potion";
    SetItemDesc(501, potion);
    const std::vector<LineBreakWrapCase> cases = {
        {"LineFeedStaysAtTheLineEnd", 949, "ab\ncd", 10, {"ab\n", "cd"}},
        {"CarriageReturnWithoutFlagIsText", 949, "ab\r\ncd", 10, {"ab\r\n", "cd"}},
        {"ColourCodesDoNotCount", 949, "^FF0000abcd^00FF00efgh", 4, {"^FF0000abcd", "^00FF00efgh"}},
        {"ShortCaretIsText", 949, "^FF00xyzw", 4, {"^FF0", "0xyz", "w"}},
        {"ItemMarkerGivesTheName", 949, "^nItemID^501 more words", 20, {"", "Red Potion", " more words"}},
        {"ItemMarkerEndsTheLine", 949, "take ^nItemID^501", 20, {"take ", "Red Potion"}},
        {"UnknownItemIsABlank", 949, "^nItemID^777x", 20, {"", " ", "x"}},
        {"ItemIdZeroGivesNoName", 949, "x^nItemID^0y", 20, {"x", "y"}},
        {"MarkerWithoutRunIsText", 949, "^nItemID^ xyz", 20, {"^nItemID^ xyz"}},
        {"LineAfterTheMarkerStartsAfresh", 949, "ab^nItemID^501xyz", 3, {"ab", "Red Potion", "xyz"}},
        {"LongRunStopsAtNine", 949, "^nItemID^0000005010", 20, {"", "Red Potion", "0"}},
        {"ClosingBracketsBreakLikeBlanks", 949, "[ab]cdef", 6, {"[ab]", "cdef"}},
        {"BracketSpanMovesWhole", 949, "abcd[name]", 8, {"abcd", "[name]"}},
        {"BracketSpanThatFitsStays", 949, "ab[name]cd", 8, {"ab[name]", "cd"}},
        {"LongBracketSpanIsCut", 949, "ab[abcdefghij]", 6, {"ab[abc", "defghi", "j]"}},
        {"UnclosedBracketIsText", 949, "abcd[efgh", 6, {"abcd[e", "fgh"}},
        {"KoreanInBrackets", 949, "ab[" GA NA DA "]", 9, {"ab", "[" GA NA DA "]"}},
        {"ZeroBudget", 949, "ab", 0, {"a", "b"}},
    };
    for (const LineBreakWrapCase& c : cases) {
        GetLanguageSettings().codePage = c.codePage;
        EXPECT_EQ(WrapItemTags(c.text, c.budget, false), c.expected) << c.name;
    }
    // The plain breaker cuts the bracketed name.
    EXPECT_EQ(Wrap("abcd[name]", 8), (Lines{"abcd[nam", "e]"}));
}

// With no closing bracket there is no span to keep whole, so 20000 bytes at 10 a line give 2000
// lines. The size is asserted first because front and back need a list that is not empty.
TEST_F(TextLineBreakingTest, ManyOpenBracketsWithoutAClosingOneBreakAsPlainText) {
    const std::string text(20000, '[');
    const Lines lines = WrapItemTags(text.c_str(), 10, false);
    ASSERT_EQ(lines.size(), 2000U);
    EXPECT_EQ(lines.front(), std::string(10, '['));
    EXPECT_EQ(lines.back(), std::string(10, '['));
}

TEST_F(TextLineBreakingTest, CarriageReturnFlagEndsLinesAndDropsTheBreak) {
    EXPECT_EQ(WrapItemTags("ab\r\ncd", 10, true), (Lines{"ab", "cd"}));
    // The two carriage returns end two empty lines, and the line feeds after them add none.
    EXPECT_EQ(WrapItemTags("\r\r\n\nx", 10, true), (Lines{"", "", "x"}));
    EXPECT_EQ(WrapItemTags("one two\rthree four", 9, true), (Lines{"one two", "three ", "four"}));
}

// The length covers the nine bytes of "^nItemID^" plus the run of at most nine characters, so
// "^nItemID^501" gives 12. The id comes from the run's leading digits alone.
struct ItemTagCase {
    const char* text;
    size_t available;  // bytes before the end
    bool found;
    int32_t length;
    int32_t itemId;
};

TEST_F(TextLineBreakingTest, FindItemIdTagTable) {
    const std::vector<ItemTagCase> cases = {
        {"^nItemID^501 rest", 17, true, 12, 501},
        {"^nItemID^501", 11, true, 11, 50},   // the end cuts the run
        {"^nItemID^501", 9, false, 0, 0},     // the marker only
        {"^nItemID^501", 8, false, 0, 0},     // the end cuts the marker
        {"^nItemID^12ab", 13, true, 13, 12},  // letters are part of the run
        {"^nItemID^A12", 12, true, 12, 0},    // no leading digits: id 0
        {"^nItemID^1234567890", 19, true, 18, 123456789},
        {"^nItemID^\xB0\xA1", 11, false, 0, 0},
        {"^nItemId^501", 12, false, 0, 0},
        {"", 0, false, 0, 0},
    };
    for (const ItemTagCase& c : cases) {
        int32_t length = -1;
        int32_t itemId = -1;
        EXPECT_EQ(FindItemIdTag(c.text, c.text + c.available, length, itemId), c.found) << c.text;
        // For a text without a tag the two outputs are not compared, so their values in that case
        // are left open.
        if (!c.found) continue;
        EXPECT_EQ(length, c.length) << c.text;
        EXPECT_EQ(itemId, c.itemId) << c.text;
    }
}

TEST_F(TextLineBreakingTest, IsColorCodeNeedsSixDigitsBeforeTheEnd) {
    const char* text = "^00ff00x";
    // Seven bytes are the caret and six digits; one byte less leaves five digits and must fail,
    // though the sixth is there in memory.
    EXPECT_TRUE(IsColorCode(text, text + 7));
    EXPECT_FALSE(IsColorCode(text, text + 6));
    const char* notHex = "^00fg00x";
    EXPECT_FALSE(IsColorCode(notHex, notHex + 8));
    // The literal is split because a hex escape takes every hex digit that follows, so "00" would
    // otherwise join \xA1. The two high bytes stand where digits are expected and must be refused.
    const char* high =
        "^00\xB0\xA1"
        "00";
    EXPECT_FALSE(IsColorCode(high, high + std::strlen(high)));
}

}  // namespace
