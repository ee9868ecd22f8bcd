/*
 * Checks how positions and lengths laid out for 640 x 480 are converted to another screen, first
 * on plain ScreenSize values and then through the window manager and the free functions, which
 * read the size from the global renderer. The latter need a ScreenFixture, or its absence for the
 * empty screen.
 */
#include <gtest/gtest.h>

#include "ui/ScreenFixture.h"
#include "ui/ScreenLayout.h"
#include "ui/UIWindowMgr.h"

namespace {

struct ConversionCase {
    ScreenSize screen;
    int32_t scaleX640;   // ScaleX(640)
    int32_t centerX185;  // CenterX(185)
    int32_t centerX200;  // CenterX(200)
    int32_t centerY120;  // CenterY(120)
    int32_t centerY300;  // CenterY(300)
    int32_t scaleY300;   // ScaleY(300)
};

TEST(ScreenSizeTest, ConvertsTheLayoutOfA640By480Screen) {
    // Centring adds half the difference: at 800 wide, 185 + 160 / 2 = 265. At 635 wide, -5 / 2
    // truncates to -2, giving 183.
    const ConversionCase cases[] = {
        {{640, 480}, 640, 185, 200, 120, 300, 300},
        {{800, 600}, 800, 265, 280, 180, 360, 375},
        {{1024, 768}, 1024, 377, 392, 264, 444, 480},
        // Smaller than the layout: divisions truncate toward zero.
        {{635, 475}, 635, 183, 198, 118, 298, 296},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width << " x " << c.screen.height);
        EXPECT_EQ(c.screen.ScaleX(640), c.scaleX640);
        EXPECT_EQ(c.screen.CenterX(185), c.centerX185);
        EXPECT_EQ(c.screen.CenterX(200), c.centerX200);
        EXPECT_EQ(c.screen.CenterY(120), c.centerY120);
        EXPECT_EQ(c.screen.CenterY(300), c.centerY300);
        EXPECT_EQ(c.screen.ScaleY(300), c.scaleY300);
    }
}

TEST(ScreenSizeTest, ScalesWithTheProductFormedFirst) {
    // 601 * 100 / 480 = 125; scaling the ratio first would give 100.
    EXPECT_EQ((ScreenSize{640, 601}).ScaleY(100), 125);
    EXPECT_EQ((ScreenSize{801, 480}).ScaleX(100), 125);
}

TEST(ScreenLayoutTest, ManagerConversionsUseTheRenderersScreen) {
    testkit::ScreenFixture screen(800, 600);
    // Never told a size itself, so its results must come from the renderer.
    UIWindowMgr manager;
    EXPECT_EQ(manager.CenterX(185), 265);
    EXPECT_EQ(manager.CenterY(300), 360);
    EXPECT_EQ(manager.ScaleX(640), 800);
    EXPECT_EQ(ScaleToScreenHeight(300), 375);
}

TEST(ScreenLayoutTest, NoRendererGivesAnEmptyScreen) {
    // Holds only if earlier tests deleted their renderer.
    ASSERT_EQ(g_renderer, nullptr);
    const ScreenSize screen = CurrentScreenSize();
    EXPECT_EQ(screen.width, 0);
    EXPECT_EQ(screen.height, 0);
}

}  // namespace
