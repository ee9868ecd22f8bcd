/*
 * Tests the multi-line edit and its mail and post variants: line division, caret movement,
 * scrolling, link buttons, length limits and drawing. With the focus, text and selection are held
 * by the fixture's language object, and drawing brings the edit's lines, caret place and buttons
 * up to date. Tests therefore change text, caret or view, draw, and then read the edit's fields or
 * the texts given to the fake font. Caret positions are byte offsets: a double-byte character and
 * a CR LF each take two. The edit is 10 pixels in from the form's corner, and its text starts 3
 * pixels further in.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "platform/CodePage.h"
#include "support/PngImage.h"
#include "support/SourceTree.h"
#include "ui/CTagMgr.h"
#include "ui/controls/EditCtrlFixture.h"
#include "ui/controls/UIEditCtrl3.h"
#include "ui/controls/UIItemTagButton.h"
#include "ui/controls/UINaviLinkButton.h"
#include "ui/controls/UIQuoroEditCtrl3.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITwitterEditCtrl3.h"

namespace {

using edittest::Utf8;

// "한" in code page 949 (the tests are compiled in the game's code page).
const std::string kHan = "한";

std::string Repeat(const std::string& part, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += part;
    return text;
}

// Nothing goes between the lines, because each keeps its own CR LF. The result equals the source
// text exactly when the division lost and doubled no byte.
std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line;
    return text;
}

// Multi-line edits in the form window. Characters measure 6 pixels, so a
// control 66 pixels wide holds 10 characters on a line (60 pixels) and one
// 42 pixels high shows 3 lines of 14.
class UIEditCtrl3Test : public edittest::EditCtrlTest {
protected:
    static constexpr int32_t kWide = 66;

    // SwordLink writes to the shared item table, which would otherwise carry its names into later
    // tests.
    void TearDown() override { ClearItemDescs(); }

    UIEditCtrl3* AddMultiLine(int32_t w = kWide, int32_t h = 98) {
        auto* edit = AddEdit<UIEditCtrl3>(10, 10, w, h);
        edit->m_fixedStart = 1;
        return edit;
    }
    // Focus, text and caret, then one draw so that the layout is known.
    UIEditCtrl3* Focused(const std::string& text, int caret, int32_t h = 98) {
        UIEditCtrl3* edit = AddMultiLine(kWide, h);
        // The click comes first so that the text set next reaches the language object. The
        // selection has to follow the text, since its offsets refer to it.
        edit->OnLBtnDown(1, 1);
        edit->SetText(text.c_str());
        m_language->SetSelection(caret, caret);
        Draw(*edit);
        return edit;
    }
    // Draws in the caret's shown phase, as the view follows the caret only then.
    void Draw(UIEditCtrl3& edit) {
        CaretPhase(true);
        edit.OnDraw();
    }
    void Press(UIEditCtrl3& edit, uint32_t key, bool shift = false) {
        Key(key, shift);
        Draw(edit);
    }
    // The selection's second offset; without a selection both offsets are the same.
    int Caret() const { return LanguageSelection().second; }

    // An item link to item 1201, which the item table names `name`.
    static std::string SwordLink(const char* name) {
        // The name is put into the item table, not into the link's record. A second call with
        // another name would rename item 1201 for earlier links as well.
        ITEM_DESC desc;
        desc.identifiedDisplayName = name;
        SetItemDesc(1201, desc);
        ITEM_RECORD sword;
        sword.SetItemId(1201);
        sword.m_type = 4;
        return "<ITEML>" + CTagMgr::BuildItemLinkBody(sword) + "</ITEML>";
    }
    // The texts the fake font drew since `from`, with their places.
    struct Run {
        int32_t x;
        int32_t y;
        std::string text;
        bool operator==(const Run&) const = default;
    };
    // Counts the children rather than m_tagButtonRows, so a button dropped from the rows but left
    // in the control is noticed.
    static int TagButtonCount(const UIEditCtrl3& edit) {
        int count = 0;
        for (const UIWindow* child : edit.GetChildren())
            count += child->m_id == UIItemTagButton::kWindowId ? 1 : 0;
        return count;
    }
    static testkit::RgbaImage EditImage(const UIWindow& window) {
        testkit::RgbaImage image;
        image.width = window.m_width;
        image.height = window.m_height;
        const CDCBitmap* surface = window.GetSurface();
        // Copies the surface as one block, which requires its rows to be exactly as wide as the
        // window.
        image.pixels.assign(surface->GetPixels(), surface->GetPixels() + image.width * image.height);
        return image;
    }
    // `from` is the size of the record before a draw, so the result holds just what came after.
    // Characters beyond ASCII become '?', enough to compare places and plain text.
    std::vector<Run> DrawnRuns(size_t from = 0) const {
        std::vector<Run> runs;
        for (size_t i = from; i < m_rasterizer.draws.size(); ++i) {
            const testkit::FakeTextDraw& draw = m_rasterizer.draws[i];
            std::string text;
            for (const char16_t c : draw.text) text += c < 0x80 ? static_cast<char>(c) : '?';
            runs.push_back({draw.x, draw.y, text});
        }
        return runs;
    }
};

// ---- dividing into lines ----

struct DivisionCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
    // One flag per line: true if the line ends in its own CR LF, false if it was wrapped or is the
    // end of the text.
    std::vector<bool> hardBreaks;
};

TEST_F(UIEditCtrl3Test, TextIsDividedByPixelWidthAtHardBreaksAndAroundBracketedNames) {
    // Ten characters fit on a line, and a double-byte one also measures 6 pixels: "a" and nine of
    // them fill 60 pixels with 19 bytes. In the moved-name case the cut would fall after "abcdefgh
    // <", so the name starts the next line; "<ijklmn> o" makes ten characters there and "pqrstu"
    // is left. "<abcdefghijk>" has 13 characters, fits on no line and is split like other text.
    const std::vector<DivisionCase> cases = {
        {"ten characters fit", "abcdefghij", {"abcdefghij"}, {false}},
        {"the eleventh wraps, no word wrap", "abcde ghijk", {"abcde ghij", "k"}, {false, false}},
        {"CR LF ends its line and stays in it", "ab\r\ncd", {"ab\r\n", "cd"}, {true, false}},
        {"a final CR LF", "ab\r\n", {"ab\r\n"}, {true}},
        {"empty lines", "\r\n\r\nx", {"\r\n", "\r\n", "x"}, {true, true, false}},
        {"double-byte characters stay whole",
         "a" + Repeat(kHan, 10),
         {"a" + Repeat(kHan, 9), kHan},
         {false, false}},
        {"a name split by the wrap moves whole", "abcdef <gh>", {"abcdef ", "<gh>"}, {false, false}},
        {"a moved name pushes the line's end on",
         "abcdefgh <ijklmn> opqrstu",
         {"abcdefgh ", "<ijklmn> o", "pqrstu"},
         {false, false, false}},
        {"a name wider than a line stays split", "<abcdefghijk>", {"<abcdefghi", "jk>"}, {false, false}},
        {"an open name before a hard break stays", "ab <c\r\nd>", {"ab <c\r\n", "d>"}, {true, false}},
        {"no closing bracket on the next line", "abcdefg <hij", {"abcdefg <h", "ij"}, {false, false}},
    };
    // One control serves the whole table, so lines left over from the previous text would show up
    // as well.
    UIEditCtrl3* edit = AddMultiLine();
    for (const DivisionCase& c : cases) {
        edit->SetText(c.text.c_str());
        Draw(*edit);
        EXPECT_EQ(edit->m_lines, c.lines) << c.name;
        EXPECT_EQ(edit->m_hardBreaks, c.hardBreaks) << c.name;
        EXPECT_EQ(Join(edit->m_lines), c.text) << c.name;
        EXPECT_EQ(edit->m_lineCount, static_cast<int32_t>(c.lines.size())) << c.name;
    }
}

TEST_F(UIEditCtrl3Test, LinesAreDrawnWithoutTheirBreaksOneLineHeightApart) {
    UIEditCtrl3* edit = AddMultiLine();
    edit->SetText("ab\r\ncdefghijklm\r\n\r\nz");
    const size_t before = m_rasterizer.draws.size();
    edit->OnDraw();
    const std::vector<Run> expected = {{3, 0, "ab"}, {3, 14, "cdefghijkl"}, {3, 28, "m"}, {3, 56, "z"}};
    EXPECT_EQ(DrawnRuns(before), expected);

    // The mail hosts draw their text one pixel lower.
    edit->m_id = UIEditCtrl3::kMailBodyId;
    const size_t again = m_rasterizer.draws.size();
    edit->OnDraw();
    ASSERT_FALSE(DrawnRuns(again).empty());
    EXPECT_EQ(DrawnRuns(again).front(), (Run{3, 1, "ab"}));
}

TEST_F(UIEditCtrl3Test, AnEmptyControlShowsItsCaretWithoutTheFocus) {
    UIEditCtrl3* edit = AddMultiLine();
    CaretPhase(true);
    size_t before = m_rasterizer.draws.size();
    edit->OnDraw();
    // The caret is drawn as a "|" two pixels left of its text position: 3 - 2 = 1.
    EXPECT_EQ(DrawnRuns(before), (std::vector<Run>{{1, 0, "|"}}));
    CaretPhase(false);
    before = m_rasterizer.draws.size();
    edit->OnDraw();
    EXPECT_TRUE(DrawnRuns(before).empty());
}

// ---- caret movement ----

struct MoveCase {
    const char* name;
    std::string text;
    // A byte offset into the text, like the expected carets.
    int start;
    std::vector<uint32_t> keys;
    std::vector<int> carets;  // after each key
};

TEST_F(UIEditCtrl3Test, KeysMoveTheCaretBetweenLinesAndOverLineBreaks) {
    using namespace platform;
    // Up and down keep the horizontal place. From 3, down gives 10 + 3 = 13. From 8 the second
    // line has just six characters, so the caret stops at 16, yet up returns to 8 because the
    // wanted column is remembered. Pixels decide, not bytes: 3 is at 18 pixels, which is three
    // double-byte characters into the next line, 10 + 6 = 16.
    const std::vector<MoveCase> cases = {
        {"down and back up", "abcdefghijklmnop", 3, {VK_DOWN, VK_UP}, {13, 3}},
        {"down onto a shorter line and back", "abcdefghijklmnop", 8, {VK_DOWN, VK_UP}, {16, 8}},
        {"up onto a short hard-break line stops before its break", "ab\r\nabcdefgh", 10, {VK_UP}, {2}},
        {"up and down again from a short line",
         "abcdefghij\r\nab\r\nabcdefghij",
         14,
         {VK_UP, VK_DOWN},
         {2, 14}},
        {"up on the first line does nothing", "abcdefghijklm", 4, {VK_UP}, {4}},
        {"down on the last line does nothing", "abcdefghijklm", 12, {VK_DOWN}, {12}},
        {"down on one hard-break line goes after it", "abc\r\n", 1, {VK_DOWN}, {5}},
        {"end and home on a hard-break line", "abc\r\ndef", 1, {VK_END, VK_HOME}, {3, 0}},
        {"end and home on a wrapped line", "abcdefghijklm", 12, {VK_HOME, VK_END}, {10, 13}},
        {"left steps over CR LF", "ab\r\ncd", 4, {VK_LEFT, VK_LEFT}, {2, 1}},
        {"right steps over CR LF", "ab\r\ncd", 1, {VK_RIGHT, VK_RIGHT}, {2, 4}},
        {"double-byte columns", Repeat(kHan, 10) + "ab", 21, {VK_UP, VK_DOWN}, {2, 21}},
        {"down to the nearer edge of a double-byte character",
         "abcdefghij" + Repeat(kHan, 5),
         3,
         {VK_DOWN},
         {16}},
    };
    for (const MoveCase& c : cases) {
        // The edit of the previous case has been removed from the form. The focus is dropped
        // before the new edit takes it with its click.
        g_windowMgr.SetFocusEdit(nullptr);
        UIEditCtrl3* edit = Focused(c.text, c.start);
        ASSERT_EQ(c.keys.size(), c.carets.size()) << c.name;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            Press(*edit, c.keys[i]);
            EXPECT_EQ(Caret(), c.carets[i]) << c.name << ", key " << i;
        }
        // Moving the caret must leave the text untouched.
        EXPECT_EQ(m_language->GetText(), c.text) << c.name;
        m_form->RemoveChild(edit, 1);
    }
}

// At a wrap one offset has two places: 10 is both the end of the first line and the start of the
// second. The offset alone cannot tell them apart, so the line and the x are checked.
TEST_F(UIEditCtrl3Test, TheCaretShowsOnTheLineItMovedTo) {
    using namespace platform;
    struct ShownCase {
        const char* name;
        std::string text;
        int start;
        uint32_t key;
        int32_t line;
        int32_t caretX;
    };
    const std::vector<ShownCase> cases = {
        {"down from column 0 of a wrapped line", "abcdefghijklm", 0, VK_DOWN, 1, 0},
        {"end of a wrapped line stays on it", "abcdefghijklm", 2, VK_END, 0, 60},
        {"home on the second part of a wrapped line", "abcdefghijklm", 12, VK_HOME, 1, 0},
        {"up onto the end of a wrapped line", "abcdefghijklmnopqrstuvwxyz0123", 30, VK_UP, 1, 60},
    };
    for (const ShownCase& c : cases) {
        g_windowMgr.SetFocusEdit(nullptr);
        UIEditCtrl3* edit = Focused(c.text, c.start);
        Press(*edit, c.key);
        EXPECT_EQ(edit->m_textY, c.line) << c.name;
        EXPECT_EQ(edit->m_caretX, c.caretX) << c.name;
        m_form->RemoveChild(edit, 1);
    }
}

TEST_F(UIEditCtrl3Test, EnterStartsAnEmptyLineThatBackspaceTakesBackInOneKeystroke) {
    UIEditCtrl3* edit = Focused("", 0);
    Type("ab");
    Draw(*edit);
    Key(platform::VK_RETURN);
    Draw(*edit);
    EXPECT_EQ(m_language->GetText(), "ab\r\n");
    // Enter inserts two bytes, so the caret goes from 2 to 4.
    EXPECT_EQ(Caret(), 4);
    // The caret stands at column 0 of the empty line after the break.
    EXPECT_EQ(edit->m_textY, 1);
    EXPECT_EQ(edit->m_caretX, 0);
    EXPECT_EQ(edit->m_caretColumn, 0);

    Type("cd");
    Draw(*edit);
    Key(platform::VK_HOME);
    Draw(*edit);
    ASSERT_EQ(Caret(), 4);
    // The caret is right behind the break, and CR and LF go together: 4 becomes 2. Taking one byte
    // would leave a lone CR.
    Backspace();
    Draw(*edit);
    EXPECT_EQ(m_language->GetText(), "abcd");
    EXPECT_EQ(Caret(), 2);
}

TEST_F(UIEditCtrl3Test, DeleteAndASelectedBackspaceLeaveNoHalfLineBreak) {
    UIEditCtrl3* edit = Focused("ab\r\ncd", 2);
    // The caret stands before the CR, and one Delete removes both bytes of the break.
    Press(*edit, platform::VK_DELETE);
    EXPECT_EQ(m_language->GetText(), "abcd");

    // A selection ending after a break: Backspace takes only the selection.
    edit->SetText("ab\r\ncd");
    m_language->SetSelection(1, 4);
    Draw(*edit);
    // The selection is "b", CR and LF. Although its end at 4 lies just behind a break, nothing in
    // front of the selection may go with it, so the "a" stays.
    Backspace();
    EXPECT_EQ(m_language->GetText(), "acd");
}

TEST_F(UIEditCtrl3Test, ShiftWithUpAndDownGrowsTheSelection) {
    UIEditCtrl3* edit = Focused("abcdefghijklmnop", 3);
    m_textInput.modifiers = {true, false};
    edit->SendMsg(nullptr, UIEditCtrl3::kMsgArrowDown);
    m_textInput.modifiers = {};
    // The anchor stays at 3 while the moving end goes one line down, 10 + 3 = 13.
    EXPECT_EQ(LanguageSelection(), std::make_pair(3, 13));
}

TEST_F(UIEditCtrl3Test, ViewModeHandsEnterToTheParentUnlessShiftIsHeld) {
    UIEditCtrl3* edit = Focused("ab", 2);
    edit->m_viewMode = true;
    // Without Shift the Enter adds no line break and reaches the parent with the edit as its
    // sender.
    Key(platform::VK_RETURN);
    EXPECT_EQ(m_language->GetText(), "ab");
    ASSERT_FALSE(m_form->received.empty());
    EXPECT_EQ(m_form->received.back().message, kWndMsgEnter);
    EXPECT_EQ(m_form->received.back().sender, edit);

    const size_t received = m_form->received.size();
    // For this Enter, Shift is held in the shared keyboard state, not in the text input's
    // modifiers. It is released right after the message so that it does not stay held for later
    // tests.
    platform::GetKeyboardState().SetKeyHeld(platform::VK_SHIFT, true);
    edit->SendMsg(nullptr, kWndMsgEnter);
    platform::GetKeyboardState().SetKeyHeld(platform::VK_SHIFT, false);
    EXPECT_EQ(m_language->GetText(), "ab\r\n");
    EXPECT_EQ(m_form->received.size(), received);
}

TEST_F(UIEditCtrl3Test, KeysAreHeldBackFromTheLanguageObject) {
    UIEditCtrl3* edit = Focused("abc", 3);
    EXPECT_EQ(edit->SendMsg(nullptr, UIEditCtrl::kMsgKeyDown, platform::VK_TAB, 0), UIEditCtrl::kKeyHeldBack);
    // Keys the control does not step itself reach the language object once.
    Press(*edit, platform::VK_LEFT);
    // Had Left been carried out twice, the caret would be at 1 and Delete would leave "ac".
    Key(platform::VK_DELETE);
    EXPECT_EQ(m_language->GetText(), "ab");
}

// ---- the view and the scroll bar ----

TEST_F(UIEditCtrl3Test, TheViewFollowsTheCaretAndTheBarShowsWhenLinesAreHidden) {
    // Four lines in a view of three.
    UIEditCtrl3* edit = AddMultiLine(kWide, 42);
    edit->SetText("a\r\nb\r\nc\r\nd");
    Draw(*edit);
    // One hidden line with the first line at the top: no bar.
    EXPECT_EQ(edit->m_lineCount, 4);
    EXPECT_EQ(edit->m_scrollBarShown, 0);
    EXPECT_EQ(edit->m_scrollBar->m_maximum, 0);

    edit->OnLBtnDown(1, 1);
    m_language->SetSelection(10, 10);
    Draw(*edit);
    EXPECT_EQ(edit->m_firstVisibleLine, 1);
    EXPECT_EQ(edit->m_scrollBarShown, 1);
    // The largest first line is the number of lines less those in view: 4 - 3.
    EXPECT_EQ(edit->m_scrollBar->m_maximum, 1);
    EXPECT_EQ(edit->m_scrollBar->m_pos, 1);

    // Up to the first line brings the view back to the top.
    for (int i = 0; i < 3; ++i) Press(*edit, platform::VK_UP);
    // Each line has one character and a break, so each step up takes three bytes: 10, 7, 4, 1.
    EXPECT_EQ(Caret(), 1);
    Draw(*edit);
    EXPECT_EQ(edit->m_firstVisibleLine, 0);
    EXPECT_EQ(edit->m_scrollBarShown, 0);
    // Down past the view scrolls it by one line.
    for (int i = 0; i < 3; ++i) Press(*edit, platform::VK_DOWN);
    EXPECT_EQ(Caret(), 10);
    EXPECT_EQ(edit->m_firstVisibleLine, 1);
}

TEST_F(UIEditCtrl3Test, TheWheelScrollsThreeLinesWithinTheRange) {
    struct WheelCase {
        int32_t first;
        int32_t delta;
        int32_t expectedFirst;
    };
    // Ten lines in a view of three: the first line runs from 0 to 7.
    const std::vector<WheelCase> cases = {
        {0, -120, 3}, {3, -120, 6}, {6, -120, 7}, {7, -120, 7}, {7, 120, 4}, {2, 120, 0}, {0, 120, 0},
    };
    // One wheel step of 120 moves three lines and is then clamped: 6 + 3 = 9 becomes 7, and 2 - 3
    // becomes 0.
    UIEditCtrl3* edit = AddMultiLine(kWide, 42);
    edit->SetText("0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9");
    Draw(*edit);
    ASSERT_EQ(edit->m_scrollBarShown, 1);
    for (const WheelCase& c : cases) {
        // Sets the starting line directly, so a case does not depend on the one before it.
        edit->m_firstVisibleLine = c.first;
        edit->OnWheel(c.delta);
        EXPECT_EQ(edit->m_firstVisibleLine, c.expectedFirst) << c.first << " " << c.delta;
        EXPECT_EQ(edit->m_scrollBar->m_pos, c.expectedFirst);
        EXPECT_TRUE(edit->m_userScrolled);
    }
    // The track pages by the view less one line and answers how far it went.
    edit->m_firstVisibleLine = 0;
    // Three lines in view less one make 2. Paging up answers with the sign reversed.
    EXPECT_EQ(edit->SendMsg(edit->m_scrollBar, UIScrollBar::kMsgPageDown), 2);
    EXPECT_EQ(edit->SendMsg(edit->m_scrollBar, UIScrollBar::kMsgPageUp), -2);

    // The scrolled view is drawn from its first line.
    edit->m_firstVisibleLine = 5;
    const size_t before = m_rasterizer.draws.size();
    edit->OnDraw();
    EXPECT_EQ(DrawnRuns(before), (std::vector<Run>{{3, 0, "5"}, {3, 14, "6"}, {3, 28, "7"}}));
}

TEST_F(UIEditCtrl3Test, AShownBarNarrowsTheLines) {
    UIEditCtrl3* edit = AddMultiLine(kWide, 42);
    const std::string text = "abcdefghij\r\n1\r\n2\r\n3\r\n4";
    edit->SetText(text.c_str());
    Draw(*edit);
    ASSERT_EQ(edit->m_scrollBarShown, 1);
    // Divides the text again now that the bar is shown, so that its width is taken off the lines.
    Draw(*edit);
    // 66 less the bar's 13 and 3: eight characters.
    EXPECT_EQ(edit->m_lines.front(), "abcdefgh");
    EXPECT_EQ(Join(edit->m_lines), text);
}

// ---- item links and shown text ----

TEST_F(UIEditCtrl3Test, AnItemLinkShowsItsNameInBracketsWithATagButtonOverIt) {
    UIEditCtrl3* edit = AddMultiLine(120);
    const std::string link = SwordLink("Sword");
    edit->SetText(("abc" + link + "de").c_str());
    // GetText returns the shown name in brackets, not the link markup.
    EXPECT_EQ(std::string(edit->GetText()), "abc<Sword>de");
    ASSERT_EQ(edit->m_tagButtonRows.size(), 1u);
    ASSERT_EQ(edit->m_tagButtonRows[0].size(), 1u);
    UIItemTagButton* button = edit->m_tagButtonRows[0][0];
    EXPECT_EQ(button->m_id, UIItemTagButton::kWindowId);
    EXPECT_EQ(button->m_lineIndex, 0);
    // Three characters of 6 pixels precede the name. The offset is measured from the start of the
    // line's text and leaves out the margin.
    EXPECT_EQ(button->m_xOffset, 18);
    EXPECT_EQ(button->m_toolTip, "Sword");
    EXPECT_EQ(button->m_item.GetDisplayName(), "Sword");
    EXPECT_EQ(button->GetParent(), edit);

    Draw(*edit);
    // Over the name: the text starts at 3, the button one pixel before the name.
    EXPECT_EQ(button->m_x, 3 - 1 + 18);
    EXPECT_EQ(button->m_y, 0);

    // A new text takes the buttons of the old one away.
    edit->SetText(("x" + link).c_str());
    ASSERT_EQ(edit->m_tagButtonRows.size(), 1u);
    ASSERT_EQ(edit->m_tagButtonRows[0].size(), 1u);
    EXPECT_EQ(edit->m_tagButtonRows[0][0]->m_xOffset, 6);
    EXPECT_EQ(TagButtonCount(*edit), 1);
}

TEST_F(UIEditCtrl3Test, TagButtonsFollowTheirLinesAndLeaveTheView) {
    UIEditCtrl3* edit = AddMultiLine(kWide, 42);
    // Names on lines 1 and 4 of a view of three.
    const std::string text = "a\r\nb" + SwordLink("Axe") + "\r\nc\r\nd\r\n" + SwordLink("Axe");
    edit->SetText(text.c_str());
    EXPECT_EQ(std::string(edit->GetText()), "a\r\nb<Axe>\r\nc\r\nd\r\n<Axe>");
    std::vector<UIItemTagButton*> buttons;
    // Flattens the rows, so the checks depend on each button's own line index and not on how the
    // rows are grouped.
    for (const auto& row : edit->m_tagButtonRows) buttons.insert(buttons.end(), row.begin(), row.end());
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->m_lineIndex, 1);
    EXPECT_EQ(buttons[1]->m_lineIndex, 4);

    edit->m_firstVisibleLine = 0;
    Draw(*edit);
    EXPECT_EQ(std::make_pair(buttons[0]->m_x, buttons[0]->m_y), std::make_pair(3 - 1 + 6, 14));
    // A button whose line is out of view is parked at (-100, -100) instead of being removed, so it
    // can come back when the view moves.
    EXPECT_EQ(std::make_pair(buttons[1]->m_x, buttons[1]->m_y), std::make_pair(-100, -100));
    edit->SendMsg(edit->m_scrollBar, UIScrollBar::kMsgScrollVertical, 2);
    Draw(*edit);
    EXPECT_EQ(std::make_pair(buttons[0]->m_x, buttons[0]->m_y), std::make_pair(-100, -100));
    EXPECT_EQ(std::make_pair(buttons[1]->m_x, buttons[1]->m_y), std::make_pair(2, 28));

    edit->SetTagButtonColour(0xD630A9);
    EXPECT_EQ(buttons[1]->m_textColour, 0xD630A9u);
    EXPECT_EQ(buttons[1]->m_hoverColour, 0xD630A9u);
    edit->ClearTagButtons();
    EXPECT_TRUE(edit->m_tagButtonRows.empty());
    EXPECT_EQ(edit->GetChildren().size(), 1u);  // the scroll bar
}

// A link is replaced by a name if both tags are there and the body between them can be read.
// Otherwise the text stays as given, tags included, and gets no button.
TEST_F(UIEditCtrl3Test, LinksThatCannotBeReadStayAsTheyAre) {
    const std::vector<std::string> texts = {
        "ab<ITEML>xyz</ITEML>",    // a body that does not read
        "ab<ITEML>open",           // no closing tag
        "ab</ITEML>",              // a closing tag alone
        "<ITEML><ITEML></ITEML>",  // an empty body
    };
    UIEditCtrl3* edit = AddMultiLine(200);
    for (const std::string& text : texts) {
        edit->SetText(text.c_str());
        EXPECT_EQ(std::string(edit->GetText()), text);
        EXPECT_EQ(TagButtonCount(*edit), 0) << text;
    }
}

TEST_F(UIEditCtrl3Test, ShownTextJoinsTheDrawnLinesAndEmptiesTheStore) {
    UIEditCtrl3* edit = AddMultiLine();
    edit->SetText("abcdefghijklm\r\nxy");
    Draw(*edit);
    // The wrap after "abcdefghij" adds nothing to the joined text, while the hard break is kept.
    EXPECT_EQ(edit->TakeShownText(), "abcdefghijklm\r\nxy");
    // The first call emptied the store, and no draw has filled it since.
    EXPECT_EQ(edit->TakeShownText(), "");
    // The text takes three lines: "abcdefghij", "klm" and "xy".
    EXPECT_EQ(edit->GetContentHeight(), 3 * 14);
}

TEST_F(UIEditCtrl3Test, ANavigationLinkButtonLiesOverItsNameOnItsLine) {
    // "<NAVIL>" + name + four base-62 coordinate characters: shown as "<prt 10,11>".
    const std::string link = "<NAVIL>prt0a0b</NAVIL>";
    UIEditCtrl3* edit = AddMultiLine(200, 28);
    edit->OnLBtnDown(1, 1);
    edit->SetText("ab\r\n");
    edit->SendMsg(nullptr, UIEditCtrl::kMsgInsertNaviLink, reinterpret_cast<intptr_t>(link.c_str()));
    // Two base-62 digits make one coordinate, with "a" worth 10: "0a" is 0 x 62 + 10 = 10 and "0b"
    // is 11.
    ASSERT_EQ(m_language->GetText(), "ab\r\n<prt 10,11>");
    ASSERT_EQ(edit->m_linkButtons.size(), 1u);
    auto* button = dynamic_cast<UINaviLinkButton*>(edit->m_linkButtons[0]);
    ASSERT_NE(button, nullptr);
    Draw(*edit);
    EXPECT_EQ(button->m_lineIndex, 1);
    EXPECT_EQ(std::make_pair(button->m_x, button->m_y), std::make_pair(3 - 1, 14));
    // The shown text carries the link itself.
    EXPECT_EQ(edit->TakeShownText(), "ab\r\n" + link);

    // A caret inside the name jumps to the nearer end: before the name's middle to its end.
    struct JumpCase {
        int caret;
        int expected;
    };
    // The name covers 4 to 15, with its middle at 4 + 11 / 2 = 9. A caret at 5 or 8 goes to 15,
    // and one at 9 or 14 goes to 4; 4 and 15 are the ends and stay. A single step into the name
    // from either side thus crosses it.
    for (const JumpCase& c : std::vector<JumpCase>{{5, 15}, {8, 15}, {9, 4}, {14, 4}, {4, 4}, {15, 15}}) {
        m_language->SetSelection(c.caret, c.caret);
        Draw(*edit);
        EXPECT_EQ(Caret(), c.expected) << c.caret;
    }

    // Scrolled out of the view, the button leaves the control.
    edit->SetText("a\r\nb\r\nc\r\n<prt 10,11>");
    Draw(*edit);
    Draw(*edit);
    ASSERT_EQ(edit->m_firstVisibleLine, 2);
    EXPECT_EQ(button->m_lineIndex, 3);
    EXPECT_EQ(std::make_pair(button->m_x, button->m_y), std::make_pair(3 - 1, 14));
    edit->m_firstVisibleLine = 0;
    edit->m_userScrolled = true;
    Draw(*edit);
    // Link buttons are parked at (-1000, -1000), unlike the tag buttons' (-100, -100).
    EXPECT_EQ(std::make_pair(button->m_x, button->m_y), std::make_pair(-1000, -1000));
}

TEST_F(UIEditCtrl3Test, TheCaretStandsAfterTheCompositionAndTheCandidateWindowBelowIt) {
    // Leaves room for the whole candidate window, 120 x 40 at (130, 314).
    g_windowMgr.SetScreenSize(800, 600);
    m_form->Move(100, 200);
    UIEditCtrl3* edit = Focused("", 0);
    // Twelve characters: ten fill the first line and "kl" starts the second.
    Type("abcdefghijkl");
    Compose(Utf8(u8"한"));
    auto* candidates = new UIWindow();
    candidates->Create(120, 40);
    g_windowMgr.RegisterWindow(UIWindowMgr::kCandidateWnd, candidates);
    g_windowMgr.AddWindow(candidates);
    const size_t before = m_rasterizer.draws.size();
    Draw(*edit);
    // "kl" and the composed character on the second line; the caret after them.
    EXPECT_EQ(edit->m_textY, 1);
    // The column counts bytes, so the composed character adds 2 here but just 6 pixels to the
    // caret's x.
    EXPECT_EQ(edit->m_caretColumn, 2 + 2);
    EXPECT_EQ(edit->m_caretX, 12 + 6 + 2);
    const std::vector<Run> runs = DrawnRuns(before);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back(), (Run{3 + 20 - 2, 14, "|"}));
    // In screen coordinates: form 100, edit 10 and caret x 20.
    EXPECT_EQ(candidates->m_x, 100 + 10 + 20);
    // The window goes under the whole edit, not under the caret's line: form 200, edit 10, height
    // 98 and a gap of 6.
    EXPECT_EQ(candidates->m_y, 200 + 10 + 98 + 6);
}

// ---- length ----

TEST_F(UIEditCtrl3Test, ALongTextIsCutToWholeCharactersAndPadded) {
    struct ClampCase {
        int32_t maxLength;
        std::string text;
        std::string expected;
    };
    // The limit counts bytes. With 5, "abcd" and a double-byte character make 6; half a character
    // may not stay, so a space fills the fifth byte. With 4, two whole characters fit and nothing
    // is padded. A text below the limit stays as it is.
    const std::vector<ClampCase> cases = {
        {5, "abcdefg", "abcde"},      {5, "abcd" + kHan, "abcd "}, {4, kHan + kHan + kHan, kHan + kHan},
        {3, kHan + kHan, kHan + " "}, {10, "short", "short"},
    };
    UIEditCtrl3* edit = AddMultiLine();
    // Takes the focus, so the language object receives the text and can be checked too.
    edit->OnLBtnDown(1, 1);
    for (const ClampCase& c : cases) {
        edit->m_maxLength = c.maxLength;
        edit->SetText(c.text.c_str());
        EXPECT_EQ(std::string(edit->GetText()), c.expected) << c.maxLength;
        // The language object holds the cut text too.
        EXPECT_EQ(m_language->GetText(), c.expected) << c.maxLength;
    }
}

// ---- the mail and microblog edits ----

TEST_F(UIEditCtrl3Test, TheMailEditHasItsThinBarAtItsRightEdge) {
    auto* edit = AddEdit<UIQuoroEditCtrl3>(10, 10, kWide, 42);
    auto* bar = dynamic_cast<UIQuoroScrollBar*>(edit->m_scrollBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetParent(), edit);
    EXPECT_EQ(std::make_pair(bar->m_x, bar->m_y), std::make_pair(kWide - 5, 0));
    EXPECT_EQ(bar->m_height, 42);
    EXPECT_EQ(bar->m_buttonLength, 5);
    // Resizing moves the bar along with the right edge and stretches it to the new height.
    edit->Resize(80, 56);
    EXPECT_EQ(std::make_pair(bar->m_x, bar->m_height), std::make_pair(80 - 5, 56));
    // Back to three lines in view, so six lines give a range of 6 - 3 = 3.
    edit->Resize(kWide, 42);
    edit->SetText("0\r\n1\r\n2\r\n3\r\n4\r\n5");
    Draw(*edit);
    EXPECT_EQ(edit->m_scrollBarShown, 1);
    EXPECT_EQ(bar->m_maximum, 3);
}

TEST_F(UIEditCtrl3Test, ThePostEditShowsItsBarOnlyOnceTheViewLeftTheFirstLine) {
    struct BarCase {
        int32_t first;
        int32_t expectedShown;
        int32_t expectedMaximum;
        int32_t expectedFirst;
    };
    // Five lines in a view of three.
    const std::vector<BarCase> cases = {{0, 0, 0, 0}, {1, 1, 2, 1}, {2, 1, 2, 2}};
    auto* edit = AddEdit<UITwitterEditCtrl3>(10, 10, kWide, 42);
    edit->SetText("0\r\n1\r\n2\r\n3\r\n4");
    for (const BarCase& c : cases) {
        edit->m_firstVisibleLine = c.first;
        edit->OnDraw();
        EXPECT_EQ(edit->m_scrollBarShown, c.expectedShown) << c.first;
        EXPECT_EQ(edit->m_scrollBar->m_maximum, c.expectedMaximum) << c.first;
        EXPECT_EQ(edit->m_firstVisibleLine, c.expectedFirst) << c.first;
    }
}

// Ten characters leave 130, so the count starts from 140.
TEST_F(UIEditCtrl3Test, ThePostEditCountsTheCharactersLeft) {
    auto* edit = AddEdit<UITwitterEditCtrl3>(10, 10, 200, 84);
    edit->SetText("abcdefghij");
    const size_t before = m_rasterizer.draws.size();
    edit->OnDraw();
    // The counter is drawn after the text, which makes it the last run.
    const std::vector<Run> runs = DrawnRuns(before);
    ASSERT_FALSE(runs.empty());
    // "130" is 18 pixels wide at either height: right-aligned at 200 - 18 - 3.
    EXPECT_EQ(runs.back().text, "130");
    EXPECT_EQ(runs.back().x, 200 - 18 - 3 - 18);
    // The mask removes the top byte, so just the colour itself is compared.
    EXPECT_EQ(m_rasterizer.draws.back().colour & 0xFFFFFF, 0xD6673Au);
}

TEST_F(UIEditCtrl3Test, TypingIntoAFullTextDropsItsLastCharacterAndKeepsTheCaret) {
    UIEditCtrl3* edit = Focused("abcde", 2);
    edit->m_maxLength = 5;
    // "abxcde" would have six bytes. The last one is dropped, not the new one, and the caret moves
    // behind the "x" to 3.
    Type("x");
    Draw(*edit);
    EXPECT_EQ(m_language->GetText(), "abxcd");
    EXPECT_EQ(std::string(edit->GetText()), "abxcd");
    EXPECT_EQ(LanguageSelection(), std::make_pair(3, 3));
}

TEST_F(UIEditCtrl3Test, ViewModeCountsAnExtraLineAndFollowsOneLineHigher) {
    // Five lines in a view of three.
    UIEditCtrl3* edit = AddMultiLine(kWide, 42);
    edit->m_viewMode = true;
    edit->OnLBtnDown(1, 1);
    edit->SetText("0\r\n1\r\n2\r\n3\r\n4");
    m_language->SetSelection(13, 13);
    Draw(*edit);
    // Five lines of text and the extra one.
    EXPECT_EQ(edit->m_lineCount, 6);
    EXPECT_EQ(edit->m_firstVisibleLine, 2);
    EXPECT_EQ(edit->m_scrollBar->m_maximum, 3);
    // The wheel reaches the extra line.
    edit->OnWheel(-120);
    // Five lines alone would end the range at 2. With the extra line it ends at 6 - 3 = 3.
    EXPECT_EQ(edit->m_firstVisibleLine, 3);
}

// ---- picture ----

// A selection from the middle of the first line over a hard break into the
// third line: one box per line, none over the line break.
TEST_F(UIEditCtrl3Test, SelectionOverSeveralLinesPicture) {
    UIEditCtrl3* edit = AddMultiLine(kWide, 42);
    edit->SetBackColor(255, 255, 255);
    edit->OnLBtnDown(1, 1);
    edit->SetText("abcdefghijklm\r\nabcdefg");
    // The lines start at 0, 10 and 15. Offsets 4 to 19 cover "efghij", "klm" with its break, and
    // "abcd" on the third line.
    m_language->SetSelection(4, 19);
    Draw(*edit);
    const std::string expected = testkit::SourcePath("tests/ui/data/multi_line_selection.png").string();
    EXPECT_EQ(testkit::MatchPng(EditImage(*edit), expected, 0), "");
}

}  // namespace
