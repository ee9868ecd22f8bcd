/*
 * Draws sprite, colour and texture buttons into their own surfaces and reads the pixels back, or
 * clicks them inside a recording window and reads its log. The fixture writes one sprite file and
 * one action file whose images differ in width, so the width of the inked area tells which image
 * was drawn. Buttons that are only drawn live on the stack, while clicked ones are added to a
 * window with id 300 and recognised there by their m_id. A button needs Create before Draw or Ink,
 * because both work on its surface.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "resource/CActRes.h"
#include "resource/CSprRes.h"
#include "support/ActionWriter.h"
#include "support/SpriteWriter.h"
#include "ui/ScreenFixture.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UISpriteButton.h"

namespace {

using controltest::ControlTest;
using controltest::kKey;

// The bounding box of the pixels that are not the transparent key.
struct SpriteButtonInkBox {
    // The start values are inverted so that the first inked pixel replaces all four edges. If no
    // pixel is inked, right stays at -1 and Width reports 0.
    int32_t left = 1 << 30;
    int32_t top = 1 << 30;
    int32_t right = -1;
    int32_t bottom = -1;
    // Both edges are inclusive, hence the + 1: ink in columns 9 and 10 is 2 wide.
    int32_t Width() const { return right < 0 ? 0 : right - left + 1; }
};

// Reads the surface as rows of m_width pixels without a gap between them. The surface pointer is
// not checked, so the window must already have been created.
SpriteButtonInkBox Ink(const UIWindow& window) {
    SpriteButtonInkBox box;
    const uint32_t* pixels = window.GetSurface()->GetPixels();
    for (int32_t y = 0; y < window.m_height; ++y) {
        for (int32_t x = 0; x < window.m_width; ++x) {
            if (pixels[y * window.m_width + x] == kKey) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

testkit::ActionFileClip Clip(int32_t image, int32_t x, int32_t y) {
    CSprClip clip;
    clip.x = x;
    clip.y = y;
    clip.spriteIndex = image;
    return {clip, 0, 0};
}

testkit::ActionFileMotion Motion(std::vector<testkit::ActionFileClip> clips) {
    testkit::ActionFileMotion motion;
    motion.clips = std::move(clips);
    return motion;
}

// "sprite\btn.spr" holds images 2, 4, 6, 8 and 10 pixels wide (4 high);
// "sprite\btn.act" has action 0 of five motions (image i in motion i) and
// action 1 of one motion with two clips: image 0 at (0, 0), image 1 at (5, 3).
class UISpriteButtonTest : public ControlTest {
protected:
    UISpriteButtonTest() {
        // The cache is handed pointers to these, so they are static: they outlive each test's
        // fixture, and every later test registers the same two objects again.
        static CActRes actType;
        static CSprRes sprType;
        CResourceCache::GetInstance().RegisterType("act", "sprite\\", &actType);
        CResourceCache::GetInstance().RegisterType("spr", "sprite\\", &sprType);
        testkit::SpriteWriter sprite(0x0101);
        // Every pixel uses palette index 1, which the next statement sets to a colour, so the
        // whole rectangle counts as ink and its width can be measured.
        for (uint16_t width : {2, 4, 6, 8, 10})
            sprite.RawImage(width, 4, std::vector<uint8_t>(width * 4u, 1));
        WriteDataFile("sprite/btn.spr", sprite.PaletteEntry(1, 200, 0, 0).Bytes());
        std::vector<testkit::ActionFileMotion> fiveMotions;
        // The offset of -7, 9 must have no effect on a first clip. Were it added to the centred
        // position, the 10 pixel image in a 20 pixel button would start at 5 - 7 = -2 and show
        // only 8 columns, and the animation test would fail.
        for (int32_t image = 0; image < 5; ++image) fiveMotions.push_back(Motion({Clip(image, -7, 9)}));
        WriteDataFile("sprite/btn.act", testkit::ActionWriter(0x0205)
                                            .Action(fiveMotions)
                                            .Action({Motion({Clip(0, 0, 0), Clip(1, 5, 3)})})
                                            .Bytes());
    }

    testkit::ScreenFixture m_screen{640, 480};
    // Members are built in the order they are declared, so this clock is installed after m_screen
    // exists and is released before m_screen goes.
    testkit::ScopedServices m_clockBack{platform::Services{.clock = &m_clock}};
};

TEST_F(UISpriteButtonTest, SetSpriteNamePathTable) {
    struct Case {
        const char* path;
        const char* spr;
        const char* act;
    };
    // The last three characters are replaced whatever they are, so "act" alone becomes "spr" with
    // nothing in front. Two characters are too short for that and, like null, give two empty
    // names.
    const Case cases[] = {
        {"sprite\\emotion\\smile.spr", "sprite\\emotion\\smile.spr", "sprite\\emotion\\smile.act"},
        {"sprite\\emotion\\smile.act", "sprite\\emotion\\smile.spr", "sprite\\emotion\\smile.act"},
        {"a.bmp", "a.spr", "a.act"},
        {"act", "spr", "act"},
        {"ab", "", ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        // A new button for each row keeps the names of one case from showing up in the next.
        UISpriteButton button;
        button.SetSpriteName(c.path);
        EXPECT_EQ(button.m_sprName, c.spr) << (c.path != nullptr ? c.path : "null");
        EXPECT_EQ(button.m_actName, c.act) << (c.path != nullptr ? c.path : "null");
    }
    UISpriteButton button;
    button.SetSpriteName("sprite\\a.spr");
    // SetSpriteName fills in both names, so a differing action name has to be set after it.
    // SetActName leaves the sprite name alone.
    button.SetActName("sprite\\b.act");
    EXPECT_EQ(button.m_sprName, "sprite\\a.spr");
    EXPECT_EQ(button.m_actName, "sprite\\b.act");
}

TEST_F(UISpriteButtonTest, AnimationAdvancesOneMotionPerRedrawAndWraps) {
    UISpriteButton button;
    button.SetSpriteName("sprite\\btn.spr");
    button.m_animate = 1;
    button.Create(20, 20);
    std::vector<int32_t> widths;
    std::vector<int32_t> motions;
    for (int32_t i = 0; i < 6; ++i) {
        // Ink measures whatever is on the surface, so each pass starts from the key. A leftover 10
        // pixel image would hide the 2 pixel one of the sixth pass.
        button.ClearDC(kKey);
        Draw(button);
        widths.push_back(Ink(button).Width());
        // Read after the draw, so it is already the motion for the next redraw: the first pass
        // draws motion 0, 2 wide, and leaves 1, and the fifth draws motion 4, 10 wide, and wraps
        // to 0.
        motions.push_back(button.m_motion);
    }
    EXPECT_EQ(widths, (std::vector<int32_t>{2, 4, 6, 8, 10, 2}));
    EXPECT_EQ(motions, (std::vector<int32_t>{1, 2, 3, 4, 0, 1}));

    button.m_action = 5;  // beyond the last action
    // Motion 3 would be valid in action 0, so the 0 expected below shows that the motion is reset
    // together with the action. It also shows that this redraw does not advance, although
    // m_animate is still 1.
    button.m_motion = 3;
    Draw(button);
    EXPECT_EQ(button.m_action, 0);
    EXPECT_EQ(button.m_motion, 0);

    button.m_animate = 0;
    button.m_motion = 2;
    Draw(button);
    Draw(button);
    EXPECT_EQ(button.m_motion, 2);
}

TEST_F(UISpriteButtonTest, FirstClipIsCentredAndTheSecondKeepsItsOffset) {
    UISpriteButton button;
    button.SetSpriteName("sprite\\btn.act");
    button.m_action = 1;
    button.Create(20, 20);
    // The frame size is that of the first clip's image alone, 2 x 4, and does not grow to take in
    // the second clip.
    EXPECT_EQ(button.GetFrameWidth(1, 0), 2);
    EXPECT_EQ(button.GetFrameHeight(1, 0), 4);
    EXPECT_EQ(button.GetFrameWidth(0, 4), 10);
    Draw(button);
    // First image 2 x 4 at (9, 8); the second, 4 x 4, 5 right and 3 down of it.
    EXPECT_NE(Pixel(button, 9, 8), kKey);
    EXPECT_NE(Pixel(button, 10, 11), kKey);
    EXPECT_EQ(Pixel(button, 8, 8), kKey);
    EXPECT_EQ(Pixel(button, 9, 7), kKey);
    // The offset counts from the top left corner of the first image: 9 + 5 = 14 and 8 + 3 = 11, so
    // the second covers 14 to 17 by 11 to 14. Measured between the centres it would start at
    // column 13, which has to be blank.
    EXPECT_EQ(Pixel(button, 13, 11), kKey);
    EXPECT_NE(Pixel(button, 14, 11), kKey);
    EXPECT_NE(Pixel(button, 17, 14), kKey);
    EXPECT_EQ(Pixel(button, 18, 14), kKey);
    EXPECT_EQ(Pixel(button, 17, 15), kKey);
}

TEST_F(UISpriteButtonTest, MissingFilesDrawNothingAndDoNotAdvance) {
    UISpriteButton button;
    button.SetSpriteName("sprite\\missing.spr");
    button.m_animate = 1;
    button.Create(20, 20);
    Draw(button);
    // Animation is switched on, so a motion of 0 means that a redraw without a loaded action does
    // not count as a step.
    EXPECT_EQ(button.m_motion, 0);
    EXPECT_EQ(Ink(button).Width(), 0);
    EXPECT_EQ(button.GetFrameWidth(0, 0), 0);
}

TEST_F(UISpriteButtonTest, PressReachesTheTopLevelWindowAndTheClickTheParent) {
    testkit::RecordingWindow& window = m_windows.Open(300, 20, 30, 200, 100);
    auto* button = new UISpriteButton();
    button->SetSpriteName("sprite\\btn.spr");
    button->Create(20, 20);
    button->Move(4, 6);
    button->m_id = 55;
    window.AddChild(button);
    m_windows.log.events.clear();
    // The window is at 20, 30, so the click lands on 5, 7 in it and on 1, 1 in the button. The
    // press is logged in the window's coordinates, not the button's.
    Click(25, 37);
    std::vector<std::string> presses;
    for (const std::string& event : m_windows.log.events) {
        if (event.find("OnLBtnDown") != std::string::npos) presses.push_back(event);
    }
    EXPECT_EQ(presses, (std::vector<std::string>{"300 OnLBtnDown 5,7"}));
    bool clicked = false;
    for (const testkit::ReceivedWindowMessage& m : m_windows.log.messages) {
        if (m.windowId == 300 && m.message == kWndMsgCommand && m.values[0] == 55) clicked = true;
    }
    EXPECT_TRUE(clicked);
}

TEST_F(UISpriteButtonTest, HeadSpriteShowsTheSecondClipAtTheCorner) {
    UIHeadsprButton head;
    head.SetSpriteName("sprite\\btn.spr");
    // Action 1 has two clips. Only the second, 4 wide, may appear, and its offset of 5, 3 is
    // ignored, so the ink starts at 0, 0.
    head.m_action = 1;
    head.Create(20, 20);
    Draw(head);
    const SpriteButtonInkBox box = Ink(head);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.Width(), 4);

    // Here m_action is not set, and the motions of action 0 have a single clip, so there is
    // nothing to show.
    UIHeadsprButton noSecondClip;
    noSecondClip.SetSpriteName("sprite\\btn.spr");
    noSecondClip.Create(20, 20);
    Draw(noSecondClip);
    EXPECT_EQ(Ink(noSecondClip).Width(), 0);
}

TEST_F(UISpriteButtonTest, InvisibleButtonClearsToTheKeyButStillClicks) {
    testkit::RecordingWindow& window = m_windows.Open(300, 0, 0, 100, 100);
    auto* button = new UINoneVisibleButton();
    button->Create(10, 10);
    button->Move(5, 5);
    button->m_id = 77;
    window.AddChild(button);
    // Covers the whole surface with a colour other than the key, so that a width of 0 afterwards
    // proves that the draw cleared it.
    button->FillBox(0, 0, 10, 10, 0xFF123456);
    Draw(*button);
    EXPECT_EQ(Ink(*button).Width(), 0);
    Click(8, 8);
    bool clicked = false;
    for (const testkit::ReceivedWindowMessage& m : m_windows.log.messages) {
        if (m.windowId == 300 && m.message == kWndMsgCommand && m.values[0] == 77) clicked = true;
    }
    EXPECT_TRUE(clicked);
}

TEST_F(UISpriteButtonTest, ColourButtonFillsTheFaceAndShadowsTheCentredCaption) {
    UIColorButton button;
    button.Create(40, 20);
    button.m_caption = "OK";
    button.m_faceColour = 0xFF204020;
    button.m_activeColour = 0xFF608060;
    // Discards the text drawn so far. Each call returns only what was drawn since the one before,
    // which is why the pressed state below lists two entries and not four.
    TakeTextDraws();
    Draw(button);
    EXPECT_EQ(Pixel(button, 1, 1), 0xFF204020u);
    EXPECT_EQ(Pixel(button, 38, 18), 0xFF204020u);
    // The face leaves the outermost pixels free: it reaches from 1, 1 to 38, 18 in a 40 x 20
    // button.
    EXPECT_NE(Pixel(button, 0, 0), 0xFF204020u);
    // The white copy comes first, one pixel right and down, so that the black caption lies over
    // it. Pressing moves both by one more pixel.
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"OK@15,5#FFFFFF", "OK@14,4#000000"}));
    button.m_state = UIButton::kStatePressed;
    Draw(button);
    EXPECT_EQ(Pixel(button, 1, 1), 0xFF608060u);
    EXPECT_EQ(TakeTextDraws(), (std::vector<std::string>{"OK@16,6#FFFFFF", "OK@15,5#000000"}));
}

TEST_F(UISpriteButtonTest, TextureButtonPicksTheTextureOfItsStateAndTogglesOnClicks) {
    testkit::RecordingWindow& window = m_windows.Open(300, 0, 0, 100, 100);
    auto* button = new UITextureButton();
    button->Create(10, 10);
    button->Move(5, 5);
    button->SetTextureNames("n.tga", "h.tga", "p.tga", nullptr);
    window.AddChild(button);
    struct Case {
        int32_t state;
        int32_t toggleMode;
        bool toggled;
        bool disabled;
        const char* texture;
    };
    // The toggled flag counts only with toggle mode on and the state normal, since hover still
    // wins over it. A disabled button without a texture of its own falls back to the normal one.
    const Case cases[] = {
        {UIButton::kStateNormal, 0, false, false, "n.tga"},
        {UIButton::kStateHover, 0, false, false, "h.tga"},
        {UIButton::kStatePressed, 0, false, false, "p.tga"},
        {UIButton::kStateNormal, 1, true, false, "p.tga"},
        {UIButton::kStateNormal, 0, true, false, "n.tga"},
        {UIButton::kStateHover, 1, true, false, "h.tga"},
        {UIButton::kStateNormal, 0, false, true, "n.tga"},
    };
    for (const Case& c : cases) {
        button->m_state = c.state;
        button->m_toggleMode = c.toggleMode;
        button->m_toggled = c.toggled;
        button->m_disabled = c.disabled;
        const std::string* name = button->CurrentTextureName();
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(*name, c.texture) << c.state << " " << c.toggleMode << " " << c.toggled << " "
                                    << c.disabled;
    }
    button->SetTextureNames("n.tga", "", "", "d.tga");
    button->m_state = UIButton::kStateHover;
    button->m_disabled = false;
    // An empty hover name gives null and does not fall back to "n.tga". Disabling is looked at
    // before the state, so "d.tga" is chosen next although the state is still hover.
    EXPECT_EQ(button->CurrentTextureName(), nullptr);
    button->m_disabled = true;
    EXPECT_EQ(*button->CurrentTextureName(), "d.tga");

    button->m_disabled = false;
    button->m_state = UIButton::kStateNormal;
    button->m_toggleMode = 1;
    // The last table row left m_toggled false, so the first click turns it on and the second off.
    // With toggle mode off, a click leaves it unchanged.
    Click(8, 8);
    EXPECT_TRUE(button->m_toggled);
    Click(8, 8);
    EXPECT_FALSE(button->m_toggled);
    button->m_toggleMode = 0;
    Click(8, 8);
    EXPECT_FALSE(button->m_toggled);
}

}  // namespace
