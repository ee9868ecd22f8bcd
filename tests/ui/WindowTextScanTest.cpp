#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "framework/CLanguage.h"
#include "platform/CodePage.h"
#include "ui/WindowTextScan.h"

namespace {

// Korean service texts: code page 949 for the character stepping.
class WindowTextScanTest : public ::testing::Test {
protected:
    WindowTextScanTest() : m_saved(GetLanguageSettings()) {
        GetLanguageSettings().codePage = platform::kCodePageKorean;
        GetLanguageSettings().current = nullptr;
    }
    ~WindowTextScanTest() override { GetLanguageSettings() = m_saved; }

private:
    LanguageSettings m_saved;
};

struct FindCase {
    std::string text;
    size_t expected;
};

TEST_F(WindowTextScanTest, FindColorCodeFindsOnlyWholeCodes) {
    const std::vector<FindCase> cases = {
        {"ab^FF0000cd", 2},
        {"ab^FF0000", 2},        // the code ends exactly at the end
        {"ab^FF00", 7},          // too short: the end
        {"ab^FG0000cd", 11},     // not hexadecimal
        {"^ff00aa", 0},          // lower case digits
        {"^^000000", 1},         // the second caret starts the code
        {"\xB0\xA1^00FF00", 2},  // stepping over a double-byte character
        {"ab\xB0", 3},           // a lead byte at the end: never past the end
        {"", 0},
    };
    for (const FindCase& c : cases) EXPECT_EQ(FindColorCode(c.text), c.expected) << c.text;
}

TEST_F(WindowTextScanTest, ParseColorCodeReadsRrGgBbAsGdiColour) {
    uint32_t colour = 7;
    EXPECT_EQ(ParseColorCode("^FF8000x", colour), 7U);
    EXPECT_EQ(colour, 0x000080FFU);
    EXPECT_EQ(ParseColorCode("^0000ff", colour), 7U);
    EXPECT_EQ(colour, 0x00FF0000U);
    // Digits are not checked: anything else counts 0.
    EXPECT_EQ(ParseColorCode("^zz10zz", colour), 7U);
    EXPECT_EQ(colour, 0x00001000U);
    // A code cut short by the end of the text is read as far as it goes and
    // never past the end.
    EXPECT_EQ(ParseColorCode("^FF", colour), 3U);
    EXPECT_EQ(colour, 0x000000FFU);
    // No caret: nothing read, colour left alone.
    colour = 5;
    EXPECT_EQ(ParseColorCode("FF8000", colour), 0U);
    EXPECT_EQ(ParseColorCode("", colour), 0U);
    EXPECT_EQ(colour, 5U);
}

struct StripCase {
    std::string text;
    std::string expected;
};

TEST_F(WindowTextScanTest, StripColorCodesKeepsEverythingElse) {
    const std::vector<StripCase> cases = {
        {"^FF0000Red^00FF00Green", "RedGreen"},
        {"no codes", "no codes"},
        {"^FF00 short", "^FF00 short"},
        {"a^FF0000", "a"},
        {"\xC7\xD1^0000FF\xB1\xDB", "\xC7\xD1\xB1\xDB"},
    };
    for (const StripCase& c : cases) EXPECT_EQ(StripColorCodes(c.text), c.expected) << c.text;
}

TEST_F(WindowTextScanTest, StripInfoTagsRemovesSectionsAndKeepsUnmatchedTagsAsText) {
    const std::vector<StripCase> cases = {
        {"a<INFO>123</INFO>b", "ab"},
        {"<INFO>1</INFO>x<INFO>2</INFO>y<INFO>3</INFO>", "xy"},
        {"plain", "plain"},
        // An opening tag without a closing tag after it is plain text.
        {"a<INFO>123", "a<INFO>123"},
        {"a<INFO>1</INFO>b<INFO>2", "ab<INFO>2"},
        {"a</INFO>b<INFO>c", "a</INFO>b<INFO>c"},
    };
    for (const StripCase& c : cases) EXPECT_EQ(StripInfoTags(c.text), c.expected) << c.text;
}

struct MarkupCase {
    std::string text;
    std::string_view open;
    std::string_view close;
    std::string expected;
};

TEST_F(WindowTextScanTest, StripTagMarkupKeepsTheTextBetweenTheTags) {
    const std::vector<MarkupCase> cases = {
        {"a<ITEM>sword</ITEM>b", kItemOpenTag, kItemCloseTag, "aswordb"},
        {"<NAVI>x</NAVI><NAVI>y</NAVI>", kNaviOpenTag, kNaviCloseTag, "xy"},
        {"<URL>x</URL> and <URL>y", kUrlOpenTag, kUrlCloseTag, "x and <URL>y"},
        {"a<ITEM>sword", kItemOpenTag, kItemCloseTag, "a<ITEM>sword"},
        {"<QUEST></QUEST>", kQuestOpenTag, kQuestCloseTag, ""},
        {"<TIPBOX>tip<INFO>7</INFO></TIPBOX>", kTipBoxOpenTag, kTipBoxCloseTag, "tip<INFO>7</INFO>"},
    };
    for (const MarkupCase& c : cases)
        EXPECT_EQ(StripTagMarkup(c.text, c.open, c.close), c.expected) << c.text;
}

// Chat text of other players may hold any number of opening tags: the result
// never grows beyond the text.
TEST_F(WindowTextScanTest, UnmatchedTagsNeverGrowTheText) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "<ITEM><INFO>";
    EXPECT_EQ(StripTagMarkup(text, kItemOpenTag, kItemCloseTag), text);
    EXPECT_EQ(StripInfoTags(text), text);
    std::vector<TagLink> links;
    ExtractTagLinks(text, kItemOpenTag, kItemCloseTag, links);
    EXPECT_TRUE(links.empty());
}

