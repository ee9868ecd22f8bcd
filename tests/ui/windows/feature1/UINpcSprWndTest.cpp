#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "resource/CResourceCache.h"
#include "support/ActionWriter.h"
#include "support/FakeTextRasterizer.h"
#include "support/ScopedServices.h"
#include "support/SpriteFilesFixture.h"
#include "support/SpriteWriter.h"
#include "ui/windows/ModeCallLog.h"
#include "ui/windows/feature1/UINpcSprWnd.h"
#include "ui/windows/navigation/CNaviMgr.h"
#include "ui/windows/navigation/NaviTestSupport.h"
#include "ui/windows/navigation/NaviWorldBuilder.h"
#include "ui/UIWindowMgr.h"

namespace {

using testkit::ActionFileClip;
using testkit::ActionFileMotion;

// The colours of the test sprite's palette entries as the back buffer holds
// them after the 15-bit sprite pages (each channel's low 3 bits dropped).
constexpr uint32_t kNpcSprRed = 0xFFF80000;
constexpr uint32_t kNpcSprGreen = 0xFF00F800;
constexpr uint32_t kNpcSprBlue = 0xFF0000F8;
constexpr uint32_t kNpcSprKey = 0xFFFF00FF;
// The size the quest panes ask for.
constexpr int32_t kNpcSprDefaultWidth = 75;
constexpr int32_t kNpcSprDefaultHeight = 145;

class UINpcSprWndTest : public testkit::SpriteFilesFixture {
protected:
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        CNaviMgr::DestroyInstance();
        SpriteFilesFixture::TearDown();
    }

    // "npc/<name>": image 0 is 4 x 3 red, image 1 is 2 x 5 with a green left
    // and a blue right column. The first frame shows the clips given.
    void WriteNpc(const std::string& name, const std::vector<CSprClip>& clips) {
        testkit::SpriteWriter sprite(0x0101);
        sprite.RawImage(4, 3, std::vector<uint8_t>(12, 1));
        sprite.RawImage(2, 5, {2, 3, 2, 3, 2, 3, 2, 3, 2, 3});
        sprite.PaletteEntry(1, 255, 0, 0).PaletteEntry(2, 0, 255, 0).PaletteEntry(3, 0, 0, 255);
        WriteData("sprite/npc/" + name + ".spr", sprite.Bytes());
        ActionFileMotion motion;
        for (const CSprClip& clip : clips) {
            ActionFileClip fileClip;
            fileClip.clip = clip;
            fileClip.width = clip.spriteIndex == 1 ? 2 : 4;
            fileClip.height = clip.spriteIndex == 1 ? 5 : 3;
            motion.clips.push_back(fileClip);
        }
        WriteData("sprite/npc/" + name + ".act", testkit::ActionWriter(0x0205).Action({motion}).Bytes());
    }
    static CSprClip Clip(int32_t index, uint32_t flags = 0) {
        CSprClip clip;
        clip.spriteIndex = index;
        clip.flags = flags;
        // Offsets are not applied in this window.
        clip.x = -7;
        clip.y = 11;
        return clip;
    }
    static uint32_t PixelOf(const UINpcSprWnd& window, int32_t x, int32_t y) {
        const CDCBitmap* surface = window.GetSurface();
        return surface->GetPixels()[static_cast<size_t>(y) * surface->GetWidth() + static_cast<size_t>(x)];
    }
    static void Draw(UINpcSprWnd& window) {
        window.Invalidate();
        window.UpdateSurface(1);
    }
};

struct NpcSizeCase {
    const char* name;
    bool write;
    std::vector<CSprClip> clips;
    const char* asked;
    int32_t width;
    int32_t height;
};

TEST_F(UINpcSprWndTest, TheWindowTakesTheSizeOfTheFirstImageOrTheDefault) {
    const std::vector<NpcSizeCase> cases = {
        {"FirstImage", true, {CSprClip{}, UINpcSprWndTest::Clip(1), UINpcSprWndTest::Clip(0)}, "guide", 2, 5},
        {"NoFiles", false, {}, "nobody", kNpcSprDefaultWidth, kNpcSprDefaultHeight},
        {"NoClipWithAnImage", true, {CSprClip{}}, "guide", kNpcSprDefaultWidth, kNpcSprDefaultHeight},
        {"ImageMissing",
         true,
         {UINpcSprWndTest::Clip(9), UINpcSprWndTest::Clip(0)},
         "guide",
         kNpcSprDefaultWidth,
         kNpcSprDefaultHeight},
        // A name that would leave the NPC folder is not looked up.
        {"ParentFolder",
         true,
         {UINpcSprWndTest::Clip(0)},
         "../npc/guide",
         kNpcSprDefaultWidth,
         kNpcSprDefaultHeight},
        {"Separator",
         true,
         {UINpcSprWndTest::Clip(0)},
         "npc\\guide",
         kNpcSprDefaultWidth,
         kNpcSprDefaultHeight},
    };
    for (const NpcSizeCase& c : cases) {
        if (c.write) WriteNpc("guide", c.clips);
        UINpcSprWnd window;
        window.SetNpc(kNpcSprDefaultWidth, kNpcSprDefaultHeight, c.asked);
        EXPECT_EQ(window.m_width, c.width) << c.name;
        EXPECT_EQ(window.m_height, c.height) << c.name;
        // Without both files nothing but the key is drawn.
        Draw(window);
        if (window.m_width == kNpcSprDefaultWidth) {
            EXPECT_EQ(PixelOf(window, 10, 10), kNpcSprKey) << c.name;
        }
        CResourceCache::GetInstance().ReleaseAll();
    }
}

