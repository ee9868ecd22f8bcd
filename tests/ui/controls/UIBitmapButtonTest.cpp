/*
 * Checks the bitmap buttons: which face each state draws, where captions land and in what colours,
 * and which messages a parent gets from clicks. Tests write small one-colour bitmaps first, so a
 * single pixel tells which face was drawn. Faces are numbered 0 normal, 1 hover, 2 pressed and 3
 * disabled. Drawing tests set the state by hand and own the button, while mouse tests put it into
 * a recording window and send real input frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CModeHost.h"
#include "mode/CLoginMode.h"
#include "script/MsgStr.h"
#include "support/RecordingWindows.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIBmpTextButton.h"
#include "ui/controls/UIDescriptRace.h"
#include "ui/controls/UISlotBmpButton.h"
#include "ui/controls/UIStaticBitmap.h"

namespace {

using controltest::ControlTest;
using controltest::kKey;

constexpr uint32_t kNormal = 0xFF2040A0;
constexpr uint32_t kHover = 0xFF3060C0;
constexpr uint32_t kPressed = 0xFF102060;
constexpr uint32_t kDisabled = 0xFF808080;

class UIBitmapButtonTest : public ControlTest {
protected:
    // Writes all four files whatever the button will use; MakeButton decides which of them it
    // gets. It has to run first, because SetBitmapName refuses a missing file.
    void WriteFaces(int32_t width, int32_t height) {
        WriteInterfaceBitmap("btn.bmp", width, height, kNormal);
        WriteInterfaceBitmap("btn_a.bmp", width, height, kHover);
        WriteInterfaceBitmap("btn_b.bmp", width, height, kPressed);
        WriteInterfaceBitmap("btn_d.bmp", width, height, kDisabled);
    }
    // Create comes after the faces, since the size is that of the largest face loaded. The caller
    // owns the result: it goes either into a unique_ptr or to a parent window, not both.
    template <typename Button>
    Button* MakeButton(bool withPressed = true, bool withDisabled = false) {
        auto* button = new Button();
        button->SetBitmapName("유저인터페이스\\btn.bmp", 0);
        button->SetBitmapName("유저인터페이스\\btn_a.bmp", 1);
        if (withPressed) button->SetBitmapName("유저인터페이스\\btn_b.bmp", 2);
        if (withDisabled) button->SetBitmapName("유저인터페이스\\btn_d.bmp", 3);
        button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
        return button;
    }
    // The messages window 300 received as "message a b".
    std::vector<std::string> ParentMessages() const {
        std::vector<std::string> found;
        // The log covers every recording window, so entries are filtered by id 300. Only the first
        // two values are kept, which is where these buttons put their id and parameter.
        for (const testkit::ReceivedWindowMessage& m : m_windows.log.messages) {
            if (m.windowId == 300)
                found.push_back(std::to_string(m.message) + " " + std::to_string(m.values[0]) + " " +
                                std::to_string(m.values[1]));
        }
        return found;
    }
};

// Width and height grow separately: faces of 20x8 and 14x11 give 20x11, a size neither of them
// has. The missing file returns false and leaves the pressed name empty.
TEST_F(UIBitmapButtonTest, SetBitmapNameGrowsToTheLargestFaceAndRefusesMissingOnes) {
    WriteInterfaceBitmap("a.bmp", 20, 8, kNormal);
    WriteInterfaceBitmap("b.bmp", 14, 11, kHover);
    UIBitmapButton button;
    EXPECT_TRUE(button.SetBitmapName("유저인터페이스\\a.bmp", 0));
    EXPECT_TRUE(button.SetBitmapName("유저인터페이스\\b.bmp", 1));
    EXPECT_FALSE(button.SetBitmapName("유저인터페이스\\none.bmp", 2));
    EXPECT_TRUE(button.SetBitmapName("유저인터페이스\\b.bmp", 4));  // grows, stores nothing
    EXPECT_EQ(button.m_maxBitmapWidth, 20);
    EXPECT_EQ(button.m_maxBitmapHeight, 11);
    EXPECT_EQ(button.m_normalBitmap, "유저인터페이스\\a.bmp");
    EXPECT_EQ(button.m_hoverBitmap, "유저인터페이스\\b.bmp");
    EXPECT_TRUE(button.m_pressedBitmap.empty());
    EXPECT_TRUE(button.m_disabledBitmap.empty());
}

TEST_F(UIBitmapButtonTest, EachStateDrawsItsFaceAndFacelessStatesKeepTheLastPicture) {
    WriteFaces(10, 6);
    std::unique_ptr<UIBitmapButton> button(MakeButton<UIBitmapButton>(false));
    struct Step {
        int32_t state;
        bool disabled;
        uint32_t pixel;
    };
    // The order matters, as each step draws onto the picture of the one before: the third step
    // expects the hover colour only because the second drew it, and the last keeps the normal face
    // of the fourth.
    const Step steps[] = {
        {0, false, kNormal}, {1, false, kHover},
        {2, false, kHover},   // no pressed face: the last picture stays
        {0, true, kNormal},   // disabled without a disabled face: the state's face
        {3, false, kNormal},  // state 3 draws nothing
    };
    for (const Step& step : steps) {
        button->m_state = step.state;
        button->m_disabled = step.disabled;
        Draw(*button);
        EXPECT_EQ(Pixel(*button, 9, 5), step.pixel) << "state " << step.state;
    }
    // Once a disabled face exists it wins over the state, here hover.
    button->SetBitmapName("유저인터페이스\\btn_d.bmp", 3);
    button->m_state = 1;
    button->m_disabled = true;
    Draw(*button);
    EXPECT_EQ(Pixel(*button, 0, 0), kDisabled);
}

TEST_F(UIBitmapButtonTest, ButtonsDrivenByTheMouseShowHoverAndPressedFaces) {
    WriteFaces(30, 12);
    testkit::RecordingWindow& parent = m_windows.Open(300, 10, 10, 100, 60);
    UIBitmapButton* button = MakeButton<UIBitmapButton>();
    button->Move(5, 5);
    button->m_id = 42;
    button->m_clickParam = 9;
    parent.AddChild(button);
    // The button covers (15,15) to (45,27) on the screen, window offset 10 plus its own 5, so
    // (20,20) is inside it.
    Frame({Move(20, 20)});
    EXPECT_EQ(button->m_state, 1);
    Frame({Message(platform::WM_LBUTTONDOWN)});
    EXPECT_EQ(button->m_state, 2);
    // The surface is brought up to date by hand before its pixel is read.
    button->UpdateSurface(1);
    EXPECT_EQ(Pixel(*button, 0, 0), kPressed);
    Frame({Message(platform::WM_LBUTTONUP)});
    // Message 6 carries the button's id and m_clickParam, and comes only once for the whole press
    // and release.
    EXPECT_EQ(ParentMessages(), (std::vector<std::string>{"6 42 9"}));
}

TEST_F(UIBitmapButtonTest, SecondBitmapButtonsReportOneHundredAndOneHundredAndOne) {
    WriteFaces(30, 12);
    testkit::RecordingWindow& parent = m_windows.Open(300, 10, 10, 100, 60);
    UIBitmapButton2* button = MakeButton<UIBitmapButton2>();
    button->Move(5, 5);
    button->m_id = 42;
    parent.AddChild(button);
    // Left and right clicks differ only in the message number, 100 and 101; both carry the id,
    // with 0 as the second value.
    Click(20, 20);
    RightClick(20, 20);
    EXPECT_EQ(ParentMessages(), (std::vector<std::string>{"100 42 0", "101 42 0"}));
}

TEST_F(UIBitmapButtonTest, TreeExpandButtonsReportTheirNode) {
    WriteFaces(30, 12);
    testkit::RecordingWindow& parent = m_windows.Open(300, 10, 10, 100, 60);
    UITVBitmapButton* button = MakeButton<UITVBitmapButton>();
    int node = 0;
    // Only the address matters: the test compares it with the message value and never reads a node
    // through it.
    button->m_node = reinterpret_cast<UITreeNode*>(&node);
    parent.AddChild(button);
    // The button was not moved, so it starts at the window's corner (10,10) and (12,12) hits it.
    Click(12, 12);
    ASSERT_EQ(m_windows.log.messages.size(), 1u);
    EXPECT_EQ(m_windows.log.messages[0].message, UIBitmapButton2::kMsgLeftClick);
    // The node takes the place that the button's id has in the messages of UIBitmapButton2.
    EXPECT_EQ(m_windows.log.messages[0].values[0], reinterpret_cast<intptr_t>(&node));
}

TEST_F(UIBitmapButtonTest, TextListButtonsCentreAtDrawTimeAndGreyWhenDisabled) {
    WriteFaces(60, 20);
    std::unique_ptr<UIBmpTextButton2> button(MakeButton<UIBmpTextButton2>(true, true));
    // Centring is worked out from the button's 60x20 size: "Buy" is 18 wide and starts at (60 -
    // 18) / 2 = 21, and "x" with height 10 is placed at y (20 - 10) / 2 = 5. The last member asks
    // for a second, shifted copy, which "x" goes without.
    button->m_texts.push_back({"Buy", UIBmpTextButton2::kCentred, 2, 12, 0, 0x00A000, 1});
    button->m_texts.push_back({"x", 50, UIBmpTextButton2::kCentred, 10, 1, 0x0000A0, 0});
    Draw(*button);
    EXPECT_EQ(TakeTextDraws(),
              (std::vector<std::string>{"Buy@22,3#D7D7D7", "Buy@21,2#00A000", "x@50,5#0000A0"}));
    // When pressed, "Buy" gets its own colour on the lower right copy and white on the other,
    // while the single "x" moves by one pixel each way, so both seem to sink.
    button->m_state = 2;
    Draw(*button);
    EXPECT_EQ(TakeTextDraws(),
              (std::vector<std::string>{"Buy@21,2#FFFFFF", "Buy@22,3#00A000", "x@51,6#0000A0"}));
    button->m_disabled = true;
    Draw(*button);
    // Drawing itself moves a disabled button to state 3, replacing the 2 set above.
    EXPECT_EQ(button->m_state, 3);
    EXPECT_EQ(Pixel(*button, 0, 0), kDisabled);
    EXPECT_EQ(TakeTextDraws(),
              (std::vector<std::string>{"Buy@22,3#D7D7D7", "Buy@21,2#ADADAD", "x@50,5#ADADAD"}));
}

TEST_F(UIBitmapButtonTest, AddTextKeepsTheFirstStyleOfAFaceAndCentresOnRequest) {
    WriteFaces(60, 20);
    std::unique_ptr<UIBmpTextButton> button(MakeButton<UIBmpTextButton>());
    // Set before AddText, which measures the caption at once: x = (60 - 12) / 2 = 24 and y = (20 -
    // 12) / 2 = 4 are stored before anything is drawn.
    button->m_caption = "Ok";  // 12 x 12 in the fake font
    button->AddText(0, 12, 0x112233, false, true, UIBmpTextButton::kCentred, UIBmpTextButton::kCentred);
    // Face 0 already has a style, so this one is dropped: two styles remain and the first keeps
    // its colour 0x112233.
    button->AddText(0, 12, 0x445566, true, false, 1, 1);
    // Only y is centred, with this style's own height: (20 - 10) / 2 = 5. The x of 7 is kept as
    // given.
    button->AddText(1, 10, 0x778899, true, true, 7, UIBmpTextButton::kCentred);
    ASSERT_EQ(button->m_styles.size(), 2u);
    EXPECT_EQ(button->m_styles[0].x, 24);
    EXPECT_EQ(button->m_styles[0].y, 4);
    EXPECT_EQ(button->m_styles[0].colour, 0x112233u);
    EXPECT_EQ(button->m_styles[1].x, 7);
    EXPECT_EQ(button->m_styles[1].y, 5);
}

TEST_F(UIBitmapButtonTest, CaptionStylesPerFace) {
    WriteFaces(60, 20);
    std::unique_ptr<UIBmpTextButton> button(MakeButton<UIBmpTextButton>(true, true));
    button->m_caption = "Ok";
    for (int32_t key = 0; key <= 3; ++key) button->AddText(key, 11, 0x0000C0, true, true, 10, 4);
    struct Case {
        int32_t state;
        bool disabled;
        std::vector<std::string> draws;
        uint32_t face;
    };
    // The copy drawn last lies on top. Normal and hover put the style's colour at (10,4) over a
    // pale copy at (11,5); pressed and disabled swap the places, so the caption shifts down and
    // right. With state 3 even the previous face is gone, unlike in UIBitmapButton, which keeps
    // its last picture.
    const Case cases[] = {
        {0, false, {"Ok@11,5#D7D7D7", "Ok@10,4#0000C0"}, kNormal},
        {1, false, {"Ok@11,5#C7A796", "Ok@10,4#0000C0"}, kHover},
        {2, false, {"Ok@10,4#FFFFFF", "Ok@11,5#0000C0"}, kPressed},
        {0, true, {"Ok@10,4#E2E2E2", "Ok@11,5#0000C0"}, kDisabled},
        {3, false, {}, kKey},  // state 3 draws neither face nor caption
    };
    for (const Case& c : cases) {
        button->m_state = c.state;
        button->m_disabled = c.disabled;
        Draw(*button);
        EXPECT_EQ(TakeTextDraws(), c.draws) << "state " << c.state << " disabled " << c.disabled;
        EXPECT_EQ(Pixel(*button, 59, 19), c.face) << "state " << c.state;
    }
    // Shadow copies are bold but on the disabled face; every copy is at height 11.
    button->m_state = 0;
    button->m_disabled = true;
    Draw(*button);
    ASSERT_EQ(m_rasterizer.draws.size(), 2u);
    // Entry 0 is the pale copy and entry 1 the caption. Comparing with 600 tells bold from regular
    // without fixing an exact weight.
    EXPECT_LT(m_rasterizer.draws[0].fontSpec.weight, 600);
    EXPECT_GE(m_rasterizer.draws[1].fontSpec.weight, 600);
}

TEST_F(UIBitmapButtonTest, WithoutStylesTheCaptionIsCentredInTheFixedColours) {
    WriteFaces(60, 20);
    std::unique_ptr<UIBmpTextButton> button(MakeButton<UIBmpTextButton>(true, true));
    button->m_caption = "Ok";  // centred at (24, 4)
    const std::vector<std::vector<std::string>> expected = {
        {"Ok@25,5#D7D7D7", "Ok@24,4#000000"},
        {"Ok@25,5#C7A796", "Ok@24,4#000000"},
        {"Ok@24,4#FFFFFF", "Ok@25,5#000000"},
    };
    for (int32_t state = 0; state < 3; ++state) {
        button->m_state = state;
        Draw(*button);
        EXPECT_EQ(TakeTextDraws(), expected[static_cast<size_t>(state)]) << state;
    }
    // The loop left the state at 2, so this also shows that disabled takes precedence over
    // pressed. Its top copy is grey 6F6F6F where the other faces use black.
    button->m_disabled = true;
    Draw(*button);
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"Ok@24,4#E2E2E2", "Ok@25,5#6F6F6F"}));
}

TEST_F(UIBitmapButtonTest, BitmapTextButtonPicture) {
    WriteFaces(24, 10);
    auto* strip = new UIWindow();
    strip->Create(4 * 26, 12);
    g_windowMgr.AddWindow(strip);
    for (int32_t i = 0; i < 4; ++i) {
        UIBmpTextButton* button = MakeButton<UIBmpTextButton>(true, true);
        button->m_caption = "A";
        // Each button is 24 wide with a gap of 2, so they start at 1, 27, 53 and 79 and the last
        // ends at 103, inside the 104 of the strip.
        button->Move(1 + 26 * i, 1);
        // The first three show their own state; the fourth is the disabled one, in state 0.
        button->m_state = i < 3 ? i : 0;
        button->m_disabled = i == 3;
        strip->AddChild(button);
        Draw(*button);
    }
    // The caption is taller than the button: (10 - 12) / 2 = -1, so the text starts above the top
    // edge and is not moved inside.
    EXPECT_EQ(TakeTextDraws(),
              (std::vector<std::string>{"A@10,0#D7D7D7", "A@9,-1#000000", "A@10,0#C7A796", "A@9,-1#000000",
                                        "A@9,-1#FFFFFF", "A@10,0#000000", "A@9,-1#E2E2E2", "A@10,0#6F6F6F"}));
    // An empty result means that the composed strip matches the stored picture.
    EXPECT_EQ(MatchExpectedImage(ComposeChildren(*strip), "bitmap_text_buttons.png"), "");
}

}  // namespace
