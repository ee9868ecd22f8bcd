#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "resource/CResourceCache.h"
#include "support/ActionWriter.h"
#include "support/SpriteFilesFixture.h"
#include "support/SpriteWriter.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/basic/UIMonsterDisplayWnd.h"

namespace {

using testkit::ActionFileClip;
using testkit::ActionFileMotion;

// Palette colours as the back buffer holds them after the 15-bit sprite
// pages (the low 3 bits of each channel dropped).
constexpr uint32_t kMonsterRed = 0xFFF80000;
constexpr uint32_t kMonsterGreen = 0xFF00F800;
constexpr uint32_t kMonsterBlue = 0xFF0000F8;

// Images of "sprite/npc/<name>.spr": 0 is 4 x 3 red; 1 is 2 x 5, green left
// and blue right; 2 is 4 x 130, its top row green and the rest red.
class UIMonsterDisplayWndTest : public testkit::SpriteFilesFixture {
protected:
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        SpriteFilesFixture::TearDown();
    }

    static CSprClip Layer(int32_t index, int32_t x, int32_t y) {
        CSprClip layer;
        layer.spriteIndex = index;
        layer.x = x;
        layer.y = y;
        return layer;
    }

    void WriteMonster(const std::string& name, const std::vector<CSprClip>& layers) {
        testkit::SpriteWriter sprite(0x0101);
        sprite.RawImage(4, 3, std::vector<uint8_t>(12, 1));
        sprite.RawImage(2, 5, {2, 3, 2, 3, 2, 3, 2, 3, 2, 3});
        std::vector<uint8_t> tall(4 * 130, 1);
        for (size_t x = 0; x < 4; ++x) tall[x] = 2;
        sprite.RawImage(4, 130, tall);
        sprite.PaletteEntry(1, 255, 0, 0).PaletteEntry(2, 0, 255, 0).PaletteEntry(3, 0, 0, 255);
        WriteData("sprite/npc/" + name + ".spr", sprite.Bytes());
        ActionFileMotion motion;
        for (const CSprClip& layer : layers) {
            ActionFileClip clip;
            clip.clip = layer;
            motion.clips.push_back(clip);
        }
        WriteData("sprite/npc/" + name + ".act", testkit::ActionWriter(0x0205).Action({motion}).Bytes());
    }

    UIMonsterDisplayWnd* Show(const char* name) {
        auto* window = dynamic_cast<UIMonsterDisplayWnd*>(g_windowMgr.MakeWindow(UIMonsterDisplayWnd::kWindowId));
        if (window == nullptr) return nullptr;
        window->SendMsg(nullptr, UIMonsterDisplayWnd::kMsgShowSprite, reinterpret_cast<intptr_t>(name), 1);
        window->Invalidate();
        window->UpdateSurface(1);
        return window;
    }
    static uint32_t PixelAt(const UIWindow& window, int32_t x, int32_t y) {
        const CDCBitmap* surface = window.GetSurface();
        return surface->GetPixels()[static_cast<size_t>(y) * surface->GetWidth() + static_cast<size_t>(x)];
    }
};

TEST_F(UIMonsterDisplayWndTest, OneWindowAtTheTopOfTheScreenWithItsCloseButton) {
    UIMonsterDisplayWnd* window = Show("nobody");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_width, 100);
    EXPECT_EQ(window->m_height, 150);
    EXPECT_EQ(window->m_x, 0);  // (640 - 640) / 2
    EXPECT_EQ(window->m_y, 0);
    EXPECT_EQ(g_windowMgr.MakeWindow(UIMonsterDisplayWnd::kWindowId), window);
    EXPECT_EQ(window->GetSpriteName(), "nobody");
    window->SendMsg(nullptr, kWndMsgCommand, 187);  // another button: nothing
    ASSERT_EQ(g_windowMgr.GetWindow(UIMonsterDisplayWnd::kWindowId), window);
    window->SendMsg(nullptr, kWndMsgCommand, kCloseButtonId);
    EXPECT_EQ(g_windowMgr.GetWindow(UIMonsterDisplayWnd::kWindowId), nullptr);
}

