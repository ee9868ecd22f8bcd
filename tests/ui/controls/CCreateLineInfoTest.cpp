#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "data/ItemDesc.h"
#include "ui/controls/CCreateLineInfo.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/LineCutterUIText.h"
#include "ui/controls/UITextButton.h"

namespace {

// The fake rasterizer measures 6 pixels a character (one or two bytes) and
// the font height as the text height.
class CCreateLineInfoTest : public controltest::ControlTest {
protected:
    static constexpr int32_t kLineGap = 2;

    CCreateLineInfoTest() {
        m_owner.Create(300, 100);
        ITEM_DESC potion;
        potion.identifiedDisplayName = "Red Potion";
        SetItemDesc(501, potion);
    }
    ~CCreateLineInfoTest() override {
        ClearItemDescs();
        for (const CCreateLineInfo::Line& line : m_lines) {
            for (UIWindow* window : line) window->DeleteThis(1);
        }
    }

    // Lays the text out and keeps the windows until the end of the test.
    const std::vector<CCreateLineInfo::Line>& Layout(const char* text, int32_t width, uint16_t styleWord = 0,
                                                     bool outlined = false) {
        CCreateLineInfo layout(&m_owner, text, width, kLineGap, 0x000000, 12, styleWord, outlined, 0xFFFFFF);
        std::vector<CCreateLineInfo::Line> lines;
        layout.TakeLines(lines);
        for (CCreateLineInfo::Line& line : lines) m_lines.push_back(line);
        m_lastLines = std::move(lines);
        return m_lastLines;
    }

    // Every window as "text@x,y" ("<caption>@x,y" for a link button); lines
    // joined by " / ", an empty line as "-".
    static std::string Places(const std::vector<CCreateLineInfo::Line>& lines) {
        std::string all;
        for (const CCreateLineInfo::Line& line : lines) {
            if (!all.empty()) all += " / ";
            if (line.empty()) all += "-";
            for (size_t i = 0; i < line.size(); ++i) {
                if (i > 0) all += " ";
                all +=
                    Name(*line[i]) + "@" + std::to_string(line[i]->m_x) + "," + std::to_string(line[i]->m_y);
            }
        }
        return all;
    }
    // Every text window as "text:colour/height" with "b" and "i" for bold
    // and italic, the colour as 0xBBGGRR; joined by " | ".
    static std::string Styles(const std::vector<CCreateLineInfo::Line>& lines) {
        std::string all;
        for (const CCreateLineInfo::Line& line : lines) {
            for (const UIWindow* window : line) {
                const auto* text = dynamic_cast<const LineCutter::UIText*>(window);
                if (text == nullptr) continue;
                char colour[16];
                std::snprintf(colour, sizeof colour, "%06X", text->m_colour);
                if (!all.empty()) all += " | ";
                all += text->m_text + ":" + colour + "/" + std::to_string(text->m_fontHeight) +
                       (text->m_bold != 0 ? "b" : "") + (text->m_italic != 0 ? "i" : "");
            }
        }
        return all;
    }
    static std::string Name(const UIWindow& window) {
        if (const auto* button = dynamic_cast<const UITextButton*>(&window))
            return "<" + button->m_caption + ">";
        return dynamic_cast<const LineCutter::UIText&>(window).m_text;
    }
    static std::vector<const UITextButton*> Buttons(const std::vector<CCreateLineInfo::Line>& lines) {
        std::vector<const UITextButton*> buttons;
        for (const CCreateLineInfo::Line& line : lines) {
            for (const UIWindow* window : line) {
                if (const auto* button = dynamic_cast<const UITextButton*>(window)) buttons.push_back(button);
            }
        }
        return buttons;
    }

