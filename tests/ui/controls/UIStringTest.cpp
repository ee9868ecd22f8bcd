/*
 * Feeds pieces of marked-up text to the parser and to the control that shows them. The first test
 * compares the parsed fields of a piece directly; the others pass a piece to SetString, then read
 * the size it sets or the text and pixels that Draw puts out. An item piece depends on more than
 * its markup, since its icon is found through the item descriptions, which live outside the
 * control.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ItemDesc.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UIString.h"

namespace {

using controltest::ControlTest;

struct MarkupCase {
    const char* piece;
    const char* text;
    const char* link;
    const char* image;
    const char* font;
    int32_t r, g, b;
    bool hasColour;
    int32_t size;
};

TEST(UIStringMarkupTest, ReadsTheAttributesAndTheTextOfOnePiece) {
    // Attributes take effect from left to right: a link sets the colour 10, 10, 255, and a later
    // colour replaces it, or the reverse. Colour digits are hex pairs, so FF8000 gives 255, 128,
    // 0.
    const MarkupCase cases[] = {
        {"plain words", "plain words", "", "", "", 0, 0, 0, false, 0},
        {" \t<b>", "", "", "", "", 0, 0, 0, false, 0},
        {"<link=\"poring\">Poring</link>", "Poring", "poring", "", "", 10, 10, 255, true, 0},
        {"<link=\" poring \" >Poring", "Poring", "poring", "", "", 10, 10, 255, true, 0},
        {"<image=\"501\">Red Potion", "Red Potion", "", "501", "", 0, 0, 0, false, 0},
        {"<font=\"Gulim\" size= 14>Big", "Big", "", "", "Gulim", 0, 0, 0, false, 14},
        {"<color= FF8000>Orange</color>", "Orange", "", "", "", 255, 128, 0, true, 0},
        // A colour after the link wins; a link after the colour wins.
        {"<link=\"a\" color= 102030>x", "x", "a", "", "", 0x10, 0x20, 0x30, true, 0},
        {"<color= 102030 link=\"a\">x", "x", "a", "", "", 10, 10, 255, true, 0},
        // Leading "<" are skipped; a name without "=" ends the attributes.
        {"<<bold link=\"a\">x", "x", "", "", "", 0, 0, 0, false, 0},
        {"<<link=\"a\">x", "x", "a", "", "", 10, 10, 255, true, 0},
        // No ">": no text; no closing quote: the value runs to the tag's end.
        {"<link=\"a", "", "a", "", "", 10, 10, 255, true, 0},
        {"<image=\"7\">x<y", "x", "", "7", "", 0, 0, 0, false, 0},
    };
    for (const MarkupCase& c : cases) {
        const UIStringMarkup markup = ParseUIStringMarkup(c.piece);
        EXPECT_EQ(markup.text, c.text) << c.piece;
        EXPECT_EQ(markup.link, c.link) << c.piece;
        EXPECT_EQ(markup.image, c.image) << c.piece;
        EXPECT_EQ(markup.fontName, c.font) << c.piece;
        EXPECT_EQ(markup.hasColour, c.hasColour) << c.piece;
        EXPECT_EQ(markup.r, c.r) << c.piece;
        EXPECT_EQ(markup.g, c.g) << c.piece;
        EXPECT_EQ(markup.b, c.b) << c.piece;
        EXPECT_EQ(markup.fontSize, c.size) << c.piece;
    }
}

class UIStringTest : public ControlTest {};

TEST_F(UIStringTest, SizesFollowTheTextTheIconAndTheLineBreak) {
    UIString line;
    line.SetString(100, 40, "\n");
    EXPECT_EQ(line.m_width, 5);
    EXPECT_EQ(line.m_height, 5);
    EXPECT_EQ(line.m_text, "\n");

    UIString word;
    word.SetString(100, 40, "<link=\"poring\">Poring");
    EXPECT_EQ(word.m_width, 36);
    EXPECT_EQ(word.m_height, 12);
    EXPECT_EQ(word.m_textB, 255);

    UIString item;
    item.SetString(100, 40, "<image=\"501\">Potion");
    // Six characters of 6 pixels plus 24 for the icon, which is counted although this test
    // registers no item 501.
    EXPECT_EQ(item.m_width, 36 + 24);
    EXPECT_EQ(item.m_height, 24);
}

TEST_F(UIStringTest, AnItemPieceWithoutItsIconDrawsNothingAtAll) {
    UIString item;
    item.SetString(100, 40, "<image=\"501\">Potion");
    Draw(item);
    EXPECT_TRUE(TakeTextDraws().empty());

    ITEM_DESC desc;
    desc.unidentifiedResName = "potion";
    SetItemDesc(501, desc);
    WriteInterfaceBitmap("item/potion.bmp", 24, 24, 0xFF20C020);
    item.m_text = "Po^FF0000tion";
    Draw(item);
    // The descriptions outlive the control, so item 501 is removed before another test can find
    // it.
    ClearItemDescs();
    EXPECT_EQ(Pixel(item, 23, 23), 0xFF20C020u);
    // The text starts in the colour of its last colour code.
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"Po@24,7#0000FF", "tion@36,7#0000FF"}));
}

TEST_F(UIStringTest, PlainPiecesDrawTheirColourCodes) {
    UIString word;
    word.SetString(100, 40, "<color= 102030>a^00FF00b");
    Draw(word);
    // Unlike the head of an item piece, "a" keeps the colour of the markup, 102030, until the code
    // changes it.
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"a@0,0#302010", "b@6,0#00FF00"}));
}

}  // namespace