// Layers (-10, -20) of image 0 and (-3, -25) of image 1: the shift is
// mx = 10, my = 25 and the centring bx = (75 - 4) / 2 = 35 from the first,
// by = (125 - 5) / 2 = 60 from the second; so image 0 lands at (35, 65)
// and image 1 at (42, 60).
TEST_F(UIMonsterDisplayWndTest, LayersAreShiftedIntoTheBoxAndCentred) {
    WriteMonster("poring", {Layer(0, -10, -20), CSprClip{}, Layer(1, -3, -25)});
    UIMonsterDisplayWnd* window = Show("poring");
    ASSERT_NE(window, nullptr);
    const uint32_t panel = PixelAt(*window, 90, 100);
    EXPECT_EQ(PixelAt(*window, 35, 65), kMonsterRed);
    EXPECT_EQ(PixelAt(*window, 38, 67), kMonsterRed);
    EXPECT_EQ(PixelAt(*window, 39, 67), panel);
    EXPECT_EQ(PixelAt(*window, 35, 68), panel);
    EXPECT_EQ(PixelAt(*window, 42, 60), kMonsterGreen);
    EXPECT_EQ(PixelAt(*window, 43, 64), kMonsterBlue);
    EXPECT_EQ(PixelAt(*window, 42, 59), panel);
}

TEST_F(UIMonsterDisplayWndTest, ImagesAreCutAtTheBoxAndNeverPlacedAboveOrLeftOfIt) {
    // Image 0 at (73, 123): only two columns and two rows fit into 75 x 125.
    WriteMonster("edge", {Layer(0, 73, 123)});
    UIMonsterDisplayWnd* window = Show("edge");
    ASSERT_NE(window, nullptr);
    const uint32_t panel = PixelAt(*window, 90, 100);
    EXPECT_EQ(PixelAt(*window, 74, 124), kMonsterRed);
    EXPECT_EQ(PixelAt(*window, 75, 124), panel);
    EXPECT_EQ(PixelAt(*window, 74, 125), panel);

    // The 130-high image centres at by = (125 - 130) / 2 = -2; at layer
    // (-1, -1) its place is x = -1 + 35 + 1 = 35 and y = -1 - 2 + 1 = -2,
    // drawn at 0: its green top row shows.
    CResourceCache::GetInstance().ReleaseAll();
    WriteMonster("tall", {Layer(2, -1, -1)});
    window = Show("tall");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(PixelAt(*window, 35, 0), kMonsterGreen);
    EXPECT_EQ(PixelAt(*window, 35, 1), kMonsterRed);
    EXPECT_EQ(PixelAt(*window, 35, 124), kMonsterRed);
    EXPECT_NE(PixelAt(*window, 35, 125), kMonsterRed);
}

TEST_F(UIMonsterDisplayWndTest, AMissingActionOrSpriteShowsTheTitleBarAndPanelOnly) {
    WriteMonster("poring", {Layer(0, -10, -20)});
    const std::string withoutSprite = "poring_act_only";
    WriteData("sprite/npc/" + withoutSprite + ".act",
              testkit::ActionWriter(0x0205).Action({ActionFileMotion{}}).Bytes());
    UIMonsterDisplayWnd* window = Show(withoutSprite.c_str());
    ASSERT_NE(window, nullptr);
    const uint32_t panel = PixelAt(*window, 90, 100);
    for (int32_t y = 17; y < 125; y += 9) {
        for (int32_t x = 0; x < 75; x += 7) ASSERT_EQ(PixelAt(*window, x, y), panel) << x << "," << y;
    }
    // The same panel colour as a window that shows the monster leaves around
    // it; its one layer lands at (-10 + 35 + 10, -20 + 61 + 20) = (35, 61).
    window = Show("poring");
    EXPECT_EQ(PixelAt(*window, 5, 30), panel);
    EXPECT_EQ(PixelAt(*window, 35, 61), kMonsterRed);
}

}  // namespace