TEST_F(WindowTextScanTest, ExtractTagLinksGivesOffsetsInTheShownText) {
    std::vector<TagLink> links;
    ExtractTagLinks("abcdef<NAVI>Town<INFO>data</INFO></NAVI>more", kNaviOpenTag, kNaviCloseTag, links);
    ASSERT_EQ(links.size(), 1U);
    EXPECT_EQ(links[0].offset, 6);
    EXPECT_EQ(links[0].value1, 0);
    EXPECT_EQ(links[0].value2, 0);
    EXPECT_EQ(links[0].text, "Town");
    EXPECT_EQ(links[0].data, "data");

    // Hidden sections before and between the links take no room; records are appended.
    ExtractTagLinks("x<INFO>h</INFO>y<URL>a</URL>zz<INFO>q</INFO><URL>bc<INFO>d</INFO></URL>", kUrlOpenTag,
                    kUrlCloseTag, links);
    ASSERT_EQ(links.size(), 3U);
    EXPECT_EQ(links[1].offset, 2);
    EXPECT_EQ(links[1].text, "a");
    EXPECT_EQ(links[1].data, "");
    EXPECT_EQ(links[2].offset, 5);
    EXPECT_EQ(links[2].text, "bc");
    EXPECT_EQ(links[2].data, "d");
}

TEST_F(WindowTextScanTest, ExtractTagLinksStopsAtAMissingCloseTag) {
    std::vector<TagLink> links;
    ExtractTagLinks("<URL>a</URL>b<URL>c", kUrlOpenTag, kUrlCloseTag, links);
    ASSERT_EQ(links.size(), 1U);
    EXPECT_EQ(links[0].text, "a");
    links.clear();
    ExtractTagLinks("no links", kUrlOpenTag, kUrlCloseTag, links);
    EXPECT_TRUE(links.empty());
}

TEST_F(WindowTextScanTest, HasLinkTagsKnowsTheSixOpeningTags) {
    for (const char* text : {"a<URL>", "<ITEM>", "x<TIPBOX>", "<NAVI>", "<ITEML>", "<QUEST>y"}) {
        EXPECT_TRUE(HasLinkTags(text)) << text;
    }
    for (const char* text : {"", "plain", "</URL>", "<INFO>", "<NAVIL>", "<item>"}) {
        EXPECT_FALSE(HasLinkTags(text)) << text;
    }
}

TEST_F(WindowTextScanTest, NaviLinkToDisplayShowsTheFirstLinkInBrackets) {
    const std::vector<StripCase> cases = {
        {"go <NAVIL>harbor0a0b</NAVIL> now", "go <harbor 10,11> now"},
        // 1000 (g8) for both coordinates: no position.
        {"<NAVIL>town g8g8</NAVIL>", "<town >"},
        {"<NAVIL>tg8g8</NAVIL>", "<t>"},
        {"<NAVIL>a0001</NAVIL><NAVIL>b0202</NAVIL>", "<a 0,1><NAVIL>b0202</NAVIL>"},
        {"no link", "no link"},
        {"broken <NAVIL>a0101", ""},
    };
    for (const StripCase& c : cases) EXPECT_EQ(NaviLinkToDisplay(c.text), c.expected) << c.text;
}

TEST_F(WindowTextScanTest, WholeCharPrefixNeverSplitsADoubleByteCharacter) {
    const std::string text = "\xB0\xA1\xB3\xAA\xB4\xD9";  // three Korean syllables
    EXPECT_EQ(WholeCharPrefix(text, 3), 2U);
    EXPECT_EQ(WholeCharPrefix(text, 4), 4U);
    EXPECT_EQ(WholeCharPrefix(text, 1), 0U);
    EXPECT_EQ(WholeCharPrefix(text, 100), 6U);
    EXPECT_EQ(WholeCharPrefix("abc", 2), 2U);
}

TEST_F(WindowTextScanTest, ReverseTextKeepsDoubleByteCharactersWhole) {
    const std::string syllable = "\xB0\xA1";
    EXPECT_EQ(ReverseText("a" + syllable + "b"), "b" + syllable + "a");
    EXPECT_EQ(ReverseText(""), "");
    // At most 255 bytes are taken.
    const std::string longText = std::string(255, 'a') + "zzz";
    EXPECT_EQ(ReverseText(longText), std::string(255, 'a'));
}

TEST_F(WindowTextScanTest, StepsFollowTheServiceCodePage) {
    const std::string text = "\xB0\xA1x";
    EXPECT_EQ(NextServiceChar(text, 0), 2U);
    EXPECT_EQ(NextLanguageChar(text, 0), 2U);
    EXPECT_EQ(NextServiceChar(text, 3), 3U);
    // Single-byte service code page: every byte is a character.
    GetLanguageSettings().codePage = 1252;
    EXPECT_EQ(NextServiceChar(text, 0), 1U);
    EXPECT_EQ(NextLanguageChar(text, 0), 1U);
}

}  // namespace
