/*
 * Checks a text label: how it cuts a text too wide for it, resizes to fit one, draws shadow and
 * outline, passes mouse events on and shows a cut text in a balloon. A label is given a size and a
 * text, then read back through its fields or through the draws and events the test support
 * records. Widths follow from a fake font, so a cut can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/ScreenFixture.h"
#include "ui/controls/UITransBalloonText.h"
#include "ui/controls/UIStaticText.h"

namespace {

using controltest::ControlTest;

class UIStaticTextTest : public ControlTest {
protected:
    // A label of `width` x 14 with a back buffer, not in any window.
    UIStaticText& Label(int32_t width) {
        // Calls in a loop create the same member again, so a case that expects no cut also shows
        // that the flag of a cut case before it was cleared.
        m_label.Create(width, 14);
        return m_label;
    }
    UIStaticText m_label;
};

struct EllipsisCase {
    const char* text;
    int32_t width;
    const char* shown;
    bool cut;
};

// Characters are 6 pixels wide (a double-byte character too); "..." takes 18.
TEST_F(UIStaticTextTest, EllipsisKeepsTheLongestHeadOfWholeCharactersThatFits) {
    // A text that is too wide leaves the width less 18 for its head: "abcdef" takes 36 in 30, the
    // 12 left hold two characters, so "ab..." is shown. In 23 pixels the 5 left hold none. In 10
    // pixels not even the dots fit, and one character is kept although "a..." takes 24.
    const EllipsisCase cases[] = {
        {"abcd", 24, "abcd", false},           // exactly as wide as the window
        {"abcde", 29, "a...", true},           // one pixel short of "ab..."
        {"abcdef", 30, "ab...", true},
        {"abc", 10, "a...", true},             // even one character and "..." do not fit
        {"가나다라마", 30, "가나다라마", false},
        {"가나다라마", 29, "가...", true},
        {"a가b나다라마", 36, "a가b...", true},
        {"가나다라", 23, "...", true},          // nothing but "..." fits
        // Double-byte characters whose trail byte is an ASCII letter come off whole.
        {"\x81\x41\x81\x41\x81\x41\x81\x41\x81\x41\x81\x41", 30, "\x81\x41\x81\x41...", true},
        {"", 10, "", false},
    };
    for (const EllipsisCase& c : cases) {
        UIStaticText& label = Label(c.width);
        label.SetTextWithEllipsis(c.text);
        EXPECT_EQ(label.GetText(), c.shown) << c.text << " in " << c.width;
        EXPECT_EQ(label.m_cutOff != 0, c.cut) << c.text;
        EXPECT_EQ(label.m_fullText, c.text);
    }
}

TEST_F(UIStaticTextTest, WideEllipsisCutsUtf16CharactersAndKeepsAtLeastOne) {
    const EllipsisCase cases[] = {
        {"가나다라마", 29, "가...", true},
        {"가나다라마", 30, "가나다라마", false},
        {"abc", 10, "a...", true},
        {"\x81\x41\x81\x41\x81\x41\x81\x41\x81\x41\x81\x41", 30, "\x81\x41\x81\x41...", true},
    };
    for (const EllipsisCase& c : cases) {
        UIStaticText& label = Label(c.width);
        label.SetTextWithEllipsisWide(c.text);
        EXPECT_EQ(label.GetText(), c.shown) << c.text << " in " << c.width;
        EXPECT_EQ(label.m_cutOff != 0, c.cut) << c.text;
    }
}

TEST_F(UIStaticTextTest, WithoutABackBufferTheWholeTextIsKept) {
    UIStaticText label;
    // The field is set directly so that the label is narrow but has no back buffer; the 48 pixels
    // of text are cut to 10 once Create has run.
    label.m_width = 10;
    label.SetTextWithEllipsis("abcdefgh");
    EXPECT_EQ(label.GetText(), "abcdefgh");
    EXPECT_EQ(label.m_cutOff, 0);
    label.Create(10, 14);
    label.SetTextWithEllipsis("abcdefgh");
    EXPECT_EQ(label.GetText(), "a...");
}

TEST_F(UIStaticTextTest, FitShrinksToTheTextAndThenCutsALongerOne) {
    UIStaticText& label = Label(100);
    label.SetTextFit("abcd", 1);
    EXPECT_EQ(label.m_width, 24);
    EXPECT_EQ(label.m_height, 14);
    EXPECT_EQ(label.m_outline, 1);
    // The second call does not widen the label again: 36 pixels of text meet the 24 left by the
    // first, and 24 less 18 leaves room for one character.
    label.SetTextFit("abcdef", 0);
    EXPECT_EQ(label.m_width, 24);
    EXPECT_EQ(label.GetText(), "a...");
    EXPECT_EQ(label.m_cutOff, 1);

    // This call sets the width anew, 8 x 6 plus 2, so the longer text stays whole.
    label.SetTextFitWidth("abcdefgh");
    EXPECT_EQ(label.m_width, 50);
    EXPECT_EQ(label.GetText(), "abcdefgh");
    EXPECT_EQ(label.m_cutOff, 0);
    label.SetNumber(-42);
    EXPECT_EQ(label.GetText(), "-42");
    EXPECT_EQ(label.m_width, 50);
}

TEST_F(UIStaticTextTest, DrawsShadowAndOutlineCopiesBeforeTheText) {
    UIStaticText& label = Label(60);
    label.SetText("Hi", 1);
    label.m_shadow = 1;
    label.SetTextColor(0x11, 0x22, 0x33);
    label.SetFont(0, 12, 1, 0);
    Draw(label);
    // Later draws cover earlier ones, so the text must come last. The log writes colours blue
    // first: red 0x11, green 0x22 and blue 0x33 appear as 332211.
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"Hi@1,1#FFFFFF", "Hi@-1,0#969696", "Hi@1,0#969696",
                                                         "Hi@0,1#969696", "Hi@0,0#332211"}));
    // The back buffer was cleared to the transparent key.
    EXPECT_EQ(Pixel(label, 59, 13), controltest::kKey);
}

TEST_F(UIStaticTextTest, MouseEventsReachTheParentAtItsOwnCoordinates) {
    testkit::RecordingWindow& parent = m_windows.Open(300, 20, 30, 200, 100);
    auto* label = new UIStaticText();
    label->Create(60, 14);
    label->Move(10, 5);
    parent.AddChild(label);
    m_windows.log.events.clear();

    // The label starts at screen (30, 35), so the press falls on its (5, 5); the parent must
    // receive (15, 10), counted from its own corner at (20, 30).
    Click(35, 40);
    RightClick(36, 41);
    std::vector<std::string> buttons;
    for (const std::string& event : m_windows.log.events) {
        if (event.find("Btn") != std::string::npos) buttons.push_back(event);
    }
    EXPECT_EQ(buttons, (std::vector<std::string>{"300 OnLBtnDown 15,10", "300 OnLBtnUp 15,10",
                                                 "300 OnRBtnDown 16,11", "300 OnRBtnUp 16,11"}));
}

TEST_F(UIStaticTextTest, HoveringShowsTheWholeTextOnlyWhenItWasCut) {
    testkit::ScreenFixture screen(640, 480);
    testkit::RecordingWindow& parent = m_windows.Open(300, 20, 30, 200, 100);
    auto* label = new UIStaticText();
    label->Create(30, 14);
    label->Move(10, 5);
    parent.AddChild(label);
    std::string shown;
    int32_t balloonX = 0;
    int32_t balloonY = 0;
    testkit::RunInMode(MODE_LOGIN, [&] {
        label->SetTextWithEllipsis("ab");
        label->OnMouseHover(3, 3);
        CMode* mode = g_modeHost.GetCurrentMode();
        EXPECT_EQ(mode->GetBalloon(), nullptr);
        label->SetTextWithEllipsis("abcdefgh");
        label->OnMouseMove(3, 3);
        ASSERT_NE(mode->GetBalloon(), nullptr);
        ASSERT_EQ(mode->GetBalloon()->m_lines.size(), 1u);
        shown = mode->GetBalloon()->m_lines.front();
        balloonX = mode->GetBalloon()->m_x;
        balloonY = mode->GetBalloon()->m_y;
    });
    EXPECT_EQ(shown, "abcdefgh");
    // The balloon is placed from the label's screen corner (30, 35), not from the mouse at (3, 3)
    // inside it.
    EXPECT_EQ(balloonX, 20 + 10 - 6);
    EXPECT_EQ(balloonY, 30 + 5 - 4);
}

}  // namespace
