/*
 * Drives an edit control the way a user would and checks its text, selection, messages and pixels.
 * A click through OnLBtnDown gives a control the focus. From then on Type, Key and Compose change
 * the text in the shared language object m_language, and the control shows that text up to its
 * length limit. Results are read from the fixture's recorders: m_rasterizer for drawn text,
 * m_clipboard for copies, m_form for messages to the parent. Tests on scrolling, links and the
 * candidate window call OnDraw before they check. NaviLinkTest adds a control that already has the
 * focus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/ItemRecord.h"
#include "support/RecordingWindows.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/EditCtrlFixture.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UINaviLinkButton.h"
#include "ui/controls/UITransBalloonText.h"

namespace {

using edittest::EditCtrlTest;
using edittest::Utf8;

// "한" and "글" in code page 949 (the tests are compiled in the game's code page).
const std::string kEditHan = "한";
// Each of the two strings is two bytes long there; the limits and caret offsets below count on it.
const std::string kGeul = "글";

// ---- length limit ----

struct ClampCase {
    // Printed with a failed check, because one loop runs all the cases.
    const char* name;
    // Counted in bytes, so a double-byte character uses up two of it.
    int32_t maxLength;
    std::string text;
    std::string expected;
};

// A cut never leaves half a character behind. With limit 10, "abcdefghi" fills bytes 0 to 8 and
// the double-byte character would need bytes 9 and 10, so it is dropped whole and the text stays 9
// bytes long, with no filler for the unused byte.
TEST_F(EditCtrlTest, LengthLimitKeepsWholeCharactersWithoutPadding) {
    const std::vector<ClampCase> cases = {
        {"nine single bytes and a double-byte character at 10", 10, "abcdefghi" + kEditHan, "abcdefghi"},
        {"a double-byte start at 1", 1, kEditHan + "a", ""},
        {"a double-byte character that just fits", 4, "ab" + kEditHan, "ab" + kEditHan},
        {"a double-byte character one byte over", 3, "ab" + kEditHan, "ab"},
        {"three double-byte characters at 5", 5, kEditHan + kGeul + kEditHan, kEditHan + kGeul},
        {"limit 0", 0, "abc", ""},
        {"short text", 10, "abc", "abc"},
    };
    UIEditCtrl* edit = AddEdit(10, 10, 100, 18);
    for (const ClampCase& c : cases) {
        // Set before SetText, so that the new text meets the limit of its own case and not that of
        // the case before.
        edit->m_maxLength = c.maxLength;
        edit->SetText(c.text.c_str());
        EXPECT_EQ(std::string(edit->GetText()), c.expected) << c.name;
        EXPECT_EQ(edit->GetTextLength(), static_cast<int32_t>(c.expected.size())) << c.name;
        // The whole text is selected.
        EXPECT_EQ(edit->m_selAnchor, 0) << c.name;
        // The caret stands at the end of the text that was kept, not at the end of the text passed
        // in.
        EXPECT_EQ(edit->m_caret, static_cast<int32_t>(c.expected.size())) << c.name;
    }
}

// The limit cuts what the control shows, not what the language object holds. With limit 3, typing
// "abcd" shows "abc" while the object keeps all four bytes; deleting the "a" at the start makes
// room and the "d" appears.
TEST_F(EditCtrlTest, CharactersTypedPastTheLimitStayHiddenUntilEarlierOnesGo) {
    UIEditCtrl* edit = AddEdit(10, 10, 100, 18);
    edit->m_maxLength = 3;
    edit->OnLBtnDown(1, 1);
    Type("abcd");
    EXPECT_EQ(std::string(edit->GetText()), "abc");
    EXPECT_EQ(m_language->GetText(), "abcd");
    Key(platform::VK_HOME);
    Key(platform::VK_DELETE);
    EXPECT_EQ(std::string(edit->GetText()), "bcd");
}

// ---- focus, keys and the input method ----

TEST_F(EditCtrlTest, FocusHandsTheTextToTheLanguageObjectAndTakesItBack) {
    // Two controls are needed, so that Tab has somewhere to go and the hand-over can be seen from
    // both sides.
    UIEditCtrl* first = AddEdit(10, 10, 100, 18);
    UIEditCtrl* second = AddEdit(10, 40, 100, 18);
    first->SetText("abc");
    first->OnLBtnDown(50, 5);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), first);
    EXPECT_EQ(m_language->GetText(), "abc");
    EXPECT_EQ(LanguageSelection(), std::make_pair(0, 3));

    // End drops the selection made by the click; otherwise "de" would replace "abc" instead of
    // following it. The caret is then at 5, Left moves it to 4, and Left with shift moves it to 3
    // while the anchor stays at 4.
    Key(platform::VK_END);
    Type("de");
    Key(platform::VK_LEFT);
    Key(platform::VK_LEFT, true);
    EXPECT_EQ(std::string(first->GetText()), "abcde");
    EXPECT_EQ(first->m_selAnchor, 4);
    EXPECT_EQ(first->m_caret, 3);

    // Tab moves the focus; the first control owns its text again.
    Key(platform::VK_TAB);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), second);
    // The second control is empty, so the language object must be empty too: text left over from
    // the first control would turn up in the second.
    EXPECT_EQ(m_language->GetText(), "");
    EXPECT_EQ(std::string(first->GetText()), "abcde");
    Type("x");
    EXPECT_EQ(std::string(second->GetText()), "x");
    // Typing after the change of focus must not reach the first control any more.
    EXPECT_EQ(std::string(first->GetText()), "abcde");
}

// A click selects the whole text wherever it lands, also when the control already has the focus.
// Home first collapses the selection to 0, so the second click has something to change.
TEST_F(EditCtrlTest, ClickingTheFocusedControlSelectsEverythingAgain) {
    UIEditCtrl* edit = AddEdit(10, 10, 100, 18);
    edit->SetText("hello");
    edit->OnLBtnDown(1, 1);
    Key(platform::VK_HOME);
    EXPECT_EQ(LanguageSelection(), std::make_pair(0, 0));
    edit->OnLBtnDown(90, 5);
    EXPECT_EQ(LanguageSelection(), std::make_pair(0, 5));
}

// While a control has the focus its text lives in the language object, so SetText has to write
// there as well. The new text is 8 bytes long and selected from 0 to 8.
TEST_F(EditCtrlTest, SetTextOnTheFocusedControlReplacesTheLanguageTextSelected) {
    UIEditCtrl* edit = AddEdit(10, 10, 100, 18);
    edit->OnLBtnDown(1, 1);
    Type("old");
    edit->SetText("new text");
    EXPECT_EQ(m_language->GetText(), "new text");
    EXPECT_EQ(LanguageSelection(), std::make_pair(0, 8));
}

// A composition is text the input method has not finished. GetText includes it, GetTextLength does
// not, and a new Compose replaces the one before it until Commit makes the character permanent.
TEST_F(EditCtrlTest, AKoreanCompositionShowsAtTheCaretAndBackspaceTakesWholeCharacters) {
    UIEditCtrl* edit = AddEdit(10, 10, 100, 18);
    edit->OnLBtnDown(1, 1);
    Type("ab");
    Compose(Utf8(u8"ㅎ"));
    EXPECT_EQ(std::string(edit->GetText()), "ab" + std::string("ㅎ"));
    // The composition is not part of the length.
    EXPECT_EQ(edit->GetTextLength(), 2);
    Compose(Utf8(u8"한"));
    EXPECT_EQ(std::string(edit->GetText()), "ab" + kEditHan);
    Commit(Utf8(u8"한"));
    Compose(Utf8(u8"그"));
    Commit(Utf8(u8"글"));
    EXPECT_EQ(std::string(edit->GetText()), "ab" + kEditHan + kGeul);
    // 2 single bytes and 2 double-byte characters make 6 bytes.
    EXPECT_EQ(edit->GetTextLength(), 6);

    // One step left crosses both bytes of the last character, from 6 to 4. Backspace then removes
    // bytes 2 and 3 together and leaves the caret at 2; taking a single byte would leave half a
    // character.
    Key(platform::VK_LEFT);
    EXPECT_EQ(LanguageSelection(), std::make_pair(4, 4));
    Backspace();
    EXPECT_EQ(std::string(edit->GetText()), "ab" + kGeul);
    EXPECT_EQ(edit->m_caret, 2);
}

// The parent has to see the line before the control is emptied, so the recorded message holds the
// sender's text as it was on arrival.
TEST_F(EditCtrlTest, EnterGivesTheParentTheLineAndEmptiesTheControlUnlessKept) {
    UIEditCtrl* edit = AddEdit(10, 10, 100, 18);
    edit->OnLBtnDown(1, 1);
    Type("hello");
    Key(platform::VK_RETURN);
    ASSERT_EQ(m_form->received.size(), 1u);
    EXPECT_EQ(m_form->received[0].message, kWndMsgEnter);
    EXPECT_EQ(m_form->received[0].sender, edit);
    EXPECT_EQ(m_form->received[0].senderText, "hello");
    EXPECT_EQ(std::string(edit->GetText()), "");

    // With this flag set the same key still sends the message, but the text stays.
    edit->m_keepTextOnEnter = 1;
    Type("again");
    Key(platform::VK_RETURN);
    ASSERT_EQ(m_form->received.size(), 2u);
    EXPECT_EQ(m_form->received[1].senderText, "again");
    EXPECT_EQ(std::string(edit->GetText()), "again");
}

// ---- password fields ----

TEST_F(EditCtrlTest, APasswordFieldNeverPutsItsTextOnTheClipboard) {
    UIEditCtrl* edit = AddEdit(10, 10, 100, 18);
    // A mask character other than 0 is what makes this a password field.
    edit->m_maskChar = '*';
    EXPECT_TRUE(edit->IsPasswordField());
    edit->SetText("secret");
    edit->OnLBtnDown(1, 1);
    // "secret" has 6 bytes. End puts the caret at 6 and three steps left with shift select bytes 3
    // to 6, so copying gives three mask characters and cutting leaves "sec".
    Key(platform::VK_END);
    Key(platform::VK_LEFT, true);
    Key(platform::VK_LEFT, true);
    Key(platform::VK_LEFT, true);
    Key(platform::VK_C, false, true);
    ASSERT_TRUE(m_clipboard.text.has_value());
    EXPECT_EQ(*m_clipboard.text, "***");
    Key(platform::VK_X, false, true);
    EXPECT_EQ(*m_clipboard.text, "***");
    EXPECT_EQ(std::string(edit->GetText()), "sec");

    // The field shows one mask character per byte.
    edit->OnDraw();
    ASSERT_FALSE(m_rasterizer.draws.empty());
    EXPECT_EQ(m_rasterizer.draws.front().text, u"***");

    // A plain field after it copies its text.
    UIEditCtrl* plain = AddEdit(10, 40, 100, 18);
    // Copying in a password field must not leave masking switched on for the next control.
    plain->SetText("open");
    plain->OnLBtnDown(1, 1);
    Key(platform::VK_C, false, true);
    EXPECT_EQ(*m_clipboard.text, "open");
}

TEST_F(EditCtrlTest, PastingInsertsTheClipboardTextAtTheCaret) {
    UIEditCtrl* edit = AddEdit(10, 10, 100, 18);
    edit->SetText("ad");
    edit->OnLBtnDown(1, 1);
    Key(platform::VK_HOME);
    Key(platform::VK_RIGHT);
    m_clipboard.text = "bc";
    Key(platform::VK_V, false, true);
    EXPECT_EQ(std::string(edit->GetText()), "abcd");
}

// ---- drawing ----

uint32_t PixelAt(const UIWindow& window, int32_t x, int32_t y) {
    const CDCBitmap* surface = window.GetSurface();
    return surface->GetPixels()[static_cast<size_t>(y) * surface->GetWidth() + static_cast<size_t>(x)] &
           0xFFFFFF;
}

// Read-only is looked at on every click and every draw, so the flag can be switched between two
// draws without setting the colour again.
TEST_F(EditCtrlTest, AReadOnlyFieldTakesNoFocusAndIsDrawnDarker) {
    UIEditCtrl* edit = AddEdit(10, 10, 100, 18);
    edit->m_readOnly = 1;
    edit->OnLBtnDown(1, 1);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), nullptr);
    EXPECT_FALSE(edit->CanGetFocus());
    // Each component above 30 is lowered by 30; 30 and less are left (pixels
    // read as 0xRRGGBB).
    struct Case {
        int32_t red, green, blue;
        uint32_t readOnlyPixel;
        uint32_t editablePixel;
    };
    // The second row sits on the boundary: 31 becomes 1, while 30 and 29 stay as they are. Without
    // that rule, 29 would fall below zero. In the first row 200 becomes 170, which is 0xAA, and 20
    // stays 0x14.
    const Case cases[] = {
        {200, 200, 20, 0xAAAA14u, 0xC8C814u},
        {31, 30, 29, 0x011E1Du, 0x1F1E1Du},
        {255, 0, 30, 0xE1001Eu, 0xFF001Eu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.red << " " << c.green << " " << c.blue);
        edit->SetBackColor(c.red, c.green, c.blue);
        edit->m_readOnly = 1;
        edit->OnDraw();
        // The point is near the middle of the empty 100 by 18 box, so it shows plain background.
        EXPECT_EQ(PixelAt(*edit, 50, 9), c.readOnlyPixel);
        edit->m_readOnly = 0;
        edit->OnDraw();
        EXPECT_EQ(PixelAt(*edit, 50, 9), c.editablePixel);
    }
}

TEST_F(EditCtrlTest, HoveringShowsTheTooltipUnlessReadOnly) {
    UIEditCtrl* edit = AddEdit(10, 30, 100, 18);
    edit->m_toolTip = "Name";
    // The balloon belongs to the current mode, so a mode has to be running while the control is
    // hovered.
    testkit::RunInMode(MODE_GAME, [&] {
        CMode* mode = g_modeHost.GetCurrentMode();
        // The read-only hover comes first, while no balloon exists yet; after the other one, the
        // null check would prove nothing.
        edit->m_readOnly = 1;
        edit->OnMouseHover(5, 5);
        EXPECT_EQ(mode->GetBalloon(), nullptr);
        edit->m_readOnly = 0;
        edit->OnMouseHover(5, 5);
        const UITransBalloonText* balloon = mode->GetBalloon();
        // Leaves the lambda alone when it fails, which is enough to keep the next check from using
        // a null pointer.
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(balloon->m_lines, std::vector<std::string>{"Name"});
    });
}

// The last column and row of a 100 by 18 box are 99 and 17. Checking two opposite corners and the
// pixels diagonally inside them covers all four sides and shows that the border is no thicker than
// one pixel.
TEST_F(EditCtrlTest, ABorderedFieldHasAOnePixelBorder) {
    UIEditCtrl* edit = AddEdit(10, 10, 100, 18);
    // Switches the border on; with the flag set the box is just filled.
    edit->m_fillOnly = 0;
    edit->SetBorderColor(255, 0, 0);
    edit->SetBackColor(0, 0, 255);
    edit->OnDraw();
    EXPECT_EQ(PixelAt(*edit, 0, 0), 0xFF0000u);
    EXPECT_EQ(PixelAt(*edit, 99, 17), 0xFF0000u);
    EXPECT_EQ(PixelAt(*edit, 1, 1), 0x0000FFu);
    EXPECT_EQ(PixelAt(*edit, 98, 16), 0x0000FFu);
}

TEST_F(EditCtrlTest, TheCaretBlinksBehindTheTextOnceASecond) {
    UIEditCtrl* edit = AddEdit(10, 10, 100, 18);
    edit->SetTextColor(1, 2, 3, -1);
    edit->OnLBtnDown(1, 1);
    Type("abc");
    // The blink phase is set by hand, so the result does not depend on the clock.
    CaretPhase(true);
    edit->OnDraw();
    ASSERT_EQ(m_rasterizer.draws.size(), 2u);
    EXPECT_EQ(m_rasterizer.draws[0].text, u"abc");
    EXPECT_EQ(m_rasterizer.draws[1].text, u"|");
    // x 3 plus the caret's 3 characters, 2 to the left; y 2.
    EXPECT_EQ(m_rasterizer.draws[1].x, 3 + 3 * kAdvance - 2);
    EXPECT_EQ(m_rasterizer.draws[1].y, 2);
    // The caret takes the text colour. Red 1, green 2 and blue 3 come out as 0x030201, with red in
    // the lowest byte, unlike the pixels read from a surface.
    EXPECT_EQ(m_rasterizer.draws[1].colour, 0x030201u);

    m_rasterizer.draws.clear();
    CaretPhase(false);
    edit->OnDraw();
    ASSERT_EQ(m_rasterizer.draws.size(), 1u);
    EXPECT_EQ(m_rasterizer.draws[0].text, u"abc");

    // Without the focus there is no caret.
    m_rasterizer.draws.clear();
    // The phase is on again, so a missing caret can come from nothing but the lost focus.
    CaretPhase(true);
    g_windowMgr.SetFocusEdit(nullptr);
    g_windowMgr.KillFocusEdit();
    UIEditCtrl* other = AddEdit(10, 40, 100, 18);
    other->OnLBtnDown(1, 1);
    edit->OnDraw();
    ASSERT_EQ(m_rasterizer.draws.size(), 1u);
}

// The window manager repaints the focused box when its caret blinks or its
// text changes, and only then; each change reaches the box's picture.
TEST_F(EditCtrlTest, TheFocusedBoxRepaintsWhenItsCaretOrItsTextMovesOn) {
    UIEditCtrl* edit = AddEdit(10, 10, 100, 18);
    edit->OnLBtnDown(1, 1);
    CaretPhase(true);
    // One frame of the manager: the input pass and the window's drawing;
    // the texts it drew.
    const auto frame = [this] {
        // Emptied first, so that the returned list holds the draws of this one frame. An empty
        // list means the box was not repainted.
        m_rasterizer.draws.clear();
        g_windowMgr.ProcessInput();
        m_form->UpdateSurface(0);
        std::vector<std::u16string> texts;
        for (const testkit::FakeTextDraw& draw : m_rasterizer.draws) texts.push_back(draw.text);
        return texts;
    };
    // Uses up the repaint that the click made due; the next frame must then draw nothing.
    frame();
    EXPECT_TRUE(frame().empty());

    Type("ab");
    EXPECT_EQ(frame(), (std::vector<std::u16string>{u"ab", u"|"}));
    EXPECT_TRUE(frame().empty());

    CaretPhase(false);
    EXPECT_EQ(frame(), (std::vector<std::u16string>{u"ab"}));
    EXPECT_TRUE(frame().empty());
    CaretPhase(true);
    EXPECT_EQ(frame(), (std::vector<std::u16string>{u"ab", u"|"}));
}

// Scrolling keeps the caret in view. At most 8 characters fit to the left of the caret, so after
// 12 typed ones at least 4 are scrolled out, and Home brings the scroll position back to 0.
TEST_F(EditCtrlTest, TypingPastTheRightEdgeScrollsAndHomeShowsTheStart) {
    // 60 wide: 48 pixels usable, 8 characters of 6 pixels.
    UIEditCtrl* edit = AddEdit(10, 10, 60, 18);
    edit->OnLBtnDown(1, 1);
    for (const char c : std::string("abcdefghijkl")) {
        Type(std::string(1, c));
        edit->OnDraw();
        // The caret stays inside the usable width.
        const int32_t caretX = 3 + (edit->m_caret - edit->m_scrollPos) * kAdvance;
        // The limit is 51: the left margin of 3 plus the 48 usable pixels.
        EXPECT_LE(caretX, 60 - 12 + 3) << c;
    }
    EXPECT_GT(edit->m_scrollPos, 0);
    // The text is drawn from the left of the box by its hidden start.
    m_rasterizer.draws.clear();
    CaretPhase(false);
    edit->OnDraw();
    ASSERT_FALSE(m_rasterizer.draws.empty());
    // The x is negative here: scrolled by 4 characters of 6 pixels, for example, the text starts
    // at 3 - 24 = -21.
    EXPECT_EQ(m_rasterizer.draws[0].x, 3 - edit->m_scrollPos * kAdvance);

    Key(platform::VK_HOME);
    edit->OnDraw();
    EXPECT_EQ(edit->m_scrollPos, 0);
}

TEST_F(EditCtrlTest, TheCompositionIsHighlightedAndTheCandidateWindowPlacedAtIt) {
    // The screen size decides where the candidate window may stand, so it is fixed before anything
    // is placed.
    g_windowMgr.SetScreenSize(800, 600);
    m_form->Move(100, 200);
    UIEditCtrl* edit = AddEdit(10, 10, 100, 18);
    edit->OnLBtnDown(1, 1);
    Type("ab");
    Compose(Utf8(u8"한"));
    // The window procedure keeps the candidate window open while the input method lists candidates.
    auto* candidates = new UIWindow();
    candidates->Create(120, 40);
    g_windowMgr.RegisterWindow(UIWindowMgr::kCandidateWnd, candidates);
    g_windowMgr.AddWindow(candidates);
    CaretPhase(true);
    edit->OnDraw();
    // Below the control, at the start of the composition.
    EXPECT_EQ(candidates->m_x, 100 + 10 + 2 * kAdvance);
    EXPECT_EQ(candidates->m_y, 200 + 10 + 18 + 6);
    // No caret while composing; the highlight covers the composed character.
    ASSERT_EQ(m_rasterizer.draws.size(), 1u);
    EXPECT_EQ(m_rasterizer.draws[0].text, u"ab한");

    // Near the bottom right the window stands above the control, inside the screen.
    m_form->Move(740, 560);
    edit->OnDraw();
    // At x 762 a window 120 wide would end at 882, so it is pushed left to 680. Below the control
    // it would start at 594 and end at 634, past the screen's 600, so it goes up to 524 and ends
    // at 564, above the control's top at 570.
    EXPECT_EQ(candidates->m_x, 800 - 120);
    EXPECT_EQ(candidates->m_y, 560 + 10 + 18 + 6 - 18 - 40 - 12);
}

// ---- navigation links ----

// "<NAVIL>" + name + four base-62 coordinate characters + "</NAVIL>".
const std::string kLinkA = "<NAVIL>prt0a0b</NAVIL>";  // shown as <prt 10,11>
const std::string kLinkB = "<NAVIL>gef0c0d</NAVIL>";  // shown as <gef 12,13>

// Starts each test with an empty control, 200 wide, that already has the focus, so Type and Insert
// work at once.
class NaviLinkTest : public EditCtrlTest {
protected:
    NaviLinkTest() {
        m_edit = AddEdit(10, 10, 200, 18);
        m_edit->OnLBtnDown(1, 1);
    }
    // The message carries the text as a bare pointer in an integer. The string has to live until
    // SendMsg returns, which it does here, also for a temporary.
    void Insert(const std::string& link) {
        m_edit->SendMsg(nullptr, UIEditCtrl::kMsgInsertNaviLink, reinterpret_cast<intptr_t>(link.c_str()));
    }
    // Counts the buttons among the child windows and not in m_linkButtons, so a button dropped
    // from that list but still attached would be noticed.
    int32_t ButtonCount() const {
        int32_t count = 0;
        for (const UIWindow* child : m_edit->GetChildren()) {
            count += child->m_id == UINaviLinkButton::kWindowId ? 1 : 0;
        }
        return count;
    }
    UIEditCtrl* m_edit = nullptr;
};

// The control shows a readable form and keeps the tag with the button. "go " is 3 bytes and "<prt
// 10,11>" 11, which puts the caret at 14; GetTaggedText puts the tag back in place of the shown
// form.
TEST_F(NaviLinkTest, AnInsertedLinkShowsItsDisplayFormWithAButtonOverIt) {
    Type("go ");
    Insert(kLinkA);
    EXPECT_EQ(std::string(m_edit->GetText()), "go <prt 10,11>");
    EXPECT_EQ(LanguageSelection(), std::make_pair(14, 14));
    ASSERT_EQ(ButtonCount(), 1);
    m_edit->OnDraw();
    const auto* button = dynamic_cast<const UINaviLinkButton*>(m_edit->m_linkButtons.front());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLinkTag(), kLinkA);
    EXPECT_EQ(button->m_caption, "<prt 10,11>");
    // Three characters of 6 pixels stand before the link, so the button starts at 20.
    EXPECT_EQ(button->m_x, 3 * kAdvance + 2);
    EXPECT_EQ(button->m_y, 1);
    EXPECT_EQ(m_edit->GetTaggedText(), "go " + kLinkA);

    // A second link replaces the first in place.
    Type(" now");
    // A control holds one link at a time. The new one takes the old one's place and not the
    // caret's, so " now" stays behind it.
    Insert(kLinkB);
    EXPECT_EQ(std::string(m_edit->GetText()), "go <gef 12,13> now");
    EXPECT_EQ(ButtonCount(), 1);
    m_edit->OnDraw();
    EXPECT_EQ(m_edit->GetTaggedText(), "go " + kLinkB + " now");
}

TEST_F(NaviLinkTest, BackspaceOnTheClosingBracketRemovesTheWholeLink) {
    Type("a");
    Insert(kLinkA);
    Type("b");
    // From the end, behind "b", one step left puts the caret right behind the closing bracket.
    Key(platform::VK_LEFT);
    Backspace();
    m_edit->OnDraw();
    EXPECT_EQ(std::string(m_edit->GetText()), "ab");
    // The language object must lose the link too, or the focused control would show it again.
    EXPECT_EQ(m_language->GetText(), "ab");
    EXPECT_EQ(ButtonCount(), 0);
    EXPECT_TRUE(m_edit->m_linkButtons.empty());
}

TEST_F(NaviLinkTest, DeleteOnTheOpeningBracketRemovesTheWholeLink) {
    Type("a");
    Insert(kLinkA);
    Type("b");
    Key(platform::VK_HOME);
    // The caret is now at 1, between "a" and the opening bracket, so Delete hits the bracket.
    Key(platform::VK_RIGHT);
    Key(platform::VK_DELETE);
    m_edit->OnDraw();
    EXPECT_EQ(std::string(m_edit->GetText()), "ab");
    EXPECT_EQ(ButtonCount(), 0);
}

// A link counts as one character for the caret: from 2 a step right goes to 13, and from 13 a step
// left goes back to 2. Positions outside the link change by one as usual.
TEST_F(NaviLinkTest, TheCaretJumpsOverALinkFromEitherSide) {
    // "ab<prt 10,11>cd": the link runs from 2 to 13.
    Type("ab");
    Insert(kLinkA);
    Type("cd");
    struct Step {
        uint32_t key;
        int expected;
    };
    Key(platform::VK_HOME);
    for (const Step& step :
         {Step{platform::VK_RIGHT, 1}, Step{platform::VK_RIGHT, 2}, Step{platform::VK_RIGHT, 13},
          Step{platform::VK_RIGHT, 14}, Step{platform::VK_LEFT, 13}, Step{platform::VK_LEFT, 2}}) {
        Key(step.key);
        // Each key is followed by a draw before the caret is read, as in normal use.
        m_edit->OnDraw();
        EXPECT_EQ(LanguageSelection().second, step.expected);
    }
}

// The name stays in the text twice, but without a whole "<prt 10,11>" there is no link left, so
// the button goes and the text is not touched. That OnDraw returns at all is part of the test.
TEST_F(NaviLinkTest, ALinkThatLostABracketAwayFromTheCaretLeavesPlainTextAndTheCheckEnds) {
    Type("x");
    Insert(kLinkA);
    // The closing bracket is gone, and the caret is not next to the link.
    m_edit->SetText("x<prt 10,11 and prt 10,11");
    m_edit->OnDraw();
    EXPECT_EQ(std::string(m_edit->GetText()), "x<prt 10,11 and prt 10,11");
    EXPECT_EQ(ButtonCount(), 0);
}

TEST_F(NaviLinkTest, ALongDisplayFormIsCutToHalfTheWidth) {
    const std::string longLink = "<NAVIL>averyveryverylongplacename0a0b</NAVIL>";
    Insert(longLink);
    const std::string shown = m_edit->GetText();
    // One opening bracket and the four bytes of "...>" are the least a cut form can have; it also
    // keeps the substr below from starting before the text.
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(shown.front(), '<');
    EXPECT_EQ(shown.substr(shown.size() - 4), "...>");
    // Half of the 200 wide control is 100 pixels, so at most 16 characters of 6 pixels may stand
    // between the brackets.
    EXPECT_LE(static_cast<int32_t>(shown.size() - 2) * kAdvance, 100);
    m_edit->OnDraw();
    // The cut affects the display alone; the tag keeps the full name.
    EXPECT_EQ(m_edit->GetTaggedText(), longLink);
}

// A link is inserted whole or not at all. One byte too few refuses it, and so does a missing
// closing tag, where the text is not taken as plain text either.
TEST_F(NaviLinkTest, ALinkThatDoesNotFitOrIsNotWholeIsNotInserted) {
    // "<prt 10,11>" takes 11 bytes.
    m_edit->m_maxLength = 10;
    Insert(kLinkA);
    EXPECT_EQ(std::string(m_edit->GetText()), "");
    m_edit->m_maxLength = 255;
    Insert("<NAVIL>prt0a0b");
    EXPECT_EQ(std::string(m_edit->GetText()), "");
    EXPECT_EQ(ButtonCount(), 0);
    // Plain text replaces the text.
    Insert("plain");
    EXPECT_EQ(std::string(m_edit->GetText()), "plain");
}

// The item comes as a pointer in the third value after the message. With 0 there the message is
// ignored; with a record the description window opens.
TEST_F(EditCtrlTest, AClickedItemLinkOpensTheItemDescription) {
    UIEditCtrl* edit = AddEdit(10, 10, 100, 18);
    edit->SendMsg(nullptr, UIEditCtrl::kMsgLinkClicked, 5, 0, 0, 0);
    EXPECT_FALSE(g_windowMgr.IsWindowOpen(UIFrameWnd::kItemInfoWnd));
    ITEM_RECORD item;
    edit->SendMsg(nullptr, UIEditCtrl::kMsgLinkClicked, 5, 0, reinterpret_cast<intptr_t>(&item), 0);
    EXPECT_TRUE(g_windowMgr.IsWindowOpen(UIFrameWnd::kItemInfoWnd));
}

// Either the opening or the closing tag is enough, anywhere in the text, but the tag has to be
// complete: "<ITEM>" lacks the L.
TEST(UIEditCtrlTags, RawLinkTagsAreFound) {
    EXPECT_TRUE(UIEditCtrl::HasItemLinkTag("a<ITEML>b"));
    EXPECT_TRUE(UIEditCtrl::HasItemLinkTag("</ITEML>"));
    EXPECT_FALSE(UIEditCtrl::HasItemLinkTag("<ITEM>"));
    EXPECT_TRUE(UIEditCtrl::HasNaviLinkTag("x</NAVIL>"));
    EXPECT_FALSE(UIEditCtrl::HasNaviLinkTag("<NAVI>"));
}

}  // namespace
