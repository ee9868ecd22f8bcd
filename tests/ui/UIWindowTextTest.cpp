/*
 * Checks how a window measures, cuts, wraps and draws text, against numbers that can be worked out
 * by hand. The fixture installs a test clock, a fake rasterizer and the Korean code page as
 * services, resets the shared language settings and creates a window with a surface. The tests
 * then compare returned strings and widths, or the list of draws the rasterizer recorded, with
 * multiples of the fixed character width. Language settings, the chat line filter and the font
 * table outlive a single test, so the fixture puts them back when it ends. Windows made without
 * Create cover the case of having no surface.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "3dlib/CFontTable.h"
#include "3dlib/CTextDC.h"
#include "framework/CLanguage.h"
#include "platform/CodePage.h"
#include "support/FakeTextRasterizer.h"
#include "support/ManualClock.h"
#include "support/ScopedServices.h"
#include "ui/UIWindow.h"
#include "ui/WindowTextScan.h"

namespace {

// Korean syllables in code page 949 (the tests are compiled in it).
const std::string kGa = "가";
const std::string kNa = "나";
const std::string kDa = "다";
const std::string kRa = "라";
const std::string kMa = "마";

// A 200 x 40 window over a fake rasterizer whose every character is 6
// pixels wide, in the Korean service (code page 949).
class UIWindowTextTest : public ::testing::Test {
protected:
    // Many expectations below are plain pixel numbers worked out from this value, such as 18 for
    // three characters, so a change here means working them out again.
    static constexpr int32_t kAdvance = 6;

    // The initialisers run in the order the members are declared, so the services are installed
    // first and the old language settings are copied before the body overwrites them.
    UIWindowTextTest() : m_services(MakeServices()), m_savedLanguage(GetLanguageSettings()) {
        rasterizer.advance = kAdvance;
        LanguageSettings& settings = GetLanguageSettings();
        // Starting from default settings keeps a value such as layoutCodePage, set by another
        // test, from changing the results here.
        settings = LanguageSettings{};
        settings.codePage = platform::kCodePageKorean;
        window.Create(200, 40);
    }
    // This body runs before the members are destroyed, so the shared state is put back while the
    // services are still installed and the window still exists.
    ~UIWindowTextTest() override {
        UIWindow::SetChatLineFilter(nullptr);
        CFontTable::DestroyInstance();
        GetLanguageSettings() = m_savedLanguage;
    }

    // Runs while the fixture is still being constructed, so it may use just the members declared
    // above m_services. It hands out plain pointers to them, which stay good because those members
    // are destroyed after m_services.
    platform::Services MakeServices() {
        platform::Services services;
        services.clock = &clock;
        services.text = &rasterizer;
        services.codePage = platform::kCodePageKorean;
        return services;
    }

    // The runs drawn, as (x, y, text in code page 949, colour).
    struct Run {
        int32_t x;
        int32_t y;
        std::string text;
        uint32_t colour;
        // Lets a whole list of runs be compared at once, which also checks the order of drawing.
        bool operator==(const Run&) const = default;
    };
    // Turns the recorded UTF-16 texts back into code page 949, so that the expected runs can be
    // written with the same narrow strings that were passed to the window.
    std::vector<Run> Runs() const {
        std::vector<Run> runs;
        for (const testkit::FakeTextDraw& draw : rasterizer.draws) {
            runs.push_back({draw.x, draw.y, platform::Utf16ToCodePage(platform::kCodePageKorean, draw.text),
                            draw.colour});
        }
        return runs;
    }

    testkit::ManualClock clock;
    testkit::FakeTextRasterizer rasterizer;

private:
    testkit::ScopedServices m_services;
    LanguageSettings m_savedLanguage;

protected:
    // Declared last so that it is made after the services are installed and destroyed before they
    // go, since a window reads the clock when it is made.
    UIWindow window;
};

TEST_F(UIWindowTextTest, MeasuresTextsAndNothingForNullEmptyOrWithoutSurface) {
    EXPECT_EQ(window.GetTextWidth("abc", 0, 0, 12, 0, 0), 18);
    // The second argument limits how much is measured: 2 gives 2 * 6 = 12, while 0 measures the
    // whole text.
    EXPECT_EQ(window.GetTextWidth("abc", 2, 0, 12, 0, 0), 12);
    // Two syllables take four bytes but measure 12, so the width follows characters and not bytes.
    EXPECT_EQ(window.GetTextWidth((kGa + kNa).c_str(), 0, 0, 12, 0, 0), 12);
    EXPECT_EQ(window.GetTextWidth(nullptr, 0, 0, 12, 0, 0), 0);
    EXPECT_EQ(window.GetTextWidth("", 0, 0, 12, 0, 0), 0);
    EXPECT_GT(window.GetTextHeight("a", 0, 0, 12, 0, 0), 0);
    // Filled with 5 beforehand, so the zeros below prove that the call writes its result for an
    // empty text too.
    TextSize size{5, 5};
    window.GetTextExtent(size, "", 0, 0, 12, 0, 0);
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 0);

    UIWindow bare;
    EXPECT_EQ(bare.GetTextWidth("abc", 0, 0, 12, 0, 0), 0);
    EXPECT_EQ(bare.GetTaggedTextWidth("abc", 0, 12, 0), 0);
}

TEST_F(UIWindowTextTest, TaggedWidthSkipsMarkersCodesAndLineEscapes) {
    // The letters left are ab, cd and ef. The pieces ^b, ^/b, ^FF0000 and the written-out \n add
    // no width.
    EXPECT_EQ(window.GetTaggedTextWidth("^bab^/b^FF0000cd\\nef", 0, 12, 0), 6 * kAdvance);
    // A caret without six hexadecimal digits is text.
    EXPECT_EQ(window.GetTaggedTextWidth("^FF00x", 0, 12, 0), 6 * kAdvance);
    EXPECT_EQ(window.GetTaggedTextWidth(nullptr, 0, 12, 0), 0);
}

TEST_F(UIWindowTextTest, ColouredWidthAccountsForTheFirstNonBlackCode) {
    const int32_t codeWidth = window.GetTextWidth("^000000", 0, 0, 12, 0, 0);
    EXPECT_EQ(window.GetColoredTextWidth("^FF0000abc", 0, 0, 12, 0), 10 * kAdvance + 2 * (3 - codeWidth));
    // A black code is measured like ordinary text: seven characters of code and three letters make
    // 10 * 6 = 60.
    EXPECT_EQ(window.GetColoredTextWidth("^000000abc", 0, 0, 12, 0), 10 * kAdvance);
    EXPECT_EQ(window.GetColoredTextWidth("abc", 0, 0, 12, 0), 3 * kAdvance);
}

TEST_F(UIWindowTextTest, VerticalHeightCountsTheCharactersAfterTheFontSwitch) {
    const int32_t cell = window.GetTextHeight("a", 0, 0, 12, 0, 0);
    // The double-byte syllable fills one cell like a letter, so four bytes give three cells.
    EXPECT_EQ(window.GetVerticalTextHeight(("ab" + kGa).c_str(), 0, 0, 12, 0), 3 * cell);
    LanguageSettings& settings = GetLanguageSettings();
    settings.layoutCodePage = true;
    // With layoutCodePage set, |81 is taken as a font switch and fills no cell, which leaves c and
    // d.
    EXPECT_EQ(window.GetVerticalTextHeight("ab|81cd", 0, 0, 12, 0), 2 * cell);
}

TEST_F(UIWindowTextTest, ColourCodeMembersWorkOnPointers) {
    const char* text = "ab^FF8000cd";
    const char* end = text + 11;
    EXPECT_EQ(UIWindow::FindColorCode(text, end), text + 2);
    // The code covers offsets 2 to 8. With the end at offset 8 its last digit lies outside, so it
    // does not count as found and the end pointer comes back.
    EXPECT_EQ(UIWindow::FindColorCode(text, text + 8), text + 8);
    EXPECT_EQ(UIWindow::FindColorCode(nullptr, end), nullptr);
    uint32_t colour = 0;
    // The pointer returned is the first character after the code. The digits are written red
    // first, while the colour value holds red in its lowest byte, so FF8000 becomes 0x0080FF.
    EXPECT_EQ(UIWindow::ParseColorCode(text + 2, colour), text + 9);
    EXPECT_EQ(colour, 0x000080FFU);
    // Without a caret at the start the same pointer comes back, which is how a caller can tell
    // that no code was read.
    EXPECT_EQ(UIWindow::ParseColorCode(text, colour), text);
    // A code at the end of a text is never read past its terminating 0.
    const char* shortCode = "x^F";
    EXPECT_EQ(UIWindow::ParseColorCode(shortCode + 1, colour), shortCode + 3);
    EXPECT_EQ(UIWindow::StripItemTags("a<ITEM>sword</ITEM>b"), "aswordb");
    EXPECT_EQ(UIWindow::StripUrlTags("<URL>x</URL>"), "x");
    std::vector<TagLink> links;
    UIWindow::ExtractNaviLinks("abcdef<NAVI>Town<INFO>data</INFO></NAVI>x", links);
    ASSERT_EQ(links.size(), 1U);
    EXPECT_EQ(links[0].offset, 6);
}

TEST_F(UIWindowTextTest, CutTextWithEllipsisKeepsWholeCharactersInOneStaticBuffer) {
    const char* fits = "abc";
    // This compares pointers: a text that fits exactly, 18 pixels in 18, is handed back itself and
    // not copied.
    EXPECT_EQ(window.CutTextWithEllipsis(fits, 18, 0, 12, 0), fits);
    // Room for 40 - 18 ("...") = 22 pixels: three characters.
    const char* first = window.CutTextWithEllipsis("abcdefghij", 40, 0, 12, 0);
    EXPECT_STREQ(first, "abc...");
    const std::string korean = kGa + kNa + kDa + kRa + kMa + kGa;
    // 31 - 18 leaves 13 pixels, room for two syllables of 6.
    const char* second = window.CutTextWithEllipsis(korean.c_str(), 31, 0, 12, 0);
    // Both calls answer the same buffer, so a result must be used or copied before the next call.
    // That is why the first text is checked before the second call is made.
    EXPECT_EQ(second, first);
    EXPECT_EQ(std::string(second), kGa + kNa + "...");
    // Not one character fits: the text itself.
    EXPECT_EQ(window.CutTextWithEllipsis(korean.c_str(), 20, 0, 12, 0), korean.c_str());
    EXPECT_EQ(window.CutTextWithEllipsis(nullptr, 20, 0, 12, 0), nullptr);
}

TEST_F(UIWindowTextTest, CutTextToBytesNeverSplitsADoubleByteCharacter) {
    const char* fits = "abc";
    EXPECT_EQ(UIWindow::CutTextToBytes(fits, 5), fits);
    const std::string korean = kGa + kNa + kDa;
    // Three bytes hold one syllable and half of the next, and the half is dropped.
    EXPECT_EQ(std::string(UIWindow::CutTextToBytes(korean.c_str(), 3)), kGa);
    EXPECT_EQ(std::string(UIWindow::CutTextToBytes(korean.c_str(), 4)), kGa + kNa);
    // Not even one syllable fits in one byte, so the original pointer comes back and the text
    // keeps its six bytes.
    EXPECT_EQ(UIWindow::CutTextToBytes(korean.c_str(), 1), korean.c_str());
    EXPECT_EQ(UIWindow::CutTextToBytes(nullptr, 1), nullptr);
}

TEST_F(UIWindowTextTest, EllipsizeStringShortensByCharactersAndMakesItsOwnSurface) {
    UIWindow bare;
    // "abc..." is 36 pixels wide, and one more letter would make it 42, over the 40 allowed.
    EXPECT_EQ(bare.EllipsizeString("abcdefghij", 40), "abc...");
    ASSERT_NE(bare.GetSurface(), nullptr);
    EXPECT_EQ(bare.m_height, 15);
    EXPECT_EQ(window.EllipsizeString("abc", 40), "abc");
    // The eight characters need 48 pixels. Four syllables and three dots need exactly 42, so a
    // text as wide as the limit still fits.
    EXPECT_EQ(window.EllipsizeString((kGa + kNa + kDa + kRa + kMa + "abc").c_str(), 42),
              kGa + kNa + kDa + kRa + "...");
    // Two UTF-16 units whose low bytes both have the top bit set (U+B098 and
    // U+B2E4) are dropped together.
    EXPECT_EQ(window.EllipsizeString((kGa + kNa + kDa + kRa + kMa).c_str(), 29), kGa + "...");
    // Less than two characters left: what is left and "...", even when too wide.
    EXPECT_EQ(window.EllipsizeString("abcdef", 1), "a...");
}

TEST_F(UIWindowTextTest, EllipsizeStringToleratesBytesTheCodePageCannotConvert) {
    // The exact characters that come out for such bytes are left open. The test asks for the dots
    // at the end and a width within the limit.
    const std::string result = window.EllipsizeString("\xFF\xFF\x80zzzzzzzzzz", 40);
    EXPECT_TRUE(result.ends_with("...")) << result;
    EXPECT_LE(window.GetTextWidth(result.c_str(), 0, 0, 12, 0, 0), 40);
}

TEST_F(UIWindowTextTest, EllipsizeTaggedStringShortensTheDisplayForm) {
    const char* tagged = "<ITEM>sword<INFO>7</INFO></ITEM> to <NAVIL>town0a0b</NAVIL><QUEST>!</QUEST>";
    // The item keeps its name and loses its INFO part, and the link's 0a and 0b are read as
    // hexadecimal 10 and 11.
    EXPECT_EQ(window.EllipsizeTaggedString(tagged, 1000, 0, 12, 0), "sword to <town 10,11>!");
    // Seven characters and three dots are 10 * 6 = 60 pixels, which just fits.
    EXPECT_EQ(window.EllipsizeTaggedString(tagged, 60, 0, 12, 0), "sword t...");
    // The chat window's filter runs before the navigation link's display form.
    UIWindow::SetChatLineFilter([](std::string_view text) {
        std::string filtered(text);
        // std::string::replace throws when the position is npos, so this filter suits just texts
        // that contain "sword". The fixture's destructor removes it again.
        filtered.replace(filtered.find("sword"), 5, "***");
        return filtered;
    });
    EXPECT_EQ(window.EllipsizeTaggedString(tagged, 1000, 0, 12, 0), "*** to <town 10,11>!");
}

struct SplitCase {
    std::string text;
    int32_t width;
    std::vector<std::string> lines;
    // The widths the call returns leave out the last line: two lines give one width, and a single
    // line gives none.
    std::vector<int32_t> widths;
};

TEST_F(UIWindowTextTest, SplitTextLinesBreaksAtNewlinesEscapesAndWidth) {
    const std::vector<SplitCase> cases = {
        {"ab\\ncd", 100, {"ab", "cd"}, {12}},
        {"ab\ncd", 100, {"ab", "cd"}, {12}},
        {"abcdef", 20, {"abc", "def"}, {18}},
        {"ab\n", 100, {"ab", ""}, {12}},
        {kGa + kNa + kDa, 13, {kGa + kNa, kDa}, {12}},
        // A character wider than the width gets a line of its own, no empty lines.
        {"abc", 3, {"a", "b", "c"}, {6, 6}},
        {"", 100, {}, {}},
    };
    for (const SplitCase& c : cases) {
        // The old entry shows that the call empties the vector first, even for an empty text.
        std::vector<std::string> lines{"old"};
        EXPECT_EQ(window.SplitTextLines(c.text.c_str(), lines, c.width, 0, 12, 0), c.widths) << c.text;
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST_F(UIWindowTextTest, SplitColorTextLinesCarriesTheColourIntoWrappedLines) {
    const std::vector<SplitCase> cases = {
        {"^FF0000abcdef", 20, {"^FF0000abc", "^FF0000def"}, {18}},
        {"^FF0000ab\ncd", 100, {"^FF0000ab", "^FF0000cd"}, {12}},
        // The escape starts an empty line.
        {"^FF0000ab\\ncd", 100, {"^FF0000ab", "cd"}, {12}},
        {"^bab^/bcd", 100, {"^bab^/bcd"}, {}},
        // Width 0: the text's own width.
        {"ab^00FF00cd", 0, {"ab^00FF00cd"}, {}},
    };
    for (const SplitCase& c : cases) {
        std::vector<std::string> lines;
        // A colour code adds no width, so at 20 pixels three letters (18) fit beside it. A wrapped
        // line or one after a real line feed starts with the code again, while the written-out \n
        // does not carry it over.
        EXPECT_EQ(window.SplitColorTextLines(c.text.c_str(), lines, c.width, 0, 12, 0), c.widths) << c.text;
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

struct WrapCase {
    std::string text;
    int32_t width;
    std::vector<std::string> lines;
};

// Unlike SplitTextLines, the lines keep part of their break: the \r of a \r\n pair stays and the
// \n goes, while a lone \n stays. In the bracket case "aa " is 18 pixels and "[bbb]" 30, which
// together pass 40.
TEST_F(UIWindowTextTest, WrapTextLinesBreaksLikeAWordProcessor) {
    const std::vector<WrapCase> cases = {
        {"ab\r\ncd", 100, {"ab\r", "cd"}},
        {"ab\r\n\r\ncd", 100, {"ab\r", "\r", "cd"}},
        // A lone line feed ends the line and the next character is kept.
        {"ab\ncd", 100, {"ab\n", "cd"}},
        // A bracketed group that would not fit moves to the next line whole.
        {"aa [bbb] c", 40, {"aa ", "[bbb] ", "c"}},
        // Colour codes take no room.
        {"^FF0000abcdef", 36, {"^FF0000abcdef"}},
        {kGa + kNa + kDa, 13, {kGa + kNa, kDa}},
        // A character wider than the width alone: a line of its own.
        {"abc", 3, {"a", "b", "c"}},
        {"abc", 0, {}},
        {"", 100, {}},
    };
    for (const WrapCase& c : cases) {
        std::vector<std::string> lines;
        window.WrapTextLines(c.text.c_str(), c.width, lines);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST_F(UIWindowTextTest, WrapTextLinesStopsAt1001Lines) {
    std::string text;
    // 1100 hard breaks are well over the limit, so the size checked below can come just from the
    // cap.
    for (int i = 0; i < 1100; ++i) text += "a\r\n";
    std::vector<std::string> lines;
    window.WrapTextLines(text.c_str(), 100, lines);
    EXPECT_EQ(lines.size(), 1001U);
}

TEST_F(UIWindowTextTest, WrapEditTextLinesRecordsHardBreaksAndAlwaysMakesProgress) {
    std::vector<std::string> lines;
    std::vector<bool> hardBreaks;
    // Here the whole \r\n stays in the line, and hardBreaks has one entry per line: true where the
    // text itself broke, false where the width did or the text ended.
    window.WrapEditTextLines("ab\r\ncdefgh", lines, hardBreaks, 20);
    EXPECT_EQ(lines, (std::vector<std::string>{"ab\r\n", "cde", "fgh"}));
    EXPECT_EQ(hardBreaks, (std::vector<bool>{true, false, false}));

    // Narrower than one character: one character per line, and it ends.
    lines.clear();
    // Emptying both vectors keeps the next expectations independent of what the call does with old
    // entries.
    hardBreaks.clear();
    window.WrapEditTextLines((kGa + "bc").c_str(), lines, hardBreaks, 1);
    EXPECT_EQ(lines, (std::vector<std::string>{kGa, "b", "c"}));
    EXPECT_EQ(hardBreaks, (std::vector<bool>{false, false, false}));
}

TEST_F(UIWindowTextTest, AlignedAndShadowedTextsDrawAtTheirPositions) {
    // With a width of 0 there is nothing to centre in, and the text starts at x itself.
    window.DrawTextCentered(10, 5, "abcd", 0, 0, 12, 0x0000FF, 0);
    // The text is 24 wide, so it starts at 10 + (101 - 24) / 2 = 48, the half pixel being cut off.
    window.DrawTextCentered(10, 5, "abcd", 101, 0, 12, 0x0000FF, 0);
    window.DrawTextRightAligned(100, 5, "abcd", 0, 0, 12, 0x00FF00, 0);
    // The shadow goes one pixel right and down and is drawn first, so that the text lies over it.
    window.DrawShadowText(20, 7, "ab", 0, 0xFFFFFF, 0x000000, 0, 12, 0);
    window.DrawBoldText(30, 9, "ab", 0x111111, 0x222222, 0, 0, 12);
    const std::vector<Run> expected = {
        {10, 5, "abcd", 0x0000FF}, {48, 5, "abcd", 0x0000FF}, {76, 5, "abcd", 0x00FF00},
        {21, 8, "ab", 0x000000},   {20, 7, "ab", 0xFFFFFF},   {30, 9, "ab", 0x111111},
        {29, 9, "ab", 0x222222},
    };
    EXPECT_EQ(Runs(), expected);
}

TEST_F(UIWindowTextTest, OutlinedTextDrawsFourOutlinesThenTheText) {
    // The outlines are the text moved one pixel left, right, up and down. The text must come last
    // or they would cover it.
    window.DrawOutlinedText(10, 10, "ab", 0, 0xFFFFFF, 0x000001, 0, 12, 0, 0);
    const std::vector<Run> expected = {
        {9, 10, "ab", 0x000001},  {11, 10, "ab", 0x000001}, {10, 9, "ab", 0x000001},
        {10, 11, "ab", 0x000001}, {10, 10, "ab", 0xFFFFFF},
    };
    EXPECT_EQ(Runs(), expected);
}

TEST_F(UIWindowTextTest, OutlinedTextHasAnOpaqueBackgroundWhenTheWindowHasABackColour) {
    window.DrawOutlinedText(10, 10, "ab", 0, 0xFFFFFF, 0x000001, 0, 12, 0, 0);
    // The index is row 12, column 12 of a surface 200 pixels wide, a point inside the cell of the
    // text that starts at (10, 10).
    EXPECT_EQ(window.GetSurface()->GetPixels()[12 * 200 + 12], 0xFFFF00FFU);
    window.m_hasBackColor = 1;
    window.m_backColor = 0x00332211;
    window.DrawOutlinedText(10, 10, "ab", 0, 0xFFFFFF, 0x000001, 0, 12, 0, 0);
    // The text cell is filled in the back colour (0x00BBGGRR, stored as 0x00RRGGBB).
    EXPECT_EQ(window.GetSurface()->GetPixels()[12 * 200 + 12], 0x00112233U);
}

TEST_F(UIWindowTextTest, ColorTextKeepsTheFontSwitchForEverySegment) {
    GetLanguageSettings().layoutCodePage = true;
    uint32_t colour = 0;
    // The switch |80 is hexadecimal for charset 128. The second segment has no switch of its own
    // and must still be drawn with that charset.
    window.DrawColorTextBk(0, 0, "|80ab^FF0000cd", 0, colour, 0, 12, 0);
    ASSERT_EQ(rasterizer.draws.size(), 2U);
    EXPECT_EQ(rasterizer.draws[0].text, u"ab");
    EXPECT_EQ(rasterizer.draws[0].fontSpec.charset, 128);
    EXPECT_EQ(rasterizer.draws[1].text, u"cd");
    EXPECT_EQ(rasterizer.draws[1].fontSpec.charset, 128);
    EXPECT_EQ(rasterizer.draws[1].x, 2 * kAdvance);
    EXPECT_EQ(rasterizer.draws[1].colour, 0x0000FFU);
}

TEST_F(UIWindowTextTest, ColorTextDrawsSegmentsAndHandsBackTheLastColour) {
    uint32_t colour = 0x123456;
    // The colour goes in and out: it paints the text before the first code and then holds the last
    // code read. The final 1 adds a black shadow before each segment.
    window.DrawColorTextBk(10, 0, "ab^FF0000cd", 0, colour, 0, 12, 1);
    EXPECT_EQ(colour, 0x0000FFU);
    const std::vector<Run> expected = {
        {11, 1, "ab", 0x000000},
        {10, 0, "ab", 0x123456},
        {23, 1, "cd", 0x000000},
        {22, 0, "cd", 0x0000FF},
    };
    EXPECT_EQ(Runs(), expected);

    rasterizer.draws.clear();
    window.DrawColorText(0, 0, "^00FF00x", 0, colour, 0x000001, 0, 12, 0);
    EXPECT_EQ(colour, 0x00FF00U);
    // One segment gives four outlines and the text, which comes last.
    ASSERT_EQ(rasterizer.draws.size(), 5U);
    EXPECT_EQ(Runs().back(), (Run{0, 0, "x", 0x00FF00}));

    rasterizer.draws.clear();
    // The colour left by the call above, 0x00FF00, paints "ab". The code takes no room, so the
    // line starts at 100 - 4 * 6 = 76.
    window.DrawColorTextRightAligned(100, 0, "ab^0000FFcd", 0, colour, 0, 12);
    EXPECT_EQ(Runs(), (std::vector<Run>{{76, 0, "ab", 0x00FF00}, {88, 0, "cd", 0xFF0000}}));
}

TEST_F(UIWindowTextTest, TaggedLineDrawsCharacterByCharacterUpToTheWidth) {
    window.DrawTaggedLine(10, 3, "a^0000FFb^bc", 100, 6, 0, 12, 0x00FF00, 0);
    // Centred: 10 + (100 - 18) / 2 = 51.
    const std::vector<Run> expected = {
        {51, 3, "a", 0x00FF00},
        {57, 3, "b", 0xFF0000},
        {63, 3, "c", 0xFF0000},
    };
    EXPECT_EQ(Runs(), expected);

    // The walk ends after the character that passes the width.
    rasterizer.draws.clear();
    // The start is 50 - 6 * 6 = 14, from the width of the whole text. After a the walk has used 6
    // pixels, after b 12, which passes 10 and ends it.
    window.DrawTaggedLine(50, 0, "abcdef", 10, 2, 0, 12, 0, 0);
    EXPECT_EQ(Runs(), (std::vector<Run>{{14, 0, "a", 0}, {20, 0, "b", 0}}));
}

TEST_F(UIWindowTextTest, MultiLineTextAnswersTheHeightItUsed) {
    // Lines start 14 pixels apart, and the spacing of 2 is not added after the last one: 28 + 12 =
    // 40.
    EXPECT_EQ(window.DrawMultiLineText(0, 0, "ab\ncd\nef", 100, 2, 0, 0, 12, 0, 0), 40);
    const std::vector<Run> runs = Runs();
    ASSERT_EQ(runs.size(), 6U);
    // Each line makes two draws here, so runs 2 and 4 are the first ones of the second and third
    // lines.
    EXPECT_EQ(runs[2].y, 14);
    EXPECT_EQ(runs[4].y, 28);
    EXPECT_EQ(window.DrawMultiLineText(0, 0, "", 100, 2, 0, 0, 12, 0, 0), 0);
}

TEST_F(UIWindowTextTest, VerticalTextCentresEachCharacterInItsRow) {
    const int32_t cell = window.GetTextHeight("a", 0, 0, 12, 0, 0);
    // Both characters are 6 pixels wide, so centring leaves them at the same x, one cell apart in
    // height.
    window.DrawVerticalText(10, 0, ("a" + kGa).c_str(), 0, 0, 12, 0x0000FF);
    EXPECT_EQ(Runs(), (std::vector<Run>{{10, 0, "a", 0x0000FF}, {10, cell, kGa, 0x0000FF}}));
}

TEST_F(UIWindowTextTest, NothingIsDrawnWithoutASurface) {
    UIWindow bare;
    uint32_t colour = 0;
    bare.DrawTextAt(0, 0, "a", 0, 0, 12, 0, 0, 0);
    bare.DrawOutlinedText(0, 0, "a", 0, 0, 0, 0, 12, 0, 0);
    bare.DrawColorText(0, 0, "a", 0, colour, 0, 0, 12, 0);
    bare.DrawTaggedLine(0, 0, "a", 0, 0, 0, 12, 0, 0);
    EXPECT_TRUE(rasterizer.draws.empty());
}

}  // namespace
