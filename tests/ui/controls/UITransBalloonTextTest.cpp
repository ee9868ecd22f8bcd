/*
 * Fills balloon windows with lines and checks their size, their backing box, the replacing of
 * lines and what is drawn. The balloons are local objects that are not given to the window
 * manager, so the tests call Create and UpdateSurface themselves. The size follows from the lines
 * and the font height, and the backing box follows the window's size and place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/ListControlTestSupport.h"
#include "ui/controls/UITransBalloonText.h"

namespace {

using listtest::kKey;

// Balloons measured with the fake rasterizer: 6 pixels a character, lines as
// high as their font.
class UITransBalloonTextTest : public listtest::ListControlTest {
protected:
    // A balloon made as its owners make it: 8 x 8, then filled.
    static UITransBalloonText& Make(UITransBalloonText& balloon) {
        balloon.Create(8, 8);
        return balloon;
    }
};

struct FitCase {
    const char* name;
    std::vector<const char*> lines;
    int32_t fontHeight;
    int32_t width;
    int32_t height;
};

TEST_F(UITransBalloonTextTest, TheBalloonFitsItsLines) {
    // The width is 6 pixels for each character of the longest line plus 12; the height is 4 plus a
    // row of font height + 4 for each line. Two lines in font 20 give 4 + 2 * 24 = 52.
    const FitCase cases[] = {
        {"one line", {"abc"}, 12, 3 * 6 + 12, 4 + 16},
        {"the widest line decides", {"abc", "abcdefgh", "a"}, 12, 8 * 6 + 12, 4 + 3 * 16},
        {"a larger font", {"abcd", "ab"}, 20, 4 * 6 + 12, 4 + 2 * 24},
    };
    for (const FitCase& test : cases) {
        SCOPED_TRACE(test.name);
        UITransBalloonText balloon;
        Make(balloon);
        for (const char* line : test.lines) balloon.AddLine(line);
        // Called after the lines are added, so the size has to be worked out again from the lines
        // already there.
        balloon.SetFontHeight(test.fontHeight);
        EXPECT_EQ(balloon.m_width, test.width);
        EXPECT_EQ(balloon.m_height, test.height);
        BackRect back;
        ASSERT_TRUE(balloon.GetBackRect(back));
        EXPECT_EQ(back.width, test.width);
        EXPECT_EQ(back.height, test.height);
    }
}

TEST_F(UITransBalloonTextTest, SetTextBreaksTheTextAndAnEmptyTextKeepsTheLines) {
    UITransBalloonText balloon;
    Make(balloon);
    // "one two " is exactly 8 bytes and keeps its last blank, which counts in the width: 8 * 6 +
    // 12 = 60.
    EXPECT_TRUE(balloon.SetText("one two three", 8));
    EXPECT_EQ(balloon.m_lines, (std::vector<std::string>{"one two ", "three"}));
    EXPECT_EQ(balloon.m_width, 8 * 6 + 12);
    EXPECT_EQ(balloon.m_height, 4 + 2 * 16);
    EXPECT_FALSE(balloon.SetText("", 8));
    EXPECT_FALSE(balloon.SetText(nullptr, 8));
    EXPECT_EQ(balloon.m_lines, (std::vector<std::string>{"one two ", "three"}));
}

TEST_F(UITransBalloonTextTest, TheBackingBoxFollowsTheWindowAndCreationResetsItsColour) {
    UITransBalloonText balloon;
    // Both values are set ahead of Create, which must put the defaults back; an owner has to
    // choose colour and style after it.
    balloon.SetBackColor(0x88000000);
    balloon.m_fontStyle = 4;
    Make(balloon);
    balloon.Move(30, 40);
    BackRect back;
    ASSERT_TRUE(balloon.GetBackRect(back));
    EXPECT_EQ(back.x, 30);
    EXPECT_EQ(back.y, 40);
    EXPECT_EQ(back.width, 8);
    EXPECT_EQ(back.height, 8);
    EXPECT_EQ(back.unused1, 0);
    EXPECT_EQ(back.colour, UITransBalloonText::kDefaultBackColor);
    EXPECT_EQ(back.unused2, 0);
    EXPECT_EQ(balloon.m_fontStyle, 0);
    balloon.SetBackColor(0x88000000);
    ASSERT_TRUE(balloon.GetBackRect(back));
    EXPECT_EQ(back.colour, 0x88000000u);
    // A balloon never takes the mouse.
    EXPECT_FALSE(balloon.IsEnabled());
}

TEST_F(UITransBalloonTextTest, ReplaceLineChangesOnlyLinesThatHaveText) {
    UITransBalloonText balloon;
    Make(balloon);
    // There is no line yet, and replacing must not add one.
    balloon.ReplaceLine("x", 0);
    EXPECT_TRUE(balloon.m_lines.empty());
    balloon.AddLine("first");
    balloon.AddLine("");
    balloon.AddLine("last");
    // An index of -1 names the last line. Index 1 is an empty line and 3 is past the end, so those
    // two calls leave the lines as they are.
    balloon.ReplaceLine("LAST", -1);
    balloon.ReplaceLine("second", 1);
    balloon.ReplaceLine("beyond", 3);
    EXPECT_EQ(balloon.m_lines, (std::vector<std::string>{"first", "", "LAST"}));
}

// A translucent balloon with two coloured lines: the cut-corner frame on the
// colour key, the lines with their shadows, and the box the manager fills.
TEST_F(UITransBalloonTextTest, TwoColouredLinesPicture) {
    UITransBalloonText balloon;
    Make(balloon);
    balloon.SetColoredText("Hi", 0x0000FF);
    balloon.AddColoredLine("Yo!", 0);   // 0: the text colour
    balloon.AddLine("Ok");              // no colour entry: the text colour
    // Set after the lines were added and still used for two of them, so the text colour is looked
    // up while drawing and not stored with a line.
    balloon.m_textColor = 0x00FF00;
    balloon.SetBackColor(0x88000000);
    balloon.Move(5, 6);
    balloon.UpdateSurface(1);
    EXPECT_EQ(MatchExpected(balloon, "balloon_two_lines.png"), "");
    EXPECT_EQ(Pixel(balloon, 0, 0), kKey);
    EXPECT_EQ(Pixel(balloon, 3, 0), 0x5C5C5Cu);  // drawn as a GDI colour
    // Each line draws its black shadow first, one pixel right and down, so that the text lies on
    // top. Rows are 12 + 4 = 16 apart: 4, 20, 36.
    EXPECT_EQ(TakeTextDraws(),
              (std::vector<std::string>{"Hi@7,5#000000", "Hi@6,4#0000FF", "Yo!@7,21#000000", "Yo!@6,20#00FF00",
                                        "Ok@7,37#000000", "Ok@6,36#00FF00"}));
    BackRect back;
    ASSERT_TRUE(balloon.GetBackRect(back));
    EXPECT_EQ(back.x, 5);
    EXPECT_EQ(back.y, 6);
    EXPECT_EQ(back.width, balloon.m_width);
    EXPECT_EQ(back.colour, 0x88000000u);
}

TEST_F(UITransBalloonTextTest, ThePlainBalloonDrawsItsWrappedLinesOnWhite) {
    UIBalloonText balloon;
    balloon.Create(60, 40);
    balloon.SetWrappedText("one two three", 8);
    // An empty text must leave the wrapped lines in place, as the draw log below shows.
    balloon.SetWrappedText("", 8);
    balloon.m_textColor = 0x123456;
    balloon.UpdateSurface(1);
    EXPECT_EQ(Pixel(balloon, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"one two @6,4#123456", "three@6,20#123456"}));
    // It counts the frames it is processed.
    balloon.OnProcess();
    balloon.OnProcess();
    EXPECT_EQ(balloon.m_counter, 2);
}

TEST_F(UITransBalloonTextTest, ABalloonWithoutLinesDrawsNothing) {
    UITransBalloonText balloon;
    Make(balloon);
    // Leaves a mark on the surface. An update with lines would put the colour key in the corner;
    // without lines it must not touch it.
    balloon.ClearDC(0xFF123456);
    balloon.UpdateSurface(1);
    EXPECT_NE(Pixel(balloon, 0, 0), kKey);
    EXPECT_TRUE(TakeTextDraws().empty());
}

TEST_F(UITransBalloonTextTest, TheColourBalloonShowsOnlyItsFirstLineInWhite) {
    UIColorTransBalloonText balloon;
    balloon.Create(8, 8);
    // With the codes read, the line is drawn in runs, so "A" appears as a text of its own.
    balloon.m_colorCodes = 1;
    balloon.AddLine("A^FF0000B");
    balloon.AddLine("second");
    balloon.UpdateSurface(1);
    const std::vector<std::string> draws = TakeTextDraws();
    ASSERT_FALSE(draws.empty());
    for (const std::string& draw : draws) EXPECT_EQ(draw.find("second"), std::string::npos) << draw;
    // Searched for in the whole log, since its place among the other draws does not matter.
    EXPECT_NE(std::find(draws.begin(), draws.end(), "A@6,4#FFFFFF"), draws.end());
}

TEST_F(UITransBalloonTextTest, TheAchievementNoticeCentresItsLines) {
    UIAchBalloonText balloon;
    balloon.Create(100, 60);
    balloon.AddLine("abcd");
    balloon.AddLine("ab");
    // Sized after the lines are added, so that the centring works from 100 x 60 whatever the lines
    // made of it. Across, the 24 pixels of "abcd" start at (100 - 24) / 2 = 38 and the 12 of "ab"
    // at 44.
    balloon.Resize(100, 60);
    balloon.m_textColor = 0xFFFFFF;
    balloon.m_shadowColor = 0x000000;
    balloon.UpdateSurface(1);
    // Rows of 12 + 4: the block of two starts at (60 - 32 + 4) / 2 = 16; the
    // second line 16 + 16 - 4 = 28.
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"abcd@39,17#000000", "abcd@38,16#FFFFFF",
                                                         "ab@45,29#000000", "ab@44,28#FFFFFF"}));
}

}  // namespace