// Every layer of the first frame is drawn at the top-left corner; the window
// ends each draw at the size of the last layer drawn.
TEST_F(UINpcSprWndTest, LayersAreDrawnAtTheCornerAndTheLastOneSetsTheSize) {
    WriteNpc("guide", {Clip(0), CSprClip{}, Clip(1, 1)});
    UINpcSprWnd window;
    window.SetNpc(kNpcSprDefaultWidth, kNpcSprDefaultHeight, "guide");
    ASSERT_EQ(window.m_width, 4);
    Draw(window);
    ASSERT_EQ(window.m_width, 2);
    ASSERT_EQ(window.m_height, 5);
    // The second image, mirrored: blue on the left, green on the right.
    for (int32_t y = 0; y < 5; ++y) {
        EXPECT_EQ(PixelOf(window, 0, y), kNpcSprBlue) << y;
        EXPECT_EQ(PixelOf(window, 1, y), kNpcSprGreen) << y;
    }

    WriteNpc("single", {Clip(0)});
    UINpcSprWnd red;
    red.SetNpc(kNpcSprDefaultWidth, kNpcSprDefaultHeight, "single");
    Draw(red);
    ASSERT_EQ(red.m_width, 4);
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(PixelOf(red, x, y), kNpcSprRed) << x << "," << y;
    }
}

TEST_F(UINpcSprWndTest, AnotherNpcWithoutFilesKeepsThePictureLoadedBefore) {
    WriteNpc("guide", {Clip(1)});
    UINpcSprWnd window;
    window.SetNpc(kNpcSprDefaultWidth, kNpcSprDefaultHeight, "guide");
    CActRes* act = window.m_actRes;
    ASSERT_NE(act, nullptr);
    window.SetNpc(kNpcSprDefaultWidth, kNpcSprDefaultHeight, "nobody");
    EXPECT_EQ(window.m_actRes, act);
    EXPECT_EQ(window.m_width, 2);
}

// A click starts the route guide to the target; without a target it does
// nothing, but the cursor still changes over the window.
TEST_F(UINpcSprWndTest, ClicksStartTheGuideToTheTargetAndTheCursorChanges) {
    // The guide opens the navigation window, which measures its texts.
    testkit::FakeTextRasterizer rasterizer;
    testkit::ScopedServices text{platform::Services{.text = &rasterizer}};
    navitest::NaviInstanceScope navigation;
    navitest::NaviWorldBuilder(navigation.navi).Map("lowmarsh");
    // The player stands on the target cell, so the start succeeds and is recorded.
    navigation.StandAt("lowmarsh", 150, 99);
    navitest::ReplayRecordLog replay;
    UINpcSprWnd window;
    window.SetNpc(kNpcSprDefaultWidth, kNpcSprDefaultHeight, "nobody");
    int32_t cursor = -1;
    uitest::ModeCallLog log;
    uitest::ModeCallLog::Run(MODE_GAME, log, [&] {
        window.OnSetCursor(3, 3);
        cursor = g_modeHost.GetCurrentMode()->GetCursorType();
    });
    EXPECT_EQ(cursor, UINpcSprWnd::kHandCursor);

    window.OnLBtnUp(3, 3);
    EXPECT_TRUE(replay.GuideStarts().empty());

    window.SetNavTarget("lowmarsh", 150, 99);
    window.OnLBtnUp(3, 3);
    ASSERT_EQ(replay.GuideStarts().size(), 1u);
    const navitest::GuideStart request = replay.GuideStarts()[0];
    EXPECT_EQ(request.map, "lowmarsh");
    EXPECT_EQ(request.kind, 0);
    EXPECT_EQ(request.options, 5);
    EXPECT_FALSE(request.hidden);
    EXPECT_EQ(request.x, 150);
    EXPECT_EQ(request.y, 99);
    EXPECT_EQ(request.id, 1002);
    EXPECT_EQ(navigation.navi.m_guideState, 1);
}

}  // namespace
