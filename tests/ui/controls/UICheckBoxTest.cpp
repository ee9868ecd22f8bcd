/*
 * Clicks, sets and draws check boxes and the two kinds of radio button, and reads back pixels,
 * text draws and the messages that reach the parent window 300. A check box changes its own state
 * and then reports it, while a radio button only reports the click and leaves its state to the
 * parent. Reading the messages or text draws also empties their log, so each expectation covers
 * just what happened since the last read. Bitmaps are written to disk before the controls that
 * measure or draw them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "net/CReplayMgr.h"
#include "ui/ScreenFixture.h"
#include "ui/controls/UITransBalloonText.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIRadioBtn.h"
#include "ui/controls/UIStaticBitmap.h"

namespace {

using controltest::ControlTest;
using controltest::kKey;

// The faces differ in colour and in size, 10 x 10 against 12 x 8, so one pixel or one width tells
// which face was used.
constexpr uint32_t kChecked = 0xFF20A020;
constexpr uint32_t kUnchecked = 0xFFA02020;

class UICheckBoxTest : public ControlTest {
protected:
    UICheckBoxTest() {
        WriteInterfaceBitmap("chk_on.bmp", 10, 10, kChecked);
        WriteInterfaceBitmap("chk_off.bmp", 12, 8, kUnchecked);
    }
    // The replay speed belongs to a shared instance; left at 6 it would keep check boxes in later
    // tests from reacting.
    ~UICheckBoxTest() override { CReplayMgr::GetInstance().SetSpeedMode(1); }

    // SetBitmaps takes the size from the face, and Create then reads it back, so the two calls
    // cannot change places.
    UICheckBox* AddBox(testkit::RecordingWindow& parent, int32_t x, int32_t y) {
        auto* box = new UICheckBox();
        box->SetBitmaps("유저인터페이스\\chk_on.bmp", "유저인터페이스\\chk_off.bmp");
        box->Create(box->m_width, box->m_height);
        box->Move(x, y);
        parent.AddChild(box);
        return box;
    }
    // Writes each message to window 300 as number, first value, second value, and empties the
    // whole log, including messages to other windows.
    std::vector<std::string> ParentMessages() {
        std::vector<std::string> found;
        for (const testkit::ReceivedWindowMessage& m : m_windows.log.messages) {
            if (m.windowId == 300)
                found.push_back(std::to_string(m.message) + " " + std::to_string(m.values[0]) + " " +
                                std::to_string(m.values[1]));
        }
        m_windows.log.messages.clear();
        return found;
    }
};

TEST_F(UICheckBoxTest, TwoClicksToggleOnAndOffWithTheExtraNoticeAfterEach) {
    testkit::RecordingWindow& parent = m_windows.Open(300, 10, 10, 100, 50);
    UICheckBox* box = AddBox(parent, 5, 5);
    EXPECT_EQ(box->m_id, UICheckBox::kDefaultId);
    box->m_notifyExtra = 1;
    box->m_extraValue = 12;
    // The parent at 10 plus the box at 5 puts its corner at (15, 15), so the click falls at (2, 2)
    // inside it.
    Click(17, 17);
    EXPECT_EQ(box->m_state, 1);
    m_clock.AdvanceMilliseconds(1000);  // not a double click
    Click(17, 17);
    EXPECT_EQ(box->m_state, 0);
    // Message 6 carries the new state as its last value and comes first; message 2 follows with
    // m_extraValue.
    EXPECT_EQ(ParentMessages(), (std::vector<std::string>{"6 198 1", "2 12 0", "6 198 0", "2 12 0"}));
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);

    // SetCheck reports without the extra notice; SetCheckSilent reports nothing.
    box->SetCheck(1);
    box->SetCheckSilent(0);
    EXPECT_EQ(box->m_state, 0);
    EXPECT_EQ(ParentMessages(), (std::vector<std::string>{"6 198 1"}));
}

TEST_F(UICheckBoxTest, DisabledAndReplayLockedBoxesIgnoreClicks) {
    testkit::RecordingWindow& parent = m_windows.Open(300, 10, 10, 100, 50);
    UICheckBox* box = AddBox(parent, 5, 5);
    box->m_disabled = 1;
    Click(17, 17);
    // Disabling blocks the setters as well as the mouse, so code that wants to change the state
    // must enable the box first.
    box->SetCheck(1);
    box->SetCheckSilent(1);
    EXPECT_EQ(box->m_state, 0);
    Draw(*box);
    EXPECT_EQ(box->m_width, 10);  // drawn empty, size kept
    EXPECT_EQ(Pixel(*box, 5, 5), kKey);

    box->m_disabled = 0;
    // Speed mode 6 makes the enabled box ignore clicks, and mode 1 lets them through again.
    CReplayMgr::GetInstance().SetSpeedMode(6);
    Click(17, 17);
    EXPECT_EQ(box->m_state, 0);
    CReplayMgr::GetInstance().SetSpeedMode(1);
    m_clock.AdvanceMilliseconds(1000);
    Click(17, 17);
    EXPECT_EQ(box->m_state, 1);
    // The log was not read before this point, so the single message also shows that the two
    // ignored clicks reported nothing.
    EXPECT_EQ(ParentMessages(), (std::vector<std::string>{"6 198 1"}));
}

TEST_F(UICheckBoxTest, FacesLabelAndMissingBitmaps) {
    UICheckBox box;
    box.Create(10, 14);
    box.SetBitmapsAndLabel("유저인터페이스\\chk_on.bmp", "유저인터페이스\\chk_off.bmp", "Save");
    // The unchecked face (12) + "Save" (24) + 3; the height stays.
    EXPECT_EQ(box.m_width, 39);
    EXPECT_EQ(box.m_height, 14);
    box.m_labelColor = 0x123456;
    Draw(box);
    EXPECT_EQ(Pixel(box, 11, 3), kUnchecked);  // centred: (14 - 8) / 2
    EXPECT_EQ(Pixel(box, 11, 2), kKey);
    // The label starts 3 pixels after the face, 12 + 3 = 15, and at the top of the box, not
    // centred like the face.
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"Save@15,0#123456"}));

    box.m_state = 1;
    Draw(box);
    // The checked face is 10 high, so it starts at (14 - 10) / 2 = 2. Being 10 wide it also pulls
    // the label left to 10 + 3 = 13, while the box width stays as measured from the unchecked
    // face.
    EXPECT_EQ(Pixel(box, 9, 2), kChecked);
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"Save@13,0#123456"}));

    // A missing face keeps the size and draws no face; a second name still empty draws nothing.
    UICheckBox missing;
    missing.m_width = 20;
    missing.m_height = 9;
    missing.SetBitmaps("유저인터페이스\\none.bmp", "유저인터페이스\\chk_off.bmp");
    EXPECT_EQ(missing.m_width, 20);
    EXPECT_EQ(missing.m_height, 9);
    UICheckBox half;
    half.SetBitmaps("유저인터페이스\\chk_on.bmp", nullptr);
    half.Create(10, 10);
    half.m_label = "x";
    Draw(half);
    // With one face name absent the label is left out too, not just the face.
    EXPECT_TRUE(TakeTextDraws().empty());
}

class UIRadioBtnTest : public ControlTest {
protected:
    std::vector<std::string> ParentMessages() {
        std::vector<std::string> found;
        for (const testkit::ReceivedWindowMessage& m : m_windows.log.messages) {
            if (m.windowId == 300)
                found.push_back(std::to_string(m.message) + " " + std::to_string(m.values[0]) + " " +
                                std::to_string(m.values[1]));
        }
        m_windows.log.messages.clear();
        return found;
    }
};

// The button reports m_clickParam and leaves m_state alone; kMsgSetState is how the parent marks
// the chosen button.
TEST_F(UIRadioBtnTest, ClicksOnlyReportAndTheParentSetsTheState) {
    WriteInterfaceBitmap("radiobtn_off.bmp", 11, 11, 0xFF303030);
    WriteInterfaceBitmap("radiobtn_on.bmp", 11, 11, 0xFF30C030);
    WriteInterfaceBitmap("radiobtn_on1.bmp", 11, 11, 0xFFC03030);
    testkit::RecordingWindow& parent = m_windows.Open(300, 0, 0, 200, 50);
    auto* radio = new UIRadioBtn();
    radio->Create(60, 12);
    radio->m_clickParam = 4;
    radio->SetText("One");
    parent.AddChild(radio);
    Click(5, 5);
    EXPECT_EQ(radio->m_state, 0);  // the parent ignores the click
    EXPECT_EQ(ParentMessages(), (std::vector<std::string>{"6 200 4"}));
    EXPECT_EQ(radio->SendMsg(nullptr, 0), 0);  // Enter is not passed on
    EXPECT_TRUE(ParentMessages().empty());

    Draw(*radio);
    EXPECT_EQ(Pixel(*radio, 5, 5), 0xFF303030u);
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"One@13,0#000000"}));
    radio->SendMsg(nullptr, UIRadioBtn::kMsgSetState, 1);
    // With the state at 1, style 1 draws radiobtn_on1 instead of radiobtn_on. Disabling changes
    // only the label, which turns grey.
    radio->m_style = 1;
    radio->m_enabled = 0;
    Draw(*radio);
    EXPECT_EQ(Pixel(*radio, 5, 5), 0xFFC03030u);
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"One@13,0#B5B5B5"}));
    Click(5, 5);
    EXPECT_TRUE(ParentMessages().empty());  // disabled: no report
}

TEST_F(UIRadioBtnTest, OwnFacesNeedBothNames) {
    WriteInterfaceBitmap("radiobtn_off.bmp", 11, 11, 0xFF303030);
    WriteInterfaceBitmap("own_on.bmp", 8, 6, 0xFF0000C0);
    WriteInterfaceBitmap("own_off.bmp", 8, 6, 0xFF000060);
    UIRadioBtn radio;
    radio.Create(60, 20);
    radio.SetText("Two");
    radio.m_onBitmap = "유저인터페이스\\own_on.bmp";
    Draw(radio);
    EXPECT_EQ(Pixel(radio, 5, 5), 0xFF303030u);  // one own face only: the default faces
    // Both names are now set, so the own faces replace the default ones. The state is 0, so the
    // off face is drawn.
    radio.m_offBitmap = "유저인터페이스\\own_off.bmp";
    Draw(radio);
    EXPECT_EQ(Pixel(radio, 0, 7), 0xFF000060u);  // at (20 - 6) / 2
    EXPECT_EQ(Pixel(radio, 0, 6), kKey);
    // Throws away the label draws of the two earlier calls, so that only the next Draw is
    // compared.
    TakeTextDraws();
    Draw(radio);
    // The label is centred by height, (20 - 12) / 2 = 4, and starts further left than beside the
    // default face because the own face is 8 wide, not 11.
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"Two@11,4#000000"}));
}

TEST_F(UIRadioBtnTest, BitmapRadioFacesCaptionsAndClicks) {
    WriteInterfaceBitmap("tab_n.bmp", 30, 14, 0xFF404040);
    WriteInterfaceBitmap("tab_h.bmp", 30, 14, 0xFF606060);
    WriteInterfaceBitmap("tab_c.bmp", 30, 14, 0xFF808080);
    WriteInterfaceBitmap("tab_d.bmp", 36, 10, 0xFFA0A0A0);
    testkit::RecordingWindow& parent = m_windows.Open(300, 0, 0, 200, 50);
    auto* tab = new UIBmpRadioBtn();
    const char* faces[] = {"유저인터페이스\\tab_n.bmp", "유저인터페이스\\tab_h.bmp",
                           "유저인터페이스\\tab_c.bmp", "유저인터페이스\\tab_d.bmp"};
    for (uint32_t face = 0; face < 4; ++face) EXPECT_TRUE(tab->SetBitmapName(faces[face], face));
    // A file that cannot be found returns false and leaves face 0 as it was; the first case below
    // still draws tab_n.
    EXPECT_FALSE(tab->SetBitmapName("유저인터페이스\\none.bmp", 0));
    // Width and height grow separately to the largest face: 36 comes from tab_d and 14 from the
    // other three.
    EXPECT_EQ(tab->m_width, 36);
    EXPECT_EQ(tab->m_height, 14);
    parent.AddChild(tab);
    // The caption and the faces must be set before the styles, because centring works from both:
    // (36 - 24) / 2 = 6 and (14 - 12) / 2 = 1.
    tab->m_caption = "Mail";  // 24 x 12
    tab->SetCaptionStyle(2, 12, 0x00FFFF, 1, 1, UIBmpRadioBtn::kCentred, UIBmpRadioBtn::kCentred);
    // The same first argument replaces the earlier style instead of adding a second one, so the
    // checked case below draws 0x0000FF.
    tab->SetCaptionStyle(2, 12, 0x0000FF, 1, 1, UIBmpRadioBtn::kCentred, UIBmpRadioBtn::kCentred);
    ASSERT_EQ(tab->m_captionStyles.size(), 1u);
    EXPECT_EQ(tab->m_captionStyles[0].x, 6);
    EXPECT_EQ(tab->m_captionStyles[0].y, 1);

    struct Case {
        int32_t state;
        uint8_t hover;
        uint8_t disabled;
        uint32_t face;
        std::vector<std::string> draws;
    };
    const Case cases[] = {
        {0, 0, 0, 0xFF404040, {"Mail@7,2#D7D7D7", "Mail@6,1#000000"}},
        {0, 1, 0, 0xFF606060, {"Mail@7,2#C7A796", "Mail@6,1#000000"}},
        {1, 1, 0, 0xFF808080, {"Mail@6,1#FFFFFF", "Mail@7,2#0000FF"}},  // checked wins over hover
        {1, 0, 1, 0xFFA0A0A0, {"Mail@6,1#E2E2E2", "Mail@7,2#6F6F6F"}},  // disabled wins over all
    };
    // The fields are set directly, so each case tests only which face and caption colours Draw
    // picks: disabled before checked, checked before hover.
    for (const Case& c : cases) {
        tab->m_state = c.state;
        tab->m_hover = c.hover;
        tab->m_disabled = c.disabled;
        Draw(*tab);
        EXPECT_EQ(Pixel(*tab, 0, 0), c.face) << c.state << c.hover << c.disabled;
        EXPECT_EQ(TakeTextDraws(), c.draws) << c.state << c.hover << c.disabled;
    }
    // A disabled bitmap radio button still reports its click; hovering marks it.
    tab->m_clickParam = 3;
    Click(5, 5);
    EXPECT_EQ(ParentMessages(), (std::vector<std::string>{"6 200 3"}));
    EXPECT_EQ(tab->m_hover, 1);
    // (150, 40) is still inside the parent but outside the 36 x 14 button, so the hover mark goes.
    Frame({Move(150, 40)});
    EXPECT_EQ(tab->m_hover, 0);
}

TEST_F(UIRadioBtnTest, AFaceNumberAboveThreeOnlyGrowsTheButton) {
    WriteInterfaceBitmap("big.bmp", 50, 20, 0xFF404040);
    UIBmpRadioBtn tab;
    EXPECT_TRUE(tab.SetBitmapName("유저인터페이스\\big.bmp", 4));
    EXPECT_EQ(tab.m_width, 50);
    EXPECT_EQ(tab.m_height, 20);
    // Faces are numbered 0 to 3, so number 4 is measured for the size, but its name is kept in
    // none of the slots.
    for (const std::string& face : tab.m_faceBitmaps) EXPECT_TRUE(face.empty());
}

TEST_F(UIRadioBtnTest, ToolTipsShowAboveTheControls) {
    testkit::ScreenFixture screen(640, 480);
    testkit::RecordingWindow& parent = m_windows.Open(300, 100, 200, 200, 100);
    auto* box = new UICheckBox();
    auto* radio = new UIRadioBtn();
    auto* tab = new UIBmpRadioBtn();
    auto* picture = new UIStaticBitmap();
    UIWindow* controls[] = {box, radio, tab, picture};
    for (UIWindow* control : controls) {
        control->Create(20, 12);
        control->Move(10, 30);
        parent.AddChild(control);
    }
    box->SetToolTip("box");
    radio->m_toolTip = "radio";
    tab->m_toolTip = "tab";
    picture->SetToolTip("picture");
    std::vector<std::string> shown;
    // The balloon is held by the current mode, so hovering needs one running. The texts are copied
    // into shown, which outlives the mode.
    testkit::RunInMode(MODE_LOGIN, [&] {
        CMode* mode = g_modeHost.GetCurrentMode();
        for (UIWindow* control : controls) {
            control->OnMouseHover(2, 2);
            const UITransBalloonText* balloon = mode->GetBalloon();
            shown.push_back(controltest::BalloonText(*balloon) + "@" + std::to_string(balloon->m_x) + "," +
                            std::to_string(balloon->m_y));
        }
        // The picture's balloon has to go first, or it would be taken for one from the disabled
        // box.
        mode->RemoveBalloon();
        box->m_disabled = 1;
        box->OnMouseHover(2, 2);
        if (mode->GetBalloon() != nullptr) shown.push_back("disabled box: " + controltest::BalloonText(*mode->GetBalloon()));
    });
    // The controls stand at (110, 230) on screen and the balloons 20 pixels higher; only the plain
    // radio button's is moved 10 to the right. Four entries also mean that the disabled box showed
    // none.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"box@110,210", "radio@120,210", "tab@110,210", "picture@110,210"}));
}

TEST_F(UIRadioBtnTest, CheckBoxAndRadioPicture) {
    WriteInterfaceBitmap("chk_on.bmp", 10, 10, 0xFF20A020);
    WriteInterfaceBitmap("chk_off.bmp", 10, 10, 0xFFA02020);
    WriteInterfaceBitmap("radiobtn_off.bmp", 11, 11, 0xFF303030);
    WriteInterfaceBitmap("radiobtn_on.bmp", 11, 11, 0xFF30C030);
    auto* panel = new UIWindow();
    panel->Create(64, 14);
    g_windowMgr.AddWindow(panel);
    for (int32_t i = 0; i < 2; ++i) {
        auto* box = new UICheckBox();
        box->SetBitmapsAndLabel("유저인터페이스\\chk_on.bmp", "유저인터페이스\\chk_off.bmp", "");
        box->Create(10, 12);
        box->Move(2 + 14 * i, 1);
        // The silent setter is enough here, as the box has no parent to report to until AddChild.
        box->SetCheckSilent(i);
        panel->AddChild(box);
        auto* radio = new UIRadioBtn();
        radio->Create(11, 11);
        // The first pass gives the unchecked pair at x 2 and 32, the second the checked pair at 16
        // and 47, so the last control ends at 58 in a panel 64 wide.
        radio->Move(32 + 15 * i, 1);
        radio->SendMsg(nullptr, UIRadioBtn::kMsgSetState, i);
        panel->AddChild(radio);
    }
    // The children must be drawn before ComposeChildren puts their surfaces together into the
    // picture.
    for (UIWindow* child : panel->GetChildren()) Draw(*child);
    EXPECT_EQ(MatchExpectedImage(ComposeChildren(*panel), "check_and_radio.png"), "");
}

}  // namespace