    UIWindow m_owner;
    std::vector<CCreateLineInfo::Line> m_lines;
    std::vector<CCreateLineInfo::Line> m_lastLines;
};

TEST_F(CCreateLineInfoTest, WordsWrapAtTheWidthAndLinesShareTheirBottomEdge) {
    struct Case {
        const char* text;
        int32_t width;
        const char* places;
    };
    const Case cases[] = {
        {"one two three", 60, "one @0,0 two @24,0 / three@0,14"},
        // A word that ends exactly at the width stays on the line.
        {"abcd efghi", 60, "abcd @0,0 efghi@30,0"},
        {"abcde fghij", 60, "abcde @0,0 / fghij@0,14"},
        {"a\nb", 60, "a@0,0 / b@0,14"},
        {"a\\nb", 60, "a@0,0 / b@0,14"},
        {"a\r\nb", 60, "a@0,0 / b@0,14"},
        {"a\n b", 60, "a@0,0 /  @0,14 b@6,14"},
        {"  lead", 60, "  @0,0 lead@12,0"},
        // A word wider than the width fills the line, the rest takes whole lines.
        {"xy abcdefghijklmn", 60, "xy @0,0 abcdefg@18,0 / hijklmn@0,14"},
        {"abcdefghijklmnopqrstuvwxy", 60, "abcdefghij@0,0 / klmnopqrst@0,14 / uvwxy@0,28"},
        // Double-byte characters are never split.
        {"x 가나다라마바사아자차카타", 60, "x @0,0 가나다라마바사아@12,0 / 자차카타@0,14"},
        {"가나다 라마", 60, "가나다 @0,0 라마@24,0"},
        // A character wider than the whole width still takes a line of its own.
        {"ab", 4, "- / a@0,2 / b@0,16"},
        {"<FONT SIZE=20>big</FONT> small", 120, "big @0,0 small@24,8"},
        // The item-id marker puts the item's name on a line of its own; the
        // whole run of hexadecimal characters belongs to the marker.
        {"^nItemID^501 rest", 60, "- / Red Potion@0,2 /  @0,16 rest@6,16"},
        {"^nItemID^501bad end", 60, "- / Red Potion@0,2 /  @0,16 end@6,16"},
        {"say ^nItemID^77", 60, "say @0,0 /  @0,14 / -"},
        {"^nItemID^ x", 120, "^nItemID^ @0,0 x@60,0"},
        // Message references are expanded and placed as one run.
        {"say <MSG>4000</MSG>!", 200, "say @0,0 NO MSG : 4000@24,0 !@102,0"},
        {"", 60, "-"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(Places(Layout(test.text, test.width)), test.places);
    }
}

TEST_F(CCreateLineInfoTest, ColourSizeBoldAndItalicSwitchesGiveEachRunItsStyle) {
    struct Case {
        const char* text;
        uint16_t styleWord;
        const char* styles;
    };
    const Case cases[] = {
        // A colour code changes the colour to return to as well.
        {"^FF0000red <FONT COLOR=00FF00>green</FONT> after", 0,
         "red :0000FF/12 | green :00FF00/12 | after:0000FF/12"},
        {"<font color=00FF00>g</font>h", 0, "g:00FF00/12 | h:000000/12"},
        {"<FONT SIZE=14 COLOR=0000FF>a</FONT>b", 0, "a:FF0000/14 | b:000000/12"},
        {"<B><B>x</B>y</B>z", 0, "xy:000000/12b | z:000000/12"},
        {"</B>a<B>b<B>c", 0, "ab:000000/12 | c:000000/12b"},
        {"<I>it</I> no", 0, "it :000000/12i | no:000000/12"},
        {"a</B>b", 0x0001, "a:000000/12b | b:000000/12"},
        {"a</I>b", 0x0100, "a:000000/12i | b:000000/12"},
        // A font tag without attributes pushes nothing: the closing tag after
        // it removes the entry before.
        {"<FONT SIZE=16>a<FONT>b</FONT>c</FONT>d", 0, "ab:000000/16 | c:000000/12 | d:000000/12"},
        {"<FONT SIZE=20>a<FONT SIZE=0>b</FONT>c</FONT>d", 0,
         "a:000000/20 | b:000000/20 | c:000000/20 | d:000000/12"},
        {"<FONT SIZE=99999>a", 0, "a:000000/512"},
        {"<FONT COLOR=\"FF0000\">q", 0, "q:000000/12"},
        // Only six hexadecimal digits make a colour code.
        {"^GG0000x ^+12345y", 0, "^GG0000x :000000/12 | ^+12345y:000000/12"},
        {"<X>a <url>b</url>", 0, "<X>a :000000/12 | <url>b</url>:000000/12"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(Styles(Layout(test.text, 200, test.styleWord)), test.styles);
    }
}

TEST_F(CCreateLineInfoTest, LinkSpansBecomeButtonsCarryingTheirArguments) {
    struct Case {
        const char* text;
        int32_t width;
        const char* places;
        std::vector<std::string> arguments;  // of the first button
    };
    const Case cases[] = {
        {"go <URL>site<INFO>http://a.example</INFO></URL> now",
         120,
         "go @0,2 <site>@18,0  @43,2 now@49,2",
         {"http://a.example"}},
        {"<ITEM>apple<INFO>512,3</INFO></ITEM>", 120, "<apple>@0,0", {"512", "3"}},
        {"<NAVI>go<INFO>prt,1,2,</INFO></NAVI>", 120, "<go>@0,0", {"prt", "1", "2", ""}},
        {"<URL>go<INFO></INFO></URL>", 120, "<go>@0,0", {""}},
        {"<TIPBOX>^FF0000tip<INFO>7</INFO></TIPBOX>", 120, "<tip>@0,0", {"7"}},
        // A link wider than the width: each piece starts a line of its own.
        {"ab <QUEST>abcdefghijklmn<INFO>9</INFO></QUEST>",
         60,
         "ab @0,0 / <abcdefghij>@0,14 / <klmn>@0,30",
         {"9"}},
        {"ab <QUEST>cd<INFO>9</INFO></QUEST> <QUEST>efghijk<INFO>8</INFO></QUEST>",
         60,
         "ab @0,2 <cd>@18,0  @31,2 / <efghijk>@0,16",
         {"9"}},
        // Spans that show nothing.
        {"<URL>go</URL>", 120, "-", {}},
        {"<ITEM><INFO>1</INFO></ITEM>", 120, "-", {}},
        {"a <ITEML>0001x</ITEML>b <NAVIL>prt 0a0b</NAVIL>c", 60, "a @0,0 b @12,0 c@24,0", {}},
        // Without its closing tag a span is plain text.
        {"<URL>go<INFO>x</INFO>", 200, "<URL>go<INFO>x</INFO>@0,0", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        const auto& lines = Layout(test.text, test.width);
        EXPECT_EQ(Places(lines), test.places);
        const std::vector<const UITextButton*> buttons = Buttons(lines);
        if (test.arguments.empty()) {
            EXPECT_TRUE(buttons.empty());
        } else {
            ASSERT_FALSE(buttons.empty());
            EXPECT_EQ(buttons[0]->m_linkArgs, test.arguments);
        }
    }
}

TEST_F(CCreateLineInfoTest, LinkButtonsTakeTheKindAsIdAndTheColoursOfTheirKind) {
    struct Case {
        const char* text;
        int32_t id;
        uint32_t normal;
        uint32_t hover;
    };
    const Case cases[] = {
        {"<URL>w<INFO>http://a</INFO></URL>", 422, 0xE6A300, 0xEFB700},
        {"<NAVI>n<INFO>prt,1,2</INFO></NAVI>", 423, 0xF4934A, 0xFF7864},
        {"<ITEM>i<INFO>501,0</INFO></ITEM>", 449, 0xF4934A, 0xFF7864},
        {"<TIPBOX>t<INFO>3</INFO></TIPBOX>", 502, 0xF4934A, 0xFF7864},
        {"<QUEST>q<INFO>4</INFO></QUEST>", 524, 0xF4934A, 0xFF7864},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        const std::vector<const UITextButton*> buttons = Buttons(Layout(test.text, 120));
        ASSERT_EQ(buttons.size(), 1u);
        const UITextButton& button = *buttons[0];
        EXPECT_EQ(button.m_id, test.id);
        EXPECT_EQ(button.m_normalColour, test.normal);
        EXPECT_EQ(button.m_hoverColour, test.hover);
        EXPECT_TRUE(button.m_underlined);
        EXPECT_FALSE(button.m_outlined);
        EXPECT_EQ(button.m_fontHeight, 12);
        // The measured width + 1, the height of a 12-pixel caption.
        EXPECT_EQ(button.m_width, 7);
        EXPECT_EQ(button.m_height, 14);
        EXPECT_EQ(button.GetParent(), nullptr);
    }
}

TEST_F(CCreateLineInfoTest, OutlinedRunsAreTwoPixelsLargerAndDrawnInside) {
    const auto& lines = Layout("ab cd", 200, 0, true);
    EXPECT_EQ(Places(lines), "ab @0,0 cd@20,0");
    auto& first = dynamic_cast<LineCutter::UIText&>(*lines[0][0]);
    EXPECT_EQ(first.m_width, 3 * 6 + 2);
    EXPECT_EQ(first.m_height, 12 + 2);
    EXPECT_EQ(first.m_outlineColour, 0xFFFFFFu);
    TakeTextDraws();
    Draw(first);
    // Four copies in the outline colour around (1, 1), then the text.
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"ab @0,1#FFFFFF", "ab @2,1#FFFFFF", "ab @1,0#FFFFFF",
                                                         "ab @1,2#FFFFFF", "ab @1,1#000000"}));
    EXPECT_EQ(Pixel(first, 0, 0), controltest::kKey);
}

TEST_F(CCreateLineInfoTest, PlainRunsDrawTheirTextAtTheTopLeftInTheirColour) {
    const auto& lines = Layout("^00FF00green", 200);
    auto& run = dynamic_cast<LineCutter::UIText&>(*lines[0][0]);
    EXPECT_EQ(run.m_width, 30);
    EXPECT_EQ(run.m_height, 12);
    TakeTextDraws();
    Draw(run);
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"green@0,0#00FF00"}));
}

TEST_F(CCreateLineInfoTest, WithoutAnOwnerOrATextNothingIsLaidOut) {
    std::vector<CCreateLineInfo::Line> lines(1);
    CCreateLineInfo noOwner(nullptr, "text", 100, 2, 0, 12, 0, false, 0);
    noOwner.TakeLines(lines);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(noOwner.GetSegments().empty());
    CCreateLineInfo noText(&m_owner, nullptr, 100, 2, 0, 12, 0, false, 0);
    lines.resize(1);
    noText.TakeLines(lines);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
