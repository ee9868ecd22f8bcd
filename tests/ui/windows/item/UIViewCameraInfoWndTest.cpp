/*
 * Tests the camera readout window for its place under the mini map, its line format, the moments
 * at which it draws and its handling of clicks. Each test makes the window through the shared
 * window manager and inspects its position, drawn texts or back buffer pixels. The drawing test
 * builds up the state in steps, first without a mode, then with a mode, world and view, then with
 * a player, because the window stays blank until the last of these exists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../basic/BasicWindowTestSupport.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/item/UIViewCameraInfoWnd.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

using basicwindowtest::BasicWindowTest;

constexpr int32_t kCameraMiniMapWnd = 273;

class UIViewCameraInfoWndTest : public BasicWindowTest {
protected:
    // Null when the manager makes no window or one of another type, so callers assert on the
    // result before using it.
    static UIViewCameraInfoWnd* OpenReadout() {
        return dynamic_cast<UIViewCameraInfoWnd*>(g_windowMgr.MakeWindow(UIViewCameraInfoWnd::kWindowId));
    }
    // True when every pixel of the window's back buffer is the transparent key.
    static bool FullyTransparent(const UIWindow& window) {
        for (int32_t y = 0; y < window.m_height; ++y) {
            for (int32_t x = 0; x < window.m_width; ++x) {
                if (Pixel(window, x, y) != controltest::kKey) return false;
            }
        }
        return true;
    }
};

// With the mini map open the readout goes 20 pixels below it.
TEST_F(UIViewCameraInfoWndTest, StandsBelowAnOpenMiniMap) {
    UIWindow* miniMap = g_windowMgr.MakeWindow(kCameraMiniMapWnd);
    ASSERT_NE(miniMap, nullptr);
    miniMap->Move(40, 30);
    UIViewCameraInfoWnd* readout = OpenReadout();
    ASSERT_NE(readout, nullptr);
    EXPECT_EQ(readout->m_x, 40);
    EXPECT_EQ(readout->m_y, 30 + miniMap->m_height + 20);
}

TEST_F(UIViewCameraInfoWndTest, ReadoutLinesHaveThreeDecimals) {
    EXPECT_EQ(UIViewCameraInfoWnd::ReadoutLines(250.0f, 0.0f, -45.0f),
              (std::vector<std::string>{"range : 250.000", "rotation : 0.000", "latitude : -45.000"}));
    // 359.9996 rounds up to 360.000 at three decimals: the text is not wrapped back to 0 after
    // rounding.
    EXPECT_EQ(UIViewCameraInfoWnd::ReadoutLines(1.5f, 359.9996f, 12345.25f),
              (std::vector<std::string>{"range : 1.500", "rotation : 360.000", "latitude : 12345.250"}));
}

TEST_F(UIViewCameraInfoWndTest, TransparentUntilAMapIsEnteredThenThreeRedLines) {
    GetClientState().m_cameraInfoOn = 1;
    UIViewCameraInfoWnd* readout = OpenReadout();
    ASSERT_NE(readout, nullptr);
    // DrawnTexts comes before the pixel check in each step, so the pixels examined belong to the
    // state just set up.
    EXPECT_TRUE(DrawnTexts(*readout).empty());  // no game mode
    EXPECT_TRUE(FullyTransparent(*readout));

    RunInGameMode([this, readout] {
        auto* mode = dynamic_cast<CGameMode*>(g_modeHost.GetCurrentMode());
        ASSERT_NE(mode, nullptr);
        CWorld world(mode);
        CView view;
        view.Reset();  // distance 300, longitude 0, latitude -45
        mode->m_world = &world;
        mode->m_view = &view;
        SetLiveScene(mode);
        EXPECT_TRUE(DrawnTexts(*readout).empty());  // no player actor yet
        EXPECT_TRUE(FullyTransparent(*readout));

        world.CreatePlayer();
        const std::vector<std::string> texts = DrawnTexts(*readout);
        EXPECT_EQ(texts, (std::vector<std::string>{At("range : 300.000", 10, 10, "0000FF"),
                                                   At("rotation : 0.000", 10, 25, "0000FF"),
                                                   At("latitude : -45.000", 10, 40, "0000FF")}));
        EXPECT_EQ(Pixel(*readout, 140, 90), controltest::kKey);  // around the text it stays see-through
        // The world and the view are locals of this body, so the scene and the mode must let go of
        // them before they are destroyed at its end.
        SetLiveScene(nullptr);
        mode->m_view = nullptr;
        mode->m_world = nullptr;
    });
}

TEST_F(UIViewCameraInfoWndTest, AClickPassesThroughToTheWorld) {
    GetClientState().m_cameraInfoOn = 1;
    UIViewCameraInfoWnd* readout = OpenReadout();
    ASSERT_NE(readout, nullptr);
    // The point lies 20 pixels inside the window's corner, so the transparent result comes from
    // the window letting the press through and not from a miss.
    EXPECT_EQ(Frame({Move(readout->m_x + 20, readout->m_y + 20), Message(platform::WM_LBUTTONDOWN)}),
              UIWindowMgr::kInputTransparent);
    Frame({Message(platform::WM_LBUTTONUP)});
}

}  // namespace
