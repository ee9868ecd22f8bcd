#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ClientFolderTest.h"
#include "ui/windows/chat/CMannerFilter.h"

namespace {

// Double-byte characters of code page 949 (the services' default).
const std::string kMannerGa = "\xB0\xA1";
const std::string kMannerNa = "\xB3\xAA";

class CMannerFilterTest : public testkit::ClientFolderTest {
protected:
    CMannerFilterTest() { Filter().ClearWords(); }
    ~CMannerFilterTest() override { Filter().ClearWords(); }

    static CMannerFilter& Filter() { return CMannerFilter::GetInstance(); }
};

TEST_F(CMannerFilterTest, WordFileSkipsCommentsAndBlankLinesAndKeepsLeadingBlanks) {
    WriteDataFile("manner.txt", "// unwanted words\r\n   \r\n\t \r\n spaced\r\nCaps\r\n" + kMannerGa + "X\r\n");
    ASSERT_TRUE(Filter().Load("manner.txt"));
    const std::vector<std::string> expected = {" spaced", "caps", kMannerGa + "x"};
    EXPECT_EQ(Filter().GetWords(), expected);

    // Loading again replaces the list.
    ASSERT_TRUE(Filter().Load("manner.txt"));
    EXPECT_EQ(Filter().GetWords(), expected);
}

TEST_F(CMannerFilterTest, MissingWordFileLeavesEveryTextClean) {
    Filter().AddWord("bad");
    EXPECT_FALSE(Filter().Load("manner.txt"));
    EXPECT_TRUE(Filter().GetWords().empty());
    EXPECT_TRUE(Filter().IsCleanText("bad"));
    EXPECT_EQ(Filter().FilterText(std::string_view("bad")), "bad");
}

TEST_F(CMannerFilterTest, DetectsAndMasksListedWords) {
    Filter().AddWord("bad");
    Filter().AddWord(kMannerGa + kMannerNa);
    Filter().AddWord("\x81\x61");  // a double-byte character whose trail byte is 'a'
    const struct {
        std::string text;
        bool clean;
        std::string masked;
    } cases[] = {
        {"nothing here", true, "nothing here"},
        {"this is bad", false, "this is ***"},
        {"bad and bad", false, "*** and ***"},
        {"badge", false, "***ge"},
        // Found in any case, masked only in the word's own case.
        {"BAD words", false, "BAD words"},
        {"Bad then bad", false, "Bad then ***"},
        // Item links are stepped over; the masking then takes the first exact
        // occurrence, which is the one inside the link.
        {"<ITEML>bad</ITEML>", true, "<ITEML>bad</ITEML>"},
        {"<iteml>bad</iteml> bad", false, "<iteml>***</iteml> bad"},
        {"<ITEML>bad", false, "<ITEML>***"},
        // Each double-byte character of a word becomes one '*'.
        {"x" + kMannerGa + kMannerNa + "y", false, "x**y"},
        // Words start only where characters start.
        {kMannerNa + "\xB0" + "bad", true, kMannerNa + "\xB0" + "bad"},  // 0xB0 'b' is one character
        {kMannerGa + "bad", false, kMannerGa + "***"},
        {"\x81\x41", true, "\x81\x41"},
        {"\x81\x61!", false, "*!"},
        {"", true, ""},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(Filter().IsCleanText(item.text), item.clean) << item.text;
        EXPECT_EQ(Filter().HasBadWord(item.text), !item.clean) << item.text;
        EXPECT_EQ(Filter().FilterText(std::string_view(item.text)), item.masked) << item.text;
    }
}

TEST_F(CMannerFilterTest, LongTextsAreCutBeforeMasking) {
    Filter().AddWord("bad");
    std::string text = "bad" + std::string(3000, 'x');
    Filter().FilterTextInPlace(text);
    ASSERT_EQ(text.size(), CMannerFilter::kMaxTextLength);
    EXPECT_EQ(text.substr(0, 4), "***x");
}

}  // namespace
