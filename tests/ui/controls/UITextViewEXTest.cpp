/*
 * Feeds marked-up text to a UITextViewEX and follows it to the screen: the text is split into
 * pieces, the pieces flow into layout lines, and drawing places and shows the lines in view. The
 * fixture hands text over by message and turns the viewer's state into strings that can be
 * compared as a whole. Pieces stay hidden until a draw, so tests that look at positions draw
 * first. A new text replaces the one before, which lets a table of cases share one viewer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "data/ItemDesc.h"
#include "ui/controls/ListControlTestSupport.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIString.h"
#include "ui/controls/UITextViewEX.h"

namespace {

using listtest::RecordingParent;

// A viewer of 200 x 90 (four lines of 21) at (10, 10) of a top-level parent
// at (50, 40); the fake rasterizer measures 6 pixels a character.
class UITextViewEXTest : public listtest::ListControlTest {
protected:
    UITextViewEXTest() {
        m_parent = new RecordingParent();
        m_parent->Create(300, 200);
        m_parent->Move(50, 40);
        // Registered with the window manager so that simulated mouse input is routed to the
        // viewer, whose corner is at (50 + 10, 40 + 10) = (60, 50) on the screen.
        g_windowMgr.AddWindow(m_parent);
        m_viewer = new UITextViewEX();
        m_viewer->Create(10, 10, 200, 90, 0);
        m_parent->AddChild(m_viewer);
    }

    void SetText(const std::string& text) {
        // The text travels as a pointer inside an integer argument, and the string behind it may
        // be a temporary that dies when the calling statement ends.
        m_viewer->SendMsg(nullptr, UITextViewEX::kMsgAddText, reinterpret_cast<intptr_t>(text.c_str()));
    }
    // The layout lines as "[piece piece]", a line break shown as "|".
    std::string Lines() const {
        std::string all;
        for (const std::vector<UIString*>& line : m_viewer->GetLayoutLines()) {
            std::string joined;
            for (const UIString* piece : line)
                joined += (joined.empty() ? "" : " ") + (piece->m_text == "\n" ? "|" : piece->m_text);
            all += "[" + joined + "]";
        }
        return all;
    }
    // Each piece as its text, "+" when it joins the piece before, and its
    // colour as RRGGBB when it is not black.
    std::vector<std::string> Pieces() const {
        std::vector<std::string> pieces;
        for (const UIString* piece : m_viewer->GetPieces()) {
            // A non-zero m_viewerValue marks a piece that follows the one before without a blank,
            // so it is drawn without the gap.
            std::string text = (piece->m_viewerValue != 0 ? "+" : "") + piece->m_text;
            if (piece->m_textR != 0 || piece->m_textG != 0 || piece->m_textB != 0) {
                // Six hex digits and the end zero take 7 of the 8 bytes; the masks keep each part
                // to two digits.
                char colour[8];
                std::snprintf(colour, sizeof colour, "%02X%02X%02X", piece->m_textR & 0xFF,
                              piece->m_textG & 0xFF, piece->m_textB & 0xFF);
                text += std::string("#") + colour;
            }
            pieces.push_back(text);
        }
        return pieces;
    }
    // The shown pieces as "text@x,y".
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const UIString* piece : m_viewer->GetPieces()) {
            if (piece->m_isShown == 0) continue;
            shown.push_back(piece->m_text + "@" + std::to_string(piece->m_x) + "," +
                            std::to_string(piece->m_y));
        }
        return shown;
    }

    RecordingParent* m_parent = nullptr;
    UITextViewEX* m_viewer = nullptr;
};

// Blanks between words vanish, but inside a colour run or a marked piece they stay, so "red hot"
// is one piece. In "a^00FF00b^000000c" no blank lies around the codes, so b and c both count as
// joined, and the closing code gives c its black back.
TEST_F(UITextViewEXTest, TextIsSplitIntoWordsColourRunsAndMarkedPieces) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"words between blanks", " one\ttwo  three ", {"one", "two", "three"}},
        {"a colour run is one piece in its first colour",
         "say ^FF8000red hot^000000 now",
         {"say", "red hot#FF8000", "now"}},
        {"a colour run touching words joins them", "a^00FF00b^000000c", {"a", "+b#00FF00", "+c"}},
        {"a colour run without its end runs to the next piece",
         "x ^0000FFblue sky<b>y<\\end>",
         {"x", "blue sky#0000FF", "+y"}},
        {"an empty colour run makes no piece", "a ^FF0000^000000 b", {"a", "b"}},
        {"a marked piece keeps its blanks and reads its markup",
         "see <link=\"jelly\">Red Jelly<\\end>s now",
         {"see", "Red Jelly#0A0AFF", "+s", "now"}},
        {"a marked piece without its end marker takes the rest",
         "<color= 102030>tail text",
         {"tail text#102030"}},
        {"line feeds are pieces of their own", "ab\ncd", {"ab", "\n", "cd"}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        SetText(c.text);
        EXPECT_EQ(Pieces(), c.pieces) << c.name;
        for (const UIString* piece : m_viewer->GetPieces()) {
            EXPECT_EQ(piece->m_parent, m_viewer) << c.name;
            EXPECT_EQ(piece->m_isShown, 0) << c.name;  // until drawn
        }
    }
}

TEST_F(UITextViewEXTest, PiecesFlowIntoLinesOfTheViewerWidth) {
    struct Case {
        const char* name;
        std::string text;
        std::string lines;
    };
    // Ten characters are 60 pixels and take 65 with the gap of 5. Two such words use 130 of 200
    // and leave 70; a third would leave 5, under the 15 needed, so it opens the next line.
    const std::string ten(10, 'w');
    const std::string wide(40, 'x');  // 240 pixels: wider than the viewer
    // A line feed is the first piece of the line it starts, not the last of the one it ends, so
    // two in a row give a line that holds just the feed.
    const Case cases[] = {
        {"short words share a line", "aaaa bbbb cccc", "[aaaa bbbb cccc]"},
        // Each 60-pixel word takes 65; a third would leave less than 15.
        {"a line holds what leaves 15 pixels", ten + " " + ten + " " + ten,
         "[wwwwwwwwww wwwwwwwwww][wwwwwwwwww]"},
        {"a line feed starts a line", "ab\ncd", "[ab][| cd]"},
        {"two line feeds leave an empty line", "a\n\nb", "[a][|][| b]"},
        {"a too wide piece stands alone", wide + " ab", "[" + wide + "][ab]"},
        {"after a short one too", "ab " + wide, "[ab][" + wide + "]"},
    };
    for (const Case& c : cases) {
        SetText(c.text);
        EXPECT_EQ(Lines(), c.lines) << c.name;
    }
}

TEST_F(UITextViewEXTest, PiecesAreDrawnSideBySideJoinedAndIconsRaised) {
    ITEM_DESC desc;
    desc.unidentifiedResName = "potion";
    SetItemDesc(501, desc);
    WriteInterfaceBitmap("item/potion.bmp", 24, 24, 0xFF20C020);
    // "a" is 6 wide plus the gap of 5, so Jelly starts at 11, and its 30 pixels end at 41, where
    // the joined "s" stands. Potion takes 24 for the icon and 36 for its text, so "ok" comes at 60
    // + 5 = 65. The second line lies at 7 + 21 = 28, and the raised item piece at 21.
    SetText("a <link=\"jelly\">Jelly<\\end>s\n<image=\"501\">Potion<\\end> ok");
    Draw(*m_viewer);
    // "s" follows "Jelly" without the gap; the item piece rises 7 pixels.
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"a@0,7", "Jelly@11,7", "s@41,7", "Potion@0,21", "ok@65,28"}));
    // Item descriptions are held outside the fixture, so 501 is taken out again. The draw log
    // below writes blue first: the link colour 0A0AFF reads FF0A0A there.
    ClearItemDescs();
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"a@0,0#000000", "Jelly@0,0#FF0A0A", "s@0,0#000000",
                                                         "Potion@24,7#000000", "ok@0,0#000000"}));
    // The line feed is a piece too, at index 3, though it is not among the shown ones; Potion is
    // therefore index 4.
    const UIString& potion = *m_viewer->GetPieces()[4];
    EXPECT_EQ(potion.m_image, "501");
    EXPECT_EQ(Pixel(potion, 12, 12), 0xFF20C020u);

    // A click on the link piece, routed by the window manager, opens the monster window.
    int32_t x = 0;
    int32_t y = 0;
    m_viewer->GetPieces()[1]->GetGlobalCoor(x, y);
    Click(x + 3, y + 3);
    EXPECT_NE(g_windowMgr.GetWindow(201), nullptr);
}

TEST_F(UITextViewEXTest, ScrollingMovesByLayoutLines) {
    SetText("l0\nl1\nl2\nl3\nl4\nl5\nl6\nl7\nl8\nl9");
    // Ten words and nine feeds are nineteen pieces but ten layout lines; the item count and the
    // scroll range go by lines.
    EXPECT_EQ(m_viewer->GetItemCount(), 10);
    EXPECT_EQ(m_viewer->m_scrollable, 1);
    EXPECT_EQ(m_viewer->m_vertScrollBar->m_maximum, 6);  // 10 lines, 4 in view
    struct Step {
        int32_t message;
        intptr_t amount;
        int32_t moved;
        int32_t top;
    };
    // The steps build on each other, as each starts from the top line the last one left. The reply
    // is the distance really moved: message 10 goes 3 lines from 2 but just 1 from 5, where the
    // end at 6 stops it, and -9 from 2 gives -2.
    const Step steps[] = {
        {7, 2, 2, 2},   {10, 0, 3, 5}, {10, 0, 1, 6},  {19, 0, 0, 6},
        {18, 0, -1, 5}, {9, 0, -3, 2}, {7, -9, -2, 0},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(m_viewer->SendMsg(nullptr, s.message, s.amount), s.moved) << s.message;
        EXPECT_EQ(m_viewer->m_topLine, s.top) << s.message;
        EXPECT_EQ(m_viewer->m_vertScrollBar->m_pos, s.top) << s.message;
    }
    // A wheel step back over the viewer scrolls three lines on.
    Frame({Move(60 + 150, 50 + 40), Wheel(-120)});
    EXPECT_EQ(m_viewer->m_topLine, 3);
    Draw(*m_viewer);
    // Lines above the top are hidden; the top line is drawn at 7.
    const std::vector<std::string> shown = Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "l3@0,7");
    EXPECT_EQ(shown[1], "l4@0,28");

    // A shorter text keeps the view within its lines.
    SetText("one\ntwo");
    EXPECT_EQ(m_viewer->m_topLine, 0);
    EXPECT_EQ(m_viewer->m_scrollable, 0);
    EXPECT_EQ(m_viewer->SendMsg(nullptr, 19), 0);
    EXPECT_EQ(m_viewer->m_topLine, 0);

    m_viewer->ClearItems();
    EXPECT_TRUE(m_viewer->GetPieces().empty());
    EXPECT_EQ(m_viewer->GetItemCount(), 0);
    // Pieces are children of the viewer, so clearing has to take them out of the child list as
    // well as the piece list; other children may remain.
    for (const UIWindow* child : m_viewer->GetChildren())
        EXPECT_EQ(dynamic_cast<const UIString*>(child), nullptr);
}

}  // namespace
